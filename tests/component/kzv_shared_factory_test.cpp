#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_link.h"
#include "component/kzv_vcl_sector.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_layer.h"
#include "platform/exceptions.h"
#include "platform/ui_services.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int64_t, int64_t>> PointsOf(const TKZVBaseItem& aItem) {
    std::vector<std::pair<int64_t, int64_t>> points;
    for (int32_t i = 1; i <= aItem.NumPoints(); ++i) points.emplace_back(aItem.GetPoint(i).bX, aItem.GetPoint(i).bY);
    return points;
}

using TPoints = std::vector<std::pair<int64_t, int64_t>>;

}  // namespace

TEST(ItemFactory, DisplayUnitsBecomeMicrometres) {
    TKZorvek label;
    label.SetUnits(TKZVUnits::unINCH);
    EXPECT_EQ(PointsOf(*TKZVFactory::AddLine(label, 1, 1, 2, 1)), (TPoints{{25400, 25400}, {50800, 25400}}));
    label.SetUnits(TKZVUnits::unCM);
    EXPECT_EQ(PointsOf(*TKZVFactory::AddRectangle(label, 1.5f, 2, 3, 4)), (TPoints{{15000, 20000}, {45000, 60000}}));
    label.SetEditorMode(TKZVEditorMode::emDrawing);  // labels stop at centimetres
    label.SetUnits(TKZVUnits::unYd);
    const TPoints yards = PointsOf(*TKZVFactory::AddLine(label, 1, 0, 2, 0));
    EXPECT_EQ(yards[0].first, 914400);  // the yard of the unit table
    EXPECT_EQ(yards[1].first, 1828800);
    label.SetUnits(TKZVUnits::unMM);
    EXPECT_EQ(PointsOf(*TKZVFactory::AddCircle(label, 10, 10, 5)), (TPoints{{5000, 5000}, {15000, 15000}}));
}

TEST(ItemFactory, NewItemsTakeTheActiveLayersStyleAndStayOnTheFirstLayer) {
    TKZorvek label;
    TKZVLayer& second = label.AddLayer();
    second.SetColor(0xFF102030);
    second.SetPenWidth(0.7f);
    second.SetBackColor(0xFF405060);
    second.SetFontName(QStringLiteral("Courier New"));
    second.SetFontHeight(4.5f);
    ASSERT_TRUE(label.SetActiveLayer(2));
    TKZVBaseItem& rect = *TKZVFactory::AddRectangle(label, 1, 1, 10, 10);
    EXPECT_EQ(rect.Color(), 0xFF102030u);
    EXPECT_FLOAT_EQ(rect.PenWidth(), 0.7f);
    EXPECT_EQ(rect.Layer(), label.GetLayer(1));
    auto& text = static_cast<TKZVText&>(*TKZVFactory::AddText(label, 5, 5));
    EXPECT_EQ(text.FontName(), QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(text.FontHeight(), 4.5f);
    EXPECT_EQ(text.Color(), 0xFF102030u);
}

TEST(ItemFactory, SectorsClampTheirSweep) {
    TKZorvek label;
    auto& sector = static_cast<TKZVSector&>(*label.AddBaseSector(50000, 50000, 10000, 300, 100));
    EXPECT_FLOAT_EQ(sector.StartAngle(), 300);
    EXPECT_FLOAT_EQ(sector.SweepAngle(), 60);
}

TEST(ItemFactory, BadPointListsAndLinesLeaveTheLabelUnchanged) {
    TKZorvek label;
    const int32_t undo = label.UndoCount();
    EXPECT_THROW(label.AddBasePolyLine({0, 0, 1000}), EConvertError);
    EXPECT_THROW(label.AddBasePolygon({0, 0, 1000, 1000}), EConvertError);
    EXPECT_THROW(label.AddBasePolygon({0, 0, 1000, 1000, 5}), EConvertError);
    EXPECT_THROW(label.AddBaseCircle3P(0, 0, 1000, 1000, 2000, 2000), Exception);
    EXPECT_THROW(label.AddBaseSector3P(0, 0, 1000, 1000, 2000, 2000, 0, 90), Exception);
    EXPECT_THROW(TKZVFactory::AddImage(label, 1, 1, 10, 10, QStringLiteral("/no/such/picture.png")), Exception);
    EXPECT_EQ(label.ItemsCount(), 0);
    EXPECT_EQ(label.UndoCount(), undo);
    EXPECT_EQ(label.AddBasePolyLine({})->NumPoints(), 0);
}

TEST(ItemFactory, PointsOfAUniqueIDLabelTakeIDsOfTheirOwn) {
    TKZorvek label;
    TKZVBaseItem* first = label.AddBasePoint(1000, 1000);
    TKZVBaseItem* second = label.AddBasePoint(2000, 2000);
    EXPECT_NE(first->ID(), second->ID());
}

TEST(ItemFactory, LinksEndAtLinkableItemsAndSymbolsPastFifty) {
    TKZorvek label;
    TKZVBaseItem* node = label.AddBaseFlow(1000, 1000, 40000, 20000, TKZVFlowType::ftProcess);
    node->SetID(QStringLiteral("A"));
    TKZVBaseItem* symbol = label.AddBaseSymbol(80000, 1000);
    symbol->SetID(QStringLiteral("S"));
    TKZVBaseItem* rect = label.AddBaseRectangle(1000, 50000, 1000, 1000);
    rect->SetID(QStringLiteral("R"));
    auto* link = dynamic_cast<TKZVLink*>(
        TKZVFactory::AddLink(label, QStringLiteral("A"), QStringLiteral("S"), 2, 3, TKZLinkType::ltDirLine));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->FromIndex(), 2);
    EXPECT_EQ(link->ToIndex(), 53);
    const int32_t items = label.ItemsCount();
    EXPECT_EQ(TKZVFactory::AddLink(label, QStringLiteral("A"), QStringLiteral("R"), 1, 1, TKZLinkType::ltDirLine),
              nullptr);
    EXPECT_EQ(TKZVFactory::AddLink(label, QStringLiteral("A"), QStringLiteral("X"), 1, 1, TKZLinkType::ltDirLine),
              nullptr);
    EXPECT_EQ(label.ItemsCount(), items);
}

TEST(ItemFactory, ACancelledPictureMakesNoImage) {
    TRecordingUIServices ui;
    SetUIServices(&ui);
    TKZorvek label;
    label.SetOpenImgFolder(QStringLiteral("/pictures"));
    EXPECT_EQ(label.AddBaseImage(1000, 1000, 10000, 10000), nullptr);
    EXPECT_EQ(ui.PictureFolders(), QStringList{QStringLiteral("/pictures")});
    EXPECT_EQ(label.ItemsCount(), 0);
    SetUIServices(nullptr);
}

TEST(MermaidReader, NodesStandInARowAndConnectionsLinkThem) {
    TKZorvek label;
    ASSERT_TRUE(TKZVFactory::ReadMermaid(label, QStringLiteral("A[Start]\r\nB[End]\r\nA ----> B || go")));
    ASSERT_EQ(label.ItemsCount(), 3);
    EXPECT_EQ(label.GetItem(1)->ID(), QStringLiteral("A"));
    EXPECT_EQ(PointsOf(*label.GetItem(1)), (TPoints{{1000, 1000}, {41000, 21000}}));
    EXPECT_EQ(PointsOf(*label.GetItem(2)), (TPoints{{61000, 1000}, {101000, 21000}}));
    EXPECT_EQ(static_cast<TKZVFlow&>(*label.GetItem(2)).Text(), QStringLiteral("End"));
    auto* link = dynamic_cast<TKZVLink*>(label.GetItem(3));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetFromID(), label.GetItem(1)->InID());
    EXPECT_FALSE(label.Update());

    ASSERT_TRUE(TKZVFactory::ReadMermaid(label, QStringLiteral("A[Start]\nB[End]\nA ----> B || go")));
    EXPECT_EQ(label.ItemsCount(), 1);
}

// With unique IDs the label tells IDs apart regardless of case: such a text is
// refused before the label is cleared; without them the nodes are made.
TEST(MermaidReader, IDsDifferingInCaseOnlyFollowTheLabelsRule) {
    for (const bool unique : {true, false}) {
        TKZorvek label;
        if (!unique) label.SetOptions({TKZorvekOption::loUndoRedo});
        label.AddBaseRectangle(1000, 1000, 1000, 1000);
        const QByteArray before = label.SaveBinary();
        EXPECT_EQ(
            TKZVFactory::ReadMermaid(label, QStringLiteral("Start[One]\r\nstart[Two]\r\nStart ----> start || go")),
            !unique);
        EXPECT_FALSE(label.Update()) << unique;
        if (unique) {
            EXPECT_EQ(label.SaveBinary(), before);
            continue;
        }
        ASSERT_EQ(label.ItemsCount(), 3);
        EXPECT_EQ(label.GetItem(1)->ID(), QStringLiteral("Start"));
        EXPECT_EQ(label.GetItem(2)->ID(), QStringLiteral("start"));
    }
}

TEST(MermaidReader, ANodeDeclaredTwiceLeavesTheLabelAsItWas) {
    TKZorvek label;
    label.AddBaseRectangle(1000, 1000, 1000, 1000);
    const QByteArray before = label.SaveBinary();
    EXPECT_FALSE(TKZVFactory::ReadMermaid(label, QStringLiteral("A[One]\r\nA[Two]")));
    EXPECT_EQ(label.SaveBinary(), before);
    EXPECT_FALSE(label.Update());
}
