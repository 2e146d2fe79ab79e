/*
 * Edits the parts of a compound text, with a list of parts beside the fields of the selected one.
 * TZVPolyForm holds the list and the common fields and reaches the parts through Part, AddPart,
 * RemovePart and ExchangeParts; TPropPoly adds font, height, style and colours. Selecting a row
 * runs ShowPart, which fills the controls, and an edit goes the other way, into the part at once.
 * fIntro is raised while code fills controls, so that their signals are not taken for edits. Ini
 * has to run before the form is used, since it sets the label and the translation.
 */
#include "legacy-ui/prpoly.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvedtext.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvpolytext.h"
#include "platform/codepage.h"
#include "platform/font_mapping.h"
#include "platform/ui_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr TZVControlText kPolyTexts[] = {
    {"", {"ZvPolyPro", "Compound Text Properties", "Propiedades Texto compuesto"}},
    {"TabColumns", {"ZvItems", "Items", "Lista textos"}},
    {"LabText", {"ZvText", "Text", "Texto"}},
    {"LabField", {"ZVField", "Field", "Campo"}},
    {"LabFormat", {"ZvFormat", "Format", "Formato"}},
    {"LabAI", {"ZvAI", "AI", "AI"}},
    {"CBDatabase", {"ZvDataBase", "DataBase", "Base Datos"}},
    {"BuAdd", {"ZvAdd", "Add", "&Añadir"}},
    {"BuDelete", {"ZvDelete", "Delete", "&Borrar"}},
    {"ButOK", {"ZvOK", "OK", "&Aceptar"}},
    {"ButCancel", {"ZvCancel", "Cancel", "&Cancelar"}},
};
// The font, colours and height of a poly text's parts.
constexpr TZVControlText kPolyTextTexts[] = {
    {"LabCFont", {"ZvFont", "Font", "Fuente"}},
    {"LabCFontColor", {"ZvFontColor", "Font Color", "Color fuente"}},
    {"LabCHeight", {"ZvHeight", "Height", "Altura"}},
    {"LabCColor", {"ZvColor", "Color", "Color"}},
};
constexpr TZVDialogText kPolyAddCaption{"ZvAddText", "Add new text", "Añadir nuevo texto"};
constexpr TZVDialogText kPolyText{"ZvText", "Text", "Texto"};
constexpr TZVDialogText kPolyCannotDelete{"ZvCannotDelete", "The element cannot be deleted",
                                          "No puede borrarse el elemento"};

}  // namespace

TZVPolyForm::TZVPolyForm(int aHeight, QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
    setFixedSize(474, aHeight);
    PageControl = KZVControl<QTabWidget>(this, "PageControl");
    // Created without a parent because addTab hands the page to the tab widget, which then owns
    // it.
    TabColumns = KZVControl<QWidget>(nullptr, "TabColumns");
    PageControl->addTab(TabColumns, QString());
    ListColumns = KZVControl<QListWidget>(TabColumns, "ListColumns");
    BuAdd = KZVControl<QPushButton>(TabColumns, "BuAdd");
    BuDelete = KZVControl<QPushButton>(TabColumns, "BuDelete");
    SBUp = KZVControl<QToolButton>(TabColumns, "SBUp");
    SBUp->setArrowType(Qt::UpArrow);
    SBDown = KZVControl<QToolButton>(TabColumns, "SBDown");
    SBDown->setArrowType(Qt::DownArrow);
    LabText = KZVControl<QLabel>(TabColumns, "LabText");
    EdPolyText = KZVControl<QLineEdit>(TabColumns, "EdPolyText");
    LabField = KZVControl<QLabel>(TabColumns, "LabField");
    CBoxFields = KZVControl<QComboBox>(TabColumns, "CBoxFields");
    LabFormat = KZVControl<QLabel>(TabColumns, "LabFormat");
    EdFormat = KZVControl<QLineEdit>(TabColumns, "EdFormat");
    LabAI = KZVControl<QLabel>(TabColumns, "LabAI");
    EdAI = KZVControl<QLineEdit>(TabColumns, "EdAI");
    CBDatabase = KZVControl<QCheckBox>(TabColumns, "CBDatabase");
    ButOK = KZVControl<QPushButton>(this, "ButOK");
    ButOK->setDefault(true);
    ButCancel = KZVControl<QPushButton>(this, "ButCancel");

    auto* moves = new QVBoxLayout;
    moves->addWidget(SBUp);
    moves->addWidget(SBDown);
    moves->addStretch();
    auto* list = new QGridLayout;
    list->addWidget(ListColumns, 0, 0, 1, 2);
    list->addLayout(moves, 0, 2);
    list->addWidget(BuAdd, 1, 0);
    list->addWidget(BuDelete, 1, 1);
    // This grid fills rows 0 to 3 here, and TPropPoly goes on at row 4, so a row added here has to
    // move those down.
    fGrid = new QGridLayout;
    fGrid->setVerticalSpacing(3);
    fGrid->addWidget(LabText, 0, 0);
    fGrid->addWidget(EdPolyText, 0, 1, 1, 3);
    fGrid->addWidget(LabField, 1, 0);
    fGrid->addWidget(CBoxFields, 1, 1, 1, 3);
    fGrid->addWidget(LabFormat, 2, 0);
    fGrid->addWidget(EdFormat, 2, 1);
    fGrid->addWidget(LabAI, 2, 2);
    fGrid->addWidget(EdAI, 2, 3);
    fGrid->addWidget(CBDatabase, 3, 1, 1, 3);
    fGrid->setColumnStretch(1, 2);
    fGrid->setColumnStretch(3, 1);
    auto* page = new QHBoxLayout(TabColumns);
    page->setContentsMargins(6, 6, 6, 6);
    page->addLayout(list, 2);
    page->addLayout(fGrid, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButOK);
    buttons->addWidget(ButCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(4);
    layout->addWidget(PageControl, 1);
    layout->addLayout(buttons);

    // A QLabel has no clicked signal, so presses on it are caught in eventFilter.
    LabText->installEventFilter(this);
    connect(ButOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    // IniForm, SelectLine and Delete move the current row with fIntro raised and refresh the form
    // themselves, so their signals are dropped here.
    connect(ListColumns, &QListWidget::currentRowChanged, this, [this] {
        if (fIntro) return;
        KZVGuard([this] {
            UpdateMoveButtons();
            ShowPart();
        });
    });
    connect(BuAdd, &QPushButton::clicked, this, [this] { KZVGuard([this] { Add(); }); });
    connect(BuDelete, &QPushButton::clicked, this, [this] { KZVGuard([this] { Delete(); }); });
    connect(SBUp, &QToolButton::clicked, this, [this] { KZVGuard([this] { Move(-1); }); });
    connect(SBDown, &QToolButton::clicked, this, [this] { KZVGuard([this] { Move(1); }); });
    connect(EdPolyText, &QLineEdit::textChanged, this, [this] { KZVGuard([this] { TextChanged(); }); });
    connect(CBoxFields, &QComboBox::currentTextChanged, this,
            [this](const QString& aText) { OnPart([&](TZVPolyPart& aPart) { aPart.SetFieldName(aText); }); });
    connect(EdAI, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnPart([&](TZVPolyPart& aPart) { aPart.SetIA(StringToAnsi(aText)); }); });
    connect(EdFormat, &QLineEdit::textChanged, this,
            [this](const QString& aText) { OnPart([&](TZVPolyPart& aPart) { aPart.SetFormat(aText); }); });
    // clicked is emitted for the user's clicks but not for setChecked, so ShowPart cannot set this
    // off.
    connect(CBDatabase, &QCheckBox::clicked, this,
            [this](bool aChecked) { OnPart([&](TZVPolyPart& aPart) { aPart.SetDatabase(aChecked); }); });
}

TZVPolyForm::~TZVPolyForm() = default;

int TZVPolyForm::SelectedIndex() const { return ListColumns->currentRow(); }

// The common path of the simple fields: it drops signals raised while the form fills itself, finds
// the selected part, applies the change and then reports it with PartsChanged. With no row
// selected the index is -1, and a null part leaves everything as it is.
template <typename F>
void TZVPolyForm::OnPart(F&& aChange) {
    if (fIntro) return;
    KZVGuard([&] {
        if (TZVPolyPart* part = Part(SelectedIndex())) {
            aChange(*part);
            PartsChanged();
        }
    });
}

void TZVPolyForm::IniForm(TZVCustomEditor* aEditor, TZVCustomLab& aLab) {
    // Everything below fills controls whose signals would otherwise write into the parts.
    fIntro = true;
    fZVEditor = aEditor;
    fLab = &aLab;
    // The drag cursor marks the label as clickable when a press on it opens the text editor.
    LabText->setCursor(aLab.UseUnicodeEditor ? Qt::DragMoveCursor : Qt::ArrowCursor);
    FillLanguage();
    QStringList fields;
    aLab.GetDataFields(fields, false, false, false, true);
    CBoxFields->clear();
    CBoxFields->addItems(fields);
    CBoxFields->setCurrentIndex(fields.isEmpty() ? -1 : 0);
    ListColumns->clear();
    // List row i stands for Part(i); Add, Delete and Move change both sides so that the two stay
    // in step.
    for (int i = 0; i < PartCount(); ++i) ListColumns->addItem(Part(i)->Text());
    ListColumns->setCurrentRow(PartCount() > 0 ? 0 : -1);
    UpdateMoveButtons();
    // The signal of setCurrentRow was ignored because of fIntro, so the first part is shown by
    // hand.
    if (PartCount() > 0) ShowPart();
    fIntro = false;
}

void TZVPolyForm::FillLanguage() {
    // Kept as a member because Add and Delete take their prompts from it later.
    fTranslation = std::make_unique<TZVTranslation>(fLab->IniTranslate);
    KZVSetCaptions(*this, fTranslation->Captions(AllTexts()));
}

std::vector<TZVControlText> TZVPolyForm::Texts() { return {std::begin(kPolyTexts), std::end(kPolyTexts)}; }

std::vector<TZVControlText> TZVPolyForm::AllTexts() const { return Texts(); }

void TZVPolyForm::ShowPart() {
    const TZVPolyPart* part = Part(SelectedIndex());
    if (!part) return;
    // IniForm calls this with the flag already raised, so the old value is put back at the end and
    // not a plain false.
    const bool intro = fIntro;
    fIntro = true;
    // findText gives -1 for a field that is not in the list, which leaves the box empty; the part
    // keeps its field name because fIntro blocks the write.
    CBoxFields->setCurrentIndex(CBoxFields->findText(part->FieldName()));
    CBDatabase->setChecked(part->Database());
    EdPolyText->setText(part->Text());
    EdAI->setText(AnsiToString(part->IA()));
    EdFormat->setText(part->Format());
    ShowPartMore(*part);
    fIntro = intro;
}

// With three rows, row 0 can only go down and row 2 only up; without a selection both buttons are
// off.
void TZVPolyForm::UpdateMoveButtons() {
    const int row = SelectedIndex(), count = ListColumns->count();
    SBUp->setEnabled(count > 0 && row > 0);
    SBDown->setEnabled(count > 0 && row >= 0 && row < count - 1);
}

// Selects a row from code. ShowPart is called directly, since setCurrentRow sends no signal when
// the row is already current, and fIntro would drop the signal anyway.
void TZVPolyForm::SelectLine(int aIndex) {
    const bool intro = fIntro;
    fIntro = true;
    ListColumns->setCurrentRow(aIndex);
    fIntro = intro;
    ShowPart();
    UpdateMoveButtons();
}

// The list line has to follow the part's text, so this does its own lookup by index and does not
// go through OnPart.
void TZVPolyForm::TextChanged() {
    if (fIntro) return;
    const int index = SelectedIndex();
    TZVPolyPart* part = Part(index);
    if (!part) return;
    // An emptied box stores a default name: for index 1 the part and its list line become "Text2"
    // while the box stays empty.
    const QString text = EdPolyText->text().isEmpty() ? QStringLiteral("Text%1").arg(index + 1) : EdPolyText->text();
    part->SetText(text);
    ListColumns->item(index)->setText(text);
    PartsChanged();
}

// With two parts the prompt proposes "Text3"; cancelling it leaves the parts and the list as they
// were.
void TZVPolyForm::Add() {
    QString text = QStringLiteral("Text%1").arg(PartCount() + 1);
    if (!UIServices().InputQueryWith(fTranslation->InputButtons(), fTranslation->Text(kPolyAddCaption),
                                     fTranslation->Text(kPolyText) + " : ", text))
        return;
    // The flag keeps TextChanged from writing the new text into the part that is still selected.
    fIntro = true;
    EdPolyText->setText(text);
    fIntro = false;
    bool floatAsDateTime = false, isCounter = false;
    QString stored;
    // The new part starts with the field that stands in the box, under the name ResolveFieldName
    // fills in.
    Lab().ResolveFieldName(CBoxFields->currentText(), floatAsDateTime, stored, isCounter);
    AddPart(text, stored);
    ListColumns->addItem(text);
    SelectLine(ListColumns->count() - 1);
    PartsChanged();
}

void TZVPolyForm::Delete() {
    const int index = SelectedIndex();
    if (index < 0) return;
    if (PartCount() == 1) {
        UIServices().ShowMessage(fTranslation->Text(kPolyCannotDelete));
        return;
    }
    // RemovePart and ExchangeParts count from 1 while Part and the list rows count from 0, so row
    // 2 is passed as 3.
    RemovePart(index + 1);
    const bool intro = fIntro;
    // Taking out the current item moves the selection and emits currentRowChanged; the flag holds
    // that back until SelectLine(0) refreshes the form.
    fIntro = true;
    delete ListColumns->takeItem(index);
    fIntro = intro;
    SelectLine(0);
    PartsChanged();
}

// aStep is -1 for up and 1 for down. A target outside the list ends the call, as row 0 with -1
// does.
void TZVPolyForm::Move(int aStep) {
    const int index = SelectedIndex(), to = index + aStep;
    if (index < 0 || to < 0 || to >= ListColumns->count()) return;
    ExchangeParts(index + 1, to + 1);
    // The list items stay where they are and swap their texts, so the selection has to be moved to
    // the part's new row afterwards.
    const QString line = ListColumns->item(index)->text();
    ListColumns->item(index)->setText(ListColumns->item(to)->text());
    ListColumns->item(to)->setText(line);
    SelectLine(to);
    PartsChanged();
}

bool TZVPolyForm::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == LabText && aEvent->type() == QEvent::MouseButtonPress && fLab && fLab->UseUnicodeEditor)
        KZVGuard([this] { TextLabelClicked(); });
    return QDialog::eventFilter(aWatched, aEvent);
}

TPropPoly::TPropPoly(QWidget* aParent)
    : TZVPolyFormOf(236, aParent),
      LabCFont(KZVControl<QLabel>(TabColumns, "LabCFont")),
      CBoxColFont(KZVControl<QComboBox>(TabColumns, "CBoxColFont")),
      LabCFontColor(KZVControl<QLabel>(TabColumns, "LabCFontColor")),
      ShColFontColor(KZVControl<TZVColorSwatch>(TabColumns, "ShColFontColor")),
      LabCHeight(KZVControl<QLabel>(TabColumns, "LabCHeight")),
      SpEdCFontHeight(KZVControl<TZvSpinEditFloat>(TabColumns, "SpEdCFontHeight")),
      SBCBold(ZVStyleButton(TabColumns, "SBCBold", 'B')),
      SBCItalic(ZVStyleButton(TabColumns, "SBCItalic", 'I')),
      SBCUnderline(ZVStyleButton(TabColumns, "SBCUnderline", 'U')),
      LabCColor(KZVControl<QLabel>(TabColumns, "LabCColor")),
      ShColColor(KZVControl<TZVColorSwatch>(TabColumns, "ShColColor")) {
    // Editable so that a part's font can be shown even when it is not in the list.
    CBoxColFont->setEditable(true);
    SpEdCFontHeight->SetDigits(1);
    SpEdCFontHeight->SetIncrement(0.5);
    for (TZVColorSwatch* swatch : {ShColFontColor, ShColColor}) swatch->setFixedSize(22, 22);
    auto* styles = new QHBoxLayout;
    styles->setSpacing(1);
    for (QToolButton* button : {SBCBold, SBCItalic, SBCUnderline}) styles->addWidget(button);
    styles->addStretch();
    QGridLayout* grid = PartGrid();
    grid->addWidget(LabCFont, 4, 0);
    grid->addWidget(CBoxColFont, 4, 1);
    grid->addWidget(LabCFontColor, 4, 2);
    grid->addWidget(ShColFontColor, 4, 3);
    grid->addWidget(LabCHeight, 5, 0);
    grid->addWidget(SpEdCFontHeight, 5, 1);
    grid->addWidget(LabCColor, 5, 2);
    grid->addWidget(ShColColor, 5, 3);
    grid->addLayout(styles, 6, 1);
    // Changes the selected part through its own type. The cast is unchecked, so every part this
    // form reaches must be a TZVDataPoly.
    const auto dataPart = [this](const std::function<void(TZVDataPoly&)>& aChange) {
        if (auto* part = static_cast<TZVDataPoly*>(Part(SelectedIndex()))) KZVGuard([&] { aChange(*part); });
    };
    connect(CBoxColFont, &QComboBox::currentTextChanged, this, [this, dataPart](const QString& aText) {
        if (fIntro) return;
        dataPart([&](TZVDataPoly& aPart) { aPart.SetFontName(StringToAnsi(aText)); });
        // The text box previews the font: the face changes while the box keeps its present pixel
        // size and a weight of 400.
        EdPolyText->setFont(MappedFont(aText, EdPolyText->fontInfo().pixelSize(), 400, false, false));
    });
    connect(SpEdCFontHeight, &QLineEdit::textChanged, this, [this, dataPart] {
        if (fIntro) return;
        dataPart([&](TZVDataPoly& aPart) { aPart.SetFontHeight(float(SpEdCFontHeight->Value())); });
    });
    ShColFontColor->OnChange = [dataPart](TColor aColor) {
        dataPart([&](TZVDataPoly& aPart) { aPart.SetFontColor(aColor); });
    };
    ShColColor->OnChange = [dataPart](TColor aColor) { dataPart([&](TZVDataPoly& aPart) { aPart.Color = aColor; }); };
    connect(SBCBold, &QToolButton::clicked, this,
            [dataPart](bool aDown) { dataPart([&](TZVDataPoly& aPart) { aPart.SetBold(aDown); }); });
    connect(SBCItalic, &QToolButton::clicked, this,
            [dataPart](bool aDown) { dataPart([&](TZVDataPoly& aPart) { aPart.SetItalic(aDown); }); });
    connect(SBCUnderline, &QToolButton::clicked, this,
            [dataPart](bool aDown) { dataPart([&](TZVDataPoly& aPart) { aPart.SetUnderline(aDown); }); });
}

void TPropPoly::Ini(TZVCustomEditor* Editor, TZVPolyText* Poly) {
    fPoly = Poly;
    // clear and addItems change the box's text and so emit currentTextChanged; with the flag
    // raised no part takes a font from that. IniForm lowers it at the end.
    fIntro = true;
    CBoxColFont->clear();
    CBoxColFont->addItems(ZVFontNames(Poly->Owner()));
    IniForm(Editor, Poly->Owner());
}

std::vector<TZVControlText> TPropPoly::Texts() {
    std::vector<TZVControlText> texts = TZVPolyForm::Texts();
    texts.insert(texts.end(), std::begin(kPolyTextTexts), std::end(kPolyTextTexts));
    return texts;
}

// FillLanguage sets the captions from this list, so the four texts added by this form are
// translated together with the common ones.
std::vector<TZVControlText> TPropPoly::AllTexts() const { return Texts(); }

void TPropPoly::ShowPartMore(const TZVPolyPart& aPart) {
    const auto& part = static_cast<const TZVDataPoly&>(aPart);
    const QString font = QString::fromLatin1(part.FontName());
    EdPolyText->setFont(MappedFont(font, EdPolyText->fontInfo().pixelSize(), 400, false, false));
    CBoxColFont->setCurrentIndex(CBoxColFont->findText(font));
    // For a font missing from the list the index is -1 and the box is cleared, so the name is
    // written in afterwards.
    CBoxColFont->setEditText(font);
    ShColFontColor->SetColor(part.FontColor());
    SBCBold->setChecked(part.Bold());
    SBCItalic->setChecked(part.Italic());
    SBCUnderline->setChecked(part.Underline());
    SpEdCFontHeight->SetValue(part.FontHeight());
    ShColColor->SetColor(part.Color);
}

// An accepted text is put in the box with fIntro down, so textChanged carries it on into the part
// and its list line; after Cancel nothing changes.
void TPropPoly::TextLabelClicked() {
    TZvEdText editor;
    // The dynamic_cast gives null when the form's editor is not a TZVEditor.
    editor.IniEditor(EdPolyText->text(), CBoxColFont->currentText(), dynamic_cast<TZVEditor*>(Editor()));
    if (KZVShowModal(editor) == QDialog::Accepted) EdPolyText->setText(editor.Text());
}
