#pragma once

#include "legacy/zvelement.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

// Kinds of published property, as an inspector edits them.
enum class TZVPropKind : uint8_t { pkInteger, pkFloat, pkBoolean, pkColor, pkEnum, pkString, pkChar };

// One published property: name, kind, enumeration names (pkEnum) and the
// getter and setter through the element's own accessors.
struct TZVPropInfo {
    QString Name;
    TZVPropKind Kind = TZVPropKind::pkInteger;
    QStringList EnumNames;
    std::function<QVariant(const TZVElement&)> Get;
    std::function<void(TZVElement&, const QVariant&)> Set;
    // The enumeration's type name (pkEnum).
    QString TypeName = {};
    // The class that publishes it.
    QString DeclaredIn = {};
};

// An element class by its stored type code: how the file reader and the undo
// replay make it (its record gives the ID) and what it publishes, in
// declaration order with the inherited properties first.
struct TZVElementClass {
    TZVEle Code = TZVEle::dePoint;
    QString Name;
    std::function<std::unique_ptr<TZVElement>(TZVCustomLab&)> Create;
    std::vector<TZVPropInfo> Properties;
    // The classes it derives from, its parent first.
    QStringList Ancestors = {};
};

// A fixed table of element classes; a document reads and replays through one.
class TZVElementClasses {
public:
    explicit TZVElementClasses(std::vector<TZVElementClass> aRows) : fRows(std::move(aRows)) {}
    const std::vector<TZVElementClass>& Rows() const { return fRows; }
    // The first row of aCode; null when none has it.
    const TZVElementClass* Find(uint8_t aCode) const;

private:
    std::vector<TZVElementClass> fRows;
};

// The element classes of this library.
const TZVElementClasses& ZVElementClasses();
// The published property of aClass named aName (case ignored); null when none.
const TZVPropInfo* ZVFindProperty(const TZVElementClass& aClass, const QString& aName);
