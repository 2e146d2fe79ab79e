/*
 * Holds the list of text runs and the settings that place them, and keeps the item's box in step
 * with both. Most placement setters pass Change a value and a follow-up step, which sizes the code
 * or redoes the box. In text mode CalcBounds works from the measured runs; in the code modes it
 * takes point 2 as SizeToCode left it, so the code's size must be calculated first. Data values
 * flow from the host or its data object through RunValue into the bound runs, after which
 * UpdateData can ask for a new measurement.
 */
#include "items/kzv_base_poly.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_data.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_layout.h"
#include "items/kzv_item_binding.h"
#include "items/kzv_item_placement.h"
#include "platform/exceptions.h"

#include <algorithm>

namespace {

using enum TKZVPolyType;

}  // namespace

TKZVBasePoly::TKZVBasePoly(TKZVItemHost& aOwner, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itPolyText, aPreview) {
    SetDefaults();
}

TKZVBasePoly::TKZVBasePoly(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itPolyText, aLayer, aPreview) {
    SetDefaults();
}

TKZVBasePoly::~TKZVBasePoly() = default;

// Called by both constructors once the base is built, because the pen width is inherited and
// cannot get its start value from an initializer in this class.
void TKZVBasePoly::SetDefaults() { fPenWidth = 0; }

// Runs

TKZVDataPoly* TKZVBasePoly::GetItem(int32_t Index) const {
    if (Index < 0) throw EArgumentOutOfRangeException(QStringLiteral("Run index %1 out of range").arg(Index));
    // Runs count from 1 here, so index 1 is fItems[0].
    return Index >= 1 && Index <= ItemCount() ? fItems[static_cast<size_t>(Index - 1)].get() : nullptr;
}

// The first run's font is passed on before the new run joins the list, so the very first run gets
// no font to copy.
TKZVDataPoly& TKZVBasePoly::AddElement(const QString& aText, const QString& aField) {
    auto run = std::make_unique<TKZVDataPoly>(*this);
    run->StoreRun(aText, fItems.empty() ? nullptr : &fItems.front()->Font());
    run->StoreFieldName(aField);
    fItems.push_back(std::move(run));
    NotifyChanged();
    // The reference survives later additions: the list holds pointers, so its growth moves those
    // and not the runs themselves.
    return *fItems.back();
}

void TKZVBasePoly::Remove(int32_t aIndex) {
    if (aIndex < 1 || aIndex > ItemCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Run index %1 out of range").arg(aIndex));
    fItems.erase(fItems.begin() + (aIndex - 1));
    CalcBounds();
    fOwner.UpdateEditing(true);
}

// Unlike GetItem and Remove, positions start at 0 here, so 0 and 1 swap the first two runs. Only
// the pointers change places, and references to the runs stay valid.
void TKZVBasePoly::Exchange(int32_t aIndex1, int32_t aIndex2) {
    if (aIndex1 < 0 || aIndex2 < 0 || aIndex1 >= ItemCount() || aIndex2 >= ItemCount())
        throw EArgumentOutOfRangeException(
            QStringLiteral("Run positions %1 and %2 out of range").arg(aIndex1).arg(aIndex2));
    std::swap(fItems[static_cast<size_t>(aIndex1)], fItems[static_cast<size_t>(aIndex2)]);
    fOwner.UpdateEditing(true);
}

QString TKZVBasePoly::GetResText() const {
    QString text;
    for (const auto& run : fItems) text += run->ResText();
    return text;
}

// The detail list offers ":" and a detail's name; the name is looked up without its marker.
QString TKZVBasePoly::RunValue(const TKZVDataPoly& aRun) const {
    if (fData.startsWith(u'¬')) return fOwner.DataValue(aRun.Field(), aRun.Format(), aRun.FillType());
    const TKZVData* data = fOwner.Data();
    return data ? data->DataDetailValue(fData.mid(1), aRun.Field(), aRun.Format()) : QString();
}

// Mode

void TKZVBasePoly::SetPolyType(TKZVPolyType aValue) {
    // The follow-up step reads fType as the new mode. A barcode starts with bars 10 mm high and
    // 0.3 mm wide, a QR Code with square modules of 0.3 mm; text leaves these sizes alone. The
    // factor is clamped last because its limits depend on the mode.
    Change(fType, aValue, 0, TKZVNotify::ntChanged, [this] {
        switch (fType) {
            case poText: fCode.clear(); break;
            case poBarcode:
                fBarHeight = 10000;
                fBarWidth = 300;
                fVertAlign = TKZVVertAlign::vaTop;
                break;
            case poQR:
                fBarHeight = 300;
                fBarWidth = 300;
                break;
        }
        ClampFactor();
    });
}

// Placement

void TKZVBasePoly::ResizeCode(bool aWidth) {
    if (fType == poText) {
        CalcBounds();
        return;
    }
    if (aWidth)
        CalcCodeWidth(fDrCode, false, fCols);
    else
        CalcCodeHeight(fRows);
    SizeToCode();
}

void TKZVBasePoly::SetPaddingX(float aValue) { SetBasePaddingX(KZVMMToBase32(aValue)); }
void TKZVBasePoly::SetPaddingY(float aValue) { SetBasePaddingY(KZVMMToBase32(aValue)); }

void TKZVBasePoly::SetBasePaddingX(int32_t aValue) {
    Change(fPaddingX, std::max(aValue, 0), 0, TKZVNotify::ntNone, [this] { ResizeCode(true); });
}

void TKZVBasePoly::SetBasePaddingY(int32_t aValue) {
    Change(fPaddingY, std::max(aValue, 0), 0, TKZVNotify::ntNone, [this] { ResizeCode(false); });
}

void TKZVBasePoly::SetHorzAlign(TKZVHorzAlign aValue) {
    Change(fHorzAlign, aValue, 0, TKZVNotify::ntNone, [this] { SizeToCode(); });
}

void TKZVBasePoly::SetVertAlign(TKZVVertAlign aValue) {
    Change(fVertAlign, fType == poBarcode ? TKZVVertAlign::vaTop : aValue, 0, TKZVNotify::ntNone,
           [this] { SizeToCode(); });
}

void TKZVBasePoly::SetAngle(TKZVAngle aValue) {
    Change(fAngle, aValue, 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

// The limit comes from the measured runs: with a tallest run of 4000 the radius stops at 2000, and
// without runs it is 0.
void TKZVBasePoly::SetRadio(float aValue) {
    int32_t tallest = 0;
    for (const auto& run : fItems)
        tallest = std::max(tallest, KZVCodeSize(int64_t{run->BaseAscent()} + run->BaseDescent()));
    SetRadioBase(std::clamp(fOwner.SetVal(aValue, false), 0, tallest / 2));
}

void TKZVBasePoly::SetRadioBase(int32_t aValue) { Change(fRadio, aValue, 0, TKZVNotify::ntRepaint); }

void TKZVBasePoly::SetBackColor(TAlphaColor aValue) { Change<TKZVColorCmd>(fBackColor, aValue, 2, TKZVNotify::ntNone); }

void TKZVBasePoly::SetFilled(bool aValue) { Change<TKZVBoolCmd>(fFill, aValue, 1, TKZVNotify::ntNone); }

// Kind and index together name a field. They must match those the setters give to Change: 2 for
// the colour and 1 for the flag. Other pairs belong to the base class.
TKZVUndoValue TKZVBasePoly::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVColorCmd::kKind && aIndex == 2) return fBackColor;
    if (aKind == TKZVBoolCmd::kKind && aIndex == 1) return fFill;
    return TKZVBaseItem::CaptureUndo(aKind, aIndex);
}

// Goes through the setters, so an undone value takes the same path through Change as a new one.
void TKZVBasePoly::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVColorCmd::kKind && aIndex == 2)
        SetBackColor(KZVUndoAs<TAlphaColor>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 1)
        SetFilled(KZVUndoAs<bool>(aValue));
    else
        TKZVBaseItem::ApplyUndo(aKind, aIndex, aValue);
}

// Geometry

void TKZVBasePoly::CalcBounds() {
    const TKZVPto p1 = GetPoint(1);
    if (fType == poText) {
        int64_t width = 0, height = 0;
        for (const auto& run : fItems) {
            width += run->BaseWidth();
            height = std::max(height, int64_t{run->BaseAscent()} + run->BaseDescent());
        }
        const int64_t scale = DrawScale();
        SetBase(2, KZVClampCoord(p1.bX + scale * (width + 2 * static_cast<int64_t>(fPaddingX))),
                KZVClampCoord(p1.bY + scale * (height + 2 * static_cast<int64_t>(fPaddingY))));
    }
    // Read only now, since the text branch has just moved point 2.
    const TKZVPto p2 = GetPoint(2);
    fBoundsRect = TKZVRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    // A justified code is placed as a left-aligned one, as its SVG is.
    const bool code = fType != poText && fHorzAlign == TKZVHorzAlign::haJustify;
    KZVAlignRect(fBoundsRect, code ? TKZVHorzAlign::haLeft : fHorzAlign, fVertAlign, fAngle);
}

float TKZVBasePoly::GetRefX() {
    return fOwner.GetRefX(fBoundsRect, fAngle, fHorzAlign, fType == poBarcode ? TKZVVertAlign::vaTop : fVertAlign);
}

float TKZVBasePoly::GetRefY() {
    return fOwner.GetRefY(fBoundsRect, fAngle, fHorzAlign, fType == poBarcode ? TKZVVertAlign::vaTop : fVertAlign);
}

void TKZVBasePoly::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    KZVUnionRect(fBoundsRect, aMinX, aMaxX, aMinY, aMaxY);
}

void TKZVBasePoly::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) { ClampToLabel(dX, dY); }

TKZVBase TKZVBasePoly::CenterPoint() {
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

// Data

bool TKZVBasePoly::IsData() {
    return std::any_of(fItems.begin(), fItems.end(), [this](const auto& run) {
        return run->Bound() && KZVHasData(fOwner, run->FillType(), run->Field());
    });
}

// Every bound run, under the label's data settings as the other items.
void TKZVBasePoly::DataBindings(std::vector<std::pair<TKZVFillType, QString>>& aList) {
    for (const auto& run : fItems)
        if (run->Bound()) aList.emplace_back(KZVLinkedFill(fOwner, run->FillType()), run->Field());
}

// Runs that are unbound or have no data keep their text. The texts are stored whatever aFlag says;
// it only decides whether a new measurement follows.
void TKZVBasePoly::UpdateData(bool aFlag) {
    bool changed = false;
    for (const auto& run : fItems) {
        if (!run->Bound() || !KZVHasData(fOwner, run->FillType(), run->Field())) continue;
        run->StoreText(RunValue(*run));
        changed = true;
    }
    if (changed && aFlag) CalcSize(0);
}

// The records hold no QR matrix, so it is built from the runs just read. The factor was stored as
// read and gets its limits here, when mode and symbology are both known.
void TKZVBasePoly::ReadDone() {
    if (fType == poQR) EncodeQR();
    ClampFactor();
}

// Both sets are intersected, so groups can only be taken away here, never added.
void TKZVBasePoly::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy1D, iyBack, iyBorder, iyRadio, iyPadding, iyAlignHorzVert};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyPolyText};
}
