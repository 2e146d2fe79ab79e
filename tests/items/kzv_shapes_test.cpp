/*
 * Checks drawing items on a throwaway label: each test builds a TBenchLabel, adds fake items to
 * it, sets their points in micrometres and compares what the items report with numbers worked out
 * by hand. Limits are probed by writing a value through a setter and reading it back, as later
 * limits can depend on values set earlier. The undo checks clear the history after the item is set
 * up, so that just the change under test is counted. CheckUndo runs the same record, undo and redo
 * path for several item types from small tables of lambdas.
 */
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_dimstyle.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// Snaps, setter limits, point insertion, centres and undo of the lines and shapes.

namespace {

// Every snap of the kind found while the cursor sweeps the item's neighbourhood, in the order met.
std::vector<TKZVPto> SnapsAt(TKZVBaseItem& aItem, TKZVSnap aSnap, const std::vector<TKZVPto>& aCursors) {
    std::vector<TKZVPto> found;
    // A cursor without a snap adds nothing, so the result can be shorter than aCursors and its
    // order is that of the cursors, not of the item's points. The tolerance is 300 micrometres.
    for (const TKZVPto& c : aCursors) {
        TKZVRef ref{};
        if (aItem.SnapPoint(300, aSnap, c.bX, c.bY, ref)) found.push_back({ref.bX, ref.bY});
    }
    return found;
}

TEST(ShapeSnaps, RectangleCornersOnlyWhileSquare) {
    TBenchLabel label;
    auto& rect = *label.NewItem<TFakeRectangle>();
    SetPoints(rect, {{20 * mm, 20 * mm}, {80 * mm, 60 * mm}});
    // The first cursor is 200 off in X and 300 off in Y, about 360 in a straight line, yet it has
    // to find the corner. The tolerance of 300 therefore applies to each axis by itself, its limit
    // included.
    const std::vector<TKZVPto> cursors = {{20 * mm + 200, 20 * mm - 300},
                                          {20 * mm, 60 * mm},
                                          {80 * mm, 60 * mm + 300},
                                          {80 * mm, 20 * mm},
                                          {50 * mm, 40 * mm}};
    const std::vector<TKZVPto> corners = {
        {20 * mm, 20 * mm}, {20 * mm, 60 * mm}, {80 * mm, 60 * mm}, {80 * mm, 20 * mm}};
    EXPECT_EQ(SnapsAt(rect, TKZVSnap::snEnd, cursors), corners);
    EXPECT_EQ(SnapsAt(rect, TKZVSnap::snCenter, cursors), (std::vector<TKZVPto>{{50 * mm, 40 * mm}}));
    const std::vector<TKZVPto> middles = {
        {50 * mm, 20 * mm}, {50 * mm, 60 * mm}, {20 * mm, 40 * mm}, {80 * mm, 40 * mm}};
    EXPECT_EQ(SnapsAt(rect, TKZVSnap::snMiddle, middles), middles);
    // One micrometre of rounding is enough to take away the corner snaps, since the corners are
    // then no longer on the outline.
    rect.SetBaseRadio(1);
    EXPECT_TRUE(SnapsAt(rect, TKZVSnap::snEnd, cursors).empty());
}

TEST(ShapeSnaps, PolylineVerticesAndMiddlesInOrder) {
    TBenchLabel label;
    auto& line = MakeChain<TFakePolyLine>(label, {{0, 0}, {40 * mm, 0}, {40 * mm, 40 * mm}});
    // Each cursor lies near one candidate; the last near two (a vertex and a middle).
    const std::vector<TKZVPto> cursors = {{40 * mm, 40 * mm}, {20 * mm, 200}, {0, 0}, {40 * mm, 20 * mm}};
    EXPECT_EQ(SnapsAt(line, TKZVSnap::snEnd, cursors), (std::vector<TKZVPto>{{40 * mm, 40 * mm}, {0, 0}}));
    EXPECT_EQ(SnapsAt(line, TKZVSnap::snMiddle, cursors), (std::vector<TKZVPto>{{20 * mm, 0}, {40 * mm, 20 * mm}}));
    TKZVRef ref{};
    // The segments are shorter than the tolerance, so several candidates compete. At X 150 the
    // vertices 0, 200 and 400 are all within 300 and the one at 200 is nearest, but the order of
    // the points decides. The same goes for the middles 100 and 300 seen from 250.
    auto& shortLine = MakeChain<TFakePolyLine>(label, {{0, 0}, {200, 0}, {400, 0}});
    ASSERT_TRUE(shortLine.SnapPoint(300, TKZVSnap::snEnd, 150, 0, ref));
    EXPECT_EQ(ref.bX, 0);  // the first vertex within the tolerance wins
    ASSERT_TRUE(shortLine.SnapPoint(300, TKZVSnap::snMiddle, 250, 0, ref));
    EXPECT_EQ(ref.bX, 100);
}

TEST(ShapeLimits, TerminatorSizes) {
    TBenchLabel label;
    auto& line = MakeChain<TFakePolyLine>(label, {{0, 0}, {10 * mm, 0}});
    // Each pair is the value set and the value read back. 0.5004 mm is 500.4 micrometres and comes
    // back as 500, because sizes are held in whole micrometres; 0.2 is raised to the lower limit
    // of 0.5.
    ExpectClamps([&](float v) { line.SetSizeFrom(v); }, [&] { return line.SizeFrom(); },
                 {{0.2f, 0.5f}, {0.5004f, 0.5f}, {3.25f, 3.25f}, {0.4996f, 0.5f}});
    auto& curve = MakeChain<TFakeBezier>(label, {{0, 0}, {10 * mm, 0}});
    curve.SetSizeTo(0.2f);
    EXPECT_EQ(curve.BaseSizeTo(), 500);
    auto& arrow = *label.NewItem<TFakeArrowLine>();
    ExpectClamps([&](float v) { arrow.SetFontHeight(v); }, [&] { return arrow.GetFontHeight(); }, {{0.5f, 1}, {2, 2}});
}

TEST(ShapeLimits, SectorAngles) {
    TBenchLabel label;
    auto& sector = *label.NewItem<TFakeSector>();
    // The range is lopsided: 360 is kept at the upper end, while the lower end stops at -359. The
    // last pair leaves the start at -90 for the sweep checks that follow.
    ExpectClamps([&](float v) { sector.SetStartAngle(v); }, [&] { return sector.StartAngle(); },
                 {{400, 360}, {-500, -359}, {-90, -90}});
    // The largest sweep depends on the start in force. With the start still at -90, 300 is cut to
    // 360 - 90 = 270, while 200 fits and stays.
    ExpectClamps([&](float v) { sector.SetSweepAngle(v); }, [&] { return sector.SweepAngle(); },
                 {{300, 270}, {-5, 0}, {200, 200}});
    sector.SetStartAngle(30);
    // Turning the item leaves the stored start at 30; the quarter turn shows up just in the
    // calculated start, 30 - 90 = -60.
    sector.RotateLeft();
    EXPECT_FLOAT_EQ(sector.CalcStart(), -60);
    EXPECT_FLOAT_EQ(sector.StartAngle(), 30);
}

TEST(ShapeLimits, RectangleRadiusAtMostHalfTheHeight) {
    TBenchLabel label;
    auto& rect = *label.NewItem<TFakeRectangle>();
    SetPoints(rect, {{0, 0}, {50 * mm, 20 * mm}});
    // Creating the item and setting its points must not count, or the check for a single undo step
    // below would fail.
    label.Clear({TKZVClear::cleUndoRedo}, false);
    ExpectClamps([&](float v) { rect.SetRadio(v); }, [&] { return rect.Radio(); }, {{15, 10}, {4, 4}});
    EXPECT_EQ(label.UndoCount(), 1);  // the second change joins the first
    label.Undo();
    EXPECT_EQ(rect.GetBaseRadio(), 0);
    // Redo brings back the last radius of the joined step, 4 mm. Setting 4 again changes nothing
    // and so must not add a second step.
    label.Redo();
    rect.SetRadio(4);
    EXPECT_EQ(label.UndoCount(), 1);
    rect.SetBaseRadio(30000);  // micrometres are not limited
    EXPECT_EQ(rect.GetBaseRadio(), 30000);
}

TEST(ShapeLimits, SectorCentreStaysOnTheScaledLabel) {
    TBenchLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    // At a drawing scale of 2 the 100 x 80 mm label covers 200 x 160 mm of drawing. The sector has
    // a radius of 10 mm, so its centre may go no further than 200 - 10 = 190 in X and no nearer
    // the top than 10 in Y. The 150 lies beyond the unscaled width and must still be accepted.
    label.Measure().SetLabelSizeMM(100, 80);
    label.Measure().SetDrawScale(2);
    auto& sector = *label.NewItem<TFakeSector>();
    SetPoints(sector, {{0, 0}, {20 * mm, 20 * mm}});
    sector.SetCenterX(150);
    EXPECT_EQ(sector.BaseCenterX(), 150 * mm);
    sector.SetCenterX(199);
    EXPECT_EQ(sector.BaseCenterX(), 190 * mm);
    sector.SetCenterY(3);
    EXPECT_EQ(sector.BaseCenterY(), 10 * mm);
}

TEST(ShapeLimits, EllipseWithReversedPointsCachesItsRadii) {
    TBenchLabel label;
    label.Measure().SetLabelSizeMM(300, 300);
    auto& ellipse = *label.NewItem<TFakeEllipse>();
    // The first point is the lower right one, so the differences are negative; the radii must
    // still be positive, 80 / 2 = 40 and 40 / 2 = 20 mm. Moving the centre afterwards relies on
    // them: 10 is pushed to 40, one radius from the edge.
    SetPoints(ellipse, {{140 * mm, 120 * mm}, {60 * mm, 80 * mm}});
    EXPECT_EQ(ellipse.BaseRadioX(), 40 * mm);
    EXPECT_EQ(ellipse.BaseRadioY(), 20 * mm);
    EXPECT_EQ(ellipse.BaseCenterX(), 100 * mm);
    ellipse.SetCenterX(10);  // against the left edge
    EXPECT_EQ(ellipse.BaseCenterX(), 40 * mm);
    EXPECT_EQ(SvgOf(ellipse).toStdString(),
              R"(<ellipse cx="40" cy="100" rx="40" ry="20"  fill="#FFFFFF"  stroke="#000000" stroke-width="0.1"/>)");
}

// Insertion splits the segment under the point, measured to the segment itself.
TEST(ShapePoints, InsertionSplitsTheSegmentUnderThePoint) {
    struct Case {
        const char* name;
        std::function<TKZVBaseItem&(TBenchLabel&)> make;
        int64_t x, y;
        int32_t at;  // the new point's index; 0 for none
    };
    const auto square = [](auto& l) -> TKZVBaseItem& {
        return MakeChain<TFakePolygon>(l, {{0, 0}, {40 * mm, 0}, {40 * mm, 40 * mm}, {0, 40 * mm}});
    };
    const auto open = [](auto& l) -> TKZVBaseItem& {
        return MakeChain<TFakePolyLine>(l, {{0, 0}, {40 * mm, 0}, {40 * mm, 40 * mm}, {80 * mm, 40 * mm}});
    };
    // Points are numbered from 1, and a new one takes the place after the start of its segment.
    // The closing edge of the square runs from point 4 back to point 1, so its new point becomes
    // the fifth. The point at (60, 0) lies on the first segment's line but 20 mm past its end,
    // which would be a hit if the distance were taken to the endless line.
    const Case cases[] = {
        {"polyline, second segment", open, 40 * mm + 100, 20 * mm, 3},
        {"polyline, beyond the first segment's end", open, 60 * mm, 0, 0},
        {"polyline, nowhere", open, 20 * mm, 20 * mm, 0},
        {"polygon, closing edge", square, 100, 20 * mm, 5},
        {"polygon, first edge", square, 20 * mm, 100, 2},
        {"Bezier, second segment line",
         [](auto& l) -> TKZVBaseItem& {
             return MakeChain<TFakeBezier>(l, {{0, 0}, {40 * mm, 0}, {40 * mm, 40 * mm}, {80 * mm, 40 * mm}});
         },
         40 * mm, 10 * mm, 3},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TKZVBaseItem& item = c.make(label);
        const int32_t before = item.NumPoints();
        EXPECT_EQ(item.InsertPoint(c.x, c.y, 500), c.at != 0) << c.name;
        EXPECT_EQ(item.NumPoints(), before + (c.at != 0 ? 1 : 0)) << c.name;
        if (c.at != 0) {
            // The new point keeps the given coordinates and is not moved onto the segment: the
            // first case stays 100 micrometres to the right of the line.
            EXPECT_EQ(item.GetPoint(c.at), (TKZVPto{c.x, c.y})) << c.name;
        }
    }
}

TEST(ShapePoints, ARepeatedPointIsASegmentOfNoLength) {
    TBenchLabel label;
    auto& line = MakeChain<TFakePolyLine>(label, {{10 * mm, 10 * mm}, {10 * mm, 10 * mm}, {50 * mm, 10 * mm}});
    // The first segment has no direction, so projecting onto it would divide by zero. The first
    // probe is 300 from the line and inside the tolerance of 500; the second is 600 away and about
    // 670 from the doubled point, so neither segment may claim it.
    EXPECT_TRUE(line.IsPointIn(500, 10 * mm + 300, 10 * mm + 300));
    EXPECT_FALSE(line.IsPointIn(500, 10 * mm + 300, 10 * mm + 600));
}

TEST(ShapePoints, CentresOfLargeChainsAreSummedWide) {
    TBenchLabel label;
    // 2 to the power of 38 is far outside 32 bits, so a sum or a result held in an int would be
    // wrong. The offsets are small to show lost digits: 3000 / 3 gives exactly 1000 above far.
    constexpr int64_t far = int64_t{1} << 38;
    auto& polygon = MakeChain<TFakePolygon>(label, {{far, far}, {far + 3000, far}, {far, far + 3000}});
    EXPECT_EQ(polygon.CenterPoint().X, far + 1000);
    EXPECT_EQ(polygon.CenterPoint().Y, far + 1000);
    auto& curve = MakeChain<TFakeBezier>(label, {{far, 0}, {far, 0}, {far, 0}, {far, 4}});
    EXPECT_EQ(curve.CenterPoint().X, far);
    EXPECT_EQ(curve.CenterPoint().Y, 1);
    // The mean is cut, not rounded: 11 / 3 is 3.67 and gives 3.
    auto& triangle = MakeChain<TFakePolygon>(label, {{0, 0}, {10, 0}, {0, 11}});
    EXPECT_EQ(triangle.CenterPoint().X, 3);
    EXPECT_EQ(triangle.CenterPoint().Y, 3);
}

// Recorded setters: the command and index each records, undone and redone.
template <typename Item>
struct ShapeUndoCase {
    const char* name;
    int32_t kind;
    uint16_t index;
    std::function<void(Item&)> set;
    std::function<TKZVUndoValue(Item&)> get;
};

template <typename Item>
void CheckUndo(std::initializer_list<ShapeUndoCase<Item>> aCases) {
    for (const ShapeUndoCase<Item>& c : aCases) {
        TBenchLabel label;
        Item& item = *label.NewItem<Item>();
        SetPoints(item, {{10 * mm, 10 * mm}, {50 * mm, 50 * mm}});
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const TKZVUndoValue before = c.get(item);
        c.set(item);
        const TKZVUndoValue after = c.get(item);
        // A setter that leaves the default as it was would make the undo and redo checks below
        // pass without proving anything.
        ASSERT_NE(before, after) << c.name;
        ASSERT_EQ(label.UndoCount(), 1) << c.name;
        EXPECT_EQ(label.UndoTop()->Kind(), c.kind) << c.name;
        EXPECT_EQ(label.UndoTop()->Idx(), c.index) << c.name;
        label.Undo();
        EXPECT_EQ(c.get(item), before) << c.name;
        label.Redo();
        EXPECT_EQ(c.get(item), after) << c.name;
    }
}

constexpr int32_t kEnum = TKZVEnumValueCmd::kKind;
const auto kDashed = [](auto& i) { i.SetLineType(TKZLineType::ii22); };
const auto kLineType = [](auto& i) { return TKZVUndoValue(static_cast<int32_t>(i.LineType())); };

// The same call has to record index 2 for an arc and 3 for an arrow line, but 0 for the others, so
// the numbers belong to the item type and cannot be shared.
TEST(ShapeUndo, LineTypesRecordTheirOwnIndex) {
    CheckUndo<TFakeLine>({{"line", kEnum, 0, kDashed, kLineType}});
    CheckUndo<TFakeArc>({{"arc", kEnum, 2, kDashed, kLineType}});
    CheckUndo<TFakeArrowLine>({{"arrow line", kEnum, 3, kDashed, kLineType}});
    CheckUndo<TFakeRectangle>({{"rectangle", kEnum, 0, kDashed, kLineType}});
    CheckUndo<TFakeEllipse>({{"ellipse", kEnum, 0, kDashed, kLineType}});
    CheckUndo<TFakeSector>({{"sector", kEnum, 0, kDashed, kLineType}});
}

TEST(ShapeUndo, RadiiAndLettering) {
    using R = ShapeUndoCase<TFakeRectangle>;
    CheckUndo<TFakeRectangle>({R{"corner radius", TKZVBaseValueCmd::kKind, 2, [](auto& i) { i.SetBaseRadio(1500); },
                                 [](auto& i) { return TKZVUndoValue(i.GetBaseRadio()); }}});
    using A = ShapeUndoCase<TFakeArrowLine>;
    CheckUndo<TFakeArrowLine>({
        A{"font name", TKZVTxtCmd::kKind, 1, [](auto& i) { i.SetFontName(QStringLiteral("Courier")); },
          [](auto& i) { return TKZVUndoValue(i.GetFontName()); }},
        A{"font colour", TKZVColorCmd::kKind, 3, [](auto& i) { i.SetFontColor(0xFF112233); },
          [](auto& i) { return TKZVUndoValue(i.GetFontColor()); }},
        A{"bold", TKZVBoolCmd::kKind, 2, [](auto& i) { i.SetBold(true); },
          [](auto& i) { return TKZVUndoValue(i.GetBold()); }},
        A{"italic", TKZVBoolCmd::kKind, 3, [](auto& i) { i.SetItalic(true); },
          [](auto& i) { return TKZVUndoValue(i.GetItalic()); }},
        A{"underline", TKZVBoolCmd::kKind, 4, [](auto& i) { i.SetUnderline(true); },
          [](auto& i) { return TKZVUndoValue(i.GetUnderline()); }},
    });
}

TEST(ShapeUndo, PolylinesAndPolygonsRecordTheirLineType) {
    for (int pass = 0; pass < 3; ++pass) {
        TBenchLabel label;
        TKZVBaseItem* item = nullptr;
        if (pass == 0) item = &MakeChain<TFakePolyLine>(label, {{0, 0}, {10, 10}});
        if (pass == 1) item = &MakeChain<TFakePolygon>(label, {{0, 0}, {10, 10}});
        if (pass == 2) item = &MakeChain<TFakeBezier>(label, {{0, 0}, {10, 10}});
        label.Clear({TKZVClear::cleUndoRedo}, false);
        // The base item has no line type of its own here; the cast goes across from it to the
        // style interface that the three chain types implement.
        auto* style = dynamic_cast<IKZVStyle*>(item);
        style->SetLineType(TKZLineType::ii41);
        ASSERT_EQ(label.UndoCount(), 1);
        EXPECT_EQ(label.UndoTop()->Idx(), pass == 0 ? 1 : 0);
        label.Undo();
        EXPECT_EQ(style->GetLineType(), TKZLineType::iiSolid);
    }
}

}  // namespace

namespace {

// A slice about (100, 100) mm of radius 50 mm from 300 to 60 degrees: it bulges past 0 degrees.
TFakeSector& SliceOverZero(TBenchLabel& aLabel) {
    aLabel.Measure().SetLabelSizeMM(300, 300);
    auto& sector = *aLabel.NewItem<TFakeSector>();
    SetPoints(sector, {{50 * mm, 50 * mm}, {150 * mm, 150 * mm}});
    // The start goes in first because the sweep is limited by it. -60 plus 120 ends at 60, so the
    // slice crosses 0 degrees.
    sector.SetStartAngle(-60);
    sector.SetSweepAngle(120);
    return sector;
}

TEST(ShapeSectors, UnionBoundsTakeTheBulgeOfTheArc) {
    TBenchLabel label;
    auto& sector = SliceOverZero(label);
    // -1 marks bounds that hold nothing yet; otherwise minX would stay at -1 instead of becoming
    // 100 mm. Both ends of the arc lie at X 100 + 50 x cos 60 = 125, so the 150 can come just from
    // the arc itself.
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    sector.UnionBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 100 * mm);  // the centre
    EXPECT_EQ(maxX, 150 * mm);  // the point at 0 degrees
    EXPECT_EQ(minY, 56699);     // 50 mm x sin 60 degrees above the centre
    EXPECT_EQ(maxY, 143301);
    // With the start still at -60 this sweep cannot reach a full turn, which is why it is set
    // again once the start is 0.
    sector.SetSweepAngle(360);
    sector.SetStartAngle(0);
    sector.SetSweepAngle(360);
    minX = maxX = minY = maxY = -1;
    sector.UnionBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, 50 * mm);
    EXPECT_EQ(maxY, 150 * mm);
}

TEST(ShapeSectors, TouchingBandsSelectWhenTheyMeetTheDisc) {
    TBenchLabel label;
    auto& sector = SliceOverZero(label);
    EXPECT_TRUE(sector.IsInRect(TKZVRect::Create(90 * mm, 0, 110 * mm, 200 * mm), true));
    // This rectangle overlaps the square around the circle, which begins at (50, 50), but its
    // corner (60, 60) is about 56.6 mm from the centre and the radius is 50. A test on the bounds
    // alone would select it.
    EXPECT_FALSE(sector.IsInRect(TKZVRect::Create(0, 0, 60 * mm, 60 * mm), true));
    EXPECT_TRUE(sector.IsInRect(TKZVRect::Create(0, 0, 200 * mm, 200 * mm), false));
}

}  // namespace
