/*
 * Creates label items through the factory and the label's own operations and checks where they
 * land, which style they take and what a refused call leaves behind. Factory calls take values in
 * the label's display unit, while the AddBase operations take micrometres, so the same item made
 * both ways must have equal points. Failed calls are compared by item count, undo count or saved
 * bytes, to show that they change nothing. The last tests read Mermaid text into a label, where
 * nodes become flowchart items and connections become links.
 */
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_flow.h"
#include "component/kzv_vcl_link.h"
#include "component/kzv_vcl_sector.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_layer.h"
#include "platform/exceptions.h"
#include "platform/ui_services.h"

#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Returns the item's points as plain pairs in micrometres, so that one comparison covers them all.
// GetPoint() counts from one.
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
    // One inch is 25400 micrometres, so the line from 1 to 2 inches runs from 25400 to 50800.
    EXPECT_EQ(PointsOf(*TKZVFactory::AddLine(label, 1, 1, 2, 1)), (TPoints{{25400, 25400}, {50800, 25400}}));
    label.SetUnits(TKZVUnits::unCM);
    EXPECT_EQ(PointsOf(*TKZVFactory::AddRectangle(label, 1.5f, 2, 3, 4)), (TPoints{{15000, 20000}, {45000, 60000}}));
    label.SetEditorMode(TKZVEditorMode::emDrawing);  // labels stop at centimetres
    label.SetUnits(TKZVUnits::unYd);
    const TPoints yards = PointsOf(*TKZVFactory::AddLine(label, 1, 0, 2, 0));
    EXPECT_EQ(yards[0].first, 914400);  // the yard of the unit table
    EXPECT_EQ(yards[1].first, 1828800);
    label.SetUnits(TKZVUnits::unMM);
    // A circle is kept as the corners of its box: centre 10 mm and radius 5 mm give 5000 and 15000
    // in both directions.
    EXPECT_EQ(PointsOf(*TKZVFactory::AddCircle(label, 10, 10, 5)), (TPoints{{5000, 5000}, {15000, 15000}}));
}

// Every display-unit operation, in inches and in millimetres, places its item
// where the micrometre operation with the converted values does.
TEST(ItemFactory, EveryDisplayUnitOperationPlacesItsItemAsTheMicrometreOne) {
    using TUnit = std::function<float(float)>;  // inches to the label's unit
    using F = TKZVFactory;
    QTemporaryDir dir;
    // The image case loads this file by name, so it has to be on disk before the cases run. The
    // temporary folder removes it at the end.
    const QString picture = dir.filePath(QStringLiteral("logo.png"));
    QImage(4, 2, QImage::Format_RGB32).save(picture);
    // A pair of calls that must make the same item. The first writes its lengths in inches and
    // passes them through the unit function; the second states the same lengths in micrometres.
    struct Case {
        const char* kind;
        std::function<TKZVBaseItem*(TKZorvek&, const TUnit&)> user;
        std::function<TKZVBaseItem*(TKZorvek&)> base;  // micrometres: 25400 per inch
    };
    const QByteArray code = "1234";
    // The same points as listBase: 0.5 inch is 12700, 0.25 is 6350 and 1.25 is 31750.
    const auto list = [](const TUnit& u) { return std::vector<float>{u(0.5f), u(1), u(2), u(0.25f), u(1.25f), u(2)}; };
    const std::vector<int64_t> listBase{12700, 25400, 50800, 6350, 31750, 50800};
    // The lengths are quarters of an inch, which are whole numbers of micrometres. In millimetres
    // 0.25 inch becomes 6.35, which a float cannot hold exactly, so the conversion has to arrive
    // at 6350 all the same. A new display-unit operation needs a row of its own here to be
    // covered.
    const Case cases[] = {
        {"line", [](TKZorvek& l, const TUnit& u) { return F::AddLine(l, u(0.5f), u(1), u(2), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseLine(12700, 25400, 50800, 6350); }},
        {"arrow line", [](TKZorvek& l, const TUnit& u) { return F::AddArrowLine(l, u(0.5f), u(1), u(2), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseArrowLine(12700, 25400, 50800, 6350); }},
        {"polyline", [&](TKZorvek& l, const TUnit& u) { return F::AddPolyLine(l, list(u)); },
         [&](TKZorvek& l) { return l.AddBasePolyLine(listBase); }},
        {"Bezier", [&](TKZorvek& l, const TUnit& u) { return F::AddBezier(l, list(u)); },
         [&](TKZorvek& l) { return l.AddBaseBezier(listBase); }},
        {"polygon", [&](TKZorvek& l, const TUnit& u) { return F::AddPolygon(l, list(u)); },
         [&](TKZorvek& l) { return l.AddBasePolygon(listBase); }},
        {"rectangle", [](TKZorvek& l, const TUnit& u) { return F::AddRectangle(l, u(0.5f), u(1), u(1.25f), u(0.25f)); },
         [&](TKZorvek& l) { return l.AddBaseRectangle(12700, 25400, 31750, 6350); }},
        {"circle", [](TKZorvek& l, const TUnit& u) { return F::AddCircle(l, u(1), u(1.25f), u(0.5f)); },
         [](TKZorvek& l) { return l.AddBaseCircle(25400, 31750, 12700); }},
        {"level", [](TKZorvek& l, const TUnit& u) { return F::AddLevel(l, u(1), u(1.25f), u(0.5f)); },
         [](TKZorvek& l) { return l.AddBaseLevel(25400, 31750, 12700); }},
        {"ellipse", [](TKZorvek& l, const TUnit& u) { return F::AddEllipse(l, u(1), u(1.25f), u(0.5f), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseEllipse(25400, 31750, 12700, 6350); }},
        {"text", [](TKZorvek& l, const TUnit& u) { return F::AddText(l, u(0.5f), u(1)); },
         [](TKZorvek& l) { return l.AddBaseText(12700, 25400); }},
        {"paragraph",
         [&](TKZorvek& l, const TUnit& u) { return F::AddParagraph(l, u(0.5f), u(1), u(1.25f), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseParagraph(12700, 25400, 31750, 6350); }},
        {"barcode",
         [&](TKZorvek& l, const TUnit& u) { return F::AddBarcode(l, u(0.5f), u(1), code, TKZVBarType::btCODE128AUTO); },
         [&](TKZorvek& l) { return l.AddBaseBarcode(12700, 25400, code, TKZVBarType::btCODE128AUTO); }},
        {"PDF417", [&](TKZorvek& l, const TUnit& u) { return F::AddPDF417(l, u(0.5f), u(1), code); },
         [&](TKZorvek& l) { return l.AddBasePDF417(12700, 25400, code); }},
        {"Data Matrix", [&](TKZorvek& l, const TUnit& u) { return F::AddDataMatrix(l, u(0.5f), u(1), code); },
         [&](TKZorvek& l) { return l.AddBaseDataMatrix(12700, 25400, code); }},
        {"QR Code", [&](TKZorvek& l, const TUnit& u) { return F::AddQRCode(l, u(0.5f), u(1), code); },
         [&](TKZorvek& l) { return l.AddBaseQRCode(12700, 25400, code); }},
        {"image",
         [&](TKZorvek& l, const TUnit& u) { return F::AddImage(l, u(0.5f), u(1), u(1.25f), u(0.25f), picture); },
         [&](TKZorvek& l) { return l.AddBaseImage(12700, 25400, 31750, 6350, picture); }},
        {"flowchart node",
         [&](TKZorvek& l, const TUnit& u) {
             return F::AddFlow(l, u(0.5f), u(1), u(1.25f), u(0.25f), TKZVFlowType::ftDecision);
         },
         [](TKZorvek& l) { return l.AddBaseFlow(12700, 25400, 31750, 6350, TKZVFlowType::ftDecision); }},
        {"link with corners",
         [&](TKZorvek& l, const TUnit& u) {
             // Only the corner list is converted: the node IDs and the connection indexes before
             // it are the same numbers in both calls. The corners 2, 0.5, 2, 2 inches become
             // 50800, 12700, 50800, 50800.
             return F::AddPolyLink(l, 1, 2, 1, 3, TKZLinkType::ltDirLine, {u(2), u(0.5f), u(2), u(2)});
         },
         [](TKZorvek& l) {
             return l.AddBasePolyLink(1, 2, 1, 3, TKZLinkType::ltDirLine, {50800, 12700, 50800, 50800});
         }},
        {"table", [&](TKZorvek& l, const TUnit& u) { return F::AddTable(l, u(0.5f), u(1), u(1.25f), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseTable(12700, 25400, 31750, 6350); }},
        {"poly-text", [](TKZorvek& l, const TUnit& u) { return F::AddPolyText(l, u(0.5f), u(1)); },
         [](TKZorvek& l) { return l.AddBasePolyText(12700, 25400); }},
        {"rating", [&](TKZorvek& l, const TUnit& u) { return F::AddRank(l, u(0.5f), u(1), u(1.25f), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseRank(12700, 25400, 31750, 6350); }},
        {"Nutri-Score",
         [&](TKZorvek& l, const TUnit& u) { return F::AddNutriScore(l, u(0.5f), u(1), u(1.25f), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBaseNutriScore(12700, 25400, 31750, 6350); }},
        {"package", [&](TKZorvek& l, const TUnit& u) { return F::AddPackage(l, u(0.5f), u(1), u(1.25f), u(0.25f)); },
         [](TKZorvek& l) { return l.AddBasePackage(12700, 25400, 31750, 6350); }},
        {"symbol", [](TKZorvek& l, const TUnit& u) { return F::AddSymbol(l, u(0.5f), u(1)); },
         [](TKZorvek& l) { return l.AddBaseSymbol(12700, 25400); }},
    };
    const TUnit inches = [](float v) { return v; };
    const TUnit millimetres = [](float v) { return v * 25.4f; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Two nodes for the links to end at, internal IDs 1 and 2.
        const auto label = [&](TKZVUnits aUnit) {
            auto made = std::make_unique<TKZorvek>();
            // The image folder lies within the temporary directory, so pictures stored there are
            // removed with it.
            made->SetImageFolder(dir.filePath(QStringLiteral("images")));
            made->AddBaseFlow(0, 0, 10000, 10000, TKZVFlowType::ftProcess);
            made->AddBaseFlow(80000, 80000, 10000, 10000, TKZVFlowType::ftProcess);
            made->SetUnits(aUnit);
            return made;
        };
        // Each way of making the item gets a label of its own with the same two nodes, as the ends
        // of a link depend on where the nodes stand and the internal IDs must come out as 1 and 2.
        const auto inch = label(TKZVUnits::unINCH), mm = label(TKZVUnits::unMM), base = label(TKZVUnits::unMM);
        const TPoints expected = PointsOf(*c.base(*base));
        EXPECT_EQ(PointsOf(*c.user(*inch, inches)), expected);
        // The same inch values are multiplied by 25.4 for this label, so the points must equal
        // those of the other two.
        EXPECT_EQ(PointsOf(*c.user(*mm, millimetres)), expected);
    }
}

TEST(ItemFactory, NewItemsTakeTheActiveLayersStyleAndStayOnTheFirstLayer) {
    TKZorvek label;
    // Layers count from one, so the added layer is number 2, the one made active below.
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
    // The style comes from the active second layer, but the item itself is placed on the first.
    EXPECT_EQ(rect.Layer(), label.GetLayer(1));
    auto& text = static_cast<TKZVText&>(*TKZVFactory::AddText(label, 5, 5));
    EXPECT_EQ(text.FontName(), QStringLiteral("Courier New"));
    EXPECT_FLOAT_EQ(text.FontHeight(), 4.5f);
    EXPECT_EQ(text.Color(), 0xFF102030u);
}

TEST(ItemFactory, SectorsClampTheirSweep) {
    TKZorvek label;
    // The sector starts at 300 degrees and asks for 100, which would end at 400. The sweep is cut
    // to 60 so that it ends at 360.
    auto& sector = static_cast<TKZVSector&>(*label.AddBaseSector(50000, 50000, 10000, 300, 100));
    EXPECT_FLOAT_EQ(sector.StartAngle(), 300);
    EXPECT_FLOAT_EQ(sector.SweepAngle(), 60);
}

TEST(ItemFactory, BadPointListsAndLinesLeaveTheLabelUnchanged) {
    TKZorvek label;
    // Taken before the failing calls, because a refused operation must not leave an undo step
    // behind either.
    const int32_t undo = label.UndoCount();
    // Three numbers leave the second point without its y.
    EXPECT_THROW(label.AddBasePolyLine({0, 0, 1000}), EConvertError);
    // Two complete points are too few for a polygon given in micrometres, and the five numbers of
    // the next call are an odd count.
    EXPECT_THROW(label.AddBasePolygon({0, 0, 1000, 1000}), EConvertError);
    EXPECT_THROW(label.AddBasePolygon({0, 0, 1000, 1000, 5}), EConvertError);
    // The three points lie on one straight line, and no circle passes through them. The sector
    // through the same points fails for the same reason.
    EXPECT_THROW(label.AddBaseCircle3P(0, 0, 1000, 1000, 2000, 2000), Exception);
    EXPECT_THROW(label.AddBaseSector3P(0, 0, 1000, 1000, 2000, 2000, 0, 90), Exception);
    EXPECT_THROW(TKZVFactory::AddImage(label, 1, 1, 10, 10, QStringLiteral("/no/such/picture.png")), Exception);
    EXPECT_EQ(label.ItemsCount(), 0);
    EXPECT_EQ(label.UndoCount(), undo);
    // An empty list is no error: it makes an item without points.
    EXPECT_EQ(label.AddBasePolyLine({})->NumPoints(), 0);
}

TEST(ItemFactory, DisplayUnitPointListsTakeAnyEvenCount) {
    TKZorvek label;
    const int32_t undo = label.UndoCount();
    EXPECT_THROW(TKZVFactory::AddPolyLine(label, {1, 2, 3}), EConvertError);
    EXPECT_THROW(TKZVFactory::AddPolygon(label, {1, 2, 3}), EConvertError);
    EXPECT_EQ(label.ItemsCount(), 0);
    EXPECT_EQ(label.UndoCount(), undo);
    // Two points are accepted here although AddBasePolygon() refuses them, so this path has a
    // looser rule than the micrometre one. The values are in millimetres, and 1 becomes 1000.
    EXPECT_EQ(PointsOf(*TKZVFactory::AddPolygon(label, {1, 2, 3, 4})), (TPoints{{1000, 2000}, {3000, 4000}}));
    EXPECT_EQ(TKZVFactory::AddPolygon(label, {})->NumPoints(), 0);
}

TEST(ItemFactory, TheReferenceResolutionIsKeptAsGiven) {
    EXPECT_EQ(TKZVFactory::DPIX(), 96);
    EXPECT_EQ(TKZVFactory::DPIY(), 96);
    // The resolution is static to the factory and shared by the whole process. It is set back to
    // 96 below, as the first checks of this test and other code expect that value.
    TKZVFactory::SetDPI(300, 600);
    EXPECT_EQ(TKZVFactory::DPIX(), 300);
    EXPECT_EQ(TKZVFactory::DPIY(), 600);
    TKZVFactory::SetDPI(96, 96);
    TKZorvek label;
    EXPECT_EQ(label.DPIX(), 96);
    // A label has a resolution of its own, which can be set for each direction.
    label.SetDPI(203, 406);
    EXPECT_EQ(label.DPIX(), 203);
    EXPECT_EQ(label.DPIY(), 406);
}

TEST(ItemFactory, PointsOfAUniqueIDLabelTakeIDsOfTheirOwn) {
    TKZorvek label;
    // No options are set, so the label has unique IDs by default, and the second point cannot
    // share the ID of the first.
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
    auto* link =
        dynamic_cast<TKZVLink*>(label.AddLink(QStringLiteral("A"), QStringLiteral("S"), 2, 3, TKZLinkType::ltDirLine));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->FromIndex(), 2);
    // The connection index on a symbol is stored with 50 added: the 3 that was passed becomes 53,
    // while the 2 on the flowchart node stays 2.
    EXPECT_EQ(link->ToIndex(), 53);
    const int32_t items = label.ItemsCount();
    // A plain rectangle cannot be the end of a link, and the "X" of the next call does not exist.
    // Both give a null pointer instead of an exception, and the item count stays the same.
    EXPECT_EQ(TKZVFactory::AddLink(label, QStringLiteral("A"), QStringLiteral("R"), 1, 1, TKZLinkType::ltDirLine),
              nullptr);
    EXPECT_EQ(TKZVFactory::AddLink(label, QStringLiteral("A"), QStringLiteral("X"), 1, 1, TKZLinkType::ltDirLine),
              nullptr);
    EXPECT_EQ(label.ItemsCount(), items);
}

TEST(ItemFactory, ACancelledPictureMakesNoImage) {
    TRecordingUIServices ui;
    // The services are set for the whole program through a pointer to a local object, so the
    // pointer has to be cleared before the test returns.
    SetUIServices(&ui);
    TKZorvek label;
    label.SetOpenImgFolder(QStringLiteral("/pictures"));
    // Without a file name the call asks the user for a picture. The recorder supplies none, which
    // counts as cancelling and gives a null pointer.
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
    // A node is 40000 wide and 20000 high, and the first starts at 1000. The next one begins 20000
    // after its right edge: 41000 + 20000 = 61000.
    EXPECT_EQ(PointsOf(*label.GetItem(1)), (TPoints{{1000, 1000}, {41000, 21000}}));
    EXPECT_EQ(PointsOf(*label.GetItem(2)), (TPoints{{61000, 1000}, {101000, 21000}}));
    EXPECT_EQ(static_cast<TKZVFlow&>(*label.GetItem(2)).Text(), QStringLiteral("End"));
    auto* link = dynamic_cast<TKZVLink*>(label.GetItem(3));
    ASSERT_NE(link, nullptr);
    // The link refers to its node by the internal number and not by the text ID "A".
    EXPECT_EQ(link->GetFromID(), label.GetItem(1)->InID());
    EXPECT_FALSE(label.Update());

    // With line feeds alone the parser sees a single line and keeps only node A, so the connection
    // to B has no item to end at and no link is made. One item also shows that the three from the
    // first reading were cleared.
    ASSERT_TRUE(TKZVFactory::ReadMermaid(label, QStringLiteral("A[Start]\nB[End]\nA ----> B || go")));
    EXPECT_EQ(label.ItemsCount(), 1);
}

// With unique IDs the label tells IDs apart regardless of case: such a text is
// refused before the label is cleared; without them the nodes are made.
TEST(MermaidReader, IDsDifferingInCaseOnlyFollowTheLabelsRule) {
    for (const bool unique : {true, false}) {
        TKZorvek label;
        // Setting loUndoRedo alone drops the default unique IDs, so "Start" and "start" may stand
        // side by side.
        if (!unique) label.SetOptions({TKZorvekOption::loUndoRedo});
        // Something must be on the label beforehand, or a label cleared by mistake would look the
        // same as an untouched one.
        label.AddBaseRectangle(1000, 1000, 1000, 1000);
        const QByteArray before = label.SaveBinary();
        EXPECT_EQ(
            TKZVFactory::ReadMermaid(label, QStringLiteral("Start[One]\r\nstart[Two]\r\nStart ----> start || go")),
            !unique);
        // Update() has to be false after a refused text as well as after one that was read.
        EXPECT_FALSE(label.Update()) << unique;
        if (unique) {
            // Comparing the saved bytes covers the whole stored label and not just the number of
            // items.
            EXPECT_EQ(label.SaveBinary(), before);
            continue;
        }
        // The rectangle is gone, and the three items are the two nodes and their link.
        ASSERT_EQ(label.ItemsCount(), 3);
        EXPECT_EQ(label.GetItem(1)->ID(), QStringLiteral("Start"));
        EXPECT_EQ(label.GetItem(2)->ID(), QStringLiteral("start"));
    }
}

TEST(MermaidReader, ANodeDeclaredTwiceLeavesTheLabelAsItWas) {
    TKZorvek label;
    label.AddBaseRectangle(1000, 1000, 1000, 1000);
    const QByteArray before = label.SaveBinary();
    // The parser throws for a node declared twice, but the reader turns that into a false result,
    // so the caller needs no handler here.
    EXPECT_FALSE(TKZVFactory::ReadMermaid(label, QStringLiteral("A[One]\r\nA[Two]")));
    EXPECT_EQ(label.SaveBinary(), before);
    EXPECT_FALSE(label.Update());
}
