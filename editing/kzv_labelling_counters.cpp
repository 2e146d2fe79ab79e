/*
 * Edits the labelling dialog's counters: the list picks one of the drafts' counters, its values go
 * into the editors, and the save routine writes them back to it or, while fAdding is set, into a
 * new counter. Changes the code itself makes to these controls run with fIntro set, so that the
 * signal handlers do not take them for user input. The drafts change on saving and deleting, not
 * while the user types.
 */
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_msg.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_labelling.h"
#include "editing/kzv_labelling_drafts.h"
#include "platform/ui_services.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>

// The labelling dialog's counters, on its "Printing" page.

namespace {

constexpr int kLabellingMaxCounters = 5;

}  // namespace

void TfLabelling::ConnectCounters() {
    // Picking another entry drops a pending add and loads that counter over anything unsaved in
    // the editors.
    connect(ListBoxCounters, &QListWidget::currentRowChanged, this, [this] {
        if (fIntro) return;
        fAdding = false;
        ShowCounter();
    });
    for (QLineEdit* edit : {EdCounterName, edTextBefore, edTextAfter, edFormat, static_cast<QLineEdit*>(seCounterStep)})
        connect(edit, &QLineEdit::textChanged, this, &TfLabelling::CounterEdited);
    // These two only record that something was typed, which makes Add keep the range for the new
    // counter.
    for (QLineEdit* edit : {static_cast<QLineEdit*>(seNumFrom), static_cast<QLineEdit*>(seNumTo)})
        connect(edit, &QLineEdit::textChanged, this, [this] { fCounterTyped = fCounterTyped || !fIntro; });
    connect(butAddCounter, &QPushButton::clicked, this, &TfLabelling::butAddCounterClick);
    connect(butSaveCounter, &QPushButton::clicked, this, &TfLabelling::butSaveCounterClick);
    connect(butDeleteCounter, &QPushButton::clicked, this, &TfLabelling::butDeleteCounterClick);
}

// Counters: list entry p names the drafts' counter p + 1.

void TfLabelling::FillCounters() {
    const QScopedValueRollback intro(fIntro, true);
    ListBoxCounters->clear();
    for (int32_t n = 1; n <= fDrafts->CounterCount(); ++n) ListBoxCounters->addItem(fDrafts->GetCounter(n)->Name);
    // The row change signal is ignored under fIntro, hence the explicit ShowCounter below; with an
    // empty list it clears the editors.
    if (ListBoxCounters->count() > 0) ListBoxCounters->setCurrentRow(0);
    ShowCounter();
}

void TfLabelling::ShowCounter() {
    const QScopedValueRollback intro(fIntro, true);
    const int row = ListBoxCounters->currentRow();
    if (const TKZVCounter* counter = row >= 0 ? fDrafts->GetCounter(row + 1) : nullptr) {
        EdCounterName->setText(counter->Name);
        seCounterStep->SetAsInteger(counter->Step());
        seNumFrom->SetAsInteger(counter->NumFrom());
        seNumTo->SetAsInteger(counter->NumTo());
        edTextBefore->setText(counter->TextBefore);
        edTextAfter->setText(counter->TextAfter);
        edFormat->setText(counter->Format);
    } else {
        ClearCounterEditors(QString());
    }
    butSaveCounter->setEnabled(false);
    butDeleteCounter->setEnabled(row >= 0);
    fCounterTyped = false;
}

// Callers hold fIntro, otherwise these changes would count as typing and enable Save.
void TfLabelling::ClearCounterEditors(const QString& aName) {
    EdCounterName->setText(aName);
    seCounterStep->SetAsInteger(1);
    seNumFrom->SetAsInteger(0);
    seNumTo->SetAsInteger(0);
    edTextBefore->clear();
    edTextAfter->clear();
    edFormat->clear();
}

// From and To alone do not enable Save.
void TfLabelling::CounterEdited() {
    if (fIntro) return;
    butSaveCounter->setEnabled(true);
    fCounterTyped = true;
}

void TfLabelling::butAddCounterClick() {
    if (fDrafts->CounterCount() >= kLabellingMaxCounters) {
        UIServices().ShowMessage(TKZVMsg::GetErrorValue("LimitCounters"));
        return;
    }
    QString name;
    if (!UIServices().InputQuery(TKZVMsg::GetDialogsValue("AddCounter"), TKZVMsg::GetPropValue("Name"), name) ||
        name.isEmpty())
        return;
    // Set before the save so that it creates a counter. If the name is taken it stays set, and the
    // user can change the name and press Save to finish the add.
    fAdding = true;
    {
        // What the user typed before pressing Add goes into the new counter.
        const QScopedValueRollback intro(fIntro, true);
        // With A selected and its step changed to 5 but not saved, adding B gives B the step 5,
        // while A's draft keeps its stored step.
        if (fCounterTyped)
            EdCounterName->setText(name);
        else
            ClearCounterEditors(name);
    }
    seCounterStep->setFocus();
    butSaveCounterClick();
}

// A name another counter has is refused; a counter being added waits for a unique one.
void TfLabelling::butSaveCounterClick() {
    const QString name = EdCounterName->text();
    const int row = ListBoxCounters->currentRow();
    TKZVCounter* counter = fAdding ? nullptr : fDrafts->GetCounter(row + 1);
    if (!fAdding && !counter) return;
    if (name.isEmpty()) {
        UIServices().ShowMessage(TKZVMsg::GetErrorValue("EmptyText"));
        return;
    }
    // The counter being saved is passed along so that its own name is no clash; in an add it is
    // null.
    if (fDrafts->CounterName(name, counter)) {
        UIServices().ShowMessage(TKZVMsg::GetErrorValue("RepeatName"));
        return;
    }
    {
        // Without fIntro, selecting the new entry would run ShowCounter, which would overwrite the
        // editors with the new counter's initial values before they are read below.
        const QScopedValueRollback intro(fIntro, true);
        if (fAdding) {
            counter = &fDrafts->AddCounter();
            ListBoxCounters->addItem(name);
            ListBoxCounters->setCurrentRow(ListBoxCounters->count() - 1);
            fAdding = false;
        } else {
            ListBoxCounters->item(row)->setText(name);
        }
        counter->Name = name;
        counter->SetNumFrom(seNumFrom->AsInteger());
        counter->SetNumTo(seNumTo->AsInteger());
        counter->SetStep(int32_t(KZVWholeValue(*seCounterStep)));
        counter->Format = edFormat->text();
        counter->TextBefore = edTextBefore->text();
        counter->TextAfter = edTextAfter->text();
        seNumFrom->SetAsInteger(counter->NumFrom());
        seNumTo->SetAsInteger(counter->NumTo());
        seCounterStep->SetAsInteger(counter->Step());
    }
    butSaveCounter->setEnabled(false);
    butDeleteCounter->setEnabled(true);
    fCounterTyped = false;
}

void TfLabelling::butDeleteCounterClick() {
    const int row = ListBoxCounters->currentRow();
    if (!fDrafts->GetCounter(row + 1) || !UIServices().Confirm(TKZVMsg::GetDialogsValue("DelCounter"))) return;
    fDrafts->RemoveCounter(row + 1);
    {
        const QScopedValueRollback intro(fIntro, true);
        // takeItem hands the entry over to the caller, so it has to be deleted here.
        delete ListBoxCounters->takeItem(row);
        ListBoxCounters->setCurrentRow(ListBoxCounters->count() > 0 ? 0 : -1);
    }
    // The row changes above were ignored under fIntro, so the handler's work is done here: end a
    // pending add and load the selected counter.
    fAdding = false;
    ShowCounter();
}
