#pragma once

// The contract of each item class of the bench's table: a new item as the
// editor makes it (New) with its records written out by hand, one with many
// fields set (Rich), the measured size a read must keep, and whether its
// record ends in a list count.

#include "tests/items/item_bench.h"

#include <QByteArray>
#include <initializer_list>
#include <optional>
#include <utility>

// What every contract states first: its type, whether its record ends in a
// list count, and how a new item of its class is placed.
template <typename Item, TKZVItemType Type, bool EndsInCount>
struct TContractOf {
    static constexpr TKZVItemType kType = Type;
    static constexpr bool kEndsInCount = EndsInCount;
    static Item& Make(TBenchLabel& aLabel, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
        auto& item = *aLabel.NewItem<Item>();
        SetPoints(item, aPoints);
        return item;
    }
};

struct PointContract : TContractOf<TTestPoint, TKZVItemType::itPoint, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{15000, 25000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        TKZVBaseItem& point = New(aLabel);
        point.SetColor(0x80102030);
        point.SetPenWidth(0.3f);
        point.SetID(QStringLiteral("Hole"));
        return point;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem&) { return std::nullopt; }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "01000000"                  // itPoint
            "01000000"                  // internal ID 1
            "08" "506f696e74303031"     // "Point001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0100"                      // one point
            "983a000000000000"          // X 15000
            "a861000000000000");        // Y 25000
        // clang-format on
    }
    static constexpr const char* kJson = R"({"Type":1,"TypeName":"Point","InID":1,"ID":"Point001",)"
                                         R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
                                         R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
                                         R"("Points":[{"X":15,"Y":25}]})";
};

struct TextContract : TContractOf<TFakeText, TKZVItemType::itText, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& text = Make(aLabel, {{20000, 30000}});
        text.SetText(QStringLiteral("Hello"));
        text.CalcSize(0);
        return text;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& text = static_cast<TFakeText&>(New(aLabel));
        text.SetText(QStringLiteral("Price € 12"));
        text.SetFontName(QStringLiteral("Courier New"));
        text.SetFontHeight(4.2f);
        text.SetBold(true);
        text.SetUnderline(true);
        text.SetScaleX(1.25f);
        text.SetPaddingX(0.7f);
        text.SetPaddingY(0.3f);
        text.SetRadio(1.5f);
        text.SetFilled(true);
        text.SetBackColor(0x80112233);
        text.SetFontColor(0xFF0000FF);
        text.SetHorzAlign(TKZVHorzAlign::haCenter);
        text.SetVertAlign(TKZVVertAlign::vaBottom);
        text.SetAngle(TKZVAngle::ag270);
        text.SetData(TKZVFillType::ftNone, QStringLiteral("~Price"), QStringLiteral("0.00"));
        text.CalcSize(0);
        return text;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        return dynamic_cast<TFakeText&>(aItem).MeasuredWidth();
    }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "0a000000"                  // itText
            "01000000"                  // internal ID 1
            "07" "54657874303031"       // "Text001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "00000000"                  // pen width 0
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "3075000000000000"          // Y1 30000
            "c8af000000000000"          // X2 45000: five characters of 5 mm
            "409c000000000000"          // Y2 40000: one line of 10 mm
            "10270000"                  // font height 10000
            "00000000"                  // radius
            "00000000"                  // display width
            "00000000"                  // padding X
            "00000000"                  // padding Y
            "0000803f"                  // scale X 1.0
            "00000000"                  // bold, italic, underline, strikeout
            "05" "417269616c"           // "Arial"
            "000000ff"                  // font colour
            "ffffffff"                  // back colour
            "00"                        // not filled
            "05" "48656c6c6f"           // "Hello"
            "00"                        // field
            "00"                        // format
            "0000"                      // ftNone
            "0000"                      // haLeft
            "0000");                    // vaTop
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":10,"TypeName":"Text","InID":1,"ID":"Text001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":30},{"X":45,"Y":40}],)"
        R"("HorzAlign":0,"VertAlign":0,"DispWidth":0,"ScaleX":1,)"
        R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,"FontHeight":10,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
        R"("Radio":0,"PaddingX":0,"PaddingY":0,"Filled":false,"BackColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("Text":"Hello","Data":{"Field":"","Format":"","FillType":0}})";
};

struct ParaContract : TContractOf<TFakePara, TKZVItemType::itPara, true> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {60000, 40000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& para = Make(aLabel, {{10000, 10000}, {60000, 40000}});
        para.SetText(QStringLiteral("A paragraph of some thirty-five chars"));
        para.SetRadioBase(1234);
        para.SetPaddingX(0.5f);
        para.SetInterline(1.5f);
        para.SetItalic(true);
        para.SetIncHeight(true);
        para.SetHorzAlign(TKZVHorzAlign::haRight);
        para.SetAngle(TKZVAngle::ag90);
        para.SetData(TKZVFillType::ftCsv, QStringLiteral("^Note"), QString());
        para.CalcSize(0);
        return para;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakePara&>(aItem).LineSize(); }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "0b000000"                  // itPara
            "01000000"                  // internal ID 1
            "0c" "506172616772617068303031" // "Paragraph001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "00000000"                  // pen width 0
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "60ea000000000000"          // X2 60000
            "409c000000000000"          // Y2 40000
            "01"                        // filled
            "ffffffff"                  // back colour
            "10270000"                  // font height 10000
            "00000000"                  // radius
            "00000000"                  // padding X
            "00000000"                  // padding Y
            "0000803f"                  // interline 1.0
            "00000000"                  // bold, italic, underline, strikeout
            "05" "417269616c"           // "Arial"
            "000000ff"                  // font colour
            "00"                        // text
            "00"                        // field
            "00"                        // format
            "00"                        // height not increased
            "00"                        // height not decreased
            "0000"                      // ftNone
            "0000"                      // haLeft
            "0000"                      // vaTop
            "00000000");                // no lines laid out
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":11,"TypeName":"Paragraph","InID":1,"ID":"Paragraph001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":60,"Y":40}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("HorzAlign":0,"VertAlign":0,)"
        R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,"FontHeight":10,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
        R"("Radio":0,"PaddingX":0,"PaddingY":0,"BackColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("Text":"","Data":{"Field":"","Format":"","FillType":0},)"
        R"("Interline":1,"IncreaseHeight":false,"DecreaseHeight":false,"TextPos":[]})";
};

struct TableContract : TContractOf<TFakeTable, TKZVItemType::itTable, true> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) { return Make(aLabel, {{10000, 10000}, {90000, 60000}}); }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& table = Make(aLabel, {{10000, 10000}, {90000, 60000}});
        table.Title().SetVisible(true);
        table.Title().SetText(QStringLiteral("Order lines"));
        table.Title().SetHeight(aLabel.Units() == TKZVUnits::unMM ? 7.5f : 0.3f);
        table.Title().SetInterline(1.3f);
        table.SetDetail(QStringLiteral("lines"));
        table.SetGridType(TKZVGrid::gtHorz);
        table.SetPaddingX(0.4f);
        table.AddColumn(QStringLiteral("Item"), QStringLiteral("sku"));
        table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty")).ColumnFoot().SetFooter(TKZVFooter::foMean);
        TKZVColumn& price = table.AddColumn(QStringLiteral("Price"), QStringLiteral("price"));
        price.SetFormat(QStringLiteral("0.00"));
        price.ColumnRow().SetWrapText(false);
        price.ColumnHead().SetVisible(false);
        price.ColumnFoot().SetFormat(QStringLiteral("#,##0.00"));
        table.CalcSize(0);
        return table;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) { return dynamic_cast<TFakeTable&>(aItem).RowHeight(); }
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "13000000"                  // itTable
            "01000000"                  // internal ID 1
            "08" "5461626c65303031"     // "Table001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "1027000000000000"          // X1 10000
            "1027000000000000"          // Y1 10000
            "905f010000000000"          // X2 90000
            "60ea000000000000"          // Y2 60000
            "01"                        // filled
            "ffffffff"                  // back colour
            "00"                        // title hidden
            "401f0000"                  // title height 8000
            "70170000"                  // title font height 6000
            "00"                        // title background not filled
            "ffffffff"                  // title back colour
            "00000000"                  // title bold, italic, underline, strikeout
            "05" "417269616c"           // title font "Arial"
            "000000ff"                  // title font colour
            "0000"                      // title haLeft
            "0000"                      // title vaTop
            "0000803f"                  // title interline 1.0
            "00"                        // title text
            "0300"                      // gtBoth
            "64000000"                  // grid width 100
            "000000ff"                  // grid colour
            "00000000"                  // padding X
            "00000000"                  // padding Y
            "00"                        // detail
            "01"                        // fixed size
            "01"                        // footer at the bottom
            "00000000");                // no columns
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":19,"TypeName":"Table","InID":1,"ID":"Table001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":10,"Y":10},{"X":90,"Y":60}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("Title":{"Visible":false,"Height":8,"Text":"","HorzAlign":0,"VertAlign":0,"Interline":1,)"
        R"("FillBackground":false,"BackColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,"Strikeout":false,"FontHeight":6,)"
        R"("FontColor":{"R":0,"G":0,"B":0,"A":255}}},)"
        R"("Detail":"","GridType":3,"GridColor":{"R":0,"G":0,"B":0,"A":255},"GridWidth":0.1,)"
        R"("PaddingX":0,"PaddingY":0,"FixedSize":true,"BottomFooter":true,"Columns":[]})";
};
