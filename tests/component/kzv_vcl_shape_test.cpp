#include "component/kzv_vcl_arc.h"
#include "component/kzv_vcl_bezier.h"
#include "component/kzv_vcl_circle.h"
#include "component/kzv_vcl_ellipse.h"
#include "component/kzv_vcl_line.h"
#include "component/kzv_vcl_point.h"
#include "component/kzv_vcl_polygon.h"
#include "component/kzv_vcl_polyline.h"
#include "component/kzv_vcl_rectangle.h"
#include "component/kzv_vcl_sector.h"
#include "tests/component/renderer_fixture.h"

#include <cmath>
#include <numbers>

namespace {

// At 254 dpi one millimetre is 10 pixels.
class ShapeRenderers : public RendererTest {
protected:
    template <class T, class... Args>
    T& Boxed(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Args&&... args) {
        auto& item = label.NewItem<T>(std::forward<Args>(args)..., false);
        item.SetBase(1, x1, y1);
        item.SetBase(2, x2, y2);
        item.CalcBounds();
        return item;
    }
    QStringList DrawnLines(TKZVBaseItem& aItem) {
        rec.Clear();
        drw.SetState(TKZVDrawState::dsLabel);
        aItem.Draw(drw);
        return rec.Dump().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QStringList PrintedLines(TKZVBaseItem& aItem) {
        rec.Clear();
        Printing();
        aItem.Print(drw);
        return rec.Dump().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(ShapeRenderers, DumpsForReview) {
    auto& line = Boxed<TKZVLine>(10000, 10000, 30000, 10000);
    line.SetLineType(TKZLineType::ii21);
    line.SetPenWidth(0.5f);
    qDebug().noquote() << DrawnLines(line).join('\n');
    qDebug().noquote() << PrintedLines(line).join('\n');
    auto& point = label.NewItem<TKZVPoint>(false);
    point.SetBase(1, 10000, 10000);
    qDebug().noquote() << DrawnLines(point).join('\n');
}

}  // namespace
