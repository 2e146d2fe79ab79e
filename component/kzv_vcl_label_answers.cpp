/*
 * Prepares a label for a print or export run: it asks for list values and questions, then builds
 * the preview copies of bound items. CheckPrintData drives this, running the base class's check
 * first and the lists before the questions. fAnswersCancelled is shared by the steps: once it is
 * set, no further list or question is asked. MakePreviewCopies also stands alone, working from the
 * answers and print settings already stored.
 */
#include "component/kzv_vcl.h"

#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_msg.h"
#include "platform/binary_stream.h"
#include "platform/ui_services.h"

// A cancelled question keeps its answer and ends the asking: the print or export it was for does not run.
void TKZorvek::AskListValues() {
    TKZVData& data = *Data();
    for (int n = 1; n <= data.NumListVal() && !fAnswersCancelled; ++n) {
        TKZValList& list = *data.GetListVal(n);
        if (!list.Active) continue;
        QStringList choices;
        bool filled = false;
        if (fOnGetListValues) fOnGetListValues(this, list.Name(), choices, filled);
        // Unless the host reports the choices as filled, the list's own values follow whatever it
        // added: a host's A and a list's B and C give A, B, C.
        if (!filled) choices += list.Values();
        // The dialog edits a copy, so a cancelled one leaves AnsText unchanged.
        QString text = list.AnsText;
        if (UIServices().SelectListValue(list.Name(), choices, text))
            list.AnsText = text;
        else
            fAnswersCancelled = true;
    }
}

void TKZorvek::AskQuestions() {
    TKZVData& data = *Data();
    for (int n = 1; n <= data.NumQuestions() && !fAnswersCancelled; ++n) {
        TKZAskField& ask = *data.GetAskField(n);
        if (!ask.Active) continue;
        // A type outside the cases below asks nothing and counts as answered.
        bool answered = true;
        switch (ask.AskType) {
            case TKZVAskType::atText:
                answered = UIServices().InputQuery(
                    ask.Question, TKZVMsg::GetPropValue(QStringLiteral("Answer")) + QLatin1Char(':'), ask.AnsText);
                break;
            case TKZVAskType::atInteger: answered = UIServices().AskInteger(ask.Question, ask.AnsInt); break;
            case TKZVAskType::atNumber: answered = UIServices().AskNumber(ask.Question, ask.AnsNumber); break;
            case TKZVAskType::atDateTime: answered = UIServices().AskDateTime(ask.Question, ask.AnsDateTime); break;
        }
        fAnswersCancelled = !answered;
    }
}

void TKZorvek::CheckPrintData() {
    // Reset first, or a cancel in an earlier run would silence all questions in this one.
    fAnswersCancelled = false;
    TKZVBaseLabel::CheckPrintData();
    const TKZVData& data = *Data();
    if (data.HasList()) AskListValues();
    if (data.HasQuest()) AskQuestions();
    MakePreviewCopies();
}

void TKZorvek::MakePreviewCopies() {
    const TKZVData& data = *Data();
    // Old copies go before the early returns, so a label that no longer needs copies keeps none.
    Clear(TKZVClearOpts{TKZVClear::clePreview}, true);
    const TKZVBasePrintInfo& pi = PrintInfo();
    if (pi.FillType == TKZVFillType::ftNone && !data.HasList() && !data.HasQuest()) return;
    const TKZVMeasure& m = Measure();
    // The column count divides below, so it must be at least 1.
    if (m.Columns() < 1) return;
    // The first sheet's labels begin at the first cell to print, so its cells before that count too.
    const int64_t skipped = std::max<int64_t>(int64_t{pi.FirstRow() - 1} * m.Columns() + pi.FirstCol() - 1, 0);
    // At most one sheet. With 4 rows of 3 columns, a start at row 2, column 2 skips 4 cells, so 5
    // labels need 9 of the 12.
    const int64_t cells = std::min<int64_t>(int64_t{m.Rows()} * m.Columns(), pi.LabelsToPrint + skipped);
    // The bound items are gathered first, so the walk over the item list is finished before any
    // copy is made.
    std::vector<TKZVBaseItem*> bound;
    for (int32_t k = 1; k <= ItemsCount(); ++k) {
        TKZVBaseItem* item = GetItem(k);
        const TKZLayerOpts opts = item->Options();
        if (opts.Contains(TKZLayerOp::lopVisible) && opts.Contains(TKZLayerOp::lopPrint) && item->IsData())
            bound.push_back(item);
    }
    for (TKZVBaseItem* item : bound) {
        // Each item is written once and read back per cell; reading uses up the reader, so every
        // cell gets a new one. Cells run row by row: with 3 columns, i = 4 lands in column 2, row
        // 2.
        TBinaryWriter writer;
        item->WriteData(writer);
        for (int64_t i = 0; i < cells; ++i) {
            TBinaryReader reader(writer.Data());
            // Null when host code took the copy out as it was told of it.
            if (TKZVBaseItem* copy =
                    ReadItem(CreateItemOfRecord(reader, true), kKZVFileVersion, reader, TKZVReadType::rdPreview))
                copy->PreviewPos(static_cast<int16_t>(i % m.Columns() + 1), static_cast<int16_t>(i / m.Columns() + 1));
        }
    }
}
