/*
 * Checks the JPEG reader and writer with pictures made in the tests. Output of KZVWriteJpeg is
 * read by KZVReadJpeg and by Qt's decoder, and files made by Qt and by libjpeg go through
 * KZVReadJpeg. Compression loses detail, so colours are compared at chosen points within a
 * tolerance. Damaged input has to raise EInvalidGraphic with a message that tells the cause.
 */
#include "platform/jpeg.h"
#include "platform/picture.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

// Largest difference allowed per channel, on the scale of 0 to 255.
constexpr int kJpegTolerance = 12;
constexpr int kScreenDotsPerMetre = 3780;  // 96 dpi

QByteArray JpegBytes(const QImage& aImage, int aQuality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    KZVWriteJpeg(aImage, buffer, aQuality);
    return bytes;
}

// Left half red, right half blue.
QImage TwoColours() {
    // 30 is no multiple of the 8-pixel block, so the bottom blocks are padded and the reader has
    // to cut the padding off.
    QImage image(40, 30, QImage::Format_RGB32);
    image.setDotsPerMeterX(kScreenDotsPerMetre);
    image.setDotsPerMeterY(kScreenDotsPerMetre);
    image.fill(Qt::red);
    for (int y = 0; y < image.height(); ++y)
        for (int x = image.width() / 2; x < image.width(); ++x) image.setPixel(x, y, qRgb(0, 0, 255));
    return image;
}

void ExpectColourNear(const QImage& aImage, QPoint aAt, QRgb aExpected) {
    const QRgb got = aImage.pixel(aAt);
    EXPECT_NEAR(qRed(got), qRed(aExpected), kJpegTolerance) << aAt.x() << "," << aAt.y();
    EXPECT_NEAR(qGreen(got), qGreen(aExpected), kJpegTolerance) << aAt.x() << "," << aAt.y();
    EXPECT_NEAR(qBlue(got), qBlue(aExpected), kJpegTolerance) << aAt.x() << "," << aAt.y();
}

// The points lie outside the columns 16 to 31, the 16-pixel block that holds the edge at 20 and
// may blend both colours. A wrong size returns first, so no pixel outside the image is read.
void ExpectTwoColours(const QImage& aImage) {
    ASSERT_EQ(aImage.size(), QSize(40, 30));
    ExpectColourNear(aImage, {5, 15}, qRgb(255, 0, 0));
    ExpectColourNear(aImage, {34, 15}, qRgb(0, 0, 255));
}

// A CMYK file as Adobe writes it, inverted: (255, 0, 0, 255) is red.
QByteArray CmykJpeg() {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // Has to be set before jpeg_create_compress, which can already report errors; the standard
    // handler ends the process on a fatal one.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from null, libjpeg allocates the buffer and leaves it to the caller to free.
    // Pointer and size are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    // Derives its settings from in_color_space, so that field is filled in first.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    unsigned char row[8 * 4];
    for (int x = 0; x < 8; ++x) {
        unsigned char* p = row + 4 * x;
        // Inverted, 255 means no ink: no cyan, full magenta, full yellow, no black.
        p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the bytes, so the buffer can be freed before returning.
    const QByteArray bytes(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

}  // namespace

TEST(Jpeg, WrittenFileReadsBackHereAndThroughQt) {
    const QByteArray bytes = JpegBytes(TwoColours(), 95);
    ASSERT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    const QImage ours = KZVReadJpeg(bytes);
    ExpectTwoColours(ours);
    // 96 / 0.0254 is 3779.53, so a tolerance of 1 accepts either rounding.
    EXPECT_NEAR(ours.dotsPerMeterX(), kScreenDotsPerMetre, 1);
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    const QImage qts = reader.read();
    ExpectTwoColours(qts);
    EXPECT_NEAR(qts.dotsPerMeterY(), kScreenDotsPerMetre, 1);
}

TEST(Jpeg, QualityTradesSizeForFidelityWithinOneToAHundred) {
    // Noise compresses badly, which makes the effect of quality on size plain.
    QImage noise(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, y * 4));
    EXPECT_LT(JpegBytes(noise, 10).size(), JpegBytes(noise, 95).size());
    // Equal bytes show the clamping: 0 acts as 1, and 500 as 100.
    EXPECT_EQ(JpegBytes(noise, 0), JpegBytes(noise, 1));
    EXPECT_EQ(JpegBytes(noise, 500), JpegBytes(noise, 100));
}

TEST(Jpeg, GreyAndCmykFilesReadAsRgb) {
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(200);
    QByteArray greyBytes;
    QBuffer buffer(&greyBytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(grey.save(&buffer, "jpeg", 95));
    ExpectColourNear(KZVReadJpeg(greyBytes), {3, 3}, qRgb(200, 200, 200));
    ExpectColourNear(KZVReadJpeg(CmykJpeg()), {3, 3}, qRgb(255, 0, 0));
}

TEST(Jpeg, DamagedFilesRaiseBeforeAnyPixelIsAllocated) {
    QByteArray huge = JpegBytes(TwoColours(), 90);
    // FF C0 starts the baseline frame header: two marker bytes, two of length, one of precision,
    // then height and width with the high byte first, at offsets 5 to 8. EA 60 is 60000.
    const qsizetype sof = huge.indexOf("\xFF\xC0");
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0xEA), huge[sof + 6] = char(0x60);  // height 60000
    huge[sof + 7] = char(0xEA), huge[sof + 8] = char(0x60);  // width 60000
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Says;
    };
    // At four bytes a pixel the last case would need 14.4 GB, so it has to be refused from the
    // header.
    const Case cases[] = {
        {"empty", QByteArray(), "JPEG picture does not decode"},
        {"not a JPEG", QByteArray("GIF89a and more"), "Not a JPEG file"},
        {"start marker only", QByteArray("\xFF\xD8", 2), "JPEG picture does not decode"},
        {"60000 x 60000", huge, "60000 x 60000 pixels is too large"},
    };
    for (const Case& c : cases) {
        try {
            KZVReadJpeg(c.Bytes);
            ADD_FAILURE() << c.Name << " decoded";
        } catch (const EInvalidGraphic& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.Says))) << c.Name << ": " << e.Message().toStdString();
        }
    }
}
