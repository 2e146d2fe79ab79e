/*
 * Drives the editor's drawing state machine through TEdActions and checks its state, its stored
 * points and the two texts it writes into a TKZVSInfo. Choosing an action sets the starting state,
 * and each click may store a point and move on until edEnd. Some actions don't advance by clicks
 * alone: trimming, extending and equidistant copies wait for NextStep, links for AddLink, and open
 * figures such as polygons for SetLastAction. Since the calls are static, what one leaves behind
 * is the starting point of the next, and the order of calls within a test matters.
 */
#include "core/kzv_edactions.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/exceptions.h"

namespace {

using enum TKZVEdAction;
using enum TKZVEdState;

// The drawing state is process-wide: each test starts from a reset.
class EdActions : public testing::Test {
protected:
    void SetUp() override { TEdActions::Reset(info); }

    // One click, with the state and prompt expected after it has been handled.
    struct Click {
        int64_t x, y;
        TKZVEdState state;
        const char* prompt;
    };

    // Picks the action and replays the clicks, checking after each one. It fits only actions that
    // open with "Select first point"; a circle by radius opens with "Select center" and has to be
    // driven by hand.
    void Draw(TKZVEdAction action, const char* actionText, const std::vector<Click>& clicks) {
        TEdActions::SetCurAction(action, info);
        EXPECT_EQ(info.aAction, actionText);
        EXPECT_EQ(info.sState, "Select first point");
        for (const Click& c : clicks) {
            TEdActions::AddPoint(c.x, c.y, info);
            EXPECT_EQ(TEdActions::EdState(), c.state) << c.x << "," << c.y;
            EXPECT_EQ(info.aAction, actionText);
            EXPECT_EQ(info.sState, c.prompt) << c.x << "," << c.y;
        }
    }

    // Takes a snapshot of the stored points in order, so a test can compare the whole list at
    // once, including control points that were never clicked.
    std::vector<std::array<int64_t, 2>> Points() const {
        std::vector<std::array<int64_t, 2>> pts;
        for (int32_t i = 0; i < TEdActions::NumPoints(); ++i)
            pts.push_back({TEdActions::GetPointX(i), TEdActions::GetPointY(i)});
        return pts;
    }

    TKZVSInfo info;
};

TEST_F(EdActions, ResetSelectsWithPickPoint) {
    EXPECT_EQ(TEdActions::EdCurAction(), eaSelection);
    EXPECT_EQ(TEdActions::EdState(), edPickPoint);
    EXPECT_EQ(info.aAction, "Selection");
    EXPECT_EQ(info.sState, "Select point");
    EXPECT_EQ(TEdActions::NumPoints(), 0);
}

TEST_F(EdActions, LineTakesTwoClicks) {
    // The last prompt is still "Select second point" because edEnd has no prompt of its own and
    // leaves the earlier one standing.
    Draw(eaLine, "Draw Line", {{0, 0, edPickSecond, "Select second point"}, {100, 50, edEnd, "Select second point"}});
    EXPECT_EQ(Points(), (std::vector<std::array<int64_t, 2>>{{0, 0}, {100, 50}}));
    EXPECT_EQ(TEdActions::EdLastAction(), eaLine);
}

TEST_F(EdActions, RectangleOrdersItsCorners) {
    Draw(eaRectangle, "Draw Rectangle",
         {{500, 400, edPickSecond, "Select second point"}, {100, 200, edEnd, "Select second point"}});
    EXPECT_EQ(Points(), (std::vector<std::array<int64_t, 2>>{{100, 200}, {500, 400}}));
}

TEST_F(EdActions, BezierAddsControlPointsBetweenClicks) {
    Draw(eaBezier, "Draw Bezier",
         {{0, 0, edPickNext, "Select next point"},
          {10, 20, edPickNext, "Select next point"},
          {40, 20, edPickNext, "Select next point"}});
    // Each new click after the first adds two control points at the thirds of the straight
    // segment, rounded to whole units. From 0,0 to 10,20 the thirds are 3.33,6.67 and 6.67,13.33,
    // hence 3,7 and 7,13. Three clicks therefore store 1 + 3 + 3 = 7 points.
    EXPECT_EQ(Points(),
              (std::vector<std::array<int64_t, 2>>{{0, 0}, {3, 7}, {7, 13}, {10, 20}, {20, 20}, {30, 20}, {40, 20}}));
    // A curve has no last click of its own, so this call ends it. It keeps the action and the
    // points, which are still needed to build the figure.
    TEdActions::SetLastAction(info);
    EXPECT_EQ(TEdActions::EdCurAction(), eaBezier);
    EXPECT_EQ(TEdActions::EdState(), edEnd);
    EXPECT_EQ(TEdActions::NumPoints(), 7);
}

TEST_F(EdActions, PolygonEndsThroughLastAction) {
    Draw(eaPolygon, "Draw Polygon",
         {{0, 0, edPickNext, "Select next point"},
          {100, 0, edPickNext, "Select next point"},
          {100, 100, edPickNext, "Select next point"}});
    EXPECT_EQ(TEdActions::NumPoints(), 3);
    // Closing the polygon adds no repeated first point: the count stays at the three corners that
    // were clicked.
    TEdActions::SetLastAction(info);
    EXPECT_EQ(TEdActions::EdCurAction(), eaPolygon);
    EXPECT_EQ(TEdActions::EdState(), edEnd);
    EXPECT_EQ(info.aAction, "Draw Polygon");
    EXPECT_EQ(TEdActions::NumPoints(), 3);
}

TEST_F(EdActions, LastActionLeavesAnUnstartedFigure) {
    TEdActions::SetCurAction(eaPolyline, info);
    TEdActions::SetLastAction(info);  // the current action is the last one: back to selection
    EXPECT_EQ(TEdActions::EdCurAction(), eaSelection);
    EXPECT_EQ(TEdActions::EdState(), edPickPoint);
    EXPECT_EQ(info.aAction, "Selection");

    TEdActions::SetCurAction(eaLine, info);
    // A move becomes the current action but isn't remembered as the last drawing action, so eaLine
    // is still there to return to.
    TEdActions::SetMove(TKZVMoveType::mtObjects, 0, info);
    TEdActions::SetLastAction(info);  // from a move back to the last drawing action
    EXPECT_EQ(TEdActions::EdCurAction(), eaLine);
    EXPECT_EQ(TEdActions::EdState(), edPickFirst);
    EXPECT_EQ(info.sState, "Select first point");
}

TEST_F(EdActions, CircleByRadiusKeepsTheCentreFirst) {
    TEdActions::SetCurAction(eaCirclePR, info);
    EXPECT_EQ(info.sState, "Select center");
    TEdActions::AddPoint(500, 500, info);
    EXPECT_EQ(TEdActions::EdState(), edPickRadio);
    EXPECT_EQ(info.sState, "Select center");  // the radius state keeps the previous prompt
    TEdActions::AddPoint(200, 100, info);
    EXPECT_EQ(TEdActions::EdState(), edEnd);
    // The second click is smaller on both axes, yet the points aren't swapped as a rectangle's
    // would be: index 0 must remain the centre.
    EXPECT_EQ(Points(), (std::vector<std::array<int64_t, 2>>{{500, 500}, {200, 100}}));
    // The offsets are 300 and 400, so the radius is 500; the order of the two indexes doesn't
    // matter.
    EXPECT_EQ(TEdActions::Distance(1, 0), 500);
}

TEST_F(EdActions, ClickSequencesOfOtherActions) {
    struct Case {
        TKZVEdAction action;
        std::vector<TKZVEdState> states;
    } cases[] = {
        {eaSelection, {edSelectDrag, edPickPoint, edSelectDrag}},
        {eaPoint, {edEnd, edEnd}},
        {eaText, {edEnd, edEnd}},
        {eaBarcode, {edEnd}},
        {eaPDF417, {edEnd}},
        {eaDataMatrix, {edEnd}},
        {eaQRCode, {edEnd}},
        {eaPolyText, {edEnd}},
        {eaSymbol, {edEnd}},
        {eaArrowLine, {edPickSecond, edEnd, edEnd}},
        {eaPolyline, {edPickNext, edPickNext}},
        {eaArc, {edPickSecond, edPickThird, edEnd}},
        {eaCircle3P, {edPickSecond, edPickThird, edEnd}},
        {eaSector3P, {edPickSecond, edPickThird, edEnd, edEnd}},
        {eaSectorPR, {edPickRadio, edEnd}},
        {eaLevel, {edPickRadio, edEnd, edEnd}},
        {eaEllipse, {edPickRadioX, edPickRadioY, edEnd}},
        {eaJoin, {edSecondRef, edEnd}},
        {eaDim, {edPickSecond, edPickSide, edEnd}},
        {eaTrim, {edPickRef}},
        {eaExtend, {edPickRef}},
        {eaEquidist, {edPickRef}},
        {eaLink, {edPickFirst}},
        {eaPolyLink, {edPickFirst}},
        {eaEdText, {edEditing}},
    };
    // The states of one case are run without a reset in between, so an entry after edEnd shows
    // what a further click does to a finished figure. The same point is clicked each time, which
    // shows that coinciding points still advance the state. Actions that stay in one state here
    // need a different call to go further.
    for (const auto& c : cases) {
        TEdActions::SetCurAction(c.action, info);
        for (TKZVEdState s : c.states) {
            TEdActions::AddPoint(1, 1, info);
            EXPECT_EQ(TEdActions::EdState(), s) << int(c.action);
        }
    }
    // The first click opens the drag rectangle and the second closes it. The third drops both
    // points before storing its own, which leaves one.
    TEdActions::SetCurAction(eaSelection, info);
    TEdActions::AddPoint(1, 1, info);
    TEdActions::AddPoint(2, 2, info);
    TEdActions::AddPoint(3, 3, info);  // a new drag rectangle starts afresh
    EXPECT_EQ(TEdActions::NumPoints(), 1);
}

TEST_F(EdActions, EveryActionStartsInItsStateWithItsText) {
    struct Case {
        TKZVEdAction action;
        TKZVEdState state;  // edPickSide: left as it was
        bool drawing;       // becomes the action to return to
        const char* text;   // the previous text for eaNone
    } cases[] = {
        {eaNone, edPickSide, false, "Draw Line"},
        {eaSelection, edPickPoint, false, "Selection"},
        {eaMove, edPickSide, false, "Move"},
        {eaPoint, edPickPoint, true, "Draw Point"},
        {eaLine, edPickFirst, true, "Draw Line"},
        {eaArrowLine, edPickFirst, true, "Draw Arrow Line"},
        {eaRectangle, edPickFirst, true, "Draw Rectangle"},
        {eaPolyline, edPickFirst, true, "Draw Polyline"},
        {eaArc, edPickFirst, true, "Draw Arc"},
        {eaPolygon, edPickFirst, true, "Draw Polygon"},
        {eaBezier, edPickFirst, true, "Draw Bezier"},
        {eaCirclePR, edPickCenter, true, "Draw Circle Point and Radio"},
        {eaCircle2P, edPickFirst, true, "Draw Circle Two Points"},
        {eaCircle3P, edPickFirst, true, "Draw Circle Three Points"},
        {eaEllipse, edPickCenter, true, "Draw Ellipse"},
        {eaText, edPickPoint, true, "Draw Text"},
        {eaEdText, edEditing, true, "Edit text"},
        {eaMoveText, edPickSide, false, "MoveText"},
        {eaParagraph, edPickFirst, true, "Draw Paragraph"},
        {eaTrim, edPickRef, true, "Trime Lines"},
        {eaJoin, edFirstRef, true, "Join Lines"},
        {eaExtend, edPickRef, true, "Extend Lines"},
        {eaEquidist, edPickRef, true, "Equidist"},
        {eaBarcode, edPickPoint, true, "Draw Barcode"},
        {eaPDF417, edPickPoint, true, "Draw PDF417"},
        {eaDataMatrix, edPickPoint, true, "Draw DataMatrix"},
        {eaQRCode, edPickPoint, true, "Draw QR Code"},
        {eaImage, edPickFirst, true, "Draw Image"},
        {eaFlow, edPickFirst, true, "Draw Flow"},
        {eaLink, edPickFirst, true, "Draw Link"},
        {eaPolyLink, edPickFirst, true, "Draw Link"},
        {eaTable, edPickFirst, true, "Draw Table"},
        {eaPolyText, edPickPoint, true, "Draw Polytext"},
        {eaRank, edPickFirst, true, "Draw Rank"},
        {eaNutriScore, edPickFirst, true, "Draw Nutri-Score"},
        {eaLevel, edPickCenter, true, "Draw Level"},
        {eaSymbol, edPickPoint, true, "Draw Symbol"},
        {eaDim, edPickFirst, true, "Draw Dimension"},
        {eaSectorPR, edPickCenter, true, "Draw Sector Point and Radio"},
        {eaSector2P, edPickFirst, true, "Draw Sector Two Points"},
        {eaSector3P, edPickFirst, true, "Draw Sector Three Points"},
        {eaPackage, edPickFirst, true, "Draw Package"},
    };
    // Each case starts from a line that was put in edPickSide, a state no action starts in. If
    // that state survives, the action left it alone; if the last action is still eaLine, the new
    // one isn't remembered as a drawing tool.
    for (const auto& c : cases) {
        TEdActions::SetCurAction(eaLine, info);
        TEdActions::SetState(edPickSide, info);
        TEdActions::SetCurAction(c.action, info);
        EXPECT_EQ(TEdActions::EdState(), c.state) << int(c.action);
        EXPECT_EQ(TEdActions::EdLastAction(), c.drawing ? c.action : eaLine) << int(c.action);
        EXPECT_EQ(info.aAction, c.text) << int(c.action);
    }
}

TEST_F(EdActions, StatePromptsOrKeepsThePreviousOne) {
    struct Case {
        TKZVEdState state;
        const char* prompt;  // "kept": the previous prompt stays
    } cases[] = {
        {edPickPoint, "Select point"},
        {edSelectDrag, "kept"},
        {edPickFirst, "Select first point"},
        {edPickSecond, "Select second point"},
        {edPickThird, "Select third point"},
        {edPickNext, "Select next point"},
        {edPickRadio, "kept"},
        {edPickCenter, "Select center"},
        {edPickRadioX, "Select radio x"},
        {edPickRadioY, "Select radio y"},
        {edEnd, "kept"},
        {edEditing, "Editing"},
        {edPickRef, "Select Ref Lines"},
        {edPickNextRef, "Select Next Ref Lines"},
        {edFirstRef, "Select Ref Lines"},
        {edSecondRef, "Select Ref Lines"},
        {edPick1Distance, "Select First Point Distance"},
        {edPick2Distance, "Select Second Point Distance"},
        {edTrim, "Select Trim Lines"},
        {edExtend, "kept"},
        {edEquidist, "kept"},
        {edPackage, "kept"},
        {edPickSide, "Select Side Position"},
    };
    // The marker text is written before each change. If it is still there afterwards, the state
    // has no prompt and whatever was shown before remains visible.
    for (const auto& c : cases) {
        info.sState = "kept";
        TEdActions::SetState(c.state, info);
        EXPECT_EQ(info.sState, c.prompt) << int(c.state);
    }
}

TEST_F(EdActions, CornerActionsOrderTheirTwoPoints) {
    // The clicks are the top right and bottom left of a box. Each axis is sorted by itself, so
    // 500,100 and 200,400 become 200,100 and 500,400, a pair in which neither point was clicked.
    // The two-point circle and sector follow the same rule.
    for (TKZVEdAction a : {eaRectangle, eaParagraph, eaImage, eaTable, eaRank, eaNutriScore, eaPackage, eaFlow,
                           eaCircle2P, eaSector2P}) {
        TEdActions::SetCurAction(a, info);
        TEdActions::AddPoint(500, 100, info);
        EXPECT_EQ(TEdActions::EdState(), edPickSecond) << int(a);
        TEdActions::AddPoint(200, 400, info);
        EXPECT_EQ(TEdActions::EdState(), edEnd) << int(a);
        EXPECT_EQ(Points(), (std::vector<std::array<int64_t, 2>>{{200, 100}, {500, 400}})) << int(a);
        TEdActions::Reset(info);
    }
}

TEST_F(EdActions, DistanceBetweenClickedPoints) {
    // The distance comes back as a whole number: 1,2 from the origin is 2.236 and gives 2.
    // Horizontal, vertical and coinciding pairs are covered too.
    struct Case {
        int64_t x1, y1, x2, y2, d;
    } cases[] = {{0, 0, 0, 5, 5}, {0, 0, 3, 4, 5}, {7, 2, 0, 2, 7}, {4, 4, 4, 4, 0}, {0, 0, 1, 2, 2}};
    for (const auto& c : cases) {
        TEdActions::Reset(info);
        TEdActions::SetCurAction(eaLine, info);
        TEdActions::AddPoint(c.x1, c.y1, info);
        TEdActions::AddPoint(c.x2, c.y2, info);
        EXPECT_EQ(TEdActions::Distance(0, 1), c.d) << c.x2 << "," << c.y2;
    }
}

TEST_F(EdActions, EquidistantCopySteps) {
    TEdActions::SetCurAction(eaEquidist, info);
    EXPECT_EQ(info.sState, "Select Ref Lines");
    // Clicks don't leave the reference state, so this step is what opens the measuring of the
    // distance. The two points that follow are then stored from index 0.
    TEdActions::NextStep(false, info);
    EXPECT_EQ(TEdActions::EdState(), edPick1Distance);
    EXPECT_EQ(info.sState, "Select First Point Distance");
    TEdActions::AddPoint(0, 0, info);
    TEdActions::AddPoint(3, 4, info);
    EXPECT_EQ(info.sState, "Select Side Position");
    EXPECT_EQ(TEdActions::Distance(0, 1), 5);
}

TEST_F(EdActions, TrimAndTextSteps) {
    TEdActions::SetCurAction(eaTrim, info);
    TEdActions::NextStep(false, info);
    EXPECT_EQ(TEdActions::EdState(), edPickNextRef);
    // Repeating the step with false stays in edPickNextRef, so more reference lines can be picked;
    // only true moves on to the trimming itself.
    TEdActions::NextStep(false, info);
    EXPECT_EQ(TEdActions::EdState(), edPickNextRef);
    TEdActions::NextStep(true, info);
    EXPECT_EQ(TEdActions::EdState(), edTrim);
    EXPECT_EQ(info.sState, "Select Trim Lines");

    TEdActions::SetCurAction(eaText, info);
    TEdActions::AddPoint(10, 10, info);
    // Once the text has been placed, the step switches the current action itself to eaEdText, not
    // just the state, and both texts follow.
    TEdActions::NextStep(false, info);
    EXPECT_EQ(TEdActions::EdCurAction(), eaEdText);
    EXPECT_EQ(TEdActions::EdState(), edEditing);
    EXPECT_EQ(info.aAction, "Edit text");
    EXPECT_EQ(info.sState, "Editing");
}

TEST_F(EdActions, LinksRecordBothEnds) {
    TEdActions::SetCurAction(eaLink, info);
    // The first argument is the object's id and the second the position on it. The first call
    // fills the from end and the second the to end, so the pairs must come out as 7 with 3 and 9
    // with 12.
    TEdActions::AddLink(7, 3, info);
    EXPECT_EQ(TEdActions::EdState(), edPickSecond);
    TEdActions::AddLink(9, 12, info);
    EXPECT_EQ(TEdActions::EdState(), edEnd);
    EXPECT_EQ((std::array{TEdActions::EdFromID(), TEdActions::EdToID()}), (std::array{7, 9}));
    EXPECT_EQ((std::array{TEdActions::EdPos(), TEdActions::EdToPos()}), (std::array<int16_t, 2>{3, 12}));
    EXPECT_EQ(info.aAction, "Draw Link");

    TEdActions::SetCurAction(eaPolyLink, info);
    TEdActions::AddLink(1, 2, info);
    EXPECT_EQ(TEdActions::EdState(), edPickNext);
    TEdActions::AddLink(5, 6, info);  // ignored until the host ends the path
    // The 9 is left from the single link above: choosing eaPolyLink doesn't clear the old target
    // id, so it means nothing until the path has ended.
    EXPECT_EQ(TEdActions::EdToID(), 9);
    // AddLink takes the second end of a path only in edEnd, so the state has to be set before the
    // call is repeated.
    TEdActions::SetState(edEnd, info);
    TEdActions::AddLink(5, 6, info);
    EXPECT_EQ(TEdActions::EdToID(), 5);
    TEdActions::ResetPos(info);
    EXPECT_EQ((std::array{TEdActions::EdPos(), TEdActions::EdToPos()}), (std::array<int16_t, 2>{0, 0}));
}

TEST_F(EdActions, MovePromptsByMoveType) {
    struct Case {
        TKZVMoveType type;
        // The order of the cases matters: mtNone writes no prompt and shows "Point" only because
        // the case before it left that text.
        const char* prompt;
    } cases[] = {{TKZVMoveType::mtObjects, "Objects"}, {TKZVMoveType::mtSE, "Objects"},
                 {TKZVMoveType::mtRadioX, "Radio"},    {TKZVMoveType::mtBezierCtrl, "Point"},
                 {TKZVMoveType::mtNone, "Point"},      {TKZVMoveType::mtArc, "Point"}};
    info.sState = "unchanged";
    for (const auto& c : cases) {
        TEdActions::SetMove(c.type, 4, info);
        EXPECT_EQ(info.aAction, "Move");
        EXPECT_EQ(info.sState, c.prompt) << int(c.type);  // mtNone keeps the previous prompt
        EXPECT_EQ(TEdActions::EdCurAction(), eaMove);
        EXPECT_EQ(TEdActions::EdMoveType(), c.type);
        // The second argument of SetMove ends up in the same position value that links use for
        // their first end.
        EXPECT_EQ(TEdActions::EdPos(), 4);
    }
    // Returns to selection but leaves the move type at that of the last case, so EdMoveType alone
    // doesn't tell whether a move is going on.
    TEdActions::ResetPoly(info);
    EXPECT_EQ(TEdActions::EdMoveType(), TKZVMoveType::mtArc);
    EXPECT_EQ(TEdActions::EdCurAction(), eaSelection);
}

TEST_F(EdActions, PointsOutsideTheListRaise) {
    TEdActions::SetCurAction(eaLine, info);
    TEdActions::AddPoint(30, 1, info);
    // Only index 0 exists after one click. Index 1 is just past the end and -1 just before the
    // start, and both raise instead of returning a default.
    EXPECT_THROW(TEdActions::GetPointX(1), EArgumentOutOfRangeException);
    EXPECT_THROW(TEdActions::Distance(0, -1), EArgumentOutOfRangeException);
}

TEST_F(EdActions, AToolPickedMidFigureStartsWithoutItsPoints) {
    TEdActions::SetCurAction(eaLine, info);
    TEdActions::AddPoint(900, 900, info);
    // Choosing a tool empties the point list. Otherwise the abandoned 900,900 would count as the
    // first corner and the next click would already finish the rectangle.
    TEdActions::SetCurAction(eaRectangle, info);
    EXPECT_EQ(TEdActions::NumPoints(), 0);
    TEdActions::AddPoint(100, 100, info);
    TEdActions::AddPoint(300, 200, info);
    EXPECT_EQ(TEdActions::EdState(), edEnd);
    EXPECT_EQ(Points(), (std::vector<std::array<int64_t, 2>>{{100, 100}, {300, 200}}));
}

TEST_F(EdActions, OrderPointsArcSortsByX) {
    TEdActions::SetCurAction(eaArc, info);
    TEdActions::AddPoint(30, 1, info);
    TEdActions::AddPoint(10, 2, info);
    TEdActions::AddPoint(20, 3, info);
    // Whole points are moved, so each y stays with its x: 30,1 goes from first to last. The y
    // values play no part in the order.
    TEdActions::OrderPointsArc();
    EXPECT_EQ(Points(), (std::vector<std::array<int64_t, 2>>{{10, 2}, {20, 3}, {30, 1}}));
}

}  // namespace
