#pragma once

// The bench of the item tests: renderers with fixed metrics, a label to hold
// items, record round trips and SVG output.

#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_dataowner.h"
#include "items/kzv_base_para.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "items/kzv_libsymbol.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/json.h"
#include "tests/core/svg_xml.h"
#include "tests/core/test_label.h"
#include "tests/items/fake_items.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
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
    explicit TBenchLabel(TKZVUnits aUnit = TKZVUnits::unMM) : TTestLabel(kBenchItemClasses) { SetUnits(aUnit); }

protected:
    std::unique_ptr<TKZVBaseLibSymbol> CreateLibSymbol() override { return std::make_unique<TKZVLibSymbol>(); }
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
    return static_cast<Item&>(*aLabel.ReadItem(std::make_unique<Item>(aLabel), kBenchVersion, reader, aReadType));
}

// Reads a record (type code first) into a new item of the label's class for
// that code, inside an update bracket as the label's own readers do, so that
// the item is measured when it is adopted.
struct TUpdateBracket {
    explicit TUpdateBracket(TKZVBaseLabel& aLabel) : Label(aLabel) { Label.BeginUpdate(true); }
    ~TUpdateBracket() { Label.EndUpdate(); }
    TKZVBaseLabel& Label;
};

inline TKZVBaseItem& ReadRecord(TKZVBaseLabel& aLabel, const QByteArray& aData,
                                TKZVReadType aReadType = TKZVReadType::rdNormal) {
    TBinaryReader reader(aData);
    std::unique_ptr<TKZVBaseItem> item = aLabel.CreateItemOfType(reader.ReadInt32());
    const TUpdateBracket bracket(aLabel);
    return *aLabel.ReadItem(std::move(item), kBenchVersion, reader, aReadType);
}

inline TKZVBaseItem& ReadJsonRecord(TKZVBaseLabel& aLabel, const char* aText) {
    const TJson json = KZVJson::Parse(QByteArray(aText));
    std::unique_ptr<TKZVBaseItem> item = aLabel.CreateItemOfType(KZVJson::IntSaturated<int32_t>(json, "Type"));
    const TUpdateBracket bracket(aLabel);
    return *aLabel.ReadItemJson(std::move(item), kBenchVersion, json);
}

template <typename Item>
Item& ReadItemJsonText(TKZVBaseLabel& aLabel, const std::string& aText) {
    const TJson json = KZVJson::Parse(QByteArray::fromStdString(aText));
    return static_cast<Item&>(*aLabel.ReadItemJson(std::make_unique<Item>(aLabel), kBenchVersion, json));
}

// One millimetre in micrometres.
constexpr int64_t mm = 1000;

// A new item of a class that grows point by point, with the points given.
template <typename Item>
Item& MakeChain(TBenchLabel& aLabel, std::initializer_list<std::pair<int64_t, int64_t>> aPoints) {
    auto& item = *aLabel.NewItem<Item>(static_cast<int32_t>(aPoints.size()), false);
    SetPoints(item, aPoints);
    return item;
}

// The item's SVG lines, one per line of text; every SVG a test writes must read as XML.
inline QString SvgOf(TKZVBaseItem& aItem, bool aAttrID = false, TKZVExportSVG aExport = TKZVExportSVG::svCurUnitNoMed,
                     float aFactor = 1) {
    QStringList svg, defs;
    aItem.WriteSVG(svg, defs, aExport, aFactor, aAttrID);
    EXPECT_TRUE(IsWellFormedXml(SvgDocument(svg, defs)));
    return svg.join(u'\n');
}

// The same as standard text, for comparisons with string literals.
inline std::string SvgText(TKZVBaseItem& aItem, bool aAttrID = false) { return SvgOf(aItem, aAttrID).toStdString(); }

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
