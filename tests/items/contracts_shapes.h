#pragma once

// The contracts of the lines and shapes (see item_contracts.h).

#include "tests/items/fake_shapes.h"
#include "tests/items/item_contracts.h"

// The hex of the base record of a new item of a bench label, up to its point count.
inline QByteArray ShapeBaseHex(const char* aTypeCode, const char* aIDText) {
    return QByteArray(aTypeCode) +  // item type
           "01000000"               // internal ID 1
           + aIDText +              // the default ID
           "0000"                   // layer 0
           "000000ff"               // colour
           "64000000"               // pen width 100
           "00000000"               // ag0
           "0f000000";              // visible, print, selectable, export
}

struct CircleContract : TContractOf<TFakeCircle, TKZVItemType::itCircle, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {50000, 50000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& circle = Make(aLabel, {{10000, 10000}, {50000, 50000}});
        circle.SetBaseRadio(15000);
        circle.SetLineType(TKZLineType::ii31);
        circle.SetFilled(false);
        circle.SetBackColor(0x4080C0E0);
        circle.SetColor(0xFF3366FF);
        circle.SetPenWidth(0.35f);
        return circle;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("08000000", "09" "436972636c65303031") +  // itCircle, "Circle001"
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "50c3000000000000"          // X2 50000
            "50c3000000000000"          // Y2 50000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000");                // iiSolid
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":8,"TypeName":"Circle","InID":1,"ID":"Circle001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":50,"Y":50}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("LineType":0})";
};
