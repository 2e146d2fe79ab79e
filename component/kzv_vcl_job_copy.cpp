#include "component/kzv_vcl_job_copy.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_vallist.h"
#include "platform/dataset.h"

#include <QBuffer>
#include <algorithm>

namespace {

// The open dataset of a source as an in-memory copy owned by aOwner: the job
// then moves its own cursor, and the host's cursor and connection stay on the
// UI thread. The host's dataset is read at its current filter and keeps its
// record. A closed one is dropped: the host may open or free it meanwhile.
void CopyDataset(TKZorvek& aOwner, TKZVDataItem& aSource) {
    TDataSet* from = aSource.Dataset();
    if (!from || !from->Active()) {
        aSource.SetDataset(nullptr);
        return;
    }
    auto to = std::make_unique<TMemDataSet>();
    to->SetName(from->Name());
    for (int f = 0; f < from->FieldCount(); ++f) {
        const TField& field = from->Fields(f);
        to->AddField(field.FieldName(), field.DataType(), field.DisplayLabel());
    }
    {
        const TControlsDisabled disabled(*from);
        const int at = from->RecNo();
        for (from->First(); !from->Eof(); from->Next()) {
            std::vector<QVariant> values;
            for (int f = 0; f < from->FieldCount(); ++f) values.push_back(from->Fields(f).Value());
            to->AppendRecord(values);
        }
        from->SetRecNo(at);
    }
    to->Open();
    aSource.SetDataset(static_cast<TDataSet*>(aOwner.InsertComponent(std::move(to))));
}

}  // namespace

std::unique_ptr<TKZorvek> KZVJobCopy(TKZorvek& aLabel) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    aLabel.SaveToStream(buffer);
    buffer.seek(0);
    auto copy = std::make_unique<TKZorvek>();
    copy->TakeHostSettings(aLabel);
    copy->LoadFromStream(buffer);
    copy->Data()->Assign(*aLabel.Data());
    for (const auto& source : copy->Data()->Datasets()) {
        CopyDataset(*copy, *source);
        for (const auto& detail : source->DataDetails()) CopyDataset(*copy, *detail);
    }
    copy->PrintInfo().Assign(aLabel.PrintInfo());
    copy->TKZVBaseLabel::CheckPrintData();
    const TKZVData& from = *aLabel.Data();
    TKZVData& to = *copy->Data();
    for (int n = 1; n <= std::min(from.NumListVal(), to.NumListVal()); ++n)
        to.GetListVal(n)->AnsText = from.GetListVal(n)->AnsText;
    for (int n = 1; n <= std::min(from.NumQuestions(), to.NumQuestions()); ++n) {
        const TKZAskField& a = *from.GetAskField(n);
        TKZAskField& b = *to.GetAskField(n);
        b.AnsText = a.AnsText;
        b.AnsInt = a.AnsInt;
        b.AnsNumber = a.AnsNumber;
        b.AnsDateTime = a.AnsDateTime;
    }
    copy->MakePreviewCopies();
    const TKZVBasePrintInfo& pi = aLabel.PrintInfo();
    // A label whose run was never prepared keeps the run the copy prepared.
    if (pi.CurrentPage < 1) return copy;
    TKZVBasePrintInfo& own = copy->PrintInfo();
    own.PagesToPrint = pi.PagesToPrint;
    own.LabelsToPrint = pi.LabelsToPrint;
    own.CurrentPage = pi.CurrentPage;
    own.CurrentLabel = pi.CurrentLabel;
    own.FillType = pi.FillType;
    return copy;
}
