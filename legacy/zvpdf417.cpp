/*
 * Holds a PDF417 element's code and settings and keeps its encoded symbol in step with them. A new
 * code is encoded from the start, while a new level or size only finishes the existing codewords
 * again. When encoding or finishing fails, the row and column counts become 0, which Drawable
 * reports as no symbol. Exceptions from the encoder end here and do not reach the caller.
 */
#include "legacy/zvpdf417.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>

namespace {

int16_t RequestedRows(int32_t aValue) { return int16_t(std::clamp(aValue, 0, TPDF417::kMaxRows)); }
int16_t RequestedCols(int32_t aValue) { return int16_t(std::clamp(aValue, 0, TPDF417::kMaxColumns)); }

}  // namespace

TZVPdf417::TZVPdf417(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZV2DCode<TZVData>(aOwner) {
    fBHeight = 60;
    NameNew(aMadeBy, "PDF417");
    ClearCodeWords(int32_t(f.FCodeWords.size()) - 1);
    if (aMadeBy == TZVMadeBy::User) SetDrawnCode(fCode);  // a reader encodes what it reads
}

void TZVPdf417::ClearCodeWords(int32_t aLast) {
    // With aLast -1 the unsigned value wraps, and adding 1 brings it back to 0, so nothing is
    // filled; aLast 4 fills the first five words.
    const auto last = size_t(std::clamp(aLast, -1, int32_t(f.FCodeWords.size()) - 1));
    std::fill(f.FCodeWords.begin(), f.FCodeWords.begin() + std::ptrdiff_t(last + 1), TPDF417::kPad);
}

void TZVPdf417::NoSymbol() {
    f.FXCount = 0;
    f.FYCount = 0;
}

void TZVPdf417::Encode() {
    try {
        if (!EncodePdf417(f, TPdf417Variant::pvLegacy)) NoSymbol();
    } catch (const std::exception&) {
        NoSymbol();
    }
}

// Pads follow the data again, so that no error word of an earlier size stays inside the new data.
void TZVPdf417::ApplyCorrectionLevel() {
    // The used count serves as an offset into the array below, so it has to lie within it.
    if (f.FUsedCWords <= 1 || f.FUsedCWords > int32_t(f.FCodeWords.size())) return NoSymbol();
    std::fill(f.FCodeWords.begin() + f.FUsedCWords, f.FCodeWords.end(), TPDF417::kPad);
    try {
        FinishPdf417(f, TPdf417Variant::pvLegacy);
    } catch (const std::exception&) {
        NoSymbol();
    }
}

void TZVPdf417::AdjustSize() {
    if (!TPDF417::AdjustSize(f.FXCount, f.FYCount, f.FNumErrorCWords, f.FUsedCWords, f.FCols, f.FRows)) NoSymbol();
}

bool TZVPdf417::Drawable() const { return f.FXCount > 0 && int64_t{f.FXCount} * f.FYCount >= f.FNumErrorCWords; }

int64_t TZVPdf417::SymbolWidth() const {
    // Each codeword is 17 modules wide. Start, both row indicators and stop add 17 + 17 + 17 + 18
    // = 69; truncated, start, left indicator and a single bar add 35. Three columns thus take 120
    // modules, or 86 truncated.
    return 2 * int64_t{fLeftMargin} + int64_t{fBWidth} * (17 * int64_t{f.FXCount} + (fTruncated ? 35 : 69));
}

int64_t TZVPdf417::SymbolHeight() const { return int64_t{fBHeight} * f.FYCount + 2 * int64_t{fTopMargin}; }

void TZVPdf417::SetDrawnCode(const QByteArray& aValue) {
    // Remembers what the symbol was encoded from, apart from fCode, so a bound value can be drawn
    // without altering the element's own code.
    f.FDCode = aValue;
    Encode();
}

void TZVPdf417::SetCode(const QByteArray& aValue) {
    if (aValue == fCode) return;
    // Recorded ahead of the assignment, while the element still has its old code.
    const TZVHostCallsWait step = RecordUndo();
    fCode = aValue;
    SetDrawnCode(fCode);
    Repaint(QStringLiteral("Code"));
    Changed();
}

void TZVPdf417::SetCorrectionLevel(TKZVPdf417CorrectionLevel aValue) {
    if (aValue == f.FCorrecLevel) return;
    const TZVHostCallsWait step = RecordUndo();
    f.FCorrecLevel = aValue;
    ApplyCorrectionLevel();
    Repaint(QStringLiteral("CorrectionLevel"));
    Changed();
}

// The length and error correction words follow the new size.
void TZVPdf417::SetRowCount(int16_t aValue) {
    const int16_t rows = RequestedRows(aValue);
    // Compared after clamping, so asking for 200 rows when 90 are set changes nothing and records
    // no undo step.
    if (rows == f.FRows) return;
    const TZVHostCallsWait step = RecordUndo();
    f.FRows = rows;
    ApplyCorrectionLevel();
    Repaint(QStringLiteral("RowCount"));
    Changed();
}

void TZVPdf417::SetColCount(int16_t aValue) {
    const int16_t cols = RequestedCols(aValue);
    if (cols == f.FCols) return;
    const TZVHostCallsWait step = RecordUndo();
    f.FCols = cols;
    ApplyCorrectionLevel();
    Repaint(QStringLiteral("ColCount"));
    Changed();
}

void TZVPdf417::SetTruncated(bool aValue) { SetProperty(fTruncated, aValue, "Truncated"); }

void TZVPdf417::SaveToStream(TBinaryWriter& aWriter) const {
    TZVData::SaveToStream(aWriter);
    ZVWriteAnsiStr(fCode, aWriter);
    aWriter.WriteByte(uint8_t(f.FCorrecLevel));
    WriteSizes(aWriter);
    aWriter.WriteInt16(f.FCols);
    aWriter.WriteInt16(f.FRows);
    aWriter.WriteBoolean(fTruncated);
}

void TZVPdf417::LoadFromStream(TBinaryReader& aReader) {
    TZVData::LoadFromStream(aReader);
    fCode = ZVReadAnsiStr(aReader);
    f.FCorrecLevel = KZVReadOrdinal(aReader.ReadByte(), TKZVPdf417CorrectionLevel::Auto);
    ReadSizes(aReader);
    f.FCols = RequestedCols(aReader.ReadInt16());
    f.FRows = RequestedRows(aReader.ReadInt16());
    fTruncated = aReader.ReadBoolean();
    // Encoding comes last because it depends on the level, columns and rows just read.
    SetDrawnCode(fCode);
}
