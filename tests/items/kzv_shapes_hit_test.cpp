/*
 * Asks shapes and lines whether a point touches them, mostly just within and just beyond the
 * distance that still counts. A table row holds a function that makes the item, a point and the
 * expected answer; the loop gives each row a fresh label, makes the item in it and calls IsPointIn
 * with one shared tolerance. Coordinates are thousandths of a millimetre, so 135355 is 135.355 mm.
 * The closed shapes start out filled, and Unfilled leaves only their outline to be hit.
 */
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

// One table of hit tests over the lines and shapes, at the limits of their tolerance.

namespace {

// Half a millimetre, in the same units as the coordinates.
constexpr int32_t kTol = 500;

template <typename Item>
Item& Shape(TBenchLabel& aLabel, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    // The item is made by the label, so the reference must not be used after aLabel is gone.
    auto& item = *aLabel.NewItem<Item>();
    SetPoints(item, aPoints);
    return item;
}

// Returns the concrete type, so that it can wrap a maker inside a single return statement.
template <typename Item>
Item& Unfilled(Item& aItem) {
    aItem.SetFilled(false);
    return aItem;
}

// A circle of radius 60 mm about (100, 100) mm.
TFakeCircle& Circle60(TBenchLabel& l) { return Shape<TFakeCircle>(l, {{40 * mm, 40 * mm}, {160 * mm, 160 * mm}}); }

// An L: its first side, extended, passes (70, 0) mm outside the shape.
template <typename Item>
Item& LShape(TBenchLabel& l) {
    // The last point is not the first one again: the polygon closes itself along x = 0, while the
    // polyline stays open there.
    return MakeChain<Item>(
        l, {{0, 0}, {40 * mm, 0}, {40 * mm, 40 * mm}, {100 * mm, 40 * mm}, {100 * mm, 100 * mm}, {0, 100 * mm}});
}

// A quarter slice about (100, 100) mm of radius 50 mm, from 0 to 90 degrees.
TFakeSector& Quarter(TBenchLabel& l) {
    auto& sector = Shape<TFakeSector>(l, {{50 * mm, 50 * mm}, {150 * mm, 150 * mm}});
    // Degrees here, growing from +x towards +y. The middle of the slice's arc is thus (135355,
    // 135355), and the opposite point (64645, 64645) is on the circle but outside the slice.
    sector.SetSweepAngle(90);
    return sector;
}

struct HitCase {
    const char* name;
    // Returns a reference to the base class. The lambdas below spell out that return type because
    // a deduced one would drop the reference and return a copy.
    std::function<TKZVBaseItem&(TBenchLabel&)> make;
    int64_t x, y;
    bool hit;
};

TEST(ShapeHits, EachShapeAtItsLimits) {
    // The circle's limit is inclusive: (36300, 48400) from the centre is 60500 long, exactly
    // radius plus tolerance, and hits. A distance of 59499 is one unit short of radius minus
    // tolerance and misses.
    const HitCase cases[] = {
        // circle
        {"circle filled, 50 mm on the diagonal", Circle60, 135355, 135355, true},
        {"circle filled, 61 mm on the diagonal", Circle60, 143134, 143134, false},
        {"circle outline, r + t", [](auto& l) -> TKZVBaseItem& { return Unfilled(Circle60(l)); }, 136300, 148400, true},
        {"circle outline, r - t - 1", [](auto& l) -> TKZVBaseItem& { return Unfilled(Circle60(l)); }, 159499, 100000,
         false},
        // rectangle: the band of pen and tolerance along the edges
        {"rectangle outline, on the band",
         [](auto& l) -> TKZVBaseItem& {
             // The band reaches less than 600 inwards from the edge, 100 more than the tolerance
             // alone: 599 hits and 600 misses.
             return Unfilled(Shape<TFakeRectangle>(l, {{20 * mm, 20 * mm}, {80 * mm, 60 * mm}}));
         },
         20 * mm + 599, 40 * mm, true},
        {"rectangle outline, inside the band",
         [](auto& l) -> TKZVBaseItem& {
             return Unfilled(Shape<TFakeRectangle>(l, {{20 * mm, 20 * mm}, {80 * mm, 60 * mm}}));
         },
         20 * mm + 600, 40 * mm, false},
        {"rectangle filled, middle",
         [](auto& l) -> TKZVBaseItem& {
             return Shape<TFakeRectangle>(l, {{20 * mm, 20 * mm}, {80 * mm, 60 * mm}});
         },
         50 * mm, 40 * mm, true},
        // ellipse of radii 40 and 20 mm about (100, 100) mm, either way round
        {"ellipse outline, on the ring",
         [](auto& l) -> TKZVBaseItem& {
             // On the long axis the ring is narrower than kTol: 200 inside the end of the axis
             // hits, 300 inside misses.
             return Unfilled(Shape<TFakeEllipse>(l, {{60 * mm, 80 * mm}, {140 * mm, 120 * mm}}));
         },
         140 * mm - 200, 100 * mm, true},
        {"ellipse outline, inside the ring",
         [](auto& l) -> TKZVBaseItem& {
             return Unfilled(Shape<TFakeEllipse>(l, {{60 * mm, 80 * mm}, {140 * mm, 120 * mm}}));
         },
         140 * mm - 300, 100 * mm, false},
        {"ellipse outline, reversed points",
         [](auto& l) -> TKZVBaseItem& {
             // Second corner before the first: the radii must come out the same as with ordered
             // corners.
             return Unfilled(Shape<TFakeEllipse>(l, {{140 * mm, 120 * mm}, {60 * mm, 80 * mm}}));
         },
         140 * mm - 200, 100 * mm, true},
        {"ellipse filled, reversed points, centre",
         [](auto& l) -> TKZVBaseItem& {
             return Shape<TFakeEllipse>(l, {{140 * mm, 120 * mm}, {60 * mm, 80 * mm}});
         },
         100 * mm, 100 * mm, true},
        {"ellipse filled, flat",
         [](auto& l) -> TKZVBaseItem& {
             // Both points have the same y, so one radius is zero; there is no inside, and even
             // the centre misses.
             return Shape<TFakeEllipse>(l, {{60 * mm, 100 * mm}, {140 * mm, 100 * mm}});
         },
         100 * mm, 100 * mm, false},
        // polygon: the fill shows its inside; an edge's extension is no edge
        {"polygon filled, inside", LShape<TFakePolygon>, 20 * mm, 80 * mm, true},
        {"polygon outline, inside", [](auto& l) -> TKZVBaseItem& { return Unfilled(LShape<TFakePolygon>(l)); }, 20 * mm,
         80 * mm, false},
        {"polygon outline, on the closing edge",
         [](auto& l) -> TKZVBaseItem& { return Unfilled(LShape<TFakePolygon>(l)); }, kTol, 50 * mm, true},
        {"polygon, on an edge's extension", LShape<TFakePolygon>, 70 * mm, 0, false},
        // polyline
        {"polyline, on the third edge", LShape<TFakePolyLine>, 70 * mm, 40 * mm + kTol, true},
        {"polyline, on an edge's extension", LShape<TFakePolyLine>, 70 * mm, 0, false},
        // Bezier curve: B(0.5) of (0, 0) (0, 100) (100, 100) (100, 0) mm is (50, 75) mm
        {"Bezier, mid-curve",
         [](auto& l) -> TKZVBaseItem& {
             // The point is 499 above the curve's y at its middle, one unit within the tolerance.
             return Unfilled(MakeChain<TFakeBezier>(l, {{0, 0}, {0, 100 * mm}, {100 * mm, 100 * mm}, {100 * mm, 0}}));
         },
         50 * mm, 75 * mm + kTol - 1, true},
        {"Bezier outline, on the chord",
         [](auto& l) -> TKZVBaseItem& {
             // The chord from (0, 0) to (100, 0) mm is no part of the outline, though the point is
             // exactly kTol from it.
             return Unfilled(MakeChain<TFakeBezier>(l, {{0, 0}, {0, 100 * mm}, {100 * mm, 100 * mm}, {100 * mm, 0}}));
         },
         50 * mm, kTol, false},
        {"Bezier filled, on the chord",
         [](auto& l) -> TKZVBaseItem& {
             // Filled, the same point hits, because it is inside the area between curve and chord.
             return MakeChain<TFakeBezier>(l, {{0, 0}, {0, 100 * mm}, {100 * mm, 100 * mm}, {100 * mm, 0}});
         },
         50 * mm, kTol, true},
        {"Bezier without a whole segment",
         [](auto& l) -> TKZVBaseItem& {
             // A cubic segment takes four points. With two there is no curve to hit, not even at
             // the first point itself.
             return Unfilled(MakeChain<TFakeBezier>(l, {{10 * mm, 10 * mm}, {90 * mm, 90 * mm}}));
         },
         10 * mm, 10 * mm, false},
        // sector: the slice, not the whole disc; its radii are part of the outline
        {"sector filled, in the slice", Quarter, 120 * mm, 120 * mm, true},
        {"sector filled, in the empty part", Quarter, 80 * mm, 80 * mm, false},
        {"sector outline, on a radius", [](auto& l) -> TKZVBaseItem& { return Unfilled(Quarter(l)); }, 125 * mm,
         100 * mm + kTol, true},
        {"sector outline, on the arc", [](auto& l) -> TKZVBaseItem& { return Unfilled(Quarter(l)); }, 135355, 135355,
         true},
        {"sector outline, on the circle outside the slice",
         [](auto& l) -> TKZVBaseItem& { return Unfilled(Quarter(l)); }, 64645, 64645, false},
        // lines
        {"line, at the tolerance",
         [](auto& l) -> TKZVBaseItem& {
             // The line is 100 mm long with its middle at (30, 40) mm. The offset (400, -300) is
             // at right angles to it and 500 long, exactly kTol.
             return Shape<TFakeLine>(l, {{0, 0}, {60 * mm, 80 * mm}});
         },
         30 * mm + 400, 40 * mm - 300, true},
        {"line, past the tolerance",
         [](auto& l) -> TKZVBaseItem& {
             // The same direction, but (404, -303) is 505 long and misses.
             return Shape<TFakeLine>(l, {{0, 0}, {60 * mm, 80 * mm}});
         },
         30 * mm + 404, 40 * mm - 303, false},
        {"arrow line, horizontal",
         [](auto& l) -> TKZVBaseItem& {
             // The two points span a box of no height, so a hit 400 off the line needs the
             // tolerance added to that box.
             return Shape<TFakeArrowLine>(l, {{0, 10 * mm}, {60 * mm, 10 * mm}});
         },
         30 * mm, 10 * mm + 400, true},
        // arc of radius 50 mm about (100, 100) mm, clockwise from 0 to 90 degrees
        {"arc, inside its angles",
         [](auto& l) -> TKZVBaseItem& {
             auto& arc = Shape<TFakeArc>(l, {{50 * mm, 50 * mm}, {150 * mm, 150 * mm}});
             // Radians, unlike the sector's degrees. The hit point is about 499 outside the circle
             // at 45 degrees, just within the tolerance.
             arc.SetEndAngle(std::numbers::pi / 2);
             return arc;
         },
         135355 + 353, 135355 + 353, true},
        {"arc, on the circle outside its angles",
         [](auto& l) -> TKZVBaseItem& {
             auto& arc = Shape<TFakeArc>(l, {{50 * mm, 50 * mm}, {150 * mm, 150 * mm}});
             // The point is exactly on the circle, but at 225 degrees, so only the angle check can
             // turn it down.
             arc.SetEndAngle(std::numbers::pi / 2);
             return arc;
         },
         64645, 64645, false},
    };
    for (const HitCase& c : cases) {
        TBenchLabel label;
        // Large enough to hold all the shapes of the table, which reach 160 mm at most.
        label.Measure().SetLabelSizeMM(300, 300);
        TKZVBaseItem& item = c.make(label);
        EXPECT_EQ(item.IsPointIn(kTol, c.x, c.y), c.hit) << c.name;
    }
}

// The four-argument IsPointIn takes the choice from its caller: the polygon is unfilled in all
// three calls, yet the flag alone turns the inside point into a hit.
TEST(ShapeHits, PolygonInsideCountsOnlyWhenAsked) {
    TBenchLabel label;
    auto& polygon = Unfilled(LShape<TFakePolygon>(label));
    EXPECT_TRUE(polygon.IsPointIn(kTol, true, 20 * mm, 80 * mm));
    EXPECT_FALSE(polygon.IsPointIn(kTol, false, 20 * mm, 80 * mm));
    // Within the bounding box but 20 mm from the nearest edge, so a test of the box alone would
    // fail here.
    EXPECT_FALSE(polygon.IsPointIn(kTol, true, 70 * mm, 20 * mm));  // in the notch
}

}  // namespace
