/*
 * Builds a fixed-size dialog for the name, paper, scale and title-block texts of a drawing or
 * flowchart, and moves those values between its controls and a label. The constructor creates and
 * connects the controls, Ini remembers the label and loads from it, and Write stores what the
 * controls show in the label it is given. While Ini loads, fIntro is true, so the paper and
 * orientation handlers ignore the signals their own controls send. Later changes of paper size or
 * scale end in ShowDrawArea, which multiplies the sheet by the scale.
 */
#include "editing/kzv_drawing.h"

#include "component/kzv_control.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "editing/kzv_dialogs.h"
#include "platform/format.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// A length of the drawing area, aMM millimetres, in the display unit with its name.
QString DrawingAreaText(double aMM, TKZVUnits aUnits) {
    // The factor counts thousandths of a millimetre per display unit, hence the multiplication by
    // 1000. With a factor of 10000, 14850 mm gives 14850000 / 10000 = 1485.00. A factor of 0 shows
    // 0 instead of dividing by it.
    const int64_t perUnit = KZVUnitFactor(aUnits);
    const double value = perUnit == 0 ? 0.0 : aMM * 1000.0 / double(perUnit);
    return FormatFloat(QStringLiteral("#,##0.00"), value) + u' ' + KZVUnitName(aUnits, false);
}

// The named rows repeat object names given in the constructor, so renaming a control there means
// renaming its row here.
constexpr TKZVControlText kDrawingTexts[] = {
    {"", TKZVTextKind::Prop, "Drawing", "    "},
    {"TabDimension", TKZVTextKind::Prop, "Dimensions"},
    {"labName", TKZVTextKind::Prop, "DrawingName"},
    {"labScale", TKZVTextKind::Prop, "DrawingScale"},
    {"labPaperSize", TKZVTextKind::Prop, "PaperSize", "", " (mm)"},
    {"RaBuVer", TKZVTextKind::List, "Vertical"},
    {"RaBuHor", TKZVTextKind::List, "Horizontal"},
    {"labPaperWidth", TKZVTextKind::Prop, "Width"},
    {"labPaperHeight", TKZVTextKind::Prop, "Height"},
    {"labTitle", TKZVTextKind::Prop, "Title"},
    {"labAuthor", TKZVTextKind::Dialogs, "Author"},
    {"labDate", TKZVTextKind::Dialogs, "Date"},
    {"labProject", TKZVTextKind::Dialogs, "Project"},
    {"labPromoter", TKZVTextKind::Dialogs, "Promoter"},
    {"labNote", TKZVTextKind::Prop, "Note"},
    {"butOK", TKZVTextKind::Dialogs, "Ok"},
    {"butCancel", TKZVTextKind::Dialogs, "Cancel"},
};

}  // namespace

TFDrawing::TFDrawing(QWidget* aParent) : QDialog(aParent) {
    setFixedSize(584, 371);
    PageLab = KZVControl<QTabWidget>(this, "PageLab", 0, 0, 584, 330);
    TabDimension = new QWidget;
    TabDimension->setObjectName("TabDimension");
    // The tab widget takes ownership of the page. The tab has no title until Ini runs SetCaptions.
    PageLab->addTab(TabDimension, QString());
    QWidget* page = TabDimension;
    labName = KZVControl<QLabel>(page, "labName", 8, 8, 270, 17);
    edName = KZVControl<QLineEdit>(page, "edName", 8, 26, 270, 24);
    labScale = KZVControl<QLabel>(page, "labScale", 8, 58, 270, 17);
    seScale = KZVControl<QSpinBox>(page, "seScale", 8, 76, 110, 24);
    // The minimum of 1 keeps a scale of zero out of the drawing area.
    seScale->setRange(1, KZVMaxDrawScale);
    labDrawArea = KZVControl<QLabel>(page, "labDrawArea", 8, 104, 270, 34);
    labDrawArea->setWordWrap(true);
    labDrawArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labPaperSize = KZVControl<QLabel>(page, "labPaperSize", 8, 144, 130, 17);
    bevPaperSize = KZVControl<QFrame>(page, "bevPaperSize", 142, 152, 136, 2);
    bevPaperSize->setFrameShape(QFrame::HLine);
    bevPaperSize->setFrameShadow(QFrame::Sunken);
    cbPapers = KZVControl<QComboBox>(page, "cbPapers", 8, 166, 270, 24);
    cbPapers->setMaxVisibleItems(27);
    RaBuVer = KZVControl<QRadioButton>(page, "RaBuVer", 8, 198, 130, 20);
    // Checked before the signals are connected, so this does not swap the paper sizes.
    RaBuVer->setChecked(true);
    RaBuHor = KZVControl<QRadioButton>(page, "RaBuHor", 144, 198, 134, 20);
    labPaperWidth = KZVControl<QLabel>(page, "labPaperWidth", 8, 232, 64, 17);
    sePaperWidth = KZVControl<TKZVSpinEditFloat>(page, "sePaperWidth", 76, 228, 110, 24);
    labUnitWidth = KZVControl<QLabel>(page, "labUnitWidth", 192, 232, 50, 17);
    labPaperHeight = KZVControl<QLabel>(page, "labPaperHeight", 8, 262, 64, 17);
    sePaperHeight = KZVControl<TKZVSpinEditFloat>(page, "sePaperHeight", 76, 258, 110, 24);
    labUnitHeight = KZVControl<QLabel>(page, "labUnitHeight", 192, 262, 50, 17);
    for (TKZVSpinEditFloat* edit : {sePaperWidth, sePaperHeight}) {
        edit->SetDigits(2);
        edit->SetPrecision(9);
        edit->SetIncrement(0.5);
    }
    labTitle = KZVControl<QLabel>(page, "labTitle", 296, 12, 76, 17);
    edTitle = KZVControl<QLineEdit>(page, "edTitle", 376, 8, 192, 24);
    labAuthor = KZVControl<QLabel>(page, "labAuthor", 296, 42, 76, 17);
    edAuthor = KZVControl<QLineEdit>(page, "edAuthor", 376, 38, 192, 24);
    labDate = KZVControl<QLabel>(page, "labDate", 296, 72, 76, 17);
    edDate = KZVControl<QLineEdit>(page, "edDate", 376, 68, 192, 24);
    labProject = KZVControl<QLabel>(page, "labProject", 296, 102, 76, 17);
    edProject = KZVControl<QLineEdit>(page, "edProject", 376, 98, 192, 24);
    labPromoter = KZVControl<QLabel>(page, "labPromoter", 296, 132, 76, 17);
    edPromoter = KZVControl<QLineEdit>(page, "edPromoter", 376, 128, 192, 24);
    labNote = KZVControl<QLabel>(page, "labNote", 296, 162, 272, 17);
    memNote = KZVControl<QPlainTextEdit>(page, "memNote", 296, 180, 272, 102);
    memNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the note.
    memNote->setTabChangesFocus(true);
    butOK = KZVControl<QPushButton>(this, "butOK", 416, 338, 75, 25);
    butOK->setDefault(true);
    butCancel = KZVControl<QPushButton>(this, "butCancel", 497, 338, 75, 25);
    // Dialog buttons are auto-default in Qt, so a focused Cancel would otherwise take over the
    // Enter key from OK.
    butCancel->setAutoDefault(false);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbPapers, &QComboBox::currentIndexChanged, this, &TFDrawing::cbPapersChange);
    // One connection serves both radio buttons. They share a parent and exclude each other, so
    // RaBuVer toggles whichever is pressed; connecting RaBuHor as well would swap the sizes twice.
    connect(RaBuVer, &QRadioButton::toggled, this, &TFDrawing::RaBuVerClick);
    connect(sePaperWidth, &QLineEdit::textChanged, this, &TFDrawing::ShowDrawArea);
    connect(sePaperHeight, &QLineEdit::textChanged, this, &TFDrawing::ShowDrawArea);
    connect(seScale, &QSpinBox::valueChanged, this, &TFDrawing::ShowDrawArea);
}

void TFDrawing::Ini(TKZorvek& aLabel) {
    fLabel = &aLabel;
    {
        // Must cover the whole loading: checking RaBuHor toggles RaBuVer, and without the flag
        // RaBuVerClick would swap the width and height just loaded. Filling the papers would
        // likewise let cbPapersChange replace them.
        const QScopedValueRollback intro(fIntro, true);
        SetCaptions();
        const TKZVMeasure& measure = aLabel.Measure();
        edName->setText(measure.LabelName());
        edAuthor->setText(measure.Author());
        edPromoter->setText(measure.Promoter());
        edDate->setText(measure.Date());
        edTitle->setText(measure.Title());
        edProject->setText(measure.Project());
        memNote->setPlainText(measure.Note());
        sePaperWidth->SetValue(measure.PaperWidth());
        sePaperHeight->SetValue(measure.PaperHeight());
        if (aLabel.PrintInfo().Orientation == TPrinterOrientation::poLandscape)
            RaBuHor->setChecked(true);
        else
            RaBuVer->setChecked(true);
        const bool flowChart = FlowChart();
        seScale->setHidden(flowChart);
        labDrawArea->setHidden(flowChart);
        labScale->setHidden(flowChart);
        if (!flowChart) seScale->setValue(measure.DrawScale());
        FillPapers();
    }
    // ShowDrawArea does not test fIntro and may already have run on half-loaded values. This call
    // settles the text, also when no edit changed and so no signal came.
    ShowDrawArea();
}

void TFDrawing::Write(TKZorvek& aLabel) const {
    TKZVMeasure& measure = aLabel.Measure();
    measure.SetContinousPaper(true);
    measure.SetLabelName(edName->text());
    aLabel.PrintInfo().Orientation =
        RaBuVer->isChecked() ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
    measure.SetDrawScale(seScale->value());
    KZVWritePaper(measure, cbPapers->currentIndex(), sePaperWidth->Value(), sePaperHeight->Value());
    measure.SetTitle(edTitle->text());
    measure.SetAuthor(edAuthor->text());
    measure.SetDate(edDate->text());
    measure.SetPromoter(edPromoter->text());
    measure.SetNote(memNote->toPlainText());
    measure.SetProject(edProject->text());
}

void TFDrawing::SetCaptions() {
    KZVSetCaptions(*this, KZVCaptions(kDrawingTexts));
    // The paper edits hold millimetres in the drawing modes, whatever the display unit.
    labUnitWidth->setText(KZVUnitName(TKZVUnits::unMM, true));
    labUnitHeight->setText(KZVUnitName(TKZVUnits::unMM, true));
}

// False before Ini, when there is no label yet.
bool TFDrawing::FlowChart() const { return fLabel && fLabel->EditorMode() == TKZVEditorMode::emFlowChart; }

void TFDrawing::FillPapers() {
    KZVFillPapers(*cbPapers, fLabel->Measure().PaperName());
    // Called directly because cbPapersChange returns early while Ini is loading.
    UpdatePaperEdits();
}

// Sizes can be typed only for the user paper. For a listed paper the edits are disabled, yet the
// handlers still set their values from code.
void TFDrawing::UpdatePaperEdits() {
    const bool user = KZVIsUserPaper(cbPapers->currentIndex());
    sePaperWidth->setEnabled(user);
    sePaperHeight->setEnabled(user);
}

void TFDrawing::cbPapersChange() {
    if (fIntro) return;
    UpdatePaperEdits();
    double width = 0, height = 0;
    // When no size is returned, the edits keep their values, which then serve as the starting
    // point for typing.
    if (KZVPaperSizeMM(cbPapers->currentIndex(), RaBuHor->isChecked(), width, height)) {
        const QScopedValueRollback intro(fIntro, true);
        sePaperWidth->SetValue(width);
        sePaperHeight->SetValue(height);
    }
    ShowDrawArea();
}

void TFDrawing::RaBuVerClick() {
    if (fIntro) return;
    const QScopedValueRollback intro(fIntro, true);
    // The width is saved first because the next line overwrites it: 210 x 297 becomes 297 x 297
    // and then 297 x 210.
    const double width = sePaperWidth->Value();
    sePaperWidth->SetValue(sePaperHeight->Value());
    sePaperHeight->SetValue(width);
    ShowDrawArea();
}

// Height first, then width, each times the scale in the label's display unit.
void TFDrawing::ShowDrawArea() {
    // The label pointer needs its own test, since FlowChart also answers false without a label and
    // Units would then be read through null. A flowchart hides this text, so nothing is computed
    // for it.
    if (!fLabel || FlowChart()) return;
    const double scale = seScale->value();
    const TKZVUnits units = fLabel->Units();
    labDrawArea->setText(TKZVMsg::GetDialogsValue("DrawingArea") + QStringLiteral(": ") +
                         DrawingAreaText(sePaperHeight->Value() * scale, units) + QStringLiteral(" x ") +
                         DrawingAreaText(sePaperWidth->Value() * scale, units));
}
