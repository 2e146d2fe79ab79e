/*
 * Checks which rows the inspector lists for a selection, in what order, of which kind and with
 * which values, and when it reads them again. Most tests take a fixture holding a lab, an editor
 * and an inspector, add elements, select them and look a row up by name. Row gives an index into
 * Props(), or -1 for an absent row, so presence is tested before or by the same lookup. Where
 * something other than the selection changes, such as the exclusions or the counters, the test
 * calls Inspect to have the rows read anew. The last test builds its objects by hand, because its
 * editor has to go before its inspector.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvbaselab_counter.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvrank.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/font_mapping.h"
#include "tests/legacy-ui/inspector_fixture.h"

namespace {

// Splits at each single space and keeps empty parts, so a doubled or trailing space would add an
// empty name and fail the comparison. A list broken over two literals needs its one space at the
// break.
QStringList Words(const char* aWords) { return QString::fromLatin1(aWords).split(QLatin1Char(' ')); }

}  // namespace

TEST(ZVInspectorRows, TwoTextKindsShowTheirCommonAncestorsRowsInDeclarationOrder) {
    TInspectorFixture f;
    TZVText& text = f.Add<TZVText>();
    TZVAskText& ask = f.Add<TZVAskText>();
    f.Select({&text, &ask});
    // The rows of TZVShadowDataText: no ID, no Question, no frame rows.
    const QStringList shared = Words(
        "X1 Y1 Color Print BackColor Transparent Margin EleAlign FontHeight FontName Bold Italic Underline "
        "Separation Text DisplayFormat TextAlign Angle Shadow ShadowColor GapX GapY");
    EXPECT_EQ(f.RowNames(), shared);
    // The rows read the first selected element.
    text.SetText(QStringLiteral("first"));
    ask.SetText(QStringLiteral("second"));
    // The order is reversed so that ask comes first: the Text row has to change to "second", where
    // the earlier order would give "first".
    f.Select({&ask, &text});
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("Text"))].Valor.toString(), QStringLiteral("second"));
    // One text alone shows its own rows too.
    f.Select({&text});
    // The comparison covers order too: the text's own rows follow all the shared ones, starting
    // with ID.
    EXPECT_EQ(f.RowNames(), shared + Words("ID ShowBorder BorderColor BorderRadio PenWidth PaddingX PaddingY"));
}

TEST(ZVInspectorRows, TextAndParagraphShareOnlyTheirTextBase) {
    TInspectorFixture f;
    TZVText& text = f.Add<TZVText>();
    TZVParagraph& paragraph = f.Add<TZVParagraph>();
    TZVRect& rect = f.Add<TZVRect>();
    f.Select({&paragraph, &text});
    // Text is not among these although both elements have a row of that name: its kind is epText
    // for one and epParaText for the other, as KindsFollowTypesAndNames checks.
    EXPECT_EQ(f.RowNames(), Words("X1 Y1 Color Print BackColor Transparent Margin EleAlign FontHeight FontName Bold "
                                  "Italic Underline Separation"));
    f.Select({&text, &rect});
    EXPECT_EQ(f.RowNames(), Words("X1 Y1 Color Print BackColor Transparent Margin EleAlign"));
}

TEST(ZVInspectorRows, ExcludedNamesInAnyCaseHaveNoRow) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>();
    f.Inspector.AddExcludePropety("pRINT");
    f.Inspector.AddExcludePropety("radio");
    f.Select({&rect});
    EXPECT_EQ(f.Row("Print"), -1);
    EXPECT_EQ(f.Row("Radio"), -1);
    EXPECT_GE(f.Row("Color"), 0);
    f.Inspector.ClearExcludeList();
    // The selection is still the same, so Inspect is called to build the rows again without the
    // exclusions.
    f.Inspector.Inspect();
    EXPECT_GE(f.Row("Print"), 0);
}

TEST(ZVInspectorRows, DataRowsNeedLinkedDataOrACounter) {
    TInspectorFixture f;
    TZVText& text = f.Add<TZVText>();
    f.Select({&text});
    EXPECT_EQ(f.Row("Data"), -1);
    EXPECT_EQ(f.Row("FieldName"), -1);
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("Serial");
    f.Lab.AddCounter(std::move(counter));
    f.Inspector.Inspect();
    // This also proves that the row exists: a missing Data would be -1, which EleAlign + 1 cannot
    // be, as Row gives no less than -1.
    EXPECT_EQ(f.Row("Data"), f.Row("EleAlign") + 1);
    EXPECT_EQ(f.Row("FieldName"), f.Row("Data") + 1);
    // A second fixture without a counter, so that linked data alone has to bring the two rows.
    TInspectorFixture linked;
    linked.Lab.SetLinkData(true);
    linked.Select({&linked.Add<TZVImage>()});
    EXPECT_GE(linked.Row("Data"), 0);
    EXPECT_GE(linked.Row("FieldName"), 0);
}

TEST(ZVInspectorRows, KindsFollowTypesAndNames) {
    using enum TZVElementProp;
    TInspectorFixture f;
    // Without linked data or a counter the text would have no Data and FieldName rows, and the
    // cases for them would stop the test.
    f.Lab.SetLinkData(true);
    // One expected kind for a row of one element. The element matters as well as the name, as Text
    // shows, while RowCount is epNumber for both a layout and a PDF417 code.
    struct Case {
        TZVElement* Element;
        const char* Name;
        TZVElementProp Kind;
    };
    TZVText& text = f.Add<TZVText>();
    TZVRank& rank = f.Add<TZVRank>();
    const Case cases[] = {
        {&rank, "Angle", epAngle},
        {&text, "Angle", epAngle},
        {&rank, "RValue", epValue},
        {&rank, "RankType", epEnum},
        {&f.Add<TZVLayout>(), "RowCount", epNumber},
        {&f.Add<TZVPdf417>(), "RowCount", epNumber},
        {&f.Add<TZVPdf417>(), "ColCount", epNumber},
        {&f.Add<TZVBarCode>(), "Factor", epFactor},
        {&f.Add<TZVPdf417>(), "Ratio", epRatio},
        {&f.Add<TZVPdf417>(), "Code", epCode},
        {&text, "FontName", epFontName},
        {&text, "FieldName", epFieldName},
        {&text, "Text", epText},
        {&f.Add<TZVParagraph>(), "Text", epParaText},
        {&text, "TextAlign", epAlignText},
        {&f.Add<TZVParagraph>(), "Alignment", epAlignPara},
        {&text, "EleAlign", epAlignEle},
        {&text, "Color", epColor},
        {&text, "Bold", epBoolean},
        {&text, "Data", epBoolean},
        {&text, "X1", epFloat},
        {&text, "DisplayFormat", epString},
        {&text, "ID", epString},
        {&f.Add<TZVAskText>(), "Question", epText},
        {&f.Add<TZVAddText>(), "Before", epText},
        {&f.Add<TZVListText>(), "ValueList", epText},
        {&f.Add<TZVListText>(), "NameList", epList},
        {&f.Add<TZVSymbol>(), "Character", epChar},
        {&f.Add<TZVImage>(), "FileImage", epFileImage},
        {&f.Add<TZVTable>(), "EditTable", epTable},
        {&f.Add<TZVPolyText>(), "EditPoly", epDataPoly},
    };
    for (const Case& c : cases) {
        // Each element is selected alone, so no row drops out for want of a counterpart in another
        // element.
        f.Select({c.Element});
        const int row = f.Row(c.Name);
        // An assertion that ends the test, since -1 cast to size_t would index far outside
        // Props().
        ASSERT_GE(row, 0) << c.Name;
        EXPECT_EQ(f.Inspector.Props()[size_t(row)].Kind, c.Kind) << c.Name;
    }
}

TEST(ZVInspectorRows, TheLastFontNameRowSetsTheTextFont) {
    TInspectorFixture f;
    TZVText& text = f.Add<TZVText>();
    text.SetFontName("Courier New");
    EXPECT_EQ(f.Inspector.FontName(), QStringLiteral("Arial"));
    f.Select({&text});
    EXPECT_EQ(f.Inspector.FontName(), QStringLiteral("Courier New"));
    const auto* edit = f.Open<TZVInplaceEdit>("Text");
    // Compared with the family MappedFont gives for the name, not with the name itself, as the
    // mapping may choose another family.
    EXPECT_EQ(edit->font().family(),
              MappedFont(QStringLiteral("Courier New"), 12, QFont::Normal, false, false).family());
}

TEST(ZVInspectorRows, UpdatePropertyRereadsOneRowByNameInAnyCase) {
    TInspectorFixture f;
    TZVRect& rect = f.Add<TZVRect>();
    f.Select({&rect});
    // The update bracket, closed with false, leaves the inspector's rows stale after both setters,
    // so that only UpdateProperty can bring in the new colour.
    f.Editor.BeginUpdate();
    rect.SetColor(0x0000FF);
    rect.SetPenWidth(1.5f);
    f.Editor.EndUpdate(false);
    f.Inspector.UpdateProperty("cOLOR");
    EXPECT_EQ(f.Inspector.Props()[size_t(f.Row("Color"))].Valor.toLongLong(), 0x0000FF);
    // The rectangle's pen width is already 1.5, but its row keeps the old value: only the named
    // row was read again.
    EXPECT_NE(f.Inspector.Props()[size_t(f.Row("PenWidth"))].Valor.toFloat(), 1.5f);
    // Nothing selected: the rows go.
    f.Select({});
    EXPECT_TRUE(f.Inspector.Props().empty());
    // No row is left to match, and nothing is expected afterwards: the call only has to return.
    f.Inspector.UpdateProperty("Color");
}

TEST(ZVInspectorRows, AnInspectorOutlivingItsEditorIgnoresClicksAndKeys) {
    TInspectedLab lab;
    TZVManualTimers clock;
    TZVInspector inspector(nullptr, &clock);
    inspector.resize(300, 600);
    // Held by pointer so that it can be destroyed while the inspector and the lab live on.
    auto editor = std::make_unique<TZVEditor>();
    editor->SetZorvek(&lab);
    editor->SetInspector(&inspector);
    TZVRect& rect = lab.Add(std::make_unique<TZVRect>(lab));
    editor->Select(&rect);
    // Makes sure the inspector really had rows to lose, or the input below would prove nothing.
    ASSERT_FALSE(inspector.Props().empty());
    editor.reset();
    EXPECT_EQ(inspector.Editor(), nullptr);
    // Rows count from 0, so 3 is Print after X1, Y1 and Color. The cell is relative to the client
    // area, whose corner is added to get widget coordinates for the mouse.
    const QPoint value = inspector.GetVisibleItemRect(3, true).center() + inspector.ClientRect().topLeft();
    QTest::mouseClick(&inspector, Qt::LeftButton, Qt::NoModifier, value);
    QTest::mouseDClick(&inspector, Qt::LeftButton, Qt::NoModifier, value);
    QTest::keyClick(&inspector, Qt::Key_Down);
    inspector.ChangeText(QStringLiteral("x"));
    EXPECT_EQ(inspector.InplaceEditor(), nullptr);
    EXPECT_EQ(lab.DialogsShown, 0);
}
