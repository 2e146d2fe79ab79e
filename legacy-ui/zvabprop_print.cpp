/*
 * Builds the print page of the label's properties, connects its controls, and keeps the label's
 * print info and counters in step with them. The Build step creates the controls that the Connect
 * step and the handlers use, so it has to run first. Edits write straight to the label as they
 * change, while a counter is written only by Save. Two flags stop the form from answering its own
 * changes: fIntro for the range and repetition handlers, fUpdateCounter for the counter list. Row
 * n of that list stands for counter n + 1 throughout.
 */
#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvpage_dialogs.h"
#include "legacy/zvbaselab.h"
#include "platform/format.h"
#include "platform/ui_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {

// Checked only when a counter is added by the button. The message kPropMaxCounters spells out the
// same number, so the two change together.
constexpr int kMaxCounters = 10;

// A caption over a whole-number edit from aMin to aMax.
TZvSpinEditFloat* PropCountCell(QWidget* aPage, QLabel*& aLabel, const char* aLabelName, const char* aEditName, int x,
                                int y, double aMin, double aMax) {
    // The caption is handed back through aLabel and the edit through the result; the edit sits 16
    // pixels below the caption's top.
    aLabel = KZVControl<QLabel>(aPage, aLabelName, x, y, 128, 15);
    auto* edit = KZVControl<TZvSpinEditFloat>(aPage, aEditName, x, y + 16, 120, 22);
    ZVSetWholeEdit(*edit);
    edit->SetMinValue(aMin);
    edit->SetMaxValue(aMax);
    return edit;
}

// A caption over an edit that takes only the characters of aAllowed.
QLineEdit* PropTextCell(QWidget* aBox, QLabel*& aLabel, const char* aLabelName, const char* aEditName, int x, int y,
                        int aWidth, const QString& aAllowed) {
    aLabel = KZVControl<QLabel>(aBox, aLabelName, x, y, aWidth, 15);
    auto* edit = KZVControl<QLineEdit>(aBox, aEditName, x, y + 16, aWidth, 22);
    // An empty pattern leaves the edit open to any character. The validator holds back typing
    // only; setText from code passes it by. Being a child of the edit, it is freed with it.
    if (!aAllowed.isEmpty()) edit->setValidator(new QRegularExpressionValidator(QRegularExpression(aAllowed), edit));
    return edit;
}

// A whole number of a counter edit; an empty "before" or "after" is -1.
int32_t CounterNumber(const QLineEdit& aEdit, bool aEmptyIsNone) {
    // Only the optional numbers may be empty. An empty "from" or "to" goes on to StrToInt and
    // fails there like any other text that is no number.
    if (aEmptyIsNone && aEdit.text().isEmpty()) return -1;
    return StrToInt(aEdit.text());
}

}  // namespace

// The coordinates are fixed pixels within the parent, so the controls inside GBCounters count from
// the box's corner and not from the page's.
void TFPropLab::BuildPrinting() {
    QWidget* page = TabPrint;
    SpEdNuLabs = PropCountCell(page, LabNuLabs, "LabNuLabs", "SpEdNuLabs", 4, 4, 1, 3000);
    SpEdRepe = PropCountCell(page, LabRepe, "LabRepe", "SpEdRepe", 136, 4, 1, 3000);
    LabField = KZVControl<QLabel>(page, "LabField", 268, 4, 132, 15);
    CBFieldRepe = KZVControl<QComboBox>(page, "CBFieldRepe", 268, 20, 132, 22);
    SpEdFirstCol = PropCountCell(page, LabFirstCol, "LabFirstCol", "SpEdFirstCol", 4, 48, 1, 50);
    SpEdFirstRow = PropCountCell(page, LabFirstRow, "LabFirstRow", "SpEdFirstRow", 136, 48, 1, 50);
    CheckShow = KZVControl<QCheckBox>(page, "CheckShow", 268, 65, 132, 20);
    SpinEdFrom = PropCountCell(page, LabPrintFrom, "LabPrintFrom", "SpinEdFrom", 4, 92, 1, 1);
    SpinEdTo = PropCountCell(page, LabPrintTo, "LabPrintTo", "SpinEdTo", 136, 92, 1, 1);
    GBCounters = KZVControl<QGroupBox>(page, "GBCounters", 4, 138, 398, 246);
    ListBoxCounters = KZVControl<QListWidget>(GBCounters, "ListBoxCounters", 8, 18, 126, 188);
    const QString digits = QStringLiteral("[0-9]*");
    EdCounterName = PropTextCell(GBCounters, LabCounterName, "LabCounterName", "EdCounterName", 142, 18, 248, {});
    EdNumFrom = PropTextCell(GBCounters, LabNumFrom, "LabNumFrom", "EdNumFrom", 142, 60, 120, digits);
    EdNumTo = PropTextCell(GBCounters, LabNumTo, "LabNumTo", "EdNumTo", 270, 60, 120, digits);
    LabStep = KZVControl<QLabel>(GBCounters, "LabStep", 142, 102, 120, 15);
    SpinEdStep = KZVControl<TZvSpinEditFloat>(GBCounters, "SpinEdStep", 142, 118, 120, 22);
    ZVSetWholeEdit(*SpinEdStep);
    SpinEdStep->SetMinValue(1);
    SpinEdStep->SetMaxValue(1000);
    SpinEdStep->SetAsInteger(1);
    // Besides space, comma and dot, only the digits 0 and 9 can be typed into a format.
    EdFormat = PropTextCell(GBCounters, LabFormat, "LabFormat", "EdFormat", 270, 102, 120, QStringLiteral("[ ,.09]*"));
    EdNumBefore = PropTextCell(GBCounters, LabNumBefore, "LabNumBefore", "EdNumBefore", 142, 144, 120, digits);
    EdNumAfter = PropTextCell(GBCounters, LabNumAfter, "LabNumAfter", "EdNumAfter", 270, 144, 120, digits);
    ButAddCounter = KZVControl<QPushButton>(GBCounters, "ButAddCounter", 8, 212, 124, 25);
    ButSaveCounter = KZVControl<QPushButton>(GBCounters, "ButSaveCounter", 138, 212, 124, 25);
    ButDeleteCounter = KZVControl<QPushButton>(GBCounters, "ButDeleteCounter", 268, 212, 122, 25);
    // In a dialog, Enter presses an auto-default button; with this off, Enter in one of the edits
    // cannot add, save or delete a counter.
    for (QPushButton* button : {ButAddCounter, ButSaveCounter, ButDeleteCounter}) button->setAutoDefault(false);
}

void TFPropLab::ConnectPrinting() {
    // Each edit is paired with the print info setter it feeds, so one handler serves both.
    const std::pair<TZvSpinEditFloat*, void (TZVPrintInfo::*)(int32_t)> counts[] = {
        {SpEdNuLabs, &TZVPrintInfo::SetNumLabs}, {SpEdRepe, &TZVPrintInfo::SetRepetition}};
    // The lambda copies the edit and the setter, because the array is gone by the time the signal
    // fires.
    for (const auto& [edit, setter] : counts)
        connect(edit, &QLineEdit::textChanged, this, [this, edit = edit, setter = setter] {
            KZVGuard([&] {
                // The text is empty for a moment while a user retypes a number; the label then
                // keeps its last count.
                if (fZvLab && !edit->text().isEmpty()) (fZvLab->PrintInfo().*setter)(edit->AsInteger());
            });
        });
    connect(SpEdFirstCol, &QLineEdit::textChanged, this, [this] { KZVGuard([this] { FirstCellChange(true); }); });
    connect(SpEdFirstRow, &QLineEdit::textChanged, this, [this] { KZVGuard([this] { FirstCellChange(false); }); });
    connect(SpinEdFrom, &QLineEdit::textChanged, this, [this] { KZVGuard([this] { RangeChange(true); }); });
    connect(SpinEdTo, &QLineEdit::textChanged, this, [this] { KZVGuard([this] { RangeChange(false); }); });
    // The clicked signal comes from the user alone and not from setChecked, so this handler needs
    // no fIntro test.
    connect(CheckShow, &QCheckBox::clicked, this, [this](bool aChecked) {
        KZVGuard([&] {
            fZvLab->ShowMargins = aChecked;
            PaintPreview();
        });
    });
    connect(CBFieldRepe, &QComboBox::currentIndexChanged, this, [this] { KZVGuard([this] { CBFieldRepeChange(); }); });
    // Filling, adding and deleting move the current row too; fUpdateCounter is false during those,
    // and they show the counter themselves where needed.
    connect(ListBoxCounters, &QListWidget::currentRowChanged, this, [this] {
        KZVGuard([this] {
            if (fUpdateCounter) ShowCounter();
        });
    });
    connect(ButAddCounter, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButAddCounterClick(); }); });
    connect(ButSaveCounter, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButSaveCounterClick(); }); });
    connect(ButDeleteCounter, &QPushButton::clicked, this, [this] { KZVGuard([this] { ButDeleteCounterClick(); }); });
}

// The first label's cell, held within the sheet.
void TFPropLab::FirstCellChange(bool aColumn) {
    TZvSpinEditFloat* edit = aColumn ? SpEdFirstCol : SpEdFirstRow;
    if (!fZvLab || edit->text().isEmpty()) return;
    // NuVer is the number of columns and NuHor the number of rows, as in PaintPreview.
    const int32_t most = aColumn ? fZvLab->Measure().NuVer() : fZvLab->Measure().NuHor();
    // On a sheet of 3 columns a typed 7 turns into 3 in the edit, and 3 is what SetFirstCol then
    // gets. The blocker keeps that correction from calling this method a second time.
    if (edit->AsInteger() > most) {
        const QSignalBlocker quiet(edit);
        edit->SetAsInteger(most);
    }
    TZVPrintInfo& p = fZvLab->PrintInfo();
    if (aColumn)
        p.SetFirstCol(edit->AsInteger());
    else
        p.SetFirstRow(edit->AsInteger());
    PaintPreview();
}

// The print range: each end moves the other when they would cross.
void TFPropLab::RangeChange(bool aFrom) {
    // While fIntro is set the edits are being loaded from the label, and writing a half-loaded
    // range back would disturb it.
    if (fIntro) return;
    TZVPrintInfo& p = fZvLab->PrintInfo();
    if (aFrom) {
        p.SetFirstLab(SpinEdFrom->AsInteger());
        // The print info settles the other end, and the edit only shows what it reads back.
        // Without the blocker that edit's change would call RangeChange for the opposite end.
        const QSignalBlocker quiet(SpinEdTo);
        SpinEdTo->SetAsInteger(p.LastLab());
    } else {
        p.SetLastLab(SpinEdTo->AsInteger());
        const QSignalBlocker quiet(SpinEdFrom);
        SpinEdFrom->SetAsInteger(p.FirstLab());
    }
}

void TFPropLab::PageChange(int aPage) {
    if (!fZvLab) return;
    // PickFirstLabel changes the first cell in the print info without touching these edits, so
    // opening the print page reloads them. The blockers keep the reload from running
    // FirstCellChange, which would store the values again and repaint.
    const QSignalBlocker quietColumn(SpEdFirstCol);
    const QSignalBlocker quietRow(SpEdFirstRow);
    if (PageMain->widget(aPage) == TabPrint) SpEdFirstCol->SetAsInteger(fZvLab->PrintInfo().FirstCol());
    SpEdFirstRow->SetAsInteger(fZvLab->PrintInfo().FirstRow());
}

// Refills the repetition fields with the translated "none" as entry 0. Without data the list stays
// empty and the stored field is left alone.
void TFPropLab::AdjustRepetition() {
    const QSignalBlocker quiet(CBFieldRepe);
    CBFieldRepe->clear();
    if (!CheckData->isChecked()) return;
    QStringList fields;
    fZvLab->GetDataFields(fields, false, false, false, true);
    fields.insert(0, fNoneFld);
    CBFieldRepe->addItems(fields);
    TZVPrintInfo& p = fZvLab->PrintInfo();
    // A stored field that is no longer in the list gives -1: the stored name is cleared and entry
    // 0 is selected. An empty name gives 0 directly, and a field found at 2 stays selected.
    const int index = p.FieldRepetition().isEmpty() ? 0 : int(fields.indexOf(p.FieldRepetition()));
    if (index < 1) p.SetFieldRepetition(QString());
    CBFieldRepe->setCurrentIndex(std::max(index, 0));
}

void TFPropLab::CBFieldRepeChange() {
    if (fIntro) return;
    const int index = CBFieldRepe->currentIndex();
    // Entry 0 is stored as an empty string, so the translated word for "none" does not end up in
    // the label as a field name.
    fZvLab->PrintInfo().SetFieldRepetition(index > 0 ? CBFieldRepe->currentText() : QString());
}

void TFPropLab::FillCounters() {
    {
        // Clearing the list and selecting a row would each call ShowCounter; muted here, it runs
        // once after the block, on the finished list.
        const QScopedValueRollback update(fUpdateCounter, false);
        ListBoxCounters->clear();
        for (int32_t i = 1; i <= fZvLab->CounterCount(); ++i) ListBoxCounters->addItem(fZvLab->GetCounter(i)->Name);
        if (ListBoxCounters->count() > 0) ListBoxCounters->setCurrentRow(0);
    }
    ShowCounter();
}

void TFPropLab::ShowCounter() {
    // List rows count from 0 and counters from 1.
    const TZVCounter* counter = fZvLab->GetCounter(ListBoxCounters->currentRow() + 1);
    if (!counter) {
        // Without a counter the edits are blanked or set to 0, but the step keeps its last value.
        for (QLineEdit* edit : {EdCounterName, EdNumBefore, EdNumAfter, EdFormat}) edit->clear();
        EdNumFrom->setText(QStringLiteral("0"));
        EdNumTo->setText(QStringLiteral("0"));
        return;
    }
    EdCounterName->setText(counter->Name);
    EdNumFrom->setText(QString::number(counter->NumFrom));
    EdNumTo->setText(QString::number(counter->NumTo));
    EdFormat->setText(counter->Format);
    SpinEdStep->SetAsInteger(counter->Step);
    // The reverse of CounterNumber: a stored -1 appears as an empty edit, while 0 appears as "0".
    const auto number = [](int32_t aValue) { return aValue == -1 ? QString() : QString::number(aValue); };
    EdNumBefore->setText(number(counter->NumBefore));
    EdNumAfter->setText(number(counter->NumAfter));
}

void TFPropLab::ButAddCounterClick() {
    if (fZvLab->CounterCount() >= kMaxCounters) {
        UIServices().ShowMessage(fMessages.MaxCounters);
        return;
    }
    QString name;
    if (!UIServices().InputQueryWith(fMessages.Buttons, fMessages.CounterCaption, fMessages.CounterPrompt, name) ||
        name.isEmpty())
        return;
    // The flag tells the Save below to create a counter instead of changing the selected one. Only
    // the name and the range are preset here; step, format, "before" and "after" are taken from
    // what the edits show at that moment, such as the values of the counter selected last.
    fNewCounter = true;
    EdCounterName->setText(name);
    EdNumFrom->setText(QStringLiteral("1"));
    EdNumTo->setText(QStringLiteral("10"));
    SpinEdStep->setFocus();
    ButSaveCounterClick();
}

// Every field is read before anything changes: a text that is no whole
// number stops the Save and leaves the counters as they were.
void TFPropLab::ButSaveCounterClick() {
    // The flag is cleared before the numbers are read, so an add that fails on a bad number does
    // not turn the next Save into another add.
    const bool create = std::exchange(fNewCounter, false);
    const int row = ListBoxCounters->currentRow();
    if (!create && row < 0) return;
    const int32_t from = CounterNumber(*EdNumFrom, false);
    const int32_t to = CounterNumber(*EdNumTo, false);
    const int32_t before = CounterNumber(*EdNumBefore, true);
    const int32_t after = CounterNumber(*EdNumAfter, true);
    const auto fill = [&](TZVCounter& aCounter) {
        aCounter.Name = EdCounterName->text();
        aCounter.NumFrom = from;
        aCounter.NumTo = to;
        aCounter.Step = SpinEdStep->AsInteger();
        aCounter.Format = EdFormat->text();
        aCounter.NumBefore = before;
        aCounter.NumAfter = after;
        aCounter.UpdateText();
    };
    // Selecting the new row must not call ShowCounter in the middle of the Save.
    const QScopedValueRollback update(fUpdateCounter, false);
    if (create) {
        auto counter = std::make_unique<TZVCounter>();
        fill(*counter);
        // The label takes over the counter. The new row goes to the end of the list, and the rule
        // of row n for counter n + 1 relies on the label appending as well.
        fZvLab->AddCounter(std::move(counter));
        ListBoxCounters->addItem(EdCounterName->text());
        ListBoxCounters->setCurrentRow(ListBoxCounters->count() - 1);
        return;
    }
    TZVCounter* counter = fZvLab->GetCounter(row + 1);
    if (!counter) return;
    fill(*counter);
    ListBoxCounters->item(row)->setText(EdCounterName->text());
}

void TFPropLab::ButDeleteCounterClick() {
    const int row = ListBoxCounters->currentRow();
    if (row < 0 || !UIServices().Confirm(fMessages.DeleteCounter)) return;
    // The counter is looked up by the row, so this comes before the list changes and its rows
    // shift.
    fZvLab->RemoveCounter(fZvLab->GetCounter(row + 1));
    {
        const QScopedValueRollback update(fUpdateCounter, false);
        // takeItem only detaches the item and leaves it to the caller to delete.
        delete ListBoxCounters->takeItem(row);
        ListBoxCounters->setCurrentRow(ListBoxCounters->count() > 0 ? 0 : -1);
    }
    // The row change was muted above, so the edits are loaded here, or blanked when the last
    // counter has gone.
    ShowCounter();
}
