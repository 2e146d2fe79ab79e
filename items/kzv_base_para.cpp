/*
 * Keeps the text, font, placement and data binding of a box spanned by corners 1 and 2. A setter
 * brings its value into range where it has one, then hands the field to Change together with the
 * notice to send: ntChanged, ntRepaint or ntNone. The size is no field of its own: SetWidth and
 * SetHeight move corner 2, and CalcBounds derives fBoundsRect from both corners. Bound text
 * arrives in two steps: SetBinding can put the field name into fText, and UpdateData replaces it
 * with the value.
 */
#include "items/kzv_base_para.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_units.h"
#include "items/kzv_item_binding.h"

#include <algorithm>

TKZVBasePara::TKZVBasePara(TKZVItemHost& aOwner, bool aPreview) : TKZV2DItem(aOwner, TKZVItemType::itPara, aPreview) {
    SetDefaults();
}

TKZVBasePara::TKZVBasePara(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZV2DItem(aOwner, TKZVItemType::itPara, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBasePara::SetDefaults() {
    // With pen width 0 the frame depends on the fill alone: WriteSVG draws one when the pen is
    // above 0 or fFill is set.
    fPenWidth = 0;
    fResize = true;
}

// Text

// The layout follows the text and may size the box: the step keeps the whole record.
void TKZVBasePara::SetText(const QString& aValue) { Change(fText, aValue, 0, TKZVNotify::ntChanged); }
void TKZVBasePara::SetTextValue(const QString& aValue) { SetText(aValue); }

// Font

void TKZVBasePara::SetFontName(const QString& aValue) {
    // The number is distinct only together with the command type: colour and italic both use 3,
    // under TKZVColorCmd and TKZVBoolCmd. A new font field needs a pair not yet taken here.
    Change<TKZVTxtCmd>(fFont.Name, aValue, 1, TKZVNotify::ntChanged);
}

void TKZVBasePara::SetFontHeight(float aValue) { SetBaseFontHeight(KZVMMToBase32(aValue)); }

void TKZVBasePara::SetBaseFontHeight(int32_t aValue) {
    // KZVFontHeightIn also guards the height in ReadData, and ReadJson comes through this setter,
    // so the three ways in share one range.
    Change(fFont.Height, KZVFontHeightIn(aValue), 0, TKZVNotify::ntChanged);
}

void TKZVBasePara::SetFontColor(TAlphaColor aValue) {
    // A colour moves no glyph, so a repaint is enough; name, height, bold and italic send
    // ntChanged because they can alter the line layout.
    Change<TKZVColorCmd>(fFont.Color, aValue, 3, TKZVNotify::ntRepaint);
}

void TKZVBasePara::SetBold(bool aValue) { Change<TKZVBoolCmd>(fFont.Bold, aValue, 2, TKZVNotify::ntChanged); }
void TKZVBasePara::SetItalic(bool aValue) { Change<TKZVBoolCmd>(fFont.Italic, aValue, 3, TKZVNotify::ntChanged); }

void TKZVBasePara::SetUnderline(bool aValue) {
    // Sends ntNone and marks fChanged in the action instead, as the strikeout does: neither line
    // changes the width of the text.
    Change<TKZVBoolCmd>(fFont.Underline, aValue, 4, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBasePara::SetStrikeout(bool aValue) {
    Change(fFont.Strikeout, aValue, 0, TKZVNotify::ntNone, [this] { fChanged = true; });
}

void TKZVBasePara::SetInterline(float aValue) {
    Change(fInterline, std::clamp(aValue, KZVMinInterline, KZVMaxParaInterline), 0, TKZVNotify::ntChanged);
}

// Undo values

TKZVUndoValue TKZVBasePara::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    TKZVUndoValue font = CaptureFontUndo(aKind, aIndex);
    // An empty variant means that the pair is no font value, and the base class is asked.
    // ApplyUndo must split the pairs in the same way, or a captured value would go back to the
    // wrong field.
    return std::holds_alternative<std::monostate>(font) ? TKZV2DItem::CaptureUndo(aKind, aIndex) : font;
}

void TKZVBasePara::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    if (!ApplyFontUndo(aKind, aIndex, aValue)) TKZV2DItem::ApplyUndo(aKind, aIndex, aValue);
}

// Corners

float TKZVBasePara::Radio() const { return fOwner.GetVal(fRadio, false); }
void TKZVBasePara::SetRadio(float aValue) { SetRadioBase(fOwner.SetVal(aValue, false)); }
void TKZVBasePara::SetRadioBase(int32_t aValue) { Change(fRadio, aValue, 0, TKZVNotify::ntRepaint); }

// Placement

void TKZVBasePara::SetPaddingX(float aValue) { SetBasePadding(fPaddingX, KZVMMToBase32(aValue)); }
void TKZVBasePara::SetPaddingY(float aValue) { SetBasePadding(fPaddingY, KZVMMToBase32(aValue)); }

void TKZVBasePara::SetBasePadding(int32_t& aField, int32_t aValue) {
    // Takes the field by reference, so that both paddings and ReadJson share the lower limit: -500
    // is stored as 0.
    Change(aField, std::max(aValue, 0), 0, TKZVNotify::ntChanged);
}

void TKZVBasePara::SetHorzAlign(TKZVHorzAlign aValue) { Change(fHorzAlign, aValue, 0, TKZVNotify::ntChanged); }
void TKZVBasePara::SetVertAlign(TKZVVertAlign aValue) { Change(fVertAlign, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBasePara::SetAngle(TKZVAngle aValue) {
    Change(fAngle, aValue, 0, TKZVNotify::ntChanged, [this] { CalcBounds(); });
}

// Size

void TKZVBasePara::SetWidth(float aValue) {
    // Corner 1 stays, and the width counts towards greater X whichever corner was on the left:
    // with X at 50 and 20, a width of 30 moves corner 2 to 80.
    SetPointX(2, PointX(1) + aValue);
    CalcBounds();
    NotifyChanged();
}

void TKZVBasePara::SetHeight(float aValue) {
    SetPointY(2, PointY(1) + aValue);
    CalcBounds();
}

// The text is laid out in the box: a box of another size lays it out anew.
void TKZVBasePara::CalcBounds() {
    // The old rectangle is copied first, as the size test below needs it after fBoundsRect is
    // overwritten. The angle plays no part: these are the bounds of the unturned corners.
    const TKZVRect was = fBoundsRect;
    const TKZVPto p1 = GetPoint(1);
    const TKZVPto p2 = GetPoint(2);
    fBoundsRect = TKZVRect::Create(p1.bX, p1.bY, p2.bX, p2.bY);
    fBoundsRect.NormalizeRect();
    // A mere move sends nothing: corners (0,0) and (40,10) shifted to (5,5) and (45,15) still give
    // 40 by 10, and the lines keep their places relative to the box.
    if (fBoundsRect.GetWidth() != was.GetWidth() || fBoundsRect.GetHeight() != was.GetHeight()) NotifyChanged();
}

float TKZVBasePara::GetRefX() { return fOwner.GetRefX(fBoundsRect, fAngle, fHorzAlign, fVertAlign); }
float TKZVBasePara::GetRefY() { return fOwner.GetRefY(fBoundsRect, fAngle, fHorzAlign, fVertAlign); }

TKZVBase TKZVBasePara::CenterPoint() {
    // Works from fBoundsRect, like GetRefX and GetRefY, so CalcBounds has to run after a corner
    // moves before this is asked.
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

TKZVSPoint TKZVBasePara::Position(const TKZVBaseDraw& drw) {
    // This is corner 1 as stored, which need not be the top left one; fBoundsRect has the ordered
    // edges.
    const TKZVPto p1 = GetPoint(1);
    return TKZVSPoint::Define(p1.DrawX(drw), p1.DrawY(drw));
}

// Data binding

TKZVFillType TKZVBasePara::FillType() { return KZVLinkedFill(fOwner, fFillType); }

void TKZVBasePara::SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) {
    SetBinding(KZVParseBinding(aType, aName), aFormat);
}

// Laid out anew as a bracket closes, as a text is measured.
void TKZVBasePara::SetBinding(const TKZVBinding& aBinding, const QString& aFormat) {
    ChangeWhole(!Binds(aBinding) || aFormat != fFormat, TKZVNotify::ntChanged, [&] {
        // When StoreBinding reports true, the field name becomes the text and stands in until
        // UpdateData finds a value. The flag and the observers follow the store, so that observers
        // see the new binding.
        if (StoreBinding(aBinding, aFormat)) fText = fField;
        aIsData = Bound();
        fOwner.NotifyObservers(TKZVChangeCode::ccParaBinding);
    });
}

bool TKZVBasePara::IsData() { return aIsData && KZVHasData(fOwner, fFillType, fField); }

void TKZVBasePara::UpdateData(bool aFlag) {
    const TKZVFillType fill = FillType();
    // Without data the present text stays, be it the field name or the last value.
    if (!KZVHasData(fOwner, fill, fField)) return;
    // Written straight to the field and not through SetText, so filling in data makes no undo
    // step. The line layout still belongs to the old text until CalcSize runs, here or at the
    // caller's choice.
    fText = fOwner.DataValue(fField, fFormat, fill);
    if (aFlag) CalcSize(0);
}

void TKZVBasePara::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& /*aProps*/) {
    using enum TKZVInsTypeBase;
    // An intersection can only take groups away: run over several items in turn, it leaves those
    // that all of them offer.
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{iyID,   iyLayer, iyFont, iyBack,    iyTwoPoint,      iyBorder,     iyAngle,
                                           iyData, iyRadio, iyMemo, iyPadding, iyAlignHorzVert, iyWidthHeight};
}
