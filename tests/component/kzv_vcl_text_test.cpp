/*
 * Tests how text and paragraph items are drawn on the screen path (Draw), printed (Print), written
 * as SVG and saved as PDF. In most tests a helper puts one measured item into the fixture's label,
 * the item paints through drw, and the entries left in rec are compared with positions worked out
 * by hand. Glyph entries carry the text, its transform and its baseline point; path entries carry
 * frames and the caret. Because rec gathers entries, a test that paints twice clears it in
 * between, and Printing() has to come before Print.
 */
#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_text.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "tests/component/renderer_fixture.h"
#include "tests/core/svg_xml.h"
#include "tests/platform/pdf_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

namespace {

// A 10 mm line (character 9 mm) is a 90 px font at 254 dpi: the fixed measurer
// gives it a 100 px cell, an 80 px ascent and 45 px per character.
constexpr float kFontPx = 90, kCellPx = 100, kAscentPx = 80, kCharPx = 45;

class TextRenderer : public RendererTest {
protected:
    // Puts the text at (200, 300) px with paddings of 10 and 20 px. No font height is set, so
    // kFontPx and the constants beside it rest on the height a new item starts with.
    TKZVText& NewText(const QString& aText, TKZVAngle aAngle = TKZVAngle::ag0) {
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 20000, 30000);
        text.SetText(aText);
        text.SetPaddingX(1);
        text.SetPaddingY(2);
        text.SetAngle(aAngle);
        text.SetPenWidth(0.2f);
        // Measuring comes after the setters, so it works on the final text, paddings and angle. A
        // test that changes the alignment later measures again.
        text.CalcSize(0);
        return text;
    }
    TKZVParagraph& NewPara(const QString& aText) {
        auto& para = *label.NewItem<TKZVParagraph>(false);
        para.SetBase(1, 10000, 10000);
        para.SetBase(2, 60000, 20000);
        para.SetFontHeight(5);
        para.SetPenWidth(0.2f);
        para.SetText(aText);
        para.CalcBounds();
        para.CalcSize(0);
        return para;
    }
};

// Relies on the enum values counting quarter turns. A negative angle turns counter-clockwise,
// because y grows downwards: ag90 gives rotate(-90), so m12 is -1 and m21 is 1.
QTransform Turn(TKZVAngle aAngle) { return QTransform().rotate(-90.0 * int(aAngle)); }

// qFuzzyCompare is of no use near zero, and a quarter turn is full of zeros. The elements of a
// rotation lie between -1 and 1, so adding 2 moves them to 1 to 3, where the comparison works. The
// translation is left out on purpose of the check: only the turn counts.
bool SameTurn(const QTransform& a, const QTransform& b) {
    return qFuzzyCompare(a.m11() + 2, b.m11() + 2) && qFuzzyCompare(a.m12() + 2, b.m12() + 2) &&
           qFuzzyCompare(a.m21() + 2, b.m21() + 2) && qFuzzyCompare(a.m22() + 2, b.m22() + 2);
}

TEST_F(TextRenderer, TurnsOnBothPathsAndExchangesThePrintedFrame) {
    for (TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90, TKZVAngle::ag180, TKZVAngle::ag270}) {
        SCOPED_TRACE(int(angle));
        TKZVText& text = NewText(QStringLiteral("Ab"), angle);
        rec.Clear();
        text.Draw(drw);
        auto glyphs = Glyphs();
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_TRUE(SameTurn(glyphs[0]->Transform, Turn(angle)));
        EXPECT_NEAR(glyphs[0]->Font.Size, kFontPx, 1e-2);
        // The baseline point is given in the text's own frame, with the turn and the place on the
        // label left to the transform, so it is the same for all four angles.
        EXPECT_EQ(glyphs[0]->At, QPointF(0, kAscentPx));
        rec.Clear();
        Printing();
        text.Print(drw);
        glyphs = Glyphs();
        ASSERT_EQ(glyphs.size(), 1u);
        EXPECT_TRUE(SameTurn(glyphs[0]->Transform, Turn(angle)));
        // The frame: 2 x 1 mm + two characters by 2 x 2 mm + the cell, exchanged when turned.
        const auto paths = Paths();
        ASSERT_EQ(paths.size(), 1u);
        // Upright, the frame is 20 + 2 * 45 = 110 px wide and 40 + 100 = 140 px high; at 90 and
        // 270 degrees it must be 140 x 110.
        const QSizeF frame = paths[0]->Path.boundingRect().size();
        const QSizeF upright(20 + 2 * kCharPx, 40 + kCellPx);
        EXPECT_EQ(frame, angle == TKZVAngle::ag90 || angle == TKZVAngle::ag270 ? upright.transposed() : upright);
        // Leaves the printing state again, since the next angle starts with a Draw on the screen
        // path.
        drw.SetState(TKZVDrawState::dsLabel);
        label.ReleaseItem(text);
    }
}

TEST_F(TextRenderer, AHorizontalScalePrintsThroughTheTransform) {
    TKZVText& text = NewText(QStringLiteral("Ab"));
    Printing();
    text.Print(drw);
    auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 1u);
    // Plain output: the text's top-left corner at point 1 plus the paddings.
    EXPECT_TRUE(glyphs[0]->Transform.isIdentity());
    EXPECT_EQ(glyphs[0]->At, QPointF(200 + 10, 300 + 20 + kAscentPx));
    // Taken before rec.Clear(), as the second Print below is compared with this unscaled width of
    // 110 px.
    const double plainWidth = Paths()[0]->Path.boundingRect().width();
    rec.Clear();
    text.SetScaleX(1.5f);
    text.Print(drw);
    glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 1u);
    // The scale is applied about the text's top-left corner (210, 320), so the corner moves into
    // the transform and the glyph point falls back to (0, ascent).
    EXPECT_EQ(glyphs[0]->Transform, QTransform(1.5, 0, 0, 1, 210, 320));
    EXPECT_EQ(glyphs[0]->At, QPointF(0, kAscentPx));
    // Only the text is stretched, not the 2 x 10 px of padding: 110 - 20 = 90 px becomes 135 px,
    // and the frame 155 px.
    EXPECT_DOUBLE_EQ(Paths()[0]->Path.boundingRect().width() - 20, 1.5 * (plainWidth - 20));
    EXPECT_TRUE(drw.xM.isIdentity());
}

// The three texts differ in ink: an accent with a descender, plain low letters, and underscores
// alone. A frame sized by the ink would differ between them; one sized by the font cell is 140 px
// for each.
TEST_F(TextRenderer, ThePrintedFrameIsAsHighAsTheCellWhateverTheText) {
    for (const QString& s : {QStringLiteral("Íg"), QStringLiteral("aa"), QStringLiteral("__")}) {
        TKZVText& text = NewText(s);
        rec.Clear();
        Printing();
        text.Print(drw);
        EXPECT_DOUBLE_EQ(Paths()[0]->Path.boundingRect().height(), 40 + kCellPx);
        label.ReleaseItem(text);
    }
}

// The SVG places a text's baseline where the drawing (screen, PDF, pictures) does, for
// every vertical alignment and turn: renderers ignore SVG's own baseline alignments.
TEST_F(TextRenderer, TheSvgBaselineIsWhereTheDrawingPutsIt) {
    // A missing attribute gives NaN, which fails the EXPECT_NEAR below instead of passing for a
    // zero coordinate.
    const auto number = [](const QString& aElement, const QString& aPattern) {
        const QRegularExpressionMatch m = QRegularExpression(aPattern).match(aElement);
        return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
    };
    for (const TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90, TKZVAngle::ag180}) {
        for (const TKZVVertAlign align : {TKZVVertAlign::vaTop, TKZVVertAlign::vaCenter, TKZVVertAlign::vaBottom}) {
            // The tens show the angle and the units the alignment.
            SCOPED_TRACE(int(angle) * 10 + int(align));
            TKZVText& text = NewText(QStringLiteral("Base"), angle);
            text.SetVertAlign(align);
            // NewText measured with the alignment the item had then, so the new one calls for
            // another CalcSize before drawing.
            text.CalcSize(0);
            // This loop does not clear rec itself, so the single glyph entry asserted below needs
            // Render to start from an empty recording.
            Render(text, false);
            const auto glyphs = Glyphs();
            ASSERT_EQ(glyphs.size(), 1u);
            const QPointF drawn = glyphs[0]->Transform.map(glyphs[0]->At) / 10;  // millimetres at 254 dpi
            QStringList svg, defs;
            text.WriteSVG(svg, defs, TKZVExportSVG::svCurUnitNoMed, 1, false);
            EXPECT_TRUE(IsWellFormedXml(SvgDocument(svg, defs)));
            // The text element is expected to be the last line WriteSVG adds.
            const QString element = svg.last();
            // The blank before x keeps the pattern from matching the end of a longer attribute
            // name such as dx.
            QPointF written(number(element, QStringLiteral(R"re( x="([-\d.]+)")re")),
                            number(element, QStringLiteral(R"re( y="([-\d.]+)")re")));
            // rotate(-a cx cy) turns the written point about the anchor.
            const double turn = int(angle) * 90;
            // At angle 0 there may be no rotate to find; the anchor is then NaN, but it is not
            // used.
            const QPointF anchor(number(element, QStringLiteral(R"re(rotate\(-\d+ ([-\d.]+))re")),
                                 number(element, QStringLiteral(R"re(rotate\(-\d+ [-\d.]+ ([-\d.]+))re")));
            // QTransform applies the last call first: the point is moved so that the anchor is the
            // origin, turned, and moved back.
            if (turn != 0)
                written = QTransform()
                              .translate(anchor.x(), anchor.y())
                              .rotate(-turn)
                              .translate(-anchor.x(), -anchor.y())
                              .map(written);
            // The tolerance of 0.02 mm is a fifth of a pixel at 254 dpi.
            EXPECT_NEAR(written.x(), drawn.x(), 0.02) << element.toStdString();
            EXPECT_NEAR(written.y(), drawn.y(), 0.02) << element.toStdString();
            label.ReleaseItem(text);
        }
    }
}

TEST_F(TextRenderer, TheCaretStandsBeforeTheFirstAndAfterTheLastCharacter) {
    TKZVText& text = NewText(QStringLiteral("Abc"));
    label.SetEditable(true);
    label.AddToSelection(&text);
    drw.SetState(TKZVDrawState::dsEdit);
    // The text being edited is one character longer than the item's own, which shows which of the
    // two is drawn and measured.
    drw.aTxt = QStringLiteral("Abcd");
    // Position 0 is before the first character and 4 after the last, so the caret must stand at 0
    // and at 4 * 45 = 180 px.
    for (int32_t pos : {0, 4}) {
        rec.Clear();
        drw.aPos = pos;
        text.Draw(drw);
        const auto paths = Paths();
        ASSERT_FALSE(paths.empty());
        // The caret has to be the last path recorded, that is, painted over any other path of the
        // item.
        const TPaintEntry& caret = *paths.back();
        EXPECT_EQ(caret.Paint.Color, 0xFFFF0000u);
        const QRectF line = caret.Path.boundingRect();
        EXPECT_EQ(line.left(), pos * kCharPx);
        EXPECT_EQ(line.height(), kCellPx);
        EXPECT_EQ(Glyphs()[0]->Text, QStringLiteral("Abcd"));
    }
    // The item keeps its own text's width: drawing changes nothing.
    EXPECT_EQ(text.MeasuredWidth(), 3 * 4500);
}

TEST_F(TextRenderer, ScreenDrawingLeavesTheMeasuredValuesAlone) {
    TKZVText& text = NewText(QStringLiteral("Abc"));
    // Measured at the fixture's 254 dpi, before the switch to 96 dpi below.
    const int32_t ascent = text.Ascent(), descent = text.Descent();
    // A screen of another resolution measures other pixels; the item keeps its micrometres.
    SetUpRecordingDraw(drw, rec, 96);
    text.Draw(drw);
    EXPECT_EQ(text.Ascent(), ascent);
    EXPECT_EQ(text.Descent(), descent);
}

TEST_F(TextRenderer, ParagraphLinesLoseTheirLineBreaksOnBothPaths) {
    TKZVParagraph& para = NewPara(QStringLiteral("One\r\nTwo"));
    // Line ranges in the calculator tests count the break characters too, so both painting paths
    // must cut them off before the glyphs are written.
    ASSERT_EQ(para.Lines().size(), 2u);
    para.Draw(drw);
    QStringList drawn;
    for (const TPaintEntry* g : Glyphs()) drawn << g->Text;
    EXPECT_EQ(drawn, (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    rec.Clear();
    Printing();
    para.Print(drw);
    QStringList printed;
    for (const TPaintEntry* g : Glyphs()) printed << g->Text;
    EXPECT_EQ(printed, drawn);
}

// Twice the padding is beyond 32 bits: the text wraps as in a box narrower than any word.
TEST_F(TextRenderer, AParagraphPaddedBeyondItsBoxLoadsWithAWordALine) {
    NewPara(QStringLiteral("Fuzz 12"));
    const QString json = QString::fromUtf8(label.JsonText(false));
    // Captures X or Y, so that the replacement can keep each property's name and change only its
    // number.
    const QRegularExpression padding(QStringLiteral("\"Padding([XY])\":\\s*[0-9.]+"));
    // Exactly one pair must be found; otherwise the replacement would miss a padding or change
    // another item's.
    ASSERT_EQ(json.count(padding), 2);
    TKZorvek loaded;
    // 2000000 mm are 2,000,000,000 micrometres, which still fit into a signed 32-bit value;
    // doubled, 4,000,000,000 exceed its limit of 2,147,483,647.
    loaded.LoadJson(QString(json).replace(padding, QStringLiteral("\"Padding\\1\": 2000000")).toUtf8());
    // The cast checks nothing, so item 1 has to be the paragraph.
    auto& para = static_cast<TKZVParagraph&>(*loaded.GetItem(1));
    EXPECT_EQ(para.Text(), QStringLiteral("Fuzz 12"));
    EXPECT_EQ(para.GetPaddingX(), 2000000.0f);
    EXPECT_EQ(para.Lines().size(), 2u);
}

TEST_F(TextRenderer, ABoundParagraphFrameGrowsToItsPrintedText) {
    TKZVParagraph& para = NewPara(QString());
    // The paragraph starts empty and takes its text from the field v of the record linked below,
    // so its printed height is not known when NewPara measures it.
    para.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    para.SetIncHeight(true);
    LinkRecords(QStringLiteral(R"({"r": [{"v": "one two three four five six seven eight nine ten"}]})"));
    Printing();
    para.Print(drw);
    // 5 mm lines (45 px font: 22.5 px per character) in a box 500 px wide: words wrap into several lines.
    const auto glyphs = Glyphs();
    // The 48 characters take 48 * 22.5 = 1080 px, which cannot fit into two lines of at most 500
    // px.
    ASSERT_GE(glyphs.size(), 3u);
    const QRectF frame = Paths()[0]->Path.boundingRect();
    EXPECT_EQ(frame.top(), 100);
    EXPECT_GT(frame.height(), 100);  // the item is 10 mm high
    // The last baseline must lie inside the grown frame, or text would be printed below it.
    EXPECT_GE(frame.bottom(), glyphs.back()->At.y());
    // Without growing, the frame keeps the item's height.
    rec.Clear();
    para.SetIncHeight(false);
    para.Print(drw);
    EXPECT_EQ(Paths()[0]->Path.boundingRect().height(), 100);
}

}  // namespace

namespace {

// Uses real font measuring and a real printer instead of the recorder. A text both turned and
// scaled must still reach the PDF as searchable characters, not as outlines.
TEST_F(TextRenderer, PrintedTextsStayTextInAPdf) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texts.pdf"));
    TQtTextMeasurer qtMeasurer;
    TQtPrinter printer(qtMeasurer, path);
    printer.SetUserPaper(800, 600);
    TKZVText& text = NewText(QStringLiteral("Printed"), TKZVAngle::ag90);
    text.SetScaleX(1.5f);
    TKZVParagraph& para = NewPara(QStringLiteral("Paragraph line"));
    printer.BeginDoc();
    // Print paints through drw.aG, so the printer's painter is put there once the document has
    // begun, and both items are printed before EndDoc.
    drw.aG = &printer.Painter();
    Printing();
    text.Print(drw);
    para.Print(drw);
    printer.EndDoc();
    // The file is read only after EndDoc, when the document has been finished.
    const QString pdf = PdfText(path);
    EXPECT_TRUE(pdf.contains(QStringLiteral("Printed"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Paragraph line"))) << pdf.toStdString();
}

}  // namespace
