/*
 * Reads JPEG bytes into a 32-bit image and writes an image as JPEG to a device, both through
 * libjpeg. The two public functions own the libjpeg state, the images and the buffers, while
 * Decode and Encode make the calls that may fail by a long jump. A failure comes back from them as
 * a return value, with its text in the shared error record. The public function then destroys the
 * libjpeg state first and throws afterwards.
 */
#include "platform/jpeg.h"

#include "platform/picture.h"

#include <QIODevice>
#include <QImage>
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace {

// 67,108,864 pixels, or 256 MiB at four bytes each; 8192 x 8192 is just allowed.
constexpr int64_t kMaxJpegPixels = int64_t{1} << 26;
// Dots per metre times this gives dots per inch: 3780 gives 96.
constexpr double kInchesPerMetre = 0.0254;

// libjpeg reports a fatal error by calling error_exit, which must not return:
// it jumps back to the call that set the jump buffer, with the message kept.
struct TJpegError {
    // Must stay the first member: JumpOnError casts libjpeg's pointer to it back to the whole
    // TJpegError.
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnError(j_common_ptr aInfo) {
    auto* error = reinterpret_cast<TJpegError*>(aInfo->err);
    aInfo->err->format_message(aInfo, error->Message);
    std::longjmp(error->Jump, 1);
}

enum class TJpegStep { jsDone, jsFailed, jsTooLarge };

// Warnings (a damaged stream that still decodes) are not shown.
void IgnoreMessage(j_common_ptr, int) {}

jpeg_error_mgr* ErrorManager(TJpegError& aError) {
    // Fills in the default handlers, so it has to run before the two below are replaced.
    jpeg_error_mgr* manager = jpeg_std_error(&aError.Manager);
    manager->error_exit = JumpOnError;
    manager->emit_message = IgnoreMessage;
    aError.Message[0] = '\0';
    return manager;
}

EInvalidGraphic JpegError(const char* aWhat, const TJpegError& aError) {
    return EInvalidGraphic(QStringLiteral("%1: %2").arg(QLatin1String(aWhat), QString::fromLocal8Bit(aError.Message)));
}

// Adobe writes CMYK inverted, which is what libjpeg hands over.
QRgb FromInvertedCmyk(const JSAMPLE* aPixel) {
    // Inverted, 255 means no ink, so colour and black multiply: 128 with black at 128 gives 64,
    // and black at 0 gives 0 whatever the colour.
    const int k = aPixel[3];
    return qRgb(aPixel[0] * k / 255, aPixel[1] * k / 255, aPixel[2] * k / 255);
}

// Everything libjpeg can leave by its jump runs here, where no local has a
// destructor: the image and the row buffer belong to the caller.
TJpegStep Decode(jpeg_decompress_struct& aInfo, TJpegError& aError, const QByteArray& aData, QImage& aImage,
                 QByteArray& aCmykRow) {
    // Set before the first libjpeg call, since creating the state can already fail and jump.
    if (setjmp(aError.Jump)) return TJpegStep::jsFailed;
    jpeg_create_decompress(&aInfo);
    jpeg_mem_src(&aInfo, reinterpret_cast<const unsigned char*>(aData.constData()),
                 static_cast<unsigned long>(aData.size()));
    jpeg_read_header(&aInfo, TRUE);
    // libjpeg turns YCCK into CMYK but neither into RGB, so these files take a detour through a
    // row buffer. The others are decoded straight into the image's own BGRX layout.
    const bool cmyk = aInfo.jpeg_color_space == JCS_CMYK || aInfo.jpeg_color_space == JCS_YCCK;
    aInfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
    // Makes the output size known before decompression starts, so the limit is checked before the
    // image is allocated.
    jpeg_calc_output_dimensions(&aInfo);
    if (int64_t{aInfo.output_width} * aInfo.output_height > kMaxJpegPixels) return TJpegStep::jsTooLarge;
    aImage = QImage(int(aInfo.output_width), int(aInfo.output_height), QImage::Format_RGB32);
    if (aImage.isNull()) return TJpegStep::jsTooLarge;
    if (cmyk) aCmykRow.resize(qsizetype{4} * aInfo.output_width);
    auto* cmykRow = reinterpret_cast<JSAMPLE*>(aCmykRow.data());
    jpeg_start_decompress(&aInfo);
    while (aInfo.output_scanline < aInfo.output_height) {
        // Kept because reading the row advances output_scanline, and the CMYK conversion below
        // still needs the row just read.
        const int y = int(aInfo.output_scanline);
        JSAMPROW row = cmyk ? cmykRow : aImage.scanLine(y);
        jpeg_read_scanlines(&aInfo, &row, 1);
        if (!cmyk) continue;
        auto* line = reinterpret_cast<QRgb*>(aImage.scanLine(y));
        for (JDIMENSION x = 0; x < aInfo.output_width; ++x) line[x] = FromInvertedCmyk(cmykRow + 4 * x);
    }
    jpeg_finish_decompress(&aInfo);
    return TJpegStep::jsDone;
}

// As Decode, for the writer; libjpeg allocates the file's bytes.
bool Encode(jpeg_compress_struct& aInfo, TJpegError& aError, const QImage& aSource, int aQuality,
            unsigned char** aBuffer, unsigned long* aSize) {
    if (setjmp(aError.Jump)) return false;
    jpeg_create_compress(&aInfo);
    jpeg_mem_dest(&aInfo, aBuffer, aSize);
    aInfo.image_width = JDIMENSION(aSource.width());
    aInfo.image_height = JDIMENSION(aSource.height());
    aInfo.input_components = 4;
    aInfo.in_color_space = JCS_EXT_BGRX;
    // Needs the input colour space set above, and resets quality and density, so those must follow
    // it.
    jpeg_set_defaults(&aInfo);
    jpeg_set_quality(&aInfo, std::clamp(aQuality, 1, 100), TRUE);
    aInfo.density_unit = 1;
    aInfo.X_density = UINT16(std::clamp(qRound(aSource.dotsPerMeterX() * kInchesPerMetre), 1, 65535));
    aInfo.Y_density = UINT16(std::clamp(qRound(aSource.dotsPerMeterY() * kInchesPerMetre), 1, 65535));
    jpeg_start_compress(&aInfo, TRUE);
    while (aInfo.next_scanline < aInfo.image_height) {
        // libjpeg's row type is not const, but the compressor only reads the row.
        auto* row = const_cast<JSAMPLE*>(aSource.constScanLine(int(aInfo.next_scanline)));
        jpeg_write_scanlines(&aInfo, &row, 1);
    }
    jpeg_finish_compress(&aInfo);
    return true;
}

}  // namespace

QImage KZVReadJpeg(const QByteArray& aData) {
    jpeg_decompress_struct info{};
    TJpegError error;
    info.err = ErrorManager(error);
    QImage image;
    QByteArray cmykRow;
    const TJpegStep step = Decode(info, error, aData, image, cmykRow);
    // Stays 0 x 0 if decoding failed before the size was known, because info starts zeroed.
    const QSize size(int(info.output_width), int(info.output_height));
    // Unit 1 is dots per inch and 2 dots per centimetre; with 0 the densities give only an aspect
    // ratio and are ignored. 72 per inch becomes 2835 per metre.
    if (step == TJpegStep::jsDone && (info.density_unit == 1 || info.density_unit == 2)) {
        const double perMetre = info.density_unit == 1 ? 1 / kInchesPerMetre : 100.0;
        if (info.X_density > 0) image.setDotsPerMeterX(qRound(info.X_density * perMetre));
        if (info.Y_density > 0) image.setDotsPerMeterY(qRound(info.Y_density * perMetre));
    }
    // info has no destructor, so this must come before the throws below.
    jpeg_destroy_decompress(&info);
    if (step == TJpegStep::jsFailed) throw JpegError("JPEG picture does not decode", error);
    if (step == TJpegStep::jsTooLarge)
        throw EInvalidGraphic(
            QStringLiteral("JPEG picture of %1 x %2 pixels is too large").arg(size.width()).arg(size.height()));
    return image;
}

void KZVWriteJpeg(const QImage& aImage, QIODevice& aDevice, int aQuality) {
    // Gives the four bytes per pixel that Encode declares to libjpeg.
    const QImage source = aImage.convertToFormat(QImage::Format_RGB32);
    if (source.isNull()) throw EInvalidGraphic(QStringLiteral("JPEG picture of no pixels"));
    jpeg_compress_struct info{};
    TJpegError error;
    info.err = ErrorManager(error);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool written = Encode(info, error, source, aQuality, &buffer, &size);
    jpeg_destroy_compress(&info);
    const qint64 put = written ? aDevice.write(reinterpret_cast<const char*>(buffer), qint64(size)) : 0;
    std::free(buffer);
    if (!written) throw JpegError("JPEG picture cannot be written", error);
    // A short write is an error too, though the device may already hold part of the file.
    if (put != qint64(size))
        throw EInvalidGraphic(QStringLiteral("JPEG picture cannot be written: %1").arg(aDevice.errorString()));
}
