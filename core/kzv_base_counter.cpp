/*
 * Counts through a number range for consecutive labels and builds the text each label shows. Reset
 * or MoveTo sets the position and the text, then Next steps on by one label. The setters and both
 * readers end in CalcNumLabs, which derives the number of labels from range, step and repetition.
 * The binary and JSON records hold the settings but not the running position.
 */
#include "core/kzv_base_counter.h"

#include "core/kzv_labelowner.h"
#include "platform/binary_stream.h"
#include "platform/format.h"
#include "platform/json_writer.h"

#include <algorithm>
#include <memory>

namespace {

// The label count divides by the step.
int32_t ValidStep(int32_t aStep) { return aStep == 0 ? 1 : aStep; }

// Two's-complement arithmetic, so that extreme values read from a file wrap
// instead of overflowing.
int64_t WrapSub(int64_t a, int64_t b) {
    return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}

}  // namespace

TKZVCounter& TKZVCounter::Create(TKZVLabelOwner& aOwner) {
    return aOwner.AdoptCounter(std::unique_ptr<TKZVCounter>(new TKZVCounter()));
}

TKZVCounter& TKZVCounter::CreateFromData(TKZVLabelOwner& aOwner, int32_t aVersion, TBinaryReader& aReader) {
    std::unique_ptr<TKZVCounter> counter(new TKZVCounter());
    counter->ReadData(aVersion, aReader);
    return aOwner.AdoptCounter(std::move(counter));
}

TKZVCounter& TKZVCounter::CreateFromJson(TKZVLabelOwner& aOwner, int32_t aVersion, const TJson& aObject) {
    std::unique_ptr<TKZVCounter> counter(new TKZVCounter());
    counter->ReadJson(aVersion, aObject);
    return aOwner.AdoptCounter(std::move(counter));
}

// The number of values is taken as 32 bits before the repetition multiplies it.
void TKZVCounter::CalcNumLabs() {
    // From 1 to 10 in steps of 3 the span is 9, which gives 9 / 3 + 1 = 4 values (1, 4, 7, 10);
    // with a repetition of 2 that makes 8 labels.
    const int64_t span = WrapSub(fNumTo, fNumFrom);
    // A step of -1 is negated by hand, because dividing the smallest 64-bit value by -1 overflows.
    const int64_t values = (fStep == -1) ? WrapSub(0, span) : span / fStep;
    const auto count = static_cast<uint32_t>(static_cast<int32_t>(values)) + 1u;
    fNumLabs = static_cast<int32_t>(count * static_cast<uint32_t>(static_cast<int32_t>(fRepetition)));
}

void TKZVCounter::SetNumFrom(int64_t aValue) {
    if (aValue == fNumFrom) return;
    fNumFrom = aValue;
    // The other bound is dragged along so that the range does not turn round: with 1 to 100,
    // setting NumFrom to 150 gives 150 to 150.
    if (fNumTo < fNumFrom) fNumTo = fNumFrom;
    CalcNumLabs();
}

void TKZVCounter::SetNumTo(int64_t aValue) {
    if (aValue == fNumTo) return;
    fNumTo = aValue;
    if (fNumFrom > fNumTo) fNumFrom = fNumTo;
    CalcNumLabs();
}

void TKZVCounter::SetRepetition(int16_t aValue) {
    if (aValue == fRepetition) return;
    fRepetition = std::max<int16_t>(aValue, 1);
    CalcNumLabs();
}

void TKZVCounter::SetStep(int32_t aValue) {
    if (aValue == fStep || aValue == 0) return;
    fStep = aValue;
    CalcNumLabs();
}

void TKZVCounter::UpdateValue() {
    fValue = Format.isEmpty() ? QString::number(Counter) : FormatFloat(Format, static_cast<double>(Counter));
    if (!TextBefore.isEmpty()) fValue.prepend(TextBefore);
    if (!TextAfter.isEmpty()) fValue.append(TextAfter);
}

void TKZVCounter::Reset() {
    Counter = fNumFrom;
    fRepeatPos = 1;
    UpdateValue();
}

void TKZVCounter::Advance() {
    // The repetitions of a value are used up before the number moves. At the end of the range
    // fRepeatPos stays full, so later calls stop at the same place.
    if (fRepeatPos < fRepetition) {
        ++fRepeatPos;
        return;
    }
    int64_t next = 0;
    // Past NumTo (or past the 64-bit range) the counter keeps its last value.
    if (__builtin_add_overflow(Counter, int64_t{fStep}, &next) || next > fNumTo) return;
    fRepeatPos = 1;
    Counter = next;
}

void TKZVCounter::Next() {
    const int64_t before = Counter;
    Advance();
    // Repeated labels reuse the finished text. A new Format, TextBefore or TextAfter therefore
    // shows only once the number changes or Reset or MoveTo runs.
    if (Counter != before) UpdateValue();
}

// aNum counts labels from 1, and anything below 2 gives the first label. From 10 in steps of 5
// with a repetition of 2, label 4 is reached by three advances and shows 15. The loop takes one
// pass per label.
void TKZVCounter::MoveTo(int32_t aNum) {
    Counter = fNumFrom;
    fRepeatPos = 1;
    for (int32_t i = 1; i < aNum; ++i) Advance();
    UpdateValue();
}

// The record has no field names, so ReadData must read the same fields in the same order and
// widths.
void TKZVCounter::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(Name);
    aWriter.WriteInt64(fNumFrom);
    aWriter.WriteInt64(fNumTo);
    aWriter.WriteInt32(fStep);
    aWriter.WriteInt16(fRepetition);
    aWriter.WriteString(Format);
    aWriter.WriteString(TextBefore);
    aWriter.WriteString(TextAfter);
}

void TKZVCounter::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    Name = aReader.ReadString();
    fNumFrom = aReader.ReadInt64();
    fNumTo = aReader.ReadInt64();
    fStep = ValidStep(aReader.ReadInt32());
    fRepetition = aReader.ReadInt16();
    Format = aReader.ReadString();
    TextBefore = aReader.ReadString();
    TextAfter = aReader.ReadString();
    CalcNumLabs();
}

void TKZVCounter::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj();
    aWriter.Put("Name", Name);
    aWriter.Put("NumFrom", fNumFrom);
    aWriter.Put("NumTo", fNumTo);
    aWriter.Put("Step", fStep);
    aWriter.Put("Repeat", static_cast<int>(fRepetition));
    aWriter.Put("Format", Format);
    aWriter.Put("Before", TextBefore);
    aWriter.Put("After", TextAfter);
}

void TKZVCounter::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    Name = KZVJson::Str(aObject, "Name");
    fNumFrom = KZVJson::Int(aObject, "NumFrom");
    fNumTo = KZVJson::Int(aObject, "NumTo");
    fStep = ValidStep(KZVJson::IntSaturated<int32_t>(aObject, "Step"));
    fRepetition = KZVJson::IntSaturated<int16_t>(aObject, "Repeat");
    Format = KZVJson::Str(aObject, "Format");
    TextBefore = KZVJson::Str(aObject, "Before");
    TextAfter = KZVJson::Str(aObject, "After");
    CalcNumLabs();
}
