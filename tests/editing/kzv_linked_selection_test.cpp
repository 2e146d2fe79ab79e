#include "items/kzv_base_arrowline.h"
#include "items/kzv_base_link.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Moves and inspector edits of a selection that holds flowchart nodes and
// the link between them.

using enum TKZLinkType;
using enum TKZVInsProp;

namespace {

class LinkedSelection : public TEditingTest {};

using TSelectionMove = std::function<void(TEditorHost&)>;

TSelectionMove Steps(std::vector<THostStep> aSteps) {
    return [=](TEditorHost& h) { h.Play(aSteps); };
}

// The label's own moves, in a bracket as a host makes them.
TSelectionMove LabelMove(std::function<bool(TKZorvek&)> aMove) {
    return [=](TEditorHost& h) {
        h.label.BeginUpdate(true);
        EXPECT_TRUE(aMove(h.label)) << "moved";
        h.label.EndUpdate();
    };
}

TKZVBaseLink& LinkOf(const TEditorHost& h) { return dynamic_cast<TKZVBaseLink&>(*h.Item(3)); }

// Each route point as its offsets from the first corners of both nodes.
TKZVPtoA RouteFromNodes(const TEditorHost& h) {
    TKZVPtoA offsets;
    for (const int32_t node : {1, 2}) {
        const TKZVPto corner = h.Item(node)->GetPoint(1);
        for (const TKZVPto& p : LinkOf(h).LinkPoints()) offsets.push_back({p.bX - corner.bX, p.bY - corner.bY});
    }
    return offsets;
}

const std::vector<int64_t> kLinkCorners{80000, 30000, 80000, 55000};

void SelectByBand(TEditorHost& h) {
    h.Play({Press(5000, 5000), Release(150000, 95000)});
    ASSERT_EQ(h.label.SelectionCount(), 3);
}

}  // namespace

// A polyline link's corners and an arc link's point are the link's own: the
// link moved with its nodes takes them along and keeps its shape.
TEST_F(LinkedSelection, ALinkThatKeepsItsRouteMovesWithItsNodesAndUndoesToBothFiles) {
    struct Case {
        const char* name;
        TKZLinkType type;
        std::vector<int64_t> route;  // none: routed from its ends
        TSelectionMove move;
    };
    const TSelectionMove drag =
        Steps({Press(40000, 30000), Drag(36000, 27000), Drag(30000, 24000), Release(30000, 24000)});
    const TSelectionMove key = Steps({Key(-1, 0)});
    const TSelectionMove label = LabelMove([](TKZorvek& l) { return l.MoveSelection(-5, 4, true); });
    const Case cases[] = {
        {"a polyline link dragged", ltPolyline, kLinkCorners, drag},
        {"a polyline link moved by an arrow key", ltPolyline, kLinkCorners, key},
        {"a polyline link moved by the label", ltPolyline, kLinkCorners, label},
        {"an arc link dragged", ltArc, {}, drag},
        {"an arc link moved by an arrow key", ltArc, {}, key},
        {"an arc link moved by the label", ltArc, {}, label},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        FillLinkedNodes(h.label, c.type, c.route);
        SelectByBand(h);
        h.Forget();
        const TKZVPto corner = h.Item(1)->GetPoint(1);
        const TKZVPtoA route = RouteFromNodes(h);
        const int64_t radius = LinkOf(h).Radio();
        ExpectOneStep(h.label, c.name, [&] {
            c.move(h);
            EXPECT_NE(h.Item(1)->GetPoint(1), corner) << "the nodes moved";
            EXPECT_EQ(RouteFromNodes(h), route) << "the route moved with them";
            EXPECT_EQ(LinkOf(h).Radio(), radius) << "the arc kept its circle";
        });
    }
}

// A link left out of the selection keeps its route: its ends alone move.
TEST_F(LinkedSelection, ALinkLeftOutOfAMovedSelectionKeepsItsRoute) {
    for (const TKZLinkType type : {ltPolyline, ltArc}) {
        TEditorHost h;
        FillLinkedNodes(h.label, type, type == ltPolyline ? kLinkCorners : std::vector<int64_t>{});
        h.Play({Press(30000, 30000), Press(120000, 70000, Qt::ShiftModifier)});
        ASSERT_EQ(h.label.SelectionCount(), 2);
        h.Forget();
        const TKZVPtoA route = LinkOf(h).LinkPoints();
        ExpectOneStep(h.label, type == ltPolyline ? "a polyline link" : "an arc link", [&] {
            h.Play({Press(40000, 30000), Drag(30000, 24000), Release(30000, 24000)});
            EXPECT_EQ(h.Item(1)->GetPoint(1), (TKZVPto{10000, 14000})) << "the nodes moved";
            EXPECT_EQ(LinkOf(h).LinkPoints(), route);
        });
    }
}

// The label's own moves record what they move, the links first, as the
// editor's moves do: one step whose undo and redo give back both files.
TEST_F(LinkedSelection, TheLabelsMovesOfASelectionThatHoldsALinkUndoAndRedoToBothFiles) {
    struct Case {
        const char* name;
        TSelectionMove move;
    };
    const Case cases[] = {
        {"left by MoveSelection", LabelMove([](TKZorvek& l) { return l.MoveSelection(-5, 0, true); })},
        {"down by MoveSelection", LabelMove([](TKZorvek& l) { return l.MoveSelection(0, 5, true); })},
        {"wider by MoveSize", LabelMove([](TKZorvek& l) { return l.MoveSize(5, TKZVMoveOpt::moRight, true); })},
        {"lower by MoveSize", LabelMove([](TKZorvek& l) { return l.MoveSize(-5, TKZVMoveOpt::moBottom, true); })},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        FillLinkedNodes(h.label);
        SelectByBand(h);
        h.Forget();
        const TKZVPto bend = LinkOf(h).GetLinkPoint(1);
        ExpectOneStep(h.label, c.name, [&] {
            c.move(h);
            EXPECT_NE(LinkOf(h).GetLinkPoint(1), bend) << "the link followed its ends";
        });
    }
}

// A host that selects by code gets the routes that clicks give: the label's
// own moves route the links of the selection however it was made.
TEST_F(LinkedSelection, TheLabelsMovesRouteTheLinksOfASelectionMadeByHostCode) {
    struct Selection {
        const char* name;
        std::vector<THostStep> clicks;
        std::vector<int32_t> items;
    };
    struct Move {
        const char* name;
        std::function<bool(TKZorvek&)> move;
    };
    const Selection selections[] = {
        {"both nodes and the link", {Press(5000, 5000), Release(150000, 95000)}, {1, 2, 3}},
        {"one node", {Press(30000, 30000), Release(30000, 30000)}, {1}},
    };
    const Move moves[] = {
        {"MoveSelection", [](TKZorvek& l) { return l.MoveSelection(-5, 4, true); }},
        {"MoveSize", [](TKZorvek& l) { return l.MoveSize(-8, TKZVMoveOpt::moBottom, true); }},
    };
    for (const TKZLinkType type : {ltStepLineTwoPto, ltArc})
        for (const Selection& s : selections)
            for (const Move& m : moves)
                for (const bool bracket : {true, false}) {
                    SCOPED_TRACE(std::string(type == ltArc ? "an arc link, " : "a step link, ") + s.name + ", " +
                                 m.name + (bracket ? ", in a bracket" : ", outside a bracket"));
                    TEditorHost clicked;
                    FillLinkedNodes(clicked.label, type);
                    clicked.Play(s.clicks);
                    ASSERT_EQ(clicked.label.SelectionCount(), static_cast<int32_t>(s.items.size()));
                    LabelMove(m.move)(clicked);
                    TEditorHost host;
                    FillLinkedNodes(host.label, type);
                    host.label.ClearSelection(false);
                    for (const int32_t item : s.items) host.label.AddToSelection(host.Item(item));
                    host.Forget();
                    ExpectOneStep(host.label, m.name, [&] {
                        if (bracket)
                            LabelMove(m.move)(host);
                        else
                            EXPECT_TRUE(m.move(host.label));
                        EXPECT_EQ(Record(LinkOf(host)), Record(LinkOf(clicked))) << "routed as after clicks";
                    });
                }
}

// Links are routed from their nodes: an arrangement of a selection that holds
// one leaves it out of its reference and its moves, and it follows its ends,
// as when it is left out of the selection.
TEST_F(LinkedSelection, AnArrangementOfNodesWithTheirLinkLeavesTheLinkToItsNodes) {
    struct Arrangement {
        const char* name;
        std::function<void(TKZVEditor&)> arrange;
    };
    const Arrangement arrangements[] = {
        {"align top", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaTop); }},
        {"align left", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaLeft); }},
        {"align bottom", [](TKZVEditor& e) { e.AlignObjects(TKZVObjectAlign::oaBottom); }},
        {"same width", [](TKZVEditor& e) { e.SameWidth(); }},
    };
    struct Route {
        TKZLinkType type;
        std::vector<int64_t> route;
    };
    const Route routes[] = {{ltArc, {}}, {ltPolyline, kLinkCorners}, {ltStepLineTwoPto, {}}};
    // The second node 5 mm wider, so that the first takes its width.
    const auto fill = [](TEditorHost& h, const Route& r) {
        FillLinkedNodes(h.label, r.type, r.route);
        h.Item(2)->MoveSize(TKZVMoveOpt::moRight, true, 5000, 0, -1, -1);
        h.Item(3)->CalcSize(2);
    };
    for (const Route& r : routes)
        for (const Arrangement& a : arrangements) {
            SCOPED_TRACE(std::string(a.name) + ", link type " + std::to_string(static_cast<int>(r.type)));
            TEditorHost nodes;
            fill(nodes, r);
            nodes.Play({Press(120000, 70000), Press(30000, 30000, Qt::ShiftModifier)});
            ASSERT_EQ(nodes.label.SelectionCount(), 2);
            a.arrange(nodes.editor);
            TEditorHost h;
            fill(h, r);
            SelectByBand(h);
            ASSERT_EQ(h.label.GetSelection(1), h.Item(3)) << "the link selected first";
            h.Forget();
            ExpectOneStep(h.label, a.name, [&] {
                a.arrange(h.editor);
                EXPECT_EQ(Parting(h.label, Files(nodes.label)), "") << "as with the nodes alone";
            });
        }
}

// An edit that leaves every item as it was leaves the history as it was too.
TEST_F(LinkedSelection, AnInspectorEditThatChangesNothingRecordsNoStep) {
    struct Case {
        const char* name;
        TKZVInsProp prop;
        TKZVInsTypeBase type;
        int32_t pos;
        const char* value;
    };
    const Case cases[] = {
        {"the layer they are on", ipList, TKZVInsTypeBase::iyLayer, 1, R"({"int":0})"},
        {"a code none of them holds", ipMemo, TKZVInsTypeBase::iyMemo, 3, R"({"txt":"X"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorHost h;
        FillLinkedNodes(h.label);
        SelectByBand(h);
        h.Play({Key(1, 0), Key(1, 0)});
        h.label.Undo();  // a step to undo and one to redo
        const TLabelFiles before = Files(h.label);
        const int32_t commands = h.label.UndoCount();
        int events = 0;
        h.label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
        EditCell(h.label, c.prop, 1, static_cast<int32_t>(c.type), c.pos, c.value);
        EXPECT_EQ(Parting(h.label, before), "");
        EXPECT_EQ(h.label.UndoCount(), commands) << "no step";
        EXPECT_FALSE(h.label.IsRedoEmpty()) << "the redo kept";
        EXPECT_EQ(events, 0) << "no undo event";
    }
}

// The first node and then its link, at its first route point, selected by
// clicks. A change of the display unit measures the arrow captions again and
// leaves Update set: the undo after it routes the link as soon as its record
// is back, so the record must come back after the node.
TEST_F(LinkedSelection, AnInspectorEditOfANodeWithItsLinkUndoesToTheLinksRouteAfterAUnitChange) {
    for (const TKZLinkType type : {ltStepLineTwoPto, ltArc}) {
        SCOPED_TRACE(static_cast<int>(type));
        TEditorHost h;
        FillLinkedNodes(h.label, type);
        h.label.BeginUpdate(true);
        dynamic_cast<TKZVBaseArrowLine&>(*h.label.AddBaseArrowLine(10000, 95000, 60000, 95000)).SetTextMeasure(true);
        h.label.EndUpdate();
        const TKZVPto bend = LinkOf(h).GetLinkPoint(1);
        h.Play({Press(30000, 30000), Press(bend.bX, bend.bY, Qt::ShiftModifier)});
        ASSERT_EQ(h.label.SelectionCount(), 2);
        ASSERT_EQ(h.label.GetSelection(2), h.Item(3));
        h.Forget();
        const std::string link = Record(LinkOf(h));
        const TLabelFiles before = Files(h.label);
        EditCell(h.label, ipFloat, 1, static_cast<int32_t>(TKZVInsTypeBase::iyTwoPoint), 2, R"({"ext":32.4})");
        ASSERT_NE(Record(LinkOf(h)), link) << "the link followed its node";
        const TLabelFiles after = Files(h.label);
        h.label.SetUnits(TKZVUnits::unCM);
        h.label.SetUnits(TKZVUnits::unMM);
        ASSERT_TRUE(h.label.Update());
        h.label.Undo();
        EXPECT_EQ(Record(LinkOf(h)), link) << "its route and its arc";
        EXPECT_EQ(Parting(h.label, before), "") << "undo";
        h.label.Redo();
        EXPECT_EQ(Parting(h.label, after), "") << "redo";
    }
}

// A node moved by its own MoveSize, as host code moves it, routes the links
// bound to it as the label's move of that node does, in the same step: the
// file saved reopens as it was written, and undo and redo give both back.
TEST_F(LinkedSelection, ANodesOwnMoveRoutesItsLinksAsTheLabelsMoveDoesInOneStep) {
    struct Case {
        const char* name;
        TKZLinkType type;
        std::vector<int64_t> route;
        int32_t node;
        bool selected, bracket;
    };
    const Case cases[] = {
        {"a step link's first node", ltStepLineTwoPto, {}, 1, false, false},
        {"a step link's second node, selected", ltStepLineTwoPto, {}, 2, true, false},
        {"a step link's first node, in a bracket", ltStepLineTwoPto, {}, 1, false, true},
        {"a straight link's second node", ltDirLine, {}, 2, false, false},
        {"an arc link's first node", ltArc, {}, 1, false, false},
        {"a polyline link's second node", ltPolyline, kLinkCorners, 2, false, false},
    };
    for (const Case& c : cases) {
        TEditorHost moved;
        FillLinkedNodes(moved.label, c.type, c.route);
        SelectItems(moved.label, {moved.Item(c.node)});
        ASSERT_TRUE(moved.label.MoveSelection(5, -4, true)) << c.name;
        TEditorHost h;
        FillLinkedNodes(h.label, c.type, c.route);
        h.label.ClearSelection(false);
        if (c.selected) SelectItems(h.label, {h.Item(c.node)});
        h.Forget();
        ExpectOneStep(h.label, c.name, [&] {
            if (c.bracket) h.label.BeginUpdate(true);
            h.Item(c.node)->MoveSize(TKZVMoveOpt::moAll, true, 5000, -4000, 0, 0);
            if (c.bracket) h.label.EndUpdate();
            EXPECT_EQ(Parting(h.label, Files(moved.label)), "") << "as by the label's move";
        });
    }
}

// A step or straight link is routed from its nodes: selected alone, a move
// of the selection leaves it, its file, the history and Modified as they were.
TEST_F(LinkedSelection, ALinkRoutedFromItsNodesMovedAloneChangesAndRecordsNothing) {
    struct Move {
        const char* name;
        std::function<void(TEditorHost&, const TKZVPto&)> move;  // from a point on the link
    };
    const Move moves[] = {
        {"the label's MoveSelection",
         [](TEditorHost& h, const TKZVPto&) { EXPECT_FALSE(h.label.MoveSelection(-5, -4, true)); }},
        {"an arrow key", [](TEditorHost& h, const TKZVPto&) { h.Play({Key(-1, 0)}); }},
        {"an arrow key on a grid", [](TEditorHost& h, const TKZVPto&) { h.Play({Key(0, -1, 2000, 2000)}); }},
        {"a drag",
         [](TEditorHost& h, const TKZVPto& p) {
             h.Play({Press(p.bX, p.bY), Drag(p.bX - 3000, p.bY - 2000), Drag(p.bX - 6000, p.bY - 4000),
                     Release(p.bX - 6000, p.bY - 4000)});
         }},
    };
    for (const TKZLinkType type : {ltStepLineTwoPto, ltDirLine})
        for (const Move& m : moves) {
            SCOPED_TRACE(std::string(type == ltDirLine ? "a straight link, " : "a step link, ") + m.name);
            TEditorHost h;
            FillLinkedNodes(h.label, type);
            // The bend of the step link, the middle of the straight one.
            const TKZVPto on = type == ltDirLine ? TKZVPto{80000, 50000} : LinkOf(h).GetLinkPoint(1);
            h.Play({Press(on.bX, on.bY), Release(on.bX, on.bY)});
            ASSERT_EQ(h.label.SelectionCount(), 1);
            ASSERT_EQ(h.label.GetSelection(1), h.Item(3));
            h.Forget();
            const TLabelFiles before = Files(h.label);
            const bool modified = h.label.Modified();
            int events = 0;
            h.label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
            m.move(h, on);
            EXPECT_EQ(Parting(h.label, before), "");
            EXPECT_TRUE(h.label.IsUndoEmpty()) << "no step";
            EXPECT_EQ(h.label.Modified(), modified);
            EXPECT_EQ(events, 0) << "no undo event";
        }
}

// Host code's move of a whole item that moves no point, by nothing or onto
// the grid line it lies on at the edge, changes no byte and records nothing,
// with the button up or down: the redo list and Modified stay as they were,
// and a redo while the button is down puts the drag back and redoes.
TEST_F(LinkedSelection, AHostMoveThatMovesNoPointRecordsNothing) {
    struct Case {
        const char* name;
        TKZLinkType type;
        std::vector<int64_t> route;
        int32_t item;  // 4: a rectangle on the top edge
        int64_t dy, grid;
    };
    const Case cases[] = {
        {"a polyline link by nothing", ltPolyline, kLinkCorners, 3, 0, 0},
        {"a polyline link by nothing on a grid", ltPolyline, kLinkCorners, 3, 0, 5000},
        {"an arc link by nothing", ltArc, {}, 3, 0, 0},
        {"a step link by nothing", ltStepLineTwoPto, {}, 3, 0, 0},
        {"a node with its polyline link by nothing", ltPolyline, kLinkCorners, 1, 0, 0},
        {"a rectangle on the top edge up onto the grid line it lies on", ltStepLineTwoPto, {}, 4, -2000, 5000},
    };
    for (const Case& c : cases)
        for (const bool down : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (down ? ", the button down" : ""));
            TEditorHost h;
            FillLinkedNodes(h.label, c.type, c.route);
            h.label.BeginUpdate(true);
            h.label.AddBaseRectangle(10000, 0, 5000, 5000);
            h.label.EndUpdate();
            ASSERT_EQ(h.Item(4)->BoundsRect().Top, 0) << "the rectangle lies on the top edge";
            h.Forget();
            // A step to redo, and the file its redo gives.
            h.Item(4)->SetColor(0xFF0000FF);
            const TLabelFiles redone = Files(h.label);
            h.label.Undo();
            h.label.ClearModified();
            ASSERT_FALSE(h.label.IsRedoEmpty()) << "a step to redo";
            const TKZVPto at = MiddleOf(*h.Item(2));
            SelectItems(h.label, {h.Item(2)});
            if (down) {
                h.Play({Press(at.bX, at.bY), Drag(at.bX + 2000, at.bY), Drag(at.bX + 4000, at.bY)});
                ASSERT_TRUE(h.label.UndoGroupOpen()) << "the button is down";
                ASSERT_FALSE(h.label.IsUndoEmpty()) << "the drag has moved";
            }
            const TLabelFiles before = Files(h.label);
            const int32_t steps = h.label.UndoCount();
            const TKZVCmd* top = h.label.UndoTop();
            h.Item(c.item)->MoveSize(TKZVMoveOpt::moAll, true, 0, c.dy, c.grid, c.grid);
            EXPECT_EQ(Parting(h.label, before), "") << "no byte changed";
            EXPECT_EQ(h.label.UndoCount(), steps) << "no step";
            EXPECT_EQ(h.label.UndoTop(), top);
            EXPECT_FALSE(h.label.Modified());
            if (!down) {
                EXPECT_FALSE(h.label.IsRedoEmpty()) << "the redo list kept";
                continue;
            }
            h.label.Redo();
            EXPECT_EQ(Parting(h.label, redone), "") << "the drag put back and the step redone";
            h.Play({Release(at.bX + 4000, at.bY)});
        }
}

// A move of the selection routes a link between two of its nodes once, after
// both have moved, and the route is the one the nodes give where they stop: a
// link of the tests counts its routes beside the chart's own link.
TEST_F(LinkedSelection, AMoveOfTheSelectionRoutesALinkBetweenTwoMovedNodesOnce) {
    struct Move {
        const char* name;
        std::function<void(TEditorHost&, const TKZVPto&)> move;  // from a point on the first node
    };
    const Move moves[] = {
        {"the label's MoveSelection", [](TEditorHost& h, const TKZVPto&) { h.label.MoveSelection(-5, 4, true); }},
        {"an arrow key", [](TEditorHost& h, const TKZVPto&) { h.Play({Key(-1, 0)}); }},
        {"an arrow key on a grid", [](TEditorHost& h, const TKZVPto&) { h.Play({Key(0, 1, 2000, 2000)}); }},
        {"a pointer move of a drag",
         [](TEditorHost& h, const TKZVPto& p) {
             h.Play({Press(p.bX, p.bY), Drag(p.bX - 3000, p.bY + 2000)});
         }},
        {"a pointer move of a drag on a grid",
         [](TEditorHost& h, const TKZVPto& p) {
             h.Play({Press(p.bX, p.bY), Drag(p.bX - 3300, p.bY + 2100, p.bX - 3000, p.bY + 2000)});
         }},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.name);
        TEditorHost h;
        FillLinkedNodes(h.label);
        TTestLink& counted = *h.label.NewItem<TTestLink>(ltStepLineTwoPto);
        counted.SetFromID(h.Item(1)->InID());
        counted.SetToID(h.Item(2)->InID());
        SelectItems(h.label, {h.Item(1), h.Item(2)});
        h.Forget();
        counted.CalcSizeCalls = 0;
        m.move(h, {30000, 30000});
        EXPECT_EQ(counted.CalcSizeCalls, 1) << "routed once";
        ASSERT_NE(h.Item(1)->GetPoint(1), (TKZVPto{20000, 20000})) << "moved";
        TEditorHost built;
        built.label.Measure().SetLabelSizeMM(160, 100);
        built.label.BeginUpdate(true);
        for (const int32_t node : {1, 2}) {
            const TKZVPto a = h.Item(node)->GetPoint(1), b = h.Item(node)->GetPoint(2);
            built.label.AddBaseFlow(a.bX, a.bY, b.bX - a.bX, b.bY - a.bY, TKZVFlowType::ftProcess);
        }
        built.label.AddBaseLink(built.Item(1)->InID(), built.Item(2)->InID(), 7, 15, ltStepLineTwoPto);
        built.label.EndUpdate();
        EXPECT_EQ(Record(LinkOf(h)), Record(LinkOf(built))) << "as routed where the nodes stop";
    }
}
