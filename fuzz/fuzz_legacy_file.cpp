#include "fuzz/fuzz_check.h"
#include "legacy/zvlab.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/text_measurer.h"

namespace {

// Loads a legacy file of any version and saves it as the current legacy version;
// texts loaded for the migration measure with fixed metrics.
QByteArray Rewrite(const QByteArray& aFile, bool aMigrate, bool aOnlyBitmap) {
    static TFixedTextMeasurer measurer;
    TZVLab lab;
    lab.SetTextMeasurer(&measurer);
    lab.SetOnlyBitmap(aOnlyBitmap);
    lab.LoadFromStream(aFile, false, aMigrate);
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    return writer.Data();
}

}  // namespace

// Input: a flags byte (bit 0: read for the migration, bit 1: pictures as bitmaps), then a legacy
// label file of any version.
// A file that loads saves a file that loads and saves the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    if (aSize < 1) return 0;
    const bool migrate = (aData[0] & 1) != 0;
    const bool onlyBitmap = (aData[0] & 2) != 0;
    const QByteArray file(reinterpret_cast<const char*>(aData + 1), static_cast<qsizetype>(aSize - 1));
    QByteArray first;
    try {
        first = Rewrite(file, migrate, onlyBitmap);
    } catch (const Exception&) {
        return 0;
    }
    const QByteArray second = Rewrite(first, migrate, onlyBitmap);
    FuzzCheck(first == second, "legacy file changed on its second reading", first.toHex(' '), second.toHex(' '));
    return 0;
}
