/*
 * Drives UpdateProp from two tables, one for base rows and one for item rows, and checks the
 * answer it returns as well as the effect on the item. The fixture fills a label with items of
 * every class, and Check selects the item of a table row, sends the value and compares the item's
 * record before and after. Rows of one test share the label, so each edit stays in place for the
 * rows after it. A further test saves the edited label in both file forms and reopens it, and the
 * last one follows a table's title height through millimetre and inch labels.
 */
#include "core/kzv_edactions.h"
#include "core/kzv_itemtypes.h"
#include "editing/kzv_updateprop.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_title.h"
#include "tests/editing/editing_label.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <span>

// Every row of the write-back tables, each on an item of the every-item
// label: the value sent, the result (what the item then holds, or the value
// echoed) and whether the item's record changed.

namespace {

using enum TKZVItemType;
using enum TKZVInsProp;

// A row kind and type: base rows are kind 1, item rows kind 2.
struct RowOf {
    // Needed next to type because type is a bare number once cast: only the kind tells which of
    // the two enums it came from.
    int32_t kind;
    int32_t type;
    // Both constructors are left implicit so that a table row can name just the enum value, and
    // the enum's type picks the kind. B::iyFont gives kind 1 and I::iyTable gives kind 2, so a row
    // cannot pair a type with the wrong kind.
    RowOf(TKZVInsTypeBase aType) : kind(1), type(static_cast<int32_t>(aType)) {}
    RowOf(TKZVInsType aType) : kind(2), type(static_cast<int32_t>(aType)) {}
};

// One cell edit and its expected outcome. The item is found by its class, the cell by row, editor
// and position together, as the same position occurs under several editors: itText has iyFont
// position 1 both as ipFloat and as ipList.
struct PropCase {
    TKZVItemType item;
    RowOf row;
    TKZVInsProp prop;
    int32_t pos;
    // JSON text, parsed just before it is sent. The member name goes with the kind of value: ext
    // for lengths and other fractions, int, bol, txt, and i64 for colours, whose values such as
    // 4294901760 lie above the signed 32-bit limit of 2147483647. A list cell may take int, txt or
    // even ext, as the circle's iyFrame row does with 4.5.
    const char* value;
    // What UpdateProp must answer, which need not be what was sent: " Frame " comes back as
    // "Frame", and "Ж code" in a PDF417 item as "? code". A Link array names further cells whose
    // value moved along with the edited one. An empty object is expected from cells that take no
    // edit, such as iyPadding position 3.
    const char* result;
    // False demands that the record stays identical, so a refused edit that still touches the item
    // fails. The default of true works the other way: a new row must send a value that the item
    // does not already hold when its turn comes, earlier rows included.
    bool changes = true;
};

using B = TKZVInsTypeBase;
using I = TKZVInsType;

// clang-format off
const PropCase kBaseRows[] = {
    {itRectangle, B::iyID, ipText, 1, R"({"txt":" Frame "})", R"({"txt":"Frame"})"},
    {itRectangle, B::iyLayer, ipList, 1, R"({"int":1})", R"({"int":1})"},
    {itText, B::iyFont, ipFloat, 1, R"({"ext":6})", R"({"ext":6})"},
    {itText, B::iyFont, ipFloat, 2, R"({"ext":1.5})", R"({"ext":1.5})"},
    {itPara, B::iyFont, ipFloat, 3, R"({"ext":2})", R"({"ext":2})"},
    {itFlow, B::iyFont, ipFloat, 4, R"({"ext":1.5})", R"({"ext":1.5})"},
    {itText, B::iyFont, ipColor, 3, R"({"i64":4294901760})", R"({"i64":4294901760})"},
    {itText, B::iyFont, ipBool, 4, R"({"bol":true})", R"({"bol":true})"},
    {itText, B::iyFont, ipBool, 5, R"({"bol":true})", R"({"bol":true})"},
    {itPara, B::iyFont, ipBool, 6, R"({"bol":true})", R"({"bol":true})"},
    {itText, B::iyFont, ipList, 1, R"({"txt":"Courier New"})", R"({"txt":"Courier New"})"},
    {itPara, B::iyFont, ipList, 3, R"({"int":1})", R"({"int":1})"},
    {itPoint, B::iy1D, ipFloat, 1, R"({"ext":12.5})", R"({"ext":12.5})"},
    {itPoint, B::iy1D, ipFloat, 2, R"({"ext":7.25})", R"({"ext":7.25})"},
    {itPoint, B::iy1D, ipColor, 2, R"({"i64":4278255360})", R"({"i64":4278255360})"},
    {itRectangle, B::iy2D, ipFloat, 3, R"({"ext":2})", R"({"ext":2})"},
    {itCircle, B::iy2D, ipFloat, 3, R"({"ext":7})", R"({"ext":7})"},
    {itRectangle, B::iy2D, ipFloat, 4, R"({"ext":3})", R"({"ext":3})"},
    {itRank, B::iy2D, ipFloat, 10, R"({"ext":2})", R"({"ext":2})"},
    {itRectangle, B::iy2D, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itRectangle, B::iy2D, ipBool, 2, R"({"bol":false})", R"({"bol":false})"},
    {itRectangle, B::iy2D, ipAlpha, 1, R"({"int":128})", R"({"int":128})"},
    {itText, B::iy2D, ipAlpha, 2, R"({"int":64})", R"({"int":64})"},
    {itPara, B::iyBack, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itPara, B::iyBack, ipBool, 2, R"({"bol":false})", R"({"bol":false})"},
    {itEllipse, B::iyBack, ipAlpha, 1, R"({"int":100})", R"({"int":100})"},
    {itText, B::iyBack, ipAlpha, 2, R"({"int":200})", R"({"int":200})"},
    {itRectangle, B::iyTwoPoint, ipFloat, 1, R"({"ext":58})",
     R"({"ext":58,"Link":[{"Kind":1,"Type":20,"Pos":1,"Prop":1,"ext":12}]})"},
    {itRectangle, B::iyTwoPoint, ipFloat, 2, R"({"ext":1})",
     R"({"ext":1,"Link":[{"Kind":1,"Type":20,"Pos":2,"Prop":1,"ext":7}]})"},
    {itRectangle, B::iyTwoPoint, ipFloat, 3, R"({"ext":75})",
     R"({"ext":75,"Link":[{"Kind":1,"Type":20,"Pos":1,"Prop":1,"ext":17}]})"},
    {itRectangle, B::iyTwoPoint, ipFloat, 4, R"({"ext":9})",
     R"({"ext":9,"Link":[{"Kind":1,"Type":20,"Pos":2,"Prop":1,"ext":8}]})"},
    {itLine, B::iyTwoPoint, ipFloat, 3, R"({"ext":35})", R"({"ext":35})"},
    {itRectangle, B::iyTwoPoint, ipColor, 1, R"({"i64":4278255615})", R"({"i64":4278255615})"},
    {itPolyLine, B::iyPoint, ipFloat, 1, R"({"ext":11})", R"({"ext":11})"},
    {itPolyLine, B::iyPoint, ipFloat, 2, R"({"ext":6})", R"({"ext":6})"},
    {itLine, B::iyBorder, ipFloat, 1, R"({"ext":0.5})", R"({"ext":0.5})"},
    {itPara, B::iyBorder, ipFloat, 3, R"({"ext":2})", R"({"ext":2})"},
    {itRank, B::iyBorder, ipFloat, 10, R"({"ext":1.5})", R"({"ext":1.5})"},
    {itLine, B::iyBorder, ipColor, 2, R"({"i64":4294901760})", R"({"i64":4294901760})"},
    {itLine, B::iyBorder, ipList, 1, R"({"int":3})", R"({"int":3})"},
    {itLevel, B::iyAngle, ipText, 1, R"({"txt":"Fill"})", R"({"txt":"Fill"})"},
    {itText, B::iyAngle, ipList, 1, R"({"int":1})", R"({"int":1})"},
    {itNutriScore, B::iyAngle, ipList, 6, R"({"int":1})", R"({"int":1})"},
    {itText, B::iyData, ipText, 2, R"({"txt":"000"})", R"({"txt":"000"})"},
    {itPara, B::iyData, ipBool, 1, R"({"bol":true})", R"({"bol":true})"},
    {itPara, B::iyData, ipBool, 2, R"({"bol":true})", R"({"bol":true})"},
    {itPara, B::iyData, ipList, 1, R"({"txt":"~Name"})", R"({"txt":"~Name"})"},
    {itNutriScore, B::iyData, ipList, 2, R"({"int":2})", R"({"int":2})"},
    {itQRCode, B::iyData, ipList, 10, R"({"int":2})", R"({"int":2})"},
    {itCircle, B::iyRadio, ipFloat, 1, R"({"ext":4})", R"({"ext":4})"},
    {itEllipse, B::iyRadio, ipFloat, 2, R"({"ext":5})", R"({"ext":5})"},
    {itEllipse, B::iyRadio, ipFloat, 3, R"({"ext":2})", R"({"ext":2})"},
    {itSector, B::iyRadio, ipList, 10, R"({"int":3})", R"({"int":3})"},
    {itCircle, B::iyCenter, ipFloat, 1, R"({"ext":81})", R"({"ext":81})"},
    {itCircle, B::iyCenter, ipFloat, 2, R"({"ext":79})", R"({"ext":79})"},
    {itImage, B::iyAspect, ipBool, 1, R"({"bol":false})", R"({})", false},
    {itImage, B::iyFrame, ipFloat, 2, R"({"ext":3})", R"({"ext":3})"},
    {itCircle, B::iyFrame, ipFloat, 2, R"({"ext":6})", R"({"ext":6})"},
    {itImage, B::iyFrame, ipFloat, 3, R"({"ext":2})", R"({"ext":2})"},
    {itCircle, B::iyFrame, ipFloat, 3, R"({"ext":5})", R"({"ext":5})"},
    {itImage, B::iyFrame, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itImage, B::iyFrame, ipAlpha, 1, R"({"int":100})", R"({"int":100})"},
    {itImage, B::iyFrame, ipList, 1, R"({"int":2})", R"({"int":2})"},
    {itCircle, B::iyFrame, ipList, 1, R"({"ext":4.5})", R"({"ext":4.5})"},
    {itPara, B::iyMemo, ipMemo, 1, R"({"txt":"Two\nlines"})", R"({"txt":"Two\nlines"})"},
    {itFlow, B::iyMemo, ipMemo, 2, R"({"txt":"Step"})", R"({"txt":"Step"})"},
    {itPDF417, B::iyMemo, ipMemo, 3, R"({"txt":"Ж code"})", R"({"txt":"? code"})"},
    {itDataMatrix, B::iyMemo, ipMemo, 4, R"({"txt":"DM 1"})", R"({"txt":"DM 1"})"},
    {itQRCode, B::iyMemo, ipMemo, 5, R"({"txt":"Ж"})", R"({"txt":"Ж"})"},
    {itPara, B::iyMemo, ipMemo, 7, R"({"txt":"x"})", R"({})", false},
    {itText, B::iyPadding, ipFloat, 1, R"({"ext":1})", R"({"ext":1})"},
    {itText, B::iyPadding, ipFloat, 2, R"({"ext":2})", R"({"ext":2})"},
    {itText, B::iyPadding, ipFloat, 3, R"({"ext":3})", R"({})", false},
    {itText, B::iyAlignHorz, ipAlignHorz, 1, R"({"int":2})", R"({"int":2})"},
    {itText, B::iyAlignHorz, ipAlignHorz, 2, R"({"int":1})", R"({"int":1})"},
    {itPara, B::iyAlignHorzVert, ipAlignHorzVert, 1, R"({"int":1})", R"({"int":1})"},
    {itPara, B::iyAlignHorzVert, ipAlignHorzVert, 2, R"({"int":2})", R"({"int":2})"},
    {itArrowLine, B::iySize, ipFloat, 1, R"({"ext":3})", R"({"ext":3})"},
    {itArrowLine, B::iySize, ipFloat, 2, R"({"ext":2.5})", R"({"ext":2.5})"},
    {itRank, B::iyWidthHeight, ipFloat, 1, R"({"ext":20})",
     R"({"ext":20,"Link":[{"Kind":1,"Type":6,"Pos":3,"Prop":1,"ext":80}]})"},
    {itRank, B::iyWidthHeight, ipFloat, 2, R"({"ext":5})",
     R"({"ext":5,"Link":[{"Kind":1,"Type":6,"Pos":4,"Prop":1,"ext":65}]})"},
    {itBarcode, B::iyBackBarcode, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itBarcode, B::iyBackBarcode, ipColor, 2, R"({"i64":4294967040})", R"({"i64":4294967040})"},
    {itBarcode, B::iyBackBarcode, ipBool, 3, R"({"bol":false})", R"({"bol":false})"},
    {itBarcode, B::iyBackBarcode, ipAlpha, 1, R"({"int":10})", R"({"int":10})"},
    {itPDF417, B::iyBackBarcode, ipAlpha, 2, R"({"int":20})", R"({"int":20})"},
};

// The answers show where an item alters its input. A leading mark is dropped from some list texts,
// "~Code" to "Code" and "[Photo" to "Photo", though the base row of itPara keeps "~Name". PDF417
// and DataMatrix hold "?" for "Ж", while QRCode keeps the letter. The number sent to the barcode
// ends in a valid EAN-13 check digit: 20 + 3 × 23 = 89, and 1 more makes 90.
const PropCase kItemRows[] = {
    {itImage, I::iyDataImage, ipList, 2, R"({"int":1})", R"({"int":1})"},
    {itBarcode, I::iyBarcode, ipFloat, 1, R"({"ext":4})", R"({"ext":4})"},
    {itBarcode, I::iyBarcode, ipFloat, 5, R"({"ext":0.4})", R"({"ext":0.4})"},
    {itBarcode, I::iyBarcode, ipFloat, 6, R"({"ext":15})", R"({"ext":15})"},
    // EAN-13 keeps the wide factor 2 that its one- to four-module elements need
    {itBarcode, I::iyBarcode, ipFloat, 9, R"({"ext":2.5})", R"({"ext":2})", false},
    {itPDF417, I::iyBarcode, ipFloat, 10, R"({"ext":0.4})", R"({"ext":0.4})"},
    {itPDF417, I::iyBarcode, ipFloat, 11, R"({"ext":1.2})", R"({"ext":1.2})"},
    {itPDF417, I::iyBarcode, ipFloat, 12, R"({"ext":3})", R"({"ext":3})"},
    {itDataMatrix, I::iyBarcode, ipFloat, 13, R"({"ext":0.5})", R"({"ext":0.5})"},
    {itDataMatrix, I::iyBarcode, ipFloat, 14, R"({"ext":0.6})", R"({"ext":0.6})"},
    {itDataMatrix, I::iyBarcode, ipFloat, 15, R"({"ext":2})", R"({"ext":2})"},
    {itQRCode, I::iyBarcode, ipFloat, 16, R"({"ext":0.5})", R"({"ext":0.5})"},
    {itQRCode, I::iyBarcode, ipFloat, 17, R"({"ext":0.6})", R"({"ext":0.6})"},
    {itQRCode, I::iyBarcode, ipFloat, 18, R"({"ext":1.5})", R"({"ext":1.5})"},
    {itBarcode, I::iyBarcode, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itBarcode, I::iyBarcode, ipColor, 2, R"({"i64":4294967040})", R"({"i64":4294967040})"},
    {itBarcode, I::iyBarcode, ipBool, 1, R"({"bol":false})", R"({"bol":false})"},
    {itBarcode, I::iyBarcode, ipBool, 2, R"({"bol":true})", R"({"bol":true})"},
    {itBarcode, I::iyBarcode, ipBool, 3, R"({"bol":false})", R"({"bol":false})"},
    {itPDF417, I::iyBarcode, ipBool, 4, R"({"bol":true})", R"({"bol":true})"},
    {itPDF417, I::iyBarcode, ipInt, 4, R"({"int":12})", R"({"int":12})"},
    {itPDF417, I::iyBarcode, ipInt, 5, R"({"int":4})", R"({"int":4})"},
    {itBarcode, I::iyBarcode, ipCode, 1, R"({"txt":"4006381333931"})", R"({"txt":"4006381333931"})"},
    {itBarcode, I::iyBarcode, ipList, 1, R"({"int":1})", R"({"int":1})"},
    {itBarcode, I::iyBarcode, ipList, 2, R"({"txt":"~Code"})", R"({"txt":"Code"})"},
    {itBarcode, I::iyBarcode, ipList, 3, R"({"txt":"Courier New"})", R"({"txt":"Courier New"})"},
    {itBarcode, I::iyBarcode, ipList, 8, R"({"int":2})", R"({"int":2})"},
    {itPDF417, I::iyBarcode, ipMemo, 10, R"({"txt":"Ж"})", R"({"txt":"?"})"},
    {itDataMatrix, I::iyBarcode, ipMemo, 11, R"({"txt":"Ж"})", R"({"txt":"?"})"},
    {itQRCode, I::iyBarcode, ipMemo, 12, R"({"txt":"Ж 2"})", R"({"txt":"Ж 2"})"},
    {itBarcode, I::iyBarcode, ipAlignHorz, 1, R"({"int":2})", R"({"int":2})"},
    {itText, I::iyText, ipBool, 1, R"({"bol":true})", R"({"bol":true})"},
    {itText, I::iyText, ipBool, 2, R"({"bol":true})", R"({"bol":true})"},
    {itImage, I::iyImage, ipFloat, 6, R"({"ext":4})", R"({"ext":4})"},
    {itImage, I::iyImage, ipFloat, 7, R"({"ext":1})", R"({"ext":1})"},
    {itImage, I::iyImage, ipBool, 1, R"({"bol":false})", R"({"bol":false})"},
    {itImage, I::iyImage, ipBool, 2, R"({"bol":false})", R"({"bol":false})"},
    {itImage, I::iyImage, ipList, 3, R"({"txt":"[Photo"})", R"({"txt":"Photo"})"},
    {itImage, I::iyImage, ipList, 4, R"({"int":2})", R"({"int":2})"},
    {itImage, I::iyImage, ipList, 5, R"({"int":1})", R"({"int":1})"},
    {itLink, I::iyLink, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itLink, I::iyLink, ipColor, 2, R"({"i64":4278255360})", R"({"i64":4278255360})"},
    {itPolyLine, I::iyLink, ipColor, 3, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itPolyLine, I::iyLink, ipColor, 4, R"({"i64":4278255360})", R"({"i64":4278255360})"},
    {itLink, I::iyLink, ipList, 1, R"({"int":3})", R"({"int":3})"},
    {itLink, I::iyLink, ipList, 2, R"({"int":4})", R"({"int":4})"},
    {itPolyLine, I::iyLink, ipList, 3, R"({"int":3})", R"({"int":3})"},
    {itPolyLine, I::iyLink, ipList, 4, R"({"int":4})", R"({"int":4})"},
    {itTable, I::iyTable, ipText, 1, R"({"txt":"Orders"})", R"({"txt":"Orders"})"},
    {itTable, I::iyTable, ipFloat, 1, R"({"ext":9})", R"({"ext":9})"},
    {itTable, I::iyTable, ipFloat, 2, R"({"ext":7})", R"({"ext":7})"},
    {itTable, I::iyTable, ipFloat, 3, R"({"ext":0.5})", R"({"ext":0.5})"},
    {itTable, I::iyTable, ipFloat, 10, R"({"ext":1})", R"({"ext":1})"},
    {itTable, I::iyTable, ipFloat, 11, R"({"ext":2})", R"({"ext":2})"},
    {itTable, I::iyTable, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itTable, I::iyTable, ipColor, 2, R"({"i64":4294967040})", R"({"i64":4294967040})"},
    {itTable, I::iyTable, ipColor, 3, R"({"i64":4278255360})", R"({"i64":4278255360})"},
    {itTable, I::iyTable, ipBool, 1, R"({"bol":true})", R"({"bol":true})"},
    {itTable, I::iyTable, ipBool, 2, R"({"bol":true})", R"({"bol":true})"},
    {itTable, I::iyTable, ipBool, 3, R"({"bol":true})", R"({"bol":true})"},
    {itTable, I::iyTable, ipBool, 4, R"({"bol":true})", R"({"bol":true})"},
    {itTable, I::iyTable, ipBool, 5, R"({"bol":true})", R"({"bol":true})"},
    {itTable, I::iyTable, ipBool, 6, R"({"bol":false})", R"({"bol":false})"},
    {itTable, I::iyTable, ipAlpha, 1, R"({"int":50})", R"({"int":50})"},
    {itTable, I::iyTable, ipList, 1, R"({"txt":"Lines"})", R"({"txt":"Lines"})"},
    {itTable, I::iyTable, ipList, 2, R"({"txt":"Courier New"})", R"({"txt":"Courier New"})"},
    {itTable, I::iyTable, ipList, 5, R"({"int":1})", R"({"int":1})"},
    {itPolyText, I::iyPolyText, ipFloat, 5, R"({"ext":0.4})", R"({"ext":0.4})"},
    {itPolyText, I::iyPolyText, ipFloat, 6, R"({"ext":12})", R"({"ext":12})"},
    {itPolyText, I::iyPolyText, ipFloat, 9, R"({"ext":2.5})", R"({"ext":2.5})"},
    {itPolyText, I::iyPolyText, ipBool, 1, R"({"bol":false})", R"({"bol":false})"},
    {itPolyText, I::iyPolyText, ipBool, 2, R"({"bol":true})", R"({"bol":true})"},
    {itPolyText, I::iyPolyText, ipList, 1, R"({"txt":"¬"})", R"({"txt":"¬"})"},
    {itPolyText, I::iyPolyText, ipList, 2, R"({"int":1})", R"({"int":1})"},
    {itPolyText, I::iyPolyText, ipList, 8, R"({"int":3})", R"({"int":3})"},
    {itPolyText, I::iyPolyText, ipList, 10, R"({"int":1})", R"({"int":1})"},
    {itRank, I::iyRank, ipFloat, 1, R"({"ext":61})", R"({"ext":61})"},
    {itRank, I::iyRank, ipFloat, 2, R"({"ext":59})", R"({"ext":59})"},
    {itRank, I::iyRank, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itRank, I::iyRank, ipBool, 3, R"({"bol":false})", R"({"bol":false})"},
    {itRank, I::iyRank, ipInt, 4, R"({"int":8})", R"({"int":8})"},
    {itRank, I::iyRank, ipInt, 5, R"({"int":6})", R"({"int":6})"},
    {itRank, I::iyRank, ipAlpha, 2, R"({"int":90})", R"({"int":90})"},
    {itRank, I::iyRank, ipList, 6, R"({"int":2})", R"({"int":2})"},
    {itRank, I::iyRank, ipList, 7, R"({"txt":"~Stars"})", R"({"txt":"Stars"})"},
    {itRank, I::iyRank, ipList, 8, R"({"int":3})", R"({"int":3})"},
    {itLevel, I::iyLevel, ipText, 1, R"({"txt":"Tank"})", R"({"txt":"Tank"})"},
    {itLevel, I::iyLevel, ipFloat, 1, R"({"ext":33})", R"({"ext":33})"},
    {itLevel, I::iyLevel, ipFloat, 2, R"({"ext":71})", R"({"ext":71})"},
    {itLevel, I::iyLevel, ipFloat, 3, R"({"ext":30})", R"({"ext":30})"},
    {itLevel, I::iyLevel, ipFloat, 4, R"({"ext":200})", R"({"ext":200})"},
    {itLevel, I::iyLevel, ipFloat, 5, R"({"ext":150})", R"({"ext":150})"},
    {itLevel, I::iyLevel, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itLevel, I::iyLevel, ipBool, 1, R"({"bol":false})", R"({"bol":false})"},
    {itLevel, I::iyLevel, ipAlpha, 2, R"({"int":77})", R"({"int":77})"},
    {itLevel, I::iyLevel, ipList, 6, R"({"int":3})", R"({"int":3})"},
    {itNutriScore, I::iyNutriScore, ipText, 1, R"({"txt":"Score"})", R"({"txt":"Score"})"},
    {itNutriScore, I::iyNutriScore, ipFloat, 1, R"({"ext":3})", R"({"ext":3})"},
    {itNutriScore, I::iyNutriScore, ipFloat, 2, R"({"ext":0.5})", R"({"ext":0.5})"},
    {itNutriScore, I::iyNutriScore, ipFloat, 3, R"({"ext":1.5})", R"({"ext":1.5})"},
    {itNutriScore, I::iyNutriScore, ipFloat, 4, R"({"ext":2})", R"({"ext":2})"},
    {itNutriScore, I::iyNutriScore, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itNutriScore, I::iyNutriScore, ipColor, 2, R"({"i64":4278255360})", R"({"i64":4278255360})"},
    {itNutriScore, I::iyNutriScore, ipColor, 3, R"({"i64":4294901760})", R"({"i64":4294901760})"},
    {itNutriScore, I::iyNutriScore, ipColor, 5, R"({"i64":4278190081})", R"({"i64":4278190081})"},
    {itNutriScore, I::iyNutriScore, ipColor, 6, R"({"i64":4278190082})", R"({"i64":4278190082})"},
    {itNutriScore, I::iyNutriScore, ipColor, 7, R"({"i64":4278190083})", R"({"i64":4278190083})"},
    {itNutriScore, I::iyNutriScore, ipColor, 8, R"({"i64":4278190084})", R"({"i64":4278190084})"},
    {itNutriScore, I::iyNutriScore, ipColor, 9, R"({"i64":4278190085})", R"({"i64":4278190085})"},
    {itNutriScore, I::iyNutriScore, ipBool, 1, R"({"bol":false})", R"({"bol":false})"},
    {itNutriScore, I::iyNutriScore, ipBool, 2, R"({"bol":true})", R"({"bol":true})"},
    {itNutriScore, I::iyNutriScore, ipList, 1, R"({"int":4})", R"({"int":4})"},
    {itArrowLine, I::iyArrowLine, ipText, 1, R"({"txt":"Gap"})", R"({"txt":"Gap"})"},
    {itArrowLine, I::iyArrowLine, ipBool, 1, R"({"bol":true})", R"({"bol":true})"},
    {itArrowLine, I::iyArrowLine, ipList, 1, R"({"int":1})", R"({"int":1})"},
    {itSymbol, I::iySymbol, ipFloat, 1, R"({"ext":45})", R"({"ext":45})"},
    {itSymbol, I::iySymbol, ipFloat, 2, R"({"ext":2})", R"({"ext":2})"},
    {itSector, I::iySector, ipFloat, 1, R"({"ext":40})", R"({"ext":40})"},
    {itSector, I::iySector, ipFloat, 2, R"({"ext":90})", R"({"ext":90})"},
    {itDim, I::iyDim, ipBool, 1, R"({"bol":false})", R"({"bol":false})"},
    {itDim, I::iyDim, ipText, 2, R"({"txt":"50 mm"})", R"({"txt":"50 mm"})"},
    {itDim, I::iyDimStyle, ipList, 1, R"({"int":1})", R"({"int":1})"},
    {itPackage, I::iyPackage, ipText, 1, R"({"txt":"W"})", R"({"txt":"W"})"},
    {itPackage, I::iyPackage, ipText, 2, R"({"txt":"L"})", R"({"txt":"L"})"},
    {itPackage, I::iyPackage, ipText, 3, R"({"txt":"H"})", R"({"txt":"H"})"},
    {itPackage, I::iyPackage, ipText, 4, R"({"txt":"0.0 cm"})", R"({"txt":"0.0 cm"})"},
    {itPackage, I::iyPackage, ipFloat, 1, R"({"ext":60})", R"({"ext":60})"},
    {itPackage, I::iyPackage, ipFloat, 2, R"({"ext":45})", R"({"ext":45})"},
    {itPackage, I::iyPackage, ipFloat, 3, R"({"ext":20})", R"({"ext":20})"},
    {itPackage, I::iyPackage, ipFloat, 4, R"({"ext":5})", R"({"ext":5})"},
    {itPackage, I::iyPackage, ipFloat, 5, R"({"ext":3})", R"({"ext":3})"},
    {itPackage, I::iyPackage, ipColor, 1, R"({"i64":4278190335})", R"({"i64":4278190335})"},
    {itPackage, I::iyPackage, ipColor, 2, R"({"i64":4278255360})", R"({"i64":4278255360})"},
    {itPackage, I::iyPackage, ipList, 1, R"({"int":1})", R"({"int":1})"},
};
// clang-format on

class EveryItemEdits : public TEditingTest {
protected:
    // Runs before each test on a new fixture object, so edits build up within one test but do not
    // reach the next.
    void SetUp() override {
        TEditingTest::SetUp();
        FillEveryItemDrawing(fLabel, fDir);
    }

    // Runs one table row against the shared label. The ASSERT leaves only this method when the
    // item is missing, so the calling loop still goes on to its remaining rows and to any clean-up
    // after them.
    void Check(const PropCase& c) {
        TKZVBaseItem* item = FirstOf(fLabel, c.item);
        ASSERT_NE(item, nullptr);
        // UpdateProp is given no item, it works on the label's selection. Selecting this one item
        // replaces what the previous row left selected.
        SelectItems(fLabel, {item});
        // Taken after selecting and right before the edit, so that the comparison below covers the
        // edit alone.
        const std::string before = Record(*item);
        const TJson result =
            UpdateProp(fLabel, c.prop, c.row.kind, c.row.type, c.pos, KZVJson::Parse(QByteArray(c.value)));
        // The expected text goes through Parse and Dump as well, so spacing or the way a number is
        // written in the table cannot cause a mismatch.
        EXPECT_EQ(KZVJson::Dump(result, -1).toStdString(),
                  KZVJson::Dump(KZVJson::Parse(QByteArray(c.result)), -1).toStdString());
        // Compares two booleans, so it fails both when an expected change is absent and when an
        // unexpected one appears.
        EXPECT_EQ(Record(*item) != before, c.changes);
    }

    // Declared before fLabel because members are destroyed in reverse order: the label goes first,
    // while the folder its items were made with still exists.
    QTemporaryDir fDir;
    TKZorvek fLabel;
};

// Describes a row for SCOPED_TRACE, so that a failure inside Check, which reports the same source
// lines for every row, can be traced to its table entry. Type and editor appear as enum numbers,
// not as names.
std::string CaseName(const PropCase& c) {
    return QStringLiteral("%1 kind %2 type %3 editor %4 position %5")
        .arg(KZVItemTypeName(static_cast<int32_t>(c.item)))
        .arg(c.row.kind)
        .arg(c.row.type)
        .arg(static_cast<int>(c.prop))
        .arg(c.pos)
        .toStdString();
}

}  // namespace

// The table's order is part of the test. The rectangle's left side is set to 58 and the linked
// width becomes 12, so its right side is at 70. The later row that moves the right side to 75
// therefore expects 75 - 58 = 17. Vertically, 1 with a linked 7 puts the bottom at 8, and moving
// it to 9 gives 9 - 1 = 8. Reordering or removing one of these rows changes the numbers the others
// expect.
TEST_F(EveryItemEdits, EachBaseRowEntryAppliesItsSetterAndAnswersWhatTheItemHolds) {
    TKZVSInfo info;
    // UpdateProp has no parameter for the point, so the choice of point 2 reaches it through state
    // that TEdActions keeps outside the label. It must be set before the loop comes to the
    // polyline's iyPoint rows.
    TEdActions::SetMove(TKZVMoveType::mtPolyPoint, 2, info);  // the point the iyPoint row edits
    for (const PropCase& c : kBaseRows) {
        SCOPED_TRACE(CaseName(c));
        Check(c);
    }
    // Ends the point selection made above, which would otherwise outlive this test's label and be
    // seen by later tests. A failed check does not skip it, as Check returns to the loop.
    TEdActions::Reset(info);
}

// Starts from a newly filled label, without the edits of the base rows. No point has to be made
// active for these rows.
TEST_F(EveryItemEdits, EachItemRowEntryAppliesItsSetterAndAnswersWhatTheItemHolds) {
    for (const PropCase& c : kItemRows) {
        SCOPED_TRACE(CaseName(c));
        Check(c);
    }
}

// Answers are not looked at here; what counts is that the values the setters leave behind survive
// both file forms. Both tables are applied to one label, base rows first, so an item carries the
// edits of all its rows together when it is saved.
TEST_F(EveryItemEdits, ALabelEditedThroughEveryRowSavesAndReopensEqualInBothForms) {
    using Rows = std::span<const PropCase>;
    // The two arrays have different lengths and thus different types; as spans they fit in one
    // list for the loop.
    for (const Rows rows : {Rows(kBaseRows), Rows(kItemRows)}) {
        for (const PropCase& c : rows) {
            SelectItems(fLabel, {FirstOf(fLabel, c.item)});
            UpdateProp(fLabel, c.prop, c.row.kind, c.row.type, c.pos, KZVJson::Parse(QByteArray(c.value)));
        }
    }
    const QString eti = fDir.filePath(QStringLiteral("edited.eti"));
    const QString json = fDir.filePath(QStringLiteral("edited.json"));
    fLabel.SaveToFile(eti, TKZVExt::lfBin);
    fLabel.SaveToFile(json, TKZVExt::lfJSON);
    TKZorvek fromBinary, fromJson;
    // Must come before loading: the new labels start without the image folder of the edited label.
    for (TKZorvek* label : {&fromBinary, &fromJson}) label->SetImageFolder(fLabel.ImageFolder());  // the picture
    fromBinary.LoadFromFile(eti);
    fromJson.LoadFromFile(json);
    // Each form is first compared with the edited label in its own terms, binary with binary and
    // text with text. The last check crosses them: the label read from JSON must write the same
    // bytes as the one read from the binary file, which would show a value that the JSON form
    // drops and its own text comparison could not reveal.
    EXPECT_EQ(fromBinary.SaveBinary(), fLabel.SaveBinary());
    EXPECT_EQ(fromJson.JsonText(false), fLabel.JsonText(false));
    EXPECT_EQ(fromJson.SaveBinary(), fromBinary.SaveBinary());
}

// The title height keeps the label's unit; its inspector row is in millimetres
// on an inch label as on a millimetre one, shown and written back.
namespace {

class TableTitleRow : public TEditingTest {};

}  // namespace

// Runs the same steps on a millimetre and an inch label and expects the same stored height and the
// same cell value in both; only Title().Height() may differ. An error that mixes up the two units
// goes unnoticed on the millimetre label, where they coincide, so the inch case is the telling
// one.
TEST_F(TableTitleRow, ShowsAndWritesMillimetresWhileTheTitleHeightKeepsTheLabelUnit) {
    struct Case {
        TKZVUnits units;
        float height;  // 7.62 mm in the label's unit
        float edited;  // 9 mm in the label's unit
    };
    // The inch values are the millimetre values divided by 25.4: 7.62 / 25.4 = 0.3, and 9 / 25.4
    // is about 0.354.
    const Case cases[] = {{TKZVUnits::unMM, 7.62f, 9.0f}, {TKZVUnits::unINCH, 0.3f, 9.0f / 25.4f}};
    // Reads the title height the way the inspector gets it, from the rows the item fills in, and
    // not from the title itself. The cell is matched by the same kind, type, editor and position
    // that EditCell is given below, so reading and writing address one cell.
    const auto titleHeightCell = [](TKZVBaseItem& aItem) {
        // All bits are set, so no row type is ruled out before CheckProp has seen both masks; they
        // are then passed on to FillInspector.
        auto base = TKZVInpectorBaseTypes::FromBits(~uint64_t{0});
        auto own = TKZVInpectorTypes::FromBits(~uint64_t{0});
        aItem.CheckProp(base, own);
        TJson rows = TJson::array();
        aItem.FillInspector(base, own, rows);
        for (const TJson& row : rows)
            if (KZVJson::Int(row, "Kind") == 2 && KZVJson::Int(row, "Type") == static_cast<int>(I::iyTable) &&
                KZVJson::Int(row, "Prop2") == static_cast<int>(ipFloat) && KZVJson::Int(row, "P2") == 1)
                return KZVJson::Float(row, "Value2");
        // No height is negative, so a missing cell fails the EXPECT_NEAR checks and cannot pass
        // for a value.
        return -1.0;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.units));
        TKZorvek label;
        // Set before the title gets its height, since SetHeight takes c.height in the label's
        // unit.
        label.SetUnits(c.units);
        // A cast to a reference throws std::bad_cast if the item is of another class, so the test
        // stops here and does not go on with a null pointer.
        auto& table = dynamic_cast<TKZVBaseTable&>(*label.AddBaseTable(10000, 10000, 60000, 40000));
        table.Title().SetVisible(true);
        table.Title().SetHeight(c.height);
        // The base height is in whole micrometres whatever the label's unit: 7.62 × 1000 = 7620,
        // and for the inch label 0.3 × 25400 = 7620.
        EXPECT_EQ(table.Title().BaseHeight(), 7620);
        EXPECT_FLOAT_EQ(table.Title().Height(), c.height);
        EXPECT_NEAR(titleHeightCell(table), 7.62, 1e-6);
        SelectItems(label, {&table});
        // The same 9 is sent on both labels and has to be taken as millimetres. It is also what
        // the answer must hold, not the 0.354 that the title's own height becomes on the inch
        // label.
        const TJson result = EditCell(label, ipFloat, 2, static_cast<int32_t>(I::iyTable), 1, R"({"ext":9})");
        EXPECT_EQ(KZVJson::Dump(result, -1).toStdString(), R"({"ext":9})");
        // 9 mm gives 9000 on both labels; had the inch label read the value in its own unit, this
        // would be 9 × 25400 = 228600.
        EXPECT_EQ(table.Title().BaseHeight(), 9000);
        EXPECT_FLOAT_EQ(table.Title().Height(), c.edited);
        // Builds the rows anew, so it shows that the inspector would display the written value
        // after the edit, back in millimetres.
        EXPECT_NEAR(titleHeightCell(table), 9, 1e-6);
    }
}
