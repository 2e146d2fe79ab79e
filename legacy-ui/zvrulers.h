#pragma once

#include "legacy/zvtypes.h"

#include <QFont>
#include <QImage>
#include <cstdint>
#include <functional>
#include <vector>

// The rulers of the legacy label editor: the state both share and the ticks
// they draw. The controls are in legacy-ui/zvrulers_ruler.h.

enum class TZVRulerStyle : uint8_t { rsStyle01, rsStyle02, rsStyle03, rsStyle04 };
// Kept for the host; the drawing does not depend on it.
enum class TZVTickSize : uint8_t { tsAll, tsMiddle, tsTop, tsBottom };

enum class TZVTickKind : uint8_t { Ten, Five, Even, Odd };

struct TZVTick {
    int32_t Pos = 0;  // ruler pixel
    TZVTickKind Kind = TZVTickKind::Ten;
    int32_t Number = 0;  // ten ticks: the value written there
};

// The ticks of a ruler whose tick n lies at pixel aOrigin + Trunc(n x
// aPixelsPerUnit x aStep) and reads n x aStep units: those from pixel aFirst
// on, up to and with the first that reaches aEnd. Small (even and odd) ticks
// only with aSmall. Where ticks crowd under a quarter pixel apart only every
// tenth (hundredth, …) is kept, and a scale of 0 or less gives tick 0 alone,
// so that any scale ends.
std::vector<TZVTick> ZVRulerTicks(double aPixelsPerUnit, double aStep, int32_t aOrigin, int32_t aFirst, int32_t aEnd,
                                  bool aSmall);

// The selected element's frame on the rulers, display units; all 0 for none.
struct TZVRulerFrame {
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    friend bool operator==(const TZVRulerFrame&, const TZVRulerFrame&) = default;
};

// What the two rulers share: look, scale, the selection frame and the two
// guides, with the events that tie them to the editor.
class TZVDataRuler {
public:
    TZVDataRuler();
    TZVDataRuler(const TZVDataRuler&) = delete;
    TZVDataRuler& operator=(const TZVDataRuler&) = delete;
    // Look, unit, factor and the font's settings; the events stay.
    void Assign(const TZVDataRuler& aSource);

    // Look: a change redraws both rulers.
    TZVRulerStyle Style() const { return fStyle; }
    void SetStyle(TZVRulerStyle aValue);
    bool ShowSize() const { return fShowSize; }
    void SetShowSize(bool aValue);
    TColor Color() const { return fColor; }
    void SetColor(TColor aValue);
    // Redraws only where a style shows it.
    TColor ToColor() const { return fToColor; }
    void SetToColor(TColor aValue);
    TColor TickColor() const { return fTickColor; }
    void SetTickColor(TColor aValue);
    TColor MarkColor() const { return fMarkColor; }
    void SetMarkColor(TColor aValue);
    TColor SizeColor() const { return fSizeColor; }
    void SetSizeColor(TColor aValue);
    TZVTickSize TickSize() const { return fTickSize; }
    void SetTickSize(TZVTickSize aValue);
    const QFont& Font() const { return fFont; }
    void SetFont(const QFont& aValue);  // redraws even when equal
    // The guide markers: 0 on the top ruler, 1 on the left one.
    const QImage& Marker(int aIndex) const { return fMarkers[aIndex]; }

    // Scale
    TZVUnits Units() const { return fUnits; }
    void SetUnits(TZVUnits aValue);  // redraws
    double Factor() const { return fFactor; }
    void SetFactor(double aValue);  // the editor redraws
    void PutFacUnits(TZVUnits aUnits, double aFactor);
    int32_t DPIX() const { return fDPIX; }
    int32_t DPIY() const { return fDPIY; }
    // Pixels per display unit.
    double ConvX() const { return fConvX; }
    double ConvY() const { return fConvY; }
    // The scroll box's border, pixels.
    int32_t SizeBorder() const { return fSizeBorder; }
    void SetSizeBorder(int32_t aValue) { fSizeBorder = aValue; }

    // Guides, display units
    bool AdjustAligns() const { return fAdjustAligns; }
    void SetAdjustAligns(bool aValue) { fAdjustAligns = aValue; }
    bool ShowAlign() const { return fShowAlign; }
    void SetShowAlign(bool aValue);  // redraws
    void PutShowAlign(bool aValue) { fShowAlign = aValue; }
    float AlignX() const { return fAlignX; }
    void SetAlignX(float aValue);  // BackSurfEvent, then the top ruler redraws
    float AlignY() const { return fAlignY; }
    void SetAlignY(float aValue);
    // Without BackSurfEvent; with aNotify the ruler redraws.
    void PutAlignX(bool aNotify, float aValue);
    void PutAlignY(bool aNotify, float aValue);

    // The selected element's frame; a change redraws both rulers.
    const TZVRulerFrame& Frame() const { return fFrame; }
    void SetCoorSelect(float aX1, float aY1, float aX2, float aY2);

    // Events
    std::function<void()> DataLeftRulerEvent;   // the left ruler redraws
    std::function<void()> DataTopRulerEvent;    // the top ruler redraws
    std::function<void()> BackSurfEvent;        // a guide was dragged
    std::function<void()> AlignToSelecEvent;    // a guide drag starts
    std::function<void()> AlignToElementEvent;  // a guide drag ended

private:
    template <typename T>
    void Set(T& aField, const T& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        Redraw();
    }
    void Redraw();
    void UpdateConversions();

    int32_t fDPIX;
    int32_t fDPIY;
    QFont fFont;
    TColor fColor = 0xFFFFFF;
    TColor fToColor = 0xFFFFFF;
    TColor fTickColor = 0;
    TColor fMarkColor = 0;
    TColor fSizeColor = 0x00FFFF;
    TZVRulerStyle fStyle = TZVRulerStyle::rsStyle01;
    TZVUnits fUnits = TZVUnits::unMM;
    TZVTickSize fTickSize = TZVTickSize::tsAll;
    double fFactor = 1;
    double fConvX = 0;
    double fConvY = 0;
    bool fShowSize = false;
    bool fAdjustAligns = false;
    bool fShowAlign = false;
    int32_t fSizeBorder = 0;
    QImage fMarkers[2];
    TZVRulerFrame fFrame;
    float fAlignX = 0;
    float fAlignY = 0;
};
