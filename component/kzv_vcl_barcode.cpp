/*
 * Sizes, draws and prints a linear barcode. On screen it relies on what CalcSize measured and
 * encoded earlier, and on the validity flag and bounds kept in the item. Print works differently:
 * it fetches the value to print, checks and encodes it into local variables, and computes the
 * background from that pattern, so the item's stored code stays untouched.
 */
#include "component/kzv_vcl_barcode.h"

#include "barcodes/kzv_barcode.h"
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_bar.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "core/kzv_utils_layout.h"
#include "platform/codepage.h"

TKZVBarcode::TKZVBarcode(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseBarcode(aOwner, aPreview) {}

void TKZVBarcode::CalcSize(int16_t aKind) {
    TKZVBaseBarcode::CalcSize(aKind);
    if (aKind != 1 && aKind != 2) return;
    TKZVCalc::FontSettings(fFontName, fFontHeight, false, false, fAscent, fDescent, fPosUnderline, fLineSize, fRatio);
    CalcCode();
}

void TKZVBarcode::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseBarcode::ReadData(aVersion, bR, aReadType);
    // A paste encodes before UpdateSize; after other reads this override calls UpdateSize alone.
    if (aReadType == TKZVReadType::rdPaste) CalcSize(2);
    UpdateSize();
}

void TKZVBarcode::Draw(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const QRectF bounds = SkiaBounds(drw, *this);
    TPaint& p = drw.kP;
    if (!fIsValid) {
        p.Color = 0xFFFF0000;
        p.Cap = TPaintCap::pcButt;
        p.Width = KZVDrawMMY(drw, 0.1f);
        drw.SetSkiaLineType(TKZLineType::ii0505, fState);
        p.AntiAlias = true;
        drw.kC->DrawLine(bounds.topLeft(), bounds.bottomRight(), p);
        drw.kC->DrawLine(bounds.topRight(), bounds.bottomLeft(), p);
        return;
    }
    if (fFill) {
        // The paint is shared between drawing steps, so leftover dashes and stroke style are
        // replaced before the fill.
        p.Dash.clear();
        p.Style = TPaintStyle::psFill;
        p.AntiAlias = true;
        p.Color = fBackColor;
        drw.kC->DrawRect(bounds, p);
    }
    DrawSkiaBarcode(drw, *this, GetPoint(1), fColor, fBoundsRect.GetWidth(), fBoundsRect.GetHeight(), fRatio);
}

void TKZVBarcode::Print(TKZVBaseDraw& aDrw) {
    auto& drw = static_cast<TKZVDraw&>(aDrw);
    const QByteArray value =
        StringToAnsi(PrintedValue(*this, aIsData, FillType(), fField, fFormat, AnsiToString(fCode)));
    // Leaving here also skips the background, so nothing is printed for the item.
    if (!TBarcode::IsValidCode(value, fCodeType, fCheckSum, fIgnoreParentheses)) return;
    QByteArray digits;
    TKZV128AutoType auto128 = f128Auto;
    // PrepareBarcode runs first because the pattern is built from its code and the same auto128
    // variable.
    const QByteArray code =
        TBarcode::PrepareBarcode(value, fCodeType, fCheckSum, fIgnoreParentheses, false, digits, auto128);
    const QByteArray pattern = TBarcode::FillBarPattern(code, fCodeType, auto128, fShowNumber, fCheckSum);
    // Padding counts on both sides: a pattern 200 wide with padding 10 gives 220, times the draw
    // scale. The cast keeps the doubling in 64 bits.
    const int64_t length = (KZVPatternWidth(pattern, fBarWidth, fFactor) + 2 * int64_t{fPaddingX}) * drw.DrawScale();
    if (fFill) {
        const TKZVBaseLabel& label = RendererLabel(*this);
        // A bar height of 100, padding 5 and a shown number 20 high make 130; without the number,
        // 110.
        const float height =
            label.GetDrawValue(int64_t{fBarHeight} + 2 * fPaddingY + (fShowNumber ? fFontHeight : 0), drw.Dpiy());
        const TKZVPto p1 = GetPoint(1);
        QRectF box(p1.DrawX(drw) + drw.DX(), p1.DrawY(drw) + drw.DY(), double(KZVPrintBaseX(drw, length)), height);
        // The box starts with its corner at point 1 and is aligned only now that its printed width
        // is known.
        KZVAlignRectF(box, fHorzAlign, TKZVVertAlign::vaTop, fAngle);
        drw.aB.Style = TPaintStyle::psFill;
        drw.aB.Color = AlphaColorRecompose(fBackColor);
        drw.aG->DrawRect(box, drw.aB);
    }
    DrawGdiBarcode(drw, *this, GetPoint(1), fColor, length, fRatio, code, pattern);
}
