/*
 * Checks an item that joins several text runs and shows them as a line of text, a linear barcode
 * or a QR code, depending on its mode. The mode decides which settings are held to limits and what
 * CalcSize measures, so the tests set it first, then add runs and settings, then call CalcSize and
 * look at sizes, records or SVG. Runs carry their own font, identifier and data binding, and
 * GetResText joins their results in order. The later tests send the item through binary and JSON
 * records and compare it with the original.
 */
#include "core/kzv_base_label.h"
#include "tests/core/record_helpers.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using enum TKZVPolyType;

// The mode is set before a test touches anything else, because the switch to a barcode overwrites
// alignment and bar sizes. Runs are left to the caller, and so is CalcSize, which has to follow
// them.
TFakePoly& NewPoly(TBenchLabel& aLabel, TKZVPolyType aType) {
    auto& poly = *aLabel.NewItem<TFakePoly>();
    poly.SetBase(1, 10000, 20000);
    poly.SetPolyType(aType);
    return poly;
}

TEST(BasePoly, BarcodeModeKeepsTheAnchorOnTheTopEdge) {
    TBenchLabel label;
    TFakePoly poly(label);
    EXPECT_EQ(poly.BasePenWidth(), 0);
    // These values are set first to show that the switch replaces them: the bottom alignment
    // becomes top, and the width of 0.5 goes back to 0.3. Sizes meant for a barcode therefore have
    // to be set after SetPolyType.
    poly.SetVertAlign(TKZVVertAlign::vaBottom);
    poly.SetBarWidth(0.5f);
    poly.SetPolyType(poBarcode);
    EXPECT_EQ(poly.VertAlign(), TKZVVertAlign::vaTop);
    EXPECT_FLOAT_EQ(poly.BarHeight(), 10);
    EXPECT_FLOAT_EQ(poly.BarWidth(), 0.3f);
    // In barcode mode the setter leaves the alignment at the top, so the rule holds after the
    // switch as well.
    poly.SetVertAlign(TKZVVertAlign::vaCenter);
    EXPECT_EQ(poly.VertAlign(), TKZVVertAlign::vaTop);
}

TEST(BasePoly, FactorFollowsTheMode) {
    // In barcode mode the limits depend on the code type. Code 39 raises 1.5 to 2, Matrix 2 of 5
    // raises 2 to 2.25, and Code 128 reads 2 whether 1.5 or 7 was set. QR mode stops at 0 from
    // below, and text mode keeps a 9 as it is.
    struct Case {
        TKZVPolyType mode;
        TKZVBarType type;
        float set, read;
    };
    using enum TKZVBarType;
    const Case cases[] = {
        {poBarcode, btCODE39, 1.5f, 2},     {poBarcode, btCODE128B, 1.5f, 2}, {poBarcode, btCODE128B, 7, 2},
        {poBarcode, btMATRIX_25, 2, 2.25f}, {poQR, btCODE39, -1, 0},          {poText, btCODE39, 9, 9},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakePoly poly(label);
        // Mode and code type go in before the factor, because the setter applies the limits that
        // are in force when it is called.
        poly.SetPolyType(c.mode);
        poly.SetCodeType(c.type);
        poly.SetBarWidthFactor(c.set);
        EXPECT_FLOAT_EQ(poly.BarWidthFactor(), c.read) << static_cast<int>(c.mode) << " " << c.set;
    }
    TBenchLabel label;
    TFakePoly qr(label);
    qr.SetPolyType(poQR);
    // In QR mode the factor also sets the module height, as bar width times factor: 0.3 x 0.5
    // gives the 0.15.
    qr.SetBarWidthFactor(0.5f);  // 0.15 mm is raised to 0.19 mm
    EXPECT_EQ(qr.BarHeight(), 0.19f);
}

TEST(BasePoly, RadiusIsAtMostHalfTheTallestMeasuredRun) {
    TBenchLabel label;
    TFakePoly& poly = NewPoly(label, poText);
    poly.AddElement(QStringLiteral("Tall"), QString());
    // The upper limit comes from the measured run height, which is 0 before CalcSize, so even a
    // valid 2 mm is cut to 0. A radius has to be set after the item is measured.
    poly.SetRadio(2);
    EXPECT_EQ(poly.GetBaseRadio(), 0);  // not measured yet
    poly.CalcSize(0);                   // 6 mm: ascent 4.8, descent 1.2
    poly.SetRadio(5);
    // Ascent and descent add up to 6000, and half of that caps the 5 mm asked for at 3000.
    EXPECT_EQ(poly.GetBaseRadio(), 3000);
    poly.SetRadio(1);
    EXPECT_EQ(poly.GetBaseRadio(), 1000);
}

TEST(BasePoly, NewRunTakesTheFontOfTheFirstRun) {
    TBenchLabel label;
    TFakePoly poly(label);
    TKZVDataPoly& first = poly.AddElement(QStringLiteral("one"), QStringLiteral("~Field"));
    EXPECT_EQ(first.FontName(), "Arial");
    EXPECT_EQ(first.GetBaseFontHeight(), 6000);
    // AddElement keeps the name with its marker and binds nothing; it takes SetField to read the
    // marker and set the fill type.
    EXPECT_EQ(first.Field(), "~Field");  // stored as given: not bound
    EXPECT_FALSE(first.Bound());
    first.SetFontName(QStringLiteral("Courier New"));
    first.SetFontHeight(4.5f);
    first.SetBold(true);
    first.SetItalic(true);
    first.SetUnderline(true);
    first.SetStrikeout(true);
    first.SetFontColor(0xFFFF0000);
    first.SetBackColor(0xFF00FF00);
    // Name, height, bold, italic, underline and font colour are copied from the first run.
    // Strikeout and background colour are not, and start at their defaults.
    const TKZVDataPoly& second = poly.AddElement(QStringLiteral("two"), QString());
    EXPECT_EQ(second.FontName(), "Courier New");
    EXPECT_EQ(second.GetBaseFontHeight(), 4500);
    EXPECT_TRUE(second.Bold());
    EXPECT_TRUE(second.Italic());
    EXPECT_TRUE(second.Underline());
    EXPECT_FALSE(second.Strikeout());
    EXPECT_EQ(second.FontColor(), 0xFFFF0000u);
    EXPECT_EQ(second.BackColor(), 0xFFFFFFFFu);
    // Changing run 2 before the third is added shows that the font comes from run 1, not from the
    // run before.
    poly.GetItem(2)->SetFontName(QStringLiteral("Times"));
    EXPECT_EQ(poly.AddElement(QStringLiteral("three"), QString()).FontName(), "Courier New");
    poly.Remove(3);
    EXPECT_EQ(poly.ItemCount(), 2);
    // GetItem counts from 1. Index 0 and an index just past the end give null, a negative one
    // throws, and Remove throws for a run that is no longer there.
    EXPECT_EQ(poly.GetItem(0), nullptr);
    EXPECT_EQ(poly.GetItem(3), nullptr);
    EXPECT_THROW(poly.GetItem(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(poly.Remove(3), EArgumentOutOfRangeException);
    // Exchange counts from 0, unlike GetItem and Remove, so (0, 1) swaps runs 1 and 2.
    poly.Exchange(0, 1);
    EXPECT_EQ(poly.GetItem(1)->Text(), "two");
    poly.Remove(1);
    EXPECT_EQ(poly.GetItem(1)->Text(), "one");
}

TEST(BasePoly, ResultTextPutsTheIdentifierFirst) {
    TBenchLabel label;
    TFakePoly poly(label);
    TKZVDataPoly& run = poly.AddElement(QStringLiteral("0950"), QString());
    run.SetIA(QStringLiteral("01"));
    EXPECT_EQ(run.ResText(), "010950");
    run.SetAddParenthesis(true);
    EXPECT_EQ(run.ResText(), "(01)0950");
    poly.AddElement(QStringLiteral("X"), QString());
    // The runs are joined without a separator, and the parentheses belong to the run that asked
    // for them.
    EXPECT_EQ(poly.GetResText(), "(01)0950X");
    // while labels are printed, a bound run without data gives its identifier alone
    run.SetField(QStringLiteral("~Missing"));
    label.IncludeState(TKZorvekState::lsPrint);
    EXPECT_EQ(run.ResText(), "(01)");
}

TEST(BasePoly, RunsTakeNoValueLists) {
    struct Case {
        const char* set;
        TKZVFillType fill;
        const char* field;
    };
    const Case cases[] = {
        {"~Name", TKZVFillType::ftField, "Name"}, {"@Cnt", TKZVFillType::ftCounter, "Cnt"},
        {"{Root", TKZVFillType::ftJson, "Root"},  {"?Who", TKZVFillType::ftAsk, "Who"},
        {"=Sizes", TKZVFillType::ftNone, ""},     {"^Col", TKZVFillType::ftNone, ""},
        {"Plain", TKZVFillType::ftNone, ""},      {"-Unassign-", TKZVFillType::ftNone, ""},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakePoly poly(label);
        TKZVDataPoly& run = poly.AddElement(QString(), QString());
        // A binding is made first, so that the refused markers show that they clear the old one
        // instead of leaving it in place.
        run.SetField(QStringLiteral("~Before"));
        run.SetField(QString::fromUtf8(c.set));
        EXPECT_EQ(run.FillType(), c.fill) << c.set;
        EXPECT_EQ(run.Field(), QString::fromUtf8(c.field)) << c.set;
        EXPECT_EQ(run.Bound(), c.fill != TKZVFillType::ftNone) << c.set;
    }
}

TEST(BasePoly, DataSourceReadsWithoutItsMarker) {
    TBenchLabel label;
    TFakePoly poly(label);
    poly.SetData(QStringLiteral("¬Products"));
    EXPECT_EQ(poly.Data(), "Products");
    // Data() gives the bare name for display or lookup, while GetSymData() gives it back with the
    // marker that SetData received.
    EXPECT_EQ(poly.GetSymData(), "¬Products");
}

TEST(BasePoly, RunRecordsLayOutTheirFields) {
    TBenchLabel label;
    TFakePoly poly(label);
    TKZVDataPoly& run = poly.AddElement(QStringLiteral("Ab"), QString());
    run.SetField(QStringLiteral("~F"));
    run.SetIA(QStringLiteral("10"));
    run.SetAddParenthesis(true);
    run.SetFormat(QStringLiteral("x"));
    run.SetFillBackground(true);
    TBinaryWriter writer;
    // The order of these fields is the format: the record has no field names, so a reader must
    // take them in the same sequence. Integers are stored low byte first, and strings follow a
    // one-byte length. The field name is stored without its marker, since the fill type at the end
    // already tells its kind.
    run.WriteData(writer);
    // clang-format off
    EXPECT_EQ(writer.Data().toHex(), QByteArray(
        "70170000"          // font height 6000
        "01"                // background filled
        "ffffffff"          // back colour
        "00000000"          // bold, italic, underline, strikeout
        "05417269616c"      // "Arial"
        "000000ff"          // font colour
        "024162"            // "Ab"
        "01"                // identifier in parentheses
        "0146"              // field "F"
        "023130"            // identifier "10"
        "0178"              // format "x"
        "0100"));           // ftField
    // clang-format on
    const TJson json = WrittenObject([&](TJsonWriter& w) { run.WriteJson(w); });
    // JSON gives the font height in millimetres, 6, where the binary record has 6000 micrometres.
    EXPECT_EQ(KZVJson::Dump(json, -1).toStdString(),
              R"({"Text":"Ab","FillBackground":true,"BackColor":{"R":255,"G":255,"B":255,"A":255},)"
              R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,)"
              R"("FontHeight":6,"FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
              R"("IA":"10","Format":"x","AddParenthesis":true,"Data":{"Field":"F","FillType":1}})");
}

TEST(BasePoly, RunWithoutFontReadsEmpty) {
    TBenchLabel label;
    TFakePoly poly(label);
    TKZVDataPoly& run = poly.AddElement(QString(), QString());
    // AddElement had given the run Arial at 6000. Reading a record without a Font object replaces
    // these with empty values and does not keep them.
    run.ReadJson(kBenchVersion, KZVJson::Parse(R"({"Text":"t"})"));
    EXPECT_TRUE(run.FontName().isEmpty());
    EXPECT_EQ(run.GetBaseFontHeight(), 0);
    EXPECT_EQ(run.FontColor(), 0u);
}

// Each mode with bound runs and identifiers comes back byte for byte and text for text.
TEST(BasePoly, EveryModeRoundTripsThroughTheLabel) {
    for (TKZVPolyType mode : {poText, poBarcode, poQR}) {
        TBenchLabel label;
        TFakePoly& poly = NewPoly(label, mode);
        poly.SetCodeType(TKZVBarType::btCODE128AUTO);
        poly.SetData(QStringLiteral(":lines"));
        TKZVDataPoly& ia = poly.AddElement(QStringLiteral("12345678"), QString());
        ia.SetIA(QStringLiteral("21"));
        ia.SetAddParenthesis(true);
        // The accented letter makes the text longer in UTF-8 bytes than in characters, so a record
        // that mixed up the two lengths would not come back the same.
        TKZVDataPoly& bound = poly.AddElement(QStringLiteral("Lot é"), QString());
        bound.SetField(QStringLiteral("{lot"));
        bound.SetIA(QStringLiteral("10"));
        bound.SetItalic(true);
        poly.SetPaddingX(1.5f);
        poly.SetPaddingY(0.25f);
        poly.SetHorzAlign(TKZVHorzAlign::haRight);
        poly.SetAngle(TKZVAngle::ag180);
        poly.CalcSize(0);
        // The radius follows CalcSize, because before that the limit of half the measured height
        // would cut it to 0.
        poly.SetRadio(0.5f);
        TBenchLabel binary;
        binary.LoadBinary(label.SaveBinary());
        ASSERT_EQ(binary.ItemsCount(), 1);
        // The reopened item is written again and its bytes compared with those of the original,
        // which also covers fields that have no check of their own here.
        EXPECT_EQ(BinaryOfItem(*binary.GetItem(1)), BinaryOfItem(poly)) << static_cast<int>(mode);
        EXPECT_EQ(binary.GetItem(1)->BoundsRect(), poly.BoundsRect()) << static_cast<int>(mode);
        TBenchLabel json;
        json.LoadJson(label.GetJsonString(false).toUtf8());
        ASSERT_EQ(json.ItemsCount(), 1);
        const auto& read = dynamic_cast<TFakePoly&>(*json.GetItem(1));
        EXPECT_EQ(JsonOfItem(read), JsonOfItem(poly)) << static_cast<int>(mode);
        EXPECT_EQ(read.PaddingX(), 1.5f);
        EXPECT_EQ(read.PaddingY(), 0.25f);
        EXPECT_EQ(read.GetItem(2)->FillType(), TKZVFillType::ftJson);
        // Outside printing a bound run still gives its own text. The first run adds (21) and
        // 12345678, the second, without parentheses, 10 and its text.
        EXPECT_EQ(read.GetResText(), "(21)1234567810Lot é");
    }
}

// Through its setter the factor would set the module height from the width again.
TEST(BasePoly, QrModuleHeightSurvivesJson) {
    TBenchLabel label;
    TFakePoly& poly = NewPoly(label, poQR);
    poly.AddElement(QStringLiteral("QR"), QString());
    // The factor comes before the height for the same reason: it sets the height to 0.3 x 2 = 0.6,
    // and the 0.7 that follows must be the last word. A reader that used the setter after the
    // height would come back with 0.6.
    poly.SetBarWidthFactor(2);
    poly.SetBarHeight(0.7f);
    poly.CalcSize(0);
    TBenchLabel other;
    const auto& read = ReadItemJsonText<TFakePoly>(other, JsonOfItem(poly));
    EXPECT_FLOAT_EQ(read.BarHeight(), 0.7f);
    EXPECT_FLOAT_EQ(read.BarWidthFactor(), 2);
    EXPECT_EQ(read.BoundsRect(), poly.BoundsRect());
}

TEST(BasePoly, QrModeWithoutAVersionKeepsNoMatrix) {
    TBenchLabel label;
    TFakePoly& poly = NewPoly(label, poQR);
    TKZVDataPoly& run = poly.AddElement(QStringLiteral("fits"), QString());
    poly.SetFilled(false);
    poly.CalcSize(0);
    // 21 rows are version 1, the smallest QR code, so the item does hold a matrix before the long
    // text arrives.
    ASSERT_EQ(poly.Modules().Rows, 21);
    // Lower-case letters need byte mode, where the largest QR version holds 2953 bytes, so 3000
    // fit none. SetText alone does not refresh the matrix; the CalcSize below has to drop the old
    // one.
    run.SetText(QString(3000, u'x'));
    EXPECT_NO_THROW(poly.CalcSize(0));
    EXPECT_EQ(poly.Modules(), TKZVModules{});
    EXPECT_EQ(poly.BarCodeWidth(), 0);
    EXPECT_TRUE(SvgOf(poly).isEmpty());
}

TEST(BasePoly, TextModeSvgPlacesTheRunsAlongTheTurnedLine) {
    TBenchLabel label;
    TFakePoly& poly = NewPoly(label, poText);
    poly.SetFilled(false);
    poly.AddElement(QStringLiteral("AB"), QString()).SetFontHeight(4);  // 4 mm wide
    poly.AddElement(QStringLiteral("C"), QString()).SetFontHeight(2);   // 1 mm wide
    poly.SetPaddingX(1);
    poly.SetPaddingY(0.5f);
    poly.SetHorzAlign(TKZVHorzAlign::haCenter);
    poly.SetAngle(TKZVAngle::ag90);
    poly.CalcSize(0);
    // the anchor (10, 20) moved by the padding across the turned line, then back by half the 5 mm; each
    // run hangs from its anchor: the baseline one ascent (4/5 of the fixed metrics' cell) below it, turned
    ASSERT_EQ(poly.GetItem(1)->BaseAscent(), 3200);
    ASSERT_EQ(poly.GetItem(2)->BaseAscent(), 1600);
    const QString tail = QStringLiteral(R"( xml:space="preserve" text-anchor="start")");
    // A quarter turn runs the line upwards, so the first run starts at 20 + 2.50 = 22.50 and the
    // second 4 mm further at 18.50. Before the turn their baselines lie one ascent lower, at 22.50
    // + 3.20 = 25.70 and 18.50 + 1.60 = 20.10. PaddingY moves x from 10 to 10.50; PaddingX has no
    // part in a centred line. The font size is 3/4 of the font height.
    EXPECT_EQ(SvgOf(poly),
              QStringLiteral(R"(<text x="10.50" y="25.70" font-family="Arial" font-size="3"  fill="#000000")") + tail +
                  QStringLiteral(R"re( transform="rotate(-90 10.50 22.50)">AB</text>)re") + u'\n' +
                  QStringLiteral(R"(<text x="10.50" y="20.10" font-family="Arial" font-size="1.50"  fill="#000000")") +
                  tail + QStringLiteral(R"re( transform="rotate(-90 10.50 18.50)">C</text>)re"));
}

TEST(BasePoly, EmptyTextModeWritesNothingAndAnInvalidCodeOnlyItsFrame) {
    TBenchLabel label;
    TFakePoly& text = NewPoly(label, poText);
    text.SetFilled(false);
    text.CalcSize(0);
    EXPECT_TRUE(SvgOf(text).isEmpty());
    TFakePoly& code = NewPoly(label, poBarcode);
    code.SetCodeType(TKZVBarType::btEAN13);
    code.AddElement(QStringLiteral("not digits"), QString());
    code.CalcSize(0);
    EXPECT_FALSE(code.IsValid());
    EXPECT_EQ(SvgOf(code).count(u'\n'), 0);
    EXPECT_TRUE(SvgOf(code).startsWith(QStringLiteral("<rect")));
    // Without valid bars the item still gets a width, 60 bar widths of 300, so its frame does not
    // collapse.
    EXPECT_EQ(code.BarCodeWidth(), 60 * 300);
}

// A record may hold haJustify: a code is then placed as a left-aligned one.
TEST(BasePoly, JustifiedCodeIsPlacedAsLeftAligned) {
    for (TKZVPolyType mode : {poBarcode, poQR}) {
        TBenchLabel label;
        TFakePoly& poly = NewPoly(label, mode);
        poly.SetCodeType(TKZVBarType::btCODE128B);
        poly.AddElement(QStringLiteral("Left"), QString());
        poly.SetAngle(TKZVAngle::ag90);
        poly.CalcSize(0);
        // The value is patched into the written JSON, so it reaches the item through the reader
        // and not through SetHorzAlign. The untouched item has the default alignment and serves as
        // the reference for box and drawing.
        TJson json = poly.JsonObject();
        json["HorzAlign"] = static_cast<int>(TKZVHorzAlign::haJustify);
        TBenchLabel other;
        TKZVBaseItem& read = ReadJsonRecord(other, KZVJson::Dump(json).constData());
        EXPECT_EQ(read.BoundsRect(), poly.BoundsRect()) << static_cast<int>(mode);
        EXPECT_EQ(SvgOf(read), SvgOf(poly)) << static_cast<int>(mode);
    }
}

TEST(BasePoly, ExportingABarcodeKeepsTheCode128SetItChose) {
    TBenchLabel label;
    TFakePoly& poly = NewPoly(label, poBarcode);
    poly.SetCodeType(TKZVBarType::btCODE128AUTO);
    poly.SetBarWidthFactor(2);
    poly.AddElement(QStringLiteral("12345678"), QString());
    poly.CalcSize(0);
    // Measuring leaves the set undecided. SvgOf then stores its choice in the item, so an export
    // is not free of side effects on it.
    EXPECT_EQ(poly.E128Auto(), TKZV128AutoType::at128None);
    SvgOf(poly);
    EXPECT_NE(poly.E128Auto(), TKZV128AutoType::at128None);
}

}  // namespace
