// Data Matrix against libzint (default and fast encodation), zxing-cpp's writer and libdmtx:
// every side builds the module matrix of the same text.
#include "barcodes/kzv_datamatrix.h"
#include "bench_texts.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <benchmark/benchmark.h>
#include <dmtx.h>
#include <zint.h>

namespace {

// Argument 0 is the text length; argument 1, when 1, asks for accented (ISO 8859-1) text.
std::string Text(const benchmark::State& state) {
    return LabelText(static_cast<size_t>(state.range(0)), state.range(1) != 0);
}

// rows is declared outside the loop so that the size chosen in the last pass survives for the
// counter; a square symbol needs only one side.
void Ours(benchmark::State& state) {
    const std::string text = Text(state);
    // The copy into bytes is made before the loop, so its cost stays out of the timing.
    const std::vector<uint8_t> data(text.begin(), text.end());
    int16_t rows = 0;
    for (auto _ : state) {
        int16_t cols = 0;
        // A fresh vector each pass keeps the allocation of the result in the measured time.
        std::vector<uint8_t> matrix;
        KZVDataMatrixEncode(data, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, rows, cols, matrix);
        benchmark::DoNotOptimize(matrix.data());
    }
    state.counters["modules"] = rows;
}

// One symbol serves the whole run, so its creation and deletion are not timed. inputMode is the
// only difference between the two zint benchmarks.
void Zint(benchmark::State& state, int inputMode) {
    const std::string text = Text(state);
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        // Drops the output of the pass before, so the symbol can be encoded into again.
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_DATAMATRIX;
        symbol->input_mode = inputMode;
        // Rules out rectangular symbols, as the square requests to our encoder and to libdmtx do,
        // which keeps the module counts comparable.
        symbol->option_3 = DM_SQUARE;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    // Read before the delete below, which frees the symbol.
    state.counters["modules"] = symbol->rows;
    ZBarcode_Delete(symbol);
}

void ZXingWriter(benchmark::State& state) {
    // The writer takes characters: each byte is the ISO 8859-1 character of its value.
    const std::string bytes = Text(state);
    const std::wstring text(bytes.begin(), bytes.end());
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::DataMatrix);
    // Without a margin the matrix width counts the symbol's modules alone.
    writer.setEncoding(ZXing::CharacterSet::ISO8859_1).setMargin(0);
    int width = 0;
    for (auto _ : state) {
        // A requested size of 0 by 0 yields the smallest matrix, one cell per module.
        const ZXing::BitMatrix matrix = writer.encode(text, 0, 0);
        width = matrix.width();
        benchmark::DoNotOptimize(matrix);
    }
    state.counters["modules"] = width;
}

// libdmtx with its default encodation, one pixel per module and no margin.
void Dmtx(benchmark::State& state) {
    std::string text = Text(state);
    int width = 0;
    for (auto _ : state) {
        // The encoder is made and destroyed in each pass, so unlike zint's symbol its setup is
        // part of the time.
        DmtxEncode* encode = dmtxEncodeCreate();
        dmtxEncodeSetProp(encode, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(encode, DmtxPropMarginSize, 0);
        dmtxEncodeSetProp(encode, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
        dmtxEncodeDataMatrix(encode, static_cast<int>(text.size()), reinterpret_cast<unsigned char*>(text.data()));
        // Taken before the destroy, which frees the image too; with no image the counter reports
        // 0.
        width = encode->image ? encode->image->width : 0;
        benchmark::DoNotOptimize(encode->image);
        dmtxEncodeDestroy(&encode);
    }
    state.counters["modules"] = width;
}

void ZintDefault(benchmark::State& state) { Zint(state, DATA_MODE); }
// FAST_MODE is a flag added to DATA_MODE, so the input is still read as raw bytes.
void ZintFast(benchmark::State& state) { Zint(state, DATA_MODE | FAST_MODE); }

}  // namespace

// Four lengths by two kinds of text make eight runs, such as 300/1 for 300 accented characters;
// the same grid below lets the encoders be compared run by run.
BENCHMARK(Ours)->ArgsProduct({{10, 52, 300, 1000}, {0, 1}});
BENCHMARK(ZintDefault)->ArgsProduct({{10, 52, 300, 1000}, {0, 1}});
BENCHMARK(ZintFast)->ArgsProduct({{10, 52, 300, 1000}, {0, 1}});
BENCHMARK(ZXingWriter)->ArgsProduct({{10, 52, 300, 1000}, {0, 1}});
BENCHMARK(Dmtx)->ArgsProduct({{10, 52, 300, 1000}, {0, 1}});
