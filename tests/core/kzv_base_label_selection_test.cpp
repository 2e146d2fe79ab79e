/*
 * Exercises selection and what acts on it: the handles, moving, sizing, stacking order, layers,
 * fitting, SVG output, unselecting and pasting. The tests build small labels with Rect or
 * SizedRect, select items, call one operation and compare points, order or undo history. A
 * TTestObserver attached to the label records change codes, which shows whether an operation that
 * does nothing also stays silent. Item coordinates are integers, 1000 to the millimetre, while
 * moves and sizes are passed in millimetres.
 */
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "tests/core/svg_xml.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

namespace {

using enum TKZVSelType;

std::vector<TKZVSelType> Types(const TKZVBaseLabel& aLabel) {
    std::vector<TKZVSelType> types;
    // Handles are numbered from 1 to SelPointCount.
    for (int32_t i = 1; i <= aLabel.SelPointCount(); ++i) types.push_back(aLabel.GetSelPoint(i).SelType);
    return types;
}

TTestRect& Rect(TTestLabel& aLabel, int64_t x, int64_t y) {
    TTestRect& r = *aLabel.NewItem<TTestRect>();
    // Always 10 mm wide and 4 mm high; x and y give the top left corner.
    SetPoints(r, {{x, y}, {x + 10000, y + 4000}});
    return r;
}

// An item that writes one SVG line and one definition.
class TSvgItem : public TTestItem {
public:
    TSvgItem(TKZVBaseLabel& aOwner, const QString& aName) : TTestItem(aOwner, TKZVItemType::itLine), fName(aName) {}
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG, float, bool attrID) override {
        // The ID text brings its own spaces, which is why the expected tags further down have one
        // before the slash.
        svg.append(QStringLiteral("<line%1/>").arg(SvgID(attrID)));
        defs.append(QStringLiteral("<marker id=\"%1\"/>").arg(fName));
    }

private:
    QString fName;
};

}  // namespace

TEST(LabelSelection, HandleTablePerItemKind) {
    struct Case {
        const char* name;
        std::function<void(TTestLabel&)> build;
        std::vector<TKZVSelType> types;
    };
    auto select = [](TTestLabel& l, TKZVBaseItem& i) { l.AddToSelection(&i); };
    // A single item gets handles that can be dragged; with several selected they become fixed
    // marks. Two rectangles show four corners each, hence 8, and a circle beside a rectangle shows
    // 1 + 4.
    const Case cases[] = {
        {"one rectangle",
         [&](TTestLabel& l) { select(l, Rect(l, 0, 0)); },
         {stSizeRectNW, stSizeRectN, stSizeRectNE, stSizeRectW, stSizeRectE, stSizeRectSW, stSizeRectS, stSizeRectSE,
          stRect}},
        {"two rectangles",
         [&](TTestLabel& l) {
             select(l, Rect(l, 0, 0));
             select(l, Rect(l, 20000, 0));
         },
         std::vector<TKZVSelType>(8, stFixedRect)},
        {"bezier of seven points",
         [&](TTestLabel& l) {
             auto& b = *l.NewItem<TTestItem>(TKZVItemType::itBezier);
             // In a curve of seven points, points 1, 4 and 7 lie on the curve and the pairs
             // between them are control points.
             b.SetPointCount(7);
             select(l, b);
         },
         {stBezier, stBezierCtrl, stBezierCtrl, stBezier, stBezierCtrl, stBezierCtrl, stBezier}},
        {"line",
         [&](TTestLabel& l) { select(l, *l.NewItem<TTestItem>(TKZVItemType::itLine)); },
         {stSizePoint, stSizePoint}},
        {"point beside a line",
         [&](TTestLabel& l) {
             select(l, *l.NewItem<TTestPoint>());
             select(l, *l.NewItem<TTestItem>(TKZVItemType::itLine));
         },
         {stFixedPoint, stFixedPoint, stFixedPoint}},
        {"ellipse",
         [&](TTestLabel& l) { select(l, *l.NewItem<TTestRect>(false, TKZVItemType::itEllipse)); },
         {stCenter, stRadioX, stRadioY}},
        {"circle beside a rectangle",
         [&](TTestLabel& l) {
             select(l, *l.NewItem<TTestRect>(false, TKZVItemType::itCircle));
             select(l, Rect(l, 0, 0));
         },
         {stFixedPoint, stFixedRect, stFixedRect, stFixedRect, stFixedRect}},
        {"barcode",
         [&](TTestLabel& l) { select(l, *l.NewItem<TTestItem>(TKZVItemType::itBarcode)); },
         {stRect, stAlign}},
        {"polyline link",
         [&](TTestLabel& l) {
             auto& link = *l.NewItem<TTestLink>(TKZLinkType::ltPolyline);
             link.SetPointCount(3);
             select(l, link);
         },
         {stPolyPoint, stPolyPoint, stPolyPoint}},
        {"straight link", [&](TTestLabel& l) { select(l, *l.NewItem<TTestLink>()); }, {}},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        c.build(label);
        // The handle list is built here from the current selection, so it has to follow the
        // selecting and precede the comparison.
        label.UpdateSelPoints();
        EXPECT_EQ(Types(label), c.types) << c.name;
    }
}

TEST(LabelSelection, RectangleHandlesSitOnTheBoundsInTheDisplayUnit) {
    TTestLabel label;
    label.SetSelection(&Rect(label, 1000, 2000), TKZVItemState::isSelected);
    // Handle 8 is the south-east corner: 1000 + 10000 and 2000 + 4000, given as 11 and 6 mm.
    // Handle 9 is the whole rectangle.
    const TKZSelectionValue se = label.GetSelPoint(8);
    EXPECT_FLOAT_EQ(se.X1, 11.0f);
    EXPECT_FLOAT_EQ(se.Y1, 6.0f);
    const TKZSelectionValue rect = label.GetSelPoint(9);
    EXPECT_FLOAT_EQ(rect.X2, 11.0f);
    // Numbers outside 1 to 9 do not raise; they give an empty value with type stNone and no item.
    EXPECT_EQ(label.GetSelPoint(10).SelType, stNone);
    EXPECT_EQ(label.GetSelPoint(0).Item, nullptr);
}

TEST(LabelSelection, SelectingNothingChangesNothing) {
    TTestLabel label;
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    label.SetSelection(nullptr, TKZVItemState::isSelected);
    EXPECT_TRUE(editor.Codes.empty());
    // A move by zero returns false and sends no code, like selecting a null item.
    EXPECT_FALSE(label.MoveSelection(0, 0, false));
    EXPECT_TRUE(editor.Codes.empty());
}

TEST(LabelSelection, SearchByIDTextIgnoresCaseAndSelectsOne) {
    TTestLabel label;
    TTestRect& r = Rect(label, 0, 0);
    r.SetID(QStringLiteral("Price"));
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    EXPECT_EQ(label.SearchItem(QStringLiteral("PRICE"), true), &r);
    EXPECT_EQ(editor.Codes, std::vector<int>{static_cast<int>(TKZVChangeCode::ccSelectOne)});
    EXPECT_TRUE(label.IsInSelection(r.InID()));
    // An internal ID that no item has gives null, even with the request to select.
    EXPECT_EQ(label.SearchItem(99, true), nullptr);
}

TEST(LabelSelection, ZOrderMovesTheFirstSelectedItem) {
    TTestLabel label;
    TTestRect& a = Rect(label, 0, 0);
    TTestRect& b = Rect(label, 0, 0);
    TTestRect& c = Rect(label, 0, 0);
    label.AddToSelection(&b);
    label.BringToFront();
    // The order goes from a, b, c to a, c, b, and with SendToBack to b, a, c. The other items keep
    // their order among themselves.
    EXPECT_EQ(label.GetItem(3), &b);
    label.SendToBack();
    EXPECT_EQ(label.GetItem(1), &b);
    EXPECT_EQ(label.GetItem(2), &a);
    EXPECT_EQ(label.GetItem(3), &c);
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    label.SendToBack();  // already first: no bracket
    EXPECT_TRUE(editor.Codes.empty());
}

TEST(LabelSelection, LayerSortKeepsTheOrderWithinALayer) {
    TTestLabel label;
    TKZVLayer& second = label.AddLayer();
    std::vector<TKZVBaseItem*> items;
    for (int i = 0; i < 6; ++i) {
        TTestRect& r = Rect(label, 0, 0);
        // Items 0, 2 and 4 go to the second layer; 1, 3 and 5 stay on the first.
        if (i % 2 == 0) r.SetLayer(&second);
        items.push_back(&r);
    }
    label.SetLayerZOrder(true);
    // First layer before second, and within each layer the order of creation. A sort that is not
    // stable could mix items of equal layer.
    const std::vector<TKZVBaseItem*> expected{items[1], items[3], items[5], items[0], items[2], items[4]};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(label.GetItem(i + 1), expected[static_cast<size_t>(i)]);
}

TEST(LabelSelection, MoveSizeWithoutResizableItemsReturnsFalse) {
    TTestLabel label;
    // A line can be selected but has no size to change, so the call finds nothing to do.
    label.AddToSelection(label.NewItem<TTestItem>(TKZVItemType::itLine));
    EXPECT_FALSE(label.MoveSize(1.0f, TKZVMoveOpt::moRight, false));
}

namespace {

// A size change of a rectangle from p1 to p2 on a 100 x 60 mm label, by a
// key with a value in mm; point 2 is where it ends.
struct TSideCase {
    const char* name;
    TKZVMoveOpt side;
    float value;
    TKZVPto p1, p2;
    // Where point 2 is expected after the call; equal to p2 when the call must do nothing.
    TKZVPto sized;
};

// The rectangle of the case selected alone, with no history.
TTestRect& SizedRect(TTestLabel& aLabel, const TSideCase& c) {
    // Set before the size change, because the bounds are checked against this page: 100000 by
    // 60000 in item units.
    aLabel.Measure().SetLabelSizeMM(100, 60);
    TTestRect& r = *aLabel.NewItem<TTestRect>();
    SetPoints(r, {{c.p1.bX, c.p1.bY}, {c.p2.bX, c.p2.bY}});
    aLabel.AddToSelection(&r);
    // Adding the item left a command in the history. With it cleared, whatever is there after
    // MoveSize comes from MoveSize.
    aLabel.Clear({TKZVClear::cleUndoRedo}, false);
    return r;
}

}  // namespace

// A size change moves point 2 alone, the left and top keys backwards: the
// bounds check tests that side in the way it moves, whatever the other touches.
TEST(LabelSelection, ASizeChangeStopsTheSideItMovesAtTheLabelsEdge) {
    using enum TKZVMoveOpt;
    // Right and bottom add the value, left and top subtract it: the left key with 5 takes 100000
    // to 95000, with -8 it takes 95000 to 103000, which is cut to 100000. A width reduced by 50 mm
    // takes 40000 to -10000, cut to 0. Point 1 often lies on an edge here, and that must not stop
    // point 2.
    const TSideCase cases[] = {
        {"narrower at the left edge", moRight, -10, {0, 10000}, {40000, 30000}, {30000, 30000}},
        {"shorter at the top edge", moBottom, -5, {10000, 0}, {40000, 20000}, {40000, 15000}},
        {"wider up to the right edge", moRight, 20, {50000, 10000}, {90000, 30000}, {100000, 30000}},
        {"narrower through the left edge", moRight, -50, {10000, 10000}, {40000, 30000}, {0, 30000}},
        {"the left key at the right edge", moLeft, 5, {60000, 10000}, {100000, 30000}, {95000, 30000}},
        {"the left key past the right edge", moLeft, -8, {60000, 10000}, {95000, 30000}, {100000, 30000}},
        {"the top key at the left and top edges", moTop, 5, {0, 0}, {40000, 20000}, {40000, 15000}},
        {"the top key past the bottom edge", moTop, -8, {10000, 20000}, {40000, 57000}, {40000, 60000}},
    };
    for (const TSideCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel label;
        TTestRect& r = SizedRect(label, c);
        EXPECT_TRUE(label.MoveSize(c.value, c.side, true));
        EXPECT_EQ(r.GetPoint(1), c.p1);
        EXPECT_EQ(r.GetPoint(2), c.sized);
        // One undo has to bring point 2 back, also where the change was cut at an edge.
        label.Undo();
        EXPECT_EQ(r.GetPoint(2), c.p2) << "undone";
    }
}

// Point 2 already past an edge of the label goes no further out, by each
// key in the way that moves it out, and is not pulled back in either: the
// call changes and records nothing. Moved in, it goes as far as asked.
TEST(LabelSelection, ASizeChangeOutwardOfASidePastTheEdgeRecordsNothing) {
    using enum TKZVMoveOpt;
    // In the last four cases point 2 moves towards the page. The step is applied in full even if
    // it ends outside: 105000 - 3000 = 102000 is not cut to 100000, and -5000 + 3000 stays at
    // -2000.
    const TSideCase cases[] = {
        {"the right key past the right edge", moRight, 5, {60000, 10000}, {105000, 30000}, {105000, 30000}},
        {"the left key past the right edge", moLeft, -5, {60000, 10000}, {105000, 30000}, {105000, 30000}},
        {"the bottom key past the bottom edge", moBottom, 5, {10000, 20000}, {40000, 65000}, {40000, 65000}},
        {"the top key past the bottom edge", moTop, -5, {10000, 20000}, {40000, 65000}, {40000, 65000}},
        {"the right key past the left edge", moRight, -5, {-40000, 10000}, {-5000, 30000}, {-5000, 30000}},
        {"the left key past the left edge", moLeft, 5, {-40000, 10000}, {-5000, 30000}, {-5000, 30000}},
        {"the bottom key past the top edge", moBottom, -5, {10000, -30000}, {40000, -5000}, {40000, -5000}},
        {"the top key past the top edge", moTop, 5, {10000, -30000}, {40000, -5000}, {40000, -5000}},
        {"the right key in from past the right edge", moRight, -3, {60000, 10000}, {105000, 30000}, {102000, 30000}},
        {"the left key in from past the right edge", moLeft, 8, {60000, 10000}, {105000, 30000}, {97000, 30000}},
        {"the top key in from past the bottom edge", moTop, 3, {10000, 20000}, {40000, 65000}, {40000, 62000}},
        {"the bottom key in from past the top edge", moBottom, 3, {10000, -30000}, {40000, -5000}, {40000, -2000}},
    };
    for (const TSideCase& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel label;
        TTestRect& r = SizedRect(label, c);
        // The expected point decides the rest: if it equals p2, the call must return false and
        // leave the history empty.
        const bool moves = c.sized != c.p2;
        EXPECT_EQ(label.MoveSize(c.value, c.side, true), moves);
        EXPECT_EQ(label.IsUndoEmpty(), !moves);
        EXPECT_EQ(r.GetPoint(1), c.p1);
        EXPECT_EQ(r.GetPoint(2), c.sized);
    }
}

// Only the four sides are sized: another option changes and records nothing.
TEST(LabelSelection, ASizeChangeByAnOptionThatMovesNoSideRecordsNothing) {
    using enum TKZVMoveOpt;
    for (const TKZVMoveOpt option : {moAll, moTopLeft, moTopRight, moBotLeft, moBotRight}) {
        SCOPED_TRACE(static_cast<int>(option));
        TTestLabel label;
        label.Measure().SetLabelSizeMM(100, 60);
        TTestRect& r = Rect(label, 10000, 10000);
        label.AddToSelection(&r);
        // The history is not cleared here and holds the commands of the setup, so the count before
        // the call is the reference.
        const int32_t commands = label.UndoCount();
        EXPECT_FALSE(label.MoveSize(5, option, true));
        EXPECT_EQ(label.UndoCount(), commands);
        EXPECT_EQ(r.GetPoint(1), (TKZVPto{10000, 10000}));
        EXPECT_EQ(r.GetPoint(2), (TKZVPto{20000, 14000}));
    }
}

TEST(LabelSelection, MovingTheSelectionMovesEverySelectedItem) {
    TTestLabel label;
    TTestRect& a = Rect(label, 0, 0);
    TTestRect& b = Rect(label, 5000, 0);
    label.AddToSelection(&a);
    label.AddToSelection(&b);
    // Values are in millimetres, so each point moves by 1000 and 2000. The x is read from one item
    // and the y from the other, which shows that both were moved.
    EXPECT_TRUE(label.MoveSelection(1.0f, 2.0f, false));
    EXPECT_EQ(a.GetPoint(1).bX, 1000);
    EXPECT_EQ(b.GetPoint(1).bY, 2000);
}

TEST(LabelSelection, DeletingLayersKeepsTheBaseAndRehomesItems) {
    TTestLabel label;
    TKZVLayer& second = label.AddLayer();
    TTestRect& r = Rect(label, 0, 0);
    r.SetLayer(&second);
    label.SetActiveLayer(2);
    // The first layer cannot be deleted, as items of other deleted layers are moved to it.
    EXPECT_FALSE(label.DeleteLayer(1));
    EXPECT_TRUE(label.DeleteLayer(2));
    // The deleted layer was the active one, so the active layer has to change with it. The index
    // returned is 0, although layers are addressed from 1.
    EXPECT_EQ(label.ActiveLayerIndex(), 0);
    EXPECT_EQ(r.Layer(), label.GetLayer(1));
}

TEST(LabelSelection, CheckFitKeepsTheMinimumAtZero) {
    TTestLabel label;
    SetPoints(*label.NewItem<TTestRect>(), {{-3000, 2000}, {8000, 9000}});
    TTestRect& hidden = Rect(label, 50000, 50000);
    // With lopVisible as the only option, this rectangle is left out of the bounds; counted, it
    // would raise the maximum x to 60050.
    hidden.SetOptions({TKZLayerOp::lopVisible});
    // Starting from the opposite extremes lets the first item's bounds replace all four values.
    int64_t minX = INT64_MAX, maxX = INT64_MIN, minY = INT64_MAX, maxY = INT64_MIN;
    label.CheckFit(minX, maxX, minY, maxY);
    // the bounds take half the 0.1 mm pen on every side
    EXPECT_EQ(minX, 0);
    // 8000 plus half the pen, 50. On the left the same sum gives -3050, which is raised to 0,
    // while the top stays at 2000 - 50 because it is above zero.
    EXPECT_EQ(maxX, 8050);
    EXPECT_EQ(minY, 1950);
    EXPECT_EQ(maxY, 9050);
}

TEST(LabelSelection, SvgPageSizeIsInMillimetresWhateverTheDisplayUnit) {
    TTestLabel label;
    label.SetUnits(TKZVUnits::unINCH);
    label.Measure().SetPaperWidth(8.25f);
    label.Measure().SetPaperHeight(11.5f);
    const QString svg = label.SVG(TKZVExportSVG::svCurrentUnit, 1, false);
    EXPECT_TRUE(IsWellFormedXml(svg));
    // 8.25 inches are 209.55 mm and 11.5 inches 292.1 mm. The size attributes carry one decimal
    // and the viewBox two, so the width reads 209.6 in one and 209.55 in the other.
    EXPECT_TRUE(svg.startsWith(QStringLiteral(R"(<svg width="209.6mm" height="292.1mm" viewBox="0 0 209.55 292.10" )")))
        << svg.toStdString();
}

TEST(LabelSelection, SvgOfTheLabelIsTheExportableItemsThenTheirDefinitions) {
    TTestLabel label;
    label.Measure().SetPaperWidth(100);
    label.Measure().SetPaperHeight(50);
    const QString empty = label.SVG(TKZVExportSVG::svCurrentUnit, 1, false);
    // Just the opening and the closing tag, each ending in a line break: a label without items
    // writes no defs element.
    EXPECT_EQ(empty.count(QLatin1Char('\n')), 2);
    EXPECT_TRUE(empty.endsWith(QStringLiteral("</svg>\n")));

    label.NewItem<TSvgItem>(QStringLiteral("a"))->SetID(QStringLiteral("First line"));
    // Has no ID of its own and is written as Line002, from its kind and its number.
    label.NewItem<TSvgItem>(QStringLiteral("b"));
    TSvgItem& hidden = *label.NewItem<TSvgItem>(QStringLiteral("c"));
    // These options keep the item out of the export, so neither its line nor its marker c may
    // appear.
    hidden.SetOptions({TKZLayerOp::lopVisible, TKZLayerOp::lopPrint});
    // The paper in millimetres; the items in their order (the third one is not
    // exported); the definitions after them; an ID loses its spaces.
    const QStringList lines = {
        QStringLiteral(R"(<svg width="100mm" height="50mm" viewBox="0 0 100 50" xmlns="http://www.w3.org/2000/svg">)"),
        QStringLiteral(R"(<line id="Firstline" />)"),
        QStringLiteral(R"(<line id="Line002" />)"),
        QStringLiteral("<defs>"),
        QStringLiteral(R"(<marker id="a"/>)"),
        QStringLiteral(R"(<marker id="b"/>)"),
        QStringLiteral("</defs>"),
        QStringLiteral("</svg>"),
    };
    const QString svg = label.SVG(TKZVExportSVG::svCurrentUnit, 1, true);
    EXPECT_TRUE(IsWellFormedXml(svg));
    EXPECT_EQ(svg, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST(LabelSelection, LeavingOrResettingTheActionUnselectsItemByItem) {
    struct Case {
        void (TKZVBaseLabel::*Act)();
        std::vector<int> Codes;
    };
    // Each call sends one code of its own, however many items it unselects.
    const Case cases[] = {{&TKZVBaseLabel::LastAction, {7}}, {&TKZVBaseLabel::ResetAction, {11}}};
    for (const Case& c : cases) {
        TTestLabel label;
        TTestRect& a = Rect(label, 0, 0);
        TTestRect& b = Rect(label, 5000, 0);
        label.AddToSelection(&a);
        label.AddToSelection(&b);
        std::vector<TKZVBaseItem*> unselected;
        // Called once for each item, in the order in which they were selected.
        label.OnUnSelectItem = [&](void*, TKZVBaseItem* aItem) { unselected.push_back(aItem); };
        TTestObserver editor(0);
        label.Attach(editor);
        // Drops the codes recorded so far; only those of the tested call are compared.
        editor.Codes.clear();
        (label.*c.Act)();
        EXPECT_EQ(editor.Codes, c.Codes);
        EXPECT_EQ(unselected, (std::vector<TKZVBaseItem*>{&a, &b}));
        EXPECT_EQ(label.SelectionCount(), 0);
        EXPECT_EQ(a.State(), TKZVItemState::isNormal);
    }
}

TEST(LabelSelection, PastedItemsJoinTheSelectionThroughTheEvent) {
    TTestLabel label;
    TTestRect& a = Rect(label, 0, 0);
    label.AddToSelection(&a);
    label.CopySelection();
    std::vector<TKZVBaseItem*> selected;
    // Set after the original was selected, so just the selections made by the paste are collected.
    label.OnSelectItem = [&](void*, TKZVBaseItem* aItem) { selected.push_back(aItem); };
    label.PasteFromMemCopy();
    ASSERT_EQ(label.ItemsCount(), 2);
    EXPECT_EQ(selected, std::vector<TKZVBaseItem*>{label.GetItem(2)});
    // The copy is now the first selected item, so the original has left the selection.
    EXPECT_EQ(label.GetSelection(1), label.GetItem(2));
}

TEST(LabelSelection, SelectionIndexOutsideTheSelectionRaises) {
    TTestLabel label;
    label.AddToSelection(&Rect(label, 0, 0));
    // With one item selected 1 is the only valid index. Unlike GetSelPoint, GetSelection raises
    // for others instead of returning an empty value.
    for (int32_t index : {0, 2, -1}) EXPECT_THROW(label.GetSelection(index), EArgumentOutOfRangeException) << index;
}
