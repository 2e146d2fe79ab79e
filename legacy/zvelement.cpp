/*
 * Keeps the geometry, look, layout placement and file record that label elements share, in
 * hundredths of a millimetre, and adds font and field binding for data elements. A typical setter
 * converts its value, returns if nothing changes, records undo, stores, then asks the owning label
 * for a repaint and marks the record changed. Placement runs through one funnel: drags, alignment
 * and layout cells each produce a rectangle, and PointsFromRect turns it into the reference points
 * that suit the element's kind. Loading reads fields in exactly the order saving writes them, with
 * version checks for older records, and scales old units at the end.
 */
#include "legacy/zvelement.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

namespace {

// The subtraction runs in 64 bits, so points at opposite ends of the 32-bit range give a clamped
// distance instead of an overflow.
int32_t Abs32(int32_t aA, int32_t aB) { return ZVClamp32(std::llabs(int64_t{aA} - aB)); }

// Rounding goes toward aA, so the order of the arguments matters: Half(0, 5) is 2, while Half(5,
// 0) is 3.
int32_t Half(int32_t aA, int32_t aB)  // aA + (aB - aA) div 2, toward zero
{
    return ZVClamp32(int64_t{aA} + (int64_t{aB} - aA) / 2);
}

// Lengths in records older than ZVHundredthsVersion are in tenths of a millimetre; 125 there
// becomes 1250 here.
int32_t Scaled(int32_t aValue) { return ZVTenthsToHundredths(aValue); }

// Moves the span aLow..aHigh, keeping its length, to begin at 0 or end at aLimit.
void ShiftInside(int32_t& aLow, int32_t& aHigh, int32_t aLimit) {
    // With a limit of 1000, 900..1100 moves by -100 to 800..1000, and -50..150 moves by 50 to
    // 0..200. The low end is tested first, so one end alone decides the shift.
    int64_t shift = 0;
    if (aLow < 0)
        shift = -int64_t{aLow};
    else if (aHigh > aLimit)
        shift = int64_t{aLimit} - aHigh;
    aLow = ZVClamp32(aLow + shift);
    aHigh = ZVClamp32(aHigh + shift);
}

}  // namespace

// A new element knows its label but is not yet in the label's list: fAdopted stays false, so
// setting its ID leaves the label's ID index alone.
TZVElement::TZVElement(TZVCustomLab& aOwner) : fOwner(&aOwner) {}

// Owned parts hold their own pointer to the label, so the change has to go down through them; a
// part left out would keep calling the previous label.
void TZVElement::Rehome(TZVCustomLab& aOwner) {
    fOwner = &aOwner;
    ForEachOwnedElement([&aOwner](TZVElement& aPart) { aPart.Rehome(aOwner); });
}

int32_t TZVElement::ToHundredths(float aValue) const { return fOwner->UnitsToHundredths(aValue); }
float TZVElement::ToUnits(int32_t aValue) const { return float(fOwner->HundredthsToUnits(aValue)); }
int32_t TZVElement::FileVersion() const { return fOwner->FileVersion(); }

// The wait is made before the record is taken, so an undo event raised by it is already held.
// Callers must keep the result in a local variable until their change is stored; dropping it at
// once would let host code run on the old value.
TZVHostCallsWait TZVElement::RecordUndo() {
    TZVHostCallsWait step(*fOwner);
    fOwner->RecordUndo(TZVURAction::urProp, *this);
    return step;
}

void TZVElement::Repaint(const QString& aPropName) {
    // An empty property name is passed on as true in the second argument, so callers with no
    // single property to report pass an empty string.
    fOwner->RequestRepaint(IsSelected() ? 3 : 2, aPropName.isEmpty(), aPropName);
}

void TZVElement::Changed() { fOwner->ElementChanged(*this); }

void TZVElement::SetID(const QByteArray& aValue) {
    if (aValue == fID) return;
    StoreID(aValue);
    Changed();
}

// Leaves out the changed mark, which is why the record reader uses it in place of SetID. The index
// needs the old ID to find its entry, so it is updated before fID is overwritten.
void TZVElement::StoreID(const QByteArray& aValue) {
    if (fAdopted) fOwner->ReindexID(fID, aValue);
    fID = aValue;
}

void TZVElement::NameNew(TZVMadeBy aMadeBy, const char* aBaseName) {
    // For a reader's element nothing is done here, as ReadCommon stores the ID found in the
    // record.
    if (aMadeBy == TZVMadeBy::User) SetID(fOwner->NewElementID(aBaseName, ElementType()));
}

void TZVElement::Unbind() {
    TZVDataBinding* binding = DataBinding();
    if (!binding) return;
    // The step is a local declared before the change, so its destructor runs after Changed and
    // held events see the finished state.
    const TZVHostCallsWait step = RecordUndo();
    *binding = {};
    Changed();
}

// Unlike Unbind this keeps the field name and the counter flag, so the element still knows what it
// was bound to. Data already off gives no undo step.
void TZVElement::SwitchDataOff() {
    TZVDataBinding* binding = DataBinding();
    if (!binding || !binding->Data) return;
    const TZVHostCallsWait step = RecordUndo();
    binding->Data = false;
    Changed();
}

// Width and height are distances, so they do not depend on which point is the left or upper one.
// They are stored copies: code that writes P1 or P2 directly must call this to bring them up to
// date.
void TZVElement::UpdateSize() {
    fWidth = Abs32(P2.X, P1.X);
    fHeight = Abs32(P2.Y, P1.Y);
}

float TZVElement::X1() const { return ToUnits(P1.X); }
float TZVElement::Y1() const { return ToUnits(P1.Y); }
float TZVElement::X2() const { return ToUnits(P2.X); }
float TZVElement::Y2() const { return ToUnits(P2.Y); }

void TZVElement::SetCoordinate(int32_t& aField, int32_t aValue, const char* aName) {
    // The comparison is made in stored hundredths, so a display value that converts to the number
    // already held records no step. The value is stored as given, without the snap and bounds that
    // StorePoint applies.
    if (aValue == aField) return;
    const TZVHostCallsWait step = RecordUndo();
    aField = aValue;
    UpdateSize();
    fOwner->RequestRepaint(fIsSelected ? 5 : 4, false, QLatin1String(aName));
    Changed();
}

void TZVElement::SetX1(float aValue) { SetCoordinate(P1.X, ToHundredths(aValue), "X1"); }
void TZVElement::SetY1(float aValue) { SetCoordinate(P1.Y, ToHundredths(aValue), "Y1"); }
void TZVElement::SetX2(float aValue) { SetCoordinate(P2.X, ToHundredths(aValue), "X2"); }
void TZVElement::SetY2(float aValue) { SetCoordinate(P2.Y, ToHundredths(aValue), "Y2"); }

void TZVElement::SnapToGrid(int32_t& aX, int32_t& aY) const {
    const TZVCustomEditor* editor = fOwner->Editor();
    // Without a design surface, or with another snap mode, coordinates pass through unchanged.
    // Each axis has its own step, worked out from the label's width or height.
    if (!editor || editor->Snap != ZVSnapGrid) return;
    const int32_t incX = ZVGridStep(editor->Grid.IncX, fOwner->Measure().WidthHundredths());
    const int32_t incY = ZVGridStep(editor->Grid.IncY, fOwner->Measure().HeightHundredths());
    aX = ZVSnapToStep(aX, incX);
    aY = ZVSnapToStep(aY, incY);
}

void TZVElement::StorePoint(TZVIntPoint& aPoint, int32_t aX, int32_t aY) {
    // The grid and the label's edge take only the coordinates that change:
    // one given as it is stays.
    TZVIntPoint to{aX, aY};
    SnapToGrid(to.X, to.Y);
    // Bounds come after the snap so that the label's edge wins: a coordinate snapped to 1000 on a
    // label 900 wide is stored as 900, even if that is off the grid.
    if (fOwner->CheckBounds) {
        to.X = ZVClamp(to.X, 0, fOwner->Measure().WidthHundredths());
        to.Y = ZVClamp(to.Y, 0, fOwner->Measure().HeightHundredths());
    }
    // The test uses the requested value, not the snapped one. With the point at (123, 50) and a
    // request for (123, 80), X keeps 123 even off the grid and Y alone takes its snapped value.
    if (aX != aPoint.X) aPoint.X = to.X;
    if (aY != aPoint.Y) aPoint.Y = to.Y;
    UpdateSize();
    Changed();
}

void TZVElement::SetPoint1(int32_t aX, int32_t aY) {
    if (P1 != TZVIntPoint{aX, aY}) StorePoint(P1, aX, aY);
}

void TZVElement::SetPoint2(int32_t aX, int32_t aY) {
    if (P2 != TZVIntPoint{aX, aY}) StorePoint(P2, aX, aY);
}

// Each axis is swapped by itself, which yields a top-left and a bottom-right corner: (50, 0) and
// (0, 100) become (0, 0) and (50, 100).
void TZVElement::NormalizePoints() {
    if (P1.X > P2.X) std::swap(P1.X, P2.X);
    if (P1.Y > P2.Y) std::swap(P1.Y, P2.Y);
}

void TZVElement::SetColor(TColor aValue) { SetProperty(fColor, aValue, "Color"); }

void TZVElement::SetBackColor(TColor aValue) { SetProperty(fBackColor, aValue, "BackColor"); }

void TZVElement::SetTransparent(bool aValue) { SetProperty(fTransparent, aValue, "Transparent"); }

void TZVElement::SetPrint(bool aValue) {
    if (aValue == fPrint) return;
    const TZVHostCallsWait step = RecordUndo();
    fPrint = aValue;
    Changed();
}

void TZVElement::SetAngle(int32_t aValue) {
    if (aValue == fAngle) return;
    const TZVHostCallsWait step = RecordUndo();
    fAngle = aValue;
    // Must follow the assignment, because the text alignment and the cell placement are worked out
    // from the new angle.
    ApplyAngleToAlign();
    Repaint(QStringLiteral("Angle"));
    Changed();
}

float TZVElement::PenWidth() const { return ToUnits(fPenWidth); }

void TZVElement::SetPenWidth(float aValue) {
    const int32_t value = ToHundredths(aValue);
    if (value == fPenWidth) return;
    const TZVHostCallsWait step = RecordUndo();
    fPenWidth = value;
    Repaint(QStringLiteral("PenWidth"));
}

void TZVElement::SetShowBorder(bool aValue) { SetProperty(fShowBorder, aValue, "ShowBorder"); }

void TZVElement::SetBorderColor(TColor aValue) { SetProperty(fBorderColor, aValue, "BorderColor"); }

float TZVElement::BorderRadio() const { return ToUnits(fFrameRadio); }

void TZVElement::SetBorderRadio(float aValue) {
    // A negative radius becomes 0 before the comparison, so -1 on an element that already has 0
    // changes nothing.
    const int32_t value = std::max(ToHundredths(aValue), 0);
    if (value == fFrameRadio) return;
    fFrameRadio = value;
    if (fShowBorder) Repaint(QStringLiteral("BorderRadio"));
    Changed();
}

float TZVElement::PaddingX() const { return ToUnits(fPadding.X); }
float TZVElement::PaddingY() const { return ToUnits(fPadding.Y); }

void TZVElement::SetPaddingX(float aValue) {
    const int32_t value = std::max(ToHundredths(aValue), 0);
    if (value == fPadding.X) return;
    const TZVHostCallsWait step = RecordUndo();
    fPadding.X = value;
    if (fShowBorder) Repaint(QStringLiteral("PaddingX"));
    Changed();
}

void TZVElement::SetPaddingY(float aValue) {
    const int32_t value = std::max(ToHundredths(aValue), 0);
    if (value == fPadding.Y) return;
    const TZVHostCallsWait step = RecordUndo();
    fPadding.Y = value;
    if (fShowBorder) Repaint(QStringLiteral("PaddingY"));
    Changed();
}

void TZVElement::SetLocked(bool aValue) {
    if (aValue == fLocked) return;
    const TZVHostCallsWait step = RecordUndo();
    fLocked = aValue;
    Repaint(QStringLiteral("Locked"));
}

float TZVElement::Margin() const { return ToUnits(fMargin); }

void TZVElement::SetMargin(float aValue) {
    const int32_t value = ToHundredths(aValue);
    if (value == fMargin) return;
    fMargin = value;
    Changed();
    // Outside a layout the margin is only stored here; it takes effect the next time AlignInCell
    // places the element.
    if (IDLayout <= 0) return;
    AlignInCell(false);
    Repaint(QStringLiteral("Margin"));
}

void TZVElement::SetEleAlign(TZVEleAlign aValue) {
    if (aValue == fEleAlign) return;
    const TZVHostCallsWait step = RecordUndo();
    // The layout is settled before the alignment is applied, since AlignInCell takes its area from
    // IDLayout. If the label does not attach the element, any earlier cell is given up and the
    // area becomes the whole label. A layout itself is never attached to another here.
    if (ElementType() != TZVEle::deLayout && !fOwner->AttachToLayout(*this)) LeaveLayout();
    fEleAlign = aValue;
    if (aValue == TZVEleAlign::eaNone)
        LeaveLayout();
    else
        AlignInCell(true);
    Repaint(QStringLiteral("Alignment"));
}

void TZVElement::SetBorder(const TZVIntRect& aValue) {
    // The test also sets fChangeSize, which tells PointsFromRect later whether width and height
    // need to be worked out again.
    if (!BorderDiffers(aValue)) return;
    fBorder = aValue;
    UpdateFromBorder();
    fEleAlign = TZVEleAlign::eaNone;
    LeaveLayout();
    Changed();
}

// Clamps each edge separately, so a border that sticks out of the surface is cut rather than
// moved. The clamping works on a copy, and fBorder keeps the rectangle it was given.
void TZVElement::UpdateFromBorder() {
    const TZVCustomEditor* editor = fOwner->Editor();
    if (!editor) return;
    TZVIntRect b = fBorder;
    if (fOwner->CheckBounds) {
        b.Left = ZVClamp(b.Left, 0, editor->SurfaceWidth());
        b.Right = ZVClamp(b.Right, 0, editor->SurfaceWidth());
        b.Top = ZVClamp(b.Top, 0, editor->SurfaceHeight());
        b.Bottom = ZVClamp(b.Bottom, 0, editor->SurfaceHeight());
    }
    P1 = {editor->ScreenToHundredthsX(b.Left), editor->ScreenToHundredthsY(b.Top)};
    P2 = {editor->ScreenToHundredthsX(b.Right), editor->ScreenToHundredthsY(b.Bottom)};
    SnapToGrid(P1.X, P1.Y);
    SnapToGrid(P2.X, P2.Y);
    // A layout's members depend on its corners, so they are placed again once the corners are
    // known. Any other element goes through AlignInCell, which ends in PointsFromRect and so turns
    // the two corners into the points its kind uses.
    if (ElementType() == TZVEle::deLayout)
        RealignElements();
    else
        AlignInCell(false);
}

void TZVElement::PlaceFromScreenRect(TZVIntRect aRect, bool aSnap) {
    const TZVCustomEditor* editor = fOwner->Editor();
    if (!editor) return;
    // The rectangle is moved as a whole and keeps its size: on a surface 400 wide, 350..450
    // becomes 300..400, where UpdateFromBorder would cut it to 350..400.
    if (fOwner->CheckBounds) {
        ShiftInside(aRect.Left, aRect.Right, editor->SurfaceWidth());
        ShiftInside(aRect.Top, aRect.Bottom, editor->SurfaceHeight());
    }
    PointsFromRect({editor->ScreenToHundredthsX(aRect.Left), editor->ScreenToHundredthsY(aRect.Top)},
                   {editor->ScreenToHundredthsX(aRect.Right), editor->ScreenToHundredthsY(aRect.Bottom)}, aSnap);
}

// More than a query: it leaves fChangeSize true for a changed width or height and false for a
// plain move or an equal rectangle. PointsFromRect reads the flag and clears it, so call this
// before placing the element.
bool TZVElement::BorderDiffers(const TZVIntRect& aRect) {
    if (aRect == fBorder) {
        fChangeSize = false;
        return false;
    }
    fChangeSize = ZVRectWidth(aRect) != ZVRectWidth(fBorder) || ZVRectHeight(aRect) != ZVRectHeight(fBorder);
    return true;
}

bool TZVElement::PointInObject(TZVIntPoint aPoint) const {
    // A locked element answers only in the square of its lock mark, so clicks elsewhere on it can
    // reach what lies beneath. With Left at 20, X from 20 to 27 hits and 28 does not.
    if (fLocked)
        return aPoint.X >= fBorder.Left && aPoint.X < fBorder.Left + ZVLockMarkPixels && aPoint.Y >= fBorder.Top &&
               aPoint.Y < fBorder.Top + ZVLockMarkPixels;
    // Right and bottom edges are outside, so two elements that share an edge do not both claim its
    // pixels.
    return aPoint.X >= fBorder.Left && aPoint.X < fBorder.Right && aPoint.Y >= fBorder.Top && aPoint.Y < fBorder.Bottom;
}

float TZVElement::FrameLeft() const { return ToUnits(Frame.Left); }
float TZVElement::FrameTop() const { return ToUnits(Frame.Top); }
float TZVElement::FrameRight() const { return ToUnits(Frame.Right); }
float TZVElement::FrameBottom() const { return ToUnits(Frame.Bottom); }

// An element that is not a layout has no cells, so the answer is an empty rectangle and the attach
// and detach calls do nothing.
TZVIntRect TZVElement::CellRect(uint16_t, uint16_t) const { return {}; }
void TZVElement::AttachElement(TZVElement&) {}
void TZVElement::DetachElement(TZVElement&) {}

void TZVElement::LeaveLayout() {
    // The layout is looked up by IDLayout, so it has to be detached from before the number is
    // cleared. A layout that no longer exists is accepted: then only the element's own fields are
    // reset.
    if (TZVElement* layout = fOwner->FindLayout(IDLayout)) layout->DetachElement(*this);
    IDLayout = 0;
    RowLayout = 0;
    ColLayout = 0;
}

void TZVElement::Move(TZVPoint2D aDelta) {
    // The absent second point of a one-point element stays absent.
    const bool twoPoints = P2 != TZVIntPoint{-1, -1};
    P1 = ZVShifted(P1, ToHundredths(aDelta.X), ToHundredths(aDelta.Y));
    if (twoPoints) P2 = ZVShifted(P2, ToHundredths(aDelta.X), ToHundredths(aDelta.Y));
    Changed();
}

void TZVElement::Nudge(int32_t aDX, int32_t aDY) {
    // Each moved axis: shift, snap, then back inside the label keeping the size.
    // The absent second point of a one-point element stays absent.
    const bool twoPoints = P2 != TZVIntPoint{-1, -1};
    // Takes the place of the axis that is not being moved, so that SnapToGrid cannot pull that
    // coordinate onto the grid.
    int32_t unmoved = 0;
    if (aDX != 0) {
        P1.X = ZVClamp32(int64_t{P1.X} + aDX);
        SnapToGrid(P1.X, unmoved);
        // A one-point element is treated as a span of no length: x2 stands in for the right edge,
        // so ShiftInside works on it and P2 stays untouched.
        int32_t x2 = P1.X;
        int32_t& right = twoPoints ? P2.X : x2;
        if (twoPoints) right = ZVClamp32(int64_t{right} + aDX);
        SnapToGrid(right, unmoved);
        // On a label 5000 wide, a box nudged to 4900..5100 comes back to 4800..5000.
        ShiftInside(P1.X, right, fOwner->Measure().WidthHundredths());
    }
    if (aDY != 0) {
        P1.Y = ZVClamp32(int64_t{P1.Y} + aDY);
        SnapToGrid(unmoved, P1.Y);
        int32_t y2 = P1.Y;
        int32_t& bottom = twoPoints ? P2.Y : y2;
        if (twoPoints) bottom = ZVClamp32(int64_t{bottom} + aDY);
        SnapToGrid(unmoved, bottom);
        ShiftInside(P1.Y, bottom, fOwner->Measure().HeightHundredths());
    }
    const bool moved = aDX != 0 || aDY != 0;
    if (moved) {
        // A placement by hand ends the automatic one; otherwise the next AlignInCell would carry
        // the element back to its aligned position.
        fEleAlign = TZVEleAlign::eaNone;
        LeaveLayout();
    }
    Changed();
    // Runs last because the members are placed from the layout's final corners.
    if (moved && ElementType() == TZVEle::deLayout) RealignElements();
}

// Works from Frame, the bounds as last drawn, so the element must have been drawn before. The
// first four cases align to the surface's own alignment position and ignore aPos; the epFirst
// cases align to aPos.
void TZVElement::AlignPos(TZVAlignPos aAlgPos, int32_t aPos, bool aUpdateEditor) {
    const int32_t alignLeft = fOwner->BackSurf().AlignLeftHundredths();
    const int32_t alignTop = fOwner->BackSurf().AlignTopHundredths();
    // dx and dy say how far the frame goes left and up. For epRight with a frame 200..500 and the
    // alignment position at 450, dx is 50 and the frame lands on 150..450.
    int64_t dx = 0;
    int64_t dy = 0;
    switch (aAlgPos) {
        case TZVAlignPos::epLeft: dx = int64_t{Frame.Left} - alignLeft; break;
        case TZVAlignPos::epTop: dy = int64_t{Frame.Top} - alignTop; break;
        case TZVAlignPos::epRight: dx = int64_t{Frame.Right} - alignLeft; break;
        case TZVAlignPos::epBottom: dy = int64_t{Frame.Bottom} - alignTop; break;
        case TZVAlignPos::epFirstLeft: dx = int64_t{Frame.Left} - aPos; break;
        case TZVAlignPos::epFirstTop: dy = int64_t{Frame.Top} - aPos; break;
        case TZVAlignPos::epFirstRight: dx = int64_t{Frame.Right} - aPos; break;
        case TZVAlignPos::epFirstBottom: dy = int64_t{Frame.Bottom} - aPos; break;
    }
    // Already in place: its points are kept as they are.
    if (dx == 0 && dy == 0) return;
    // Optional so that the step, if one is recorded, lives to the end of the method and its events
    // wait until the surface has been updated.
    std::optional<TZVHostCallsWait> step;
    if (aUpdateEditor) step.emplace(RecordUndo());
    if (dx > 0 || dy > 0) {
        // The file keeps the alignment; the points mark themselves.
        if (std::exchange(fEleAlign, TZVEleAlign::eaNone) != TZVEleAlign::eaNone) Changed();
        LeaveLayout();
    }
    // The frame is not the same as the points of a line or a turned element, so the moved frame is
    // converted rather than shifting P1 and P2.
    PointsFromRect({ZVClamp32(Frame.Left - dx), ZVClamp32(Frame.Top - dy)},
                   {ZVClamp32(Frame.Right - dx), ZVClamp32(Frame.Bottom - dy)}, false);
    if (aUpdateEditor && fOwner->Editor()) {
        fOwner->Editor()->PaintSel = true;
        fOwner->Editor()->UpdateEditor(true);
    }
}

// Finds which spot of the upright rectangle aR holds the anchor once the text is turned. For a
// rectangle 0, 0, 100, 40 the first row gives (0, 40) at 0 degrees, (100, 40) at 90, (100, 0) at
// 180 and (0, 0) at 270.
TZVIntPoint TZVElement::AnchorPoint(const TZVIntRect& aR, TTextAlign aAlign, int32_t aAngle) {
    const int32_t l = aR.Left, t = aR.Top, r = aR.Right, b = aR.Bottom;
    const int32_t mx = Half(l, r), my = Half(t, b);
    // Rows by TTextAlign, columns by angle 0, 90, 180, 270.
    const TZVIntPoint table[9][4] = {
        {{l, b}, {r, b}, {r, t}, {l, t}},     {{mx, b}, {r, my}, {mx, t}, {l, my}},
        {{r, b}, {r, t}, {l, t}, {l, b}},     {{l, t}, {l, b}, {r, b}, {r, t}},
        {{mx, t}, {l, my}, {mx, b}, {r, my}}, {{r, t}, {l, t}, {l, b}, {r, b}},
        {{l, my}, {mx, b}, {r, my}, {mx, t}}, {{mx, my}, {mx, my}, {mx, my}, {mx, my}},
        {{r, my}, {mx, t}, {l, my}, {mx, b}},
    };
    // Any angle other than 90, 180 or 270 uses the unturned column. The alignment indexes the
    // table directly, so it must be one of its nine rows.
    const int column = aAngle == 90 ? 1 : aAngle == 180 ? 2 : aAngle == 270 ? 3 : 0;
    return table[size_t(aAlign)][column];
}

// Uses the points as the file keeps them, so a selected line whose ends are reversed still gets
// its proper direction. From (0, 50) to (100, 10) the Y value falls, which is 3, rising.
uint16_t TZVElement::RunsNow() const {
    const auto [a, b] = FilePoints();
    // With an end that is not set there is nothing to compare, and the stored Direction stands.
    if (a.X == -1 || b.X == -1) return Direction;
    return a.X == b.X ? 1 : a.Y < b.Y ? 4 : a.Y > b.Y ? 3 : 2;
}

TZVIntRect TZVElement::Stands() const {
    if (!BoxKind()) return Frame;
    // The corners of a box may be stored in either order; the result always has left before right
    // and top before bottom.
    return {std::min(P1.X, P2.X), std::min(P1.Y, P2.Y), std::max(P1.X, P2.X), std::max(P1.Y, P2.Y)};
}

bool TZVElement::ShownAsText() const {
    const TZVEle type = ElementType();
    return type == TZVEle::deText || type == TZVEle::deAddText || type == TZVEle::deAskText ||
           type == TZVEle::deListText;
}

// Decides how PointsFromRect stores a rectangle: listed types take both corners, lines have their
// own rule, and the rest get a single anchor. A new type that is sized by two corners must be
// added here.
bool TZVElement::BoxKind() const {
    switch (ElementType()) {
        case TZVEle::deRect:
        case TZVEle::deImage:
        case TZVEle::deParagraph:
        case TZVEle::deTable:
        case TZVEle::deLayout:
        case TZVEle::deRank: return true;
        default: return false;
    }
}

TZVIntPoint TZVElement::OnePointAnchor(const TZVIntRect& aR) const {
    if (ShownAsText()) return AnchorPoint(aR, fAlign, fAngle);
    // P1 where the drawn frame has it: an invalid code's mark is unturned.
    switch (fFrameTurned ? fAngle : 0) {
        case 90: return {aR.Left, aR.Bottom};
        case 180: return {aR.Right, aR.Bottom};
        case 270: return {aR.Right, aR.Top};
        default: return {aR.Left, aR.Top};
    }
}

TZVIntPoint TZVElement::ScreenAnchor(const TZVIntRect& aRect) const {
    if (BoxKind()) return {aRect.Left, aRect.Top};
    if (ElementType() != TZVEle::deLine) return OnePointAnchor(aRect);
    const TZVCustomEditor* editor = fOwner->Editor();
    // Half the pen width, with the pen taken as at least 100 hundredths: the points of a vertical
    // or horizontal line run along its middle, not along the frame's edge. Without a design
    // surface there is no scale to convert by, and 4 pixels are used.
    const int32_t h = editor ? editor->HundredthsToScreenX(std::max(fPenWidth, 100) / 2) : 4;
    const uint16_t runs = RunsNow();
    if (runs == 1) return {ZVClamp32(int64_t{aRect.Left} + h), aRect.Top};
    if (runs == 2) return {aRect.Left, ZVClamp32(int64_t{aRect.Top} + h)};
    return {aRect.Left, aRect.Top};
}

TRefPoints TZVElement::ScreenRefPoints(const TZVIntRect& aRect) const {
    const TZVCustomEditor* editor = fOwner->Editor();
    // A line reports its real ends, because a rectangle alone cannot tell a rising line from a
    // falling one.
    if (ElementType() == TZVEle::deLine && editor)
        return {{editor->HundredthsToScreenX(P1.X), editor->HundredthsToScreenY(P1.Y)},
                {editor->HundredthsToScreenX(P2.X), editor->HundredthsToScreenY(P2.Y)}};
    // A deRank element is placed by two corners but shows only its first as a reference point; the
    // pair of -1 stands for no second point.
    const bool box = BoxKind() && ElementType() != TZVEle::deRank;
    return {ScreenAnchor(aRect), box ? TZVIntPoint{aRect.Right, aRect.Bottom} : TZVIntPoint{-1, -1}};
}

void TZVElement::PointsFromRect(TZVIntPoint aTopLeft, TZVIntPoint aBottomRight, bool aSnap) {
    const int32_t l = aTopLeft.X, t = aTopLeft.Y, r = aBottomRight.X, b = aBottomRight.Y;
    // Kept for the comparison at the end, so that placing an element where it already stands does
    // not mark the label as changed.
    const std::pair<TZVIntPoint, TZVIntPoint> was{P1, P2};
    if (BoxKind()) {
        P1 = {l, t};
        P2 = {r, b};
    } else if (ElementType() == TZVEle::deLine) {
        // The inverse of the frame's allowance for the pen: with a pen of 40 the minimum of 100
        // applies, h is 50, and a vertical line in a frame starting at 1000 gets X 1050.
        const int32_t h = std::max(fPenWidth, 100) / 2;
        // A selected line's ends keep their order.
        const bool reversed = FilePoints().first != P1;
        switch (RunsNow()) {
            case 1:
                P1 = {ZVClamp32(int64_t{l} + h), t};
                P2 = {ZVClamp32(int64_t{l} + h), b};
                break;
            case 2:
                P1 = {l, ZVClamp32(int64_t{t} + h)};
                P2 = {r, ZVClamp32(int64_t{t} + h)};
                break;
            case 3:
                P1 = {l, b};
                P2 = {r, t};
                break;
            case 4:
                P1 = {l, t};
                P2 = {r, b};
                break;
            default: break;
        }
        if (reversed) std::swap(P1, P2);
    } else {
        // P2 is left alone, so an absent second point stays absent.
        P1 = OnePointAnchor({l, t, r, b});
    }
    if (aSnap) {
        SnapToGrid(P1.X, P1.Y);
        SnapToGrid(P2.X, P2.Y);
    }
    // The flag from BorderDiffers is used once. After a plain move the stored width and height
    // still hold, so they are not touched.
    if (fChangeSize) {
        UpdateSize();
        fChangeSize = false;
    }
    // Cells are derived from the layout's corners, so its members can follow only after those are
    // stored.
    if (ElementType() == TZVEle::deLayout) RealignElements();
    // A layout's members mark what they change themselves.
    if (std::pair{P1, P2} != was) Changed();
}

void TZVElement::AlignInCell(bool aUpdate) {
    // Without a layout, the whole label serves as the cell.
    TZVIntRect area{0, 0, fOwner->Measure().WidthHundredths(), fOwner->Measure().HeightHundredths()};
    if (IDLayout != 0) {
        const TZVElement* layout = fOwner->FindLayout(IDLayout);
        if (!layout) {
            // Its cell is gone, not the place it holds.
            LeaveLayout();
            return;
        }
        area = layout->CellRect(ColLayout, RowLayout);
    }
    // A measured element's real extent is in MeasuredCorner and may differ from P2, so the size is
    // taken from there when it is set.
    const TZVIntPoint corner = BoxCorner();
    int32_t w = ZVClamp32(int64_t{corner.X} - P1.X);
    int32_t h = ZVClamp32(int64_t{corner.Y} - P1.Y);
    const TZVEle type = ElementType();
    const bool turnsBox = type == TZVEle::deSymbol || type == TZVEle::deBar || type == TZVEle::dePdf417 ||
                          (type == TZVEle::dePolyText && !ShownAsText());
    // These kinds are measured unturned, so in a cell a quarter turn exchanges the sides: 3000 by
    // 1000 at 90 degrees takes up 1000 by 3000.
    if (turnsBox && IDLayout != 0 && (fAngle == 90 || fAngle == 270)) std::swap(w, h);
    const int64_t m = fMargin;
    const int64_t midX = Half(area.Left, area.Right);
    const int64_t midY = Half(area.Top, area.Bottom);
    // The margin counts at the edges and not for centring. In an area 0..5000 with margin 100 and
    // width 2000, left gives 100, right gives 5000 - 100 - 2000 = 2900, and centre gives 2500 -
    // 1000 = 1500.
    const int64_t left = area.Left + m, top = area.Top + m;
    const int64_t right = area.Right - m - w, bottom = area.Bottom - m - h;
    const int64_t centreX = midX - w / 2, centreY = midY - h / 2;
    int64_t x = P1.X, y = P1.Y;
    bool place = true;
    switch (fEleAlign) {
        case TZVEleAlign::eaLeftTop:
            x = left;
            y = top;
            break;
        case TZVEleAlign::eaLeftCenter:
            x = left;
            y = centreY;
            break;
        case TZVEleAlign::eaLeftBottom:
            x = left;
            y = bottom;
            break;
        case TZVEleAlign::eaCenterTop:
            x = centreX;
            y = top;
            break;
        case TZVEleAlign::eaCenterCenter:
            x = centreX;
            y = centreY;
            break;
        case TZVEleAlign::eaCenterBottom:
            x = centreX;
            y = bottom;
            break;
        case TZVEleAlign::eaRigthTop:
            x = right;
            y = top;
            break;
        case TZVEleAlign::eaRigthCenter:
            x = right;
            y = centreY;
            break;
        case TZVEleAlign::eaRigthBottom:
            x = right;
            y = bottom;
            break;
        default: place = false; break;
    }
    // Without one of the nine alignments the current points serve as the rectangle, and
    // PointsFromRect still converts them for the element's kind.
    TZVIntPoint topLeft = P1;
    TZVIntPoint bottomRight = P2;
    if (place) {
        topLeft = {ZVClamp32(x), ZVClamp32(y)};
        bottomRight = {ZVClamp32(x + w), ZVClamp32(y + h)};
    }
    // Comes before PointsFromRect, which anchors a text by the alignment chosen here. The
    // rectangle is already computed, so a nested placement of a symbol or bar does not disturb it.
    if (aUpdate) ApplyAngleToAlign();
    PointsFromRect(topLeft, bottomRight, false);
}

// Chooses the text alignment whose anchor, once turned, lies at the wanted place in the cell: for
// eaLeftTop that is taLeTo at 0 degrees but taRiTo at 90. Outside a layout the user's alignment is
// kept.
void TZVElement::ApplyAngleToAlign() {
    if (IDLayout == 0) return;
    const TZVEle type = ElementType();
    if (ShownAsText() || type == TZVEle::dePolyText) {
        using enum TTextAlign;
        // Rows by EleAlign eaLeftTop .. eaRigthBottom, columns by angle 0, 90, 180, 270.
        static constexpr TTextAlign table[9][4] = {
            {taLeTo, taRiTo, taRiBo, taLeBo}, {taLeCe, taCeTo, taRiCe, taCeBo}, {taLeBo, taLeTo, taRiTo, taRiBo},
            {taCeTo, taRiCe, taCeBo, taLeCe}, {taCeCe, taCeCe, taCeCe, taCeCe}, {taCeBo, taLeCe, taCeTo, taRiCe},
            {taRiTo, taRiBo, taLeBo, taLeTo}, {taRiCe, taCeBo, taLeCe, taCeTo}, {taRiBo, taLeBo, taLeTo, taRiTo},
        };
        // An alignment outside the table, such as eaNone, or an angle that is not a quarter turn
        // leaves fAlign as it was.
        const int row = int(fEleAlign) - int(TZVEleAlign::eaLeftTop);
        const int column = fAngle == 0 ? 0 : fAngle == 90 ? 1 : fAngle == 180 ? 2 : fAngle == 270 ? 3 : -1;
        if (row >= 0 && row < 9 && column >= 0) fAlign = table[row][column];
    } else if (type == TZVEle::deSymbol || type == TZVEle::deBar) {
        // Passing false is what ends the mutual call, since AlignInCell(true) calls back into this
        // method.
        AlignInCell(false);
    }
}

void TZVElement::BringToFront() { fOwner->MoveElement(*this, true); }
void TZVElement::SendToBack() { fOwner->MoveElement(*this, false); }

void TZVElement::RestoreScale() {
    // A scale already at exactly 1 on both axes returns early, so no empty undo step is recorded.
    if (TrX == 1.0f && TrY == 1.0f) return;
    const TZVHostCallsWait step = RecordUndo();
    TrX = 1.0f;
    TrY = 1.0f;
    Repaint({});
    Changed();
}

// The type byte goes first so that a reader can choose the class to create. LoadFromStream does
// not read it: the caller must have consumed it already.
void TZVElement::SaveToStream(TBinaryWriter& aWriter) const {
    aWriter.WriteByte(uint8_t(ElementType()));
    WriteCommon(aWriter);
}

void TZVElement::LoadFromStream(TBinaryReader& aReader) { ReadCommon(aReader); }

// The order and widths here are the file format, and ReadCommon must match them field by field.
// The full current set is written with no version checks, so a new field needs a version test on
// the reading side.
void TZVElement::WriteCommon(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(int32_t(fColor));
    aWriter.WriteInt32(int32_t(fBackColor));
    aWriter.WriteInt32(int32_t(fBorderColor));
    aWriter.WriteByte(PenStyle);
    aWriter.WriteBoolean(fShowBorder);
    aWriter.WriteBoolean(fTransparent);
    aWriter.WriteBoolean(fPrint);
    aWriter.WriteInt32(fPenWidth);
    // Taken from FilePoints and not from P1 and P2, because an element can hold working points
    // that differ from what belongs in the file.
    const auto [p1, p2] = FilePoints();
    for (const TZVIntPoint& p : {p1, p2, OP1, OP2}) {
        aWriter.WriteInt32(p.X);
        aWriter.WriteInt32(p.Y);
    }
    aWriter.WriteInt32(fAngle);
    aWriter.WriteInt32(TextD);
    aWriter.WriteInt32(fMargin);
    aWriter.WriteByte(uint8_t(fEleAlign));
    aWriter.WriteInt32(fPadding.X);
    aWriter.WriteInt32(fPadding.Y);
    aWriter.WriteInt32(fFrameRadio);
    ZVWriteAnsiStr(fID, aWriter);
    aWriter.WriteInt32(DesignWidth);
    aWriter.WriteSingle(TrX);
    aWriter.WriteSingle(TrY);
}

// Fields missing from an older record are not read at all and keep the value the element already
// has. A wrong version test would shift every later read in the stream.
void TZVElement::ReadCommon(TBinaryReader& aReader) {
    const int32_t v = FileVersion();
    const auto readPoint = [&aReader] {
        const int32_t x = aReader.ReadInt32();
        return TZVIntPoint{x, aReader.ReadInt32()};
    };
    fColor = TColor(aReader.ReadInt32());
    fBackColor = TColor(aReader.ReadInt32());
    fBorderColor = TColor(aReader.ReadInt32());
    PenStyle = aReader.ReadByte();
    fShowBorder = aReader.ReadBoolean();
    fTransparent = aReader.ReadBoolean();
    fPrint = aReader.ReadBoolean();
    fPenWidth = aReader.ReadInt32();
    P1 = readPoint();
    P2 = readPoint();
    if (v >= 2800) {
        OP1 = readPoint();
        OP2 = readPoint();
    }
    // Reduced to a turn, so that the fonts' tenths of a degree fit 32 bits.
    fAngle = ((aReader.ReadInt32() % 360) + 360) % 360;
    TextD = aReader.ReadInt32();
    if (v >= ZVHundredthsVersion) {
        fMargin = aReader.ReadInt32();
        fEleAlign = KZVReadOrdinal(aReader.ReadByte(), TZVEleAlign::eaCenter);
    }
    if (v >= 2300) {
        fPadding = readPoint();
        // Holds the same lower limit of 0 as the padding setters, whatever the record contains.
        fPadding = {std::max(fPadding.X, 0), std::max(fPadding.Y, 0)};
        fFrameRadio = aReader.ReadInt32();
    }
    // Loading is not an edit, so the ID is stored without the changed mark, while the label's
    // index still follows if the element is in its list.
    StoreID(ZVReadAnsiStr(aReader));
    if (v >= 2800) {
        DesignWidth = aReader.ReadInt32();
        TrX = aReader.ReadSingle();
        TrY = aReader.ReadSingle();
    }
    if (v < ZVHundredthsVersion) {
        fPenWidth = Scaled(fPenWidth);
        P1 = {Scaled(P1.X), Scaled(P1.Y)};
        P2 = {Scaled(P2.X), Scaled(P2.Y)};
        TextD = Scaled(TextD);
    }
    // Must come after the unit conversion, or the width and height of an old record would be in
    // tenths.
    UpdateSize();
}

float TZVData::FontHeight() const { return ToUnits(fFontHeight); }

void TZVData::SetFontHeight(float aValue) { SetProperty(fFontHeight, ToHundredths(aValue), "FontHeight"); }

void TZVData::SetFontName(const QByteArray& aValue) { SetProperty(fFontName, aValue, "FontName"); }

// The empty name makes Repaint report no particular property.
void TZVData::SetCharWidth(int32_t aValue) { SetProperty(fCharWidth, aValue, ""); }

void TZVData::SetData(bool aValue) {
    if (aValue == fBinding.Data) return;
    const TZVHostCallsWait step = RecordUndo();
    fBinding.Data = aValue;
}

QString TZVData::FieldName() const {
    if (!fBinding.Data || fBinding.FieldName.isEmpty()) return {};
    if (Owner().CurDrawType == TZVDrawType::tdMigrate) return fBinding.FieldName;
    // A throwaway for the caption lookup, so that reading the name never alters the element's own
    // fFloatAsDateTime.
    bool floatAsDateTime = false;
    QString caption;
    Owner().FieldCaption(fBinding.FieldName, floatAsDateTime, caption, false);
    return caption;
}

void TZVData::SetFieldName(const QString& aValue) {
    // An empty name is ignored, so a binding cannot be cleared this way; Unbind does that.
    if (aValue.isEmpty()) return;
    QString stored;
    bool isCounter = false;
    Owner().ResolveFieldName(aValue, fFloatAsDateTime, stored, isCounter);
    fBinding.IsCounter = isCounter;
    // The name it stores already (which reads empty while Data is off): no step.
    if (stored == fBinding.FieldName) return;
    const TZVHostCallsWait step = RecordUndo();
    fBinding.FieldName = stored;
}

void TZVData::SaveToStream(TBinaryWriter& aWriter) const {
    // The common record comes first, and loading relies on the same order.
    TZVBaseEx1D::SaveToStream(aWriter);
    ZVWriteAnsiStr(fFontName, aWriter);
    ZVWriteAnsiStr(StringToAnsi(fBinding.FieldName), aWriter);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteBoolean(fBinding.Data);
    aWriter.WriteByte(Charset);
    aWriter.WriteInt32(fCharWidth);
}

void TZVData::LoadFromStream(TBinaryReader& aReader) {
    TZVBaseEx1D::LoadFromStream(aReader);
    const int32_t v = FileVersion();
    fFontName = ZVReadAnsiStr(aReader);
    fBinding.FieldName = AnsiToString(ZVReadAnsiStr(aReader));
    fFontHeight = aReader.ReadInt32();
    // The read stands on the left of && so that its byte is always consumed; the other way round,
    // the open dialog would skip it and misread everything after it. In that dialog elements show
    // their own values.
    fBinding.Data = aReader.ReadBoolean() && Owner().CurDrawType != TZVDrawType::tdOpenDialog;
    if (v >= 19) Charset = aReader.ReadByte();
    if (v >= 2800) fCharWidth = aReader.ReadInt32();
    if (v < ZVHundredthsVersion) fFontHeight = Scaled(fFontHeight);
    // Not part of the record, so it is asked from the label again, which needs the field name read
    // above.
    fFloatAsDateTime = Owner().FieldIsDateTime(fBinding.FieldName);
}
