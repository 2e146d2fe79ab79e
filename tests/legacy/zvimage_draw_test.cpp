/*
 * Draws a TZVImage on a fresh lab and compares the recorded display list with the boxes,
 * operations and pixel sizes worked out by hand. Pictures are made in memory: a filled QImage
 * becomes PNG bytes, the bytes become a TPicture, and the image takes that picture. The data set
 * test feeds the same kind of bytes through a blob field. The tests go through DrawLabPreview
 * except the placeholder one, which calls Draw against a fake editor's recording canvas.
 */
#include "legacy/zvimage.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/text_measurer.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

QImage Filled(int aWidth, int aHeight, QRgb aColor) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(aColor);
    return image;
}

// PNG is lossless, so a colour set in the source comes back exactly, which the pixel comparisons
// below depend on.
QByteArray Png(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "png");
    return bytes;
}

TPicture PictureOf(const QImage& aImage) {
    TPicture picture;
    picture.LoadFromData(Png(aImage), TPictureKind::pkPng);
    return picture;
}

// The lab takes ownership, so the returned reference is good while the lab holds the element. The
// default box is 1000 x 1000 at the origin, the same box the FitBox check passes in.
TZVImage& AddImage(TTestLab& aLab, const TPicture& aPicture, TZVIntPoint aP2 = {1000, 1000}) {
    TZVImage& image = aLab.Add(std::make_unique<TZVImage>(aLab));
    image.P1 = {0, 0};
    image.P2 = aP2;
    image.SetPicture(aPicture);
    return image;
}

}  // namespace

TEST(ZVImageDraw, AspectKeepsTheShapeWhereImageAlignSays) {
    using enum TZVImageAlign;
    struct Case {
        int32_t Width, Height;
        TZVImageAlign Align;
        TZVIntRect Box;
    };
    // The picture is scaled until its longer side fills the box. 200 x 100 grows five times to
    // 1000 x 500, and centring splits the 500 left over into 250 above and below. 300 x 100 gives
    // a height of 333.3, so the centred box runs from 333 to 667 after rounding.
    const Case cases[] = {
        {200, 100, iaCenter, {0, 250, 1000, 750}},       {200, 100, iaLeftTop, {0, 0, 1000, 500}},
        {200, 100, iaRightBottom, {0, 500, 1000, 1000}}, {100, 200, iaCenter, {250, 0, 750, 1000}},
        {100, 200, iaLeftTop, {0, 0, 500, 1000}},        {100, 200, iaRightBottom, {500, 0, 1000, 1000}},
        {300, 100, iaCenter, {0, 333, 1000, 667}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " " << int(c.Align));
        TTestLab lab;
        TZVImage& image = AddImage(lab, PictureOf(Filled(c.Width, c.Height, qRgb(1, 2, 3))));
        image.SetImageAlign(c.Align);
        EXPECT_EQ(image.FitBox({0, 0, 1000, 1000}, c.Width, c.Height), c.Box);
        const TDisplayList list = DrawLabPreview(lab);
        ASSERT_EQ(list.Entries.size(), 1u);
        EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coPicture);
        EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{c.Box.Left, c.Box.Top, c.Box.Right, c.Box.Bottom}));
    }
}

TEST(ZVImageDraw, WithoutAspectTheBoxLessTheBorderIsFilled) {
    TTestLab lab;
    TZVImage& image = AddImage(lab, PictureOf(Filled(200, 100, qRgb(1, 2, 3))));
    image.SetAspect(false);
    image.SetShowBorder(true);
    // A pen of 0.2 is 20 hundredths, so the picture is drawn from 20 to 980 both ways and loses
    // its 2:1 shape. The border comes first in the list, and its box reaches 1001, one past the
    // corner.
    image.SetPenWidth(0.2f);
    const TDisplayList list = DrawLabPreview(lab);
    ASSERT_EQ(list.Entries.size(), 2u);
    EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coRectangle);
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{0, 0, 1001, 1001}));
    EXPECT_EQ(list.Entries[1].Primitive.Box, (TCanvasRect{20, 20, 980, 980}));
}

TEST(ZVImageDraw, PictureWithoutPixelsDrawsNothing) {
    // An enhanced metafile whose frame is empty: 0 x 0 pixels.
    QByteArray emf = QByteArray::fromHex("01000000");
    // Four bytes and 36 zeros put the " EMF" signature at offset 40, where an enhanced metafile
    // header keeps it.
    emf.append(QByteArray(36, '\0')).append(" EMF");
    TPicture metafile;
    metafile.LoadFromData(emf, TPictureKind::pkEnhMetafile);
    ASSERT_EQ(metafile.PixelSize(), QSize(0, 0));
    TTestLab lab;
    AddImage(lab, metafile);
    EXPECT_TRUE(DrawLabPreview(lab).Entries.empty());
}

TEST(ZVImageDraw, WorkBitmapTurnsAndGreys) {
    QImage source = Filled(3, 2, qRgb(0, 0, 0));
    // One coloured pixel in a black picture shows where the top left corner ends up.
    source.setPixel(0, 0, qRgb(100, 150, 200));
    struct Case {
        int32_t Angle;
        QSize Size;
        QPoint TopLeftGoesTo;
    };
    // The turn is counter-clockwise: at 90 the 3 x 2 picture becomes 2 x 3 and its top left pixel
    // lands at the bottom left, (0, 2). At 270 it lands at the top right, (1, 0).
    const Case cases[] = {{0, {3, 2}, {0, 0}}, {90, {2, 3}, {0, 2}}, {180, {3, 2}, {2, 1}}, {270, {2, 3}, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        TTestLab lab;
        TZVImage& image = AddImage(lab, PictureOf(source));
        image.SetAngle(c.Angle);
        const QImage turned = image.WorkBitmap();
        EXPECT_EQ(turned.size(), c.Size);
        EXPECT_EQ(turned.pixel(c.TopLeftGoesTo), qRgb(100, 150, 200));
        image.SetGrayScale(true);
        // round(0.114 x 200 + 0.587 x 150 + 0.299 x 100) = round(140.75)
        EXPECT_EQ(image.WorkBitmap().pixel(c.TopLeftGoesTo), qRgb(141, 141, 141));
        // The drawn picture is the turned one, so its width and height are swapped at 90 and 270.
        const TDisplayList list = DrawLabPreview(lab);
        ASSERT_EQ(list.Entries.size(), 1u);
        EXPECT_EQ(list.Entries[0].Primitive.Picture.size(), c.Size);
    }
}

TEST(ZVImageDraw, BoundImageTakesEachRecordsBlob) {
    TMemDataSet data;
    data.SetName(QStringLiteral("Photos"));
    data.AddField(QStringLiteral("PIC"), TFieldType::ftBlob);
    data.AppendRecord({Png(Filled(3, 2, qRgb(9, 9, 9)))});
    data.AppendRecord({QVariant()});
    data.AppendRecord({Png(Filled(5, 4, qRgb(7, 7, 7)))});
    data.AppendRecord({QByteArray("not a picture, long enough to be sniffed at all")});
    data.Open();
    TTestLab lab;
    lab.SetDataSet(&data);
    TZVImage& image = AddImage(lab, TPicture());
    image.SetAspect(false);
    image.SetData(true);
    image.SetFieldName(QStringLiteral("PIC"));
    // A default QSize is invalid and stands for a record that shows no picture. Empty and
    // unreadable blobs follow good ones, so a picture kept from the record before would be
    // noticed.
    const QSize expected[] = {{3, 2}, {}, {5, 4}, {}};
    for (int record = 1; record <= 4; ++record) {
        SCOPED_TRACE(record);
        data.SetRecNo(record);
        const TDisplayList list = DrawLabPreview(lab, TZVFillType::ftField);
        EXPECT_EQ(image.Valid(), expected[record - 1].isValid());
        if (expected[record - 1].isValid()) {
            ASSERT_EQ(list.Entries.size(), 1u);
            EXPECT_EQ(list.Entries[0].Primitive.Picture.size(), expected[record - 1]);
        } else {
            EXPECT_TRUE(list.Entries.empty());
        }
    }
    lab.SetDataSet(nullptr);
}

TEST(ZVImageDraw, BoundImageShowsAPlaceholderOnTheSurface) {
    TFixedTextMeasurer measurer;
    TRecordingCanvas canvas(measurer, {600, 350});
    TFakeEditor editor;
    editor.Canvas = &canvas;
    TTestLab lab;
    // The canvas and the editor are declared before the lab and so outlive it.
    lab.SetEditor(&editor);
    lab.SetLinkData(true);
    TZVCounter& counter = lab.AddCounter(std::make_unique<TZVCounter>());
    counter.Name = QStringLiteral("PIC");
    TZVImage& image = AddImage(lab, TPicture());
    image.SetData(true);
    image.SetFieldName(QStringLiteral("PIC"));
    image.Draw({}, TZVDrawType::tdLab, TZVFillType::ftField);
    const TDisplayList list = canvas.List();
    std::vector<TCanvasOp> ops;
    for (const TDisplayEntry& e : list.Entries) ops.push_back(e.Primitive.Op);
    ASSERT_EQ(ops, (std::vector<TCanvasOp>{TCanvasOp::coRectangle, TCanvasOp::coTextOut}));
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{0, 0, 1000, 1000}));
    // The text is placed at x = 500, the middle of the 1000 wide box.
    EXPECT_EQ(list.Entries[1].Primitive.Points, (std::vector<TCanvasPoint>{{500, 10}}));
    EXPECT_EQ(list.Entries[1].Primitive.Text, QStringLiteral("PIC"));
    EXPECT_EQ(list.States.at(list.Entries[1].State).Font.Height, 350);
    EXPECT_EQ(image.Frame, (TZVIntRect{0, 0, 1000, 1000}));
    lab.SetEditor(nullptr);
}
