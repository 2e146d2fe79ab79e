/*
 * Follows edits from an inspector row to the selected elements: double clicks, clicks and Space on
 * check boxes, pickers, dialogs, the colour question and in-place editors. Each test adds elements
 * to the fixture's lab, selects them, acts on a row found by name and compares elements, row value
 * and undo count. An edit writes one value to the whole selection as one undo step. Modal steps
 * and scripted answers must be queued before the action that opens a dialog, since that action
 * returns only when the dialog is done.
 */
#include "legacy-ui/pralign.h"
#include "legacy-ui/prjusttext.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvimage.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/inspector_fixture.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <QApplication>
#include <QToolButton>

namespace {

// The whole document as bytes, so that two states can be compared at once, including properties
// that no test reads by name.
QByteArray InspectedBytes(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

// The step for the picker of aRow: checks that it opens as a popup on the
// row's value cell, then clicks its button aButton.
TModalSteps::TStep PickOn(TInspectorFixture& aF, const char* aRow, const char* aButton) {
    // The step runs later, inside the picker's modal loop. It keeps the fixture by reference and
    // the names as bare pointers, so these must outlive it; the tests pass string literals.
    return [&aF, aRow, aButton](QDialog& aPicker) {
        ASSERT_EQ(QApplication::activePopupWidget(), &aPicker) << aRow;
        // GetVisibleItemRect counts rows from the first visible one, hence TopRow is taken off.
        const QRect cell = aF.Inspector.GetVisibleItemRect(aF.Row(aRow) - aF.Inspector.TopRow(), true);
        // The cell is measured from the client area, so its origin is added before mapping to the
        // screen.
        const QPoint at = aF.Inspector.mapToGlobal(cell.topLeft() + aF.Inspector.ClientRect().topLeft());
        // The picker is placed as a window: its frame, where the platform keeps one.
        const QPoint frame = aF.Inspector.geometry().topLeft() - aF.Inspector.frameGeometry().topLeft();
        // The picker starts 2 pixels left of the cell and is 2 wider, so their right edges agree.
        // The frame offset is the thickness at the left and top; without a frame it is (0,0).
        EXPECT_EQ(aPicker.geometry().topLeft(), at - QPoint(2, 0) + frame) << aRow;
        EXPECT_EQ(aPicker.width(), cell.width() + 2) << aRow;
        auto* button = aPicker.findChild<QToolButton*>(aButton);
        ASSERT_NE(button, nullptr) << aButton;
        // The click both chooses the value and ends the modal loop, which lets the double click
        // return.
        button->click();
    };
}

}  // namespace

TEST(ZVInspectorActions, ABooleanDoubleClickInvertsEverySelectedElementInOneStep) {
    TInspectorFixture f;
    TZVRect& a = f.Add<TZVRect>();
    TZVRect& b = f.Add<TZVRect>();
    TZVRect& c = f.Add<TZVRect>();
    // One element differs from the others on purpose. Flipping each on its own would turn it off,
    // but the row inverts its shown value, false, and writes true to all three.
    b.SetEllipse(true);
    f.Select({&a, &b, &c});
    const int32_t before = f.Lab.UndoCount();
    f.DoubleClick("Ellipse");
    EXPECT_TRUE(a.Ellipse());
    EXPECT_TRUE(b.Ellipse());
    EXPECT_TRUE(c.Ellipse());
    EXPECT_TRUE(f.Inspector.Props()[size_t(f.Row("Ellipse"))].Valor.toBool());
    EXPECT_EQ(f.Lab.UndoCount(), before + 1);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_FALSE(a.Ellipse());
    // Undo gives back each element's own value, not one value for all.
    EXPECT_TRUE(b.Ellipse());
    EXPECT_FALSE(c.Ellipse());
    // On the name a double click does nothing.
    f.Select({&a});
    f.DoubleClick("Ellipse", false);
    EXPECT_FALSE(a.Ellipse());
}

TEST(ZVInspectorActions, SpaceOrAClickInClickModeTogglesACheckBoxRow) {
    struct Case {
        TZVInspectMode Mode;
        bool Space;  // else a click on the value
        bool Toggles;
    };
    // Space toggles in both modes. A single click on the value toggles only in click mode.
    const Case cases[] = {
        {TZVInspectMode::imDblClick, true, true},
        {TZVInspectMode::imClick, true, true},
        {TZVInspectMode::imClick, false, true},
        {TZVInspectMode::imDblClick, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Mode) << " " << c.Space);
        TInspectorFixture f;
        f.Inspector.InspectMode = c.Mode;
        TZVRect& a = f.Add<TZVRect>();
        TZVRect& b = f.Add<TZVRect>();
        b.SetEllipse(true);
        f.Activate();
        f.Select({&a, &b});
        // Makes the row active, which Space needs, and shows that a click on the name toggles in
        // neither mode. It stays outside the counted action.
        QTest::mouseClick(&f.Inspector, Qt::LeftButton, Qt::NoModifier, f.CellPoint("Ellipse", false));
        EXPECT_EQ(f.Inspector.ActiveRow(), f.Row("Ellipse"));
        const int steps = ExpectOneUndoStep(f.Editor, [&] {
            if (c.Space)
                QTest::keyClick(&f.Inspector, Qt::Key_Space);
            else
                QTest::mouseClick(&f.Inspector, Qt::LeftButton, Qt::NoModifier, f.CellPoint("Ellipse"));
        });
        EXPECT_EQ(steps, c.Toggles ? 1 : 0);
        EXPECT_EQ(a.Ellipse(), c.Toggles);
        // This element was on already, so it stays on whether the row toggles or not.
        EXPECT_TRUE(b.Ellipse());
        EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("Ellipse"))].Valor.toBool(), c.Toggles);
    }
}

TEST(ZVInspectorActions, AColourComesFromTheColourQuestion) {
    TKZVDialogScript ui;
    TInspectorFixture f;
    TZVRect& a = f.Add<TZVRect>();
    TZVRect& b = f.Add<TZVRect>();
    a.SetColor(0x123456);
    f.Select({&a, &b});
    // Answers are used in order: the first question is cancelled, the second gets a new colour.
    ui.Services.Script({TUIAnswer::Cancel(), TUIAnswer::Ok(qint64(0x00FF00))});
    f.DoubleClick("Color");
    EXPECT_EQ(a.Color(), 0x123456u);
    // Read after the cancelled question, so the step counted below is that of the accepted one.
    const int32_t before = f.Lab.UndoCount();
    f.DoubleClick("Color");
    // Both questions open with the colour of the first element. The second still offers 0x123456,
    // as the cancelled one wrote nothing.
    EXPECT_EQ(ui.Services.ColorsAsked(), (std::vector<uint32_t>{0x123456, 0x123456}));
    EXPECT_EQ(a.Color(), 0x00FF00u);
    EXPECT_EQ(b.Color(), 0x00FF00u);
    EXPECT_EQ(f.Lab.UndoCount(), before + 1);
}

TEST(ZVInspectorActions, PickersOpenOnTheValueCellAndWriteAllInOneStep) {
    TInspectorFixture f;
    // The picker is placed in screen coordinates from the value cell, so the inspector has to be
    // on screen.
    f.Inspector.show();
    TZVText& t1 = f.Add<TZVText>();
    TZVText& t2 = f.Add<TZVText>();
    TZVParagraph& p1 = f.Add<TZVParagraph>();
    TZVParagraph& p2 = f.Add<TZVParagraph>();
    struct Case {
        std::vector<TZVElement*> Elements;
        const char* Row;
        const char* Button;
        // Turns the different enums into int, so that one loop can check all three pickers.
        std::function<int(TZVElement&)> Read;
        int Expected;
    };
    const Case cases[] = {
        {{&t1, &t2},
         "EleAlign",
         "PanCenBot",
         [](TZVElement& e) { return int(e.EleAlign()); },
         int(TZVEleAlign::eaCenterBottom)},
        {{&t1, &t2},
         "TextAlign",
         "PanRightCen",
         [](TZVElement& e) { return int(e.TextAlign()); },
         int(TTextAlign::taRiCe)},
        {{&p1, &p2},
         "Alignment",
         "SBAPJB",
         [](TZVElement& e) { return int(static_cast<TZVParagraph&>(e).Alignment()); },
         int(TZVTextFormat::tfJustifyBottom)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        f.Select({c.Elements[0], c.Elements[1]});
        const int32_t before = f.Lab.UndoCount();
        const TModalSteps steps({PickOn(f, c.Row, c.Button)});
        f.DoubleClick(c.Row);
        // Proves that the picker opened. Otherwise the checks inside the step would never have
        // run.
        ASSERT_EQ(steps.Seen().size(), 1);
        for (TZVElement* element : c.Elements) EXPECT_EQ(c.Read(*element), c.Expected);
        EXPECT_EQ(f.Inspector.Props()[size_t(f.Row(c.Row))].Valor.toInt(), c.Expected);
        EXPECT_EQ(f.Lab.UndoCount(), before + 1);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        // After the undo the value must differ again, which also shows that the elements did not
        // start with the expected one.
        for (TZVElement* element : c.Elements) EXPECT_NE(c.Read(*element), c.Expected);
    }
}

TEST(ZVInspectorActions, ACancelledPickerWritesNothing) {
    TInspectorFixture f;
    f.Inspector.show();
    TZVText& text = f.Add<TZVText>();
    f.Select({&text});
    const int32_t before = f.Lab.UndoCount();
    const TModalSteps steps({[](QDialog& aPicker) { QTest::keyClick(&aPicker, Qt::Key_Escape); }});
    f.DoubleClick("EleAlign");
    EXPECT_EQ(steps.Seen().size(), 1);
    EXPECT_EQ(text.EleAlign(), TZVEleAlign::eaNone);
    EXPECT_EQ(f.Lab.UndoCount(), before);
    // Escape must close the popup as well as leave the element and the undo count alone.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(ZVInspectorActions, DialogRowsOpenTheElementsDialog) {
    TInspectorFixture f;
    struct Case {
        TZVElement* Element;
        const char* Row;
    };
    const Case cases[] = {
        {&f.Add<TZVSymbol>(), "Character"}, {&f.Add<TZVPdf417>(), "Code"},     {&f.Add<TZVParagraph>(), "Text"},
        {&f.Add<TZVImage>(), "FileImage"},  {&f.Add<TZVTable>(), "EditTable"}, {&f.Add<TZVPolyText>(), "EditPoly"},
    };
    int shown = 0;
    for (const Case& c : cases) {
        f.Select({c.Element});
        f.DoubleClick(c.Row);
        // The count goes up by exactly one for each row, so a row that opened nothing, or two
        // dialogs, fails here.
        EXPECT_EQ(f.Lab.DialogsShown, ++shown) << c.Row;
    }
    // In click mode one click is enough.
    f.Inspector.InspectMode = TZVInspectMode::imClick;
    f.Select({cases[0].Element});
    // The row is not made active first: the same single click picks it and opens the dialog.
    QTest::mouseClick(&f.Inspector, Qt::LeftButton, Qt::NoModifier, f.CellPoint("Character"));
    EXPECT_EQ(f.Lab.DialogsShown, ++shown);
}

TEST(ZVInspectorActions, ChangeTextWritesOnlyTheTextRows) {
    TInspectorFixture f;
    TZVListText& list = f.Add<TZVListText>();
    list.SetValueList(QStringLiteral("Red"));
    f.Select({&list});
    // ChangeText works on the selected row, so the row is chosen first.
    f.Inspector.SelectRow(f.Row("ValueList"));
    f.Inspector.ChangeText(QStringLiteral("Blue"));
    // For this list row the new text reaches the row and its in-place editor, but the element
    // keeps "Red".
    EXPECT_EQ(list.ValueList(), QStringLiteral("Red"));
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("ValueList"))].Valor.toString(), QStringLiteral("Blue"));
    const auto* edit = static_cast<const TZVInplaceEdit*>(f.Inspector.InplaceEditor());
    EXPECT_EQ(edit->text(), QStringLiteral("Blue"));

    TZVAskText& a = f.Add<TZVAskText>();
    TZVAskText& b = f.Add<TZVAskText>();
    f.Select({&a, &b});
    const int32_t before = f.Lab.UndoCount();
    f.Inspector.SelectRow(f.Row("Question"));
    f.Inspector.ChangeText(QStringLiteral("Wh"));
    f.Inspector.ChangeText(QStringLiteral("Who?"));
    EXPECT_EQ(a.Question(), QStringLiteral("Who?"));
    EXPECT_EQ(b.Question(), QStringLiteral("Who?"));
    // Both calls fall into one undo step, so the undo goes back to the default "Question" and not
    // to "Wh".
    EXPECT_EQ(f.Lab.UndoCount(), before + 1);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(a.Question(), QStringLiteral("Question"));
}

TEST(ZVInspectorActions, EditsOfThreeElementsSurviveTheFileAndUndoOneStepEach) {
    TKZVDialogScript ui;
    TInspectorFixture f;
    std::vector<TZVBarCode*> bars{&f.Add<TZVBarCode>(1000, 1000), &f.Add<TZVBarCode>(2000, 1000),
                                  &f.Add<TZVBarCode>(3000, 1000)};
    f.Select({bars[0], bars[1], bars[2]});
    // Taken before the first edit, as the state that the four undos have to reach again.
    const QByteArray original = InspectedBytes(f.Lab);
    ui.Services.Script({TUIAnswer::Ok(qint64(0x0000FF))});
    f.DoubleClick("Color");
    // 12.5 has an exact float value, so the height can be compared for equality below.
    f.Open<TZVInplaceFloat>("BHeight")->setText("12.5");
    f.Open<TZVInplaceList>("CodeType")->setCurrentText(QStringLiteral("CODE128B"));
    f.Open<TZVInplaceEdit>("BarCode")->setText(QStringLiteral("ABC-123"));
    // The bar code's editor was not left or closed by the test, so its text must reach the
    // elements as it is set.
    for (const TZVBarCode* bar : bars) {
        EXPECT_EQ(bar->Color(), 0x0000FFu);
        EXPECT_EQ(bar->BHeight(), 12.5f);
        EXPECT_EQ(bar->CodeType(), TZVBar::CODE128B);
        EXPECT_EQ(bar->BarCode(), QByteArray("ABC-123"));
    }
    const QByteArray edited = InspectedBytes(f.Lab);
    TInspectedLab reopened;
    TZVEditor editor;
    editor.SetZorvek(&reopened);
    reopened.LoadFromStream(edited, false, false);
    // Saving the loaded copy must give the same bytes, so nothing the edits set is lost or altered
    // by the file.
    EXPECT_EQ(InspectedBytes(reopened), edited);
    // Stops the test if the count is wrong, since the next line uses the third element without
    // checking the pointer.
    ASSERT_EQ(reopened.ElementCount(), 3);
    EXPECT_EQ(static_cast<TZVBarCode*>(reopened.GetElement(3))->BarCode(), QByteArray("ABC-123"));

    // One undo step per edit, each over the three elements.
    for (int step = 0; step < 4; ++step) f.Lab.UndoRedo(TZVURAction::urUndo);
    // The undos run backwards through bar code, code type, height and colour, and end at the very
    // bytes saved first.
    EXPECT_EQ(InspectedBytes(f.Lab), original);
    f.Lab.UndoRedo(TZVURAction::urRedo);
    for (const TZVBarCode* bar : bars) {
        EXPECT_EQ(bar->Color(), 0x0000FFu);
        // A single redo brings back only the first edit, the colour, so the height is still the
        // old one.
        EXPECT_NE(bar->BHeight(), 12.5f);
    }
}
