/*
 * Keeps a label's background settings and its two alignment guides, and turns changes into repaint
 * requests and a modified mark on the owner. Setters for plain values return early when nothing
 * changes, otherwise store first and notify afterwards. Guide positions are held in hundredths,
 * and the owner converts them to and from display units. While the owner is streaming in, the
 * style, ShowAlign and guide setters only store. The record holds neither the file name nor the
 * picture.
 */
#include "legacy/zvbaselab_backsurf.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvutils.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <QFileInfo>

namespace {

// Straight gradients are refused for circles, the round and partial styles for rectangles; other
// styles suit every shape. For example, biHalf1 with ltRect gives false.
bool FitsShape(TZVBackStyle aStyle, TZorvekType aLabelType) {
    switch (aStyle) {
        case TZVBackStyle::biGradHor:
        case TZVBackStyle::biGradVer: return aLabelType != TZorvekType::ltCircle;
        case TZVBackStyle::biGraCircle:
        case TZVBackStyle::biHalf1:
        case TZVBackStyle::biHalf2:
        case TZVBackStyle::biQuarter: return aLabelType != TZorvekType::ltRect;
        default: return true;
    }
}

}  // namespace

// Copies the fields directly instead of through the setters, so the owner hears of the whole copy
// once, after the last field is in place.
void TZVBackSurf::Assign(const TZVBackSurf& aSource) {
    fColor = aSource.fColor;
    fToColor = aSource.fToColor;
    fAlignColor = aSource.fAlignColor;
    fStyle = aSource.fStyle;
    fFileName = aSource.fFileName;
    fAlignLeft = aSource.fAlignLeft;
    fAlignTop = aSource.fAlignTop;
    fShowAlign = aSource.fShowAlign;
    fPrint = aSource.fPrint;
    fImage.Assign(aSource.fImage);
    fOwner->PartAssigned(this);
}

void TZVBackSurf::SetFileImage(const QString& aValue) {
    if (aValue == fFileName) return;
    fFileName = aValue;
    if (QFileInfo::exists(aValue)) {
        try {
            fImage.LoadFromFile(aValue);
        } catch (const Exception&) {
            // With the name emptied, a second attempt with the same path passes the equality test
            // above and loads again.
            fFileName.clear();
            throw EZvError(QStringLiteral("INVALID IMAGE : ") + aValue);
        }
    } else {
        fFileName.clear();
    }
    NeedPaint = true;
    if (TZVCustomEditor* editor = fOwner->Editor()) editor->UpdateEditor(true);
    fOwner->SetModified(true);
}

void TZVBackSurf::SetColor(TColor aValue) {
    if (aValue == fColor) return;
    fColor = aValue;
    fOwner->RequestRepaint(ZVRepaint::Background, false, {});
    fOwner->SetModified(true);
}

void TZVBackSurf::SetToColor(TColor aValue) {
    if (aValue == fToColor) return;
    fToColor = aValue;
    fOwner->RequestRepaint(ZVRepaint::Background, false, {});
    fOwner->SetModified(true);
}

void TZVBackSurf::SetAlignColor(TColor aValue) {
    if (aValue == fAlignColor) return;
    fAlignColor = aValue;
    // The colour is visible only while the guides are shown, but the change counts as a
    // modification either way.
    if (fShowAlign) fOwner->RequestRepaint(ZVRepaint::Elements, false, {});
    fOwner->SetModified(true);
}

void TZVBackSurf::SetShowAlign(bool aValue) {
    if (aValue == fShowAlign) return;
    fShowAlign = aValue;
    TZVCustomEditor* editor = fOwner->Editor();
    // Without an editor, or during streaming, the flag is kept but nothing is repainted or marked
    // modified.
    if (fOwner->StreamingIn() || !editor) return;
    editor->SetShowAlign(aValue);
    fOwner->RequestRepaint(ZVRepaint::Elements, false, {});
    fOwner->SetModified(true);
}

void TZVBackSurf::SetPrint(bool aValue) {
    if (aValue == fPrint) return;
    fPrint = aValue;
    fOwner->SetModified(true);
}

void TZVBackSurf::DropStyleFor(TZorvekType aLabelType) {
    if (!FitsShape(fStyle, aLabelType)) fStyle = TZVBackStyle::biNone;
}

void TZVBackSurf::SetStyle(TZVBackStyle aValue) {
    if (aValue == fStyle) return;
    fStyle = aValue;
    // During streaming the style is taken as it comes, without the file name and shape checks
    // below.
    if (fOwner->StreamingIn()) return;
    // An image style needs a file name, so SetFileImage has to succeed before biImage is set, or
    // the style falls back to biNone.
    if (fStyle == TZVBackStyle::biImage && fFileName.isEmpty()) fStyle = TZVBackStyle::biNone;
    DropStyleFor(fOwner->Measure().LabelType());
    fOwner->RequestRepaint(ZVRepaint::Background, false, {});
    fOwner->SetModified(true);
}

float TZVBackSurf::AlignX() const { return float(fOwner->HundredthsToUnits(fAlignLeft)); }
float TZVBackSurf::AlignY() const { return float(fOwner->HundredthsToUnits(fAlignTop)); }

// aField is fAlignLeft or fAlignTop, limited to 0..aMax: with aMax 5000, a value converting to
// 6000 is stored as 5000. The field is written before the editor part, because AlignX and AlignY
// read it back.
void TZVBackSurf::SetAlign(int32_t& aField, int32_t aMax, float aValue, bool aHorizontal) {
    const int32_t value = ZVClamp(fOwner->UnitsToHundredths(aValue), 0, aMax);
    if (value != aField) {
        aField = value;
        if (!fOwner->StreamingIn()) fOwner->SetModified(true);
    }
    TZVCustomEditor* editor = fOwner->Editor();
    if (!editor || fOwner->StreamingIn()) return;
    // During a drag only the selection layer is flagged; otherwise the element layer is, and the
    // editor is given the new position.
    if (ChangingAlign) {
        editor->PaintSel = true;
    } else {
        editor->PaintEle = true;
        if (aHorizontal)
            editor->PutAlignX(false, AlignX());
        else
            editor->PutAlignY(false, AlignY());
    }
    editor->UpdateEditor(false);
}

void TZVBackSurf::SetAlignX(float aValue) { SetAlign(fAlignLeft, fOwner->Measure().WidthHundredths(), aValue, true); }
void TZVBackSurf::SetAlignY(float aValue) { SetAlign(fAlignTop, fOwner->Measure().HeightHundredths(), aValue, false); }

void TZVBackSurf::SetDrawAlign(int32_t aMode) {
    TZVCustomEditor* editor = fOwner->Editor();
    if (!editor || fOwner->StreamingIn()) return;
    fDrawAlign = aMode != 1;
    editor->PaintEle = true;
    // Both layers are flagged because the guides leave one and appear in the other.
    editor->PaintSel = true;
    editor->UpdateEditor(false);
}

// The order and widths of these writes are the record layout that ReadData follows, so change both
// together.
void TZVBackSurf::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(static_cast<int32_t>(fColor));
    aWriter.WriteInt32(static_cast<int32_t>(fToColor));
    aWriter.WriteInt32(static_cast<int32_t>(fAlignColor));
    aWriter.WriteByte(static_cast<uint8_t>(fStyle));
    aWriter.WriteInt32(fAlignLeft);
    aWriter.WriteInt32(fAlignTop);
    aWriter.WriteBoolean(fShowAlign);
    aWriter.WriteBoolean(fPrint);
}

// Reads everything into locals before touching a field, so a read that throws leaves the object as
// it was. The owner is not notified.
void TZVBackSurf::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    const TColor color = static_cast<TColor>(aReader.ReadInt32());
    const TColor toColor = static_cast<TColor>(aReader.ReadInt32());
    const TColor alignColor = static_cast<TColor>(aReader.ReadInt32());
    const TZVBackStyle style = KZVReadOrdinal(aReader.ReadByte(), TZVBackStyle::biQuarter);
    const int32_t alignLeft = ZVReadLength(aReader, aVersion);
    const int32_t alignTop = ZVReadLength(aReader, aVersion);
    // The value must still be consumed, or the next read would take it for Print.
    aReader.ReadBoolean();  // ShowAlign is not restored
    const bool print = aReader.ReadBoolean();
    fColor = color;
    fToColor = toColor;
    fAlignColor = alignColor;
    fStyle = style;
    fAlignLeft = alignLeft;
    fAlignTop = alignTop;
    fPrint = print;
}
