/*
 * Holds a label's border as a style, a colour and four lengths kept in whole hundredths, and
 * converts the lengths through the owner when they are read or set in the display unit. A setter
 * that finds a real change stores it, asks the owner to repaint the elements and marks the label
 * modified. Assign and ReadData replace all six values together and request no repaint themselves.
 */
#include "legacy/zvbaselab_frame.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvutils.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

void TZVFrame::Assign(const TZVFrame& aSource) {
    fStyle = aSource.fStyle;
    fDist1 = aSource.fDist1;
    fDist2 = aSource.fDist2;
    fRadio = aSource.fRadio;
    fPenWidth = aSource.fPenWidth;
    fColor = aSource.fColor;
    // The owner is told once, after all six values are in place, so it sees the finished frame.
    fOwner->PartAssigned(this);
}

void TZVFrame::SetStyle(TZVFrameStyle aValue) {
    if (aValue == fStyle) return;
    fStyle = aValue;
    fOwner->RequestRepaint(ZVRepaint::Elements, false, {});
    fOwner->SetModified(true);
}

void TZVFrame::SetColor(TColor aValue) {
    if (aValue == fColor) return;
    fColor = aValue;
    fOwner->RequestRepaint(ZVRepaint::Elements, false, {});
    fOwner->SetModified(true);
}

float TZVFrame::Dist1() const { return float(fOwner->HundredthsToUnits(fDist1)); }
float TZVFrame::Dist2() const { return float(fOwner->HundredthsToUnits(fDist2)); }
float TZVFrame::Radio() const { return float(fOwner->HundredthsToUnits(fRadio)); }
float TZVFrame::PenWidth() const { return float(fOwner->HundredthsToUnits(fPenWidth)); }

void TZVFrame::SetLength(int32_t& aField, float aValue) {
    // The comparison is made in stored hundredths, so a display value that converts to the number
    // already held neither repaints nor marks the label.
    const int32_t value = fOwner->UnitsToHundredths(aValue);
    if (value == aField) return;
    aField = value;
    fOwner->RequestRepaint(ZVRepaint::Elements, false, {});
    fOwner->SetModified(true);
}

void TZVFrame::SetDist1(float aValue) { SetLength(fDist1, aValue); }
void TZVFrame::SetDist2(float aValue) { SetLength(fDist2, aValue); }
void TZVFrame::SetRadio(float aValue) { SetLength(fRadio, aValue); }
void TZVFrame::SetPenWidth(float aValue) { SetLength(fPenWidth, aValue); }

void TZVFrame::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(static_cast<int32_t>(fColor));
    aWriter.WriteInt32(fDist1);
    aWriter.WriteInt32(fDist2);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteByte(static_cast<uint8_t>(fStyle));
    aWriter.WriteInt32(fPenWidth);
}

void TZVFrame::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    // The reads go to locals first, so a read that throws leaves the frame as it was. The order
    // must match WriteData, with the style byte between radio and pen width.
    const TColor color = static_cast<TColor>(aReader.ReadInt32());
    const int32_t dist1 = ZVReadLength(aReader, aVersion);
    const int32_t dist2 = ZVReadLength(aReader, aVersion);
    const int32_t radio = ZVReadLength(aReader, aVersion);
    const TZVFrameStyle style = KZVReadOrdinal(aReader.ReadByte(), TZVFrameStyle::fsTwoLine);
    const int32_t penWidth = ZVReadLength(aReader, aVersion);
    fColor = color;
    fDist1 = dist1;
    fDist2 = dist2;
    fRadio = radio;
    fStyle = style;
    fPenWidth = penWidth;
}
