/*
 * Holds one print-time question with its answers and moves it to and from binary and JSON records.
 * Only the type, name and question text are saved; reading a record clears Active and leaves the
 * answers as they were.
 */
#include "core/kzv_base_askfield.h"

#include "core/kzv_base_data.h"
#include "core/kzv_ordinal.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

TKZAskField::TKZAskField(TKZVData& aOwner)
    : AnsDateTime(DateTimeFromQDateTime(QDateTime::currentDateTime())), fOwner(aOwner) {}

// Copies the name without asking CheckAskName, and the target keeps its own fOwner.
void TKZAskField::Assign(const TKZAskField& aSource) {
    fName = aSource.fName;
    Question = aSource.Question;
    AskType = aSource.AskType;
    AnsText = aSource.AnsText;
    AnsInt = aSource.AnsInt;
    AnsDateTime = aSource.AnsDateTime;
    AnsNumber = aSource.AnsNumber;
    Active = aSource.Active;
}

void TKZAskField::SetName(const QString& aValue) {
    // The check comes before the store, so a name it rejects by throwing never reaches fName.
    fOwner.CheckAskName(this, aValue);
    fName = aValue;
}

void TKZAskField::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt16(static_cast<int16_t>(AskType));
    aWriter.WriteString(fName);
    aWriter.WriteString(Question);
}

void TKZAskField::ReadData(int32_t, TBinaryReader& aReader) {
    // All values are read into locals first, so a read that throws leaves the question unchanged.
    const auto askType = KZVReadOrdinal(aReader.ReadInt16(), TKZVAskType::atDateTime);
    QString name = aReader.ReadString();
    QString question = aReader.ReadString();
    AskType = askType;
    fName = std::move(name);
    Question = std::move(question);
    Active = false;
}

void TKZAskField::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj();
    aWriter.Put("AskType", static_cast<int>(AskType));
    aWriter.Put("Name", fName);
    aWriter.Put("Question", Question);
}

void TKZAskField::ReadJson(int32_t, const TJson& aObject) {
    const auto askType = KZVJsonOrdinal(aObject, "AskType", TKZVAskType::atDateTime);
    QString name = KZVJson::Str(aObject, "Name");
    // This is the last value read, so it can go straight into the member: nothing has been stored
    // before it.
    Question = KZVJson::Str(aObject, "Question");
    AskType = askType;
    fName = std::move(name);
    Active = false;
}
