#pragma once

// Contracts of the flowchart node and link (see item_contracts.h).

#include "tests/items/item_contracts.h"

#include <QByteArray>
#include <optional>

struct FlowContract : TContractOf<TFakeFlow, TKZVItemType::itFlow, true> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {60000, 40000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& node = Make(aLabel, {{10000, 10000}, {60000, 40000}});
        node.SetFlowType(TKZVFlowType::ftDecision);
        node.SetLineType(TKZLineType::ii21);
        node.SetText(QStringLiteral("Paid?\nyes & no"));
        node.SetFontName(QStringLiteral("Verdana"));
        node.SetFontHeight(3.5f);
        node.SetBold(true);
        node.SetStrikeout(true);
        node.SetFontColor(0xFF0000FF);
        node.SetInterline(1.25f);
        node.SetPaddingX(0.8f);
        node.SetPaddingY(0.4f);
        node.SetShadowDX(1.5f);
        node.SetShadowDY(-0.5f);
        node.SetShadowColor(0x80808080);
        node.SetGradient(TKZVGradient::grVert);
        node.SetGradientToColor(0xFF00FF00);
        node.SetHorzAlign(TKZVHorzAlign::haRight);
        node.SetVertAlign(TKZVVertAlign::vaCenter);
        node.SetFilled(false);
        node.CalcSize(0);
        return node;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakeFlow&>(aItem).LineSize(); }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "11000000"                  // itFlow
            "01000000"                  // internal ID 1
            "0e" "466c6f774469616772616d303031" // "FlowDiagram001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "60ea000000000000"          // X2 60000
            "409c000000000000"          // Y2 40000
            "01"                        // filled
            "ffffffff"                  // back colour
            "0000"                      // ftTerminator
            "00000000"                  // iiSolid
            "0100"                      // haCenter
            "0000"                      // vaTop
            "00000000"                  // padding X
            "00000000"                  // padding Y
            "c0c0c0ff"                  // shadow colour
            "00000000"                  // shadow X
            "00000000"                  // shadow Y
            "0000"                      // grNone
            "00000000"                  // gradient colour
            "88130000"                  // font height 5000
            "00000000"                  // bold, italic, underline, strikeout
            "05" "417269616c"           // "Arial"
            "000000ff"                  // font colour
            "0000803f"                  // interline 1.0
            "00"                        // text
            "00000000");                // no lines laid out
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":17,"TypeName":"FlowDiagram","InID":1,"ID":"FlowDiagram001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":60,"Y":40}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("FlowType":0,"LineType":0,"HorzAlign":1,"VertAlign":0,"PaddingX":0,"PaddingY":0,)"
        R"("ShadowColor":{"R":192,"G":192,"B":192,"A":255},"ShadowDX":0,"ShadowDY":0,)"
        R"("Gradient":0,"GradColor":{"R":0,"G":0,"B":0,"A":0},)"
        R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,"FontHeight":5,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
        R"("Interline":1,"Text":"","TextPos":[]})";
};

// A link alone: its ends name no item of the label, so it keeps its stored IDs unbound.
struct LinkContract : TContractOf<TFakeLink, TKZVItemType::itLink, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& link = Make(aLabel, {{15000, 25000}});
        link.SetLinkType(TKZLinkType::ltStepLineTwoPto);
        link.SetFromID(2);
        link.SetToID(3);
        link.SetFromIndex(7);
        link.SetToIndex(15);
        link.SetToType(TKZVTermType::ttFillArrow);
        return link;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& link = Make(aLabel, {{15000, 25000}});
        link.SetLinkType(TKZLinkType::ltRoundCorner);
        link.SetLinkType(TKZLinkType::ltPolyline);  // keeps the fourteen points
        for (int32_t i = 1; i <= link.NumLinkPoints(); ++i) link.SetBasePoint(i, 1000 * i, 30000 - 1500 * i, false);
        link.SetFromID(40);
        link.SetToID(41);
        link.SetFromIndex(3);
        link.SetToIndex(11);
        link.SetFromType(TKZVTermType::ttCircle);
        link.SetToType(TKZVTermType::ttCross);
        link.SetFromColor(0xFF112233);
        link.SetToColor(0x80445566);
        link.SetLineType(TKZLineType::ii0505);
        link.SetColor(0xFFAA0000);
        link.SetPenWidth(0.35f);
        return link;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "12000000"                  // itLink
            "01000000"                  // internal ID 1
            "07" "4c696e6b303031"       // "Link001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0100"                      // one point, not part of the route
            "983a000000000000"          // X 15000
            "a861000000000000"          // Y 25000
            "0300"                      // ltStepLineTwoPto
            "02000000"                  // From ID 2
            "03000000"                  // To ID 3
            "0700"                      // From position 7
            "0f00"                      // To position 15
            "0000"                      // From ttNone
            "0400"                      // To ttFillArrow
            "00000000"                  // iiSolid
            "ffffffff"                  // From colour
            "ffffffff"                  // To colour
            "0000000000000000"          // arc radius
            "0000000000000000"          // arc centre X
            "0000000000000000"          // arc centre Y
            "0000000000000000"          // arc start 0.0
            "0000000000000000"          // arc end 0.0
            "0000000000000000"          // arc sweep 0.0
            "00"                        // not clockwise
            "0100"                      // one route point
            "0000000000000000"          // X 0
            "0000000000000000");        // Y 0
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":18,"TypeName":"Link","InID":1,"ID":"Link001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":15,"Y":25}],)"
        R"("LinkType":3,"LineType":0,"FromID":2,"FromIndex":7,"FromType":0,)"
        R"("FromColor":{"R":255,"G":255,"B":255,"A":255},"ToID":3,"ToIndex":15,"ToType":4,)"
        R"("ToColor":{"R":255,"G":255,"B":255,"A":255},"Radio":0,"Cx":0,"Cy":0,)"
        R"("Start":0,"End":0,"Sweep":0,"ClockWise":false,"LinkPoints":[{"BaseX":0,"BaseY":0}]})";
};
