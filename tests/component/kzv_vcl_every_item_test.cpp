#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_text.h"
#include "items/kzv_libsymbol.h"
#include "platform/text_measurer.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// A label holding an item of every type the component makes: a bound text, a
// poly text with runs, a table, a symbol with its library symbol, a link
// between two nodes.
void FillEveryItem(TKZorvek& aLabel) {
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

class EveryItem : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

}  // namespace

TEST_F(EveryItem, EachFormSavesLoadsAndSavesAgainTheSameAndTheFormsAgree) {
    struct Case {
        TKZVUnits units;
        TKZVEditorMode mode;
    };
    for (const Case c :
         {Case{TKZVUnits::unMM, TKZVEditorMode::emLabelling}, Case{TKZVUnits::unINCH, TKZVEditorMode::emLabelling},
          Case{TKZVUnits::unMM, TKZVEditorMode::emDrawing}}) {
        SCOPED_TRACE(static_cast<int>(c.units) * 10 + static_cast<int>(c.mode));
        QTemporaryDir dir;
        TKZorvek label;
        label.SetEditorMode(c.mode);
        label.SetUnits(c.units);
        label.BeginUpdate(true);  // measured as the editor's items are
        FillEveryItem(label);
        const QString picture = dir.filePath(QStringLiteral("logo.png"));
        QImage(4, 2, QImage::Format_RGB32).save(picture);
        label.SetImageFolder(dir.filePath(QStringLiteral("images")));
        label.AddBaseImage(150000, 0, 20000, 10000, picture);
        label.EndUpdate();
        std::set<TKZVItemType> types;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) types.insert(label.GetItem(i)->ItemType());
        // every type, but the dimension outside drawings
        EXPECT_EQ(types.size(), c.mode == TKZVEditorMode::emDrawing ? 28u : 27u);

        const QString eti = dir.filePath(QStringLiteral("all.eti"));
        const QString json = dir.filePath(QStringLiteral("all.json"));
        label.SaveToFile(eti, TKZVExt::lfBin);
        label.SaveToFile(json, TKZVExt::lfJSON);
        TKZorvek fromBinary, fromJson;
        fromBinary.LoadFromFile(eti);
        fromJson.LoadFromFile(json);
        ASSERT_EQ(fromBinary.ItemsCount(), label.ItemsCount());
        ASSERT_EQ(fromJson.ItemsCount(), label.ItemsCount());
        EXPECT_EQ(fromBinary.SaveBinary(), label.SaveBinary());
        EXPECT_EQ(fromJson.JsonText(false), label.JsonText(false));
        EXPECT_EQ(fromBinary.JsonText(false), fromJson.JsonText(false));
        EXPECT_EQ(fromJson.SaveBinary(), fromBinary.SaveBinary());
        // Each item is measured by its renderer as the file is read.
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
            const TKZVBaseItem& item = *label.GetItem(i);
            SCOPED_TRACE(static_cast<int>(item.ItemType()));
            EXPECT_EQ(fromBinary.GetItem(i)->BoundsRect(), item.BoundsRect());
            EXPECT_EQ(fromJson.GetItem(i)->BoundsRect(), item.BoundsRect());
        }
    }
}
