/*
 * Implements what the items of a label share: identity, stroke, layer, points, undo values,
 * notices and inspector rows. A recorded setter compares first, then saves the old state, stores
 * and notifies inside the owner's MoveWithLinks, so that bound links follow in the same step. The
 * SetBase family writes points directly and leaves recording, bounds and notices to its caller.
 * Notices pass through Hold, which keeps them back until the item is adopted; after that they
 * reach the owner as ItemChanged codes.
 */
#include "core/kzv_base_item.h"

#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_basedraw.h"
#include "core/kzv_edactions.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_itemtypes.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "platform/exceptions.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

TKZVBaseItem::TKZVBaseItem(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview)
    : fItemType(aType), fOwner(aOwner), fFromPreview(aPreview) {
    // While the owner reads or pastes, no number is drawn and fInID stays 0, so loading items does
    // not use up internal IDs.
    if (!aOwner.HasState(TKZorvekState::lsReading) && !aOwner.HasState(TKZorvekState::lsPaste)) fInID = aOwner.NextID();
    // Must follow the line above, since the name is built from fInID.
    DefaultID();
    fLayer = aOwner.GetLayer(1);
    // Gives the item the point count of its type from the start; the setters below only write to
    // points that exist and do not add any.
    fPoints.resize(static_cast<size_t>(KZVItemPointCount(static_cast<int32_t>(aType))));
}

TKZVBaseItem::TKZVBaseItem(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview)
    : TKZVBaseItem(aOwner, aType, aPreview) {
    // Replaces the layer 1 set by the delegated constructor. It is a plain store: nothing is
    // recorded or notified for an item still being built.
    fLayer = &aLayer;
}

void TKZVBaseItem::DefaultID() {
    // Pads to three digits without cutting longer numbers: 7 ends in "007", 1234 in "1234". It
    // writes fID directly, with no undo step and no test for duplicates.
    fID = KZVItemTypeName(static_cast<int32_t>(fItemType)) + QStringLiteral("%1").arg(fInID, 3, 10, QLatin1Char('0'));
}

void TKZVBaseItem::SetID(const QString& aValue) {
    // Compares before trimming. With fID "A", the value " A" gets past this line, is trimmed to
    // "A", and Change then finds it equal and records nothing.
    if (aValue == fID) return;
    const QString value = Trim(aValue);
    // Passes this item along so that its own ID does not count as a duplicate. Raising here,
    // before Change, leaves the ID and the undo list untouched.
    if (fOwner.Options().Contains(TKZorvekOption::loUniqueID) && fOwner.IDInUse(value, this))
        throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("RepeatID")));
    Change(fID, value, 0, TKZVNotify::ntIDChanged);
}

void TKZVBaseItem::SetColor(TAlphaColor aValue) { Change<TKZVColorCmd>(fColor, aValue, 0, TKZVNotify::ntRepaint); }

float TKZVBaseItem::PenWidth() const { return KZVBaseToMM(fPenWidth); }

void TKZVBaseItem::SetPenWidth(float aValue) {
    // Compared in micrometres, so setting 0.1 mm on an item that holds 100 makes no undo step.
    // With ntNone, ItemChanged is not called for a new width.
    Change<TKZVBaseValueCmd>(fPenWidth, KZVMMToBase32(aValue), 0, TKZVNotify::ntNone);
}

void TKZVBaseItem::SetLayer(TKZVLayer* aValue) {
    // No command type is named, so the whole item record is saved for undo. The sort runs after
    // the store because it must see the new layer, and is skipped for an item that is not yet
    // adopted.
    Change(fLayer, aValue, 0, TKZVNotify::ntRepaint, [this] {
        if (fAdopted) fOwner.SortItemsZLayer();
    });
}

// The 20 must match the index in CaptureUndo and ApplyUndo; the assert in Change checks the former
// in debug builds.
void TKZVBaseItem::SetAngle(TKZVAngle aValue) { Change<TKZVEnumValueCmd>(fAngle, aValue, 20, TKZVNotify::ntRepaint); }

// Undo values

TKZVUndoValue TKZVBaseItem::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVColorCmd::kKind && aIndex == 0) return fColor;
    // Shares index 0 with the colour; the command kind tells them apart.
    if (aKind == TKZVBaseValueCmd::kKind && aIndex == 0) return fPenWidth;
    // Widened to int32_t because ApplyUndo asks for the value back as that type.
    if (aKind == TKZVEnumValueCmd::kKind && aIndex == 20) return static_cast<int32_t>(fAngle);
    if (aKind == TKZVBasePosCmd::kPointKind && aIndex >= 1 && aIndex <= NumPoints()) return GetPoint(aIndex);
    return {};
}

void TKZVBaseItem::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVColorCmd::kKind && aIndex == 0) {
        SetColor(KZVUndoAs<TAlphaColor>(aValue));
    } else if (aKind == TKZVBaseValueCmd::kKind && aIndex == 0) {
        TKZVBaseValueCmd::AddCommand(*this, 0);  // the stored width goes back directly, not through millimetres
        fPenWidth = KZVUndoAs<int32_t>(aValue);
    } else if (aKind == TKZVEnumValueCmd::kKind && aIndex == 20) {
        // The mask keeps the value within 0 to 3, so a stored 5 would become 1.
        SetAngle(static_cast<TKZVAngle>(KZVUndoAs<int32_t>(aValue) & 3));
    } else if (aKind == TKZVBasePosCmd::kPointKind && aIndex >= 1 && aIndex <= NumPoints()) {
        const TKZVPto p = KZVUndoAs<TKZVPto>(aValue);
        SetBase(aIndex, p.bX, p.bY);
    }
}

bool TKZVBaseItem::Visible() const {
    // An item without a layer is judged by its own option alone.
    return fOptions.Contains(TKZLayerOp::lopVisible) && (!fLayer || fLayer->Options().Contains(TKZLayerOp::lopVisible));
}

// Points

TKZVPto TKZVBaseItem::GetPoint(int32_t Index) const {
    if (Index < 1 || Index > NumPoints()) return {};
    return fPoints[static_cast<size_t>(Index - 1)];
}

void TKZVBaseItem::SetPoint(int32_t Index, const TKZVPto& Value) {
    // Checked before the index, so a point past the drawing raises even when Index names no point.
    KZVCheckCoords({Value.bX, Value.bY});
    if (Index >= 1 && Index <= NumPoints()) fPoints[static_cast<size_t>(Index - 1)] = Value;
}

float TKZVBaseItem::PointX(int32_t Index) const { return GetPoint(Index).GetX(Unit()); }
float TKZVBaseItem::PointY(int32_t Index) const { return GetPoint(Index).GetY(Unit()); }

void TKZVBaseItem::SetPointX(int32_t Index, float aValue) { SetPointCoord(Index, aValue, TKZVPosType::ptX); }
void TKZVBaseItem::SetPointY(int32_t Index, float aValue) { SetPointCoord(Index, aValue, TKZVPosType::ptY); }

// Compared as stored: a value that comes to the micrometres held changes nothing. The links
// that end at the item are routed after it, in the same step.
void TKZVBaseItem::SetPointCoord(int32_t Index, float aValue, TKZVPosType aAxis) {
    if (Index < 1 || Index > NumPoints()) return;
    // Works on a copy, so a coordinate refused below leaves the stored point as it was.
    TKZVPto set = fPoints[static_cast<size_t>(Index - 1)];
    if (aAxis == TKZVPosType::ptX)
        set.SetX(aValue, Unit());
    else
        set.SetY(aValue, Unit());
    if (set == fPoints[static_cast<size_t>(Index - 1)]) return;
    KZVCheckCoords({set.bX, set.bY});
    // Declared outside the call below, so it ends only after the links are routed, and host code
    // hears of a finished change.
    const TKZVHostCallsWait calls(fOwner);
    fOwner.MoveWithLinks(*this, [&] {
        // Comes before the store, while the old coordinate is still in place to be recorded.
        TKZVPosCmd::AddCommand(*this, static_cast<uint16_t>(Index), aAxis);
        fPoints[static_cast<size_t>(Index - 1)] = set;
        fOwner.SetUpdateSel(true);
        // Leaves only the lambda. During a read the bounds and the notice are left to FinishRead,
        // which runs at its end.
        if (fOwner.HasState(TKZorvekState::lsReading)) return;
        // Goes before the notice, so that whoever hears of the change finds current bounds.
        CalcBounds();
        NotifyChanged();  // laid out as a read of it would be
    });
}

float TKZVBaseItem::PointMMX(int32_t Index) const { return BaseToMM(GetPoint(Index).bX); }
float TKZVBaseItem::PointMMY(int32_t Index) const { return BaseToMM(GetPoint(Index).bY); }

void TKZVBaseItem::SetBase(int32_t Index, int64_t baseX, int64_t baseY) {
    KZVCheckCoords({baseX, baseY});
    // Index 0 turns into a huge size_t, and at() then throws std::out_of_range instead of writing
    // outside the list; SetPoint ignores such an index.
    fPoints.at(static_cast<size_t>(Index - 1)).SetBase(baseX, baseY);
}

void TKZVBaseItem::SetBaseX(int32_t Index, int64_t baseX) {
    KZVCheckCoords({baseX});
    fPoints.at(static_cast<size_t>(Index - 1)).bX = baseX;
}

void TKZVBaseItem::SetBaseY(int32_t Index, int64_t baseY) {
    KZVCheckCoords({baseY});
    fPoints.at(static_cast<size_t>(Index - 1)).bY = baseY;
}

void TKZVBaseItem::AssignPoints(std::span<const TKZVPto> aPoints) {
    const size_t n = std::min(aPoints.size(), fPoints.size());
    // Checks all the points to be copied before the first is stored, so a raise leaves the old set
    // whole. Surplus points are neither checked nor copied: three given to a two-point item means
    // two.
    for (size_t i = 0; i < n; ++i) KZVCheckCoords({aPoints[i].bX, aPoints[i].bY});
    std::copy_n(aPoints.begin(), n, fPoints.begin());
    CalcBounds();
}

void TKZVBaseItem::ReplacePoints(std::span<const TKZVPto> aPoints) {
    if (GrowsPointByPoint()) {
        fPoints.assign(aPoints.begin(), aPoints.end());
        return;
    }
    std::copy_n(aPoints.begin(), std::min(aPoints.size(), fPoints.size()), fPoints.begin());
}

bool TKZVBaseItem::GrowsPointByPoint() const { return Is(TKZVShape::shGrowsByPoint); }

bool TKZVBaseItem::DeletePoint(int32_t aIndex) {
    if (!GrowsPointByPoint() || aIndex < 1 || aIndex > NumPoints()) return false;
    // Later points move down by one: after deleting point 2 of 4, the old point 3 is point 2.
    // Recording, bounds and the notice are left to the caller.
    fPoints.erase(fPoints.begin() + (aIndex - 1));
    return true;
}

// Conversions

TKZVBase TKZVBaseItem::BoundsCenter() const {
    // Adds half the width to the left side: Left 100 and width 5 give 102.
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

// Asked of the owner on each call and not cached, so a new drawing scale applies to the next
// conversion.
int32_t TKZVBaseItem::DrawScale() const { return fOwner.Measure().DrawScale(); }
TKZVUnits TKZVBaseItem::Unit() const { return fOwner.Units(); }

float TKZVBaseItem::BaseToMM(int64_t v) const {
    // Divides in double and narrows only the result, to keep precision for large coordinates. At
    // scale 10, 50000 micrometres give 50000 / 10000 = 5 mm.
    return static_cast<float>(static_cast<double>(v) / (static_cast<double>(DrawScale()) * 1000.0));
}

float TKZVBaseItem::DistanceToMM(int64_t v) const { return BaseToMM(v); }

float TKZVBaseItem::PolarXMM(int64_t base, int64_t distance, float angle) const {
    // The angle is in radians. Base and distance are added in micrometres and then scaled once:
    // base 1000, distance 2000, angle 0 at scale 1 give 3 mm; PolarYMM gives 1 mm for the same
    // numbers.
    return static_cast<float>((std::cos(angle) * static_cast<double>(distance) + static_cast<double>(base)) /
                              (static_cast<double>(DrawScale()) * 1000.0));
}

float TKZVBaseItem::PolarYMM(int64_t base, int64_t distance, float angle) const {
    return static_cast<float>((std::sin(angle) * static_cast<double>(distance) + static_cast<double>(base)) /
                              (static_cast<double>(DrawScale()) * 1000.0));
}

QString TKZVBaseItem::SvgID(bool aExport) const {
    if (!aExport) return QString();
    QString id = fID;
    // An XML id may not contain blanks, so "Pen 1" becomes "Pen1" before escaping.
    id.remove(QLatin1Char(' '));
    QString escaped;
    KZVSvgEscape(id, escaped);
    return QStringLiteral(" id=\"") + escaped + QStringLiteral("\" ");
}

// Base behaviour of the virtual operations without geometry

float TKZVBaseItem::GetRefX() { return 0; }
float TKZVBaseItem::GetRefY() { return 0; }
bool TKZVBaseItem::IsData() { return false; }

// An item bound through IKZVData binds one value.
void TKZVBaseItem::DataBindings(std::vector<std::pair<TKZVFillType, QString>>& aList) {
    // A cast sideways to an interface that a derived class may implement. Both it and the aIsData
    // flag are needed: an item with the interface but the flag off adds no binding.
    auto* data = dynamic_cast<IKZVData*>(this);
    if (aIsData && data) aList.emplace_back(data->FillType(), data->FillName());
}
void TKZVBaseItem::UpdateData(bool /*aFlag*/) {}
void TKZVBaseItem::CalcSize(int16_t /*aKind*/) {}
int16_t TKZVBaseItem::NumPoints() const { return static_cast<int16_t>(fPoints.size()); }
// False tells the caller that no point was added; this is the answer of types that do not override
// it.
bool TKZVBaseItem::InsertPoint(int64_t /*aBx*/, int64_t /*aBy*/, int32_t /*aGap*/) { return false; }

// Drawing

void TKZVBaseItem::DrawElement(TKZVBaseDraw& drw) {
    if (drw.State() == TKZVDrawState::dsPreview && IsData())
        DrawPreview(drw);
    else
        Draw(drw);
}

void TKZVBaseItem::DrawPreview(TKZVBaseDraw& drw) {
    // Finds the copy by internal ID and cell, so copies must carry the original's fInID and have
    // had PreviewPos called. It calls Draw, not DrawElement, because a data-bound copy would
    // otherwise find itself here again without end. Without a match nothing is drawn.
    for (int32_t i = 1; i <= fOwner.PreviewCount(); ++i) {
        TKZVBaseItem* copy = fOwner.GetPreview(i);
        if (copy->fInID == fInID && copy->aRow == drw.aRow && copy->aCol == drw.aCol) copy->Draw(drw);
    }
}

// Column first, then row; swapped arguments would make DrawPreview look in the wrong cell.
void TKZVBaseItem::PreviewPos(int16_t fCol, int16_t fRow) {
    aCol = fCol;
    aRow = fRow;
}

// Notifications. An item outside its label's lists holds the strongest
// notice asked of it; adoption sends it, so that a read item is measured.

bool TKZVBaseItem::ChangeWhole(bool aChanged, TKZVNotify aNotify, const std::function<void()>& aStore) {
    if (!aChanged) return false;
    const TKZVHostCallsWait calls(fOwner);
    fOwner.MoveWithLinks(*this, [&] {
        // Must run before aStore, since the record holds the state that undo returns to.
        TKZVRecordCmd::AddCommand(*this);
        aStore();
        Notify(aNotify);
    });
    return true;
}

void TKZVBaseItem::Notify(TKZVNotify aNotify) {
    switch (aNotify) {
        case TKZVNotify::ntNone: break;
        case TKZVNotify::ntIDChanged: NotifyIDChanged(); break;
        case TKZVNotify::ntRepaint: NotifyRepaint(); break;
        case TKZVNotify::ntChanged: NotifyChanged(); break;
    }
}

bool TKZVBaseItem::Hold(TKZVNotify aNotify) {
    if (fAdopted) return false;
    // Relies on TKZVNotify being declared from weakest to strongest: a held ntRepaint survives a
    // later ntIDChanged but gives way to ntChanged. A new enumerator must be placed by its
    // strength.
    fHeldNotify = std::max(fHeldNotify, aNotify);
    return true;
}

void TKZVBaseItem::NotifyIDChanged() {
    if (!Hold(TKZVNotify::ntIDChanged)) fOwner.ItemChanged(0, *this);
}

void TKZVBaseItem::NotifyRepaint() {
    // A hidden item needs no repaint, so it sends 0, the same code as an ID change.
    if (!Hold(TKZVNotify::ntRepaint)) fOwner.ItemChanged(Visible() ? 1 : 0, *this);
}

void TKZVBaseItem::NotifyChanged() {
    // Unlike a repaint, this keeps a code of its own for hidden items: 4 instead of 3.
    if (!Hold(TKZVNotify::ntChanged)) fOwner.ItemChanged(Visible() ? 3 : 4, *this);
}

// Does not pass through Hold, so observers are told at once even for an item that is not adopted.
void TKZVBaseItem::UpdateOwner(TKZVChangeCode aCode) { fOwner.NotifyObservers(aCode); }

// Inspector rows

void TKZVBaseItem::FillInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    JsonInspector(aPropsBase, aProps, jA);
}

void TKZVBaseItem::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& /*aProps*/,
                                 TJson& jA) {
    using enum TKZVInsTypeBase;
    // True when the group is asked for and jA has no row for it yet, so several items filling the
    // same jA do not repeat the group.
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    // Numbers the two coordinates by point: point 1 takes 1 and 2, point 2 takes 3 and 4.
    const auto pointRow = [&](int32_t aIndex, TKZVInsTypeBase aGroup, const char* aTitleX, const char* aTitleY) {
        TJSONUtils::AddPropPoint(jA, PointX(aIndex), PointY(aIndex), aIndex * 2 - 1, aIndex * 2, DrawScale(), 0, 0,
                                 LabelWidth(), LabelHeight(), TKZVMsg::GetPropValue(QLatin1String(aTitleX)),
                                 TKZVMsg::GetPropValue(QLatin1String(aTitleY)), aGroup, Unit(), true);
    };
    // An ID belongs to one item, so the row is left out when several are selected.
    if (aPropsBase.Contains(iyID) && fOwner.SelectionCount() == 1) TJSONUtils::AddPropID(jA, fID);
    if (missing(iyLayer)) TJSONUtils::AddPropLayer(jA, fOwner.LayerIdx(fLayer));
    if (missing(iy1D)) pointRow(1, iy1D, "X1", "Y1");
    if (missing(iyTwoPoint)) {
        pointRow(1, iyTwoPoint, "X1", "Y1");
        pointRow(2, iyTwoPoint, "X2", "Y2");
    }
    if (missing(iyBorder)) TJSONUtils::AddPropBorder(jA, PenWidth(), fColor);
}

void TKZVBaseItem::PointInspector(const TKZVInpectorBaseTypes& aPropsBase, TJson& jA) {
    if (!aPropsBase.Contains(TKZVInsTypeBase::iyPoint)) return;
    // The point being edited. The row is numbered 1 and 2 whichever point it is, and an index
    // outside the points shows zeros, as GetPoint returns an empty point.
    const int32_t index = TEdActions::EdPos();
    TJSONUtils::AddPropPoint(jA, PointX(index), PointY(index), 1, 2, DrawScale(), 0, 0, LabelWidth(), LabelHeight(),
                             QStringLiteral("X"), QStringLiteral("Y"), TKZVInsTypeBase::iyPoint, Unit(), false);
}
