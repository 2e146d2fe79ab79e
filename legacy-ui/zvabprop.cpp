/*
 * Builds the label properties dialog, copies the label's set-up at opening, fills the controls
 * from it and settles the outcome on OK or Cancel. The constructor makes and connects the pages;
 * Ini has to follow before the dialog is shown, as it sets the label the handlers write to. While
 * Ini runs fIntro is true, and the handlers that test it leave the label alone. On OK the label
 * keeps what was written during the session, and on Cancel the copies are assigned back.
 */
#include "legacy-ui/zvabprop.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvabprop_grid.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy-ui/zvpage_sizes.h"
#include "legacy/zvbaselab.h"
#include "platform/canvas_colors.h"
#include "platform/ui_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>

// Pages are built before the Connect methods run, because those connect to the control pointers
// the Build methods set.
TFPropLab::TFPropLab(QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      fGridModel(new TZVDataGridModel(this)) {
    setObjectName("FPropLab");
    setFixedSize(410, 456);
    PageMain = KZVControl<QTabWidget>(this, "PageMain", 0, 0, 410, 420);
    for (auto [page, name] : {std::pair{&TabSize, "TabSize"}, std::pair{&TabPrint, "TabPrint"},
                              std::pair{&TabBack, "TabBack"}, std::pair{&TabData, "TabData"}}) {
        *page = new QWidget;
        (*page)->setObjectName(name);
        PageMain->addTab(*page, QString());
    }
    BuildSizes();
    BuildPrinting();
    BuildBack();
    BuildData();
    ButOK = KZVControl<QPushButton>(this, "ButOK", 244, 425, 75, 25);
    ButOK->setDefault(true);
    ButCancel = KZVControl<QPushButton>(this, "ButCancel", 327, 425, 75, 25);
    // A push button in a QDialog is auto-default unless told otherwise; without this Cancel could
    // take Enter from ButOK.
    ButCancel->setAutoDefault(false);
    // Takes its size from PaintBoxPaper, so it has to wait for the pages; eventFilter later draws
    // it at 0, 0 unscaled.
    fBit = QImage(PaintBoxPaper->size(), QImage::Format_RGB32);
    new TZVFocusColour(*this);
    ConnectSizes();
    ConnectPrinting();
    ConnectBack();
    ConnectData();
    connect(ButOK, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButOKClick(); }); });
    connect(ButCancel, &QPushButton::clicked, this, &TFPropLab::reject);
    connect(PageMain, &QTabWidget::currentChanged, this, [this](int aPage) { KZVGuard([&] { PageChange(aPage); }); });
}

// The picture edit loses the focus as the dialog goes: nothing is applied then.
TFPropLab::~TFPropLab() { EditImage->disconnect(this); }

void TFPropLab::Ini(TZVCustomLab& aLab, int aPage) {
    fZvLab = &aLab;
    // Taken before anything below can touch the label, since both OK and Cancel go back to this
    // state of the modified mark.
    fOldModified.emplace(aLab);
    // The rollback resets fIntro however Ini is left, by an exception too, so the handlers cannot
    // stay muted.
    const QScopedValueRollback intro(fIntro, true);
    // The copies are objects of their own, filled by Assign, so later edits to the label do not
    // reach them.
    fOldMeasure = std::make_unique<TZVMeasure>(aLab);
    fOldMeasure->Assign(aLab.Measure());
    fOldPrintInfo = std::make_unique<TZVPrintInfo>(aLab);
    fOldPrintInfo->Assign(aLab.PrintInfo());
    fOldBack = std::make_unique<TZVBackSurf>(aLab);
    fOldBack->Assign(aLab.BackSurf());
    fOldFrame = std::make_unique<TZVFrame>(aLab);
    fOldFrame->Assign(aLab.Frame());
    FillLanguage();
    FillCounters();
    // A page outside 0 to 3 falls back to the first: 3 opens Data, 4 or -1 opens Sizes.
    PageMain->setCurrentIndex(aPage >= 0 && aPage <= 3 ? aPage : 0);
    ZVApplyUnitSteps(*this, aLab.Units());
    // Comes after the unit steps, so that 0.1 is the step the pen width ends up with.
    SpEdFloatPenWidth->SetIncrement(0.1);
    ShowValues();
    // Choosing the label's paper only shows it; the list's handler is for the user's choice.
    fSizes->FillPaperList(aLab.Measure().PaperName());
    FitPreview();
    AdjustRepetition();
    RefreshDataState();
    ApplyContinuousPaper();
    PaintPreview();
}

// The label's values into the controls (steps 7 to 11 of the opening).
void TFPropLab::ShowValues() {
    // In landscape the two sides change places on screen: a measure 50 wide and 30 high shows as
    // width 30 and height 50.
    const TZVMeasure& m = fZvLab->Measure();
    const TZVPrintInfo& p = fZvLab->PrintInfo();
    const bool landscape = p.Orientation == TPrinterOrientation::poLandscape;
    fSizes->SpEdFloatWidth->SetValue(landscape ? m.Height() : m.Width());
    fSizes->SpEdFloatHeight->SetValue(landscape ? m.Width() : m.Height());
    fSizes->SpEdFloatDiHor->SetValue(m.DiHor());
    fSizes->SpEdFloatDiVer->SetValue(m.DiVer());
    fSizes->SpEdFloatLeftMar->SetValue(m.MarLeft());
    fSizes->SpEdFloatTopMar->SetValue(m.MarTop());
    fSizes->SpinEdNuHor->SetAsInteger(m.NuHor());
    fSizes->SpinEdNuVer->SetAsInteger(m.NuVer());
    fSizes->SpEdFloatPaWidth->SetValue(m.PaperWidth());
    fSizes->SpEdFloatPaHeight->SetValue(m.PaperHeight());
    fSizes->EdLabName->setText(m.LabelName());
    SpEdFirstCol->SetAsInteger(p.FirstCol());
    SpEdFirstRow->SetAsInteger(p.FirstRow());
    SpinEdFrom->SetAsInteger(p.FirstLab());
    SpinEdTo->SetAsInteger(p.LastLab());
    SpEdNuLabs->SetAsInteger(p.NumLabs());
    SpEdRepe->SetAsInteger(p.Repetition());
    CbPaperContinous->setChecked(p.ContinousPaper());
    CheckShow->setChecked(fZvLab->ShowMargins);
    // Has to come before the dataset's name is noted below, as it may itself assign a dataset to
    // the label; OK compares against the name as it stands after that.
    SetUpData();
    fOldDatasetName = fZvLab->DataSet() ? fZvLab->DataSet()->Name() : QString();
    // setChecked does not emit clicked, so CheckDataClick is not run by this.
    CheckData->setChecked(fZvLab->LinkData());
    fOldLinkData = CheckData->isChecked();
    const TZVBackSurf& back = fZvLab->BackSurf();
    const TZVFrame& frame = fZvLab->Frame();
    ShCoBackFrom->SetColor(back.Color());
    ShCoBackTo->SetColor(back.ToColor());
    ShCoFrame->SetColor(frame.Color());
    SpEdFloatD1->SetValue(frame.Dist1());
    SpEdFloatD2->SetValue(frame.Dist2());
    SpEdFloatPenWidth->SetValue(frame.PenWidth());
    SpEdFloatRadio->SetValue(frame.Radio());
    // The style's number is used as the row of the list, so the items must stand in the order of
    // the enum; the same goes for the background style.
    ComBoxStyle->setCurrentIndex(int(frame.Style()));
    ComBoxBackStyle->setCurrentIndex(int(back.Style()));
    (landscape ? fSizes->RaBuHor : fSizes->RaBuVer)->setChecked(true);
    fSizes->SpEdFloatInnerRadio->SetValue(m.InnerCircle());
    (m.LabelType() == TZorvekType::ltCircle ? fSizes->RaBuCircle : fSizes->RaBuRect)->setChecked(true);
    CkBoxBackPrint->setChecked(back.Print());
    UpdateInnerRadius();
    // setText does not emit editingFinished, so showing the name does not apply the picture again.
    EditImage->setText(back.FileImage());
}

// The label's name is the one setting written only here. The data is validated when the link was
// switched on or off, or when it stayed on with another dataset; a label unlinked before and after
// is left alone.
void TFPropLab::ButOKClick() {
    fZvLab->Measure().SetLabelName(fSizes->EdLabName->text());
    const bool linked = fZvLab->LinkData();
    // Empty without a dataset, as at opening. The comparison below ignores case, so going from
    // "Stock" to "STOCK" does not count as another dataset.
    const QString name = fZvLab->DataSet() ? fZvLab->DataSet()->Name() : QString();
    if (!fOldLinkData && linked)
        fZvLab->ValidateData(true, false);
    else if (fOldLinkData && linked && name.compare(fOldDatasetName, Qt::CaseInsensitive) != 0)
        fZvLab->ValidateData(true, true);
    else if (fOldLinkData && !linked)
        fZvLab->ValidateData(true, true);
    // A field of the title, the print information or a counter changes the file unmarked.
    fOldModified->RestoreModifiedByFile(*fZvLab);
    if (TZVCustomEditor* editor = fZvLab->Editor(); editor && editor->HasInspector()) editor->Inspect();
    accept();
}

// The Cancel button is connected here as well as Escape, so both ways out restore the label before
// the dialog closes.
void TFPropLab::reject() {
    KZVGuard([this] { ButCancelClick(); });
    QDialog::reject();
}

// Without a label Ini has not run and there are no copies to put back, hence the early return.
void TFPropLab::ButCancelClick() {
    if (!fZvLab) return;
    fZvLab->SetLinkData(fOldLinkData);
    fZvLab->BackSurf().Assign(*fOldBack);
    fZvLab->Measure().Assign(*fOldMeasure);
    // Also takes back the number of labels that RefreshDataState sets from the record count while
    // the label is linked.
    fZvLab->PrintInfo().Assign(*fOldPrintInfo);
    fZvLab->Frame().Assign(*fOldFrame);
    // Putting the set-up back is no change of the label, but what else the
    // dialog changed stays (counters, the dataset, the margins shown).
    fOldModified->RestoreModifiedByFile(*fZvLab);
    if (auto* editor = dynamic_cast<TZVEditor*>(fZvLab->Editor())) editor->AdjustLabel();
}

// Serves PaintBoxPaper, whose painting is just a copy of the finished picture; returning true
// keeps the widget from handling the event itself.
bool TFPropLab::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != PaintBoxPaper) return QDialog::eventFilter(aWatched, aEvent);
    if (aEvent->type() == QEvent::Paint) {
        QPainter painter(PaintBoxPaper);
        painter.drawImage(0, 0, fBit);
        return true;
    }
    // A press before Ini has no label to act on and goes to the base class.
    if (aEvent->type() == QEvent::MouseButtonPress && fZvLab) {
        const QPoint at = static_cast<QMouseEvent*>(aEvent)->position().toPoint();
        KZVGuard([&] { PickFirstLabel(at); });
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
