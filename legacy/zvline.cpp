/*
 * Keeps a line's two ends in order, tests whether a point hits the line, and draws it. Each setter
 * lets the base class store the value and then normalises, so the direction and the point order
 * follow every such edit. While the line is selected its ends stay unswapped, so code that needs
 * them ordered asks FilePoints instead of reading P1 and P2. Drawing on the design surface also
 * places the marks and records the frame the line covers.
 */
#include "legacy/zvline.h"

#include "legacy/zvbaselab.h"
#include "platform/canvas.h"
#include "platform/canvas_colors.h"

#include <algorithm>

#include <cstdlib>
#include <tuple>

TZVLine::TZVLine(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVBase1D(aOwner) {
    SetSelType(TZVSelType::stLine);
    NameNew(aMadeBy, "Line");
}

// Host code hears of a setter once the points are in order.
void TZVLine::SetX1(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBase1D::SetX1(aValue);
    NormalizePoints();
}

void TZVLine::SetY1(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBase1D::SetY1(aValue);
    NormalizePoints();
}

void TZVLine::SetX2(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBase1D::SetX2(aValue);
    NormalizePoints();
}

void TZVLine::SetY2(float aValue) {
    const TZVHostCallsWait events(Owner());
    TZVBase1D::SetY2(aValue);
    NormalizePoints();
}

void TZVLine::SetPoint1(int32_t aX, int32_t aY) {
    const TZVHostCallsWait events(Owner());
    TZVBase1D::SetPoint1(aX, aY);
    NormalizePoints();
}

void TZVLine::SetPoint2(int32_t aX, int32_t aY) {
    const TZVHostCallsWait events(Owner());
    TZVBase1D::SetPoint2(aX, aY);
    NormalizePoints();
}

void TZVLine::NormalizePoints() {
    // An X of -1 counts as a point not yet placed, so neither direction nor order is worked out
    // until both ends have one.
    if (P1.X == -1 || P2.X == -1) return;
    Direction = RunsNow();
    // FilePoints returns copies, so assigning both points at once cannot overwrite one before it
    // is read.
    if (!IsSelected()) std::tie(P1, P2) = FilePoints();
}

std::pair<TZVIntPoint, TZVIntPoint> TZVLine::FilePoints() const {
    if (P1.X == -1 || P2.X == -1) return {P1, P2};
    // The left end comes first, and on equal X the upper one: (300, 50) to (100, 80) is returned
    // as (100, 80), (300, 50).
    if (P2.X < P1.X || (P1.X == P2.X && P2.Y < P1.Y)) return {P2, P1};
    return {P1, P2};
}

// Works in screen pixels, so the tolerance is the same at any zoom. The cross product divided by
// the longer extent is the distance along the other axis, and 2 pixels are allowed. From (10, 10)
// to (110, 60), the point (50, 32) gives |100 * 22 - 50 * 40| = 200, which just meets 2 * 100. A
// line of no length is never hit.
bool TZVLine::PointInObject(TZVIntPoint aPoint) const {
    const TZVCustomEditor* editor = Owner().Editor();
    if (!editor) return false;
    const int64_t x1 = editor->HundredthsToScreenX(P1.X), y1 = editor->HundredthsToScreenY(P1.Y);
    const int64_t x2 = editor->HundredthsToScreenX(P2.X), y2 = editor->HundredthsToScreenY(P2.Y);
    const int64_t dx = x2 - x1, dy = y2 - y1, a = aPoint.X - x1, b = aPoint.Y - y1;
    const int64_t c = std::llabs(dx * b - dy * a);
    const auto sameSign = [](int64_t aU, int64_t aV) { return (aU >= 0) == (aV >= 0); };
    if (dx != 0 && std::llabs(dy) < std::llabs(dx))
        return sameSign(a, dx) && std::llabs(a) <= std::llabs(dx) && c <= 2 * std::llabs(dx);
    if (dy != 0) return sameSign(b, dy) && std::llabs(b) <= std::llabs(dy) && c <= 2 * std::llabs(dy);
    return false;
}

void TZVLine::LoadFromStream(TBinaryReader& aReader) {
    TZVBase1D::LoadFromStream(aReader);
    NormalizePoints();
}

void TZVLine::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    // The pen is put back after the line, so whatever is drawn next on this canvas keeps its own.
    const TCanvasPen pen = canvas->State().Pen;
    canvas->SetPen({TCanvasPenStyle::psSolid, std::max(PenWidthHundredths(), 0), ResolveCanvasColor(Color()), true});
    const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, P2);
    canvas->Line({a.X, a.Y}, {b.X, b.Y});
    canvas->SetPen(pen);
    if (aDrawType != TZVDrawType::tdLab) return;
    MarkEnds(a, b);
    // Half the pen width, but at least 50, widens the frame of an upright or level line, which
    // would otherwise have no thickness: a pen of 30 gives 50, one of 300 gives 150.
    const int32_t h = std::max(PenWidthHundredths(), 100) / 2;
    const auto [from, to] = FilePoints();
    switch (RunsNow()) {
        case 1: SetDrawnFrame({ZVClamp32(int64_t{from.X} - h), from.Y, ZVClamp32(int64_t{to.X} + h), to.Y}); break;
        case 2: SetDrawnFrame({from.X, ZVClamp32(int64_t{from.Y} - h), to.X, ZVClamp32(int64_t{to.Y} + h)}); break;
        // A line rising to the right has its upper end last, so the Y values change places: (100,
        // 500) to (400, 200) gives the frame 100, 200, 400, 500.
        case 3: SetDrawnFrame({from.X, to.Y, to.X, from.Y}); break;
        default: SetDrawnFrame({from.X, from.Y, to.X, to.Y}); break;
    }
}

void TZVLine::MarkEnds(TZVIntPoint aFrom, TZVIntPoint aTo) const {
    TZVCustomEditor* editor = Owner().Editor();
    if (!editor) return;
    TZVIntPoint p1{editor->HundredthsToScreenX(aFrom.X), editor->HundredthsToScreenY(aFrom.Y)};
    TZVIntPoint p2{editor->HundredthsToScreenX(aTo.X), editor->HundredthsToScreenY(aTo.Y)};
    editor->AdjustEdgePoint(p1);
    editor->AdjustEdgePoint(p2);
    if (!IsSelected()) return;
    const bool vertical = RunsNow() == 1;
    // Trim and extension marks tell upright lines from others, while a join mark is the same for
    // both.
    switch (SelType()) {
        case TZVSelType::stLine: Owner().AddSelectMark(1, p1, p2); break;
        case TZVSelType::stRefTrimLine: Owner().AddRefMark(vertical ? 2 : 1, p1, p2); break;
        case TZVSelType::stRefExtLine: Owner().AddRefMark(vertical ? 4 : 3, p1, p2); break;
        case TZVSelType::stRefJoinLine: Owner().AddRefMark(5, p1, p2); break;
        default: break;
    }
}
