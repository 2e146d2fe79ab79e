#pragma once

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "editing/kzv_updateprop.h"
#include "platform/json.h"
#include "platform/text_measurer.h"
#include "tests/component/every_item.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

// Labels of the editing tests measure their texts with fixed metrics.
class TEditingTest : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

inline bool LabelHasItem(const TKZorvek& aLabel, const TKZVBaseItem* aItem) {
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n)
        if (aLabel.GetItem(n) == aItem) return true;
    return false;
}

// The every-item label as a drawing on a 420 x 297 mm sheet (with the
// dimension), with a picture of aDir, two layers and two dimension styles.
inline void FillEveryItemDrawing(TKZorvek& aLabel, const QTemporaryDir& aDir) {
    aLabel.SetEditorMode(TKZVEditorMode::emDrawing);
    aLabel.Measure().SetPaperSizeMM(420, 297);
    aLabel.AddLayer();
    TKZVDimStyle::Create(aLabel, QStringLiteral("Second"), 0xFF000000, 0xFFFFFFFF, true, false);
    aLabel.BeginUpdate(true);  // measured as the editor's items are
    FillEveryItem(aLabel);
    QImage(4, 2, QImage::Format_RGB32).save(aDir.filePath(QStringLiteral("logo.png")));
    aLabel.SetImageFolder(aDir.filePath(QStringLiteral("images")));
    aLabel.AddBaseImage(150000, 0, 20000, 10000, aDir.filePath(QStringLiteral("logo.png")));
    aLabel.EndUpdate();
}

// On a 160 x 100 mm label, two process nodes, (20, 20)-(60, 40) mm and
// (100, 60)-(140, 80) mm, and a link of aType (a step link unless told) from
// the first's east anchor (60, 30) to the second's west anchor (100, 70),
// routed from its ends or drawn through aRoute (X, Y pairs in micrometres):
// items 1, 2 and 3.
inline void FillLinkedNodes(TKZorvek& aLabel, TKZLinkType aType = TKZLinkType::ltStepLineTwoPto,
                            const std::vector<int64_t>& aRoute = {}) {
    aLabel.Measure().SetLabelSizeMM(160, 100);
    aLabel.BeginUpdate(true);  // measured as the editor's items are
    const int32_t first = aLabel.AddBaseFlow(20000, 20000, 40000, 20000, TKZVFlowType::ftProcess)->InID();
    const int32_t second = aLabel.AddBaseFlow(100000, 60000, 40000, 20000, TKZVFlowType::ftProcess)->InID();
    if (aRoute.empty())
        aLabel.AddBaseLink(first, second, 7, 15, aType);
    else
        aLabel.AddBasePolyLink(first, second, 7, 15, aType, aRoute);
    aLabel.EndUpdate();
}

// One item of each kind a drag moves: a rectangle, a text, a barcode, a
// paragraph and two process nodes joined by a step link and by a polyline
// link that keeps its route through a point of its own, all within the
// 100 x 60 mm label of an editor host.
struct TKindsScene {
    TKZVBaseItem *Box = nullptr, *Total = nullptr, *Bars = nullptr, *Memo = nullptr;
    TKZVBaseItem *From = nullptr, *To = nullptr, *Steps = nullptr, *Route = nullptr;

    explicit TKindsScene(TKZorvek& aLabel) {
        aLabel.BeginUpdate(true);  // measured as the editor's items are
        Box = aLabel.AddBaseRectangle(10000, 8000, 12000, 6000);
        Total = aLabel.AddBaseText(40000, 8000);
        Bars = aLabel.AddBaseBarcode(10000, 24000, "12345670", TKZVBarType::btEAN8);
        Memo = aLabel.AddBaseParagraph(40000, 22000, 18000, 10000);
        From = aLabel.AddBaseFlow(62000, 40000, 10000, 6000, TKZVFlowType::ftProcess);
        To = aLabel.AddBaseFlow(84000, 50000, 10000, 6000, TKZVFlowType::ftProcess);
        Steps = aLabel.AddBaseLink(From->InID(), To->InID(), 7, 15, TKZLinkType::ltStepLineTwoPto);
        Route = aLabel.AddBasePolyLink(From->InID(), To->InID(), 7, 15, TKZLinkType::ltPolyline, {80000, 36000});
        aLabel.EndUpdate();
    }
};

// The first item of a type; null when the label has none.
inline TKZVBaseItem* FirstOf(const TKZVBaseLabel& aLabel, TKZVItemType aType) {
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i)
        if (aLabel.GetItem(i)->ItemType() == aType) return aLabel.GetItem(i);
    return nullptr;
}

// The middle of an item's bounds.
inline TKZVPto MiddleOf(const TKZVBaseItem& aItem) {
    const TKZVRect& r = aItem.BoundsRect();
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

// The selection, in this order.
inline void SelectItems(TKZVBaseLabel& aLabel, std::initializer_list<TKZVBaseItem*> aItems) {
    aLabel.ClearSelection(false);
    for (TKZVBaseItem* item : aItems) aLabel.AddToSelection(item);
    aLabel.UpdateSelPoints();
}

// One cell edit with the value written as JSON text.
inline TJson EditCell(TKZVBaseLabel& aLabel, TKZVInsProp aProp, int32_t aKind, int32_t aType, int32_t aPos,
                      const char* aValue) {
    return UpdateProp(aLabel, aProp, aKind, aType, aPos, KZVJson::Parse(QByteArray(aValue)));
}

inline std::string Record(const TKZVBaseItem& aItem) { return KZVJson::Dump(aItem.JsonObject(), -1).toStdString(); }
