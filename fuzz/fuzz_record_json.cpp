#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_records.h"
#include "platform/exceptions.h"

#include <nlohmann/json.hpp>

// Input: record kind, owner state, then the JSON text of the record's object.
// A record that reads without error writes a text that reads back and writes the same text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 2) return 0;
    const auto kind = static_cast<TFuzzRecord>(aData[0] % kJsonRecords);
    const TFuzzOwnerState state = TFuzzOwnerState::From(aData[1]);
    QByteArray first;
    try {
        const TJson object =
            KZVJson::Parse(QByteArray(reinterpret_cast<const char*>(aData + 2), static_cast<qsizetype>(aSize - 2)));
        first = KZVJson::Dump(RewriteJson(kind, state, object));
    } catch (const EJsonException&) {
        return 0;
    }
    const QByteArray second = KZVJson::Dump(RewriteJson(kind, state, KZVJson::Parse(first)));
    FuzzCheck(first == second, "JSON record changed on its second reading", first, second);
    return 0;
}
