/*
 * Translates field references into a fill type and a bare name, asks the label's data about them,
 * and stores that pair for text-like items. KZVParseBinding takes a prefix off and SymFillName
 * puts it back. The readers assign the stored kind and name directly without parsing, so a name
 * that itself begins with a prefix character survives saving and loading.
 */
#include "items/kzv_item_binding.h"

#include "core/kzv_base_data.h"
#include "core/kzv_fillprefix.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"

namespace {

struct TPrefix {
    QChar Char;
    TKZVFillType FillType;
};
// The characters are all different, so at most one entry fits a name and the order of the table
// has no effect.
constexpr TPrefix kPrefixes[] = {
    {u'@', TKZVFillType::ftCounter}, {u'{', TKZVFillType::ftJson}, {u'~', TKZVFillType::ftField},
    {u'=', TKZVFillType::ftList},    {u'?', TKZVFillType::ftAsk},
};

}  // namespace

TKZVBinding KZVParseBinding(TKZVFillType aType, const QString& aName, bool aLists) {
    // Tested before the prefixes and anywhere in the name, so a prefixed name that contains the
    // list text unbinds too.
    if (aName.contains(TKZVMsg::GetListValue(QStringLiteral("Unassign")))) return {};
    // "~Name" gives ftField and "Name", and a lone "@" gives ftCounter with an empty name. With
    // aLists off, "=Sizes" matches no entry and falls through to aType with its "=" kept.
    for (const TPrefix& p : kPrefixes)
        if (aName.startsWith(p.Char) && (aLists || p.FillType != TKZVFillType::ftList))
            return {p.FillType, aName.mid(1)};
    return {aType, aName};
}

TKZVFillType KZVLinkedFill(const TKZVItemHost& aLabel, TKZVFillType aStored) {
    const TKZVData* data = aLabel.Data();
    return data && data->LinkData() ? aStored : TKZVFillType::ftNone;
}

bool KZVHasData(const TKZVItemHost& aLabel, TKZVFillType aFill, const QString& aName) {
    const TKZVData* data = aLabel.Data();
    return data && data->IsValidData(aFill, aName);
}

QString TKZVItemData::SymFillName() { return KZVFillTypePrefix(fField, fFillType); }

// The result looks at the kind alone, so a kind with an empty name returns true here although
// Bound() is false.
bool TKZVItemData::StoreBinding(const TKZVBinding& aBinding, const QString& aFormat) {
    StoreField(aBinding);
    fFormat = aFormat;
    return fFillType != TKZVFillType::ftNone;
}

void TKZVItemData::StoreField(const TKZVBinding& aBinding) {
    fFillType = aBinding.FillType;
    fField = aBinding.Field;
}

void TKZVItemData::WriteBindingJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("Data");
    aWriter.Put("Field", fField);
    aWriter.Put("Format", fFormat);
    aWriter.Put("FillType", static_cast<int>(fFillType));
}

void TKZVItemData::ReadBindingJson(const TJson& aParent) {
    const TJson& data = KZVJson::Obj(aParent, "Data");
    fField = KZVJson::Str(data, "Field");
    fFormat = KZVJson::Str(data, "Format");
    fFillType = KZVJsonOrdinal(data, "FillType", TKZVFillType::ftImg64);
}

void TKZVItemData::WriteFieldJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("Data");
    aWriter.Put("Field", fField);
    aWriter.Put("FillType", static_cast<int>(fFillType));
}

// Leaves fFormat untouched, since this form of the object carries none.
void TKZVItemData::ReadFieldJson(const TJson& aParent) {
    const TJson& data = KZVJson::Obj(aParent, "Data");
    fField = KZVJson::Str(data, "Field");
    fFillType = KZVJsonOrdinal(data, "FillType", TKZVFillType::ftImg64);
}

void TKZVItemData::WriteField(TBinaryWriter& bW) const {
    bW.WriteString(fField);
    bW.WriteInt16(static_cast<int16_t>(fFillType));
}

void TKZVItemData::ReadField(TBinaryReader& bR) {
    fField = bR.ReadString();
    fFillType = KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64);
}
