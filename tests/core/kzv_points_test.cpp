#include "core/kzv_points.h"
#include "core/kzv_units.h"

#include <gtest/gtest.h>

#include <numbers>

TEST(TKZVPto, DefinesAndMovesInUnitsRounded) {
    const TKZVPto p = TKZVPto::Define(1, 0.0625f, TKZVUnits::unINCH);
    EXPECT_EQ(p, TKZVPto::DefineBase(25400, 1588));  // 1587.5 -> 1588
    TKZVPto q = TKZVPto::DefineBase(100, 200);
    q.Move(0.0625f, 0.1875f, TKZVUnits::unMM);
    EXPECT_EQ(q, TKZVPto::DefineBase(162, 388));
    q.BaseMove(-162, 12);
    EXPECT_EQ(q, TKZVPto::DefineBase(0, 400));
    q.SetX(2.5f, TKZVUnits::unCM);
    q.SetY(1, TKZVUnits::unYd);
    EXPECT_EQ(q, TKZVPto::DefineBase(25000, 914400));
    EXPECT_FLOAT_EQ(q.GetX(TKZVUnits::unCM), 2.5f);
    EXPECT_FLOAT_EQ(q.GetY(TKZVUnits::unFt), 3.0f);
    q.Reset();
    EXPECT_EQ(q, TKZVPto{});
}

TEST(TKZVPto, UnitOrdinalOutsideTheEnumerationChangesNothing) {
    const auto bad = static_cast<TKZVUnits>(9);
    TKZVPto p = TKZVPto::DefineBase(5, 6);
    p.SetValues(1, 2, bad);
    p.Move(1, 2, bad);
    EXPECT_EQ(p, TKZVPto::DefineBase(5, 6));
    EXPECT_EQ(p.GetX(bad), 0.0f);
    EXPECT_EQ(KZVUnitName(bad, false), QString());
}

TEST(TKZVPto, SetsFromPixelsAtAResolution) {
    TKZVPto p;
    p.SetDpIBaseX(300, 300);
    p.SetDpIBaseY(1, 96);  // 264.58 -> 265
    EXPECT_EQ(p, TKZVPto::DefineBase(25400, 265));
}

TEST(TKZVBPoint, OperatorsWorkOnCoordinatesAndLeaveValidityAlone) {
    const TKZVBPoint a = TKZVBPoint::Valid(10, 20);
    const TKZVBPoint b = TKZVBPoint::Valid(3, 5);
    EXPECT_TRUE(a.IsValid);
    EXPECT_FALSE(TKZVBPoint::InValid().IsValid);
    struct Case {
        TKZVBPoint result;
        int64_t x, y;
    };
    const Case cases[] = {
        {a + b, 13, 25},   {a - b, 7, 15},  {-a, -10, -20}, {a * 0.25f, 2, 5},  // 2.5 -> 2, 5
        {0.15f * a, 2, 3},                                                      // 1.5 -> 2, 3.0 -> 3
        {a / 4, 2, 5},     {a / 0, 10, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result.X, c.x);
        EXPECT_EQ(c.result.Y, c.y);
        EXPECT_FALSE(c.result.IsValid);
    }
    TKZVBPoint d = a;
    d.Define(1, 2);
    EXPECT_TRUE(d.IsValid);
    EXPECT_TRUE(d == TKZVBPoint(QPoint(1, 2)));
    EXPECT_TRUE(a != b);
    EXPECT_EQ(a.Define(TKZVUnits::unINCH), TKZVPto::DefineBase(10, 20));
}

TEST(TKZVPto64, PointOperations) {
    TKZVPto64 p;
    p.Create(3, 4);
    EXPECT_DOUBLE_EQ(p.Distance(TKZVPto64::Zero()), 5.0);
    EXPECT_FLOAT_EQ(p.Angle({3, 0}), static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(p.Add({1, 1}), (TKZVPto64{4, 5}));
    EXPECT_EQ(p.Subtract({1, 1}), (TKZVPto64{2, 3}));
    EXPECT_EQ(p, (TKZVPto64{3, 4}));
    p.Offset(TKZVPto64{-3, -4});
    EXPECT_TRUE(p.IsZero());
    EXPECT_TRUE(TKZVPto64::PointInCircle({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(TKZVPto64::PointInCircle({3, 4}, {0, 0}, 4));
}

TEST(TKZVBase, ReadsMillimetresAtADrawingScale) {
    const TKZVBase b = TKZVBase::Create(50000, -25000);
    EXPECT_FLOAT_EQ(b.MMX(1), 50.0f);
    EXPECT_FLOAT_EQ(b.MMX(50), 1.0f);
    EXPECT_FLOAT_EQ(b.MMY(10), -2.5f);
}
