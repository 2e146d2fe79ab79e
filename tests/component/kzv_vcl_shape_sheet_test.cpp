#include "component/kzv_vcl_arc.h"
#include "component/kzv_vcl_arrowline.h"
#include "component/kzv_vcl_bezier.h"
#include "component/kzv_vcl_circle.h"
#include "component/kzv_vcl_dim.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_level.h"
#include "component/kzv_vcl_line.h"
#include "component/kzv_vcl_package.h"
#include "component/kzv_vcl_polygon.h"
#include "component/kzv_vcl_rectangle.h"
#include "component/kzv_vcl_sector.h"
#include "platform/device_painter_qt.h"
#include "tests/component/renderer_fixture.h"

#include <QDir>
#include <QPainter>

namespace {

// Every kind at the four quarter turns, drawn (left) and printed (right), for a look by eye.
TEST_F(RendererTest, ASheetOfEveryShapeKindIsWrittenForReview) {
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    std::vector<TKZVBaseItem*> items;
    auto boxed = [&](TKZVBaseItem& aItem, int aColumn) {
        aItem.SetBase(1, 5000 + aColumn * 35000, 5000);
        aItem.SetBase(2, 35000 + aColumn * 35000, 30000);
        items.push_back(&aItem);
    };
    boxed(label.NewItem<TKZVLine>(false), 0);
    boxed(label.NewItem<TKZVRectangle>(false), 1);
    boxed(label.NewItem<TKZVCircle>(false), 2);
    boxed(label.NewItem<TKZVSector>(false), 3);
    boxed(label.NewItem<TKZVLevel>(false), 4);
    boxed(label.NewItem<TKZVPackage>(false), 5);
    boxed(label.NewItem<TKZVFlow>(false), 6);
    boxed(label.NewItem<TKZVArrowLine>(false), 7);
    for (TKZVBaseItem* item : items) item->CalcSize(0);
    QImage sheet(2 * 2900, 4 * 400, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    TQtDevicePainter device(painter, measurer);
    drw.kC = drw.aG = &device;
    for (int turn = 0; turn < 4; ++turn) {
        for (bool print : {false, true}) {
            drw.SetDSX(print ? 2900 : 0);
            drw.SetDX(print ? 2900 : 0);
            drw.SetDSY(float(turn * 400));
            drw.SetDY(turn * 400);
            for (TKZVBaseItem* item : items) {
                item->SetAngle(TKZVAngle(turn));
                item->CalcSize(0);
                drw.SetState(print ? TKZVDrawState::dsPrint : TKZVDrawState::dsLabel);
                print ? item->Print(drw) : item->Draw(drw);
            }
        }
    }
    painter.end();
    const QString file = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("shapes.png"));
    EXPECT_TRUE(sheet.save(file));
}

}  // namespace
