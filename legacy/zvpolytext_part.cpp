#include "legacy/zvbaselab.h"
#include "legacy/zvpolytext.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"

TZVDataPoly::TZVDataPoly(TZVPolyText& aOwner) : TZVPolyPart(aOwner) {}

template <typename T>
void TZVDataPoly::SetPartProperty(T& aField, const T& aValue) {
    if (aValue == aField) return;
    const TZVHostCallsWait step = RecordUndo();
    aField = aValue;
    Changed();
    RepaintOwner();
}

void TZVDataPoly::SetFontColor(TColor aValue) { SetPartProperty(fFontColor, aValue); }
void TZVDataPoly::SetFontName(const QByteArray& aValue) { SetPartProperty(fFontName, aValue); }
void TZVDataPoly::SetBold(bool aValue) { SetPartProperty(fBold, aValue); }
void TZVDataPoly::SetItalic(bool aValue) { SetPartProperty(fItalic, aValue); }
void TZVDataPoly::SetUnderline(bool aValue) { SetPartProperty(fUnderline, aValue); }
void TZVDataPoly::SetTransparent(bool aValue) { SetPartProperty(fTransparent, aValue); }

float TZVDataPoly::FontHeight() const { return float(Lab().HundredthsToUnits(fFontHeight)); }

void TZVDataPoly::SetFontHeight(float aValue) { SetPartProperty(fFontHeight, Lab().UnitsToHundredths(aValue)); }

void TZVDataPoly::SaveToStream(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(int32_t(Color));
    aWriter.WriteBoolean(fBold);
    aWriter.WriteBoolean(fItalic);
    aWriter.WriteBoolean(fUnderline);
    aWriter.WriteBoolean(fAddPar);
    aWriter.WriteBoolean(fTransparent);
    aWriter.WriteBoolean(fDatabase);
    aWriter.WriteInt32(fFontHeight);
    aWriter.WriteInt32(int32_t(fFontColor));
    ZVWriteWideStr(fText, aWriter);
    ZVWriteAnsiStr(fFontName, aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFieldName), aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFormat), aWriter);
    ZVWriteAnsiStr(fIA, aWriter);
}

void TZVDataPoly::LoadFromStream(TBinaryReader& aReader) {
    const int32_t v = Lab().FileVersion();
    Color = TColor(aReader.ReadInt32());
    fBold = aReader.ReadBoolean();
    fItalic = aReader.ReadBoolean();
    fUnderline = aReader.ReadBoolean();
    fAddPar = aReader.ReadBoolean();
    fTransparent = aReader.ReadBoolean();
    fDatabase = aReader.ReadBoolean();
    fFontHeight = ZVReadLength(aReader, v);
    fFontColor = TColor(aReader.ReadInt32());
    fText = v >= 19 ? ZVReadWideStr(aReader) : AnsiToString(ZVReadAnsiStr(aReader));
    fFontName = ZVReadAnsiStr(aReader);
    fFieldName = AnsiToString(ZVReadAnsiStr(aReader));
    fFormat = AnsiToString(ZVReadAnsiStr(aReader));
    fIA = ZVReadAnsiStr(aReader);
    ResolveAfterRead();
}
