#pragma once

#include "legacy/zvelement.h"

#include <cstdint>
#include <functional>

class TCanvas;

// What the two-dimensional code elements share: module width and row height
// (millimetres, tied by Ratio), margins (display unit) and the encoded rows
// and columns. Made over TZVData and TZVBaseEx1D.
template <class Base>
class TZV2DCode : public Base {
public:
    using Base::Base;

    // Properties
    float BarWidth() const;
    void SetBarWidth(float aValue);  // at least 20 hundredths
    float BHeight() const;
    void SetBHeight(float aValue);  // at least 26 hundredths
    float Ratio() const;
    void SetRatio(float aValue);  // 0 or less unties the sizes
    float LeftMargin() const;
    void SetLeftMargin(float aValue);
    float TopMargin() const;
    void SetTopMargin(float aValue);
    int32_t BarWidthHundredths() const { return fBWidth; }
    int32_t BHeightHundredths() const { return fBHeight; }
    int32_t LeftMarginHundredths() const { return fLeftMargin; }
    int32_t TopMarginHundredths() const { return fTopMargin; }
    int32_t RatioHundredths() const { return fRatio; }
    int16_t Rows() const { return fRows; }
    int16_t Cols() const { return fCols; }

    TRefPoints GetRefPoints() const override { return {this->P1, {-1, -1}}; }

protected:
    // QR symbols keep their rows as high as their modules are wide.
    virtual bool SquareModules() const { return false; }
    // Reads the five sizes in record order, or writes them.
    void ReadSizes(TBinaryReader& aReader);
    void WriteSizes(TBinaryWriter& aWriter) const;
    // The fRows x fCols modules aDark answers for (row, column) at P1 + aPos,
    // then on the design surface the extent, frame and marks.
    void DrawModules(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, bool aShowMark,
                     const std::function<bool(int32_t, int32_t)>& aDark);
    // The invalid mark of a code without a symbol.
    void DrawNoSymbol(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType);

    int32_t fBWidth = 30;
    int32_t fBHeight = 30;
    int32_t fLeftMargin = 300;
    int32_t fTopMargin = 0;
    int32_t fRatio = 0;
    int16_t fRows = 0;
    int16_t fCols = 0;
};

extern template class TZV2DCode<TZVData>;
extern template class TZV2DCode<TZVBaseEx1D>;
