#pragma once

#include "component/kzv_vcl.h"
#include "core/kzv_base_counter.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "items/kzv_libsymbol.h"

#include <utility>

// A label holding an item of every type the component makes: a bound text, a
// poly text with runs, a table, a symbol with its library symbol, a link
// between two nodes.
inline void FillEveryItem(TKZorvek& aLabel) {
    TKZVCounter::Create(aLabel).Name = QStringLiteral("Serial");
    auto symbol =
        TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QStringLiteral("shapes"), QString(), TKZVUnits::unMM, 0, 0);
    symbol->Rectangle(0, 0, 10, 10);
    aLabel.AddSymbol(std::move(symbol), false);
    aLabel.AddBasePoint(1000, 1000);
    auto& text = static_cast<TKZVBaseText&>(*aLabel.AddBaseText(5000, 5000));
    text.SetData(TKZVFillType::ftCounter, QStringLiteral("@Serial"), QString());
    aLabel.AddBaseParagraph(5000, 10000, 40000, 20000);
    aLabel.AddBaseLine(0, 0, 30000, 10000);
    aLabel.AddBaseArrowLine(0, 40000, 30000, 40000);
    aLabel.AddBasePolyLine({0, 0, 10000, 5000, 20000, 0});
    aLabel.AddBaseBezier({0, 0, 5000, 5000, 10000, 5000, 15000, 0});
    aLabel.AddBaseArc(50000, 50000, 10000, 0.0f, 1.5f);
    aLabel.AddBaseRectangle(60000, 0, 10000, 8000);
    aLabel.AddBasePolygon({0, 60000, 10000, 60000, 5000, 70000});
    aLabel.AddBaseCircle(80000, 80000, 5000);
    aLabel.AddBaseEllipse(90000, 20000, 6000, 3000);
    aLabel.AddBaseSector(20000, 80000, 6000, 30.0f, 120.0f);
    aLabel.AddBaseLevel(40000, 80000, 8000);
    aLabel.AddBaseRank(60000, 60000, 30000, 6000);
    aLabel.AddBaseNutriScore(60000, 70000, 30000, 10000);
    aLabel.AddBasePackage(100000, 60000, 30000, 30000);
    auto& table = static_cast<TKZVBaseTable&>(*aLabel.AddBaseTable(0, 90000, 60000, 30000));
    table.AddColumn(QStringLiteral("Item"), QStringLiteral("name"));
    auto& poly = static_cast<TKZVBasePoly&>(*aLabel.AddBasePolyText(0, 130000));
    poly.AddElement(QStringLiteral("Lot "), QString());
    poly.AddElement(QStringLiteral("X1"), QStringLiteral("~lot"));
    aLabel.AddBaseSymbol(120000, 0);
    aLabel.AddBaseBarcode(120000, 40000, "5901234123457", TKZVBarType::btEAN13);
    aLabel.AddBasePDF417(120000, 80000, "PDF417 data");
    aLabel.AddBaseDataMatrix(120000, 120000, "Data Matrix");
    aLabel.AddBaseQRCode(160000, 120000, QStringLiteral("QR €"));
    TKZVBaseItem* from = aLabel.AddBaseFlow(0, 150000, 40000, 20000, TKZVFlowType::ftProcess);
    TKZVBaseItem* to = aLabel.AddBaseFlow(60000, 150000, 40000, 20000, TKZVFlowType::ftDecision);
    aLabel.AddBaseLink(from->InID(), to->InID(), 1, 1, TKZLinkType::ltLeftRightTopBottom);
    if (aLabel.EditorMode() == TKZVEditorMode::emDrawing) aLabel.AddBaseDim(0, 200000, 50000, 200000, 25000, 190000);
}
