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

// A new item of a class that grows point by point, with the points given.
template <typename Item>
Item& MakeChain(TBenchLabel& aLabel, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    auto& item = aLabel.NewItem<Item>(static_cast<int32_t>(aPoints.size()), false);
    SetPoints(item, aPoints);
    return item;
}

struct LineContract : TContractOf<TFakeLine, TKZVItemType::itLine, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 20000}, {60000, 45000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& line = Make(aLabel, {{60000, 45000}, {10000, 20000}});
        line.SetLineType(TKZLineType::ii411);
        line.SetColor(0xFF00FF00);
        line.SetPenWidth(0.25f);
        return line;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("02000000", "07" "4c696e65303031") +  // itLine, "Line001"
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "204e000000000000"          // Y1 20000
            "60ea000000000000"          // X2 60000
            "c8af000000000000"          // Y2 45000
            "00000000");                // iiSolid
        // clang-format on
    }
    static constexpr const char* kJson = R"({"Type":2,"TypeName":"Line","InID":1,"ID":"Line001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":10,"Y":20},{"X":60,"Y":45}],"LineType":0})";
};

struct PolyLineContract : TContractOf<TFakePolyLine, TKZVItemType::itPolyLine, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        return MakeChain<TFakePolyLine>(aLabel, {{10000, 10000}, {30000, 20000}, {50000, 10000}});
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& line = MakeChain<TFakePolyLine>(aLabel, {{10000, 10000}, {30000, 20000}, {50000, 10000}, {70000, 35000}});
        line.SetLineType(TKZLineType::ii22);
        line.SetFromType(TKZVTermType::ttFillArrow);
        line.SetToType(TKZVTermType::ttRhombus);
        line.SetFromColor(0xFF102030);
        line.SetToColor(0x80405060);
        line.SetSizeFrom(2.5f);
        line.SetSizeTo(0.75f);
        return line;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("04000000", "0b" "506f6c796c696e65303031") +  // itPolyLine
            "0300"                      // three points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "3075000000000000"          // X2 30000
            "204e000000000000"          // Y2 20000
            "50c3000000000000"          // X3 50000
            "1027000000000000"          // Y3 10000
            "00000000"                  // iiSolid
            "0000"                      // from: ttNone
            "0000"                      // to: ttNone
            "ffffffff"                  // from fill colour
            "ffffffff"                  // to fill colour
            "dc050000"                  // from size 1500
            "dc050000");                // to size 1500
        // clang-format on
    }
    static constexpr const char* kJson = R"({"Type":4,"TypeName":"Polyline","InID":1,"ID":"Polyline001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":10,"Y":10},{"X":30,"Y":20},{"X":50,"Y":10}],"LineType":0,)"
                                         R"("FromType":0,"SizeFrom":1.5,"FromColor":{"R":255,"G":255,"B":255,"A":255},)"
                                         R"("ToType":0,"SizeTo":1.5,"ToColor":{"R":255,"G":255,"B":255,"A":255}})";
};

struct PolygonContract : TContractOf<TFakePolygon, TKZVItemType::itPolygon, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        return MakeChain<TFakePolygon>(aLabel, {{10000, 10000}, {50000, 10000}, {30000, 40000}});
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& polygon =
            MakeChain<TFakePolygon>(aLabel, {{10000, 10000}, {50000, 10000}, {60000, 30000}, {30000, 40000}});
        polygon.SetLineType(TKZLineType::ii12);
        polygon.SetFilled(false);
        polygon.SetBackColor(0x20304050);
        return polygon;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("07000000", "0a" "506f6c79676f6e303031") +  // itPolygon
            "0300"                      // three points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "50c3000000000000"          // X2 50000
            "1027000000000000"          // Y2 10000
            "3075000000000000"          // X3 30000
            "409c000000000000"          // Y3 40000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000");                // iiSolid
        // clang-format on
    }
    static constexpr const char* kJson = R"({"Type":7,"TypeName":"Polygon","InID":1,"ID":"Polygon001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":10,"Y":10},{"X":50,"Y":10},{"X":30,"Y":40}],)"
                                         R"("Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},"LineType":0})";
};

struct BezierContract : TContractOf<TFakeBezier, TKZVItemType::itBezier, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        return MakeChain<TFakeBezier>(aLabel, {{10000, 30000}, {20000, 10000}, {40000, 10000}, {50000, 30000}});
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& curve = MakeChain<TFakeBezier>(aLabel, {{10000, 30000},
                                                      {20000, 10000},
                                                      {40000, 10000},
                                                      {50000, 30000},
                                                      {60000, 50000},
                                                      {80000, 50000},
                                                      {90000, 30000}});
        curve.SetLineType(TKZLineType::ii0505);
        curve.SetFilled(false);
        curve.SetFromType(TKZVTermType::ttCircle);
        curve.SetToType(TKZVTermType::ttArrow);
        curve.SetToColor(0xFFAA0000);
        curve.SetSizeTo(3);
        return curve;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("19000000", "09" "42657a696572303031") +  // itBezier, "Bezier001"
            "0400"                      // four points
            "1027000000000000"          // X1 10000
            "3075000000000000"          // Y1 30000
            "204e000000000000"          // X2 20000
            "1027000000000000"          // Y2 10000
            "409c000000000000"          // X3 40000
            "1027000000000000"          // Y3 10000
            "50c3000000000000"          // X4 50000
            "3075000000000000"          // Y4 30000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000"                  // iiSolid
            "0000"                      // from: ttNone
            "0000"                      // to: ttNone
            "ffffffff"                  // from fill colour
            "ffffffff"                  // to fill colour
            "dc050000"                  // from size 1500
            "dc050000");                // to size 1500
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":25,"TypeName":"Bezier","InID":1,"ID":"Bezier001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":30},{"X":20,"Y":10},{"X":40,"Y":10},{"X":50,"Y":30}],)"
        R"("Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},"LineType":0,)"
        R"("FromType":0,"SizeFrom":1.5,"FromColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("ToType":0,"SizeTo":1.5,"ToColor":{"R":255,"G":255,"B":255,"A":255}})";
};

struct RectangleContract : TContractOf<TFakeRectangle, TKZVItemType::itRectangle, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {60000, 40000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& rect = Make(aLabel, {{60000, 40000}, {10000, 10000}});
        rect.SetBaseRadio(3000);
        rect.SetLineType(TKZLineType::ii44);
        rect.SetFilled(false);
        rect.SetPenWidth(0.5f);
        return rect;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("06000000", "0c" "52656374616e676c65303031") +  // itRectangle
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "60ea000000000000"          // X2 60000
            "409c000000000000"          // Y2 40000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000"                  // iiSolid
            "00000000");                // radius 0
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":6,"TypeName":"Rectangle","InID":1,"ID":"Rectangle001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":60,"Y":40}],)"
        R"("Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},"LineType":0,"Radio":0})";
};

struct EllipseContract : TContractOf<TFakeEllipse, TKZVItemType::itEllipse, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {60000, 40000}}); }
    // Point 2 above and left of point 1.
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& ellipse = Make(aLabel, {{60000, 40000}, {10000, 10000}});
        ellipse.SetLineType(TKZLineType::ii33);
        ellipse.SetBackColor(0xFF0000FF);
        return ellipse;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("09000000", "0a" "456c6c69707365303031") +  // itEllipse
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "60ea000000000000"          // X2 60000
            "409c000000000000"          // Y2 40000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000");                // iiSolid
        // clang-format on
    }
    static constexpr const char* kJson = R"({"Type":9,"TypeName":"Ellipse","InID":1,"ID":"Ellipse001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":10,"Y":10},{"X":60,"Y":40}],)"
                                         R"("Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},"LineType":0})";
};
