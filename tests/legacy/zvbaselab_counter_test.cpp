/*
 * Checks how a label's counters run. A test adds counters and elements bound to them by name, then
 * PrepareCounters picks the counters in use, sets them to their start and returns the labels
 * needed. StepCounters moves on by one label and PositionCounters jumps to a given one. Further
 * tests cover the text built around the number and the removal of a counter with its undo.
 */
#include "legacy/zvrank.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The label takes the counter over; the returned reference lets the test go on reading and
// changing it.
TZVCounter& AddCounter(TTestLab& aLab, const char* aName, int64_t aFrom, int64_t aTo, int32_t aStep) {
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QString::fromLatin1(aName);
    counter->NumFrom = aFrom;
    counter->NumTo = aTo;
    counter->Step = aStep;
    return aLab.AddCounter(std::move(counter));
}

// The values a counter shows over aLabels labels.
QStringList ShownOver(TTestLab& aLab, const TZVCounter& aCounter, int aLabels) {
    QStringList shown;
    for (int i = 0; i < aLabels; ++i) {
        // Read before stepping, so the first entry is the value the counter starts with.
        shown << aCounter.Value();
        aLab.StepCounters();
    }
    return shown;
}

}  // namespace

TEST(ZVCounter, RunLengthAndLastValue) {
    // Labels is how many values fit from From up to To. From 1 to 99 by 3 gives 33 values, the
    // last being 1 + 32 * 3 = 97, since 100 would pass the end.
    struct Case {
        int64_t From, To;
        int32_t Step;
        int32_t Labels;
        QString Last;
    };
    // clang-format off
    const Case cases[] = {
        {1, 100, 1, 100, "100"},
        {1, 100, 3, 34, "100"},
        {1, 99, 3, 33, "97"},
        {5, 5, 1, 1, "5"},
        {1, 100, 0, 1, "1"},  // a step of 0 is a one-value run
    };
    // clang-format on
    for (const Case& c : cases) {
        TTestLab lab;
        TZVCounter& counter = AddCounter(lab, "N", c.From, c.To, c.Step);
        // Bound in lower case to the counter "N": the match ignores case, or the run length would
        // not be counted.
        lab.AddBound(QStringLiteral("n"));
        EXPECT_EQ(lab.PrepareCounters(), c.Labels) << c.Step << " to " << c.To;
        // Three labels more than the run, to show that the value then stays put.
        const QStringList shown = ShownOver(lab, counter, c.Labels + 3);
        EXPECT_EQ(shown.at(c.Labels - 1), c.Last) << c.Step;
        EXPECT_EQ(shown.last(), c.Last) << "stays at its last value";
    }
}

TEST(ZVCounter, TextWithNumbersAroundAndFormat) {
    TZVCounter counter;
    counter.NumBefore = 12;
    counter.Format = QStringLiteral("000");
    counter.Counter = 7;
    // Value() gives the text built here, so UpdateText has to follow a change to the parts.
    counter.UpdateText();
    EXPECT_EQ(counter.Value(), QStringLiteral("12007"));
    counter.NumAfter = 5;
    counter.Format.clear();
    counter.UpdateText();
    // Without a format the 7 is not padded: 12, 7 and 5 join to 1275.
    EXPECT_EQ(counter.Value(), QStringLiteral("1275"));
}

TEST(ZVCounter, NumToBelowNumFromNeverAdvances) {
    TTestLab lab;
    TZVCounter& counter = AddCounter(lab, "N", 10, 5, 1);
    lab.AddBound(QStringLiteral("N"));
    // The range is empty, so no label is needed, yet the counter still shows its start of 10.
    EXPECT_EQ(lab.PrepareCounters(), 0);
    EXPECT_EQ(ShownOver(lab, counter, 3), (QStringList{"10", "10", "10"}));
}

TEST(ZVCounter, OnlyCountersOfBoundElementsCount) {
    TTestLab lab;
    // With no counters at all the length is 0.
    EXPECT_EQ(lab.PrepareCounters(), 0);
    TZVCounter& used = AddCounter(lab, "Used", 1, 10, 1);
    TZVCounter& unused = AddCounter(lab, "Unused", 1, 500, 1);
    lab.AddBound(QStringLiteral("Price"));
    lab.AddBound(QStringLiteral("USED"));
    TFakeElement& off = lab.AddBound(QStringLiteral("Unused"));
    // With Data off the element no longer uses its counter, so the 500 values of "Unused" do not
    // raise the result above 10.
    off.Binding.Data = false;
    EXPECT_EQ(lab.PrepareCounters(), 10);
    EXPECT_TRUE(used.Active);
    EXPECT_FALSE(unused.Active);
    EXPECT_EQ(used.Pos, 1);
    // Counters are numbered from 1 in the order added; 0 and numbers past the last give null.
    EXPECT_EQ(lab.GetCounter(0), nullptr);
    EXPECT_EQ(lab.GetCounter(2), &unused);
    EXPECT_EQ(lab.GetCounter(3), nullptr);
}

TEST(ZVCounter, HostMayChangeTheRange) {
    TTestLab lab;
    TZVCounter& counter = AddCounter(lab, "N", 1, 100, 1);
    lab.AddBound(QStringLiteral("N"));
    QByteArray asked;
    // The range comes by reference, so what the host writes replaces it before the run is counted:
    // 20 to 24 by 1 makes 5 labels. The new start is also stored in the counter.
    lab.OnAskDataCounter = [&](TZVCounter&, const QByteArray& aName, int64_t& aFrom, int64_t& aTo) {
        asked = aName;
        aFrom = 20;
        aTo = 24;
    };
    EXPECT_EQ(lab.PrepareCounters(), 5);
    EXPECT_EQ(asked, QByteArray("N"));
    EXPECT_EQ(counter.NumFrom, 20);
    EXPECT_EQ(counter.Value(), QStringLiteral("20"));
}

TEST(ZVCounter, LongRunsSaturateAndPositionsUse64Bits) {
    TTestLab lab;
    // 0 to 10^12 by 1 would need 10^12 + 1 labels, more than an int32_t holds, so the result stops
    // at its maximum.
    TZVCounter& counter = AddCounter(lab, "N", 0, 1000000000000, 1);
    lab.AddBound(QStringLiteral("N"));
    EXPECT_EQ(lab.PrepareCounters(), std::numeric_limits<int32_t>::max());
    counter.Step = 100000;
    // Label 1 shows the start, so label 50000 is 49999 steps on: 4999900000, already too big for
    // 32 bits.
    lab.PositionCounters(50000);
    EXPECT_EQ(counter.Counter, int64_t{100000} * 49999);
    EXPECT_EQ(counter.Value(), QStringLiteral("4999900000"));
    // The distance between these two ends does not even fit in int64_t. At its new step "N" needs
    // only 10000001 labels, so the maximum below is due to "Far".
    AddCounter(lab, "Far", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), 1);
    lab.AddBound(QStringLiteral("Far"));
    EXPECT_EQ(lab.PrepareCounters(), std::numeric_limits<int32_t>::max());
}

TEST(ZVCounter, RemoveCounterUnbindsItsElements) {
    TTestLab lab;
    TZVCounter& counter = AddCounter(lab, "N", 1, 10, 1);
    TFakeElement& exact = lab.AddBound(QStringLiteral("N"));
    exact.Binding.IsCounter = true;
    // PrepareCounters would match this name, but removal compares with case and leaves the element
    // bound.
    TFakeElement& otherCase = lab.AddBound(QStringLiteral("n"));
    otherCase.Binding.IsCounter = true;
    EXPECT_TRUE(lab.RemoveCounter(&counter));
    EXPECT_EQ(lab.CounterCount(), 0);
    EXPECT_EQ(exact.Binding.FieldName, QString());
    EXPECT_FALSE(exact.Binding.Data);
    EXPECT_TRUE(otherCase.Binding.IsCounter);  // names compare with case
    // A counter the label does not hold is refused.
    TZVCounter stray;
    EXPECT_FALSE(lab.RemoveCounter(&stray));
}

TEST(ZVCounter, RemoveCounterIsOneUndoStep) {
    TTestLab lab;
    TZVCounter& counter = AddCounter(lab, "N", 1, 10, 1);
    std::vector<TZVRank*> ranks;
    for (int i = 0; i < 2; ++i) {
        ranks.push_back(&lab.Add(std::make_unique<TZVRank>(lab)));
        *ranks.back()->DataBinding() = {QStringLiteral("N"), true, true};
    }
    ASSERT_TRUE(lab.RemoveCounter(&counter));
    // Both ranks lose their binding within the one step, so a single undo has to bring both back.
    EXPECT_EQ(lab.UndoCount(), 1);
    for (const TZVRank* rank : ranks) EXPECT_FALSE(rank->Data());
    lab.UndoRedo(TZVURAction::urUndo);
    for (const TZVRank* rank : ranks) {
        EXPECT_TRUE(rank->Data());
        EXPECT_EQ(rank->StoredFieldName(), QStringLiteral("N"));
    }
}
