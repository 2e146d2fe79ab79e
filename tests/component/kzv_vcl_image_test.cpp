/*
 * Loads small generated pictures into image items and checks how they are scaled, filtered,
 * cropped, turned, bound to records and stored. Drawn paints an item onto a real transparent
 * image, so tests can look at pixels, while Render records the drawing entries where it matters
 * just whether and which picture is drawn. Screen and paper go through separate methods, so many
 * tests run both.
 */
#include "component/kzv_vcl_image.h"
#include "platform/device_painter_qt.h"
#include "tests/component/renderer_fixture.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <thread>

namespace {

// Image items load encoded bytes, so a generated picture is packed as PNG, which keeps colours and
// alpha exactly.
QByteArray Png(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return bytes;
}

// A picture of one colour with a red top-left pixel.
QImage Picture(int aWidth, int aHeight, QRgb aColor = qRgb(0, 0, 255)) {
    QImage picture(aWidth, aHeight, QImage::Format_ARGB32);
    picture.fill(aColor);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    return picture;
}

// Images from (0, 0) to (10, 10) mm: 100 x 100 pixels on a transparent image.
class ImageRenderer : public RendererTest {
protected:
    // The picture and frame are set before CalcSize, so the item is measured with both.
    TKZVImage& Image(const QImage& aPicture, TKZVFrame aFrame = TKZVFrame::pfNone) {
        auto& image = *label.NewItem<TKZVImage>(false);
        image.SetBase(1, 0, 0);
        image.SetBase(2, 10000, 10000);
        image.LoadStream(Png(aPicture));
        image.SetFrame(aFrame);
        image.SetPenWidth(0);
        image.CalcSize(0);
        return image;
    }
    // Target, painter and context are local to the call, which lets two threads draw one item at
    // the same time. Both device pointers are redirected from the recorder to the real painter.
    // The painter ends before the image is returned, so nothing is still painting on it.
    QImage Drawn(TKZVImage& aImage, bool aPrint, TKZVDrawState aState = TKZVDrawState::dsPDF) {
        QImage target(100, 100, QImage::Format_ARGB32);
        target.fill(Qt::transparent);
        QPainter painter(&target);
        TQtDevicePainter device(painter, measurer);
        TKZVDraw context;
        SetUpRecordingDraw(context, rec, 254, aState);
        context.kC = context.aG = &device;
        aPrint ? aImage.Print(context) : aImage.Draw(context);
        painter.end();
        return target;
    }
};

TEST_F(ImageRenderer, AWidePictureFillsItsBoxOrKeepsItsAspect) {
    TKZVImage& image = Image(Picture(400, 200));
    image.SetImageAlign(TKZVImgAlign::iaCenter);
    for (bool print : {false, true}) {
        SCOPED_TRACE(print);
        // The 2 to 1 picture fits the width of 100 and gets a height of 50. Centred, it covers
        // rows 25 to 75, so rows 20 and 80 are clear and 30 and 70 are blue.
        image.SetAspectRatio(true);
        QImage drawn = Drawn(image, print);
        // 100 x 50, 25 pixels from the top.
        EXPECT_EQ(qAlpha(drawn.pixel(50, 20)), 0);
        EXPECT_EQ(drawn.pixel(50, 30), qRgb(0, 0, 255));
        EXPECT_EQ(drawn.pixel(50, 70), qRgb(0, 0, 255));
        EXPECT_EQ(qAlpha(drawn.pixel(50, 80)), 0);
        image.SetAspectRatio(false);
        drawn = Drawn(image, print);
        // Without the aspect ratio the picture is stretched, so rows close to both edges are
        // covered too.
        EXPECT_EQ(drawn.pixel(50, 2), qRgb(0, 0, 255));
        EXPECT_EQ(drawn.pixel(50, 97), qRgb(0, 0, 255));
    }
}

TEST_F(ImageRenderer, AnEmptyPictureDrawsNothingNotEvenItsFrame) {
    auto& image = *label.NewItem<TKZVImage>(false);
    image.SetBase(1, 0, 0);
    image.SetBase(2, 10000, 10000);
    // Bytes that cannot be decoded leave the item without a picture. The frame is requested all
    // the same, to show that it depends on the picture.
    image.LoadStream("not a picture");
    image.SetFrame(TKZVFrame::pfRectangle);
    image.CalcSize(0);
    for (bool print : {false, true}) {
        Render(image, print);
        EXPECT_TRUE(rec.Entries().empty());
    }
}

TEST_F(ImageRenderer, GreyUsesTheLuminanceOnTheScreenAndThePrinterWeightsOnPaper) {
    TKZVImage& image = Image(Picture(10, 10, qRgb(200, 100, 50)));
    image.SetAspectRatio(false);
    image.SetFilter(TKZVImgFilter::ifGrayScale);
    struct Case {
        bool print;
        // For (200, 100, 50) the screen weights give 59.8 + 58.7 + 5.7 = 124.2 and the paper
        // weights 60 + 59 + 5.5 = 124.5.
        double grey;
    } cases[] = {{false, .299 * 200 + .587 * 100 + .114 * 50}, {true, .3 * 200 + .59 * 100 + .11 * 50}};
    for (const Case& c : cases) {
        const QRgb pixel = Drawn(image, c.print).pixel(50, 50);
        EXPECT_NEAR(qRed(pixel), c.grey, 1.0) << c.print;
        EXPECT_EQ(qRed(pixel), qGreen(pixel));
        EXPECT_EQ(qGreen(pixel), qBlue(pixel));
    }
}

TEST_F(ImageRenderer, ACropCircleLeavesTheCornersClear) {
    TKZVImage& image = Image(Picture(100, 100), TKZVFrame::pfCropCircle);
    image.SetAspectRatio(false);
    for (bool print : {false, true}) {
        const QImage drawn = Drawn(image, print);
        // The circle has a radius of 50 around (50, 50). Pixel (3, 3) is about 66 away and (96,
        // 96) about 65, so both lie outside.
        EXPECT_EQ(qAlpha(drawn.pixel(3, 3)), 0) << print;
        EXPECT_EQ(qAlpha(drawn.pixel(96, 96)), 0) << print;
        EXPECT_EQ(drawn.pixel(50, 50), qRgb(0, 0, 255)) << print;
    }
}

TEST_F(ImageRenderer, AQuarterTurnBringsTheFirstPixelToTheBottomLeft) {
    TKZVImage& image = Image(Picture(20, 20));
    image.SetAspectRatio(false);
    image.SetAngle(TKZVAngle::ag90);
    // The item is measured again because the angle changed after Image had already called
    // CalcSize.
    image.CalcSize(0);
    for (bool print : {false, true}) {
        const QImage drawn = Drawn(image, print);
        // The 20 x 20 picture is enlarged five times, so its red pixel becomes a block of 5 x 5.
        // After the turn that block covers columns 0 to 4 and rows 95 to 99.
        EXPECT_EQ(drawn.pixel(1, 98), qRgb(255, 0, 0)) << print;
        EXPECT_EQ(drawn.pixel(1, 1), qRgb(0, 0, 255)) << print;
    }
}

// Both threads share the item itself, so drawing must not leave half-finished state in it. The
// grey filter makes them convert the picture as well, and a third drawing after the joins is the
// reference.
TEST_F(ImageRenderer, TwoThreadsDrawTheSamePixels) {
    TKZVImage& image = Image(Picture(64, 32));
    image.SetFilter(TKZVImgFilter::ifGrayScale);
    QImage first, second;
    std::thread a([&] { first = Drawn(image, false); });
    std::thread b([&] { second = Drawn(image, false); });
    a.join();
    b.join();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, Drawn(image, false));
}

}  // namespace

namespace {

TEST_F(ImageRenderer, ABoundImageWithoutAPictureInItsRecordPrintsNothing) {
    TKZVImage& image = Image(Picture(40, 20));
    image.SetData(TKZVFillType::ftNone, QStringLiteral("[v"), QString());
    LinkRecords(QStringLiteral(R"({"r": [{"v": "text, not a picture"}]})"));
    // On paper the record decides, and its text is no picture, so nothing is printed. On the
    // screen the item still shows the picture it was loaded with.
    Render(image, true);
    EXPECT_TRUE(rec.Entries().empty());
    Render(image, false);
    EXPECT_EQ(Of(TPaintEntry::TKind::pkPicture).size(), 1u);
}

TEST_F(ImageRenderer, ABoundImagePrintsThePictureOfItsRecord) {
    TKZVImage& image = Image(Picture(40, 20));
    // The leading 6 in the reference makes the fill type ftImg64, so the field v is read as a
    // picture in Base64.
    image.SetData(TKZVFillType::ftNone, QStringLiteral("6v"), QString());
    LinkRecords(QStringLiteral(R"({"r": [{"v": "%1"}]})").arg(QLatin1String(Png(Picture(8, 6)).toBase64())));
    ASSERT_EQ(image.FillType(), TKZVFillType::ftImg64);
    Render(image, true);
    const auto pictures = Of(TPaintEntry::TKind::pkPicture);
    ASSERT_EQ(pictures.size(), 1u);
    // The item's own picture is 40 x 20, so a size of 8 x 6 proves that the one from the record
    // was used.
    EXPECT_EQ(pictures[0]->Picture.size(), QSize(8, 6));
}

TEST_F(ImageRenderer, AnEmbeddedImageKeepsItsFileAsPng) {
    QTemporaryDir folder;
    ASSERT_TRUE(Picture(12, 8).save(folder.filePath(QStringLiteral("pic.bmp")), "BMP"));
    label.SetImageFolder(folder.path());
    for (bool embedded : {true, false}) {
        auto& image = *label.NewItem<TKZVImage>(false);
        image.SetBase(1, 0, 0);
        image.SetBase(2, 10000, 10000);
        image.SetEmbeded(embedded);
        image.SetFileName(QStringLiteral("pic.bmp"));
        image.CalcSize(0);
        // The width is known in both cases, so the file was read even when its bytes are not kept.
        EXPECT_EQ(image.ImgWidth(), 12);
        if (!embedded) {
            EXPECT_TRUE(image.Bytes().isEmpty());
            continue;
        }
        QImage kept;
        // The source was a BMP, so loading the bytes as PNG proves that they were converted. PNG
        // is lossless, so the red pixel must be exact.
        ASSERT_TRUE(kept.loadFromData(image.Bytes(), "PNG"));
        EXPECT_EQ(kept.size(), QSize(12, 8));
        EXPECT_EQ(kept.pixel(0, 0), qRgb(255, 0, 0));
    }
}

TEST_F(ImageRenderer, ALoadedImageIsReadyToDraw) {
    Image(Picture(40, 20));
    TKZorvek read;
    read.LoadBinary(label.SaveBinary());
    ASSERT_EQ(read.ItemsCount(), 1);
    // No CalcSize is called between loading and drawing, so LoadBinary must leave the picture
    // decoded and measured.
    read.GetItem(1)->Draw(drw);
    EXPECT_EQ(Of(TPaintEntry::TKind::pkPicture).size(), 1u);
}

}  // namespace
