/*
 * Paints fifteen items of different kinds into one picture and saves it as a PNG in the test's
 * temporary directory. The items are made once, in columns 35 mm apart, and then painted eight
 * times: four turns down the sheet, each on the screen side and the print side. Only the draw
 * offsets, the state and the items' angle change between passes. The test fails only if the
 * picture can't be saved; how the shapes look is left to the reader.
 */
#include "component/kzv_vcl_arc.h"
#include "component/kzv_vcl_arrowline.h"
#include "component/kzv_vcl_bezier.h"
#include "component/kzv_vcl_circle.h"
#include "component/kzv_vcl_dim.h"
#include "component/kzv_vcl_ellipse.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_level.h"
#include "component/kzv_vcl_line.h"
#include "component/kzv_vcl_package.h"
#include "component/kzv_vcl_polygon.h"
#include "component/kzv_vcl_polyline.h"
#include "component/kzv_vcl_rectangle.h"
#include "component/kzv_vcl_sector.h"
#include "platform/device_painter_qt.h"
#include "tests/component/renderer_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>

namespace {

// Every kind at the four quarter turns, drawn (left) and printed (right), for a look by eye.
TEST_F(RendererTest, ASheetOfEveryShapeKindIsWrittenForReview) {
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    std::vector<TKZVBaseItem*> items;
    // The box is 30 x 25 mm, which leaves 5 mm between columns: column 1 runs from 40 to 70 mm.
    auto boxed = [&](TKZVBaseItem& aItem, int aColumn) {
        aItem.SetBase(1, 5000 + aColumn * 35000, 5000);
        aItem.SetBase(2, 35000 + aColumn * 35000, 30000);
        items.push_back(&aItem);
    };
    boxed(*label.NewItem<TKZVLine>(false), 0);
    boxed(*label.NewItem<TKZVRectangle>(false), 1);
    boxed(*label.NewItem<TKZVCircle>(false), 2);
    boxed(*label.NewItem<TKZVSector>(false), 3);
    boxed(*label.NewItem<TKZVLevel>(false), 4);
    boxed(*label.NewItem<TKZVPackage>(false), 5);
    boxed(*label.NewItem<TKZVFlow>(false), 6);
    boxed(*label.NewItem<TKZVArrowLine>(false), 7);
    boxed(*label.NewItem<TKZVEllipse>(false), 8);
    boxed(*label.NewItem<TKZVDim>(false), 9);
    auto& image = *label.NewItem<TKZVImage>(false);
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(qRgb(0, 128, 255));
    // One red corner pixel in a picture that is wider than high shows which way the image was
    // turned.
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    image.LoadStream(png);
    image.SetFrame(TKZVFrame::pfRectangle);
    boxed(image, 10);
    // The points zigzag between the bottom and top of the row. The arrays hold four, so an item
    // with more points needs longer ones.
    auto pointed = [&](TKZVBaseItem& aItem, int aColumn) {
        const int64_t x = 5000 + aColumn * 35000;
        const int64_t xs[] = {x, x + 10000, x + 20000, x + 30000};
        const int64_t ys[] = {30000, 5000, 30000, 5000};
        for (int i = 0; i < aItem.NumPoints(); ++i) aItem.SetBase(i + 1, xs[i], ys[i]);
        items.push_back(&aItem);
    };
    pointed(*label.NewItem<TKZVPolyLine>(3, false), 11);
    pointed(*label.NewItem<TKZVPolygon>(3, false), 12);
    pointed(*label.NewItem<TKZVBezier>(4, false), 13);
    // The arc takes its three points in the constructor, so its column offset, 14 x 35 mm, is
    // written out here.
    items.push_back(
        label.NewItem<TKZVArc>(5000 + 14 * 35000, 25000, 20000 + 14 * 35000, 5000, 35000 + 14 * 35000, 25000, false));
    for (TKZVBaseItem* item : items) item->CalcSize(0);
    // Fifteen columns of 35 mm and a 5 mm margin make 530 mm, or 5300 pixels at 10 per millimetre;
    // the second half is for print.
    QImage sheet(2 * 5300, 4 * 400, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    TQtDevicePainter device(painter, measurer);
    drw.kC = drw.aG = &device;
    for (int turn = 0; turn < 4; ++turn) {
        for (bool print : {false, true}) {
            // Both pairs of offsets get the same shift. The printed half of turn 2 starts at
            // (5300, 800).
            drw.SetDSX(print ? 5300 : 0);
            drw.SetDX(print ? 5300 : 0);
            drw.SetDSY(float(turn * 400));
            drw.SetDY(turn * 400);
            for (TKZVBaseItem* item : items) {
                item->SetAngle(TKZVAngle(turn));
                // The size is worked out again after each change of angle, before the item is
                // painted.
                item->CalcSize(0);
                drw.SetState(print ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
                print ? item->Print(drw) : item->Draw(drw);
            }
        }
    }
    // Painting on the sheet is ended before the image is saved.
    painter.end();
    const QString file = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("shapes.png"));
    EXPECT_TRUE(sheet.save(file));
}

}  // namespace
