/*
 * Draws the QR symbol from the item's stored modules, but prints modules encoded at that moment
 * from the printed value, so the printed size is worked out anew too.
 */
#include "component/kzv_vcl_qrcode.h"

#include "barcodes/kzv_barcode.h"
#include "component/kzv_vcl_code2d.h"
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"

TKZVQRCode::TKZVQRCode(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseQRCode(aOwner, aPreview) {}

void TKZVQRCode::CalcSize(int16_t aKind) {
    TKZVBaseQRCode::CalcSize(aKind);
    Encode();
}

void TKZVQRCode::Draw(TKZVBaseDraw& aDrw) {
    DrawSkiaSymbol(static_cast<TKZVDraw&>(aDrw), *this, aIsData,
                   [&](const TKZVDarkSink& aDark) { KZVWalkModules(fModules, aDark); });
}

void TKZVQRCode::Print(TKZVBaseDraw& aDrw) {
    TKZVModules modules;
    KZVEncodeQR(TBarcode::RemoveAccented(PrintedValue(*this, aIsData, FillType(), fField, fFormat, Code())), Encoding(),
                modules);
    // A value that yields no modules prints nothing.
    if (modules.Rows == 0) return;
    // 21 columns of 500 with a padding of 2000 make 14500; the factors are widened first, so the
    // product cannot overflow 32 bits.
    const int64_t width = int64_t{fBarWidth} * modules.Cols + 2 * int64_t{fPaddingX};
    const int64_t height = int64_t{fBarHeight} * modules.Rows + 2 * int64_t{fPaddingY};
    PrintSymbol(static_cast<TKZVDraw&>(aDrw), *this, width, height,
                [&](const TKZVDarkSink& aDark) { KZVWalkModules(modules, aDark); });
}
