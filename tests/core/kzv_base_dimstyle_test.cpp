/*
 * Checks how TKZVDimStyle behaves towards its owner and its callers: how IDs are given out, which
 * limits apply to setters and to stored data, when the Changed flag is raised, and what Assign
 * leaves behind. MakeStyle provides a fully set style for the tests that need recognisable values;
 * the others start from a new or an empty one. Setters clamp a value and raise the flag, apart
 * from SetName, whereas reading a record clamps and leaves the flag down.
 */
#include "core/kzv_base_dimstyle.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

namespace {

// The style is registered with the owner, which lists it in DimStyles, so the owner has to live as
// long as the reference is used. Strikeout is left alone; the Assign test turns it on itself.
TKZVDimStyle& MakeStyle(TFakeLabelOwner& aOwner) {
    TKZVDimStyle& s = TKZVDimStyle::Create(aOwner, QStringLiteral("Metric"), 0xFF102030, 0x80405060, true, true);
    s.SetHeadColor(0xFF00FF00);
    s.SetDimLineType(TKZLineType::ii22);
    s.SetExtLineType(TKZLineType::ii411);
    s.SetHeadType(TKZVTermType::ttCross);
    s.SetHeadSize(2.5f);
    s.SetDimPenWidth(0.35f);
    s.SetExtPenWidth(0.18f);
    s.SetArrowOpen(12);
    s.SetItalic(true);
    s.SetUnderline(true);
    s.SetTextPos(TKZVTextPos::tpMiddleRemove);
    s.SetRadialStyle(TKZVRadialStyle::rs03);
    s.SetFontName(QStringLiteral("Verdana"));
    // In the binary record this is 3125 whole micrometres. The other lengths here are whole
    // micrometres too, so a round trip can be compared exactly.
    s.SetFontHeight(3.125f);
    s.SetFontColor(0xFF0000AA);
    s.SetDimBreak(1.0f);
    s.SetDimSpace(7.5f);
    s.SetExtSize(12.0f);
    s.SetExtGap(3.0f);
    s.SetFormat(QStringLiteral("0.00"));
    s.SetPrefix(QStringLiteral("Ø"));
    s.SetSuffix(QStringLiteral(" mm"));
    s.SetUnits(TKZVUnits::unCM);
    return s;
}

}  // namespace

// Each new ID is one above the highest in use. A style created with false has ID 0 and does not
// use up a number, so the third style gets 2.
TEST(KZVDimStyle, NewIDsFollowTheHighest) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    EXPECT_EQ(TKZVDimStyle::Create(owner, true).ID(), 1);
    EXPECT_EQ(TKZVDimStyle::Create(owner, false).ID(), 0);
    TKZVDimStyle& third = MakeStyle(owner);
    EXPECT_EQ(third.ID(), 2);
    // The style from MakeStyle has also become the owner's active one.
    EXPECT_EQ(owner.ActiveDimStyle, 2);
    EXPECT_EQ(owner.DimStyles[0]->Name(), QStringLiteral("Default"));
}

TEST(KZVDimStyle, RecordsRoundTripInTheDrawingModes) {
    for (TKZVEditorMode mode : {TKZVEditorMode::emDrawing, TKZVEditorMode::emInteractive}) {
        // The owner works in inches while the style is set to centimetres, so a reader that took
        // the unit from the owner would be noticed.
        TFakeLabelOwner owner(mode, TKZVUnits::unINCH);
        const TKZVDimStyle& style = MakeStyle(owner);
        ASSERT_TRUE(style.Changed());

        TKZVDimStyle& fromBinary = TKZVDimStyle::Create(owner, false);
        // The ID is part of the record, so the style read has the same ID as its source, even
        // within one owner; reading does not hand out a new one.
        ReadBinary(fromBinary, BinaryOf(style));
        EXPECT_EQ(BinaryOf(fromBinary), BinaryOf(style));
        EXPECT_FALSE(fromBinary.Changed());

        const TJson json = ElementJsonOf(style);
        TKZVDimStyle& fromJson = TKZVDimStyle::Create(owner, false);
        fromJson.ReadJson(3000, json);
        EXPECT_EQ(TextOf(ElementJsonOf(fromJson)), TextOf(json));
        // Checked by value as well, because equal texts alone would not show a text position that
        // both styles had lost.
        EXPECT_EQ(fromJson.TextPos(), TKZVTextPos::tpMiddleRemove);
        EXPECT_FALSE(fromJson.Changed());
    }
}

TEST(KZVDimStyle, SettersClampToTheirLimits) {
    // A row holds a function that calls the setters and a pointer to the getter to check. The
    // lambdas capture nothing, which is what allows them to be stored as plain function pointers.
    struct Case {
        const char* What;
        void (*Apply)(TKZVDimStyle&);
        float (TKZVDimStyle::*Read)() const;
        float Expected;
    };
    const Case cases[] = {
        {"font height low", [](TKZVDimStyle& s) { s.SetFontHeight(0.5f); }, &TKZVDimStyle::FontHeight, 0.8f},
        {"font height high", [](TKZVDimStyle& s) { s.SetFontHeight(20.0f); }, &TKZVDimStyle::FontHeight, 15.0f},
        {"pen width high", [](TKZVDimStyle& s) { s.SetDimPenWidth(3.0f); }, &TKZVDimStyle::DimPenWidth, 2.0f},
        {"pen width low", [](TKZVDimStyle& s) { s.SetExtPenWidth(0.01f); }, &TKZVDimStyle::ExtPenWidth, 0.1f},
        {"head size", [](TKZVDimStyle& s) { s.SetHeadSize(11.0f); }, &TKZVDimStyle::HeadSize, 10.0f},
        {"break", [](TKZVDimStyle& s) { s.SetDimBreak(-1.0f); }, &TKZVDimStyle::DimBreak, 0.0f},
        {"space unlimited", [](TKZVDimStyle& s) { s.SetDimSpace(-40.0f); }, &TKZVDimStyle::DimSpace, -40.0f},
        {"ext size", [](TKZVDimStyle& s) { s.SetExtSize(1.0f); }, &TKZVDimStyle::ExtSize, 2.0f},
        {"ext gap max",
         [](TKZVDimStyle& s) {
             // A size of 25 would allow a gap of 24, so it is the fixed limit of 15 that cuts 20
             // down.
             s.SetExtSize(25.0f);
             s.SetExtGap(20.0f);
         },
         &TKZVDimStyle::ExtGap, 15.0f},
        {"ext gap below size",
         [](TKZVDimStyle& s) {
             // Here the size is the tighter limit: 10 less 1 mm gives 9, well below 15.
             s.SetExtSize(10.0f);
             s.SetExtGap(30.0f);
         },
         &TKZVDimStyle::ExtGap, 9.0f},
        {"ext gap negative", [](TKZVDimStyle& s) { s.SetExtGap(-1.0f); }, &TKZVDimStyle::ExtGap, 0.0f},
        {"size pulls gap",
         [](TKZVDimStyle& s) {
             // The limit also works the other way round: shrinking the size to 3 pulls a gap
             // already set at 2.5 down to 2.
             s.SetExtGap(2.5f);
             s.SetExtSize(3.0f);
         },
         &TKZVDimStyle::ExtGap, 2.0f},
    };
    for (const Case& c : cases) {
        // A fresh style for each row, since the limits for size and gap depend on each other and
        // would carry over.
        TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
        TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);
        c.Apply(style);
        EXPECT_FLOAT_EQ((style.*c.Read)(), c.Expected) << c.What;
        // The flag is raised for a clamped value too, not just for one taken as given.
        EXPECT_TRUE(style.Changed()) << c.What;
    }
}

TEST(KZVDimStyle, ArrowOpeningStaysBetween4And22) {
    struct Case {
        int16_t Value;
        int16_t Expected;
    };
    // Both limits are included: 4 and 22 stay as they are, and values outside move to the nearer
    // one.
    const Case cases[] = {{30, 22}, {2, 4}, {-5, 4}, {4, 4}, {22, 22}, {10, 10}};
    for (const Case& c : cases) {
        TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
        TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);
        style.SetArrowOpen(c.Value);
        EXPECT_EQ(style.ArrowOpen(), c.Expected) << c.Value;
    }
}

// An empty object does not leave the values of a new style in place. Numbers without a key end at
// their lower limit, and this clamping during a read does not raise the flag.
TEST(KZVDimStyle, MissingJsonKeysGiveTheLowerLimits) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVDimStyle& style = TKZVDimStyle::Create(owner, false);
    style.ReadJson(3000, TJson::object());
    EXPECT_FLOAT_EQ(style.FontHeight(), 0.8f);
    EXPECT_EQ(style.ArrowOpen(), 4);
    EXPECT_FALSE(style.Changed());
}

TEST(KZVDimStyle, RenamingLeavesItUnchanged) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);
    // The name is the exception among the setters: changing it does not mark the style as changed.
    style.SetName(QStringLiteral("Other"));
    EXPECT_FALSE(style.Changed());
    EXPECT_EQ(style.Units(), TKZVUnits::unMM);
}

TEST(KZVDimStyle, NewIDIsOneAboveTheHighest) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVDimStyle::Create(owner, true);
    // An object with nothing but an ID is enough to be read. Two styles exist by then, so a number
    // based on their count would be 3; the expected 6 shows that the highest ID decides.
    TJson five = TJson::object();
    five["ID"] = 5;
    TKZVDimStyle::Create(owner, false).ReadJson(3000, five);
    EXPECT_EQ(TKZVDimStyle::Create(owner, true).ID(), 6);
}

// A binary record's lengths are kept inside the setters' ranges: a gap no wider
// than the extension line less 1 mm and 15 mm, an opening of 4 to 22 degrees,
// a font of 0.8 to 15 mm; the JSON of the style read back is the same.
TEST(KZVDimStyle, BinaryLengthsAreKeptInsideTheSettersRanges) {
    // The gap is given twice: StoredGap in micrometres as it goes into the record, and Gap in
    // millimetres as the getter must return it.
    struct Case {
        float ExtSize;
        int32_t StoredGap;
        float Gap;
    };
    // 30000 is cut to 15 when the size is 25 and to 9 when it is 10; -5 becomes 0, and 4000 is
    // within range and comes back as 4 mm.
    const Case cases[] = {{25.0f, 30000, 15.0f}, {10.0f, 30000, 9.0f}, {10.0f, -5, 0.0f}, {10.0f, 4000, 4.0f}};
    for (const Case& c : cases) {
        TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
        TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);
        style.SetExtSize(c.ExtSize);
        QByteArray data = BinaryOf(style);
        // The gap precedes three empty strings and the Int16 unit.
        const qsizetype gap = data.size() - 2 - 3 - 4;
        // The stored gap is overwritten in the bytes because the setter would never let such a
        // value through. The position counts back from the end: 2 bytes of unit, 3 length bytes of
        // empty strings and the 4 bytes of the gap. It holds only while format, prefix and suffix
        // are empty.
        TBinaryWriter value;
        value.WriteInt32(c.StoredGap);
        data.replace(gap, 4, value.Data());
        TKZVDimStyle& read = TKZVDimStyle::Create(owner, false);
        ReadBinary(read, data);
        EXPECT_FLOAT_EQ(read.ExtGap(), c.Gap) << c.StoredGap;
        TKZVDimStyle& fromJson = TKZVDimStyle::Create(owner, false);
        fromJson.ReadJson(3000, ElementJsonOf(read));
        // The first two bytes are the ID, which is left out of the comparison.
        EXPECT_EQ(BinaryOf(fromJson).mid(2), BinaryOf(read).mid(2)) << c.StoredGap;
    }
}

TEST(KZVDimStyle, AssignCopiesAllButIdentityAndSomeShapeSettings) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVDimStyle& target = TKZVDimStyle::Create(owner, true);
    // Taken before the copy, as the reference for the values that Assign must leave alone in the
    // target.
    const TJson before = ElementJsonOf(target);
    TKZVDimStyle& source = MakeStyle(owner);
    // Gives the source a value that must not reach the target.
    source.SetStrikeout(true);
    target.Assign(source);

    TJson copied = ElementJsonOf(target);
    TJson expected = ElementJsonOf(source);
    // Keys that stay with the target are checked and then removed from both sides, so that the
    // remaining texts can be compared whole. A value newly added to the style is thus expected to
    // be copied unless it is listed here.
    for (const char* key : {"ID", "HeadColor", "HeadSize", "ArrowOpen", "ExtSize", "Prefix"}) {
        EXPECT_EQ(copied.at(key), before.at(key)) << key;
        copied.erase(key);
        expected.erase(key);
    }
    EXPECT_EQ(copied["Font"].at("Strikeout"), before["Font"].at("Strikeout"));
    copied["Font"].erase("Strikeout");
    expected["Font"].erase("Strikeout");
    EXPECT_EQ(TextOf(copied), TextOf(expected));
}
