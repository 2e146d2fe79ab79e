/*
 * Runs a numbering sequence and keeps its display text in step with the current value. Prepare
 * starts a run, then StepOn advances it or MoveTo jumps to a label, each rebuilding the text. Sums
 * use 128 bits so that extreme limits cannot overflow.
 */
#include "legacy/zvbaselab_counter.h"

#include "legacy/zvutils.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/format.h"

#include <algorithm>
#include <limits>

namespace {

int64_t Clamp64(__int128 aValue) {
    return static_cast<int64_t>(
        std::clamp<__int128>(aValue, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()));
}

}  // namespace

void TZVCounter::Assign(const TZVCounter& aSource) {
    NumFrom = aSource.NumFrom;
    NumTo = aSource.NumTo;
    Num = aSource.Num;
    Step = aSource.Step;
    NumBefore = aSource.NumBefore;
    NumAfter = aSource.NumAfter;
    Format = aSource.Format;
    Name = aSource.Name;
    Counter = aSource.Counter;
    UpdateText();
}

void TZVCounter::UpdateText() {
    fValue.clear();
    if (NumBefore != -1) fValue += QString::number(NumBefore);
    fValue += Format.isEmpty() ? QString::number(Counter) : FormatFloat(Format, static_cast<double>(Counter));
    if (NumAfter != -1) fValue += QString::number(NumAfter);
}

// From 1 to 10 with Step 3, 9 / 3 + 1 gives 4 labels: 1, 4, 7 and 10.
int32_t TZVCounter::Prepare(int64_t aFrom, int64_t aTo) {
    Active = true;
    NumFrom = aFrom;
    NumTo = aTo;
    Counter = aFrom;
    UpdateText();
    if (Step == 0) return 1;
    const __int128 steps = (static_cast<__int128>(aTo) - aFrom) / Step;
    return ZVClamp32(Clamp64(steps + 1));
}

void TZVCounter::StepOn() {
    const __int128 next = static_cast<__int128>(Counter) + Step;
    // At the end of the run the value simply stays. The lower bound matters for a negative Step.
    if (Counter <= NumTo && next <= NumTo && next >= std::numeric_limits<int64_t>::min()) {
        Counter = static_cast<int64_t>(next);
        UpdateText();
    }
}

// From 1 with Step 3, label 4 gives 1 + 3 * 3 = 10. NumTo does not limit the result.
void TZVCounter::MoveTo(int32_t aLabelNo) {
    Counter = Clamp64(static_cast<__int128>(NumFrom) + static_cast<__int128>(Step) * (int64_t{aLabelNo} - 1));
    UpdateText();
}

void TZVCounter::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt64(NumFrom);
    aWriter.WriteInt64(NumTo);
    aWriter.WriteInt32(Num);
    aWriter.WriteInt32(Step);
    aWriter.WriteInt32(NumBefore);
    aWriter.WriteInt32(NumAfter);
    ZVWriteAnsiStr(StringToAnsi(Format), aWriter);
    ZVWriteAnsiStr(StringToAnsi(Name), aWriter);
}

// Counter and the text are not in the record; they keep their old state until Prepare, MoveTo or
// UpdateText runs.
void TZVCounter::ReadData(TBinaryReader& aReader) {
    NumFrom = aReader.ReadInt64();
    NumTo = aReader.ReadInt64();
    Num = aReader.ReadInt32();
    Step = aReader.ReadInt32();
    NumBefore = aReader.ReadInt32();
    NumAfter = aReader.ReadInt32();
    Format = AnsiToString(ZVReadAnsiStr(aReader));
    Name = AnsiToString(ZVReadAnsiStr(aReader));
}
