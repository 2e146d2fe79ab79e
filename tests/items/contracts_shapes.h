/*
 * Pins down how line and shape items are stored, with one struct of static members for each item
 * type. New builds an item that keeps its default settings, Rich builds one with settings moved
 * off those defaults, and Measured yields a text width where the item carries a text. Record and
 * kJson spell out the binary and the JSON form of the item that New makes, so the three have to
 * change together. Lengths are thousandths of a millimetre in the binary form and millimetres in
 * JSON: 10000 in one is 10 in the other.
 */
#pragma once

// The contracts of the lines and shapes (see item_contracts.h).

#include "tests/items/fake_shapes.h"
#include "tests/items/item_contracts.h"

// The hex of the base record of a new item of a bench label, up to its point count.
inline QByteArray ShapeBaseHex(const char* aTypeCode, const char* aIDText) {
    // The operands join from left to right, so the first must already be a QByteArray, because two
    // plain char pointers cannot be added. Numbers are little-endian: 100 is 0x64 and reads
    // 64000000, and opaque black 0xFF000000 reads 000000ff. aIDText brings its own length byte,
    // such as 09 before the nine ASCII bytes of "Circle001". The records below append their point
    // count right after the last field, so a field added or resized here shifts what follows in
    // each of them.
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
        // The circle's record has two points and no radius field, unlike the rectangle's, so this
        // value has no place of its own there.
        circle.SetBaseRadio(15000);
        circle.SetLineType(TKZLineType::ii31);
        circle.SetFilled(false);
        // The fill is switched off just above, yet the back colour is still set: flag and colour
        // are separate fields, and neither stands in for the other. The four bytes all differ and
        // the top one, the alpha, is 0x40, so a swapped channel or a dropped transparency changes
        // the value.
        circle.SetBackColor(0x4080C0E0);
        circle.SetColor(0xFF3366FF);
        // 0.35 has no exact binary form. A conversion to thousandths therefore has to round, since
        // cutting off the fraction could give 349 instead of 350.
        circle.SetPenWidth(0.35f);
        return circle;
    }
    // A circle has no text to measure. The empty optional keeps "no text width at all" apart from
    // a real width of 0.
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // QByteArray::fromHex skips characters that are not hex digits instead of failing, so a typing
    // slip gives a shorter or shifted record, not an error. The widths to keep are two bytes for
    // the point count, eight for a coordinate, one for a flag and four for a colour or line type.
    // For example, 50000 is 0xC350 and reads 50c3 followed by six zero bytes.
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
    // Adjacent raw literals are joined with nothing between them, so this is one line of compact
    // JSON, and a comma at the end of a piece is the only separator to the next. Type is the
    // record's type code in decimal, and PenWidth 0.1 is the record's 100.
    static constexpr const char* kJson =
        R"({"Type":8,"TypeName":"Circle","InID":1,"ID":"Circle001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":50,"Y":50}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("LineType":0})";
};

struct LineContract : TContractOf<TFakeLine, TKZVItemType::itLine, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 20000}, {60000, 45000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        // The points run the other way from those in New, with the larger X and Y first, so
        // sorting them into ascending order would change this item.
        auto& line = Make(aLabel, {{60000, 45000}, {10000, 20000}});
        line.SetLineType(TKZLineType::ii411);
        line.SetColor(0xFF00FF00);
        line.SetPenWidth(0.25f);
        return line;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // An open line has no inside, so the line type follows the points directly, without the filled
    // flag and back colour that closed shapes carry. The ID length 07 counts the bytes of
    // "Line001" and must change with the text.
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
    // Points appear in the order they were given, in millimetres: X2 60000 and Y2 45000 of the
    // record are 60 and 45 here.
    static constexpr const char* kJson = R"({"Type":2,"TypeName":"Line","InID":1,"ID":"Line001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":10,"Y":20},{"X":60,"Y":45}],"LineType":0})";
};

struct PolyLineContract : TContractOf<TFakePolyLine, TKZVItemType::itPolyLine, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        // A polyline takes a variable number of points, so it is built with MakeChain instead of
        // the two-point Make used for the line and the circle.
        return MakeChain<TFakePolyLine>(aLabel, {{10000, 10000}, {30000, 20000}, {50000, 10000}});
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        // One point more than in New, so a reader or writer that assumed a fixed count of three
        // would lose the last one.
        auto& line = MakeChain<TFakePolyLine>(aLabel, {{10000, 10000}, {30000, 20000}, {50000, 10000}, {70000, 35000}});
        line.SetLineType(TKZLineType::ii22);
        // The two ends get different shapes, colours and sizes, so exchanging the from and to
        // settings would be visible in each pair.
        line.SetFromType(TKZVTermType::ttFillArrow);
        line.SetToType(TKZVTermType::ttRhombus);
        line.SetFromColor(0xFF102030);
        line.SetToColor(0x80405060);
        // Sizes are given in millimetres and kept in thousandths, as the default 1.5 and its 1500
        // in the record show. These two become 2500 and 750, and both 2.5 and 0.75 are exact in
        // binary.
        line.SetSizeFrom(2.5f);
        line.SetSizeTo(0.75f);
        return line;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // The end settings are grouped by kind: both types, then both colours, then both sizes. Each
    // type takes two bytes and each size four, with 1500 being 0x05DC and so reading dc050000. The
    // ID length 0b is 11, the length of "Polyline001".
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
    // The order differs from the record: here the type, size and colour of the from end come
    // together, followed by the same three for the to end. The fields cannot be matched up by
    // position alone.
    static constexpr const char* kJson = R"({"Type":4,"TypeName":"Polyline","InID":1,"ID":"Polyline001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":10,"Y":10},{"X":30,"Y":20},{"X":50,"Y":10}],"LineType":0,)"
                                         R"("FromType":0,"SizeFrom":1.5,"FromColor":{"R":255,"G":255,"B":255,"A":255},)"
                                         R"("ToType":0,"SizeTo":1.5,"ToColor":{"R":255,"G":255,"B":255,"A":255}})";
};

struct PolygonContract : TContractOf<TFakePolygon, TKZVItemType::itPolygon, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        // The three corners are listed once, without repeating the first at the end, and the
        // record counts three points too. The closing edge is implied by the item type and not
        // stored.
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
    // The filled flag and the back colour come before the line type here, whereas the polyline,
    // which has no fill, puts the line type straight after its points.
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
        // One cubic curve takes four points: the start, two control points and the end.
        return MakeChain<TFakeBezier>(aLabel, {{10000, 30000}, {20000, 10000}, {40000, 10000}, {50000, 30000}});
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        // Two curves joined end to end take seven points, not eight, because (50000, 30000) is
        // both the end of the first and the start of the second. A chain of n curves has 3n + 1
        // points. The control points beside the joint, (40000, 10000) and (60000, 50000), lie in
        // line with it at equal distances, so the curve passes through without a kink.
        auto& curve = MakeChain<TFakeBezier>(aLabel, {{10000, 30000},
                                                      {20000, 10000},
                                                      {40000, 10000},
                                                      {50000, 30000},
                                                      {60000, 50000},
                                                      {80000, 50000},
                                                      {90000, 30000}});
        curve.SetLineType(TKZLineType::ii0505);
        curve.SetFilled(false);
        // The from end changes only its type, while the to end also gets a colour and a size.
        // Defaults and changed values thus stand side by side in one item.
        curve.SetFromType(TKZVTermType::ttCircle);
        curve.SetToType(TKZVTermType::ttArrow);
        curve.SetToColor(0xFFAA0000);
        curve.SetSizeTo(3);
        return curve;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // The type code 19 is hexadecimal and equals the 25 in the JSON form. This record holds both
    // optional groups, first the fill and line type as in the polygon, then the two ends in the
    // polyline's grouping.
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
        // The corners are passed in the opposite order to New, the one with the larger X and Y
        // first.
        auto& rect = Make(aLabel, {{60000, 40000}, {10000, 10000}});
        // Unlike the circle and the sector, the rectangle has a field of its own for this value:
        // the last four bytes of the record, and "Radio" in JSON.
        rect.SetBaseRadio(3000);
        rect.SetLineType(TKZLineType::ii44);
        rect.SetFilled(false);
        rect.SetPenWidth(0.5f);
        return rect;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // The radius is appended after the line type. Without those four bytes the layout would be the
    // same as that of the ellipse.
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
        // The fill stays on, as it is by default, so here the changed colour belongs to a filled
        // shape, while the circle and polygon pair theirs with the fill switched off.
        ellipse.SetBackColor(0xFF0000FF);
        return ellipse;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // The points are two opposite corners, (10, 10) and (60, 40) mm, so the ellipse is 50 mm wide
    // and 30 mm high. No separate radii are stored.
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

struct SectorContract : TContractOf<TFakeSector, TKZVItemType::itSector, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{20000, 20000}, {60000, 60000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& sector = Make(aLabel, {{20000, 20000}, {60000, 60000}});
        sector.SetBaseRadio(15000);
        sector.SetStartAngle(30);
        // 135.5 is exact in binary floating point, so the value can be stored and read back
        // without a rounding difference.
        sector.SetSweepAngle(135.5f);
        sector.SetLineType(TKZLineType::ii21);
        // This is the item's rotation, a field of the common base record that JSON calls "Angle".
        // It is separate from the start and sweep angles, which belong to the sector alone.
        sector.SetAngle(TKZVAngle::ag90);
        sector.SetFilled(false);
        return sector;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // The two angles take four bytes each, half the width of the arc's, so the tail of one record
    // cannot be reused for the other. The type code 1b is 27 in decimal.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("1b000000", "09" "536563746f72303031") +  // itSector, "Sector001"
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "204e000000000000"          // Y1 20000
            "60ea000000000000"          // X2 60000
            "60ea000000000000"          // Y2 60000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000"                  // iiSolid
            "00000000"                  // start angle 0.0
            "00000000");                // sweep 0.0
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":27,"TypeName":"Sector","InID":1,"ID":"Sector001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":20},{"X":60,"Y":60}],)"
        R"("Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},"LineType":0,"StartAngle":0,"SweepAngle":0})";
};

struct ArcContract : TContractOf<TFakeArc, TKZVItemType::itArc, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {50000, 50000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& arc = Make(aLabel, {{10000, 10000}, {50000, 50000}});
        // The base points are numbered from 1. The three positions lie on the circle inside the
        // square given above, with its centre at (30000, 30000) and a radius of 20000: the
        // leftmost point, the one with the smallest Y and the rightmost. A position off that
        // circle would no longer agree with the square.
        arc.MoveBasePoint(1, 10000, 30000);
        arc.MoveBasePoint(2, 30000, 10000);
        arc.MoveBasePoint(3, 50000, 30000);
        arc.SetLineType(TKZLineType::ii41);
        arc.SetFromType(TKZVTermType::ttSquare);
        arc.SetToType(TKZVTermType::ttFillArrow);
        arc.SetSizeTo(2);
        return arc;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    // The three angles take eight bytes each and the direction flag one, which leaves the line
    // type at an odd offset after them. The fields are packed without padding, so no filler bytes
    // may be added to align it. The angles are all zero because New leaves the base points alone.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("05000000", "06" "417263303031") +  // itArc, "Arc001"
            "0200"                      // two points: the square around the circle
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "50c3000000000000"          // X2 50000
            "50c3000000000000"          // Y2 50000
            "0000"                      // from: ttNone
            "0000"                      // to: ttNone
            "ffffffff"                  // from fill colour
            "ffffffff"                  // to fill colour
            "dc050000"                  // from size 1500
            "dc050000"                  // to size 1500
            "0000000000000000"          // start angle 0.0
            "0000000000000000"          // end angle 0.0
            "0000000000000000"          // sweep 0.0
            "00"                        // counter-clockwise
            "00000000");                // iiSolid
        // clang-format on
    }
    // "ClockWise" false is the single 00 byte of the record, and the line type comes last in both
    // forms.
    static constexpr const char* kJson =
        R"({"Type":5,"TypeName":"Arc","InID":1,"ID":"Arc001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":50,"Y":50}],)"
        R"("FromType":0,"SizeFrom":1.5,"FromColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("ToType":0,"SizeTo":1.5,"ToColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("StartAngle":0,"EndAngle":0,"SweepAngle":0,"ClockWise":false,"LineType":0})";
};

struct ArrowLineContract : TContractOf<TFakeArrowLine, TKZVItemType::itArrowLine, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& arrow = Make(aLabel, {{10000, 10000}, {60000, 10000}});
        // Two points are passed in, but the expected record has four, the last two being the gap
        // for the caption. The size is worked out before the item is handed over, so that it is
        // complete when it is compared.
        arrow.CalcSize(0);
        return arrow;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& arrow = Make(aLabel, {{10000, 10000}, {60000, 30000}});
        // The caption contains &, < and >, which have to be escaped in XML or HTML, and also
        // spaces, so it shows whether a text format carries such characters through unchanged.
        arrow.SetText(QStringLiteral("A & <B>"));
        arrow.SetTextPos(TKZVTextPos::tpMiddleRemove);
        arrow.SetFontName(QStringLiteral("Courier New"));
        arrow.SetFontHeight(4.5f);
        arrow.SetBold(true);
        arrow.SetFontColor(0xFF0000AA);
        arrow.SetLineType(TKZLineType::ii31);
        arrow.SetFromType(TKZVTermType::ttArrow);
        arrow.SetToType(TKZVTermType::ttFillArrow);
        arrow.SetSizeFrom(2);
        // Kept after the setters, because the room a caption needs depends on its text, font,
        // height and weight. Calculated earlier, it would reflect the defaults.
        arrow.CalcSize(0);
        return arrow;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        // The cast is to a reference, so an item of another type raises std::bad_cast instead of
        // giving a null pointer to check.
        return dynamic_cast<TFakeArrowLine&>(aItem).TextWidth();
    }
    // The gap runs from X 30000 to 40000, and its middle, 35000, is also the middle of the line
    // from 10000 to 60000. Strings are a length byte and then their characters: 05 and five bytes
    // for "Arial", and a lone 00 for the empty caption. The line type stands between the end types
    // and the end colours, not before them as in the polyline.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("03000000", "0c" "4172726f774c696e65303031") +  // itArrowLine
            "0400"                      // four points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "60ea000000000000"          // X2 60000
            "1027000000000000"          // Y2 10000
            "3075000000000000"          // X3 30000: the caption's gap, as the renderer placed it
            "1027000000000000"          // Y3 10000
            "409c000000000000"          // X4 40000
            "1027000000000000"          // Y4 10000
            "0000"                      // from: ttNone
            "0000"                      // to: ttNone
            "00000000"                  // iiSolid
            "ffffffff"                  // from fill colour
            "ffffffff"                  // to fill colour
            "dc050000"                  // from size 1500
            "dc050000"                  // to size 1500
            "00000000"                  // bold, italic, underline, strikeout
            "05" "417269616c"           // "Arial"
            "ac0d0000"                  // font height 3500
            "000000ff"                  // font colour
            "00"                        // text
            "0000"                      // tpAbove
            "00000000"                  // caption angle 0.0
            "00");                      // not measured
        // clang-format on
    }
    // The font is a nested object with its name first and its colour inside, while the record
    // writes the four style flags before the name. FontHeight 3.5 is the record's 3500.
    static constexpr const char* kJson =
        R"({"Type":3,"TypeName":"ArrowLine","InID":1,"ID":"ArrowLine001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":60,"Y":10},{"X":30,"Y":10},{"X":40,"Y":10}],"LineType":0,)"
        R"("FromType":0,"SizeFrom":1.5,"FromColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("ToType":0,"SizeTo":1.5,"ToColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,"FontHeight":3.5,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
        R"("Text":"","TextPos":0,"TextAngle":0,"TextMeasure":false})";
};

struct DimContract : TContractOf<TFakeDim, TKZVItemType::itDim, false> {
    // Set by this contract alone among those here. As a static member it hides a member of the
    // same name in the base, so it takes effect only where it is read through DimContract.
    static constexpr bool kPastedInPlace = true;
    // Placed above the measured points (point 8 at the origin) by the base style.
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& dim = Make(aLabel, {{10000, 10000}, {40000, 10000}});
        // Only the two measured points are passed in. The expected record has ten, including the
        // dimension line and the text gap, so the layout has to be worked out before the item is
        // returned.
        dim.CalcSize(0);
        return dim;
    }
    // Measured between (10, 20) and (40, 60) mm, the line on the side of point 8.
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& dim = Make(aLabel, {{10000, 20000}, {40000, 60000}});
        // Point 8 forms a right angle with the two measured points. The horizontal, vertical and
        // direct distances are 30, 40 and 50 mm, so no two of them can be mistaken for each other.
        dim.SetBase(8, 40000, 20000);
        dim.SetDimExt(true);
        dim.SetText(QStringLiteral("typed"));
        // Comes last so that the layout takes in the moved point, the extension flag and the typed
        // text.
        dim.CalcSize(0);
        return dim;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakeDim&>(aItem).TextWidth(); }
    // Y grows downwards, so the smaller Y values lie above the measured points. The dimension line
    // at 6500 is 3500 above them, and the extension lines end at 5000, another 1500 further on.
    // The text gap from 22000 to 28000 is centred on 25000, halfway between 10000 and 40000. These
    // numbers follow from the base style, so changing that style means recalculating points 5 to
    // 10.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(ShapeBaseHex("1a000000", "0c" "44696d656e73696f6e303031") +  // itDim
            "0a00"                      // ten points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "409c000000000000"          // X2 40000
            "1027000000000000"          // Y2 10000
            "1027000000000000"          // X3 10000: extension lines from the measured points
            "1027000000000000"          // Y3 10000
            "409c000000000000"          // X4 40000
            "1027000000000000"          // Y4 10000
            "1027000000000000"          // X5 10000: the dimension line
            "6419000000000000"          // Y5 6500
            "409c000000000000"          // X6 40000
            "6419000000000000"          // Y6 6500
            "1027000000000000"          // X7 10000: the ends of the extension lines
            "8813000000000000"          // Y7 5000
            "409c000000000000"          // X8 40000
            "8813000000000000"          // Y8 5000
            "f055000000000000"          // X9 22000: the gap for the text
            "6419000000000000"          // Y9 6500
            "606d000000000000"          // X10 28000
            "6419000000000000"          // Y10 6500
            "0100"                      // the style's ID 1
            "0000"                      // dmtHorz
            "00"                        // no extension flag
            "01"                        // the measured distance is shown
            "00"                        // text
            "00000000");                // text angle 0.0
        // clang-format on
    }
    // The type name and the ID say "Dimension" although the enumerator is itDim, and the stored
    // strings are what has to match. "TextMeasure" is true with an empty "Text": the number shown
    // is the measured distance, here 40 - 10 = 30 mm, and not a stored string.
    static constexpr const char* kJson =
        R"({"Type":26,"TypeName":"Dimension","InID":1,"ID":"Dimension001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":40,"Y":10},{"X":10,"Y":10},{"X":40,"Y":10},{"X":10,"Y":6.5},)"
        R"({"X":40,"Y":6.5},{"X":10,"Y":5},{"X":40,"Y":5},{"X":22,"Y":6.5},{"X":28,"Y":6.5}],)"
        R"("IdDimStyle":1,"DimType":0,"DimExt":false,"TextMeasure":true,"Text":"","TextAngle":0})";
};
