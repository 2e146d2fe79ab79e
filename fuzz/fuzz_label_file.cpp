#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_label.h"
#include "platform/exceptions.h"

// Input: a form byte (even: binary, odd: JSON), then a label file of that form.
// A file that loads saves a file that loads and saves the same bytes. The JSON
// of a binary file reads back to the same JSON: the binary reader keeps no value
// that the JSON reader would change.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 1) return 0;
    const bool json = aData[0] % 2 != 0;
    const auto rewrite = json ? RewriteLabelJson : RewriteLabelBinary;
    const QByteArray file(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));
    QByteArray first;
    try {
        first = rewrite(file);
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray second = rewrite(first);
    FuzzCheck(first == second, "label file changed on its second reading", json ? first : first.toHex(' '),
              json ? second : second.toHex(' '));
    if (json) return 0;
    const QByteArray jsonOfBinary = MeasuredJson(first, false);
    const QByteArray jsonRead = MeasuredJson(jsonOfBinary, true);
    FuzzCheck(jsonOfBinary == jsonRead, "JSON of a binary file changed on reading", jsonOfBinary, jsonRead);
    return 0;
}
