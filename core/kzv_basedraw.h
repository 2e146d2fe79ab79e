#pragma once

#include "core/kzv_types.h"
#include "core/kzv_units.h"

#include <cstdint>

// Drawing context of a renderer: resolution, drawing scale and the
// conversions from micrometres and millimetres to pixels.
class TKZVBaseDraw {
public:
    // Values set by the drawing back-end.
    float FX() const { return fFX; }
    void SetFX(float v) { fFX = v; }
    float FY() const { return fFY; }
    void SetFY(float v) { fFY = v; }
    float SC() const { return fSC; }
    void SetSC(float v) { fSC = v; }
    int32_t DX() const { return fDX; }
    void SetDX(int32_t v) { fDX = v; }
    int32_t DY() const { return fDY; }
    void SetDY(int32_t v) { fDY = v; }
    float DSX() const { return fDSX; }
    void SetDSX(float v) { fDSX = v; }
    float DSY() const { return fDSY; }
    void SetDSY(float v) { fDSY = v; }
    int32_t Dpix() const { return fDpix; }
    void SetDpix(int32_t v) { fDpix = v; }
    int32_t Dpiy() const { return fDpiy; }
    void SetDpiy(int32_t v) { fDpiy = v; }
    int32_t PageX() const { return fPageX; }
    void SetPageX(int32_t v) { fPageX = v; }
    int32_t PageY() const { return fPageY; }
    void SetPageY(int32_t v) { fPageY = v; }
    double BDpix() const { return fBDpix; }
    void SetBDpix(double v) { fBDpix = v; }
    double BDpiy() const { return fBDpiy; }
    void SetBDpiy(double v) { fBDpiy = v; }
    float MMyToPto() const { return fMMyToPto; }
    void SetMMyToPto(float v) { fMMyToPto = v; }
    // Denominator N of a drawing at 1:N; at least 1.
    int32_t DrawScale() const { return fDrawScale; }
    void SetDrawScale(int32_t v) { fDrawScale = v; }
    TKZVDrawState State() const { return fState; }
    void SetState(TKZVDrawState v) { fState = v; }

    // Micrometres of the model per inch of paper: DrawScale x 25400, in 64 bits.
    int64_t ScaleBase() const { return int64_t{fDrawScale} * KZVBasePerInch; }

    // Micrometres to fractional pixels at the drawing scale.
    float GetDrawX(int64_t value) const;
    float GetDrawY(int64_t value) const;

    // Millimetres to pixels, without the drawing scale (pen widths, font heights).
    float BasePtoX(float mm) const;
    float BasePtoY(float mm) const;
    // As BasePtoX/Y, never less than 1 pixel.
    float DrawBasePtoX(float mm) const;
    float DrawBasePtoY(float mm) const;
    // Whole device pixels; 0 for 0 mm.
    int32_t PrintBasePtoX(float mm) const;
    int32_t PrintBasePtoY(float mm) const;

    int16_t aRow = 0;
    int16_t aCol = 0;

private:
    float fFX = 0;
    float fFY = 0;
    float fSC = 0;
    int32_t fDX = 0;
    int32_t fDY = 0;
    float fDSX = 0;
    float fDSY = 0;
    int32_t fDpix = 0;
    int32_t fDpiy = 0;
    int32_t fPageX = 0;
    int32_t fPageY = 0;
    double fBDpix = 0;
    double fBDpiy = 0;
    float fMMyToPto = 0;
    int32_t fDrawScale = 1;
    TKZVDrawState fState = TKZVDrawState::dsLabel;
};

// Micrometres to pixels at the drawing scale: fractional (screen) and rounded (print).
float KZVDrawBaseX(const TKZVBaseDraw& drw, int64_t value);
float KZVDrawBaseY(const TKZVBaseDraw& drw, int64_t value);
int64_t KZVPrintBaseX(const TKZVBaseDraw& drw, int64_t value);
int64_t KZVPrintBaseY(const TKZVBaseDraw& drw, int64_t value);
// Millimetres to pixels, never less than 1 pixel.
float KZVDrawMMX(const TKZVBaseDraw& drw, float mm);
float KZVDrawMMY(const TKZVBaseDraw& drw, float mm);
