/*
 * Checks the pictogram drawing below the symbol element: the parser for size terms, the tables of
 * steps, and the figures they become on a canvas or in another sink. Most tests use a bench whose
 * Draw paints one pictogram onto a recording canvas and returns the display list, with the state
 * of pen, brush and font behind each entry. Expected coordinates are fractions or percentages of
 * the side, added to the anchor and turned about it. Two tests also paint through Qt, which needs
 * the GUI application set up first.
 */
#include "legacy/zvbaselab_backsurf.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvsymbol_pictoexpr.h"
#include "legacy/zvsymbol_pictogram.h"
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer.h"
#include "platform/text_measurer_qt.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/gui_application.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <set>

namespace {

using PointList = std::vector<TCanvasPoint>;

// Two different colours, so that a swap of fore and back cannot pass unnoticed.
constexpr TColor kFore = 0x000000FF;
constexpr TColor kBack = 0x0000FF00;

// A symbol on a label that draws its pictograms onto a recording canvas.
struct TPictoBench {
    // Opaque, so that the fills in the back colour are recorded; tests of transparency switch it
    // back.
    TPictoBench() { Symbol.SetTransparent(false); }

    TDisplayList Draw(int32_t aNumber, int32_t aSize, TZVIntPoint aAt = {}, bool aRotate = true,
                      bool aUseLabelBack = false, TColor aColor = kFore) {
        Symbol.DrawSymbolNumber(Canvas, aAt.X, aAt.Y, aSize, aNumber, aColor, kBack, aRotate, aUseLabelBack);
        // Taking the page empties the recording, so a second Draw on the same bench returns only
        // its own entries. The canvas state stays, and several tests read the pen or font left
        // selected.
        return Canvas.TakePage().List;
    }

    // The order of the members matters: the canvas is built on the measurer, and the symbol is
    // created from the lab, which then owns it. Symbol is only a reference into the lab.
    TTestLab Lab;
    TFixedTextMeasurer Measurer;
    TRecordingCanvas Canvas{Measurer, {2000, 2000}};
    TZVSymbol& Symbol = Lab.Add(std::make_unique<TZVSymbol>(Lab));
};

}  // namespace

// A text is a chain of signed terms, where a leading sign or blank is accepted but a blank in
// place of an operator is not. The unit must be a known one, so d7 fails although d5 and d20 pass.
TEST(ZVPictogram, TermsReadLikeTheTableAndRefuseOtherText) {
    struct Case {
        const char* Expr;
        bool Valid;
        int32_t Terms;
    };
    const Case cases[] = {
        {"S-d5+h14-w3", true, 4}, {"7d20", true, 1},  {"-h14+d20", true, 2}, {"71%", true, 1},
        {"S-1", true, 2},         {"0", true, 1},     {" d2", true, 1},      {"", false, 0},
        {"d7", false, 0},         {"S d2", false, 0}, {"x%", false, 0},
    };
    for (const Case& c : cases) {
        int32_t terms = 0;
        EXPECT_EQ(ZVPictoTerms(c.Expr, [&](TZVPictoTerm) { ++terms; }), c.Valid) << c.Expr;
        // Refused texts compare the count with itself: terms read before the bad spot may already
        // have been handed out, and their number is left open.
        EXPECT_EQ(terms, c.Valid ? c.Terms : terms) << c.Expr;
    }
    // The digits before a unit are a factor of the same term, not a term of their own: 7d20
    // arrives as one call.
    TZVPictoTerm seven;
    ZVPictoTerms("7d20", [&](TZVPictoTerm aTerm) { seven = aTerm; });
    EXPECT_EQ(seven.Factor, 7);
    EXPECT_EQ(seven.Unit, TZVPictoUnit::D20);
}

// The cross is built from percentages of the side: 71% and 15% of 500 give its first point (355,
// 75). The start appears twice at the head of the list and once more at its end, which closes the
// outline. The frame pen is a twentieth of the side, 25 for 500, and 12.5 becomes 12 for 250.
TEST(ZVPictogram, CrossInAFramedSquareRoundsHalvesToEven) {
    // 71% and 15% of 250 are 177.5 and 37.5: the even neighbours 178 and 38; 85% is 212.5: 212.
    struct Case {
        int32_t Size;
        TCanvasRect Frame;
        int32_t FramePen;
        PointList Cross;
    };
    const Case cases[] = {
        {500,
         {0, 0, 500, 500},
         25,
         {{355, 75},
          {355, 75},
          {425, 145},
          {320, 250},
          {425, 355},
          {355, 425},
          {250, 320},
          {145, 425},
          {75, 355},
          {180, 250},
          {75, 145},
          {145, 75},
          {250, 180},
          {355, 75}}},
        {250,
         {0, 0, 250, 250},
         12,
         {{178, 38},
          {178, 38},
          {212, 72},
          {160, 125},
          {212, 178},
          {178, 212},
          {125, 160},
          {72, 212},
          {38, 178},
          {90, 125},
          {38, 72},
          {72, 38},
          {125, 90},
          {178, 38}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Size);
        TPictoBench bench;
        const TDisplayList list = bench.Draw(5, c.Size);
        // The order is part of the check: the frame fills its square with the back colour, so the
        // cross has to come after it.
        ASSERT_EQ(Ops(list), (std::vector<TCanvasOp>{TCanvasOp::coRectangle, TCanvasOp::coPolygon}));
        EXPECT_EQ(list.Entries[0].Primitive.Box, c.Frame);
        EXPECT_EQ(StateOf(list, 0).Pen, (TCanvasPen{TCanvasPenStyle::psSolid, c.FramePen, kFore, false}));
        EXPECT_EQ(StateOf(list, 0).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kBack}));
        EXPECT_EQ(list.Entries[1].Primitive.Points, c.Cross);
        EXPECT_EQ(StateOf(list, 1).Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 1, kFore, false}));
        EXPECT_EQ(StateOf(list, 1).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kFore}));
    }
}

TEST(ZVPictogram, ArrowsOfTheHandlingMarkAtOneUnitAPercent) {
    TPictoBench bench;
    // With a side of 100 a percentage equals a unit, so the expected points read as percentages
    // added to the anchor: (65%, 18%) becomes (1065, 2018).
    const TDisplayList list = bench.Draw(17, 100, {1000, 2000});
    ASSERT_EQ(list.Entries.size(), 4u);
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{1000, 2000, 1100, 2100}));
    EXPECT_EQ(StateOf(list, 0).Pen.Width, 5);  // d20
    EXPECT_EQ(list.Entries[1].Primitive.Points, (PointList{{1065, 2018},
                                                           {1074, 2033},
                                                           {1070, 2033},
                                                           {1070, 2074},
                                                           {1060, 2074},
                                                           {1060, 2033},
                                                           {1056, 2033},
                                                           {1065, 2018}}));
    // Four points with no return to the first, so this figure stays open, unlike the arrows.
    EXPECT_EQ(list.Entries[3].Primitive.Points, (PointList{{1080, 2078}, {1080, 2084}, {1020, 2084}, {1020, 2078}}));
}

TEST(ZVPictogram, KnockOutColourIsTheLabelBackgroundOrTheBackColour) {
    TPictoBench bench;
    bench.Lab.BackSurf().SetColor(0x00FFFF00);
    struct Case {
        bool UseLabelBack;
        TColor Mask;
    };
    for (const Case& c : {Case{true, 0x00FFFF00}, Case{false, kBack}}) {
        // Only the flag decides: the label is yellowish blue in neither case by itself, as both
        // draws run on the same bench and the same label background.
        const TDisplayList list = bench.Draw(3, 480, {}, true, c.UseLabelBack);
        ASSERT_EQ(Ops(list), (std::vector<TCanvasOp>{TCanvasOp::coEllipse, TCanvasOp::coRectangle, TCanvasOp::coEllipse,
                                                     TCanvasOp::coRectangle, TCanvasOp::coBeginPath,
                                                     TCanvasOp::coPolyBezier, TCanvasOp::coStrokeAndFillPath}));
        // Each mask follows the ellipse it cuts into; painted earlier, it would be covered by the
        // ring. The clear pen keeps it from leaving an outline.
        for (size_t mask : {1u, 3u}) {
            EXPECT_EQ(StateOf(list, mask).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, c.Mask}));
            EXPECT_EQ(StateOf(list, mask).Pen.Style, TCanvasPenStyle::psClear);
        }
        // S = 480: d4 120, d5 96, d8 60, d12 40, d14 34; the outer ring from (160, 96) to (448, 384).
        EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{160, 96, 448, 384}));
        EXPECT_EQ(StateOf(list, 0).Pen.Width, 34);
        EXPECT_EQ(StateOf(list, 0).Brush.Style, TCanvasBrushStyle::bsClear);
        // The mask reaches from d5 + d8 = 156 down to 384 - 60 = 324, and from 360 past the ring's
        // right edge at 448, so it opens the ring on that side only.
        EXPECT_EQ(list.Entries[1].Primitive.Box, (TCanvasRect{360, 156, 479, 324}));
    }
}

TEST(ZVPictogram, RingTurnsWithTheElementAsABoxOfTwoCorners) {
    TPictoBench bench;
    bench.Symbol.SetAngleStored(90);
    // S = 240: d12 20, d10 24; the ring's box spans (d12, -S + d12) to (S - d12, -d12).
    const TDisplayList list = bench.Draw(6, 240, {1000, 2000});
    ASSERT_EQ(list.Entries.size(), 3u);
    EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coEllipse);
    // The anchor (1000, 2000) plus (20, -220) and (220, -20). The corners are put back in order
    // after the turn, so left stays below right and top below bottom.
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{1020, 1780, 1220, 1980}));
    EXPECT_EQ(StateOf(list, 0).Pen.Width, 24);
    // The bar (d2 - d20, d5) .. (d2 + d20, d2 + d8) turned point by point.
    EXPECT_EQ(list.Entries[1].Primitive.Points, (PointList{{1048, 1892}, {1048, 1868}, {1150, 1868}, {1150, 1892}}));
    // With rotation switched off the stored angle of 90 is ignored, and the ring hangs below the
    // anchor again.
    const TDisplayList upright = bench.Draw(6, 240, {1000, 2000}, false);
    EXPECT_EQ(upright.Entries[0].Primitive.Box, (TCanvasRect{1020, 2020, 1220, 2220}));
}

TEST(ZVPictogram, TextOfTheWashTubTurnsByEscapement) {
    TPictoBench bench;
    bench.Symbol.SetAngleStored(90);
    struct Case {
        bool Rotate;
        TCanvasPoint At;
        int32_t Escapement;
    };
    // S = 500: 40% is 200, 34% is 170, d4 125.
    for (const Case& c : {Case{true, {170, -200}, 900}, Case{false, {200, 170}, 0}}) {
        SCOPED_TRACE(c.Rotate);
        const TDisplayList list = bench.Draw(41, 500, {}, c.Rotate);
        // The caption is the last thing drawn, after the shapes of the tub.
        const TDisplayEntry& text = list.Entries.back();
        ASSERT_EQ(text.Primitive.Op, TCanvasOp::coTextOut);
        EXPECT_EQ(text.Primitive.Text, QStringLiteral("30"));
        EXPECT_EQ(text.Primitive.Points, PointList{c.At});
        const TCanvasState& state = list.States.at(text.State);
        EXPECT_EQ(state.Font.Face, QStringLiteral("Arial"));
        EXPECT_EQ(state.Font.Height, 125);
        EXPECT_EQ(state.Font.Weight, 700);
        EXPECT_EQ(state.Font.Escapement, c.Escapement);
        EXPECT_EQ(state.Font.Color, kFore);
        EXPECT_EQ(state.Brush.Style, TCanvasBrushStyle::bsClear);
        EXPECT_EQ(state.TextAlign, TCanvasTextAlign::taLeftTop);
        EXPECT_EQ(bench.Canvas.State().Font.Escapement, 0);  // the text's font is released
    }
}

TEST(ZVPictogram, NumbersOutsideTheTablesOnlySetThePen) {
    // 0 and 49 lie just outside the valid numbers 1 to 48; the other two stand for damaged values
    // that must not index a table.
    for (int32_t number : {0, 49, -1, 0x7FFFFFFF}) {
        TPictoBench bench;
        // A pen unlike the expected one, so that the check below proves the call has really set
        // it.
        bench.Canvas.SetPen({TCanvasPenStyle::psDot, 7, 0x123456, true});
        EXPECT_TRUE(bench.Draw(number, 500).Entries.empty()) << number;
        EXPECT_EQ(bench.Canvas.State().Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 1, kFore, false})) << number;
        EXPECT_TRUE(ZVPictogramSteps(number).empty());
    }
}

TEST(ZVPictogram, RecyclingDiscFillsSolidAfterAClearBrush) {
    TPictoBench bench;
    // The clear brush is what an earlier drawing might leave behind; the disc must select its own
    // solid brush and not inherit this one.
    bench.Canvas.SetBrush({TCanvasBrushStyle::bsClear, 0});
    const TDisplayList list = bench.Draw(1, 400);
    ASSERT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coEllipse);
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{0, 0, 400, 400}));
    EXPECT_EQ(StateOf(list, 0).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kFore}));
    // The arrows: one closed path in the back colour of 31 points, 10 segments.
    EXPECT_EQ(list.Entries[2].Primitive.Points.size(), 31u);
    EXPECT_EQ(StateOf(list, 2).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kBack}));
}

TEST(ZVPictogram, TwelveStarsTheLastThreeHundredThirtyDegreesOn) {
    TPictoBench bench;
    const TDisplayList list = bench.Draw(20, 1000);
    // The pointers lead into the list, which is const and outlives them.
    std::vector<const TDisplayEntry*> stars;
    for (const TDisplayEntry& e : list.Entries)
        if (e.Primitive.Op == TCanvasOp::coPolygon) stars.push_back(&e);
    ASSERT_EQ(stars.size(), 12u);
    EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coFillRect);
    // The top of the circle: the centre (500, 500) less the radius of 400.
    EXPECT_EQ(stars.front()->Primitive.Points.front(), (TCanvasPoint{500, 100}));
    // Clockwise by 30 degrees eleven times: 30 degrees counter-clockwise from the top
    // of the circle of radius 400 about (500, 500), each turn truncating.
    const TCanvasPoint last = stars.back()->Primitive.Points.front();
    // The exact place is about (300, 154). Each of the eleven turns may lose up to a unit by
    // truncation, hence the tolerance of 11.
    EXPECT_NEAR(last.X, 500 - 400 * 0.5, 11);
    EXPECT_NEAR(last.Y, 500 - 400 * 0.8660254, 11);
    for (const TDisplayEntry* star : stars) {
        EXPECT_EQ(list.States.at(star->State).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kFore}));
        EXPECT_EQ(list.States.at(star->State).Pen.Style, TCanvasPenStyle::psClear);
    }
}

TEST(ZVPictogram, ContainersKeepTheirFixedColours) {
    struct Case {
        int32_t Number;
        TColor Fill;
    };
    const Case cases[] = {{22, 0x0000E8E8}, {23, 0x0028A469}, {24, 0x00B77B00}};
    for (const Case& c : cases) {
        // Two fore colours, neither equal to a container's fill, show that the fill ignores the
        // fore colour while outlines, person and opening follow it.
        for (TColor color : {TColor(0), TColor(0x00E8E800)}) {
            TPictoBench bench;
            // A path takes three entries (begin, curve, stroke and fill), so the eight are 1 + 3 +
            // 3 + 1: the person's curve is entry 2, the container's entry 5 and the opening entry
            // 7.
            const TDisplayList list = bench.Draw(c.Number, 500, {}, true, false, color);
            // Square, person (path), container (path), opening.
            ASSERT_EQ(list.Entries.size(), 8u);
            EXPECT_EQ(StateOf(list, 5).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, c.Fill})) << c.Number;
            EXPECT_EQ(StateOf(list, 5).Pen.Color, color);
            EXPECT_EQ(StateOf(list, 2).Brush.Color, color);
            EXPECT_EQ(StateOf(list, 7).Brush.Color, color);
        }
    }
}

TEST(ZVPictogram, TurnedWithTheElementEqualsTheUprightDrawingTurned) {
    // Points turn one by one and boxes by their corners; the chasing arrows' copies
    // truncate in another order when turned, so they may differ by one unit.
    struct Case {
        int32_t Number, Angle, Tolerance;
        size_t Entries;
    };
    // The count for 13 is three closed paths of three entries each plus three open curves, 12 in
    // all.
    const Case cases[] = {{13, 90, 1, 3 * 3 + 3}, {15, 180, 0, 8}, {6, 270, 0, 3}, {12, 90, 0, 6}};
    const TCanvasPoint at{1000, 2000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Number);
        TPictoBench bench;
        // The upright list is taken before the angle is set, from the same symbol, so the angle is
        // the only difference between the two.
        const TDisplayList upright = bench.Draw(c.Number, 500, {at.X, at.Y});
        bench.Symbol.SetAngleStored(c.Angle);
        const TDisplayList turned = bench.Draw(c.Number, 500, {at.X, at.Y});
        // The lists must match step for step, as the loop below pairs their entries by index.
        ASSERT_EQ(Ops(upright), Ops(turned));
        EXPECT_EQ(upright.Entries.size(), c.Entries);
        auto turn = [&](TCanvasPoint aP) {
            TZVIntPoint p{aP.X, aP.Y};
            ZVRotatePoint(p, {at.X, at.Y}, c.Angle);
            return p;
        };
        for (size_t i = 0; i < upright.Entries.size(); ++i) {
            const TCanvasPrimitive& a = upright.Entries[i].Primitive;
            const TCanvasPrimitive& b = turned.Entries[i].Primitive;
            TZVIntRect box{a.Box.Left, a.Box.Top, a.Box.Right, a.Box.Bottom};
            // Turning an empty box would move its zero corners away: at 90 degrees about (1000,
            // 2000), (0, 0) would become (-1000, 3000) and never match.
            if (a.Box != TCanvasRect{}) ZVRotateRect(box, {at.X, at.Y}, c.Angle);  // figures without a box keep none
            EXPECT_EQ(b.Box, (TCanvasRect{box.Left, box.Top, box.Right, box.Bottom})) << i;
            ASSERT_EQ(a.Points.size(), b.Points.size());
            for (size_t k = 0; k < a.Points.size(); ++k) {
                EXPECT_NEAR(b.Points[k].X, turn(a.Points[k]).X, c.Tolerance) << i << " " << k;
                EXPECT_NEAR(b.Points[k].Y, turn(a.Points[k]).Y, c.Tolerance) << i << " " << k;
            }
        }
    }
}

TEST(ZVPictogram, MastWavesAreArcsByTheirBoxAndRays) {
    // The outer pair: box (16%, 0) to (84%, 68%), rays through (28%, 0) and (28%, 70%) and back.
    TPictoBench bench;
    const TDisplayList list = bench.Draw(15, 500, {1000, 2000});
    // At a side of 500 the box from 16% to 84% runs from 80 to 420, and 68% is 340. The two points
    // are not ends of the arc but fix the directions in which it starts and stops.
    ASSERT_EQ(list.Entries[2].Primitive.Op, TCanvasOp::coArc);
    EXPECT_EQ(list.Entries[2].Primitive.Box, (TCanvasRect{1080, 2000, 1420, 2340}));
    EXPECT_EQ(list.Entries[2].Primitive.Points, (PointList{{1140, 2000}, {1140, 2350}}));
    // The right arc lists its rays bottom first, the reverse of the left one; exchanging them
    // would select the rest of the ellipse instead.
    EXPECT_EQ(list.Entries[3].Primitive.Points, (PointList{{1350, 2350}, {1350, 2000}}));
    EXPECT_EQ(StateOf(list, 2).Pen.Width, 15);  // 3%
}

TEST(ZVPictogram, TransparentElementsLeaveTheBackUnpainted) {
    // Three groups behave differently. Framed pictograms keep their rectangle and lose only its
    // fill, the squares lose a whole entry, and for the remaining numbers just the entry count is
    // compared.
    const std::set<int32_t> framed = {5, 6, 17, 18, 19, 25, 26, 27, 44, 47, 48};
    std::set<int32_t> squares;
    for (int32_t n = 20; n <= 24; ++n) squares.insert(n);
    for (int32_t n = 28; n <= 43; ++n) squares.insert(n);
    for (int32_t number = 1; number <= ZVPictogramCount; ++number) {
        SCOPED_TRACE(number);
        TPictoBench opaque;
        const TDisplayList filled = opaque.Draw(number, 500);
        TPictoBench clear;
        clear.Symbol.SetTransparent(true);
        const TDisplayList bare = clear.Draw(number, 500);
        if (squares.count(number)) {
            EXPECT_EQ(filled.Entries[0].Primitive.Op, TCanvasOp::coFillRect);
            EXPECT_EQ(StateOf(filled, 0).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kBack}));
            // The back square is left out altogether, which shifts the other entries by one; the
            // index checks further down would not fit, so the loop moves on.
            ASSERT_EQ(bare.Entries.size() + 1, filled.Entries.size());
            EXPECT_NE(bare.Entries[0].Primitive.Op, TCanvasOp::coFillRect);
            continue;
        }
        ASSERT_EQ(bare.Entries.size(), filled.Entries.size());
        if (framed.count(number)) {
            EXPECT_EQ(StateOf(filled, 0).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kBack}));
            EXPECT_EQ(StateOf(bare, 0).Brush.Style, TCanvasBrushStyle::bsClear);
            // Transparency must not touch the frame's outline.
            EXPECT_EQ(StateOf(bare, 0).Pen, StateOf(filled, 0).Pen);
        }
    }
    // The cross of 5 and the exclamation mark of 6 stay filled in the fore colour.
    for (int32_t number : {5, 6}) {
        TPictoBench clear;
        clear.Symbol.SetTransparent(true);
        const TDisplayList bare = clear.Draw(number, 500);
        EXPECT_EQ(StateOf(bare, 1).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, kFore})) << number;
    }
}

TEST(ZVPictogram, ExplosiveDrawsOnlyWholeCurveSegments) {
    // One figure of the bomb lists fifteen points: its four whole segments are drawn and closed.
    TPictoBench bench;
    const TDisplayList list = bench.Draw(48, 500);
    // A curve of whole segments has 1 + 3n points, so its count leaves 1 when divided by three.
    for (const TDisplayEntry& e : list.Entries)
        EXPECT_TRUE(e.Primitive.Op != TCanvasOp::coPolyBezier || e.Primitive.Points.size() % 3 == 1);
    // The table itself still lists fifteen points; 1 + 3 * 4 = 13 are used and the last two, too
    // few for another segment, are dropped when drawing.
    const auto& steps = ZVPictogramSteps(48);
    int32_t figure = 0;
    ZVPictoPoints(steps[7].Geometry, [&](std::string_view, std::string_view) { ++figure; });
    EXPECT_EQ(figure, 15);
    // Step 8 is the eighth path: entries 1 (frame) + 7 x 3.
    const TDisplayEntry& eighth = list.Entries[1 + 6 * 3 + 1];
    ASSERT_EQ(eighth.Primitive.Op, TCanvasOp::coPolyBezier);
    EXPECT_EQ(eighth.Primitive.Points.size(), 13u);
    EXPECT_EQ(eighth.Primitive.Points.front(), (TCanvasPoint{310, 280}));  // (62%, 56%)
    EXPECT_EQ(list.Entries[1 + 6 * 3 + 2].Primitive.Op, TCanvasOp::coStrokeAndFillPath);
}

// The bar is stroked with a geometric pen of width 10. Afterwards the canvas holds a clear,
// non-geometric pen, so the wide one cannot leak into later drawing.
TEST(ZVPictogram, GeometricPenServesItsOwnStrokesOnly) {
    TPictoBench bench;
    const TDisplayList list = bench.Draw(11, 500);
    const TDisplayEntry& bar = list.Entries.back();
    ASSERT_EQ(bar.Primitive.Op, TCanvasOp::coLine);
    EXPECT_EQ(list.States.at(bar.State).Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 10, kFore, true}));
    EXPECT_EQ(bench.Canvas.State().Pen, (TCanvasPen{TCanvasPenStyle::psClear, 0, kFore, false}));
}

TEST(ZVPictogram, EveryPictogramAtEveryQuarterTurnStaysInItsSquare) {
    EnsureGuiApplication();
    // The middle of the image, so a square of 500 turned into any of the four quarters still fits.
    const TCanvasPoint at{1000, 1000};
    QImage image(2000, 2000, QImage::Format_ARGB32);
    QPainter painter(&image);
    TQtTextMeasurer measurer;
    TQPainterCanvas canvas(painter, measurer);
    for (int32_t angle : {0, 90, 180, 270}) {
        for (int32_t size : {250, 500}) {
            for (int32_t number = 1; number <= ZVPictogramCount; ++number) {
                SCOPED_TRACE(testing::Message() << number << " at " << angle << " size " << size);
                TPictoBench bench;
                bench.Symbol.SetAngleStored(angle);
                const TDisplayList list = bench.Draw(number, size, {at.X, at.Y});
                ASSERT_FALSE(list.Entries.empty());
                // The turned square, widened by the control points outside it and half the widest pen.
                TZVIntRect square{at.X, at.Y, at.X + size, at.Y + size};
                ZVRotateRect(square, {at.X, at.Y}, angle);
                // For a side of 500 this is 100 + 12 = 112, for 250 it is 50 + 6 = 56.
                const int64_t over = size / 5 + size / 40;
                for (const TDisplayEntry& e : list.Entries) {
                    // Entries that cover no area have no bounds worth comparing.
                    if (e.Bounds.Empty()) continue;
                    EXPECT_GE(e.Bounds.Left, square.Left - over);
                    EXPECT_GE(e.Bounds.Top, square.Top - over);
                    EXPECT_LE(e.Bounds.Right, square.Right + over);
                    EXPECT_LE(e.Bounds.Bottom, square.Bottom + over);
                }
                list.Replay(canvas);  // the painter back-end draws it too
            }
        }
    }
}

// Writes a picture for a person to look at; the only thing asserted is that it could be saved.
TEST(ZVPictogram, SheetOfAllPictogramsForALook) {
    EnsureGuiApplication();
    constexpr int32_t kCell = 120;
    QImage sheet(8 * kCell, 6 * kCell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        TQtTextMeasurer measurer;
        TQPainterCanvas canvas(painter, measurer);
        TTestLab lab;
        TZVSymbol& symbol = lab.Add(std::make_unique<TZVSymbol>(lab));
        symbol.SetTransparent(false);
        for (int32_t number = 1; number <= ZVPictogramCount; ++number) {
            // Eight to a row with a margin of 10: number 9 starts the second row at (10, 130), and
            // 48 sits at (850, 610) in the last cell.
            const int32_t x = (number - 1) % 8 * kCell + 10, y = (number - 1) / 8 * kCell + 10;
            symbol.DrawSymbolNumber(canvas, x, y, kCell - 20, number, 0, 0xFFFFFF, false, false);
        }
    }
    const QString path = QDir(QString::fromStdString(testing::TempDir())).filePath(QStringLiteral("pictograms.png"));
    EXPECT_TRUE(sheet.save(path));
    std::cout << "pictogram sheet: " << path.toStdString() << "\n";
}

TEST(ZVPictogram, ExtremeSizesDrawWithinTheCanvasRange) {
    // Sides from a damaged file: every coordinate saturates instead of overflowing.
    for (int32_t size : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), -500, 0, 1, 3}) {
        for (int32_t angle : {0, 90}) {
            for (int32_t number = 1; number <= ZVPictogramCount; ++number) {
                SCOPED_TRACE(testing::Message() << number << " size " << size << " at " << angle);
                TPictoBench bench;
                bench.Symbol.SetAngleStored(angle);
                EXPECT_FALSE(bench.Draw(number, size, {1000, -1000}).Entries.empty());
            }
        }
    }
}

TEST(ZVPictogram, ReplayHandsTheFiguresToAnySink) {
    // What a converter sees: the chasing arrows as three closed paths and three open
    // curves, in square units from (0, 0), with the pens and brushes the canvas gets.
    struct TFigureLog : TZVPictoSink {
        void Figure(const TZVPictoFigure& aFigure) override { Figures.push_back(aFigure); }
        std::vector<TZVPictoFigure> Figures;
    } log;
    TZVPictoArgs args;
    args.Size = 1000;
    args.Number = 13;
    args.Color = kFore;
    args.BackColor = kBack;
    ZVReplayPictogram(args, log);
    ASSERT_EQ(log.Figures.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const TZVPictoFigure& f = log.Figures[i];
        EXPECT_EQ(f.Op, TZVPictoOp::PolyBezier);
        EXPECT_EQ(f.Path, i < 3);
        // Eleven segments for a closed arrow, 1 + 3 * 11 = 34, and two for an open curve, 1 + 3 *
        // 2 = 7.
        EXPECT_EQ(f.Points.size(), i < 3 ? 34u : 7u);
        EXPECT_EQ(f.Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 25, kFore, false}));
        EXPECT_EQ(f.Brush.Style, i < 3 ? TCanvasBrushStyle::bsSolid : TCanvasBrushStyle::bsClear);
    }
    EXPECT_EQ(log.Figures[0].Points.front(), (TZVIntPoint{640, 440}));
    EXPECT_EQ(log.Figures[3].Points.back(), (TZVIntPoint{770, 660}));

    TPictoBench bench;
    // Drawn at (0, 0) without a turn, so canvas units equal square units and the points must agree
    // exactly.
    const TDisplayList list = bench.Draw(13, 1000);
    size_t curves = 0;
    for (const TDisplayEntry& e : list.Entries) {
        if (e.Primitive.Op != TCanvasOp::coPolyBezier) continue;
        // Other entries only open or finish paths and are skipped, so the counter keeps step with
        // the figures; a seventh curve would make at() throw.
        const std::vector<TZVIntPoint>& points = log.Figures.at(curves++).Points;
        ASSERT_EQ(e.Primitive.Points.size(), points.size());
        for (size_t k = 0; k < points.size(); ++k)
            EXPECT_EQ(e.Primitive.Points[k], (TCanvasPoint{points[k].X, points[k].Y}));
    }
    EXPECT_EQ(curves, 6u);
}
