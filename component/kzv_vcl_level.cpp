/*
 * Draws a gauge on screen and in print, either as a circle filled with liquid or as an arc stroked
 * along its edge, with a caption in the middle. Both paths turn the value into a share of the
 * maximum, the share into a start and sweep angle, and the angles into a path. Draw shows the
 * stored value, while Print first fetches the bound record's value. CalcSize supplies fRatio, by
 * which both scale the caption's font, so it has to run before them.
 */
#include "component/kzv_vcl_level.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "component/kzv_vcl_types_shape.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_label.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_layout.h"

#include <algorithm>
#include <cmath>

TKZVLevel::TKZVLevel(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseLevel(aOwner, aPreview) {}

// Measures the caption's font after the base class has done its part. Ascent, descent and ratio
// are kept in fields; the underline and line values are needed only to make the call and are
// dropped.
void TKZVLevel::CalcSize(int16_t aKind) {
    TKZVBaseLevel::CalcSize(aKind);
    int32_t underline = 0, line = 0;
    TKZVCalc::FontSettings(fFont.Name, fFont.Height, fFont.Bold, fFont.Italic, fAscent, fDescent, underline, line,
                           fRatio);
}

namespace {

bool IsFluid(TKZVLevelType aType) { return aType == TKZVLevelType::ltFluidHorz || aType == TKZVLevelType::ltFluidVert; }

// The share of a gauge filled by v: within 0 to 1, full when the maximum is 0.
float LevelShare(float v, float aMaximum) { return aMaximum == 0 ? 1.0f : std::clamp(v / aMaximum, 0.0f, 1.0f); }

struct TLevelArc {
    float Start = 0, Sweep = 0;  // degrees, clockwise on the device
};

// A fluid gauge gets the angles of the circle segment for its share. A radial one starts half a
// gap past its base direction and sweeps its share of what the gap leaves: ltRadialHorz with a gap
// of 60 and a share of 0.5 starts at 30 + 90 = 120 and sweeps 0.5 * 300 = 150 degrees.
TLevelArc LevelAngles(const TKZVBaseLevel& aLevel, float aShare) {
    using enum TKZVLevelType;
    TLevelArc arc;
    switch (aLevel.LevelType()) {
        case ltFluidHorz:
        case ltFluidVert:
            TDraw2D::AngleSegment(aShare, false, aLevel.LevelType() == ltFluidVert, arc.Start, arc.Sweep);
            break;
        case ltRadialHorz:
        case ltRadialVert:
            arc.Start = aLevel.AngleGap() / 2 + (aLevel.LevelType() == ltRadialHorz ? 90.0f : 0.0f);
            arc.Sweep = aShare * (360 - aLevel.AngleGap());
            break;
    }
    return arc;
}

QPainterPath LiquidPath(const QRectF& aBox, TLevelArc aArc) {
    QPainterPath path;
    AddDeviceArc(path, aBox, aArc.Start, aArc.Sweep);
    // Closing joins the arc's ends with a straight chord, which is the liquid's surface; the shape
    // is a segment, not a pie slice.
    path.closeSubpath();
    return path;
}

// Left open on purpose of being stroked: closing it would add a chord across the gauge.
QPainterPath ValueArc(const QRectF& aBox, TLevelArc aArc) {
    QPainterPath path;
    AddDeviceArc(path, aBox, aArc.Start, aArc.Sweep);
    return path;
}

}  // namespace

void TKZVLevel::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    // With a maximum of 120, a value of 30 gives 0.25, 150 gives 1 and -5 gives 0.
    const float share = LevelShare(fValue, fMaximum);
    const TLevelArc arc = LevelAngles(*this, share);
    // Liquid is a shape of its own only between empty and full: an empty gauge has none, and a
    // full one is painted by giving the whole circle the value colour.
    const bool fluid = IsFluid(fLevelType), full = share >= 1, liquid = fluid && share > 0 && share < 1;
    const QRectF box = SkiaItemBox(drw, *this);
    QPainterPath circle;
    circle.addEllipse(box);
    TPaint& p = drw.kP;
    p.Dash.clear();
    p.DashPhase = 0;
    p.AntiAlias = true;
    // Both helpers set the shared paint's colour and style anew, because fills and strokes
    // alternate below.
    auto fill = [&](const QPainterPath& aPath, TAlphaColor aColor) {
        p.Color = aColor;
        p.Style = TPaintStyle::psFill;
        drw.kC->DrawPath(aPath, p);
    };
    auto stroke = [&](const QPainterPath& aPath) {
        p.Color = Color();
        p.Cap = TPaintCap::pcButt;
        p.Style = TPaintStyle::psStroke;
        p.Width = KZVDrawMMY(drw, PenWidth());
        drw.kC->DrawPath(aPath, p);
    };
    const TAlphaColor ground = fluid && full ? fValueColor : BackColor();
    if (Filled() && GetBackAlpha() != 0) {
        // Without a pen only a fluid gauge shows anything, since a radial value exists solely as a
        // stroke.
        if (PenWidth() <= 0) {
            if (fluid) fill(circle, ground);
            if (liquid) fill(LiquidPath(box, arc), fValueColor);
        } else {
            // Ground, liquid, outline: the stroke comes last so that the fills do not cover its
            // inner half.
            fill(circle, ground);
            if (liquid) fill(LiquidPath(box, arc), fValueColor);
            if (fluid) stroke(circle);
            if (!fluid && share > 0) stroke(ValueArc(box, arc));
        }
    } else if (PenWidth() > 0) {
        if (fluid) stroke(circle);
        if (liquid) fill(LiquidPath(box, arc), fValueColor);
        if (!fluid && share > 0) stroke(ValueArc(box, arc));
    }
    const bool bound = FillType() != TKZVFillType::ftNone;
    // The data text appears only in a preview of a bound gauge; the designer and unbound gauges
    // show the text typed in.
    const QString& text = drw.State() == TKZVDrawState::dsPreview && bound ? fPText : fDText;
    if (text.isEmpty()) return;
    const TDeviceFont font =
        SkiaFont(fFont.Name, float(fFont.HeightMM() * drw.MMyToPto() * fRatio), fFont.Bold, fFont.Italic);
    const TDeviceFontMetrics metrics = DeviceFontMetrics(drw.kC->Measurer(), font);
    // Taken as absolute values, so that the sum is the text height whichever sign the metrics
    // carry.
    const float ascent = std::abs(metrics.Ascent), descent = std::abs(metrics.Descent);
    float x = 0, y = 0;
    KZVAlignedOrigin(x, y, TKZVHorzAlign::haCenter, fAngle, TKZVVertAlign::vaCenter, ascent + descent,
                     DeviceTextWidth(drw.kC->Measurer(), font, text), 0, 0, float(box.center().y()),
                     float(box.center().x()));
    p.Style = TPaintStyle::psFill;
    p.Color = fFont.Color;
    drw.kC->Save();
    // Moving before turning makes the caption rotate about its own origin instead of the canvas
    // corner; Restore then undoes both for the next item.
    drw.kC->Translate(x, y);
    drw.kC->Rotate(TurnOf(fAngle));
    // Glyphs are placed by their baseline, so the text is lowered by its ascent to put its top at
    // the origin.
    drw.kC->DrawGlyphs({0, ascent}, text, font, p);
    drw.kC->Restore();
}

void TKZVLevel::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const TKZVFillType bound = FillType();
    // A local copy, so that printing a record leaves the stored value alone; it also stands in
    // when the data is absent or empty.
    float value = fValue;
    const TKZVData* data = fOwner.Data();
    if (bound != TKZVFillType::ftNone) {
        // Has to run before fPText is read below, which then holds the text for the current
        // record.
        UpdateData(true);
        if (data && data->HasData()) value = fOwner.DataNumValue(fField, bound);
    }
    const float share = LevelShare(value, fMaximum);
    const TLevelArc arc = LevelAngles(*this, share);
    const bool fluid = IsFluid(fLevelType);
    const QRectF box = PrintItemBox(drw, *this);
    QPainterPath circle;
    circle.addEllipse(box);
    drw.aP.Cap = TPaintCap::pcButt;
    drw.aP.Dash.clear();
    drw.aP.Style = TPaintStyle::psStroke;
    drw.aB.Style = TPaintStyle::psFill;
    if (Filled()) {
        // A full fluid gauge takes the value colour for its whole ground, so the liquid step below
        // skips it.
        drw.aB.Color = AlphaColorRecompose(fluid && share >= 1 ? fValueColor : BackColor());
        drw.aG->DrawPath(circle, drw.aB);
    }
    drw.aP.Color = AlphaColorRecompose(Color());
    drw.aP.Width = drw.DrawBasePtoX(PenWidth());
    if (fluid) {
        if (share > 0 && share < 1) {
            drw.aB.Color = AlphaColorRecompose(fValueColor);
            drw.aG->DrawPath(LiquidPath(box, arc), drw.aB);
        }
        // Drawn after the liquid to keep the outline whole.
        if (PenWidth() > 0) drw.aG->DrawPath(circle, drw.aP);
    } else if (share > 0) {
        drw.aG->DrawPath(ValueArc(box, arc), drw.aP);
    }
    const QString& text = bound != TKZVFillType::ftNone ? fPText : fDText;
    if (text.isEmpty()) return;
    // Print cuts the font size to a whole number of dots, where Draw keeps the fraction: 31.8
    // becomes 31.
    TDeviceFont font =
        SkiaFont(fFont.Name, std::trunc(float(fFont.HeightMM() * drw.MMyToPto() * fRatio)), fFont.Bold, fFont.Italic);
    TTextMeasurer& measurer = drw.aG->Measurer();
    const TDeviceFontMetrics metrics = DeviceFontMetrics(measurer, font);
    const auto th = int32_t(std::lround(std::abs(metrics.Ascent) + std::abs(metrics.Descent)));
    const auto tw = int32_t(std::lround(DeviceTextWidth(measurer, font, text)));
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    int32_t x = 0, y = 0;
    // The caption's centre is the midpoint of the two corner points: corners at 100 and 300 give
    // 200. These positions lack the page offset, which is added when the text is printed.
    KZVAlignPos(x, y, (p1.PrintX(drw) + p2.PrintX(drw)) / 2, (p1.PrintY(drw) + p2.PrintY(drw)) / 2, 0, 0, tw, th,
                TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter, fAngle);
    TPaint ink;
    ink.Color = AlphaColorRecompose(fFont.Color);
    // The underline's distance from the top of the text, that is the ascent plus the offset below
    // the baseline; 0 when the font has none.
    const float underline = fFont.Underline ? std::abs(metrics.Ascent) + std::abs(metrics.Underline) : 0;
    PrintTextAt(drw, QPointF(double(int64_t{x} + drw.DX()), double(int64_t{y} + drw.DY())), fAngle, text, font, ink,
                underline);
}
