/*
 * Builds the page for the background and the frame and passes its edits straight to the label's
 * BackSurf and Frame. Controls whose signals also fire when they are set from code test fIntro, so
 * that filling the dialog does not write back. The background's style and picture are read back
 * after being set, because the background may keep another value than the one asked for. A typed
 * and a picked file name both end in ApplyPicture.
 */
#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "legacy/zvbaselab.h"
#include "platform/ui_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Captions and their patterns alternate, separated by |, with semicolons between the patterns of
// one entry; a new format needs its own pair and a place in the first entry.
constexpr const char* kPictureFilter =
    "All (*.jpg;*.jpeg;*.bmp;*.emf;*.wmf)|*.jpg;*.jpeg;*.bmp;*.emf;*.wmf|JPEG Image File (*.jpg)|*.jpg|"
    "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";

// A caption beside a control in row aRow of a group.
template <class T>
T* PropBackRow(QGroupBox* aBox, QLabel*& aLabel, const char* aLabelName, const char* aName, int aRow, int aWidth) {
    // Rows are 26 apart and 22 high, which leaves a gap of 4. Row 2 starts at 70 and ends at 92,
    // just above the check box at 96 in the image group.
    const int y = 18 + aRow * 26;
    aLabel = KZVControl<QLabel>(aBox, aLabelName, 8, y, 124, 22);
    return KZVControl<T>(aBox, aName, 134, y, aWidth, 22);
}

}  // namespace

void TFPropLab::BuildBack() {
    QWidget* page = TabBack;
    GpBoxImage = KZVControl<QGroupBox>(page, "GpBoxImage", 4, 4, 398, 172);
    ComBoxBackStyle = PropBackRow<QComboBox>(GpBoxImage, LabBackStyle, "LabBackStyle", "ComBoxBackStyle", 0, 180);
    ShCoBackFrom = PropBackRow<TZVColorSwatch>(GpBoxImage, LabGradientFrom, "LabGradientFrom", "ShCoBackFrom", 1, 40);
    ShCoBackTo = PropBackRow<TZVColorSwatch>(GpBoxImage, LabGradientTo, "LabGradientTo", "ShCoBackTo", 2, 40);
    CkBoxBackPrint = KZVControl<QCheckBox>(GpBoxImage, "CkBoxBackPrint", 8, 96, 300, 20);
    EditImage = KZVControl<QLineEdit>(GpBoxImage, "EditImage", 8, 124, 340, 22);
    BitBtnImage = KZVControl<QPushButton>(GpBoxImage, "BitBtnImage", 352, 123, 36, 24);
    BitBtnImage->setText(QStringLiteral("..."));
    // Keeps Enter for ButOK; as an auto-default button this one could open the file choice
    // instead.
    BitBtnImage->setAutoDefault(false);
    GpBoxFrame = KZVControl<QGroupBox>(page, "GpBoxFrame", 4, 182, 398, 184);
    ComBoxStyle = PropBackRow<QComboBox>(GpBoxFrame, LabFrameType, "LabFrameType", "ComBoxStyle", 0, 180);
    ShCoFrame = PropBackRow<TZVColorSwatch>(GpBoxFrame, LabCoFrame, "LabCoFrame", "ShCoFrame", 1, 40);
    SpEdFloatD1 = PropBackRow<TZvSpinEditFloat>(GpBoxFrame, LabD1, "LabD1", "SpEdFloatD1", 2, 90);
    SpEdFloatD2 = PropBackRow<TZvSpinEditFloat>(GpBoxFrame, LabD2, "LabD2", "SpEdFloatD2", 3, 90);
    SpEdFloatPenWidth =
        PropBackRow<TZvSpinEditFloat>(GpBoxFrame, LabPenWidth, "LabPenWidth", "SpEdFloatPenWidth", 4, 90);
    SpEdFloatRadio = PropBackRow<TZvSpinEditFloat>(GpBoxFrame, LabRadio, "LabRadio", "SpEdFloatRadio", 5, 90);
    SpEdFloatD1->SetMaxValue(100);
    SpEdFloatD2->SetMaxValue(100);
    SpEdFloatPenWidth->SetMaxValue(200);
    SpEdFloatRadio->SetMaxValue(200);
}

// Run from the constructor, when fZvLab is still null: the handlers read it only when they fire,
// by which time Ini must have set it.
void TFPropLab::ConnectBack() {
    ShCoBackFrom->OnChange = [this](TColor aColor) { fZvLab->BackSurf().SetColor(aColor); };
    ShCoBackTo->OnChange = [this](TColor aColor) { fZvLab->BackSurf().SetToColor(aColor); };
    ShCoFrame->OnChange = [this](TColor aColor) { fZvLab->Frame().SetColor(aColor); };
    connect(ComBoxBackStyle, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        KZVGuard([&] {
            // Filling the list and showing the label's style move the index too, and an emptied
            // list reports -1; neither is a choice of the user.
            if (fIntro || aIndex < 0) return;
            fZvLab->BackSurf().SetStyle(TZVBackStyle(aIndex));
            SyncBackStyle();
        });
    });
    // clicked comes from the user only, unlike toggled, so no test of fIntro is needed.
    connect(CkBoxBackPrint, &QCheckBox::clicked, this,
            [this](bool aChecked) { KZVGuard([&] { fZvLab->BackSurf().SetPrint(aChecked); }); });
    connect(EditImage, &QLineEdit::editingFinished, this, [this] { KZVGuard([this] { ApplyPicture(); }); });
    connect(BitBtnImage, &QPushButton::clicked, this, [this] { KZVGuard([this] { BitBtnImageClick(); }); });
    connect(ComBoxStyle, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        KZVGuard([&] {
            if (!fIntro && aIndex >= 0) fZvLab->Frame().SetStyle(TZVFrameStyle(aIndex));
        });
    });
    // Pairs each edit with the Frame setter it feeds, so one handler body serves all three.
    const std::pair<TZvSpinEditFloat*, void (TZVFrame::*)(float)> lengths[] = {
        {SpEdFloatD1, &TZVFrame::SetDist1},
        {SpEdFloatD2, &TZVFrame::SetDist2},
        {SpEdFloatPenWidth, &TZVFrame::SetPenWidth}};
    for (const auto& [edit, setter] : lengths)
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, setter = setter] {
            KZVGuard([&] {
                if (!fIntro) (fZvLab->Frame().*setter)(float(edit->Value()));
            });
        });
    connect(SpEdFloatRadio, &QLineEdit::textChanged, this, [this] {
        KZVGuard([this] {
            if (fIntro) return;
            // The pen width shown is written again first, so that SetRadio works on a frame that
            // already has it.
            fZvLab->Frame().SetPenWidth(float(SpEdFloatPenWidth->Value()));
            fZvLab->Frame().SetRadio(float(SpEdFloatRadio->Value()));
        });
    });
}

// The style the background holds: it refuses one its picture or shape cannot show.
void TFPropLab::SyncBackStyle() {
    // Without the blocker a corrected index would run the handler again and set the style a second
    // time.
    const QSignalBlocker quiet(ComBoxBackStyle);
    ComBoxBackStyle->setCurrentIndex(int(fZvLab->BackSurf().Style()));
}

// Applied once the name is typed in full (Enter or leaving the edit), not at
// every key: a half-typed path names no picture. The edit then shows the name
// the background kept.
void TFPropLab::ApplyPicture() {
    TZVBackSurf& back = fZvLab->BackSurf();
    // editingFinished also comes when the edit is merely left, so an unchanged name must not load
    // the picture again.
    if (EditImage->text() == back.FileImage()) return;
    const auto show = [this, &back] { EditImage->setText(back.FileImage()); };
    // The edit is corrected on failure as well, and the exception goes on to the caller, so the
    // error is not swallowed.
    try {
        back.SetFileImage(EditImage->text());
    } catch (...) {
        show();
        throw;
    }
    show();
}

void TFPropLab::BitBtnImageClick() {
    const QString fileName = UIServices().OpenPictureFile(fZvLab->ImagesDir, QString::fromLatin1(kPictureFilter));
    // An empty name means nothing was chosen, and the present picture stays.
    if (fileName.isEmpty()) return;
    EditImage->setText(fileName);
    // Called directly, as setText does not emit editingFinished.
    ApplyPicture();
}
