/*
 * Checks where texts and paragraphs land and which string they show. Coordinates are hundredths of
 * a millimetre, and a character advances 0.45 of the font height, so the expected positions can be
 * worked out by hand. Some tests call one calculation directly with a fixed measurer; others draw
 * the label or a single element and read the recorded display list. The paragraph tests also read
 * the lines kept in LinesArray, and they draw first because drawing lays them out.
 */
#include "legacy/zvparagraph.h"
#include "legacy/zvtext.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/text_measurer.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// A quarter turn counter-clockwise on the page (y down), aAngle degrees.
TZVIntPoint Turned(TZVIntPoint aOffset, int32_t aAngle) {
    // Each pass turns the offset by 90 degrees: (-900, 0) becomes (0, 900), below the anchor. At 0
    // the loop does not run.
    for (int32_t a = 0; a < aAngle; a += 90) aOffset = {aOffset.Y, -aOffset.X};
    return aOffset;
}

}  // namespace

TEST(ZVTextDraw, BoxAroundTheAnchor) {
    // Four characters of 135 with 15 spacing each, in a cell of 300: 600 x 300.
    TTestLab lab;
    TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
    text.SetText(QStringLiteral("abcd"));
    text.SetFontHeight(3);
    text.TextD = 15;
    text.SetTextAlign(TTextAlign::taCeCe);
    text.P1 = {1000, 1000};
    TFixedTextMeasurer measurer;
    text.CalcTextBox(measurer, text.Text(), false);
    EXPECT_EQ(text.SizeTxt, (TCanvasSize{600, 300}));
    // P1 is the middle of the box: 1000 - 600 / 2 = 700 and 1000 - 300 / 2 = 850.
    EXPECT_EQ(text.TL, (TZVIntPoint{700, 850}));
    EXPECT_EQ(text.P2, (TZVIntPoint{1300, 1150}));
    text.SetShowBorder(true);
    text.SetPaddingX(0.2f);
    text.SetPaddingY(0.2f);
    text.CalcTextBox(measurer, text.Text(), false);
    // Size includes the border where SizeTxt is the text alone. Each side gains 30, of which 20 is
    // padding, and the box stays centred on P1.
    EXPECT_EQ(text.Size, (TCanvasSize{660, 360}));
    EXPECT_EQ(text.TL, (TZVIntPoint{670, 820}));
}

TEST(ZVTextDraw, NineAnchorsAtFourAngles) {
    // "abcd" in Arial 5 mm: 4 x 225 by 500. The text point is the box's
    // top-left, offset from P1 by the anchor and turned about it.
    const int32_t cx = 900, cy = 500;
    // The order follows the numbers of TTextAlign: three groups for bottom, top and middle, each
    // running left, centre, right.
    const TZVIntPoint offsets[9] = {{0, -cy}, {-cx / 2, -cy}, {-cx, -cy},         {0, 0},        {-cx / 2, 0},
                                    {-cx, 0}, {0, -cy / 2},   {-cx / 2, -cy / 2}, {-cx, -cy / 2}};
    for (int32_t angle : {0, 90, 180, 270}) {
        for (int align = 0; align < 9; ++align) {
            SCOPED_TRACE(testing::Message() << angle << " " << align);
            TTestLab lab;
            TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
            text.SetText(QStringLiteral("abcd"));
            text.SetTextAlignStored(TTextAlign(align));
            text.SetAngleStored(angle);
            text.P1 = {3000, 2000};
            const TDisplayList list = DrawLabPreview(lab);
            const auto texts = TextEntries(list);
            ASSERT_EQ(texts.size(), 1u);
            // For align 5 at 90 degrees the offset (-900, 0) turns into (0, 900), so the text
            // starts at (3000, 2900).
            const TZVIntPoint d = Turned(offsets[align], angle);
            EXPECT_EQ(texts[0]->Primitive.Points, (std::vector<TCanvasPoint>{{3000 + d.X, 2000 + d.Y}}));
            // The escapement counts tenths of a degree.
            EXPECT_EQ(list.States.at(texts[0]->State).Font.Escapement, angle * 10);
            EXPECT_EQ(texts[0]->Primitive.Text, QStringLiteral("abcd"));
        }
    }
}

TEST(ZVTextDraw, EachKindShowsItsString) {
    TTestLab lab;
    // The counter is added before any text names N, so that the binding can find it and IsCounter
    // holds below.
    TZVCounter& counter = lab.AddCounter(std::make_unique<TZVCounter>());
    counter.Name = QStringLiteral("N");
    TZVAskText& ask = lab.Add(std::make_unique<TZVAskText>(lab));
    ask.SetAnswer({});
    TZVListText& list = lab.Add(std::make_unique<TZVListText>(lab));
    TZVAddText& add = lab.Add(std::make_unique<TZVAddText>(lab));
    add.SetData(true);
    add.SetFieldName(QStringLiteral("N"));
    add.SetText(QStringLiteral("x"));
    TZVText& counted = lab.Add(std::make_unique<TZVText>(lab));
    counted.SetData(true);
    counted.SetFieldName(QStringLiteral("N"));
    TZVText& plain = lab.Add(std::make_unique<TZVText>(lab));
    plain.SetText(QStringLiteral("fixed"));
    TZVText& empty = lab.Add(std::make_unique<TZVText>(lab));
    empty.SetText({});
    lab.OnPrintText = [&](TZVCustomLab&, const QByteArray& aID, QString& aText) {
        if (aID == plain.ID()) aText += QStringLiteral("!");
    };
    ASSERT_TRUE(counted.IsCounter());
    EXPECT_EQ(counted.Text(), QStringLiteral("N"));  // the binding's caption
    EXPECT_EQ(counted.SelType(), TZVSelType::stRectText);
    lab.RemoveCounter(&counter);
    ASSERT_EQ(lab.FindCounter(QStringLiteral("N")), nullptr);
    // The binding is filled in by hand after the removal, so it names a counter that no longer
    // exists, whatever the removal did to it.
    counted.DataBinding()->Data = true;
    counted.DataBinding()->FieldName = QStringLiteral("N");
    counted.DataBinding()->IsCounter = true;
    using enum TZVFillType;
    using enum TZVDrawType;
    struct Case {
        TZVShadowDataText* Element;
        TZVDrawType DrawType;
        TZVFillType Fill;
        QString Shown;
    };
    // The draw type matters as much as the element: the handler's "!" reaches the preview but not
    // tdLab, and an empty text is blank in the preview but a dash with tdLab. Pre and Post come
    // with the TZVAddText, as nothing here sets them.
    const Case cases[] = {
        {&ask, tdPreview, ftNone, QStringLiteral(".")},
        {&list, tdPrint, ftNone, QStringLiteral("-")},
        {&add, tdPreview, ftFieldCounter, QStringLiteral("PrexPost")},
        {&counted, tdPreview, ftCounter, QString()},  // the counter is gone
        {&counted, tdLab, ftCounter, QStringLiteral("N")},
        {&plain, tdPreview, ftNone, QStringLiteral("fixed!")},
        {&plain, tdLab, ftNone, QStringLiteral("fixed")},
        {&empty, tdPreview, ftNone, QString()},
        {&empty, tdLab, ftNone, QStringLiteral("-")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Element->DisplayText(c.DrawType, c.Fill), c.Shown) << c.Element->ID().constData();
    }
    EXPECT_EQ(empty.Text(), QStringLiteral("-"));
}

TEST(ZVTextDraw, FieldBoundTextShowsTheFormattedValue) {
    TMemDataSet data;
    data.SetName(QStringLiteral("Items"));
    data.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat);
    data.AppendRecord({2.5});
    data.Open();
    TTestLab lab;
    lab.SetDataSet(&data);
    TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
    text.SetData(true);
    text.SetFieldName(QStringLiteral("PRICE"));
    text.SetDisplayFormat("0.00");
    EXPECT_EQ(text.DisplayText(TZVDrawType::tdPreview, TZVFillType::ftField), QStringLiteral("2.50"));
    // The fill type does not match the binding here, so the text falls back to Text() instead of
    // the formatted value.
    EXPECT_EQ(text.DisplayText(TZVDrawType::tdPreview, TZVFillType::ftCounter), text.Text());
    lab.SetDataSet(nullptr);
}

TEST(ZVTextDraw, CaretFromThePointer) {
    // "abcd" advances 225 a character.
    struct Case {
        int32_t Angle;
        TZVIntRect Frame;
        TZVIntPoint Click;
        int32_t Caret;
    };
    // The caret follows the distance along the writing direction, 225 a character. At 0 degrees
    // 1460 - 1000 = 460 gives 2. At 90 the distance runs up from the bottom, 1900 - 1440 = 460,
    // and gives 2 again. At 180 it runs left from the right edge, 1900 - 1200 = 700, and gives 3.
    const Case cases[] = {
        {0, {1000, 2000, 1900, 2500}, {1000, 2200}, 0},  // at the start
        {0, {1000, 2000, 1900, 2500}, {1100, 2200}, 0},  // in the first character's first half
        {0, {1000, 2000, 1900, 2500}, {1460, 2200}, 2},
        {0, {1000, 2000, 1900, 2500}, {5000, 2200}, 4},    // past the end
        {90, {1000, 1000, 1500, 1900}, {1200, 1440}, 2},   // upward from the bottom
        {180, {1000, 1000, 1900, 1500}, {1200, 1200}, 3},  // leftward from the right
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Angle << " " << c.Click.X << "," << c.Click.Y);
        TTestLab lab;
        TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
        text.SetText(QStringLiteral("abcd"));
        text.SetAngleStored(c.Angle);
        // Nothing is drawn here, so the frame the pointer is measured against has to be set by
        // hand.
        text.Frame = c.Frame;
        text.ClickX = c.Click.X;
        text.ClickY = c.Click.Y;
        TFixedTextMeasurer measurer;
        text.CaretFromPointer(measurer, 1);
        EXPECT_EQ(text.CaretPos(), c.Caret);
        EXPECT_EQ(text.SelStart(), c.Caret);
        EXPECT_EQ(text.ClickX, -1);
    }
}

TEST(ZVTextDraw, SeparationInMillimetresAndSizeThroughTheDocumentsMeasurer) {
    TTestLab lab;
    TFixedTextMeasurer measurer;
    lab.SetTextMeasurer(&measurer);
    lab.SetUnits(TZVUnits::unINCH);
    TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
    text.TextD = 50;
    // TextD holds hundredths of a millimetre, so 50 reads as 0.5 even while the label's units are
    // inches.
    EXPECT_FLOAT_EQ(text.Separation(), 0.5f);
    text.SetSeparation(0.25f);
    EXPECT_EQ(text.TextD, 25);
    lab.SetUnits(TZVUnits::unMM);
    text.SetText(QStringLiteral("abcd"));
    const TZVPoint2D size = text.GetTextSize();
    // 4 * 225 hundredths make 9 mm; the separation of 25 still held in TextD is not part of this
    // size.
    EXPECT_FLOAT_EQ(size.X, 9.0f);
    EXPECT_FLOAT_EQ(size.Y, 5.0f);
}

namespace {

// A paragraph in Arial 5 mm (225 a character, lines of 500) with a 10 pen:
// its frame lies 15 inside the box.
TZVParagraph& AddParagraph(TTestLab& aLab, const QString& aText, TZVIntPoint aP2, TZVTextFormat aAlignment,
                           TZVIntPoint aP1 = {}) {
    TZVParagraph& paragraph = aLab.Add(std::make_unique<TZVParagraph>(aLab));
    paragraph.SetText(aText);
    paragraph.P1 = aP1;
    paragraph.P2 = aP2;
    paragraph.SetAlignment(aAlignment);
    return paragraph;
}

// The parts of a laid-out line that the tests compare. Breaks counts the spaces in the line, and
// JustWidth is the width left over to spread across them.
struct TLine {
    TZVIntPoint Pos;
    QString Text;
    int32_t Breaks, JustWidth;
    bool operator==(const TLine&) const = default;
};

std::vector<TLine> Lines(const TZVParagraph& aParagraph) {
    std::vector<TLine> lines;
    for (const TZvParLine& l : aParagraph.LinesArray()) lines.push_back({l.Pos, l.Line, l.Breaks, l.JustWidth});
    return lines;
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// TLine; a failed comparison then prints readable lines.
void PrintTo(const TLine& aLine, std::ostream* aOut) {
    *aOut << "(" << aLine.Pos.X << "," << aLine.Pos.Y << " \"" << aLine.Text.toStdString() << "\" " << aLine.Breaks
          << " " << aLine.JustWidth << ")";
}

}  // namespace

TEST(ZVParagraphDraw, WrapsJustifiesAlignsAndStops) {
    using enum TZVTextFormat;
    struct Case {
        const char* Name;
        QString Text;
        TZVIntPoint P2;
        TZVTextFormat Alignment;
        std::vector<TLine> Lines;
    };
    // The frame is 30 smaller than the box each way. A box of 1155 leaves 1125, exactly the five
    // characters of "ab cd", so "ef" wraps. A box of 1530 leaves 1500: justified, "ab cd" has 375
    // over for its one space; to the right, "ab" starts at 15 + 1500 - 450 = 1065; centred, at 15
    // + 1050 / 2 = 540.
    const Case cases[] = {
        {"three words, two fit",
         QStringLiteral("ab cd ef"),
         {1155, 3000},
         tfLeftTop,
         {{{15, 15}, QStringLiteral("ab cd"), 1, 0}, {{15, 515}, QStringLiteral("ef"), 0, 0}}},
        {"justified but the last and broken lines",
         QStringLiteral("ab cd ef gh\nij kl"),
         {1530, 3000},
         tfJustifyTop,
         {{{15, 15}, QStringLiteral("ab cd"), 1, 375},
          {{15, 515}, QStringLiteral("ef gh"), 1, 0},
          {{15, 1015}, QStringLiteral("ij kl"), 1, 0}}},
        {"right and centre",
         QStringLiteral("ab"),
         {1530, 3000},
         tfRightTop,
         {{{1065, 15}, QStringLiteral("ab"), 0, 0}}},
        {"centre", QStringLiteral("ab"), {1530, 3000}, tfCenterTop, {{{540, 15}, QStringLiteral("ab"), 0, 0}}},
        {"middle of 2000",
         QStringLiteral("ab\ncd"),
         {1530, 2030},
         tfLeftCenter,
         {{{15, 515}, QStringLiteral("ab"), 0, 0}, {{15, 1015}, QStringLiteral("cd"), 0, 0}}},
        {"bottom",
         QStringLiteral("ab\ncd"),
         {1530, 2030},
         tfLeftBottom,
         {{{15, 1015}, QStringLiteral("ab"), 0, 0}, {{15, 1515}, QStringLiteral("cd"), 0, 0}}},
        {"stops at B - H",
         QStringLiteral("a\nb\nc\nd"),
         {1530, 1230},
         tfLeftTop,
         {{{15, 15}, QStringLiteral("a"), 0, 0}, {{15, 515}, QStringLiteral("b"), 0, 0}}},
        {"two returns, one more line",
         QStringLiteral("a\r\r\nb"),
         {1530, 3000},
         tfLeftTop,
         {{{15, 15}, QStringLiteral("a"), 0, 0}, {{15, 1015}, QStringLiteral("b"), 0, 0}}},
    };
    // In the case that stops early the frame ends at 1215, so no line may start below 1215 - 500 =
    // 715 and "c" at 1015 is left out. The blank line between the two returns takes its 500 but
    // gives no entry, which puts "b" at 1015.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        TZVParagraph& paragraph = AddParagraph(lab, c.Text, c.P2, c.Alignment);
        const TDisplayList list = DrawLabPreview(lab);
        EXPECT_EQ(Lines(paragraph), c.Lines);
        const auto texts = TextEntries(list);
        ASSERT_EQ(texts.size(), c.Lines.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            // Other alignments leave the canvas justification at its default even where a line has
            // breaks. A justified line with nothing to spread still passes its break count.
            const TCanvasJustification expected = c.Alignment == tfJustifyTop
                                                      ? TCanvasJustification{c.Lines[i].JustWidth, c.Lines[i].Breaks}
                                                      : TCanvasJustification{};
            EXPECT_EQ(list.States.at(texts[i]->State).Justification, expected) << i;
        }
    }
}

TEST(ZVParagraphDraw, TurnedHalfWayAboutItsSecondPoint) {
    TTestLab lab;
    TZVParagraph& paragraph = AddParagraph(lab, QStringLiteral("ab cd ef"), {1155, 3000}, TZVTextFormat::tfLeftTop);
    // Half a turn makes the lines climb: the second, 500 lower in the unturned frame, ends up 500
    // higher, at 2485.
    paragraph.SetAngleStored(180);
    const TDisplayList list = DrawLabPreview(lab);
    // Laid out from (1170, 3015) in the unturned frame, then turned about (1155, 3000).
    EXPECT_EQ(Lines(paragraph), (std::vector<TLine>{{{1140, 2985}, QStringLiteral("ab cd"), 1, 0},
                                                    {{1140, 2485}, QStringLiteral("ef"), 0, 0}}));
    EXPECT_EQ(list.States.at(TextEntries(list)[0]->State).Font.Escapement, 1800);
}

TEST(ZVParagraphDraw, RoundLabelNarrowsLinesAndSkipsThoseBeyondTheCircle) {
    // Circle of centre (3000, 3000) and radius 3000; the frame starts at -985.
    TTestLab lab;
    lab.Measure().SetLabelType(TZorvekType::ltCircle);
    TZVParagraph& paragraph =
        AddParagraph(lab, QStringLiteral("a b"), {6000, 6000}, TZVTextFormat::tfLeftTop, {0, -1000});
    // At y 15 the chord is 600 wide, less than the 675 of "a b", so "b" moves to the next line.
    // The two places beyond the circle use up their 500 each without taking any text.
    DrawLabPreview(lab);
    // y -985 and -485 lie beyond the circle; at 15 the chord is 2700 to 3300,
    // at 515 it is 1319 to 4681.
    EXPECT_EQ(Lines(paragraph),
              (std::vector<TLine>{{{2700, 15}, QStringLiteral("a"), 0, 0}, {{1319, 515}, QStringLiteral("b"), 0, 0}}));
}

TEST(ZVTextDraw, OnTheSurfaceWithBorderShadowDesignWidthAndMarks) {
    // "abcd" is 900 x 500; inset 20 + 10, shadow gap 50: the box is 1010 x 610,
    // 410 wide with a design width of 300.
    struct Case {
        int32_t Angle, DesignWidth;
        TCanvasRect Outline;
        TCanvasPoint Shadow, Text;
        std::optional<TCanvasRect> Clip;
    };
    // The outline's right and bottom lie one past the box, hence 2011 for 1000 + 1010. The text
    // starts 30 inside and the shadow 50 further along both axes. At 90 degrees the offset (30,
    // 30) becomes (30, -30), so the text starts at (1030, 970) and its clip reaches the design
    // width of 300 upward, to 670.
    const Case cases[] = {
        {0, 0, {1000, 1000, 2011, 1611}, {1080, 1080}, {1030, 1030}, std::nullopt},
        {0, 300, {1000, 1000, 1411, 1611}, {1080, 1080}, {1030, 1030}, TCanvasRect{1030, 1030, 1330, 1530}},
        // Turned about P1: the box runs up and right of it.
        {90, 300, {1000, 590, 1611, 1001}, {1080, 920}, {1030, 970}, TCanvasRect{1030, 670, 1530, 970}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Angle << " " << c.DesignWidth);
        TFixedTextMeasurer measurer;
        TRecordingCanvas canvas(measurer, {600, 350});
        TFakeEditor editor;
        editor.Canvas = &canvas;
        editor.ShowMarks = true;
        editor.MarkColor = 0x00FF00;
        TTestLab lab;
        TZVText& text = lab.Add(std::make_unique<TZVText>(lab));
        text.SetText(QStringLiteral("abcd"));
        text.P1 = {1000, 1000};
        text.SetAngleStored(c.Angle);
        text.SetShowBorder(true);
        text.SetPaddingX(0.2f);
        text.SetPaddingY(0.2f);
        text.SetShadow(true);
        text.SetShadowColor(0x445566);
        text.DesignWidth = c.DesignWidth;
        lab.SetEditor(&editor);
        // Calls recorded while the editor was attached are dropped, so that the count below covers
        // Draw alone.
        editor.Calls.clear();
        text.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        const TDisplayList list = canvas.List();
        std::vector<TCanvasOp> ops;
        for (const TDisplayEntry& e : list.Entries) ops.push_back(e.Primitive.Op);
        using enum TCanvasOp;
        // The order matters: the shadow comes before the text so that the text covers it, and the
        // marks go on top of both.
        ASSERT_EQ(ops, (std::vector<TCanvasOp>{coRectangle, coTextOut, coTextOut, coLine, coLine}));
        EXPECT_EQ(list.Entries[0].Primitive.Box, c.Outline);
        EXPECT_EQ(list.States.at(list.Entries[0].State).Pen.Color, 0x0000FFu);
        EXPECT_EQ(list.Entries[1].Primitive.Points, (std::vector<TCanvasPoint>{c.Shadow}));
        EXPECT_EQ(list.States.at(list.Entries[1].State).Font.Color, 0x445566u);
        EXPECT_EQ(list.Entries[2].Primitive.Points, (std::vector<TCanvasPoint>{c.Text}));
        EXPECT_EQ(list.States.at(list.Entries[2].State).Font.Color, 0u);
        EXPECT_EQ(list.Entries[2].Primitive.ClipBox, c.Clip);
        // The first mark line reaches 50 to either side of P1 and stays level when the text is
        // turned.
        EXPECT_EQ(list.Entries[3].Primitive.Points, (std::vector<TCanvasPoint>{{950, 1000}, {1050, 1000}}));
        EXPECT_EQ(list.States.at(list.Entries[3].State).Pen,
                  (TCanvasPen{TCanvasPenStyle::psSolid, 0, 0x00FF00, false}));
        // Frame counts its right and bottom edges as inside, one less than the outline. Border is
        // the same box divided by ten, so 2010 becomes 201.
        const TZVIntRect frame{c.Outline.Left, c.Outline.Top, c.Outline.Right - 1, c.Outline.Bottom - 1};
        EXPECT_EQ(text.Frame, frame);
        EXPECT_EQ(text.Border(), (TZVIntRect{frame.Left / 10, frame.Top / 10, frame.Right / 10, frame.Bottom / 10}));
        EXPECT_EQ(editor.Calls.filter(QStringLiteral("DrawSelectionMarks")).size(), 1);
        lab.SetEditor(nullptr);
    }
}
