#include "core/kzv_base_vallist.h"

#include "core/kzv_base_data.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/string_list.h"

#include <nlohmann/json.hpp>

void TKZValList::Assign(const TKZValList& aSource) {
    fName = aSource.fName;
    fValues = aSource.fValues;
    AnsText = aSource.AnsText;
    Active = aSource.Active;
}

void TKZValList::SetName(const QString& aValue) {
    fOwner.CheckListName(this, aValue);
    fName = aValue;
}

void TKZValList::AddValue(const QString& aValue) {
    if (!fValues.contains(aValue, Qt::CaseInsensitive)) fValues.append(aValue);
}

bool TKZValList::DeleteValue(const QString& aValue) {
    for (qsizetype i = 0; i < fValues.size(); ++i)
        if (fValues[i].compare(aValue, Qt::CaseInsensitive) == 0) {
            fValues.removeAt(i);
            return true;
        }
    return false;
}

QString TKZValList::ValuesText() const {
    QString text;
    for (const QString& value : fValues) text += value + QStringLiteral("\r\n");
    return text;
}

void TKZValList::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fName);
    aWriter.WriteString(ValuesText());
}

void TKZValList::ReadData(int32_t, TBinaryReader& aReader) {
    QString name = aReader.ReadString();
    fValues = SplitLines(aReader.ReadString());
    fName = std::move(name);
    Active = false;
}

void TKZValList::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj();
    aWriter.Put("Name", fName);
    aWriter.Put("Values", ValuesText());
}

void TKZValList::ReadJson(int32_t, const TJson& aObject) {
    QString name = KZVJson::Str(aObject, "Name");
    fValues = SplitLines(KZVJson::Str(aObject, "Values"));
    fName = std::move(name);
    Active = false;
}
