/*
 * Builds the dialog that lists label definitions, wires its controls and loads the definitions
 * file. The constructor makes the controls; Ini must then be called with a label, since it sets
 * the translation, reads the file and selects the first tree node, which loads that definition.
 * From there the signals of tree, edits and buttons run handlers that keep nodes, edits and stored
 * lines in step. The shared flag fEditing makes the change handlers stand down while code itself
 * sets the controls. The destructor writes the lines back unless reading them had failed.
 */
#include "legacy-ui/zorvekdefs.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zorvekdefs_images.h"
#include "legacy-ui/zorvekdefs_line.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy-ui/zvpage_sizes.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace {

// The cBoxUnits entries must keep this order: other code takes the index in the list as the unit
// number, and its divisors for paper sizes run mm, inches, cm.
constexpr TZVControlText kDefsTexts[] = {
    {"", {"ZvLabDefs", "Label's list", "Lista etiquetas"}},
    {"cBoxUnits", {"ZvMM", "mm", "mm"}},
    {"cBoxUnits", {"ZvINCH", "inches", "pulgadas"}},
    {"cBoxUnits", {"ZvCM", "cm", "cm"}},
    {"LabUnits", {"ZvUnits", "Units", "Unidades"}},
    {"ButAddDef", {"ZvAdd", "Add", "&Añadir"}},
    {"ButDeleteDef", {"ZvDelete", "Delete", "&Borrar"}},
    {"ButSetCurrent", {"ZvSetCurrent", "Set to current", "Asignar como actual"}},
    {"GpBoxLabName", {"ZvName", "Name", "Nombre"}},
    {"TV", {"ZvLabName", "Label's name", "Nombre etiqueta"}},
    {"TV", {"ZvPaperType", "Paper Type", "Tipo papel"}},
    {"TV", {"ZvPaperSize", "Paper Size", "Tamaño papel"}},
    {"TV", {"ZvLabelSize", "Label Size", "Tamaño etiqueta"}},
};
// The legend captions A to J, each after its letter.
constexpr TZVControlText kDefsLegend[] = {
    {"LabPaperWidthA", {"ZVPaperWidth", "Paper width", "Ancho papel"}},
    {"LabPaperHeightB", {"ZVPaperHeight", "Paper height", "Altura papel"}},
    {"LabLabelWidthC", {"ZVLabelWidth", "Label width", "Ancho etiqueta"}},
    {"LabLabelHeightD", {"ZVLabelHeight", "Label height", "Altura etiqueta"}},
    {"LabVerDisE", {"ZvGridY", "Vertical distance", "Distancia Vertical"}},
    {"LabHorDisF", {"ZvGridX", "Horizontal distance", "Distancia Horizontal"}},
    {"LabLeftMarginG", {"ZVLMargin", "Left margin", "Margen izquierdo"}},
    {"LabTopMarginH", {"ZVTMargin", "Top margin", "Margen superior"}},
    {"LabRowsI", {"ZvRow", "Rows", "Filas"}},
    {"LabColumnsJ", {"ZvCol", "Columns", "Columnas"}},
};
// The name of a definition Add makes, and the question of Delete.
constexpr TZVDialogText kDefsNewName{"ZvNewLabel", "New label", "Nueva etiqueta"};
constexpr TZVDialogText kDefsDeleteQuestion{"ZvDelLabelDef", "Delete the label definition?",
                                            "¿Eliminar definición de etiqueta?"};

// Below the tree the legend, then the name, paper and size, then the gaps,
// margins and layout; the shape beside the tree.
constexpr TZVSheetPlaces kDefsSheetPlaces{
    .Name = {418, 250, 154, 42},
    .Sizes = {418, 404, 154, 58},
    .Gaps = {580, 250, 156, 58},
    .Margins = {580, 312, 156, 58},
    .Layout = {580, 374, 156, 58},
    .Paper = {418, 296, 154, 104},
    .Type = {572, 52, 164, 124},
    .TypeColumns = 1,
};

}  // namespace

TFLabelDefs::TFLabelDefs(QWidget* aParent) : QDialog(aParent), fImages(ZVDefsImages()) {
    setObjectName("FLabelDefs");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
    setFixedSize(744, 492);
    // The dialog's numbers carry a decimal comma; the application's locale stays.
    QLocale locale(QLocale::Spanish, QLocale::Spain);
    // Without this a large value could get dots between thousands, 12.345,5 instead of 12345,5.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    setLocale(locale);
    BuildTree();
    BuildEdits();
    PBSizes = KZVControl<QWidget>(this, "PBSizes", 8, 256, 250, 220);
    PBSizes->installEventFilter(this);
    fBackBmp = QImage(PBSizes->size(), QImage::Format_RGB32);
    fBackBmp.fill(Qt::white);
    QLabel** captions[] = {&LabPaperWidthA, &LabPaperHeightB, &LabLabelWidthC, &LabLabelHeightD, &LabVerDisE,
                           &LabHorDisF,     &LabLeftMarginG,  &LabTopMarginH,  &LabRowsI,        &LabColumnsJ};
    // These object names must match the Control names in kDefsLegend, because FillLanguage finds
    // the labels by name and relies on finding each one.
    const char* captionNames[] = {"LabPaperWidthA", "LabPaperHeightB", "LabLabelWidthC", "LabLabelHeightD",
                                  "LabVerDisE",     "LabHorDisF",      "LabLeftMarginG", "LabTopMarginH",
                                  "LabRowsI",       "LabColumnsJ"};
    // Rows are 22 pixels apart: A starts at 256 and J at 256 + 9 * 22 = 454, ending at 474 inside
    // the dialog's height of 492.
    for (int i = 0; i < 10; ++i) *captions[i] = KZVControl<QLabel>(this, captionNames[i], 266, 256 + i * 22, 148, 20);
    ButSetCurrent = KZVControl<QPushButton>(this, "ButSetCurrent", 572, 184, 164, 25);
    ButAddDef = KZVControl<QPushButton>(this, "ButAddDef", 572, 215, 80, 25);
    ButDeleteDef = KZVControl<QPushButton>(this, "ButDeleteDef", 656, 215, 80, 25);
    // Enter in an edit must not add or assign a definition.
    for (QPushButton* button : {ButSetCurrent, ButAddDef, ButDeleteDef}) button->setAutoDefault(false);
    new TZVFocusColour(*this);
    Connect();
}

TFLabelDefs::~TFLabelDefs() {
    // Nothing is saved when Ini never ran or when the file could not be read, so an unread file is
    // not overwritten with an empty list.
    if (fZvLab && !fReadOnly) KZVGuard([this] { fFile.Save(); });
    // The tree is emptied here because the members its handlers use are destroyed right after this
    // body, while the tree itself lives on until the QWidget base deletes its children.
    ClearTree();
}

void TFLabelDefs::BuildTree() {
    TV = KZVControl<TZVDefsTree>(this, "TV", 8, 8, 556, 236);
    TV->setColumnCount(4);
    QHeaderView* header = TV->header();
    header->setObjectName("Header");
    header->setSectionsMovable(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    // The paper type column takes the longest paper name.
    const int widths[] = {160, 140, 120, 120};
    for (int i = 0; i < 4; ++i) header->resizeSection(i, widths[i]);
    QFont bold(QStringLiteral("Verdana"));
    bold.setPointSize(8);
    bold.setBold(true);
    TV->setFont(bold);
    TV->setIndentation(25);
    TV->setIconSize(QSize(22, 22));
    TV->setSelectionBehavior(QAbstractItemView::SelectRows);
    TV->setAllColumnsShowFocus(true);
    // These triggers work only on items flagged editable; AddDefinitionNode sets that flag on the
    // roots and on the column and row counts.
    TV->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
}

void TFLabelDefs::BuildEdits() {
    LabUnits = KZVControl<QLabel>(this, "LabUnits", 572, 8, 164, 17);
    cBoxUnits = KZVControl<QComboBox>(this, "cBoxUnits", 572, 25, 164, 22);
    cBoxUnits->setEditable(true);
    // Typed text must not become a new entry, because the list index doubles as the unit number.
    cBoxUnits->setInsertPolicy(QComboBox::NoInsert);
    fSizes = std::make_unique<TZVSheetSizes>(*this, kDefsSheetPlaces);
    // Shown as on the label properties dialog; the orientation and inner radius change nothing here.
    fSizes->RaBuVer->setChecked(true);
    fSizes->SpEdFloatInnerRadio->setEnabled(false);
}

void TFLabelDefs::Connect() {
    connect(TV, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* aNode) { KZVGuard([&] { TVChange(aNode); }); });
    // itemChanged also fires when code sets a text, icon or data, so code that does so blocks the
    // tree's signals or raises fEditing.
    connect(TV, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* aNode) { KZVGuard([&] { TVEdited(aNode); }); });
    connect(fSizes->EdLabName, &QLineEdit::textChanged, this,
            [this](const QString& aText) { KZVGuard([&] { FieldEdited(ZVDefField::Name, aText); }); });
    // The text signal is used, not the index one, so that a unit typed into the editable list is
    // noticed too.
    connect(cBoxUnits, &QComboBox::currentTextChanged, this, [this] { KZVGuard([this] { CBoxUnitsChange(); }); });
    connect(fSizes->CBoxPaperName, &QComboBox::currentIndexChanged, this,
            [this] { KZVGuard([this] { CBoxPaperNameChange(); }); });
    // setChecked does not emit clicked, so ShowRecord can set these buttons without a shape being
    // stored.
    connect(fSizes->RaBuRect, &QRadioButton::clicked, this,
            [this] { KZVGuard([this] { FieldEdited(ZVDefField::Shape, QStringLiteral("0")); }); });
    connect(fSizes->RaBuCircle, &QRadioButton::clicked, this,
            [this] { KZVGuard([this] { FieldEdited(ZVDefField::Shape, QStringLiteral("1")); }); });
    const std::pair<TZvSpinEditFloat*, int> lengths[] = {
        {fSizes->SpEdFloatPaWidth, ZVDefField::PaperWidth}, {fSizes->SpEdFloatPaHeight, ZVDefField::PaperHeight},
        {fSizes->SpEdFloatWidth, ZVDefField::Width},        {fSizes->SpEdFloatHeight, ZVDefField::Height},
        {fSizes->SpEdFloatDiHor, ZVDefField::DiHor},        {fSizes->SpEdFloatDiVer, ZVDefField::DiVer},
        {fSizes->SpEdFloatLeftMar, ZVDefField::MarLeft},    {fSizes->SpEdFloatTopMar, ZVDefField::MarTop},
    };
    // The init captures copy the pointer and the field number, since the array and its bindings
    // are gone when the slot runs.
    for (const auto& [edit, field] : lengths)
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, field = field] {
            KZVGuard([&] { FieldEdited(field, ZVDefShortReal(edit->Value())); });
        });
    // The names cross over: NuVer holds the column count and NuHor the row count, here and in the
    // label's measure.
    const std::pair<TZvSpinEditFloat*, int> counts[] = {{fSizes->SpinEdNuVer, ZVDefField::Columns},
                                                        {fSizes->SpinEdNuHor, ZVDefField::Rows}};
    for (const auto& [edit, field] : counts)
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, field = field] {
            KZVGuard([&] { FieldEdited(field, QString::number(edit->AsInteger())); });
        });
    connect(ButAddDef, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButAddDefClick(); }); });
    connect(ButDeleteDef, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButDeleteDefClick(); }); });
    connect(ButSetCurrent, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButSetCurrentClick(); }); });
}

void TFLabelDefs::Ini(TZVCustomLab& aLab, const QString& aProgramFolder) {
    fCurrentRow = fOldVal = fCurrentVal = fOldRow = -1;
    {
        // Filling the lists emits change signals; the flag keeps them from being taken for user
        // edits.
        const QScopedValueRollback editing(fEditing, true);
        fZvLab = &aLab;
        FillLanguage();
        try {
            fFile.Load(TZVLabelDefsFile::Location(aLab.LabelDefs, aProgramFolder));
        } catch (const std::exception& e) {
            // The destructor skips Save on this flag, and Add is disabled so that no definition is
            // made that would then be lost.
            fReadOnly = true;
            ButAddDef->setEnabled(false);
            UIServices().ShowMessage(QString::fromUtf8(e.what()) +
                                     QStringLiteral("\nThe list stays empty and the file is left as it is."));
        }
        ButDeleteDef->setEnabled(!fFile.Lines.isEmpty());
        const QSignalBlocker quiet(TV);
        for (int row = 0; row < fFile.Lines.size(); ++row) {
            const QStringList fields = ZVSplitDefLine(fFile.Lines[row]);
            if (ZVDefLineValid(fields)) AddDefinitionNode(fields, row);
        }
        DrawLegend();
        PBSizes->update();
    }
    // This stands outside the block above because the raised fEditing and the blocked signals
    // would keep TVChange from loading the definition.
    if (TV->topLevelItemCount() > 0) TV->setCurrentItem(TV->topLevelItem(0));
    ButDeleteDef->setEnabled(TV->topLevelItemCount() > 0);
}

void TFLabelDefs::FillLanguage() {
    const TZVTranslation t(fZvLab->IniTranslate);
    KZVSetCaptions(*this, t.Captions(ZVSheetSizeTexts()));
    KZVSetCaptions(*this, t.Captions(kDefsTexts));
    fSizes->FillPaperList(QString());
    // The table order gives the letter: the first entry becomes "A : " and its text, the tenth
    // starts with J.
    for (int i = 0; const TZVControlText& caption : kDefsLegend)
        findChild<QLabel*>(QLatin1String(caption.Control))
            ->setText(QString(QChar(u'A' + i++)) + QStringLiteral(" : ") + t.Text(caption.Text));
    fNewName = t.Text(kDefsNewName);
    fDeleteQuestion = t.Text(kDefsDeleteQuestion);
}

// The name for a new definition and the delete question are left out, as they stand on no control.
std::vector<TZVControlText> TFLabelDefs::Texts() {
    std::vector<TZVControlText> texts{std::begin(kDefsTexts), std::end(kDefsTexts)};
    texts.insert(texts.end(), std::begin(kDefsLegend), std::end(kDefsLegend));
    texts.insert(texts.end(), ZVSheetSizeTexts().begin(), ZVSheetSizeTexts().end());
    return texts;
}

void TFLabelDefs::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    TV->setFocus();
}

bool TFLabelDefs::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // A widget may be painted only while its paint event is being delivered, as it is here.
    // Returning true ends the event. Since only the stored image is copied, a redraw by DrawLegend
    // shows up only after PBSizes->update().
    if (aWatched == PBSizes && aEvent->type() == QEvent::Paint) {
        QPainter painter(PBSizes);
        painter.drawImage(0, 0, fBackBmp);
        return true;
    }
    return QDialog::eventFilter(aWatched, aEvent);
}

void TFLabelDefs::ClearTree() {
    const QScopedValueRollback editing(fEditing, true);
    const QSignalBlocker quiet(TV);
    TV->clear();
}
