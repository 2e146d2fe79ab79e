#include "legacy-ui/prtable.h"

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
    auto* grid = new QGridLayout(aPage);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    return grid;
}

}  // namespace

void TPropTable::BuildColumns() {
    TabColumns = new QWidget;
    TabColumns->setObjectName("TabColumns");
    PageControl->addTab(TabColumns, QStringLiteral("Columns"));
    ListColumns = new QListWidget(TabColumns);
    ListColumns->setObjectName("ListColumns");
    SBUp = new QToolButton(TabColumns);
    SBUp->setObjectName("SBUp");
    SBUp->setArrowType(Qt::UpArrow);
    SBDown = new QToolButton(TabColumns);
    SBDown->setObjectName("SBDown");
    SBDown->setArrowType(Qt::DownArrow);
    BuAdd = new QPushButton(QStringLiteral("&Add"), TabColumns);
    BuAdd->setObjectName("BuAdd");
    BuDelete = new QPushButton(QStringLiteral("&Delete"), TabColumns);
    BuDelete->setObjectName("BuDelete");
    PColumns = new QTabWidget(TabColumns);
    PColumns->setObjectName("PColumns");
    PColumns->addTab(BuildColumnPage(), QStringLiteral("Column"));
    PColumns->addTab(BuildHeaderPage(), QStringLiteral("Header"));
    PColumns->addTab(BuildFooterPage(), QStringLiteral("Footer"));

    auto* moves = new QVBoxLayout;
    moves->addWidget(SBUp);
    moves->addWidget(SBDown);
    moves->addStretch();
    auto* list = new QGridLayout;
    list->setVerticalSpacing(2);
    list->addWidget(ListColumns, 0, 0, 1, 2);
    list->addLayout(moves, 0, 2);
    list->addWidget(BuAdd, 1, 0);
    list->addWidget(BuDelete, 1, 1);
    auto* page = new QHBoxLayout(TabColumns);
    page->setContentsMargins(2, 2, 2, 2);
    page->addLayout(list);
    page->addWidget(PColumns, 1);

    connect(ListColumns, &QListWidget::currentRowChanged, this, [this] {
        if (FIntro) return;
        ZVHandle([this] {
            UpdateMoveButtons();
            ShowColumn();
        });
    });
    connect(BuAdd, &QPushButton::clicked, this, [this] { ZVHandle([this] { AddColumn(); }); });
    connect(BuDelete, &QPushButton::clicked, this, [this] { ZVHandle([this] { DeleteColumn(); }); });
    connect(SBUp, &QToolButton::clicked, this, [this] { ZVHandle([this] { MoveColumn(-1); }); });
    connect(SBDown, &QToolButton::clicked, this, [this] { ZVHandle([this] { MoveColumn(1); }); });
}

QWidget* TPropTable::BuildColumnPage() {
    TabColumn = new QWidget;
    TabColumn->setObjectName("TabColumn");
    LabField = NewLabel(TabColumn, "LabField", "Field");
    CBoxFields = new QComboBox(TabColumn);
    CBoxFields->setObjectName("CBoxFields");
    CBoxFields->setEditable(true);
    LabWidth = NewLabel(TabColumn, "LabWidth", "Width (%)");
    SEWidth = new QSpinBox(TabColumn);
    SEWidth->setObjectName("SEWidth");
    SEWidth->setRange(ZVMinColumnWidth, 100);
    LabFormat = NewLabel(TabColumn, "LabFormat", "Format");
    EdFormat = new QLineEdit(TabColumn);
    EdFormat->setObjectName("EdFormat");
    LabCColor = NewLabel(TabColumn, "LabCColor", "Color");
    ShColColor = NewSwatch(TabColumn, "ShColColor");
    auto* fontColor = NewLabel(TabColumn, "LabCFontColor", "Color");
    ShColFontColor = NewSwatch(TabColumn, "ShColFontColor");
    LabCFont = NewLabel(TabColumn, "LabCFont", "Font");
    CBoxColFont = NewFonts(TabColumn, "CBoxColFont");
    LabCHeight = NewLabel(TabColumn, "LabCHeight", "Height");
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
    colours->addWidget(fontColor);
    colours->addWidget(ShColFontColor);
    colours->addStretch();
    grid->addLayout(colours, 3, 2, 1, 2);
    grid->addLayout(ButtonRow({SBCBold, SBCItalic, SBCUnderline}, {SBCLeft, SBCCenter, SBCRight}), 4, 0, 1, 4);

    connect(CBoxFields, &QComboBox::currentTextChanged, this, [this](const QString& aText) { FieldChanged(aText); });
    connect(SEWidth, &QSpinBox::valueChanged, this, [this](int aValue) {
        if (!SEWidth->text().isEmpty()) OnColumn(true, [&](TZVColumn& c) { c.SetWidth(aValue); });
    });
    connect(EdFormat, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnColumn(true, [&](TZVColumn& c) { c.SetFormat(aText); }); });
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

QWidget* TPropTable::BuildHeaderPage() {
    TabHeader = new QWidget;
    TabHeader->setObjectName("TabHeader");
    LabHText = NewLabel(TabHeader, "LabHText", "Text");
    EdColumnTitle = new QLineEdit(TabHeader);
    EdColumnTitle->setObjectName("EdColumnTitle");
    LabHColor = NewLabel(TabHeader, "LabHColor", "Color");
    ShHColor = NewSwatch(TabHeader, "ShHColor");
    auto* fontColor = NewLabel(TabHeader, "LabHFontColor", "Color");
    ShHFontColor = NewSwatch(TabHeader, "ShHFontColor");
    LabHFont = NewLabel(TabHeader, "LabHFont", "Font");
    CBoxHFont = NewFonts(TabHeader, "CBoxHFont");
    LabHFHeight = NewLabel(TabHeader, "LabHFHeight", "Height");
    SpEdHFontHeight = NewSpin(TabHeader, "SpEdHFontHeight");
    LabHHeight = NewLabel(TabHeader, "LabHHeight", "Height");
    SpEdHHeight = NewSpin(TabHeader, "SpEdHHeight");
    SBCTBold = ZVStyleButton(TabHeader, "SBCTBold", 'B');
    SBCTItalic = ZVStyleButton(TabHeader, "SBCTItalic", 'I');
    SBCTUnderline = ZVStyleButton(TabHeader, "SBCTUnderline", 'U');
    SBCTLeft = ZVAlignButton(TabHeader, "SBCTLeft", TAlignment::taLeftJustify);
    SBCTCenter = ZVAlignButton(TabHeader, "SBCTCenter", TAlignment::taCenter);
    SBCTRight = ZVAlignButton(TabHeader, "SBCTRight", TAlignment::taRightJustify);
    CBVisibleColTit = new QCheckBox(QStringLiteral("Show"), TabHeader);
    CBVisibleColTit->setObjectName("CBVisibleColTit");
    QGridLayout* grid = CellGrid(TabHeader);
    grid->addWidget(LabHText, 0, 0);
    grid->addWidget(EdColumnTitle, 0, 1, 1, 3);
    grid->addWidget(LabHFont, 1, 0);
    grid->addWidget(CBoxHFont, 1, 1, 1, 3);
    grid->addWidget(LabHFHeight, 2, 0);
    grid->addWidget(SpEdHFontHeight, 2, 1);
    grid->addWidget(LabHHeight, 2, 2);
    grid->addWidget(SpEdHHeight, 2, 3);
    auto* colours = new QHBoxLayout;
    colours->addWidget(LabHColor);
    colours->addWidget(ShHColor);
    colours->addWidget(fontColor);
    colours->addWidget(ShHFontColor);
    colours->addStretch();
    colours->addWidget(CBVisibleColTit);
    grid->addLayout(colours, 3, 0, 1, 4);
    grid->addLayout(ButtonRow({SBCTBold, SBCTItalic, SBCTUnderline}, {SBCTLeft, SBCTCenter, SBCTRight}), 4, 0, 1, 4);

    connect(EdColumnTitle, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnColumn(true, [&](TZVColumn& c) { c.SetTitle(aText); }); });
    fColumnShows.push_back([this](const TZVColumn& c) { EdColumnTitle->setText(c.Title()); });
    BindColumnSwatch(ShHColor, &TZVColumn::TitleColor, &TZVColumn::SetTitleColor);
    BindColumnSwatch(ShHFontColor, &TZVColumn::TitleFontColor, &TZVColumn::SetTitleFontColor);
    BindColumnFont(CBoxHFont, &TZVColumn::TitleFontName, &TZVColumn::SetTitleFontName);
    BindColumnSpin(SpEdHFontHeight, &TZVColumn::TitleFontHeight, &TZVColumn::SetTitleFontHeight);
    BindColumnSpin(SpEdHHeight, &TZVColumn::TitleHeight, &TZVColumn::SetTitleHeight);
    BindColumnStyle(SBCTBold, &TZVColumn::TitleBold, &TZVColumn::SetTitleBold);
    BindColumnStyle(SBCTItalic, &TZVColumn::TitleItalic, &TZVColumn::SetTitleItalic);
    BindColumnStyle(SBCTUnderline, &TZVColumn::TitleUnderline, &TZVColumn::SetTitleUnderline);
    BindColumnAlign(SBCTLeft, SBCTCenter, SBCTRight, &TZVColumn::TitleAlign, &TZVColumn::SetTitleAlign);
    BindColumnCheck(CBVisibleColTit, &TZVColumn::ShowTitle, &TZVColumn::SetShowTitle);
    return TabHeader;
}

QWidget* TPropTable::BuildFooterPage() {
    TabFooter = new QWidget;
    TabFooter->setObjectName("TabFooter");
    LabFColor = NewLabel(TabFooter, "LabFColor", "Color");
    ShFColor = NewSwatch(TabFooter, "ShFColor");
    auto* fontColor = NewLabel(TabFooter, "LabFFontColor", "Color");
    ShFFontColor = NewSwatch(TabFooter, "ShFFontColor");
    LabFFont = NewLabel(TabFooter, "LabFFont", "Font");
    CBoxFFont = NewFonts(TabFooter, "CBoxFFont");
    LabFFHeight = NewLabel(TabFooter, "LabFFHeight", "Height");
    SpEdFFontHeight = NewSpin(TabFooter, "SpEdFFontHeight");
    LabFHeight = NewLabel(TabFooter, "LabFHeight", "Height");
    SpEdFHeight = NewSpin(TabFooter, "SpEdFHeight");
    SBFBold = ZVStyleButton(TabFooter, "SBFBold", 'B');
    SBFItalic = ZVStyleButton(TabFooter, "SBFItalic", 'I');
    SBFUnderline = ZVStyleButton(TabFooter, "SBFUnderline", 'U');
    SBFLeft = ZVAlignButton(TabFooter, "SBFLeft", TAlignment::taLeftJustify);
    SBFCenter = ZVAlignButton(TabFooter, "SBFCenter", TAlignment::taCenter);
    SBFRight = ZVAlignButton(TabFooter, "SBFRight", TAlignment::taRightJustify);
    CBVisibleFooter = new QCheckBox(QStringLiteral("Show"), TabFooter);
    CBVisibleFooter->setObjectName("CBVisibleFooter");
    RGCalc = new QGroupBox(TabFooter);
    RGCalc->setObjectName("RGCalc");
    auto* calc = new QHBoxLayout(RGCalc);
    calc->setContentsMargins(4, 0, 4, 0);
    for (const char* name : {"Sum", "Avg", "Min", "Max", "Count"}) {
        RGCalcItems.push_back(new QRadioButton(QLatin1String(name), RGCalc));
        calc->addWidget(RGCalcItems.back());
    }
    QGridLayout* grid = CellGrid(TabFooter);
    grid->addWidget(LabFFont, 0, 0);
    grid->addWidget(CBoxFFont, 0, 1, 1, 3);
    grid->addWidget(LabFFHeight, 1, 0);
    grid->addWidget(SpEdFFontHeight, 1, 1);
    grid->addWidget(LabFHeight, 1, 2);
    grid->addWidget(SpEdFHeight, 1, 3);
    auto* colours = new QHBoxLayout;
    colours->addWidget(LabFColor);
    colours->addWidget(ShFColor);
    colours->addWidget(fontColor);
    colours->addWidget(ShFFontColor);
    colours->addStretch();
    colours->addWidget(CBVisibleFooter);
    grid->addLayout(colours, 2, 0, 1, 4);
    grid->addLayout(ButtonRow({SBFBold, SBFItalic, SBFUnderline}, {SBFLeft, SBFCenter, SBFRight}), 3, 0, 1, 4);
    grid->addWidget(RGCalc, 4, 0, 1, 4);

    BindColumnSwatch(ShFColor, &TZVColumn::FooterColor, &TZVColumn::SetFooterColor);
    BindColumnSwatch(ShFFontColor, &TZVColumn::FooterFontColor, &TZVColumn::SetFooterFontColor);
    BindColumnFont(CBoxFFont, &TZVColumn::FooterFontName, &TZVColumn::SetFooterFontName);
    BindColumnSpin(SpEdFFontHeight, &TZVColumn::FooterFontHeight, &TZVColumn::SetFooterFontHeight);
    BindColumnSpin(SpEdFHeight, &TZVColumn::FooterHeight, &TZVColumn::SetFooterHeight);
    BindColumnStyle(SBFBold, &TZVColumn::FooterBold, &TZVColumn::SetFooterBold);
    BindColumnStyle(SBFItalic, &TZVColumn::FooterItalic, &TZVColumn::SetFooterItalic);
    BindColumnStyle(SBFUnderline, &TZVColumn::FooterUnderline, &TZVColumn::SetFooterUnderline);
    BindColumnAlign(SBFLeft, SBFCenter, SBFRight, &TZVColumn::FooterAlign, &TZVColumn::SetFooterAlign);
    BindColumnCheck(CBVisibleFooter, &TZVColumn::ShowFooter, &TZVColumn::SetShowFooter);
    for (size_t i = 0; i < RGCalcItems.size(); ++i)
        connect(RGCalcItems[i], &QRadioButton::clicked, this, [this, i] {
            OnColumn(false, [&](TZVColumn& c) { c.SetFooterType(TZVFooterType(i)); });
        });
    fColumnShows.push_back(
        [this](const TZVColumn& c) { RGCalcItems[size_t(c.FooterType())]->setChecked(true); });
    return TabFooter;
}

TZVColumn* TPropTable::Selected() const {
    const int row = ListColumns->currentRow();
    return FTable && ListColumns->count() > 0 && row >= 0 ? FTable->Column(row) : nullptr;
}

void TPropTable::OnColumn(bool aEdit, const std::function<void(TZVColumn&)>& aChange) {
    if (aEdit && FIntro) return;
    if (TZVColumn* column = Selected()) ZVHandle([&] { aChange(*column); });
}

void TPropTable::BindColumnSwatch(TZVColorSwatch* aSwatch, TColor (TZVColumn::*aGet)() const,
                                  void (TZVColumn::*aSet)(TColor)) {
    aSwatch->OnChange = [this, aSet](TColor aColor) { OnColumn(false, [&](TZVColumn& c) { (c.*aSet)(aColor); }); };
    fColumnShows.push_back([aSwatch, aGet](const TZVColumn& c) { aSwatch->SetColor((c.*aGet)()); });
}

void TPropTable::BindColumnSpin(TZvSpinEditFloat* aSpin, float (TZVColumn::*aGet)() const,
                                void (TZVColumn::*aSet)(float)) {
    connect(aSpin, &QLineEdit::textChanged, this,
            [this, aSpin, aSet] { OnColumn(true, [&](TZVColumn& c) { (c.*aSet)(float(aSpin->Value())); }); });
    fColumnShows.push_back([aSpin, aGet](const TZVColumn& c) { aSpin->SetValue((c.*aGet)()); });
}

void TPropTable::BindColumnFont(QComboBox* aFonts, const QByteArray& (TZVColumn::*aGet)() const,
                                void (TZVColumn::*aSet)(const QByteArray&)) {
    connect(aFonts, &QComboBox::currentTextChanged, this, [this, aSet](const QString& aText) {
        OnColumn(true, [&](TZVColumn& c) { (c.*aSet)(StringToAnsi(aText)); });
    });
    fColumnShows.push_back([aFonts, aGet](const TZVColumn& c) {
        const QString font = AnsiToString((c.*aGet)());
        aFonts->setCurrentIndex(aFonts->findText(font));
        aFonts->setEditText(font);
    });
}

void TPropTable::BindColumnStyle(QToolButton* aButton, bool (TZVColumn::*aGet)() const,
                                 void (TZVColumn::*aSet)(bool)) {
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
    for (const auto& [button, alignment] : buttons)
        connect(button, &QToolButton::clicked, this, [this, button, alignment, aSet] {
            if (button->isChecked()) OnColumn(false, [&](TZVColumn& c) { (c.*aSet)(alignment); });
        });
    fColumnShows.push_back([aLeft, aCenter, aRight, aGet](const TZVColumn& c) {
        ZVShowAlign(aLeft, aCenter, aRight, (c.*aGet)());
    });
}

void TPropTable::FillColumns() {
    QStringList fields;
    FTable->Owner().GetDetailFields(fields);
    CBoxFields->clear();
    CBoxFields->addItems(fields);
    ListColumns->clear();
    if (fields.isEmpty()) return;
    CBoxFields->setCurrentIndex(0);
    for (int i = 0; i < FTable->ColumnCount(); ++i) ListColumns->addItem(FTable->Column(i)->FieldName());
    ListColumns->setCurrentRow(FTable->ColumnCount() > 0 ? 0 : -1);
    UpdateMoveButtons();
    if (FTable->ColumnCount() > 0) ShowColumn();
}

void TPropTable::ShowColumn() {
    const TZVColumn* column = Selected();
    if (!column) return;
    const bool intro = FIntro;
    FIntro = true;
    for (const TColumnShow& show : fColumnShows) show(*column);
    FIntro = intro;
}

void TPropTable::UpdateMoveButtons() {
    const int row = ListColumns->currentRow(), count = FTable ? FTable->ColumnCount() : 0;
    SBUp->setEnabled(count > 0 && row > 0);
    SBDown->setEnabled(count > 0 && row >= 0 && row < count - 1);
}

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
    OnColumn(true, [&](TZVColumn& c) {
        c.SetFieldName(aText);
        ListColumns->item(row)->setText(aText);
        FIntro = true;
        EdColumnTitle->setText(aText);
        c.SetTitle(aText);
        FIntro = false;
    });
}

void TPropTable::AddColumn() {
    if (!FTable || FTable->ColumnCount() >= kMaxColumns) return;
    const QString field = CBoxFields->currentText();
    FIntro = true;
    auto column = std::make_unique<TZVColumn>(*FTable);
    column->SetFieldName(field);
    column->SetTitle(field);
    FTable->AddColumn(std::move(column));
    ListColumns->addItem(field);
    ListColumns->setCurrentRow(ListColumns->count() - 1);
    EdColumnTitle->setText(field);
    FIntro = false;
    ShowColumn();
    UpdateMoveButtons();
}

void TPropTable::DeleteColumn() {
    const int row = ListColumns->currentRow();
    if (!Selected()) return;
    FTable->RemoveColumn(row);
    FIntro = true;
    delete ListColumns->takeItem(row);
    if (ListColumns->count() > 0) ListColumns->setCurrentRow(0);
    FIntro = false;
    UpdateMoveButtons();
    ShowColumn();
}

void TPropTable::MoveColumn(int aStep) {
    const int row = ListColumns->currentRow(), to = row + aStep;
    if (Selected() && to >= 0 && to < FTable->ColumnCount()) {
        FTable->ExchangeColumns(row, to);
        const QString line = ListColumns->item(row)->text();
        ListColumns->item(row)->setText(ListColumns->item(to)->text());
        ListColumns->item(to)->setText(line);
        SelectColumn(to);
    }
    UpdateMoveButtons();
}
