/*
 * Turns the stored data into a bar pattern and derives the symbol's width and height from it.
 * Changes to the data or the font only notify, and CalcCode later checks and encodes the code,
 * once the font's ascent and descent are known. Changes to bar width, factor or horizontal padding
 * measure the kept pattern fDrCode again without encoding it. The factor has to suit the code
 * type, so a change of type and the end of a read both clamp it.
 */
#include "items/kzv_base_barcode.h"

#include "barcodes/kzv_barcode.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "items/kzv_item_font.h"
#include "platform/codepage.h"

#include <algorithm>

namespace {

using enum TKZVBarType;

// Bars of the width an invalid code takes.
constexpr int64_t kPlaceholderBars = 60;

}  // namespace

// Depends on the type as well as the value: the first group ignores aFactor, so 3 for an EAN-13
// gives 2, while Matrix 2 of 5 turns 5 into 3 and 1 into 2.25.
float KZVClampFactor(TKZVBarType aType, float aFactor) {
    float f = aFactor;
    switch (aType) {
        // Patterns of one to four modules: the wide element is two modules, or no reader decodes them.
        case btEAN13:
        case btEAN8:
        case btUPCA:
        case btUPCE0:
        case btCODE93:
        case btCODE93EX:
        case btEAN128A:
        case btEAN128B:
        case btEAN128C:
        case btEAN128AUTO:
        case btCODE128A:
        case btCODE128B:
        case btCODE128C:
        case btCODE128AUTO: return 2;
        case btCODE39:
        case btCODE39EX:
        case btINTER_25:
        case btINDUS_25:
            // The negated comparison also catches NaN, which a plain f < 2 would let through.
            if (!(f >= 2)) f = 2;
            f = std::min(f, 3.0f);
            break;
        case btMATRIX_25:
            if (!(f >= 2.25f)) f = 2.25f;
            f = std::min(f, 3.0f);
            break;
        default: break;
    }
    // Changes nothing for the types already held between 2 and 3; for the rest 0.5 becomes 1, and
    // 9 becomes 6.
    if (!(f >= 1)) f = 1;
    return std::min(f, 6.0f);
}

// With aNarrow 300 and factor 2.5 a wide element is 750, so the pattern "0123" measures 300 + 750
// + 1125 + 1500 = 3675. At factor 2 the four classes are exactly one, two, three and four modules.
int64_t KZVPatternWidth(const QByteArray& aPattern, int32_t aNarrow, float aFactor) {
    const int64_t narrow = aNarrow;
    const int64_t wide = KZVRound(static_cast<double>(aNarrow) * aFactor);
    int64_t width = 0;
    for (const char c : aPattern) switch (c) {
            case '0':
            case '4':
            case '5':
            case '9':
            case 'A': width += narrow; break;
            case '1':
            case '6': width += wide; break;
            // Multiplying first matters in integer arithmetic: 3 / 2 on its own would be 1. An odd
            // width rounds down, 333 giving 499.
            case '2':
            case '7': width += wide * 3 / 2; break;
            case '3':
            case '8': width += wide * 2; break;
            default: break;
        }
    return width;
}

TKZVBaseBarcode::TKZVBaseBarcode(TKZVItemHost& aOwner, bool aPreview)
    : TKZVCodeItem(aOwner, TKZVItemType::itBarcode, aPreview) {
    // These members are inherited, so they are set in the body, not in the initializer list: bars
    // 10 mm high and 3 mm of horizontal padding. The other constructor must set the same values.
    fBarHeight = 10000;
    fPaddingX = 3000;
}

TKZVBaseBarcode::TKZVBaseBarcode(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVCodeItem(aOwner, TKZVItemType::itBarcode, aLayer, aPreview) {
    fBarHeight = 10000;
    fPaddingX = 3000;
}

// Data

void TKZVBaseBarcode::SetBarCode(const QByteArray& aValue) { Change(fCode, aValue, 0, TKZVNotify::ntChanged); }

// The factor is clamped before the change is announced, so listeners see a matching pair. Going
// from Code 39 at 3 to EAN-13 leaves 2, and going back keeps 2, as the earlier factor is not
// remembered.
void TKZVBaseBarcode::SetCodeType(TKZVBarType aValue) {
    Change(fCodeType, aValue, 0, TKZVNotify::ntNone, [this] {
        ClampFactor();
        NotifyChanged();
    });
}

void TKZVBaseBarcode::SetChecksum(bool aValue) { Change(fCheckSum, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBaseBarcode::SetIgnoreParentheses(bool aValue) {
    Change(fIgnoreParentheses, aValue, 0, TKZVNotify::ntChanged);
}

void TKZVBaseBarcode::StoreData(const QString& aValue) { fCode = StringToAnsi(aValue); }

// Bars and text

void TKZVBaseBarcode::SetBarWidth(float aValue) { SetBaseBarWidth(KZVMMToBase32(aValue)); }

void TKZVBaseBarcode::SetBaseBarWidth(int32_t aValue) {
    Change(fBarWidth, std::max(aValue, kMinBarWidth), 0, TKZVNotify::ntNone, [this] {
        // The pattern does not depend on the bar width, so the kept one is only measured again.
        // This comes before UpdateSize, which itself renews just the height.
        CalcWidth(fDrCode, false);
        UpdateSize();
    });
}

void TKZVBaseBarcode::SetBarHeight(float aValue) { SetBaseBarHeight(KZVMMToBase32(aValue)); }

void TKZVBaseBarcode::SetBaseBarHeight(int32_t aValue) {
    Change(fBarHeight, std::max(aValue, kMinBarHeight), 0, TKZVNotify::ntNone, [this] { UpdateSize(); });
}

void TKZVBaseBarcode::SetBarWidthFactor(float aValue) {
    // Clamped against the current code type, so a caller should set the type first; with the
    // fixed-ratio types every value ends as 2.
    Change(fFactor, KZVClampFactor(fCodeType, aValue), 0, TKZVNotify::ntNone, [this] {
        CalcWidth(fDrCode, false);
        UpdateSize();
    });
}

void TKZVBaseBarcode::SetDistance(float aValue) { Change(fDistance, KZVMMToBase32(aValue), 0, TKZVNotify::ntRepaint); }

void TKZVBaseBarcode::SetShowNumber(bool aValue) {
    Change(fShowNumber, aValue, 0, TKZVNotify::ntNone, [this] { UpdateSize(); });
}

void TKZVBaseBarcode::SetFontName(const QString& aValue) { Change(fFontName, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBaseBarcode::SetFontHeight(float aValue) { SetBaseFontHeight(KZVMMToBase32(aValue)); }

// Only notifies, because the height rests on the ascent and descent, which stay those of the old
// font until it is measured again.
void TKZVBaseBarcode::SetBaseFontHeight(int32_t aValue) {
    Change(fFontHeight, KZVFontHeightIn(aValue), 0, TKZVNotify::ntChanged);
}

void TKZVBaseBarcode::SetPaddingX(float aValue) { SetBasePaddingX(KZVMMToBase32(aValue)); }
void TKZVBaseBarcode::SetPaddingY(float aValue) { SetBasePaddingY(KZVMMToBase32(aValue)); }

void TKZVBaseBarcode::SetBasePaddingX(int32_t aValue) {
    StorePadding(fPaddingX, aValue, [this] {
        CalcWidth(fDrCode, false);
        UpdateSize();
    });
}

void TKZVBaseBarcode::SetBasePaddingY(int32_t aValue) {
    StorePadding(fPaddingY, aValue, [this] { UpdateSize(); });
}

void TKZVBaseBarcode::SetHorzAlign(TKZVHorzAlign aValue) {
    const TKZVHorzAlign value = aValue == TKZVHorzAlign::haJustify ? TKZVHorzAlign::haLeft : aValue;
    Change(fHorzAlign, value, 0, TKZVNotify::ntNone, [this] { UpdateSize(); });
}

// The symbol

void TKZVBaseBarcode::ClampFactor() { fFactor = KZVClampFactor(fCodeType, fFactor); }

// PrepareBarcode works on f128Auto itself, so it must run before FillBarPattern, which needs the
// set that belongs to the prepared code. The digits output is not used here.
void TKZVBaseBarcode::Prepare(QByteArray& aCode, QByteArray& aPattern) {
    QByteArray digits;
    aCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, fIgnoreParentheses, false, digits, f128Auto);
    aPattern = TBarcode::FillBarPattern(aCode, fCodeType, f128Auto, fShowNumber, fCheckSum);
}

// An invalid code loses its prepared text and pattern, so nothing of the previous code stays
// behind, yet the item still gets a size from the placeholder width.
void TKZVBaseBarcode::CalcCode() {
    fIsValid = TBarcode::IsValidCode(fCode, fCodeType, fCheckSum, fIgnoreParentheses);
    if (!fIsValid) {
        fCCode.clear();
        fDrCode.clear();
    }
    CalcWidth(fDrCode, fIsValid);
    UpdateSize();
}

// With aPrepare the code is encoded into fCCode and fDrCode first; without it those two stay
// untouched and aPattern is measured, which may be fDrCode itself.
int32_t TKZVBaseBarcode::CalcWidth(const QByteArray& aPattern, bool aPrepare) {
    if (aPrepare && fIsValid) {
        // The set chosen here is the renderer's; E128Auto keeps the one of the last SVG.
        TKZV128AutoType auto128 = f128Auto;
        QByteArray digits;
        fCCode = TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, fIgnoreParentheses, false, digits, auto128);
        fDrCode = TBarcode::FillBarPattern(fCCode, fCodeType, auto128, fShowNumber, fCheckSum);
    }
    const QByteArray& pattern = aPrepare && fIsValid ? fDrCode : aPattern;
    // An invalid code with bars of 300 and padding of 3000 gives 60 x 300 + 2 x 3000 = 24000
    // micrometres. The sums are 64-bit, so large widths or paddings cannot overflow before
    // KZVCodeSize.
    const int64_t bars =
        fIsValid ? KZVPatternWidth(pattern, fBarWidth, fFactor) : kPlaceholderBars * static_cast<int64_t>(fBarWidth);
    fBarCodeWidth = KZVCodeSize(bars + 2 * static_cast<int64_t>(fPaddingX));
    return fBarCodeWidth;
}

int32_t TKZVBaseBarcode::CalcHeight() const {
    int64_t height = static_cast<int64_t>(fBarHeight) + 2 * static_cast<int64_t>(fPaddingY);
    // The default bars and font with no vertical padding give 10000 + 2716 + 636 = 13352; hiding
    // the number leaves 10000.
    if (fShowNumber) height += static_cast<int64_t>(fAscent) + fDescent;
    return KZVCodeSize(height);
}

void TKZVBaseBarcode::UpdateSize() {
    fBarCodeHeight = CalcHeight();
    TKZVCodeItem::UpdateSize();
}

void TKZVBaseBarcode::ReadDone() {
    TKZVCodeItem::ReadDone();
    // ReadJson stores the factor as it finds it, so this is where it comes into the range of the
    // type just read.
    ClampFactor();
}
