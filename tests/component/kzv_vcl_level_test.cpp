/*
 * Checks what a level gauge draws by reading back the recorded paint entries: path geometry, fill
 * or stroke, colour and pen width. Gauge places the item in a fixed square of the fixture's label,
 * so OnCircle can give an expected point from an angle alone. Drawing leaves its entries in the
 * shared recorder, which Paths and Figures then read, so a test that calls Print or Draw itself
 * clears the recorder first.
 */
#include "component/kzv_vcl_level.h"
#include "tests/component/renderer_fixture.h"

#include <cmath>
#include <numbers>

namespace {

// A gauge in the square from 10 to 50 mm: centre (300, 300), radius 200 pixels.
class LevelRenderer : public RendererTest {
protected:
    // Base points are in micrometres and aPen in millimetres; at 10 pixels per millimetre 10000
    // lands on pixel 100.
    TKZVLevel& Gauge(TKZVLevelType aType, float aValue, bool aFilled, float aPen) {
        auto& level = *label.NewItem<TKZVLevel>(false);
        level.SetBase(1, 10000, 10000);
        level.SetBase(2, 50000, 50000);
        level.SetLevelType(aType);
        level.SetMaximum(100);
        level.SetValue(aValue);
        level.SetFilled(aFilled);
        level.SetBackColor(0xFFFFFFFF);
        level.SetPenWidth(aPen);
        level.SetText(QStringLiteral("G"));
        level.CalcSize(0);
        return level;
    }
    // The figures in the order drawn: "fill colour" or "stroke".
    std::vector<std::pair<bool, uint32_t>> Figures() const {
        std::vector<std::pair<bool, uint32_t>> found;
        for (const TPaintEntry* e : Paths()) found.emplace_back(e->Paint.Style == TPaintStyle::psFill, e->Paint.Color);
        return found;
    }
};

// Pixel y grows downwards, so angles run clockwise from the right: 90 is the bottom, 270 the top.
QPointF OnCircle(double aDegrees) {
    const double a = aDegrees * std::numbers::pi / 180;
    return {300 + 200 * std::cos(a), 300 + 200 * std::sin(a)};
}

void ExpectNear(QPointF a, QPointF b) {
    EXPECT_NEAR(a.x(), b.x(), 0.05);
    EXPECT_NEAR(a.y(), b.y(), 0.05);
}

// The surface at 75 % lies at y = 500 - 0.75 * 400 = 200, where the sine is -0.5: the arc runs
// from -30 through the bottom to 210.
TEST_F(LevelRenderer, SeventyFivePercentFillsFromMinusThirtyOverTwoHundredForty) {
    TKZVLevel& level = Gauge(TKZVLevelType::ltFluidHorz, 75, false, 0.2f);
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        Render(level, print);
        const auto paths = Paths();
        ASSERT_EQ(paths.size(), 2u);
        // The liquid is the first path in print but the second on screen.
        const TPaintEntry& liquid = print ? *paths[0] : *paths[1];
        EXPECT_EQ(liquid.Paint.Color, 0xFFFFD700u);
        ExpectNear(liquid.Path.elementAt(0), OnCircle(-30));
        ExpectNear(liquid.Path.elementAt(liquid.Path.elementCount() - 2), OnCircle(210));
        EXPECT_EQ(Glyphs().size(), 1u);
    }
}

// The gauge's own value of 50 would show liquid, so two figures alone prove that the bound value
// replaced it.
TEST_F(LevelRenderer, OverFullAndEmptyBoundGaugesPrintFullAndEmpty) {
    struct Case {
        const char* value;
        uint32_t ground;
    } cases[] = {{"150", 0xFFFFD700}, {"-20", 0xFFFFFFFF}, {"0", 0xFFFFFFFF}, {"100", 0xFFFFD700}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        TKZVLevel& level = Gauge(TKZVLevelType::ltFluidVert, 50, true, 0.2f);
        level.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
        LinkRecords(QStringLiteral(R"({"r": [{"v": %1}]})").arg(QLatin1String(c.value)));
        rec.Clear();
        Printing();
        level.Print(drw);
        // The circle filled and outlined; no liquid.
        const auto figures = Figures();
        ASSERT_EQ(figures.size(), 2u);
        EXPECT_EQ(figures[0], std::make_pair(true, c.ground));
        EXPECT_EQ(figures[1], std::make_pair(false, 0xFF000000u));
        label.ReleaseItem(level);
    }
}

// A gap of 60 leaves 300 degrees for the full value. The horizontal type centres it at the bottom,
// so 50 % runs from 90 + 30 = 120 over 150; the vertical type centres it at the right and starts
// at 30.
TEST_F(LevelRenderer, RadialGaugesDrawTheirValueArc) {
    struct Case {
        TKZVLevelType type;
        float value;
        double from, sweep;
    } cases[] = {{TKZVLevelType::ltRadialHorz, 50, 120, 150}, {TKZVLevelType::ltRadialVert, 100, 30, 300}};
    for (const Case& c : cases) {
        TKZVLevel& level = Gauge(c.type, c.value, false, 0.5f);
        level.SetAngleGap(60);
        for (bool print : {false, true}) {
            SCOPED_TRACE(print);
            Render(level, print);
            const auto paths = Paths();
            ASSERT_EQ(paths.size(), 1u);
            EXPECT_EQ(paths[0]->Paint.Style, TPaintStyle::psStroke);
            EXPECT_EQ(paths[0]->Paint.Width, 5);
            const QPainterPath& arc = paths[0]->Path;
            ExpectNear(arc.elementAt(0), OnCircle(c.from));
            ExpectNear(arc.elementAt(arc.elementCount() - 1), OnCircle(c.from + c.sweep));
        }
        level.SetValue(0);
        // Without this the arc of the last Render would still be counted.
        rec.Clear();
        level.Draw(drw);
        EXPECT_TRUE(Paths().empty());
        label.ReleaseItem(level);
    }
}

}  // namespace
