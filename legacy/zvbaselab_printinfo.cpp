/*
 * Holds a label's print choices, copies them and moves them to and from a file record. Setters
 * that go through Store mark the label as modified when the value changes; those for the label
 * range and the first row and column do not. ReadData takes the fields in the order in which
 * WriteData puts them, so the two must change together.
 */
#include "legacy/zvbaselab_printinfo.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvutils.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

#include <algorithm>

namespace {

// Printer index and name, field repetition and continuous paper are stored from this version on.
constexpr int32_t kPrinterVersion = 2800;

}  // namespace

void TZVPrintInfo::Assign(const TZVPrintInfo& aSource) {
    fFirstRow = aSource.fFirstRow;
    fFirstCol = aSource.fFirstCol;
    fReadFirstRow = aSource.fReadFirstRow;
    fReadFirstCol = aSource.fReadFirstCol;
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
    // Told last, so that the owner finds the new values in place.
    fOwner->PartAssigned(this);
}

template <typename T>
void TZVPrintInfo::Store(T& aField, const T& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    fOwner->SetModified(true);
}

// With a range of 1 to 5, setting 8 gives 8 to 8; SetLastLab mirrors this, so 3 on a range of 5 to
// 9 gives 3 to 3.
void TZVPrintInfo::SetFirstLab(int32_t aValue) {
    if (aValue == fFirstLab) return;
    fFirstLab = std::max(aValue, 1);
    fLastLab = std::max(fLastLab, fFirstLab);
}

void TZVPrintInfo::SetLastLab(int32_t aValue) {
    if (aValue == fLastLab) return;
    fLastLab = std::max(aValue, 1);
    fFirstLab = std::min(fFirstLab, fLastLab);
}

// Keeps a last label of 0, which SetLastLab would raise to 1.
void TZVPrintInfo::SetRangeStored(int32_t aFirstLab, int32_t aLastLab) {
    fFirstLab = aFirstLab;
    fLastLab = aLastLab;
}

// The value is limited before Store compares it: at 1 label, setting 0 becomes 1 again and marks
// nothing.
void TZVPrintInfo::SetNumLabs(int32_t aValue) {
    if (aValue != fLabs) Store(fLabs, std::max(aValue, 1));
}

void TZVPrintInfo::SetRepetition(int32_t aValue) {
    if (aValue != fRepetition) Store(fRepetition, std::max(aValue, 1));
}

// The lower limit is applied last, so the result is 1 even if the measure reports no rows.
void TZVPrintInfo::SetFirstRow(int32_t aValue) {
    if (aValue != fFirstRow) fFirstRow = std::max(std::min(aValue, fOwner->Measure().NuHor()), 1);
}

void TZVPrintInfo::SetFirstCol(int32_t aValue) {
    if (aValue != fFirstCol) fFirstCol = std::max(std::min(aValue, fOwner->Measure().NuVer()), 1);
}

void TZVPrintInfo::SetMarginColor(TColor aValue) { Store(fColor, aValue); }
void TZVPrintInfo::SetContinousPaper(bool aValue) { Store(fContinousPaper, aValue); }

void TZVPrintInfo::SetFieldRepetition(const QString& aValue) { Store(fFieldRepetition, aValue); }

// The printer fields are written unconditionally, so the version stored with the record must be at
// least kPrinterVersion; otherwise ReadData would leave them unread in the stream.
void TZVPrintInfo::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fLabs);
    aWriter.WriteInt32(static_cast<int32_t>(fColor));
    aWriter.WriteInt32(fReadFirstRow);
    aWriter.WriteInt32(fReadFirstCol);
    aWriter.WriteInt32(kReadFirstLab);
    aWriter.WriteInt32(kReadLastLab);
    aWriter.WriteInt16(PaperSize);
    aWriter.WriteByte(static_cast<uint8_t>(Orientation));
    aWriter.WriteInt32(PrinterIndex);
    ZVWriteWideStr(PrinterName, aWriter);
    ZVWriteAnsiStr(StringToAnsi(fFieldRepetition), aWriter);
    aWriter.WriteBoolean(fContinousPaper);
}

void TZVPrintInfo::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    // Everything is read into locals first, so an exception while reading leaves this object as it
    // was.
    const int32_t labs = aReader.ReadInt32();
    const TColor color = static_cast<TColor>(aReader.ReadInt32());
    const int32_t firstRow = aReader.ReadInt32();
    const int32_t firstCol = aReader.ReadInt32();
    const int32_t firstLab = aReader.ReadInt32();
    const int32_t lastLab = aReader.ReadInt32();
    const int16_t paperSize = aReader.ReadInt16();
    const TPrinterOrientation orientation = KZVReadOrdinal(aReader.ReadByte(), TPrinterOrientation::poLandscape);
    // A record from before version 2800 ends here, and these four keep their present values.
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
    // The fRead copies are what WriteData puts back. Assigning directly instead of through the
    // setters keeps a read from marking the label as modified.
    fFirstRow = fReadFirstRow = firstRow;
    fFirstCol = fReadFirstCol = firstCol;
    fFirstLab = firstLab;
    fLastLab = lastLab;
    PaperSize = paperSize;
    Orientation = orientation;
    PrinterIndex = printerIndex;
    PrinterName = printerName;
    fFieldRepetition = fieldRepetition;
    fContinousPaper = continousPaper;
}
