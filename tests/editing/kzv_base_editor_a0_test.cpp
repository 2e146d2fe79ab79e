/*
 * Drives the editor on a drawing whose width in micrometres does not fit a signed 32-bit integer.
 * A host sets the label up as an A0 sheet at 1:2000, and the tests play presses, drags and handle
 * grips into it, then compare item points exactly in micrometres. Selection points are read in
 * millimetres as floats, so those comparisons allow float rounding. Coordinates, distances or both
 * pass 2^31 in the gestures, so a 32-bit step in the arithmetic would show as a wrong point.
 */
#include "core/kzv_base_measure.h"
#include "tests/editing/editor_host.h"

#include <gtest/gtest.h>

using enum TKZVEdAction;
using enum TKZVMoveType;
using enum TKZVSelType;

namespace {

// Micrometres of a drawing of A0 landscape at 1:2000: past 2^31 on both axes' far side.
constexpr int64_t kA0Width = int64_t{1189000} * 2000;
constexpr int64_t kA0Height = int64_t{841000} * 2000;
// The width is 2'378'000'000, so items placed here have 78'000'000 of room before the right edge.
constexpr int64_t kFar = 2'300'000'000;  // beyond 2^31 = 2'147'483'648

// A host whose label is an A0 drawing at 1:2000.
struct TA0Host : TEditorHost {
    TA0Host() {
        label.SetEditorMode(TKZVEditorMode::emDrawing);
        label.Measure().SetLabelSizeMM(1189, 841);
        label.Measure().SetDrawScale(2000);
        Forget();
    }
};

}  // namespace

TEST(EditorA0, TheDrawingIsWiderThan32Bits) {
    TA0Host h;
    EXPECT_EQ(h.label.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true), kA0Width);
    EXPECT_EQ(h.label.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true), kA0Height);
}

TEST(EditorA0, ItemsAreMadeSelectedAndGiveTheirHandlesBeyond2To31) {
    TA0Host h;
    // The second press lies up and left of the first, so the points must come back ordered, with
    // the smaller corner as point 1.
    h.Play({Tool(eaRectangle), Press(kFar + 50'000'000, 900'000'000), Press(kFar, 800'000'000)});
    ASSERT_EQ(h.label.ItemsCount(), 1);
    EXPECT_EQ(PointsOf(*h.LastItem()), (TKZVPtoA{{kFar, 800'000'000}, {kFar + 50'000'000, 900'000'000}}));
    ASSERT_EQ(h.label.SelPointCount(), 9);
    const TKZSelectionValue nw = h.label.GetSelPoint(1);
    EXPECT_EQ(nw.SelType, stSizeRectNW);
    EXPECT_FLOAT_EQ(nw.X1, kFar / 1000.0f) << "millimetres";
    EXPECT_FLOAT_EQ(h.label.GetSelPoint(3).X1, float(kFar + 50'000'000) / 1000.0f);
    // The second press is 1000 inside the left edge and halfway down the rectangle.
    h.Play({Press(10, 10), Press(kFar + 1000, 850'000'000)});  // clears, then selects it again by a click
    EXPECT_EQ(h.label.SelectionCount(), 1);
}

TEST(EditorA0, GridMovesReachBeyond2To31) {
    TA0Host h;
    TKZVBaseItem* box = h.label.AddBaseRectangle(100'000'000, 100'000'000, 10'000'000, 10'000'000);
    // The press below hits the box's centre, so the drag moves it by 2'200'400'000: its left edge
    // would reach 2'300'400'000 and goes on to 2'301'000'000.
    h.label.SetSelection(box, TKZVItemState::isSelected);
    // a drag of 2.2e9 on a grid of 1e6: the first point lands on the next grid line past the move
    h.Play({Press(105'000'000, 105'000'000), Drag(2'305'400'000, 105'000'000, 1'000'000, 1'000'000), Release(0, 0)});
    EXPECT_EQ(box->GetPoint(1), (TKZVPto{2'301'000'000, 100'000'000}));
    // Here 400'000 past a grid line goes back to that line on both axes.
    EXPECT_TRUE(h.editor.MoveGridEditor(kFar + 1'400'000, 500'400'000, 1'000'000, 1'000'000));
    EXPECT_EQ(box->GetPoint(1), (TKZVPto{kFar + 1'000'000, 500'000'000}));
}

TEST(EditorA0, ARadiusDragFartherThan2To31StaysOnTheDrawing) {
    TA0Host h;
    const int64_t cx = 1'200'000'000, cy = kA0Height / 2;
    TKZVBaseItem* circle = h.label.AddBaseCircle(cx, cy, 1'000'000);
    h.label.SetSelection(circle, TKZVItemState::isSelected);
    // The pointer ends 2'700'000'000 from the centre. The centre has 1'200'000'000 to its left,
    // 1'178'000'000 to its right and 841'000'000 above and below, so the radius stops at
    // 841'000'000.
    h.Play({Handle(mtRadio, 2, cx + 1'000'000, cy), Drag(cx - 2'700'000'000, cy), Release(0, 0)});
    EXPECT_EQ(PointsOf(*circle), (TKZVPtoA{{cx - cy, 0}, {cx + cy, 2 * cy}})) << "the height limits it";
}

TEST(EditorA0, TrimsBeyond2To31CutThePressedSide) {
    TA0Host h;
    h.Line(kFar, 100'000'000, kFar, 900'000'000);
    TKZVBaseItem* target = h.Line(2'200'000'000, 500'000'000, 2'350'000'000, 500'000'000);
    h.Play({Tool(eaTrim), Press(kFar, 200'000'000)});
    ASSERT_EQ(h.label.SelPointCount(), 1);
    EXPECT_EQ(h.label.GetSelPoint(1).SelType, stRefLine);
    EXPECT_FLOAT_EQ(h.label.GetSelPoint(1).X1, kFar / 1000.0f);
    // The right click ends the picking of references. The press at 2'340'000'000 is right of the
    // crossing at kFar, so that side goes.
    h.Play({Right(0, 0), Press(2'340'000'000, 500'000'000)});
    EXPECT_EQ(PointsOf(*target), (TKZVPtoA{{2'200'000'000, 500'000'000}, {kFar, 500'000'000}}));
}

TEST(EditorA0, ExtendsAndJoinsFartherThan2To31MoveTheRightEnds) {
    struct Case {
        const char* name;
        TKZVEdAction action;
        std::vector<THostStep> picks;
        TKZVPtoA target;
    };
    // From the target's start at 1'000'000 to here is 2'376'000'000, more than 2^31.
    const int64_t x = kA0Width - 1'000'000;  // the reference line
    const Case cases[] = {
        {"extend",
         eaExtend,
         {Press(x, 200'000'000), Right(0, 0), Press(300'000'000, 500'000'000)},
         {{1'000'000, 500'000'000}, {x, 500'000'000}}},
        {"join",
         eaJoin,
         {Press(x, 200'000'000), Press(300'000'000, 500'000'000)},
         {{1'000'000, 500'000'000}, {x, 500'000'000}}},
    };
    for (const Case& c : cases) {
        // Both cases change the lines, so each starts from a new host.
        TA0Host h;
        TKZVBaseItem* ref = h.Line(x, 100'000'000, x, 900'000'000);
        TKZVBaseItem* target = h.Line(1'000'000, 500'000'000, 500'000'000, 500'000'000);
        h.Play({Tool(c.action)});
        h.Play(c.picks);
        EXPECT_EQ(PointsOf(*target), c.target) << c.name;
        if (c.action == eaJoin) {
            // The reference was pressed at y 200'000'000, above the corner at 500'000'000, so its
            // upper part remains.
            EXPECT_EQ(PointsOf(*ref), (TKZVPtoA{{x, 100'000'000}, {x, 500'000'000}})) << "the pressed side stays";
        }
    }
}
