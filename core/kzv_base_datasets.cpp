/*
 * Maps dataset field types to label field types, and fills and copies data sources. Giving a
 * source a dataset sets its type first and then, if it has no fields yet, builds one per dataset
 * field, each looking its type up through its source. Copying depends on this: an override that
 * also copies fields does so before the base Assign, which attaches the dataset and would
 * otherwise fill the empty list itself. Fields also write and read themselves as JSON.
 */
#include "core/kzv_base_datasets.h"

#include "core/kzv_ordinal.h"
#include "platform/json_writer.h"
#include "platform/string_list.h"

TKZVFieldType KZVFieldTypeOf(TFieldType aType) {
    using enum TFieldType;
    if (IsIntegerFieldType(aType)) return TKZVFieldType::ftInt;
    if (IsFloatFieldType(aType)) return TKZVFieldType::ftFloat;
    if (IsDateFieldType(aType)) return TKZVFieldType::ftDateTimeFloat;
    if (aType == ftBoolean) return TKZVFieldType::ftBool;
    if (aType == ftBlob || aType == ftGraphic || aType == ftOraBlob) return TKZVFieldType::ftBlobImg;
    return TKZVFieldType::ftString;
}

void TKZVFieldItem::Assign(const TKZVFieldItem& aSource) {
    fName = aSource.fName;
    fCaption = aSource.fCaption;
    fFieldType = aSource.fFieldType;
}

void TKZVFieldItem::SetName(const QString& aValue) {
    fName = aValue;
    TDataSet* dataset = fSource ? fSource->Dataset() : nullptr;
    if (dataset && fSource->DataType() == TKZVDataType::dtyDataset)
        fFieldType = KZVFieldTypeOf(dataset->FieldByName(aValue).DataType());
    else
        fFieldType = TKZVFieldType::ftString;
    if (fCaption.isEmpty()) fCaption = aValue;
}

QString TKZVFieldItem::DisplayName() const { return fName.isEmpty() ? QStringLiteral("TKZVFieldItem") : fName; }

void TKZVFieldItem::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj();
    aWriter.Put("Name", fName);
    aWriter.Put("Caption", fCaption);
    aWriter.Put("FieldType", static_cast<int>(fFieldType));
}

void TKZVFieldItem::ReadJson(int32_t, const TJson& aObject) {
    fName = KZVJson::Str(aObject, "Name");
    fCaption = KZVJson::Str(aObject, "Caption");
    fFieldType = KZVJsonOrdinal(aObject, "FieldType", TKZVFieldType::ftBlobImg);
}

void TKZVDataItem::Assign(const TKZVDataItem& aSource) {
    // SetDataset turns the type to dtyDataset and may take the dataset's name as caption, so both
    // are overwritten after it.
    SetDataset(aSource.fDataset);
    fCaption = aSource.fCaption;
    fDataType = aSource.fDataType;
}

void TKZVDataItem::SetDataset(TDataSet* aValue) {
    if (aValue == fDataset) return;
    fDataset = aValue;
    // Set before the fields are made: SetName looks a type up in the dataset only when its source
    // is of this type.
    fDataType = TKZVDataType::dtyDataset;
    if (!aValue) return;
    if (fCaption.isEmpty()) fCaption = aValue->Name();
    if (fFields.Count() > 0) return;
    for (int i = 0; i < aValue->FieldCount(); ++i) {
        const TField& field = aValue->Fields(i);
        auto item = std::make_unique<TKZVFieldItem>(this);
        item->SetName(field.FieldName());
        // Replaces the field name that SetName has just put into the empty caption.
        item->SetCaption(field.DisplayLabel());
        // Only a source takes 64-bit integers as such; naming a field does not.
        if (field.DataType() == TFieldType::ftLargeint) item->SetFieldType(TKZVFieldType::ftInt64);
        fFields.Adopt(std::move(item));
    }
}

int TKZVDataItem::IndexOfCaption(const QString& aCaption) const {
    for (int i = 0; i < fFields.Count(); ++i)
        if (SameText(fFields.Items(i).Caption(), aCaption)) return i;
    return -1;
}

void TKZVDetailItem::Assign(const TKZVDataItem& aSource) {
    SetFields(aSource.Fields());
    TKZVDataItem::Assign(aSource);
}

void TKZVDatasetItem::Assign(const TKZVDataItem& aSource) {
    // A source that is no master has no details to copy; its fields are not copied either, though
    // SetDataset may fill an empty list.
    const auto* master = dynamic_cast<const TKZVDatasetItem*>(&aSource);
    if (!master) {
        TKZVDataItem::Assign(aSource);
        return;
    }
    SetFields(master->Fields());
    TKZVDataItem::Assign(aSource);
    SetDataDetails(master->DataDetails());
}
