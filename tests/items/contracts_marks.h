/*
 * Supplies sample items and their expected serialised forms for five label item types: rating,
 * Nutri-Score, image, package and level. In each contract New places an item by its two corner
 * points, and Rich starts from New and moves many properties away from their starting values.
 * Record and kJson spell out one plain item with New's corners, first as binary bytes, then as
 * JSON text. A change to New's points or to a default value therefore has to be carried through
 * all three. The contract members are all static, so a contract is used as a type and keeps no
 * state between calls.
 */
#pragma once

// Contracts of the rating and Nutri-Score items.

#include "tests/items/item_contracts.h"

// The plain form stands at position 3 of 5 and the rich form at 8 of 10. Position and maximum
// differ in both, so swapping the two fields would show up.
struct RankContract : TContractOf<TFakeRank, TKZVItemType::itRank, false> {
    // Corners are given in thousandths of the unit kJson uses: 60000 and 20000 here are X 60 and Y
    // 20 there. Record holds the same integers, eight bytes each.
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {60000, 20000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        // New returns the base type, so the cast brings the rating setters back. It is unchecked
        // and holds because New builds its item through this contract's own Make.
        auto& rank = static_cast<TFakeRank&>(New(aLabel));
        // The maximum is raised first: the plain item has a maximum of 5, so position 8 is within
        // range from the moment it is set.
        rank.SetMaximum(10);
        rank.SetPosition(8);
        rank.SetRankType(TKZVRankType::rtStar);
        rank.SetRankPos(TKZVRankPos::rpVertLeft);
        rank.SetGap(0.5f);
        // The alpha byte is 0x80, not 0xFF, so a path that drops or forces alpha gives a different
        // colour.
        rank.SetEmptyColor(0x80FF0000);
        rank.SetDrawEmpty(false);
        rank.SetBackColor(0xFF00FF00);
        // The fill type stays at ftNone, as in Record, and only the field name changes from empty
        // to a text.
        rank.SetData(TKZVFillType::ftNone, QStringLiteral("~Stars"), QString());
        return rank;
    }
    // An empty optional says that this item has no measured number, which a returned 0 would not.
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // Integers are little-endian, so gap 1000 (0x03E8) is written e8 03 00 00. Strings carry a
    // one-byte length first, as in 07 before the seven letters of Rank001. The adjacent literals
    // join into one hex string before fromHex reads it, so a missing digit changes how the others
    // pair up instead of stopping the build.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "15000000"                  // itRank
            "01000000"                  // internal ID 1
            "07" "52616e6b303031"       // "Rank001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "60ea000000000000"          // X2 60000
            "204e000000000000"          // Y2 20000
            "01"                        // filled
            "ffffffff"                  // back colour
            "0000"                      // rtSquare
            "0000"                      // rpHorzLeft
            "e8030000"                  // gap 1000
            "0300"                      // position 3
            "0500"                      // maximum 5
            "ffffffff"                  // empty colour
            "01"                        // empty symbols drawn
            "00"                        // field
            "0000");                    // ftNone
        // clang-format on
    }
    // The raw literals join into one line of JSON without spaces between members. Lengths appear
    // divided by 1000 compared with Record: pen width 100 becomes 0.1 and gap 1000 becomes 1.
    // Enums are written as their numbers, so renumbering one changes this text.
    static constexpr const char* kJson =
        R"({"Type":21,"TypeName":"Rank","InID":1,"ID":"Rank001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":60,"Y":20}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("RankType":0,"RankPos":0,"Gap":1,"Position":3,"Maximum":5,)"
        R"("EmptyColor":{"R":255,"G":255,"B":255,"A":255},"DrawEmpty":true,"Data":{"Field":"","FillType":0}})";
};

// Covers an item with five grade colours, a title and several separate lengths, whose order
// differs between Record and kJson.
struct NutriContract : TContractOf<TFakeNutri, TKZVItemType::itNutriScore, false> {
    // The right edge at 70000 does not fit in 16 bits: it is 0x11170, written 70 11 01 and five
    // zero bytes in Record.
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {70000, 40000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& nutri = static_cast<TFakeNutri&>(New(aLabel));
        // The grade is a single character, passed as UTF-16 here and stored as one byte in Record,
        // where A is 41.
        nutri.SetValue(u'C');
        nutri.SetNutriType(TKZVNutriType::ntStyle2);
        // The characters <, & and > have a meaning in markup, so the title comes through XML or
        // HTML intact only if it is escaped there.
        nutri.SetTitle(QStringLiteral("Score <&>"));
        nutri.SetShowTitle(false);
        nutri.SetBlackWhite(true);
        nutri.SetTitleAlign(TKZVHorzAlign::haCenter);
        // Only one of the five grade colours is replaced, so the other four must keep the values
        // listed in Record.
        nutri.SetGradeColor(2, 0x80123456);
        nutri.SetValueColor(0xFF000080);
        nutri.SetGap(0.5f);
        nutri.SetGapValue(0.7f);
        nutri.SetMargin(1.5f);
        // The two radii depend on the label's units, 3.3 and 0.6 in millimetres against 0.13 and
        // 0.02 otherwise. The gaps and the margin above get the same numbers in either case.
        nutri.SetRadio(aLabel.Units() == TKZVUnits::unMM ? 3.3f : 0.13f);
        nutri.SetInnerRadio(aLabel.Units() == TKZVUnits::unMM ? 0.6f : 0.02f);
        nutri.SetAngle(TKZVAngle::ag90);
        nutri.SetData(TKZVFillType::ftNone, QStringLiteral("{grade"), QString());
        return nutri;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // Colours are stored as blue, green, red, alpha, the little-endian form of 0xAARRGGBB. The
    // colour of A, 2d 86 00 ff, is thus 0xFF00862D, which kJson shows as R 0, G 134, B 45, A 255.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "16000000"                  // itNutriScore
            "01000000"                  // internal ID 1
            "0d" "4e7574726953636f7265303031" // "NutriScore001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "7011010000000000"          // X2 70000
            "409c000000000000"          // Y2 40000
            "01"                        // filled
            "ffffffff"                  // back colour
            "0000"                      // ntStyle1
            "41"                        // grade "A"
            "d0070000"                  // margin 2000
            "00000000"                  // gap 0
            "e8030000"                  // value gap 1000
            "88130000"                  // radius 5000
            "e8030000"                  // inner radius 1000
            "2d8600ff"                  // colour of A
            "00bf5bff"                  // colour of B
            "00c8ffff"                  // colour of C
            "0070feff"                  // colour of D
            "0000ffff"                  // colour of E
            "d1c8bdff"                  // title colour
            "ffffffff"                  // letter colour
            "90ee90ff"                  // chosen letter colour
            "00"                        // field
            "0000"                      // ftNone
            "0b" "4e555452492d53434f5245" // "NUTRI-SCORE"
            "01"                        // title shown
            "0000"                      // title haLeft
            "00");                      // in colour
        // clang-format on
    }
    // Members are matched to Record by meaning, not by position. Margin comes first among the
    // lengths in Record but last here, and the title text precedes its shown flag there but
    // follows it here.
    static constexpr const char* kJson =
        R"({"Type":22,"TypeName":"NutriScore","InID":1,"ID":"NutriScore001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":70,"Y":40}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("NutriType":0,"Value":"A","A-Color":{"R":0,"G":134,"B":45,"A":255},)"
        R"("B-Color":{"R":91,"G":191,"B":0,"A":255},"C-Color":{"R":255,"G":200,"B":0,"A":255},)"
        R"("D-Color":{"R":254,"G":112,"B":0,"A":255},"E-Color":{"R":255,"G":0,"B":0,"A":255},)"
        R"("TitleColor":{"R":189,"G":200,"B":209,"A":255},"CharColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("ValueColor":{"R":144,"G":238,"B":144,"A":255},"Radio":5,"CharRadio":1,"Gap":0,"GapValue":1,"Margin":2,)"
        R"("ShowTitle":true,"Title":"NUTRI-SCORE","TitleAlign":0,"BlackWhite":false,)"
        R"("Data":{"Field":"","FillType":0}})";
};

// Every byte value once.
inline QByteArray AllByteValues() {
    // The function is inline because it is defined in a header, which may be included by several
    // source files of one program.
    QByteArray bytes;
    // The counter is an int because an 8-bit one could never reach 256 and the loop would not end.
    // Values from 128 up may turn negative as char, but the stored bit pattern stays 80 to FF.
    for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
    return bytes;
}

// The plain form has no picture at all: zero pixel sizes and zero picture bytes. The rich form
// embeds a byte stream.
struct ImageContract : TContractOf<TFakeImage, TKZVItemType::itImage, true> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {50000, 30000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& image = static_cast<TFakeImage&>(New(aLabel));
        // The stream starts with a zero byte and includes values above 127, so handling it as a C
        // string or as text would cut or alter it. Its 256 bytes are also one more than a one-byte
        // length could express.
        image.LoadStream(AllByteValues());
        image.SetFrame(TKZVFrame::pfCropCircle);
        image.SetFilter(TKZVImgFilter::ifGrayScale);
        // Padding and radius are chosen by the label's units, 1.5 and 2.5 in millimetres against
        // 0.06 and 0.1 otherwise.
        image.SetPadding(aLabel.Units() == TKZVUnits::unMM ? 1.5f : 0.06f);
        image.SetRadio(aLabel.Units() == TKZVUnits::unMM ? 2.5f : 0.1f);
        image.SetImageAlign(TKZVImgAlign::iaLeftTop);
        image.SetAspectRatio(false);
        image.SetData(TKZVFillType::ftNone, QStringLiteral("[Photo"), QString());
        image.SetAngle(TKZVAngle::ag90);
        // CalcSize runs last, once the stream, frame, padding and angle are set, so it works on
        // the finished item.
        image.CalcSize(0);
        return image;
    }
    // The cast to a reference throws std::bad_cast if the item is of another type, so a mismatch
    // cannot yield a bogus width.
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakeImage&>(aItem).ImgWidth(); }
    // File and field are empty strings, each a single zero length byte, while the picture data
    // ends the record with a four-byte zero.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "10000000"                  // itImage
            "01000000"                  // internal ID 1
            "08" "496d616765303031"     // "Image001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "50c3000000000000"          // X2 50000
            "3075000000000000"          // Y2 30000
            "01"                        // filled
            "ffffffff"                  // back colour
            "0000"                      // itNone
            "0100"                      // iaCenter
            "0000"                      // pfNone
            "00000000"                  // pixel width
            "00000000"                  // pixel height
            "00000000"                  // radius
            "00000000"                  // padding
            "0000"                      // ifNone
            "01"                        // aspect ratio kept
            "01"                        // embedded
            "00"                        // file
            "00"                        // field
            "0000"                      // ftNone
            "00000000");                // no picture bytes
        // clang-format on
    }
    // Img closes the object as an empty string, matching the zero picture bytes in Record. The
    // pixel sizes are plain counts and are not divided by 1000 as lengths are.
    static constexpr const char* kJson =
        R"({"Type":16,"TypeName":"Image","InID":1,"ID":"Image001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":50,"Y":30}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("ImageType":0,"ImageAlign":1,"Frame":0,"ImgWidth":0,"ImgHeight":0,"File":"","Radio":0,"Padding":0,)"
        R"("Filter":0,"AspectRatio":true,"Embeded":true,"Data":{"Field":"","FillType":0},"Img":""})";
};

// Combines three measurements with their names, a number format and two font heights. The
// measurements are floats, while the drawing lengths are scaled integers.
struct PackageContract : TContractOf<TFakePackage, TKZVItemType::itPackage, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {110000, 60000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        // The setters below include names with letters outside ASCII: Länge has five characters
        // but six bytes in UTF-8, so counting characters instead of bytes would give a wrong
        // length. The format contains double quotes, which JSON must escape.
        auto& package = static_cast<TFakePackage&>(New(aLabel));
        package.SetSizeWidth(120.5f);
        package.SetSizeLength(80);
        package.SetSizeHeight(30.25f);
        package.SetStyle(TKZVPackageStyle::psWireFrameDim);
        package.SetFormat(QStringLiteral("0.0 \"cm\""));
        package.SetNameWidth(QStringLiteral("Breite"));
        package.SetNameLength(QStringLiteral("Länge"));
        package.SetNameHeight(QStringLiteral("Höhe"));
        package.SetBoxColor(0xFF102030);
        package.SetFontColor(0x80405060);
        package.SetLineType(TKZLineType::ii22);
        package.SetRadio(aLabel.Units() == TKZVUnits::unMM ? 3.5f : 0.125f);
        package.SetFontHeightSize(3);
        package.SetFontHeightBox(2.25f);
        package.SetFilled(false);
        package.CalcSize(0);
        // CalcSize(0) has already run after the last setter, so the returned item was calculated
        // with its final sizes, format, names and fonts.
        return package;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        // Reads AscSizes through a checked cast, which throws std::bad_cast for any other item
        // type.
        return dynamic_cast<TFakePackage&>(aItem).AscSizes();
    }
    // Width and length are IEEE floats: 00 00 48 42 is 0x42480000, or 1.5625 times 32, which is
    // 50. The font heights are integers in thousandths, so 4000 and 2500 become 4 and 2.5 in
    // kJson.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "1c000000"                  // itPackage
            "01000000"                  // internal ID 1
            "0a" "5061636b616765303031" // "Package001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "b0ad010000000000"          // X2 110000
            "60ea000000000000"          // Y2 60000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000"                  // iiSolid
            "00000000"                  // radius
            "03000000"                  // poSolidDim
            "00004842"                  // width 50.0
            "00002042"                  // length 40.0
            "00000000"                  // height 0.0
            "04" "30206d6d"             // "0 mm"
            "05" "7769647468"           // "width"
            "06" "6c656e676874"         // "lenght"
            "06" "686569676874"         // "height"
            "808080ff"                  // box colour
            "a00f0000"                  // list font height 4000
            "c4090000"                  // box font height 2500
            "000000ff");                // font colour
        // clang-format on
    }
    // Width, Length and Height are the same numbers as the floats in Record, with no division by
    // 1000. Both font heights and the font colour sit inside Font, while BoxColor stays outside
    // it.
    static constexpr const char* kJson =
        R"({"Type":28,"TypeName":"Package","InID":1,"ID":"Package001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":110,"Y":60}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("LineType":0,"Radio":0,"Style":3,"Width":50,"Length":40,"Height":0,"Format":"0 mm",)"
        R"("NameWidth":"width","NameLength":"lenght","NameHeight":"height","BoxColor":{"R":128,"G":128,"B":128,"A":255},)"
        R"("Font":{"FontHeightSize":4,"FontHeightBox":2.5,"FontColor":{"R":0,"G":0,"B":0,"A":255}}})";
};

// Has a value measured against a maximum, plus a text with its own font and a data field with a
// format.
struct LevelContract : TContractOf<TFakeLevel, TKZVItemType::itLevel, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{20000, 20000}, {60000, 60000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& level = static_cast<TFakeLevel&>(New(aLabel));
        level.SetLevelType(TKZVLevelType::ltRadialHorz);
        // The maximum drops from 100 to 80 while the value is still 50, and only then does the
        // value go to 20.5. The value therefore stays below the maximum at every step.
        level.SetMaximum(80);
        level.SetValue(20.5f);
        // The value and this angle both have a half, so storing either as an integer would lose
        // it.
        level.SetAngleGap(45.5f);
        level.SetValueColor(0xFF0000FF);
        level.SetText(QStringLiteral("Tank <1>"));
        level.SetFontName(QStringLiteral("Courier New"));
        level.SetFontHeight(3.5f);
        // Bold and strikeout are switched on while italic and underline stay off, so a flag
        // written into one of those two places is noticed.
        level.SetBold(true);
        level.SetStrikeout(true);
        level.SetFontColor(0x80FF0000);
        // Unlike the other contracts here, this one passes a non-empty third argument, and its
        // Record has a format string between field and fill type.
        level.SetData(TKZVFillType::ftNone, QStringLiteral("?Level"), QStringLiteral("0.0"));
        level.SetAngle(TKZVAngle::ag90);
        level.SetFilled(false);
        return level;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // Value and maximum are floats: 100 is 0x42C80000, written 00 00 c8 42. The font height is an
    // integer in thousandths, 5000 for 5. The four style flags take one byte each.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "17000000"                  // itLevel
            "01000000"                  // internal ID 1
            "08" "4c6576656c303031"     // "Level001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "204e000000000000"          // Y1 20000
            "60ea000000000000"          // X2 60000
            "60ea000000000000"          // Y2 60000
            "01"                        // filled
            "ffffffff"                  // back colour
            "0100"                      // ltFluidVert
            "00d7ffff"                  // value colour
            "00000000"                  // bold, italic, underline, strikeout
            "05" "417269616c"           // "Arial"
            "88130000"                  // font height 5000
            "000000ff"                  // font colour
            "00004842"                  // value 50.0
            "0000c842"                  // maximum 100.0
            "00"                        // text
            "00"                        // field
            "00"                        // format
            "0000"                      // ftNone
            "00000000");                // angle gap 0.0
        // clang-format on
    }
    // Data is a plain string here, with Format and FillType beside it, whereas the rating,
    // Nutri-Score and image JSON nest Field and FillType in a Data object. Code that reads both
    // shapes cannot treat Data alike.
    static constexpr const char* kJson =
        R"({"Type":23,"TypeName":"Level","InID":1,"ID":"Level001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":20},{"X":60,"Y":60}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("LevelType":1,"ValueColor":{"R":255,"G":215,"B":0,"A":255},)"
        R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,"FontHeight":5,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
        R"("Value":50,"Maximum":100,"Text":"","Data":"","Format":"","FillType":0,"AngleGap":0})";
};
