/*
 * Holds the binary and JSON forms of a layer to hand-written samples, so that a change of field
 * order or unit is noticed even if writing and reading still agree with each other. Set,
 * kLayerRecord, kLayerJson and Expect describe the same layer and must be changed together. Each
 * test compares a layer filled by Set with its sample, then reads the sample into a second layer
 * for Expect to check.
 */
#include "core/kzv_base_layer.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

// Hand-written record of a layer.
namespace {

const QByteArray kLayerRecord = HexBytes({
    "03 54 6f 70",     // Name "Top"
    "ff 00 00 ff",     // Color $FF0000FF
    "00 ff ff ff",     // BackColor $FFFFFF00
    "01 00 00 01",     // Bold, Italic, Underline, Strikeout
    "94 11 00 00",     // FontHeight 4500 µm
    "04 53 61 6e 73",  // FontName "Sans"
    "56 34 12 ff",     // FontColor $FF123456
    "1b 00 00 00",     // Options: visible, print, export, box (bits 0, 1, 3, 4)
    "03 00",           // ZPos 3
    "fa 00 00 00",     // PenWidth 250 µm
    "02 00 00 00",     // LineType ii11
    "00",              // Fill false
});

// The JSON form adds "Box" after the four options, so that a title-block layer stays one.
constexpr const char* kLayerJson = R"({
  "Name": "Top",
  "Color": {"R": 0, "G": 0, "B": 255, "A": 255},
  "BackColor": {"R": 255, "G": 255, "B": 0, "A": 255},
  "Fill": false, "ZPos": 3,
  "Options": {"Visible": true, "Print": true, "Selectable": false, "Export": true, "Box": true},
  "Font": {"Name": "Sans", "Bold": true, "Italic": false, "Underline": false, "Strikeout": true,
           "FontHeight": 4.5, "FontColor": {"R": 18, "G": 52, "B": 86, "A": 255}},
  "LineType": 2, "PenWidth": 0.25
})";

using enum TKZLayerOp;

// Lengths go in as millimetres and are stored in the record as micrometres, 4.5 as 4500. Italic
// and Underline are not set, so Expect relies on a new layer having both off.
void Set(TKZVLayer& l) {
    l.SetName(QStringLiteral("Top"));
    l.SetColor(0xFF0000FF);
    l.SetBackColor(0xFFFFFF00);
    l.SetBold(true);
    l.SetStrikeout(true);
    l.SetFontHeight(4.5f);
    l.SetFontName(QStringLiteral("Sans"));
    l.SetFontColor(0xFF123456);
    l.SetOptions({lopVisible, lopPrint, lopExport, lopBox});
    l.SetZPos(3);
    l.SetPenWidth(0.25f);
    l.SetLineType(TKZLineType::ii11);
    l.SetFill(false);
}

void Expect(const TKZVLayer& l) {
    EXPECT_EQ(l.Name(), QStringLiteral("Top"));
    EXPECT_EQ(l.Color(), 0xFF0000FFu);
    EXPECT_EQ(l.BackColor(), 0xFFFFFF00u);
    EXPECT_TRUE(l.Bold());
    EXPECT_FALSE(l.Italic());
    EXPECT_FALSE(l.Underline());
    EXPECT_TRUE(l.Strikeout());
    EXPECT_FLOAT_EQ(l.FontHeight(), 4.5f);
    EXPECT_EQ(l.FontName(), QStringLiteral("Sans"));
    EXPECT_EQ(l.FontColor(), 0xFF123456u);
    EXPECT_EQ(l.Options().Bits(), TKZLayerOpts({lopVisible, lopPrint, lopExport, lopBox}).Bits());
    EXPECT_EQ(l.ZPos(), 3);
    EXPECT_FLOAT_EQ(l.PenWidth(), 0.25f);
    EXPECT_EQ(l.LineType(), TKZLineType::ii11);
    EXPECT_FALSE(l.Fill());
}

}  // namespace

TEST(KZVLayerFixture, RecordHasTheFieldsInFileOrder) {
    TFakeLabelOwner owner;
    TKZVLayer& written = TKZVLayer::Create(owner);
    Set(written);
    EXPECT_EQ(BinaryOf(written).toHex(' '), kLayerRecord.toHex(' '));

    TKZVLayer& read = TKZVLayer::Create(owner);
    // The layer still has its defaults here, so a field the reader passed over would show up in
    // Expect; the name, for one, would still be "Default".
    ReadBinary(read, kLayerRecord);
    Expect(read);
}

TEST(KZVLayerFixture, JsonHasTheKeysInFileOrder) {
    TFakeLabelOwner owner;
    TKZVLayer& written = TKZVLayer::Create(owner);
    Set(written);
    // The sample is brought into the same text form as the written layer, so its line breaks and
    // spacing do not count.
    EXPECT_EQ(TextOf(ElementJsonOf(written)), JsonText(kLayerJson));

    TKZVLayer& read = TKZVLayer::Create(owner);
    read.ReadJson(3000, KZVJson::Parse(kLayerJson));
    Expect(read);
}
