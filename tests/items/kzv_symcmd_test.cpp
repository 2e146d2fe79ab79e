/*
 * Checks library symbols, which are lists of drawing commands, in memory and in their two stored
 * forms. SymbolRecord and kSymbolJson describe the same symbol, so either form can be read and the
 * other one compared with it, while EveryCommand supplies a symbol for full round trips. The
 * remaining tests set or read single commands to pin down units, angle limits, scaling and the
 * clamping of huge numbers, and they damage the binary record to see that reading fails. Commands
 * are numbered from 1, and the casts to their types rely on the order in which they were added.
 */
#include "items/kzv_libsymbol.h"
#include "items/kzv_symshape.h"

#include "core/kzv_basedraw.h"
#include "core/kzv_units.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/json.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace {

// An EReadError passes through to the caller, which the tests with damaged records depend on.
std::unique_ptr<TKZVLibSymbol> ReadSymbol(const QByteArray& aData) {
    TBinaryReader reader(aData);
    return TKZVLibSymbol::Read(reader);
}

// One symbol of three commands, field by field.
QByteArray SymbolRecord() {
    // clang-format off
    return QByteArray::fromHex(
        "0100"                          // record version 1
        "03" "7b417d"                   // GUID "{A}"
        "02" "4345"                     // name "CE"
        "05" "4d61726b73"               // category "Marks"
        "00"                            // note
        "00"                            // not active
        "0000"                          // unMM
        "00"                            // drawn at the drawing's scale
        "00000000"                      // insert X
        "00000000"                      // insert Y
        "0100"                          // one link
        "e8030000" "d0070000"           // link (1000, 2000)
        "03000000"                      // three commands
        "00000000"                      // syPenW
        "5e010000"                      //   350
        "11000000"                      // syPolyline
        "00"                            //   open
        "0300"                          //   three points
        "00000000" "00000000"           //   (0, 0)
        "10270000" "00000000"           //   (10000, 0)
        "10270000" "10270000"           //   (10000, 10000)
        "16000000"                      // sySector
        "8813000000000000"              //   centre X 5000
        "8813000000000000"              //   centre Y 5000
        "d007000000000000"              //   radius 2000
        "0000b442"                      //   start 90
        "00003443");                    //   sweep 180
    // clang-format on
}

// The same symbol as SymbolRecord, so the two must be changed together. Command coordinates are in
// the symbol's unit, 10000 micrometres becoming 10, while the link keeps its 1000 and 2000 as
// stored.
constexpr const char* kSymbolJson =
    R"({"Version":1,"Name":"CE","Category":"Marks","Note":"","ID":"{A}","Units":"mm","InsertX":0,"InsertY":0,)"
    R"("Def":[{"Type":"PenWidth","PenWidth":0.35},{"Type":"Polyline","Polygon":false,"Points":[0,0,10,0,10,10]},)"
    R"({"Type":"Sector","CX":5,"CY":5,"R":2,"Start":90,"Sweep":180}],"Links":[{"X":1000,"Y":2000}]})";

// Parsing and dumping again gives the expected text the same formatting as the output it is
// compared with.
std::string Compact(const char* aJson) { return KZVJson::Dump(KZVJson::Parse(aJson), -1).toStdString(); }

// Every command once, with values other than its defaults.
std::unique_ptr<TKZVLibSymbol> EveryCommand(TKZVUnits aUnit = TKZVUnits::unMM) {
    auto symbol = TKZVLibSymbol::AddSymbol(QStringLiteral("All"), QStringLiteral("Test"), QStringLiteral("Every one"),
                                           aUnit, 1, 2);
    // Three points as X, Y pairs, shared by the polygon, the Bezier and the polyline.
    const std::array<float, 6> points{0, 0, 4, 1, 2, 3};
    symbol->LineWidth(0.35f)
        .Filled(false)
        .RoundCap(true)
        .ScalePen(true)
        .ForeColor(0x80102030)
        .BackColor(0x11223344)
        .LineType(TKZLineType::ii31)
        .FontColor(0xFF00FF00)
        .FontHeight(2.5f)
        .FontName(QStringLiteral("Courier"))
        .FontBold(false)
        .FontItalic(false)
        .FontUnderline(false)
        .Line(-2, -3, 4, 5)
        .Circle(10, 10, 2)
        .Ellipse(3, 4, 2, 1)
        .Rectangle(1, 1, 6, 4, 0.5f)
        .Polygon(points)
        .Arc(0, 0, 10, 10, 20, 0)
        .Text(5, 6, QStringLiteral("Hi <&>"), TKZVHorzAlign::haCenter, TKZVVertAlign::vaBottom, 30)
        .Bezier(points, true)
        .Path(true)
        .Polyline(points)
        .Path(false)
        .Sector(7, 8, 3, 45, 90)
        .LinkPoint(1, 1);
    return symbol;
}

}  // namespace

TEST(KZVSymCommands, SymbolRecordIsWrittenAsTheFixtureSays) {
    const auto symbol = ReadSymbol(SymbolRecord());
    EXPECT_EQ(BinaryOf(*symbol).toHex().toStdString(), SymbolRecord().toHex().toStdString());
    EXPECT_EQ(KZVJson::Dump(symbol->WriteJson(), -1).toStdString(), Compact(kSymbolJson));
    ASSERT_EQ(symbol->ItemsCount(), 3);
    EXPECT_FLOAT_EQ(static_cast<TKZVSymSize*>(symbol->Command(1))->Value(), 0.35f);
    EXPECT_EQ(static_cast<TKZVSymPoints*>(symbol->Command(2))->NumPoints(), 3);
    EXPECT_FLOAT_EQ(static_cast<TKZVSymSector*>(symbol->Command(3))->Start(), 90);

    // The way back: the record made from the JSON must match the fixture byte for byte, GUID and
    // link included.
    TKZVLibSymbol fromJson;
    QString msg;
    ASSERT_TRUE(fromJson.ParseJson(KZVJson::Parse(kSymbolJson), msg)) << msg.toStdString();
    EXPECT_EQ(BinaryOf(fromJson).toHex().toStdString(), SymbolRecord().toHex().toStdString());
}

TEST(KZVSymCommands, EveryCommandRoundTripsInBothForms) {
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH, TKZVUnits::unM}) {
        const auto symbol = EveryCommand(unit);
        // Thirteen settings and twelve drawing calls, Path counted twice; the link point is no
        // command. A new command in EveryCommand changes this number and the count of type names
        // below.
        ASSERT_EQ(symbol->ItemsCount(), 25);
        const auto copy = ReadSymbol(BinaryOf(*symbol));
        EXPECT_EQ(BinaryOf(*copy), BinaryOf(*symbol));
        for (int32_t i = 1; i <= symbol->ItemsCount(); ++i) {
            EXPECT_EQ(copy->Command(i)->SymType(), symbol->Command(i)->SymType()) << i;
            // The copy must hold command objects of its own, not point to those of the first
            // symbol.
            EXPECT_NE(copy->Command(i), symbol->Command(i));
        }

        TKZVLibSymbol parsed;
        QString msg;
        ASSERT_TRUE(parsed.ParseJson(symbol->WriteJson(), msg)) << msg.toStdString();
        EXPECT_EQ(parsed.JsonDef(), symbol->JsonDef());
        // The records hold whole micrometres, so this also shows that no value shifts when it is
        // turned into inches or metres for the JSON and back.
        EXPECT_EQ(BinaryOf(parsed), BinaryOf(*symbol)) << static_cast<int>(unit);
    }
}

TEST(KZVSymCommands, EveryCodeHasItsTypeName) {
    const auto symbol = EveryCommand();
    const TJson def = symbol->WriteJson()["Def"];
    std::set<std::string> names;
    for (const TJson& element : def) names.insert(element["Type"].get<std::string>());
    // The 25 commands give 23 names: Path occurs twice, and a polygon is written as a polyline
    // with its flag set.
    EXPECT_EQ(names.size(), 23u);
}

TEST(KZVSymCommands, PenWidthAndFontHeightAreMicrometres) {
    TKZVLibSymbol symbol;
    // 1.2344 mm is 1234.4 micrometres and is stored as 1234.
    symbol.LineWidth(0.35f).FontHeight(1.2344f);
    EXPECT_EQ(static_cast<TKZVSymSize*>(symbol.Command(1))->BaseValue(), 350);
    EXPECT_EQ(static_cast<TKZVSymSize*>(symbol.Command(2))->BaseValue(), 1234);
    // An exact comparison on purpose: 0.35f widened to double is about 0.34999999, so the number
    // has to be written from the 350 micrometres or rounded first.
    EXPECT_EQ(symbol.WriteJson()["Def"][0]["PenWidth"].get<double>(), 0.35);
}

TEST(KZVSymCommands, AnInchCircleFromJsonStoresMicrometres) {
    TKZVLibSymbol symbol;
    QString msg;
    // The type name is in lower case, and the note and the links are left out; the symbol must
    // parse all the same.
    ASSERT_TRUE(
        symbol.ParseJson(KZVJson::Parse(R"({"Version":1,"Name":"C","Category":"","ID":"{C}","Units":"IN",)"
                                        R"("InsertX":0,"InsertY":0,"Def":[{"Type":"circle","CX":1,"CY":1,"R":0.5}]})"),
                         msg));
    EXPECT_EQ(symbol.Units(), TKZVUnits::unINCH);
    auto& circle = *symbol.Command(1);
    // The flag picks X when false and Y when true. Slot 1 holds the centre, one inch or 25400
    // micrometres each way, and slot 3 the radius, 0.5 x 25400 = 12700.
    EXPECT_EQ(static_cast<TKZVSymShape&>(circle).BaseAt(1, false), 25400);
    EXPECT_EQ(static_cast<TKZVSymShape&>(circle).BaseAt(1, true), 25400);
    EXPECT_EQ(static_cast<TKZVSymShape&>(circle).BaseAt(3, false), 12700);
    EXPECT_FLOAT_EQ(circle.GetPointX(3), 0.5f);
}

TEST(KZVSymCommands, ArcThroughThreePoints) {
    TKZVLibSymbol symbol;
    // The first three points lie on a circle about (10, 0) with radius 10. The arc begins at 180
    // degrees, passes 90 at (10, 10) and ends at 0, hence the sweep of -180. The second three are
    // on one straight line, so no circle exists, and the arc has to report a radius of 0.
    symbol.Arc(0, 0, 10, 10, 20, 0).Arc(0, 0, 5, 5, 10, 10);
    const auto& arc = static_cast<const TKZVSymArc&>(*symbol.Command(1));
    EXPECT_EQ(arc.BaseX(), 10000);
    EXPECT_EQ(arc.BaseY(), 0);
    EXPECT_EQ(arc.BaseRadio(), 10000);
    EXPECT_NEAR(arc.StartAngle(), 180, 1e-9);
    EXPECT_NEAR(arc.SweepAngle(), -180, 1e-9);
    EXPECT_NEAR(arc.EndAngle(), 0, 1e-9);
    EXPECT_FALSE(arc.ClockWise());
    const auto& line = static_cast<const TKZVSymArc&>(*symbol.Command(2));
    EXPECT_EQ(line.BaseX(), 0);
    EXPECT_EQ(line.BaseRadio(), 0);
}

TEST(KZVSymCommands, SectorAndTextAnglesAreClamped) {
    TKZVLibSymbol symbol;
    symbol.Sector(0, 0, 1, 0, 360).Text(0, 0, QString(), TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop, 0);
    auto& sector = static_cast<TKZVSymSector&>(*symbol.Command(1));
    // Moving the start also trims the sweep, as the two together may not exceed a full turn: with
    // the start held at -359, the sweep of 360 shrinks to 360 - 359 = 1.
    sector.SetStart(-400);
    EXPECT_EQ(sector.Start(), -359);
    EXPECT_EQ(sector.Sweep(), 1);
    sector.SetStart(400);
    EXPECT_EQ(sector.Start(), 359);
    sector.SetStart(10);
    sector.SetSweep(-10);
    EXPECT_EQ(sector.Sweep(), 0);
    // The limit follows the start of 10 set above: 360 - 10 = 350.
    sector.SetSweep(400);
    EXPECT_EQ(sector.Sweep(), 350);

    auto& text = static_cast<TKZVSymText&>(*symbol.Command(2));
    // Text angles behave differently from the sector's: one outside 0 to 360 becomes 0 instead of
    // the nearest limit, and 360 itself is kept.
    text.SetAngle(361);
    EXPECT_EQ(text.Angle(), 0);
    text.SetAngle(360);
    EXPECT_EQ(text.Angle(), 360);
    text.SetAngle(-1);
    EXPECT_EQ(text.Angle(), 0);
}

// Read as the setters keep them: the sweep follows the start.
TEST(KZVSymCommands, RecordsKeepAnglesInTheSettersRanges) {
    TKZVLibSymbol symbol;
    QString msg;
    ASSERT_TRUE(
        symbol.ParseJson(KZVJson::Parse(R"({"Version":1,"Name":"S","Category":"","ID":"{S}","Units":"mm",)"
                                        R"("InsertX":0,"InsertY":0,)"
                                        R"("Def":[{"Type":"Sector","CX":0,"CY":0,"R":1,"Start":-500,"Sweep":720}]})"),
                         msg));
    // The sweep of 720 is held against the clamped start, not the -500 in the text, which leaves
    // 360 - 359 = 1.
    const auto& sector = static_cast<const TKZVSymSector&>(*symbol.Command(1));
    EXPECT_EQ(sector.Start(), -359);
    EXPECT_EQ(sector.Sweep(), 1);
}

TEST(KZVSymCommands, TransformsFollowTheDrawingScaleExceptAtTrueSize) {
    TKZVBaseDraw draw;
    draw.SetDrawScale(2);
    // 254 dots per inch are 10 per millimetre and 127 are 5, so the point (10, 20) lands on 100 in
    // both directions before scaling. Different values for X and Y would expose a mix-up of the
    // axes.
    draw.SetDpix(254);
    draw.SetDpiy(127);
    for (bool trueSize : {false, true}) {
        TKZVLibSymbol symbol;
        symbol.SetNotDrawScale(trueSize);
        symbol.Text(10, 20, QStringLiteral("t"), TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop, 0).Ellipse(10, 20, 4, 2);
        // Positions are divided by the drawing scale, so at scale 2 the 100 dots become 50; a
        // symbol marked as not following the scale keeps 100.
        const float scale = trueSize ? 1.0f : 2.0f;
        for (int32_t i = 1; i <= 2; ++i) {
            const TKZVSymCmd& c = *symbol.Command(i);
            EXPECT_FLOAT_EQ(c.PointMMX(1, draw), 10 / scale) << i;
            EXPECT_FLOAT_EQ(c.PointMMY(1, draw), 20 / scale) << i;
            EXPECT_FLOAT_EQ(c.DrawX(1, draw), 100 / scale) << i;
            EXPECT_FLOAT_EQ(c.DrawY(1, draw), 100 / scale) << i;
        }
        // Slot 3 of the ellipse holds its radii, which have to shrink along with the centre.
        EXPECT_FLOAT_EQ(symbol.Command(2)->PointMMY(3, draw), 2 / scale);
    }
}

TEST(KZVSymCommands, AnUnknownCommandCodeFailsTheRead) {
    QByteArray data = SymbolRecord();
    const qsizetype sector = data.indexOf(QByteArray::fromHex("16000000"));
    // The replacement has the same length, so the rest of the record stays in place and the code
    // alone can cause the failure.
    data.replace(sector, 4, QByteArray::fromHex("17000000"));
    EXPECT_THROW(ReadSymbol(data), EReadError);
}

TEST(KZVSymCommands, DamagedCountsFailTheRead) {
    const QByteArray good = SymbolRecord();
    // Each search includes the bytes after the count, since 0100 alone would already match the
    // record version at the front. The last search ends on the polyline's open flag, so its point
    // count starts one byte later.
    const qsizetype links = good.indexOf(QByteArray::fromHex("0100e8030000"));
    const qsizetype commands = good.indexOf(QByteArray::fromHex("0300000000000000"));
    const qsizetype points = good.indexOf(QByteArray::fromHex("1100000000")) + 4;
    struct Case {
        qsizetype at;
        const char* bytes;
    };
    // All bits set reads as -1 in a signed count, and ff7f or ffffff7f is the largest positive
    // one. Both must end in EReadError; running out of memory or any other exception fails the
    // test.
    for (const Case& c : {Case{links, "ffff"}, Case{links, "ff7f"}, Case{commands, "ffffffff"},
                          Case{commands, "ffffff7f"}, Case{points + 1, "ffff"}, Case{points + 1, "ff7f"}}) {
        QByteArray bad = good;
        const QByteArray bytes = QByteArray::fromHex(c.bytes);
        bad.replace(c.at, bytes.size(), bytes);
        EXPECT_THROW(ReadSymbol(bad), EReadError) << c.at << " " << c.bytes;
    }
    // Without its last byte the record ends inside the sector's sweep.
    EXPECT_THROW(ReadSymbol(good.left(good.size() - 1)), EReadError);
}

TEST(KZVSymCommands, ColourRule) {
    struct Case {
        const char* json;
        bool ok;
        TAlphaColor color;
    };
    // A missing A means opaque. Three components placed beside the type instead of inside Color
    // are accepted but give opaque black, while two are refused.
    const Case cases[] = {
        {R"({"Type":"ForeColor","Color":{"R":1,"G":2,"B":3}})", true, 0xFF010203},
        {R"({"Type":"ForeColor","Color":{"R":1,"G":2,"B":3,"A":4}})", true, 0x04010203},
        {R"({"Type":"ForeColor","R":1,"G":2,"B":3})", true, 0xFF000000},
        {R"({"Type":"ForeColor","R":1,"G":2})", false, 0},
    };
    for (const Case& c : cases) {
        TKZVLibSymbol symbol;
        TKZVSymColor color(symbol, TKZVSymEle::syFColor);
        EXPECT_EQ(color.ReadJson(KZVJson::Parse(c.json)), c.ok) << c.json;
        if (c.ok) {
            EXPECT_EQ(color.Color(), c.color) << c.json;
        }
    }
}

TEST(KZVSymCommands, HugeCoordinatesStayInsideTheDrawing) {
    TKZVLibSymbol symbol;
    QString msg;
    ASSERT_TRUE(
        symbol.ParseJson(KZVJson::Parse(R"({"Version":1,"Name":"H","Category":"","ID":"{H}","Units":"yd",)"
                                        R"("InsertX":1e300,"InsertY":0,"Def":[{"Type":"Polyline","Polygon":false,)"
                                        R"("Points":[1e300,-1e300]},{"Type":"Line","X1":1e30,"Y1":0,"X2":0,"Y2":0}]})"),
                         msg))
        << msg.toStdString();
    // The two storage widths have different limits: the insertion point and the polyline stop at
    // the ends of the 32-bit range, the line at KZVMaxCoord.
    EXPECT_EQ(symbol.BInsertX(), std::numeric_limits<int32_t>::max());
    // The getter answers in yards, so the expected limit is converted the same way before
    // comparing.
    EXPECT_EQ(symbol.Command(1)->GetPointX(1), KZVBaseToUnit(TKZVUnits::unYd, std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(symbol.Command(1)->GetPointY(1), KZVBaseToUnit(TKZVUnits::unYd, std::numeric_limits<int32_t>::min()));
    const auto& line = static_cast<const TKZVSymShape&>(*symbol.Command(2));
    EXPECT_EQ(line.BaseAt(1, false), KZVMaxCoord);
    symbol.CalcBounds();
    EXPECT_EQ(symbol.BRight(), KZVMaxCoord);
}
