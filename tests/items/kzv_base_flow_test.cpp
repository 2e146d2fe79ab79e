/*
 * Tests the flowchart node: its defaults and setters, the connection points of its fifteen shapes,
 * hit tests for links, both record formats, SVG output and inspector rows. Most tests build a node
 * with NewNode or SvgNode and compare it with tables worked out for that box. Connection points
 * are numbered 1 to 16, and a shape offers a subset of them. Text is laid out by CalcSize, which
 * fills Lines; the SVG and the saved records use that layout, so it has to run after a text is set
 * and before they are read. Items in a label are counted from 1.
 */
#include "core/kzv_base_label.h"
#include "core/kzv_utils_json.h"
#include "tests/items/contracts_flow.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using enum TKZVFlowType;

// The default box of 80 by 40 mm at the origin is the one the connection point tables below are
// worked out for, so changing it invalidates them.
TFakeFlow& NewNode(TBenchLabel& aLabel, TKZVFlowType aType, std::pair<int64_t, int64_t> aFrom = {0, 0},
                   std::pair<int64_t, int64_t> aTo = {80000, 40000}) {
    auto& node = *aLabel.NewItem<TFakeFlow>();
    SetPoints(node, {aFrom, aTo});
    node.SetFlowType(aType);
    return node;
}

using TXY = std::pair<int64_t, int64_t>;
// A pair can be compared and printed by the test macros without extra operators for the point
// type.
TXY XY(const TKZVBase& p) { return {p.X, p.Y}; }

// Holds fifteen shapes. The save and load test lays out one node per entry and expects that
// number, so a new entry changes its counts too.
constexpr TKZVFlowType kShapes[] = {ftTerminator,  ftProcess,  ftDocument,   ftMultiDocument, ftDecision,
                                    ftData,        ftDatabase, ftPredefined, ftManualInput,   ftManualOperation,
                                    ftPreparation, ftEllipse,  ftStart,      ftStep,          ftEnd};

TEST(FlowNode, ANewNodeIsAnArialTerminatorCentredAtTheTop) {
    TBenchLabel label;
    TFakeFlow& node = *label.NewItem<TFakeFlow>();
    EXPECT_EQ(node.FlowType(), ftTerminator);
    EXPECT_EQ(node.FontName(), QStringLiteral("Arial"));
    // Base values are micrometres: 5000 is a font height of 5 mm.
    EXPECT_EQ(node.BaseFontHeight(), 5000);
    EXPECT_EQ(node.FontColor(), 0xFF000000u);
    EXPECT_EQ(node.HorzAlign(), TKZVHorzAlign::haCenter);
    EXPECT_EQ(node.VertAlign(), TKZVVertAlign::vaTop);
    EXPECT_FLOAT_EQ(node.Interline(), 1.0f);
    EXPECT_EQ(node.ShadowColor(), 0xFFC0C0C0u);
    EXPECT_FLOAT_EQ(node.ShadowDX(), 0);
    EXPECT_TRUE(node.Filled());
    EXPECT_FLOAT_EQ(node.GetScaleX(), 1.0f);
}

TEST(FlowNode, SettersKeepTheirLimits) {
    TBenchLabel label;
    TFakeFlow& node = *label.NewItem<TFakeFlow>();
    ExpectClamps([&](float v) { node.SetPaddingX(v); }, [&] { return node.PaddingX(); }, {{-2, 0}, {1.5f, 1.5f}});
    ExpectClamps([&](float v) { node.SetFontHeight(v); }, [&] { return node.FontHeight(); }, {{0.3f, 1}, {7, 7}});
    // Interline is kept between 0.2 and 4, and 0.2 itself passes.
    ExpectClamps([&](float v) { node.SetInterline(v); }, [&] { return node.Interline(); },
                 {{7, 4}, {0.2f, 0.2f}, {0.1f, 0.2f}, {1.5f, 1.5f}});
    // Unlike the paddings, the shadow offset may be negative: it then falls to the other side.
    ExpectClamps([&](float v) { node.SetShadowDX(v); }, [&] { return node.ShadowDX(); }, {{-3, -3}});
}

// Every setter records a command; which also tell the label of a change.
TEST(FlowNode, SettersRecordAndNotifyAsEachPropertySays) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*set)(TFakeFlow&);
        bool records, notifies;
    };
    // Colours, line type, underline, strikeout and gradient record a command but leave lsModified
    // unset. Bold, italic, font name, shape, text and the shadow, padding and size values also set
    // it.
    const Case cases[] = {
        {"line type", [](TFakeFlow& n) { n.SetLineType(TKZLineType::ii22); }, true, false},
        {"font colour", [](TFakeFlow& n) { n.SetFontColor(0xFF0000FF); }, true, false},
        {"underline", [](TFakeFlow& n) { n.SetUnderline(true); }, true, false},
        {"bold", [](TFakeFlow& n) { n.SetBold(true); }, true, true},
        {"italic", [](TFakeFlow& n) { n.SetItalic(true); }, true, true},
        {"font name", [](TFakeFlow& n) { n.SetFontName(QStringLiteral("Courier")); }, true, true},
        {"strikeout", [](TFakeFlow& n) { n.SetStrikeout(true); }, true, false},
        {"gradient", [](TFakeFlow& n) { n.SetGradient(TKZVGradient::grHorz); }, true, false},
        {"gradient colour", [](TFakeFlow& n) { n.SetGradientToColor(0xFF00FF00); }, true, false},
        {"shadow colour", [](TFakeFlow& n) { n.SetShadowColor(0xFF101010); }, true, false},
        {"shape", [](TFakeFlow& n) { n.SetFlowType(ftData); }, true, true},
        {"text", [](TFakeFlow& n) { n.SetText(QStringLiteral("x")); }, true, true},
        {"shadow X", [](TFakeFlow& n) { n.SetShadowDX(2); }, true, true},
        {"padding", [](TFakeFlow& n) { n.SetPaddingY(1); }, true, true},
        {"font height", [](TFakeFlow& n) { n.SetFontHeight(3); }, true, true},
        {"interline", [](TFakeFlow& n) { n.SetInterline(2); }, true, true},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakeFlow& node = *label.NewItem<TFakeFlow>();
        // Clears what creating the node may have left behind, both undo entries and the modified
        // state, so that the checks see the effect of one setter.
        label.Clear({TKZVClear::cleUndoRedo}, false);
        label.ExcludeState(TKZorvekState::lsModified);
        c.set(node);
        EXPECT_EQ(label.UndoCount(), c.records ? 1 : 0) << c.name;
        EXPECT_EQ(label.HasState(TKZorvekState::lsModified), c.notifies) << c.name;
    }
}

TEST(FlowNode, UndoAndRedoOfTheLineType) {
    TBenchLabel label;
    TFakeFlow& node = *label.NewItem<TFakeFlow>();
    // Leaves the line type as the one command that Undo and Redo can act on.
    label.Clear({TKZVClear::cleUndoRedo}, false);
    node.SetLineType(TKZLineType::ii31);
    label.Undo();
    EXPECT_EQ(node.LineType(), TKZLineType::iiSolid);
    label.Redo();
    EXPECT_EQ(node.LineType(), TKZLineType::ii31);
}

// Connection points of a node from (0, 0) to (80000, 40000), written out per shape.
using TPointMap = std::map<uint16_t, TXY>;

// Positions run clockwise from the top left corner in quarters of a side: corners are 1, 5, 9 and
// 13, middles of the sides 3, 7, 11 and 15.
const TPointMap kRectPoints = {{1, {0, 0}},         {2, {20000, 0}},      {3, {40000, 0}},      {4, {60000, 0}},
                               {5, {80000, 0}},     {6, {80000, 10000}},  {7, {80000, 20000}},  {8, {80000, 30000}},
                               {9, {80000, 40000}}, {10, {60000, 40000}}, {11, {40000, 40000}}, {12, {20000, 40000}},
                               {13, {0, 40000}},    {14, {0, 30000}},     {15, {0, 20000}},     {16, {0, 10000}}};
// The arrow shape has its tip at position 7 and its notch at 15, 10 mm inside the left edge.
// Positions left out of a map are expected to be refused.
const TPointMap kStepPoints = {{1, {0, 0}},          {3, {40000, 0}},      {4, {70000, 0}},  {7, {80000, 20000}},
                               {10, {70000, 40000}}, {11, {40000, 40000}}, {13, {0, 40000}}, {15, {10000, 20000}}};

// Gives the expected points for the default 80 by 40 mm box. The maps are static, so the returned
// reference outlives the call.
const TPointMap& ExpectedPoints(TKZVFlowType aType) {
    // On a diamond, odd positions that are corners of a rectangle move to the middle of the
    // slanted sides: 1 is (20000, 10000), halfway between (0, 20000) and (40000, 0).
    static const TPointMap decision = {{1, {20000, 10000}},  {3, {40000, 0}},     {5, {60000, 10000}},
                                       {7, {80000, 20000}},  {9, {60000, 30000}}, {11, {40000, 40000}},
                                       {13, {20000, 30000}}, {15, {0, 20000}}};
    // The slanted sides meet positions 7 and 15 at half height.
    static const TPointMap data = {{2, {10000, 0}},      {3, {45000, 0}},      {5, {80000, 0}},  {7, {75000, 20000}},
                                   {10, {70000, 40000}}, {11, {35000, 40000}}, {13, {0, 40000}}, {15, {5000, 20000}}};
    // 40000 x cos(pi/4) = 28284.3, 20000 x sin(pi/4) = 14142.1
    static const TPointMap ellipse = {{2, {11716, 5858}},   {3, {40000, 0}},      {4, {68284, 5858}},
                                      {7, {80000, 20000}},  {10, {68284, 34142}}, {11, {40000, 40000}},
                                      {12, {11716, 34142}}, {15, {0, 20000}}};
    // The curved ends begin 10 mm from either side, so positions 2, 4, 10 and 12 move to 10000 and
    // 70000 instead of the quarter points 20000 and 60000.
    static const TPointMap start = {{2, {10000, 0}},      {3, {40000, 0}},      {4, {70000, 0}},
                                    {7, {80000, 20000}},  {10, {70000, 40000}}, {11, {40000, 40000}},
                                    {12, {10000, 40000}}, {15, {0, 20000}}};
    // Shapes without a case of their own, the terminator and the document among them, are expected
    // to offer the full sixteen points of the rectangle.
    switch (aType) {
        case ftDecision: return decision;
        case ftData: return data;
        case ftEllipse: return ellipse;
        case ftStart: return start;
        case ftStep:
        case ftEnd: return kStepPoints;
        default: return kRectPoints;
    }
}

TEST(FlowNode, EachShapeOffersItsConnectionPoints) {
    for (TKZVFlowType type : kShapes) {
        TBenchLabel label;
        TFakeFlow& node = NewNode(label, type);
        const TPointMap& expected = ExpectedPoints(type);
        // Runs one past both ends: 0 and 17 are in no map and so have to be refused.
        for (uint16_t pos = 0; pos <= 17; ++pos) {
            // A refusal has to leave the point untouched, which a start value of -1 makes visible.
            TKZVBase point{-1, -1};
            const bool offered = node.OfferedPoint(pos, point);
            const auto it = expected.find(pos);
            // Has to be an ASSERT: if a point were offered that the map lacks, the next line would
            // read through the end iterator.
            ASSERT_EQ(offered, it != expected.end()) << static_cast<int>(type) << " position " << pos;
            const TXY want = offered ? it->second : TXY{-1, -1};
            EXPECT_EQ(XY(point), want) << static_cast<int>(type) << " position " << pos;
            // A link to a position the shape lacks attaches to the middle.
            const TXY middle{40000, 20000};
            EXPECT_EQ(XY(node.LinkPoint(pos)), offered ? want : middle);
        }
    }
}

TEST(FlowNode, AnEllipsePointKeepsItsAngle) {
    TBenchLabel label;
    TFakeFlow& node = NewNode(label, ftEllipse);
    // Held in a variable because the comma inside the braces would split the macro's arguments.
    const TXY expected{68284, 5858};
    EXPECT_EQ(XY(node.LinkPoint(4)), expected);
    // Position 4 is up and to the right of the centre. With Y growing downward, that direction is
    // -pi/4.
    EXPECT_FLOAT_EQ(node.AngleLine(), static_cast<float>(-std::numbers::pi / 4));
}

// A point first has to lie in the node's rectangle grown by 1 mm; then the positions are tried in
// order and the first box that holds it wins. On the 80 mm wide process, position 3 takes X from
// 30000 up to but not including 50000, so 49999 gives 3 and 50000 gives 4. The hit test offers
// fewer positions than OfferedPoint does for some shapes: the terminator's corner is one that it
// leaves out.
TEST(FlowNode, CheckLinkFindsTheFirstBoxHoldingThePoint) {
    struct Case {
        TKZVFlowType type;
        int64_t x, y;
        int16_t pos;  // -1: no hit
        int32_t px, py;
    };
    const Case cases[] = {
        {ftProcess, 79500, 10500, 6, 80000, 10000},  // half a millimetre left of and below position 6
        {ftProcess, 80999, 10000, 6, 80000, 10000},  // inside the rectangle grown by 1 mm
        {ftProcess, 81001, 10000, -1, 0, 0},         // outside it
        {ftProcess, -1000, 0, 1, 0, 0},              // the grown rectangle includes its left edge
        {ftProcess, 49999, 0, 3, 40000, 0},          // boxes are half open: 3 ends where 4 begins
        {ftProcess, 50000, 0, 4, 60000, 0},
        {ftStart, 40000, 40000, -1, 0, 0},  // position 11 is not offered to the hit test
        {ftStart, 80000, 20000, 7, 80000, 20000},
        {ftData, 10000, 0, 2, 10000, 0},
        {ftStep, 40000, 40000, 11, 40000, 40000},     // the middle of the bottom edge
        {ftDecision, 20000, 10000, 1, 20000, 10000},  // position 1 is tried before 3
        {ftDecision, 40000, 1000, 3, 40000, 0},
        {ftEllipse, 68000, 6000, 4, 68284, 5858},
        {ftTerminator, 0, 0, -1, 0, 0},  // no corners on a terminator
        {ftDatabase, 0, 10000, 16, 0, 10000},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        TFakeFlow& node = NewNode(label, c.type);
        // A new link has PosFrom at -1, and a miss must leave it so.
        TKZLink link;
        const bool hit = node.CheckLink(c.x, c.y, link);
        ASSERT_EQ(hit, c.pos >= 0) << static_cast<int>(c.type) << " at " << c.x << ", " << c.y;
        if (!hit) {
            EXPECT_EQ(link.PosFrom, -1);
            // Rows without a hit carry no coordinates worth comparing.
            continue;
        }
        EXPECT_EQ(link.ID, node.InID());
        EXPECT_TRUE(link.draw);
        EXPECT_EQ(link.PosFrom, c.pos) << static_cast<int>(c.type) << " at " << c.x << ", " << c.y;
        EXPECT_EQ(std::pair(link.bX, link.bY), std::pair(c.px, c.py)) << static_cast<int>(c.type);
        // The second end of a link goes into the To position.
        ASSERT_TRUE(node.CheckLink(c.x, c.y, link));
        // The same link was passed twice: its From end was already taken, so the second hit filled
        // the To end with the same position.
        EXPECT_EQ(link.PosTo, c.pos);
    }
}

// Every shape with a laid-out text keeps both records through a save and a load.
TEST(FlowNode, NodesOfEveryShapeLoadAsTheyWereSaved) {
    // Runs in both units, since records must load exactly as saved in an inch label as well as in
    // a millimetre one.
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        TBenchLabel label(unit);
        int64_t x = 0;
        for (TKZVFlowType type : kShapes) {
            // Moving each box 5 mm to the right gives the nodes different coordinates, so records
            // mixed up between items would show.
            TFakeFlow& node = NewNode(label, type, {x, 5000}, {x + 30000, 25000});
            node.SetText(QStringLiteral("Step %1\r\nnext").arg(static_cast<int>(type)));
            node.SetPaddingX(1);
            // Fills Lines from the text. Without it the records would hold no layout, and the part
            // of the record that stores lines would go untested.
            node.CalcSize(0);
            ASSERT_EQ(node.Lines().size(), 2u);
            x += 5000;
        }
        const QByteArray binary = label.SaveBinary();
        const QString json = label.GetJsonString(false);
        TBenchLabel fromBinary(unit), fromJson(unit);
        fromBinary.LoadBinary(binary);
        fromJson.LoadJson(json.toUtf8());
        // Saving the loaded label again must give the same bytes, which covers the label's own
        // data as well as its items.
        EXPECT_EQ(fromBinary.SaveBinary(), binary);
        EXPECT_EQ(fromJson.GetJsonString(false), json);
        // Stops the test if items were lost, before the loop asks for one that does not exist.
        ASSERT_EQ(fromBinary.ItemsCount(), 15);
        for (int32_t i = 1; i <= 15; ++i) {
            // Repeats the comparison per item, so that a failure names the node concerned.
            EXPECT_EQ(BinaryOfItem(*fromBinary.GetItem(i)), BinaryOfItem(*label.GetItem(i))) << i;
            EXPECT_EQ(JsonOfItem(*fromJson.GetItem(i)), JsonOfItem(*label.GetItem(i))) << i;
        }
    }
}

TEST(FlowNode, ANegativeLineCountIsAReadError) {
    TBenchLabel source;
    QByteArray record = BinaryOfItem(NewNode(source, ftProcess));
    // The node has had no layout, so its record ends with the line count. The bytes fe ff ff ff
    // are -2 as a little-endian 32-bit number.
    record.replace(record.size() - 4, 4, QByteArray::fromHex("feffffff"));
    TBenchLabel label;
    EXPECT_THROW(ReadRecord(label, record), EReadError);
    // The failed read leaves no half-read node in the label.
    EXPECT_EQ(label.ItemsCount(), 0);
}

TEST(FlowNode, AJsonRecordWithoutLinesHasNone) {
    TBenchLabel label;
    auto& node = static_cast<TFakeFlow&>(ReadJsonRecord(label, FlowContract::kJson));
    EXPECT_TRUE(node.Lines().empty());
    // Paddings are millimetres in an inch label too.
    TBenchLabel inches(TKZVUnits::unINCH);
    TFakeFlow& padded = *inches.NewItem<TFakeFlow>();
    padded.SetPaddingX(2.5f);
    auto& read = ReadItemJsonText<TFakeFlow>(inches, JsonOfItem(padded));
    EXPECT_FLOAT_EQ(read.PaddingX(), 2.5f);
}

// SVG

TFakeFlow& SvgNode(TBenchLabel& aLabel, TKZVFlowType aType) {
    // In the drawings below this box spans 10 to 70 mm across and 10 to 40 mm down, so its centre
    // is (40, 25).
    TFakeFlow& node = NewNode(aLabel, aType, {10000, 10000}, {70000, 40000});
    node.SetFilled(false);
    return node;
}

TEST(FlowNodeSvg, AnUnfilledProcessLeavesThreeBlanksBeforeTheStroke) {
    TBenchLabel label;
    TFakeFlow& node = SvgNode(label, ftProcess);
    // The strings are compared character by character, so the blanks between attributes are part
    // of what is kept.
    EXPECT_EQ(SvgText(node), std::string(R"(<rect x="10" y="10" width="60" height="30"  fill="none"   )"
                                         R"(stroke="#000000" stroke-width="0.1"/>)"));
    node.SetFilled(true);
    node.SetBackColor(0xFFFFFF00);
    EXPECT_EQ(SvgText(node), std::string(R"(<rect x="10" y="10" width="60" height="30"  fill="#FFFF00" )"
                                         R"( stroke="#000000" stroke-width="0.1"/>)"));
}

TEST(FlowNodeSvg, OutlinesOfTheShapes) {
    struct Case {
        TKZVFlowType type;
        const char* svg;
    };
    const Case cases[] = {
        {ftTerminator, R"(<rect x="10" y="10" width="60" height="30"  rx="15"  fill="none"   stroke="#000000" )"
                       R"(stroke-width="0.1"/>)"},
        {ftPredefined,
         "<rect x=\"10\" y=\"10\" width=\"60\" height=\"30\"  fill=\"none\"   stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>\n"
         "<line x1=\"14\" y1=\"10\" x2=\"14\" y2=\"40\"  stroke=\"#000000\" stroke-width=\"0.1\"/>\n"
         "<line x1=\"66\" y1=\"10\" x2=\"66\" y2=\"40\"  stroke=\"#000000\" stroke-width=\"0.1\"/>"},
        {ftMultiDocument,
         "<polygon points=\"14,10 70,10 70,36 68,36 68,12 14,12 14,10\"  fill=\"none\"   stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>\n"
         "<polygon points=\"12,12 68,12 68,38 66,38 66,14 12,14 12,12\"  fill=\"none\"   stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>\n"
         "<path d=\"M10,40 Q25 45 40 40 Q55 35 66 40 L66 14 L10 14 L10 40 Z\"   fill=\"none\"   stroke=\"#000000\" "
         "stroke-width=\"0.1\"/>"},
        {ftDecision, R"(<polygon points="40,10 70,25 40,40 10,25"  fill="none"   stroke="#000000" )"
                     R"(stroke-width="0.1"/>)"},
        {ftData, R"(<polygon points="17.50,10 70,10 62.50,40 10,40"  fill="none"   stroke="#000000" )"
                 R"(stroke-width="0.1"/>)"},
        {ftEllipse, R"(<ellipse cx="40" cy="25" rx="30" ry="15"  fill="none"   stroke="#000000" )"
                    R"(stroke-width="0.1"/>)"},
        {ftEnd, R"(<path d="M10,10 L62.50 10 C70 17.50 70 32.50 62.50 40 L10 40 L17.50 25 Z"   fill="none"   )"
                R"(stroke="#000000" stroke-width="0.1"/>)"},
    };
    for (const Case& c : cases) {
        TBenchLabel label;
        EXPECT_EQ(SvgText(SvgNode(label, c.type)), c.svg) << static_cast<int>(c.type);
    }
}

TEST(FlowNodeSvg, EveryShapeWritesItsOutlineWithTheID) {
    for (TKZVFlowType type : kShapes) {
        TBenchLabel label;
        TFakeFlow& node = SvgNode(label, type);
        const QString svg = SvgOf(node, true);
        // Elements are parted by line breaks, so there is one more element than breaks. The
        // multi-document and the predefined process take three, the other shapes one.
        const qsizetype lines = svg.count(u'\n') + 1;
        EXPECT_EQ(lines, type == ftMultiDocument || type == ftPredefined ? 3 : 1) << static_cast<int>(type);
        // An ID must be unique in an SVG document, so a shape of three elements still writes it
        // once.
        EXPECT_EQ(svg.count(QStringLiteral(" id=\"FlowDiagram001\"")), 1) << static_cast<int>(type);
    }
}

TEST(FlowNodeSvg, TextLinesFollowTheOutlineWithoutCarriageReturns) {
    TBenchLabel label;
    TFakeFlow& node = SvgNode(label, ftProcess);
    // The carriage return must not reach the output, and "<" has to be escaped as it would
    // otherwise open a tag.
    node.SetText(QStringLiteral("A\r\nB<"));
    node.SetPaddingX(2);
    node.SetFontHeight(4);
    node.CalcSize(0);
    const QStringList svg = SvgOf(node).split(u'\n');
    // One outline and two text lines. The indexes below rely on this count.
    ASSERT_EQ(svg.size(), 3);
    // ascent 3.2 mm, line step 4 mm, font size 4 x 0.75
    EXPECT_EQ(svg[1].toStdString(),
              std::string(R"(<text x="12" y="13.20" font-family="Arial" font-size="3"  fill="#000000" )"
                          R"(xml:space="preserve">A</text>)"));
    EXPECT_EQ(svg[2].toStdString(),
              std::string(R"(<text x="12" y="17.20" font-family="Arial" font-size="3"  fill="#000000" )"
                          R"(xml:space="preserve">B&lt;</text>)"));
    // The layout is left as it was, since CalcSize is not called again. An empty text must still
    // write no text elements.
    node.SetText(QString());
    EXPECT_EQ(SvgOf(node).count(u'\n'), 0);  // the outline alone, whatever the layout holds
}

TEST(FlowNodeSvg, LayoutEntriesPastTheTextWriteWhatThereIs) {
    TBenchLabel label;
    TFakeFlow& node = SvgNode(label, ftProcess);
    node.SetText(QStringLiteral("AB"));
    // The first number is a start position counted from 1, the second a length. From 2 for 50
    // characters gives "B"; 100 is past the end and gives an empty element; -7 is raised to the
    // start, so 3 characters give "AB".
    node.SetLines({{2, 50, 0, 0}, {100, 5, 0, 0}, {-7, 3, 0, 0}});
    const QStringList svg = SvgOf(node).split(u'\n');
    ASSERT_EQ(svg.size(), 4);
    EXPECT_TRUE(svg[1].endsWith(QStringLiteral(">B</text>")));
    EXPECT_TRUE(svg[2].endsWith(QStringLiteral("></text>")));
    EXPECT_TRUE(svg[3].endsWith(QStringLiteral(">AB</text>")));
}

TEST(FlowNodeSvg, AnInchLabelWritesTheNumbersOfAMillimetreOne) {
    for (TKZVFlowType type : kShapes) {
        TBenchLabel mm, inch(TKZVUnits::unINCH);
        TFakeFlow& a = SvgNode(mm, type);
        TFakeFlow& b = SvgNode(inch, type);
        for (TFakeFlow* node : {&a, &b}) {
            node->SetText(QStringLiteral("x\ny"));
            // The layout is worked out in both labels, so the text positions are compared along
            // with the outlines.
            node->CalcSize(0);
        }
        EXPECT_EQ(SvgText(a), SvgText(b)) << static_cast<int>(type);
    }
}

TEST(FlowNode, InspectorMasksOfNodesAndLinks) {
    using enum TKZVInsTypeBase;
    TBenchLabel label;
    const struct {
        TKZVBaseItem& item;
        TKZVInpectorBaseTypes base;
        TKZVInpectorTypes own;
    } cases[] = {
        {*label.NewItem<TFakeFlow>(),
         {iyID, iyLayer, iyFont, iy2D, iyBack, iyTwoPoint, iyBorder, iyMemo, iyPadding, iyWidthHeight},
         {TKZVInsType::iyLine}},
        {*label.NewItem<TFakeLink>(), {iyID, iyLayer, iyBorder}, {TKZVInsType::iyLine, TKZVInsType::iyLink}},
    };
    for (const auto& c : cases) {
        // Starts with 22 and 18 bits set, so CheckProp has to take out what the item does not
        // support; what remains is compared as a whole set.
        auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
        auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
        c.item.CheckProp(base, own);
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(own, c.own);
    }
}

TEST(FlowNode, InspectorRows) {
    TBenchLabel label;
    TFakeFlow& node = *label.NewItem<TFakeFlow>();
    auto base = TKZVInpectorBaseTypes::FromBits(0x3FFFFF);
    auto own = TKZVInpectorTypes::FromBits(0x3FFFF);
    // Narrows both sets first, as FillInspector gets its choice of rows from them.
    node.CheckProp(base, own);
    TJson rows = TJson::array();
    node.FillInspector(base, own, rows);
    using enum TKZVInsTypeBase;
    // NotPropExists is false when a row is there, so each of these groups is expected to have been
    // written.
    for (TKZVInsTypeBase t : {iyPadding, iyWidthHeight, iyFont, iyMemo})
        EXPECT_FALSE(TJSONUtils::NotPropExists(rows, 1, static_cast<int32_t>(t))) << static_cast<int>(t);
    // The line type joins the border row.
    EXPECT_TRUE(KZVJson::Dump(rows).contains("\"Line Type\""));
}

}  // namespace
