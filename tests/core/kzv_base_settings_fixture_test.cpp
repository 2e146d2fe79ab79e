#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"

#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

// Hand-written records of the background, print settings and link settings.
namespace {

// A file that exists wherever the tests run: the setter drops a name without a file.
constexpr const char* kImage = "/etc/hosts";

const QByteArray kBackSurfRecord = HexBytes({
    "0a 2f 65 74 63 2f 68 6f 73 74 73",  // FileImage "/etc/hosts"
    "30 20 10 80",                       // Color $80102030
    "ff 00 00 ff",                       // ToColor $FF0000FF
    "01 00 00 00",                       // Style biImage
    "01",                                // Print true
});

constexpr const char* kBackSurfJson = R"({
  "Color": {"R": 16, "G": 32, "B": 48, "A": 128},
  "ToColor": {"R": 0, "G": 0, "B": 255, "A": 255},
  "Print": true, "FileNameImg": "/etc/hosts", "Style": 1
})";

const QByteArray kPrintInfoRecord = HexBytes({
    "03 00 00 00",  // Repetition 3
    "01",           // Orientation poLandscape
    "02 00 00 00",  // Copies 2
});

constexpr const char* kPrintInfoJson = R"({"NumLabels": 5, "Repetition": 3, "PrinterOrientation": 1})";

const QByteArray kSettingsRecord = HexBytes({
    "33 22 11 ff",  // TermColor $FF112233
    "66 55 44 80",  // FillTermColor $80445566
    "c4 09 00 00",  // TermSize 2500 µm
    "b8 0b 00 00",  // LinkGap 3000 µm
});

constexpr const char* kSettingsJson = R"({
  "TermColor": {"R": 17, "G": 34, "B": 51, "A": 255},
  "FillTermColor": {"R": 68, "G": 85, "B": 102, "A": 128},
  "TermSize": 2.5, "LinkGap": 3
})";

void Set(TKZVBackSurf& b) {
    b.SetFileImage(QString::fromLatin1(kImage));
    b.SetStyle(TKZVBackStyle::biImage);
    b.SetColor(0x80102030);
    b.SetToColor(0xFF0000FF);
    b.SetPrint(true);
}

void Expect(const TKZVBackSurf& b) {
    EXPECT_EQ(b.FileImage(), QString::fromLatin1(kImage));
    EXPECT_EQ(b.Color(), 0x80102030u);
    EXPECT_EQ(b.ToColor(), 0xFF0000FFu);
    EXPECT_EQ(b.Style(), TKZVBackStyle::biImage);
    EXPECT_TRUE(b.Print());
}

void Set(TKZVBasePrintInfo& p) {
    p.SetNumLabs(5);
    p.SetRepetition(3);
    p.Orientation = TPrinterOrientation::poLandscape;
    p.Copies = 2;
}

void Set(TKZVSettings& s) {
    s.SetTermColor(0xFF112233);
    s.SetFillTermColor(0x80445566);
    s.SetTermSize(2.5f);
    s.SetLinkGap(3.0f);
}

void Expect(const TKZVSettings& s) {
    EXPECT_EQ(s.TermColor(), 0xFF112233u);
    EXPECT_EQ(s.FillTermColor(), 0x80445566u);
    EXPECT_FLOAT_EQ(s.TermSize(), 2.5f);
    EXPECT_EQ(s.BaseLinkGap(), 3000);
}

}  // namespace

TEST(KZVBackSurfFixture, RecordAndJsonInFileOrder) {
    TFakeLabelOwner owner;
    Set(owner.BackSurf());
    EXPECT_EQ(BinaryOf(owner.BackSurf()).toHex(' '), kBackSurfRecord.toHex(' '));
    EXPECT_EQ(TextOf(KeyedJsonOf(owner.BackSurf(), "BackSurface")), JsonText(kBackSurfJson));

    TFakeLabelOwner binary;
    ReadBinary(binary.BackSurf(), kBackSurfRecord);
    Expect(binary.BackSurf());
    TFakeLabelOwner json;
    json.BackSurf().ReadJson(3000, KZVJson::Parse(kBackSurfJson));
    Expect(json.BackSurf());
}

TEST(KZVBasePrintInfoFixture, RecordCarriesCopiesAndJsonTheNumberOfLabels) {
    TFakeLabelOwner owner;
    TKZVBasePrintInfo written(owner);
    Set(written);
    EXPECT_EQ(BinaryOf(written).toHex(' '), kPrintInfoRecord.toHex(' '));
    EXPECT_EQ(TextOf(KeyedJsonOf(written, "PrintInfo")), JsonText(kPrintInfoJson));

    TKZVBasePrintInfo binary(owner);
    ReadBinary(binary, kPrintInfoRecord);
    EXPECT_EQ(binary.Repetition(), 3);
    EXPECT_EQ(binary.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(binary.Copies, 2);
    EXPECT_EQ(binary.NumLabs(), 1);  // not in the record

    TKZVBasePrintInfo json(owner);
    json.ReadJson(3000, KZVJson::Parse(kPrintInfoJson));
    EXPECT_EQ(json.NumLabs(), 5);
    EXPECT_EQ(json.Repetition(), 3);
    EXPECT_EQ(json.Orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(json.Copies, 1);  // not in the JSON
}

TEST(KZVSettingsFixture, RecordAndJsonInFileOrder) {
    TFakeLabelOwner owner;
    TKZVSettings written(owner);
    Set(written);
    EXPECT_EQ(BinaryOf(written).toHex(' '), kSettingsRecord.toHex(' '));
    EXPECT_EQ(TextOf(KeyedJsonOf(written, "Settings")), JsonText(kSettingsJson));

    TKZVSettings binary(owner);
    ReadBinary(binary, kSettingsRecord);
    Expect(binary);
    TKZVSettings json(owner);
    json.ReadJson(3000, KZVJson::Parse(kSettingsJson));
    Expect(json);
}
