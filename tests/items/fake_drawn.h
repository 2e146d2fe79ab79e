#pragma once

// The fixed font metrics and the drawing that does nothing of the bench's renderers.

#include <QString>
#include <cstdint>

class TKZVBaseDraw;

// Fixed font metrics of height h (micrometres): ascent 0.8 h, descent 0.2 h,
// underline 0.1 h below the baseline, em size 0.75 of the line, every character 0.5 h wide.
struct TFakeMetrics {
    static int32_t Ascent(int32_t h) { return h * 8 / 10; }
    static int32_t Descent(int32_t h) { return h * 2 / 10; }
    static int32_t Underline(int32_t h) { return h / 10; }
    static constexpr double kRatio = 0.75;
    static int32_t Width(const QString& aText, int32_t h) { return static_cast<int32_t>(aText.size()) * h / 2; }
    static void Measure(int32_t h, int32_t& aAscent, int32_t& aDescent, int32_t& aUnderline, double& aRatio) {
        aAscent = Ascent(h);
        aDescent = Descent(h);
        aUnderline = Underline(h);
        aRatio = kRatio;
    }
};

// Items whose drawing does nothing.
template <typename Base>
class TFakeDrawn : public Base {
public:
    using Base::Base;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};
