/*
 * Holds the title's values and moves them between labels and streams. Lengths are kept as whole
 * hundredths, and the owner converts them to and from the display unit in the getters and setters.
 * WriteData and ReadData must keep the same field order.
 */
#include "legacy/zvbaselab_title.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"

namespace {

// The title colour is stored from this version on.
constexpr int32_t kColorVersion = 19;

}  // namespace

void TZVTitle::Assign(const TZVTitle& aSource) {
    FontName = aSource.FontName;
    // Copied in hundredths, so no unit conversion can round it.
    fFontHeight = aSource.fFontHeight;
    Print = aSource.Print;
    Text = aSource.Text;
    fOwner->PartAssigned(this);
}

float TZVTitle::FontHeight() const { return float(fOwner->HundredthsToUnits(fFontHeight)); }
float TZVTitle::PositionX() const { return float(fOwner->HundredthsToUnits(fPosition.X)); }
float TZVTitle::PositionY() const { return float(fOwner->HundredthsToUnits(fPosition.Y)); }
void TZVTitle::SetFontHeight(float aValue) { SetLength(fFontHeight, aValue); }
void TZVTitle::SetPositionX(float aValue) { SetLength(fPosition.X, aValue); }
void TZVTitle::SetPositionY(float aValue) { SetLength(fPosition.Y, aValue); }

void TZVTitle::SetLength(int32_t& aField, float aValue) {
    const int32_t value = fOwner->UnitsToHundredths(aValue);
    // Compared after conversion, so a value that comes to the same hundredths doesn't mark the
    // label as modified.
    if (value == aField) return;
    aField = value;
    fOwner->SetModified(true);
}

void TZVTitle::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteInt32(static_cast<int32_t>(FontColor));
    aWriter.WriteInt32(fPosition.X);
    aWriter.WriteInt32(fPosition.Y);
    aWriter.WriteBoolean(Print);
    ZVWriteAnsiStr(StringToAnsi(FontName), aWriter);
    ZVWriteWideStr(Text, aWriter);
}

// Reads into locals and assigns them at the end, so an error thrown midway leaves the title as it
// was.
void TZVTitle::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    const int32_t fontHeight = ZVReadLength(aReader, aVersion);
    // Records before kColorVersion hold no colour; the title then keeps its present one, and
    // reading goes straight on to the position.
    TColor color = FontColor;
    if (aVersion >= kColorVersion) color = static_cast<TColor>(aReader.ReadInt32());
    TZVIntPoint position;
    position.X = aReader.ReadInt32();
    position.Y = aReader.ReadInt32();
    const bool print = aReader.ReadBoolean();
    const QString fontName = AnsiToString(ZVReadAnsiStr(aReader));
    const QString text = ZVReadWideStr(aReader);
    fFontHeight = fontHeight;
    FontColor = color;
    fPosition = position;
    Print = print;
    FontName = fontName;
    Text = text;
}
