/*
 * Turns fuzz bytes into calls of four barcode encoders and checks what each produces. The first
 * byte picks the encoder, the option bytes are reduced by modulo or bit tests to its parameters,
 * and the rest is the text. An encoder may refuse a text; what counts is that a refusal is
 * consistent and that an accepted symbol has a plausible size and contents. FuzzCheck ends the
 * process when such a property fails.
 */
#include "barcodes/kzv_barcode.h"
#include "barcodes/kzv_datamatrix.h"
#include "barcodes/kzv_pdf417_fields.h"
#include "barcodes/kzv_qrcode.h"
#include "barcodes/kzv_qrcode_encoder.h"
#include "fuzz/fuzz_check.h"
#include "platform/exceptions.h"

namespace {

// A text that the validation accepts is prepared and drawn without an error.
void Linear(uint8_t aType, uint8_t aFlags, const QByteArray& aText) {
    // Modulo the last enumerator plus one maps the byte to 0 up to btPOSTNET.
    const auto type = static_cast<TKZVBarType>(aType % (static_cast<int>(TKZVBarType::btPOSTNET) + 1));
    // Independent bits, with bit 8 read further down: flags 5 mean check sum and polyText without
    // ignoreParentheses.
    const bool checkSum = aFlags & 1, ignoreParentheses = aFlags & 2, polyText = aFlags & 4;
    const bool valid = TBarcode::IsValidCode(aText, type, checkSum, ignoreParentheses);
    try {
        QByteArray digitCtrl;
        TKZV128AutoType auto128 = TKZV128AutoType::at128None;
        const QByteArray prepared =
            TBarcode::PrepareBarcode(aText, type, checkSum, ignoreParentheses, polyText, digitCtrl, auto128);
        TBarcode::FillBarPattern(prepared, type, auto128, aFlags & 8, checkSum);
    } catch (const Exception& e) {
        // Checked in one direction only: a refused text may raise or pass, but an accepted one
        // must not raise.
        FuzzCheck(!valid, "a valid text raises on preparing or drawing", aText, e.Message().toUtf8());
    }
}

// An encoded symbol has a size in range, its length in word 0 and only valid code words.
void Pdf417(uint8_t aLevel, uint8_t aCols, uint8_t aRows, const QByteArray& aText) {
    TPdf417Fields f;
    f.FDCode = aText;
    // One byte gives both level and variant: 0x83 is 131, so level 1, and its top bit selects
    // pvLegacy.
    f.FCorrecLevel = static_cast<TKZVPdf417CorrectionLevel>(aLevel % 10);
    // Both 0 and the maximum itself can come out, for columns as for rows.
    f.FCols = static_cast<int16_t>(aCols % (TPDF417::kMaxColumns + 1));
    f.FRows = static_cast<int16_t>(aRows % (TPDF417::kMaxRows + 1));
    try {
        if (!EncodePdf417(f, aLevel & 0x80 ? TPdf417Variant::pvLegacy : TPdf417Variant::pvCurrent)) return;
    } catch (const Exception&) {
        FuzzCheck(f.FXCount == 0 && f.FYCount == 0, "a failed PDF417 encoding leaves a symbol size");
        return;
    }
    // Word 0 counts the data words including itself: 3 columns by 10 rows with 8 error words must
    // give 30 - 8 = 22.
    FuzzCheck(
        f.FXCount >= 1 && f.FXCount <= TPDF417::kMaxColumns && f.FYCount >= TPDF417::kMinRows &&
            f.FYCount <= TPDF417::kMaxRows && f.FCodeWords[0] == f.FXCount * f.FYCount - f.FNumErrorCWords,
        "PDF417 symbol size out of range", aText,
        QStringLiteral("%1 x %2 (asked %3 x %4)").arg(f.FXCount).arg(f.FYCount).arg(f.FCols).arg(f.FRows).toUtf8());
    // Runs over the error correction words too. PDF417 works modulo 929, so 928 is the largest
    // code word.
    for (int i = 0; i < f.FXCount * f.FYCount; ++i)
        FuzzCheck(f.FCodeWords[static_cast<size_t>(i)] <= 928, "PDF417 code word out of range", aText);
}

void DataMatrix(uint8_t aSize, uint8_t aShape, const QByteArray& aText) {
    const std::vector<uint8_t> data(aText.begin(), aText.end());
    int16_t rows = 0, cols = 0;
    std::vector<uint8_t> matrix;
    try {
        KZVDataMatrixEncode(data, static_cast<TECC200Size>(aSize % (static_cast<int>(TECC200Size::ecc200_16x48) + 1)),
                            aShape & 1 ? TECC200Shape::ecc200_Rectangle : TECC200Shape::ecc200_Square, rows, cols,
                            matrix);
    } catch (const Exception&) {
        // The outputs start empty and zero, so anything written before the exception shows up
        // here.
        FuzzCheck(matrix.empty() && rows == 0 && cols == 0, "a failed Data Matrix encoding changes its outputs");
        return;
    }
    // The lower bounds differ because rectangular symbols start at 8 rows, square ones at 10 by
    // 10.
    FuzzCheck(rows >= 8 && cols >= 10 && matrix.size() == static_cast<size_t>(rows) * static_cast<size_t>(cols),
              "Data Matrix size does not match its modules", aText);
}

void Qr(uint8_t aOptions, uint8_t aLevel, const QByteArray& aText) {
    using namespace KZVQRCode;
    TErrorCorrectionLevel level;
    level.SetBits(aLevel % 4);
    TQRCode code;
    TEncoder encoder;
    encoder.Encode(QString::fromUtf8(aText), aOptions % 6, level, code);
    // This encoder reports a refusal by a flag, so there is no exception to catch.
    if (encoder.EncoderError()) return;
    const TByteMatrix* matrix = code.Matrix();
    // Each version adds 4 modules a side: version 1 has 21, version 40 has 177.
    FuzzCheck(matrix && code.Version() >= 1 && code.Version() <= 40 && matrix->Width() == 17 + 4 * code.Version() &&
                  matrix->Height() == matrix->Width(),
              "QR symbol size does not match its version", aText);
    // The values are dropped; reading each module lets the code record a bad one, which
    // QRCodeError then reports.
    for (int y = 0; y < matrix->Height(); ++y)
        for (int x = 0; x < matrix->Width(); ++x) code.At(x, y);
    FuzzCheck(!code.QRCodeError(), "QR symbol has a module that is neither dark nor light", aText);
}

}  // namespace

// Input: the symbology byte, three option bytes, then the text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    // Four bytes are the header, so a text may be empty. Only PDF417 uses the fourth.
    if (aSize < 4) return 0;
    const QByteArray text(reinterpret_cast<const char*>(aData + 4), static_cast<qsizetype>(aSize - 4));
    switch (aData[0] % 4) {
        case 0: Linear(aData[1], aData[2], text); break;
        case 1: Pdf417(aData[1], aData[2], aData[3], text); break;
        case 2: DataMatrix(aData[1], aData[2], text); break;
        case 3: Qr(aData[1], aData[2], text); break;
    }
    return 0;
}
