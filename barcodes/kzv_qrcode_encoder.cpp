#include "barcodes/kzv_qrcode_encoder.h"

#include "barcodes/kzv_qrcode_blocks.h"
#include "barcodes/kzv_qrcode_mask.h"
#include "barcodes/kzv_qrcode_matrix.h"

#include <algorithm>

namespace KZVQRCode {

namespace {

constexpr int kAutomatic = static_cast<int>(TQRCodeEncoding::Automatic);
constexpr int kNumeric = static_cast<int>(TQRCodeEncoding::Numeric);
constexpr int kAlphanumeric = static_cast<int>(TQRCodeEncoding::Alphanumeric);
constexpr int kISO88591 = static_cast<int>(TQRCodeEncoding::ISO88591);
constexpr int kUTF8NoBOM = static_cast<int>(TQRCodeEncoding::UTF8NoBOM);
constexpr int kUTF8BOM = static_cast<int>(TQRCodeEncoding::UTF8BOM);

constexpr char kAlphanumericSet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

template <typename Pred>
bool AllOf(const QString& text, Pred pred) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), pred);
}

}  // namespace

int TEncoder::AlphanumericValue(char16_t c) {
    for (int i = 0; kAlphanumericSet[i]; ++i)
        if (kAlphanumericSet[i] == c) return i;
    return -1;
}

TMode TEncoder::SelectMode(const QString& content, int& encodeOptions) {
    if (encodeOptions == kNumeric) return TMode::qmNumeric;
    if (encodeOptions == kAlphanumeric) return TMode::qmAlphanumeric;
    if (encodeOptions != kAutomatic) return TMode::qmByte;
    if (AllOf(content, IsDigit)) return TMode::qmNumeric;
    if (AllOf(content, [](QChar c) { return AlphanumericValue(c.unicode()) >= 0; })) return TMode::qmAlphanumeric;
    encodeOptions = AllOf(content, [](QChar c) { return c.unicode() <= 0xFF; }) ? kISO88591 : kUTF8NoBOM;
    return TMode::qmByte;
}

QString TEncoder::FilterContent(const QString& content, TMode mode, int encodeOptions) {
    QString result;
    result.reserve(content.size());
    for (QChar c : content) {
        bool keep = false;
        if (mode == TMode::qmNumeric)
            keep = IsDigit(c);
        else if (mode == TMode::qmAlphanumeric)
            keep = AlphanumericValue(c.unicode()) >= 0;
        else if (encodeOptions == kISO88591)
            keep = c.unicode() <= 0xFF;
        else
            keep = encodeOptions == kUTF8NoBOM || encodeOptions == kUTF8BOM;
        if (keep) result += c;
    }
    return result;
}

QByteArray TEncoder::ByteModeBytes(const QString& text, int encodeOptions) {
    if (encodeOptions == kISO88591) return text.toLatin1();
    if (encodeOptions == kUTF8NoBOM) return QByteArray(kUtf8Bom) + text.toUtf8();
    if (encodeOptions == kUTF8BOM) return text.toUtf8();
    return {};
}

void TEncoder::AppendAlphanumericBytes(const QString& text, TBitArray& bits) {
    for (qsizetype i = 0; i < text.size(); i += 2) {
        const int first = AlphanumericValue(text[i].unicode());
        if (first < 0) {
            fEncoderError = true;
            return;
        }
        if (i + 1 == text.size()) {
            bits.AppendBits(first, 6);
            return;
        }
        const int second = AlphanumericValue(text[i + 1].unicode());
        if (second < 0) {
            fEncoderError = true;
            return;
        }
        bits.AppendBits(45 * first + second, 11);
    }
}

// Segment data: ISO/IEC 18004 7.4.3 to 7.4.5.
void TEncoder::AppendBytes(const QString& text, TMode mode, int encodeOptions, TBitArray& bits) {
    if (mode == TMode::qmNumeric) {
        for (qsizetype i = 0; i < text.size(); i += 3) {
            const qsizetype digits = std::min<qsizetype>(3, text.size() - i);
            const int value = text.mid(i, digits).toInt();
            bits.AppendBits(value, digits == 3 ? 10 : digits == 2 ? 7 : 4);
        }
    } else if (mode == TMode::qmAlphanumeric) {
        AppendAlphanumericBytes(text, bits);
    } else {
        for (char byte : ByteModeBytes(text, encodeOptions)) bits.AppendBits(static_cast<uint8_t>(byte), 8);
    }
}

void TEncoder::AppendLengthInfo(int numLetters, int version, TMode mode, TBitArray& bits) {
    const int width = CharacterCountBits(mode, version);
    if (numLetters >= (1 << width)) {
        fEncoderError = true;
        return;
    }
    bits.AppendBits(numLetters, width);
}

// Terminator and pad codewords: ISO/IEC 18004 7.4.9 and 7.4.10.
void TEncoder::PadToCapacity(int numDataBytes, TBitArray& bits) {
    const int capacity = 8 * numDataBytes;
    if (bits.GetSize() > capacity) {
        fEncoderError = true;
        return;
    }
    for (int i = 0; i < 4 && bits.GetSize() < capacity; ++i) bits.AppendBit(false);
    while (bits.GetSize() % 8 != 0) bits.AppendBit(false);
    for (bool first = true; bits.GetSize() < capacity; first = !first) bits.AppendBits(first ? 0xEC : 0x11, 8);
    if (bits.GetSize() != capacity) fEncoderError = true;
}

TCodewords TEncoder::MakeCodewords(const QString& content, int encodeOptions, const TErrorCorrectionLevel& ecLevel) {
    fEncoderError = false;
    TCodewords result;
    result.Mode = SelectMode(content, encodeOptions);
    const QString encoded = FilterContent(content, result.Mode, encodeOptions);
    TBitArray dataBits;
    AppendBytes(encoded, result.Mode, encodeOptions, dataBits);
    TBitArray headerBits;
    headerBits.AppendBits(ModeBits(result.Mode), 4);

    const int payloadBits = headerBits.GetSize() + dataBits.GetSize();
    const auto provisional = TVersion::ChooseVersion(CharacterCountBits(result.Mode, 1) + payloadBits, ecLevel);
    if (provisional)
        result.Version = TVersion::ChooseVersion(
            CharacterCountBits(result.Mode, provisional->VersionNumber()) + payloadBits, ecLevel);
    if (!result.Version) {
        fEncoderError = true;
        return result;
    }
    const int version = result.Version->VersionNumber();

    TBitArray headerAndData(payloadBits + CharacterCountBits(result.Mode, version));
    headerAndData.AppendBitArray(headerBits);
    const int numLetters = result.Mode == TMode::qmByte ? dataBits.GetSize() / 8 : static_cast<int>(encoded.size());
    AppendLengthInfo(numLetters, version, result.Mode, headerAndData);
    headerAndData.AppendBitArray(dataBits);

    const TECBlocks& ecBlocks = result.Version->GetECBlocksForLevel(ecLevel);
    const int numTotalBytes = result.Version->GetTotalCodewords();
    const int numDataBytes = numTotalBytes - ecBlocks.GetTotalECCodewords();
    PadToCapacity(numDataBytes, headerAndData);
    result.Bits = TBitArray(8 * numTotalBytes);
    if (!InterleaveBlocks(headerAndData, numTotalBytes, numDataBytes, ecBlocks.GetNumBlocks(), result.Bits))
        fEncoderError = true;
    return result;
}

void TEncoder::Encode(const QString& content, int encodeOptions, const TErrorCorrectionLevel& ecLevel,
                      TQRCode& qrCode) {
    const TCodewords codewords = MakeCodewords(content, encodeOptions, ecLevel);
    if (!codewords.Version) {
        // No symbol: nothing of the previous one may stay beside the missing matrix.
        qrCode = TQRCode();
        return;
    }
    const int version = codewords.Version->VersionNumber();
    qrCode.SetECLevel(ecLevel);
    qrCode.SetMode(codewords.Mode);
    qrCode.SetVersion(version);

    const int dimension = codewords.Version->GetDimensionForVersion();
    // The mask trials work in the matrix that the build then starts afresh.
    auto matrix = std::make_unique<TByteMatrix>(dimension, dimension);
    qrCode.SetMaskPattern(SelectMask(codewords.Bits, ecLevel, version, *matrix));
    TMatrixUtil().BuildMatrix(codewords.Bits, *qrCode.ECLevel(), version, qrCode.MaskPattern(), *matrix);
    qrCode.SetMatrix(std::move(matrix));
}

}  // namespace KZVQRCode
