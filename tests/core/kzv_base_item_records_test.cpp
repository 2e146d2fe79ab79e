/*
 * Checks that label items survive being written and read back, both as binary records and as JSON.
 * The usual path builds an item in a TTestLabel, serialises it through RecordOf or JsonObject,
 * perhaps patches bytes or keys, and passes the result to ReadRecord or ReadJsonRecord, which read
 * a fresh item into a label. Layouts are compared with values written by hand, round trips with a
 * second serialisation. Several cases patch bytes at fixed offsets, so a change to the order or
 * width of the record's fields must be carried through to them.
 */
#include "core/kzv_base_item.h"
#include "core/kzv_base_json.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_units.h"
#include "platform/exceptions.h"
#include "tests/core/record_helpers.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <limits>

namespace {

// Offsets in the patching tests count from the start of this array: type code at 0, internal ID at
// 4, then the length-prefixed ID, whose size moves the fields after it.
QByteArray RecordOf(const TKZVBaseItem& aItem) {
    TBinaryWriter writer;
    aItem.WriteData(writer);
    return writer.Data();
}

// Reads one record as the label file does: the caller has read the type
// code; the item is built, read, and only then adopted.
template <typename T, typename... Args>
T& ReadRecord(TTestLabel& aLabel, const QByteArray& aData, TKZVReadType aReadType, Args&&... args) {
    TBinaryReader reader(aData);
    // The type code is dropped because T and the constructor arguments already fix the type; left
    // in place, it would shift the fields after it by four bytes.
    reader.ReadInt32();
    // The downcast holds because ReadItem is handed a T. The label owns the adopted item, so the
    // reference is good only as long as the label keeps it.
    return static_cast<T&>(
        *aLabel.ReadItem(std::make_unique<T>(aLabel, std::forward<Args>(args)...), 3000, reader, aReadType));
}

// No type code has to be skipped here. The caller picks T and the item type, and both must suit
// the object passed in.
template <typename T, typename... Args>
T& ReadJsonRecord(TTestLabel& aLabel, const TJson& aJson, Args&&... args) {
    return static_cast<T&>(*aLabel.ReadItemJson(std::make_unique<T>(aLabel, std::forward<Args>(args)...), 3000, aJson));
}

// A line on the second layer with every base field set.
TTestItem& MakeLine(TTestLabel& aLabel) {
    // The layer must exist before SetLayer can point to it. A label starts with one layer, so this
    // is the second and is stored as index 1.
    TKZVLayer& second = aLabel.AddLayer();
    TTestItem& line = *aLabel.NewItem<TTestItem>(TKZVItemType::itLine);
    line.SetID(QStringLiteral("L1"));
    line.SetLayer(&second);
    line.SetColor(0xFF112233);
    line.SetPenWidth(0.25f);
    line.SetAngle(TKZVAngle::ag90);
    line.SetOptions(TKZLayerOpts::FromBits(31));
    SetPoints(line, {{1000, 2000}, {-3000, 4000}});
    return line;
}

QByteArray Hex(std::initializer_list<const char*> aFields) {
    QByteArray hex;
    for (const char* f : aFields) hex += f;
    return QByteArray::fromHex(hex);
}

}  // namespace

// Pins the layout against bytes written by hand, so that a change made alike to writer and reader,
// which a round trip would not notice, fails here. Numbers are little-endian: 0xFF112233 is stored
// as 33 22 11 ff. The layer index is zero-based, and lengths are whole micrometres, so 0.25 mm
// becomes 250, or fa 00 00 00.
TEST(KZVItemRecords, BaseRecordMatchesItsLayoutByHand) {
    TTestLabel label;
    TTestItem& line = MakeLine(label);
    // clang-format off
    const QByteArray expected = Hex({
        "02000000",                          // item type: itLine
        "01000000",                          // internal ID
        "02" "4c31",                         // ID "L1"
        "0100",                              // layer: second
        "332211ff",                          // colour $FF112233
        "fa000000",                          // pen width 250 µm
        "01000000",                          // angle ag90
        "1f000000",                          // options: all five
        "0200",                              // two points
        "e803000000000000" "d007000000000000",  // (1000, 2000)
        "48f4ffffffffffff" "a00f000000000000",  // (-3000, 4000)
    });
    // clang-format on
    EXPECT_EQ(RecordOf(line).toHex(' '), expected.toHex(' '));
    // JSON gives lengths in the label's unit, so 2000 µm is written as 2, and splits the colour
    // into channels, 0x11 becoming 17. Comparing the text also pins the order of the keys.
    EXPECT_EQ(TextOf(line.JsonObject()),
              "{\n"
              "  \"Type\": 2,\n"
              "  \"TypeName\": \"Line\",\n"
              "  \"InID\": 1,\n"
              "  \"ID\": \"L1\",\n"
              "  \"Layer\": 1,\n"
              "  \"Angle\": 1,\n"
              "  \"Color\": {\n    \"R\": 17,\n    \"G\": 34,\n    \"B\": 51,\n    \"A\": 255\n  },\n"
              "  \"PenWidth\": 0.25,\n"
              "  \"Options\": {\n    \"Visible\": true,\n    \"Print\": true,\n    \"Selectable\": true,\n"
              "    \"Export\": true\n  },\n"
              "  \"Points\": [\n    {\n      \"X\": 1,\n      \"Y\": 2\n    },\n"
              "    {\n      \"X\": -3,\n      \"Y\": 4\n    }\n  ]\n"
              "}");
}

TEST(KZVItemRecords, AreaRecordAddsFillAndBackColourAfterThePoints) {
    TTestLabel label;
    TTestRect& rect = *label.NewItem<TTestRect>();
    rect.SetFilled(false);
    rect.SetBackColor(0x80FF0000);
    const QByteArray data = RecordOf(rect);
    // The fill flag takes one byte, 00 for not filled, and the back colour four: 0x80FF0000 is
    // stored as 00 00 ff 80.
    EXPECT_EQ(data.right(5).toHex(' '), QByteArray("00 00 00 ff 80"));
    const TJson json = rect.JsonObject();
    // Walking back from end() works because the object keeps its keys in the order they were
    // written. A key added after FillColor would shift all three checks.
    auto it = json.end();
    EXPECT_EQ((--it).key(), "FillColor");
    EXPECT_EQ((--it).key(), "Filled");
    EXPECT_EQ((--it).key(), "Points");
}

TEST(KZVItemRecords, RecordsRoundTripInEveryUnit) {
    for (TKZVUnits unit : {TKZVUnits::unMM, TKZVUnits::unINCH, TKZVUnits::unYd}) {
        TTestLabel label;
        label.SetEditorMode(TKZVEditorMode::emDrawing);
        label.SetUnits(unit);
        TTestItem& line = MakeLine(label);
        SetPoints(line, {{60000, 123457}, {-987653, 1}});
        TTestRect& rect = *label.NewItem<TTestRect>();
        // 25401 µm is one inch plus a micrometre and 914401 µm one yard plus a micrometre, so a
        // conversion that loses the last digit shows up in the point comparison.
        SetPoints(rect, {{333, 777777}, {914401, 25401}});
        rect.SetBackColor(0x11223344);
        for (TKZVBaseItem* item : std::initializer_list<TKZVBaseItem*>{&line, &rect}) {
            const QByteArray data = RecordOf(*item);
            const std::string json = TextOf(item->JsonObject());
            // Each form is read into a label of its own, so that neither finds its ID held.
            TTestLabel copy, jsonCopy;
            // Each target needs the second layer before the read: without it, the line's stored
            // index 1 would fall back to the first layer and the record written again would
            // differ.
            for (TTestLabel* target : {&copy, &jsonCopy}) {
                target->SetEditorMode(TKZVEditorMode::emDrawing);
                target->SetUnits(unit);
                target->AddLayer();
            }
            TKZVBaseItem* read = nullptr;
            TKZVBaseItem* fromJson = nullptr;
            // The class is chosen by hand, as the readers do not derive it from the data.
            // TTestItem also needs its item type, while TTestRect is built without one.
            if (item == &line) {
                read = &ReadRecord<TTestItem>(copy, data, TKZVReadType::rdNormal, TKZVItemType::itLine);
                fromJson = &ReadJsonRecord<TTestItem>(jsonCopy, item->JsonObject(), TKZVItemType::itLine);
            } else {
                read = &ReadRecord<TTestRect>(copy, data, TKZVReadType::rdNormal);
                fromJson = &ReadJsonRecord<TTestRect>(jsonCopy, item->JsonObject());
            }
            EXPECT_EQ(RecordOf(*read), data) << int(unit);
            EXPECT_EQ(TextOf(fromJson->JsonObject()), json) << int(unit);
            for (int32_t i = 1; i <= item->NumPoints(); ++i)
                EXPECT_EQ(fromJson->GetPoint(i), item->GetPoint(i)) << int(unit) << " point " << i;
        }
    }
}

// Numbers round halves to even; a number too large to hold a fraction is written as it is.
TEST(KZVItemRecords, JsonNumbersRoundToTheirDecimals) {
    struct Case {
        double (*Round)(double);
        double Value;
        double Written;
    };
    // 1.0005 scales to 1000.5 and goes to the even 1000, while 1.0015 scales to 1001.5 and goes to
    // 1002. 2.345 is no true half: the nearest double lies slightly above it, hence 2.35. -0.125
    // is exact, so -12.5 goes to -12. The large value times 100 comes to about 2^63, the edge of a
    // signed 64-bit integer, and must come back untouched.
    const Case cases[] = {
        {KZVRound3, 1.0005, 1.0},
        {KZVRound3, 1.0015, 1.002},
        {KZVRound2, 2.345, 2.35},
        {KZVRound2, -0.125, -0.12},
        {KZVRound2, 9.2233720368547758e16, 9.2233720368547758e16},
        {KZVRound3, -1e300, -1e300},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Round(c.Value), c.Written) << c.Value;
}

TEST(KZVItemRecords, JsonLengthsCarryTheDecimalsTheyNeed) {
    struct Case {
        TKZVUnits unit;
        int64_t base;
        const char* text;
    };
    // 60000 µm is 2.36220472... inches, but 2.3622 is enough: times 25400 it gives 59999.88, which
    // rounds to 60000. Likewise 1.001094 yards is about 915400.35 µm and rounds to 915400.
    const Case cases[] = {
        {TKZVUnits::unMM, 123456, "123.456"},  {TKZVUnits::unMM, 1, "0.001"},
        {TKZVUnits::unINCH, 60000, "2.3622"},  {TKZVUnits::unINCH, 25400, "1"},
        {TKZVUnits::unM, 1234567, "1.234567"}, {TKZVUnits::unYd, 914400 + 1000, "1.001094"},
        {TKZVUnits::unCM, 10001, "1.0001"},
    };
    for (const Case& c : cases) {
        const TJson o = WrittenObject([&](TJsonWriter& w) { KZVPutLength(w, "X", c.base, c.unit); });
        EXPECT_EQ(KZVJson::Dump(o["X"]).toStdString(), c.text) << c.base;
        // The value goes back through a float, so at these sizes single precision must still land
        // on the same micrometre.
        EXPECT_EQ(KZVUnitToBase(c.unit, static_cast<float>(KZVJson::Float(o, "X"))), c.base) << c.text;
    }
}

// Points of large drawings, beyond what a single holds to the micrometre,
// come back from a JSON file exactly, written with the fewest digits that do.
TEST(KZVItemRecords, JsonPointsOfLargeDrawingsReadBackToTheMicrometre) {
    struct Case {
        TKZVUnits unit;
        int32_t scale;
        int64_t base;
        const char* text;
    };
    // 2410.6 × 25400 is exactly 61229240, so one decimal is enough, while a micrometre more needs
    // five. All these lengths exceed 16777216, beyond which a float cannot hold each whole number.
    // The last entry shows the limit itself: 109951162.7776 cm is 1099511627776 µm, or 2^40.
    const Case cases[] = {
        {TKZVUnits::unINCH, 81, 61229240, "2410.6"},  // was 2410.5999212598426, 2 um off
        {TKZVUnits::unMM, 50, 20000001, "20000.001"},
        {TKZVUnits::unINCH, 81, -61229241, "-2410.60004"},
        {TKZVUnits::unYd, 1000, KZVMaxCoord, "1202440.537813"},
        {TKZVUnits::unCM, 1000, -KZVMaxCoord, "-109951162.7776"},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        label.SetEditorMode(TKZVEditorMode::emDrawing);
        label.SetUnits(c.unit);
        // The draw scale must not enter the written numbers: 2410.6 is 61229240 / 25400, with no
        // factor of 81 in it.
        label.Measure().SetDrawScale(c.scale);
        TTestRect& rect = *label.NewItem<TTestRect>();
        SetPoints(rect, {{c.base, 1}, {c.base, c.base}});
        const TJson points = rect.JsonObject()["Points"];
        EXPECT_EQ(KZVJson::Dump(points[0]["X"]).toStdString(), c.text) << c.base;
        // The copy is not told the unit, so it has to take it from the loaded text for the
        // coordinates to come out right.
        TTestLabel copy;
        copy.LoadJson(label.JsonText(false));
        ASSERT_EQ(copy.ItemsCount(), 1);
        EXPECT_EQ(copy.GetItem(1)->GetPoint(1), (TKZVPto{c.base, 1})) << c.text;
        EXPECT_EQ(copy.GetItem(1)->GetPoint(2), (TKZVPto{c.base, c.base})) << c.text;
    }
}

// There are three layers here, MakeLine's two and one more. The stored index counts from zero, so
// 2 is the last valid one and gives GetLayer(3), while 7 and -1 fall outside and give GetLayer(1)
// instead of an error.
TEST(KZVItemRecords, LayerOutsideTheListReadsAsTheFirstLayer) {
    for (int16_t stored : {int16_t{7}, int16_t{-1}, int16_t{2}}) {
        TTestLabel label;
        TTestItem& line = MakeLine(label);
        label.AddLayer();
        QByteArray data = RecordOf(line);
        // The layer field starts at offset 11: four bytes of type, four of internal ID, and three
        // for "L1" with its length byte. A longer ID in MakeLine would move it.
        data.replace(4 + 4 + 3, 2, QByteArray(reinterpret_cast<const char*>(&stored), 2));
        TTestItem& read = ReadRecord<TTestItem>(label, data, TKZVReadType::rdNormal, TKZVItemType::itLine);
        EXPECT_EQ(read.Layer(), label.GetLayer(stored == 2 ? 3 : 1)) << stored;
        TJson json = line.JsonObject();
        json["Layer"] = stored;
        TTestItem& fromJson = ReadJsonRecord<TTestItem>(label, json, TKZVItemType::itLine);
        EXPECT_EQ(fromJson.Layer(), label.GetLayer(stored == 2 ? 3 : 1)) << stored;
    }
}

TEST(KZVItemRecords, PasteTakesNewIDsMovesByTheStepAndSelects) {
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.Measure().SetDrawScale(3);
    TTestItem& line = MakeLine(label);
    const QByteArray data = RecordOf(line);
    // The flag has to agree with the read type used inside the bracket: true goes with rdPaste,
    // false with rdNormal.
    label.BeginRead(true);
    TTestItem& pasted = ReadRecord<TTestItem>(label, data, TKZVReadType::rdPaste, TKZVItemType::itLine);
    label.EndRead(false);
    // Internal ID 1 and the text "L1" belong to the original, which is still in the label, so the
    // copy gets the next number and the default name built from it.
    EXPECT_EQ(pasted.InID(), 2);
    EXPECT_EQ(pasted.ID(), QStringLiteral("Line002"));
    EXPECT_EQ(pasted.GetPoint(1), (TKZVPto{1000 + 6000, 2000 + 6000}));
    EXPECT_EQ(pasted.GetPoint(2), (TKZVPto{-3000 + 6000, 4000 + 6000}));
    // The box must be that of the moved points, (7000, 8000) and (3000, 10000); one left over from
    // before the move would fail.
    EXPECT_EQ(pasted.BoundsRect(), TKZVRect::Create(3000, 8000, 7000, 10000));
    EXPECT_EQ(label.GetSelection(1), &pasted);
    EXPECT_EQ(label.NewItem<TTestItem>(TKZVItemType::itLine)->InID(), 3);

    TTestPoint& point = *label.NewItem<TTestPoint>();
    SetPoints(point, {{10000, 10000}});
    label.BeginRead(true);
    TTestPoint& pastedPoint = ReadRecord<TTestPoint>(label, RecordOf(point), TKZVReadType::rdPaste, false);
    label.EndRead(false);
    // The step of 6000 puts the point at (16000, 16000), and its box reaches 500 to each side.
    EXPECT_EQ(pastedPoint.BoundsRect(), TKZVRect::Create(15500, 15500, 16500, 16500));
}

TEST(KZVItemRecords, ReadIDsRaiseTheLabelsCounter) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    QByteArray data = RecordOf(line);
    const int32_t stored = 57;
    // Bytes 4 to 7 hold the internal ID. Reading 57 must push the counter past it, or a later new
    // item could be given a number already in use.
    data.replace(4, 4, QByteArray(reinterpret_cast<const char*>(&stored), 4));
    label.BeginRead(false);
    ReadRecord<TTestItem>(label, data, TKZVReadType::rdNormal, TKZVItemType::itLine);
    label.EndRead(false);
    EXPECT_EQ(label.NewItem<TTestItem>(TKZVItemType::itLine)->InID(), 58);
}

TEST(KZVItemRecords, StoredIDsAreKeptAndTheCounterStaysBounded) {
    TTestLabel source;
    source.NewItem<TTestItem>(TKZVItemType::itLine);
    source.NewItem<TTestItem>(TKZVItemType::itLine);
    TJson root = source.GetJson();
    // Without this key the internal ID reads as 0 and stays 0; the text ID set below is kept too
    // and not replaced by a default name.
    root["Items"][0].erase("InID");
    root["Items"][0]["ID"] = "MyLine";
    // The largest int32 leaves no next number, since a counter raised to one past it would
    // overflow.
    root["Items"][1]["InID"] = std::numeric_limits<int32_t>::max();
    TTestLabel fromJson;
    fromJson.LoadJson(KZVJson::Dump(root));
    TTestLabel fromBinary;
    // Loading what fromJson saves shows that 0 and the maximum survive the binary form as well. It
    // has to come before the loop, which adds items to both labels.
    fromBinary.LoadBinary(fromJson.SaveBinary());
    for (TTestLabel* label : {&fromJson, &fromBinary}) {
        EXPECT_EQ(label->GetItem(1)->InID(), 0);
        EXPECT_EQ(label->GetItem(1)->ID(), QStringLiteral("MyLine"));
        EXPECT_EQ(label->GetItem(2)->InID(), std::numeric_limits<int32_t>::max());
        // the counter is spent: new items take the free IDs from the bottom
        EXPECT_EQ(label->NewItem<TTestItem>(TKZVItemType::itLine)->InID(), 1);
        EXPECT_EQ(label->NewItem<TTestItem>(TKZVItemType::itLine)->InID(), 2);
    }
}

// A paste never carries a point past the drawing's edge, so that the label
// reads back what it saves.
TEST(KZVItemRecords, PasteAtTheEdgeStaysInsideTheDrawing) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    // Only 100 µm are left in x, while y has the full range ahead. The step is cut for each axis
    // and applied to the whole item: both points move by 100 in x and by BaseMoveInc() in y, which
    // keeps the line's shape.
    SetPoints(line, {{KZVMaxCoord - 100, -KZVMaxCoord}, {0, 0}});
    label.AddToSelection(&line);
    label.CopySelection();
    label.PasteFromMemCopy();
    const TKZVBaseItem& pasted = *label.GetItem(2);
    EXPECT_EQ(pasted.GetPoint(1), (TKZVPto{KZVMaxCoord, -KZVMaxCoord + label.BaseMoveInc()}));
    EXPECT_EQ(pasted.GetPoint(2), (TKZVPto{100, label.BaseMoveInc()}));
    TTestLabel other;
    EXPECT_NO_THROW(other.LoadBinary(label.SaveBinary()));
    EXPECT_EQ(other.ItemsCount(), 2);
}

TEST(KZVItemRecords, OptionsKeepTheBoxFlagOnlyInTheBinaryForm) {
    TTestLabel label;
    TTestItem& line = MakeLine(label);
    TTestItem& binary = ReadRecord<TTestItem>(label, RecordOf(line), TKZVReadType::rdNormal, TKZVItemType::itLine);
    EXPECT_EQ(binary.Options().Bits(), 31u);
    TTestItem& json = ReadJsonRecord<TTestItem>(label, line.JsonObject(), TKZVItemType::itLine);
    // JSON names only four options, so bit 16 has nowhere to go and 31 comes back as 15.
    EXPECT_EQ(json.Options().Bits(), 15u);
}

TEST(KZVItemRecords, PolylineReadsExactlyItsStoredPoints) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    // A polyline starts without points and its type fixes no number, so the count must be set
    // before SetPoints fills them. On reading, the count comes from the record.
    poly.SetPointCount(5);
    SetPoints(poly, {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}});
    TTestItem& read = ReadRecord<TTestItem>(label, RecordOf(poly), TKZVReadType::rdNormal, TKZVItemType::itPolyLine);
    EXPECT_EQ(read.NumPoints(), 5);
    EXPECT_EQ(read.GetPoint(5), (TKZVPto{9, 10}));
    TTestItem& fromJson = ReadJsonRecord<TTestItem>(label, poly.JsonObject(), TKZVItemType::itPolyLine);
    EXPECT_EQ(fromJson.NumPoints(), 5);
}

TEST(KZVItemRecords, FixedPointTypesDiscardExtraStoredPoints) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(3);
    SetPoints(poly, {{1, 2}, {3, 4}, {5, 6}});
    QByteArray data = RecordOf(poly);
    data.replace(0, 4, QByteArray::fromHex("02000000"));  // now a line record with three points
    data.append(QByteArray::fromHex("ffffffff"));         // and what follows the points
    // The reader is kept here, not hidden in ReadRecord, because its position after ReadData is
    // part of what is checked.
    TBinaryReader reader(data);
    reader.ReadInt32();
    auto line = std::make_unique<TTestItem>(label, TKZVItemType::itLine);
    line->ReadData(3000, reader, TKZVReadType::rdNormal);
    EXPECT_EQ(line->NumPoints(), 2);
    EXPECT_EQ(line->GetPoint(2), (TKZVPto{3, 4}));
    // The third point is dropped but its 16 bytes must still be consumed. Left unread, they would
    // make this call return 5, the third point's x, instead of the -1 that was appended.
    EXPECT_EQ(reader.ReadInt32(), -1);
}

TEST(KZVItemRecords, DamagedPointCountsRaiseTheReadersError) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(2);
    const QByteArray data = RecordOf(poly);
    // The record ends with two points of 16 bytes each, and the two-byte count stands right before
    // them.
    const qsizetype countAt = data.size() - 2 * 16 - 2;
    struct Case {
        const char* count;
        const char* why;
    };
    // As little-endian int16 values these are -1, 32767 and 3. 32767 points would need 524272
    // bytes, and 3 points need 16 more than the record holds.
    const Case cases[] = {{"ffff", "negative"}, {"ff7f", "more than the bytes left"}, {"0300", "one short"}};
    for (const Case& c : cases) {
        QByteArray damaged = data;
        damaged.replace(countAt, 2, QByteArray::fromHex(c.count));
        TBinaryReader reader(damaged);
        reader.ReadInt32();
        TTestItem item(label, TKZVItemType::itPolyLine);
        EXPECT_THROW(item.ReadData(3000, reader, TKZVReadType::rdNormal), EReadError) << c.why;
    }
}

TEST(KZVItemRecords, PointsBeyondTheDrawingRaiseTheReadersError) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(2);
    const QByteArray data = RecordOf(poly);
    struct Case {
        int64_t coordinate;
        bool fits;
    };
    // The limit is inclusive on both sides. The smallest int64 has no positive counterpart, so a
    // range check that negates the value or takes its absolute value would overflow on it.
    const Case cases[] = {{KZVMaxCoord, true},
                          {-KZVMaxCoord, true},
                          {KZVMaxCoord + 1, false},
                          {std::numeric_limits<int64_t>::max() - 10, false},
                          {std::numeric_limits<int64_t>::min(), false}};
    for (const Case& c : cases) {
        QByteArray damaged = data;
        const int64_t le = qToLittleEndian(c.coordinate);
        // The last eight bytes are the second point's Y.
        damaged.replace(data.size() - 8, 8, QByteArray(reinterpret_cast<const char*>(&le), 8));
        TBinaryReader reader(damaged);
        reader.ReadInt32();
        TTestItem item(label, TKZVItemType::itPolyLine);
        if (c.fits) {
            item.ReadData(3000, reader, TKZVReadType::rdNormal);
            EXPECT_EQ(item.GetPoint(2).bY, c.coordinate);
        } else {
            EXPECT_THROW(item.ReadData(3000, reader, TKZVReadType::rdNormal), EReadError) << c.coordinate;
        }
    }
    TJson json = poly.JsonObject();
    // 2e12 mm is 2e15 µm, far past the limit of about 1.1e12. The JSON path reports this through
    // its own exception type, not through EReadError.
    json["Points"][1]["X"] = 2e12;  // millimetres
    EXPECT_THROW(ReadJsonRecord<TTestItem>(label, json, TKZVItemType::itPolyLine), EJsonException);
}

TEST(KZVItemRecords, ARecordThatFailsHalfWayLeavesTheLabelAsItWas) {
    TTestLabel label;
    TTestItem& line = MakeLine(label);
    const QByteArray whole = RecordOf(line);
    const int items = label.ItemsCount();
    const int undo = label.UndoCount();
    const int32_t next = label.MaxID();
    for (const TKZVReadType type : {TKZVReadType::rdNormal, TKZVReadType::rdPaste}) {
        label.BeginRead(type == TKZVReadType::rdPaste);
        // Losing three bytes cuts the last coordinate short, so the failure comes after the other
        // fields have been read. The item has not been adopted by then and is destroyed as the
        // exception unwinds, so the label does not gain it.
        EXPECT_THROW(ReadRecord<TTestItem>(label, whole.left(whole.size() - 3), type, TKZVItemType::itLine),
                     EReadError);
        // Needed after a failed read too, so that the bracket opened by BeginRead is closed before
        // the next pass opens another.
        label.EndRead(false);
        EXPECT_EQ(label.ItemsCount(), items);
        EXPECT_EQ(label.SelectionCount(), 0);
        EXPECT_EQ(label.UndoCount(), undo);
    }
    // At least, not equal: a failed attempt may use up IDs, but the counter must not fall back, or
    // a number could be handed out twice.
    EXPECT_GE(label.MaxID(), next);
    TJson bad = line.JsonObject();
    // Angles are stored as numbers, 1 being ag90. A number that names no angle has to be refused,
    // not cast to the enum.
    bad["Angle"] = 9;
    EXPECT_THROW(ReadJsonRecord<TTestItem>(label, bad, TKZVItemType::itLine), EJsonException);
    EXPECT_EQ(label.ItemsCount(), items);
}

TEST(KZVItemRecords, PenWidthIsWrittenWithThreeDecimals) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    line.SetPenWidth(0.12345f);
    // Widened to double, 0.12345f would print with a long tail of digits; rounding to whole
    // micrometres avoids that.
    EXPECT_EQ(KZVJson::Dump(line.JsonObject()["PenWidth"]).toStdString(), "0.123");
}

TEST(KZVItemRecords, SymbolsHaveNoStyleKeys) {
    TTestLabel label;
    TTestItem& symbol = *label.NewItem<TTestItem>(TKZVItemType::itSymbol);
    const TJson json = symbol.JsonObject();
    EXPECT_FALSE(json.contains("Angle"));
    EXPECT_FALSE(json.contains("Color"));
    EXPECT_FALSE(json.contains("PenWidth"));
    TJson styled = json;
    // Style keys that do turn up in a symbol's object are ignored, not refused: the angle stays
    // ag0 and the pen keeps its default of 100 µm.
    styled["Angle"] = 2;
    styled["PenWidth"] = 3;
    TTestItem& read = ReadJsonRecord<TTestItem>(label, styled, TKZVItemType::itSymbol);
    EXPECT_EQ(read.Angle(), TKZVAngle::ag0);
    EXPECT_EQ(read.BasePenWidth(), 100);
}
