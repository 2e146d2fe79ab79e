#pragma once

#include "core/kzv_capabilities.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QString>

class TBinaryReader;
class TBinaryWriter;
class TJsonWriter;

// The binding a field reference asks for: its kind and the name behind the prefix.
struct TKZVBinding {
    TKZVFillType FillType = TKZVFillType::ftNone;
    QString Field;
};

// A name holding the list text "Unassign" unbinds. Otherwise "@" counter,
// "{" JSON, "~" field, "=" value list (unless aLists is off) and "?" question
// strip their prefix; any other name keeps aType and stays whole.
TKZVBinding KZVParseBinding(TKZVFillType aType, const QString& aName, bool aLists = true);

class TKZVItemHost;

// The stored fill type while the label's data is linked, else ftNone.
TKZVFillType KZVLinkedFill(const TKZVItemHost& aLabel, TKZVFillType aStored);
// The label has data for this binding in the current print run.
bool KZVHasData(const TKZVItemHost& aLabel, TKZVFillType aFill, const QString& aName);

// The binding of a text-like item: the field name without its prefix, its
// format and its kind, and what IKZVData reads of them.
class TKZVItemData : public IKZVData {
public:
    TKZVFillType StoredFillType() const override { return fFillType; }
    QString FillName() override { return fField; }
    QString SymFillName() override;
    QString Format() override { return fFormat; }
    // Binds to the kind and the name as given, no prefix read from the name:
    // the binding as a file holds it. Items without a format ignore aFormat.
    virtual void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) = 0;
    // The format alone, the kind and the name kept as stored (read again, a
    // name that begins with a prefix character would take another kind).
    void SetFormat(const QString& aFormat) { SetBinding({fFillType, fField}, aFormat); }

protected:
    // The binding stored is aBinding.
    bool Binds(const TKZVBinding& aBinding) const { return aBinding.FillType == fFillType && aBinding.Field == fField; }
    // Stores the binding and the format; true when bound to a kind.
    bool StoreBinding(const TKZVBinding& aBinding, const QString& aFormat);
    // Stores the binding alone.
    void StoreField(const TKZVBinding& aBinding);
    // Bound to a kind and a name: the data flag.
    bool Bound() const { return fFillType != TKZVFillType::ftNone && !fField.isEmpty(); }
    // The "Data" object.
    void WriteBindingJson(TJsonWriter& aWriter) const;
    void ReadBindingJson(const TJson& aParent);
    // The "Data" object of items without a format: "Field" and "FillType".
    void WriteFieldJson(TJsonWriter& aWriter) const;
    void ReadFieldJson(const TJson& aParent);
    // The field name and the fill type of a binary record.
    void WriteField(TBinaryWriter& bW) const;
    void ReadField(TBinaryReader& bR);

    QString fField;
    QString fFormat;
    TKZVFillType fFillType = TKZVFillType::ftNone;
};
