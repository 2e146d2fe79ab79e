/*
 * Builds inspector rows as JSON objects through a chained writer. Append adds an object to the
 * array and hands back a writer at property number 0; Prop then raises the number, and the calls
 * that follow write keys ending in it. So a chain has to begin with Prop before it sets a name,
 * value, list or position. The whole-editor methods bundle such chains, and AddFontNameRow joins
 * several of them into one row.
 */
#include "core/kzv_utils_jsonrow.h"

#include "core/kzv_msg.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_layout.h"

#include <nlohmann/json.hpp>
#include <string>

int32_t KZVInsPx(int32_t aSize) { return KZVScaleDPI(aSize, KZVInspectorDPI); }

// Takes aH as a 96 dpi size and stores it scaled, so callers pass design pixels. The writer starts
// at 0, which makes the first Prop() write "Prop1".
TKZVInsRow TKZVInsRow::Append(TJson& jA, int32_t aKind, int64_t aType, int32_t aN, int32_t aH) {
    // Lets a caller pass a fresh null value: the first row turns it into a list.
    if (jA.is_null()) jA = TJson::array();
    TJson& row = jA.emplace_back(TJson::object());
    KZVJson::Put(row, "Kind", aKind);
    KZVJson::Put(row, "Type", aType);
    KZVJson::Put(row, "N", aN);
    KZVJson::Put(row, "H", KZVInsPx(aH));
    return TKZVInsRow(row, 0);
}

namespace {

// "T" -1 is a flag (no caption line), not a size.
int32_t ScaledTop(int32_t aT) { return aT > 0 ? KZVInsPx(aT) : aT; }

}  // namespace

std::string TKZVInsRow::Key(std::string_view aStem) const { return std::string(aStem) + std::to_string(fI); }

TKZVInsRow& TKZVInsRow::Put(std::string_view aStem, int64_t aValue) {
    KZVJson::Put(fRow, Key(aStem), aValue);
    return *this;
}

TKZVInsRow& TKZVInsRow::Put(std::string_view aStem, const QString& aValue) {
    KZVJson::Put(fRow, Key(aStem), aValue);
    return *this;
}

// Has its own name because a bool given to Put would convert to int64_t and be stored as a number.
TKZVInsRow& TKZVInsRow::PutBool(std::string_view aStem, bool aValue) {
    KZVJson::Put(fRow, Key(aStem), aValue);
    return *this;
}

// Kept apart from Put for the same reason: there a step of 0.05 would be cut to the integer 0.
TKZVInsRow& TKZVInsRow::PutFloat(std::string_view aStem, double aValue) {
    KZVJson::PutFloat(fRow, Key(aStem), aValue);
    return *this;
}

TKZVInsRow& TKZVInsRow::PutSingle(std::string_view aStem, float aValue) {
    KZVJson::PutSingle(fRow, Key(aStem), aValue);
    return *this;
}

TKZVInsRow& TKZVInsRow::Prop(TKZVInsProp aProp, int32_t aPos, int32_t aCell) {
    // Must come before the Put calls, since Key() reads fI at each call; otherwise these keys
    // would overwrite or mix with the previous property's.
    ++fI;
    return Put("Prop", KZVOrd(aProp)).Put("P", aPos).Put("C", aCell);
}

TKZVInsRow& TKZVInsRow::Caption(const char* aKey) { return Name(TKZVMsg::GetPropValue(QString::fromLatin1(aKey))); }

TKZVInsRow& TKZVInsRow::Format(const char* aF, const char* aFE) {
    return Put("F", QString::fromUtf8(aF)).Put("FE", QString::fromUtf8(aFE));
}

TKZVInsRow& TKZVInsRow::Bounds(double aM, double aX) { return PutFloat("M", aM).PutFloat("X", aX); }

// Supplies format, bounds and step in one go, so a chain with Spin needs no Format, Bounds or
// Step.
TKZVInsRow& TKZVInsRow::Spin(TKZVUnits aUnits, int64_t aMin, int64_t aMax, int32_t aDrawS) {
    KZVSetPropSpinFloat(fRow, fI, aUnits, aMin, aMax, aDrawS);
    return *this;
}

TKZVInsRow& TKZVInsRow::MM(double aI, double aM, double aX) {
    return Format("0.00 mm", "0.00").Step(aI).Bounds(aM, aX);
}

// "AT" is stored as given; the two pixel values are scaled.
TKZVInsRow& TKZVInsRow::Place(int32_t aT, int32_t aAT, int32_t aTV) {
    return Put("T", ScaledTop(aT)).Put("AT", aAT).Put("TV", KZVInsPx(aTV));
}

TKZVInsRow& TKZVInsRow::PlaceNoAT(int32_t aT, int32_t aTV) { return Put("T", ScaledTop(aT)).Put("TV", KZVInsPx(aTV)); }

TKZVInsRow& TKZVInsRow::ColorEditor(int32_t aPos, int32_t aCell, const char* aCaption, TAlphaColor aColor) {
    return Prop(TKZVInsProp::ipColor, aPos, aCell).Caption(aCaption).ValueColor(aColor).Place();
}

// Edits the top byte of the colour as a whole number: 0x40FF0000 >> 24 gives 64, inside the bounds
// 0 to 255.
TKZVInsRow& TKZVInsRow::AlphaEditor(int32_t aPos, int32_t aCell, TAlphaColor aColor) {
    return Prop(TKZVInsProp::ipAlpha, aPos, aCell)
        .Caption("Alpha")
        .ValueInt(aColor >> 24)
        .Format("000", "000")
        .Bounds(0, 255)
        .Place();
}

TKZVInsRow& TKZVInsRow::MMEditor(int32_t aPos, int32_t aCell, const char* aCaption, float aValue, double aI, double aM,
                                 double aX) {
    return Prop(TKZVInsProp::ipFloat, aPos, aCell).Caption(aCaption).Value(aValue).MM(aI, aM, aX).Place();
}

// Takes its name from the dialog texts, unlike Caption(), which reads the property texts.
TKZVInsRow& TKZVInsRow::IndexListEditor(const char* aDialogKey, int32_t aIdx, TKZListProp aList) {
    return Prop(TKZVInsProp::ipList, 1, 1)
        .Name(TKZVMsg::GetDialogsValue(QString::fromLatin1(aDialogKey)))
        .ValueInt(aIdx)
        .List(aList)
        .Place(0, 1, 14);
}

TKZVInsRow& TKZVInsRow::WideTextEditor(int32_t aPos, const char* aCaption, const QString& aText) {
    return Prop(TKZVInsProp::ipText, aPos, 0).Caption(aCaption).Value(aText).Place(0, 0, 14);
}

TKZVInsRow& TKZVInsRow::TextEditor(int32_t aPos, int32_t aCell, const char* aCaption, const QString& aText) {
    return Prop(TKZVInsProp::ipText, aPos, aCell).Caption(aCaption).Value(aText).Place();
}

TKZVInsRow& TKZVInsRow::BoolEditor(int32_t aPos, int32_t aCell, const char* aCaption, bool aValue) {
    return Prop(TKZVInsProp::ipBool, aPos, aCell).Caption(aCaption).Value(aValue).Place();
}

void AddFontNameRow(TJson& jA, int32_t aKind, int64_t aType, const QString& aFont, int32_t aPosF, bool aBold,
                    bool aItalic, bool aUnderline, int32_t aPosB, int32_t aPosI, int32_t aPosU) {
    using enum TKZVInsProp;
    // "N" has to match the number of Prop() calls below: three, or four with underline. The same
    // test on aPosU guards the last call; without it aUnderline is ignored.
    TKZVInsRow r = TKZVInsRow::Append(jA, aKind, aType, aPosU > 0 ? 4 : 3, 70);
    r.Prop(ipList, aPosF, 0).Caption("FontName").Value(aFont).List(TKZListProp::lpFont);
    r.Place(0, 0, 14);
    r.Prop(ipBool, aPosB, 3).Caption("Bold").Value(aBold).Place(36, 1, 48);
    r.Prop(ipBool, aPosI, 4).Caption("Italic").Value(aItalic).Place(36, 1, 48);
    if (aPosU > 0) r.Prop(ipBool, aPosU, 5).Caption("Underline").Value(aUnderline).Place(36, 1, 48);
}
