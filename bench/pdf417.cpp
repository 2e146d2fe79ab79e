// PDF417 against libzint. The library stops at the code words; until it lays out rows itself,
// our side adds the module rows of the test helper so that both sides end with the symbol.
#include "barcodes/kzv_pdf417_fields.h"
#include "bench_texts.h"
#include "tests/barcodes/pdf417_matrix.h"

#include <benchmark/benchmark.h>
#include <zint.h>

namespace {

const std::string kShort = "LOT 2026-12-12 / SN 0012345678 / Best before 12.2027";
const std::string kLong = LabelText(600);

const std::string& Text(const benchmark::State& state) { return state.range(0) ? kLong : kShort; }

void Ours(benchmark::State& state) {
    const QByteArray text = QByteArray::fromStdString(Text(state));
    int rows = 0;
    for (auto _ : state) {
        TPdf417Fields f;
        f.FDCode = text;
        EncodePdf417(f, TPdf417Variant::pvCurrent);
        const TPdf417Matrix matrix = Pdf417Matrix(f);
        rows = matrix.Rows;
        benchmark::DoNotOptimize(matrix.Modules.data());
    }
    state.counters["rows"] = rows;
}

void Zint(benchmark::State& state) {
    const std::string& text = Text(state);
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_PDF417;
        symbol->option_1 = -1;  // automatic level
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.counters["rows"] = symbol->rows;
    ZBarcode_Delete(symbol);
}

}  // namespace

// Argument 0: short label text; 1: 600 characters.
BENCHMARK(Ours)->Arg(0)->Arg(1);
BENCHMARK(Zint)->Arg(0)->Arg(1);
