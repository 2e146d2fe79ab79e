/*
 * Tests the drawing context TKZVDraw and the helpers around it: dash patterns, unit conversion,
 * colours, state resets, line ends, the data marker, text extents and polygon paths. The screen
 * pen kP is set by the Skia calls and the printing pen aP by the Gdip calls, and both store dashes
 * as multiples of the pen width. Shapes are painted into a recorder, whose entries the tests
 * compare with computed geometry. The pen width has to be set before the screen line type, since
 * the stored dash depends on it.
 */
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "platform/text_measurer.h"
#include "tests/component/draw_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using enum TKZLineType;

class DrawContext : public ::testing::Test {
protected:
    void SetUp() override { SetUpRecordingDraw(drw, rec, 96); }
    // The screen dash in pixels: the paint counts stroke widths.
    std::vector<float> ScreenDashPx() const {
        std::vector<float> px;
        // Undoes the division by the pen width, so the result can be compared in pixels whatever
        // the width.
        for (float d : drw.kP.Dash) px.push_back(d * drw.kP.Width);
        return px;
    }
    // Comes before rec, which is constructed with it.
    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec{measurer};
    TKZVDraw drw;
};

TEST_F(DrawContext, ScreenDashesAreMillimetresInPixelsOverridenBySelection) {
    // One millimetre is about 3.78 px at 96 dpi.
    const float mm = 96 / 25.4f;
    struct Case {
        TKZLineType Type;
        // For a selected or referenced item the dash is fixed in pixels and replaces that of the
        // line type, even for a solid line.
        TKZVItemState State;
        std::vector<float> Px;
    } cases[] = {
        {iiSolid, TKZVItemState::isNormal, {}},
        {ii0505, TKZVItemState::isNormal, {0.5f * mm, 0.5f * mm}},
        {ii21, TKZVItemState::isNormal, {2 * mm, 1 * mm}},
        {ii12, TKZVItemState::isNormal, {1 * mm, 2 * mm}},
        {ii33, TKZVItemState::isNormal, {3 * mm, 3 * mm}},
        {ii41, TKZVItemState::isNormal, {4 * mm, 1 * mm}},
        {ii44, TKZVItemState::isNormal, {4 * mm, 4 * mm}},
        {ii411, TKZVItemState::isNormal, {4 * mm, 1 * mm, 1 * mm, 1 * mm}},
        {ii41, TKZVItemState::isSelected, {12, 6}},
        {iiSolid, TKZVItemState::isRef, {4, 2}},
    };
    // Two widths show that the dash on the screen does not grow with the pen: 2 mm are 7.56 px for
    // both, stored as 7.56 at width 1 and as 2.52 at width 3.
    for (float width : {1.0f, 3.0f}) {
        for (const Case& c : cases) {
            drw.kP.Width = width;
            drw.SetSkiaLineType(c.Type, c.State);
            SCOPED_TRACE(int(c.Type));
            EXPECT_EQ(drw.kP.Style, TPaintStyle::psStroke);
            const std::vector<float> px = ScreenDashPx();
            ASSERT_EQ(px.size(), c.Px.size());
            for (size_t i = 0; i < px.size(); ++i) EXPECT_NEAR(px[i], c.Px[i], 1e-3);
            // The phase is kept in pen widths as well and comes to one pixel. A solid line has no
            // dash to shift.
            if (!px.empty()) {
                EXPECT_NEAR(drw.kP.DashPhase * width, 1.0f, 1e-6);
            }
        }
    }
}

TEST_F(DrawContext, AnUnknownLineTypeChangesNoDash) {
    drw.kP.Width = 2;
    drw.SetSkiaLineType(ii21, TKZVItemState::isNormal);
    drw.SetGdipLineType(ii21, 0.5f);
    const TPaint screen = drw.kP, paper = drw.aP;
    // The unknown type must still set the pen back to stroking: without that, kP would differ from
    // the copy taken above.
    drw.kP.Style = TPaintStyle::psFill;
    drw.SetSkiaLineType(TKZLineType(40), TKZVItemState::isSelected);
    drw.SetGdipLineType(TKZLineType(40), 0.5f);
    EXPECT_EQ(drw.kP, screen);
    EXPECT_EQ(drw.aP, paper);
}

TEST_F(DrawContext, PrintedDashesAreMillimetresOverThePenWidthWhateverTheState) {
    struct Case {
        TKZLineType Type;
        std::vector<float> MM;
    } cases[] = {{iiSolid, {}},  {ii0505, {0.5f, 0.5f}}, {ii11, {1, 1}}, {ii22, {2, 2}},
                 {ii31, {3, 1}}, {ii41, {4, 1}},         {ii42, {4, 2}}, {ii411, {4, 1, 1, 1}}};
    for (const Case& c : cases) {
        // The pen is 0.5 mm wide, so the pattern of 4 mm and 1 mm is stored as 8 and 2. This call
        // takes no item state, so a selection cannot change what is printed.
        drw.SetGdipLineType(c.Type, 0.5f);
        ASSERT_EQ(drw.aP.Dash.size(), c.MM.size());
        // A pen 0.5 mm wide: each entry counts pen widths.
        for (size_t i = 0; i < c.MM.size(); ++i) EXPECT_FLOAT_EQ(drw.aP.Dash[i] * 0.5f, c.MM[i]);
    }
}

TEST(DrawContextUnits, DashUnitsFollowTheResolutionAndKeepOnePixel) {
    TFixedTextMeasurer measurer;
    TRecordingDevicePainter rec(measurer);
    TKZVDraw drw;
    SetUpRecordingDraw(drw, rec, 96);
    EXPECT_NEAR(drw.w05, 1.89, 0.01);
    EXPECT_NEAR(drw.w4, 15.1, 0.02);
    // At 25 dpi half a millimetre is only 0.49 px, so the unit is raised to one pixel; 4 mm are
    // 3.94 px and stay as they are.
    SetUpRecordingDraw(drw, rec, 25);
    EXPECT_FLOAT_EQ(drw.w05, 1.0f);
    EXPECT_NEAR(drw.w4, 3.94, 0.01);
    SetUpRecordingDraw(drw, rec, 96);
    EXPECT_EQ(drw.BaseValueX(96), 25400);
    // The sign is dropped: 9.6 px are a tenth of an inch, 2540 micrometres, whichever way they
    // run.
    EXPECT_EQ(drw.BaseValueY(-9.6f), 2540);
    SetUpRecordingDraw(drw, rec, 300);
    EXPECT_FLOAT_EQ(drw.DrawValueX(25400), 300.0f);
}

TEST(DrawContextColours, SwapRedAndBlueAndRecomposeUnchanged) {
    // The input has red in its lowest byte, the result has it below the alpha byte, and alpha is
    // set to opaque: 0x123456 becomes 0xFF563412.
    EXPECT_EQ(ColorToAlphaColor(0x0000FF), 0xFFFF0000u);
    EXPECT_EQ(ColorToAlphaColor(0x123456), 0xFF563412u);
    // Includes colours with an alpha of 0, whose red, green and blue must survive as well.
    for (TAlphaColor c : {0x00000000u, 0x00FFFFFFu, 0x80123456u, 0xFFFFFFFFu, 0x7F00FF00u})
        EXPECT_EQ(AlphaColorRecompose(c), c);
}

TEST(DrawContextState, ResetTextAndMatrixReturnToLabelDrawing) {
    TKZVDraw drw;
    EXPECT_TRUE(drw.xM.isIdentity());
    EXPECT_FALSE(drw.aDrawLinkPto);
    drw.SetState(TKZVDrawState::dsEdit);
    drw.aPos = 3;
    drw.aTxt = QStringLiteral("abc");
    // Ends editing in one call: the caret position goes to -1, the edited text is emptied and the
    // state returns to label drawing.
    drw.ResetText();
    EXPECT_EQ(drw.aPos, -1);
    EXPECT_TRUE(drw.aTxt.isEmpty());
    EXPECT_EQ(drw.State(), TKZVDrawState::dsLabel);
    drw.xM.translate(4, 5);
    drw.SetState(TKZVDrawState::dsPrint);
    // Puts back the state as well as the matrix, so a print leaves nothing behind for the next
    // drawing.
    drw.ResetMatrix();
    EXPECT_TRUE(drw.xM.isIdentity());
    EXPECT_EQ(drw.State(), TKZVDrawState::dsLabel);
}

TEST_F(DrawContext, AFilledArrowHasBarbsTwiceTheHalfSizeAtTheSharpnessAngle) {
    drw.kP.Width = 1;
    // The tip is at (50, 50) and the line comes from (0, 50), so the barbs must lie to the left of
    // the tip. The half size is 5 and the sharpness 8.
    drw.DrawSkiaTerminator(TKZVTermType::ttFillArrow, 0xFF000000, 0xFF00FF00, 5, 50, 50, 0, 50, 8, false);
    ASSERT_EQ(rec.Entries().size(), 2u);
    // The fill comes first, so that the outline painted after it stays fully visible.
    const TPaintEntry& fill = rec.Entries()[0];
    const TPaintEntry& outline = rec.Entries()[1];
    EXPECT_EQ(fill.Paint.Style, TPaintStyle::psFill);
    EXPECT_EQ(fill.Paint.Color, 0xFF00FF00u);
    EXPECT_EQ(outline.Paint.Style, TPaintStyle::psStroke);
    EXPECT_EQ(outline.Paint.Color, 0xFF000000u);
    const QPolygonF triangle = fill.Path.toFillPolygon();
    // At least three points, because the polygon may repeat its first point to close itself.
    ASSERT_GE(triangle.size(), 3);
    EXPECT_EQ(triangle[0], QPointF(50, 50));
    for (int i : {1, 2}) {
        const QPointF barb = triangle[i] - QPointF(50, 50);
        EXPECT_NEAR(std::hypot(barb.x(), barb.y()), 10, 1e-4);
        // The sharpness divides a half turn: 180 / 8 = 22.5 degrees on either side of the line.
        // The x is negated because the barbs point backwards.
        EXPECT_NEAR(std::abs(std::atan2(barb.y(), -barb.x())) * 180 / M_PI, 22.5, 1e-4);
    }
}

TEST_F(DrawContext, TerminatorsOnBothPaths) {
    struct Case {
        // An unknown type, here 200, must paint nothing on either path.
        TKZVTermType Type;
        size_t Entries;  // filled types paint twice
    } cases[] = {{TKZVTermType::ttNone, 0},  {TKZVTermType::ttCircle, 1}, {TKZVTermType::ttFillCircle, 2},
                 {TKZVTermType::ttArrow, 1}, {TKZVTermType::ttSquare, 1}, {TKZVTermType::ttFillRhombus, 2},
                 {TKZVTermType::ttCross, 1}, {TKZVTermType(200), 0}};
    for (const Case& c : cases) {
        rec.Clear();
        drw.DrawSkiaTerminator(c.Type, 0xFF000000, 0xFFFF0000, 5, 50, 50, 0, 50, 8, false);
        EXPECT_EQ(rec.Entries().size(), c.Entries) << int(c.Type);
        rec.Clear();
        drw.DrawGdipTerminator(c.Type, {50, 50}, {0, 50}, 5, 8, false);
        EXPECT_EQ(rec.Entries().size(), c.Entries) << int(c.Type);
    }
    // Along an angle: a tangent pointing down puts the barbs above the tip.
    rec.Clear();
    // With the last argument true, the second point holds an angle in its x instead of a position.
    // A quarter turn points down, since y grows downwards.
    drw.DrawGdipTerminator(TKZVTermType::ttFillArrow, {50, 50}, {float(M_PI / 2), 0}, 5, 8, true);
    const QRectF box = rec.Entries()[0].Path.boundingRect();
    // The barbs are 10 px long at 22.5 degrees from the line, so they reach 10 * cos(22.5) = 9.24
    // px above the tip.
    EXPECT_NEAR(box.top(), 50 - 10 * std::cos(M_PI / 8), 1e-4);
    EXPECT_NEAR(box.bottom(), 50, 1e-6);
}

TEST_F(DrawContext, PrintedClosedTerminatorsAreOutlinedInside) {
    drw.aP.Width = 3;
    drw.DrawGdipTerminator(TKZVTermType::ttSquare, {50, 50}, {0, 50}, 5, 8, false);
    ASSERT_EQ(rec.Entries().size(), 1u);
    const TPaintEntry& square = rec.Entries()[0];
    // The outline is drawn with twice the pen width and clipped to the shape. The outer half is
    // cut away, which leaves 3 px inside the square and keeps its size at 10 x 10.
    EXPECT_TRUE(square.Clipped);
    EXPECT_EQ(square.Clip.boundingRect(), QRectF(45, 45, 10, 10));
    EXPECT_FLOAT_EQ(square.Paint.Width, 6);
    rec.Clear();
    drw.DrawGdipTerminator(TKZVTermType::ttCross, {50, 50}, {0, 50}, 5, 8, false);
    // A cross encloses no area to clip to, so it is stroked with the plain pen width.
    EXPECT_FALSE(rec.Entries()[0].Clipped);
    EXPECT_FLOAT_EQ(rec.Entries()[0].Paint.Width, 3);
}

TEST_F(DrawContext, TheDataMarkerHasThreeBands) {
    // The marker is 12 x 12 px with its top-left corner at (3, 4). Grey bands 3 px high lie at the
    // top and bottom, and the green band of 6 px between them is painted last.
    drw.DrawSkiaMarker(3, 4);
    EXPECT_EQ(rec.Dump(), QStringLiteral("path M3,4 L15,4 L15,7 L3,7 L3,4 | fill #ff808080\n"
                                         "path M3,13 L15,13 L15,16 L3,16 L3,13 | fill #ff808080\n"
                                         "path M3,7 L15,7 L15,13 L3,13 L3,7 | fill #ff90ee90"));
}

TEST(DrawContextText, GdiTextExtentMeasuresInMicrometres) {
    TFixedTextMeasurer measurer;
    TKZVCalc::SetMeasurer(&measurer);
    // Starting from -1 shows that each of the three results is really written.
    int32_t width = -1, ascent = -1, descent = -1;
    // 9 mm characters: a 10 mm cell with an 8 mm ascent, 4.5 mm per character.
    GdiTextExtent(QStringLiteral("Abc"), QStringLiteral("Arial"), false, false, 9000, width, ascent, descent);
    EXPECT_EQ(width, 3 * 4500);
    EXPECT_EQ(ascent, 8000);
    EXPECT_EQ(descent, 2000);
    // An empty text has no width but keeps the ascent and descent of its font, so an empty line
    // still has its height.
    GdiTextExtent(QString(), QStringLiteral("Arial"), true, false, 9000, width, ascent, descent);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(ascent, 8000);
    EXPECT_EQ(descent, 2000);
    // The measurer is a local of this test and must not stay set once it is gone.
    TKZVCalc::SetMeasurer(nullptr);
}

TEST(DrawContextText, APolygonPathIsClosed) {
    const QPainterPath path = SkiaPolygonPath(QPolygonF({QPointF(0, 0), QPointF(4, 0), QPointF(4, 3)}));
    // Three corners give four elements: the move to the first point, two lines, and a line back to
    // the start.
    ASSERT_EQ(path.elementCount(), 4);
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(0, 0));
    // An empty polygon has no first point to return to and must give an empty path.
    EXPECT_TRUE(SkiaPolygonPath(QPolygonF()).isEmpty());
}

}  // namespace
