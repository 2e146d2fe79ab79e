#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"

#include "platform/exceptions.h"
#include "tests/core/fake_label_owner.h"
#include "tests/core/record_helpers.h"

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

namespace {

// Offset of the one byte in which two records of the same part differ, written
// with two values of one enumeration field; -1 unless exactly one differs.
qsizetype OnlyDifference(const QByteArray& aRecord, const QByteArray& aOther)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < aRecord.size(); ++i) {
        if (aRecord[i] == aOther[i]) continue;
        if (found >= 0) return -1;
        found = i;
    }
    return found;
}

}  // namespace

// A stored ordinal outside its enumeration raises instead of reaching the
// tables indexed by that enumeration.
TEST(KZVBaseParts, OrdinalsOutsideTheEnumerationRaise)
{
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVBasePrintInfo printInfo(owner);
    TKZVLayer& layer = TKZVLayer::Create(owner);
    TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);

    struct Case {
        const char* Key;
        std::function<void(bool)> SetLast;  // last value when true, first when false
        std::function<QByteArray()> Write;
        std::function<void(TBinaryReader&)> Read;
        std::function<TJson()> WriteJson;
        std::function<void(const TJson&)> ReadJson;
    };
    TKZVMeasure& measure = owner.Measure();
    measure.SetHeight(measure.Width());  // a circle keeps the size
    const Case cases[] = {
        {"TextPos", [&](bool last) { style.SetTextPos(last ? TKZVTextPos::tpVert : TKZVTextPos::tpAbove); },
         [&] { return BinaryOf(style); }, [&](TBinaryReader& r) { style.ReadData(3000, r); },
         [&] { return ElementJsonOf(style); }, [&](const TJson& j) { style.ReadJson(3000, j); }},
        {"Unit", [&](bool last) { style.SetUnits(last ? TKZVUnits::unYd : TKZVUnits::unMM); },
         [&] { return BinaryOf(style); }, [&](TBinaryReader& r) { style.ReadData(3000, r); },
         [&] { return ElementJsonOf(style); }, [&](const TJson& j) { style.ReadJson(3000, j); }},
        {"LineType", [&](bool last) { layer.SetLineType(last ? TKZLineType::ii411 : TKZLineType::iiSolid); },
         [&] { return BinaryOf(layer); }, [&](TBinaryReader& r) { layer.ReadData(3000, r); },
         [&] { return ElementJsonOf(layer); }, [&](const TJson& j) { layer.ReadJson(3000, j); }},
        {"LabelType",
         [&](bool last) { measure.SetLabelType(last ? TKZorvekType::ltCircle : TKZorvekType::ltRect); },
         [&] { return BinaryOf(measure); }, [&](TBinaryReader& r) { measure.ReadData(3000, r); },
         [&] { return KeyedJsonOf(measure, "Measures"); }, [&](const TJson& j) { measure.ReadJson(3000, j); }},
        {"PrinterOrientation",
         [&](bool last) {
             printInfo.Orientation = last ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
         },
         [&] { return BinaryOf(printInfo); }, [&](TBinaryReader& r) { printInfo.ReadData(3000, r); },
         [&] { return KeyedJsonOf(printInfo, "PrintInfo"); }, [&](const TJson& j) { printInfo.ReadJson(3000, j); }},
    };
    for (const Case& c : cases) {
        c.SetLast(false);
        const QByteArray first = c.Write();
        c.SetLast(true);
        const QByteArray last = c.Write();
        ASSERT_EQ(first.size(), last.size()) << c.Key;
        const qsizetype at = OnlyDifference(first, last);
        ASSERT_GE(at, 0) << c.Key;
        TBinaryReader valid(last);
        EXPECT_NO_THROW(c.Read(valid)) << c.Key;
        QByteArray damaged = last;
        damaged[at] = char(100);
        TBinaryReader reader(damaged);
        EXPECT_THROW(c.Read(reader), EReadError) << c.Key;

        TJson json = c.WriteJson();
        EXPECT_NO_THROW(c.ReadJson(json)) << c.Key;
        for (const int outside : {-1, 100}) {
            json[c.Key] = outside;
            EXPECT_THROW(c.ReadJson(json), EJsonException) << c.Key << " " << outside;
        }
    }
}
