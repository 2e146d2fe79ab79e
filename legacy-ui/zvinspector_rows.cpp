/*
 * Works out which properties the inspector shows for a selection and what kind of row each one
 * becomes. ZVInspectedClass reduces the selected elements to their nearest shared class and
 * collects the properties declared there or above. ZVPropKind then maps a property to its row
 * kind, first by its data type and then, for some types, by its name or type name. ZVPublishes
 * answers for a single element whether a property applies to it, using the same chain of class
 * names.
 */
#include "legacy-ui/zvinspector_rows.h"

#include <algorithm>
#include <utility>

namespace {

using enum TZVElementProp;

// Property and type names are compared without regard to case, unlike the class names in the
// chains below, which must match exactly.
bool SameName(const QString& aA, const char* aB) { return aA.compare(QLatin1String(aB), Qt::CaseInsensitive) == 0; }

// The class, then its ancestors.
QStringList ChainOf(const TZVElementClass& aClass) { return QStringList{aClass.Name} + aClass.Ancestors; }

TZVElementProp IntegerKind(const QString& aName) {
    if (SameName(aName, "Angle")) return epAngle;
    if (SameName(aName, "RValue")) return epValue;
    if (SameName(aName, "RowCount") || SameName(aName, "ColCount")) return epNumber;
    return epInteger;
}

TZVElementProp EnumKind(const QString& aTypeName) {
    if (SameName(aTypeName, "TZVTextFormat")) return epAlignPara;
    if (SameName(aTypeName, "TTextAlign")) return epAlignText;
    if (SameName(aTypeName, "TZVEleAlign")) return epAlignEle;
    return epEnum;
}

TZVElementProp FloatKind(const QString& aName) {
    if (SameName(aName, "Factor")) return epFactor;
    if (SameName(aName, "Ratio")) return epRatio;
    return epFloat;
}

TZVElementProp StringKind(const QString& aName, const QString& aInspected) {
    constexpr std::pair<const char*, TZVElementProp> kByName[] = {
        {"FontName", epFontName},   {"FieldName", epFieldName}, {"EditTable", epTable}, {"EditPoly", epDataPoly},
        {"FileImage", epFileImage}, {"Code", epCode},           {"Question", epText},   {"Answer", epText},
        {"Before", epText},         {"After", epText},          {"ValueList", epText},  {"NameList", epList}};
    // A name in the table decides before the test for Text, and a name found in neither place
    // stays a plain epString.
    for (const auto& [name, kind] : kByName)
        if (SameName(aName, name)) return kind;
    // aInspected is the class shown, so in a mixed selection that climbs above TZVParagraph the
    // same property becomes epText.
    if (SameName(aName, "Text")) return SameName(aInspected, "TZVParagraph") ? epParaText : epText;
    return epString;
}

}  // namespace

TZVInspectedClass ZVInspectedClass(const TZVElementClasses& aClasses, const std::vector<TZVElement*>& aSelection) {
    // front() below needs at least one element.
    if (aSelection.empty()) return {};
    const TZVElementClass* first = aClasses.Find(uint8_t(aSelection.front()->ElementType()));
    if (!first) return {};
    // common runs from the nearest shared class found so far up to the root. It can only get
    // shorter as elements are added.
    QStringList common = ChainOf(*first);
    for (const TZVElement* element : aSelection) {
        const TZVElementClass* other = aClasses.Find(uint8_t(element->ElementType()));
        if (!other) return {};
        const QStringList chain = ChainOf(*other);
        // Takes the first class of this element's chain that is still in common. With common Leaf,
        // Mid, Root and a chain Other, Mid, Root, that is Mid, and common becomes Mid, Root. The
        // first element meets its own chain and changes nothing.
        const auto shared = std::ranges::find_if(chain, [&](const QString& c) { return common.contains(c); });
        if (shared == chain.end()) return {};
        common = common.mid(int(common.indexOf(*shared)));
    }
    TZVInspectedClass inspected{common.front(), {}};
    // The first element's list is enough, since a shared property is in it too; DeclaredIn drops
    // those of the classes cut from common. The result points into the class entry of aClasses and
    // must not outlive it.
    for (const TZVPropInfo& property : first->Properties)
        if (common.contains(property.DeclaredIn)) inspected.Properties.push_back(&property);
    return inspected;
}

TZVElementProp ZVPropKind(const TZVPropInfo& aProperty, const QString& aInspected) {
    switch (aProperty.Kind) {
        case TZVPropKind::pkColor: return epColor;
        case TZVPropKind::pkBoolean: return epBoolean;
        case TZVPropKind::pkChar: return epChar;
        case TZVPropKind::pkInteger: return IntegerKind(aProperty.Name);
        case TZVPropKind::pkEnum: return EnumKind(aProperty.TypeName);
        case TZVPropKind::pkFloat: return FloatKind(aProperty.Name);
        case TZVPropKind::pkString: return StringKind(aProperty.Name, aInspected);
    }
    return epString;
}

bool ZVPublishes(const TZVElementClasses& aClasses, const TZVElement& aElement, const TZVPropInfo& aProperty) {
    const TZVElementClass* elementClass = aClasses.Find(uint8_t(aElement.ElementType()));
    // Inherited properties count as well, because the chain holds the ancestors. An element whose
    // class is not found publishes nothing.
    return elementClass && ChainOf(*elementClass).contains(aProperty.DeclaredIn);
}
