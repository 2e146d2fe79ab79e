#pragma once

#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;

// A named numbering sequence of a legacy label: NumFrom to NumTo in steps of
// Step. Elements bound to its name show its current text.
class TZVCounter {
public:
    // Lifecycle
    TZVCounter() { UpdateText(); }
    TZVCounter(const TZVCounter&) = delete;
    TZVCounter& operator=(const TZVCounter&) = delete;
    void Assign(const TZVCounter& aSource);

    // Settings
    int64_t NumFrom = 1;
    int64_t NumTo = 100;
    int32_t Num = 100;  // stored and copied only
    int32_t Step = 1;
    int32_t NumBefore = -1;  // written before the value; -1 = none
    int32_t NumAfter = -1;   // written after the value; -1 = none
    QString Format;          // number format of the value; empty = decimal; stored as 8-bit text
    QString Name;            // stored as 8-bit text

    // Run
    int64_t Counter = 1;  // current value
    bool Active = false;
    int16_t Pos = 0;  // order of the element that last prepared it
    const QString& Value() const { return fValue; }
    void UpdateText();
    // Starts a run over aFrom..aTo and returns its length in labels: one more
    // than the steps that fit, saturated to 32 bits; a Step of 0 never steps
    // and makes a run of one.
    int32_t Prepare(int64_t aFrom, int64_t aTo);
    // Advances by Step while the next value stays within NumTo.
    void StepOn();
    // The value of label aLabelNo (1-based) of the run, within the 64-bit range.
    void MoveTo(int32_t aLabelNo);

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(TBinaryReader& aReader);

private:
    QString fValue;
};
