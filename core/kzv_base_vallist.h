#pragma once

#include "platform/json.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TJsonWriter;

class TKZVData;
class TBinaryReader;
class TBinaryWriter;

// A named list of texts the user picks one value from before printing; items
// bind to it as "=" + Name. Made free-standing and then adopted by its data
// binding (TKZVData::AddListVal, the record readers).
class TKZValList {
public:
    explicit TKZValList(TKZVData& aOwner) : fOwner(aOwner) {}
    // Takes aSource's name, values and print-run state, whatever its owner.
    void Assign(const TKZValList& aSource);

    // Name: not empty and unique (exactly, case counting) among the owner's
    // lists; raises errEmptyText or errRepeatName and keeps the old name.
    const QString& Name() const { return fName; }
    void SetName(const QString& aValue);

    // Values
    const QStringList& Values() const { return fValues; }
    // Appends unless the list holds the value in any letter case.
    void AddValue(const QString& aValue);
    bool DeleteValue(const QString& aValue);
    void AssignValues(const QStringList& aValues) { fValues = aValues; }

    // Print run
    QString AnsText;
    bool Active = false;

    // Records: the values as one text, each followed by CR LF.
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    QString ValuesText() const;

    TKZVData& fOwner;
    QString fName;
    QStringList fValues;
};
