/*
 * Checks what the inspector's in-place editors offer and how keys, focus and the mouse reach them.
 * A test adds elements to the fixture's label and selects them, which fills the rows; it then
 * opens a row's editor by property name and compares the editor, the row's Valor, the element or
 * the label's undo count. Selecting comes first because the rows are those of the selected
 * elements. Tests driven by a table run their cases on one fixture, so what one case writes is
 * still there for the next.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvrank.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtext.h"
#include "platform/dataset.h"
#include "platform/font_mapping.h"
#include "tests/legacy-ui/inspector_fixture.h"

#include <QApplication>
#include <QPointer>

TEST(ZVInspectorEditors, FloatEditorsTakeTheLimitsOfTheirKind) {
    TInspectorFixture f;
    struct Case {
        TZVElement* Element;
        const char* Name;
        int Digits;
        double Increment, Min, Max;
    };
    // A minimum and maximum both 0 do not cap the value at 0: X1 and RowCount take larger numbers.
    // Whole numbers have no digits and step by 1. The table adds its elements as it is built, so
    // all five are in the label before the first is selected.
    const Case cases[] = {
        {&f.Add<TZVPdf417>(), "Ratio", 2, 0.01, 0, 6}, {&f.Add<TZVBarCode>(), "Factor", 2, 0.05, 1, 4},
        {&f.Add<TZVRect>(), "X1", 2, 0.5, 0, 0},       {&f.Add<TZVLayout>(), "RowCount", 0, 1, 0, 0},
        {&f.Add<TZVRank>(), "RValue", 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        f.Select({c.Element});
        const TZVInplaceFloat* edit = f.Open<TZVInplaceFloat>(c.Name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->Digits(), c.Digits) << c.Name;
        EXPECT_EQ(edit->Increment(), c.Increment) << c.Name;
        EXPECT_EQ(edit->MinValue(), c.Min) << c.Name;
        EXPECT_EQ(edit->MaxValue(), c.Max) << c.Name;
        // The expected family is asked of MappedFont, so the check follows whatever face the
        // mapping gives for Verdana on this machine.
        EXPECT_EQ(edit->font().family(),
                  MappedFont(QStringLiteral("Verdana"), 12, QFont::Normal, false, false).family());
    }
}

TEST(ZVInspectorEditors, RatioAndFactorStepWithinTheirRanges) {
    TInspectorFixture f;
    TZVPdf417& pdf = f.Add<TZVPdf417>();
    TZVBarCode& bar = f.Add<TZVBarCode>();
    // A new barcode is Code 39, which reads 4.5 typed into its Factor back as 3; the cases below
    // need a type that keeps values such as 2.05.
    bar.SetCodeType(TZVBar::CODE128B);
    struct Case {
        TZVElement* Element;
        const char* Name;
        double Start;
        Qt::Key Key;
        int Presses;
        double Expected;
    };
    // Presses that would pass a limit stop on it: Ratio 5.99 goes to 6 and stays there on the
    // second press, 0.02 goes down to 0.01, 0 and 0 again, and Factor 1.05 goes to 1 and stays.
    const Case cases[] = {
        {&pdf, "Ratio", 0, Qt::Key_Up, 1, 0.01},   {&pdf, "Ratio", 5.99, Qt::Key_Up, 2, 6},
        {&pdf, "Ratio", 0.02, Qt::Key_Down, 3, 0}, {&bar, "Factor", 2, Qt::Key_Up, 1, 2.05},
        {&bar, "Factor", 3.95, Qt::Key_Up, 2, 4},  {&bar, "Factor", 1.05, Qt::Key_Down, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Name << " " << c.Start);
        f.Select({c.Element});
        TZVInplaceFloat* edit = f.Open<TZVInplaceFloat>(c.Name);
        ASSERT_NE(edit, nullptr);
        edit->SetValue(c.Start);
        for (int i = 0; i < c.Presses; ++i) QTest::keyClick(edit, c.Key);
        // Steps of 0.01 and 0.05 have no exact binary form, hence the tolerance.
        EXPECT_NEAR(edit->Value(), c.Expected, 1e-9);
        // The row took what the editor shows.
        EXPECT_NEAR(f.Inspector.Props()[size_t(f.Row(c.Name))].Valor.toDouble(), c.Expected, 1e-9);
    }
    EXPECT_NEAR(bar.Factor(), 1.0, 1e-6);
}

TEST(ZVInspectorEditors, ANegativeFloatShowsZeroUnlessTheHandlerLowersTheMinimum) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>();
    rect.SetX1(-5);
    f.Select({&rect});
    TZVInplaceFloat* edit = f.Open<TZVInplaceFloat>("X1");
    EXPECT_EQ(edit->Value(), 0.0);
    // Opening the editor must not write back the 0 it shows; the element keeps its -5.
    EXPECT_EQ(rect.X1(), -5.0f);
    QStringList asked;
    // The handler gets the increment and limits by reference and is asked before the value is
    // shown, so limits changed here decide whether -5 can appear.
    f.Inspector.OnFloatEdit = [&](TZVCustomInspector&, const QByteArray& aName, double& aIncrement, double& aMin,
                                  double& aMax) {
        asked << QStringLiteral("%1 %2 %3 %4").arg(QString::fromLatin1(aName)).arg(aIncrement).arg(aMin).arg(aMax);
        aMin = -100;
        aMax = 100;
    };
    // Moving to another row closes the editor opened before the handler was set, so that X1's is
    // made anew. Selecting Y1 already makes an editor, which is why Y1 is asked first.
    f.Inspector.SelectRow(f.Row("Y1"));
    edit = f.Open<TZVInplaceFloat>("X1");
    // X1 is asked with 0 and 0 again: the -100 and 100 set for Y1 do not carry over.
    EXPECT_EQ(asked, (QStringList{"Y1 0.5 0 0", "X1 0.5 0 0"}));
    EXPECT_EQ(edit->Value(), -5.0);
    EXPECT_EQ(rect.X1(), -5.0f);
}

TEST(ZVInspectorEditors, ListsOfferTheirKindsItems) {
    TComponent form;
    auto* set = form.Own<TMemDataSet>();
    set->SetName(QStringLiteral("Items"));
    // One field of each type tells the filters apart: an image is offered the graphic field, a
    // symbol the boolean one, a text everything but the graphic.
    set->AddField(QStringLiteral("NAME"), TFieldType::ftString);
    set->AddField(QStringLiteral("PHOTO"), TFieldType::ftGraphic);
    set->AddField(QStringLiteral("PAID"), TFieldType::ftBoolean);
    TInspectorFixture f;
    f.Lab.SetLinkData(true);
    f.Lab.SetDataSet(set);
    f.Lab.OnGetFontListEvent = [](TZVCustomLab&, QStringList& aList) { aList = {"Alpha", "Beta", "Arial"}; };
    f.Inspector.OnGetListNames = [](TZVCustomInspector&, QStringList& aList) { aList = {"Colours", "Sizes"}; };
    TZVListText& list = f.Add<TZVListText>();
    // The second name offered, so that a list merely showing its first item would fail.
    list.SetNameList("Sizes");
    TZVRank& rank = f.Add<TZVRank>();
    rank.SetRankType(TZVRankType::Cuadrado);
    struct Case {
        TZVElement* Element;
        const char* Name;
        QStringList Items;
        QString Current;
    };
    // Fonts are expected in the handler's order, unsorted, and an unset FieldName shows empty text
    // instead of the first field.
    const Case cases[] = {
        {&f.Add<TZVImage>(), "FieldName", {"PHOTO"}, ""},
        {&f.Add<TZVSymbol>(), "FieldName", {"PAID"}, ""},
        {&f.Add<TZVText>(), "FieldName", {"NAME", "PAID"}, ""},
        {&f.Add<TZVText>(), "FontName", {"Alpha", "Beta", "Arial"}, "Arial"},
        {&rank, "RankType", {"Estrella", "Circulo", "Cuadrado"}, "Cuadrado"},
        {&rank, "Angle", {"0", "90", "180", "270"}, "0"},
        {&list, "NameList", {"Colours", "Sizes"}, "Sizes"},
    };
    for (const Case& c : cases) {
        f.Select({c.Element});
        const TZVInplaceList* combo = f.Open<TZVInplaceList>(c.Name);
        ASSERT_NE(combo, nullptr);
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
        EXPECT_EQ(items, c.Items) << c.Name;
        EXPECT_EQ(combo->currentText(), c.Current) << c.Name;
    }
}

TEST(ZVInspectorEditors, AListChoiceIsOneStepForEverySelectedElement) {
    TInspectorFixture f;
    TZVRank& a = f.Add<TZVRank>();
    TZVRank& b = f.Add<TZVRank>();
    f.Select({&a, &b});
    const int32_t before = f.Lab.UndoCount();
    f.Open<TZVInplaceList>("RankType")->setCurrentIndex(0);
    f.Open<TZVInplaceList>("Angle")->setCurrentText(QStringLiteral("180"));
    EXPECT_EQ(a.RankType(), TZVRankType::Estrella);
    EXPECT_EQ(b.Angle(), 180);
    // The row holds the enumeration's number, 0 for Estrella, while the list shows its name.
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("RankType"))].Valor.toInt(), 0);
    // Two choices over two elements make two steps, not four.
    EXPECT_EQ(f.Lab.UndoCount(), before + 2);
    // A name that is no value of the enumeration writes nothing.
    f.Open<TZVInplaceList>("RankType")->setCurrentText(QStringLiteral("Hexagon"));
    EXPECT_EQ(f.Lab.UndoCount(), before + 2);
    // Undoes the Angle choice alone, which takes both elements from 180 back to 0.
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(a.Angle(), 0);
    EXPECT_EQ(b.Angle(), 0);
}

TEST(ZVInspectorEditors, KeysMoveTheActiveRow) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>();
    f.Inspector.resize(300, 200);
    f.Select({&rect});
    const int last = int(f.Inspector.Props().size()) - 1;
    const int page = f.Inspector.RowsPerPage();
    // A page key moves by page - 1 rows, so from row 2 PageUp reaches row 0 only if a page has at
    // least three rows.
    ASSERT_GT(page, 2);
    struct Case {
        int From;
        Qt::Key Key;
        int To;
    };
    // With page - 1 as the stride, PageUp from row page lands on 1 and PageDown from 0 on page -
    // 1; moves past either end stop there. Row page must exist, so the inspector has to be too low
    // to show every row.
    const Case cases[] = {
        {last, Qt::Key_Down, last}, {2, Qt::Key_PageUp, 0},          {page, Qt::Key_PageUp, 1},
        {0, Qt::Key_Up, 0},         {0, Qt::Key_PageDown, page - 1}, {3, Qt::Key_Up, 2},
    };
    for (const Case& c : cases) {
        f.Inspector.SelectRow(c.From);
        QTest::keyClick(&f.Inspector, c.Key);
        EXPECT_EQ(f.Inspector.ActiveRow(), c.To) << c.From << " " << c.Key;
        // The row moved to must also be scrolled into view.
        EXPECT_GE(c.To, f.Inspector.TopRow());
        EXPECT_LT(c.To, f.Inspector.TopRow() + page);
    }
    // Down on the last row makes its editor again.
    ASSERT_EQ(f.Row("PenWidth"), last);
    f.Inspector.SelectRow(last);
    // A QPointer turns null when its widget is destroyed, which proves the old editor is gone even
    // if the new one reuses its address.
    const QPointer<QWidget> before = f.Inspector.InplaceEditor();
    ASSERT_FALSE(before.isNull());
    QTest::keyClick(&f.Inspector, Qt::Key_Down);
    EXPECT_TRUE(before.isNull());
    EXPECT_NE(f.Inspector.InplaceEditor(), nullptr);
}

TEST(ZVInspectorEditors, TabGoesIntoTheEditorAndBack) {
    TInspectorFixture f;
    TZVRank& rank = f.Add<TZVRank>();
    f.Show();
    f.Inspector.activateWindow();
    // Qt reports a focus widget only while a window of the application is active, so the focus
    // checks below depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Inspector));
    f.Select({&rank});
    for (const char* name : {"X1", "ID", "RankType"}) {
        SCOPED_TRACE(name);
        // A press on the name cell opens the row's editor but leaves the focus in the inspector.
        QTest::mouseClick(&f.Inspector, Qt::LeftButton, Qt::NoModifier, f.CellPoint(name, false));
        EXPECT_EQ(QApplication::focusWidget(), &f.Inspector);
        QWidget* editor = f.Inspector.InplaceEditor();
        ASSERT_NE(editor, nullptr);
        const QRect cell = f.Inspector.GetVisibleItemRect(f.Row(name), true);
        // The editor leaves the cell's bottom pixel free, and cell rectangles count from the
        // client area, so they are shifted by its corner.
        EXPECT_EQ(editor->geometry(), cell.adjusted(0, 0, 0, -1).translated(f.Inspector.ClientRect().topLeft()));
        QTest::keyClick(&f.Inspector, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // An editor may pass the focus to a child widget, so the next Tab goes to whichever widget
        // holds it.
        EXPECT_TRUE(QApplication::focusWidget() == editor || editor->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &f.Inspector);
        EXPECT_EQ(f.Inspector.InplaceEditor(), editor);
    }
    // A press on a value goes into its editor at once.
    QTest::mouseClick(&f.Inspector, Qt::LeftButton, Qt::NoModifier, f.CellPoint("Y1"));
    EXPECT_EQ(QApplication::focusWidget(), f.Inspector.InplaceEditor());
}

TEST(ZVInspectorEditors, TheSplitStaysThirtyPixelsFromEitherSide) {
    TInspectorFixture f;
    const int width = f.Inspector.ClientRect().width();
    for (const auto& [value, kept] : {std::pair{10, 30}, {150, 150}, {5000, width - 30}}) {
        f.Inspector.SetSplitPos(value);
        EXPECT_EQ(f.Inspector.SplitPos(), kept) << value;
    }
    // With rows present, a press that missed the split could select one; the -1 at the end shows
    // that the drag did not.
    f.Select({&f.Add<TZVRect>()});
    f.Inspector.SetSplitPos(100);
    const QPoint origin = f.Inspector.ClientRect().topLeft();
    QTest::mousePress(&f.Inspector, Qt::LeftButton, Qt::NoModifier, origin + QPoint(100, 40));
    // Dragged to 10, the split obeys the same limit as SetSplitPos and stops at 30.
    QTest::mouseMove(&f.Inspector, origin + QPoint(10, 40));
    QTest::mouseRelease(&f.Inspector, Qt::LeftButton, Qt::NoModifier, origin + QPoint(10, 40));
    EXPECT_EQ(f.Inspector.SplitPos(), 30);
    EXPECT_EQ(f.Inspector.ActiveRow(), -1);
}
