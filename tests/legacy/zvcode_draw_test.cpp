/*
 * Draws barcode, poly text, PDF417, Data Matrix and QR elements and compares the recorded drawing
 * commands with expected positions, sizes, fonts and texts. In a typical test an element is added
 * to the label of a TSurface, drawn through Preview (output, on the metafile canvas) or OnSurface
 * (design surface), and the returned display list is reduced by Fills or CodeTexts to plain
 * rectangles or texts. Because the measurer gives each character a fixed advance of 100, expected
 * coordinates can be worked out by hand. Output must leave the element as designed, while a
 * drawing on the surface updates its frame and box corner, so the order of the two matters in
 * several tests. A further group loads elements from generated document bytes and has ZXing decode
 * the drawn symbol.
 */
#include "barcodes/kzv_pdf417_patterns.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvbardraw.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "platform/binary_stream.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/text_measurer.h"
#include "tests/legacy/code_image.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_codes.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Draws a given pattern through the element's bar drawing.
class TBarProbe : public TZVBarCode {
public:
    using TZVBarCode::TZVBarCode;
    // The bars come from the caller and not from the element's own code and type, so a test can
    // fix each module, while the position and the box corner are still the element's.
    void DrawPattern(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, const TZVBarDrawing& aBars) {
        ZVDrawBarPattern(aCanvas, aPos, aDrawType, aBars);
    }
};

// Every character advances 100; a font's cell is its height.
class THundredMeasurer : public TTextMeasurer {
public:
    TTextMetrics Metrics(const TCanvasFont& aFont) override { return {aFont.Height, aFont.Height * 4 / 5, 0, 0}; }
    // One entry per character, whatever the font, so a text of n characters is 100 * n wide:
    // "aaaa" measures 400 at any font height.
    std::vector<int32_t> Advances(const TCanvasFont&, const QString& aText) override {
        return std::vector<int32_t>(size_t(aText.size()), 100);
    }
};

// A label with a fixed measurer and a design surface whose element canvas records.
struct TSurface {
    // The label borrows pointers to the measurer, the canvas and the editor, which are members of
    // the same struct. Measurer is declared before Canvas, whose initializer uses it, and Lab
    // comes last, so that it is destroyed while the objects it points to still exist.
    TSurface() {
        Lab.SetTextMeasurer(&Measurer);
        Editor.Canvas = &Canvas;
        Lab.SetEditor(&Editor);
    }
    // Detaches the editor before the members are destroyed, so the label doesn't reach it during
    // its own teardown.
    ~TSurface() { Lab.SetEditor(nullptr); }
    // Draws as a preview does, on the metafile canvas.
    TDisplayList Preview(TZVElement& aElement, TZVFillType aFill = TZVFillType::ftNone, TZVIntPoint aPos = {}) {
        // The metafile canvas must be open before Draw and is closed right after it; closing hands
        // over the recorded list, so each call returns only its own drawing.
        Lab.OpenMetaCanvas(Measurer, {600, 350});
        aElement.Draw(aPos, TZVDrawType::tdPreview, aFill);
        return Lab.CloseMetaCanvas().List;
    }
    TDisplayList OnSurface(TZVElement& aElement) {
        // Drops what earlier calls recorded on the shared canvas. Without it the returned list
        // would also hold the previous drawing.
        Canvas.TakePage();
        aElement.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        return Canvas.TakePage().List;
    }

    THundredMeasurer Measurer;
    TRecordingCanvas Canvas{Measurer, {600, 350}};
    TFakeEditor Editor;
    TTestLab Lab;
};

// Keeps drawing order, which the tests rely on: a background, for instance, is expected as the
// first rectangle.
std::vector<TCanvasRect> Fills(const TDisplayList& aList) {
    std::vector<TCanvasRect> boxes;
    for (const TDisplayEntry& e : aList.Entries)
        if (e.Primitive.Op == TCanvasOp::coFillRect) boxes.push_back(e.Primitive.Box);
    return boxes;
}

struct TCodeText {
    QString Text;
    TCanvasPoint At;
    // Lets gtest compare whole vectors of texts with their positions in one expectation.
    bool operator==(const TCodeText&) const = default;
};

std::vector<TCodeText> CodeTexts(const TDisplayList& aList) {
    std::vector<TCodeText> texts;
    // The position is the text's first point. What it means depends on the alignment in the
    // entry's state: the left end for digit groups, the centre for a centred text.
    for (const TDisplayEntry& e : aList.Entries)
        if (e.Primitive.Op == TCanvasOp::coTextOut) texts.push_back({e.Primitive.Text, e.Primitive.Points.at(0)});
    return texts;
}

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of TCodeText
// for failures to show text and position.
void PrintTo(const TCodeText& aText, std::ostream* aOut) {
    *aOut << aText.Text.toStdString() << " @" << aText.At.X << "," << aText.At.Y;
}

void LoadFile(TZVCustomLab& aLab, const QByteArray& aBytes) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    aLab.LoadLabStream(buffer, false, false);
}

// The count written before the callback is fixed at 1, so aWrite has to write exactly one element;
// a second one would not match the count.
QByteArray OneElementFile(const std::function<void(fixture::Writer&)>& aWrite) {
    fixture::Writer w = fixture::Document(2810);
    w.I32(1);
    aWrite(w);
    return w.Bytes();
}

fixture::Common At(int32_t aX, int32_t aY) {
    fixture::Common c = fixture::Points(aX, aY, -1, -1);
    c.ID = "Code1";
    return c;
}

// Module width 30 and factor 3 give narrow bars of 30 and wide ones of 90. The other settings keep
// their defaults, which the tests see as a left margin of 300, a bar height of 1000 and a text
// height of 300.
TZVBarDrawing Pattern(const QByteArray& aPattern) {
    TZVBarDrawing bars;
    bars.Pattern = aPattern;
    bars.BarWidth = 30;
    bars.Factor = 3.0f;
    return bars;
}

}  // namespace

TEST(ZVCodeDraw, ModuleWidthsOfThePatternAlphabet) {
    struct Case {
        int32_t BarWidth;
        float Factor;
        int64_t Narrow, Wide, WideAndHalf, DoubleWide;
    };
    // The wide width is rounded first, halves going to the even number, and the larger widths
    // follow from the rounded value: 25 * 2.5 = 62.5 gives 62, then 93 and 124, not 125. 30 * 2.25
    // = 67.5 gives 68, then 102 and 136.
    const Case cases[] = {{30, 3.0f, 30, 90, 135, 180}, {25, 2.5f, 25, 62, 93, 124}, {30, 2.25f, 30, 68, 102, 136}};
    for (const Case& c : cases) {
        const TZVBarWidths w(c.BarWidth, c.Factor);
        // '0' to '3' and '5' to '8' run through the same four widths; '4', '9' and 'A' are narrow.
        // A character outside the alphabet, such as 'x', has width 0 and so takes no room in a
        // symbol.
        EXPECT_EQ(std::vector<int64_t>({w.Of('0'), w.Of('1'), w.Of('2'), w.Of('3'), w.Of('4'), w.Of('5'), w.Of('6'),
                                        w.Of('7'), w.Of('8'), w.Of('9'), w.Of('A'), w.Of('x')}),
                  std::vector<int64_t>({c.Narrow, c.Wide, c.WideAndHalf, c.DoubleWide, c.Narrow, c.Narrow, c.Wide,
                                        c.WideAndHalf, c.DoubleWide, c.Narrow, c.Narrow, 0}))
            << c.BarWidth << " " << c.Factor;
    }
}

TEST(ZVCodeDraw, FullShortAndGuardBars) {
    TSurface s;
    auto& probe = s.Lab.Add(std::make_unique<TBarProbe>(s.Lab));
    probe.P1 = {700, 500};
    // '5' is a full bar, '0' a gap, 'A' a short bar and '9' a guard bar, each 30 wide. The bars
    // start at 700 + 300 = 1000, the gap takes 1030 to 1060 and leaves no rectangle, and each
    // right edge lies one unit before the next module.
    TZVBarDrawing bars = Pattern("50A9");
    bars.ShowNumber = false;
    s.Lab.OpenMetaCanvas(s.Measurer, {600, 350});
    probe.DrawPattern(*s.Lab.MetaCanvas(), {}, TZVDrawType::tdPreview, bars);
    EXPECT_EQ(Fills(s.Lab.CloseMetaCanvas().List), (std::vector<TCanvasRect>{
                                                       {1000, 500, 1029, 1500},   // full bar
                                                       {1060, 1100, 1089, 1500},  // short bar: 400 high
                                                       {1090, 500, 1119, 1725},   // guard bar: 1000 + 225
                                                   }));
}

// The width is both margins and the bars, 300 + 4000 + 300 = 4600. The height is 1000 for the
// bars, plus 300 for the text line when the number is shown.
TEST(ZVCodeDraw, ExtentOfTheSymbolOnTheSurface) {
    for (const bool showNumber : {true, false}) {
        TSurface s;
        auto& probe = s.Lab.Add(std::make_unique<TBarProbe>(s.Lab));
        probe.P1 = {700, 500};
        TZVBarDrawing bars = Pattern(QByteArray(100, '5'));
        bars.BarWidth = 40;  // 4000 in all
        bars.ShowNumber = showNumber;
        bars.Text = "ABC";
        probe.DrawPattern(s.Canvas, {}, TZVDrawType::tdLab, bars);
        EXPECT_EQ(probe.BoxCorner(), (TZVIntPoint{700 + 4600, 500 + (showNumber ? 1300 : 1000)}));
        EXPECT_EQ(probe.Frame, (TZVIntRect{700, 500, 5300, probe.BoxCorner().Y}));
        // A print changes nothing of the element.
        probe.P2 = {};
        s.Lab.OpenMetaCanvas(s.Measurer, {600, 350});
        probe.DrawPattern(*s.Lab.MetaCanvas(), {}, TZVDrawType::tdPreview, bars);
        s.Lab.CloseMetaCanvas();
        EXPECT_EQ(probe.P2, (TZVIntPoint{}));
    }
}

TEST(ZVCodeDraw, Code39TextIsCentredWithTheSpacingShift) {
    TSurface s;
    auto& probe = s.Lab.Add(std::make_unique<TBarProbe>(s.Lab));
    probe.P1 = {700, 500};
    TZVBarDrawing bars = Pattern(QByteArray(100, '5'));
    // Half the character spacing shifts the centre, with the fraction cut off towards zero: -3 / 2
    // gives -1, not -2. The symbol is 4600 wide, so the text is centred at 700 + 2300 - 1 = 2999,
    // with its top at 500 + 1000 = 1500.
    bars.Distance = -3;
    bars.BarWidth = 40;
    bars.Text = "*AB*";
    s.Lab.OpenMetaCanvas(s.Measurer, {600, 350});
    probe.DrawPattern(*s.Lab.MetaCanvas(), {}, TZVDrawType::tdPreview, bars);
    const TDisplayList list = s.Lab.CloseMetaCanvas().List;
    EXPECT_EQ(CodeTexts(list), (std::vector<TCodeText>{{QStringLiteral("*AB*"), {700 + 2300 - 1, 1500}}}));
    // The text is drawn after the bars, so the state of the last entry is the one with its font,
    // alignment and spacing.
    const TCanvasState& state = list.States.at(list.Entries.back().State);
    EXPECT_EQ(state.TextAlign, TCanvasTextAlign::taTopCentre);
    EXPECT_EQ(state.CharacterExtra, -3);
    EXPECT_EQ(state.Font.Height, 300);
}

// The centre of a text under a symbol wider than 2^32 hundredths is taken in 64 bits, with
// the spacing's shift added before the point is clamped to the largest coordinate.
TEST(ZVCodeDraw, TheCentredTextOfASymbolWiderThan32BitsIsPlacedIn64Bits) {
    struct Case {
        int32_t Distance;
        int32_t X;
    };
    // 120 bars of 40,000,000 and the margins: 4,800,000,600 wide, centred at 2,400,000,300.
    const Case cases[] = {
        {6434987, std::numeric_limits<int32_t>::max()},
        {-2000000000, 700 + 2400000300 - 1000000000},
        {-2000000001, 700 + 2400000300 - 1000000000},
    };
    for (const Case& c : cases) {
        TSurface s;
        auto& probe = s.Lab.Add(std::make_unique<TBarProbe>(s.Lab));
        probe.P1 = {700, 500};
        TZVBarDrawing bars = Pattern(QByteArray(120, '5'));
        bars.Distance = c.Distance;
        bars.BarWidth = 40000000;
        bars.Text = "*AB*";
        s.Lab.OpenMetaCanvas(s.Measurer, {600, 350});
        probe.DrawPattern(*s.Lab.MetaCanvas(), {}, TZVDrawType::tdPreview, bars);
        EXPECT_EQ(CodeTexts(s.Lab.CloseMetaCanvas().List),
                  (std::vector<TCodeText>{{QStringLiteral("*AB*"), {c.X, 1500}}}))
            << c.Distance;
    }
}

TEST(ZVCodeDraw, EanAndUpcDigitGroups) {
    struct Case {
        TZVBar Type;
        QByteArray Code;
        std::vector<QString> Pieces;
    };
    // EAN-13 splits into 1, 6 and 6 digits, EAN-8 into 4 and 4, and UPC-A into 1, 5, 5 and 1. The
    // single digits stand outside the bars, which is why the checks below tell them apart by their
    // length.
    const Case cases[] = {
        {TZVBar::EAN13, "4006381333931", {"4", "006381", "333931"}},
        {TZVBar::EAN8, "96385074", {"9638", "5074"}},
        {TZVBar::UPCA, "036000291452", {"0", "36000", "29145", "2"}},
    };
    for (const Case& c : cases) {
        TSurface s;
        auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
        code.P1 = {700, 500};
        code.SetCodeType(c.Type);
        code.SetBarCode(c.Code);
        const std::vector<TCodeText> texts = CodeTexts(s.Preview(code));
        std::vector<QString> pieces;
        for (const TCodeText& t : texts) pieces.push_back(t.Text);
        EXPECT_EQ(pieces, c.Pieces) << c.Code.constData();
        EXPECT_EQ(code.CCode(), c.Code);
        // Groups lie under the bars; an outside left digit ends before them.
        const TZVBarWidths widths(30, code.Factor());
        // The bars start at P1.X plus the left margin, 700 + 300. Adding the width of each pattern
        // character gives the end of the last bar, the limit for the inner groups.
        int64_t barsEnd = 1000;
        for (char m : ZVBarPattern(c.Code, c.Type, TZV128AutoType::aty128None, true, false)) barsEnd += widths.Of(m);
        for (const TCodeText& t : texts) {
            EXPECT_EQ(t.At.Y, 1500);
            if (t.Text.size() > 1) {
                EXPECT_GT(t.At.X, 1000);
                EXPECT_LT(t.At.X + 100 * t.Text.size(), barsEnd);
            }
        }
        // EAN-8 has no outside digit. In the other two the first digit is 100 wide and ends 60
        // before the bars, so it starts at 840.
        if (c.Type != TZVBar::EAN8) {
            EXPECT_EQ(texts.front().At.X, 1000 - 100 - 60);
        }
        if (c.Type == TZVBar::EAN13) {
            int64_t a = 0, b = 0;
            ZVEan13TextPositions(ZVBarPattern(c.Code, c.Type, TZV128AutoType::aty128None, true, false), 30, 300,
                                 code.Factor(), a, b);
            // The helper returns the centre of a group relative to P1.X. Six digits are 600 wide,
            // so the drawn left end is 300 before that centre.
            EXPECT_EQ(texts[1].At.X, 700 + a - 300);
            EXPECT_EQ(texts[2].At.X, 700 + b - 300);
        }
        if (c.Type == TZVBar::UPCA) {
            int64_t a = 0, b = 0, right = 0;
            ZVUpcATextPositions(ZVBarPattern(c.Code, c.Type, TZV128AutoType::aty128None, true, false), 30, 300,
                                code.Factor(), a, b, right);
            // The last digit of UPC-A starts 60 after the returned right edge of the bars; it is
            // not centred, so no half width is taken off.
            EXPECT_EQ(texts.back().At.X, 700 + right + 60);
        }
    }
}

// A symbol wider than 2^31 hundredths places its digit groups in 64 bits, the
// last one clamped to the largest coordinate.
TEST(ZVCodeDraw, DigitGroupsOfASymbolWiderThan32Bits) {
    TSurface s;
    auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
    code.P1 = {700, 500};
    code.SetCodeType(TZVBar::EAN13);
    code.SetBarCode("4006381333931");
    // An EAN-13 symbol has 95 modules, so the bars alone take 3,800,000,000 hundredths, more than
    // an int32_t holds.
    code.SetBarWidth(400000);  // 40,000,000 hundredths a module
    const std::vector<TCodeText> texts = CodeTexts(s.Preview(code));
    ASSERT_EQ(texts.size(), 3u);
    int64_t a = 0, b = 0;
    ZVEan13TextPositions(ZVBarPattern("4006381333931", TZVBar::EAN13, TZV128AutoType::aty128None, true, false),
                         40'000'000, code.LeftMarginHundredths(), code.Factor(), a, b);
    // Confirms that the second group really lies beyond the 32-bit range; otherwise the clamping
    // expected below would not be exercised.
    EXPECT_GT(b, int64_t{std::numeric_limits<int32_t>::max()});
    EXPECT_EQ(texts[1].At.X, 700 + a - 300);
    EXPECT_EQ(texts[2].At.X, std::numeric_limits<int32_t>::max());
}

// An angle is read modulo a turn, so that the digits' font turns by its tenths of a degree.
TEST(ZVCodeDraw, AngleOfAnyValueIsReadAsAPartOfATurn) {
    // A negative remainder is brought up by a full turn: the smallest int32_t leaves -128, which
    // becomes 360 - 128 = 232. The largest leaves 127 directly.
    const std::pair<int32_t, int32_t> cases[] = {
        {450, 90}, {-90, 270}, {std::numeric_limits<int32_t>::max(), 127}, {std::numeric_limits<int32_t>::min(), 232}};
    for (const auto& [stored, read] : cases) {
        fixture::Writer w = fixture::Document(2810);
        fixture::Common common = fixture::Points(3000, 3000, -1, -1);
        // The angle goes in through the document, so the value is reduced on the way from the
        // stored number to Angle().
        common.Angle = stored;
        fixture::Bar bar;
        w.I32(1);
        fixture::BarCode(w, common, {}, bar);
        TSurface s;
        LoadLab(s.Lab, w.Bytes());
        TZVElement& code = *s.Lab.GetElement(1);
        EXPECT_EQ(code.Angle(), read) << stored;
        const TDisplayList list = s.Preview(code);
        EXPECT_EQ(list.States.at(list.Entries.back().State).Font.Escapement, read * 10) << stored;
    }
}

TEST(ZVCodeDraw, ShortEanTextDrawsOnlyItsPieces) {
    TSurface s;
    auto& probe = s.Lab.Add(std::make_unique<TBarProbe>(s.Lab));
    TZVBarDrawing bars = Pattern(QByteArray(95, '5'));
    bars.CodeType = TZVBar::UPCA;
    // Two characters fill only the first UPC-A digit and part of the second group. The remaining
    // groups are empty and must give no text command, hence exactly two texts.
    bars.Text = "03";
    s.Lab.OpenMetaCanvas(s.Measurer, {600, 350});
    probe.DrawPattern(*s.Lab.MetaCanvas(), {}, TZVDrawType::tdPreview, bars);
    const std::vector<TCodeText> texts = CodeTexts(s.Lab.CloseMetaCanvas().List);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Text, QStringLiteral("0"));
    EXPECT_EQ(texts[1].Text, QStringLiteral("3"));
}

TEST(ZVCodeDraw, TurnedAt90AboutTheFirstPoint) {
    TSurface s;
    auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
    code.P1 = {3000, 3000};
    // The unturned drawing serves as the reference: each of its rectangles and its text point are
    // turned about P1 with the geometry helpers and must match the turned drawing one by one, in
    // the same order.
    const TDisplayList flat = s.Preview(code);
    code.SetAngleStored(90);
    const TDisplayList turned = s.Preview(code);
    std::vector<TCanvasRect> expected;
    for (const TCanvasRect& r : Fills(flat)) {
        TZVIntRect box{r.Left, r.Top, r.Right, r.Bottom};
        ZVRotateRect(box, {3000, 3000}, 90);
        expected.push_back({box.Left, box.Top, box.Right, box.Bottom});
    }
    EXPECT_EQ(Fills(turned), expected);
    TZVIntPoint at{CodeTexts(flat).at(0).At.X, CodeTexts(flat).at(0).At.Y};
    ZVRotatePoint(at, {3000, 3000}, 90);
    EXPECT_EQ(CodeTexts(turned).at(0).At, (TCanvasPoint{at.X, at.Y}));
    // The escapement is in tenths of a degree, so 90 degrees become 900 and the digits turn with
    // the bars.
    EXPECT_EQ(turned.States.at(turned.Entries.back().State).Font.Escapement, 900);
}

TEST(ZVCodeDraw, InvalidDataLeavesTheElementAlone) {
    TSurface s;
    auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
    code.P1 = {700, 500};
    code.SetCodeType(TZVBar::EAN13);
    code.SetBarCode("ABC");
    code.SetAngle(90);
    // The setters above may have marked the label as changed. Clearing undo and the flag here
    // means that anything found afterwards came from the drawing itself.
    s.Lab.ClearUndoRedo();
    s.Lab.SetModified(false);
    const TDisplayList list = s.Preview(code, TZVFillType::ftNone, {100, 200});
    EXPECT_EQ(code.Angle(), 90);
    EXPECT_FALSE(s.Lab.Modified());
    EXPECT_EQ(s.Lab.UndoCount(), 0);
    // The mark is a box of 2000 by 1000 at P1 plus the drawing position: 700 + 100 and 500 + 200.
    // It ignores the element's 90 degrees, while the stored angle stays as it was.
    EXPECT_EQ(Fills(list), (std::vector<TCanvasRect>{{800, 700, 2800, 1700}}));  // unturned, at Pos
    const TCanvasState& state = list.States.at(list.Entries.back().State);
    EXPECT_EQ(state.Pen, (TCanvasPen{TCanvasPenStyle::psDot, 10, 0x0000FF, false}));
}

TEST(ZVCodeDraw, BackgroundFillsTheExtentAtPos) {
    TSurface s;
    auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
    code.P1 = {700, 500};
    code.SetTransparent(false);
    code.SetBackColor(0x00FF00);
    const TDisplayList list = s.Preview(code, TZVFillType::ftNone, {1000, 2000});
    // Output doesn't update the box corner, so it is this surface drawing that makes BoxCorner()
    // valid for the comparison below. The background is expected to have the same size, moved to
    // P1 plus the position, (1700, 2500).
    s.OnSurface(code);  // the extent on the surface
    const TCanvasRect first = Fills(list).at(0);
    EXPECT_EQ(first, (TCanvasRect{1700, 2500, 1700 + code.BoxCorner().X - 700, 2500 + code.BoxCorner().Y - 500}));
    EXPECT_EQ(list.States.at(list.Entries.at(0).State).Brush.Color, 0x00FF00u);
}

TEST(ZVCodeDraw, MarginMarksAndCrossOnTheSurface) {
    TSurface s;
    s.Editor.ShowMarks = true;
    s.Editor.MarkColor = 0x123456;
    auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
    code.P1 = {700, 500};
    std::vector<TCanvasOp> ops;
    for (const TDisplayEntry& e : s.OnSurface(code).Entries)
        if (e.Primitive.Op == TCanvasOp::coLine) ops.push_back(e.Primitive.Op);
    EXPECT_EQ(ops.size(), 2u);  // left margin: left and right edges
    // With no margin to mark, the edges give way to a cross on P1 whose arms reach 50 to each
    // side.
    code.SetLeftMargin(0);
    const TDisplayList cross = s.OnSurface(code);
    std::vector<std::vector<TCanvasPoint>> lines;
    for (const TDisplayEntry& e : cross.Entries)
        if (e.Primitive.Op == TCanvasOp::coLine) lines.push_back(e.Primitive.Points);
    EXPECT_EQ(lines, (std::vector<std::vector<TCanvasPoint>>{{{650, 500}, {750, 500}}, {{700, 450}, {700, 550}}}));
}

TEST(ZVCodeDraw, PolyTextComposesIdentifiersAndValues) {
    TSurface s;
    // The last argument creates the element without its initial part, so the text consists only of
    // the parts added here.
    auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab, TZVMadeBy::User, false));
    poly.SetIsBarcode(true);
    poly.SetCodeType(TZVBar::EAN128B);
    poly.AddPart(QStringLiteral("X1"), "10", {}, false);
    poly.AddPart(QStringLiteral("Y2"), "21", {}, false);
    // A part without an identifier is appended bare. Identifiers are given without parentheses and
    // get them in the composed text, so the result is (10)X1(21)Y2Z.
    poly.AddPart(QStringLiteral("Z"), {}, {}, false);
    const TDisplayList list = s.Preview(poly);
    EXPECT_EQ(poly.DText(), QStringLiteral("(10)X1(21)Y2Z"));
    EXPECT_EQ(CodeTexts(list).at(0).Text, QStringLiteral("(10)X1(21)Y2Z"));
    EXPECT_FALSE(Fills(list).empty());
}

TEST(ZVCodeDraw, BoundPolyPartWithEqualsFormat) {
    TSurface s;
    TMemDataSet data;
    data.AddField(QStringLiteral("Price"), TFieldType::ftFloat);
    data.AppendRecord({3.5});
    data.Open();
    s.Lab.SetDataSet(&data);
    auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab, TZVMadeBy::User, false));
    poly.SetIsBarcode(true);
    TZVDataPoly& part = poly.AddPart(QStringLiteral("fixed"), "3103", QStringLiteral("Price"), false);
    part.SetDatabase(true);
    // The format turns 3.5 into 3.50, and the leading equals sign drops the decimal separator,
    // leaving the digits 350 for the symbol.
    part.SetFormat(QStringLiteral("=0.00"));
    s.Preview(poly, TZVFillType::ftField);
    EXPECT_EQ(part.CalcText(), QStringLiteral("350"));
    EXPECT_EQ(poly.DText(), QStringLiteral("(3103)350"));
    // The surface shows the part's fixed text again, so a value read for output doesn't stay
    // behind in the part.
    s.OnSurface(poly);
    EXPECT_EQ(part.CalcText(), QStringLiteral("fixed"));
    // The data set is declared after the surface and is therefore destroyed first; the label must
    // let go of it before that.
    s.Lab.SetDataSet(nullptr);
}

// For output each part's text goes to OnPrintDataPoly with the element's ID,
// and the part shows what host code makes of it; the design surface asks nothing.
TEST(ZVCodeDraw, OnPrintDataPolyGivesEachPartsTextForOutput) {
    for (const bool barcode : {false, true}) {
        SCOPED_TRACE(barcode ? "barcode" : "text");
        TSurface s;
        auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab, TZVMadeBy::User, false));
        poly.SetIsBarcode(barcode);
        poly.SetCodeType(TZVBar::EAN128B);
        TZVDataPoly& first = poly.AddPart(QStringLiteral("ab"), "10", {}, false);
        TZVDataPoly& second = poly.AddPart(QStringLiteral("cd"), "21", {}, false);
        QStringList heard;
        // The handler receives the text by reference, and what it leaves there is what gets drawn.
        // Turning it to upper case makes the replacement visible both in CalcText() and in the
        // drawing.
        s.Lab.OnPrintDataPoly = [&](TZVCustomLab& aSender, const QByteArray& aID, QString& aText) {
            EXPECT_EQ(&aSender, &s.Lab);
            heard << QString::fromLatin1(aID) + QLatin1Char(':') + aText;
            aText = aText.toUpper();
        };
        const TDisplayList list = s.Preview(poly);
        EXPECT_EQ(heard, (QStringList{"PolyText1:ab", "PolyText1:cd"}));
        EXPECT_EQ(first.CalcText(), QStringLiteral("AB"));
        EXPECT_EQ(second.CalcText(), QStringLiteral("CD"));
        QStringList drawn;
        for (const TCodeText& t : CodeTexts(list)) drawn << t.Text;
        // As a barcode the parts are joined into one text under the symbol, with their
        // identifiers; as plain text each part is a text of its own and the identifiers are not
        // shown.
        const QStringList expected = barcode ? QStringList{"(10)AB(21)CD"} : QStringList{"AB", "CD"};
        EXPECT_EQ(drawn, expected);

        heard.clear();
        s.OnSurface(poly);
        EXPECT_TRUE(heard.isEmpty());
        EXPECT_EQ(first.CalcText(), QStringLiteral("ab"));
    }
}

TEST(ZVCodeDraw, PolyTextLinePlacement) {
    struct Case {
        TTextAlign Align;
        int32_t Height1, Height2;
        std::vector<TCanvasPoint> At;
    };
    // The parts are 1000 and 3000 wide, 4000 together, so a line centred at 5000 starts at 3000
    // and a right-aligned one at 1000. Vertically, taLeBo sets each part's bottom at 2000 and
    // taCeCe centres each part by itself: 2000 - 200 and 2000 - 400. taRiCe centres the line by
    // its tallest part, and both parts hang from that top, 1600.
    const Case cases[] = {
        {TTextAlign::taCeTo, 400, 400, {{3000, 2000}, {4000, 2000}}},
        {TTextAlign::taRiCe, 400, 800, {{1000, 1600}, {2000, 1600}}},
        {TTextAlign::taLeBo, 400, 800, {{5000, 1600}, {6000, 1200}}},
        {TTextAlign::taCeCe, 400, 800, {{3000, 1800}, {4000, 1600}}},
    };
    for (const Case& c : cases) {
        TSurface s;
        auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab, TZVMadeBy::User, false));
        poly.P1 = {5000, 2000};
        poly.SetTextAlign(c.Align);
        poly.AddPart(QString(10, QLatin1Char('a')), {}, {}, false).SetFontHeight(c.Height1 / 100.0f);
        poly.AddPart(QString(30, QLatin1Char('b')), {}, {}, false).SetFontHeight(c.Height2 / 100.0f);
        std::vector<TCanvasPoint> at;
        for (const TCodeText& t : CodeTexts(s.OnSurface(poly))) at.push_back(t.At);
        EXPECT_EQ(at, c.At) << int(c.Align);
        EXPECT_EQ(poly.BoxCorner().X - at[0].X, 4000);
    }
}

TEST(ZVCodeDraw, PartlessPolyBarcodeTakesANewPartsFont) {
    TSurface s;
    auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab, TZVMadeBy::User, false));
    poly.SetIsBarcode(true);
    poly.SetCodeType(TZVBar::CODE128B);
    const TDisplayList list = s.Preview(poly);
    // Either outcome is accepted: no text at all, or a text in the height 400 of a new part. The
    // first condition also keeps back() from being called on an empty list.
    EXPECT_TRUE(CodeTexts(list).empty() || list.States.at(list.Entries.back().State).Font.Height == 400);
}

TEST(ZVCodeDraw, InvalidPolyBarcodeKeepsItsAngle) {
    TSurface s;
    auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab));
    poly.SetIsBarcode(true);
    poly.SetAngle(180);
    // Reset after the setters, so that only a change made by the drawing could set the flag again.
    s.Lab.SetModified(false);
    const TDisplayList list = s.Preview(poly);  // "text1" is no EAN-128 C data
    EXPECT_EQ(poly.Angle(), 180);
    EXPECT_FALSE(s.Lab.Modified());
    EXPECT_EQ(Fills(list).size(), 1u);
}

TEST(ZVCodeDraw, Pdf417RowIndicatorsAndTruncatedStop) {
    TSurface s;
    auto& pdf = s.Lab.Add(std::make_unique<TZVPdf417>(s.Lab));
    pdf.P1 = {0, 0};
    pdf.SetCode("AB");
    pdf.SetColCount(2);
    pdf.SetRowCount(6);
    pdf.SetCorrectionLevel(TKZVPdf417CorrectionLevel::Level2);
    pdf.SetBHeight(0.6f);
    const TPdf417Fields& f = pdf.Fields();
    ASSERT_EQ(f.FXCount, 2);
    ASSERT_EQ(f.FYCount, 6);
    // Modules of a row from the drawn bars: 1 dark, 0 light.
    const auto row = [](const TDisplayList& aList, int32_t aTop) {
        std::string modules(200, '0');
        for (const TCanvasRect& r : Fills(aList))
            if (r.Top == aTop || (r.Top == 0 && r.Bottom == 360))
                for (int32_t x = r.Left; x < r.Right; x += 30) modules[size_t((x - 300) / 30)] = '1';
        return modules;
    };
    // Spells out a codeword from its run widths, which alternate between bar and space and begin
    // with a bar, adding up to 17 modules.
    const auto character = [](int aCluster, int aValue) {
        std::string modules;
        bool bar = true;
        for (uint8_t w : TPdf417Patterns::Codeword(aCluster, aValue)) {
            modules += std::string(w, bar ? '1' : '0');
            bar = !bar;
        }
        return modules;
    };
    // Rows are 60 high, so row 4 starts at 240 and uses cluster 4 % 3 = 1. Both indicators start
    // from 30 * (4 / 3) = 30. The left one adds 3 * level 2 + (6 - 1) % 3 = 8, giving 38; the
    // right one adds (6 - 1) / 3 = 1, giving 31.
    const std::string row4 = row(s.Preview(pdf), 240);
    EXPECT_EQ(row4.substr(17, 17), character(1, 38));
    EXPECT_EQ(row4.substr(17 * 4, 17), character(1, 31));
    const std::string row0 = row(s.Preview(pdf), 0);
    // The first data codeword follows the 17 modules of the start pattern and the 17 of the left
    // indicator, hence offset 34.
    EXPECT_EQ(row0.substr(34, 17), character(0, f.FCodeWords[0]));
    pdf.SetTruncated(true);
    s.OnSurface(pdf);
    // A truncated row has 17 * 4 + 1 = 69 modules: start, left indicator, two data columns and the
    // stop bar. That is 2070, and with 300 on each side 2670. The surface drawing just before is
    // what updates the corner.
    EXPECT_EQ(pdf.BoxCorner(), (TZVIntPoint{2670, 360}));
    const std::vector<TCanvasRect> fills = Fills(s.Preview(pdf));
    int32_t right = 0;
    for (const TCanvasRect& r : fills) right = std::max(right, r.Right);
    EXPECT_EQ(right, 300 + 30 * 17 * 4 + 30);  // no right indicator: the one-module stop ends the row
    bool stopBar = false;
    for (const TCanvasRect& r : fills) stopBar |= r == TCanvasRect{300 + 30 * 17 * 4, 0, 300 + 30 * 17 * 4 + 30, 360};
    EXPECT_TRUE(stopBar);
}

TEST(ZVCodeDraw, ZXingReadsTheDrawnSymbols) {
    TTestLab lab;
    LoadFile(lab, OneElementFile([](fixture::Writer& w) {
                 fixture::Pdf417(w, At(1000, 1000), {}, "PDF417 from 2810", 9, {30, 90, 300, 0, 300}, 3, 0, false);
             }));
    TZVElement& pdf = *lab.GetElement(1);
    EXPECT_EQ(DecodeDrawn(pdf, ZXing::BarcodeFormat::PDF417), "PDF417 from 2810");
    // Changing the row count lays the symbol out again; the same content has to remain readable in
    // the new shape.
    dynamic_cast<TZVPdf417&>(pdf).SetRowCount(20);
    EXPECT_EQ(DecodeDrawn(pdf, ZXing::BarcodeFormat::PDF417), "PDF417 from 2810");

    TTestLab matrixLab;
    LoadFile(matrixLab, OneElementFile([](fixture::Writer& w) {
                 fixture::DataMatrix(w, At(1000, 1000), {}, "Data Matrix 2810", 0, 0, {30, 30, 300, 300, 0});
             }));
    EXPECT_EQ(DecodeDrawn(*matrixLab.GetElement(1), ZXing::BarcodeFormat::DataMatrix), "Data Matrix 2810");

    TTestLab qrLab;
    LoadFile(qrLab, OneElementFile([](fixture::Writer& w) {
                 fixture::QRCode(w, At(1000, 1000), {}, QStringLiteral("QR from 2810"), 0, {30, 30, 300, 300, 0});
             }));
    EXPECT_EQ(DecodeDrawn(*qrLab.GetElement(1), ZXing::BarcodeFormat::QRCode), "QR from 2810");

    TTestLab partsLab;
    LoadFile(partsLab, OneElementFile([](fixture::Writer& w) {
                 fixture::QRCodePoly(w, At(1000, 1000), {}, 0, {30, 30, 300, 300, 0},
                                     {{true, false, QStringLiteral("t1"), {}, {}, "(01)"},
                                      {true, false, QStringLiteral("t2"), {}, {}, "(17)"}});
             }));
    EXPECT_EQ(DecodeDrawn(*partsLab.GetElement(1), ZXing::BarcodeFormat::QRCode), "(01)t1(17)t2");
}

TEST(ZVCodeDraw, BoundPrintKeepsTheCode) {
    TSurface s;
    TMemDataSet data;
    data.AddField(QStringLiteral("Serial"), TFieldType::ftString);
    data.AppendRecord({QStringLiteral("first")});
    data.AppendRecord({QStringLiteral("second")});
    data.Open();
    s.Lab.SetDataSet(&data);
    s.Lab.SetLinkData(true);
    auto& matrix = s.Lab.Add(std::make_unique<TZVDataMatrix>(s.Lab));
    matrix.P1 = {1000, 1000};
    auto& qr = s.Lab.Add(std::make_unique<TZVQRCode>(s.Lab));
    auto& pdf = s.Lab.Add(std::make_unique<TZVPdf417>(s.Lab));
    // The list type is spelled out because the three pointers have different types, from which no
    // common element type can be deduced.
    for (TZVData* element : std::initializer_list<TZVData*>{&matrix, &qr, &pdf}) {
        element->SetData(true);
        element->SetFieldName(QStringLiteral("Serial"));
    }
    // Taken after all settings and before the first output, so any difference in the saved bytes
    // later on comes from drawing.
    const QByteArray before = [&] {
        TBinaryWriter w;
        s.Lab.SaveToStream(w);
        return w.Data();
    }();
    data.First();
    // The matrix is drawn for both records, so a symbol left over from the first one would show up
    // as "first" below.
    s.Preview(matrix, TZVFillType::ftField);
    data.Next();
    s.Preview(matrix, TZVFillType::ftField);
    s.Preview(qr, TZVFillType::ftField);
    s.Preview(pdf, TZVFillType::ftField);
    // The drawn code and the designed code are kept apart: output fills the former from the
    // record, while Code() and the saved document keep the latter.
    EXPECT_EQ(matrix.DrawnCode(), "second");
    EXPECT_EQ(qr.DrawnCode(), QStringLiteral("second"));
    EXPECT_EQ(pdf.Fields().FDCode, "second");
    EXPECT_EQ(matrix.Code(), "DataMatrixCode");
    EXPECT_EQ(qr.Code(), QStringLiteral("QRCode"));
    TBinaryWriter after;
    s.Lab.SaveToStream(after);
    EXPECT_EQ(after.Data(), before);
    EXPECT_EQ(DecodeDrawn(matrix, ZXing::BarcodeFormat::DataMatrix), "DataMatrixCode");
    s.Lab.SetDataSet(nullptr);
}

TEST(ZVCodeDraw, SymbolsThatCannotBeEncodedDrawTheInvalidMark) {
    TSurface s;
    // 4000 letters exceed the largest Data Matrix symbol, and the 8000 characters below exceed the
    // largest QR code. In both cases a single rectangle of 2000 by 30 at P1 replaces the symbol.
    const QByteArray tooLong(4000, 'A');
    LoadFile(s.Lab, OneElementFile(
                        [&](fixture::Writer& w) { fixture::DataMatrix(w, At(1000, 1000), {}, tooLong, 0, 0, {}); }));
    EXPECT_EQ(Fills(s.Preview(*s.Lab.GetElement(1))), (std::vector<TCanvasRect>{{1000, 1000, 3000, 1030}}));
    auto& qr = s.Lab.Add(std::make_unique<TZVQRCode>(s.Lab));
    qr.P1 = {0, 0};
    qr.SetCode(QString(8000, QLatin1Char('x')));
    EXPECT_EQ(Fills(s.Preview(qr)), (std::vector<TCanvasRect>{{0, 0, 2000, 30}}));
}

TEST(ZVCodeDraw, CodesBoundToAMissingCounterDrawTheInvalidMark) {
    TSurface s;
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("N");
    // The counter has to exist before the elements are bound, so that the field name N is
    // recognised as a counter and the assertion below holds.
    s.Lab.AddCounter(std::move(counter));
    auto& matrix = s.Lab.Add(std::make_unique<TZVDataMatrix>(s.Lab));
    auto& code = s.Lab.Add(std::make_unique<TZVBarCode>(s.Lab));
    matrix.P1 = code.P1 = {0, 0};
    for (TZVData* element : std::initializer_list<TZVData*>{&matrix, &code}) {
        element->SetData(true);
        element->SetFieldName(QStringLiteral("N"));
        ASSERT_TRUE(element->IsCounter());
    }
    // More than one rectangle means a real symbol, since the invalid mark consists of just one.
    EXPECT_GT(Fills(s.Preview(matrix, TZVFillType::ftCounter)).size(), 1u);
    // The elements stay bound to the name while the counter behind it is gone. The matrix then
    // draws its flat mark, 30 high, and the bar code its box, 1000 high.
    s.Lab.ClearCounters();
    EXPECT_EQ(Fills(s.Preview(matrix, TZVFillType::ftCounter)), (std::vector<TCanvasRect>{{0, 0, 2000, 30}}));
    EXPECT_EQ(Fills(s.Preview(code, TZVFillType::ftCounter)), (std::vector<TCanvasRect>{{0, 0, 2000, 1000}}));
    EXPECT_EQ(matrix.Code(), "DataMatrixCode");
}

TEST(ZVCodeDraw, QRCodeFromPartsPrintsItsBoundFields) {
    TSurface s;
    TMemDataSet data;
    data.AddField(QStringLiteral("Expiry"), TFieldType::ftString);
    data.AppendRecord({QStringLiteral("261231")});
    data.Open();
    s.Lab.SetDataSet(&data);
    auto& qr = s.Lab.Add(std::make_unique<TZVQRCodePoly>(s.Lab, TZVMadeBy::User, false));
    qr.AddPart(QStringLiteral("t1"), "(01)", {}, false);
    // The identifier (17) is fixed; only the text after it is replaced by the record's value for
    // output.
    qr.AddPart(QStringLiteral("fixed"), "(17)", QStringLiteral("Expiry"), false).SetDatabase(true);
    // The same code with the record's value as its fixed text.
    auto& fixed = s.Lab.Add(std::make_unique<TZVQRCodePoly>(s.Lab, TZVMadeBy::User, false));
    fixed.AddPart(QStringLiteral("t1"), "(01)", {}, false);
    fixed.AddPart(QStringLiteral("261231"), "(17)", {}, false);
    // Rectangles are compared by absolute position, so both symbols have to start at the same
    // point.
    fixed.P1 = qr.P1;
    EXPECT_EQ(Fills(s.Preview(qr, TZVFillType::ftField)), Fills(s.Preview(fixed, TZVFillType::ftField)));
    EXPECT_EQ(qr.Code(), QStringLiteral("(01)t1(17)fixed")) << "the element keeps the design's code";
    s.Lab.SetDataSet(nullptr);
}

TEST(ZVCodeDraw, PolyTextSizeOfTheLastDrawing) {
    TSurface s;
    auto& poly = s.Lab.Add(std::make_unique<TZVPolyText>(s.Lab, TZVMadeBy::User, false));
    poly.AddPart(QStringLiteral("aaaa"), {}, {}, false).SetFontHeight(6.0f);
    poly.AddPart(QStringLiteral("bb"), {}, {}, false);
    EXPECT_FLOAT_EQ(poly.GetTextSize().X, 0.0f);  // nothing drawn yet
    s.Preview(poly);
    // Six characters of 100 make 600, reported as 6.0. The height is that of the taller part, 6.0,
    // not the sum of the two.
    EXPECT_FLOAT_EQ(poly.GetTextSize().X, 6.0f);
    EXPECT_FLOAT_EQ(poly.GetTextSize().Y, 6.0f);
    poly.SetShowBorder(true);
    poly.SetPaddingX(1.0f);
    // No new drawing is needed: padding and border are added to the text size kept from the last
    // one. The padding of 1.0 counts on both sides and the border adds 0.2 in all; the height gets
    // only the border.
    EXPECT_FLOAT_EQ(poly.GetTextSize().X, 6.0f + 2.0f + 0.2f);
    EXPECT_FLOAT_EQ(poly.GetTextSize().Y, 6.0f + 0.2f);
}
