// QR Code encoding (no rendering) against libzint and libqrencode on the same data.
#include "barcodes/kzv_qrcode_encoder.h"

#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zint.h>

#include <string>

namespace {

using namespace KZVQRCode;

// 52 bytes in byte mode at level M: version 4.
const std::string kShort = "https://example.com/products/label?id=ab-cd&lot=xyz1";
// 2900 bytes in byte mode at level L: version 40.
const std::string kLong = [] {
    std::string text;
    for (int i = 0; i < 2900; ++i) text += static_cast<char>('a' + (i * 7) % 26);
    return text;
}();

constexpr int kLevelBitsL = 1;
constexpr int kLevelBitsM = 0;

void KzvEncode(benchmark::State& state, const std::string& text, int levelBits) {
    const QString content = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    TErrorCorrectionLevel level;
    level.SetBits(levelBits);
    TEncoder encoder;
    for (auto _ : state) {
        TQRCode code;
        encoder.Encode(content, static_cast<int>(TQRCodeEncoding::ISO88591), level, code);
        benchmark::DoNotOptimize(code.Matrix());
    }
}

void ZintEncode(benchmark::State& state, const std::string& text, int eccLevel) {
    for (auto _ : state) {
        zint_symbol* symbol = ZBarcode_Create();
        symbol->symbology = BARCODE_QRCODE;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = eccLevel;
        const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                                          static_cast<int>(text.size()));
        benchmark::DoNotOptimize(error);
        ZBarcode_Delete(symbol);
    }
}

void QrencodeEncode(benchmark::State& state, const std::string& text, QRecLevel level) {
    for (auto _ : state) {
        QRcode* code = QRcode_encodeData(static_cast<int>(text.size()),
                                         reinterpret_cast<const unsigned char*>(text.data()), 0, level);
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
}

}  // namespace

BENCHMARK_CAPTURE(KzvEncode, Bytes52_M, kShort, kLevelBitsM);
BENCHMARK_CAPTURE(ZintEncode, Bytes52_M, kShort, 2);
BENCHMARK_CAPTURE(QrencodeEncode, Bytes52_M, kShort, QR_ECLEVEL_M);
BENCHMARK_CAPTURE(KzvEncode, Version40_L, kLong, kLevelBitsL);
BENCHMARK_CAPTURE(ZintEncode, Version40_L, kLong, 1);
BENCHMARK_CAPTURE(QrencodeEncode, Version40_L, kLong, QR_ECLEVEL_L);
