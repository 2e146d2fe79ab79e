// Linear symbols against libzint: both sides validate, add the check characters and build the
// final bar row from the same text.
#include "barcodes/kzv_barcode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <string_view>

namespace {

struct TLinearCase {
    TKZVBarType Type;
    int ZintSymbology;
    bool CheckSum;  // optional check character on both sides
    std::string_view Data;
};

// Validation, check digits and bar pattern: what a barcode item does when its data change.
void Ours(benchmark::State& state, TLinearCase c) {
    const QByteArray data(c.Data.data(), static_cast<qsizetype>(c.Data.size()));
    for (auto _ : state) {
        const bool valid = TBarcode::IsValidCode(data, c.Type, c.CheckSum, false);
        QByteArray digitCtrl;
        TKZV128AutoType auto128 = TKZV128AutoType::at128None;
        const QByteArray prepared =
            TBarcode::PrepareBarcode(data, c.Type, c.CheckSum, false, false, digitCtrl, auto128);
        QByteArray pattern = TBarcode::FillBarPattern(prepared, c.Type, auto128, true, c.CheckSum);
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(pattern);
    }
}

// zint's encoder (validation, check characters, module row), no rendering; the symbol is
// reused as a caller that encodes repeatedly would.
void Zint(benchmark::State& state, TLinearCase c) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = c.ZintSymbology;
        symbol->option_2 = c.CheckSum && c.ZintSymbology == BARCODE_CODE39 ? 1 : 0;
        const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(c.Data.data()),
                                          static_cast<int>(c.Data.size()));
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

constexpr TLinearCase Ean13{TKZVBarType::btEAN13, BARCODE_EANX, true, "400638133393"};
constexpr TLinearCase Code128{TKZVBarType::btCODE128AUTO, BARCODE_CODE128, false, "Batch ab123456cd 7890 XY"};
constexpr TLinearCase Code39{TKZVBarType::btCODE39, BARCODE_CODE39, true, "CODE39 TEST-12345"};

}  // namespace

BENCHMARK_CAPTURE(Ours, Ean13, Ean13);
BENCHMARK_CAPTURE(Zint, Ean13, Ean13);
BENCHMARK_CAPTURE(Ours, Code128Mixed, Code128);
BENCHMARK_CAPTURE(Zint, Code128Mixed, Code128);
BENCHMARK_CAPTURE(Ours, Code39Check, Code39);
BENCHMARK_CAPTURE(Zint, Code39Check, Code39);
