#include "core/kzv_rect.h"

#include <gtest/gtest.h>

namespace {
TKZVRect R(int64_t l, int64_t t, int64_t r, int64_t b) { return TKZVRect::Create(l, t, r, b); }
}  // namespace

TEST(TKZVRect, SizeAndEmptiness) {
    TKZVRect r = TKZVRect::Create(TKZVPto64{10, 20}, 30, 40);
    EXPECT_EQ(r, R(10, 20, 40, 60));
    EXPECT_EQ(r.GetWidth(), 30);
    EXPECT_EQ(r.GetHeight(), 40);
    r.SetWidth(5);
    r.SetHeight(0);
    EXPECT_EQ(r, R(10, 20, 15, 20));
    EXPECT_TRUE(r.IsEmpty());
    EXPECT_TRUE(TKZVRect::Empty().IsEmpty());
    EXPECT_EQ(r.TopLeft(), (TKZVPto64{10, 20}));
    EXPECT_EQ(r.BottomRight(), (TKZVPto64{15, 20}));
}

TEST(TKZVRect, NormalizeSwapsReversedEdges) {
    TKZVRect r = R(40, 60, 10, 20);
    EXPECT_TRUE(r.IsEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, R(10, 20, 40, 60));
}

TEST(TKZVRect, ContainsExcludesRightAndBottomEdges) {
    const TKZVRect r = R(0, 0, 10, 10);
    struct Case {
        int64_t x, y;
        bool inside;
    };
    const Case cases[] = {{0, 0, true}, {9, 9, true}, {10, 5, false}, {5, 10, false}, {-1, 5, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(r.Contains(TKZVPto64{c.x, c.y}), c.inside);
    }
}

TEST(TKZVRect, OffsetAndInflate) {
    TKZVRect r = R(0, 0, 10, 10);
    r.Offset(5, -5);
    EXPECT_EQ(r, R(5, -5, 15, 5));
    r.Inflate(1, 2);
    EXPECT_EQ(r, R(4, -7, 16, 7));
    r.Inflate(1, 2, 3, 4);
    EXPECT_EQ(r, R(3, -9, 19, 11));
}

TEST(TKZVRect, IntersectionOfTouchingRectanglesIsAllZero) {
    struct Case {
        TKZVRect a, b, expected;
        bool nonEmpty;
    };
    const Case cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 20, 20), R(5, 5, 10, 10), true},
        {R(0, 0, 10, 10), R(10, 0, 20, 10), R(0, 0, 0, 0), false},  // touching edges
        {R(0, 0, 10, 10), R(20, 20, 30, 30), R(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        TKZVRect out = R(1, 1, 1, 1);
        EXPECT_EQ(TKZVRect::IntersectRect(out, c.a, c.b), c.nonEmpty);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(c.a * c.b, c.expected);
        EXPECT_EQ(c.a.IntersectsWith(c.b), c.nonEmpty);
        TKZVRect inPlace = c.a;
        inPlace.Intersect(c.b);
        EXPECT_EQ(inPlace, c.expected);
    }
}

TEST(TKZVRect, UnionIgnoresAnEmptySecondRectangle) {
    struct Case {
        TKZVRect a, b, expected;
        bool nonEmpty;
    };
    const Case cases[] = {
        {R(0, 0, 10, 10), R(5, 5, 20, 20), R(0, 0, 20, 20), true},
        {R(0, 0, 10, 10), R(50, 50, 50, 60), R(0, 0, 10, 10), true},  // empty R2 takes no part
        {R(5, 5, 5, 5), R(0, 0, 10, 10), R(0, 0, 10, 10), true},      // empty R1 still takes part
        {R(-5, -5, -5, -5), R(0, 0, 10, 10), R(-5, -5, 10, 10), true},
        {R(3, 3, 3, 3), R(7, 7, 7, 9), R(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        TKZVRect out;
        EXPECT_EQ(TKZVRect::UnionRect(out, c.a, c.b), c.nonEmpty);
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(c.a + c.b, c.expected);
        TKZVRect inPlace = c.a;
        inPlace.Union(c.b);
        EXPECT_EQ(inPlace, c.expected);
    }
}
