/*
 * Supplies the building blocks from which element classes are described: typed property rows,
 * inherited row lists and the final class entry. The typed helpers wrap a getter and setter pair
 * in Row, which hides the element type behind the two QVariant functions of TZVPropInfo. Derive
 * then stacks a class's own rows on its parent's, from Base1D through BaseEx1D to Data or
 * BaseEx2D, and MakeClass turns the result into a TZVElementClass. The functions return fresh
 * values and share no state, so a caller may extend a returned list freely.
 */
#pragma once

#include "legacy/zvelement_registry.h"
#include "platform/codepage.h"

// Rows of the element-class table, shared by the files that list classes.
namespace ZVRows {

using enum TZVPropKind;

// A row reading and writing through the accessors of class E.
template <typename E, typename G, typename S>
TZVPropInfo Row(const char* aName, TZVPropKind aKind, G aGet, S aSet, QStringList aEnumNames = {}) {
    // The casts to E are unchecked, so a row may be used only on an element that really is an E.
    // Finding the row through the element's own class entry keeps to this.
    return {QLatin1String(aName), aKind, std::move(aEnumNames),
            [aGet](const TZVElement& aElement) { return QVariant::fromValue(aGet(static_cast<const E&>(aElement))); },
            [aSet](TZVElement& aElement, const QVariant& aValue) { aSet(static_cast<E&>(aElement), aValue); }};
}

// No range is checked here: the setter gets whatever toFloat gives, which is 0 for a value that
// does not convert.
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

// The colour travels as a 64-bit integer, so the setter reads back with toLongLong the same type
// the getter put in.
template <typename E>
TZVPropInfo ColorRow(const char* aName, TColor (E::*aGet)() const, void (E::*aSet)(TColor)) {
    return Row<E>(
        aName, pkColor, [aGet](const E& e) { return int64_t((e.*aGet)()); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(TColor(v.toLongLong())); });
}

template <typename E, typename T>
TZVPropInfo EnumRow(const char* aName, const char* aTypeName, T (E::*aGet)() const, void (E::*aSet)(T),
                    QStringList aNames) {
    // Taken before aNames is moved into the row, as the list may be empty afterwards. Six names
    // give 5.
    const int last = int(aNames.size()) - 1;
    TZVPropInfo row = Row<E>(
        aName, pkEnum, [aGet](const E& e) { return int((e.*aGet)()); },
        [aSet, last](E& e, const QVariant& v) {
            // The value is an ordinal, not a name. One outside the list is dropped without a call
            // to the setter, so the element never receives an enumeration value that has no name
            // here.
            const int ordinal = v.toInt();
            if (ordinal >= 0 && ordinal <= last) (e.*aSet)(T(ordinal));
        },
        std::move(aNames));
    row.TypeName = QLatin1String(aTypeName);
    return row;
}

// An 8-bit text, shown through the code page.
template <typename E>
TZVPropInfo AnsiRow(const char* aName, const QByteArray& (E::*aGet)() const, void (E::*aSet)(const QByteArray&)) {
    // The element keeps bytes and the inspector sees a QString, so both directions convert;
    // skipping one would show or store text in the wrong encoding.
    return Row<E>(
        aName, pkString, [aGet](const E& e) { return AnsiToString((e.*aGet)()); },
        [aSet](E& e, const QVariant& v) { (e.*aSet)(StringToAnsi(v.toString())); });
}

// The ID is kept as Latin-1 bytes, so a character outside Latin-1 does not survive being set.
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

// The left list is taken by value and returned, so a temporary is extended without copying its
// rows. Code outside ZVRows needs its using directive to find this operator, since the operands
// belong to std and the global namespace.
inline Rows operator+(Rows aA, const Rows& aB) {
    aA.insert(aA.end(), aB.begin(), aB.end());
    return aA;
}

// A class's published rows, inherited ones first, and its class chain, itself first.
struct Lineage {
    Rows Properties;
    QStringList Chain;
};

// aParent's rows followed by aOwn, published by aName.
inline Lineage Derive(Lineage aParent, const char* aName, Rows aOwn) {
    // Only the new rows are marked; inherited ones keep the name of the class that added them.
    for (TZVPropInfo& row : aOwn) row.DeclaredIn = QLatin1String(aName);
    aParent.Properties = std::move(aParent.Properties) + aOwn;
    aParent.Chain.prepend(QLatin1String(aName));
    return aParent;
}

inline Lineage Base1D() {
    // The chain starts at TZVElement with no rows, so these four count as published by TZVBase1D
    // although their accessors are TZVElement's.
    return Derive(
        {{}, {QStringLiteral("TZVElement")}}, "TZVBase1D",
        {FloatRow("X1", &TZVElement::X1, &TZVElement::SetX1), FloatRow("Y1", &TZVElement::Y1, &TZVElement::SetY1),
         ColorRow("Color", &TZVElement::Color, &TZVElement::SetColor),
         BoolRow("Print", &TZVElement::Print, &TZVElement::SetPrint)});
}

inline Lineage BaseEx1D() {
    return Derive(Base1D(), "TZVBaseEx1D",
                  {ColorRow("BackColor", &TZVElement::BackColor, &TZVElement::SetBackColor),
                   BoolRow("Transparent", &TZVElement::Transparent, &TZVElement::SetTransparent),
                   FloatRow("Margin", &TZVElement::Margin, &TZVElement::SetMargin),
                   EnumRow("EleAlign", "TZVEleAlign", &TZVElement::EleAlign, &TZVElement::SetEleAlign,
                           {"eaNone", "eaLeftTop", "eaLeftCenter", "eaLeftBottom", "eaCenterTop", "eaCenterCenter",
                            "eaCenterBottom", "eaRigthTop", "eaRigthCenter", "eaRigthBottom", "eaLeft", "eaTop",
                            "eaRight", "eaBottom", "eaCenter"})});
}

inline Rows PointTwoRows() {
    return {FloatRow("X2", &TZVElement::X2, &TZVElement::SetX2), FloatRow("Y2", &TZVElement::Y2, &TZVElement::SetY2)};
}

inline Lineage BaseEx2D() { return Derive(BaseEx1D(), "TZVBaseEx2D", PointTwoRows()); }

// Ten rows result: four from Base1D, four from BaseEx1D and two here. The chain reads TZVData,
// TZVBaseEx1D, TZVBase1D, TZVElement.
inline Lineage Data() {
    return Derive(BaseEx1D(), "TZVData",
                  {BoolRow("Data", &TZVData::Data, &TZVData::SetData),
                   Row<TZVData>(
                       "FieldName", pkString, [](const TZVData& e) { return e.FieldName(); },
                       [](TZVData& e, const QVariant& v) { e.SetFieldName(v.toString()); })});
}

// The class aName derived from aParent: its own rows after the inherited ones.
inline TZVElementClass MakeClass(TZVEle aCode, const char* aName,
                                 std::function<std::unique_ptr<TZVElement>(TZVCustomLab&)> aCreate, Lineage aParent,
                                 Rows aOwn) {
    Lineage lineage = Derive(std::move(aParent), aName, std::move(aOwn));
    // Derive has put aName itself at the front, while Ancestors must begin with the parent. For a
    // child of Data() the list then starts with TZVData.
    lineage.Chain.removeFirst();
    return {aCode, QLatin1String(aName), std::move(aCreate), std::move(lineage.Properties), std::move(lineage.Chain)};
}

// Makes an E as the file reader does.
template <typename E>
std::function<std::unique_ptr<TZVElement>(TZVCustomLab&)> Reader() {
    return [](TZVCustomLab& aOwner) { return std::make_unique<E>(aOwner, TZVMadeBy::Reader); };
}

inline TZVPropInfo PenWidthRow() { return FloatRow("PenWidth", &TZVElement::PenWidth, &TZVElement::SetPenWidth); }
inline TZVPropInfo LockedRow() { return BoolRow("Locked", &TZVElement::Locked, &TZVElement::SetLocked); }
// Like IDRow, kept out of the base lineages: a class that wants the row lists it among its own and
// is then named in DeclaredIn.
inline TZVPropInfo AngleRow() { return IntRow("Angle", &TZVElement::Angle, &TZVElement::SetAngle); }

}  // namespace ZVRows

// The classes of the code elements: barcode, poly text, PDF417, Data Matrix, QR codes.
std::vector<TZVElementClass> ZVCodeElementClasses();
