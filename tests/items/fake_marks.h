#pragma once

// Rating, level gauge, Nutri-Score, image and package items with a drawing that does nothing and
// fixed measures (included by fake_items.h after TFakeDrawn).

#include "items/kzv_base_image.h"
#include "items/kzv_base_level.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_base_package.h"
#include "items/kzv_base_rank.h"
#include "tests/core/test_label.h"

class TFakeRank : public TFakeDrawn<TKZVBaseRank> {
public:
    explicit TFakeRank(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
};

class TFakeNutri : public TFakeDrawn<TKZVBaseNutri> {
public:
    explicit TFakeNutri(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
};

// Every picture decodes to 400 x 200 pixels; none to 0 x 0.
class TFakeImage : public TFakeDrawn<TKZVBaseImage> {
public:
    static constexpr int32_t kPixelWidth = 400;
    static constexpr int32_t kPixelHeight = 200;
    explicit TFakeImage(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override {
        if (!NeedRead()) return;
        const bool picture = (Embeded() && !Bytes().isEmpty()) || !FileName().isEmpty();
        SetImageSize(picture ? kPixelWidth : 0, picture ? kPixelHeight : 0);
    }
};

// Both fonts measured with the fixed metrics.
class TFakePackage : public TFakeDrawn<TKZVBasePackage> {
public:
    explicit TFakePackage(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override {
        int32_t underline = 0;
        TFakeMetrics::Measure(fFontHSizes, fAscSizes, fDesSizes, underline, fRatioSizes);
        TFakeMetrics::Measure(fFontHBox, fAscBox, fDesBox, underline, fRatioBox);
    }
};

// The caption's font measured with the fixed metrics.
class TFakeLevel : public TFakeDrawn<TKZVBaseLevel> {
public:
    explicit TFakeLevel(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override {
        int32_t underline = 0;
        TFakeMetrics::Measure(fFont.Height, fAscent, fDescent, underline, fRatio);
    }
};
