/*
 * Encodes a QImage as a single-frame GIF89a with one global table of 256 colours. KZVWriteGif
 * reduces the picture to 8-bit indices with GifIndexed, writes the header, palette and optional
 * transparency block, and appends the pixel data that GifLzw packs through TGifBits. The whole
 * file is built in memory and written in one call, so a picture that is too large raises before
 * the device is touched.
 */
#include "component/kzv_vcl_gif.h"

#include "platform/exceptions.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <unordered_map>

namespace {

constexpr int kMinCodeSize = 8;
constexpr int kClear = 1 << kMinCodeSize;
constexpr int kEnd = kClear + 1;
constexpr int kMaxCodes = 4096;

// Codes packed from the low bit up, in sub-blocks of at most 255 bytes.
class TGifBits {
public:
    // Fewer than 8 bits wait between calls and a code has at most 12, so the 32-bit buffer cannot
    // overflow. Put(256, 9) sends byte 0 and keeps one bit of value 1; Put(5, 9) then makes 1 + (5
    // << 1) = 11, sends 0x0B and keeps two zero bits.
    void Put(int aCode, int aSize) {
        fBits |= uint32_t(aCode) << fCount;
        fCount += aSize;
        while (fCount >= 8) {
            Byte(uint8_t(fBits & 0xFF));
            fBits >>= 8;
            fCount -= 8;
        }
    }
    // The last bits are padded with zeros to a full byte, and a block of length 0 ends the data.
    // Call it once, after the last code.
    QByteArray Finish() {
        if (fCount > 0) Byte(uint8_t(fBits & 0xFF));
        Flush();
        fOut.append('\0');
        return fOut;
    }

private:
    void Byte(uint8_t b) {
        fBlock.append(char(b));
        if (fBlock.size() == 255) Flush();
    }
    void Flush() {
        // An empty block must not be written: its length byte of 0 would end the data early.
        if (fBlock.isEmpty()) return;
        fOut.append(char(fBlock.size()));
        fOut.append(fBlock);
        fBlock.clear();
    }
    uint32_t fBits = 0;
    int fCount = 0;
    QByteArray fBlock, fOut;
};

// Extends the current run while the dictionary knows it; otherwise sends the run's code and learns
// the run plus the new pixel. Four pixels of index 7 give 256, 7, 258, 7, 257, where 258 stands
// for the pair. A picture without pixels gives only the clear and end codes.
QByteArray GifLzw(const QImage& aIndexed) {
    TGifBits bits;
    std::unordered_map<uint32_t, int> dict;
    int next = kEnd + 1, size = kMinCodeSize + 1;
    bits.Put(kClear, size);
    int prefix = -1;
    for (int y = 0; y < aIndexed.height(); ++y) {
        const uchar* line = aIndexed.constScanLine(y);
        for (int x = 0; x < aIndexed.width(); ++x) {
            const int c = line[x];
            if (prefix < 0) {
                prefix = c;
                continue;
            }
            // A prefix stays below 4096 and a pixel below 256, so the shifted pair is unique.
            const uint32_t key = uint32_t(prefix) << 8 | uint32_t(c);
            if (const auto it = dict.find(key); it != dict.end()) {
                prefix = it->second;
                continue;
            }
            bits.Put(prefix, size);
            if (next < kMaxCodes) {
                dict.emplace(key, next++);
                // The width grows only once code 512, the first that needs 10 bits, has been
                // assigned. The decoder learns each entry one code later, so growing at 512
                // entries would put the two out of step.
                if (next > (1 << size) && size < 12) ++size;
            } else {
                // With the table full, the clear code goes out at the old width, and both sides
                // then start again at 9 bits.
                bits.Put(kClear, size);
                dict.clear();
                next = kEnd + 1;
                size = kMinCodeSize + 1;
            }
            prefix = c;
        }
    }
    if (prefix >= 0) bits.Put(prefix, size);
    bits.Put(kEnd, size);
    return bits.Finish();
}

void PutWord(QByteArray& aOut, int aValue) {
    aOut.append(char(aValue & 0xFF));
    aOut.append(char((aValue >> 8) & 0xFF));
}

// The picture's own colours when it has at most 256 (every fully transparent
// pixel counts as one); else Qt's palette, with a transparent entry when there is room.
QImage GifIndexed(const QImage& aImage) {
    QImage argb = aImage.convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> colours;
    for (int y = 0; y < argb.height() && colours.size() <= 256; ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0) line[x] = 0;
            if (!colours.contains(line[x])) {
                colours.append(line[x]);
                // This leaves only the row; the outer loop's condition ends the scan on the 257th
                // colour.
                if (colours.size() > 256) break;
            }
        }
    }
    if (colours.size() <= 256) return argb.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
    QImage indexed = argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (indexed.colorCount() >= 256 || !argb.hasAlphaChannel()) return indexed;
    const int clear = indexed.colorCount();
    indexed.setColorCount(clear + 1);
    indexed.setColor(clear, 0);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (line[x] == 0) indexed.setPixel(x, y, uint(clear));
    }
    return indexed;
}

}  // namespace

void KZVWriteGif(const QImage& aImage, QIODevice& aDevice) {
    // GIF stores width and height in 16 bits.
    if (aImage.width() > 0xFFFF || aImage.height() > 0xFFFF)
        throw Exception(QStringLiteral("The picture is too large for GIF"));
    const QImage indexed = GifIndexed(aImage);
    QList<QRgb> palette = indexed.colorTable();
    // The header announces 256 entries, so a shorter palette is filled with opaque black. The
    // search for the transparent index stops at the real colour count.
    palette.resize(256, 0xFF000000);
    int transparent = -1;
    for (int i = 0; i < indexed.colorCount(); ++i)
        if (qAlpha(palette[i]) == 0) transparent = i;
    QByteArray out("GIF89a");
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append(char(0xF7));  // global table of 256 colours, 8 bits per primary
    out.append('\0');        // background index
    out.append('\0');        // square pixels
    for (const QRgb rgb : palette) {
        out.append(char(qRed(rgb)));
        out.append(char(qGreen(rgb)));
        out.append(char(qBlue(rgb)));
    }
    if (transparent >= 0) {
        out.append("\x21\xF9\x04\x01", 4);  // graphic control: transparent index set
        PutWord(out, 0);
        out.append(char(transparent));
        out.append('\0');
    }
    out.append(',');
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, indexed.width());
    PutWord(out, indexed.height());
    out.append('\0');
    out.append(char(kMinCodeSize));
    out.append(GifLzw(indexed));
    out.append(';');
    if (aDevice.write(out) != out.size()) throw Exception(QStringLiteral("Cannot write the GIF picture"));
}
