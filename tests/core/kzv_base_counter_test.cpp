/*
 * Checks how a counter turns a range, a step and a repetition into the texts of successive labels,
 * and how its readers treat unusual stored values. Reset goes to the first value, Value gives the
 * current label's text, Next advances one label and MoveTo jumps to a label by number. A value is
 * shown as often as the repetition says before the step is added, and a step that would pass NumTo
 * is not taken. The counters belong to the TFakeLabelOwner, so references to them end with it.
 */
#include "core/kzv_base_counter.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Setting one end of the range can drag the other along, so aFrom must not exceed aTo: SetNumFrom
// comes second and would raise the upper end.
TKZVCounter& MakeCounter(TFakeLabelOwner& aOwner, int64_t aFrom, int64_t aTo, int32_t aStep, int16_t aRepeat) {
    TKZVCounter& c = TKZVCounter::Create(aOwner);
    c.SetNumTo(aTo);
    c.SetNumFrom(aFrom);
    c.SetStep(aStep);
    c.SetRepetition(aRepeat);
    return c;
}

}  // namespace

TEST(KZVCounter, LabelCountWalksTheRange) {
    struct Case {
        int64_t From, To;
        int32_t Step;
        int16_t Repeat;
        int32_t Labels;
    };
    // Labels are the values reached times the repetition. From 1 to 10 by 2 gives 1, 3, 5, 7, 9,
    // as 11 is past the end; five values three times each make 15.
    const Case cases[] = {
        {1, 100, 1, 1, 100},
        {1, 9, 2, 1, 5},
        {1, 10, 2, 3, 15},
        {-5, 5, 5, 2, 6},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        EXPECT_EQ(MakeCounter(owner, c.From, c.To, c.Step, c.Repeat).NumLabs(), c.Labels) << c.From << ".." << c.To;
    }
}

TEST(KZVCounter, ValuesRepeatAndStopAtTheEnd) {
    TFakeLabelOwner owner;
    TKZVCounter& c = MakeCounter(owner, 1, 10, 2, 3);
    c.Format = QStringLiteral("000");
    c.TextBefore = QStringLiteral("N-");
    c.Reset();
    QStringList shown;
    // Two labels more than the 15 the range holds, to show that the last value stays.
    for (int label = 0; label < 17; ++label) {
        shown << c.Value();
        c.Next();
    }
    const QStringList expected = {"N-001", "N-001", "N-001", "N-003", "N-003", "N-003", "N-005", "N-005", "N-005",
                                  "N-007", "N-007", "N-007", "N-009", "N-009", "N-009", "N-009", "N-009"};
    EXPECT_EQ(shown, expected);
}

TEST(KZVCounter, FormatsTheValue) {
    struct Case {
        const char* Format;
        const char* Before;
        const char* After;
        int64_t Value;
        const char* Text;
    };
    // The zeros set a minimum width: 7 becomes 007, while 1234 is longer than the format and is
    // not cut.
    const Case cases[] = {
        {"000", "", "", 7, "007"}, {"", "", "", 7, "7"},          {"000", "A", "B", 7, "A007B"},
        {"", "", "", -12, "-12"},  {"000", "", "", 1234, "1234"},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        // A range of a single value makes Reset land on the number to format.
        TKZVCounter& counter = MakeCounter(owner, c.Value, c.Value, 1, 1);
        counter.Format = QString::fromUtf8(c.Format);
        counter.TextBefore = QString::fromUtf8(c.Before);
        counter.TextAfter = QString::fromUtf8(c.After);
        counter.Reset();
        EXPECT_EQ(counter.Value(), QString::fromUtf8(c.Text));
    }
}

TEST(KZVCounter, MoveToGivesTheValueOfTheNthLabel) {
    TFakeLabelOwner owner;
    TKZVCounter& c = MakeCounter(owner, 1, 10, 1, 2);
    // Labels count from 1, and 0 gives the same as 1. With two labels per value, labels 1 and 2
    // show 1, and labels 3 and 4 show 2.
    c.MoveTo(0);
    EXPECT_EQ(c.Value(), QStringLiteral("1"));
    c.MoveTo(1);
    EXPECT_EQ(c.Value(), QStringLiteral("1"));
    c.MoveTo(4);
    EXPECT_EQ(c.Value(), QStringLiteral("2"));
}

TEST(KZVCounter, RangeEndsFollowEachOther) {
    TFakeLabelOwner owner;
    TKZVCounter& c = TKZVCounter::Create(owner);
    // The ends never cross: a start above the end pulls the end up to 200, and an end below the
    // start pulls the start down to 0.
    c.SetNumFrom(200);
    EXPECT_EQ(c.NumTo(), 200);
    c.SetNumTo(0);
    EXPECT_EQ(c.NumFrom(), 0);
    c.SetStep(0);
    EXPECT_EQ(c.Step(), 1);
    // Create hands the counter to the owner itself; no separate adopt call is needed.
    EXPECT_EQ(owner.Counters.size(), 1u);
}

TEST(KZVCounter, RecordsRoundTrip) {
    TFakeLabelOwner owner;
    TKZVCounter& c = MakeCounter(owner, -3, 5000000000, 7, 2);
    c.Name = QStringLiteral("Serial");
    c.Format = QStringLiteral("000");
    c.TextBefore = QStringLiteral("<");
    c.TextAfter = QStringLiteral(">");

    TKZVCounter& fromBinary = TKZVCounter::Create(owner);
    ReadBinary(fromBinary, BinaryOf(c));
    // Comparing the rewritten bytes covers the stored fields without naming them one by one.
    EXPECT_EQ(BinaryOf(fromBinary), BinaryOf(c));
    EXPECT_EQ(fromBinary.NumLabs(), c.NumLabs());

    const TJson json = ElementJsonOf(c);
    TKZVCounter& fromJson = TKZVCounter::Create(owner);
    fromJson.ReadJson(3000, json);
    EXPECT_EQ(TextOf(ElementJsonOf(fromJson)), TextOf(json));
    EXPECT_EQ(fromJson.NumTo(), 5000000000);
}

TEST(KZVCounter, ReadingRaisesAZeroStepToOne) {
    TFakeLabelOwner owner;
    TJson json = ElementJsonOf(MakeCounter(owner, 1, 10, 3, 1));
    json["Step"] = 0;
    TKZVCounter& fromJson = TKZVCounter::Create(owner);
    fromJson.ReadJson(3000, json);
    EXPECT_EQ(fromJson.Step(), 1);
    // Ten labels for 1 to 10 show that the count uses the raised step; the original step of 3
    // would give four.
    EXPECT_EQ(fromJson.NumLabs(), 10);

    TKZVCounter& zero = MakeCounter(owner, 1, 10, 3, 1);
    QByteArray data = BinaryOf(zero);
    // Offset 17 holds only for an unnamed counter, whose name takes a single length byte before
    // the two 8-byte range ends.
    data.replace(1 + 8 + 8, 4, QByteArray(4, '\0'));  // the step follows the name and the range
    TKZVCounter& fromBinary = TKZVCounter::Create(owner);
    ReadBinary(fromBinary, data);
    EXPECT_EQ(fromBinary.Step(), 1);
    EXPECT_EQ(fromBinary.NumLabs(), 10);
}

TEST(KZVCounter, ExtremeRangesFromAFileDoNotOverflow) {
    struct Case {
        int64_t From, To;
        int32_t Step;
    };
    // From INT64_MIN to INT64_MAX the distance itself does not fit in int64_t, and INT64_MAX - 1
    // plus 5 would pass the largest value.
    const Case cases[] = {
        {INT64_MIN, INT64_MAX, -1},
        {INT64_MIN, INT64_MAX, 1},
        {INT64_MAX - 1, INT64_MAX, 5},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        TJson json = TJson::object();
        json["NumFrom"] = c.From;
        json["NumTo"] = c.To;
        json["Step"] = c.Step;
        json["Repeat"] = 32767;
        TKZVCounter& counter = TKZVCounter::Create(owner);
        counter.ReadJson(3000, json);
        counter.MoveTo(3);
        counter.Next();
        EXPECT_LE(counter.Counter, c.To);
    }
}

TEST(KZVCounter, NextWalksValuesRepetitionsAndStopsAtTheEnd) {
    struct Case {
        const char* What;
        int64_t From, To;
        int32_t Step;
        int16_t Repeat;
        QStringList Shown;  // from Reset on, one per label
    };
    // NumTo alone stops the walk: 3 is repeated once reached, whereas a step of -4 runs on from 1
    // to -3, -7 and below NumFrom.
    const Case cases[] = {
        {"repeated values", 1, 10, 1, 3, {"1", "1", "1", "2", "2"}},
        {"end keeps the last value", 1, 3, 1, 1, {"1", "2", "3", "3", "3"}},
        {"negative step has no lower bound", 1, 3, -4, 1, {"1", "-3", "-7", "-11", "-15"}},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner;
        TKZVCounter& counter = MakeCounter(owner, c.From, c.To, c.Step, c.Repeat);
        counter.Reset();
        QStringList shown;
        for (qsizetype label = 0; label < c.Shown.size(); ++label) {
            shown << counter.Value();
            counter.Next();
        }
        EXPECT_EQ(shown, c.Shown) << c.What;
    }
}
