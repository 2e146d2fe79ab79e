#pragma once

#include "core/kzv_types.h"
#include "platform/format.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

class TKZVData;
class TBinaryReader;
class TBinaryWriter;

// A question asked before printing, answered by text, integer, number or date;
// items bind to it as "?" + Name. Made free-standing and then adopted by its
// data binding (TKZVData::AddAskVal, the record readers).
class TKZAskField {
public:
    explicit TKZAskField(TKZVData& aOwner);
    // Takes aSource's name, question, type and answers, whatever its owner.
    void Assign(const TKZAskField& aSource);

    // Name: the rules of value-list names, among the owner's questions.
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue);

    QString Question;
    TKZVAskType AskType = TKZVAskType::atText;

    // Answers and print run
    QString AnsText;
    int32_t AnsInt = 0;
    TDateTime AnsDateTime = 0;  // the local time of creation
    double AnsNumber = 0;
    bool Active = false;

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVData& fOwner;
    QString fName;
};
