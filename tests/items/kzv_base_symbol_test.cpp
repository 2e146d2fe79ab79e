/*
 * Checks a library symbol placed on a label: where its corners, bounds and links land, how it
 * snaps, is hit, turned and moved, and how it comes through saving, loading and undo. Item
 * coordinates are integers in micrometres with Y pointing down, while a library symbol is drawn in
 * its own unit. Many tests start from PlacedItem, change the scale or angle and compare exact
 * coordinates worked out from the 10 x 5 mm box. An item refers to its symbol by GUID, so the
 * tests for loading and undo compare its symbol pointer with the one the label now holds. Each
 * test builds its own label, so no state passes between them.
 */
#include "items/kzv_base_symbol.h"

#include "core/kzv_base_measure.h"
#include "core/kzv_records.h"
#include "platform/json.h"
#include "tests/items/contracts_symbols.h"
#include "tests/items/item_bench.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// A 10 x 5 mm box symbol (insertion point 0, 0) with links at (0, 0) and (10, 5) mm.
TFakeSymbol& PlacedItem(TBenchLabel& aLabel, int64_t aX, int64_t aY) {
    auto& item = *aLabel.NewItem<TFakeSymbol>();
    SetPoints(item, {{aX, aY}});
    // The symbol is set last, on an item that already has its point. The returned reference is to
    // an item the label created, so it must not be used after the label is gone.
    item.SetSymbol(&BenchSymbol(aLabel));
    return item;
}

// Flattens the corners to pairs, so that a test can compare the whole outline, including its
// order, in a single expectation.
std::vector<std::pair<int64_t, int64_t>> CornersOf(const TKZVBaseSymbol& aItem) {
    std::vector<std::pair<int64_t, int64_t>> corners;
    for (const TKZVBase& c : aItem.Corners()) corners.emplace_back(c.X, c.Y);
    return corners;
}

}  // namespace

TEST(KZVBaseSymbol, CornersFollowScaleAndAngle) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    item.SetScale(2);
    item.SetAngle(90);
    using P = std::pair<int64_t, int64_t>;
    // Scale 2 makes the box 20 x 10 mm, and a 90 degree turn takes an offset (x, y) to (-y, x).
    // The far corner (20, 10) therefore becomes (-10, 20), which is (10000, 40000) on the label.
    // The order of the corners is part of the check and starts at point 1.
    EXPECT_EQ(CornersOf(item), (std::vector<P>{{20000, 20000}, {20000, 40000}, {10000, 40000}, {10000, 20000}}));
    EXPECT_EQ(item.BoundsRect(), TKZVRect::Create(10000, 20000, 20000, 40000));
}

TEST(KZVBaseSymbol, OnePlacementForBoundsAndLinksWhateverTheInsertionPoint) {
    TBenchLabel label;
    // The insertion point (3, 4) lies away from the box's corner (0, 0), so a placement that
    // shifted by it would show up in the numbers below.
    auto symbol = TKZVLibSymbol::AddSymbol(QStringLiteral("Off"), QString(), QString(), TKZVUnits::unMM, 3, 4);
    symbol->Rectangle(0, 0, 10, 5).LinkPoint(10, 5);
    label.AddSymbol(std::move(symbol), true);
    auto& item = *label.NewItem<TFakeSymbol>();
    SetPoints(item, {{20000, 20000}});
    item.SetSymbol(label.CurrentLibSym());
    item.SetScale(2);
    EXPECT_EQ(item.BoundsRect(), TKZVRect::Create(20000, 20000, 40000, 30000));
    // Position 51 is the symbol's first link. Its (10, 5) mm doubles to (20, 10) mm from point 1,
    // the same corner as the right and bottom of the bounds.
    EXPECT_EQ(item.LinkPoint(51).X, 40000);
    EXPECT_EQ(item.LinkPoint(51).Y, 30000);
}

TEST(KZVBaseSymbol, TrueSizeSymbolsInMillimetresTakeTheDrawingScale) {
    struct Case {
        TKZVUnits unit;
        bool trueSize;
        int64_t right;
    };
    // A 10 mm line at drawing scale 2 comes to 20000 when the symbol is flagged true size, and to
    // 10000 when it is not. The centimetre symbol is flagged too but keeps its 10000, so the flag
    // takes effect for millimetres and not for centimetres.
    for (const Case& c : {Case{TKZVUnits::unMM, true, 20000}, Case{TKZVUnits::unMM, false, 10000},
                          Case{TKZVUnits::unCM, true, 10000}}) {
        TBenchLabel label;
        label.SetEditorMode(TKZVEditorMode::emDrawing);
        label.Measure().SetDrawScale(2);
        auto symbol = TKZVLibSymbol::AddSymbol(QStringLiteral("T"), QString(), QString(), c.unit, 0, 0);
        symbol->SetNotDrawScale(c.trueSize);
        // One centimetre or ten millimetres: the line has the same real length in each case, so a
        // difference in the right edge comes from the scaling alone.
        symbol->Line(0, 0, c.unit == TKZVUnits::unCM ? 1 : 10, 0);
        label.AddSymbol(std::move(symbol), true);
        auto& item = *label.NewItem<TFakeSymbol>();
        item.SetSymbol(label.CurrentLibSym());
        EXPECT_EQ(item.BoundsRect().Right, c.right) << static_cast<int>(c.unit) << c.trueSize;
    }
}

TEST(KZVBaseSymbol, LinksAttachWithinOneMillimetre) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    EXPECT_EQ(item.NumLinks(), 2);
    struct Case {
        int64_t dx, dy;
        bool attaches;
    };
    // The tolerance is inclusive and applies to each axis by itself. The probe (1000, 1000) is
    // about 1414 away in a straight line and still attaches, while 1001 on a single axis does not.
    for (const Case& c :
         {Case{1000, 1000, true}, Case{-1000, -1000, true}, Case{1001, 0, false}, Case{0, -1001, false}}) {
        TKZLink link;
        EXPECT_EQ(item.CheckLink(30000 + c.dx, 25000 + c.dy, link), c.attaches) << c.dx << " " << c.dy;
        if (!c.attaches) continue;
        EXPECT_EQ(link.ID, item.InID());
        EXPECT_EQ(link.PosFrom, 52);
        // The link reports the symbol's own link point, not the probed position, which is up to
        // 1000 off on both axes.
        EXPECT_EQ(link.bX, 30000);
        EXPECT_EQ(link.bY, 25000);
        EXPECT_TRUE(link.draw);
    }
    // The two links answer to 51 and 52. Positions on either side of that range fall back to point
    // 1 instead of failing.
    for (uint16_t pos : {50, 53, 99}) {
        EXPECT_EQ(item.LinkPoint(pos).X, 20000) << pos;
        EXPECT_EQ(item.LinkPoint(pos).Y, 20000) << pos;
    }
}

TEST(KZVBaseSymbol, SnapsAtLinksAndAtPointOne) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    TKZVRef ref;
    // The probe is 500 off the second link on both axes, so a tolerance of 500 just reaches it and
    // 499 does not. As with attaching, the distance is taken per axis.
    EXPECT_TRUE(item.SnapPoint(500, TKZVSnap::snPoint, 30500, 24500, ref));
    EXPECT_EQ(ref.bX, 30000);
    EXPECT_EQ(ref.bY, 25000);
    EXPECT_FALSE(item.SnapPoint(499, TKZVSnap::snPoint, 30500, 24500, ref));
    // snRefSymbol snaps to point 1 itself, and snMiddle finds nothing even with the probe exactly
    // on that point.
    EXPECT_TRUE(item.SnapPoint(10, TKZVSnap::snRefSymbol, 20010, 19990, ref));
    EXPECT_EQ(ref.bX, 20000);
    EXPECT_FALSE(item.SnapPoint(10, TKZVSnap::snMiddle, 20000, 20000, ref));
}

TEST(KZVBaseSymbol, HitsInsideTheTurnedBox) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    item.SetAngle(45);
    struct Case {
        int64_t x, y;
        bool inside;
    };
    // The box's axis runs from (20, 20) down-right at 45 degrees; its far corner near (23.5, 30.6).
    for (const Case& c :
         {Case{24000, 25000, true}, Case{26000, 22000, false}, Case{20500, 21000, true}, Case{19000, 20500, false}}) {
        EXPECT_EQ(item.IsPointIn(0, c.x, c.y), c.inside) << c.x << " " << c.y;
    }
}

TEST(KZVBaseSymbol, QuarterTurnsStepTheAngle) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    item.RotateLeft();
    EXPECT_NEAR(item.Angle(), 270, 1e-3);
    auto& other = PlacedItem(label, 20000, 20000);
    other.RotateRight();
    EXPECT_NEAR(other.Angle(), 90, 1e-3);
    // The bounds are measured from the point as read after the turn, so the check does not depend
    // on where the turn leaves it. The 10 x 5 mm box now stands 5 wide and 10 high, to the left of
    // that point.
    const TKZVPto p = other.GetPoint(1);
    EXPECT_EQ(other.BoundsRect(), TKZVRect::Create(p.bX - 5000, p.bY, p.bX, p.bY + 10000));
}

TEST(KZVBaseSymbol, SettersClampAngleAndScale) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    // An angle outside 0 to 360 becomes 0 and is not wrapped: 360.5 gives 0, not 0.5, while 360
    // itself is kept. The scale is instead pulled to the nearer limit, 0.1 or 100.
    ExpectClamps([&](float v) { item.SetAngle(v); }, [&] { return item.Angle(); },
                 {{360, 360}, {360.5f, 0}, {-1, 0}, {45, 45}});
    ExpectClamps([&](float v) { item.SetScale(v); }, [&] { return item.Scale(); }, {{0.05f, 0.1f}, {150, 100}, {2, 2}});
}

TEST(KZVBaseSymbol, JsonKeepsAngleAndScaleInTheSettersRanges) {
    TBenchLabel label;
    auto& item =
        ReadItemJsonText<TFakeSymbol>(label, R"({"Type":24,"Points":[{"X":1,"Y":2}],"Guid":"{X}","Angle":400})");
    EXPECT_EQ(item.Angle(), 0);
    // The text has no Scale key. It reads as zero, which the lower limit raises to 0.1.
    EXPECT_FLOAT_EQ(item.Scale(), 0.1f);
    // The GUID is kept even though this label holds no symbol for it.
    EXPECT_EQ(item.Guid(), QStringLiteral("{X}"));
}

TEST(KZVBaseSymbol, MovesKeepEveryCornerOnTheLabel) {
    TBenchLabel label;
    const int64_t width = label.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true);
    auto& item = PlacedItem(label, width - 15000, 20000);
    item.SetAngle(90);  // corners from x - 5 mm to x
    int64_t dx = 20000, dy = -30000;
    // CheckMove shortens the move in place. The right edge is at width - 15000, so 20000 is cut to
    // 15000, and the top edge is at 20000, so -30000 is cut to -20000.
    item.CheckMove(dx, dy, TKZVMoveOpt::moAll);
    EXPECT_EQ(dx, 15000);
    EXPECT_EQ(dy, -20000);
    float ux = -50, uy = 0;
    item.CheckMoveUnits(ux, uy);
    // The turned box reaches 5 mm left of point 1, so its left edge is 20 mm short of the label's
    // width. That distance, less than the 50 mm asked for, is as far left as it can go.
    EXPECT_FLOAT_EQ(ux, -(KZVBaseToUnit(TKZVUnits::unMM, width) - 20));
}

TEST(KZVBaseSymbol, LoadedItemsAreLinkedToTheLabelsSymbol) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    item.SetScale(3);
    TBenchLabel binary;
    binary.LoadBinary(label.SaveBinary());
    TBenchLabel json;
    json.LoadJson(label.GetJsonString(false).toUtf8());
    for (TBenchLabel* loaded : {&binary, &json}) {
        ASSERT_EQ(loaded->SymbolCount(), 1);
        auto& read = static_cast<TFakeSymbol&>(*loaded->GetItem(1));
        // Each loaded label has its own copy of the symbol, and the item must point at that copy
        // and not at the one in the source label.
        EXPECT_EQ(read.Symbol(), loaded->GetSymbol(1));
        EXPECT_EQ(read.BoundsRect(), item.BoundsRect());
        EXPECT_EQ(BinaryOfItem(*loaded->GetSymbol(1)), BinaryOfItem(*label.GetSymbol(1)));
    }
}

// An item whose GUID the label lacks: a box at point 1 that links, snaps,
// hits and draws nothing, and keeps its GUID through every file.
TEST(KZVBaseSymbol, AnItemWithoutItsSymbolSurvivesEveryOperation) {
    TBenchLabel label;
    auto& item = static_cast<TFakeSymbol&>(ReadRecord(label, SymbolContract::Record()));
    ASSERT_EQ(item.Symbol(), nullptr);
    EXPECT_EQ(item.BoundsRect(), TKZVRect::Create(20000, 20000, 20000, 20000));
    EXPECT_EQ(item.NumLinks(), 0);
    TKZLink link;
    EXPECT_FALSE(item.CheckLink(20000, 20000, link));
    TKZVRef ref;
    EXPECT_FALSE(item.SnapPoint(1000, TKZVSnap::snPoint, 20000, 20000, ref));
    EXPECT_FALSE(item.SnapPoint(1000, TKZVSnap::snRefSymbol, 20000, 20000, ref));
    EXPECT_FALSE(item.IsPointIn(1000, 20000, 20000));
    EXPECT_EQ(item.LinkPoint(51).X, 20000);
    item.SetAngle(30);
    item.SetScale(4);
    item.RotateLeft();
    item.RotateRight();
    int64_t dx = 1000, dy = 1000;
    // The results of this move are not checked; the calls from SetAngle to here must simply work
    // without a symbol.
    item.CheckMove(dx, dy, TKZVMoveOpt::moAll);
    // The limits start at -1 so that the item's own position has to replace them.
    int64_t minX = -1, maxX = -1, minY = -1, maxY = -1;
    item.UnionBounds(minX, maxX, minY, maxY);
    EXPECT_EQ(minX, item.GetPoint(1).bX);
    EXPECT_EQ(SvgOf(item), QString());
    const QString svg = label.SVG(TKZVExportSVG::svCurUnitNoMed, 1, false);
    EXPECT_TRUE(IsWellFormedXml(svg));
    EXPECT_FALSE(svg.contains(QStringLiteral("<use")));

    TBenchLabel loaded;
    loaded.LoadBinary(label.SaveBinary());
    ASSERT_EQ(loaded.ItemsCount(), 1);
    EXPECT_EQ(static_cast<TFakeSymbol&>(*loaded.GetItem(1)).Guid(),
              QStringLiteral("{5E1D0A11-0000-4000-8000-00000000CAFE}"));
    // The records match after the angle and scale were changed, so those values are saved as well,
    // even with no symbol to apply them to.
    EXPECT_EQ(BinaryOfItem(*loaded.GetItem(1)), BinaryOfItem(item));
}

TEST(KZVBaseSymbol, AnUndoneDeletionIsLinkedAgain) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    // Copied before the deletion, because the old item reference is not used afterwards. The
    // restored item is fetched from the label again.
    const TKZVRect bounds = item.BoundsRect();
    label.DeleteItem(&item, true);
    label.Undo();
    ASSERT_EQ(label.ItemsCount(), 1);
    auto& restored = static_cast<TFakeSymbol&>(*label.GetItem(1));
    EXPECT_EQ(restored.Symbol(), label.GetSymbol(1));
    EXPECT_EQ(restored.BoundsRect(), bounds);
}

TEST(KZVBaseSymbol, TheInspectorOffersAngleAndScale) {
    TBenchLabel label;
    auto& item = PlacedItem(label, 20000, 20000);
    item.SetScale(1.5f);
    TKZVInpectorBaseTypes base{TKZVInsTypeBase::iyID, TKZVInsTypeBase::iyFont};
    TKZVInpectorTypes props{TKZVInsType::iySymbol, TKZVInsType::iyText};
    // CheckProp removes from both sets what the item does not offer, here the font and text
    // entries, and leaves the rest.
    item.CheckProp(base, props);
    EXPECT_EQ(props, TKZVInpectorTypes{TKZVInsType::iySymbol});
    EXPECT_EQ(base, TKZVInpectorBaseTypes{TKZVInsTypeBase::iyID});
    TJson rows = TJson::array();
    item.JsonInspector(base, props, rows);
    // The second call on the same rows stands for a second pass over them and must not add another
    // symbol row.
    item.JsonInspector(base, props, rows);
    int symbolRows = 0;
    for (const TJson& row : rows)
        if (KZVJson::Int(row, "Kind") == 2 && KZVJson::Int(row, "Type") == 13) {
            ++symbolRows;
            EXPECT_EQ(KZVJson::Float(row, "Value2"), 1.5);
        }
    EXPECT_EQ(symbolRows, 1);
}

TEST(KZVBaseSymbol, TheFactoryPlacesTheCurrentLibrarySymbol) {
    TBenchLabel label;
    // Called for its effect on the label: the bench symbol becomes the current library symbol,
    // which AddBaseSymbol then places.
    BenchSymbol(label);
    auto* item = dynamic_cast<TFakeSymbol*>(label.AddBaseSymbol(5000, 6000));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Symbol(), label.CurrentLibSym());
    EXPECT_EQ(item->Guid(), kBenchSymbolGuid);
    EXPECT_EQ(item->BoundsRect(), TKZVRect::Create(5000, 6000, 15000, 11000));
}
