/*
 * Sizes, draws and prints a Data Matrix symbol through the shared symbol painters. CalcSize
 * measures through the base class and then calls Encode, and Draw walks the modules kept in
 * fModules. Print encodes its own value into local modules, so a printed value that differs from
 * the shown one leaves the screen symbol alone.
 */
#include "component/kzv_vcl_datamatrix.h"

#include "component/kzv_vcl_code2d.h"
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"

TKZVDataMatrix::TKZVDataMatrix(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseDataMatrix(aOwner, aPreview) {}

void TKZVDataMatrix::CalcSize(int16_t aKind) {
    TKZVBaseDataMatrix::CalcSize(aKind);
    Encode();
}

void TKZVDataMatrix::Draw(TKZVBaseDraw& aDrw) {
    DrawSkiaSymbol(static_cast<TKZVDraw&>(aDrw), *this, aIsData,
                   [&](const TKZVDarkSink& aDark) { KZVWalkModules(fModules, aDark); });
}

void TKZVDataMatrix::Print(TKZVBaseDraw& aDrw) {
    const QByteArray value =
        StringToAnsi(PrintedValue(*this, aIsData, FillType(), fField, fFormat, AnsiToString(Code())));
    TKZVModules modules;
    int16_t rows = 0, cols = 0;
    try {
        KZVDataMatrixEncode(std::vector<uint8_t>(value.begin(), value.end()), TECC200Size::ecc200_Autosize,
                            TECC200Shape::ecc200_Square, rows, cols, modules.Dark);
    } catch (const Exception&) {
        // Too long for any symbol: this label prints without it, as the other codes do.
        return;
    }
    modules.Rows = rows;
    modules.Cols = cols;
    // Widened to 64 bits before multiplying, so large modules cannot overflow: 20 columns of 500
    // with padding 1000 give 12000.
    const int64_t width = int64_t{fBarWidth} * cols + 2 * int64_t{fPaddingX};
    const int64_t height = int64_t{fBarHeight} * rows + 2 * int64_t{fPaddingY};
    PrintSymbol(static_cast<TKZVDraw&>(aDrw), *this, width, height,
                [&](const TKZVDarkSink& aDark) { KZVWalkModules(modules, aDark); });
}
