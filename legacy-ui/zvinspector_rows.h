#pragma once

#include "legacy/zvelement_registry.h"

#include <QByteArray>
#include <QVariant>
#include <cstdint>
#include <vector>

// What a row of the property inspector holds; it decides the row's editor and action.
enum class TZVElementProp : uint8_t {
    epBoolean,
    epString,
    epInteger,
    epFloat,
    epEnum,
    epRatio,
    epFactor,
    epFontName,
    epText,
    epFieldName,
    epAngle,
    epNumber,
    epChar,
    epParaText,
    epFileImage,
    epAlignText,
    epTable,
    epDataPoly,
    epAlignEle,
    epAlignPara,
    epColor,
    epCode,
    epDateFormat,
    epList,
    epValue
};

// One shown property, its value read from the first selected element.
struct TZvProp {
    // Index of the name in the translated-names list; 0 when it is not there.
    int32_t IdProp = 0;
    bool Enabled = true;
    QVariant Valor;
    QByteArray Name;
    const TZVPropInfo* TypeInfo = nullptr;
    TZVElementProp Kind = TZVElementProp::epString;
};

// The class a selection shows and the properties it publishes, in declaration order.
struct TZVInspectedClass {
    QString Name;
    std::vector<const TZVPropInfo*> Properties;
};

// The class of the first element, climbed to the nearest class it shares with
// each further element of another class; nothing for an element of no class.
TZVInspectedClass ZVInspectedClass(const TZVElementClasses& aClasses, const std::vector<TZVElement*>& aSelection);

// The row kind of aProperty when aInspected is shown (a paragraph's Text is its own kind).
TZVElementProp ZVPropKind(const TZVPropInfo& aProperty, const QString& aInspected);

// aElement's class publishes aProperty, so that its getter and setter apply.
bool ZVPublishes(const TZVElementClasses& aClasses, const TZVElement& aElement, const TZVPropInfo& aProperty);
