/*
 * Compares the stored forms of TKZVDimStyle with a byte record and a JSON text that were both
 * written by hand for the same values. Set puts those values into a new style for the writing half
 * of each test, and Expect checks them on a style that was read. Writing and reading are tested
 * apart against the fixed data, so a mistake made in both directions cannot cancel itself out as
 * it could in a round trip. A new value in the style has to be entered in all four places: the
 * record, the text, Set and Expect.
 */
#include "core/kzv_base_dimstyle.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

// Hand-written record of a dimension style.
namespace {

// Numbers are little-endian, and strings have a length byte in front. Lengths are whole
// micrometres in 32 bits: 2.5 mm is 2500, or 09C4 in hex, written c4 09 00 00. A colour is a
// 32-bit value too, which puts its alpha byte last.
const QByteArray kDimStyleRecord = HexBytes({
    "01 00",           // ID 1
    "03 44 69 6d",     // Name "Dim"
    "03 02 01 ff",     // DimColor $FF010203
    "06 05 04 ff",     // FillColor $FF040506
    "09 08 07 ff",     // ExtColor $FF070809
    "0c 0b 0a ff",     // HeadColor $FF0A0B0C
    "02 00",           // DimLineType ii11
    "03 00",           // ExtLineType ii21
    "05 00",           // HeadType ttSquare
    "c4 09 00 00",     // HeadSize 2500 µm
    "0c 00",           // ArrowOpen 12
    "2c 01 00 00",     // DimPenWidth 300 µm
    "c8 00 00 00",     // ExtPenWidth 200 µm
    "01 00 00 01",     // Bold, Italic, Underline, Strikeout
    "ac 0d 00 00",     // FontHeight 3500 µm
    "04 53 61 6e 73",  // FontName "Sans"
    "22 21 20 ff",     // FontColor $FF202122
    "01 00",           // TextPos tpBelow
    "02 00",           // RadialStyle rs03
    "e8 03 00 00",     // DimBreak 1000 µm
    "70 17 00 00",     // DimSpace 6000 µm
    "40 1f 00 00",     // ExtSize 8000 µm
    "d0 07 00 00",     // ExtGap 2000 µm
    "04 30 2e 30 30",  // Format "0.00"
    "01 52",           // Prefix "R"
    "02 6d 6d",        // Suffix "mm"
    "02 00",           // Units unCM
});

// The same style with lengths in millimetres, so 2500 µm becomes 2.5, and with colours split into
// parts. The grouping differs from the binary record as well: each pen width follows its line type
// here, and the font values have an object of their own.
constexpr const char* kDimStyleJson = R"({
  "ID": 1, "Name": "Dim",
  "DimColor": {"R": 1, "G": 2, "B": 3, "A": 255},
  "FillColor": {"R": 4, "G": 5, "B": 6, "A": 255},
  "ExtColor": {"R": 7, "G": 8, "B": 9, "A": 255},
  "HeadColor": {"R": 10, "G": 11, "B": 12, "A": 255},
  "DimLineType": 2, "DimPenWidth": 0.3, "ExtLineType": 3, "ExtPenWidth": 0.2,
  "HeadType": 5, "HeadSize": 2.5, "ArrowOpen": 12,
  "Font": {"Name": "Sans", "Bold": true, "Italic": false, "Underline": false, "Strikeout": true,
           "FontHeight": 3.5, "FontColor": {"R": 32, "G": 33, "B": 34, "A": 255}},
  "TextPos": 1, "RadialStyle": 2,
  "DimBreak": 1, "DimSpace": 6, "ExtSize": 8, "ExtGap": 2,
  "Format": "0.00", "Prefix": "R", "Suffix": "mm", "Unit": 2
})";

// Sets what the fixtures hold, apart from three values that a new style must already have: the ID,
// and italic and underline, which are off.
void Set(TKZVDimStyle& d) {
    d.SetName(QStringLiteral("Dim"));
    d.SetDimColor(0xFF010203);
    d.SetFillColor(0xFF040506);
    d.SetExtColor(0xFF070809);
    d.SetHeadColor(0xFF0A0B0C);
    d.SetDimLineType(TKZLineType::ii11);
    d.SetExtLineType(TKZLineType::ii21);
    d.SetHeadType(TKZVTermType::ttSquare);
    d.SetHeadSize(2.5f);
    d.SetArrowOpen(12);
    d.SetDimPenWidth(0.3f);
    d.SetExtPenWidth(0.2f);
    d.SetBold(true);
    d.SetStrikeout(true);
    d.SetFontHeight(3.5f);
    d.SetFontName(QStringLiteral("Sans"));
    d.SetFontColor(0xFF202122);
    d.SetTextPos(TKZVTextPos::tpBelow);
    d.SetRadialStyle(TKZVRadialStyle::rs03);
    d.SetDimBreak(1.0f);
    d.SetDimSpace(6.0f);
    // The size comes before the gap because the gap is limited to the extension size less 1 mm; 8
    // mm leaves ample room for 2 mm.
    d.SetExtSize(8.0f);
    d.SetExtGap(2.0f);
    d.SetFormat(QStringLiteral("0.00"));
    d.SetPrefix(QStringLiteral("R"));
    d.SetSuffix(QStringLiteral("mm"));
    d.SetUnits(TKZVUnits::unCM);
}

// Meant for a style that was just read. Lengths are compared with a float tolerance, since they
// come from whole micrometres or from decimal text; everything else must match exactly.
void Expect(const TKZVDimStyle& d) {
    EXPECT_EQ(d.ID(), 1);
    EXPECT_EQ(d.Name(), QStringLiteral("Dim"));
    EXPECT_EQ(d.DimColor(), 0xFF010203u);
    EXPECT_EQ(d.FillColor(), 0xFF040506u);
    EXPECT_EQ(d.ExtColor(), 0xFF070809u);
    EXPECT_EQ(d.HeadColor(), 0xFF0A0B0Cu);
    EXPECT_EQ(d.DimLineType(), TKZLineType::ii11);
    EXPECT_EQ(d.ExtLineType(), TKZLineType::ii21);
    EXPECT_EQ(d.HeadType(), TKZVTermType::ttSquare);
    EXPECT_FLOAT_EQ(d.HeadSize(), 2.5f);
    EXPECT_EQ(d.ArrowOpen(), 12);
    EXPECT_FLOAT_EQ(d.DimPenWidth(), 0.3f);
    EXPECT_FLOAT_EQ(d.ExtPenWidth(), 0.2f);
    EXPECT_TRUE(d.Bold());
    EXPECT_FALSE(d.Italic());
    EXPECT_FALSE(d.Underline());
    EXPECT_TRUE(d.Strikeout());
    EXPECT_FLOAT_EQ(d.FontHeight(), 3.5f);
    EXPECT_EQ(d.FontName(), QStringLiteral("Sans"));
    EXPECT_EQ(d.FontColor(), 0xFF202122u);
    EXPECT_EQ(d.TextPos(), TKZVTextPos::tpBelow);
    EXPECT_EQ(d.RadialStyle(), TKZVRadialStyle::rs03);
    EXPECT_FLOAT_EQ(d.DimBreak(), 1.0f);
    EXPECT_FLOAT_EQ(d.DimSpace(), 6.0f);
    EXPECT_FLOAT_EQ(d.ExtSize(), 8.0f);
    EXPECT_FLOAT_EQ(d.ExtGap(), 2.0f);
    EXPECT_EQ(d.Format(), QStringLiteral("0.00"));
    EXPECT_EQ(d.Prefix(), QStringLiteral("R"));
    EXPECT_EQ(d.Suffix(), QStringLiteral("mm"));
    EXPECT_EQ(d.Units(), TKZVUnits::unCM);
    // Reading must not mark the style as changed. A style filled by Set would fail here, because
    // setters do mark it.
    EXPECT_FALSE(d.Changed());
}

}  // namespace

TEST(KZVDimStyleFixture, RecordHasTheFieldsInFileOrder) {
    TFakeLabelOwner owner;
    // With true, the style gets the next free ID, which is 1 for an owner without styles, and the
    // fixtures expect that number. With false, as below, it stays 0 until the record supplies it.
    TKZVDimStyle& written = TKZVDimStyle::Create(owner, true);
    Set(written);
    // Hex text with a space between the bytes lets a failure show where the records part.
    EXPECT_EQ(BinaryOf(written).toHex(' '), kDimStyleRecord.toHex(' '));

    TFakeLabelOwner other;
    TKZVDimStyle& read = TKZVDimStyle::Create(other, false);
    ReadBinary(read, kDimStyleRecord);
    Expect(read);
}

TEST(KZVDimStyleFixture, JsonHasTheKeysInFileOrder) {
    TFakeLabelOwner owner;
    TKZVDimStyle& written = TKZVDimStyle::Create(owner, true);
    Set(written);
    EXPECT_EQ(TextOf(ElementJsonOf(written)), JsonText(kDimStyleJson));

    // A second owner keeps the written style away from the one that is read.
    TFakeLabelOwner other;
    TKZVDimStyle& read = TKZVDimStyle::Create(other, false);
    read.ReadJson(3000, KZVJson::Parse(kDimStyleJson));
    Expect(read);
}
