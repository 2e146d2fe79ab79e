/*
 * Holds the editable state of a flowchart node and decides which changes call for a new layout.
 * Setters convert millimetres to micrometres, limit the value and pass it to Change; those that
 * affect the layout notify with ntChanged, while purely visual ones such as the gradient use
 * ntNone. CalcBounds derives the box from points 1 and 2 and notifies only when its size differs.
 * Undo requests go to the font part first and then to the line type base.
 */
#include "items/kzv_base_flow.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_units.h"

#include <algorithm>

TKZVBaseFlow::TKZVBaseFlow(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itFlow, aPreview) {
    SetDefaults();
}

TKZVBaseFlow::TKZVBaseFlow(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itFlow, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBaseFlow::SetDefaults() {
    // Fields are assigned directly, so building a node goes through no Change and sends no
    // notification from here. The height is in micrometres, so 5000 is 5 mm.
    fFont.Height = 5000;
    fHorzAlign = TKZVHorzAlign::haCenter;
    fVertAlign = TKZVVertAlign::vaTop;
}

// Shape, shadow and gradient

void TKZVBaseFlow::SetFlowType(TKZVFlowType aValue) { Change(fFlowType, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBaseFlow::SetGradient(TKZVGradient aValue) { Change(fGradient, aValue, 0, TKZVNotify::ntNone); }
void TKZVBaseFlow::SetGradientToColor(TAlphaColor aValue) { Change(fGradColor, aValue, 0, TKZVNotify::ntNone); }
void TKZVBaseFlow::SetShadowColor(TAlphaColor aValue) { Change(fShadowColor, aValue, 0, TKZVNotify::ntNone); }

void TKZVBaseFlow::SetShadowDX(float aValue) { SetBaseShadow(fShadowDX, KZVMMToBase32(aValue)); }
void TKZVBaseFlow::SetShadowDY(float aValue) { SetBaseShadow(fShadowDY, KZVMMToBase32(aValue)); }
// Offsets are stored unclamped, since a shadow may fall to the left or upwards: -1.5 mm is kept as
// -1500.
void TKZVBaseFlow::SetBaseShadow(int32_t& aField, int32_t aValue) { Change(aField, aValue, 0, TKZVNotify::ntChanged); }

// Text and font

// The record holds the layout the text gives: the step records it whole.
void TKZVBaseFlow::SetText(const QString& aValue) { Change(fText, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBaseFlow::SetFontName(const QString& aValue) {
    Change<TKZVTxtCmd>(fFont.Name, aValue, 1, TKZVNotify::ntChanged);
}

void TKZVBaseFlow::SetFontHeight(float aValue) { SetBaseFontHeight(KZVMMToBase32(aValue)); }

void TKZVBaseFlow::SetBaseFontHeight(int32_t aValue) {
    // Heights given in millimetres arrive here too, so KZVFontHeightIn is applied whichever setter
    // was called.
    Change(fFont.Height, KZVFontHeightIn(aValue), 0, TKZVNotify::ntChanged);
}

void TKZVBaseFlow::SetFontColor(TAlphaColor aValue) {
    Change<TKZVColorCmd>(fFont.Color, aValue, 3, TKZVNotify::ntNone);
}

void TKZVBaseFlow::SetBold(bool aValue) { Change<TKZVBoolCmd>(fFont.Bold, aValue, 2, TKZVNotify::ntChanged); }
void TKZVBaseFlow::SetItalic(bool aValue) { Change<TKZVBoolCmd>(fFont.Italic, aValue, 3, TKZVNotify::ntChanged); }
void TKZVBaseFlow::SetUnderline(bool aValue) { Change<TKZVBoolCmd>(fFont.Underline, aValue, 4, TKZVNotify::ntNone); }
void TKZVBaseFlow::SetStrikeout(bool aValue) { Change(fFont.Strikeout, aValue, 0, TKZVNotify::ntNone); }

void TKZVBaseFlow::SetInterline(float aValue) {
    // The value is limited before Change sees it: a request for 6.0 is stored as
    // KZVMaxFlowInterline, 4.0. The callback also sets fChanged.
    Change(fInterline, std::clamp(aValue, KZVMinInterline, KZVMaxFlowInterline), 0, TKZVNotify::ntChanged,
           [this] { fChanged = true; });
}

// Placement

void TKZVBaseFlow::SetPaddingX(float aValue) { SetBasePadding(fPaddingX, KZVMMToBase32(aValue)); }
void TKZVBaseFlow::SetPaddingY(float aValue) { SetBasePadding(fPaddingY, KZVMMToBase32(aValue)); }

void TKZVBaseFlow::SetBasePadding(int32_t& aField, int32_t aValue) {
    // A negative padding becomes 0, unlike a shadow offset, which keeps its sign.
    Change(aField, std::max(aValue, 0), 0, TKZVNotify::ntChanged);
}

void TKZVBaseFlow::SetHorzAlign(TKZVHorzAlign aValue) { Change(fHorzAlign, aValue, 0, TKZVNotify::ntChanged); }
void TKZVBaseFlow::SetVertAlign(TKZVVertAlign aValue) { Change(fVertAlign, aValue, 0, TKZVNotify::ntChanged); }

// Undo values

TKZVUndoValue TKZVBaseFlow::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    // An empty variant means the font part does not know this kind and index, and only then is the
    // base asked. ApplyUndo must split the values the same way, or a captured value would go back
    // to the wrong place.
    TKZVUndoValue font = CaptureFontUndo(aKind, aIndex);
    return std::holds_alternative<std::monostate>(font) ? TKZVLineTyped::CaptureUndo(aKind, aIndex) : font;
}

void TKZVBaseFlow::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (!ApplyFontUndo(aKind, aIndex, aValue)) TKZVLineTyped::ApplyUndo(aKind, aIndex, aValue);
}

// Geometry

// The text is laid out in the box: a box of another size lays it out anew.
void TKZVBaseFlow::CalcBounds() {
    // The old box is copied before it is overwritten, because the comparison at the end needs
    // both.
    const TKZVRect was = fBoundsRect;
    const TKZVPto p1 = GetPoint(1);
    const TKZVPto p2 = GetPoint(2);
    fBoundsRect = TKZVRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    // Normalising must come before the sizes are compared: with swapped corners the raw width
    // would be negative and look like a new size.
    fBoundsRect.NormalizeRect();
    // Only the size counts. Moving a box from 0..40000 to 10000..50000 keeps the width at 40000
    // and sends nothing.
    if (fBoundsRect.GetWidth() != was.GetWidth() || fBoundsRect.GetHeight() != was.GetHeight()) NotifyChanged();
}

TKZVBase TKZVBaseFlow::CenterPoint() {
    // Taken from the cached box, so it follows moved points only after CalcBounds has run.
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

TKZVSPoint TKZVBaseFlow::Position(const TKZVBaseDraw& drw) {
    const TKZVPto p1 = GetPoint(1);
    return TKZVSPoint::Define(p1.DrawX(drw), p1.DrawY(drw));
}

void TKZVBaseFlow::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Narrows the caller's groups to those a node supports; the line type group is the only one
    // kept from the second set.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID,       iyLayer,  iyFont, iy2D,      iyBack,
                                                    iyTwoPoint, iyBorder, iyMemo, iyPadding, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine};
}
