/*
 * Checks a library symbol from its creation through its JSON and binary forms to its bounds and
 * copies. Drawing calls append commands to the symbol and can be chained; coordinates are given in
 * the symbol's unit, while bounds and insert point come back in micrometres. Most tests compare
 * whole binary records, which shows at once whether two symbols agree or whether a failed call
 * changed something. Commands, like symbols, are counted from 1.
 */
#include "items/kzv_libsymbol.h"

#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/json.h"
#include "tests/core/record_helpers.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// Expected box in micrometres, with the origin shift in TX and TY. The shift follows the left or
// top edge when that is negative and is 0 otherwise.
struct TBounds {
    int64_t Left, Top, Right, Bottom;
    int32_t TX, TY;
};

void ExpectBounds(const TKZVLibSymbol& aSymbol, const TBounds& aExpected) {
    EXPECT_EQ(aSymbol.BLeft(), aExpected.Left);
    EXPECT_EQ(aSymbol.BTop(), aExpected.Top);
    EXPECT_EQ(aSymbol.BRight(), aExpected.Right);
    EXPECT_EQ(aSymbol.BBottom(), aExpected.Bottom);
    EXPECT_EQ(aSymbol.BTX(), aExpected.TX);
    EXPECT_EQ(aSymbol.BTY(), aExpected.TY);
}

// A complete definition up to its command list; a test appends the list and the closing brace.
constexpr const char* kHead =
    R"({"Version":1,"Name":"S","Category":"C","ID":"{S}","Units":"mm","InsertX":0,"InsertY":0,"Def":)";

}  // namespace

TEST(KZVLibSymbol, AddSymbolGivesANewGuidAndTheInsertPointInItsUnit) {
    // The blank and the tab around the name are there to be trimmed.
    const auto a = TKZVLibSymbol::AddSymbol(QStringLiteral(" CE\t"), QStringLiteral("Marks"), QStringLiteral("n"),
                                            TKZVUnits::unINCH, 1, 0.5f);
    const auto b = TKZVLibSymbol::AddSymbol(QStringLiteral("CE"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(a->Guid()).hasMatch()) << a->Guid().toStdString();
    EXPECT_NE(a->Guid(), b->Guid());
    EXPECT_EQ(a->Name(), QStringLiteral("CE"));
    // One inch is 25400 micrometres, so the insert point 1 and 0.5 becomes 25400 and 12700.
    EXPECT_EQ(a->BInsertX(), 25400);
    EXPECT_EQ(a->BInsertY(), 12700);
    EXPECT_EQ(a->ItemsCount(), 0);
    // A value outside the unit enumeration is refused with an exception, not replaced by a
    // default.
    EXPECT_THROW(TKZVLibSymbol::AddSymbol(QStringLiteral("x"), QString(), QString(), static_cast<TKZVUnits>(7), 0, 0),
                 Exception);
}

TEST(KZVLibSymbol, DefinitionsRoundTripAsText) {
    auto note = TKZVLibSymbol::AddSymbol(QStringLiteral("Noted"), QStringLiteral("Signs"),
                                         QStringLiteral("Keep \"this\""), TKZVUnits::unMM, 1.5f, 2);
    note->Line(0, 0, 1, 1).LinkPoint(0.5f, 0.25f);
    auto rounded = TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    rounded->Rectangle(1, 2, 11, 7, 1.25f);
    // These inch values do not fall on whole micrometres: 0.0123 inch is 312.42. They show whether
    // converting back and forth makes the numbers drift.
    auto inch = TKZVLibSymbol::AddSymbol(QStringLiteral("Inch"), QString(), QString(), TKZVUnits::unINCH, 0.001f, 0);
    const std::array<float, 4> points{0.0123f, 1, 2.5f, 0.3333f};
    inch->Circle(1, 1, 0.5f).Polyline(points);
    auto metre = TKZVLibSymbol::AddSymbol(QStringLiteral("Metre"), QString(), QString(), TKZVUnits::unM, 0, 0);
    metre->Line(0.0004f, 0.0012f, 0.5f, 0.25f);

    for (const auto* symbol : {note.get(), rounded.get(), inch.get(), metre.get()}) {
        const QString first = symbol->JsonDef();
        TKZVLibSymbol parsed;
        QString msg;
        ASSERT_TRUE(parsed.ParseJson(KZVJson::Parse(first.toUtf8()), msg)) << msg.toStdString();
        EXPECT_EQ(parsed.JsonDef(), first);
        // Equal text alone could hide a difference that rounding in the JSON covers up, so the
        // binary records are compared as well.
        EXPECT_EQ(BinaryOf(parsed), BinaryOf(*symbol)) << first.toStdString();
    }
    EXPECT_EQ(note->WriteJson()["Note"].get<std::string>(), "Keep \"this\"");
    // The dump is compact and keeps the member order, so the spelling of the radius member,
    // "Radio", is fixed here too.
    const TJson rect = rounded->WriteJson()["Def"][0];
    EXPECT_EQ(KZVJson::Dump(rect, -1).toStdString(),
              R"({"Type":"Rectangle","X1":1,"Y1":2,"X2":11,"Y2":7,"Radio":1.25})");
    // 0.4 mm in metres keeps its micrometre.
    EXPECT_EQ(metre->WriteJson()["Def"][0]["X1"].get<double>(), 0.0004);
}

TEST(KZVLibSymbol, ARectangleWithoutRadiusReadsRadiusZero) {
    TKZVLibSymbol symbol;
    QString msg;
    ASSERT_TRUE(symbol.ParseJson(
        KZVJson::Parse(QByteArray(kHead) + R"([{"Type":"rectangle","X1":1,"Y1":2,"X2":3,"Y2":4}]})"), msg));
    // The third point of a rectangle command holds the corner radius in X. The type is written in
    // lower case in the JSON and is still recognised.
    EXPECT_EQ(symbol.Command(1)->GetPointX(3), 0);
}

TEST(KZVLibSymbol, FailingDefinitionsSayWhyAndLeaveTheSymbolUnchanged) {
    struct Case {
        std::string json;
        const char* message;
    };
    const std::string head = kHead;
    // The first eight cases each leave out one required property of the symbol. The others have a
    // complete head and fail inside the command list, where the message names the element type.
    const Case cases[] = {
        {R"({"Name":"S","Category":"C","ID":"{S}","Units":"mm","InsertX":0,"InsertY":0,"Def":[]})",
         "Version property not defined"},
        {R"({"Version":1,"Category":"C","ID":"{S}","Units":"mm","InsertX":0,"InsertY":0,"Def":[]})",
         "Name property not defined"},
        {R"({"Version":1,"Name":"S","ID":"{S}","Units":"mm","InsertX":0,"InsertY":0,"Def":[]})",
         "Category property not defined"},
        {R"({"Version":1,"Name":"S","Category":"C","Units":"mm","InsertX":0,"InsertY":0,"Def":[]})",
         "ID property not defined"},
        {R"({"Version":1,"Name":"S","Category":"C","ID":"{S}","InsertX":0,"InsertY":0,"Def":[]})",
         "Units property not defined"},
        {R"({"Version":1,"Name":"S","Category":"C","ID":"{S}","Units":"mm","InsertY":0,"Def":[]})",
         "InsertX property not defined"},
        {R"({"Version":1,"Name":"S","Category":"C","ID":"{S}","Units":"mm","InsertX":0,"Def":[]})",
         "InsertY property not defined"},
        {R"({"Version":1,"Name":"S","Category":"C","ID":"{S}","Units":"mm","InsertX":0,"InsertY":0})",
         "Def list not defined"},
        {head + R"([{"Type":"Line","X1":0,"Y1":0,"X2":1,"Y2":1},{"X1":0}]})", "Type property not defined"},
        {head + R"([{"Type":"PenWidth"}]})", "PenWidth element wrong defined"},
        {head + R"([{"Type":"LineType"}]})", "LineType element wrong defined"},
        {head + R"([{"Type":"Fill"}]})", "Fill element wrong defined"},
        {head + R"([{"Type":"ForeColor","R":1}]})", "ForeColor element wrong defined"},
        {head + R"([{"Type":"FillColor"}]})", "FillColor element wrong defined"},
        {head + R"([{"Type":"FontName"}]})", "FontName element wrong defined"},
        {head + R"([{"Type":"FontColor"}]})", "FontColor element wrong defined"},
        {head + R"([{"Type":"FontHeight"}]})", "FontHeight element wrong defined"},
        {head + R"([{"Type":"Bold"}]})", "Bold element wrong defined"},
        {head + R"([{"Type":"Italic"}]})", "Italic element wrong defined"},
        {head + R"([{"Type":"Underline"}]})", "Underline element wrong defined"},
        {head + R"([{"Type":"Line","X1":0,"Y1":0,"X2":1}]})", "Line element wrong defined"},
        {head + R"([{"Type":"Rectangle","X1":0,"Y1":0,"Y2":1}]})", "Rectangle element wrong defined"},
        {head + R"([{"Type":"Polyline","Polygon":false,"Points":[0,1,2]}]})", "Polyline element wrong defined"},
        {head + R"([{"Type":"Circle","CX":0,"CY":0}]})", "Circle element wrong defined"},
        {head + R"([{"Type":"Bezier","Points":[0,1]}]})", "Bezier element wrong defined"},
        {head + R"([{"Type":"Arc","X1":0,"Y1":0,"X2":1,"Y2":1,"X3":2}]})", "Arc element wrong defined"},
        {head + R"([{"Type":"Text","X1":0,"Y1":0,"Angle":0,"Text":"","AlignHorz":0}]})", "Text element wrong defined"},
        {head + R"([{"Type":"Sector","CX":0,"CY":0,"R":1,"Start":0}]})", "Sector element wrong defined"},
        {head + R"([{"Type":"Ellipse","CX":0,"CY":0,"RX":1}]})", "Ellipse element wrong defined"},
        {head + R"([{"Type":"RoundCap"}]})", "RoundCap element wrong defined"},
        {head + R"([{"Type":"ScalePen"}]})", "ScalePen element wrong defined"},
        {head + R"([{"Type":"Path"}]})", "Path element wrong defined"},
    };
    // The symbol starts with a note, a unit, an insert point and commands of its own, so that
    // clearing or overwriting any of them would show in its record.
    auto symbol = TKZVLibSymbol::AddSymbol(QStringLiteral("Kept"), QStringLiteral("K"), QStringLiteral("note"),
                                           TKZVUnits::unCM, 1, 1);
    symbol->Circle(1, 1, 1).LinkPoint(2, 2);
    const QByteArray before = BinaryOf(*symbol);
    for (const Case& c : cases) {
        QString msg;
        // The same symbol goes through all the cases, one after another, and must match its first
        // record after each of them.
        EXPECT_FALSE(symbol->ParseJson(KZVJson::Parse(QByteArray::fromStdString(c.json)), msg)) << c.json;
        EXPECT_EQ(msg.toStdString(), c.message) << c.json;
        EXPECT_EQ(BinaryOf(*symbol), before) << c.json;
    }
}

TEST(KZVLibSymbol, UnknownTypesAreSkippedAndUnitsReadInAnyCase) {
    struct Case {
        const char* units;
        TKZVUnits unit;
    };
    // "km" is no known unit and reads as millimetres without an error; the other two show that
    // letter case does not matter.
    for (const Case& c : {Case{"IN", TKZVUnits::unINCH}, Case{"km", TKZVUnits::unMM}, Case{"Yd", TKZVUnits::unYd}}) {
        TKZVLibSymbol symbol;
        QString msg;
        const std::string json = std::string(R"({"Version":1,"Name":"S","Category":"","ID":"{S}","Units":")") +
                                 c.units +
                                 R"(","InsertX":0,"InsertY":0,"Def":[{"Type":"Star"},{"Type":"FILL","Fill":false}]})";
        ASSERT_TRUE(symbol.ParseJson(KZVJson::Parse(QByteArray::fromStdString(json)), msg)) << json;
        EXPECT_EQ(symbol.Units(), c.unit) << c.units;
        // "Star" is dropped without failing the definition, and "FILL" is accepted as the fill
        // command, which leaves one command.
        ASSERT_EQ(symbol.ItemsCount(), 1);
        EXPECT_EQ(symbol.Command(1)->SymType(), TKZVSymEle::syFill);
    }
}

TEST(KZVLibSymbol, BoundsAndOrigin) {
    struct Case {
        const char* name;
        void (*build)(TKZVLibSymbol&);
        TBounds bounds;
    };
    const Case cases[] = {
        {"line", [](TKZVLibSymbol& s) { s.Line(-2, -3, 4, 5); }, {-2000, -3000, 4000, 5000, -2000, -3000}},
        {"circle", [](TKZVLibSymbol& s) { s.Circle(10, 10, 2); }, {8000, 8000, 12000, 12000, 0, 0}},
        {"sector", [](TKZVLibSymbol& s) { s.Sector(10, 10, 2, 0, 90); }, {8000, 8000, 12000, 12000, 0, 0}},
        {"corner at -1 um",
         [](TKZVLibSymbol& s) { s.Line(-0.001f, -0.001f, 3, 4).Line(1, 1, 2, 2); },
         {-1, -1, 3000, 4000, -1, -1}},
        {"arc", [](TKZVLibSymbol& s) { s.Arc(0, 0, 10, 10, 20, 0); }, {0, 0, 20000, 10000, 0, 0}},
        {"text and ellipse",
         [](TKZVLibSymbol& s) {
             // The text counts with its anchor only, not with its width. Right is its X of 30 and
             // top its Y of 1, while the ellipse gives left 5 - 4 = 1 and bottom 5 + 2 = 7.
             s.Text(30, 1, QStringLiteral("long text"), TKZVHorzAlign::haLeft, TKZVVertAlign::vaTop, 0)
                 .Ellipse(5, 5, 4, 2);
         },
         {1000, 1000, 30000, 7000, 0, 0}},
        {"style only", [](TKZVLibSymbol& s) { s.LineWidth(1).Path(true).Path(false); }, {-1, -1, -1, -1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKZVLibSymbol symbol;
        c.build(symbol);
        // The bounds come first, because the origin shift is derived from them.
        symbol.CalcBounds();
        symbol.CalcOrigin();
        ExpectBounds(symbol, c.bounds);
        // A right edge of -1 stands for a symbol without any shape. Left and top cannot serve for
        // this: the corner case has a real edge at -1.
        EXPECT_EQ(symbol.HasBounds(), c.bounds.Right != -1);
    }
}

TEST(KZVLibSymbol, OpenPathsTakeOnlyPathShapes) {
    TKZVLibSymbol symbol;
    const std::array<float, 3> odd{1, 2, 3};
    // While a path is open, a second opening, the circle, the line width and the polygon are
    // dropped. The polygon has an odd number of values and still raises nothing, so it is refused
    // before its points are counted.
    symbol.Path(true).Path(true).Circle(1, 1, 1).LineWidth(2).Polygon(odd).Line(0, 0, 1, 1).Polyline({0, 0, 1, 1});
    EXPECT_TRUE(symbol.PathOpen());
    // Closing is not filtered the way opening is: both calls are recorded, which gives the two
    // path commands at the end.
    symbol.Path(false).Path(false);
    EXPECT_FALSE(symbol.PathOpen());
    ASSERT_EQ(symbol.ItemsCount(), 5);
    const TKZVSymEle expected[] = {TKZVSymEle::syPath, TKZVSymEle::syLine, TKZVSymEle::syPolyline, TKZVSymEle::syPath,
                                   TKZVSymEle::syPath};
    for (int32_t i = 1; i <= 5; ++i) EXPECT_EQ(symbol.Command(i)->SymType(), expected[i - 1]) << i;
}

TEST(KZVLibSymbol, AnOddCountRaisesAndAppendsNothing) {
    TKZVLibSymbol symbol;
    const std::array<float, 3> odd{1, 2, 3};
    try {
        symbol.Polyline(odd);
        // Reached only when no exception came; it fails the test and leaves it.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Need even number of values"));
    }
    EXPECT_THROW(symbol.Polygon(odd), Exception);
    EXPECT_THROW(symbol.Bezier(odd, false), Exception);
    // The count is checked before a command is added, so none of the three calls leaves a partial
    // one behind.
    EXPECT_EQ(symbol.ItemsCount(), 0);
}

TEST(KZVLibSymbol, ACloneIsEqualWithCommandsOfItsOwn) {
    auto symbol =
        TKZVLibSymbol::AddSymbol(QStringLiteral("C"), QStringLiteral("K"), QStringLiteral("N"), TKZVUnits::unCM, 1, 2);
    // Both flags are switched from the outset so that the copy is made from a symbol that is not
    // in its default state.
    symbol->SetActive(true);
    symbol->SetNotDrawScale(true);
    symbol->Line(-1, -1, 2, 2).LinkPoint(1, 1);
    const auto clone = symbol->Clone();
    EXPECT_EQ(BinaryOf(*clone), BinaryOf(*symbol));
    EXPECT_EQ(clone->Guid(), symbol->Guid());
    EXPECT_NE(clone->GetItem(1), symbol->GetItem(1));
    // A copied command must refer to the new symbol; one still pointing to the source would dangle
    // once the source is destroyed.
    EXPECT_EQ(&clone->GetItem(1)->Owner(), clone.get());
    // The symbol's unit is the centimetre, so -1 becomes -10000 micrometres, and the negative left
    // edge is also the origin shift.
    EXPECT_EQ(clone->BLeft(), -10000);
    EXPECT_EQ(clone->BTX(), -10000);
}

// A name read from a binary record is kept as it is, and the JSON read trims
// it: the JSON the symbol then writes reads back to the same JSON, and a binary
// record written from either read reads back to its bytes.
TEST(KZVLibSymbol, ANameReadFromABinaryRecordWritesJsonThatReadsBackToItsBytes) {
    struct Case {
        const char* Name;
        QString Stored;
        QString Trimmed;
    };
    const Case cases[] = {
        {"a control character after it", QStringLiteral(" Bo\x01"), QStringLiteral("Bo")},
        {"trailing NULs", QString::fromUtf16(u"Bo\0\0", 4), QStringLiteral("Bo")},
        {"blanks and a tab", QStringLiteral("\tBox \n"), QStringLiteral("Box")},
        {"a name as SetName keeps it", QStringLiteral("Box"), QStringLiteral("Box")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto source =
            TKZVLibSymbol::AddSymbol(QStringLiteral("Name"), QStringLiteral("Marks"), QString(), TKZVUnits::unMM, 0, 0);
        source->Rectangle(0, 0, 10, 10);
        // The record with the stored name in place of the one SetName gave.
        QByteArray record = BinaryOf(*source);
        TBinaryWriter name;
        name.WriteString(c.Stored);
        // The name is stored as a length byte and its characters, so the search for 04 and "Name"
        // finds the whole field of five bytes.
        const qsizetype at = record.indexOf(QByteArray("\x04Name"));
        ASSERT_GE(at, 0);
        // The new field may be shorter or longer than five bytes; it brings its own length, so the
        // rest of the record stays readable.
        record.replace(at, 5, name.Data());
        TKZVLibSymbol binary;
        TBinaryReader reader(record);
        binary.ReadData(reader);
        ASSERT_EQ(binary.Name(), c.Stored) << "a binary record's name is read as it is";
        EXPECT_EQ(BinaryOf(binary), record);

        // This JSON already has to contain the trimmed name, since the symbol parsed from it holds
        // the trimmed form and must write the same text again.
        const QByteArray json = KZVJson::Dump(binary.WriteJson(), -1);
        TKZVLibSymbol fromJson;
        QString msg;
        ASSERT_TRUE(fromJson.ParseJson(KZVJson::Parse(json), msg)) << msg.toStdString();
        EXPECT_EQ(fromJson.Name(), c.Trimmed) << "a JSON name is read through SetName";
        EXPECT_EQ(KZVJson::Dump(fromJson.WriteJson(), -1).toStdString(), json.toStdString()) << "the JSON read back";
        // Closes the circle: the symbol that came through JSON is written as a binary record, read
        // and written once more without a change.
        TKZVLibSymbol again;
        TBinaryReader fromJsonRecord(BinaryOf(fromJson));
        again.ReadData(fromJsonRecord);
        EXPECT_EQ(BinaryOf(again), BinaryOf(fromJson));
    }
}
