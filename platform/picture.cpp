/*
 * Keeps one picture as its encoded bytes together with its kind, its size in pixels and, for the
 * kinds decoded here, the image. LoadFromFile takes the kind from the file extension and passes
 * the bytes to LoadFromData, which sets the fields only once decoding or the header check has
 * succeeded, so a failed load leaves the previous picture in place. Metafiles are not decoded:
 * their size comes from the header and the image stays null. SaveToStream writes the kept bytes
 * unchanged, while BitmapFile gives a BMP for whatever is held, blank if need be.
 */
#include "platform/picture.h"

#include "platform/binary_stream.h"
#include "platform/jpeg.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>

namespace {

// Covers the farthest field GraphicClassOf reads, four bytes at offset 40.
constexpr qsizetype kSniffBytes = 44;
constexpr qint64 kBitmapHeaderBytes = 14;
constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr int32_t kScreenDpi = 96;
constexpr int32_t kHundredthsPerInch = 2540;
// The most pixels a metafile's header may claim: its bitmap form (a white
// rendering) stays below 48 MB.
constexpr int64_t kMaxMetafilePixels = int64_t{1} << 24;

// Null for JPEG, metafiles and pkNone, which LoadFromData handles in branches of their own.
const char* FormatOf(TPictureKind aKind) {
    switch (aKind) {
        case TPictureKind::pkBitmap: return "bmp";
        case TPictureKind::pkGif: return "gif";
        case TPictureKind::pkPng: return "png";
        case TPictureKind::pkIcon: return "ico";
        default: return nullptr;
    }
}

// Reads up to four bytes, lowest first: "BM" (42 4D) gives 0x4D42. A field that runs past the end
// reads as 0, so short data yields zero sizes instead of an error.
uint32_t Le(const QByteArray& aBytes, qsizetype aAt, int aSize) {
    if (aAt + aSize > aBytes.size()) return 0;
    uint32_t value = 0;
    for (int i = 0; i < aSize; ++i) value |= uint32_t(uint8_t(aBytes[aAt + i])) << (8 * i);
    return value;
}

int32_t Signed(const QByteArray& aBytes, qsizetype aAt, int aSize) {
    const uint32_t value = Le(aBytes, aAt, aSize);
    // A two-byte value needs its sign extended: FF FF is -1, not 65535.
    return aSize == 2 ? int32_t(int16_t(uint16_t(value))) : int32_t(value);
}

int32_t Span(int32_t aLow, int32_t aHigh, int64_t aPerInch) {
    if (aPerInch <= 0) return 0;
    // Widened to 64 bits before subtracting, as the bounds may lie at opposite ends of the int32_t
    // range. Bounds 0 to 2880 at 1440 units per inch give 192 pixels; reversed bounds give 0.
    const int64_t span = (int64_t{aHigh} - aLow) * kScreenDpi / aPerInch;
    return int32_t(std::clamp<int64_t>(span, 0, INT32_MAX));
}

// Placeable WMF: bounds in units of its inch; EMF: frame in hundredths of a millimetre.
QSize MetafileSize(const QByteArray& aData, TPictureKind aKind) {
    // The placeable header holds signed 16-bit left, top, right and bottom from offset 6 and its
    // units per inch at 14. The EMF frame is four signed 32-bit values from offset 24.
    if (aKind == TPictureKind::pkMetafile) {
        const int64_t inch = Le(aData, 14, 2);
        return {Span(Signed(aData, 6, 2), Signed(aData, 10, 2), inch),
                Span(Signed(aData, 8, 2), Signed(aData, 12, 2), inch)};
    }
    return {Span(Signed(aData, 24, 4), Signed(aData, 32, 4), kHundredthsPerInch),
            Span(Signed(aData, 28, 4), Signed(aData, 36, 4), kHundredthsPerInch)};
}

// A BMP file of 0 x 0 pixels: the file header and an information header.
QByteArray EmptyBitmap() {
    QByteArray bytes;
    const auto put = [&bytes](uint32_t aValue, int aSize) {
        for (int i = 0; i < aSize; ++i) bytes.append(char((aValue >> (8 * i)) & 0xFF));
    };
    bytes.append("BM");
    // 14 bytes of file header and 40 of information header make 54. With no pixels, that is both
    // the file size and the pixel offset.
    put(54, 4), put(0, 4), put(54, 4);            // size, reserved, pixel offset
    put(40, 4), put(0, 4), put(0, 4), put(1, 2);  // header size, width, height, planes
    put(24, 2), put(0, 4), put(0, 4), put(0, 4);  // bits, compression, image size, x resolution
    put(0, 4), put(0, 4), put(0, 4);              // y resolution, colours used, important
    return bytes;
}

QByteArray Encoded(const QImage& aImage, const char* aFormat) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, aFormat);
    if (!writer.write(aImage))
        throw EInvalidGraphic(QStringLiteral("Picture cannot be written: %1").arg(writer.errorString()));
    return bytes;
}

}  // namespace

TPictureKind TPicture::KindOfFile(const QString& aFileName) {
    // Only the part after the last dot counts, in either case; the content is not looked at.
    const QString suffix = QFileInfo(aFileName).suffix().toLower();
    if (suffix == u"bmp") return TPictureKind::pkBitmap;
    if (suffix == u"jpg" || suffix == u"jpeg") return TPictureKind::pkJpeg;
    if (suffix == u"gif") return TPictureKind::pkGif;
    if (suffix == u"png") return TPictureKind::pkPng;
    if (suffix == u"wmf") return TPictureKind::pkMetafile;
    if (suffix == u"emf") return TPictureKind::pkEnhMetafile;
    if (suffix == u"ico") return TPictureKind::pkIcon;
    return TPictureKind::pkNone;
}

TPictureKind TPicture::GraphicClassOf(const QByteArray& aBytes) {
    if (aBytes.size() < kSniffBytes) return TPictureKind::pkNone;
    // Words are read lowest byte first, so the constants below look swapped: a JPEG's FF D8
    // compares as 0xD8FF.
    const uint32_t w0 = Le(aBytes, 0, 2), w1 = Le(aBytes, 2, 2), d0 = Le(aBytes, 0, 4);
    if (w0 == 0x4D42) return TPictureKind::pkBitmap;
    if ((w0 == 0x4949 && w1 == 42) || (w0 == 0x4D4D && w1 == 0x2A00)) return TPictureKind::pkNone;  // TIFF
    if (w0 == 0xD8FF) return TPictureKind::pkJpeg;
    if (aBytes.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1A\n"))) return TPictureKind::pkPng;
    if (d0 == kPlaceableKey) return TPictureKind::pkMetafile;
    // The leading 1 alone is too weak a sign, so the signature at offset 40 must match too.
    if (d0 == 1 && Le(aBytes, 40, 4) == kEmfSignature) return TPictureKind::pkEnhMetafile;
    if (aBytes.startsWith("GIF")) return TPictureKind::pkGif;
    // Must stay last: it rests on a single 16-bit word, which data of another kind may hold by
    // chance.
    if (w1 == 1) return TPictureKind::pkIcon;
    return TPictureKind::pkNone;
}

QByteArray TPicture::ReadBitmapFile(TBinaryReader& aReader) {
    const qint64 start = aReader.Position();
    const QByteArray header = aReader.ReadBytes(kBitmapHeaderBytes);
    if (header[0] != 'B' || header[1] != 'M') throw EReadError(QStringLiteral("Header picture is not a bitmap"));
    const uint32_t size = Le(header, 2, 4);
    // Remaining is taken after the header was read, hence the subtraction: a size of 100 needs 86
    // more bytes. Checked before the size is used to read.
    if (size < kBitmapHeaderBytes || int64_t{size} - kBitmapHeaderBytes > aReader.Remaining())
        throw EReadError(QStringLiteral("Header picture of %1 bytes exceeds the file").arg(size));
    // Goes back so that the result includes the header and the reader ends just behind the bitmap.
    aReader.Seek(start);
    return aReader.ReadBytes(size);
}

void TPicture::LoadFromFile(const QString& aFileName) {
    // The extension is judged first, so a file of unknown kind is not even opened.
    const TPictureKind kind = KindOfFile(aFileName);
    if (kind == TPictureKind::pkNone)
        throw EInvalidGraphic(QStringLiteral("Unknown picture file extension: %1").arg(aFileName));
    QFile file(aFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("Cannot open picture file %1").arg(aFileName));
    LoadFromData(file.readAll(), kind);
}

void TPicture::LoadFromData(const QByteArray& aData, TPictureKind aKind) {
    // Decoded into locals; the fields are assigned together at the end, after everything that may
    // throw.
    QImage image;
    QSize size;
    if (aKind == TPictureKind::pkJpeg) {
        image = KZVReadJpeg(aData);
        size = image.size();
    } else if (const char* format = FormatOf(aKind)) {
        // QBuffer wants a non-const array. The copy shares its data with aData, and reading does
        // not detach it.
        QByteArray bytes = aData;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, format);
        image = reader.read();
        if (image.isNull())
            throw EInvalidGraphic(QStringLiteral("Picture data do not decode: %1").arg(reader.errorString()));
        size = image.size();
    } else if (aKind == TPictureKind::pkNone) {
        throw EInvalidGraphic(QStringLiteral("Picture of no kind"));
    } else {
        size = MetafileSize(aData, aKind);
        // Multiplied in 64 bits, since two large int sides would overflow. 4096 x 4096 is exactly
        // the limit and passes.
        if (int64_t{size.width()} * size.height() > kMaxMetafilePixels)
            throw EInvalidGraphic(
                QStringLiteral("Metafile header claims %1 x %2 pixels").arg(size.width()).arg(size.height()));
    }
    fKind = aKind;
    fData = aData;
    fSize = size;
    fImage = image;
}

void TPicture::LoadFromImage(const QImage& aImage) {
    if (aImage.isNull()) throw EInvalidGraphic(QStringLiteral("Picture of no pixels"));
    // Encoded may throw, so it runs before any field changes.
    fData = Encoded(aImage, "bmp");
    fKind = TPictureKind::pkBitmap;
    fSize = aImage.size();
    fImage = aImage;
}

void TPicture::SaveToStream(QIODevice& aStream) const {
    // A short write counts as a failure, as does the -1 that write returns on error.
    if (aStream.write(fData) != fData.size())
        throw EInvalidGraphic(QStringLiteral("Picture cannot be written: %1").arg(aStream.errorString()));
}

void TPicture::LoadFromBitmapFile(const QByteArray& aBytes) {
    // Width and height in the BMP information header. The file from EmptyBitmap has 0 in both and
    // so clears the picture instead of reaching the decoder; data too short to hold these fields
    // does the same.
    if (Signed(aBytes, 18, 4) == 0 || Signed(aBytes, 22, 4) == 0) {
        Clear();
        return;
    }
    LoadFromData(aBytes, TPictureKind::pkBitmap);
}

QByteArray TPicture::BitmapFile() const {
    if (Empty()) return EmptyBitmap();
    // A bitmap is returned byte for byte, with no new encoding.
    if (fKind == TPictureKind::pkBitmap) return fData;
    // RGB32 has no alpha channel, so transparency is not carried into the BMP.
    if (!fImage.isNull()) return Encoded(fImage.convertToFormat(QImage::Format_RGB32), "bmp");
    // Reached by metafiles, which have a size but no image. A side of 0 would make a null QImage
    // that cannot be written, so at least one pixel is used.
    QImage blank(fSize.isEmpty() ? QSize(1, 1) : fSize, QImage::Format_RGB32);
    // A new QImage has uninitialised pixels.
    blank.fill(Qt::white);
    return Encoded(blank, "bmp");
}
