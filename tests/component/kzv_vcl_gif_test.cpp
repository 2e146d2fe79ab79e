/*
 * Writes small pictures as GIF into memory and lets Qt decode them, so the writer is checked
 * against an independent reader. Opaque pictures of up to 256 colours must return exactly and
 * transparent pixels must stay clear. A last test checks the limits of the export settings.
 */
#include "component/kzv_vcl_export_job.h"
#include "component/kzv_vcl_gif.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Noise of few colours fills the code table many times over, so the writer must reset it.
TEST(GifWriter, QtReadsBackEveryPixelOfAFewColourPicture) {
    struct Case {
        QSize Size;
        int Colours;
    };
    for (const Case& c : {Case{{1, 1}, 1}, Case{{300, 200}, 16}, Case{{97, 61}, 256}}) {
        QImage image(c.Size, QImage::Format_RGB32);
        // The fixed seed makes the noise the same in every run, and the unsigned arithmetic wraps
        // without undefined behaviour.
        uint32_t seed = 12345;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                const int k = int((seed >> 16) % uint32_t(c.Colours));
                // Blue is 255 - k, so different k give different colours and 256 of them fill a
                // whole GIF colour table.
                image.setPixel(x, y, qRgb(k * 7 % 256, k * 13 % 256, 255 - k));
            }
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        KZVWriteGif(image, buffer);
        const QImage back = QImage::fromData(buffer.data(), "GIF").convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(back, image) << c.Colours;
    }
}

TEST(GifWriter, FullyTransparentPixelsStayTransparent) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // A clear pixel has black colour values too, so the writer must tell this opaque black from it
    // by alpha.
    image.setPixel(3, 4, qRgb(0, 0, 0));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    KZVWriteGif(image, buffer);
    const QImage back = QImage::fromData(buffer.data(), "GIF").convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
    EXPECT_EQ(back.pixel(3, 4), qRgb(0, 0, 0));
}

TEST(ExportSettings, ScaleAndQualityAreKeptInRange) {
    struct Case {
        float Scale, ExpectedScale;
        int32_t Quality, ExpectedQuality;
    };
    for (const Case& c :
         {Case{0.1f, 0.2f, 0, 1}, Case{7, 5, 300, 100}, Case{std::nanf(""), 0.2f, 80, 80}, Case{1.5f, 1.5f, -4, 1}}) {
        TKZVExportSettings s;
        s.Scale = c.Scale;
        s.Quality = c.Quality;
        const TKZVExportSettings clamped = KZVClampedExport(s);
        EXPECT_EQ(clamped.Scale, c.ExpectedScale);
        EXPECT_EQ(clamped.Quality, c.ExpectedQuality);
    }
}

}  // namespace
