/*
 * Keeps one colour as $AARRGGBB in fColor and lets two inputs change separate parts of it: the
 * platform dialog the low three bytes, the spin edit the top one. Each change goes through
 * UpdatePreview, which refills fBmp and repaints the box that draws it. fColor follows at once and
 * rejecting does not restore it, so a caller has to look at the dialog's result before using
 * AColor.
 */
#include "editing/kzv_selcolor.h"

#include "component/kzv_control.h"
#include "core/kzv_colors.h"
#include "core/kzv_msg.h"
#include "platform/ui_services.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyleOptionFocusRect>
#include <functional>

namespace {

// The preview: draws the picker's image and reports presses.
class TfSelColorPaintBox : public QWidget {
public:
    TfSelColorPaintBox(QWidget* aParent, const QImage& aImage, std::function<void()> aOnPress)
        : QWidget(aParent), fImage(aImage), fOnPress(std::move(aOnPress)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, fImage);
        if (!hasFocus()) return;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    void mousePressEvent(QMouseEvent* aEvent) override {
        if (aEvent->button() == Qt::LeftButton) fOnPress();
    }
    // Space opens the colour dialog from the keyboard; Enter stays with OK.
    void keyPressEvent(QKeyEvent* aEvent) override {
        if (aEvent->key() == Qt::Key_Space)
            fOnPress();
        else
            QWidget::keyPressEvent(aEvent);
    }

private:
    // Refers to the picker's own fBmp, so a refilled or reassigned image shows at the next paint
    // without being handed over again.
    const QImage& fImage;
    std::function<void()> fOnPress;
};

constexpr TKZVControlText kSelColorTexts[] = {
    {"", TKZVTextKind::Prop, "Color"},
    {"labAlpha", TKZVTextKind::Prop, "Alpha"},
    {"butOK", TKZVTextKind::Dialogs, "Ok"},
    {"butCancel", TKZVTextKind::Dialogs, "Cancel"},
};

}  // namespace

// Goes through QColor because fill then converts to the image's format: in a premultiplied image
// $80FF0000 is stored as $80800000. A plain number would be taken as the raw pixel.
void KZVFillSwatch(QImage& aImage, TAlphaColor aColor) { aImage.fill(QColor::fromRgba(aColor)); }

TfSelColor::TfSelColor(QWidget* aParent)
    : QDialog(aParent),
      paintColor(new TfSelColorPaintBox(this, fBmp, [this] { PickColor(); })),
      labAlpha(KZVControl<QLabel>(this, "labAlpha", 120, 6, 88, 17)),
      seAlpha(KZVControl<QSpinBox>(this, "seAlpha", 120, 24, 88, 24)),
      butOK(KZVControl<QPushButton>(this, "butOK", 52, 63, 75, 25)),
      butCancel(KZVControl<QPushButton>(this, "butCancel", 133, 63, 75, 25)) {
    setFixedSize(216, 96);
    paintColor->setObjectName("paintColor");
    paintColor->setGeometry(8, 8, 104, 40);
    paintColor->setCursor(Qt::PointingHandCursor);
    paintColor->setFocusPolicy(Qt::StrongFocus);
    fBmp = QImage(paintColor->size(), QImage::Format_ARGB32_Premultiplied);
    seAlpha->setRange(0, 255);
    // Set before the signal is connected, and equal to the alpha of fColor's initial value.
    seAlpha->setValue(255);
    butOK->setDefault(true);
    // With Cancel focused, Enter still goes to the default button, OK.
    butCancel->setAutoDefault(false);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(seAlpha, &QSpinBox::valueChanged, this, &TfSelColor::seAlphaChange);
    SetCaptions();
    UpdatePreview();
}

void TfSelColor::Ini(TAlphaColor aColor) {
    // Keeps setValue below from running seAlphaChange while the colour is being loaded.
    fIntro = true;
    SetCaptions();
    fColor = aColor;
    // The alpha is the top byte: $80FF0000 gives 128.
    seAlpha->setValue(int(aColor >> 24));
    UpdatePreview();
    fIntro = false;
}

void TfSelColor::SetCaptions() { KZVSetCaptions(*this, KZVCaptions(kSelColorTexts)); }

void TfSelColor::UpdatePreview() {
    KZVFillSwatch(fBmp, fColor);
    paintColor->update();
}

// The colour dialog works on platform colours without alpha: the alpha of the spin edit stays.
void TfSelColor::PickColor() {
    uint32_t color = KZVAlphaToColor(fColor);
    // A cancelled colour dialog leaves colour and preview as they were.
    if (!UIServices().SelectColor(color)) return;
    // The converted colour's own alpha is masked off. Low bytes 3366CC with 128 in the spin edit
    // give $803366CC.
    fColor = (KZVColorToAlpha(color) & 0x00FFFFFFu) | (uint32_t(seAlpha->value()) << 24);
    UpdatePreview();
}

void TfSelColor::seAlphaChange(int aValue) {
    if (fIntro) return;
    fColor = (fColor & 0x00FFFFFFu) | (uint32_t(aValue) << 24);
    UpdatePreview();
}

void TfSelColor::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not open the colour dialog again.
    if (!aEvent->spontaneous()) PickColor();
}
