/*
 * Tests the circle item, which is stored as the two corners of its square, with centre and radius
 * derived from them. The tests place a circle of known size, then check hits, selection bands, the
 * centre and radius setters, snapping and SVG. Corners are in micrometres, while the setters take
 * millimetres. Hit and band cases build a fresh label for every row; the centre cases reuse one
 * circle, so there each step starts where the last one ended.
 */
#include "core/kzv_base_cmd.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A circle of radius aRadius micrometres about (100 mm, 100 mm) on a 200 mm label.
TFakeCircle& CircleAbout(TBenchLabel& aLabel, int64_t aRadius) {
    aLabel.Measure().SetLabelSizeMM(200, 200);
    auto& circle = *aLabel.NewItem<TFakeCircle>();
    // A radius of 60000 gives the corners (40000, 40000) and (160000, 160000).
    SetPoints(circle, {{100000 - aRadius, 100000 - aRadius}, {100000 + aRadius, 100000 + aRadius}});
    return circle;
}

TEST(BaseCircle, HitsItsDiscWhenFilledAndItsRingOtherwise) {
    struct Case {
        const char* name;
        bool filled;
        TAlphaColor back;
        int64_t dx, dy;  // from the centre
        bool hit;
    };
    // The tolerance widens the disc outward and the ring to both sides. With r = 60000 the ring
    // runs from 59500 to 60500, both included, so 59499 misses.
    constexpr int32_t t = 500;
    // 36300 and 48400 lie 60500 (r + t) from the centre; 35355 on both axes about 50 mm, 43134 about 61 mm.
    const Case cases[] = {
        {"filled, 50 mm on the diagonal", true, 0xFFFFFFFF, 35355, 35355, true},
        {"filled, 61 mm on the diagonal", true, 0xFFFFFFFF, 43134, 43134, false},
        {"filled, r + t along an axis", true, 0xFFFFFFFF, -59999, 500, true},
        {"transparent fill, 50 mm", true, 0x00FFFFFF, 35355, 35355, false},
        {"transparent fill, on the ring", true, 0x00FFFFFF, 36000, 48000, true},
        {"outline, r + t", false, 0xFFFFFFFF, 36300, 48400, true},
        {"outline, r - t", false, 0xFFFFFFFF, 59500, 0, true},
        {"outline, r - t - 1", false, 0xFFFFFFFF, 59499, 0, false},
        {"outline, centre", false, 0xFFFFFFFF, 0, 0, false},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        auto& circle = CircleAbout(label, 60000);
        circle.SetFilled(c.filled);
        // A fill with alpha 0 counts as no fill: a point 50 mm from the centre misses, while
        // (36000, 48000), exactly 60000 away, hits the ring.
        circle.SetBackColor(c.back);
        EXPECT_EQ(circle.IsPointIn(t, 100000 + c.dx, 100000 + c.dy), c.hit) << c.name;
    }
}

TEST(BaseCircle, TouchingBandsSelectWhenTheyMeetTheDisc) {
    // Without touching, the band has to enclose the disc. With touching, the disc itself counts
    // and not its square: the band corner (50, 50) mm lies in the square but 70.7 mm from the
    // centre, so it selects nothing. The tall band does select although none of its corners is
    // inside the disc.
    struct Case {
        const char* name;
        TKZVRect band;
        bool touching, selected;
    };
    // The disc of radius 60 mm about (100, 100) spans 40 to 160 mm.
    const Case cases[] = {
        {"encloses the disc", TKZVRect::Create(30000, 30000, 170000, 170000), false, true},
        {"encloses the disc, touching", TKZVRect::Create(30000, 30000, 170000, 170000), true, true},
        {"crosses the disc, no corner inside", TKZVRect::Create(90000, 20000, 110000, 180000), true, true},
        {"one corner inside", TKZVRect::Create(10000, 10000, 60000, 100000), true, true},
        {"overlaps the square only", TKZVRect::Create(10000, 10000, 50000, 50000), true, false},
        {"crosses the disc, not enclosing", TKZVRect::Create(90000, 20000, 110000, 180000), false, false},
        {"beside the square", TKZVRect::Create(161000, 0, 200000, 200000), true, false},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        auto& circle = CircleAbout(label, 60000);
        EXPECT_EQ(circle.IsInRect(c.band, c.touching), c.selected) << c.name;
    }
}

TEST(BaseCircle, CentreSettersKeepTheCircleOnTheScaledLabel) {
    struct Case {
        float set;
        int64_t centre;
    };
    TBenchLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.Measure().SetLabelSizeMM(100, 80);
    // A scale of 2 doubles the 100 by 80 mm label, and the setters' limits follow the doubled
    // size.
    label.Measure().SetDrawScale(2);
    auto& circle = *label.NewItem<TFakeCircle>();
    SetPoints(circle, {{0, 0}, {20000, 20000}});
    // The label spans 200 by 160 mm of the drawing.
    for (const Case& c : {Case{5, 10000}, Case{150, 150000}, Case{195, 190000}}) {
        // The radius of 10 mm keeps the centre between 10 and 190 mm, so 5 becomes 10 and 195
        // becomes 190.
        circle.SetCenterX(c.set);
        EXPECT_EQ(circle.BaseCenterX(), c.centre) << c.set;
        EXPECT_EQ(circle.GetPoint(1).bX, c.centre - 10000) << c.set;
        EXPECT_EQ(circle.GetPoint(2).bX, c.centre + 10000) << c.set;
    }
    // The height is 160 mm, so 170 is cut to 160 - 10 = 150. X stays at the 190 of the last step.
    circle.SetCenterY(170);
    EXPECT_EQ(circle.BaseCenterY(), 150000);
    EXPECT_EQ(circle.BoundsRect(), TKZVRect::Create(180000, 140000, 200000, 160000));
}

TEST(BaseCircle, RadiusGrowsAboutTheCentreAndIsRecordedOnce) {
    TBenchLabel label;
    auto& circle = CircleAbout(label, 10000);
    // Empties the undo list, so that the counts below cover the radius changes alone.
    label.Clear({TKZVClear::cleUndoRedo}, false);
    // The radius is 10 mm already, and setting an equal value records no command.
    circle.SetRadio(10);
    EXPECT_EQ(label.UndoCount(), 0);
    circle.SetRadio(25);
    EXPECT_EQ(circle.GetPoint(1), (TKZVPto{75000, 75000}));
    EXPECT_EQ(circle.GetPoint(2), (TKZVPto{125000, 125000}));
    EXPECT_EQ(circle.BaseRadio(), 25000);
    // Both corners move, yet a single command holds the change, so one Undo brings back both.
    ASSERT_EQ(label.UndoCount(), 1);
    EXPECT_EQ(label.UndoTop()->Kind(), TKZVBaseValueCmd::kKind);
    EXPECT_EQ(label.UndoTop()->Idx(), 2);
    label.Undo();
    EXPECT_EQ(circle.BaseRadio(), 10000);
    EXPECT_EQ(circle.GetPoint(1), (TKZVPto{90000, 90000}));
}

TEST(BaseCircle, SnapsOnlyToItsCentre) {
    TBenchLabel label;
    auto& circle = CircleAbout(label, 10000);
    TKZVRef ref{};
    // Even exactly on the centre, a request for an end point finds nothing.
    EXPECT_FALSE(circle.SnapPoint(100, TKZVSnap::snEnd, 100000, 100000, ref));
    EXPECT_FALSE(circle.SnapPoint(100, TKZVSnap::snCenter, 100101, 100000, ref));
    // The distance is checked per axis: 100 off on both is accepted although the straight distance
    // is about 141. The result is the centre, not the given point.
    EXPECT_TRUE(circle.SnapPoint(100, TKZVSnap::snCenter, 100100, 99900, ref));
    EXPECT_EQ(ref.bX, 100000);
    EXPECT_EQ(ref.bY, 100000);
}

TEST(BaseCircle, SvgOfEachPaint) {
    TBenchLabel label;
    auto& circle = CircleAbout(label, 12500);
    // Alpha 0x80 is 128 of 255, written as an opacity of 0.5; the colour keeps the other three
    // bytes.
    circle.SetBackColor(0x80FF0000);
    circle.SetLineType(TKZLineType::ii21);
    EXPECT_EQ(SvgOf(circle).toStdString(), R"(<circle cx="100" cy="100" r="12.50" )"
                                           R"( fill="#FF0000" fill-opacity="0.5"  stroke="#000000" stroke-width="0.1" )"
                                           R"( stroke-dasharray="2 1" />)");
    circle.SetFilled(false);
    circle.SetLineType(TKZLineType::iiSolid);
    EXPECT_EQ(SvgOf(circle, true).toStdString(),
              R"(<circle id="Circle001"  cx="100" cy="100" r="12.50" fill="none"  stroke="#000000" )"
              R"(stroke-width="0.1" />)");
    // With neither fill nor pen width there is nothing to draw, so the element is left out
    // altogether.
    circle.SetPenWidth(0);
    EXPECT_EQ(SvgOf(circle), QString());
}

}  // namespace
