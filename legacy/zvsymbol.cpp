/*
 * Holds the state of a symbol, either a font character or a numbered pictogram, with its setters
 * and its record. Loading follows the file version, because the character fields differ between
 * versions.
 */
#include "legacy/zvsymbol.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

#include <algorithm>

namespace {

constexpr int32_t kPictogramCount = 48;
constexpr uint32_t kCharsPerPage = 240;

}  // namespace

TZVSymbol::TZVSymbol(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVData(aOwner) { NameNew(aMadeBy, "Symbol"); }

void TZVSymbol::SetCharacter(QChar aValue) {
    // The page counts too: after SetStartChar has moved it, setting the same character brings it
    // back.
    if (fNumber == 0 && aValue == fWCaracter && fStartChar == aValue.unicode() / kCharsPerPage) return;
    const TZVHostCallsWait step = RecordUndo();
    fNumber = 0;
    fWCaracter = aValue;
    // Character code 321 lies on page 1, since 321 / 240 is 1.
    fStartChar = aValue.unicode() / kCharsPerPage;
    Repaint(QStringLiteral("Symbol"));
    Changed();
}

void TZVSymbol::SetStartChar(uint32_t aValue) {
    if (aValue == fStartChar) return;
    fStartChar = aValue;
    Changed();
}

void TZVSymbol::SetBold(bool aValue) { SetProperty(fBold, aValue, "Bold"); }

void TZVSymbol::SetNumber(int32_t aValue) {
    if (aValue == fNumber) return;
    // 0 becomes 1, so this setter cannot return to character mode.
    SetProperty(fNumber, std::clamp(aValue, 1, kPictogramCount), "");
}

void TZVSymbol::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    aWriter.WriteUInt16(fWCaracter.unicode());
    aWriter.WriteBoolean(fBold);
    aWriter.WriteUInt32(fStartChar);
    aWriter.WriteUInt32(fEndChar);
    aWriter.WriteInt32(fNumber);
}

void TZVSymbol::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    const int32_t v = FileVersion();
    if (v <= 20) fCaracter = aReader.ReadByte();
    if (v >= 19) fWCaracter = QChar(aReader.ReadUInt16());
    fBold = aReader.ReadBoolean();
    if (v >= 19) {
        fStartChar = aReader.ReadUInt32();
        fEndChar = aReader.ReadUInt32();
    }
    if (v >= 20) fNumber = aReader.ReadInt32();
    // Versions 19 and 20 store both characters; the wide one is read to keep the stream in step,
    // then gives way to the byte.
    if (v <= 20) fWCaracter = QChar(char16_t(fCaracter));
}
