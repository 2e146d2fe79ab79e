#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_label.h"
#include "platform/exceptions.h"

// Input: a kind byte (even: the internal clipboard, odd: a deletion snapshot), then the stream.
// The stream is pasted or restored into a label holding an item of each type; a label that takes it
// saves a file that loads and saves the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 1) return 0;
    const QByteArray stream(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));
    const std::unique_ptr<TFuzzLabel> label = SeedLabel();
    try {
        if (aData[0] % 2 == 0)
            label->PasteStream(stream);
        else
            label->CreateElementFromStream(stream);
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray first = label->SaveBinary();
    QByteArray second;
    try {
        second = RewriteLabelBinary(first);
    } catch (const Exception& e) {
        FuzzCheck(false, "a label saved after a paste does not load", first.toHex(' '), e.Message().toUtf8());
    }
    FuzzCheck(first == second, "label changed on its second reading after a paste", first.toHex(' '),
              second.toHex(' '));
    return 0;
}
