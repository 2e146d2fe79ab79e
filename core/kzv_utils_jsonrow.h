#pragma once

#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

// "Kind" of rows of general properties and of item-type properties.
constexpr int32_t KZVInsKindGeneral = 1;
constexpr int32_t KZVInsKindItem = 2;

// A pixel size designed at 96 dpi, scaled to the inspector's resolution.
int32_t KZVInsPx(int32_t aSize);

template <typename E>
constexpr int64_t KZVOrd(E aValue) {
    return static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(aValue));
}

// Writes the keys of one inspector row. Property keys are a stem and the
// number of the current property ("Value2"); Prop() starts the next one.
// It refers to an element of the array: appending another row ends its use.
class TKZVInsRow {
public:
    // Appends a row to jA with "Kind", "Type", "N" and "H" (scaled).
    static TKZVInsRow Append(TJson& jA, int32_t aKind, int64_t aType, int32_t aN, int32_t aH);
    static TKZVInsRow Append(TJson& jA, TKZVInsTypeBase aType, int32_t aN, int32_t aH) {
        return Append(jA, KZVInsKindGeneral, KZVOrd(aType), aN, aH);
    }
    static TKZVInsRow Append(TJson& jA, TKZVInsType aType, int32_t aN, int32_t aH) {
        return Append(jA, KZVInsKindItem, KZVOrd(aType), aN, aH);
    }
    // Works on an existing row from property aIndex on.
    TKZVInsRow(TJson& aRow, int32_t aIndex) : fRow(aRow), fI(aIndex) {}

    TJson& Row() { return fRow; }
    int64_t Head(std::string_view aKey) const { return KZVJson::Int(fRow, aKey); }
    void SetHead(std::string_view aKey, int32_t aValue) { KZVJson::Put(fRow, aKey, aValue); }

    // Keys of the current property.
    TKZVInsRow& Put(std::string_view aStem, int64_t aValue);
    TKZVInsRow& Put(std::string_view aStem, const QString& aValue);
    TKZVInsRow& PutBool(std::string_view aStem, bool aValue);
    TKZVInsRow& PutFloat(std::string_view aStem, double aValue);
    TKZVInsRow& PutSingle(std::string_view aStem, float aValue);

    // Starts the next property: "Prop", "P", "C".
    TKZVInsRow& Prop(TKZVInsProp aProp, int32_t aPos, int32_t aCell);
    TKZVInsRow& Name(const QString& aName) { return Put("Name", aName); }
    TKZVInsRow& Caption(const char* aKey);  // property text of the message table

    TKZVInsRow& Value(const QString& aValue) { return Put("Value", aValue); }
    TKZVInsRow& Value(bool aValue) { return PutBool("Value", aValue); }
    TKZVInsRow& Value(float aValue) { return PutSingle("Value", aValue); }
    TKZVInsRow& ValueInt(int64_t aValue) { return Put("Value", aValue); }
    template <typename E>
    requires std::is_enum_v<E> TKZVInsRow& Value(E aValue) { return Put("Value", KZVOrd(aValue)); }
    TKZVInsRow& ValueColor(TAlphaColor aColor) { return Put("Value", int64_t{aColor}); }
    TKZVInsRow& List(TKZListProp aList) { return Put("List", KZVOrd(aList)); }

    // Number editors.
    TKZVInsRow& Format(const char* aF, const char* aFE);
    TKZVInsRow& Step(double aI) { return PutFloat("I", aI); }
    TKZVInsRow& Bounds(double aM, double aX);
    // Length in the label's unit: spin keys from the unit and drawing scale.
    TKZVInsRow& Spin(TKZVUnits aUnits, int64_t aMin, int64_t aMax, int32_t aDrawS);
    // Millimetres with two decimals.
    TKZVInsRow& MM(double aI, double aM, double aX);

    // Caption and editor tops: "T" (scaled unless -1), "AT", "TV" (scaled).
    TKZVInsRow& Place(int32_t aT = 0, int32_t aAT = 1, int32_t aTV = 12);
    // The same without "AT" ("T" -1: no caption line).
    TKZVInsRow& PlaceNoAT(int32_t aT, int32_t aTV);

    // Whole editors used by several builders.
    TKZVInsRow& ColorEditor(int32_t aPos, int32_t aCell, const char* aCaption, TAlphaColor aColor);
    TKZVInsRow& AlphaEditor(int32_t aPos, int32_t aCell, TAlphaColor aColor);
    TKZVInsRow& BoolEditor(int32_t aPos, int32_t aCell, const char* aCaption, bool aValue);
    // Millimetres with two decimals.
    TKZVInsRow& MMEditor(int32_t aPos, int32_t aCell, const char* aCaption, float aValue, double aI, double aM,
                         double aX);
    // The first editor of a row: an index into a list the label fills.
    TKZVInsRow& IndexListEditor(const char* aDialogKey, int32_t aIdx, TKZListProp aList);
    // A text over the whole row without caption flag.
    TKZVInsRow& WideTextEditor(int32_t aPos, const char* aCaption, const QString& aText);
    TKZVInsRow& TextEditor(int32_t aPos, int32_t aCell, const char* aCaption, const QString& aText);
    template <typename V>
    TKZVInsRow& ListEditor(int32_t aPos, int32_t aCell, const char* aCaption, V aValue, TKZListProp aList) {
        return Prop(TKZVInsProp::ipList, aPos, aCell).Caption(aCaption).Value(aValue).List(aList).Place();
    }

private:
    std::string Key(std::string_view aStem) const;

    TJson& fRow;
    int32_t fI;
};

// The font name above bold, italic and (when aPosU > 0) underline check boxes.
void AddFontNameRow(TJson& jA, int32_t aKind, int64_t aType, const QString& aFont, int32_t aPosF, bool aBold,
                    bool aItalic, bool aUnderline, int32_t aPosB, int32_t aPosI, int32_t aPosU);
