/*
 * Measures a single-line text item and draws it, with its frame, on the screen or on paper.
 * CalcSize stores the font metrics and the text width from which the bounds are made. Draw works
 * in fractional pixels and can show a text under edit with its caret; Print works in whole pixels
 * and fetches a data field's value itself. Both measure the text on their own device, find its
 * aligned origin, and paint the frame before the text so that a fill lies behind it.
 */
#include "component/kzv_vcl_text.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "core/kzv_utils_layout.h"

#include <cmath>

TKZVText::TKZVText(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseText(aOwner, aPreview) {
    // In micrometres, so 10 mm.
    fFont.Height = 10000;
    fScaleX = 1.0f;
}

void TKZVText::CalcSize(int16_t aKind) {
    TKZVBaseText::CalcSize(aKind);
    // CalcTxtSize is given only the text and measures it in the font set up here, so this call has
    // to come first.
    TKZVCalc::FontSettings(fFont.Name, fFont.Height, fFont.Bold, fFont.Italic, fAscent, fDescent, fPosUnderline,
                           fHeight, fRatio);
    fWidth = TKZVCalc::CalcTxtSize(dText);
    CalcBounds();
}

// A host edits a text in place by drawing in dsEdit with the text and the caret in the
// context: the selected texts show it, framed to its width. Drawing leaves the item as it was.
void TKZVText::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    TKZVBaseLabel& label = RendererLabel(*this);
    const bool editing = drw.State() == TKZVDrawState::dsEdit && label.Editable() && drw.aPos >= 0 &&
                         State() == TKZVItemState::isSelected;
    const QString& text = editing ? drw.aTxt : dText;
    const TDeviceFont font =
        SkiaFont(fFont.Name, float(FontHeight() * drw.MMyToPto() * fRatio), fFont.Bold, fFont.Italic, fScaleX);
    TTextMeasurer& measurer = drw.kC->Measurer();
    const TDeviceFontMetrics metrics = DeviceFontMetrics(measurer, font);
    // The metrics' signs are dropped, so that ascent and descent add up to a height.
    const float ascent = std::abs(metrics.Ascent), descent = std::abs(metrics.Descent);
    const float width = DeviceTextWidth(measurer, font, text);
    QRectF frame = SkiaBounds(drw, *this);
    if (editing) {
        // Each part is rounded before adding: an ascent of 18.6 and a descent of 4.7 give a caret
        // 19 + 5 = 24 pixels high.
        si.Cy = int32_t(std::abs(std::lround(ascent)) + std::abs(std::lround(descent)));
        // The caret stands after the first aPos characters: position 3 in "Label" measures "Lab".
        // A position beyond the end measures the whole text.
        si.Cx = drw.aPos < 1 || text.isEmpty()
                    ? 0
                    : int32_t(std::lround(DeviceTextWidth(measurer, font, text.left(drw.aPos))));
        // The stored bounds belong to the item's own text, so the frame is remade from the edited
        // text's width; the height falls back on the device metrics while fHeight is 0.
        const int32_t height = fHeight != 0 ? fHeight : drw.BaseValueY(ascent + descent);
        frame = SkiaBounds(drw, BoundsOf(drw.BaseValueX(width), height));
    }
    const TKZVPto p1 = GetPoint(1);
    const float cx = p1.DrawX(drw) + (editing ? 0 : drw.DSX()), cy = p1.DrawY(drw) + (editing ? 0 : drw.DSY());
    float x = 0, y = 0;
    // Mind the argument order: the vertical padding and position come before the horizontal ones.
    // x and y receive the origin about which the text is turned.
    KZVAlignedOrigin(x, y, fHorzAlign, fAngle, fVertAlign, ascent + descent, width,
                     label.GetDrawValue(int64_t{fPaddingY}, drw.Dpiy()),
                     label.GetDrawValue(int64_t{fPaddingX}, drw.Dpix()), cy, cx);
    const float radiusX = label.GetDrawValue(int64_t{fRadio}, drw.Dpix());
    const float radiusY = label.GetDrawValue(int64_t{fRadio}, drw.Dpiy());
    DrawSkiaFrame(drw, frame, {fFill, fBackColor, fColor, PenWidth(), radiusX, radiusY});
    if (!editing && aIsData && drw.State() == TKZVDrawState::dsLabel)
        drw.DrawSkiaMarker(KZVDrawBaseX(drw, fBoundsRect.Left), KZVDrawBaseY(drw, fBoundsRect.Top));
    TPaint& p = drw.kP;
    TDevicePainter& c = *drw.kC;
    c.Save();
    // From here on the text's top-left corner is (0, 0) and its baseline lies at the ascent, so
    // underline, glyphs and caret all turn together.
    c.Translate(x, y);
    c.Rotate(TurnOf(fAngle));
    if (fFont.Underline) {
        p.Style = TPaintStyle::psStroke;
        p.Width = 1;
        p.Cap = TPaintCap::pcButt;
        p.Color = fFont.Color;
        // Counted up from the bottom of the cell: ascent 20, descent 5 and underline 2 put the
        // line at 23.
        const float u = ascent + descent - std::abs(metrics.Underline);
        c.DrawLine({0, u}, {width, u}, p);
    }
    // Stroke-and-fill of a text is its fill: the glyph outlines are not widened.
    p.Style = TPaintStyle::psFill;
    p.AntiAlias = true;
    p.Color = fFont.Color;
    c.DrawGlyphs({0, ascent}, text, font, p);
    if (editing) {
        p.Style = TPaintStyle::psStroke;
        p.Width = 1;
        p.Color = 0xFFFF0000;
        c.DrawLine({float(si.Cx), 0}, {float(si.Cx), float(si.Cy)}, p);
    }
    c.Restore();
}

void TKZVText::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    TKZVBaseLabel& label = RendererLabel(*this);
    // A data field with a fill type prints the label's current value; any other text prints fText.
    const QString text =
        aIsData && FillType() != TKZVFillType::ftNone ? label.DataValue(fField, fFormat, FillType()) : fText;
    // The font is made without fScaleX, because the scale is applied later by the transform; the
    // width measured below is multiplied by it instead.
    const TDeviceFont font =
        SkiaFont(fFont.Name, std::trunc(float(FontHeight() * drw.MMyToPto() * fRatio)), fFont.Bold, fFont.Italic);
    TTextMeasurer& measurer = drw.aG->Measurer();
    const TDeviceFontMetrics metrics = DeviceFontMetrics(measurer, font);
    // The cell height, as the platform gives it for any text ("Íg").
    const auto th = int32_t(std::lround(std::abs(metrics.Ascent) + std::abs(metrics.Descent)));
    const auto tw = int32_t(std::lround(DeviceTextWidth(measurer, font, text) * fScaleX));
    const int32_t padX = label.GetPrintFromBase(fPaddingX, drw.Dpix());
    const int32_t padY = label.GetPrintFromBase(fPaddingY, drw.Dpiy());
    const TKZVPto p1 = GetPoint(1);
    const int32_t px = p1.PrintX(drw), py = p1.PrintY(drw);
    drw.xM = QTransform();
    if (PenWidth() > 0 || fFill) {
        // The box starts at point 1 and has the padding on both sides: px 100, padX 10 and tw 200
        // reach to 320. KZVAlignRect then moves it for alignment and angle. The 64-bit sums keep
        // large positions from overflowing.
        TKZVRect r = TKZVRect::Create(px, py, int64_t{px} + 2 * padX + tw, int64_t{py} + 2 * padY + th);
        KZVAlignRect(r, fHorzAlign, fVertAlign, fAngle);
        const float radius = GetRadioMM() * drw.MMyToPto();
        PrintFrame(
            drw,
            QRectF(double(r.Left + drw.DX()), double(r.Top + drw.DY()), double(r.GetWidth()), double(r.GetHeight())),
            {fFill, fBackColor, fColor, PenWidth(), radius, radius});
    }
    // Checked only after the frame, so an empty text still prints its box.
    if (text.isEmpty()) return;
    int32_t x = 0, y = 0;
    KZVAlignPos(x, y, px, py, padX, padY, tw, th, fHorzAlign, fVertAlign, fAngle);
    TPaint ink;
    ink.Color = AlphaColorRecompose(fFont.Color);
    const float underline = fFont.Underline ? std::abs(metrics.Ascent) + std::abs(metrics.Underline) : 0;
    if (fScaleX == 1.0f) {
        PrintTextAt(drw, QPointF(drw.DX() + x, drw.DY() + y), fAngle, text, font, ink, underline);
        return;
    }
    // A horizontal scale goes through the world transform.
    drw.xM = QTransform(fScaleX, 0, 0, 1, drw.DX() + x, drw.DY() + y);
    drw.aG->Save();
    drw.aG->Concat(drw.xM);
    PrintTextAt(drw, QPointF(), fAngle, text, font, ink, underline);
    drw.aG->Restore();
    drw.xM = QTransform();
}
