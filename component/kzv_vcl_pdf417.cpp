/*
 * Encodes a PDF417 symbol and paints its bars. CalcSize encodes the item's own fields, which Draw
 * then only paints, so it has to run first. Print encodes the value to print into a copy of the
 * fields and prints nothing when that fails or gives no rows or columns.
 */
#include "component/kzv_vcl_pdf417.h"

#include "component/kzv_vcl_code2d.h"
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"

namespace {

// Modules of the start pattern and row indicator, and of the stops and right indicator.
constexpr int64_t kLeftModules = 34;
constexpr int64_t kFullRight = 35;
constexpr int64_t kTruncatedRight = 1;

}  // namespace

TKZVPDF417::TKZVPDF417(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBasePDF417(aOwner, aPreview) {}

void TKZVPDF417::CalcSize(int16_t aKind) {
    TKZVBasePDF417::CalcSize(aKind);
    Encode();
}

void TKZVPDF417::Draw(TKZVBaseDraw& aDrw) {
    DrawSkiaSymbol(static_cast<TKZVDraw&>(aDrw), *this, aIsData,
                   [&](const TKZVDarkSink& aDark) { KZVPdf417Bars(Fields(), Truncated(), QPointF(), 1, 1, aDark); });
}

void TKZVPDF417::Print(TKZVBaseDraw& aDrw) {
    TPdf417Fields fields = Fields();
    fields.FDCode = StringToAnsi(PrintedValue(*this, aIsData, FillType(), fField, fFormat, AnsiToString(Code())));
    bool encoded = false;
    try {
        encoded = EncodePdf417(fields, TPdf417Variant::pvCurrent);
    } catch (const Exception&) {
        // Words that fit no symbol print nothing.
    }
    if (!encoded || fields.FXCount == 0 || fields.FYCount == 0) return;
    // Each data column is 17 modules wide: four columns make 68 + 34 + 35 = 137 modules, or 103
    // when truncated. The 64-bit operands keep the products from overflowing.
    const int64_t width = 2 * int64_t{fPaddingX} + fBarWidth * (17 * int64_t{fields.FXCount} + kLeftModules +
                                                                (Truncated() ? kTruncatedRight : kFullRight));
    const int64_t height = int64_t{fBarHeight} * fields.FYCount + 2 * int64_t{fPaddingY};
    PrintSymbol(static_cast<TKZVDraw&>(aDrw), *this, width, height,
                [&](const TKZVDarkSink& aDark) { KZVPdf417Bars(fields, Truncated(), QPointF(), 1, 1, aDark); });
}
