#pragma once

#include "barcodes/zv_utils_barcode.h"
#include "legacy/zvelement.h"

// Wide-to-narrow ratio x 100 of a symbology: the range a stored value is
// brought into when read, and the value a change of symbology sets
// (aCurrent for the types that keep theirs).
int32_t ZVClampFactor(TZVBar aCodeType, int32_t aFactor);
int32_t ZVFactorForType(TZVBar aCodeType, int32_t aCurrent);
// A stored symbology; files before version 20 numbered EAN-128 A to C and
// Code 39 from 3.
TZVBar ZVReadCodeType(uint8_t aByte, int32_t aVersion);

// The bar settings a barcode and a poly text share: symbology, module width
// and character spacing in millimetres, bar height and margins in the display
// unit, ratio, human-readable line and check digit. Setters repaint only while
// bars are shown. Made over TZVData and TZVBaseEx1D.
template <class Base>
class TZVBarSettings : public Base {
public:
    using Base::Base;

    // Properties
    TZVBar CodeType() const { return fCodeType; }
    void SetCodeType(TZVBar aValue);  // resets Factor by type
    float BarWidth() const;
    void SetBarWidth(float aValue);
    float Distance() const;
    void SetDistance(float aValue);
    float BHeight() const;
    void SetBHeight(float aValue);
    float LeftMargin() const;
    void SetLeftMargin(float aValue);
    float TopMargin() const;
    void SetTopMargin(float aValue);
    // Clamps the stored ratio into its type's range and keeps the clamped value.
    float Factor() const;
    void SetFactor(float aValue);
    bool ShowNumber() const { return fShowNumber; }
    void SetShowNumber(bool aValue);
    bool Checksum() const { return fCheckSum; }
    void SetChecksum(bool aValue);
    TZVCheckType CheckType() const { return fCheckType; }
    bool IgnoreParentheses() const { return fIgnoreParentheses; }
    void SetIgnoreParentheses(bool aValue) { fIgnoreParentheses = aValue; }
    TZV128AutoType Auto128() const { return f128Auto; }
    int32_t BarWidthHundredths() const { return fBarWidth; }
    int32_t BHeightHundredths() const { return fBHeight; }
    int32_t LeftMarginHundredths() const { return fLeftMargin; }
    int32_t TopMarginHundredths() const { return fTopMargin; }
    int32_t DistanceHundredths() const { return fDistance; }

    TRefPoints GetRefPoints() const override { return {this->P1, {-1, -1}}; }

protected:
    virtual bool ShowsBars() const { return true; }
    // Checksum, Factor and CheckType from version 20; older files take the
    // factor of their type.
    void ReadCheckFields(TBinaryReader& aReader, int32_t aVersion);
    void WriteCheckFields(TBinaryWriter& aWriter) const;

    int32_t fBarWidth = 30;
    int32_t fDistance = 0;
    int32_t fBHeight = 1000;
    int32_t fLeftMargin = 300;
    int32_t fTopMargin = 0;
    bool fShowNumber = true;
    bool fCheckSum = false;
    TZVCheckType fCheckType = TZVCheckType::csmMod10;
    TZVBar fCodeType = TZVBar::CODE39;
    int32_t fFactor = 300;  // as read or set; answered and written clamped
    TZV128AutoType f128Auto = TZV128AutoType::aty128None;
    bool fIgnoreParentheses = false;
};

extern template class TZVBarSettings<TZVData>;
extern template class TZVBarSettings<TZVBaseEx1D>;
