/*
 * Binds a small dialog to the questions of a TKZVData and works on them in place, with no OK or
 * Cancel step. Ini must come first: it stores the data pointer, fills the combo and shows the
 * first question. From then on fIdx says which question the controls stand for, and Shown turns it
 * into the field that the change handlers write to. While code rather than the user fills the
 * controls, fIntro is set so that those handlers do nothing.
 */
#include "editing/kzv_listask.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_msg.h"
#include "editing/kzv_dialogs.h"
#include "platform/ui_services.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShortcut>

namespace {

// The cbType entries must follow the numeric order of TKZVAskType from 0, because the combo's
// index is cast to that enum and back.
constexpr TKZVControlText kListAskTexts[] = {
    {"", TKZVTextKind::Dialogs, "AskList"},         {"butAdd", TKZVTextKind::Dialogs, "Add", "", " (Ins)"},
    {"butDelete", TKZVTextKind::Dialogs, "Delete"}, {"labQuestion", TKZVTextKind::Dialogs, "Quest"},
    {"labType", TKZVTextKind::Dialogs, "AnsType"},  {"cbType", TKZVTextKind::List, "Text"},
    {"cbType", TKZVTextKind::List, "Integer"},      {"cbType", TKZVTextKind::List, "Number"},
    {"cbType", TKZVTextKind::List, "DateTime"},
};

}  // namespace

TfListAsk::TfListAsk(QWidget* aParent)
    : QDialog(aParent),
      cbListAsk(KZVControl<QComboBox>(this, "cbListAsk", 8, 8, 226, 24)),
      butAdd(KZVControl<QPushButton>(this, "butAdd", 8, 38, 110, 25)),
      butDelete(KZVControl<QPushButton>(this, "butDelete", 124, 38, 110, 25)),
      labQuestion(KZVControl<QLabel>(this, "labQuestion", 8, 70, 226, 17)),
      memQuest(KZVControl<QPlainTextEdit>(this, "memQuest", 8, 88, 226, 70)),
      labType(KZVControl<QLabel>(this, "labType", 8, 166, 226, 17)),
      cbType(KZVControl<QComboBox>(this, "cbType", 8, 184, 226, 24)) {
    setFixedSize(242, 224);
    memQuest->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memQuest->setTabChangesFocus(true);
    // Without this, Enter pressed in the dialog could click Add or Delete.
    for (QPushButton* button : {butAdd, butDelete}) button->setAutoDefault(false);
    connect(butAdd, &QPushButton::clicked, this, &TfListAsk::butAddClick);
    connect(butDelete, &QPushButton::clicked, this, &TfListAsk::butDeleteClick);
    connect(cbListAsk, &QComboBox::currentIndexChanged, this, &TfListAsk::cbListAskChange);
    connect(cbType, &QComboBox::currentIndexChanged, this, &TfListAsk::cbTypeChange);
    connect(memQuest, &QPlainTextEdit::textChanged, this, &TfListAsk::memQuestChange);
    connect(new QShortcut(QKeySequence(Qt::Key_Insert), this), &QShortcut::activated, this, &TfListAsk::butAddClick);
}

void TfListAsk::Ini(TKZVData& aData) {
    // Only the address is kept, so aData must stay alive as long as the dialog can still touch it.
    fData = &aData;
    fIdx = -1;
    {
        // Filling an empty combo selects its first row and emits currentIndexChanged; the flag
        // keeps that from showing a question halfway through the fill.
        const QScopedValueRollback intro(fIntro, true);
        LoadTexts();
        cbListAsk->clear();
        for (int i = 1; i <= aData.NumQuestions(); ++i) cbListAsk->addItem(aData.GetAskField(i)->Name());
        cbListAsk->setCurrentIndex(aData.NumQuestions() > 0 ? 0 : -1);
    }
    // The handler was held off during the fill, so the index is taken over by hand.
    fIdx = cbListAsk->currentIndex();
    ShowQuestion();
}

void TfListAsk::LoadTexts() { KZVSetCaptions(*this, KZVCaptions(kListAskTexts)); }

// Combo rows count from 0 and questions from 1: row 0 is GetAskField(1). Both negative states, -1
// and -2, give null.
TKZAskField* TfListAsk::Shown() const { return fData && fIdx >= 0 ? fData->GetAskField(fIdx + 1) : nullptr; }

void TfListAsk::ShowQuestion() {
    const TKZAskField* field = Shown();
    if (!field) {
        ClearQuestion();
        return;
    }
    // setPlainText emits textChanged, which would otherwise write the text just loaded back into
    // the field.
    const QScopedValueRollback intro(fIntro, true);
    memQuest->setPlainText(field->Question);
    cbType->setCurrentIndex(int(field->AskType));
}

void TfListAsk::ClearQuestion() {
    const QScopedValueRollback intro(fIntro, true);
    cbType->setCurrentIndex(-1);
    memQuest->clear();
}

void TfListAsk::cbListAskChange() {
    if (fIntro || cbListAsk->currentIndex() == fIdx) return;
    fIdx = cbListAsk->currentIndex();
    ShowQuestion();
}

void TfListAsk::memQuestChange() {
    if (fIntro) return;
    if (TKZAskField* field = Shown()) field->Question = memQuest->toPlainText();
}

void TfListAsk::cbTypeChange() {
    // Index -1 means no type is selected and must not be cast to the enum.
    if (fIntro || cbType->currentIndex() < 0) return;
    if (TKZAskField* field = Shown()) field->AskType = TKZVAskType(cbType->currentIndex());
}

void TfListAsk::butAddClick() {
    if (!fData) return;
    TKZVData& data = *fData;
    const QString name = KZVAskNewName(TKZVMsg::GetDialogsValue("NameQuest"),
                                       [&](const QString& aName) { return data.NameAskExists(aName); });
    if (name.isEmpty()) return;
    KZVGuard([&] {
        // On refusal the combo stays untouched, so its rows keep matching the data's positions.
        if (!data.AddAskVal(name)) return;
        {
            const QScopedValueRollback intro(fIntro, true);
            cbListAsk->addItem(name);
            cbListAsk->setCurrentIndex(cbListAsk->count() - 1);
        }
        fIdx = cbListAsk->currentIndex();
        ShowQuestion();
        memQuest->setFocus();
    });
}

void TfListAsk::butDeleteClick() {
    // fIdx is 0 or more only after Ini has set fData, so this test also covers the null pointer.
    if (fIdx < 0 || !UIServices().Confirm(TKZVMsg::GetActionsValue("DeleteQuest"))) return;
    KZVGuard([this] {
        if (!fData->DeleteAsk(fIdx + 1)) return;
        {
            const QScopedValueRollback intro(fIntro, true);
            KZVRemoveName(*cbListAsk, fIdx);
        }
        // Deleting row 0 may leave the combo on row 0 again, which would look like no change. As
        // -2 equals no combo index, the handler goes on to show the next question, or clears the
        // fields at -1.
        fIdx = -2;
        cbListAskChange();
    });
}
