#pragma once

// Text, paragraph and table items measured with fixed font metrics, drawing
// nothing, and the item-class table that makes them: the items of the item
// tests and the label benchmarks.

#include "items/kzv_base_para.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "tests/core/test_label.h"
#include "tests/items/fake_codes.h"
#include "tests/items/fake_drawn.h"
#include "tests/items/fake_shapes.h"
#include "tests/items/fake_symbols.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

class TFakeText : public TFakeDrawn<TKZVBaseText> {
public:
    explicit TFakeText(TKZVBaseLabel& aOwner, bool aPreview = false) : TFakeDrawn(aOwner, aPreview) {}
    float GetScaleX() override { return ScaleX(); }
    void CalcSize(int16_t) override {
        fHeight = fFont.Height;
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
        fLineSize = fFont.Height;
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

#include "tests/items/fake_flow.h"  // IWYU pragma: export
#include "tests/items/fake_marks.h"

// The item classes of the current library, with the fakes above as their
// renderers: the bench's labels make every item they read, paste or restore
// from this table. A new item type adds its row here and its line to the
// contract suite (kzv_item_contract_test.cpp).
// clang-format off
inline constexpr std::array kBenchItemClasses{
    KZVItemClassOf<TTestPoint>(TKZVItemType::itPoint),
    KZVItemClassOf<TFakeText>(TKZVItemType::itText),
    KZVItemClassOf<TFakePara>(TKZVItemType::itPara),
    KZVItemClassOf<TFakeTable>(TKZVItemType::itTable),
    KZVItemClassOf<TFakeRank>(TKZVItemType::itRank),
    KZVItemClassOf<TFakeNutri>(TKZVItemType::itNutriScore),
    KZVItemClassOf<TFakeImage>(TKZVItemType::itImage),
    KZVItemClassOf<TFakePackage>(TKZVItemType::itPackage),
    KZVItemClassOf<TFakeLevel>(TKZVItemType::itLevel),
    KZVItemClassOf<TFakeCircle>(TKZVItemType::itCircle),
    KZVItemClassOf<TFakeLine>(TKZVItemType::itLine),
    KZVItemClassOf<TFakePolyLine>(TKZVItemType::itPolyLine),
    KZVItemClassOf<TFakePolygon>(TKZVItemType::itPolygon),
    KZVItemClassOf<TFakeBezier>(TKZVItemType::itBezier),
    KZVItemClassOf<TFakeRectangle>(TKZVItemType::itRectangle),
    KZVItemClassOf<TFakeEllipse>(TKZVItemType::itEllipse),
    KZVItemClassOf<TFakeFlow>(TKZVItemType::itFlow),
    KZVItemClassOf<TFakeLink>(TKZVItemType::itLink),
    KZVItemClassOf<TFakeBarcode>(TKZVItemType::itBarcode),
    KZVItemClassOf<TFakePDF417>(TKZVItemType::itPDF417),
    KZVItemClassOf<TFakeDataMatrix>(TKZVItemType::itDataMatrix),
    KZVItemClassOf<TFakeQRCode>(TKZVItemType::itQRCode),
    KZVItemClassOf<TFakePoly>(TKZVItemType::itPolyText),
    KZVItemClassOf<TFakeSector>(TKZVItemType::itSector),
    KZVItemClassOf<TFakeArc>(TKZVItemType::itArc),
    KZVItemClassOf<TFakeArrowLine>(TKZVItemType::itArrowLine),
    KZVItemClassOf<TFakeDim>(TKZVItemType::itDim),
    KZVItemClassOf<TFakeSymbol>(TKZVItemType::itSymbol),
};
// clang-format on
