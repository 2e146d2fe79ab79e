#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"

#include "fake_label_owner.h"
#include "platform/exceptions.h"
#include "record_helpers.h"

#include <functional>
#include <gtest/gtest.h>

// Every shorter prefix of a part's record makes the reader raise its read error.
TEST(KZVBaseParts, TruncatedBinaryRecordsRaiseReadError)
{
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVBasePrintInfo printInfo(owner);
    TKZVSettings settings(owner);
    TKZVLayer& layer = TKZVLayer::Create(owner);
    TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);
    TKZVCounter& counter = TKZVCounter::Create(owner);

    struct Case {
        const char* Part;
        QByteArray Record;
        std::function<void(TBinaryReader&)> Read;
    };
    const Case cases[] = {
        {"measure", BinaryOf(owner.Measure()), [&](TBinaryReader& r) { owner.Measure().ReadData(3000, r); }},
        {"background", BinaryOf(owner.BackSurf()), [&](TBinaryReader& r) { owner.BackSurf().ReadData(3000, r); }},
        {"print info", BinaryOf(printInfo), [&](TBinaryReader& r) { printInfo.ReadData(3000, r); }},
        {"settings", BinaryOf(settings), [&](TBinaryReader& r) { settings.ReadData(3000, r); }},
        {"layer", BinaryOf(layer), [&](TBinaryReader& r) { layer.ReadData(3000, r); }},
        {"dimension style", BinaryOf(style), [&](TBinaryReader& r) { style.ReadData(3000, r); }},
        {"counter", BinaryOf(counter), [&](TBinaryReader& r) { counter.ReadData(3000, r); }},
    };
    for (const Case& c : cases) {
        for (qsizetype length = 0; length < c.Record.size(); ++length) {
            TBinaryReader reader(c.Record.left(length));
            EXPECT_THROW(c.Read(reader), EReadError) << c.Part << " cut at " << length;
        }
    }
}
