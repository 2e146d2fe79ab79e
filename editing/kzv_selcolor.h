#pragma once

#include "core/kzv_types.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QSpinBox;

// Picks a colour with its alpha: the platform's colour dialog (through the UI
// services) chooses red, green and blue, the spin edit the alpha, and the
// preview shows the result blended over the window. The colour dialog opens
// as soon as the picker shows, and again on a press on the preview.
class TfSelColor : public QDialog {
public:
    explicit TfSelColor(QWidget* aParent = nullptr);

    void Ini(TAlphaColor aColor);
    // The picked colour, $AARRGGBB.
    TAlphaColor AColor() const { return fColor; }

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QWidget* paintColor;
    QLabel* labAlpha;
    QSpinBox* seAlpha;
    QPushButton* butOK;
    QPushButton* butCancel;

    void SetCaptions();
    void UpdatePreview();
    void PickColor();
    void seAlphaChange(int aValue);

    QImage fBmp;
    TAlphaColor fColor = 0xFF000000;
    bool fIntro = false;
};

// Fills aImage with aColor, its alpha included: the pixels are replaced, not
// blended, so that drawing the image shows the colour over what lies below.
void KZVFillSwatch(QImage& aImage, TAlphaColor aColor);
