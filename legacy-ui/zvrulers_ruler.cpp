/*
 * Runs the ruler widget: its scroll offset, its pointer line and the dragging of the guide marker.
 * Redraw renders the picture off-screen and asks for a repaint; paintEvent copies that image and
 * adds the pointer line, so moving the pointer needs no new rendering. SetData ties the ruler to
 * the shared data's event, which brings changes there back as Redraw.
 */
#include "legacy-ui/zvrulers_ruler.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvrulers.h"
#include "platform/canvas_colors.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TZVCustomRuler::TZVCustomRuler(bool aVertical, QWidget* aParent) : QWidget(aParent), fVertical(aVertical) {
    // Qt does not erase behind such a widget, so paintEvent has to cover the whole area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves must arrive with no button down too, or the cursor could not change over the marker.
    setMouseTracking(true);
}

// The handler in the shared data captures this and must not outlive the ruler. The data is touched
// here, so it has to live longer than the ruler.
TZVCustomRuler::~TZVCustomRuler() {
    if (!fData) return;
    (fVertical ? fData->DataLeftRulerEvent : fData->DataTopRulerEvent) = nullptr;
}

void TZVCustomRuler::SetData(TZVDataRuler* aValue) {
    if (!aValue) return;
    fData = aValue;
    (fVertical ? fData->DataLeftRulerEvent : fData->DataTopRulerEvent) = [this] { Redraw(); };
}

int32_t TZVCustomRuler::Origin() const {
    const int32_t border = fData ? fData->SizeBorder() : 0;
    const int64_t corner = fVertical ? 0 : Thickness();
    // With thickness 20, border 2 and a scroll of 50 the top ruler's origin is -28 plus
    // ZVSurfaceOffset, left of the visible part.
    return int32_t(corner + border - std::max(fFirstPos, 0) + ZVSurfaceOffset);
}

void TZVCustomRuler::SetPosT(int32_t aValue) {
    // The origin is added at the time of the call, so a later scroll does not move the line. A sum
    // below 0 hides it as well.
    fPos = aValue >= 0 ? int32_t(std::min<int64_t>(int64_t{aValue} + Origin(), INT32_MAX)) : -1;
    update();
}

void TZVCustomRuler::SetPosition(float aValue) {
    if (aValue == fPosition) return;
    fPosition = aValue;
    update();
}

void TZVCustomRuler::SetFirstPos(int32_t aValue) {
    if (aValue == fFirstPos) return;
    fFirstPos = aValue;
    Redraw();
}

void TZVCustomRuler::ResetFirstPos() {
    fFirstPos = 0;
    Redraw();
}

void TZVCustomRuler::SetFirstVal(float aValue) {
    if (aValue == fFirstVal) return;
    fFirstVal = aValue;
    Redraw();
}

void TZVCustomRuler::Redraw() {
    if (fData) DrawRuler();
    update();
}

void TZVCustomRuler::resizeEvent(QResizeEvent*) { Resize(); }

void TZVCustomRuler::Resize() {
    fOffScreen = QImage(size(), QImage::Format_RGB32);
    fPos = -1;
    // The next SetFirstPos then counts as a change, even with the offset used before.
    fFirstPos = -1;
    fFirstVal = 0;
    Redraw();
}

void TZVCustomRuler::paintEvent(QPaintEvent*) {
    if (Thickness() <= 0) return;
    QPainter painter(this);
    QColor pen = Qt::red;
    if (fData) {
        pen = CanvasQColor(fData->MarkColor());
    } else {
        fOffScreen = QImage(size(), QImage::Format_RGB32);
        fOffScreen.fill(Qt::white);
    }
    painter.drawImage(0, 0, fOffScreen);
    // The line runs from 2 to thickness - 3: one pixel at 5, and reversed below that.
    if (fPos < 0 || Thickness() < 5) return;
    painter.setPen(QPen(pen, 1));
    if (fVertical)
        painter.drawLine(2, fPos, Thickness() - 3, fPos);
    else
        painter.drawLine(fPos, 2, fPos, Thickness() - 3);
}

void TZVCustomRuler::mousePressEvent(QMouseEvent* aEvent) {
    if (!fData || aEvent->button() != Qt::LeftButton) return;
    if (!fData->AdjustAligns() || !fAlRect.contains(aEvent->position().toPoint())) return;
    fDraging = true;
    KZVGuard([&] {
        if (fData->AlignToSelecEvent) fData->AlignToSelecEvent();
    });
}

void TZVCustomRuler::mouseMoveEvent(QMouseEvent* aEvent) {
    if (!fData || !fData->ShowAlign()) return;
    const QPoint at = aEvent->position().toPoint();
    const bool over = fData->AdjustAligns() && fAlRect.contains(at);
    setCursor(ZVCursor(over ? (fVertical ? ZVCursors::AlignY : ZVCursors::AlignX) : ZVCursors::crDefault));
    const int32_t along = fVertical ? at.y() : at.x();
    const double conv = fVertical ? fData->ConvY() : fData->ConvX();
    if (!fDraging || along <= (fVertical ? 0 : Thickness()) || !(conv > 0)) return;
    // The inverse of the drawing: pointer at 102, origin 22 and 4 pixels a unit give 20. Before
    // the origin the guide stops at 0.
    const float value = float(std::max(0.0, (along - Origin()) / conv));
    KZVGuard([&] {
        // The setter fires the ruler's event, whose Redraw moves the marker and fAlRect along with
        // the pointer.
        if (fVertical)
            fData->SetAlignY(value);
        else
            fData->SetAlignX(value);
    });
}

void TZVCustomRuler::mouseReleaseEvent(QMouseEvent*) {
    if (!fDraging) return;
    // Reset before the handler runs, so the drag is over whatever the handler does.
    fDraging = false;
    KZVGuard([&] {
        if (fData && fData->AlignToElementEvent) fData->AlignToElementEvent();
    });
}

TZVMargin::TZVMargin(QWidget* aParent) : QWidget(aParent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TZVMargin::SetFillColor(TColor aValue) {
    if (aValue == fFillColor) return;
    fFillColor = aValue;
    update();
}

void TZVMargin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), CanvasQColor(fFillColor));
}
