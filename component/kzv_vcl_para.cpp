/*
 * Lays out, draws and prints a paragraph of wrapped text inside an optional frame, at four angles.
 * CalcSize breaks the text into aTxtPoints, which Draw only reads, so it has to run again after a
 * change of text, font or bounds. Print gets the value to print, breaks it anew for the printer
 * and may resize the frame to fit it. Both paint the frame before the text; Draw turns the canvas,
 * while Print works out each line's turned position itself.
 */
#include "component/kzv_vcl_para.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "platform/canvas_geometry.h"

#include <cmath>

namespace {

// txF counts from 1 and txT is a number of characters. Line breaks inside the range are dropped: a
// CR and LF after "ab", with txF 1 and txT 4, still give "ab".
QString LineText(const QString& aText, const TKZVTxtInf& aLine) {
    QString line = aText.mid(aLine.txF - 1, aLine.txT);
    line.remove(u'\r');
    line.remove(u'\n');
    return line;
}

}  // namespace

TKZVParagraph::TKZVParagraph(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePara(aOwner, aPreview) {}

void TKZVParagraph::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    // Set before the base class reads, so that values found in the record replace them.
    fFont.Height = 6000;
    fInterline = 1.0f;
    TKZVBasePara::ReadData(aVersion, bR, aReadType);
}

void TKZVParagraph::CalcSize(int16_t aKind) {
    TKZVBasePara::CalcSize(aKind);
    TKZVCalc::FontSettings(fFont.Name, fFont.Height, fFont.Bold, fFont.Italic, fAscent, fDescent, fPosUnderline,
                           fLineSize, fRatio);
    const int64_t scale = DrawScale();
    // The scale comes out of the bounds before the padding comes off both sides: at scale 1, a
    // width of 50000 with a padding of 1000 leaves 48000. The subtraction is done in 64 bits and
    // clamped afterwards, so it does not wrap.
    const int64_t width = fBoundsRect.GetWidth() / scale, height = fBoundsRect.GetHeight() / scale;
    TKZVCalc::CalcTxtPts(fText, aTxtPoints, ClampToInt32(width - 2 * int64_t{fPaddingX}),
                         ClampToInt32(height - 2 * int64_t{fPaddingY}), fPaddingX, fPaddingY, fHorzAlign, fVertAlign,
                         fInterline);
}

void TKZVParagraph::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    TKZVBaseLabel& label = RendererLabel(*this);
    // The top byte is alpha: a fully transparent back colour counts as no fill.
    const bool filled = fFill && (fBackColor >> 24) != 0;
    DrawSkiaFrame(drw, SkiaBounds(drw, *this),
                  {filled, fBackColor, fColor, PenWidth(), label.GetDrawValue(int64_t{fRadio}, drw.Dpix()),
                   label.GetDrawValue(int64_t{fRadio}, drw.Dpiy())},
                  filled);
    if (aIsData && drw.State() == TKZVDrawState::dsLabel)
        drw.DrawSkiaMarker(KZVDrawBaseX(drw, fBoundsRect.Left), KZVDrawBaseY(drw, fBoundsRect.Top));
    // The frame and marker above are drawn for an empty text too.
    if (fText.isEmpty()) return;
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The paddings belong to the text's own axes. At a quarter turn its x padding runs along the
    // device's y, so each padding is needed in both resolutions.
    const float padXx = label.GetDrawValue(int64_t{fPaddingX}, drw.Dpix());
    const float padYy = label.GetDrawValue(int64_t{fPaddingY}, drw.Dpiy());
    const float padYx = label.GetDrawValue(int64_t{fPaddingY}, drw.Dpix());
    const float padXy = label.GetDrawValue(int64_t{fPaddingX}, drw.Dpiy());
    const float x1 = p1.DrawX(drw) + drw.DSX(), y1 = p1.DrawY(drw) + drw.DSY();
    const float x2 = p2.DrawX(drw) + drw.DSX(), y2 = p2.DrawY(drw) + drw.DSY();
    QPointF origin;
    // The corner where the text's own top left ends up: bottom left at 90 degrees, bottom right at
    // 180, top right at 270.
    switch (fAngle) {
        case TKZVAngle::ag90: origin = {x1 + padYx, y2 - padXy}; break;
        case TKZVAngle::ag180: origin = {x2 - padXx, y2 - padYy}; break;
        case TKZVAngle::ag270: origin = {x2 - padYx, y1 + padXy}; break;
        default: origin = {x1 + padXx, y1 + padYy}; break;
    }
    const TDeviceFont font =
        SkiaFont(fFont.Name, float(FontHeight() * drw.MMyToPto() * fRatio), fFont.Bold, fFont.Italic);
    TPaint& p = drw.kP;
    // kP is shared through drw and keeps what was set last, so dash, width and cap are set anew.
    p.Dash.clear();
    p.AntiAlias = true;
    p.Color = fFont.Color;
    p.Width = 1;
    p.Cap = TPaintCap::pcButt;
    TDevicePainter& c = *drw.kC;
    c.Save();
    c.Translate(float(origin.x()), float(origin.y()));
    c.Rotate(TurnOf(fAngle));
    for (const TKZVTxtInf& line : aTxtPoints) {
        const QString text = LineText(fText, line);
        const float x = label.GetDrawValue(line.bX, drw.Dpix());
        // Glyphs stand on their baseline, so the ascent is added to the line's top.
        const float y = label.GetDrawValue(line.bY, drw.Dpiy()) + drw.DrawValueY(fAscent);
        if (fFont.Underline) {
            p.Style = TPaintStyle::psStroke;
            const float u = y + drw.DrawValueY(fPosUnderline);
            c.DrawLine({x, u}, {x + DeviceTextWidth(c.Measurer(), font, text), u}, p);
        }
        // Stroke-and-fill of a text is its fill.
        p.Style = TPaintStyle::psFill;
        c.DrawGlyphs({x, y}, text, font, p);
    }
    c.Restore();
}

void TKZVParagraph::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    TKZVBaseLabel& label = RendererLabel(*this);
    const bool bound = aIsData && FillType() != TKZVFillType::ftNone;
    const QString aText = PrintedValue(*this, bound, FillType(), fField, fFormat, fText);
    drw.aF = SkiaFont(fFont.Name, std::trunc(float(FontHeight() * drw.MMyToPto() * fRatio)), fFont.Bold, fFont.Italic);
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    const int32_t x1 = p1.PrintX(drw), y1 = p1.PrintY(drw), x2 = p2.PrintX(drw), y2 = p2.PrintY(drw);
    const int32_t p2x = drw.PrintBasePtoX(2 * PaddingX()), p2y = drw.PrintBasePtoY(2 * PaddingY());
    const bool turned = fAngle == TKZVAngle::ag90 || fAngle == TKZVAngle::ag270;
    // wl is the room along a line, hl the room across the lines. With fIncHeight, hl no longer
    // stops at the item's far edge but runs on to the label's. At 180 degrees, where lines stack
    // upwards, y1 = 100, y2 = 300 and p2y = 20 give 280 instead of 180.
    int32_t wl = 0, hl = 0;
    switch (fAngle) {
        case TKZVAngle::ag0:
            wl = x2 - x1 - p2x;
            hl = fIncHeight ? label.GetPrintFromBase(label.Measure().GetSize(TKZVMeasureType::mtLabelHeight, false),
                                                     drw.Dpiy()) -
                                  y1
                            : y2 - y1;
            break;
        case TKZVAngle::ag90:
            wl = y2 - y1 - p2y;
            hl = fIncHeight ? label.GetPrintFromBase(label.Measure().GetSize(TKZVMeasureType::mtLabelWidth, false),
                                                     drw.Dpix()) -
                                  x1 - p2x
                            : x2 - x1 - p2x;
            break;
        case TKZVAngle::ag180:
            wl = x2 - x1 - p2x;
            hl = fIncHeight ? y2 - p2y : y2 - y1 - p2y;
            break;
        case TKZVAngle::ag270:
            wl = y2 - y1 - p2y;
            hl = fIncHeight ? x2 - p2x : x2 - x1 - p2x;
            break;
    }
    drw.xM = QTransform();
    TxtLines lines;
    int32_t t = TKZVCalc::CalcCanvasTxtPts(aText, drw, lines, fDecHeight, fIncHeight, fVertAlign, fHorzAlign,
                                           fInterline * KZVDrawBaseY(drw, fLineSize), wl, hl);
    t += turned ? p2x : p2y;
    if (PenWidth() > 0 || fFill) {
        QRectF box(x1 + drw.DX(), y1 + drw.DY(), x2 - x1, y2 - y1);
        const double extent = turned ? box.width() : box.height();
        // Only a bound value resizes the frame, and the edge at the first line stays in place. At
        // 180 degrees that is the bottom: with the bottom at 300, a height of 100 and t = 140, the
        // top moves from 200 to 160.
        if (bound && ((fIncHeight && extent < t) || (fDecHeight && extent > t))) {
            switch (fAngle) {
                case TKZVAngle::ag0: box.setHeight(t); break;
                case TKZVAngle::ag90: box.setWidth(t); break;
                case TKZVAngle::ag180: box.setTop(box.bottom() - t); break;
                case TKZVAngle::ag270: box.setLeft(box.right() - t); break;
            }
        }
        const float radius = GetRadioMM() * drw.MMyToPto();
        PrintFrame(drw, box, {fFill, fBackColor, fColor, PenWidth(), radius, radius});
    }
    TPaint ink;
    ink.Color = AlphaColorRecompose(fFont.Color);
    const int32_t px = drw.PrintBasePtoX(PaddingX()), py = drw.PrintBasePtoY(PaddingY());
    // Lines are placed by their top here, so the underline's distance includes the ascent.
    const float underline =
        fFont.Underline ? std::abs(DeviceFontMetrics(drw.aG->Measurer(), drw.aF).Ascent) + drw.DrawValueY(fPosUnderline)
                        : 0;
    for (const TKZVTxtInf& line : lines) {
        const auto bx = int32_t(line.bX), by = int32_t(line.bY);
        QPointF at;
        // Turns the line's offset by hand: at 90 degrees by leads to the right and bx upwards.
        // With x1 = 10, y2 = 200, paddings of 5, bx = 20 and by = 30 the line starts at (45, 175).
        switch (fAngle) {
            case TKZVAngle::ag0: at = QPointF(x1 + px + bx, y1 + py + by); break;
            case TKZVAngle::ag90: at = QPointF(x1 + px + by, y2 - py - bx); break;
            case TKZVAngle::ag180: at = QPointF(x2 - px - bx, y2 - py - by); break;
            case TKZVAngle::ag270: at = QPointF(x2 - px - by, y1 + py + bx); break;
        }
        PrintTextAt(drw, at + QPointF(drw.DX(), drw.DY()), fAngle, LineText(aText, line), drw.aF, ink, underline);
    }
}
