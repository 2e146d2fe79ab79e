/*
 * Gives the input forms one frame: a sunken panel for the input control, with OK and Cancel wired
 * to accept and reject. A derived form creates its control on PanInput, sizes it with PlaceInput
 * and calls IniForm when it is set up. FZVab has to be set before IniForm, which reads the
 * translation file name from it.
 */
#include "legacy-ui/prform.h"

#include "component/kzv_control.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"

#include <QFrame>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr TZVControlText kIntroTexts[] = {
    {"ButOK", {"ZvOK", "&OK", "&Aceptar"}},
    {"ButCancel", {"ZVCancel", "&Cancel", "&Cancelar"}},
};

constexpr int kIntroHeight = 81;
constexpr int kPanelHeight = 41;
constexpr int kInputHeight = 24;

}  // namespace

// Both buttons are placed from the right edge: at a width of 264, OK starts at 100 and Cancel at
// 181, ending 8 pixels short of the edge.
TZVIntroForm::TZVIntroForm(int aWidth, QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      PanInput(KZVControl<QFrame>(this, "PanInput", 0, 0, aWidth, kPanelHeight)),
      // The buttons are the form's own children: the spin edit's Enter presses the form's default button.
      ButOK(KZVControl<QPushButton>(this, "ButOK", aWidth - 164, 48, 75, 25)),
      ButCancel(KZVControl<QPushButton>(this, "ButCancel", aWidth - 83, 48, 75, 25)) {
    setFixedSize(aWidth, kIntroHeight);
    PanInput->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ButOK->setDefault(true);
    connect(ButOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The left margin is at most 8: a control of 324 in a form of 344 would centre at 10 and so gets
// 8, while a wider one is centred.
void TZVIntroForm::PlaceInput(QWidget* aControl, int aWidth) {
    aControl->setGeometry(std::min(8, (width() - aWidth) / 2), (kPanelHeight - kInputHeight) / 2, aWidth, kInputHeight);
}

void TZVIntroForm::IniForm(const QString& aCaption) {
    setWindowTitle(aCaption);
    const TZVTranslation translation(FZVab ? FZVab->IniTranslate : QString());
    KZVSetCaptions(*this, translation.Captions(kIntroTexts));
}

std::vector<TZVControlText> TZVIntroForm::Texts() { return {std::begin(kIntroTexts), std::end(kIntroTexts)}; }
