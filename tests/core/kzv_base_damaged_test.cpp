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

#include <array>
#include <functional>
#include <gtest/gtest.h>

// Every shorter prefix of a part's record makes the reader raise its read error.
TEST(KZVBaseParts, TruncatedBinaryRecordsRaiseReadError) {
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
qsizetype OnlyDifference(const QByteArray& aRecord, const QByteArray& aOther) {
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
TEST(KZVBaseParts, OrdinalsOutsideTheEnumerationRaise) {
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
        {"LabelType", [&](bool last) { measure.SetLabelType(last ? TKZorvekType::ltCircle : TKZorvekType::ltRect); },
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

// A JSON number beyond its field's range reads as the nearest bound, which the
// setter then limits as usual, instead of wrapping to a small value.
TEST(KZVBaseParts, JsonNumbersBeyondTheirFieldSaturate) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVDimStyle& style = TKZVDimStyle::Create(owner, true);
    TKZVCounter& counter = TKZVCounter::Create(owner);
    TKZVLayer& layer = TKZVLayer::Create(owner);
    TKZVBasePrintInfo printInfo(owner);

    TJson json = ElementJsonOf(style);
    json["ArrowOpen"] = 65540;  // wrapped to 16 bits this was 4
    json["ID"] = -70000;
    style.ReadJson(3000, json);
    EXPECT_EQ(style.ArrowOpen(), 22);
    EXPECT_EQ(style.ID(), -32768);

    json = ElementJsonOf(counter);
    json["Repeat"] = 65537;           // wrapped: 1
    json["Step"] = int64_t{1} << 32;  // wrapped: 0, read as 1
    counter.ReadJson(3000, json);
    EXPECT_EQ(counter.Repetition(), 32767);
    EXPECT_EQ(counter.Step(), INT32_MAX);

    json = ElementJsonOf(layer);
    json["ZPos"] = 65536;
    json["PenWidth"] = 1e7;  // millimetres: 10^10 micrometres
    layer.ReadJson(3000, json);
    EXPECT_EQ(layer.ZPos(), 65535);
    EXPECT_FLOAT_EQ(layer.PenWidth(), static_cast<float>(INT32_MAX / 1000.0));

    json = KeyedJsonOf(printInfo, "PrintInfo");
    json["Repetition"] = int64_t{1} << 32;  // wrapped: 0, raised to 1
    printInfo.ReadJson(3000, json);
    EXPECT_EQ(printInfo.Repetition(), INT32_MAX);

    json = KeyedJsonOf(owner.Measure(), "Measures");
    json["PaperSize"] = 65545;  // wrapped: 9, the code of A4
    owner.Measure().ReadJson(3000, json);
    EXPECT_EQ(owner.Measure().PaperSize(), 32767);
}

// Rows and Columns from a file are bounded so that the labels of a sheet
// count in 32 bits; 65536 x 65536 wrapped to 0 labels per page.
TEST(KZVBaseParts, SheetCountsFromAFileStayCountable) {
    TFakeLabelOwner owner;
    TKZVMeasure& measure = owner.Measure();
    TKZVBasePrintInfo printInfo(owner);

    // Rows and Columns follow the three strings and four lengths.
    QByteArray data = BinaryOf(measure);
    const qsizetype rows = 1 + measure.LabelName().toUtf8().size() + 1 + 1 + 4 * 4;
    TBinaryWriter counts;
    counts.WriteInt32(65536);
    counts.WriteInt32(65536);
    data.replace(rows, 8, counts.Data());
    ReadBinary(measure, data);
    EXPECT_EQ(measure.Rows(), KZVMaxSheetCount);
    EXPECT_EQ(measure.Columns(), KZVMaxSheetCount);
    EXPECT_EQ(printInfo.LabelsPerPage(), KZVMaxSheetCount * KZVMaxSheetCount);
    printInfo.SetFirstRow(2);
    EXPECT_EQ(printInfo.FirstPageLabels(), KZVMaxSheetCount * (KZVMaxSheetCount - 1));

    TJson json = KeyedJsonOf(measure, "Measures");
    json["Rows"] = 65536;
    json["Columns"] = -65536;
    measure.ReadJson(3000, json);
    EXPECT_EQ(measure.Rows(), KZVMaxSheetCount);
    EXPECT_EQ(measure.Columns(), 1);
    measure.SetColumns(INT32_MAX);
    EXPECT_EQ(measure.Columns(), KZVMaxSheetCount);
}

// A stored repetition of 0 is raised to 1, as the setter does.
TEST(KZVBaseParts, PrintRepetitionOfZeroReadsAsOne) {
    TFakeLabelOwner owner;
    TKZVBasePrintInfo printInfo(owner);
    QByteArray data = BinaryOf(printInfo);
    data.replace(0, 4, QByteArray(4, '\0'));  // Repetition leads the record
    ReadBinary(printInfo, data);
    EXPECT_EQ(printInfo.Repetition(), 1);
}

// A layer, dimension style or counter joins its owner only once read: a record
// that raises leaves the owner's lists as they were.
TEST(KZVBaseParts, PartsThatFailToReadDoNotJoinTheOwner) {
    TFakeLabelOwner source(TKZVEditorMode::emDrawing);
    const QByteArray layer = BinaryOf(TKZVLayer::Create(source));
    const QByteArray style = BinaryOf(TKZVDimStyle::Create(source, true));
    const QByteArray counter = BinaryOf(TKZVCounter::Create(source));
    TJson badLayer = ElementJsonOf(*source.Layers[0]);
    badLayer["Font"]["FontHeight"] = "high";
    TJson badStyle = ElementJsonOf(*source.DimStyles[0]);
    badStyle["TextPos"] = 100;
    TJson badCounter = ElementJsonOf(*source.Counters[0]);
    badCounter["Step"] = "one";

    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    const auto cut = [](const QByteArray& record) { return TBinaryReader(record.left(record.size() - 1)); };
    TBinaryReader r1 = cut(layer), r2 = cut(style), r3 = cut(counter);
    EXPECT_THROW(TKZVLayer::CreateFromData(owner, 3000, r1), EReadError);
    EXPECT_THROW(TKZVDimStyle::CreateFromData(owner, 3000, r2), EReadError);
    EXPECT_THROW(TKZVCounter::CreateFromData(owner, 3000, r3), EReadError);
    EXPECT_THROW(TKZVLayer::CreateFromJson(owner, 3000, badLayer), EJsonException);
    EXPECT_THROW(TKZVDimStyle::CreateFromJson(owner, 3000, badStyle), EJsonException);
    EXPECT_THROW(TKZVCounter::CreateFromJson(owner, 3000, badCounter), EJsonException);
    EXPECT_TRUE(owner.Layers.empty());
    EXPECT_TRUE(owner.DimStyles.empty());
    EXPECT_TRUE(owner.Counters.empty());

    TBinaryReader l(layer), s(style), c(counter);
    const TKZVLayer* readLayer = &TKZVLayer::CreateFromData(owner, 3000, l);
    const TKZVDimStyle* readStyle = &TKZVDimStyle::CreateFromData(owner, 3000, s);
    const TKZVCounter* readCounter = &TKZVCounter::CreateFromData(owner, 3000, c);
    EXPECT_EQ(readLayer, owner.Layers.at(0).get());
    EXPECT_EQ(readStyle, owner.DimStyles.at(0).get());
    EXPECT_EQ(readCounter, owner.Counters.at(0).get());
    EXPECT_EQ(BinaryOf(*owner.Layers[0]), layer);
    EXPECT_EQ(BinaryOf(*owner.DimStyles[0]), style);
    EXPECT_EQ(BinaryOf(*owner.Counters[0]), counter);
    TKZVLayer::CreateFromJson(owner, 3000, ElementJsonOf(*source.Layers[0]));
    TKZVDimStyle::CreateFromJson(owner, 3000, ElementJsonOf(*source.DimStyles[0]));
    TKZVCounter::CreateFromJson(owner, 3000, ElementJsonOf(*source.Counters[0]));
    EXPECT_EQ(TextOf(ElementJsonOf(*owner.Layers.at(1))), TextOf(ElementJsonOf(*source.Layers[0])));
    EXPECT_EQ(TextOf(ElementJsonOf(*owner.DimStyles.at(1))), TextOf(ElementJsonOf(*source.DimStyles[0])));
    EXPECT_EQ(TextOf(ElementJsonOf(*owner.Counters.at(1))), TextOf(ElementJsonOf(*source.Counters[0])));
}

// Values a setter refuses are kept inside its range when a binary record
// holds them, so that the part saves the same in both forms.
TEST(KZVBaseParts, BinaryMeasuresAreKeptInsideTheSettersRanges) {
    TFakeLabelOwner owner(TKZVEditorMode::emDrawing);
    TKZVMeasure& measure = owner.Measure();
    measure.SetDrawScale(10);
    // The four lengths, two counts and two gaps follow the three strings; paper
    // width and height, Int16 paper size and the paper name then the scale.
    const qsizetype lengths = 1 + measure.LabelName().toUtf8().size() + 1 + 1;
    const qsizetype scale = lengths + 10 * 4 + 2 + 1 + measure.PaperName().toUtf8().size();
    struct Case {
        qsizetype offset;
        int32_t stored;
        TKZVMeasureType type;
        int64_t expected;
    };
    using enum TKZVMeasureType;
    const Case cases[] = {
        {lengths, 0, mtLabelWidth, 5000},         {lengths + 4, -7, mtLabelHeight, 5000},
        {lengths + 8, -1, mtMarginLeft, 0},       {lengths + 12, INT32_MIN, mtMarginTop, 0},
        {lengths + 24, -3000, mtGapHorz, 0},      {lengths + 28, -1, mtGapVert, 0},
        {lengths + 32, 4999, mtPaperWidth, 5000}, {lengths + 36, -5000, mtPaperHeight, 5000},
    };
    for (const Case& c : cases) {
        QByteArray data = BinaryOf(measure);
        TBinaryWriter value;
        value.WriteInt32(c.stored);
        data.replace(c.offset, 4, value.Data());
        TFakeLabelOwner read(TKZVEditorMode::emDrawing);
        ReadBinary(read.Measure(), data);
        EXPECT_EQ(read.Measure().GetSize(c.type, false), c.expected) << c.offset;
    }
    for (const auto& [stored, expected] : {std::pair{0, 1}, std::pair{INT32_MAX, KZVMaxDrawScale}}) {
        QByteArray data = BinaryOf(measure);
        TBinaryWriter value;
        value.WriteInt32(stored);
        data.replace(scale, 4, value.Data());
        TFakeLabelOwner read(TKZVEditorMode::emDrawing);
        ReadBinary(read.Measure(), data);
        EXPECT_EQ(read.Measure().DrawScale(), expected) << stored;
        TJson json = KeyedJsonOf(read.Measure(), "Measures");
        json["DrawScale"] = stored;
        read.Measure().ReadJson(3000, json);
        EXPECT_EQ(read.Measure().DrawScale(), expected) << stored;
    }
    measure.SetDrawScale(INT32_MAX);
    EXPECT_EQ(measure.DrawScale(), KZVMaxDrawScale);
}

// Only drawings have a drawing scale: a label's record that holds another
// reads as 1, as its JSON does.
TEST(KZVBaseParts, ALabelsDrawingScaleReadsAsOne) {
    TFakeLabelOwner owner(TKZVEditorMode::emLabelling);
    const TKZVMeasure& measure = owner.Measure();
    const qsizetype scale =
        1 + measure.LabelName().toUtf8().size() + 1 + 1 + 10 * 4 + 2 + 1 + measure.PaperName().toUtf8().size();
    QByteArray data = BinaryOf(measure);
    TBinaryWriter value;
    value.WriteInt32(50);
    data.replace(scale, 4, value.Data());
    TFakeLabelOwner read(TKZVEditorMode::emLabelling);
    ReadBinary(read.Measure(), data);
    EXPECT_EQ(read.Measure().DrawScale(), 1);
    EXPECT_EQ(BinaryOf(read.Measure()), BinaryOf(measure));
}

// A file holds sides as they stand, tied or not: a fresh drawing keeps its A4
// paper beside its 60 x 35 mm label until a size setter ties them. Both readers
// take them as the binary record holds them (at least 5 mm each), so that the
// JSON of a label read back saves the same binary file.
TEST(KZVBaseParts, BothReadersTakeTheSidesAsTheFileHoldsThem) {
    struct Case {
        const char* What;
        TKZVEditorMode Mode;
        bool Continuous;
        TKZorvekType Type;
        std::array<int32_t, 4> Stored;    // label width, height, paper width, height
        std::array<int32_t, 4> Expected;  // the same
    };
    using enum TKZVEditorMode;
    const Case cases[] = {
        {"sheet", emLabelling, false, TKZorvekType::ltRect, {60000, 35000, 4999, 297000}, {60000, 35000, 5000, 297000}},
        {"roll",
         emLabelling,
         true,
         TKZorvekType::ltRect,
         {60000, 35000, 210000, 297000},
         {60000, 35000, 210000, 297000}},
        {"drawing",
         emDrawing,
         false,
         TKZorvekType::ltRect,
         {60000, 35000, 210000, 297000},
         {60000, 35000, 210000, 297000}},
        {"circle",
         emLabelling,
         false,
         TKZorvekType::ltCircle,
         {40000, 30000, 210000, 297000},
         {40000, 30000, 210000, 297000}},
        {"tied circle", emLabelling, true, TKZorvekType::ltCircle, {40000, -1, 5000, 5000}, {40000, 5000, 5000, 5000}},
    };
    for (const Case& c : cases) {
        TFakeLabelOwner owner(c.Mode);
        TKZVMeasure& measure = owner.Measure();
        measure.SetContinousPaper(c.Continuous);
        measure.SetLabelType(c.Type);
        QByteArray data = BinaryOf(measure);
        const qsizetype lengths = 1 + measure.LabelName().toUtf8().size() + 1 + 1;
        for (const auto& [offset, value] :
             {std::pair{0, c.Stored[0]}, {4, c.Stored[1]}, {32, c.Stored[2]}, {36, c.Stored[3]}}) {
            TBinaryWriter bytes;
            bytes.WriteInt32(value);
            data.replace(lengths + offset, 4, bytes.Data());
        }
        TFakeLabelOwner read(c.Mode);
        ReadBinary(read.Measure(), data);
        using enum TKZVMeasureType;
        const std::array<int64_t, 4> sides{
            read.Measure().GetSize(mtLabelWidth, false), read.Measure().GetSize(mtLabelHeight, false),
            read.Measure().GetSize(mtPaperWidth, false), read.Measure().GetSize(mtPaperHeight, false)};
        EXPECT_EQ(sides, (std::array<int64_t, 4>{c.Expected[0], c.Expected[1], c.Expected[2], c.Expected[3]}))
            << c.What;
        TFakeLabelOwner fromJson(c.Mode);
        fromJson.Measure().ReadJson(3000, KeyedJsonOf(read.Measure(), "Measures"));
        EXPECT_EQ(BinaryOf(fromJson.Measure()), BinaryOf(read.Measure())) << c.What;
    }
}

TEST(KZVBaseParts, BinarySettingsAreKeptInsideTheSettersRanges) {
    TFakeLabelOwner owner;
    TKZVSettings settings(owner);
    TBinaryWriter bW;
    bW.WriteUInt32(0xFF000000);  // terminator colour
    bW.WriteUInt32(0xFFFFFFFF);  // terminator fill colour
    bW.WriteInt32(-5);           // terminator size
    bW.WriteInt32(-1);           // link gap
    ReadBinary(settings, bW.Data());
    EXPECT_FLOAT_EQ(settings.TermSize(), 0.5f);
    EXPECT_FLOAT_EQ(settings.LinkGap(), 0.0f);
}
