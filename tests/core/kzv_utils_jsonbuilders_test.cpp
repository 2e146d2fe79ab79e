/*
 * Checks the JSON rows that the AddProp builders write for an inspector. Named scenarios run the
 * builders on an empty array, and Rows does so under a chosen KZVInspectorDPI, the global that the
 * tests set for the builders. One test compares each scenario at 0 and 120 DPI with its own rows
 * at 96 DPI; three others look scenarios up by name and compare row counts and chosen cells with
 * tables written out by hand. The last test drives the builders directly to follow a border row
 * through several calls. Scenario names tie the tables together, so a renamed one must change in
 * each table that uses it.
 */
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

using namespace TJSONUtils;

namespace {

using enum TKZVInsTypeBase;
using enum TKZVUnits;

// Builds the rows of one or more calls into an empty array.
struct Scenario {
    const char* name;
    // A plain function pointer, so the lambdas in the tables cannot capture and each body fixes
    // its own arguments. The same scenario can then be built again at another resolution and
    // compared cell by cell.
    void (*build)(TJson& jA);
};

// Where the tests below spell out rows of this group, they are of kind 1 with a type from
// TKZVInsTypeBase. Scenarios that no expected row names, such as FontScaleX, still take part in
// the resolution test.
const Scenario kGeneral[] = {
    {"ID", [](TJson& jA) { AddPropID(jA, QStringLiteral("Box \"1\"")); }},
    {"Layer", [](TJson& jA) { AddPropLayer(jA, 2); }},
    {"FontNoSecondSize",
     [](TJson& jA) {
         // The zeros among the trailing position arguments leave editors out: the third one drops
         // the second size, the last one drops Underline although true is passed for it. The
         // colour is then expected in cell 2 instead of the cell 5 it has in FontInterline.
         AddPropFont(jA, QStringLiteral("Arial"), 3.5f, 1, 0xFF000000, true, false, true, 1, 2, 0, 4, 5, 6, 0);
     }},
    {"FontScaleX",
     [](TJson& jA) {
         AddPropFont(jA, QStringLiteral("Arial"), 3.5f, 1.25f, 0xFF102030, false, true, true, 1, 2, 2, 4, 5, 6, 7);
     }},
    {"FontInterline",
     [](TJson& jA) {
         // With all seven positions given, row 0 holds height, interline and colour at positions
         // 2, 3 and 4, and row 1 holds the font name at 1 and the three flags at 5, 6 and 7.
         AddPropFont(jA, QStringLiteral("Arial"), 3.5f, 1.5f, 0x80102030, false, false, false, 1, 2, 3, 4, 5, 6, 7);
     }},
    {"Point",
     [](TJson& jA) {
         AddPropPoint(jA, 10.5f, 20.25f, 1, 2, 1, 0, 0, 100000, 50000, QStringLiteral("X1"), QStringLiteral("Y1"),
                      iyTwoPoint, unMM, false);
     }},
    {"WidthHeight", [](TJson& jA) { AddPropWidthHeight(jA, 2, 1.5f, 100, 0, 0, 1000000, 2000000, unM); }},
    {"Back", [](TJson& jA) { AddPropBack(jA, 0x80FF0000, true, 1, 2, 3); }},
    {"BackBarcode", [](TJson& jA) { AddPropBackBarcode(jA, 0xFF000000, 0xFFFFFFFF, false); }},
    {"Border", [](TJson& jA) { AddPropBorder(jA, 0.4f, 0xFF000000); }},
    {"AngleAlone",
     [](TJson& jA) { AddPropAngle(jA, TKZVAngle::ag90, QString(), false, false, TKZVNutriType::ntStyle1); }},
    {"AngleText",
     [](TJson& jA) { AddPropAngle(jA, TKZVAngle::ag180, QStringLiteral("t"), true, false, TKZVNutriType::ntStyle1); }},
    {"AngleNutriStyle",
     [](TJson& jA) { AddPropAngle(jA, TKZVAngle::ag270, QString(), false, true, TKZVNutriType::ntStyle2); }},
    {"AngleDataAngle", [](TJson& jA) { AddPropAngleData(jA, TKZVAngle::ag90, QStringLiteral("~F"), true, false); }},
    {"AngleDataData", [](TJson& jA) { AddPropAngleData(jA, TKZVAngle::ag90, QStringLiteral("~F"), false, true); }},
    {"AngleDataBoth", [](TJson& jA) { AddPropAngleData(jA, TKZVAngle::ag90, QStringLiteral("~F"), true, true); }},
    {"AngleDataNone", [](TJson& jA) { AddPropAngleData(jA, TKZVAngle::ag90, QStringLiteral("~F"), false, false); }},
    {"Data",
     [](TJson& jA) {
         AddPropData(jA, QStringLiteral("@Count"), QStringLiteral("000"), TKZListProp::lpFieldNum, 3, 4);
     }},
    {"DataNutri", [](TJson& jA) { AddPropDataNutri(jA, QStringLiteral("{score"), 1, 2, 4); }},
    {"Radios", [](TJson& jA) { AddPropRadios(jA, 1.5f, 2.5f, 10000, 20000, 3, 4, 1, unINCH); }},
    {"RadioAngle", [](TJson& jA) { AddPropRadioAngle(jA, 5, 1, 50, 0.5f, TKZVAngle::ag0); }},
    {"Center", [](TJson& jA) { AddPropCenter(jA, 10, 20, 300000, 400000, 7, 8, 20, unDM); }},
    {"Memo", [](TJson& jA) { AddPropMemo(jA, QStringLiteral("Caption"), QStringLiteral("a\nb"), 9); }},
    {"Padding", [](TJson& jA) { AddPropPadding(jA, 1, 0.5f); }},
    {"AlignHV", [](TJson& jA) { AddPropAlignHV(jA, TKZVHorzAlign::haRight, TKZVVertAlign::vaBottom, 3); }},
    {"Size", [](TJson& jA) { AddPropSize(jA, 2, 3, 5, 6); }},
};

// The values must stay equal to the border editors listed in the merge test, which expects a pen
// width of 0.5 and the colour 0xFF0000FF.
void Border(TJson& jA) { AddPropBorder(jA, 0.5f, 0xFF0000FF); }

// aBorder decides whether the gap of 1.5 goes into a border row already in jA. The other editors
// take three rows of their own, so a border followed by a rank gives 1 + 3 = 4 rows whichever way
// the flag is set.
void Rank(TJson& jA, bool aBorder) {
    AddPropRank(jA, 0x40FFFF00, true, 5, 2, TKZVRankType::rtStar, TKZVRankPos::rpVertLeft, QStringLiteral("~Stars"),
                aBorder, 1.5f);
}

// With aAdd false, a point row already present takes over the new aX and aY; with true, the call
// appends a row. Different coordinates per call show which of the two happened.
void Point(TJson& jA, float aX, float aY, bool aAdd) {
    AddPropPoint(jA, aX, aY, 1, 2, 1, 0, 0, 100000, 100000, QStringLiteral("X"), QStringLiteral("Y"), iyPoint, unMM,
                 aAdd);
}

// Rows that several selected items share or extend.
const Scenario kMerge[] = {
    {"LineWithoutBorder", [](TJson& jA) { AddPropLine(jA, TKZLineType::ii21, 3); }},
    {"BorderLine",
     [](TJson& jA) {
         // The border row has to exist first: AddPropLine extends that row and creates none, which
         // LineWithoutBorder pins with a count of zero.
         Border(jA);
         AddPropLine(jA, TKZLineType::ii21, 3);
     }},
    {"BorderLineLine",
     [](TJson& jA) {
         Border(jA);
         AddPropLine(jA, TKZLineType::ii21, 3);
         // The second line type does not replace the first: the expected row still shows ii21 and
         // has three editors.
         AddPropLine(jA, TKZLineType::ii44, 3);
     }},
    {"BorderRank",
     [](TJson& jA) {
         Border(jA);
         Rank(jA, true);
     }},
    {"BorderRankWithoutBorderFlag",
     [](TJson& jA) {
         Border(jA);
         // Without the flag the border row keeps its two editors, although its third cell is free.
         Rank(jA, false);
     }},
    {"RankWithoutBorderRow", [](TJson& jA) { Rank(jA, true); }},
    {"BorderLineRank",
     [](TJson& jA) {
         Border(jA);
         AddPropLine(jA, TKZLineType::ii31, 3);
         Rank(jA, true);
     }},
    {"BorderRadioRadio",
     [](TJson& jA) {
         Border(jA);
         // iyBorder sends the radius into the border row as its third editor. The first value, 2,
         // is the one expected to remain after the second call passes 3.
         AddPropRadio(jA, 0, 50000, 2, 4, 1, iyBorder, unMM);
         AddPropRadio(jA, 0, 60000, 3, 4, 1, iyBorder, unMM);
     }},
    {"RadioNewRow", [](TJson& jA) { AddPropRadio(jA, 1000, 50000, 2.5f, 4, 1, iyRadio, unCM); }},
    {"RadioNewRowTwice",
     [](TJson& jA) {
         AddPropRadio(jA, 1000, 50000, 2.5f, 4, 1, iyRadio, unCM);
         AddPropRadio(jA, 1000, 50000, 3.5f, 4, 1, iyRadio, unCM);
     }},
    {"RadiosRadio",
     [](TJson& jA) {
         AddPropRadios(jA, 1, 2, 10000, 20000, 3, 4, 1, unMM);
         // AddPropRadios has already made an iyRadio row, so this radius joins it as editor 3
         // instead of opening a row as in RadioNewRow.
         AddPropRadio(jA, 0, 5000, 0.5f, 5, 1, iyRadio, unMM);
     }},
    {"PointTwiceRefreshes",
     [](TJson& jA) {
         Point(jA, 1, 2, false);
         Point(jA, 3, 4, false);
     }},
    {"PointTwiceAdded",
     [](TJson& jA) {
         Point(jA, 1, 2, true);
         Point(jA, 3, 4, true);
     }},
};

const Scenario kItems[] = {
    {"Barcode",
     [](TJson& jA) {
         // Gives eight rows. Rows 0, 2, 6 and 7 are checked cell by cell for the code, the bar
         // size, the factor and the alignment; the others are covered by the row count and the
         // resolution test.
         AddPropBarcode(jA, QStringLiteral("123456789012"), QStringLiteral("~EAN"), QStringLiteral("Arial"),
                        TKZVBarType::btEAN13, 0.33f, 20, 2.5f, 2, true, false, TKZVAngle::ag90,
                        TKZVHorzAlign::haCenter);
     }},
    {"PDF417", [](TJson& jA) { AddPropPDF417(jA, QStringLiteral("pdf"), 10, 4, true, 0.3f, 0.9f, 2); }},
    {"DataMatrix", [](TJson& jA) { AddPropDataMatrix(jA, QStringLiteral("dm"), 0.5f, 0.5f, 0); }},
    {"QRCode", [](TJson& jA) { AddPropQRCode(jA, QStringLiteral("qr"), 0.5f, 0.5f, 1); }},
    {"Image",
     [](TJson& jA) {
         AddPropImage(jA, QStringLiteral("logo.png"), QStringLiteral("[Photo"), true, false, TKZVImgFilter::ifGrayScale,
                      TKZVFrame::pfCircle, 12, 15);
     }},
    {"Link",
     [](TJson& jA) {
         AddPropLink(jA, TKZVTermType::ttArrow, TKZVTermType::ttFillCircle, 0xFF000000, 0xFF00FF00, 1, 2, 3, 4);
     }},
    {"Table", [](TJson& jA) { AddPropTable(jA, QStringLiteral("Lines"), TKZVGrid::gtBoth, true, 0.2f, 0xFF808080); }},
    {"TableTitle",
     [](TJson& jA) {
         AddPropTableTitle(jA, QStringLiteral("Title"), QStringLiteral("Tahoma"), true, false, true, false, true,
                           0xFF000000, 0xCCFFFFFF, 6, 3);
     }},
    {"PolyTextText",
     [](TJson& jA) {
         // Uses the same bar width and height as the QR scenario below, but the expected step of
         // the height editor differs: 0.2 here and 0.01 for poQR.
         AddPropPolyText(jA, QStringLiteral("¬"), TKZVPolyType::poText, TKZVBarType::btCODE128B, 0.25f, 10, 1.5f, true,
                         true, TKZVAngle::ag0);
     }},
    {"PolyTextQR",
     [](TJson& jA) {
         AddPropPolyText(jA, QStringLiteral(":D1"), TKZVPolyType::poQR, TKZVBarType::btEAN8, 0.25f, 10, 1.5f, false,
                         false, TKZVAngle::ag270);
     }},
    {"RankAlone", [](TJson& jA) { Rank(jA, false); }},
    {"Level", [](TJson& jA) { AddPropLevel(jA, 0xFF00AA00, 30, 100, 42.5f, TKZVLevelType::ltRadialHorz); }},
    {"Nutri",
     [](TJson& jA) {
         // Five different colours at the end make a swap visible: row 1 must show them in the
         // order A to E at positions 5 to 9.
         AddPropNutri(jA, QStringLiteral("NUTRI-SCORE"), 1, 0.5f, 0.2f, 2.5f, 0xFF111111, 0xFF222222, 0xFF333333,
                      0xFF038141, 0xFF85BB2F, 0xFFFECB02, 0xFFEE8100, 0xFFE63E11, true, false);
     }},
    {"ArrowLine", [](TJson& jA) { AddPropArrowLine(jA, TKZVTextPos::tpMiddle, QStringLiteral("50 m"), true); }},
    {"Dim", [](TJson& jA) { AddPropDim(jA, QStringLiteral("<>"), false); }},
    {"DimStyle", [](TJson& jA) { AddPropDimStyle(jA, 1); }},
    {"Symbol", [](TJson& jA) { AddPropSymbol(jA, 45, 1.5f, 1, 2); }},
    {"Sector", [](TJson& jA) { AddPropSector(jA, -90, 270); }},
    {"FontsPackage", [](TJson& jA) { AddPropFontsPackage(jA, 4, 3.5f); }},
    {"ColsPackage",
     [](TJson& jA) {
         AddPropColsPackage(jA, 0xFF000000, 0x80FF0000, TKZVPackageStyle::poSolidDim, QStringLiteral("0.0"));
     }},
    {"SizePackage",
     [](TJson& jA) {
         AddPropSizePackage(jA, 300, 200, 150, QStringLiteral("W"), QStringLiteral("L"), QStringLiteral("H"));
     }},
};

// Sets the global resolution for the length of a block and puts the old value back in the
// destructor, so no changed resolution is left behind for the next test, even when the block ends
// early.
class DpiScope {
public:
    // fSaved is initialised before the body runs, so it holds the value from before the
    // assignment.
    explicit DpiScope(int32_t aDpi) : fSaved(KZVInspectorDPI) { KZVInspectorDPI = aDpi; }
    ~DpiScope() { KZVInspectorDPI = fSaved; }

private:
    int32_t fSaved;
};

// The rows at 96 DPI, the resolution at which sizes are written as they stand.
constexpr int32_t kDesignDpi = 96;

// What another resolution changes. Keys holding pixel sizes are scaled from their 96-DPI value by
// KZVScaleDPI (a "T" of -1 is a flag and stays); every other key keeps its value.
constexpr std::string_view kScaledKeys[] = {"H", "W", "L", "T", "TV"};

// Cells that break that rule: sizes written unscaled, and alignment offsets ("AT") that are scaled.
struct Cell {
    // A cell is named by scenario, zero-based row and full key with its number, so {"Barcode", 7,
    // "AT1"} is a cell of the eighth row.
    std::string_view scenario;
    size_t row;
    std::string_view key;
};
// Each of these keys belongs to a family in kScaledKeys, so without its entry the test would
// expect a scaled value. Entries are per row: PointTwiceAdded builds two rows and needs two.
constexpr Cell kUnscaledSizes[] = {
    {"Point", 0, "L1"},
    {"WidthHeight", 0, "L1"},
    {"Radios", 0, "L1"},
    {"Center", 0, "L1"},
    {"RadiosRadio", 0, "L1"},
    {"PointTwiceRefreshes", 0, "L1"},
    {"PointTwiceAdded", 0, "L1"},
    {"PointTwiceAdded", 1, "L1"},
    {"TableTitle", 0, "TV1"},
    {"ArrowLine", 0, "TV2"},
    {"Dim", 0, "TV1"},
};
// The opposite case: an AT cell that is not listed here is expected to keep its value.
// AngleDataBoth needs two entries because its row 0 carries both AT1 and AT2.
constexpr Cell kScaledOffsets[] = {
    {"AngleAlone", 0, "AT1"},     {"AngleText", 0, "AT1"},     {"AngleNutriStyle", 0, "AT1"},
    {"AngleDataAngle", 0, "AT1"}, {"AngleDataData", 0, "AT1"}, {"AngleDataBoth", 0, "AT1"},
    {"AngleDataBoth", 0, "AT2"},  {"RadioAngle", 0, "AT1"},    {"AlignHV", 0, "AT1"},
    {"Barcode", 7, "AT1"},        {"ColsPackage", 1, "AT1"},   {"ColsPackage", 1, "AT2"},
};

// All three parts must match. An entry that matches no cell has no effect and is not reported, so
// a misspelt scenario shows up as a wrong expectation for the cell it was meant for.
bool Listed(std::span<const Cell> aCells, std::string_view aScenario, size_t aRow, std::string_view aKey) {
    return std::ranges::any_of(
        aCells, [&](const Cell& c) { return c.scenario == aScenario && c.row == aRow && c.key == aKey; });
}

bool Scaled(std::string_view aScenario, size_t aRow, std::string_view aKey, const TJson& aValue) {
    // Strips the editor number: "TV1" gives "TV" and "T2" gives "T". A key without digits, such as
    // "H", stays whole because substr accepts npos as its length.
    const std::string_view family = aKey.substr(0, aKey.find_first_of("0123456789"));
    // Decided before the lookup in kScaledKeys, which does not contain AT and would answer false
    // for the listed offsets as well.
    if (family == "AT") return Listed(kScaledOffsets, aScenario, aRow, aKey);
    if (std::ranges::find(kScaledKeys, family) == std::end(kScaledKeys)) return false;
    // The exception is limited to T; a -1 in another scaled family would be treated as a size.
    if (family == "T" && aValue == -1) return false;
    return !Listed(kUnscaledSizes, aScenario, aRow, aKey);
}

// Starts from an empty array on each call, so no row from an earlier resolution can merge with the
// new ones. The scope object lives until the builders have finished.
TJson Rows(const Scenario& aScenario, int32_t aDpi) {
    DpiScope dpi(aDpi);
    TJson jA = TJson::array();
    aScenario.build(jA);
    return jA;
}

// One editor of a row, as the rows' description gives it: kind, position code,
// cell, caption and value.
struct TEditor {
    TKZVInsProp Prop;
    int P;
    int C;
    const char* Name;
    // Compared as JSON, where numbers are equal by value: 1 in a table also matches a stored 1.0.
    TJson Value;
};

// A row of a scenario: kind, type and height, its editors ("N" is their number)
// and further named cells.
struct TRow {
    const char* Scenario;
    size_t Index;
    int Kind;
    // Depends on Kind: rows of kind 1 in the tables use a TKZVInsTypeBase ordinal through Base,
    // rows of kind 2 a TKZVInsType ordinal through Item.
    int Type;
    int H;
    // Listed in key order: the first entry is checked against Prop1, P1, C1, Name1 and Value1.
    std::vector<TEditor> Editors;
    std::vector<std::pair<std::string, TJson>> Cells = {};
};

// Base and Item each accept one enumeration, so passing an enumerator of the other one does not
// compile.
int Base(TKZVInsTypeBase aType) { return static_cast<int>(aType); }
int Item(TKZVInsType aType) { return static_cast<int>(aType); }
template <typename E>
int Ordinal(E aValue) {
    return static_cast<int>(aValue);
}

// aName must be one of the group's names; a miss is reported with the name that was looked up. The
// result refers into the group, so the group must outlive it.
const Scenario& Find(std::span<const Scenario> aGroup, std::string_view aName) {
    const auto it = std::ranges::find_if(aGroup, [&](const Scenario& s) { return s.name == aName; });
    EXPECT_NE(it, aGroup.end()) << aName;
    return *it;
}

// The scenarios give as many rows as listed, at 96 DPI, and the rows named hold the cells written.
void ExpectRows(std::span<const Scenario> aGroup, std::initializer_list<std::pair<const char*, size_t>> aCounts,
                const std::vector<TRow>& aRows) {
    // Counts are separate from the expected rows because a scenario that must give no rows, such
    // as AngleDataNone, has no row to list.
    for (const auto& [name, count] : aCounts)
        EXPECT_EQ(Rows(Find(aGroup, name), kDesignDpi).size(), count) << "scenario " << name;
    for (const TRow& r : aRows) {
        const TJson rows = Rows(Find(aGroup, r.Scenario), kDesignDpi);
        // Must come before the indexing: ASSERT_LT leaves the function when the row is missing,
        // which also skips the remaining expected rows.
        ASSERT_LT(r.Index, rows.size()) << "scenario " << r.Scenario;
        const TJson& row = rows[r.Index];
        const std::string at = std::string("scenario ") + r.Scenario + " row " + std::to_string(r.Index);
        // value() falls back to a null JSON for a missing key, so an absent cell fails the
        // comparison instead of throwing.
        EXPECT_EQ(row.value("Kind", TJson()), r.Kind) << at;
        EXPECT_EQ(row.value("Type", TJson()), r.Type) << at;
        // Catches surplus editors as well as missing ones; the loop below looks at the listed
        // editors and no further.
        EXPECT_EQ(row.value("N", TJson()), r.Editors.size()) << at;
        EXPECT_EQ(row.value("H", TJson()), r.H) << at;
        for (size_t i = 0; i < r.Editors.size(); ++i) {
            const TEditor& e = r.Editors[i];
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(row.value("Prop" + n, TJson()), static_cast<int>(e.Prop)) << at << " editor " << n;
            EXPECT_EQ(row.value("P" + n, TJson()), e.P) << at << " editor " << n;
            EXPECT_EQ(row.value("C" + n, TJson()), e.C) << at << " editor " << n;
            EXPECT_EQ(row.value("Name" + n, TJson()), e.Name) << at << " editor " << n;
            EXPECT_EQ(row.value("Value" + n, TJson()), e.Value) << at << " editor " << n;
        }
        // Cells that are neither listed here nor part of a listed editor stay unchecked. AlignHV
        // uses this list for Value2, the vertical alignment that shares one editor with the
        // horizontal one.
        for (const auto& [key, value] : r.Cells) EXPECT_EQ(row.value(key, TJson()), value) << at << " " << key;
    }
}

// At other resolutions a scenario gives the 96-DPI rows with exactly the sizes of the table scaled.
void ExpectDpiScaling(std::span<const Scenario> aGroup) {
    for (const Scenario& s : aGroup) {
        const TJson design = Rows(s, kDesignDpi);
        // The expected sizes come from KZVScaleDPI itself, so this checks which cells are scaled
        // and not the arithmetic.
        for (int32_t dpi : {0, 120}) {
            const TJson rows = Rows(s, dpi);
            ASSERT_EQ(rows.size(), design.size()) << "scenario " << s.name << " at " << dpi << " DPI";
            for (size_t r = 0; r < rows.size(); ++r) {
                // Equal key counts plus a match for each design key rule out keys that appear or
                // vanish with the resolution.
                ASSERT_EQ(rows[r].size(), design[r].size()) << "scenario " << s.name << " row " << r;
                for (auto it = design[r].begin(); it != design[r].end(); ++it) {
                    const TJson& value = it.value();
                    // The conversion to int32_t runs just for cells that Scaled picks, so text
                    // cells do not reach it. With H at 38, the 120 DPI row must hold
                    // KZVScaleDPI(38, 120), while Kind must be unchanged.
                    const TJson expected =
                        Scaled(s.name, r, it.key(), value) ? TJson(KZVScaleDPI(value.get<int32_t>(), dpi)) : value;
                    EXPECT_EQ(rows[r].value(it.key(), TJson()), expected)
                        << "scenario " << s.name << " row " << r << " key " << it.key() << " at " << dpi << " DPI";
                }
            }
        }
    }
}

TEST(InspectorRowBuilders, ResolutionScalesOnlyTheSizesOfTheTable) {
    ExpectDpiScaling(kGeneral);
    ExpectDpiScaling(kMerge);
    ExpectDpiScaling(kItems);
}

// Back is built with 0x80FF0000, whose top byte 0x80 is the 128 expected in its Alpha editor, next
// to the full colour. AngleDataNone passes false for both parts and must add no row.
TEST(InspectorRowBuilders, GeneralRowsHoldTheirEditors) {
    using enum TKZVInsProp;
    // Unsigned, with room for the alpha byte: the cell must hold 4278190080, not the -16777216
    // that a signed 32-bit reading would give.
    constexpr uint64_t kBlack = 0xFF000000;
    ExpectRows(
        kGeneral,
        {{"ID", 1},
         {"Layer", 1},
         {"FontInterline", 2},
         {"FontNoSecondSize", 2},
         {"Back", 1},
         {"Memo", 1},
         {"Padding", 1},
         {"AlignHV", 1},
         {"Data", 1},
         {"AngleDataNone", 0}},
        {
            {"ID", 0, 1, Base(iyID), 38, {{ipText, 1, 0, "Identifier", "Box \"1\""}}},
            {"Layer",
             0,
             1,
             Base(iyLayer),
             38,
             {{ipList, 1, 1, "Layer", 2}},
             {{"List1", Ordinal(TKZListProp::lpLayer)}}},
            {"FontInterline",
             0,
             1,
             Base(iyFont),
             40,
             {{ipFloat, 2, 3, "Font Height", 3.5},
              {ipFloat, 3, 4, "Iterline", 1.5},
              {ipColor, 4, 5, "Color", 0x80102030}},
             {{"F1", "0.00 mm"}, {"M1", 1}, {"X1", 300}, {"M2", 0.2}, {"X2", 4}}},
            {"FontInterline",
             1,
             1,
             Base(iyFont),
             70,
             {{ipList, 1, 0, "Font Name", "Arial"},
              {ipBool, 5, 3, "Bold", false},
              {ipBool, 6, 4, "Italic", false},
              {ipBool, 7, 5, "Underline", false}},
             {{"T2", 36}, {"TV2", 48}}},
            {"FontNoSecondSize",
             0,
             1,
             Base(iyFont),
             40,
             {{ipFloat, 2, 1, "Font Height", 3.5}, {ipColor, 4, 2, "Color", kBlack}}},
            {"FontNoSecondSize",
             1,
             1,
             Base(iyFont),
             70,
             {{ipList, 1, 0, "Font Name", "Arial"}, {ipBool, 5, 3, "Bold", true}, {ipBool, 6, 4, "Italic", false}}},
            {"Back",
             0,
             1,
             Base(iyBack),
             36,
             {{ipColor, 1, 3, "Fill Color", 0x80FF0000}, {ipAlpha, 2, 4, "Alpha", 128}, {ipBool, 3, 5, "Fill", true}},
             {{"F2", "000"}, {"X2", 255}}},
            {"Memo", 0, 1, Base(iyMemo), 26, {{ipMemo, 9, 0, "Caption", "a\nb"}}, {{"T1", -1}, {"TV1", 4}}},
            {"Padding",
             0,
             1,
             Base(iyPadding),
             36,
             {{ipFloat, 1, 1, "Padding Horz.", 1}, {ipFloat, 2, 2, "Padding Vert.", 0.5}}},
            {"AlignHV",
             0,
             1,
             Base(iyAlignHorzVert),
             26,
             {{ipAlignHorzVert, 3, 0, "Align", Ordinal(TKZVHorzAlign::haRight)}},
             {{"Value2", Ordinal(TKZVVertAlign::vaBottom)}, {"T1", -1}, {"TV1", 0}}},
            {"Data",
             0,
             1,
             Base(iyData),
             38,
             {{ipList, 3, 1, "Field", "@Count"}, {ipText, 4, 2, "Format", "000"}},
             {{"List1", Ordinal(TKZListProp::lpFieldNum)}}},
        });
}

// A line type, a rating's gap or a radius takes the third cell of the border
// row; a point row shows the last item's values unless each adds its own.
TEST(InspectorRowBuilders, SharedRowsMergeIntoTheRowOfTheFirstItem) {
    using enum TKZVInsProp;
    constexpr uint64_t kBorderColor = 0xFF0000FF;
    const std::vector<TEditor> border = {{ipFloat, 1, 3, "Pen Width", 0.5}, {ipColor, 2, 4, "Color", kBorderColor}};
    // Copies the two border editors for each use, so one expectation cannot change another. The
    // third editor goes to the end because editors are matched by their place in the list.
    const auto withThird = [&](TEditor aThird) {
        std::vector<TEditor> editors = border;
        editors.push_back(std::move(aThird));
        return editors;
    };
    const TEditor line{ipList, 3, 5, "Line Type", Ordinal(TKZLineType::ii21)};
    // A line type raises the height of the border row from 36 to 38, while a gap or a radius
    // leaves it at 36. The gap also brings an upper limit, X3 at 40.
    ExpectRows(kMerge,
               {{"LineWithoutBorder", 0},
                {"BorderLine", 1},
                {"BorderLineLine", 1},
                {"BorderRank", 4},
                {"BorderRankWithoutBorderFlag", 4},
                {"RankWithoutBorderRow", 3},
                {"BorderRadioRadio", 1},
                {"RadioNewRow", 1},
                {"RadiosRadio", 1},
                {"PointTwiceRefreshes", 1},
                {"PointTwiceAdded", 2}},
               {
                   {"BorderLine", 0, 1, Base(iyBorder), 38, withThird(line), {{"List3", Ordinal(TKZListProp::lpLine)}}},
                   {"BorderLineLine", 0, 1, Base(iyBorder), 38, withThird(line)},
                   {"BorderRank", 0, 1, Base(iyBorder), 36, withThird({ipFloat, 10, 5, "Gap", 1.5}), {{"X3", 40}}},
                   {"BorderRankWithoutBorderFlag", 0, 1, Base(iyBorder), 36, border},
                   {"BorderRadioRadio", 0, 1, Base(iyBorder), 36, withThird({ipFloat, 4, 5, "Radio", 2})},
                   {"RadioNewRow", 0, 1, Base(iyRadio), 36, {{ipFloat, 4, 1, "Radio", 2.5}}},
                   {"RadiosRadio",
                    0,
                    1,
                    Base(iyRadio),
                    36,
                    {{ipFloat, 3, 3, "Radio X", 1}, {ipFloat, 4, 4, "Radio Y", 2}, {ipFloat, 5, 5, "Radio", 0.5}}},
                   {"PointTwiceRefreshes", 0, 1, Base(iyPoint), 36, {{ipFloat, 1, 1, "X", 3}, {ipFloat, 2, 2, "Y", 4}}},
                   {"PointTwiceAdded", 0, 1, Base(iyPoint), 36, {{ipFloat, 1, 1, "X", 1}, {ipFloat, 2, 2, "Y", 2}}},
                   {"PointTwiceAdded", 1, 1, Base(iyPoint), 36, {{ipFloat, 1, 1, "X", 3}, {ipFloat, 2, 2, "Y", 4}}},
               });
}

TEST(InspectorRowBuilders, ItemTypeRowsHoldTheirEditors) {
    using enum TKZVInsProp;
    using enum TKZVInsType;
    // Row numbers follow the order in which a builder leaves its rows in the array, so a row
    // inserted earlier moves the later indexes. For a barcode the bar size is in row 2 and the
    // alignment in row 7, the last of eight.
    ExpectRows(
        kItems,
        {{"Barcode", 8},
         {"DataMatrix", 2},
         {"Table", 3},
         {"Nutri", 5},
         {"Sector", 1},
         {"Symbol", 1},
         {"PolyTextQR", 5},
         {"PolyTextText", 5}},
        {
            {"Barcode", 0, 2, Item(iyBarcode), 38, {{ipCode, 1, 0, "Code", "123456789012"}}},
            {"Barcode",
             2,
             2,
             Item(iyBarcode),
             36,
             {{ipFloat, 5, 1, "Bar Width", 0.33}, {ipFloat, 6, 2, "Bar Height", 20}},
             {{"I1", 0.01}, {"M1", 0.1}, {"X1", 100}, {"I2", 0.2}, {"M2", 2}}},
            {"Barcode", 6, 2, Item(iyBarcode), 36, {{ipFloat, 9, 3, "Factor", 2}}, {{"X1", 6}}},
            {"Barcode",
             7,
             2,
             Item(iyBarcode),
             26,
             {{ipAlignHorz, 1, 0, "Align", Ordinal(TKZVHorzAlign::haCenter)}},
             {{"T1", -1}}},
            {"DataMatrix", 0, 2, Item(iyBarcode), 26, {{ipMemo, 11, 0, "Code", "dm"}}},
            {"DataMatrix",
             1,
             2,
             Item(iyBarcode),
             36,
             {{ipFloat, 13, 3, "Bar Width", 0.5}, {ipFloat, 14, 4, "Bar Height", 0.5}, {ipFloat, 15, 5, "Factor", 0}},
             {{"M2", 0.5}, {"X3", 6}}},
            {"Table",
             0,
             2,
             Item(iyTable),
             36,
             {{ipList, 1, 1, "Data", "Lines"}, {ipTable, 2, 2, "Table", ""}},
             {{"T2", -1}, {"TV2", 8}}},
            {"Nutri",
             1,
             2,
             Item(iyNutriScore),
             36,
             {{ipColor, 5, 10, "A", 0xFF038141},
              {ipColor, 6, 11, "B", 0xFF85BB2F},
              {ipColor, 7, 12, "C", 0xFFFECB02},
              {ipColor, 8, 13, "D", 0xFFEE8100},
              {ipColor, 9, 14, "E", 0xFFE63E11}}},
            {"Sector",
             0,
             2,
             Item(iySector),
             36,
             {{ipFloat, 1, 1, "Start Angle", -90}, {ipFloat, 2, 2, "Sweep Angle", 270}},
             {{"F1", "0 \u00ba"}, {"M1", -359}, {"X1", 360}, {"M2", 0}}},
            {"Symbol", 0, 2, Item(iySymbol), 36, {{ipFloat, 1, 1, "Angle", 45}, {ipFloat, 2, 2, "Scale", 1.5}}},
            {"PolyTextQR",
             2,
             2,
             Item(iyPolyText),
             36,
             {{ipFloat, 5, 1, "Bar Width", 0.25}, {ipFloat, 6, 2, "Bar Height", 10}},
             {{"I2", 0.01}}},
            {"PolyTextText",
             2,
             2,
             Item(iyPolyText),
             36,
             {{ipFloat, 5, 1, "Bar Width", 0.25}, {ipFloat, 6, 2, "Bar Height", 10}},
             {{"I2", 0.2}}},
        });
}

// With two rank items selected the border row shows the last one's gap; a
// line type in its third cell stays.
TEST(InspectorRowBuilders, RankGapOfTheLastItemFillsTheBorderRow) {
    TJson jA = TJson::array();
    Border(jA);
    // The first pass turns two editors into three; the second must change the value and leave N at
    // 3. No resolution is set here, as neither N nor Value3 is a scaled key.
    for (const float gap : {1.5f, 3.0f}) {
        AddPropRank(jA, 0x40FFFF00, true, 5, 2, TKZVRankType::rtStar, TKZVRankPos::rpVertLeft, QString(), true, gap);
        EXPECT_EQ(KZVJson::Int(jA[0], "N"), 3);
        EXPECT_EQ(KZVJson::Float(jA[0], "Value3"), gap);
    }

    TJson withLine = TJson::array();
    Border(withLine);
    AddPropLine(withLine, TKZLineType::ii31, 3);
    // A copy taken before the rank is added. A reference would compare the row with itself after
    // the call, and growth of the array could leave it dangling.
    const TJson line = withLine[0];
    Rank(withLine, true);
    EXPECT_EQ(withLine[0], line);
}

}  // namespace
