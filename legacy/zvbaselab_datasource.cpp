/*
 * Ties a label to a main and a detail dataset and translates between stored field names and the
 * captions shown to users. FindDataset turns a name into a binding through SetDataSet or
 * SetDetail, and DefinitionOf then finds the matching item in fDatasets by the name of the bound
 * dataset. The name and caption lookups branch on fDataAccessType: under daDataSet they use those
 * definitions when there are any, otherwise the dataset's own fields or the name as given.
 * ValidateData opens the data, derives the print range from the record count and checks the
 * elements' field names against the bound dataset.
 */
#include "legacy/zvbaselab.h"

#include "platform/codepage.h"
#include "platform/data_module.h"
#include "platform/dataset.h"
#include "platform/format.h"
#include "platform/string_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The first field definition whose name equals aName, case ignored.
const TZVFieldItem* FieldNamed(const TZVFields& aFields, const QString& aName) {
    for (const auto& field : aFields)
        if (AnsiSameText(field->Name(), aName)) return field.get();
    return nullptr;
}

void AppendDisplayLabels(const TDataSet& aDataSet, QStringList& aList) {
    for (int i = 0; i < aDataSet.FieldCount(); ++i) aList << aDataSet.Fields(i).DisplayLabel();
}

// The caption of field aName among aFields; "-" when none. Fields without
// definitions show their names.
QString CaptionAmong(const TZVFields& aFields, const QString& aName, bool& aFloatAsDateTime) {
    if (aFields.Count() == 0) return aName;
    const TZVFieldItem* field = FieldNamed(aFields, aName);
    if (!field) return QStringLiteral("-");
    // Written only on a match, so the callers set it to false before they ask.
    aFloatAsDateTime = field->FloatAsDateTime;
    return field->Caption;
}

// The stored name of the field captioned aName (case counts) among aFields;
// aStoredName stays when none has that caption.
void StoredNameAmong(const TZVFields& aFields, const QString& aName, bool& aFloatAsDateTime, QString& aStoredName) {
    if (aFields.Count() == 0) {
        aStoredName = aName;
        return;
    }
    for (const auto& field : aFields) {
        if (field->Caption != aName) continue;
        aStoredName = field->Name();
        aFloatAsDateTime = field->FloatAsDateTime;
        return;
    }
}

}  // namespace

// Memo types are not counted, so GetDataFields still lists memo fields when it is told to remove
// blobs.
bool ZVIsBinaryField(TFieldType aType) {
    switch (aType) {
        case TFieldType::ftBlob:
        case TFieldType::ftGraphic:
        case TFieldType::ftParadoxOle:
        case TFieldType::ftDBaseOle:
        case TFieldType::ftTypedBinary:
        case TFieldType::ftOraBlob: return true;
        default: return false;
    }
}

// GetDataFields uses this for its aOnlyBool filter, so plain integer fields are offered there
// beside real booleans.
bool ZVIsIntegerField(TFieldType aType) {
    switch (aType) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftBoolean:
        case TFieldType::ftLongWord:
        case TFieldType::ftShortint: return true;
        default: return false;
    }
}

// Shares only ftBlob and ftGraphic with ZVIsBinaryField: memo, stream and object types count here,
// the OLE, typed binary and Oracle blob types only there. One test cannot stand in for the other.
bool ZVIsGridExcludedField(TFieldType aType) {
    switch (aType) {
        case TFieldType::ftBlob:
        case TFieldType::ftMemo:
        case TFieldType::ftGraphic:
        case TFieldType::ftFmtMemo:
        case TFieldType::ftWideMemo:
        case TFieldType::ftStream:
        case TFieldType::ftObject: return true;
        default: return false;
    }
}

// aField must be fDataSet or fDetail itself, not a copy, because its address tells which of the
// two is being replaced. When both point to the same dataset, replacing one keeps the
// registration, as the other still needs to hear when that dataset is freed.
void TZVCustomLab::Bind(TDataSet*& aField, TDataSet* aValue) {
    const TDataSet* other = &aField == &fDataSet ? fDetail : fDataSet;
    if (aField && aField != other) aField->RemoveFreeNotification(this);
    aField = aValue;
    if (aValue) aValue->FreeNotification(this);
}

// Only a real change marks the label modified, but the name is refreshed and the host event runs
// even when the same dataset is assigned again, as happens when ValidateData looks it up by name.
// Assigning null clears the name and raises no event.
void TZVCustomLab::SetDataSet(TDataSet* aValue) {
    if (aValue != fDataSet) SetModified(true);
    Bind(fDataSet, aValue);
    if (!aValue) {
        DatasetName.clear();
        return;
    }
    DatasetName = aValue->Name();
    if (!OnAssignedDataSet) return;
    const TZVRunAnswer answer(*this, false);
    OnAssignedDataSet(*this, StringToAnsi(DatasetName));
}

void TZVCustomLab::SetDetail(TDataSet* aValue) {
    if (aValue != fDetail) SetModified(true);
    Bind(fDetail, aValue);
    DetailName = aValue ? aValue->Name() : QString();
}

// Clears the bare pointers instead of calling the setters, so DatasetName and DetailName survive
// and the label is not marked modified. Both pointers are tested because one dataset may serve in
// both roles.
void TZVCustomLab::Notification(TComponent* aComponent, TOperation aOperation) {
    TComponent::Notification(aComponent, aOperation);
    if (aOperation != TOperation::opRemove) return;
    if (aComponent == fDataSet) fDataSet = nullptr;
    if (aComponent == fDetail) fDetail = nullptr;
}

// The owner's components are searched before the data modules, and the first match is bound. aDot
// affects the modules only: with it "Main.Orders" matches dataset Orders in module Main, without
// it plain "Orders" does. When nothing matches, the present binding stays and the result is false.
bool TZVCustomLab::FindDataset(const QString& aName, bool aDot, bool aIsDetail) {
    auto bind = [&](TDataSet* aDataSet) {
        if (aIsDetail)
            SetDetail(aDataSet);
        else
            SetDataSet(aDataSet);
        return true;
    };
    // fDataOwner goes before Owner() because TakeLoadContext sets it on a label that reads a file
    // for another one; the search then covers the components of that host's owner.
    if (const TComponent* owner = fDataOwner ? fDataOwner : Owner())
        for (int i = 0; i < owner->ComponentCount(); ++i) {
            auto* dataSet = dynamic_cast<TDataSet*>(owner->Components(i));
            if (dataSet && AnsiSameText(dataSet->Name(), aName)) return bind(dataSet);
        }
    for (const TDataModule* module : DataModules())
        for (int i = 0; i < module->ComponentCount(); ++i) {
            auto* dataSet = dynamic_cast<TDataSet*>(module->Components(i));
            if (!dataSet) continue;
            const QString candidate = aDot ? module->Name() + QLatin1Char('.') + dataSet->Name() : dataSet->Name();
            if (AnsiSameText(candidate, aName)) return bind(dataSet);
        }
    return false;
}

// The link between dataset and definition is the name alone, case ignored, and the first match
// counts. The item returned still belongs to fDatasets.
const TZVDatasetItem* TZVCustomLab::DefinitionOf(const TDataSet* aDataSet, bool aDetail) const {
    if (!aDataSet) return nullptr;
    for (const auto& item : *fDatasets)
        if (AnsiSameText(aDetail ? item->DetailBaseName : item->BaseName, aDataSet->Name())) return item.get();
    return nullptr;
}

void TZVCustomLab::AssignDetail(const QString& aCaption) {
    for (const auto& item : *fDatasets) {
        if (!AnsiSameText(item->Caption, aCaption)) continue;
        // The first item with this caption decides. If it names no detail, the search ends all the
        // same and the detail bound so far stays.
        if (!item->DetailBaseName.isEmpty()) FindDataset(item->DetailBaseName, false, true);
        return;
    }
}

// Appends to aList without clearing it. This is more than a query: with definitions but no bound
// dataset it binds the first definition's dataset, which marks the label modified. It returns -1
// when nothing is bound and nothing could be found to bind.
int32_t TZVCustomLab::GetDatasets(QStringList& aList) {
    if (fDatasets->Count() == 0) {
        if (!fDataSet) return -1;
        aList << fDataSet->Name();
        return 0;
    }
    for (const auto& item : *fDatasets) aList << item->Caption;
    if (fDataSet) return GetDatasetIndex(fDataSet->Name());
    const TZVDatasetItem& first = fDatasets->Items(0);
    if (!FindDataset(first.BaseName, false, false)) return -1;
    if (!fDetail) FindDataset(first.DetailBaseName, false, true);
    return 0;
}

void TZVCustomLab::GetDataFields(QStringList& aList, bool aAddCounters, bool aOnlyBlob, bool aOnlyBool,
                                 bool aRemoveBlob) const {
    aList.clear();
    if (fDaBa && fDataSet && fDataAccessType != TZVDataAccessType::daNone) {
        struct Candidate {
            QString Label;
            TFieldType Type;
        };
        std::vector<Candidate> candidates;
        // Only daDataSet consults the definitions. In other modes, or when the definition lists no
        // fields, the labels come from the dataset's own fields.
        const TZVDatasetItem* definition =
            fDataAccessType == TZVDataAccessType::daDataSet ? DefinitionOf(fDataSet, false) : nullptr;
        if (definition && definition->Fields().Count() > 0) {
            // The caption comes from the definition but the type from the live dataset field,
            // because the filters below work on types.
            for (const auto& field : definition->Fields())
                candidates.push_back({field->Caption, fDataSet->FieldByName(field->Name()).DataType()});
        } else {
            for (int i = 0; i < fDataSet->FieldCount(); ++i)
                candidates.push_back({fDataSet->Fields(i).DisplayLabel(), fDataSet->Fields(i).DataType()});
        }
        for (const Candidate& c : candidates) {
            // aOnlyBlob wins over aRemoveBlob when both are set.
            bool take = aOnlyBlob ? ZVIsBinaryField(c.Type) : aRemoveBlob ? !ZVIsBinaryField(c.Type) : true;
            // Replaces the decision above instead of narrowing it: with aOnlyBlob and aOnlyBool
            // both set, an ftInteger field is taken and an ftBlob field is not.
            if (aOnlyBool) take = ZVIsIntegerField(c.Type);
            if (take) aList << c.Label;
        }
    }
    // Counters are added last and need no dataset, so they are listed even when no data is linked.
    if (aAddCounters)
        for (const auto& counter : fCounters) aList << counter->Name;
}

void TZVCustomLab::GetDetailFields(QStringList& aList) const {
    aList.clear();
    if (!fDaBa || !fDetail) return;
    if (fDataAccessType == TZVDataAccessType::daBDEAlias ||
        (fDataAccessType == TZVDataAccessType::daDataSet && fDatasets->Count() == 0)) {
        AppendDisplayLabels(*fDetail, aList);
        return;
    }
    if (fDataAccessType != TZVDataAccessType::daDataSet) return;
    const TZVDatasetItem* definition = DefinitionOf(fDetail, true);
    // A detail without a definition offers no fields, while one whose definition has an empty
    // field list falls back to the dataset's labels.
    if (!definition) return;
    if (definition->DetailFields().Count() == 0) {
        AppendDisplayLabels(*fDetail, aList);
        return;
    }
    for (const auto& field : definition->DetailFields()) aList << field->Caption;
}

void TZVCustomLab::ResolveFieldName(const QString& aName, bool& aFloatAsDateTime, QString& aStoredName,
                                    bool& aIsCounter) const {
    aFloatAsDateTime = false;
    // Counters are looked up first, so a counter hides a field of the same name.
    aIsCounter = FindCounter(aName) != nullptr;
    if (aIsCounter) {
        aStoredName = aName;
        return;
    }
    if (fDataAccessType == TZVDataAccessType::daBDEAlias ||
        (fDataAccessType == TZVDataAccessType::daDataSet && fDatasets->Count() == 0)) {
        aStoredName = aName;
        return;
    }
    if (fDataAccessType != TZVDataAccessType::daDataSet) return;
    // When no definition or no caption matches, aStoredName keeps what the caller passed in, so
    // callers must give it a meaningful value beforehand.
    if (const TZVDatasetItem* definition = DefinitionOf(fDataSet, false))
        StoredNameAmong(definition->Fields(), aName, aFloatAsDateTime, aStoredName);
}

// Works as ResolveFieldName does but on the detail definitions, and without looking for counters.
void TZVCustomLab::ResolveDetailFieldName(const QString& aName, bool& aFloatAsDateTime, QString& aStoredName) const {
    aFloatAsDateTime = false;
    if (fDataAccessType == TZVDataAccessType::daBDEAlias ||
        (fDataAccessType == TZVDataAccessType::daDataSet && fDatasets->Count() == 0)) {
        aStoredName = aName;
        return;
    }
    if (fDataAccessType != TZVDataAccessType::daDataSet) return;
    if (const TZVDatasetItem* definition = DefinitionOf(fDetail, true))
        StoredNameAmong(definition->DetailFields(), aName, aFloatAsDateTime, aStoredName);
}

void TZVCustomLab::FieldCaption(const QString& aName, bool& aFloatAsDateTime, QString& aCaption, bool aAsIs) const {
    aFloatAsDateTime = false;
    if (aAsIs) {
        aCaption = aName;
        return;
    }
    // "-" marks a caption that could not be found; it stays unless a branch below replaces it.
    aCaption = QStringLiteral("-");
    if (FindCounter(aName)) {
        aCaption = aName;  // a counter keeps its name
        return;
    }
    if (!fDataSet || !fDaBa) return;
    if (fDataAccessType == TZVDataAccessType::daBDEAlias) {
        if (const TField* field = fDataSet->FindField(aName)) aCaption = field->DisplayLabel();
    } else if (fDataAccessType == TZVDataAccessType::daDataSet) {
        // Without definitions the name is its own caption, and the dataset is not asked whether it
        // has such a field.
        if (fDatasets->Count() == 0)
            aCaption = aName;
        else if (const TZVDatasetItem* definition = DefinitionOf(fDataSet, false))
            aCaption = CaptionAmong(definition->Fields(), aName, aFloatAsDateTime);
    }
}

void TZVCustomLab::DetailFieldCaption(const QString& aName, bool& aFloatAsDateTime, QString& aCaption) const {
    aFloatAsDateTime = false;
    aCaption = QStringLiteral("-");
    if (!fDetail || !fDaBa) return;
    // Here daBDEAlias returns the name as it is, and it is daDataSet without definitions that asks
    // the dataset for a display label; FieldCaption treats these two modes the other way round.
    if (fDataAccessType == TZVDataAccessType::daBDEAlias) {
        aCaption = aName;
    } else if (fDataAccessType == TZVDataAccessType::daDataSet) {
        if (fDatasets->Count() > 0) {
            if (const TZVDatasetItem* definition = DefinitionOf(fDetail, true))
                aCaption = CaptionAmong(definition->DetailFields(), aName, aFloatAsDateTime);
        } else if (aName.isEmpty()) {
            aCaption = aName;
        } else if (const TField* field = fDetail->FindField(aName)) {
            aCaption = field->DisplayLabel();
        }
    }
}

// Only a field definition can carry this flag, so the answer is false in each mode but daDataSet
// and for a dataset without a definition.
bool TZVCustomLab::FieldIsDateTime(const QString& aName) const {
    if (!fDataSet || !fDaBa || fDataAccessType != TZVDataAccessType::daDataSet) return false;
    const TZVDatasetItem* definition = DefinitionOf(fDataSet, false);
    const TZVFieldItem* field = definition ? FieldNamed(definition->Fields(), aName) : nullptr;
    return field && field->FloatAsDateTime;
}

void TZVCustomLab::GetFieldText(const QString& aFieldName, const QString& aFormat, QString& aText,
                                bool aFloatAsDateTime) const {
    aText.clear();
    if (!fDataSet) return;
    const TField& field = fDataSet->FieldByName(aFieldName);
    // A null field gives empty text whatever the format, so no zero or zero date is printed for
    // it.
    if (field.IsNull()) return;
    if (aFormat.isEmpty()) {
        aText = field.AsString();
        return;
    }
    // Tested before the type switch; a float field holding a date would otherwise be formatted as
    // a plain number.
    if (aFloatAsDateTime) {
        aText = FormatDateTime(aFormat, field.AsFloat());
        return;
    }
    switch (field.DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftLargeint: aText = FormatFloat(aFormat, static_cast<double>(field.AsLargeInt())); break;
        case TFieldType::ftFloat:
        case TFieldType::ftExtended:
        case TFieldType::ftCurrency: aText = FormatFloat(aFormat, field.AsFloat()); break;
        case TFieldType::ftDate:
        case TFieldType::ftTime:
        case TFieldType::ftDateTime: aText = FormatDateTime(aFormat, field.AsDateTime()); break;
        // Types not named above ignore aFormat and give their own text.
        default: aText = field.AsString(); break;
    }
}

// The result says only whether a dataset is bound and was made ready. Field names are checked
// separately, on request, and an unknown one is reported by an exception.
bool TZVCustomLab::ValidateData(bool aUpdateNumber, bool aCheckFieldNames) {
    bool result = false;
    if (fDaBa) {
        // If the search by name fails, a dataset bound earlier is still used.
        if (fDataAccessType == TZVDataAccessType::daDataSet) FindDataset(DatasetName, true, false);
        if (fDataSet) {
            try {
                if (!fDataSet->Filter().isEmpty()) fDataSet->SetFiltered(true);
                if (OpenCloseData) {
                    fDataSet->Open();
                    if (fDetail) fDetail->Open();
                }
            } catch (const Exception&) {
                throw EZvError(QStringLiteral("CAN'T OPEN DATASET"));
            }
            if (aUpdateNumber) {
                const int32_t count = fDataSet->RecordCount();
                fPrintInfo->SetLastLab(count);
                // A start beyond the data goes back to 1: with 3 records, a first label of 5
                // becomes 1. Ten records and a first label of 3 then give 10 - 3 + 1 = 8 labels.
                if (count < fPrintInfo->FirstLab()) fPrintInfo->SetFirstLab(1);
                const int32_t first = fPrintInfo->FirstLab();
                const int32_t last = fPrintInfo->LastLab();
                fPrintInfo->SetNumLabs(last <= 0 ? count - first + 1 : last - first + 1);
            }
            result = true;
        }
    }
    if (!aCheckFieldNames) return result;
    // The data flags to switch off, from the last element to the first.
    std::vector<TZVElement*> off;
    // This walk needs no dataset. It refreshes IsCounter, which the walk below relies on to keep
    // counter names from being looked up as dataset fields.
    if (!fCounters.empty()) {
        for (auto it = fElements.rbegin(); it != fElements.rend(); ++it) {
            TZVDataBinding* binding = (*it)->DataBinding();
            if (!binding || !binding->Data) continue;
            if (binding->FieldName.isEmpty())
                off.push_back(it->get());
            else
                binding->IsCounter = FindCounter(binding->FieldName) != nullptr;
        }
    }
    QString invalid;
    if (result) {
        for (auto it = fElements.rbegin(); it != fElements.rend(); ++it) {
            const TZVDataBinding* binding = (*it)->DataBinding();
            if (!binding || !binding->Data) continue;
            if (binding->FieldName.isEmpty()) {
                if (fCounters.empty()) off.push_back(it->get());  // else the walk above took it
            } else if (!binding->IsCounter && !fDataSet->FindField(binding->FieldName)) {
                off.push_back(it->get());
                invalid = binding->FieldName;
                // The walk stops at the first unknown name, which belongs to the element nearest
                // the end of the list. Elements before it are not examined in this call.
                break;
            }
        }
    }
    // Done before the throw, so the element with the unknown field is already switched off when
    // the caller sees the exception.
    SwitchDataOff(off);
    if (!fCounters.empty() || result) Reinspect();
    if (!invalid.isEmpty()) throw EZvError(QStringLiteral("INVALID FIELD NAME :") + invalid);
    return result;
}

void TZVCustomLab::SwitchDataOff(const std::vector<TZVElement*>& aElements) {
    if (aElements.empty()) return;
    // Host code hears of the step once every flag is off.
    const TZVHostCallsWait events(*this);
    std::optional<TZVUndoGroup> step;  // one for all
    if (fElementsAfected > 0) step.emplace(*this, aElements.size());
    for (TZVElement* element : aElements) element->SwitchDataOff();
}

void TZVCustomLab::Reinspect() {
    if (fEditor && fEditor->HasInspector()) fEditor->Inspect();
}
