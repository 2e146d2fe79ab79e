/*
 * Describes each code item, and the polytext, to the shared item tests: two ways to build it and
 * the saved forms expected of it. New places a default item; Rich starts from New, changes many
 * settings and measures again. Record and kJson stand for the same item from New, once as binary
 * data with lengths in thousandths of a millimetre and once as JSON in millimetres, so a changed
 * default or measurement has to be entered in both. Measured reads back the width of the bars,
 * which the tests can hold against the item's points.
 */
#pragma once

// The contracts of the code items: linear barcode, PDF417, Data Matrix and
// QR Code. A new item is placed at (20, 30) mm and measured; its point 2 is
// the symbol's size away from point 1.

#include "tests/items/item_contracts.h"

// Code 39 frames the text with a start and a stop character, so the text A is drawn as three
// characters of 4.5 mm. With two gaps of 0.3 mm and a padding of 3 mm on either side that makes
// 13.5 + 0.6 + 6 = 20.1 mm, which puts point 2 at x = 40.1.
struct BarcodeContract : TContractOf<TFakeBarcode, TKZVItemType::itBarcode, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& code = Make(aLabel, {{20000, 30000}});
        code.SetBarCode("A");
        // Has to follow SetBarCode, because the width depends on the text. Make is given one
        // point, while the saved forms hold two; the measuring settles the second.
        code.CalcSize(2);
        return code;
    }
    // Moves settings away from those of New and gives related ones different numbers, such as the
    // paddings 1.5 and 0.5, so that a value lost or exchanged in a copy or a file would show.
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& code = static_cast<TFakeBarcode&>(New(aLabel));
        code.SetCodeType(TKZVBarType::btCODE128B);
        // The last two bytes are not valid UTF-8: E9 opens a sequence of three bytes, and just one
        // follows. A passage through UTF-8 text and back would alter them.
        code.SetBarCode("Rich-128 \xe9\x80");
        code.SetChecksum(true);
        code.SetIgnoreParentheses(true);
        // Kept as 254 thousandths of a millimetre. Rounding to tenths or hundredths anywhere on
        // the way would change the value.
        code.SetBarWidth(0.254f);
        code.SetBarHeight(12.5f);
        code.SetBarWidthFactor(2.5f);
        code.SetDistance(0.254f);
        code.SetPaddingX(1.5f);
        code.SetPaddingY(0.5f);
        code.SetFontName(QStringLiteral("Courier New"));
        code.SetFontHeight(2.5f);
        code.SetHorzAlign(TKZVHorzAlign::haCenter);
        code.SetAngle(TKZVAngle::ag90);
        code.SetFilled(false);
        // ARGB with an alpha of 0x80, that is 128 of 255. The colour is set although the filling
        // is off, because flag and colour are separate fields in the record.
        code.SetBackColor(0x80112233);
        code.SetColor(0xFF0000FF);
        code.SetData(TKZVFillType::ftNone, QStringLiteral("~Sku"), QStringLiteral("0000"));
        // Repeated because type, text, bar sizes, paddings and angle have changed since New
        // measured the item; point 2 would otherwise still belong to the Code 39 symbol.
        code.CalcSize(2);
        return code;
    }
    // The cast to a reference raises std::bad_cast for an item of another class, so a contract
    // paired with the wrong item cannot pass unnoticed.
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        return dynamic_cast<TFakeBarcode&>(aItem).BarCodeWidth();
    }
    // fromHex reads the joined literals as pairs of digits, and numbers have their low byte first:
    // a49c0000 is 0x9CA4, or 40100. Coordinates take eight bytes and lengths four, and a text is
    // preceded by its length in one byte, 0a for the ten characters of Barcode001. The order of
    // the lines is the layout itself, so a field put in or taken out shifts what comes after it.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "0c000000"                  // itBarcode
            "01000000"                  // internal ID 1
            "0a" "426172636f6465303031" // "Barcode001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "3075000000000000"          // Y1 30000
            "a49c000000000000"          // X2 40100: *A* of 6 narrow 0.3 and 3 wide 0.9 each, 2 gaps, paddings 3
            "f8a7000000000000"          // Y2 43000: bars 10, number 2.4 + 0.6
            "01"                        // filled
            "ffffffff"                  // back colour
            "04000000"                  // btCODE39
            "01000000"                  // ctMod10
            "00000000"                  // at128None
            "0000"                      // haLeft
            "2c010000"                  // bar width 300
            "10270000"                  // bar height 10000
            "00000000"                  // distance
            "b80b0000"                  // padding X 3000
            "00000000"                  // padding Y
            "05" "417269616c"           // "Arial"
            "b80b0000"                  // font height 3000
            "00004040"                  // factor 3.0
            "01"                        // number shown
            "00"                        // no check digit
            "00"                        // parentheses encoded
            "01" "41"                   // "A"
            "00"                        // field
            "00"                        // format
            "0000");                    // ftNone
        // clang-format on
    }
    // The same item in millimetres: 40100 becomes 40.1 and the pen width 100 becomes 0.1. Type 12
    // is the record's first number, 0c. The raw literals are joined with nothing between them, so
    // a comma dropped at the end of one breaks the JSON.
    static constexpr const char* kJson =
        R"({"Type":12,"TypeName":"Barcode","InID":1,"ID":"Barcode001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":30},{"X":40.1,"Y":43}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("CodeType":4,"CheckType":1,"HorzAlign":0,"AutoType128":0,)"
        R"("BarWidth":0.3,"BarHeight":10,"Distance":0,"PaddingX":3,"PaddingY":0,"Factor":3,"Code":"A",)"
        R"("IgnoreParentheses":false,"CheckSum":false,"ShowNumber":true,"Font":{"Name":"Arial","FontHeight":3},)"
        R"("Data":{"Field":"","Format":"","FillType":0}})";
};

// With rows and columns automatic, the default text comes to 3 columns and 5 rows. 17 x 3 + 69 =
// 120 modules of 0.3 mm are 36 mm, two paddings of 3 mm make it 42, and 5 rows of 0.6 mm are 3 mm
// high, so point 2 is (62, 33).
struct PDF417Contract : TContractOf<TFakePDF417, TKZVItemType::itPDF417, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& code = Make(aLabel, {{20000, 30000}});
        // No text is set before measuring, unlike for the barcode. The size is that of the item's
        // own default, PdfCode, so a new default can alter the saved forms in two places: the text
        // and point 2.
        code.CalcSize(1);
        return code;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& code = static_cast<TFakePDF417&>(New(aLabel));
        // Mixes letters, bytes above 7F and a run of 13 digits, the three kinds of input that
        // PDF417 packs in different modes.
        code.SetCode("Rich PDF417 \xe9\xff text 0123456789012");
        code.SetCorrectionLevel(TKZVPdf417CorrectionLevel::Level4);
        code.SetColCount(4);
        code.SetRatio(3);
        code.SetBarWidth(0.254f);
        code.SetPaddingX(1.25f);
        code.SetPaddingY(0.75f);
        code.SetHorzAlign(TKZVHorzAlign::haRight);
        code.SetVertAlign(TKZVVertAlign::vaCenter);
        code.SetAngle(TKZVAngle::ag180);
        code.SetTruncated(true);
        code.SetFilled(false);
        code.SetData(TKZVFillType::ftNone, QStringLiteral("{order.id"), QString());
        code.CalcSize(1);
        return code;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        return dynamic_cast<TFakePDF417&>(aItem).BarCodeWidth();
    }
    // Rows and columns stay 0 although the measuring arrived at 5 and 3: the record keeps the
    // request, not the result. Row height stands before module width here, the reverse of the
    // barcode's record.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "0d000000"                  // itPDF417
            "01000000"                  // internal ID 1
            "09" "504446343137303031"   // "PDF417001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "3075000000000000"          // Y1 30000
            "30f2000000000000"          // X2 62000: 3 columns, 17 x 3 + 69 modules of 0.3, paddings 3
            "e880000000000000"          // Y2 33000: 5 rows of 0.6
            "01"                        // filled
            "ffffffff"                  // back colour
            "09000000"                  // level Auto
            "58020000"                  // row height 600
            "2c010000"                  // module width 300
            "b80b0000"                  // padding X 3000
            "00000000"                  // padding Y
            "00000000"                  // ratio 0
            "00"                        // not truncated
            "0000"                      // rows automatic
            "0000"                      // columns automatic
            "07" "506466436f6465"       // "PdfCode"
            "00"                        // field
            "00"                        // format
            "0000"                      // ftNone
            "0000"                      // haLeft
            "0000");                    // vaTop
        // clang-format on
    }
    // CorrecLevel 9 is the level Auto. BarWidth comes before BarHeight, unlike in the record, so
    // the two forms cannot be matched field by field in order.
    static constexpr const char* kJson =
        R"({"Type":13,"TypeName":"PDF417","InID":1,"ID":"PDF417001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":30},{"X":62,"Y":33}],"Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},)"
        R"("CorrecLevel":9,"BarWidth":0.3,"BarHeight":0.6,"HorzAlign":0,"VertAlign":0,"PaddingX":3,"PaddingY":0,)"
        R"("Factor":0,"Truncated":false,"Rows":0,"Cols":0,"Code":"PdfCode",)"
        R"("Data":{"Field":"","Format":"","FillType":0}})";
};

// The default text, DMatrix, fits a square of 14 modules. 14 x 0.3 = 4.2 mm and two paddings of 2
// mm give 8.2 mm on both axes, so point 2 is (28.2, 38.2).
struct DataMatrixContract : TContractOf<TFakeDataMatrix, TKZVItemType::itDataMatrix, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& code = Make(aLabel, {{20000, 30000}});
        code.CalcSize(1);
        return code;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& code = static_cast<TFakeDataMatrix&>(New(aLabel));
        // The space after \xff is needed: a hexadecimal escape takes in all the digits that
        // follow, so 42 directly behind it would become part of one value too large for a char.
        code.SetCode("Matrix \x80\xe9\xff 42");
        code.SetRatio(2);
        code.SetBarWidth(0.254f);
        // Unequal paddings, 0.5 and 1, reveal an exchange of X and Y that the equal defaults of 2
        // would hide.
        code.SetPaddingX(0.5f);
        code.SetPaddingY(1);
        code.SetHorzAlign(TKZVHorzAlign::haCenter);
        code.SetVertAlign(TKZVVertAlign::vaBottom);
        code.SetAngle(TKZVAngle::ag270);
        code.SetBackColor(0xFFFFFF00);
        code.SetData(TKZVFillType::ftNone, QStringLiteral("?Lot"), QString());
        code.CalcSize(1);
        return code;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        return dynamic_cast<TFakeDataMatrix&>(aItem).BarCodeWidth();
    }
    // Module height and width are both 300, and both paddings are 2000, so these bytes would look
    // the same if either pair were written in the other order. The size stays 0 for automatic,
    // although the measuring settled on 14 modules.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "0e000000"                  // itDataMatrix
            "01000000"                  // internal ID 1
            "0d" "446174614d6174726978303031" // "DataMatrix001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "3075000000000000"          // Y1 30000
            "286e000000000000"          // X2 28200: 14 modules of 0.3, paddings 2
            "3895000000000000"          // Y2 38200
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000"                  // size automatic
            "00"                        // square
            "2c010000"                  // module height 300
            "2c010000"                  // module width 300
            "d0070000"                  // padding X 2000
            "d0070000"                  // padding Y 2000
            "00000000"                  // ratio 0
            "07" "444d6174726978"       // "DMatrix"
            "00"                        // field
            "00"                        // format
            "0000"                      // ftNone
            "0000"                      // haLeft
            "0000");                    // vaTop
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":14,"TypeName":"DataMatrix","InID":1,"ID":"DataMatrix001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":30},{"X":28.2,"Y":38.2}],"Filled":true,)"
        R"("FillColor":{"R":255,"G":255,"B":255,"A":255},"DMSize":0,"DMShape":0,)"
        R"("BarWidth":0.3,"BarHeight":0.3,"HorzAlign":0,"VertAlign":0,"PaddingX":2,"PaddingY":2,"Factor":0,)"
        R"("Code":"DMatrix","Data":{"Field":"","Format":"","FillType":0}})";
};

// The text QR fits version 1, the smallest symbol. Its 21 modules of 0.3 mm are 6.3 mm, and two
// paddings of 2 mm make 10.3 mm, hence point 2 at (30.3, 40.3).
struct QRCodeContract : TContractOf<TFakeQRCode, TKZVItemType::itQRCode, false> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& code = Make(aLabel, {{20000, 30000}});
        code.CalcSize(1);
        return code;
    }
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& code = static_cast<TFakeQRCode&>(New(aLabel));
        // Given as Unicode text, where the three codes above take bytes, so the encoding set next
        // decides what is drawn. In UTF-8 the accented letters take two bytes each, and the 26
        // characters become 28 bytes.
        code.SetCode(QStringLiteral("Qué tal, señor? 0123456789"));
        code.SetEncoding(KZVQRCode::TQRCodeEncoding::UTF8NoBOM);
        code.SetRatio(0.5f);
        code.SetBarWidth(0.4f);
        code.SetPaddingX(1);
        code.SetPaddingY(0);
        code.SetHorzAlign(TKZVHorzAlign::haRight);
        code.SetVertAlign(TKZVVertAlign::vaCenter);
        code.SetAngle(TKZVAngle::ag90);
        // Opaque, with red 20, green 40 and blue 60 in hexadecimal. Three different parts expose
        // exchanged channels, which the default black cannot do.
        code.SetColor(0xFF204060);
        code.SetData(TKZVFillType::ftNone, QStringLiteral("@Serial"), QString());
        code.CalcSize(1);
        return code;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        return dynamic_cast<TFakeQRCode&>(aItem).BarCodeWidth();
    }
    // The encoding takes two bytes ahead of the module sizes, in the place where Data Matrix has
    // its size and shape. From the module height to the ratio the two records agree.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "0f000000"                  // itQRCode
            "01000000"                  // internal ID 1
            "09" "5152436f6465303031"   // "QRCode001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "64000000"                  // pen width 100
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "3075000000000000"          // Y1 30000
            "5c76000000000000"          // X2 30300: version 1, 21 modules of 0.3, paddings 2
            "6c9d000000000000"          // Y2 40300
            "01"                        // filled
            "ffffffff"                  // back colour
            "0000"                      // Automatic
            "2c010000"                  // module height 300
            "2c010000"                  // module width 300
            "d0070000"                  // padding X 2000
            "d0070000"                  // padding Y 2000
            "00000000"                  // ratio 0
            "02" "5152"                 // "QR"
            "00"                        // field
            "00"                        // format
            "0000"                      // ftNone
            "0000"                      // haLeft
            "0000");                    // vaTop
        // clang-format on
    }
    static constexpr const char* kJson =
        R"({"Type":15,"TypeName":"QRCode","InID":1,"ID":"QRCode001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0.1,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":30},{"X":30.3,"Y":40.3}],"Filled":true,)"
        R"("FillColor":{"R":255,"G":255,"B":255,"A":255},"Encoding":0,)"
        R"("BarWidth":0.3,"BarHeight":0.3,"HorzAlign":0,"VertAlign":0,"PaddingX":2,"PaddingY":2,"Factor":0,)"
        R"("Code":"QR","Data":{"Field":"","Format":"","FillType":0}})";
};

// Starts as a text without runs, so it has no extent: point 2 equals point 1. Its default pen
// width is 0, where the codes above have 0.1 mm.
struct PolyContract : TContractOf<TFakePoly, TKZVItemType::itPolyText, true> {
    static TKZVBaseItem& New(TBenchLabel& aLabel) {
        auto& poly = Make(aLabel, {{20000, 30000}});
        poly.CalcSize(0);
        return poly;
    }
    // A GS1 code of a fixed identifier and two bound runs.
    static TKZVBaseItem& Rich(TBenchLabel& aLabel) {
        auto& poly = static_cast<TFakePoly&>(New(aLabel));
        // Turns the text into a barcode. Without this change Measured would return no value for
        // the rich item, and the bar settings below would not show in a width.
        poly.SetPolyType(TKZVPolyType::poBarcode);
        poly.SetCodeType(TKZVBarType::btEAN128AUTO);
        poly.SetData(QStringLiteral("¬Products"));
        // Fourteen digits, as identifier 01 requires, with a correct check digit: the first
        // thirteen, weighted 3 and 1 in turn, add up to 47, and the final 3 brings that to 50.
        TKZVDataPoly& gtin = poly.AddElement(QStringLiteral("09501101530003"), QString());
        gtin.SetIA(QStringLiteral("01"));
        gtin.SetAddParenthesis(true);
        gtin.SetFontHeight(2.5f);
        // Identifier 10 marks a batch or lot in GS1. Like gtin, this reference is done with before
        // the next AddElement, so nothing here relies on earlier runs staying in place when
        // another is added.
        TKZVDataPoly& lot = poly.AddElement(QStringLiteral("LOT7"), QString());
        lot.SetIA(QStringLiteral("10"));
        lot.SetField(QStringLiteral("~Lot"));
        lot.SetFormat(QStringLiteral("@"));
        // Binds its field through the second argument, while the lot run above does so with
        // SetField, so both ways are covered. The accented letter adds a character outside ASCII.
        poly.AddElement(QStringLiteral("\u00e9"), QStringLiteral("?Ask")).SetFillBackground(true);
        poly.SetBarWidth(0.254f);
        poly.SetBarHeight(12);
        poly.SetBarWidthFactor(2);
        poly.SetDistance(0.254f);
        poly.SetChecksum(true);
        poly.SetPaddingX(1);
        poly.SetPaddingY(0.5f);
        poly.SetHorzAlign(TKZVHorzAlign::haCenter);
        poly.SetAngle(TKZVAngle::ag270);
        poly.SetBackColor(0x80FFFFFF);
        poly.SetPenWidth(0.2f);
        // Measures once the three runs, the bar sizes and the paddings are in place; until now the
        // two points still coincide as New left them.
        poly.CalcSize(0);
        return poly;
    }
    static std::optional<int64_t> Measured(TKZVBaseItem& aItem) {
        auto& poly = dynamic_cast<TFakePoly&>(aItem);
        // A text has no bars to measure, and the empty optional keeps that apart from a width of
        // 0. The item from New takes this way out, the one from Rich goes on to the width.
        if (poly.PolyType() == TKZVPolyType::poText) return std::nullopt;
        return poly.BarCodeWidth();
    }
    // The barcode settings are written even though the type is poText: code type, bar sizes and
    // factor stand between the data source and the filling. The closing four bytes hold the number
    // of runs.
    static QByteArray Record() {
        // clang-format off
        return QByteArray::fromHex(
            "14000000"                  // itPolyText
            "01000000"                  // internal ID 1
            "0b" "506f6c7974657874303031" // "Polytext001"
            "0000"                      // layer 0
            "000000ff"                  // colour
            "00000000"                  // pen width 0
            "00000000"                  // ag0
            "0f000000"                  // visible, print, selectable, export
            "0200"                      // two points
            "204e000000000000"          // X1 20000
            "3075000000000000"          // Y1 30000
            "204e000000000000"          // X2 20000: no runs
            "3075000000000000"          // Y2 30000
            "0000"                      // poText
            "0000"                      // haLeft
            "0000"                      // vaTop
            "00000000"                  // padding X
            "00000000"                  // padding Y
            "00000000"                  // radius
            "00"                        // data source
            "04000000"                  // btCODE39
            "01000000"                  // ctMod10
            "00000000"                  // at128None
            "0000"                      // Automatic
            "2c010000"                  // bar width 300
            "10270000"                  // bar height 10000
            "00000000"                  // distance
            "00004040"                  // factor 3.0
            "01"                        // number shown
            "00"                        // no check digit
            "01"                        // filled
            "ffffffff"                  // back colour
            "00000000");                // no runs
        // clang-format on
    }
    // Some keys differ from the barcode's: BarcodeType stands where that has CodeType, and Radio
    // holds the record's radius. The number of runs is not written, as the empty Items array
    // already tells it.
    static constexpr const char* kJson =
        R"({"Type":20,"TypeName":"Polytext","InID":1,"ID":"Polytext001",)"
        R"("Layer":0,"Angle":0,"Color":{"R":0,"G":0,"B":0,"A":255},"PenWidth":0,)"
        R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true},)"
        R"("Points":[{"X":20,"Y":30},{"X":20,"Y":30}],"PolyType":0,"Data":"","Radio":0,"PaddingX":0,"PaddingY":0,)"
        R"("HorzAlign":0,"VertAlign":0,"BarcodeType":4,"CheckType":1,"AutoType128":0,"Encoding":0,)"
        R"("BarWidth":0.3,"BarHeight":10,"Distance":0,"Factor":3,"CheckSum":false,"ShowNumber":true,)"
        R"("Filled":true,"FillColor":{"R":255,"G":255,"B":255,"A":255},"Items":[]})";
};
