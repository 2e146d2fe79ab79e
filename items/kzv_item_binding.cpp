#include "items/kzv_item_binding.h"

#include "core/kzv_base_data.h"
#include "core/kzv_base_label.h"
#include "core/kzv_msg.h"

namespace {

struct TPrefix {
    QChar Char;
    TKZVFillType FillType;
};
constexpr TPrefix kPrefixes[] = {
    {u'@', TKZVFillType::ftCounter}, {u'{', TKZVFillType::ftJson}, {u'~', TKZVFillType::ftField},
    {u'=', TKZVFillType::ftList},    {u'?', TKZVFillType::ftAsk},
};

}  // namespace

TKZVBinding KZVParseBinding(TKZVFillType aType, const QString& aName)
{
    if (aName.contains(TKZVMsg::GetListValue(QStringLiteral("Unassign")))) return {};
    for (const TPrefix& p : kPrefixes)
        if (aName.startsWith(p.Char)) return {p.FillType, aName.mid(1)};
    return {aType, aName};
}

TKZVFillType KZVLinkedFill(const TKZVBaseLabel& aLabel, TKZVFillType aStored)
{
    const TKZVData* data = aLabel.Data();
    return data && data->LinkData() ? aStored : TKZVFillType::ftNone;
}

bool KZVHasData(const TKZVBaseLabel& aLabel, TKZVFillType aFill, const QString& aName)
{
    const TKZVData* data = aLabel.Data();
    return data && data->IsValidData(aFill, aName);
}
