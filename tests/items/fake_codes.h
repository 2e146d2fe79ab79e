#pragma once

// The code items with the bench's fixed font metrics: their size calculation
// measures the number's font and then runs the model's own half.

#include "core/kzv_base_label.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_datamatrix.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_qrcode.h"
#include "tests/items/fake_drawn.h"

class TKZVBaseLabel;

class TFakeBarcode : public TFakeDrawn<TKZVBaseBarcode> {
public:
    explicit TFakeBarcode(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    // Only new data and a new font measure.
    void CalcSize(int16_t aKind) override {
        if (aKind != 1 && aKind != 2) return;
        TFakeMetrics::Measure(fFontHeight, fAscent, fDescent, fPosUnderline, fRatio);
        CalcCode();
    }
};

class TFakePDF417 : public TFakeDrawn<TKZVBasePDF417> {
public:
    explicit TFakePDF417(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override { Encode(); }
};

class TFakeDataMatrix : public TFakeDrawn<TKZVBaseDataMatrix> {
public:
    explicit TFakeDataMatrix(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override { Encode(); }
};

class TFakeQRCode : public TFakeDrawn<TKZVBaseQRCode> {
public:
    explicit TFakeQRCode(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override { Encode(); }
};

// Runs measured with the fixed metrics in the text mode, the first run's font in the barcode mode.
class TFakePoly : public TFakeDrawn<TKZVBasePoly> {
public:
    explicit TFakePoly(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override {
        UpdateCode();
        if (fType == TKZVPolyType::poText)
            for (int32_t i = 1; i <= ItemCount(); ++i) {
                TKZVDataPoly& run = *GetItem(i);
                const int32_t h = run.GetBaseFontHeight();
                run.SetBaseSize(TFakeMetrics::Width(run.ResText(), h), TFakeMetrics::Ascent(h),
                                TFakeMetrics::Descent(h), TFakeMetrics::kRatio);
            }
        fRatio = TFakeMetrics::kRatio;
        CalcCode();
    }
};
