/*
 * Checks how a label works out the points of its dimensions and when it recalculates them. The
 * first tests pass bare points through Calc, which gathers the output arguments of CalcDimPoints
 * into one TDim, and compare them with Same. The later ones put dimension and arrow items into a
 * label, change the scale, a style or the unit, and look at the resulting points or at each item's
 * CalcSizeCalls. Coordinates are integers, 1000 to the millimetre.
 */
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_measure.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

namespace {

struct TDim {
    // Starts as a type that none of the cases expects, so a call that left it unwritten would fail
    // the comparison.
    TKZDimType type = TKZDimType::dmtRadial;
    // p[i] is point i + 3, so p[4] and p[5] are points 7 and 8.
    std::array<TKZVPto, 6> p;  // points 3 to 8
};

TDim Calc(const TKZVBaseLabel& aLabel, TKZVPto p1, TKZVPto p2, TKZVPto p) {
    TDim d;
    auto& q = d.p;
    aLabel.CalcDimPoints(p1.bX, p1.bY, p2.bX, p2.bY, p.bX, p.bY, d.type, q[0].bX, q[0].bY, q[1].bX, q[1].bY, q[2].bX,
                         q[2].bY, q[3].bX, q[3].bY, q[4].bX, q[4].bY, q[5].bX, q[5].bY);
    return d;
}

bool Same(const TKZVPto& a, const TKZVPto& b) { return a.bX == b.bX && a.bY == b.bY; }

}  // namespace

TEST(LabelDims, TypeFollowsTheMeasuredPoints) {
    TTestLabel label;
    struct Case {
        TKZVPto p1, p2;
        TKZDimType type;
    };
    // Equal x wins over equal y: two coinciding points satisfy both and count as vertical.
    const Case cases[] = {
        {{0, 0}, {0, 5000}, TKZDimType::dmtVert},
        {{0, 0}, {5000, 0}, TKZDimType::dmtHorz},
        {{0, 0}, {0, 0}, TKZDimType::dmtVert},
        {{0, 0}, {3000, 4000}, TKZDimType::dmtAligned},
    };
    for (const Case& c : cases) EXPECT_EQ(Calc(label, c.p1, c.p2, {1000, 1000}).type, c.type);
}

TEST(LabelDims, ExtensionLinesReachTowardsTheDimensionPoint) {
    TTestLabel label;  // default style: no break, gap 1.5 mm, reach 5 mm
    // Negative y is up. The lines end 5000 from the measured points, and p[2] and p[3] stay the
    // 1500 gap short of that, at -3500.
    const TDim up = Calc(label, {0, 0}, {10000, 0}, {5000, -8000});
    EXPECT_TRUE(Same(up.p[0], {0, 0}));
    EXPECT_TRUE(Same(up.p[1], {10000, 0}));
    EXPECT_TRUE(Same(up.p[2], {0, -3500}));
    EXPECT_TRUE(Same(up.p[3], {10000, -3500}));
    EXPECT_TRUE(Same(up.p[4], {0, -5000}));
    EXPECT_TRUE(Same(up.p[5], {10000, -5000}));
    const TDim down = Calc(label, {0, 0}, {10000, 0}, {5000, 8000});
    EXPECT_TRUE(Same(down.p[4], {0, 5000}));

    // Without a gap the points of p[2] and p[4] coincide; the 1 mm break moves the start of the
    // line from 0 to -1000.
    label.ActiveDimStyle().SetExtGap(0);
    label.ActiveDimStyle().SetDimBreak(1.0f);
    const TDim d = Calc(label, {0, 0}, {10000, 0}, {5000, -8000});
    EXPECT_TRUE(Same(d.p[0], {0, -1000}));
    EXPECT_TRUE(Same(d.p[2], d.p[4]));
    EXPECT_TRUE(Same(d.p[3], d.p[5]));
}

TEST(LabelDims, ExistingDimensionTakesTheDrawingScale) {
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.Measure().SetDrawScale(50);
    TTestDimItem& dim = *label.NewItem<TTestDimItem>();
    dim.SetDimStyle(&label.ActiveDimStyle());
    dim.SetBase(1, 0, 0);
    dim.SetBase(2, 1000000, 0);
    // Point 8 goes in as the dimension point and gives the side; the call replaces it with the end
    // of the second line. At scale 50 the reach is 5 mm * 50 = 250000 and the gap 75000, hence
    // -175000 for point 5.
    dim.SetBase(8, 500000, -900000);
    label.AsignDimPosition(dim, true);
    EXPECT_TRUE(Same(dim.GetPoint(7), {0, -250000}));
    EXPECT_TRUE(Same(dim.GetPoint(8), {1000000, -250000}));
    EXPECT_TRUE(Same(dim.GetPoint(5), {0, -175000}));
    EXPECT_TRUE(Same(dim.GetPoint(3), {0, 0}));
}

TEST(LabelDims, ChangedStylesRecalculateTheirDimensionsOnce) {
    TTestLabel label;
    TKZVDimStyle& other = TKZVDimStyle::Create(label, true);
    TTestDimItem& a = *label.NewItem<TTestDimItem>();
    a.SetDimStyle(&label.ActiveDimStyle());
    TTestDimItem& b = *label.NewItem<TTestDimItem>();
    b.SetDimStyle(&other);
    // Both styles count as unchanged from here, so the later recalculation can come only from
    // SetExtSize.
    label.ResetDimStyles();
    label.CalcDimValues();
    EXPECT_EQ(a.CalcSizeCalls + b.CalcSizeCalls, 0);
    other.SetExtSize(7.0f);
    label.CalcDimValues();
    EXPECT_EQ(a.CalcSizeCalls, 0);
    EXPECT_EQ(b.CalcSizeCalls, 1);
    EXPECT_FALSE(other.Changed());
}

TEST(LabelDims, UnitChangeRewritesOnlyMeasuredArrowLines) {
    struct TArrow : TTestItem, IKZVMeasured {
        TArrow(TKZVBaseLabel& aOwner, bool aMeasure)
            : TTestItem(aOwner, TKZVItemType::itArrowLine), Measure(aMeasure) {}
        bool Measure;
        bool TextMeasure() override { return Measure; }
    };
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    auto& measured = static_cast<TArrow&>(*label.AdoptItem(std::make_unique<TArrow>(label, true)));
    auto& plain = static_cast<TArrow&>(*label.AdoptItem(std::make_unique<TArrow>(label, false)));
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    label.SetUnits(TKZVUnits::unCM);
    EXPECT_EQ(measured.CalcSizeCalls, 1);
    EXPECT_EQ(plain.CalcSizeCalls, 0);
    EXPECT_EQ(editor.Codes, (std::vector<int>{static_cast<int>(TKZVChangeCode::ccUnits),
                                              static_cast<int>(TKZVChangeCode::ccRepaint)}));
}
