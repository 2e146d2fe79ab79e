/*
 * Turns 8-bit text into PDF417 code words, sizes the item to them and draws them as dark
 * rectangles. Encode is the centre: it fills fPdf from the text, the level and the rows and
 * columns asked for, and then resizes. The level, row and column setters run it at once, and
 * ReadDone runs it after a record is read. Drawing and size calculation use only the resulting
 * counts and words, never the text.
 */
#include "items/kzv_base_pdf417.h"

#include "barcodes/kzv_pdf417_patterns.h"
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <QRectF>
#include <algorithm>
#include <array>
#include <functional>
#include <nlohmann/json.hpp>

namespace {

// Modules of the start pattern and of a row indicator, and of the stop pattern.
constexpr int64_t kStartModules = 17;
// The modules of a row besides its words: start 17, left indicator 17, right indicator 17 and stop
// 18 make 69. The truncated form has start, left indicator and a one-module stop: 35.
constexpr int64_t kFullStops = 69;
constexpr int64_t kTruncatedStops = 35;

}  // namespace

TKZVBasePDF417::TKZVBasePDF417(TKZVItemHost& aOwner, bool aPreview)
    : TKZVMatrixCode(aOwner, TKZVItemType::itPDF417, aPreview) {
    SetDefaults();
}

TKZVBasePDF417::TKZVBasePDF417(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVMatrixCode(aOwner, TKZVItemType::itPDF417, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBasePDF417::SetDefaults() {
    fPdf.FDCode = QByteArrayLiteral("PdfCode");
    // Bar height and padding are set before Encode, which ends in a resize that depends on them.
    fBarHeight = 600;
    fPaddingX = 3000;
    Encode();
}

void TKZVBasePDF417::SetCode(const QByteArray& aValue) { Change(fPdf.FDCode, aValue, 0, TKZVNotify::ntChanged); }

// Stores the text without Change and without encoding, so the symbol shows the old words until
// Encode runs.
void TKZVBasePDF417::StoreData(const QString& aValue) { fPdf.FDCode = StringToAnsi(aValue); }

// The words are laid out anew from the text, so that the length descriptor,
// the pads and the error correction always belong to one layout.
void TKZVBasePDF417::SetCorrectionLevel(TKZVPdf417CorrectionLevel aValue) {
    Change(fPdf.FCorrecLevel, aValue, 0, TKZVNotify::ntNone, [this] { Encode(); });
}

void TKZVBasePDF417::SetRowCount(int16_t aValue) {
    // Clamped while still an int: -5 becomes 0, which is automatic, and 200 becomes 90. No notice
    // is passed, as Encode does the resizing.
    const auto rows = static_cast<int16_t>(std::clamp<int>(aValue, 0, TPDF417::kMaxRows));
    Change(fPdf.FRows, rows, 0, TKZVNotify::ntNone, [this] { Encode(); });
}

void TKZVBasePDF417::SetColCount(int16_t aValue) {
    const auto cols = static_cast<int16_t>(std::clamp<int>(aValue, 0, TPDF417::kMaxColumns));
    Change(fPdf.FCols, cols, 0, TKZVNotify::ntNone, [this] { Encode(); });
}

void TKZVBasePDF417::Encode() {
    bool encoded = false;
    try {
        encoded = EncodePdf417(fPdf, TPdf417Variant::pvCurrent);
    } catch (const Exception&) {
        // Words that fit no symbol: no symbol rather than a broken one.
    }
    // A false result and an Exception end alike. Zero counts make HasSymbol false, and the pads
    // clear away words of an earlier or half-finished encoding.
    if (!encoded) {
        fPdf.FXCount = 0;
        fPdf.FYCount = 0;
        fPdf.FCodeWords.fill(TPDF417::kPad);
    }
    // Runs without a symbol too, as the size then falls back to one column by the least number of
    // rows.
    Resize();
}

int32_t TKZVBasePDF417::CalcWidth() const {
    const int64_t cols = HasSymbol() ? fPdf.FXCount : 1;
    // Three columns take 17 * 3 + 69 = 120 modules; at bar width 200 and padding 3000 that is
    // 24000 + 6000 = 30000. The sum is made in 64 bits, so the product cannot overflow before
    // KZVCodeSize brings it to 32.
    return KZVCodeSize(2 * static_cast<int64_t>(fPaddingX) +
                       fBarWidth * (17 * cols + (fTruncated ? kTruncatedStops : kFullStops)));
}

int32_t TKZVBasePDF417::CalcHeight() const {
    const int64_t rows = HasSymbol() ? fPdf.FYCount : TPDF417::kMinRows;
    return KZVCodeSize(fBarHeight * rows + 2 * static_cast<int64_t>(fPaddingY));
}

void TKZVBasePDF417::ReadDone() {
    TKZVMatrixCode::ReadDone();
    // Reading only stores the fields; the encoding waits until all of them are in, since it needs
    // text, level, rows and columns together.
    Encode();
}

// Rows of code words between the start and stop patterns; the row
// indicators carry the rows, the level and the columns (ISO/IEC 15438 5.3.2).
void KZVPdf417Bars(const TPdf417Fields& aPdf, bool aTruncated, QPointF aOrigin, double aBw, double aBh,
                   const std::function<void(const QRectF&)>& aDark) {
    if (aPdf.FXCount == 0 || aPdf.FYCount == 0) return;
    const int rows = aPdf.FYCount;
    const int cols = aPdf.FXCount;
    // Widths alternate between dark and light, beginning with dark: {3, 1, 2} from 0 gives bars at
    // 0 to 3 and 4 to 6, with a gap between.
    const auto bars = [&](auto aWidths, double aX, double aY, double aHeight) {
        bool dark = true;
        for (const int w : aWidths) {
            if (dark) aDark(QRectF(aX, aY, w * aBw, aHeight));
            aX += w * aBw;
            dark = !dark;
        }
    };
    const double x0 = aOrigin.x();
    const double y0 = aOrigin.y();
    const double height = rows * aBh;
    // Start and stop are the same in each row, so they are drawn once over the full height, which
    // leaves no seams between rows.
    bars(TPdf417Patterns::Start, x0, y0, height);
    if (aTruncated)
        bars(std::array<int, 1>{1}, x0 + aBw * (17.0 * cols + 34), y0, height);
    else
        bars(TPdf417Patterns::Stop, x0 + aBw * (17.0 * cols + 51), y0, height);
    // Three values are spread over the indicators of three successive rows. With 12 rows, 5
    // columns and level 2, rowsPart is 3, level3 is 2 * 3 + 2 = 8 and colsPart is 4. Row 4 has
    // cluster 1 and q 30, so left is 38 and right is 33.
    const int level3 = aPdf.FErrorLevel * 3 + (rows - 1) % 3;
    const int rowsPart = (rows - 1) / 3;
    const int colsPart = cols - 1;
    size_t word = 0;
    for (int r = 0; r < rows; ++r) {
        const int cluster = r % 3;
        // The limits of 90 rows and 30 columns keep each part below 30, so it never runs into the
        // next group of three rows.
        const int q = 30 * (r / 3);
        const int left = q + (cluster == 0 ? rowsPart : cluster == 1 ? level3 : colsPart);
        const int right = q + (cluster == 0 ? colsPart : cluster == 1 ? rowsPart : level3);
        const double y = y0 + r * aBh;
        double x = x0 + kStartModules * aBw;
        bars(TPdf417Patterns::Codeword(cluster, left), x, y, aBh);
        for (int c = 0; c < cols; ++c) {
            // Moves on before drawing, so the first word lies right of the left indicator at
            // module 34. With 5 columns the last word is at 102, the right indicator at 119 and
            // the stop at 136, which is 17 * 5 + 51.
            x += 17 * aBw;
            bars(TPdf417Patterns::Codeword(cluster, aPdf.FCodeWords[word++]), x, y, aBh);
        }
        if (!aTruncated) bars(TPdf417Patterns::Codeword(cluster, right), x + 17 * aBw, y, aBh);
    }
}

void TKZVBasePDF417::WriteSymbol(QStringList& svg, const TKZVSvgNum& aNum, QPointF aOrigin, QPointF aPivot) {
    // The rectangles are computed unturned; the angle and the pivot are applied to each one as it
    // is written.
    KZVPdf417Bars(fPdf, fTruncated, aOrigin, BarWidth(), BarHeight(),
                  [&](const QRectF& aRect) { svg.append(KZVSvgCodeRect(aNum, aRect, fAngle, aPivot, fColor)); });
}

void TKZVBasePDF417::AddCodeRows(TJson& jA) {
    // Shows the rows and columns asked for, where 0 is automatic, and not the counts of the last
    // encoding.
    TJSONUtils::AddPropPDF417(jA, AnsiToString(fPdf.FDCode), fPdf.FRows, fPdf.FCols, fTruncated, BarWidth(),
                              BarHeight(), fFactor);
}

void TKZVBasePDF417::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // ReadData takes these fields in the same order and width. The counts asked for are stored, so
    // an automatic 0 stays automatic after loading.
    bW.WriteInt32(static_cast<int32_t>(fPdf.FCorrecLevel));
    WriteModules(bW);
    bW.WriteBoolean(fTruncated);
    bW.WriteInt16(fPdf.FRows);
    bW.WriteInt16(fPdf.FCols);
    WriteBindingTail(bW, AnsiToString(fPdf.FDCode));
}

void TKZVBasePDF417::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fPdf.FCorrecLevel = KZVReadOrdinal(bR.ReadInt32(), TKZVPdf417CorrectionLevel::Auto);
    ReadModules(bR);
    fTruncated = bR.ReadBoolean();
    // Assigned directly, so the range of the setters is applied again here.
    fPdf.FRows = static_cast<int16_t>(std::clamp<int>(bR.ReadInt16(), 0, TPDF417::kMaxRows));
    fPdf.FCols = static_cast<int16_t>(std::clamp<int>(bR.ReadInt16(), 0, TPDF417::kMaxColumns));
    fPdf.FDCode = StringToAnsi(ReadBindingTail(bR));
}

void TKZVBasePDF417::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("CorrecLevel", static_cast<int>(fPdf.FCorrecLevel));
    WriteJsonModules(aWriter);
    aWriter.Put("Truncated", fTruncated);
    aWriter.Put("Rows", static_cast<int>(fPdf.FRows));
    aWriter.Put("Cols", static_cast<int>(fPdf.FCols));
    WriteJsonTail(aWriter, AnsiToString(fPdf.FDCode));
}

void TKZVBasePDF417::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fPdf.FCorrecLevel = KZVJsonOrdinal(aJson, "CorrecLevel", TKZVPdf417CorrectionLevel::Auto);
    ReadJsonModules(aJson);
    fTruncated = KZVJson::Bool(aJson, "Truncated");
    // The clamp works on 64 bits before the cast: 70000 becomes 90, whereas cast first it would
    // wrap to 4464.
    fPdf.FRows = static_cast<int16_t>(std::clamp<int64_t>(KZVJson::Int(aJson, "Rows"), 0, TPDF417::kMaxRows));
    fPdf.FCols = static_cast<int16_t>(std::clamp<int64_t>(KZVJson::Int(aJson, "Cols"), 0, TPDF417::kMaxColumns));
    fPdf.FDCode = StringToAnsi(KZVJson::Str(aJson, "Code"));
    ReadBindingJson(aJson);
}
