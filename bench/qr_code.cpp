// QR Code against libzint, libqrencode and zxing-cpp's writer: every side builds the final
// module matrix (masked, with format and version information) of the same bytes.
#include "barcodes/kzv_qrcode_encoder.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zint.h>

#include <string>

namespace {

using namespace KZVQRCode;

// Byte mode throughout: lower case and punctuation keep every encoder out of the other modes.
const std::string k10 = "lot:ab-12c";
// 52 bytes at level M: version 4.
const std::string k52 = "https://example.com/products/label?id=ab-cd&lot=xyz1";
// 2900 bytes at level L: version 40.
const std::string kLong = [] {
    std::string text;
    for (int i = 0; i < 2900; ++i) text += static_cast<char>('a' + (i * 7) % 26);
    return text;
}();

struct TQrCase {
    const std::string* Text;
    bool LevelL;  // else M
};

void Ours(benchmark::State& state, TQrCase c) {
    const QString content = QString::fromLatin1(c.Text->data(), static_cast<qsizetype>(c.Text->size()));
    TErrorCorrectionLevel level;
    level.SetBits(c.LevelL ? 1 : 0);
    TEncoder encoder;
    int width = 0;
    for (auto _ : state) {
        TQRCode code;
        encoder.Encode(content, static_cast<int>(TQRCodeEncoding::ISO88591), level, code);
        width = code.Matrix()->Width();
        benchmark::DoNotOptimize(code.Matrix());
    }
    state.counters["modules"] = width;
}

void Zint(benchmark::State& state, TQrCase c) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_QRCODE;
        symbol->input_mode = DATA_MODE;
        symbol->option_1 = c.LevelL ? 1 : 2;
        const int error = ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(c.Text->data()),
                                          static_cast<int>(c.Text->size()));
        benchmark::DoNotOptimize(error);
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.counters["modules"] = symbol->width;
    ZBarcode_Delete(symbol);
}

void Qrencode(benchmark::State& state, TQrCase c) {
    int width = 0;
    for (auto _ : state) {
        QRcode* code =
            QRcode_encodeData(static_cast<int>(c.Text->size()), reinterpret_cast<const unsigned char*>(c.Text->data()),
                              0, c.LevelL ? QR_ECLEVEL_L : QR_ECLEVEL_M);
        width = code->width;
        benchmark::DoNotOptimize(code->data);
        QRcode_free(code);
    }
    state.counters["modules"] = width;
}

void ZXingWriter(benchmark::State& state, TQrCase c) {
    // Levels 0 to 8 of the writer: 1 reads as L, 4 as M (checked by the module counts).
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::ISO8859_1).setEccLevel(c.LevelL ? 1 : 4).setMargin(0);
    int width = 0;
    for (auto _ : state) {
        const ZXing::BitMatrix matrix = writer.encode(*c.Text, 0, 0);
        width = matrix.width();
        benchmark::DoNotOptimize(matrix);
    }
    state.counters["modules"] = width;
}

const TQrCase Bytes10M{&k10, false};
const TQrCase Bytes52M{&k52, false};
const TQrCase Version40L{&kLong, true};

}  // namespace

BENCHMARK_CAPTURE(Ours, Bytes10_M, Bytes10M);
BENCHMARK_CAPTURE(Zint, Bytes10_M, Bytes10M);
BENCHMARK_CAPTURE(Qrencode, Bytes10_M, Bytes10M);
BENCHMARK_CAPTURE(ZXingWriter, Bytes10_M, Bytes10M);
BENCHMARK_CAPTURE(Ours, Bytes52_M, Bytes52M);
BENCHMARK_CAPTURE(Zint, Bytes52_M, Bytes52M);
BENCHMARK_CAPTURE(Qrencode, Bytes52_M, Bytes52M);
BENCHMARK_CAPTURE(ZXingWriter, Bytes52_M, Bytes52M);
BENCHMARK_CAPTURE(Ours, Version40_L, Version40L);
BENCHMARK_CAPTURE(Zint, Version40_L, Version40L);
BENCHMARK_CAPTURE(Qrencode, Version40_L, Version40L);
BENCHMARK_CAPTURE(ZXingWriter, Version40_L, Version40L);
