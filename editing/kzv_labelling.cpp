/*
 * Builds a three-tab dialog for a label's dimensions, printing and data, loads it from the label,
 * and keeps dependent controls and a sketch in step while the user edits. The constructor creates
 * the pages and connects the signals last; Ini then fills the controls with fIntro set, so that
 * handlers do not treat loaded values as edits. After that, changes to sizes, gaps, margins, rows,
 * columns or the first label position lead to DrawSketch. With continuous paper ticked, the layout
 * is reduced to a single label without gaps or margins, and typed label and paper sizes are copied
 * to each other.
 */
#include "editing/kzv_labelling.h"

#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_msg.h"
#include "core/kzv_paper.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_labelling_drafts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabWidget>
#include <limits>
#include <memory>

namespace {

constexpr int kLabellingHeadingHeight = 17;

// A group heading over a bevel line; the heading masks the line under its text.
QLabel* LabellingHeading(QWidget* aPage, const char* aName, int x, int y, int aWidth) {
    // The bevel is created before the heading, because Qt stacks later siblings on top and the
    // heading has to cover the line. With y = 47 the line lies at 47 + 17 / 2 = 55, about the
    // middle of the text.
    auto* bevel = KZVControl<QFrame>(aPage, "", x, y + kLabellingHeadingHeight / 2, aWidth, 2);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* heading = KZVControl<QLabel>(aPage, aName, x, y, aWidth, kLabellingHeadingHeight);
    heading->setAutoFillBackground(true);
    return heading;
}

// The heading as wide as its text, so that the bevel shows beyond it.
void LabellingFitHeading(QLabel* aHeading) {
    // Depends on the caption, so it must run after the texts are set. A text 80 wide in a heading
    // of 220 gives 84 and leaves 136 of the bevel visible; a text of 300 is held at 220, so the
    // heading does not outgrow its line.
    aHeading->resize(std::min(aHeading->sizeHint().width() + 4, aHeading->width()), aHeading->height());
}

// Object names of the headings made in BuildDimensions and BuildPrinting. SetTexts looks each one
// up and uses the result without a null test, so a name without a control here would crash.
constexpr const char* kLabellingHeadings[] = {"labLabelSize",        "labLabelSeparation", "labLabMargins",
                                              "labLabelDisposition", "labPaperSize",       "labNumLabsToPrint",
                                              "labFirstLabel",       "labCounters"};

// Rows that repeat a combo box name give its entries, and their order matters: LoadControls
// selects the separator and quote entries by index. Insert or move such a row only together with
// the matching enum values.
constexpr TKZVControlText kLabellingTexts[] = {
    {"", TKZVTextKind::Prop, "Label", "    "},
    {"TabDimension", TKZVTextKind::Prop, "Dimensions"},
    {"TabPrinting", TKZVTextKind::Prop, "Printing"},
    {"TabData", TKZVTextKind::Prop, "Data"},
    {"labName", TKZVTextKind::Prop, "LabelName"},
    {"labLabelSize", TKZVTextKind::Prop, "LabelSize"},
    {"labWidth", TKZVTextKind::Prop, "Width"},
    {"labPaperWidth", TKZVTextKind::Prop, "Width"},
    {"labHeight", TKZVTextKind::Prop, "Height"},
    {"labPaperHeight", TKZVTextKind::Prop, "Height"},
    {"labLabelSeparation", TKZVTextKind::Prop, "LabelSeparation"},
    {"labHorizontal", TKZVTextKind::Prop, "Horizontal"},
    {"labVertical", TKZVTextKind::Prop, "Vertical"},
    {"labLabMargins", TKZVTextKind::Prop, "LabelMargins"},
    {"labLeft", TKZVTextKind::Prop, "Left"},
    {"labTop", TKZVTextKind::Prop, "Top"},
    {"labLabelDisposition", TKZVTextKind::Prop, "LabelDisposition"},
    {"labRows", TKZVTextKind::Prop, "Rows"},
    {"labFirstRow", TKZVTextKind::Prop, "Rows"},
    {"labColumns", TKZVTextKind::Prop, "Columns"},
    {"labFirstColumn", TKZVTextKind::Prop, "Columns"},
    {"labPaperSize", TKZVTextKind::Prop, "PaperSize"},
    {"RaBuVer", TKZVTextKind::Fixed, "Vertical"},
    {"RaBuHor", TKZVTextKind::Fixed, "Horizontal"},
    {"cbContinousPaper", TKZVTextKind::Prop, "ContinousPaper"},
    {"labNumLabsToPrint", TKZVTextKind::Prop, "NumLabsToPrint"},
    {"labNumLabs", TKZVTextKind::Prop, "NumLabs"},
    {"labRepetition", TKZVTextKind::Fixed, "Repetitions"},
    {"labFirstLabel", TKZVTextKind::Prop, "FirstLabel"},
    {"labCounters", TKZVTextKind::Prop, "Counters"},
    {"LabCounterName", TKZVTextKind::Prop, "Name"},
    {"labStep", TKZVTextKind::Prop, "Step"},
    {"labNumFrom", TKZVTextKind::Prop, "FromNumber"},
    {"labNumTo", TKZVTextKind::Prop, "ToNumber"},
    {"labTextBefore", TKZVTextKind::Prop, "TextBefore"},
    {"labTextAfter", TKZVTextKind::Prop, "TextAfter"},
    {"labFormat", TKZVTextKind::Prop, "Format"},
    {"butAddCounter", TKZVTextKind::Dialogs, "Add"},
    {"butSaveCounter", TKZVTextKind::Dialogs, "Save"},
    {"butDeleteCounter", TKZVTextKind::Dialogs, "Delete"},
    {"ckLinkData", TKZVTextKind::Prop, "LinkData"},
    {"ckSaveJson", TKZVTextKind::Prop, "SaveJson"},
    {"labDataSource", TKZVTextKind::Prop, "DataSource"},
    {"labFieldRepeat", TKZVTextKind::Prop, "FieldRepeat"},
    {"butJson", TKZVTextKind::Fixed, "{JSON}"},
    {"butListVal", TKZVTextKind::Dialogs, "ValList"},
    {"butAskList", TKZVTextKind::Dialogs, "AskList"},
    {"labCsvFile", TKZVTextKind::Dialogs, "FileCsv"},
    {"labSeparator", TKZVTextKind::Dialogs, "Separator"},
    {"cbSeparator", TKZVTextKind::List, "Semicolon"},
    {"cbSeparator", TKZVTextKind::List, "Comma"},
    {"cbSeparator", TKZVTextKind::List, "Tabulator"},
    {"cbSeparator", TKZVTextKind::List, "Space"},
    {"labQuotes", TKZVTextKind::Dialogs, "Quotes"},
    {"cbQuotes", TKZVTextKind::List, "None"},
    {"cbQuotes", TKZVTextKind::List, "Quotes"},
    {"cbQuotes", TKZVTextKind::List, "DoubleQuotes"},
    {"ckHeader", TKZVTextKind::Fixed, "Header"},
    {"butCheckCsv", TKZVTextKind::Dialogs, "CheckCsv"},
    {"labFields", TKZVTextKind::Dialogs, "FieldList"},
    {"cbFieldTypes", TKZVTextKind::List, "String"},
    {"cbFieldTypes", TKZVTextKind::List, "Boolean"},
    {"cbFieldTypes", TKZVTextKind::List, "Integer"},
    {"cbFieldTypes", TKZVTextKind::List, "Int64"},
    {"cbFieldTypes", TKZVTextKind::List, "Float"},
    {"butOK", TKZVTextKind::Dialogs, "Ok"},
    {"butCancel", TKZVTextKind::Dialogs, "Cancel"},
};

// A number edit: lengths with 2 decimals in steps of 0.5, counts whole in steps of 1.
TKZVSpinEditFloat* LabellingEdit(QWidget* aPage, const char* aName, int x, int y, int aWidth, int aDigits,
                                 double aMin = 0, double aMax = 0) {
    auto* edit = KZVControl<TKZVSpinEditFloat>(aPage, aName, x, y, aWidth, 22);
    edit->SetPrecision(9);
    edit->SetDigits(aDigits);
    // The number of decimals also decides the step, so a count needs nothing more than 0 digits.
    edit->SetIncrement(aDigits > 0 ? 0.5 : 1);
    edit->SetMinValue(aMin);
    edit->SetMaxValue(aMax);
    return edit;
}

TKZVSpinEditFloat* LabellingCount(QWidget* aPage, const char* aName, int x, int y, int aWidth, double aMin,
                                  double aMax) {
    return LabellingEdit(aPage, aName, x, y, aWidth, 0, aMin, aMax);
}

// A double holds any 32-bit integer exactly, so this limit is not rounded.
constexpr double kLabellingInt32Max = std::numeric_limits<int32_t>::max();

}  // namespace

// The order matters: the pages must exist before the Build methods fill them, paintLab before the
// bitmap takes its size, and all controls before Connect uses their pointers.
TfLabelling::TfLabelling(QWidget* aParent) : QDialog(aParent) {
    setFixedSize(536, 481);
    PageLab = KZVControl<QTabWidget>(this, "PageLab", 0, 0, 536, 442);
    TabDimension = new QWidget;
    TabDimension->setObjectName("TabDimension");
    TabPrinting = new QWidget;
    TabPrinting->setObjectName("TabPrinting");
    TabData = new QWidget;
    TabData->setObjectName("TabData");
    PageLab->addTab(TabDimension, QString());
    PageLab->addTab(TabPrinting, QString());
    PageLab->addTab(TabData, QString());
    // A child of the dialog and not of a tab page, so it sits beside the buttons; Connect hides it
    // when another tab than the first is chosen.
    cbContinousPaper = KZVControl<QCheckBox>(this, "cbContinousPaper", 8, 452, 340, 20);
    butOK = KZVControl<QPushButton>(this, "butOK", 372, 450, 75, 25);
    butOK->setDefault(true);
    butCancel = KZVControl<QPushButton>(this, "butCancel", 453, 450, 75, 25);
    butCancel->setAutoDefault(false);
    BuildDimensions();
    BuildPrinting();
    BuildData();
    // The bitmap matches paintLab, 290 x 362. A new QImage has undefined pixels, hence the white
    // fill.
    fBmp = QImage(paintLab->size(), QImage::Format_ARGB32);
    fBmp.fill(Qt::white);
    Connect();
}

void TfLabelling::BuildDimensions() {
    QWidget* page = TabDimension;
    labName = KZVControl<QLabel>(page, "labName", 8, 4, 220, 17);
    edName = KZVControl<QLineEdit>(page, "edName", 8, 21, 220, 22);
    // Four groups of two edits, each cell a caption over its edit.
    struct Group {
        // The members are references to the dialog's own pointers, so assigning through a Group in
        // the loop sets fields such as labWidth and seWidth. The pointers have no value yet when
        // the table is built, which is fine because binding a reference does not read them.
        QLabel*& Heading;
        const char* HeadingName;
        QLabel*& Left;
        const char* LeftName;
        TKZVSpinEditFloat*& LeftEdit;
        const char* LeftEditName;
        QLabel*& Right;
        const char* RightName;
        TKZVSpinEditFloat*& RightEdit;
        const char* RightEditName;
    };
    const Group groups[] = {
        {labLabelSize, "labLabelSize", labWidth, "labWidth", seWidth, "seWidth", labHeight, "labHeight", seHeight,
         "seHeight"},
        {labLabelSeparation, "labLabelSeparation", labHorizontal, "labHorizontal", seGapX, "seGapX", labVertical,
         "labVertical", seGapY, "seGapY"},
        {labLabMargins, "labLabMargins", labLeft, "labLeft", seMargLeft, "seMargLeft", labTop, "labTop", seMargTop,
         "seMargTop"},
        {labLabelDisposition, "labLabelDisposition", labRows, "labRows", seRows, "seRows", labColumns, "labColumns",
         seColumns, "seColumns"},
    };
    // Each group takes 60 pixels, so the headings stand at 47, 107, 167 and 227, and y leaves the
    // loop as 287, where the paper group starts. Adding a group pushes the paper controls down by
    // another 60.
    int y = 47;
    for (const Group& g : groups) {
        g.Heading = LabellingHeading(page, g.HeadingName, 8, y, 220);
        g.Left = KZVControl<QLabel>(page, g.LeftName, 8, y + 18, 106, 17);
        g.LeftEdit = LabellingEdit(page, g.LeftEditName, 8, y + 35, 106, 2);
        g.Right = KZVControl<QLabel>(page, g.RightName, 122, y + 18, 106, 17);
        g.RightEdit = LabellingEdit(page, g.RightEditName, 122, y + 35, 106, 2);
        y += 60;
    }
    // The loop above made these two as lengths with 2 decimals. They are turned into whole counts
    // here, with at least one row and one column.
    for (TKZVSpinEditFloat* count : {seRows, seColumns}) {
        count->SetDigits(0);
        count->SetIncrement(1);
        count->SetMinValue(1);
        count->SetMaxValue(KZVMaxSheetCount);
    }
    labPaperSize = LabellingHeading(page, "labPaperSize", 8, y, 220);
    cbPapers = KZVControl<QComboBox>(page, "cbPapers", 8, y + 18, 220, 22);
    // Lets the open list show as many entries as there are papers in the table without scrolling.
    cbPapers->setMaxVisibleItems(int(KZVPapers.size()));
    RaBuVer = KZVControl<QRadioButton>(page, "RaBuVer", 8, y + 43, 106, 20);
    // Done before Connect, so RaBuVerClick does not run for it.
    RaBuVer->setChecked(true);
    RaBuHor = KZVControl<QRadioButton>(page, "RaBuHor", 122, y + 43, 106, 20);
    labPaperWidth = KZVControl<QLabel>(page, "labPaperWidth", 8, y + 65, 106, 17);
    sePaperWidth = LabellingEdit(page, "sePaperWidth", 8, y + 82, 106, 2);
    labPaperHeight = KZVControl<QLabel>(page, "labPaperHeight", 122, y + 65, 106, 17);
    sePaperHeight = LabellingEdit(page, "sePaperHeight", 122, y + 82, 106, 2);
    paintLab = KZVControl<QWidget>(page, "paintLab", 236, 8, 290, 362);
    // Without tracking, Qt reports mouse moves over the sketch only while a button is held.
    paintLab->setMouseTracking(true);
    // paintLab is a plain QWidget, so its events are handed to this dialog's event filter instead
    // of a subclass of its own.
    paintLab->installEventFilter(this);
}

void TfLabelling::BuildPrinting() {
    QWidget* page = TabPrinting;
    labNumLabsToPrint = LabellingHeading(page, "labNumLabsToPrint", 8, 4, 220);
    labNumLabs = KZVControl<QLabel>(page, "labNumLabs", 8, 22, 106, 17);
    edNumLabs = LabellingCount(page, "edNumLabs", 8, 39, 106, 1, kLabellingInt32Max);
    labRepetition = KZVControl<QLabel>(page, "labRepetition", 122, 22, 106, 17);
    edRepetition = LabellingCount(page, "edRepetition", 122, 39, 106, 1, kLabellingInt32Max);
    labFirstLabel = LabellingHeading(page, "labFirstLabel", 270, 4, 250);
    labFirstRow = KZVControl<QLabel>(page, "labFirstRow", 270, 22, 106, 17);
    // The upper limit here and for the column is provisional: seRowsChange lowers it to the rows
    // and columns the sheet really has.
    edFirstRow = LabellingCount(page, "edFirstRow", 270, 39, 106, 1, KZVMaxSheetCount);
    labFirstColumn = KZVControl<QLabel>(page, "labFirstColumn", 384, 22, 106, 17);
    edFirstCol = LabellingCount(page, "edFirstCol", 384, 39, 106, 1, KZVMaxSheetCount);
    labCounters = LabellingHeading(page, "labCounters", 8, 72, 512);
    ListBoxCounters = KZVControl<QListWidget>(page, "ListBoxCounters", 8, 92, 170, 230);
    LabCounterName = KZVControl<QLabel>(page, "LabCounterName", 190, 92, 200, 17);
    EdCounterName = KZVControl<QLineEdit>(page, "EdCounterName", 190, 109, 200, 22);
    labStep = KZVControl<QLabel>(page, "labStep", 400, 92, 120, 17);
    // The range starts at the lowest 32-bit integer, so a counter may also have a negative step.
    seCounterStep =
        LabellingCount(page, "seCounterStep", 400, 109, 120, std::numeric_limits<int32_t>::min(), kLabellingInt32Max);
    labNumFrom = KZVControl<QLabel>(page, "labNumFrom", 190, 137, 160, 17);
    // Whole 64-bit values; the edit saturates beyond them.
    constexpr double low = double(std::numeric_limits<int64_t>::min());
    constexpr double high = double(std::numeric_limits<int64_t>::max());
    seNumFrom = LabellingCount(page, "seNumFrom", 190, 154, 160, low, high);
    labNumTo = KZVControl<QLabel>(page, "labNumTo", 360, 137, 160, 17);
    seNumTo = LabellingCount(page, "seNumTo", 360, 154, 160, low, high);
    labTextBefore = KZVControl<QLabel>(page, "labTextBefore", 190, 182, 160, 17);
    edTextBefore = KZVControl<QLineEdit>(page, "edTextBefore", 190, 199, 160, 22);
    labTextAfter = KZVControl<QLabel>(page, "labTextAfter", 360, 182, 160, 17);
    edTextAfter = KZVControl<QLineEdit>(page, "edTextAfter", 360, 199, 160, 22);
    labFormat = KZVControl<QLabel>(page, "labFormat", 190, 227, 160, 17);
    edFormat = KZVControl<QLineEdit>(page, "edFormat", 190, 244, 160, 22);
    butAddCounter = KZVControl<QPushButton>(page, "butAddCounter", 190, 297, 100, 25);
    butSaveCounter = KZVControl<QPushButton>(page, "butSaveCounter", 296, 297, 100, 25);
    butDeleteCounter = KZVControl<QPushButton>(page, "butDeleteCounter", 402, 297, 100, 25);
}

void TfLabelling::BuildData() {
    QWidget* page = TabData;
    ckLinkData = KZVControl<QCheckBox>(page, "ckLinkData", 8, 8, 250, 20);
    ckSaveJson = KZVControl<QCheckBox>(page, "ckSaveJson", 270, 8, 250, 20);
    labDataSource = KZVControl<QLabel>(page, "labDataSource", 8, 36, 250, 17);
    // Left without entries here, as the choices depend on the label; Ini calls FillDataSources
    // once a label is known.
    cbData = KZVControl<QComboBox>(page, "cbData", 8, 53, 250, 22);
    labFieldRepeat = KZVControl<QLabel>(page, "labFieldRepeat", 270, 36, 250, 17);
    cbFieldRepeat = KZVControl<QComboBox>(page, "cbFieldRepeat", 270, 53, 250, 22);
    butJson = KZVControl<QPushButton>(page, "butJson", 8, 86, 80, 25);
    butListVal = KZVControl<QPushButton>(page, "butListVal", 96, 86, 150, 25);
    butAskList = KZVControl<QPushButton>(page, "butAskList", 254, 86, 150, 25);
    labCsvFile = KZVControl<QLabel>(page, "labCsvFile", 8, 122, 512, 17);
    butEdCsvFile = KZVControl<QLineEdit>(page, "butEdCsvFile", 8, 139, 512, 22);
    // The action appears as a folder icon inside the right end of the edit and belongs to it, so
    // it needs no place in the layout.
    actBrowseCsv = butEdCsvFile->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    actBrowseCsv->setObjectName("actBrowseCsv");
    labSeparator = KZVControl<QLabel>(page, "labSeparator", 8, 168, 150, 17);
    cbSeparator = KZVControl<QComboBox>(page, "cbSeparator", 8, 185, 150, 22);
    labQuotes = KZVControl<QLabel>(page, "labQuotes", 166, 168, 150, 17);
    cbQuotes = KZVControl<QComboBox>(page, "cbQuotes", 166, 185, 150, 22);
    ckHeader = KZVControl<QCheckBox>(page, "ckHeader", 326, 186, 80, 20);
    butCheckCsv = KZVControl<QPushButton>(page, "butCheckCsv", 412, 184, 108, 25);
    labFields = KZVControl<QLabel>(page, "labFields", 8, 218, 380, 17);
    BuildFieldGrid();
}

// Runs once, from the constructor. Connecting again for every Ini would make each handler run
// several times per change.
void TfLabelling::Connect() {
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Continuous paper concerns the dimensions, so its box is visible on page 0 only.
    connect(PageLab, &QTabWidget::currentChanged, this,
            [this](int aPage) { cbContinousPaper->setVisible(aPage == 0); });
    connect(cbPapers, &QComboBox::currentIndexChanged, this, &TfLabelling::cbPapersChange);
    // Only RaBuVer is connected. The two buttons exclude each other, so it toggles on either
    // choice; a second connection would turn the paper twice and leave it as it was.
    connect(RaBuVer, &QRadioButton::toggled, this, &TfLabelling::RaBuVerClick);
    // Qt sends clicked for the user's action but not for setChecked, so loading the box does not
    // trigger this. That is why Ini calls ContinuousPaperChanged itself.
    connect(cbContinousPaper, &QCheckBox::clicked, this, [this] {
        if (!fIntro) ContinuousPaperChanged();
    });
    // The edit is captured by value because SizeChanged must know which of the four changed, and
    // the loop variable is gone by the time the signal arrives.
    for (TKZVSpinEditFloat* size : {seWidth, seHeight, sePaperWidth, sePaperHeight})
        connect(size, &QLineEdit::textChanged, this, [this, size] { SizeChanged(size); });
    // These edits have no dependent controls, so a change just redraws the sketch.
    for (TKZVSpinEditFloat* edit : {seGapX, seGapY, seMargLeft, seMargTop, edFirstRow, edFirstCol})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            if (!fIntro) DrawSketch();
        });
    connect(seRows, &QLineEdit::textChanged, this, &TfLabelling::seRowsChange);
    connect(seColumns, &QLineEdit::textChanged, this, &TfLabelling::seRowsChange);
    ConnectCounters();
    ConnectData();
}

void TfLabelling::Ini(TKZorvek& aLabel) {
    fLabel = &aLabel;
    // Made anew for each label, which also discards the drafts of an earlier Ini.
    fDrafts = std::make_unique<TKZVLabellingDrafts>(aLabel);
    {
        const QScopedValueRollback intro(fIntro, true);
        // Must come before LoadControls: the separator and quote boxes get their entries here, and
        // selecting an index in an empty combo box has no effect.
        SetTexts();
        LoadControls();
        // Called even though changed row and column edits already trigger it, because an edit that
        // receives the value it already shows sends no signal.
        seRowsChange();
        FillPapers();
        FillCounters();
        FillDataSources();
        // Comes after FillPapers, since it may move the paper choice to the user entry. With
        // fIntro set it stops after enabling or disabling the edits and leaves the loaded numbers
        // alone.
        ContinuousPaperChanged();
    }
    // Outside the block, so the sketch is drawn from the complete set of values.
    DrawSketch();
}

void TfLabelling::SetTexts() {
    KZVSetCaptions(*this, KZVCaptions(kLabellingTexts));
    // Follows the captions because the fitted width is taken from the translated text.
    for (const char* heading : kLabellingHeadings) LabellingFitHeading(findChild<QLabel*>(QLatin1String(heading)));
}

// The horizontal gap lies between the labels of a row (GapRows), the vertical one between rows.
void TfLabelling::LoadControls() {
    const TKZVMeasure& measure = fLabel->Measure();
    edName->setText(measure.LabelName());
    seWidth->SetValue(measure.Width());
    seHeight->SetValue(measure.Height());
    seGapX->SetValue(measure.GapRows());
    seGapY->SetValue(measure.GapColumns());
    seMargLeft->SetValue(measure.MarginLeft());
    seMargTop->SetValue(measure.MarginTop());
    // Rows and columns are loaded before the first row and column: their change signals run
    // seRowsChange, which sets the upper limits the later two values must fit.
    seRows->SetAsInteger(measure.Rows());
    seColumns->SetAsInteger(measure.Columns());
    sePaperWidth->SetValue(measure.PaperWidth());
    sePaperHeight->SetValue(measure.PaperHeight());
    cbContinousPaper->setChecked(measure.ContinousPaper());
    const TKZVBasePrintInfo& print = fLabel->PrintInfo();
    edNumLabs->SetAsInteger(print.NumLabs());
    edFirstRow->SetAsInteger(print.FirstRow());
    edFirstCol->SetAsInteger(print.FirstCol());
    edRepetition->SetAsInteger(print.Repetition());
    // Either branch may toggle RaBuVer; fIntro keeps RaBuVerClick from swapping the paper size
    // loaded above.
    if (print.Orientation == TPrinterOrientation::poLandscape)
        RaBuHor->setChecked(true);
    else
        RaBuVer->setChecked(true);
    const TKZVData& data = *fLabel->Data();
    ckLinkData->setChecked(data.LinkData());
    ckSaveJson->setChecked(data.SaveJson());
    butEdCsvFile->setText(data.CsvFileName());
    // The separator values start at 1 and the list at 0, so value 1 selects entry 0. The quote
    // values on the next line start at 0 and need no shift.
    cbSeparator->setCurrentIndex(int(data.CsvSep()) - 1);
    cbQuotes->setCurrentIndex(int(data.CsvQuote()));
    ckHeader->setChecked(data.CsvHeader());
}

int TfLabelling::PaperIndex() const { return cbPapers->currentIndex(); }

void TfLabelling::FillPapers() {
    KZVFillPapers(*cbPapers, fLabel->Measure().PaperName());
    // Needed here because cbPapersChange, which normally does this, returns at once while fIntro
    // is set.
    UpdatePaperEdits();
}

void TfLabelling::UpdatePaperEdits() {
    // Listed papers have fixed sizes, so their edits are locked against typing; setting them from
    // code still works.
    const bool user = KZVIsUserPaper(PaperIndex());
    sePaperWidth->setEnabled(user);
    sePaperHeight->setEnabled(user);
}

// The paper edits are in the label's unit.
void TfLabelling::cbPapersChange() {
    if (fIntro) return;
    UpdatePaperEdits();
    double width = 0, height = 0;
    // The size comes back in millimetres, already turned for the chosen orientation, and is
    // converted to the label's unit before it is shown. Without a returned size the edits keep
    // their numbers.
    if (KZVPaperSizeMM(PaperIndex(), RaBuHor->isChecked(), width, height)) {
        const QScopedValueRollback intro(fIntro, true);
        sePaperWidth->SetValue(fLabel->GetValFromMM(float(width)));
        sePaperHeight->SetValue(fLabel->GetValFromMM(float(height)));
    }
    DrawSketch();
}

// The paper turns; with continuous paper the label follows it.
void TfLabelling::RaBuVerClick() {
    if (fIntro) return;
    // Unlike the other handlers, this one leaves fIntro unset while it writes, so that each
    // SetValue reaches SizeChanged. On continuous paper of 100 x 50 the label edits thus become 50
    // and 100 as well. The width is saved first because the next line overwrites it.
    const double width = sePaperWidth->Value();
    sePaperWidth->SetValue(sePaperHeight->Value());
    sePaperHeight->SetValue(width);
    DrawSketch();
}

// The label of continuous paper is the paper as shown, in either orientation.
void TfLabelling::ContinuousPaperChanged() {
    const bool continuous = cbContinousPaper->isChecked();
    if (continuous) {
        // The guard restores the previous value and not simply false, so during Ini fIntro is
        // still true at the test further down. It also keeps the new paper choice from running
        // cbPapersChange, hence the direct call of UpdatePaperEdits.
        const QScopedValueRollback intro(fIntro, true);
        cbPapers->setCurrentIndex(KZVUserPaperIndex());
        UpdatePaperEdits();
    }
    // Gaps, margins, rows and columns have no meaning on continuous paper, so they are locked
    // while it is ticked and released again afterwards.
    for (TKZVSpinEditFloat* edit : {seGapX, seGapY, seMargLeft, seMargTop, seRows, seColumns})
        edit->setEnabled(!continuous);
    // Unticking ends here: the sizes, zero gaps and single row stay as they are for the user to
    // change.
    if (!continuous || fIntro) return;
    {
        const QScopedValueRollback intro(fIntro, true);
        // One label fills the paper: no gaps, no margins, one row and one column. A sheet of 3
        // rows and 8 columns loses those counts here, and unticking does not bring them back.
        for (TKZVSpinEditFloat* edit : {seGapX, seGapY, seMargLeft, seMargTop}) edit->SetValue(0);
        seRows->SetAsInteger(1);
        seColumns->SetAsInteger(1);
        seRowsChange();
        // The paper is the source and the label follows. With paper of 210 x 297 and a label of 50
        // x 30, the label becomes 210 x 297. Equal values are not written again.
        if (seWidth->Value() != sePaperWidth->Value()) seWidth->SetValue(sePaperWidth->Value());
        if (seHeight->Value() != sePaperHeight->Value()) seHeight->SetValue(sePaperHeight->Value());
    }
    DrawSketch();
}

// With continuous paper the label and the paper keep one size.
void TfLabelling::SizeChanged(TKZVSpinEditFloat* aEdit) {
    if (fIntro) return;
    if (cbContinousPaper->isChecked()) {
        // Writing the partner edit makes it send its own change signal. Without the flag that call
        // would copy the value back into the edit the user is typing in.
        const QScopedValueRollback intro(fIntro, true);
        // Each pair reads from, to, and both directions are listed, so just one row matches the
        // changed edit. Typing 80 in seWidth finds the first pair and sets sePaperWidth to 80.
        const std::pair<TKZVSpinEditFloat*, TKZVSpinEditFloat*> pairs[] = {
            {seWidth, sePaperWidth}, {seHeight, sePaperHeight}, {sePaperWidth, seWidth}, {sePaperHeight, seHeight}};
        for (const auto& [from, to] : pairs)
            if (from == aEdit) to->SetValue(from->Value());
    }
    DrawSketch();
}

void TfLabelling::seRowsChange() {
    // The first label must lie on the sheet, so with 8 rows the first row can be 8 at most. While
    // the user is retyping, the count may read as 0; the limit then stays at 1, which is also the
    // minimum of these edits.
    edFirstRow->SetMaxValue(double(std::max<int64_t>(seRows->AsInteger(), 1)));
    edFirstCol->SetMaxValue(double(std::max<int64_t>(seColumns->AsInteger(), 1)));
    // Only the drawing depends on fIntro. The limits above are set during loading too, since
    // LoadControls relies on them.
    if (!fIntro) DrawSketch();
}
