#include "core/kzv_fillprefix.h"

QString KZVFillTypePrefix(const QString& aName, TKZVFillType aType) {
    switch (aType) {
        case TKZVFillType::ftNone: return aName;
        case TKZVFillType::ftField: return u'~' + aName;
        case TKZVFillType::ftCounter:
        case TKZVFillType::ftFieldCount:
        case TKZVFillType::ftJsonCount:
        case TKZVFillType::ftCsvCount: return u'@' + aName;
        case TKZVFillType::ftJson: return u'{' + aName;
        case TKZVFillType::ftCsv: return u'^' + aName;
        case TKZVFillType::ftAsk: return u'?' + aName;
        case TKZVFillType::ftList: return u'=' + aName;
        case TKZVFillType::ftImg64: break;
    }
    return {};
}
