#include "core/kzv_edactions.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "core/kzv_msg.h"
#include "core/kzv_points.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "platform/exceptions.h"

namespace {

using A = TKZVEdAction;
using E = TKZVEdState;

// How clicks advance an action: a click in seq[i] moves to seq[i + 1].
struct TClickRule {
    std::array<E, 4> seq;
    uint8_t count;
    bool orderCorners;  // on reaching edEnd, the two points become top-left and bottom-right
};

constexpr TClickRule kNoClicks{{}, 0, false};
constexpr TClickRule kSelectDrag{{E::edPickPoint, E::edSelectDrag, E::edPickPoint}, 3, false};
constexpr TClickRule kOneClick{{E::edPickPoint, E::edEnd}, 2, false};
constexpr TClickRule kTwoClicks{{E::edPickFirst, E::edPickSecond, E::edEnd}, 3, false};
constexpr TClickRule kCorners{{E::edPickFirst, E::edPickSecond, E::edEnd}, 3, true};
constexpr TClickRule kPoly{{E::edPickFirst, E::edPickNext, E::edPickNext}, 3, false};
constexpr TClickRule kThreeClicks{{E::edPickFirst, E::edPickSecond, E::edPickThird, E::edEnd}, 4, false};
constexpr TClickRule kRadius{{E::edPickCenter, E::edPickRadio, E::edEnd}, 3, false};
constexpr TClickRule kEllipse{{E::edPickCenter, E::edPickRadioX, E::edPickRadioY, E::edEnd}, 4, false};
constexpr TClickRule kJoin{{E::edFirstRef, E::edSecondRef, E::edEnd}, 3, false};
constexpr TClickRule kEquidist{{E::edPick1Distance, E::edPick2Distance, E::edPickSide}, 3, false};
constexpr TClickRule kDim{{E::edPickFirst, E::edPickSecond, E::edPickSide, E::edEnd}, 4, false};

struct TActionRow {
    A action;
    const char* text;        // message key after "act"; null keeps the shown text
    std::optional<E> start;  // state on entering the action; none keeps it
    bool drawing;            // becomes the last action to return to
    const TClickRule* clicks;
};

// One row per TKZVEdAction, in ordinal order.
constexpr TActionRow kActions[] = {
    {A::eaNone, nullptr, std::nullopt, false, &kNoClicks},
    {A::eaSelection, "Selection", E::edPickPoint, false, &kSelectDrag},
    {A::eaMove, "Move", std::nullopt, false, &kNoClicks},
    {A::eaPoint, "DrawPoint", E::edPickPoint, true, &kOneClick},
    {A::eaLine, "DrawLine", E::edPickFirst, true, &kTwoClicks},
    {A::eaArrowLine, "DrawArrowLine", E::edPickFirst, true, &kTwoClicks},
    {A::eaRectangle, "DrawRectangle", E::edPickFirst, true, &kCorners},
    {A::eaPolyline, "DrawPolyline", E::edPickFirst, true, &kPoly},
    {A::eaArc, "DrawArc", E::edPickFirst, true, &kThreeClicks},
    {A::eaPolygon, "DrawPolygon", E::edPickFirst, true, &kPoly},
    {A::eaBezier, "DrawBezier", E::edPickFirst, true, &kPoly},
    {A::eaCirclePR, "DrawCirclePR", E::edPickCenter, true, &kRadius},
    {A::eaCircle2P, "DrawCircle2P", E::edPickFirst, true, &kCorners},
    {A::eaCircle3P, "DrawCircle3P", E::edPickFirst, true, &kThreeClicks},
    {A::eaEllipse, "DrawEllipse", E::edPickCenter, true, &kEllipse},
    {A::eaText, "DrawText", E::edPickPoint, true, &kOneClick},
    {A::eaEdText, "EditText", E::edEditing, true, &kNoClicks},
    {A::eaMoveText, "MoveText", std::nullopt, false, &kNoClicks},
    {A::eaParagraph, "DrawParagraph", E::edPickFirst, true, &kCorners},
    {A::eaTrim, "TrimLines", E::edPickRef, true, &kNoClicks},
    {A::eaJoin, "JoinLines", E::edFirstRef, true, &kJoin},
    {A::eaExtend, "ExtendLines", E::edPickRef, true, &kNoClicks},
    {A::eaEquidist, "Equidist", E::edPickRef, true, &kEquidist},
    {A::eaBarcode, "DrawBarcode", E::edPickPoint, true, &kOneClick},
    {A::eaPDF417, "DrawPDF417", E::edPickPoint, true, &kOneClick},
    {A::eaDataMatrix, "DrawDataMatrix", E::edPickPoint, true, &kOneClick},
    {A::eaQRCode, "DrawQRCode", E::edPickPoint, true, &kOneClick},
    {A::eaImage, "DrawImage", E::edPickFirst, true, &kCorners},
    {A::eaFlow, "DrawFlow", E::edPickFirst, true, &kCorners},
    {A::eaLink, "DrawLink", E::edPickFirst, true, &kNoClicks},
    {A::eaPolyLink, "DrawLink", E::edPickFirst, true, &kNoClicks},
    {A::eaTable, "DrawTable", E::edPickFirst, true, &kCorners},
    {A::eaPolyText, "DrawPolytext", E::edPickPoint, true, &kOneClick},
    {A::eaRank, "DrawRank", E::edPickFirst, true, &kCorners},
    {A::eaNutriScore, "DrawNutriScore", E::edPickFirst, true, &kCorners},
    {A::eaLevel, "DrawLevel", E::edPickCenter, true, &kRadius},
    {A::eaSymbol, "DrawSymbol", E::edPickPoint, true, &kOneClick},
    {A::eaDim, "DrawDim", E::edPickFirst, true, &kDim},
    {A::eaSectorPR, "DrawSectorPR", E::edPickCenter, true, &kRadius},
    {A::eaSector2P, "DrawSector2P", E::edPickFirst, true, &kCorners},
    {A::eaSector3P, "DrawSector3P", E::edPickFirst, true, &kThreeClicks},
    {A::eaPackage, "DrawPackage", E::edPickFirst, true, &kCorners},
};

constexpr bool RowsInOrder() {
    for (size_t i = 0; i < std::size(kActions); ++i)
        if (static_cast<size_t>(kActions[i].action) != i) return false;
    return true;
}
static_assert(RowsInOrder() && std::size(kActions) == static_cast<size_t>(A::eaPackage) + 1);

// Prompt per TKZVEdState, in ordinal order; null keeps the shown prompt.
constexpr const char* kStateTexts[] = {
    "SelPoint",                // edPickPoint
    nullptr,                   // edSelectDrag
    "SelFirstPoint",           // edPickFirst
    "SelSecondPoint",          // edPickSecond
    "SelThirdPoint",           // edPickThird
    "SelNextPoint",            // edPickNext
    nullptr,                   // edPickRadio
    "SelCenter",               // edPickCenter
    "SelRadioX",               // edPickRadioX
    "SelRadioY",               // edPickRadioY
    nullptr,                   // edEnd
    "Editing",                 // edEditing
    "SelPickRef",              // edPickRef
    "SelPickNextRef",          // edPickNextRef
    "SelPickRef",              // edFirstRef
    "SelPickRef",              // edSecondRef
    "SelFirstPointDistance",   // edPick1Distance
    "SelSecondPointDistance",  // edPick2Distance
    "SelTrimLines",            // edTrim
    nullptr,                   // edExtend
    nullptr,                   // edEquidist
    nullptr,                   // edPackage
    "SelSidePos",              // edPickSide
};
static_assert(std::size(kStateTexts) == static_cast<size_t>(E::edPickSide) + 1);

// Prompt while moving, per TKZVMoveType in ordinal order.
constexpr const char* kMoveTexts[] = {
    nullptr,    // mtNone
    "Objects",  // mtObjects
    "Radio",    // mtRadio
    nullptr,    // mtLinkCurve
    "Point",    // mtBezier
    "Point",    // mtBezierCtrl
    "Point",    // mtPoint
    "Point",    // mtPolyPoint
    "Radio",    // mtRadioX
    "Radio",    // mtRadioY
    "Point",    // mtArc
    "Objects",  // mtNW
    "Objects",  // mtN
    "Objects",  // mtNE
    "Objects",  // mtW
    "Objects",  // mtE
    "Objects",  // mtSW
    "Objects",  // mtS
    "Objects",  // mtSE
    "Objects",  // mtText
};
static_assert(std::size(kMoveTexts) == static_cast<size_t>(TKZVMoveType::mtText) + 1);

// The process-wide drawing state.
struct TEdState {
    A curAction = A::eaNone;
    A lastAction = A::eaNone;
    E state = E::edPickPoint;
    TKZVMoveType moveType = TKZVMoveType::mtNone;
    int16_t pos = 0;
    int32_t fromID = 0;
    int32_t toID = 0;
    int16_t toPos = 0;
    TKZVFlowType flowType{};
    TKZLinkType linkType{};
    std::vector<TKZVBPoint> points;
};

TEdState gEd;

const TKZVBPoint& Point(int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= gEd.points.size())
        throw EArgumentOutOfRangeException(QStringLiteral("Point index %1 out of range").arg(Index));
    return gEd.points[static_cast<size_t>(Index)];
}

const TActionRow& Row(A aAction) { return kActions[static_cast<size_t>(aAction)]; }

void SetText(QString& aText, const char* aKey) {
    if (aKey) aText = TKZVMsg::GetActionsValue(QString::fromLatin1(aKey));
}

void KZVEdActionTexts(TKZVSInfo& aInfo) {
    SetText(aInfo.aAction, Row(gEd.curAction).text);
    SetText(aInfo.sState, kStateTexts[static_cast<size_t>(gEd.state)]);
}

void KZVEdActionStart() {
    const TActionRow& row = Row(gEd.curAction);
    if (row.start) gEd.state = *row.start;
    if (row.drawing) gEd.lastAction = gEd.curAction;
}

void KZVOrderCorners() {
    if (gEd.points.size() < 2) return;
    TKZVBPoint& p1 = gEd.points[0];
    TKZVBPoint& p2 = gEd.points[1];
    if (p2.X < p1.X) std::swap(p1.X, p2.X);
    if (p2.Y < p1.Y) std::swap(p1.Y, p2.Y);
}

void Advance(const TClickRule& rule) {
    for (size_t i = 0; i + 1 < rule.count; ++i) {
        if (rule.seq[i] != gEd.state) continue;
        gEd.state = rule.seq[i + 1];
        if (rule.orderCorners && gEd.state == E::edEnd) KZVOrderCorners();
        return;
    }
}

}  // namespace

void TEdActions::Reset(TKZVSInfo& aInfo) {
    gEd.curAction = A::eaSelection;
    gEd.moveType = TKZVMoveType::mtNone;
    gEd.pos = 0;
    gEd.toPos = 0;
    gEd.points.clear();
    KZVEdActionStart();
    KZVEdActionTexts(aInfo);
}

void TEdActions::ResetPoly(TKZVSInfo& aInfo) {
    gEd.curAction = A::eaSelection;
    gEd.state = E::edPickPoint;
    gEd.toPos = 0;
    gEd.points.clear();
    KZVEdActionTexts(aInfo);
}

void TEdActions::ResetPos(TKZVSInfo& aInfo) {
    gEd.pos = 0;
    gEd.toPos = 0;
    KZVEdActionTexts(aInfo);
}

// A tool that starts afresh drops the points of a figure left unfinished.
void TEdActions::SetCurAction(TKZVEdAction aValue, TKZVSInfo& aInfo) {
    gEd.curAction = aValue;
    if (Row(aValue).start) gEd.points.clear();
    KZVEdActionStart();
    KZVEdActionTexts(aInfo);
}

void TEdActions::SetActionState(TKZVEdAction aAction, TKZVEdState aState, TKZVSInfo& aInfo) {
    gEd.curAction = aAction;
    gEd.state = aState;
    KZVEdActionTexts(aInfo);
}

void TEdActions::SetState(TKZVEdState aState, TKZVSInfo& aInfo) {
    gEd.state = aState;
    KZVEdActionTexts(aInfo);
}

void TEdActions::SetLastAction(TKZVSInfo& aInfo) {
    const bool figure = gEd.curAction == A::eaPolyline || gEd.curAction == A::eaPolygon || gEd.curAction == A::eaBezier;
    if (figure && gEd.state != E::edPickFirst) {
        gEd.state = E::edEnd;
    } else {
        if (gEd.lastAction == gEd.curAction)
            gEd.curAction = A::eaSelection;
        else if (gEd.lastAction != A::eaNone)
            gEd.curAction = gEd.lastAction;
        gEd.points.clear();
        KZVEdActionStart();
    }
    KZVEdActionTexts(aInfo);
}

void TEdActions::SetMove(TKZVMoveType aType, int16_t aPos, TKZVSInfo& aInfo) {
    gEd.curAction = A::eaMove;
    gEd.moveType = aType;
    gEd.pos = aPos;
    KZVEdActionStart();
    SetText(aInfo.aAction, "Move");
    SetText(aInfo.sState, kMoveTexts[static_cast<size_t>(aType)]);
}

// A press past the drawing stops at its limit.
void TEdActions::AddPoint(int64_t aX, int64_t aY, TKZVSInfo& aInfo) {
    aX = KZVClampCoord(aX);
    aY = KZVClampCoord(aY);
    if (gEd.state == E::edPickPoint) gEd.points.clear();
    if (gEd.curAction == A::eaBezier && gEd.state == E::edPickNext && !gEd.points.empty()) {
        // Control points at a third and two thirds of the way from the last point.
        const TKZVBPoint p = gEd.points.back();
        const double dx = static_cast<double>(aX - p.X), dy = static_cast<double>(aY - p.Y);
        gEd.points.push_back(TKZVBPoint::Valid(p.X + KZVRound(dx / 3), p.Y + KZVRound(dy / 3)));
        gEd.points.push_back(TKZVBPoint::Valid(p.X + KZVRound(2 * dx / 3), p.Y + KZVRound(2 * dy / 3)));
    }
    gEd.points.push_back(TKZVBPoint::Valid(aX, aY));
    Advance(*Row(gEd.curAction).clicks);
    KZVEdActionTexts(aInfo);
}

void TEdActions::AddLink(int32_t ID, int16_t aPos, TKZVSInfo& aInfo) {
    const bool link = gEd.curAction == A::eaLink, polyLink = gEd.curAction == A::eaPolyLink;
    if ((link || polyLink) && gEd.state == E::edPickFirst) {
        gEd.fromID = ID;
        gEd.pos = aPos;
        gEd.state = link ? E::edPickSecond : E::edPickNext;
    } else if ((link && gEd.state == E::edPickSecond) || (polyLink && gEd.state == E::edEnd)) {
        gEd.toID = ID;
        gEd.toPos = aPos;
        gEd.state = E::edEnd;
    }
    KZVEdActionTexts(aInfo);
}

void TEdActions::NextStep(bool Right, TKZVSInfo& aInfo) {
    const A a = gEd.curAction;
    const E s = gEd.state;
    if (a == A::eaText && s == E::edEnd) {
        gEd.curAction = A::eaEdText;
        gEd.state = E::edEditing;
    } else if ((a == A::eaTrim || a == A::eaExtend || a == A::eaEquidist) && s == E::edPickRef) {
        gEd.state = a == A::eaEquidist ? E::edPick1Distance : E::edPickNextRef;
    } else if ((a == A::eaTrim || a == A::eaExtend) && s == E::edPickNextRef && Right) {
        gEd.state = a == A::eaTrim ? E::edTrim : E::edExtend;
    }
    KZVEdActionTexts(aInfo);
}

int32_t TEdActions::NumPoints() { return static_cast<int32_t>(gEd.points.size()); }

int64_t TEdActions::GetPointX(int32_t Index) { return Point(Index).X; }

int64_t TEdActions::GetPointY(int32_t Index) { return Point(Index).Y; }

int64_t TEdActions::Distance(int32_t Index1, int32_t Index2) {
    const TKZVBPoint& p = Point(Index1);
    const TKZVBPoint& q = Point(Index2);
    const bool sameX = KZVSameFloat(static_cast<float>(p.X), static_cast<float>(q.X));
    const bool sameY = KZVSameFloat(static_cast<float>(p.Y), static_cast<float>(q.Y));
    if (sameX && sameY) return 0;
    if (sameX) return std::abs(q.Y - p.Y);
    if (sameY) return std::abs(q.X - p.X);
    return KZVBaseDistance(p.X, p.Y, q.X, q.Y);
}

void TEdActions::OrderPointsArc() {
    auto& pts = gEd.points;
    const auto order = [&](size_t i, size_t j) {
        if (Point(int32_t(j)).X < Point(int32_t(i)).X) std::swap(pts[i], pts[j]);
    };
    order(0, 1);
    order(0, 2);
    order(1, 2);
}

TKZVEdAction TEdActions::EdCurAction() { return gEd.curAction; }
TKZVEdAction TEdActions::EdLastAction() { return gEd.lastAction; }
TKZVEdState TEdActions::EdState() { return gEd.state; }
TKZVMoveType TEdActions::EdMoveType() { return gEd.moveType; }
int16_t TEdActions::EdPos() { return gEd.pos; }
int32_t TEdActions::EdFromID() { return gEd.fromID; }
int32_t TEdActions::EdToID() { return gEd.toID; }
int16_t TEdActions::EdToPos() { return gEd.toPos; }
TKZVFlowType TEdActions::EdFlowType() { return gEd.flowType; }
void TEdActions::SetEdFlowType(TKZVFlowType aValue) { gEd.flowType = aValue; }
TKZLinkType TEdActions::EdLinkType() { return gEd.linkType; }
void TEdActions::SetEdLinkType(TKZLinkType aValue) { gEd.linkType = aValue; }
