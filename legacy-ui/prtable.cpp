/*
 * Edits a table element directly: the controls' signals go through OnTable, which applies a small
 * change function to the table. The constructor builds the pages and connects them before there is
 * a table, and OnTable ignores calls until Ini supplies one. Ini then sets the captions and copies
 * the table's values into the controls, with FIntro raised so that signals caused by this filling
 * are not taken for edits. A handler therefore has to tell OnTable whether its signal can also
 * come from code.
 */
#include "legacy-ui/prtable.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvtable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Texts used by several controls are named once, so that the same label on the title, column,
// header and footer keeps one key and one wording.
constexpr TZVDialogText kTabHeight{"ZvHeight", "Height", "Altura"};
constexpr TZVDialogText kTabColor{"ZvColor", "Color", "Color"};
constexpr TZVDialogText kTabFont{"ZvFont", "Font", "Fuente"};
constexpr TZVDialogText kTabFontColor{"ZvFontColor", "Font Color", "Color fuente"};
constexpr TZVDialogText kTabFontHeight{"ZvFontHeight", "Font height", "Altura fuente"};
constexpr TZVDialogText kTabColumns{"ZvCol", "Columns", "Columnas"};
constexpr TZVDialogText kTabShow{"ZvShow", "Show", "Ver"};

// Controls are found by name: entries such as LabTitleText repeat the names given in BuildGeneral,
// so renaming a control means renaming its entry too.
constexpr TZVControlText kTabTexts[] = {
    {"", {"ZvTablePro", "Table Properties", "Propiedades tabla"}},
    {"TabGeneral", {"ZvGeneral", "General", "General"}},
    {"TabColumns", kTabColumns},
    {"TabColumn", kTabColumns},
    {"TabHeader", {"ZvHeader", "Header", "Cabecera"}},
    {"TabFooter", {"ZvFooter", "Footer", "Pie"}},
    {"GBTitle", {"ZvTitle", "Title", "Título"}},
    {"LabTitleText", {"ZvText", "Text", "Texto"}},
    {"LabHText", {"ZvText", "Text", "Texto"}},
    {"LabBackColor", {"ZvBackColor", "Back Color", "Color Fondo"}},
    {"LabFontColor", kTabFontColor},
    {"LabFontHeight", kTabFontHeight},
    {"LabRowHeight", {"ZvRowHeight", "Row Height", "Altura fila"}},
    {"RGDm", {"ZvStyle", "Style", "Estilo"}},
    {"RGDmColumns", kTabColumns},
    {"RGDmRows", {"ZvRow", "Rows", "Filas"}},
    {"LabField", {"ZVField", "Field", "Campo"}},
    {"LabWidth", {"ZvWidthPercent", "Width (%)", "Ancho (%)"}},
    {"LabFormat", {"ZvFormat", "Format", "Formato"}},
    {"BuAdd", {"ZvAdd", "Add", "&Añadir"}},
    {"BuDelete", {"ZvDelete", "Delete", "&Borrar"}},
    {"LabFont", kTabFont},
    {"LabCFont", kTabFont},
    {"LabHFont", kTabFont},
    {"LabFFont", kTabFont},
    {"LabTitleHeight", kTabHeight},
    {"LabCHeight", kTabHeight},
    {"LabHHeight", kTabHeight},
    {"LabHFHeight", kTabFontHeight},
    {"LabFHeight", kTabHeight},
    {"LabFFHeight", kTabFontHeight},
    {"LabCColor", kTabColor},
    {"LabCFontColor", kTabFontColor},
    {"LabHColor", kTabColor},
    {"LabHFontColor", kTabFontColor},
    {"LabFColor", kTabColor},
    {"LabFFontColor", kTabFontColor},
    {"CBoxVisible", kTabShow},
    {"CBVisibleColTit", kTabShow},
    {"CBVisibleFooter", kTabShow},
    {"RGCalcSum", {"ZvSum", "Sum", "Suma"}},
    {"RGCalcAvg", {"ZvAvg", "Avg", "Media"}},
    {"RGCalcMin", {"ZvMin", "Min", "Mín"}},
    {"RGCalcMax", {"ZvMax", "Max", "Máx"}},
    {"RGCalcCount", {"ZvCount", "Count", "Nº"}},
};

}  // namespace

// The shared set-up of the number boxes: one decimal and steps of 0.5, so heights read alike
// throughout the dialog.
TZvSpinEditFloat* TPropTable::NewSpin(QWidget* aParent, const char* aName) {
    auto* spin = KZVControl<TZvSpinEditFloat>(aParent, aName);
    spin->SetDigits(1);
    spin->SetIncrement(0.5);
    return spin;
}

TZVColorSwatch* TPropTable::NewSwatch(QWidget* aParent, const char* aName) {
    auto* swatch = KZVControl<TZVColorSwatch>(aParent, aName);
    swatch->setFixedSize(22, 22);
    return swatch;
}

// Editable, so that a font name stored in the table can be shown even when the list of fonts does
// not have it.
QComboBox* TPropTable::NewFonts(QWidget* aParent, const char* aName) {
    auto* fonts = KZVControl<QComboBox>(aParent, aName);
    fonts->setEditable(true);
    return fonts;
}

// The tab control must exist before the Build methods add their pages to it, and the order of
// those calls is the order of the tabs. No table is known yet, so nothing here may read FTable.
TPropTable::TPropTable(QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setFixedSize(456, 206);
    PageControl = KZVControl<QTabWidget>(this, "PageControl");
    BuildGeneral();
    BuildColumns();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(PageControl);
}

TPropTable::~TPropTable() = default;

void TPropTable::BuildGeneral() {
    // Created without a parent; addTab hands the page to PageControl, which owns it from then on.
    TabGeneral = KZVControl<QWidget>(nullptr, "TabGeneral");
    PageControl->addTab(TabGeneral, QString());
    GBTitle = KZVControl<QGroupBox>(TabGeneral, "GBTitle");
    LabBackColor = KZVControl<QLabel>(GBTitle, "LabBackColor");
    ShBackColor = NewSwatch(GBTitle, "ShBackColor");
    LabFontColor = KZVControl<QLabel>(GBTitle, "LabFontColor");
    ShFontColor = NewSwatch(GBTitle, "ShFontColor");
    LabFont = KZVControl<QLabel>(GBTitle, "LabFont");
    CBoxTFonts = NewFonts(GBTitle, "CBoxTFonts");
    SBTBold = ZVStyleButton(GBTitle, "SBTBold", 'B');
    SBTItalic = ZVStyleButton(GBTitle, "SBTItalic", 'I');
    SBTUnderline = ZVStyleButton(GBTitle, "SBTUnderline", 'U');
    SBTLeft = ZVAlignButton(GBTitle, "SBTLeft", TAlignment::taLeftJustify);
    SBTCenter = ZVAlignButton(GBTitle, "SBTCenter", TAlignment::taCenter);
    SBTRight = ZVAlignButton(GBTitle, "SBTRight", TAlignment::taRightJustify);
    // Ties the three buttons together as one choice, matching the single alignment value the title
    // has.
    ZVAlignGroup(SBTLeft, SBTCenter, SBTRight);
    LabTitleText = KZVControl<QLabel>(GBTitle, "LabTitleText");
    EdTitle = KZVControl<QLineEdit>(GBTitle, "EdTitle");
    LabTitleHeight = KZVControl<QLabel>(GBTitle, "LabTitleHeight");
    SpEdTitleHeight = NewSpin(GBTitle, "SpEdTitleHeight");
    LabFontHeight = KZVControl<QLabel>(GBTitle, "LabFontHeight");
    SpEdTitleFontHeight = NewSpin(GBTitle, "SpEdTitleFontHeight");
    CBoxVisible = KZVControl<QCheckBox>(GBTitle, "CBoxVisible");
    LabRowHeight = KZVControl<QLabel>(TabGeneral, "LabRowHeight");
    SpEdRowHeight = NewSpin(TabGeneral, "SpEdRowHeight");
    RGDm = KZVControl<QGroupBox>(TabGeneral, "RGDm");
    SpEdRowHeight->setFixedWidth(90);
    // Radio buttons with the same parent exclude each other, so sharing RGDm is enough to keep one
    // of the two on.
    RGDmColumns = KZVControl<QRadioButton>(RGDm, "RGDmColumns");
    RGDmRows = KZVControl<QRadioButton>(RGDm, "RGDmRows");

    // Six columns: a field that fills a row spans columns 1 to 5, while the rows with two fields
    // put the second label over columns 2 to 4 and its control in column 5.
    auto* title = new QGridLayout(GBTitle);
    title->setContentsMargins(4, 2, 4, 4);
    title->setHorizontalSpacing(4);
    title->setVerticalSpacing(2);
    title->addWidget(LabTitleText, 0, 0);
    title->addWidget(EdTitle, 0, 1, 1, 5);
    title->addWidget(LabFont, 1, 0);
    title->addWidget(CBoxTFonts, 1, 1, 1, 5);
    title->addWidget(LabBackColor, 2, 0);
    title->addWidget(ShBackColor, 2, 1);
    title->addWidget(LabFontColor, 2, 2, 1, 3);
    title->addWidget(ShFontColor, 2, 5);
    title->addWidget(LabTitleHeight, 3, 0);
    title->addWidget(SpEdTitleHeight, 3, 1);
    title->addWidget(LabFontHeight, 3, 2, 1, 3);
    title->addWidget(SpEdTitleFontHeight, 3, 5);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (QToolButton* button : {SBTBold, SBTItalic, SBTUnderline}) buttons->addWidget(button);
    buttons->addSpacing(6);
    for (QToolButton* button : {SBTLeft, SBTCenter, SBTRight}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(CBoxVisible);
    // The style and alignment buttons sit in a row of their own across all six columns, so their
    // widths do not stretch the grid's columns.
    title->addLayout(buttons, 4, 0, 1, 6);
    auto* mode = new QVBoxLayout(RGDm);
    mode->addWidget(RGDmColumns);
    mode->addWidget(RGDmRows);
    auto* right = new QVBoxLayout;
    right->addWidget(LabRowHeight);
    right->addWidget(SpEdRowHeight);
    right->addWidget(RGDm);
    right->addStretch();
    auto* page = new QHBoxLayout(TabGeneral);
    page->setContentsMargins(2, 2, 2, 2);
    page->setSpacing(4);
    // The stretch of 1 gives spare width to the title group; the right-hand column keeps the width
    // its controls ask for.
    page->addWidget(GBTitle, 1);
    page->addLayout(right);

    ShBackColor->OnChange = [this](TColor aColor) {
        OnTable(false, [&](TZVTable& t) { t.SetTitleBackColor(aColor); });
    };
    ShFontColor->OnChange = [this](TColor aColor) {
        OnTable(false, [&](TZVTable& t) { t.SetTitleFontColor(aColor); });
    };
    // Comes for a pick from the list, for each typed character and for changes made by code, so it
    // passes true to be ignored while Ini fills the list.
    connect(CBoxTFonts, &QComboBox::currentTextChanged, this,
            [this](const QString& aText) { OnTable(true, [&](TZVTable& t) { t.SetTitleFontName(aText); }); });
    // clicked comes from the user and not from setChecked, so ShowGeneral cannot trigger it and
    // false is enough. The same holds for the other style buttons and CBoxVisible.
    connect(SBTBold, &QToolButton::clicked, this,
            [this](bool aDown) { OnTable(false, [&](TZVTable& t) { t.SetTitleFontBold(aDown); }); });
    connect(SBTItalic, &QToolButton::clicked, this,
            [this](bool aDown) { OnTable(false, [&](TZVTable& t) { t.SetTitleFontItalic(aDown); }); });
    connect(SBTUnderline, &QToolButton::clicked, this,
            [this](bool aDown) { OnTable(false, [&](TZVTable& t) { t.SetTitleFontUnderline(aDown); }); });
    // Connects one alignment button. The inner lambda outlives this call, so it copies the button
    // and the alignment instead of referring to them.
    const auto align = [this](QToolButton* aButton, TAlignment aAlignment) {
        connect(aButton, &QToolButton::clicked, this, [this, aButton, aAlignment] {
            // A click that leaves the button up chooses nothing and must not write its alignment.
            if (aButton->isChecked()) OnTable(false, [&](TZVTable& t) { t.SetTitleTextAlignment(aAlignment); });
        });
    };
    align(SBTLeft, TAlignment::taLeftJustify);
    align(SBTCenter, TAlignment::taCenter);
    align(SBTRight, TAlignment::taRightJustify);
    connect(EdTitle, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnTable(true, [&](TZVTable& t) { t.SetTitleText(aText); }); });
    // textChanged comes with each keystroke and also from SetValue, hence true. The number is read
    // from the box when the signal arrives, not parsed from the text sent with it.
    connect(SpEdTitleHeight, &QLineEdit::textChanged, this,
            [this] { OnTable(true, [&](TZVTable& t) { t.SetTitleHeight(float(SpEdTitleHeight->Value())); }); });
    connect(SpEdTitleFontHeight, &QLineEdit::textChanged, this,
            [this] { OnTable(true, [&](TZVTable& t) { t.SetTitleFontHeight(float(SpEdTitleFontHeight->Value())); }); });
    connect(SpEdRowHeight, &QLineEdit::textChanged, this,
            [this] { OnTable(true, [&](TZVTable& t) { t.SetRowHeight(float(SpEdRowHeight->Value())); }); });
    connect(CBoxVisible, &QCheckBox::clicked, this,
            [this](bool aChecked) { OnTable(false, [&](TZVTable& t) { t.SetTitleVisible(aChecked); }); });
    // A switch between the two modes sends toggled from both buttons; acting only on the one
    // turned on writes the mode once. setChecked in ShowGeneral sends it too, so true is passed.
    connect(RGDmColumns, &QRadioButton::toggled, this, [this](bool aOn) {
        if (aOn) OnTable(true, [&](TZVTable& t) { t.SetDrawTable(TZVDrawTable::dtColumns); });
    });
    connect(RGDmRows, &QRadioButton::toggled, this, [this](bool aOn) {
        if (aOn) OnTable(true, [&](TZVTable& t) { t.SetDrawTable(TZVDrawTable::dtRows); });
    });
}

// Table must not be null, since the fill methods read it unchecked. FIntro has to be up before the
// first control is filled and down only after the last, or filling would write to the table.
void TPropTable::Ini(TZVCustomEditor* Editor, TZVTable* Table) {
    FTable = Table;
    FZVEditor = Editor;
    FIntro = true;
    FillLanguage();
    ShowGeneral();
    FillFontLists();
    FillColumns();
    FIntro = false;
}

// aEdit marks signals that code can set off as well; these are dropped while Ini runs. Others pass
// as soon as there is a table. aChange must be done when this returns, because the callers'
// lambdas hold references to their own locals.
void TPropTable::OnTable(bool aEdit, const std::function<void(TZVTable&)>& aChange) {
    if (!FTable || (aEdit && FIntro)) return;
    KZVGuard([&] { aChange(*FTable); });
}

// Copies the title, row height and drawing mode into the controls. Number, text and mode controls
// send their change signals here, and only FIntro keeps them from writing back.
void TPropTable::ShowGeneral() {
    const TZVTable& t = *FTable;
    SpEdTitleHeight->SetValue(t.TitleHeight());
    ShBackColor->SetColor(t.TitleBackColor());
    ShFontColor->SetColor(t.TitleFontColor());
    SBTBold->setChecked(t.TitleFontBold());
    SBTItalic->setChecked(t.TitleFontItalic());
    SBTUnderline->setChecked(t.TitleFontUnderline());
    EdTitle->setText(t.TitleText());
    CBoxVisible->setChecked(t.TitleVisible());
    SpEdTitleFontHeight->SetValue(t.TitleFontHeight());
    SpEdRowHeight->SetValue(t.RowHeight());
    ZVShowAlign(SBTLeft, SBTCenter, SBTRight, t.TitleTextAlignment());
    (t.DrawTable() == TZVDrawTable::dtRows ? RGDmRows : RGDmColumns)->setChecked(true);
}

// Clearing a list and adding names changes its current text, first to nothing and then to the
// first font. Without FIntro the title would take that font before its real one is read below. The
// column, header and footer boxes get just their names here.
void TPropTable::FillFontLists() {
    for (QComboBox* fonts : {CBoxTFonts, CBoxHFont, CBoxFFont, CBoxColFont}) {
        fonts->clear();
        fonts->addItems(ZVFontNames(FTable->Owner()));
    }
    // Selects the title's font if it is listed. Otherwise findText gives -1, which empties the
    // box, and the next line puts the stored name in as plain text.
    CBoxTFonts->setCurrentIndex(CBoxTFonts->findText(FTable->TitleFontName()));
    CBoxTFonts->setEditText(FTable->TitleFontName());
}

// The language comes from the label that owns the table, so captions can be set only once FTable
// is known.
void TPropTable::FillLanguage() {
    const TZVTranslation translation(FTable->Owner().IniTranslate);
    KZVSetCaptions(*this, translation.Captions(kTabTexts));
}

// Returns a copy of the same entries FillLanguage uses, so a caller sees the texts without opening
// the dialog.
std::vector<TZVControlText> TPropTable::Texts() { return {std::begin(kTabTexts), std::end(kTabTexts)}; }
