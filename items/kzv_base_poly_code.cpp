/*
 * Turns the joined run texts into a barcode pattern or a QR matrix and derives the item's size
 * from it. CalcCode is the entry after a measurement: it encodes, stores width and height, and
 * lets SizeToCode move point 2 and redo the box. Setters that change only dimensions reuse the
 * stored pattern or matrix counts, so these must stay in step with the last encoding.
 */
#include "barcodes/kzv_barcode.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_poly.h"
#include "platform/codepage.h"

#include <algorithm>

namespace {

using enum TKZVPolyType;

// In micrometres, the least module height that SetBarWidthFactor leaves in a QR Code.
constexpr int32_t kMinQrModule = 190;
// The number's font without runs.
constexpr float kDefaultFontHeight = 3.0f;

}  // namespace

void TKZVBasePoly::SetBarWidth(float aValue) { SetBaseBarWidth(KZVMMToBase32(aValue)); }
void TKZVBasePoly::SetBarHeight(float aValue) { SetBaseBarHeight(KZVMMToBase32(aValue)); }

// In text mode the value is only stored, since no box depends on it there.
void TKZVBasePoly::SetBaseBarWidth(int32_t aValue) {
    Change(fBarWidth, aValue, 0, TKZVNotify::ntNone, [this] {
        if (fType != poText) ResizeCode(true);
    });
}

void TKZVBasePoly::SetBaseBarHeight(int32_t aValue) {
    Change(fBarHeight, aValue, 0, TKZVNotify::ntNone, [this] {
        if (fType != poText) ResizeCode(false);
    });
}

void TKZVBasePoly::SetDistance(float aValue) { Change(fDistance, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }

void TKZVBasePoly::ClampFactor() { fFactor = FactorIn(fFactor); }

float TKZVBasePoly::FactorIn(float aFactor) const {
    if (fType == poBarcode) return KZVClampFactor(fCodeType, aFactor);
    // Written as a negated comparison so that NaN, for which every comparison fails, becomes 0
    // just as a negative factor does. Text mode keeps the factor as given.
    return fType == poQR && !(aFactor >= 0) ? 0 : aFactor;
}

void TKZVBasePoly::SetCodeType(TKZVBarType aValue) {
    Change(fCodeType, aValue, 0, TKZVNotify::ntChanged, [this] { ClampFactor(); });
}

void TKZVBasePoly::SetBarWidthFactor(float aValue) {
    Change(fFactor, FactorIn(aValue), 0, TKZVNotify::ntNone, [this] {
        if (fType == poBarcode) CalcCodeWidth(fDrCode, false, 0);
        if (fType == poQR) {
            // The height follows from factor and width: 2.0 at a width of 300 gives 600, while 0.5
            // gives 150 and is raised to 190. A factor of 0 derives nothing and keeps the present
            // height, subject to the same minimum.
            if (fFactor > 0) fBarHeight = KZVCodeSize(KZVRound(static_cast<double>(fFactor) * fBarWidth));
            fBarHeight = std::max(fBarHeight, kMinQrModule);
            CalcCodeHeight(fRows);
        }
        SizeToCode();
    });
}

void TKZVBasePoly::SetEncoding(KZVQRCode::TQRCodeEncoding aValue) {
    Change(fEncoding, aValue, 0, TKZVNotify::ntNone, [this] { EncodeQR(); });
}

void TKZVBasePoly::UpdateCode() {
    if (fType == poBarcode)
        fCode = StringToAnsi(GetResText());
    else
        fCode.clear();
}

void TKZVBasePoly::CalcCode() {
    UpdateCode();
    switch (fType) {
        case poText: CalcBounds(); break;
        case poBarcode:
            CalcCodeHeight(0);
            CalcCodeWidth({}, true, 0);
            // Comes last because it reads both sizes stored just before.
            SizeToCode();
            break;
        case poQR: EncodeQR(); break;
    }
}

// For QR, 21 columns of 300 with a padding of 500 make 7300. A barcode is encoded only when
// aEncode is set; otherwise aPattern is measured under the validity of the last encoding. Text
// returns the stored width unchanged.
int32_t TKZVBasePoly::CalcCodeWidth(const QByteArray& aPattern, bool aEncode, int16_t aCols) {
    const int64_t padding = 2 * static_cast<int64_t>(fPaddingX);
    if (fType == poQR) fBarCodeWidth = KZVCodeSize(static_cast<int64_t>(fBarWidth) * aCols + padding);
    if (fType != poBarcode) return fBarCodeWidth;
    if (aEncode) {
        // Only a valid code is prepared: the preparation raises for characters it cannot take.
        UpdateCode();
        fIsValid = TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, true);
        // Cleared before the test, so an invalid code leaves no older pattern behind.
        fCCode.clear();
        fDrCode.clear();
        if (fIsValid) {
            QByteArray digits;
            // A copy goes into the encoding, so the stored setting stays as the user chose it.
            TKZV128AutoType auto128 = f128Auto;
            fCCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, true, false, digits, auto128);
            fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, auto128, fShowNumber, fCheckSum);
        }
    }
    const QByteArray& pattern = aEncode ? fDrCode : aPattern;
    // An invalid code still gets a box, 60 bar widths wide: 18000 at a bar width of 300.
    const int64_t bars = fIsValid ? KZVPatternWidth(pattern, fBarWidth, fFactor) : 60 * static_cast<int64_t>(fBarWidth);
    fBarCodeWidth = KZVCodeSize(bars + padding);
    return fBarCodeWidth;
}

int32_t TKZVBasePoly::CalcCodeHeight(int16_t aRows) {
    const int64_t padding = 2 * static_cast<int64_t>(fPaddingY);
    if (fType == poBarcode) {
        int64_t height = fBarHeight;
        // The number takes the height of the first run's font, so without runs no space is added
        // for it.
        if (fShowNumber && !fItems.empty()) height += fItems.front()->GetBaseFontHeight();
        fBarCodeHeight = KZVCodeSize(height + padding);
    } else if (fType == poQR) {
        fBarCodeHeight = KZVCodeSize(static_cast<int64_t>(fBarHeight) * aRows + padding);
    }
    return fBarCodeHeight;
}

void TKZVBasePoly::SizeToCode() {
    if (fType != poText) {
        const TKZVPto p1 = GetPoint(1);
        const int64_t scale = DrawScale();
        SetBase(2, KZVClampCoord(p1.bX + scale * fBarCodeWidth), KZVClampCoord(p1.bY + scale * fBarCodeHeight));
    }
    CalcBounds();
}

void TKZVBasePoly::EncodeQR() {
    KZVEncodeQR(GetResText(), fEncoding, fModules);
    // Kept for later changes of padding or module size, which resize without encoding again.
    fRows = static_cast<int16_t>(fModules.Rows);
    fCols = static_cast<int16_t>(fModules.Cols);
    CalcCodeHeight(fRows);
    CalcCodeWidth({}, false, fCols);
    SizeToCode();
}

float TKZVBasePoly::GetFontHeight() { return fItems.empty() ? kDefaultFontHeight : fItems.front()->FontHeight(); }

// Built from the runs at each call and in every mode, whereas fCode holds the text of the last
// update.
QByteArray TKZVBasePoly::GetBarCode() { return StringToAnsi(GetResText()); }

QString TKZVBasePoly::GetFontName() { return fItems.empty() ? QStringLiteral("Arial") : fItems.front()->FontName(); }
