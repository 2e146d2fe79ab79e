/*
 * Checks what lines, rectangles, triangles and ratings draw once they are read from label files
 * built in memory. A test writes elements through the fixture writer, loads the bytes into a
 * TTestLab, draws, and compares the recorded primitives and the pen and brush in force for each.
 * Previews go to a metafile canvas that must be opened before drawing and closed to hand over its
 * list. Design-surface draws go to a recording canvas held by a fake editor, which also logs the
 * calls it gets. Element coordinates are hundredths, ten to a surface pixel. The last test needs
 * no label and measures text on a canvas directly.
 */
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "platform/canvas_colors.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Tests that loop over these expect the same drawing from both file versions. The two differ in
// layout: ElementFile sets the header's Bitmap flag for 19 but not for 2810.
constexpr int32_t kVersions[] = {19, 2810};

// Gives the two ends or corners the 50-wide pen and 0x0000FF colour that the expected pens below
// repeat. Callers that need another pen, angle or print flag change the returned copy before
// writing it.
fixture::Common At(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
    fixture::Common c = fixture::Points(aX1, aY1, aX2, aY2);
    c.PenWidth = 50;
    c.Color = 0x0000FF;
    return c;
}

// A whole file of one version holding the aCount elements aElement writes.
template <typename Element>
QByteArray ElementFile(int32_t aVersion, Element&& aElement, int32_t aCount = 1) {
    fixture::Header header;
    // True for versions 18 and 19 only, so 19 sets the flag and 2810 leaves it clear.
    header.Bitmap = aVersion >= 18 && aVersion < 20;
    fixture::Writer w = fixture::Document(aVersion, header);
    // The element count comes before the elements, so aCount must match the number of writes
    // aElement makes. A callback that writes two elements has to pass 2.
    w.I32(aCount);
    aElement(w);
    return w.Bytes();
}

// An EZvError raised while reading passes straight through to the caller; the truncated-file test
// relies on that.
void Load(TZVCustomLab& aLab, const QByteArray& aBytes) {
    QBuffer buffer;
    // The data has to be set while the buffer is still closed, since QBuffer ignores setData once
    // it is open.
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    aLab.LoadLabStream(buffer, false, false);
}

// Draws every element, last first, onto the metafile canvas as a preview does.
TDisplayList DrawPreview(TZVCustomLab& aLab, TZVFillType aFill = TZVFillType::ftNone, TZVIntPoint aPos = {}) {
    TFixedTextMeasurer measurer;
    // The canvas must be open before the loop: with none open, a preview draw has no target and
    // leaves nothing behind.
    aLab.OpenMetaCanvas(measurer, {600, 350});
    // Elements are numbered from 1, so the loop runs from ElementCount down to 1. In a file of
    // several elements, entry 0 of the list would therefore come from the last one.
    for (int32_t i = aLab.ElementCount(); i >= 1; --i) aLab.GetElement(i)->Draw(aPos, TZVDrawType::tdPreview, aFill);
    return aLab.CloseMetaCanvas().List;
}

// A label loaded from a file onto a 600 x 350 design surface (ten hundredths a
// pixel) whose element canvas records.
struct TOnSurface {
    // The editor gets its canvas first and is attached only after loading, so the label already
    // holds its elements when it meets the surface.
    explicit TOnSurface(const QByteArray& aFile) {
        Editor.Canvas = &Canvas;
        Load(Lab, aFile);
        Lab.SetEditor(&Editor);
    }
    // Runs before any member is destroyed, so the label lets go of the editor while the editor and
    // its canvas still exist.
    ~TOnSurface() { Lab.SetEditor(nullptr); }
    TZVElement& Element(int32_t aNo) { return *Lab.GetElement(aNo); }

    // Order matters here: Canvas is constructed from Measurer, so Measurer must come first.
    // Destruction runs the other way, and the label goes before the editor and canvas.
    TFixedTextMeasurer Measurer;
    TRecordingCanvas Canvas{Measurer, {600, 350}};
    TFakeEditor Editor;
    TTestLab Lab;
};

}  // namespace

TEST(ZVElementDraw, LineEndsFlatInFourDirections) {
    struct Case {
        fixture::Common Line;
        // Expected ends in drawing order, before the preview offset is added.
        TCanvasPoint From, To;
    };
    // Whatever order the file holds the ends in, the line is drawn from left to right, or from top
    // to bottom when vertical. The second case is stored from x 1100 to x 100; with the offset
    // (1000, 2000) it must draw from (1100, 2300) to (2100, 2300).
    const Case cases[] = {
        {At(500, 100, 500, 900), {500, 100}, {500, 900}},    // vertical
        {At(1100, 300, 100, 300), {100, 300}, {1100, 300}},  // horizontal, read right to left
        {At(100, 900, 1100, 200), {100, 900}, {1100, 200}},  // rising
        {At(1100, 900, 100, 200), {100, 200}, {1100, 900}},  // falling, read right to left
    };
    for (int32_t version : kVersions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << version << " " << c.From.X << "," << c.From.Y);
            TTestLab lab;
            Load(lab, ElementFile(version, [&](fixture::Writer& w) { w.Line(c.Line); }));
            const TDisplayList list = DrawPreview(lab, TZVFillType::ftNone, {1000, 2000});
            ASSERT_EQ(list.Entries.size(), 1u);
            const TCanvasPrimitive& line = list.Entries[0].Primitive;
            EXPECT_EQ(line.Op, TCanvasOp::coLine);
            EXPECT_EQ(line.Points,
                      (std::vector<TCanvasPoint>{{c.From.X + 1000, c.From.Y + 2000}, {c.To.X + 1000, c.To.Y + 2000}}));
            // The true at the end is what the dump in the next test prints as "geometric". Outline
            // pens of rectangles, triangles and ratings expect false there.
            EXPECT_EQ(StateOf(list, 0).Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 50, 0x0000FF, true}));
        }
    }
}

TEST(ZVElementDraw, LineDumpEndsFlat) {
    // A 50-wide pen covers 25 either side and nothing beyond the ends.
    TTestLab lab;
    // The bounds at the end of the dump are inclusive: y 175 to 224 is 50 rows around 200, and x
    // 100 to 1099 is the 1000 columns between the ends. A cap that stuck out past the ends would
    // widen the x range.
    Load(lab, ElementFile(2810, [](fixture::Writer& w) { w.Line(At(100, 200, 1100, 200)); }));
    EXPECT_EQ(DrawPreview(lab).Dump(), QStringLiteral("mapping window 0,0 1x1 viewport 0,0 1x1\n"
                                                      "pen solid 50 000000FF geometric\n"
                                                      "brush solid 00FFFFFF\n"
                                                      "font \"Arial\" 0 w400 cs1 esc0 00000000\n"
                                                      "align lefttop\n"
                                                      "extra 0\n"
                                                      "justify 0 0\n"
                                                      "clip [] offset 0,0\n"
                                                      "line 100,200 1100,200 @ 100,175..1099,224\n"));
}

TEST(ZVElementDraw, SystemColourOrNegativeWidthLineDraws) {
    // The high bit marks a system colour rather than a plain RGB value. The file field is signed,
    // hence the cast to int32_t below, which makes the number negative.
    const TCanvasColor window = 0x80000005;
    struct Case {
        int32_t Color, PenWidth;
        TCanvasPen Pen;
    };
    // The first case expects the system colour to reach the pen already resolved. The second
    // expects a width of -20 to become 0 while the line is still drawn with a solid pen.
    const Case cases[] = {
        {int32_t(window), 30, {TCanvasPenStyle::psSolid, 30, ResolveCanvasColor(window), true}},
        {0x00FF00, -20, {TCanvasPenStyle::psSolid, 0, 0x00FF00, true}},
    };
    for (int32_t version : kVersions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << version << " " << c.PenWidth);
            fixture::Common line = At(100, 200, 1100, 200);
            line.Color = c.Color;
            line.PenWidth = c.PenWidth;
            TTestLab lab;
            Load(lab, ElementFile(version, [&](fixture::Writer& w) { w.Line(line); }));
            const TDisplayList list = DrawPreview(lab);
            ASSERT_EQ(list.Entries.size(), 1u);
            EXPECT_EQ(StateOf(list, 0).Pen, c.Pen);
            // A resolved colour has an empty top byte, so a system colour that slipped through
            // unresolved, such as 0x80000005, would fail here.
            EXPECT_LT(StateOf(list, 0).Pen.Color, 0x01000000u);
        }
    }
}

TEST(ZVElementDraw, TriangleApexFollowsTheAngle) {
    // Box (100, 200) to (1100, 700): middle x 600, middle y 450.
    struct Case {
        int32_t Angle;
        std::vector<TCanvasPoint> Corners;
    };
    // The apex sits at the middle of the top, left, bottom or right edge for 0, 90, 180 and 270.
    // At 90 it is (100, 450) and the base runs down x 1100. The fourth point repeats the first to
    // close the outline. The comparison also fixes the corner order, so the apex is not first in
    // the last two cases.
    const Case cases[] = {
        {0, {{600, 200}, {100, 700}, {1100, 700}, {600, 200}}},
        {90, {{100, 450}, {1100, 200}, {1100, 700}, {100, 450}}},
        {180, {{100, 200}, {600, 700}, {1100, 200}, {100, 200}}},
        {270, {{100, 200}, {100, 700}, {1100, 450}, {100, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        fixture::Common box = At(100, 200, 1100, 700);
        box.Angle = c.Angle;
        TTestLab lab;
        // The last argument picks the figure: 2 gives the triangle, while the rectangle and
        // ellipse tests pass 0.
        Load(lab, ElementFile(2810, [&](fixture::Writer& w) { w.Rect(box, 0, false, 2); }));
        const TDisplayList list = DrawPreview(lab);
        ASSERT_EQ(list.Entries.size(), 1u);
        EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coPolygon);
        EXPECT_EQ(list.Entries[0].Primitive.Points, c.Corners);
        EXPECT_EQ(StateOf(list, 0).Pen, (TCanvasPen{TCanvasPenStyle::psInsideFrame, 50, 0x0000FF, false}));
        EXPECT_EQ(StateOf(list, 0).Brush.Style, TCanvasBrushStyle::bsClear);
    }
}

TEST(ZVElementDraw, TriangleAtAnotherAngleKeepsItsLastCorners) {
    TTestLab lab;
    Load(lab, ElementFile(2810, [](fixture::Writer& w) { w.Rect(At(100, 200, 1100, 700), 0, false, 2); }));
    DrawPreview(lab);
    // 45 is none of the four quarter turns, so it has no corners of its own. The draw before this
    // line used the stored angle, and the one after it must give the same points, with the apex
    // still at (600, 200).
    lab.GetElement(1)->SetAngleStored(45);
    const TDisplayList list = DrawPreview(lab);
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(list.Entries[0].Primitive.Points,
              (std::vector<TCanvasPoint>{{600, 200}, {100, 700}, {1100, 700}, {600, 200}}));
}

TEST(ZVElementDraw, RectangleFiguresOfBothVersions) {
    struct Case {
        int32_t Version, Radio;
        bool Ellipse, Transparent;
        int32_t PenWidth;
        TCanvasOp Op;
        TCanvasRect Box;
        TCanvasPenStyle Pen;
    };
    // Rectangles and rounded rectangles are drawn one unit past the right and bottom of the
    // element's box, so 1100 and 700 become 1101 and 701; the ellipse keeps the box as it is. A
    // pen width of 0 gives a clear pen instead of a thin outline.
    const Case cases[] = {
        {19, 0, false, false, 50, TCanvasOp::coRectangle, {100, 200, 1101, 701}, TCanvasPenStyle::psInsideFrame},
        {19, 0, true, true, 50, TCanvasOp::coEllipse, {100, 200, 1100, 700}, TCanvasPenStyle::psInsideFrame},
        {2810, 80, false, true, 0, TCanvasOp::coRoundRect, {100, 200, 1101, 701}, TCanvasPenStyle::psClear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << int(c.Op));
        fixture::Common box = At(100, 200, 1100, 700);
        box.Transparent = c.Transparent;
        box.BackColor = 0x123456;
        box.PenWidth = c.PenWidth;
        TTestLab lab;
        Load(lab, ElementFile(c.Version, [&](fixture::Writer& w) { w.Rect(box, c.Radio, c.Ellipse, 0); }));
        const TDisplayList list = DrawPreview(lab);
        ASSERT_EQ(list.Entries.size(), 1u);
        const TCanvasPrimitive& p = list.Entries[0].Primitive;
        EXPECT_EQ(p.Op, c.Op);
        EXPECT_EQ(p.Box, c.Box);
        // A rounded rectangle carries its corner width and height in Points, both equal to the
        // stored 80.
        if (c.Op == TCanvasOp::coRoundRect) {
            EXPECT_EQ(p.Points, (std::vector<TCanvasPoint>{{80, 80}}));
        }
        EXPECT_EQ(StateOf(list, 0).Pen.Style, c.Pen);
        // A transparent figure gets a clear brush, yet the brush still carries the background
        // colour, so the comparison includes 0x123456 either way.
        EXPECT_EQ(StateOf(list, 0).Brush, (c.Transparent ? TCanvasBrush{TCanvasBrushStyle::bsClear, 0x123456}
                                                         : TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x123456}));
    }
}

TEST(ZVElementDraw, RatingDrawsOneShapePerPointInFifthsOfItsBox) {
    struct Case {
        int32_t Stored;
        uint8_t Type;
        size_t Shapes;
    };
    // The number of shapes is the stored value held to the range 0 to 5: 7 draws five and -1 draws
    // none. Type 2 draws rectangles; types 0 and 1 draw ellipses.
    const Case cases[] = {{3, 1, 3}, {3, 2, 3}, {7, 0, 5}, {-1, 1, 0}};
    for (int32_t version : kVersions) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << version << " " << c.Stored << " " << int(c.Type));
            TTestLab lab;
            Load(lab, ElementFile(version, [&](fixture::Writer& w) {
                     w.Rank(At(0, 100, 1000, 500), fixture::Data{}, c.Stored, c.Type);
                 }));
            const TDisplayList list = DrawPreview(lab);
            // Must be an ASSERT, because the loop below indexes the entries by the expected count.
            ASSERT_EQ(list.Entries.size(), c.Shapes);
            const TCanvasOp shape = c.Type == 2 ? TCanvasOp::coRectangle : TCanvasOp::coEllipse;
            for (size_t i = 0; i < c.Shapes; ++i) {
                // The box is 1000 wide, so each fifth is 200. A shape is inset by 30 on every side
                // of its fifth: the first spans x 30 to 170, and y 100 to 500 shrinks to 130 to
                // 470.
                const int32_t x = int32_t(i) * 200;
                EXPECT_EQ(list.Entries[i].Primitive.Op, shape);
                EXPECT_EQ(list.Entries[i].Primitive.Box, (TCanvasRect{x + 30, 130, x + 170, 470}));
            }
            // Repeats the third shape in plain numbers, so the check does not rest on the formula
            // above alone: 2 * 200 + 30 = 430 and 400 + 170 = 570.
            if (c.Shapes >= 3) {
                EXPECT_EQ(list.Entries[2].Primitive.Box, (TCanvasRect{430, 130, 570, 470}));
            }
            if (c.Shapes > 0) {
                EXPECT_EQ(StateOf(list, 0).Pen, (TCanvasPen{TCanvasPenStyle::psInsideFrame, 50, 0x0000FF, false}));
            }
        }
    }
}

TEST(ZVElementDraw, BoundRatingDrawsAtMostFiveShapes) {
    struct Case {
        QVariant Value;
        TZVFillType Fill;
        size_t Shapes;
    };
    // clang-format off
    const Case cases[] = {
        {1000000, TZVFillType::ftField, 5},
        {-7, TZVFillType::ftFieldCounter, 0},
        {4, TZVFillType::ftField, 4},
        {QVariant(), TZVFillType::ftField, 2},  // null: the stored value
        {4, TZVFillType::ftNone, 2},            // fixed contents: the stored value
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value.toString().toStdString() << " " << int(c.Fill));
        fixture::Data data;
        data.Bound = true;
        data.FieldName = "SCORE";
        TTestLab lab;
        // The stored value is 2, so a count of 2 shows that the field was not used. The other
        // expected counts, 5, 0 and 4, can only come from the field.
        Load(lab, ElementFile(2810, [&](fixture::Writer& w) { w.Rank(At(0, 0, 1000, 400), data, 2, 1); }));
        TMemDataSet scores;
        scores.AddField(QStringLiteral("SCORE"), TFieldType::ftInteger);
        scores.AppendRecord({c.Value});
        scores.Open();
        lab.SetDataSet(&scores);
        EXPECT_EQ(DrawPreview(lab, c.Fill).Entries.size(), c.Shapes);
        // The data set is declared after the label and so is destroyed first; detaching it keeps
        // the label from holding a dangling pointer.
        lab.SetDataSet(nullptr);
    }
}

TEST(ZVElementDraw, DesignSurfaceShowsTheLockMarkAndSetsTheBounds) {
    // The lock mark is 80 wide, its inner square inset by 20.
    TOnSurface surface(ElementFile(
        2810,
        [](fixture::Writer& w) {
            w.Rect(At(100, 200, 1100, 700), 0, false, 0);
            w.Rank(At(0, 1000, 1000, 1400), fixture::Data{}, 1, 2);
        },
        2));
    TTestLab& lab = surface.Lab;
    // Both elements are locked before drawing, since the mark is part of what Draw puts on the
    // surface.
    for (int32_t i = 1; i <= 2; ++i) lab.GetElement(i)->SetLocked(true);
    lab.GetElement(1)->Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    lab.GetElement(2)->Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    const TDisplayList list = surface.Canvas.List();
    using enum TCanvasOp;
    // Entries 0 to 2 belong to the rectangle: its figure, then the outer and inner squares of the
    // mark. Entries 3 to 6 belong to the rating: its single square, its box outline, then the two
    // squares of its mark. The indexes below depend on this order.
    ASSERT_EQ(Ops(list), (std::vector<TCanvasOp>{coRectangle, coFillRect, coFillRect, coRectangle, coRectangle,
                                                 coFillRect, coFillRect}));
    // The mark starts at the element's top left corner: 100 + 80 = 180 and 200 + 80 = 280. The
    // inner square runs from 100 + 20 = 120 to 180 - 20 = 160.
    EXPECT_EQ(list.Entries[1].Primitive.Box, (TCanvasRect{100, 200, 180, 280}));
    EXPECT_EQ(StateOf(list, 1).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x000080}));
    EXPECT_EQ(list.Entries[2].Primitive.Box, (TCanvasRect{120, 220, 160, 260}));
    EXPECT_EQ(StateOf(list, 2).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x00FFFF}));
    // The rating's box outline on the surface, then its mark.
    EXPECT_EQ(list.Entries[4].Primitive.Box, (TCanvasRect{0, 1000, 1000, 1400}));
    EXPECT_EQ(StateOf(list, 4).Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 1, 0x808080, false}));
    EXPECT_EQ(list.Entries[5].Primitive.Box, (TCanvasRect{0, 1000, 80, 1080}));
    EXPECT_EQ(lab.GetElement(1)->Frame, (TZVIntRect{100, 200, 1100, 700}));
    // Frame stays in hundredths while Border is in surface pixels, a tenth of it: 1100 becomes 110
    // and 700 becomes 70.
    EXPECT_EQ(lab.GetElement(1)->Border(), (TZVIntRect{10, 20, 110, 70}));
    EXPECT_EQ(lab.GetElement(2)->Border(), (TZVIntRect{0, 100, 100, 140}));
}

TEST(ZVElementDraw, LineFrameOnTheSurfaceIsWidenedAcrossIt) {
    // A file keeps no direction: reading derives it from the ends.
    struct Case {
        fixture::Common Line;
        TZVIntRect Frame;
    };
    // Only upright and level lines are widened, by 50 on each side, which turns x 500 into 450 to
    // 550. The two sloping lines keep the plain box of their ends.
    const Case cases[] = {
        {At(500, 100, 500, 900), {450, 100, 550, 900}},  // h = max(50, 100) div 2
        {At(500, 900, 500, 100), {450, 100, 550, 900}},  // read bottom-up, runs top-down
        {At(100, 300, 1100, 300), {100, 250, 1100, 350}}, {At(100, 900, 1100, 200), {100, 200, 1100, 900}},
        {At(100, 200, 1100, 900), {100, 200, 1100, 900}},
    };
    for (const Case& c : cases) {
        TOnSurface surface(ElementFile(2810, [&](fixture::Writer& w) { w.Line(c.Line); }));
        surface.Element(1).Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        EXPECT_EQ(surface.Element(1).Frame, c.Frame);
    }
}

TEST(ZVElementDraw, LineTurnedUprightKeepsItsLengthWhenAligned) {
    TOnSurface surface(ElementFile(2810, [&](fixture::Writer& w) { w.Line(At(100, 300, 1100, 300)); }));
    // The end (100, 300) goes to (300, 5900) and (1100, 300) to (300, 4900). The ends are then put
    // in order, so P1 is the upper one, at 4900.
    surface.Lab.RotateLeft();  // (x, y) to (y, 6000 - x)
    TZVElement& line = surface.Element(1);
    EXPECT_EQ(line.Direction, 1);
    EXPECT_EQ(line.P1, (TZVIntPoint{300, 4900}));
    EXPECT_EQ(line.P2, (TZVIntPoint{300, 5900}));
    line.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    EXPECT_EQ(line.Frame, (TZVIntRect{250, 4900, 350, 5900}));
    // Aligning moves the widened frame, not the line itself: its left edge goes from 250 to 0, so
    // x 300 becomes 50. The y values must stay, or the line would lose its length of 1000.
    line.AlignPos(TZVAlignPos::epFirstLeft, 0, false);
    EXPECT_EQ(line.P1, (TZVIntPoint{50, 4900}));
    EXPECT_EQ(line.P2, (TZVIntPoint{50, 5900}));
}

TEST(ZVElementDraw, LineEndsMeetTheSurfaceEdgeAndMarkTheirKind) {
    using enum TZVSelType;
    // Ten hundredths a pixel on a 600 x 350 surface: the far end lies on its corner.
    struct Case {
        fixture::Common Line;
        bool Selected;
        TZVSelType Kind;
        std::vector<TZVSel> SelectMarks, RefMarks;
    };
    // In pixels the far end would be (600, 350), just outside the surface, so it is pulled back to
    // the last pixel, (599, 349).
    const TZVSel across{1, {100, 50}, {599, 349}};
    const TZVSel upright{0, {100, 50}, {100, 349}};
    // Copies a mark with another code. Reference marks use the same two ends as the selection mark
    // and differ only in that code, which depends on the kind and, for trim and extend, on whether
    // the line is upright.
    const auto as = [](TZVSel aMark, uint16_t aTipo) { return TZVSel{aTipo, aMark.Pos1, aMark.Pos2}; };
    const Case cases[] = {
        {At(1000, 500, 6000, 3500), false, stLine, {}, {}},
        {At(1000, 500, 6000, 3500), true, stLine, {across}, {}},
        {At(1000, 500, 6000, 3500), true, stRefTrimLine, {}, {as(across, 1)}},
        {At(1000, 3500, 1000, 500), true, stRefTrimLine, {}, {as(upright, 2)}},
        {At(1000, 500, 6000, 3500), true, stRefExtLine, {}, {as(across, 3)}},
        {At(1000, 500, 1000, 3500), true, stRefExtLine, {}, {as(upright, 4)}},
        {At(1000, 500, 6000, 3500), true, stRefJoinLine, {}, {as(across, 5)}},
    };
    for (const Case& c : cases) {
        TOnSurface surface(ElementFile(2810, [&](fixture::Writer& w) { w.Line(c.Line); }));
        TZVElement& line = surface.Element(1);
        line.SetIsSelected(c.Selected);
        line.SetSelType(c.Kind);
        // Drops what attaching and selecting may have logged, so that the count below covers this
        // one draw.
        surface.Editor.Calls.clear();
        line.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
        // One call for each end, and also for the line that is not selected: the ends are adjusted
        // whether or not a mark follows.
        EXPECT_EQ(surface.Editor.Calls.filter(QStringLiteral("AdjustEdgePoint")).size(), 2);
        EXPECT_EQ(surface.Lab.SelectMarks(), c.SelectMarks);
        EXPECT_EQ(surface.Lab.RefMarks(), c.RefMarks);
    }
}

TEST(ZVElementDraw, BoxesAskTheSurfaceForTheirMarks) {
    TOnSurface surface(ElementFile(
        2810,
        [&](fixture::Writer& w) {
            w.Rect(At(100, 200, 1100, 700), 0, false, 0);
            fixture::Data data;
            data.Bound = true;
            data.FieldName = "Stars";
            w.Rank(At(2000, 1000, 3000, 1600), data, 3, 1);
        },
        2));
    TZVElement& rect = surface.Element(1);
    TZVElement& rank = surface.Element(2);
    QStringList& calls = surface.Editor.Calls;
    calls.clear();
    rect.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    rank.SetIsSelected(true);
    rank.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    // Each call carries the box twice, first in hundredths and then in pixels. Both boxes ask for
    // marks, selected or not; the first two flags tell them apart.
    EXPECT_EQ(calls, (QStringList{"DrawSelectionMarks(false,false,2,0,[100 200 1100 700],[10 20 110 70],false)",
                                  "DrawSelectionMarks(true,true,2,0,[2000 1000 3000 1600],[200 100 300 160],false)"}));
    // A reference rectangle marks its middle, three pixels before it.
    calls.clear();
    rect.SetIsSelected(true);
    rect.SetSelType(TZVSelType::stRefRect);
    rect.Draw({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    // For a reference rectangle the label collects the marks itself, and the editor is not asked
    // to draw any.
    EXPECT_EQ(calls, QStringList());
    // The pixel box is (10, 20) to (110, 70), so its middle is (60, 45). Three pixels less gives
    // the level mark at y 42 and the upright one at x 57, each running the full width or height of
    // the box.
    EXPECT_EQ(surface.Lab.RefMarks(), (std::vector<TZVSel>{{5, {10, 42}, {110, 42}}, {5, {57, 20}, {57, 70}}}));
}

TEST(ZVElementDraw, CanvasByDrawType) {
    TFixedTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    TRecordingCanvas surface(measurer, {600, 350});
    TFakeEditor editor;
    editor.Canvas = &surface;
    struct Case {
        TZVDrawType Type;
        bool Print;
        size_t OnSurface, OnMeta, OnPrinter;
    };
    // The design surface shows an element even when its Print flag is off, while printing and the
    // open dialog skip it. Migration draws on none of the three.
    const Case cases[] = {
        {TZVDrawType::tdLab, false, 1, 0, 0},       {TZVDrawType::tdPrint, true, 0, 0, 1},
        {TZVDrawType::tdPrint, false, 0, 0, 0},     {TZVDrawType::tdPreview, true, 0, 1, 0},
        {TZVDrawType::tdOpenDialog, true, 0, 1, 0}, {TZVDrawType::tdOpenDialog, false, 0, 0, 0},
        {TZVDrawType::tdMigrate, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Type) << " " << c.Print);
        fixture::Common line = At(100, 200, 1100, 200);
        line.Print = c.Print;
        TTestLab lab;
        Load(lab, ElementFile(2810, [&](fixture::Writer& w) { w.Line(line); }));
        lab.SetEditor(&editor);
        lab.SetPrinter(&printer);
        // Surface, metafile and printer are all ready in every case, so a draw sent to the wrong
        // one shows up in that one's count.
        lab.OpenMetaCanvas(measurer, {600, 350});
        printer.BeginDoc();
        lab.GetElement(1)->Draw({}, c.Type, TZVFillType::ftNone);
        printer.EndDoc();
        // The surface is shared by the cases, so its entries are taken away here; otherwise the
        // line drawn in the first case would be counted again in the second.
        EXPECT_EQ(surface.TakePage().List.Entries.size(), c.OnSurface);
        EXPECT_EQ(lab.CloseMetaCanvas().List.Entries.size(), c.OnMeta);
        // The document has one page even when nothing was drawn on it, so the page can be indexed
        // in the cases that expect no entries.
        ASSERT_EQ(printer.Pages().size(), 1u);
        EXPECT_EQ(printer.Pages()[0].List.Entries.size(), c.OnPrinter);
        lab.SetEditor(nullptr);
        lab.SetPrinter(nullptr);
    }
}

TEST(ZVElementDraw, NoTargetDrawsNothing) {
    TTestLab lab;
    Load(lab, ElementFile(2810, [](fixture::Writer& w) { w.Line(At(100, 200, 1100, 200)); }));
    EXPECT_EQ(lab.DrawTarget(TZVDrawType::tdLab), nullptr);
    EXPECT_EQ(lab.DrawTarget(TZVDrawType::tdPrint), nullptr);  // no printer printing
    EXPECT_EQ(lab.DrawTarget(TZVDrawType::tdPreview), nullptr);
    // Drawing without a target must simply return. Closing a metafile canvas that was never opened
    // then gives an empty list.
    for (TZVDrawType type : {TZVDrawType::tdLab, TZVDrawType::tdPrint, TZVDrawType::tdPreview})
        lab.GetElement(1)->Draw({}, type, TZVFillType::ftNone);
    EXPECT_TRUE(lab.CloseMetaCanvas().List.Entries.empty());
}

TEST(ZVElementDraw, DamagedFileEndsInErrorAndDrawsNothing) {
    for (int32_t version : kVersions) {
        SCOPED_TRACE(version);
        const QByteArray bytes =
            ElementFile(version, [](fixture::Writer& w) { w.Rank(At(0, 0, 1000, 400), fixture::Data{}, 3, 1); });
        TTestLab lab;
        // A plain try block is used because the message is checked as well as the type, and that
        // check needs the label.
        try {
            Load(lab, fixture::Truncated(bytes, bytes.size() - 3));
            ADD_FAILURE() << "a truncated file loaded";
        } catch (const EZvError& e) {
            EXPECT_TRUE(IsReadingError(lab, e.Message()));
        }
        // The rating that was cut short must not stay behind half read. The label itself remains
        // usable, as the preview after this shows.
        EXPECT_EQ(lab.ElementCount(), 0);
        EXPECT_TRUE(DrawPreview(lab).Entries.empty());
    }
}

TEST(ZVElementDraw, TextExtentMeasuresEveryCharacterWithItsExtra) {
    TFixedTextMeasurer measurer;
    TRecordingCanvas canvas(measurer, {600, 350});
    TCanvasFont font;
    font.Height = 100;  // cell 100, character height 90: 45 a character
    canvas.SetFont(font);
    canvas.SetCharacterExtra(5);
    struct Case {
        QString Text;
        TCanvasSize Size;
    };
    // Each character takes 45 plus 5 extra, so "AB" is 100 wide. The emoji counts as one character
    // although it fills two QString units; counting units would give 150.
    const Case cases[] = {
        {QString(), {0, 0}}, {QStringLiteral("AB"), {100, 100}}, {QStringLiteral("A\U0001F600"), {100, 100}}};
    for (const Case& c : cases) {
        // Starts with values no case expects, so the empty string passes only if the call really
        // writes 0 and 0.
        TCanvasSize size{7, 7};
        ZVTextExtentW(canvas, c.Text, size);
        EXPECT_EQ(size, c.Size) << c.Text.toStdString();
    }
}
