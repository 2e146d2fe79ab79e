#pragma once

// Flowchart nodes and links with the renderer's size calculation: a node's
// text laid out one line per line break with the fixed font metrics, a
// link's route and arc recomputed from its ends. Included by fake_items.h
// after the metrics and TFakeDrawn.

#include "items/kzv_base_flow.h"
#include "items/kzv_base_link.h"

#include <QString>
#include <cmath>
#include <cstdint>

// The line step is the line height times the interline; lines start at the paddings.
class TFakeFlow : public TFakeDrawn<TKZVBaseFlow> {
public:
    explicit TFakeFlow(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override {
        fLineSize = fFont.Height;
        TFakeMetrics::Measure(fLineSize, fAscent, fDescent, fPosUnderline, fRatio);
        aTxtPoints.clear();
        if (fText.isEmpty()) return;
        const auto step = static_cast<int64_t>(std::lround(fLineSize * static_cast<double>(fInterline)));
        int32_t first = 0;
        for (int64_t k = 0;; ++k) {
            const qsizetype end = fText.indexOf(u'\n', first);
            const auto count = static_cast<int32_t>((end < 0 ? fText.size() : end) - first);
            aTxtPoints.push_back({first + 1, count, fPaddingX, fPaddingY + k * step});
            if (end < 0) break;
            first = static_cast<int32_t>(end) + 1;
        }
    }
    // A layout as a file may bring it.
    void SetLines(const TxtLines& aLines) { aTxtPoints = aLines; }
};

class TFakeLink : public TFakeDrawn<TKZVBaseLink> {
public:
    explicit TFakeLink(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override { CalcRoute(); }
};
