/*
 * Keeps the print settings within usable ranges and derives label counts per sheet from the
 * owner's measure. The setters for label count and repetition store through KZVStore with the
 * owner, while the start cell and the label range are plain assignments. The counts are worked out
 * on each call, so they follow later changes of rows and columns.
 */
#include "core/kzv_base_printinfo.h"

#include "core/kzv_base_measure.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_ordinal.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <algorithm>

// PrinterName and the run state, such as CurrentPage and FillType, are not copied, so a print run
// in the target keeps its progress.
void TKZVBasePrintInfo::Assign(const TKZVBasePrintInfo& aSource) {
    fFirstRow = aSource.fFirstRow;
    fFirstCol = aSource.fFirstCol;
    fFirstLab = aSource.fFirstLab;
    fMarginColor = aSource.fMarginColor;
    fLastLab = aSource.fLastLab;
    fNumLabs = aSource.fNumLabs;
    fRepetition = aSource.fRepetition;
    Orientation = aSource.Orientation;
    PrinterIndex = aSource.PrinterIndex;
    fContinousPaper = aSource.fContinousPaper;
    Copies = aSource.Copies;
}

void TKZVBasePrintInfo::SetNumLabs(int32_t aValue) { KZVStore(fOwner, fNumLabs, std::max(aValue, 1)); }

void TKZVBasePrintInfo::SetRepetition(int32_t aValue) { KZVStore(fOwner, fRepetition, std::max(aValue, 1)); }

// Keeps the first label at or below the last by pushing the other end: with a range of 3 to 5,
// setting 8 gives 8 to 8. SetLastLab does the same downwards.
void TKZVBasePrintInfo::SetFirstLab(int32_t aValue) {
    if (aValue == fFirstLab) return;
    fFirstLab = std::max(aValue, 1);
    if (fLastLab < fFirstLab) fLastLab = fFirstLab;
}

void TKZVBasePrintInfo::SetLastLab(int32_t aValue) {
    if (aValue == fLastLab) return;
    fLastLab = std::max(aValue, 1);
    if (fFirstLab > fLastLab) fFirstLab = fLastLab;
}

// The limit is the row count at the time of the call, so the measure has to be set up first.
void TKZVBasePrintInfo::SetFirstRow(int32_t aValue) {
    if (aValue == fFirstRow) return;
    fFirstRow = std::max(std::min(aValue, fOwner.Measure().Rows()), 1);
}

void TKZVBasePrintInfo::SetFirstCol(int32_t aValue) {
    if (aValue == fFirstCol) return;
    fFirstCol = std::max(std::min(aValue, fOwner.Measure().Columns()), 1);
}

namespace {

// Label counts of a sheet, taken in 64 bits and kept within 32.
int32_t Count32(int64_t aValue) { return static_cast<int32_t>(std::clamp<int64_t>(aValue, INT32_MIN, INT32_MAX)); }

}  // namespace

int32_t TKZVBasePrintInfo::LabelsPerPage() const {
    const TKZVMeasure& m = fOwner.Measure();
    return Count32(int64_t{m.Rows()} * m.Columns());
}

int32_t TKZVBasePrintInfo::FirstPageLabels() const {
    const TKZVMeasure& m = fOwner.Measure();
    // A single-label sheet answers 1 at once, whatever start cell is still stored.
    if (m.Rows() == 1 && m.Columns() == 1) return 1;
    if (fFirstRow == 1 && fFirstCol == 1) return LabelsPerPage();
    // Full rows from the start row on, less the cells skipped in that row. With 7 rows, 3 columns
    // and a start at row 2, column 3: 3 × 6 - 3 + 1 = 16.
    return Count32(int64_t{m.Columns()} * (int64_t{m.Rows()} - fFirstRow + 1) - fFirstCol + 1);
}

int32_t TKZVBasePrintInfo::GetPage() const { return FillType != TKZVFillType::ftNone ? CurrentPage : 0; }

void TKZVBasePrintInfo::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt32(fRepetition);
    aWriter.WriteByte(static_cast<uint8_t>(Orientation));
    aWriter.WriteInt32(Copies);
}

// Must take the fields in the order WriteData puts them. A repetition below 1 becomes 1, while the
// copies are taken as stored.
void TKZVBasePrintInfo::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    fRepetition = std::max(aReader.ReadInt32(), 1);
    Orientation = KZVReadOrdinal(aReader.ReadByte(), TPrinterOrientation::poLandscape);
    Copies = aReader.ReadInt32();
}

void TKZVBasePrintInfo::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("PrintInfo");
    aWriter.Put("NumLabels", fNumLabs);
    aWriter.Put("Repetition", fRepetition);
    aWriter.Put("PrinterOrientation", static_cast<int>(Orientation));
}

void TKZVBasePrintInfo::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    SetNumLabs(KZVJson::IntSaturated<int32_t>(aObject, "NumLabels"));
    SetRepetition(KZVJson::IntSaturated<int32_t>(aObject, "Repetition"));
    Orientation = KZVJsonOrdinal(aObject, "PrinterOrientation", TPrinterOrientation::poLandscape);
}
