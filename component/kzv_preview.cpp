/*
 * Draws the current page of a label into an off-screen image and copies that image to the
 * viewport. CalcLayout derives the sheet's size, position and zoom from the viewport,
 * UpdateScrollBars fits the bars to the content, and Draw paints the image. Resizing, scrolling
 * and the label's change notices all lead into this chain. fReady is false while layout or drawing
 * is under way, which holds off nested drawing and painting; fUpdatingBars does the same for the
 * scroll bars.
 */
#include "component/kzv_preview.h"

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_sheet_walk.h"
#include "platform/device_painter_qt.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int32_t RoundEven(double aValue) { return static_cast<int32_t>(std::nearbyint(aValue)); }

// Divisor of pixels per inch giving pixels per label unit (millimetres for the other units).
double PreviewUnitDivisor(TKZVUnits aUnit) {
    switch (aUnit) {
        case TKZVUnits::unINCH: return 1;
        case TKZVUnits::unCM: return 2.54;
        default: return 25.4;
    }
}

// An item without a layer depends on its own option; otherwise both the item and its layer must
// allow printing.
bool Printable(const TKZVBaseItem& aItem) {
    if (!aItem.Options().Contains(TKZLayerOp::lopPrint)) return false;
    return !aItem.Layer() || aItem.Layer()->Options().Contains(TKZLayerOp::lopPrint);
}

}  // namespace

TKZVBasePreview::TKZVBasePreview(QWidget* aParent) : QAbstractScrollArea(aParent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // paintEvent covers the viewport with the image, so Qt need not erase it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    fDPIX = logicalDpiX();
    fDPIY = logicalDpiY();
}

// The label must not keep notifying an observer that is gone.
TKZVBasePreview::~TKZVBasePreview() { SetZorvek(nullptr); }

void TKZVBasePreview::SetZorvek(TKZorvek* aValue) {
    if (aValue == fBaseLab) return;
    if (fBaseLab) fBaseLab->Detach(*this);
    fBaseLab = aValue;
    if (fBaseLab) fBaseLab->Attach(*this);
    CalcLayout();
}

void TKZVBasePreview::SetViewType(TKZVViewType aValue) {
    if (aValue == fViewType) return;
    fViewType = aValue;
    CalcLayout();
    UpdateScrollBars();
}

void TKZVBasePreview::SetContentWidth(int32_t aValue) {
    // The value lasts until the next layout with a label, which computes both content sizes
    // afresh.
    if (aValue == fContentWidth) return;
    fContentWidth = aValue;
    UpdateScrollBars();
}

void TKZVBasePreview::SetContentHeight(int32_t aValue) {
    if (aValue == fContentHeight) return;
    fContentHeight = aValue;
    UpdateScrollBars();
}

void TKZVBasePreview::Relayout() {
    fReady = false;
    CalcLayout();
    fReady = true;
    Draw();
}

void TKZVBasePreview::Update(TKZVChangeCode aChange, const TKZChangeValue&) {
    // A change of measure can alter the content size, so it takes the path that also updates the
    // scroll bars; the other two changes just lay out and redraw.
    if (aChange == TKZVChangeCode::ccMeasure)
        Resized();
    else if (aChange == TKZVChangeCode::ccRepaint || aChange == TKZVChangeCode::ccPicking)
        Relayout();
}

void TKZVBasePreview::CalcLayout() {
    const int32_t clientWidth = viewport()->width(), clientHeight = viewport()->height();
    // A viewport without area would give an empty image and a meaningless zoom.
    if (clientWidth == 0 || clientHeight == 0) return;
    fReady = false;
    if (fBackSurf.isNull()) fBackSurf = QImage(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const float w = float(clientWidth - 2 * fMargin), h = float(clientHeight - 2 * fMargin);
    if (fBaseLab) {
        // The paper size in pixels at zoom 1. Take 400 x 600 in a 420 x 320 viewport with margin
        // 10: w is 400, h is 300 and c is 600.
        const float a = fBaseLab->GetDrawValue(fBaseLab->Measure().PaperWidth(), fDPIX);
        const float b = fBaseLab->GetDrawValue(fBaseLab->Measure().PaperHeight(), fDPIY);
        const float c = (w / a) * b;
        ch = RoundEven(c);
        // In the example the sheet stays 400 x 600 and the content becomes 620 high, so the view
        // scrolls. A sheet shorter than the viewport is centred instead.
        if (fViewType == TKZVViewType::vtFitWidth) {
            cw = int32_t(w);
            fContentWidth = clientWidth;
            fContentHeight = ch + 2 * fMargin;
            fMarginLeft = (clientWidth - cw) / 2;
            fMarginTop = fContentHeight < clientHeight ? (clientHeight - ch) / 2 : fMargin;
        } else {
            // In the example 600 does not fit in 300, so the height rules: ch is 300, cw is 400 *
            // 300 / 600 = 200, the left margin is 110 and the zoom 0.5.
            if (h < ch) {
                ch = int32_t(h);
                cw = RoundEven(a * (h / b));
            } else {
                cw = int32_t(w);
            }
            fContentWidth = clientWidth;
            fContentHeight = clientHeight;
            fMarginLeft = (clientWidth - cw) / 2;
            fMarginTop = (clientHeight - ch) / 2;
        }
        fZScale = float(cw) / a;
    }
    fReady = true;
}

void TKZVBasePreview::Resized() {
    if (viewport()->width() == 0 || viewport()->height() == 0) return;
    fReady = false;
    // The image must match the viewport, and CalcLayout creates one only when there is none.
    fBackSurf = QImage(viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    CalcLayout();
    fReady = true;
    UpdateScrollBars();
}

void TKZVBasePreview::resizeEvent(QResizeEvent* aEvent) {
    QAbstractScrollArea::resizeEvent(aEvent);
    Resized();
}

void TKZVBasePreview::UpdateScrollBars() {
    // Changing a bar's policy can resize the viewport and lead back here through resizeEvent. The
    // nested call still redoes the layout but leaves the bars to the outer one.
    if (fUpdatingBars) return;
    fUpdatingBars = true;
    const int32_t clientWidth = viewport()->width(), clientHeight = viewport()->height();
    QScrollBar* horz = horizontalScrollBar();
    if (clientWidth < fContentWidth) {
        // Content 620 high in a viewport of 320 gives positions 0 to 300, with 320 as the page
        // step; the width works alike.
        horz->setRange(0, fContentWidth - clientWidth);
        horz->setPageStep(clientWidth);
        horz->setValue(fHorzScrollPos);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        fHorzScrollPos = 0;
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QScrollBar* vert = verticalScrollBar();
    if (clientHeight < fContentHeight) {
        vert->setRange(0, fContentHeight - clientHeight);
        vert->setPageStep(clientHeight);
        vert->setValue(fVertScrollPos);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        fVertScrollPos = 0;
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    fUpdatingBars = false;
    // Comes after the flag is cleared and draws once for all the bar changes above.
    Draw();
}

// The base class is not called and the offsets are ignored: the page is redrawn at the bars' new
// positions instead of shifting pixels.
void TKZVBasePreview::scrollContentsBy(int, int) {
    fHorzScrollPos = horizontalScrollBar()->value();
    fVertScrollPos = verticalScrollBar()->value();
    if (!fUpdatingBars) Draw();
}

void TKZVBasePreview::wheelEvent(QWheelEvent* aEvent) {
    aEvent->accept();
    const Qt::KeyboardModifiers mods = aEvent->modifiers();
    if (mods == Qt::ControlModifier) return;
    // A tilted wheel, or a modifier on some platforms, reports its movement on the horizontal
    // axis.
    const int delta = aEvent->angleDelta().y() != 0 ? aEvent->angleDelta().y() : aEvent->angleDelta().x();
    // Just the direction of the movement counts. With 3 scroll lines a turn away from the user
    // gives -30 pixels, towards the start of the content.
    const int step = 10 * QApplication::wheelScrollLines() * (delta <= 0 ? 1 : -1);
    if (mods == Qt::ShiftModifier) {
        if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + step);
    } else if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) {
        verticalScrollBar()->setValue(verticalScrollBar()->value() + step);
    }
}

void TKZVBasePreview::paintEvent(QPaintEvent*) {
    if (!fReady) return;
    QPainter painter(viewport());
    painter.drawImage(0, 0, fBackSurf);
}

void TKZVBasePreview::Draw() {
    if (!fReady || fBackSurf.isNull()) return;
    fReady = false;
    if (fBaseLab && fContentWidth > 0 && fContentHeight > 0) {
        // The alpha bits are forced on because the viewport is declared opaque.
        fBackSurf.fill(fBackColor.rgb() | 0xFF000000u);
        QPainter painter(&fBackSurf);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawPage(painter);
    } else {
        fBackSurf.fill(palette().color(QPalette::Window));
    }
    fReady = true;
    viewport()->update();
}

void TKZVBasePreview::DrawPage(QPainter& aPainter) {
    TKZorvek& label = *fBaseLab;
    const QPointF origin(fMarginLeft - fHorzScrollPos, fMarginTop - fVertScrollPos);
    // Filled before the painter is moved and scaled, as cw and ch are already zoomed pixels.
    aPainter.fillRect(QRectF(origin, QSizeF(cw, ch)), QColor::fromRgba(label.BackSurf().Color()));
    if (label.ItemsCount() == 0) return;
    aPainter.translate(origin);
    aPainter.scale(fZScale, fZScale);
    TQtDevicePainter device(aPainter, TKZVCalc::Measurer());
    const TKZVMeasure& measure = label.Measure();
    // Held at 1 or more because it divides below.
    const int32_t drawScale = std::max(1, measure.DrawScale());
    const double unitFactor = PreviewUnitDivisor(label.Units());
    fDrw.SetState(TKZVDrawState::dsPreview);
    fDrw.kC = &device;
    fDrw.aG = nullptr;
    fDrw.kP = TPaint{};
    fDrw.kP.AntiAlias = true;
    fDrw.kP.Cap = TPaintCap::pcRound;
    fDrw.kP.Join = TPaintJoin::pjRound;
    // Pixels per label unit with the zoom included: 96 dpi at zoom 0.5 in millimetres gives 96 *
    // 0.5 / 25.4, about 1.89.
    fDrw.SetFX(float(fDPIX * fZScale / unitFactor));
    fDrw.SetFY(float(fDPIY * fZScale / unitFactor));
    fDrw.SetDpix(fDPIX);
    fDrw.SetDpiy(fDPIY);
    // Pixels per micrometre without the zoom, which the painter applies: at 96 dpi and drawing
    // scale 1, 25400 micrometres make 96 pixels; at scale 2 they make 48.
    fDrw.SetBDpix(fDPIX / (drawScale * 25400.0));
    fDrw.SetBDpiy(fDPIY / (drawScale * 25400.0));
    fDrw.SetSC(fZScale);
    fDrw.SetDrawScale(drawScale);
    fDrw.SetMMyToPto(float(fDPIY / 25.4));
    fDrw.SetDashUnits();

    const TKZVBasePrintInfo& print = label.PrintInfo();
    KZVWalkSheet(measure, print, print.CurrentPage, print.CurrentLabel, [&](const TKZVSheetCell& aCell) {
        // The cell is placed before its items are drawn, as they share this context. Items count
        // from 1, and later ones paint over earlier ones.
        KZVPlaceCell(fDrw, aCell);
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
            TKZVBaseItem* item = label.GetItem(i);
            if (Printable(*item)) item->DrawElement(fDrw);
        }
    });
    // The device lives on this call's stack, while fDrw outlasts it.
    fDrw.kC = nullptr;
}
