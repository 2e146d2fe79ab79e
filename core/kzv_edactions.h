#pragma once

#include <QString>
#include <cstdint>

#include "core/kzv_types.h"

// The two prompt texts of the current editor action.
struct TKZVSInfo {
    QString aAction;
    QString sState;
};

// The drawing action of the editor: which tool is chosen, which click it
// waits for and the points clicked so far. One state per process, UI thread
// only, starting at eaNone (Reset makes it eaSelection). Operations that
// change it update the two prompt texts in aInfo (a text that a state does
// not name keeps its previous value).
class TEdActions {
public:
    TEdActions() = delete;

    static void Reset(TKZVSInfo& aInfo);
    static void ResetPoly(TKZVSInfo& aInfo);
    static void ResetPos(TKZVSInfo& aInfo);
    static void SetCurAction(TKZVEdAction aValue, TKZVSInfo& aInfo);
    static void SetActionState(TKZVEdAction aAction, TKZVEdState aState, TKZVSInfo& aInfo);
    static void SetState(TKZVEdState aState, TKZVSInfo& aInfo);
    // Ends a polyline, polygon or Bezier figure, or leaves the action.
    static void SetLastAction(TKZVSInfo& aInfo);
    static void SetMove(TKZVMoveType aType, int16_t aPos, TKZVSInfo& aInfo);
    // A click at (aX, aY) micrometres.
    static void AddPoint(int64_t aX, int64_t aY, TKZVSInfo& aInfo);
    // A click on a link target: its internal ID and connection position.
    static void AddLink(int32_t ID, int16_t aPos, TKZVSInfo& aInfo);
    // The step a second mouse button (Right) or a confirmation gives.
    static void NextStep(bool Right, TKZVSInfo& aInfo);

    // Clicked points, 0-based; the caller keeps Index below NumPoints.
    static int32_t NumPoints();
    static int64_t GetPointX(int32_t Index);
    static int64_t GetPointY(int32_t Index);
    static int64_t Distance(int32_t Index1, int32_t Index2);
    // Sorts the first three points by X; the caller makes sure there are three.
    static void OrderPointsArc();

    static TKZVEdAction EdCurAction();
    static TKZVEdAction EdLastAction();
    static TKZVEdState EdState();
    static TKZVMoveType EdMoveType();
    static int16_t EdPos();
    static int32_t EdFromID();
    static int32_t EdToID();
    static int16_t EdToPos();
    static TKZVFlowType EdFlowType();
    static void SetEdFlowType(TKZVFlowType aValue);
    static TKZLinkType EdLinkType();
    static void SetEdLinkType(TKZLinkType aValue);
};
