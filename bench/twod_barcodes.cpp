#include "barcodes/kzv_datamatrix.h"
#include "barcodes/kzv_pdf417_fields.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <string>

namespace {

// A typical label text and a long one, the same for both encoders.
const std::string kShort = "LOT 2026-12-12 / SN 0012345678 / Best before 12.2027";
const std::string kLong = [] {
    std::string s;
    for (int i = 0; s.size() < 600; ++i) s += "Item " + std::to_string(i * 7919) + " of 27 units; ";
    return s;
}();

const std::string& Text(const benchmark::State& state) { return state.range(0) ? kLong : kShort; }

void KzvPdf417(benchmark::State& state) {
    const QByteArray text = QByteArray::fromStdString(Text(state));
    for (auto _ : state) {
        TPdf417Fields f;
        f.FDCode = text;
        EncodePdf417(f, TPdf417Variant::pvCurrent);
        benchmark::DoNotOptimize(f.FCodeWords.data());
    }
}

void KzvDataMatrix(benchmark::State& state) {
    const std::string& text = Text(state);
    const std::vector<uint8_t> data(text.begin(), text.end());
    for (auto _ : state) {
        int16_t rows = 0;
        int16_t cols = 0;
        std::vector<uint8_t> matrix;
        KZVDataMatrixEncode(data, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, rows, cols, matrix);
        benchmark::DoNotOptimize(matrix.data());
    }
}

void Zint(benchmark::State& state, int symbology) {
    const std::string& text = Text(state);
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = symbology;
        if (symbology == BARCODE_PDF417) symbol->option_1 = -1;  // automatic level
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(symbol->rows);
        ZBarcode_Delete(symbol);
    }
}

void ZintPdf417(benchmark::State& state) { Zint(state, BARCODE_PDF417); }
void ZintDataMatrix(benchmark::State& state) { Zint(state, BARCODE_DATAMATRIX); }

}  // namespace

// Argument 0: short label text; 1: about 600 characters.
BENCHMARK(KzvPdf417)->Arg(0)->Arg(1);
BENCHMARK(ZintPdf417)->Arg(0)->Arg(1);
BENCHMARK(KzvDataMatrix)->Arg(0)->Arg(1);
BENCHMARK(ZintDataMatrix)->Arg(0)->Arg(1);
