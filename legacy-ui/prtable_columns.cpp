/*
 * Builds the dialog's columns page and keeps three things in step: the table's columns, the rows
 * of the list and the controls that show the selected column. The page builders create the
 * controls, connect their edits and add functions to fColumnShows that display a column. An edit
 * goes through OnColumn to the column Selected finds; a new selection goes through ShowColumn,
 * which runs the functions. FIntro marks the times when code fills the controls, so that their
 * change signals do not write back. The page has to be built before the list is filled or a column
 * shown.
 */
#include "legacy-ui/prtable.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvtable.h"
#include "platform/codepage.h"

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
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The returned row has no parent: the caller's addLayout takes ownership and puts the buttons on
// the page. The gap of 6 sets the style buttons apart from the alignment buttons, and the final
// stretch takes the spare width so that they stay packed to the left.
QHBoxLayout* ButtonRow(std::initializer_list<QToolButton*> aStyles, std::initializer_list<QToolButton*> aAligns) {
    auto* row = new QHBoxLayout;
    row->setSpacing(1);
    for (QToolButton* button : aStyles) row->addWidget(button);
    row->addSpacing(6);
    for (QToolButton* button : aAligns) row->addWidget(button);
    row->addStretch();
    return row;
}

// A page of two colours, font, two heights and the button row.
QGridLayout* CellGrid(QWidget* aPage) {
    // Passing the page to the constructor installs the grid as its layout. A widget has only one
    // layout, so this is called once per page and further rows go into the returned grid.
    auto* grid = new QGridLayout(aPage);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

}  // namespace

void TPropTable::BuildColumns() {
    // Made without a parent; addTab hands the page to the tab widget, which then owns it. The
    // three inner pages are passed on the same way through the pointers their builders return.
    TabColumns = KZVControl<QWidget>(nullptr, "TabColumns");
    PageControl->addTab(TabColumns, QString());
    ListColumns = KZVControl<QListWidget>(TabColumns, "ListColumns");
    ListColumns->setFixedWidth(104);
    SBUp = KZVControl<QToolButton>(TabColumns, "SBUp");
    SBUp->setArrowType(Qt::UpArrow);
    SBDown = KZVControl<QToolButton>(TabColumns, "SBDown");
    SBDown->setArrowType(Qt::DownArrow);
    BuAdd = KZVControl<QPushButton>(TabColumns, "BuAdd");
    BuDelete = KZVControl<QPushButton>(TabColumns, "BuDelete");
    PColumns = KZVControl<QTabWidget>(TabColumns, "PColumns");
    PColumns->addTab(BuildColumnPage(), QString());
    PColumns->addTab(BuildHeaderPage(), QString());
    PColumns->addTab(BuildFooterPage(), QString());

    auto* moves = new QVBoxLayout;
    moves->addWidget(SBUp);
    moves->addWidget(SBDown);
    moves->addStretch();
    auto* list = new QGridLayout;
    list->setVerticalSpacing(2);
    list->addWidget(ListColumns, 0, 0);
    list->addLayout(moves, 0, 1);
    list->addWidget(BuAdd, 1, 0, 1, 2);
    list->addWidget(BuDelete, 2, 0, 1, 2);
    auto* page = new QHBoxLayout(TabColumns);
    page->setContentsMargins(2, 2, 2, 2);
    page->addLayout(list);
    // The stretch factor gives the column pages the extra width when the dialog grows; the list
    // keeps its fixed 104 pixels.
    page->addWidget(PColumns, 1);

    connect(ListColumns, &QListWidget::currentRowChanged, this, [this] {
        // AddColumn, DeleteColumn and SelectColumn set FIntro before they move the current row,
        // because the signal can arrive while the list is only half changed. They call ShowColumn
        // and UpdateMoveButtons themselves when done.
        if (FIntro) return;
        KZVGuard([this] {
            UpdateMoveButtons();
            ShowColumn();
        });
    });
    connect(BuAdd, &QPushButton::clicked, this, [this] { KZVGuard([this] { AddColumn(); }); });
    connect(BuDelete, &QPushButton::clicked, this, [this] { KZVGuard([this] { DeleteColumn(); }); });
    connect(SBUp, &QToolButton::clicked, this, [this] { KZVGuard([this] { MoveColumn(-1); }); });
    connect(SBDown, &QToolButton::clicked, this, [this] { KZVGuard([this] { MoveColumn(1); }); });
}

// Field, width and format need handling of their own, so they are connected here and share one
// show function; the other controls go through the Bind methods. Those copy the pointers they get,
// so a control must exist before it is bound.
QWidget* TPropTable::BuildColumnPage() {
    TabColumn = KZVControl<QWidget>(nullptr, "TabColumn");
    LabField = KZVControl<QLabel>(TabColumn, "LabField");
    CBoxFields = KZVControl<QComboBox>(TabColumn, "CBoxFields");
    CBoxFields->setEditable(true);
    LabWidth = KZVControl<QLabel>(TabColumn, "LabWidth");
    SEWidth = KZVControl<QSpinBox>(TabColumn, "SEWidth");
    // The spin box clamps what it is given: a width of 150 would show as 100. As ShowColumn sets
    // FIntro, the clamped value is not written back, and the column keeps its width until the user
    // changes the box.
    SEWidth->setRange(ZVMinColumnWidth, 100);
    LabFormat = KZVControl<QLabel>(TabColumn, "LabFormat");
    EdFormat = KZVControl<QLineEdit>(TabColumn, "EdFormat");
    LabCColor = KZVControl<QLabel>(TabColumn, "LabCColor");
    ShColColor = NewSwatch(TabColumn, "ShColColor");
    // No member keeps this label; once it is in the layout the page owns it.
    auto* fontColor = KZVControl<QLabel>(TabColumn, "LabCFontColor");
    ShColFontColor = NewSwatch(TabColumn, "ShColFontColor");
    LabCFont = KZVControl<QLabel>(TabColumn, "LabCFont");
    CBoxColFont = NewFonts(TabColumn, "CBoxColFont");
    LabCHeight = KZVControl<QLabel>(TabColumn, "LabCHeight");
    SpEdCFontHeight = NewSpin(TabColumn, "SpEdCFontHeight");
    SBCBold = ZVStyleButton(TabColumn, "SBCBold", 'B');
    SBCItalic = ZVStyleButton(TabColumn, "SBCItalic", 'I');
    SBCUnderline = ZVStyleButton(TabColumn, "SBCUnderline", 'U');
    SBCLeft = ZVAlignButton(TabColumn, "SBCLeft", TAlignment::taLeftJustify);
    SBCCenter = ZVAlignButton(TabColumn, "SBCCenter", TAlignment::taCenter);
    SBCRight = ZVAlignButton(TabColumn, "SBCRight", TAlignment::taRightJustify);
    QGridLayout* grid = CellGrid(TabColumn);
    grid->addWidget(LabField, 0, 0);
    grid->addWidget(CBoxFields, 0, 1, 1, 3);
    grid->addWidget(LabWidth, 1, 0);
    grid->addWidget(SEWidth, 1, 1);
    grid->addWidget(LabFormat, 1, 2);
    grid->addWidget(EdFormat, 1, 3);
    grid->addWidget(LabCFont, 2, 0);
    grid->addWidget(CBoxColFont, 2, 1, 1, 3);
    grid->addWidget(LabCHeight, 3, 0);
    grid->addWidget(SpEdCFontHeight, 3, 1);
    auto* colours = new QHBoxLayout;
    colours->addWidget(LabCColor);
    colours->addWidget(ShColColor);
    colours->addSpacing(6);
    colours->addWidget(fontColor);
    colours->addWidget(ShColFontColor);
    colours->addStretch();
    grid->addLayout(colours, 3, 2, 1, 2);
    grid->addLayout(ButtonRow({SBCBold, SBCItalic, SBCUnderline}, {SBCLeft, SBCCenter, SBCRight}), 4, 0, 1, 4);

    // The signal comes for a picked item and for each typed character, so typing a name renames
    // the column letter by letter. It goes to FieldChanged instead of a plain setter because the
    // list row and the title have to follow.
    connect(CBoxFields, &QComboBox::currentTextChanged, this, [this](const QString& aText) { FieldChanged(aText); });
    connect(SEWidth, &QSpinBox::valueChanged, this, [this](int aValue) {
        // An emptied box has no width to give, so the column keeps the one it has.
        if (!SEWidth->text().isEmpty()) OnColumn(true, [&](TZVColumn& c) { c.SetWidth(aValue); });
    });
    connect(EdFormat, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnColumn(true, [&](TZVColumn& c) { c.SetFormat(aText); }); });
    // Needs FIntro set, as ShowColumn does. Otherwise setCurrentIndex would reach FieldChanged,
    // and merely selecting a column with field PRICE and title Unit price would turn its title
    // into PRICE.
    fColumnShows.push_back([this](const TZVColumn& c) {
        CBoxFields->setCurrentIndex(CBoxFields->findText(c.FieldName()));
        SEWidth->setValue(c.Width());
        EdFormat->setText(c.Format());
    });
    BindColumnSwatch(ShColColor, &TZVColumn::Color, &TZVColumn::SetColor);
    BindColumnSwatch(ShColFontColor, &TZVColumn::FontColor, &TZVColumn::SetFontColor);
    BindColumnFont(CBoxColFont, &TZVColumn::FontName, &TZVColumn::SetFontName);
    BindColumnSpin(SpEdCFontHeight, &TZVColumn::FontHeight, &TZVColumn::SetFontHeight);
    BindColumnStyle(SBCBold, &TZVColumn::Bold, &TZVColumn::SetBold);
    BindColumnStyle(SBCItalic, &TZVColumn::Italic, &TZVColumn::SetItalic);
    BindColumnStyle(SBCUnderline, &TZVColumn::Underline, &TZVColumn::SetUnderline);
    BindColumnAlign(SBCLeft, SBCCenter, SBCRight, &TZVColumn::Align, &TZVColumn::SetAlign);
    return TabColumn;
}

// A header's or footer's controls, named as the dialog names them.
struct TPropTable::TCellNames {
    // The initialisers kNames fill these by position, and all have the same type, so a name in the
    // wrong place still compiles. A new entry must go into the same place here and in both lists.
    const char *ColorLabel, *Color, *FontColorLabel, *FontColor, *FontLabel, *Font, *FontHeightLabel, *FontHeight,
        *HeightLabel, *Height, *Bold, *Italic, *Underline, *Left, *Center, *Right, *Visible;
};

// The column properties a header's or footer's controls show and write.
struct TPropTable::TCellProps {
    // Getter and setter stand in pairs, filled by position from kProps. The compiler catches a mix
    // of different types, but not, for example, Bold exchanged with Italic. The pointers name
    // methods, not a column, so one set serves whichever column is selected.
    TColor (TZVColumn::*Color)() const;
    void (TZVColumn::*SetColor)(TColor);
    TColor (TZVColumn::*FontColor)() const;
    void (TZVColumn::*SetFontColor)(TColor);
    const QByteArray& (TZVColumn::*FontName)() const;
    void (TZVColumn::*SetFontName)(const QByteArray&);
    float (TZVColumn::*FontHeight)() const;
    void (TZVColumn::*SetFontHeight)(float);
    float (TZVColumn::*Height)() const;
    void (TZVColumn::*SetHeight)(float);
    bool (TZVColumn::*Bold)() const;
    void (TZVColumn::*SetBold)(bool);
    bool (TZVColumn::*Italic)() const;
    void (TZVColumn::*SetItalic)(bool);
    bool (TZVColumn::*Underline)() const;
    void (TZVColumn::*SetUnderline)(bool);
    TAlignment (TZVColumn::*Align)() const;
    void (TZVColumn::*SetAlign)(TAlignment);
    bool (TZVColumn::*Visible)() const;
    void (TZVColumn::*SetVisible)(bool);
};

// Laid out from row aRow of aGrid: font, the two heights, the colours with the
// visibility, the style and alignment buttons.
void TPropTable::BuildCellControls(QWidget* aPage, QGridLayout* aGrid, int aRow, const TCellNames& n,
                                   const TCellControls& c, const TCellProps& p) {
    // The fields of c are references to the dialog's own pointers, so this sets LabHColor for the
    // header and LabFColor for the footer. The struct itself is a temporary of the caller and must
    // not be captured in a lambda; the Bind methods take the plain pointers by value.
    c.ColorLabel = KZVControl<QLabel>(aPage, n.ColorLabel);
    c.Color = NewSwatch(aPage, n.Color);
    auto* fontColor = KZVControl<QLabel>(aPage, n.FontColorLabel);
    c.FontColor = NewSwatch(aPage, n.FontColor);
    c.FontLabel = KZVControl<QLabel>(aPage, n.FontLabel);
    c.Font = NewFonts(aPage, n.Font);
    c.FontHeightLabel = KZVControl<QLabel>(aPage, n.FontHeightLabel);
    c.FontHeight = NewSpin(aPage, n.FontHeight);
    c.HeightLabel = KZVControl<QLabel>(aPage, n.HeightLabel);
    c.Height = NewSpin(aPage, n.Height);
    c.Bold = ZVStyleButton(aPage, n.Bold, 'B');
    c.Italic = ZVStyleButton(aPage, n.Italic, 'I');
    c.Underline = ZVStyleButton(aPage, n.Underline, 'U');
    c.Left = ZVAlignButton(aPage, n.Left, TAlignment::taLeftJustify);
    c.Center = ZVAlignButton(aPage, n.Center, TAlignment::taCenter);
    c.Right = ZVAlignButton(aPage, n.Right, TAlignment::taRightJustify);
    c.Visible = KZVControl<QCheckBox>(aPage, n.Visible);
    // Takes four grid rows, aRow to aRow + 3. The header passes 1 and fills rows 1 to 4 under its
    // text; the footer passes 0, fills rows 0 to 3 and puts its calculation group in row 4.
    aGrid->addWidget(c.FontLabel, aRow, 0);
    aGrid->addWidget(c.Font, aRow, 1, 1, 3);
    aGrid->addWidget(c.FontHeightLabel, aRow + 1, 0);
    aGrid->addWidget(c.FontHeight, aRow + 1, 1);
    aGrid->addWidget(c.HeightLabel, aRow + 1, 2);
    aGrid->addWidget(c.Height, aRow + 1, 3);
    auto* colours = new QHBoxLayout;
    colours->addWidget(c.ColorLabel);
    colours->addWidget(c.Color);
    colours->addSpacing(6);
    colours->addWidget(fontColor);
    colours->addWidget(c.FontColor);
    colours->addStretch();
    colours->addWidget(c.Visible);
    aGrid->addLayout(colours, aRow + 2, 0, 1, 4);
    aGrid->addLayout(ButtonRow({c.Bold, c.Italic, c.Underline}, {c.Left, c.Center, c.Right}), aRow + 3, 0, 1, 4);

    // Binding has to follow the creation above, since each call copies the pointer it is given and
    // connects to it at once.
    BindColumnSwatch(c.Color, p.Color, p.SetColor);
    BindColumnSwatch(c.FontColor, p.FontColor, p.SetFontColor);
    BindColumnFont(c.Font, p.FontName, p.SetFontName);
    BindColumnSpin(c.FontHeight, p.FontHeight, p.SetFontHeight);
    BindColumnSpin(c.Height, p.Height, p.SetHeight);
    BindColumnStyle(c.Bold, p.Bold, p.SetBold);
    BindColumnStyle(c.Italic, p.Italic, p.SetItalic);
    BindColumnStyle(c.Underline, p.Underline, p.SetUnderline);
    BindColumnAlign(c.Left, c.Center, c.Right, p.Align, p.SetAlign);
    BindColumnCheck(c.Visible, p.Visible, p.SetVisible);
}

QWidget* TPropTable::BuildHeaderPage() {
    static constexpr TCellNames kNames{"LabHColor", "ShHColor",       "LabHFontColor",   "ShHFontColor", "LabHFont",
                                       "CBoxHFont", "LabHFHeight",    "SpEdHFontHeight", "LabHHeight",   "SpEdHHeight",
                                       "SBCTBold",  "SBCTItalic",     "SBCTUnderline",   "SBCTLeft",     "SBCTCenter",
                                       "SBCTRight", "CBVisibleColTit"};
    using C = TZVColumn;
    static constexpr TCellProps kProps{
        &C::TitleColor,        &C::SetTitleColor,   &C::TitleFontColor,     &C::SetTitleFontColor, &C::TitleFontName,
        &C::SetTitleFontName,  &C::TitleFontHeight, &C::SetTitleFontHeight, &C::TitleHeight,       &C::SetTitleHeight,
        &C::TitleBold,         &C::SetTitleBold,    &C::TitleItalic,        &C::SetTitleItalic,    &C::TitleUnderline,
        &C::SetTitleUnderline, &C::TitleAlign,      &C::SetTitleAlign,      &C::ShowTitle,         &C::SetShowTitle};
    TabHeader = KZVControl<QWidget>(nullptr, "TabHeader");
    LabHText = KZVControl<QLabel>(TabHeader, "LabHText");
    EdColumnTitle = KZVControl<QLineEdit>(TabHeader, "EdColumnTitle");
    QGridLayout* grid = CellGrid(TabHeader);
    grid->addWidget(LabHText, 0, 0);
    grid->addWidget(EdColumnTitle, 0, 1, 1, 3);
    // The members are listed in the order of TCellControls. Neighbours of one type, such as the
    // two swatches, could change places without a compiler error.
    BuildCellControls(
        TabHeader, grid, 1, kNames,
        {LabHColor, ShHColor, ShHFontColor, LabHFont, CBoxHFont, LabHFHeight, SpEdHFontHeight, LabHHeight, SpEdHHeight,
         SBCTBold, SBCTItalic, SBCTUnderline, SBCTLeft, SBCTCenter, SBCTRight, CBVisibleColTit},
        kProps);
    // Changes the title alone; field name and list row stay. The other direction differs: a new
    // field name overwrites the title in FieldChanged.
    connect(EdColumnTitle, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnColumn(true, [&](TZVColumn& c) { c.SetTitle(aText); }); });
    fColumnShows.push_back([this](const TZVColumn& c) { EdColumnTitle->setText(c.Title()); });
    return TabHeader;
}

QWidget* TPropTable::BuildFooterPage() {
    static constexpr TCellNames kNames{"LabFColor", "ShFColor",       "LabFFontColor",   "ShFFontColor", "LabFFont",
                                       "CBoxFFont", "LabFFHeight",    "SpEdFFontHeight", "LabFHeight",   "SpEdFHeight",
                                       "SBFBold",   "SBFItalic",      "SBFUnderline",    "SBFLeft",      "SBFCenter",
                                       "SBFRight",  "CBVisibleFooter"};
    using C = TZVColumn;
    static constexpr TCellProps kProps{
        &C::FooterColor,    &C::SetFooterColor,    &C::FooterFontColor,  &C::SetFooterFontColor,
        &C::FooterFontName, &C::SetFooterFontName, &C::FooterFontHeight, &C::SetFooterFontHeight,
        &C::FooterHeight,   &C::SetFooterHeight,   &C::FooterBold,       &C::SetFooterBold,
        &C::FooterItalic,   &C::SetFooterItalic,   &C::FooterUnderline,  &C::SetFooterUnderline,
        &C::FooterAlign,    &C::SetFooterAlign,    &C::ShowFooter,       &C::SetShowFooter};
    TabFooter = KZVControl<QWidget>(nullptr, "TabFooter");
    RGCalc = KZVControl<QGroupBox>(TabFooter, "RGCalc");
    auto* calc = new QHBoxLayout(RGCalc);
    calc->setContentsMargins(2, 0, 2, 0);
    calc->setSpacing(2);
    // The position in this list is the number cast to TZVFooterType, so the order must match the
    // enum: RGCalcMin, the third button, writes TZVFooterType(2).
    for (const char* name : {"RGCalcSum", "RGCalcAvg", "RGCalcMin", "RGCalcMax", "RGCalcCount"}) {
        RGCalcItems.push_back(KZVControl<QRadioButton>(RGCalc, name));
        calc->addWidget(RGCalcItems.back());
    }
    QGridLayout* grid = CellGrid(TabFooter);
    BuildCellControls(TabFooter, grid, 0, kNames,
                      {LabFColor, ShFColor, ShFFontColor, LabFFont, CBoxFFont, LabFFHeight, SpEdFFontHeight, LabFHeight,
                       SpEdFHeight, SBFBold, SBFItalic, SBFUnderline, SBFLeft, SBFCenter, SBFRight, CBVisibleFooter},
                      kProps);
    grid->addWidget(RGCalc, 4, 0, 1, 4);
    for (size_t i = 0; i < RGCalcItems.size(); ++i)
        connect(RGCalcItems[i], &QRadioButton::clicked, this,
                [this, i] { OnColumn(false, [&](TZVColumn& c) { c.SetFooterType(TZVFooterType(i)); }); });
    // The footer type is the index, so each type a column can have needs its button in the list
    // above. Checking one button releases the others, because radio buttons with the same parent
    // exclude each other.
    fColumnShows.push_back([this](const TZVColumn& c) { RGCalcItems[size_t(c.FooterType())]->setChecked(true); });
    return TabFooter;
}

TZVColumn* TPropTable::Selected() const {
    // The list row serves directly as the column index, which is why adding, deleting and moving
    // change list and table together. The row is -1 when nothing is selected, and FTable is null
    // until a table is set; both give null.
    const int row = ListColumns->currentRow();
    return FTable && ListColumns->count() > 0 && row >= 0 ? FTable->Column(row) : nullptr;
}

void TPropTable::OnColumn(bool aEdit, const std::function<void(TZVColumn&)>& aChange) {
    // Text and value signals also fire when code fills a control, so their handlers pass true and
    // stop here. Handlers of clicked pass false, since Qt does not send clicked for setChecked.
    if (aEdit && FIntro) return;
    // The change runs before this returns, so callers may capture their arguments by reference.
    // With no column selected the edit is dropped.
    if (TZVColumn* column = Selected()) KZVGuard([&] { aChange(*column); });
}

void TPropTable::BindColumnSwatch(TZVColorSwatch* aSwatch, TColor (TZVColumn::*aGet)() const,
                                  void (TZVColumn::*aSet)(TColor)) {
    aSwatch->OnChange = [this, aSet](TColor aColor) { OnColumn(false, [&](TZVColumn& c) { (c.*aSet)(aColor); }); };
    fColumnShows.push_back([aSwatch, aGet](const TZVColumn& c) { aSwatch->SetColor((c.*aGet)()); });
}

void TPropTable::BindColumnSpin(TZvSpinEditFloat* aSpin, float (TZVColumn::*aGet)() const,
                                void (TZVColumn::*aSet)(float)) {
    // The spin edit is a line edit, so each typed character writes to the column. The signal's
    // text is ignored and the number read through Value.
    connect(aSpin, &QLineEdit::textChanged, this,
            [this, aSpin, aSet] { OnColumn(true, [&](TZVColumn& c) { (c.*aSet)(float(aSpin->Value())); }); });
    fColumnShows.push_back([aSpin, aGet](const TZVColumn& c) { aSpin->SetValue((c.*aGet)()); });
}

void TPropTable::BindColumnFont(QComboBox* aFonts, const QByteArray& (TZVColumn::*aGet)() const,
                                void (TZVColumn::*aSet)(const QByteArray&)) {
    connect(aFonts, &QComboBox::currentTextChanged, this, [this, aSet](const QString& aText) {
        // The column keeps font names as ANSI bytes, so the text is converted here and turned back
        // when shown.
        OnColumn(true, [&](TZVColumn& c) { (c.*aSet)(StringToAnsi(aText)); });
    });
    fColumnShows.push_back([aFonts, aGet](const TZVColumn& c) {
        const QString font = AnsiToString((c.*aGet)());
        // A font missing from the list gives index -1, which clears the box; setEditText then puts
        // the name into an editable box. The order matters: selecting the index afterwards would
        // wipe the name again.
        aFonts->setCurrentIndex(aFonts->findText(font));
        aFonts->setEditText(font);
    });
}

void TPropTable::BindColumnStyle(QToolButton* aButton, bool (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(bool)) {
    connect(aButton, &QToolButton::clicked, this,
            [this, aSet](bool aDown) { OnColumn(false, [&](TZVColumn& c) { (c.*aSet)(aDown); }); });
    fColumnShows.push_back([aButton, aGet](const TZVColumn& c) { aButton->setChecked((c.*aGet)()); });
}

void TPropTable::BindColumnCheck(QCheckBox* aCheck, bool (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(bool)) {
    connect(aCheck, &QCheckBox::clicked, this,
            [this, aSet](bool aChecked) { OnColumn(false, [&](TZVColumn& c) { (c.*aSet)(aChecked); }); });
    fColumnShows.push_back([aCheck, aGet](const TZVColumn& c) { aCheck->setChecked((c.*aGet)()); });
}

void TPropTable::BindColumnAlign(QToolButton* aLeft, QToolButton* aCenter, QToolButton* aRight,
                                 TAlignment (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(TAlignment)) {
    ZVAlignGroup(aLeft, aCenter, aRight);
    const std::pair<QToolButton*, TAlignment> buttons[] = {
        {aLeft, TAlignment::taLeftJustify}, {aCenter, TAlignment::taCenter}, {aRight, TAlignment::taRightJustify}};
    // The init captures copy each pair into its own lambda, so the handlers do not depend on the
    // local array, which is gone when a button is clicked.
    for (const auto& [button, alignment] : buttons)
        connect(button, &QToolButton::clicked, this, [this, button = button, alignment = alignment, aSet] {
            // A click that leaves the button up chooses no alignment, so the column keeps its
            // present one.
            if (button->isChecked()) OnColumn(false, [&](TZVColumn& c) { (c.*aSet)(alignment); });
        });
    fColumnShows.push_back(
        [aLeft, aCenter, aRight, aGet](const TZVColumn& c) { ZVShowAlign(aLeft, aCenter, aRight, (c.*aGet)()); });
}

// FTable must be set, as it is used here without a check. The list is rebuilt in the table's
// order, so that row n stands for column n.
void TPropTable::FillColumns() {
    QStringList fields;
    FTable->Owner().GetDetailFields(fields);
    CBoxFields->clear();
    CBoxFields->addItems(fields);
    ListColumns->clear();
    // Without detail fields the list stays empty, so Selected finds no column and there is nothing
    // to show.
    if (fields.isEmpty()) return;
    CBoxFields->setCurrentIndex(0);
    for (int i = 0; i < FTable->ColumnCount(); ++i) ListColumns->addItem(FTable->Column(i)->FieldName());
    ListColumns->setCurrentRow(FTable->ColumnCount() > 0 ? 0 : -1);
    UpdateMoveButtons();
    // Called directly because the row signal is ignored when FIntro is set.
    if (FTable->ColumnCount() > 0) ShowColumn();
}

void TPropTable::ShowColumn() {
    const TZVColumn* column = Selected();
    // With no column the controls keep what they last showed; OnColumn drops edits made in them.
    if (!column) return;
    // The old value is put back instead of false, so a caller that has already set FIntro stays
    // protected after this returns.
    const bool intro = FIntro;
    FIntro = true;
    for (const TColumnShow& show : fColumnShows) show(*column);
    FIntro = intro;
}

void TPropTable::UpdateMoveButtons() {
    const int row = ListColumns->currentRow(), count = FTable ? FTable->ColumnCount() : 0;
    // With three columns, row 0 allows only down, row 1 both and row 2 only up. Row -1 or an empty
    // table turns both off.
    SBUp->setEnabled(count > 0 && row > 0);
    SBDown->setEnabled(count > 0 && row >= 0 && row < count - 1);
}

// Moves the selection with the row signal muted, then refreshes once by hand. ShowColumn also runs
// when aIndex is already the current row, a case in which the list sends no signal.
void TPropTable::SelectColumn(int aIndex) {
    const bool intro = FIntro;
    FIntro = true;
    ListColumns->setCurrentRow(aIndex);
    FIntro = intro;
    ShowColumn();
    UpdateMoveButtons();
}

void TPropTable::FieldChanged(const QString& aText) {
    if (FIntro) return;
    const int row = ListColumns->currentRow();
    // The column, its list row and its title all take the new text, so a title typed earlier is
    // lost: field PRICE with title Unit price, changed to COST, ends with the title COST.
    OnColumn(true, [&](TZVColumn& c) {
        c.SetFieldName(aText);
        ListColumns->item(row)->setText(aText);
        // Mutes the title box, whose textChanged would otherwise write the title too; SetTitle
        // below does it once.
        FIntro = true;
        EdColumnTitle->setText(aText);
        c.SetTitle(aText);
        FIntro = false;
    });
}

void TPropTable::AddColumn() {
    // With 9 columns one more is added and makes 10; the next click does nothing.
    if (!FTable || FTable->ColumnCount() >= kMaxColumns) return;
    // Read before anything changes, because ShowColumn later sets this box from the new column.
    // The same text becomes field, title and list row.
    const QString field = CBoxFields->currentText();
    FIntro = true;
    auto column = std::make_unique<TZVColumn>(*FTable);
    column->SetFieldName(field);
    column->SetTitle(field);
    // The table takes ownership, and column is empty from here on. The new list row goes last, so
    // the two match only if the table also puts the column at its end.
    FTable->AddColumn(std::move(column));
    ListColumns->addItem(field);
    ListColumns->setCurrentRow(ListColumns->count() - 1);
    EdColumnTitle->setText(field);
    FIntro = false;
    ShowColumn();
    UpdateMoveButtons();
}

void TPropTable::DeleteColumn() {
    // Kept in a variable because taking the item out of the list changes the current row, while
    // table and list must both lose the same index.
    const int row = ListColumns->currentRow();
    if (!Selected()) return;
    FTable->RemoveColumn(row);
    FIntro = true;
    // takeItem only detaches the item and leaves ownership with the caller, hence the delete. The
    // first remaining column is then selected; after the last one is gone, ShowColumn finds none
    // and returns.
    delete ListColumns->takeItem(row);
    if (ListColumns->count() > 0) ListColumns->setCurrentRow(0);
    FIntro = false;
    UpdateMoveButtons();
    ShowColumn();
}

void TPropTable::MoveColumn(int aStep) {
    const int row = ListColumns->currentRow(), to = row + aStep;
    // The target must lie inside the table: from row 0 a step of -1 gives -1 and nothing moves.
    if (Selected() && to >= 0 && to < FTable->ColumnCount()) {
        FTable->ExchangeColumns(row, to);
        // Only the texts are exchanged, the items stay in place. With A, B, C and B selected, a
        // step of -1 gives B, A, C, and SelectColumn(0) keeps the selection on B.
        const QString line = ListColumns->item(row)->text();
        ListColumns->item(row)->setText(ListColumns->item(to)->text());
        ListColumns->item(to)->setText(line);
        SelectColumn(to);
    }
    UpdateMoveButtons();
}
