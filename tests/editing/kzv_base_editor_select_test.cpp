/*
 * Plays mouse steps on an editor host and checks what they select, in which order, and which
 * handles, action, state and change codes result. The cases put items straight on the label, play
 * their steps through the host, then read the label, the editor or the codes the view heard. The
 * helpers copy selections and handles into vectors, so one comparison covers content and order.
 * Items added later lie above earlier ones, which the hit tests and the band order build on.
 * Coordinates run 1000 to the millimetre, so a search distance of 300 is 0.3 mm.
 */
#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_capabilities.h"
#include "tests/editing/editor_host.h"

#include <gtest/gtest.h>

using enum TKZVEdAction;
using enum TKZVEdState;
using enum TKZVMoveType;
using enum TKZVChangeCode;
using enum TKZVSelType;

namespace {

// A filled rectangle, hit anywhere inside.
TKZVBaseItem* Filled(TEditorHost& h, int64_t x, int64_t y, int64_t w = 20000, int64_t ht = 10000) {
    // The item spans (x, y) to (x + w, y + ht): with the default size, (10000, 10000) gives an
    // area that ends at (30000, 20000).
    TKZVBaseItem* item = h.label.AddBaseRectangle(x, y, w, ht);
    auto* area = dynamic_cast<TKZV2DItem*>(item);
    area->SetFilled(true);
    area->SetBackColor(0xFF00FF00);
    return item;
}

std::vector<TKZVBaseItem*> Selection(const TEditorHost& h) {
    std::vector<TKZVBaseItem*> items;
    // Selected items are numbered from 1, so the loop includes the count itself. The vector keeps
    // the label's own order, which the tests compare too.
    for (int32_t i = 1; i <= h.label.SelectionCount(); ++i) items.push_back(h.label.GetSelection(i));
    return items;
}

std::vector<TKZVSelType> HandleKinds(const TEditorHost& h) {
    std::vector<TKZVSelType> kinds;
    for (int32_t i = 1; i <= h.label.SelPointCount(); ++i) kinds.push_back(h.label.GetSelPoint(i).SelType);
    return kinds;
}

// Changes the caller's copy of the options. Nothing happens to the item or layer until the caller
// hands that copy back with SetOptions.
void Without(TKZLayerOpts& aOptions, TKZLayerOp aOp) { aOptions.Exclude(aOp); }

// Puts the item on a new layer that lacks one option.
void OnLayerWithout(TEditorHost& h, TKZVBaseItem& aItem, TKZLayerOp aOp) {
    // The layer is new, so taking an option from it touches just the item moved there. The other
    // item of the test stays on its own layer and can still be hit.
    TKZVLayer& layer = h.label.AddLayer();
    TKZLayerOpts o = layer.Options();
    Without(o, aOp);
    layer.SetOptions(o);
    aItem.SetLayer(&layer);
}

}  // namespace

// The press at (25000, 18000) lies in both rectangles: the lower spans (10000, 10000) to (30000,
// 20000), the upper (20000, 15000) to (40000, 25000). When the upper one is hidden or not
// selectable, by itself or through its layer, the search must go on to the lower one instead of
// ending with nothing.
TEST(EditorSelect, TheLaterOfTwoOverlappingItemsIsHitUnlessItCannotBe) {
    struct Case {
        const char* name;
        void (*hide)(TEditorHost&, TKZVBaseItem&);
        bool topWins;
    };
    const Case cases[] = {
        {"both shown", [](TEditorHost&, TKZVBaseItem&) {}, true},
        {"hidden",
         [](TEditorHost&, TKZVBaseItem& i) {
             TKZLayerOpts o = i.Options();
             Without(o, TKZLayerOp::lopVisible);
             i.SetOptions(o);
         },
         false},
        {"not selectable",
         [](TEditorHost&, TKZVBaseItem& i) {
             TKZLayerOpts o = i.Options();
             Without(o, TKZLayerOp::lopSelectable);
             i.SetOptions(o);
         },
         false},
        {"on a hidden layer", [](TEditorHost& h, TKZVBaseItem& i) { OnLayerWithout(h, i, TKZLayerOp::lopVisible); },
         false},
        {"on a layer not selectable",
         [](TEditorHost& h, TKZVBaseItem& i) { OnLayerWithout(h, i, TKZLayerOp::lopSelectable); }, false},
    };
    for (const Case& c : cases) {
        // A fresh host for each case keeps the options and layers of one case out of the next.
        TEditorHost h;
        TKZVBaseItem* below = Filled(h, 10000, 10000);
        TKZVBaseItem* above = Filled(h, 20000, 15000);
        c.hide(h, *above);
        h.Play({Press(25000, 18000)});
        EXPECT_EQ(Selection(h), (std::vector{c.topWins ? above : below})) << c.name;
    }
}

TEST(EditorSelect, SnapsGoToTheTopmostItem) {
    TEditorHost h;
    h.Line(10000, 10000, 30000, 10000);
    h.Line(10000, 10000, 10000, 30000);
    TKZVRef ref;
    // The second line runs from (10000, 10000) to (10000, 30000), so its middle is (10000, 20000),
    // 100 from the point searched and within the distance of 300. The first line's middle, (20000,
    // 10000), is far outside it.
    ASSERT_TRUE(h.editor.SearchPoint(10000, 20100, 300, TKZVSnap::snMiddle, ref));
    EXPECT_EQ(ref.bX, 10000);
    EXPECT_EQ(ref.bY, 20000);
    // Both lines start at (10000, 10000), which is 100 away on each axis.
    ASSERT_TRUE(h.editor.SearchPoint(10100, 10100, 300, TKZVSnap::snEnd, ref));
    EXPECT_EQ(ref.bY, 10000);
    // No line end lies within 300 of this point, and the result tells the caller that no snap was
    // found.
    EXPECT_FALSE(h.editor.SearchPoint(50000, 50000, 300, TKZVSnap::snEnd, ref));
}

TEST(EditorSelect, ShiftAddsAndRemovesOneItemAndAPressOnTheSelectionMovesIt) {
    TEditorHost h;
    TKZVBaseItem* a = Filled(h, 10000, 10000);
    TKZVBaseItem* b = Filled(h, 50000, 10000);
    TKZVBaseItem* c = Filled(h, 50000, 40000);
    h.Play({Press(11000, 11000), Press(51000, 11000, Qt::ShiftModifier), Press(51000, 41000, Qt::ShiftModifier)});
    EXPECT_EQ(Selection(h), (std::vector{a, b, c}));
    // A second Shift press on a selected item takes out that item alone; the others keep their
    // order.
    h.Play({Press(51000, 11000, Qt::ShiftModifier)});
    EXPECT_EQ(Selection(h), (std::vector{a, c}));
    EXPECT_EQ(b->State(), TKZVItemState::isNormal);
    // Dropping what was heard so far lets the check of the codes below see just those of the next
    // press.
    h.Forget();
    // Without Shift, a press on an item outside the selection would replace it. This one hits c,
    // which is selected, so both items stay and the move is armed before any drag.
    h.Play({Press(51000, 41000)});
    EXPECT_EQ(Selection(h), (std::vector{a, c})) << "kept";
    EXPECT_EQ(h.label.Action(), eaMove);
    EXPECT_EQ(TEdActions::EdMoveType(), mtObjects);
    EXPECT_EQ(h.view.Codes, (std::vector<int>{static_cast<int>(ccPointSelect)}));
    h.Play({Drag(52000, 42000), Release(52000, 42000)});
    // The drag runs from (51000, 41000) to (52000, 42000), and its offset of (1000, 1000) reaches
    // each selected item, not just the one pressed.
    EXPECT_EQ(a->GetPoint(1), (TKZVPto{11000, 11000}));
    EXPECT_EQ(c->GetPoint(1), (TKZVPto{51000, 41000}));
}

TEST(EditorSelect, APolygonIsHitInsideByAClickOnly) {
    TEditorHost h;
    TKZVBaseItem* polygon = h.label.AddBasePolygon({10000, 10000, 50000, 10000, 30000, 50000});
    // The point is 10000 below the top side and far from the slanted ones, so the hit comes from
    // the inside of the polygon, which has no fill set here.
    h.Play({Press(30000, 20000)});
    EXPECT_EQ(Selection(h), (std::vector{polygon}));
    EXPECT_FALSE(h.editor.SearchSelected(30000, 20000, 300, {})) << "only near a side";
    // 100 below the top side, within the search distance of 300.
    EXPECT_TRUE(h.editor.SearchSelected(30000, 10100, 300, {}));
}

TEST(EditorSelect, AnEmptyPressClearsTheSelectionAndEndsTextEditing) {
    TEditorHost h;
    TKZVBaseItem* text = h.label.AddBaseText(20000, 20000);
    h.Forget();
    // The point is taken from the text's own bounds, as its measured size is not known here. One
    // press both selects the text and starts its editing.
    h.Play({Press(text->BoundsRect().Left + 10, text->BoundsRect().Top + 10)});
    EXPECT_EQ(Selection(h), (std::vector{text}));
    EXPECT_EQ(h.label.Action(), eaEdText);
    EXPECT_EQ(h.Heard(ccTextEdit), 1);
    EXPECT_EQ(h.InspectorHeard(ccTextEdit), 1);
    EXPECT_TRUE(text->Options().Contains(TKZLayerOp::lopVisible)) << "shown again once the host has its editor";
    h.Forget();
    // Nothing lies at this point. The press ends the text editing as well, and a single selection
    // code is all the view hears.
    h.Play({Press(90000, 50000)});
    EXPECT_TRUE(Selection(h).empty());
    EXPECT_EQ(h.label.Action(), eaSelection);
    EXPECT_EQ(h.view.Codes, (std::vector<int>{static_cast<int>(ccSelection)}));
}

// The band spans (5000, 5000) to (40000, 30000) in three directions. It holds a, which ends at
// (20000, 15000), and cuts b, which runs from x 35000 to 55000. Drawn down to the right it takes
// what it encloses; drawn leftwards or upwards it also takes what it touches.
TEST(EditorSelect, BandsTakeItemsInsideOrLeftwardsEveryItemTheyTouch) {
    struct Case {
        const char* name;
        TKZVPto from, to;
        int selected;  // of the items a (inside the band) and b (crossing its edge)
    };
    const Case cases[] = {
        {"rightwards", {5000, 5000}, {40000, 30000}, 1},
        {"leftwards", {40000, 30000}, {5000, 5000}, 2},
        {"upwards", {5000, 30000}, {40000, 5000}, 2},
        {"no band", {5000, 5000}, {5000, 5000}, 1},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        TKZVBaseItem* a = Filled(h, 10000, 10000, 10000, 5000);
        TKZVBaseItem* b = Filled(h, 35000, 20000, 20000, 5000);
        h.Play({Press(c.from.bX, c.from.bY), Drag(c.to.bX, c.to.bY), Release(c.to.bX, c.to.bY)});
        // Equal ends mean that no band was drawn. That row expects an empty selection, and its
        // count serves to reach this branch.
        if (c.selected == 1 && c.from == c.to) {
            EXPECT_TRUE(Selection(h).empty()) << c.name;
            continue;
        }
        // A band lists the items from the top down, so b, added later, comes first. Clicks list
        // them in the order of the presses.
        const std::vector<TKZVBaseItem*> expected =
            c.selected == 1 ? std::vector{a} : std::vector{b, a};  // topmost first
        EXPECT_EQ(Selection(h), expected) << c.name;
        EXPECT_EQ(h.label.Action(), eaSelection) << c.name;
        EXPECT_EQ(h.label.EditorState(), edPickPoint) << c.name;
    }
}

TEST(EditorSelect, AReleaseWithoutABandSelectsNothing) {
    TEditorHost h;
    TKZVBaseItem* a = Filled(h, 10000, 10000);
    Filled(h, 40000, 10000);
    // No drag comes between the two, so the release draws no band, although the rectangle between
    // the points would touch the second item.
    h.Play({Press(11000, 11000), Release(60000, 60000)});
    EXPECT_EQ(Selection(h), (std::vector{a})) << "the press selected; the release adds nothing";
}

TEST(EditorSelect, ABandAroundOneTextStartsEditingIt) {
    TEditorHost h;
    TKZVBaseItem* text = h.label.AddBaseText(20000, 20000);
    // The band encloses the text as the one item on the label, and the result is the same as that
    // of a click on it.
    h.Play({Press(1000, 1000), Drag(90000, 55000), Release(90000, 55000)});
    EXPECT_EQ(Selection(h), (std::vector{text}));
    EXPECT_EQ(h.label.Action(), eaEdText);
}

TEST(EditorSelect, CtrlOnTheFirstSelectedItemMovesItsText) {
    TEditorHost h;
    TKZVBaseItem* a = Filled(h, 10000, 10000);
    TKZVBaseItem* b = Filled(h, 50000, 10000);
    h.label.AddToSelection(a);
    h.label.AddToSelection(b);
    // SearchSelected does more than look: a hit sets the action and the move kind. The miss on b
    // must therefore leave the action as it was.
    EXPECT_FALSE(h.editor.SearchSelected(51000, 11000, 300, Qt::ControlModifier)) << "not the first";
    EXPECT_EQ(h.label.Action(), eaSelection);
    EXPECT_TRUE(h.editor.SearchSelected(11000, 11000, 300, Qt::ControlModifier));
    EXPECT_EQ(h.label.Action(), eaMove);
    EXPECT_EQ(TEdActions::EdMoveType(), mtText);
    EXPECT_EQ(h.Heard(ccPointSelect), 1);
    EXPECT_EQ(h.editor.Select(), a);
}

TEST(EditorSelect, LinksOfTheSelectionAreTakenAlongAndRerouted) {
    TEditorHost h;
    TKZVBaseItem* from = h.label.AddBasePoint(10000, 10000);
    TKZVBaseItem* to = h.label.AddBasePoint(60000, 40000);
    TKZVBaseItem* link = h.label.AddBaseLink(from->InID(), to->InID(), 0, 0, TKZLinkType::ltDirLine);
    ASSERT_NE(link, nullptr);
    h.Play({Press(9600, 10400)});  // on the point, off the link that starts there
    EXPECT_EQ(Selection(h), (std::vector{from}));
    // The link is kept in a list of its own and marked selected, but it does not appear among the
    // selected items.
    EXPECT_EQ(h.label.LinksCount(), 1);
    EXPECT_EQ(link->State(), TKZVItemState::isSelected);
    const TKZVRect before = link->BoundsRect();
    // The offset is (5000, 10000), which takes the point from (10000, 10000) to (15000, 20000). It
    // is the left end of the link, so the left bound of the link has to change.
    h.Play({Press(9600, 10400), Drag(14600, 20400), Release(14600, 20400)});
    EXPECT_EQ(from->GetPoint(1), (TKZVPto{15000, 20000}));
    EXPECT_NE(link->BoundsRect().Left, before.Left) << "rerouted to the moved end";
    // Clearing the selection must also release the links taken along, or they would stay marked.
    h.Play({Press(90000, 55000)});
    EXPECT_EQ(link->State(), TKZVItemState::isNormal);
    EXPECT_EQ(h.label.LinksCount(), 0);
}

TEST(EditorSelect, ReferencesShowTheirHandlesAloneOrTogether) {
    struct Case {
        TKZVEdAction action;
        std::vector<TKZVPto> presses;
        std::vector<TKZVSelType> kinds;
    };
    const Case cases[] = {
        {eaTrim, {{20000, 10000}}, {stRefLine}},
        {eaEquidist,
         {{40000, 30000}},
         {stSizeRectNW, stSizeRectN, stSizeRectNE, stSizeRectW, stSizeRectE, stSizeRectSW, stSizeRectS, stSizeRectSE}},
        {eaEquidist, {{70000, 30000}}, {stCenter, stRadio}},
        {eaTrim, {{20000, 10000}, {70000, 30000}}, {stRefLine, stFixedPoint}},
        {eaTrim, {{20000, 10000}, {70000, 30000}, {20000, 10000}}, {stCenter, stRadio}},
    };
    // The presses hit the line at its middle, the rectangle at its centre and the circle at its
    // leftmost point, (70000, 30000). One reference shows its full handles, while two show one
    // mark each. Pressing the line again drops it, and the circle gets its centre and radius
    // handles back.
    for (const Case& c : cases) {
        TEditorHost h;
        h.Line(10000, 10000, 30000, 10000);
        h.label.AddBaseRectangle(30000, 20000, 20000, 20000);
        h.label.AddBaseCircle(75000, 30000, 5000);
        h.Play({Tool(c.action)});
        for (const TKZVPto& p : c.presses) h.Play({Press(p.bX, p.bY)});
        EXPECT_EQ(HandleKinds(h), c.kinds) << static_cast<int>(c.action) << " " << c.presses.size();
        for (TKZVBaseItem* item : Selection(h)) EXPECT_EQ(item->State(), TKZVItemState::isRef);
    }
}

TEST(EditorSelect, TrimExtendAndJoinPickNeitherRectanglesNorPolygons) {
    for (TKZVEdAction action : {eaTrim, eaExtend, eaJoin}) {
        TEditorHost h;
        h.label.AddBaseRectangle(30000, 20000, 20000, 20000);
        h.label.AddBasePolygon({60000, 10000, 90000, 10000, 75000, 40000});
        // The first press is on the rectangle's left side and the second on the polygon's top
        // side, so distance cannot be the reason that nothing is picked.
        h.Play({Tool(action), Press(30000, 30000), Press(75000, 10000)});
        EXPECT_TRUE(Selection(h).empty()) << static_cast<int>(action);
        // The tool still waits for its first reference, a state that the join names differently
        // from the other two.
        EXPECT_EQ(h.label.EditorState(), action == eaJoin ? edFirstRef : edPickRef);
    }
}
