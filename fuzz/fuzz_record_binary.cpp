#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_records.h"
#include "platform/exceptions.h"

#include <nlohmann/json.hpp>

// Input: record kind, owner state, then the binary record.
// A record that reads without error writes a record that reads back and writes the same bytes;
// its JSON reads back to the same JSON.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 2) return 0;
    const auto kind = static_cast<TFuzzRecord>(aData[0] % kBinaryRecords);
    const TFuzzOwnerState state = TFuzzOwnerState::From(aData[1]);
    const QByteArray record(reinterpret_cast<const char*>(aData + 2), static_cast<qsizetype>(aSize - 2));
    QByteArray first;
    try {
        first = RewriteBinary(kind, state, record);
    } catch (const EReadError&) {
        return 0;
    }
    const QByteArray second = RewriteBinary(kind, state, first);
    FuzzCheck(first == second, "binary record changed on its second reading", first.toHex(' '), second.toHex(' '));
    const TJson json = JsonOfBinary(kind, state, first);
    if (json.is_null()) return 0;
    const TJson jsonRead = RewriteJson(kind, state, json);
    FuzzCheck(json == jsonRead, "JSON of a binary record changed on reading", QByteArray::fromStdString(json.dump()),
              QByteArray::fromStdString(jsonRead.dump()));
    return 0;
}
