#pragma once

#include "legacy/zvelement_registry.h"
#include "platform/codepage.h"

// Rows of the element-class table, shared by the files that list classes.
namespace ZVRows {

using enum TZVPropKind;

// A row reading and writing through the accessors of class E.
template <typename E, typename G, typename S>
TZVPropInfo Row(const char* aName, TZVPropKind aKind, G aGet, S aSet, QStringList aEnumNames = {}) {
    return {QLatin1String(aName), aKind, std::move(aEnumNames),
            [aGet](const TZVElement& aElement) { return QVariant::fromValue(aGet(static_cast<const E&>(aElement))); },
            [aSet](TZVElement& aElement, const QVariant& aValue) { aSet(static_cast<E&>(aElement), aValue); }};
}

template <typename E>
TZVPropInfo FloatRow(const char* aName, float (E::*aGet)() const, void (E::*aSet)(float)) {
    return Row<E>(
        aName, pkFloat, [aGet](const E& e) { return (e.*aGet)(); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(v.toFloat()); });
}

template <typename E>
TZVPropInfo BoolRow(const char* aName, bool (E::*aGet)() const, void (E::*aSet)(bool)) {
    return Row<E>(
        aName, pkBoolean, [aGet](const E& e) { return (e.*aGet)(); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(v.toBool()); });
}

template <typename E>
TZVPropInfo ColorRow(const char* aName, TColor (E::*aGet)() const, void (E::*aSet)(TColor)) {
    return Row<E>(
        aName, pkColor, [aGet](const E& e) { return int64_t((e.*aGet)()); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(TColor(v.toLongLong())); });
}

template <typename E, typename T>
TZVPropInfo EnumRow(const char* aName, T (E::*aGet)() const, void (E::*aSet)(T), QStringList aNames) {
    const int last = int(aNames.size()) - 1;
    return Row<E>(
        aName, pkEnum, [aGet](const E& e) { return int((e.*aGet)()); },
        [aSet, last](E& e, const QVariant& v) {
            const int ordinal = v.toInt();
            if (ordinal >= 0 && ordinal <= last) (e.*aSet)(T(ordinal));
        },
        std::move(aNames));
}

// An 8-bit text, shown through the code page.
template <typename E>
TZVPropInfo AnsiRow(const char* aName, const QByteArray& (E::*aGet)() const, void (E::*aSet)(const QByteArray&)) {
    return Row<E>(
        aName, pkString, [aGet](const E& e) { return AnsiToString((e.*aGet)()); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(StringToAnsi(v.toString())); });
}

inline TZVPropInfo IDRow() {
    return Row<TZVElement>(
        "ID", pkString, [](const TZVElement& e) { return QString::fromLatin1(e.ID()); },
        [](TZVElement& e, const QVariant& v) { e.SetID(v.toString().toLatin1()); });
}

template <typename E>
TZVPropInfo IntRow(const char* aName, int32_t (E::*aGet)() const, void (E::*aSet)(int32_t)) {
    return Row<E>(
        aName, pkInteger, [aGet](const E& e) { return (e.*aGet)(); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(v.toInt()); });
}

using Rows = std::vector<TZVPropInfo>;

inline Rows operator+(Rows aA, const Rows& aB) {
    aA.insert(aA.end(), aB.begin(), aB.end());
    return aA;
}

inline Rows Base1DRows() {
    return {FloatRow("X1", &TZVElement::X1, &TZVElement::SetX1), FloatRow("Y1", &TZVElement::Y1, &TZVElement::SetY1),
            ColorRow("Color", &TZVElement::Color, &TZVElement::SetColor),
            BoolRow("Print", &TZVElement::Print, &TZVElement::SetPrint)};
}

inline Rows BaseEx1DRows() {
    return Base1DRows() + Rows{ColorRow("BackColor", &TZVElement::BackColor, &TZVElement::SetBackColor),
                               BoolRow("Transparent", &TZVElement::Transparent, &TZVElement::SetTransparent),
                               FloatRow("Margin", &TZVElement::Margin, &TZVElement::SetMargin),
                               EnumRow("EleAlign", &TZVElement::EleAlign, &TZVElement::SetEleAlign,
                                       {"eaNone", "eaLeftTop", "eaLeftCenter", "eaLeftBottom", "eaCenterTop",
                                        "eaCenterCenter", "eaCenterBottom", "eaRigthTop", "eaRigthCenter",
                                        "eaRigthBottom", "eaLeft", "eaTop", "eaRight", "eaBottom", "eaCenter"})};
}

inline Rows PointTwoRows() {
    return {FloatRow("X2", &TZVElement::X2, &TZVElement::SetX2), FloatRow("Y2", &TZVElement::Y2, &TZVElement::SetY2)};
}

inline Rows DataRows() {
    return BaseEx1DRows() + Rows{BoolRow("Data", &TZVData::Data, &TZVData::SetData),
                                 Row<TZVData>(
                                     "FieldName", pkString, [](const TZVData& e) { return e.FieldName(); },
                                     [](TZVData& e, const QVariant& v) { e.SetFieldName(v.toString()); })};
}

inline TZVPropInfo PenWidthRow() { return FloatRow("PenWidth", &TZVElement::PenWidth, &TZVElement::SetPenWidth); }
inline TZVPropInfo LockedRow() { return BoolRow("Locked", &TZVElement::Locked, &TZVElement::SetLocked); }
inline TZVPropInfo AngleRow() { return IntRow("Angle", &TZVElement::Angle, &TZVElement::SetAngle); }

}  // namespace ZVRows

// The classes of the code elements: barcode, poly text, PDF417, Data Matrix, QR codes.
std::vector<TZVElementClass> ZVCodeElementClasses();
