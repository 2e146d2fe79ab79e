#pragma once

// The bench of the item tests: renderers with fixed metrics, a label to hold
// items, record round trips and SVG output.

#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_dataowner.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/json.h"
#include "tests/core/test_label.h"
#include "tests/items/fake_items.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

constexpr int32_t kBenchVersion = 3000;

// A label of the display unit; tests fill its own data binding.
class TBenchLabel : public TTestLabel {
public:
    explicit TBenchLabel(TKZVUnits aUnit = TKZVUnits::unMM) { SetUnits(aUnit); }
};

template <typename Item>
QByteArray BinaryOfItem(const Item& aItem) {
    TBinaryWriter writer;
    aItem.WriteData(writer);
    return writer.Data();
}

template <typename Item>
std::string JsonOfItem(const Item& aItem) {
    return KZVJson::Dump(aItem.JsonObject()).toStdString();
}

// Reads a binary record (type code first) into a fresh item adopted by aLabel.
template <typename Item>
Item& ReadItemBinary(TKZVBaseLabel& aLabel, const QByteArray& aData, TKZVReadType aReadType = TKZVReadType::rdNormal) {
    TBinaryReader reader(aData);
    reader.ReadInt32();
    return static_cast<Item&>(aLabel.ReadItem(std::make_unique<Item>(aLabel), kBenchVersion, reader, aReadType));
}

template <typename Item>
Item& ReadItemJsonText(TKZVBaseLabel& aLabel, const std::string& aText) {
    const TJson json = KZVJson::Parse(QByteArray::fromStdString(aText));
    return static_cast<Item&>(aLabel.ReadItemJson(std::make_unique<Item>(aLabel), kBenchVersion, json));
}

// Writes the item, reads it into a fresh item of a fresh label of the same
// unit and writes that again: the second record of each form. With aMeasure
// the read item is measured first, as the label's renderer does after a read.
template <typename Item>
struct TRoundTrip {
    QByteArray Binary1, Binary2;
    std::string Json1, Json2;
};

template <typename Item>
TRoundTrip<Item> RoundTrip(const Item& aItem, TKZVUnits aUnit, bool aMeasure = true) {
    TRoundTrip<Item> result;
    result.Binary1 = BinaryOfItem(aItem);
    result.Json1 = JsonOfItem(aItem);
    TBenchLabel binaryLabel(aUnit);
    Item& fromBinary = ReadItemBinary<Item>(binaryLabel, result.Binary1);
    if (aMeasure) fromBinary.CalcSize(0);
    result.Binary2 = BinaryOfItem(fromBinary);
    TBenchLabel jsonLabel(aUnit);
    Item& fromJson = ReadItemJsonText<Item>(jsonLabel, result.Json1);
    if (aMeasure) fromJson.CalcSize(0);
    result.Json2 = JsonOfItem(fromJson);
    return result;
}

// The item's SVG lines, one per line of text.
inline QString SvgOf(TKZVBaseItem& aItem, bool aAttrID = false, TKZVExportSVG aExport = TKZVExportSVG::svCurUnitNoMed,
                     float aFactor = 1) {
    QStringList svg, defs;
    aItem.WriteSVG(svg, defs, aExport, aFactor, aAttrID);
    return svg.join(u'\n');
}

// A setter's limits: each value set reads back as given.
struct TClampCase {
    float set, read;
};
template <typename Set, typename Get>
void ExpectClamps(Set aSet, Get aGet, std::initializer_list<TClampCase> aCases) {
    for (const TClampCase& c : aCases) {
        aSet(c.set);
        EXPECT_FLOAT_EQ(aGet(), c.read) << "set " << c.set;
    }
}

// A record ending in a list count: a negative count, or one larger than
// the bytes left, is a read error and the label stays without the item.
template <typename Item>
void ExpectCountRejected(const QByteArray& aGood, std::initializer_list<const char*> aCounts) {
    for (const char* count : aCounts) {
        QByteArray bad = aGood;
        bad.replace(bad.size() - 4, 4, QByteArray::fromHex(count));
        TBenchLabel other;
        EXPECT_THROW(ReadItemBinary<Item>(other, bad), EReadError) << count;
        EXPECT_EQ(other.ItemsCount(), 0) << count;
    }
}
