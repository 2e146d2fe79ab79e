#include "barcodes/kzv_barcode.h"

#include <benchmark/benchmark.h>
#include <zint.h>

#include <string_view>

namespace {

// Validation, check digits and bar pattern: what a barcode item does when its data change.
void EncodeOurs(benchmark::State& state, TKZVBarType type, const QByteArray& data) {
    for (auto _ : state) {
        bool valid = TBarcode::IsValidCode(data, type, true, false);
        QByteArray digitCtrl;
        TKZV128AutoType auto128 = TKZV128AutoType::at128None;
        const QByteArray prepared = TBarcode::PrepareBarcode(data, type, true, false, false, digitCtrl, auto128);
        QByteArray pattern = TBarcode::FillBarPattern(prepared, type, auto128, true, true);
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(pattern);
    }
}

// zint's encoder (validation, check digits, modules), no rendering.
void ZintEncode(benchmark::State& state, int symbology, std::string_view data) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = symbology;
        const int error =
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

constexpr std::string_view Ean13Data = "400638133393";
constexpr std::string_view Code128Data = "Batch ab123456cd 7890 XY";
constexpr std::string_view Code39Data = "CODE39 TEST-12345";

void Ours(benchmark::State& state, TKZVBarType type, std::string_view data) {
    EncodeOurs(state, type, QByteArray(data.data(), static_cast<qsizetype>(data.size())));
}

}  // namespace

BENCHMARK_CAPTURE(Ours, Ean13, TKZVBarType::btEAN13, Ean13Data);
BENCHMARK_CAPTURE(ZintEncode, Ean13, BARCODE_EANX, Ean13Data);
BENCHMARK_CAPTURE(Ours, Code128Mixed, TKZVBarType::btCODE128AUTO, Code128Data);
BENCHMARK_CAPTURE(ZintEncode, Code128Mixed, BARCODE_CODE128, Code128Data);
BENCHMARK_CAPTURE(Ours, Code39, TKZVBarType::btCODE39, Code39Data);
BENCHMARK_CAPTURE(ZintEncode, Code39, BARCODE_CODE39, Code39Data);
