#pragma once

#include "platform/json.h"

#include <QString>
#include <cstdint>

class TJsonWriter;

class TKZVLabelOwner;
class TBinaryReader;
class TBinaryWriter;

// A numbering counter of a label: NumFrom to NumTo in steps of Step, each
// value shown on Repetition labels. Created through Create, which hands the
// counter to its owner's list, or read complete before it joins it. A free
// counter (a dialog's copy) joins a label through AdoptCounter. Its
// creation, its setters and fields, as its removal (the label's
// RemoveCounter), mark nothing: host code makes them inside the label's
// ChangeParts, which marks the label where the file changed.
class TKZVCounter {
public:
    // Lifecycle
    TKZVCounter() { CalcNumLabs(); }
    static TKZVCounter& Create(TKZVLabelOwner& aOwner);
    // A new counter read from a record; it joins the owner only when read.
    static TKZVCounter& CreateFromData(TKZVLabelOwner& aOwner, int32_t aVersion, TBinaryReader& aReader);
    static TKZVCounter& CreateFromJson(TKZVLabelOwner& aOwner, int32_t aVersion, const TJson& aObject);

    // Range
    int64_t NumFrom() const { return fNumFrom; }
    void SetNumFrom(int64_t aValue);
    int64_t NumTo() const { return fNumTo; }
    void SetNumTo(int64_t aValue);
    int16_t Repetition() const { return fRepetition; }
    void SetRepetition(int16_t aValue);
    int32_t Step() const { return fStep; }
    void SetStep(int32_t aValue);  // a step of 0 is refused
    int32_t NumLabs() const { return fNumLabs; }

    // Text
    const QString& Value() const { return fValue; }
    QString TextBefore;
    QString TextAfter;
    QString Format;  // empty: plain decimal digits
    QString Name;
    int64_t Counter = 1;

    // Print run
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }
    void Reset();
    void Next();
    void MoveTo(int32_t aNum);

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    void CalcNumLabs();
    void UpdateValue();
    void Advance();

    int64_t fNumFrom = 1;
    int64_t fNumTo = 100;
    int16_t fRepetition = 1;
    int32_t fStep = 1;
    int16_t fRepeatPos = 1;
    QString fValue;
    int32_t fNumLabs = 0;
    bool fActive = false;
};
