/*
 * Keeps a text item: its typed text or data binding, its font and background, and the box it
 * covers. fText holds the text, fField the bound field, and dText what is shown: ShowStored takes
 * it from one of the two, and UpdateData replaces it with the value from the data. Setters that
 * give Change a command type also give an index, by which the undo methods find the field again.
 * CalcBounds turns the measured size, the paddings and the anchor into fBoundsRect, which the
 * size, centre and reference methods read.
 */
#include "items/kzv_base_text.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_layout.h"
#include "items/kzv_item_binding.h"

#include <algorithm>

namespace {

// The corner opposite p1 of a text box with its paddings, kept inside the drawing so that the item reads back.
TKZVPto TextCorner(const TKZVPto& p1, int64_t aScale, int32_t aWidth, int32_t aHeight, int32_t aPadX, int32_t aPadY) {
    // Padding counts on both sides: from 1000 at scale 1, a width of 5000 with a padding of 200
    // ends at 1000 + 5400 = 6400. The sizes are widened to 64 bits first, so doubling and scaling
    // do not overflow 32 bits before the clamp.
    return TKZVPto::DefineBase(
        KZVClampCoord(p1.bX + aScale * (static_cast<int64_t>(aWidth) + 2 * static_cast<int64_t>(aPadX))),
        KZVClampCoord(p1.bY + aScale * (static_cast<int64_t>(aHeight) + 2 * static_cast<int64_t>(aPadY))));
}

}  // namespace

TKZVBaseText::TKZVBaseText(TKZVItemHost& aOwner, bool aPreview) : TKZVBaseItem(aOwner, TKZVItemType::itText, aPreview) {
    SetDefaults();
}

TKZVBaseText::TKZVBaseText(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itText, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBaseText::SetDefaults() { fPenWidth = 0; }

// Text

void TKZVBaseText::SetText(const QString& aValue) {
    // An empty text, or one typed while no linked binding applies, is stored without touching the
    // binding.
    if (aValue.isEmpty() || FillType() == TKZVFillType::ftNone) {
        StoreText(aValue);
        return;
    }
    // The same text again keeps the binding, so confirming an unchanged text does not unlink the
    // item.
    if (fText == aValue) return;
    const TKZVHostCallsWait calls(fOwner);
    // Typed over a binding while the data is linked, a text replaces it: the step keeps the whole record.
    TKZVRecordCmd::AddCommand(*this);
    // Fields change from here on; if this ran before AddCommand, the saved record would lack the
    // binding.
    StoreField({});
    aIsData = false;
    fText = aValue;
    ShowStored();
    NotifyChanged();
}

// ntNone leaves the notification to the callback, which refreshes dText first, so that listeners
// do not find the old text.
void TKZVBaseText::StoreText(const QString& aValue) {
    Change<TKZVTxtCmd>(fText, aValue, 2, TKZVNotify::ntNone, [this] {
        ShowStored();
        NotifyChanged();
    });
}

// Goes by the stored fFillType and not by FillType(), so a bound item shows fField until
// UpdateData puts the value in.
void TKZVBaseText::ShowStored() { dText = fFillType != TKZVFillType::ftNone ? fField : fText; }

// Font

void TKZVBaseText::SetFontName(const QString& aValue) {
    Change<TKZVTxtCmd>(fFont.Name, aValue, 1, TKZVNotify::ntChanged);
}

void TKZVBaseText::SetFontHeight(float aValue) { SetBaseFontHeight(KZVMMToBase32(aValue)); }

void TKZVBaseText::SetBaseFontHeight(int32_t aValue) {
    Change(fFont.Height, KZVFontHeightIn(aValue), 0, TKZVNotify::ntChanged);
}

void TKZVBaseText::SetFontColor(TAlphaColor aValue) {
    Change<TKZVColorCmd>(fFont.Color, aValue, 3, TKZVNotify::ntNone);
}

void TKZVBaseText::SetBold(bool aValue) { Change<TKZVBoolCmd>(fFont.Bold, aValue, 2, TKZVNotify::ntChanged); }
void TKZVBaseText::SetItalic(bool aValue) { Change<TKZVBoolCmd>(fFont.Italic, aValue, 3, TKZVNotify::ntChanged); }
// Underlining leaves the extent of the text alone, so ntChanged is not sent as it is for bold and
// italic.
void TKZVBaseText::SetUnderline(bool aValue) { Change<TKZVBoolCmd>(fFont.Underline, aValue, 4, TKZVNotify::ntNone); }

void TKZVBaseText::SetStrikeout(bool aValue) {
    Change(fFont.Strikeout, aValue, 0, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBaseText::SetScaleX(float aValue) {
    Change(fScaleX, std::clamp(aValue, KZVMinScaleX, KZVMaxScaleX), 0, TKZVNotify::ntChanged);
}

// Background and corners

void TKZVBaseText::SetBackColor(TAlphaColor aValue) { Change<TKZVColorCmd>(fBackColor, aValue, 2, TKZVNotify::ntNone); }

void TKZVBaseText::SetFilled(bool aValue) { Change<TKZVBoolCmd>(fFill, aValue, 1, TKZVNotify::ntNone); }

// Undo values

TKZVUndoValue TKZVBaseText::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 2) return fText;
    if (aKind == TKZVColorCmd::kKind && aIndex == 2) return fBackColor;
    if (aKind == TKZVBoolCmd::kKind && aIndex == 1) return fFill;
    TKZVUndoValue font = CaptureFontUndo(aKind, aIndex);
    // A monostate means that the font has no field for this pair, and the question goes on to the
    // base item.
    return std::holds_alternative<std::monostate>(font) ? TKZVBaseItem::CaptureUndo(aKind, aIndex) : font;
}

// Values return through the setters. The text uses StoreText, because SetText could drop the
// binding and record a step for the whole item.
void TKZVBaseText::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (aKind == TKZVTxtCmd::kKind && aIndex == 2)
        StoreText(KZVUndoAs<QString>(aValue));
    else if (aKind == TKZVColorCmd::kKind && aIndex == 2)
        SetBackColor(KZVUndoAs<TAlphaColor>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 1)
        SetFilled(KZVUndoAs<bool>(aValue));
    else if (!ApplyFontUndo(aKind, aIndex, aValue))
        TKZVBaseItem::ApplyUndo(aKind, aIndex, aValue);
}

void TKZVBaseText::SetRadio(float aValue) {
    int32_t radio = KZVMMToBase32(aValue);
    // The radius is at most half the measured height: with fHeight 4000, 3 mm becomes 2000. At a
    // height of 0 the cap is left out, as it would turn each radius into 0.
    if (fHeight > 0) radio = std::min(radio, fHeight / 2);
    SetRadioBase(radio);
}

void TKZVBaseText::SetRadioBase(int32_t aValue) { Change(fRadio, aValue, 0, TKZVNotify::ntRepaint); }

// Placement

void TKZVBaseText::SetPaddingX(float aValue) { SetBasePadding(fPaddingX, KZVMMToBase32(aValue)); }
void TKZVBaseText::SetPaddingY(float aValue) { SetBasePadding(fPaddingY, KZVMMToBase32(aValue)); }

void TKZVBaseText::SetBasePadding(int32_t& aField, int32_t aValue) {
    // Padding changes the box but not the measured text, so new bounds are enough. A negative
    // value is stored as 0.
    Change(aField, std::max(aValue, 0), 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

void TKZVBaseText::SetHorzAlign(TKZVHorzAlign aValue) {
    Change(fHorzAlign, aValue, 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

void TKZVBaseText::SetVertAlign(TKZVVertAlign aValue) {
    Change(fVertAlign, aValue, 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

void TKZVBaseText::SetAngle(TKZVAngle aValue) {
    Change(fAngle, aValue, 0, TKZVNotify::ntNone, [this] { CalcBounds(); });
}

float TKZVBaseText::Width() const {
    // Taken from fBoundsRect, so padding and turning are included. The 64-bit extent is clamped
    // before the cast, which could otherwise yield a wrong size.
    return fOwner.GetVal(static_cast<int32_t>(std::clamp<int64_t>(fBoundsRect.GetWidth(), INT32_MIN, INT32_MAX)),
                         false);
}

float TKZVBaseText::Height() const {
    return fOwner.GetVal(static_cast<int32_t>(std::clamp<int64_t>(fBoundsRect.GetHeight(), INT32_MIN, INT32_MAX)),
                         false);
}

// The measured box, padded, placed around the anchor and turned.
void TKZVBaseText::CalcBounds() {
    const TKZVPto corner = TextCorner(GetPoint(1), DrawScale(), fWidth, fHeight, fPaddingX, fPaddingY);
    // Point 2 keeps the corner before alignment and turning; those go into fBoundsRect only.
    SetBase(2, corner.bX, corner.bY);
    fBoundsRect = BoundsOf(fWidth, fHeight);
}

TKZVRect TKZVBaseText::BoundsOf(int32_t aWidth, int32_t aHeight) const {
    const TKZVPto p1 = GetPoint(1);
    const TKZVPto corner = TextCorner(p1, DrawScale(), aWidth, aHeight, fPaddingX, fPaddingY);
    TKZVRect box = TKZVRect::Create(p1.bX, p1.bY, corner.bX, corner.bY);
    // A justified text is placed only when upright.
    if (fHorzAlign != TKZVHorzAlign::haJustify || fAngle == TKZVAngle::ag0)
        KZVAlignRect(box, fHorzAlign, fVertAlign, fAngle);
    return box;
}

float TKZVBaseText::GetRefX() { return fOwner.GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign); }
float TKZVBaseText::GetRefY() { return fOwner.GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign); }

void TKZVBaseText::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    KZVUnionRect(fBoundsRect, aMinX, aMaxX, aMinY, aMaxY);
}

void TKZVBaseText::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt /*aOpt*/) { ClampToLabel(dX, dY); }

TKZVBase TKZVBaseText::CenterPoint() {
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

TKZVSPoint TKZVBaseText::Position(const TKZVBaseDraw& drw) {
    // This is the anchor, which need not be a corner of the box once alignment or angle has
    // shifted it.
    const TKZVPto p1 = GetPoint(1);
    return TKZVSPoint::Define(p1.DrawX(drw), p1.DrawY(drw));
}

// Data binding

TKZVFillType TKZVBaseText::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVBaseText::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    SetBinding(KZVParseBinding(aType, aName), aFormat);
}

void TKZVBaseText::SetBinding(const TKZVBinding& aBinding, const QString& aFormat) {
    ChangeWhole(!Binds(aBinding) || aFormat != fFormat, TKZVNotify::ntChanged, [&] {
        // The binding is stored first, because ShowStored and the data flag below depend on it.
        if (StoreBinding(aBinding, aFormat)) fText = fField;
        ShowStored();
        aIsData = Bound();
        if (fState == TKZVItemState::isSelected) fOwner.NotifyObservers(TKZVChangeCode::ccTextSelected);
    });
}

bool TKZVBaseText::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

void TKZVBaseText::UpdateData(bool aFlag) {
    const TKZVFillType fill = FillType();
    // Without data, dText keeps what it showed. With data only dText is written, so fField remains
    // for the next update.
    if (!KZVHasData(fOwner, fill, fField)) return;
    dText = fOwner.DataValue(fField, fFormat, fill);
    if (aFlag) CalcSize(0);
}

void TKZVBaseText::ReadDone() {
    // Both values follow from the fields just read, so they are set once reading is done.
    ShowStored();
    aIsData = Bound();
}

void TKZVBaseText::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& /*aProps*/) {
    using enum TKZVInsTypeBase;
    // The intersection can only take properties away from those the caller offers; it adds none.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID,    iyLayer, iyFont,  iy1D,      iyBack,         iyBorder,
                                                    iyAngle, iyData,  iyRadio, iyPadding, iyAlignHorzVert};
}
