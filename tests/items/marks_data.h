#pragma once

// A question answered with a text, for the items bound to data.

#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "tests/items/item_bench.h"

#include <memory>

inline void AnswerQuestion(TBenchLabel& aLabel, const QString& aName, const QString& aAnswer) {
    TKZVData& data = *aLabel.Data();
    data.SetLinkData(true);
    auto ask = std::make_unique<TKZAskField>(data);
    ask->SetName(aName);
    ask->AnsText = aAnswer;
    data.AdoptAskField(std::move(ask));
}

// The SVG lines of an item.
inline QStringList SvgLines(TKZVBaseItem& aItem, QStringList* aDefs = nullptr) {
    QStringList svg, defs;
    QStringList& into = aDefs ? *aDefs : defs;
    aItem.WriteSVG(svg, into, TKZVExportSVG::svCurUnitNoMed, 1, false);
    EXPECT_TRUE(IsWellFormedXml(SvgDocument(svg, into)));
    return svg;
}
