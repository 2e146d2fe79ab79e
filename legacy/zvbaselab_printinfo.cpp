#include "legacy/zvbaselab_printinfo.h"

#include "core/kzv_ordinal.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvutils.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"

#include <algorithm>

namespace {

// Printer index and name, field repetition and continuous paper are stored from this version on.
constexpr int32_t kPrinterVersion = 2800;

}  // namespace

void TZVPrintInfo::Assign(const TZVPrintInfo& aSource) {
    fFirstRow = aSource.fFirstRow;
    fFirstCol = aSource.fFirstCol;
    fFirstLab = aSource.fFirstLab;
    fLastLab = aSource.fLastLab;
    fColor = aSource.fColor;
    fLabs = aSource.fLabs;
    fRepetition = aSource.fRepetition;
    PaperSize = aSource.PaperSize;
    Orientation = aSource.Orientation;
    fMaLeft = aSource.fMaLeft;
    fMaTop = aSource.fMaTop;
    fMaRight = aSource.fMaRight;
    fMaBottom = aSource.fMaBottom;
    fWidth = aSource.fWidth;
    fHeight = aSource.fHeight;
    fDpiH = aSource.fDpiH;
    fDpiV = aSource.fDpiV;
    PrinterIndex = aSource.PrinterIndex;
    fFieldRepetition = aSource.fFieldRepetition;
    fContinousPaper = aSource.fContinousPaper;
    Copies = aSource.Copies;
}

void TZVPrintInfo::SetFirstLab(int32_t aValue) {
    if (aValue == fFirstLab) return;
    fFirstLab = std::max(aValue, 1);
    if (fLastLab < fFirstLab) fLastLab = fFirstLab;
}

void TZVPrintInfo::SetLastLab(int32_t aValue) {
    if (aValue == fLastLab) return;
    fLastLab = std::max(aValue, 1);
    if (fFirstLab > fLastLab) fFirstLab = fLastLab;
}

void TZVPrintInfo::SetRangeStored(int32_t aFirstLab, int32_t aLastLab) {
    fFirstLab = aFirstLab;
    fLastLab = aLastLab;
}

void TZVPrintInfo::SetNumLabs(int32_t aValue) {
    if (aValue == fLabs) return;
    fLabs = std::max(aValue, 1);
}

void TZVPrintInfo::SetRepetition(int32_t aValue) {
    if (aValue == fRepetition) return;
    fRepetition = std::max(aValue, 1);
    fOwner->SetModified(true);
}

void TZVPrintInfo::SetFirstRow(int32_t aValue) {
    if (aValue == fFirstRow) return;
    fFirstRow = std::max(std::min(aValue, fOwner->Measure().NuHor()), 1);
}

void TZVPrintInfo::SetFirstCol(int32_t aValue) {
    if (aValue == fFirstCol) return;
    fFirstCol = std::max(std::min(aValue, fOwner->Measure().NuVer()), 1);
}

void TZVPrintInfo::SetFieldRepetition(const QString& aValue) {
    if (aValue == fFieldRepetition) return;
    fFieldRepetition = aValue;
    fOwner->SetModified(true);
}

void TZVPrintInfo::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fLabs);
    aWriter.WriteInt32(static_cast<int32_t>(fColor));
    aWriter.WriteInt32(fFirstRow);
    aWriter.WriteInt32(fFirstCol);
    aWriter.WriteInt32(fFirstLab);
    aWriter.WriteInt32(fLastLab);
    aWriter.WriteInt16(PaperSize);
    aWriter.WriteByte(static_cast<uint8_t>(Orientation));
    aWriter.WriteInt32(PrinterIndex);
    ZVWriteWideStr(PrinterName, aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFieldRepetition), aWriter);
    aWriter.WriteBoolean(fContinousPaper);
}

void TZVPrintInfo::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    const int32_t labs = aReader.ReadInt32();
    const TColor color = static_cast<TColor>(aReader.ReadInt32());
    const int32_t firstRow = aReader.ReadInt32();
    const int32_t firstCol = aReader.ReadInt32();
    const int32_t firstLab = aReader.ReadInt32();
    const int32_t lastLab = aReader.ReadInt32();
    const int16_t paperSize = aReader.ReadInt16();
    const TPrinterOrientation orientation = KZVReadOrdinal(aReader.ReadByte(), TPrinterOrientation::poLandscape);
    int32_t printerIndex = PrinterIndex;
    QString printerName = PrinterName;
    QString fieldRepetition = fFieldRepetition;
    bool continousPaper = fContinousPaper;
    if (aVersion >= kPrinterVersion) {
        printerIndex = aReader.ReadInt32();
        printerName = ZVReadWideStr(aReader);
        fieldRepetition = AnsiToString(ZVReadAnsiStr(aReader));
        continousPaper = aReader.ReadBoolean();
    }
    fLabs = labs;
    fColor = color;
    fFirstRow = firstRow;
    fFirstCol = firstCol;
    fFirstLab = firstLab;
    fLastLab = lastLab;
    PaperSize = paperSize;
    Orientation = orientation;
    PrinterIndex = printerIndex;
    PrinterName = printerName;
    fFieldRepetition = fieldRepetition;
    fContinousPaper = continousPaper;
}
