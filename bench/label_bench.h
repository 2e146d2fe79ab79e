#pragma once

// A typical label of twenty items (texts, paragraphs and a table) and a
// chart of linked flow nodes for the file benchmarks, in a label that makes
// those item types when it reads.

#include "bench_made.h"
#include "tests/core/test_label.h"
#include "tests/items/fake_items.h"

#include <QString>
#include <cstdint>

class TBenchFileLabel : public TTestLabel {
public:
    TBenchFileLabel() : TTestLabel(kBenchItemClasses) {}
};

// Twelve texts, seven paragraphs and a table of three columns; some are bound to data.
inline void FillTypicalLabel(TTestLabel& aLabel) {
    for (int i = 0; i < 12; ++i) {
        auto& text = BenchMade(aLabel.NewItem<TFakeText>());
        SetPoints(text, {{5000 + i * 1300, 4000 + i * 2700}, {45000 + i * 1300, 9000 + i * 2700}});
        text.SetText(QStringLiteral("Lot %1 · best before").arg(i));
        text.SetFontHeight(2.5f + 0.25f * static_cast<float>(i));
        text.SetBold(i % 3 == 0);
        if (i % 4 == 1) text.SetData(TKZVFillType::ftField, QStringLiteral("lot"), QStringLiteral("0000"));
        text.CalcSize(0);
    }
    for (int i = 0; i < 7; ++i) {
        auto& para = BenchMade(aLabel.NewItem<TFakePara>());
        SetPoints(para, {{60000, 5000 + i * 6100}, {98000, 10000 + i * 6100}});
        para.SetText(QStringLiteral("Ingredients: water, sugar, salt, flour %1, natural flavouring.").arg(i));
        para.SetFontHeight(2.2f);
        para.SetInterline(1.15f);
        para.CalcSize(0);
    }
    auto& table = BenchMade(aLabel.NewItem<TFakeTable>());
    SetPoints(table, {{5000, 50000}, {95000, 70000}});
    table.Title().SetText(QStringLiteral("Nutrition per 100 g"));
    table.AddColumn(QStringLiteral("Item"), QStringLiteral("sku"));
    table.AddColumn(QStringLiteral("Qty"), QStringLiteral("qty")).ColumnFoot().SetFooter(TKZVFooter::foSum);
    table.AddColumn(QStringLiteral("Price"), QStringLiteral("price"));
    table.CalcSize(0);
}

// aNodes flow nodes in rows of forty, each linked to the one before it: nodes and links alternate
// in the file, as drawn. No undo is recorded.
inline void FillLinkedFlow(TTestLabel& aLabel, int32_t aNodes) {
    aLabel.SetOptions({TKZorvekOption::loUniqueID});
    int32_t before = 0;
    for (int32_t i = 0; i < aNodes; ++i) {
        auto& node = BenchMade(aLabel.NewItem<TFakeFlow>());
        const int64_t x = 5000 + (i % 40) * 30000, y = 5000 + (i / 40) * 20000;
        SetPoints(node, {{x, y}, {x + 20000, y + 10000}});
        node.SetText(QStringLiteral("Step %1").arg(i + 1));
        if (before != 0) {
            auto& link = BenchMade(aLabel.NewItem<TFakeLink>());
            link.SetLinkType(TKZLinkType::ltStepLineTwoPto);
            link.SetFromID(before);
            link.SetToID(node.InID());
            link.SetFromIndex(6);
            link.SetToIndex(14);
            link.SetToType(TKZVTermType::ttFillArrow);
        }
        before = node.InID();
    }
}
