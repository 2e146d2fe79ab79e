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

// Fixed font metrics of height h (micrometres): ascent 0.8 h, descent 0.2 h,
// underline 0.1 h below the baseline, em size 0.75 of the line, every character 0.5 h wide.
struct TFakeMetrics {
    static int32_t Ascent(int32_t h) { return h * 8 / 10; }
    static int32_t Descent(int32_t h) { return h * 2 / 10; }
    static int32_t Underline(int32_t h) { return h / 10; }
    static constexpr double kRatio = 0.75;
    static int32_t Width(const QString& aText, int32_t h) { return static_cast<int32_t>(aText.size()) * h / 2; }
    static void Measure(int32_t h, int32_t& aAscent, int32_t& aDescent, int32_t& aUnderline, double& aRatio) {
        aAscent = Ascent(h);
        aDescent = Descent(h);
        aUnderline = Underline(h);
        aRatio = kRatio;
    }
};

// Items whose drawing does nothing.
template <typename Base>
class TFakeDrawn : public Base {
public:
    using Base::Base;
    void Draw(TKZVBaseDraw&) override {}
    void Print(TKZVBaseDraw&) override {}
};

class TFakeText : public TFakeDrawn<TKZVBaseText> {
public:
    explicit TFakeText(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    float GetScaleX() override { return ScaleX(); }
    void CalcSize(int16_t) override {
        fHeight = fFontHeight;
        TFakeMetrics::Measure(fHeight, fAscent, fDescent, fPosUnderline, fRatio);
        fWidth = TFakeMetrics::Width(dText, fHeight);
        CalcBounds();
    }
};

// Lines break every kLineChars characters; the line step is the line height times the interline.
class TFakePara : public TFakeDrawn<TKZVBasePara> {
public:
    static constexpr int32_t kLineChars = 10;
    explicit TFakePara(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t) override {
        fLineSize = fFontHeight;
        TFakeMetrics::Measure(fLineSize, fAscent, fDescent, fPosUnderline, fRatio);
        aTxtPoints.clear();
        const auto step = static_cast<int64_t>(std::lround(fLineSize * static_cast<double>(fInterline)));
        for (int32_t first = 0, k = 0; first < fText.size(); first += kLineChars, ++k) {
            const auto count = std::min<int32_t>(kLineChars, static_cast<int32_t>(fText.size()) - first);
            aTxtPoints.push_back({first + 1, count, 0, k * step});
        }
    }
    // A layout as a file may bring it.
    void SetLines(const TxtLines& aLines) { aTxtPoints = aLines; }
};

// Measures every column's fonts; CalcSize(5) places the printed rows one
// row height apart under the title and header and ends them with -1 (the
// test sets a print state first).
class TFakeTable : public TFakeDrawn<TKZVBaseTable> {
public:
    explicit TFakeTable(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    void CalcSize(int16_t aKind) override {
        for (int32_t k = 1; k <= ColumnCount(); ++k) {
            TKZVColumn& column = *GetColumn(k);
            const TKZVTableCell* cells[] = {&column.ColumnHead(), &column.ColumnRow(), &column.ColumnFoot()};
            for (int16_t kind = 1; kind <= 3; ++kind) {
                const int32_t h = cells[kind - 1]->BaseFontHeight();
                column.FontSettings(kind, TFakeMetrics::Ascent(h), TFakeMetrics::Descent(h), TFakeMetrics::Underline(h),
                                    TFakeMetrics::kRatio);
            }
        }
        CalcBandHeights();
        if (aKind != 5) return;
        ClearLinePos();
        int32_t index = 0;
        int32_t y = Title().Visible() ? Title().BaseHeight() : 0;
        if (Title().Visible()) SetLinePos(index++, y);
        if (HeaderHeight() > 0) SetLinePos(index++, y += HeaderHeight());
        for (int32_t i = 1, rows = PrintCount(); i <= rows; ++i) SetLinePos(index++, y += RowHeight());
        SetLinePos(index, -1);
    }
};

// The item classes of the current library, with the fakes above as their
// renderers: the bench's labels make every item they read, paste or restore
// from this table. A new item type adds its row here and its line to the
// contract suite (kzv_item_contract_test.cpp).
inline constexpr std::array kBenchItemClasses{
    KZVItemClassOf<TTestPoint>(TKZVItemType::itPoint),
    KZVItemClassOf<TFakeText>(TKZVItemType::itText),
    KZVItemClassOf<TFakePara>(TKZVItemType::itPara),
    KZVItemClassOf<TFakeTable>(TKZVItemType::itTable),
};

// A label of the display unit; tests fill its own data binding.
class TBenchLabel : public TTestLabel {
public:
    explicit TBenchLabel(TKZVUnits aUnit = TKZVUnits::unMM) : TTestLabel(kBenchItemClasses) { SetUnits(aUnit); }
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
    return aLabel.ReadItem(std::move(item), kBenchVersion, reader, aReadType);
}

inline TKZVBaseItem& ReadJsonRecord(TKZVBaseLabel& aLabel, const char* aText) {
    const TJson json = KZVJson::Parse(QByteArray(aText));
    std::unique_ptr<TKZVBaseItem> item = aLabel.CreateItemOfType(KZVJson::IntSaturated<int32_t>(json, "Type"));
    const TUpdateBracket bracket(aLabel);
    return aLabel.ReadItemJson(std::move(item), kBenchVersion, json);
}

template <typename Item>
Item& ReadItemJsonText(TKZVBaseLabel& aLabel, const std::string& aText) {
    const TJson json = KZVJson::Parse(QByteArray::fromStdString(aText));
    return static_cast<Item&>(aLabel.ReadItemJson(std::make_unique<Item>(aLabel), kBenchVersion, json));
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
