/*
 * Works out how many labels and pages a print run has, then draws the labels cell by cell.
 * PrepareRun settles the fill type and both counts, and RunPages works from these results. After
 * each label AdvanceLabel uses up one repeat in fLabelRepeat and, when none is left, moves the
 * dataset or the counters on. Counting, running and seeking read a record's repeat count from the
 * same field, so their label numbers agree.
 */
#include "legacy/zvbaselab_run.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_sheet.h"
#include "platform/dataset.h"
#include "platform/printer.h"

#include <algorithm>

namespace {

bool FieldDrivesFill(TZVFillType aFill) {
    return aFill == TZVFillType::ftField || aFill == TZVFillType::ftFieldCounter;
}

bool CountersDriveFill(TZVFillType aFill) {
    return aFill == TZVFillType::ftCounter || aFill == TZVFillType::ftFieldCounter;
}

}  // namespace

TDataSet* TZVCustomLab::ControlledDataSet() const { return fPrintInfo->FindDetail ? fDetail : fDataSet; }

// On false, callers fall back to the Repetition setting. A failed toInt sets aValue to 0, so use
// the value only on true.
bool TZVCustomLab::RepetitionFromField(int32_t& aValue) const {
    if (!fDataSet || !fDataSet->Active() || fPrintInfo->FieldRepetition().isEmpty()) return false;
    const TField* field = fDataSet->FindField(fPrintInfo->FieldRepetition());
    if (!field) return false;
    bool ok = false;
    aValue = field->AsString().trimmed().toInt(&ok);
    return ok;
}

int32_t TZVCustomLab::RepetitionCount() const {
    int32_t value = 0;
    if (FieldDrivesFill(fPrintInfo->FillType) && RepetitionFromField(value)) return value;
    return fPrintInfo->Repetition();
}

void TZVCustomLab::MoveToFirstLab() {
    fDataSet->First();
    // FirstLab is 1-based: 3 takes two Next calls, and 1 or less stays on the first record.
    for (int32_t i = 1; i < fPrintInfo->FirstLab() && !fDataSet->Eof(); ++i) fDataSet->Next();
}

void TZVCustomLab::CountLabelsToPrint() {
    TZVPrintInfo& info = *fPrintInfo;
    const int64_t repetition = info.Repetition();
    auto byRange = [&] {
        // FirstLab 3, LastLab 7 and a repetition of 2 give (7 - 3 + 1) * 2 = 10 labels.
        const int64_t labels = info.LastLab() <= 0 ? info.NumLabs() : int64_t{info.LastLab()} - info.FirstLab() + 1;
        info.LabelsToPrint = ZVClamp32(labels * repetition);
    };
    if (!fDataSet) return byRange();
    TZVControlsOff controls(fDataSet);
    MoveToFirstLab();
    int32_t value = 0;
    // The record at FirstLab decides for the whole count: if its field can't be read, the range is
    // used instead of the records.
    if (!RepetitionFromField(value)) return byRange();
    // A record whose count is 0 or less prints no label.
    int64_t sum = 0;
    while (!fDataSet->Eof()) {
        sum += RepetitionFromField(value) ? std::max(value, 0) : repetition;
        fDataSet->Next();
    }
    info.LabelsToPrint = ZVClamp32(sum);
    // Counting ran the dataset to its end, and the run draws from the record it finds there.
    MoveToFirstLab();
}

bool TZVCustomLab::PrepareRun() {
    const TZVRunOn run(*this);
    TZVPrintInfo& info = *fPrintInfo;
    const bool valid = ValidateData(true, true);
    if (valid) {
        info.FillType = TZVFillType::ftField;
        info.FindDetail = fDetail && std::any_of(fElements.begin(), fElements.end(),
                                                 [](const auto& e) { return e->ElementType() == TZVEle::deTable; });
        CountLabelsToPrint();
        if (PrepareCounters() > 0) info.FillType = TZVFillType::ftFieldCounter;
    } else if (const int32_t run = PrepareCounters(); run < 1) {
        info.FillType = TZVFillType::ftNone;
        info.SetRepetition(1);
        info.LabelsToPrint = info.NumLabs();
    } else {
        info.FillType = TZVFillType::ftCounter;
        info.LabelsToPrint = ZVClamp32(int64_t{run} * info.Repetition());
    }
    info.PagesToPrint = TZVSheet(*this).PagesFor(info.LabelsToPrint);
    return valid;
}

void TZVCustomLab::StartLabelRepeat() {
    fLabelRepeat = RepetitionCount();
    if (!FieldDrivesFill(fPrintInfo->FillType) || !fDataSet) {
        fLabelRepeat = std::max(fLabelRepeat, 1);
        return;
    }
    // Records that print no label are passed over.
    while (fLabelRepeat <= 0 && !fDataSet->Eof()) {
        fDataSet->Next();
        if (!fDataSet->Eof()) fLabelRepeat = RepetitionCount();
    }
    // At the end of the data the count can still be 0 or less.
    fLabelRepeat = std::max(fLabelRepeat, 1);
}

void TZVCustomLab::AdvanceLabel() {
    // With a repeat of 3, two calls only count down and the third moves on, so the copies share
    // one record and one set of counter values.
    if (--fLabelRepeat > 0) return;
    const TZVFillType fill = fPrintInfo->FillType;
    if (FieldDrivesFill(fill) && fDataSet) fDataSet->Next();
    if (CountersDriveFill(fill)) StepCounters();
    StartLabelRepeat();
}

// Puts the dataset on the record of label aLabel, counted from 0, and returns how many copies are
// still to print, that label included.
int32_t TZVCustomLab::SeekDataForPage(int32_t aLabel) {
    const int32_t repetition = std::max(fPrintInfo->Repetition(), 1);
    if (!fDataSet) return repetition - aLabel % repetition;
    MoveToFirstLab();
    int32_t value = 0;
    if (FieldDrivesFill(fPrintInfo->FillType) && RepetitionFromField(value)) {
        // With counts 2, 0, 3 and aLabel 3, the first record leaves 1, the second is skipped and
        // the third returns 3 - 1 = 2.
        int64_t left = aLabel;
        while (!fDataSet->Eof()) {
            const int32_t count = RepetitionCount();
            if (count > 0) {
                if (left < count) return ZVClamp32(count - left);
                left -= count;
            }
            fDataSet->Next();
        }
        return 1;
    }
    for (int32_t i = 0; i < aLabel / repetition && !fDataSet->Eof(); ++i) fDataSet->Next();
    // Repetition 3 and aLabel 7 pass two records and leave 3 - 1 = 2 copies.
    return repetition - aLabel % repetition;
}

void TZVCustomLab::DrawLabelAt(TZVIntPoint aPos, TZVDrawType aDrawType) {
    DrawBackground(aPos.X, aPos.Y, aDrawType, {});
    DrawElements(aPos, aDrawType, fPrintInfo->FillType);
    DrawFrame(aPos.X, aPos.Y, aDrawType);
}

void TZVCustomLab::RunPages(TZVIntPoint aOffset, TZVDrawType aDrawType,
                            const std::function<void(bool aNext)>& aStartPage,
                            const std::function<void(TZVIntPoint aAt)>& aBeforeLabel) {
    const TZVSheet sheet(*this);
    CurrentPage = 1;
    int32_t left = fPrintInfo->LabelsToPrint;
    StartLabelRepeat();
    int32_t c = sheet.FirstCol(), r = sheet.FirstRow();
    aStartPage(false);
    while (left > 0) {
        // A pass either wraps the position or draws one label. The wrap waits for the next pass,
        // so labels that exactly fill a page start no blank one after it.
        if (c > sheet.Across()) {
            c = 1;
            ++r;
        } else if (r > sheet.Down()) {
            c = 1;
            r = 1;
            ++CurrentPage;
            aStartPage(true);
        } else {
            const TZVIntPoint at = sheet.Position(c, r, aOffset);
            if (aBeforeLabel) aBeforeLabel(at);
            DrawLabelAt(at, aDrawType);
            AdvanceLabel();
            ++c;
            --left;
        }
    }
}
