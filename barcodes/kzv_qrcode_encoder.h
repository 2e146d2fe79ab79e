#pragma once

#include "barcodes/kzv_qrcode.h"
#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_version.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace KZVQRCode {

// The codewords of one symbol before placement.
struct TCodewords {
    TMode Mode = TMode::qmTerminator;
    std::unique_ptr<TVersion> Version;  // null when no version holds the data
    TBitArray Bits;                     // data and EC codewords, interleaved
};

// QR Code model 2 encoder: one segment, no ECI. Keeps only its error flag between calls.
class TEncoder {
public:
    bool EncoderError() const { return fEncoderError; }

    // Encodes content with an option (ordinal of TQRCodeEncoding) into qrCode. When the data fit no
    // version, EncoderError is set and qrCode is left empty, as newly made.
    void Encode(const QString& content, int encodeOptions, const TErrorCorrectionLevel& ecLevel, TQRCode& qrCode);
    // The mode, version and final codewords of content; clears EncoderError first.
    TCodewords MakeCodewords(const QString& content, int encodeOptions, const TErrorCorrectionLevel& ecLevel);

    // Mode for the option; Automatic rewrites the option to the byte encoding it picks.
    static TMode SelectMode(const QString& content, int& encodeOptions);
    // The characters of content that the mode and option can carry.
    static QString FilterContent(const QString& content, TMode mode, int encodeOptions);
    // Bytes of a byte-mode segment for the option.
    static QByteArray ByteModeBytes(const QString& text, int encodeOptions);
    // Value in the 45-character set (ISO/IEC 18004 table 5), -1 outside it.
    static int AlphanumericValue(char16_t c);

private:
    void AppendBytes(const QString& text, TMode mode, int encodeOptions, TBitArray& bits);
    void AppendAlphanumericBytes(const QString& text, TBitArray& bits);
    void AppendLengthInfo(int numLetters, int version, TMode mode, TBitArray& bits);
    void PadToCapacity(int numDataBytes, TBitArray& bits);

    bool fEncoderError = false;
};

}  // namespace KZVQRCode
