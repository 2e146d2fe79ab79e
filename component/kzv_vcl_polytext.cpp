/*
 * Measures, draws and prints an item that is, by fType, a row of text runs in their own fonts, a
 * barcode or a QR symbol. CalcSize stores the run sizes that drawing and printing place by, so it
 * comes first. Draw paints the background and frame, then hands over to the method for the type.
 * Print first works out the content and its box, encoding a barcode or QR symbol anew into locals,
 * then prints the frame and the content on top of it.
 */
#include "component/kzv_vcl_polytext.h"

#include "barcodes/kzv_barcode.h"
#include "component/kzv_vcl_code2d.h"
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_bar.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "core/kzv_utils_layout.h"
#include "items/kzv_data_poly.h"
#include "platform/codepage.h"

#include <cmath>

TKZVPolyText::TKZVPolyText(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePoly(aOwner, aPreview) {}

// Text: every run measured in its own font, side by side. Barcode: the
// caption's font is the first run's (Arial 3 mm without runs).
void TKZVPolyText::CalcSize(int16_t aKind) {
    TKZVBasePoly::CalcSize(aKind);
    int32_t ascent = 0, descent = 0, underline = 0, line = 0;
    double ratio = 1.0;
    if (fType == TKZVPolyType::poText) {
        for (int32_t i = 1; i <= ItemCount(); ++i) {
            TKZVDataPoly& run = *GetItem(i);
            TKZVCalc::FontSettings(run.FontName(), run.GetBaseFontHeight(), run.Bold(), run.Italic(), ascent, descent,
                                   underline, line, ratio);
            // CalcTxtSize is given no font and so relies on the FontSettings call just before it;
            // the two must stay paired for each run.
            run.SetBaseSize(TKZVCalc::CalcTxtSize(run.ResText()), ascent, descent, ratio);
        }
    } else if (fType == TKZVPolyType::poBarcode) {
        const TKZVDataPoly* first = ItemCount() > 0 ? GetItem(1) : nullptr;
        TKZVCalc::FontSettings(first ? first->FontName() : QStringLiteral("Arial"),
                               first ? first->GetBaseFontHeight() : 3000, first && first->Bold(),
                               first && first->Italic(), ascent, descent, underline, line, fRatio);
    }
    CalcCode();
}

void TKZVPolyText::Draw(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    const TKZVBaseLabel& label = RendererLabel(*this);
    const QRectF box = SkiaBounds(drw, *this);
    TPaint& p = drw.kP;
    p.Dash.clear();
    p.AntiAlias = true;
    // The background is painted here, so the frame below is told not to fill; with a pen width of
    // 0 the background stands alone.
    if (fFill) {
        p.Style = TPaintStyle::psFill;
        p.Color = fBackColor;
        drw.kC->DrawRect(box, p);
    }
    if (PenWidth() > 0) {
        DrawSkiaFrame(drw, box,
                      {false, 0, fColor, PenWidth(), label.GetDrawValue(int64_t{fRadio}, drw.Dpix()),
                       label.GetDrawValue(int64_t{fRadio}, drw.Dpiy())});
    }
    switch (fType) {
        case TKZVPolyType::poText: return DrawRuns(drw);
        case TKZVPolyType::poBarcode:
            return DrawSkiaBarcode(drw, *this, GetPoint(1), fColor, fBoundsRect.GetWidth(), fBoundsRect.GetHeight(),
                                   fRatio);
        case TKZVPolyType::poQR: return DrawModules(drw);
    }
}

void TKZVPolyText::DrawRuns(TKZVDraw& drw) {
    const TKZVBaseLabel& label = RendererLabel(*this);
    TDevicePainter& c = *drw.kC;
    TPaint& p = drw.kP;
    p.Style = TPaintStyle::psFill;
    int64_t width = 0;
    // Alignment shifts the row as a whole, so its full width is needed before the first run is
    // drawn.
    for (int32_t i = 1; i <= ItemCount(); ++i) width += GetItem(i)->BaseWidth();
    const TKZVPto p1 = GetPoint(1);
    float x = p1.DrawX(drw) + drw.DSX(), y = p1.DrawY(drw) + drw.DSY();
    const float padX = drw.BasePtoX(PaddingX()), padY = drw.BasePtoY(PaddingY());
    KZVShiftByAlign(x, y, fHorzAlign, padX, padY, label.GetDrawValue(width, drw.Dpix()), fAngle);
    c.Save();
    c.Translate(x, y);
    if (fAngle != TKZVAngle::ag0) c.Rotate(TurnOf(fAngle));
    int64_t previous = 0;
    for (int32_t i = 1; i <= ItemCount(); ++i) {
        const TKZVDataPoly& run = *GetItem(i);
        const TDeviceFont font =
            SkiaFont(run.FontName(), float(run.FontHeight() * drw.MMyToPto() * run.Ratio()), run.Bold(), run.Italic());
        const float ascent = std::abs(DeviceFontMetrics(c.Measurer(), font).Ascent);
        p.Color = run.FontColor();
        // Translations add up, so each step is only the width of the run before: widths of 3000,
        // 5000 and 2000 start the runs at 0, 3000 and 8000.
        c.Translate(label.GetDrawValue(previous, drw.Dpix()), 0);
        // Each run keeps its own height inside the line.
        float baseline = ascent;
        // With an ascent of 8, a run height of 10 and a padding of 2, the baseline lies at 8 for
        // top, 8 - 7 = 1 for centre and 8 - 14 = -6 for bottom alignment.
        if (fVertAlign == TKZVVertAlign::vaCenter)
            baseline -= label.GetDrawValue(run.BaseHeight() / 2, drw.Dpiy()) + padY;
        else if (fVertAlign == TKZVVertAlign::vaBottom)
            baseline -= label.GetDrawValue(run.BaseHeight(), drw.Dpiy()) + 2 * padY;
        c.DrawGlyphs(QPointF(0, baseline), run.ResText(), font, p);
        previous = run.BaseWidth();
    }
    c.Restore();
}

void TKZVPolyText::DrawModules(TKZVDraw& drw) {
    TDevicePainter& c = *drw.kC;
    const TKZVPto p1 = GetPoint(1);
    float x = p1.DrawX(drw) + drw.DSX(), y = p1.DrawY(drw) + drw.DSY();
    KZVRotatedOrigin(x, y, fHorzAlign, fVertAlign, fAngle, PaddingX() * drw.MMyToPto(), PaddingY() * drw.MMyToPto(),
                     KZVDrawBaseX(drw, fBoundsRect.GetWidth()), KZVDrawBaseY(drw, fBoundsRect.GetHeight()));
    TPaint& p = drw.kP;
    // Hard edges let neighbouring modules meet without grey seams between them.
    p.AntiAlias = false;
    p.Dash.clear();
    p.Style = TPaintStyle::psFill;
    p.Color = fColor;
    c.Save();
    c.Translate(x, y);
    if (fAngle != TKZVAngle::ag0) c.Rotate(TurnOf(fAngle));
    KZVFillModules(
        c, [&](const TKZVDarkSink& aDark) { KZVWalkModules(fModules, aDark); }, BarWidth() * drw.MMyToPto(),
        BarHeight() * drw.MMyToPto(), p);
    c.Restore();
}

void TKZVPolyText::Print(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    const TKZVBaseLabel& label = RendererLabel(*this);
    const TKZVPto p1 = GetPoint(1);
    const QPointF origin(p1.DrawX(drw) + drw.DX(), p1.DrawY(drw) + drw.DY());
    const float padX = drw.BasePtoX(PaddingX()), padY = drw.BasePtoY(PaddingY());
    QRectF box(origin, QSizeF());
    float x = float(origin.x()), y = float(origin.y());
    QByteArray code, pattern;
    int64_t length = 0;
    TKZVModules modules;
    QSizeF codeSize;
    // Finds the content's size and box before anything is printed. An invalid barcode value or a
    // QR symbol without rows returns from here, so not even the frame appears.
    switch (fType) {
        case TKZVPolyType::poText: {
            double width = 0, height = 0;
            for (int32_t i = 1; i <= ItemCount(); ++i) {
                const TKZVDataPoly& run = *GetItem(i);
                height = std::max<double>(height, label.GetDrawValue(run.BaseHeight(), drw.Dpiy()));
                // A run with a field is measured now, with its current text in the printer's font;
                // the others use the width CalcSize stored. The box takes the sum of the widths
                // and the tallest run: runs of 40 by 10 and 25 by 14 with a padding of 2 make it
                // 69 by 18.
                width += run.Field().isEmpty()
                             ? label.GetDrawValue(int64_t{run.BaseWidth()}, drw.Dpix())
                             : DeviceTextWidth(drw.aG->Measurer(), PrintedRunFont(drw, run), run.ResText());
            }
            box.setSize(QSizeF(width + 2 * padX, height + 2 * padY));
            KZVAlignRectFPadded(box, fHorzAlign, fVertAlign, padX, padY, fAngle, x, y);
            break;
        }
        case TKZVPolyType::poBarcode: {
            const QByteArray value = IsData() ? StringToAnsi(GetResText()) : fCode;
            if (!TBarcode::IsValidCode(value, fCodeType, fCheckSum, true)) return;
            QByteArray digits;
            // A copy, so that f128Auto stays as it is, whatever PrepareBarcode does with the value
            // passed on to FillBarPattern.
            TKZV128AutoType auto128 = f128Auto;
            code = TBarcode::PrepareBarcode(value, fCodeType, fCheckSum, true, false, digits, auto128);
            pattern = TBarcode::FillBarPattern(code, fCodeType, auto128, fShowNumber, fCheckSum);
            // Widened to 64 bits before the scale is applied, so that a long code does not
            // overflow.
            length = int64_t{CalcCodeWidth(pattern, false, 0)} * DrawScale();
            // The caption adds to the height only when the number is shown; the padding counts at
            // top and bottom.
            box.setSize(QSizeF(double(KZVPrintBaseX(drw, length)),
                               drw.BasePtoY(BarHeight() + (fShowNumber ? GetFontHeight() : 0)) + 2 * padY));
            KZVAlignRectFPadded(box, fHorzAlign, TKZVVertAlign::vaTop, padX, padY, fAngle, x, y);
            break;
        }
        case TKZVPolyType::poQR: {
            KZVEncodeQR(TBarcode::RemoveAccented(GetResText()), fEncoding, modules);
            if (modules.Rows == 0) return;
            const auto n = int16_t(modules.Rows);
            codeSize = QSizeF(double(KZVPrintBaseX(drw, int64_t{CalcCodeWidth({}, false, n)} * DrawScale())),
                              double(KZVPrintBaseY(drw, int64_t{CalcCodeHeight(n)} * DrawScale())));
            box.setSize(codeSize);
            KZVAlignRectF(box, fHorzAlign, fVertAlign, fAngle);
            break;
        }
    }
    // The frame goes before the content, which its fill would otherwise cover.
    PrintFrame(drw, box, {fFill, fBackColor, fColor, PenWidth(), GetRadioMM() * drw.MMyToPto(), 0});
    switch (fType) {
        case TKZVPolyType::poText: return PrintRuns(drw, QPointF(x, y), box);
        case TKZVPolyType::poBarcode: return DrawGdiBarcode(drw, *this, p1, fColor, length, fRatio, code, pattern);
        case TKZVPolyType::poQR: {
            drw.aB.Style = TPaintStyle::psFill;
            drw.aB.AntiAlias = false;
            drw.aB.Color = AlphaColorRecompose(fColor);
            // The offset is taken at angle 0 because PrintModules receives fAngle itself; turning
            // here as well would turn it twice.
            KZVRotatedOrigin(x, y, fHorzAlign, fVertAlign, TKZVAngle::ag0, PaddingX() * drw.MMyToPto(),
                             PaddingY() * drw.MMyToPto(), float(codeSize.width()), float(codeSize.height()));
            return PrintModules(
                drw, origin, QPointF(x, y), fAngle, [&](const TKZVDarkSink& aDark) { KZVWalkModules(modules, aDark); },
                BarWidth() * drw.MMyToPto(), BarHeight() * drw.MMyToPto());
        }
    }
}

TDeviceFont TKZVPolyText::PrintedRunFont(const TKZVDraw& drw, const TKZVDataPoly& aRun) {
    // Print measures and PrintRuns prints with this same font, so a measured width matches the
    // printed one. The height is cut to whole pixels.
    return SkiaFont(aRun.FontName(), std::trunc(float(aRun.FontHeight() * drw.MMyToPto() * aRun.Ratio())), aRun.Bold(),
                    aRun.Italic());
}

// Moves a pen point (xi, yi) along the reading direction and prints each run from it. The tables
// below are indexed by int(fAngle), so they rely on the angles being numbered 0 to 3 in the order
// 0, 90, 180, 270.
void TKZVPolyText::PrintRuns(TKZVDraw& drw, QPointF aOrigin, const QRectF& aBox) {
    const TKZVBaseLabel& label = RendererLabel(*this);
    TTextMeasurer& measurer = drw.aG->Measurer();
    double xi = std::round(aOrigin.x()), yi = std::round(aOrigin.y());
    for (int32_t i = 1; i <= ItemCount(); ++i) {
        const TKZVDataPoly& run = *GetItem(i);
        const TDeviceFont font = PrintedRunFont(drw, run);
        const TDeviceFontMetrics m = DeviceFontMetrics(measurer, font);
        const QString text = run.ResText();
        const double h = label.GetDrawValue(run.BaseHeight(), drw.Dpiy()), h2 = std::round(h / 2);
        // The run's top-left corner by the vertical alignment, turned.
        QPointF at(xi, yi);
        using enum TKZVAngle;
        if (fVertAlign == TKZVVertAlign::vaCenter) {
            // The shift goes towards the text's own top: up at 0 degrees, left at 90, down at 180
            // and right at 270. A height of 21 gives h2 = 11, since std::round takes halves away
            // from zero.
            const QPointF shift[] = {{0, -h2}, {-h2, 0}, {0, h2}, {h2, 0}};
            at += shift[int(fAngle)];
        } else if (fVertAlign == TKZVVertAlign::vaBottom) {
            const double cell = aBox.height() <= h ? 0 : -(std::abs(m.Ascent) + std::abs(m.Descent));
            const QPointF shift[] = {{0, -std::round(h)}, {cell, 0}, {0, std::round(h)}, {std::round(h), 0}};
            at += shift[int(fAngle)];
        }
        TPaint ink;
        ink.Color = AlphaColorRecompose(run.FontColor());
        // The run is placed by its top, so the underline's distance includes the ascent.
        PrintTextAt(drw, at, fAngle, text, font, ink, run.Underline() ? std::abs(m.Ascent) + std::abs(m.Underline) : 0);
        const double w = DeviceTextWidth(measurer, font, text);
        // The pen moves on by the printed width, not the stored one. From (100, 300) at 90
        // degrees, runs 40 and 25 wide start at y = 300 and y = 260, and the pen ends at 235.
        const QPointF advance[] = {{w, 0}, {0, -w}, {-w, 0}, {0, w}};
        xi += advance[int(fAngle)].x();
        yi += advance[int(fAngle)].y();
    }
}
