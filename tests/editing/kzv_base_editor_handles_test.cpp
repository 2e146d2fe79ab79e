#include "core/kzv_base_item.h"
#include "items/kzv_base_text.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using enum TKZVMoveType;

namespace {

// An item whose point order carries a direction, made on a host's label.
struct TDirected {
    std::string name;
    std::function<TKZVBaseItem*(TEditorHost&)> make;
    bool derived;  // point 2 follows from point 1 and the measured text
};

// Lines, arrow lines and dimensions drawn in each of the four diagonal
// directions, and texts turned to each of the four angles.
std::vector<TDirected> DirectedItems() {
    struct Way {
        const char* name;
        TKZVPto from, to;
    };
    const Way ways[] = {{"right-down", {20000, 10000}, {60000, 30000}},
                        {"left-up", {60000, 30000}, {20000, 10000}},
                        {"left-down", {60000, 10000}, {20000, 30000}},
                        {"right-up", {20000, 30000}, {60000, 10000}}};
    std::vector<TDirected> items;
    for (const Way& w : ways) {
        const TKZVPto a = w.from, b = w.to;
        items.push_back({std::string("line ") + w.name,
                         [=](TEditorHost& h) { return h.label.AddBaseLine(a.bX, a.bY, b.bX, b.bY); }, false});
        items.push_back({std::string("arrow line ") + w.name,
                         [=](TEditorHost& h) { return h.label.AddBaseArrowLine(a.bX, a.bY, b.bX, b.bY); }, false});
        items.push_back({std::string("dimension ") + w.name,
                         [=](TEditorHost& h) { return h.label.AddBaseDim(a.bX, a.bY, b.bX, b.bY, 45000, 40000); },
                         false});
    }
    for (const TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90, TKZVAngle::ag180, TKZVAngle::ag270}) {
        items.push_back({"text at angle " + std::to_string(static_cast<int>(angle)),
                         [=](TEditorHost& h) {
                             auto* text = static_cast<TKZVBaseText*>(h.label.AddBaseText(50000, 30000));
                             text->SetText(QStringLiteral("Lot"));
                             text->SetAngle(angle);
                             return text;
                         },
                         true});
    }
    return items;
}

// The corner handle on the side where point aEnd lies from the other point.
TKZVMoveType CornerAt(const TKZVBaseItem& aItem, int32_t aEnd) {
    const TKZVPto p = aItem.GetPoint(aEnd), q = aItem.GetPoint(3 - aEnd);
    const bool east = p.bX > q.bX, south = p.bY > q.bY;
    return south ? (east ? mtSE : mtSW) : (east ? mtNE : mtNW);
}

// Outwards from the corner: 2 mm across, 1.5 mm down or up.
TKZVPto Outwards(TKZVMoveType aCorner) {
    return {aCorner == mtNE || aCorner == mtSE ? 2000 : -2000, aCorner == mtSW || aCorner == mtSE ? 1500 : -1500};
}

// A host with the item alone selected, measured as the editor's items are,
// its history empty.
struct TSelected {
    TEditorHost h;
    TKZVBaseItem* item = nullptr;
    explicit TSelected(const TDirected& aDirected) {
        h.label.BeginUpdate(true);
        item = aDirected.make(h);
        h.label.EndUpdate();
        h.label.SetSelection(item, TKZVItemState::isSelected);
        h.Forget();
    }
};

class EditorHandles : public TEditingTest {};

}  // namespace

TEST_F(EditorHandles, APressAndReleaseOnAnyHandleOfADirectedItemChangesNothing) {
    for (const TDirected& d : DirectedItems()) {
        TSelected s(d);
        const QByteArray file = s.h.label.SaveBinary();
        const TKZVRect r = s.item->BoundsRect();
        std::vector<THostStep> presses;
        for (TKZVMoveType kind = mtNW; kind <= mtSE; kind = static_cast<TKZVMoveType>(static_cast<int>(kind) + 1))
            presses.push_back(Handle(kind, 1, r.Left, r.Top));
        for (int32_t i = 1; i <= s.h.label.SelPointCount(); ++i)
            if (const TKZSelectionValue v = s.h.label.GetSelPoint(i); v.SelType == TKZVSelType::stSizePoint)
                presses.push_back(Handle(mtPoint, v.Pos, s.item->GetPoint(v.Pos).bX, s.item->GetPoint(v.Pos).bY));
        for (const THostStep& press : presses) {
            s.h.Play({press, Release(press.X, press.Y)});
            EXPECT_EQ(Parting(s.h.label.SaveBinary(), file), "") << d.name << ", move kind " << int(press.Move);
            EXPECT_TRUE(s.h.label.IsUndoEmpty()) << d.name << ", move kind " << int(press.Move);
        }
    }
}

// The corner handle over an end and the end's own handle drag that end alone;
// a text's anchor drags the text.
TEST_F(EditorHandles, ADragOfTheHandleOverAnEndMovesThatEnd) {
    for (const TDirected& d : DirectedItems()) {
        for (int32_t end = 1; end <= (d.derived ? 1 : 2); ++end) {
            for (const bool own : {false, true}) {
                if (own && d.derived) continue;  // a text shows no handle of its own that moves
                TSelected s(d);
                const TKZVMoveType corner = CornerAt(*s.item, end);
                const TKZVPto at = s.item->GetPoint(end), other = s.item->GetPoint(3 - end);
                const TKZVPto by = Outwards(corner), to{at.bX + by.bX, at.bY + by.bY};
                const std::string name =
                    d.name + (own ? ", the handle of point " : ", the corner handle of point ") + std::to_string(end);
                ExpectOneStep(s.h.label, name.c_str(), [&] {
                    s.h.Play({Handle(own ? mtPoint : corner, static_cast<int16_t>(own ? end : 1), at.bX, at.bY),
                              Drag(at.bX + by.bX / 2, at.bY + by.bY / 2), Drag(to.bX, to.bY), Release(to.bX, to.bY)});
                });
                EXPECT_EQ(s.item->GetPoint(end), to) << name;
                if (!d.derived) {
                    EXPECT_EQ(s.item->GetPoint(3 - end), other) << name;
                }
            }
        }
    }
}

// A handle keeps to the end it lay over when the drag began, also once the
// drag has carried that end past the other one. (A line keeps on the label
// as if it moved whole: the other end stays far enough from the edges.)
TEST_F(EditorHandles, ACornerHandleCarriesItsEndPastTheOtherEnd) {
    struct Case {
        const char* name;
        TKZVPto from, to;  // the line as drawn
        TKZVMoveType corner;
        int32_t end;
        TKZVPto target;
    };
    const Case cases[] = {
        {"drawn leftwards, its first end to the west", {60000, 10000}, {40000, 30000}, mtNE, 1, {30000, 8000}},
        {"drawn leftwards, its first end to the south", {60000, 10000}, {20000, 30000}, mtNE, 1, {62000, 40000}},
        {"drawn upwards, its last end to the east", {20000, 30000}, {10000, 10000}, mtNW, 2, {40000, 5000}},
        {"drawn rightwards, its last end to the west", {40000, 10000}, {60000, 30000}, mtSE, 2, {30000, 35000}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        TKZVBaseItem* line = h.Line(c.from.bX, c.from.bY, c.to.bX, c.to.bY);
        h.label.SetSelection(line, TKZVItemState::isSelected);
        h.Forget();
        const TKZVPto at = line->GetPoint(c.end), other = line->GetPoint(3 - c.end);
        ExpectOneStep(h.label, c.name, [&] {
            h.Play({Handle(c.corner, 1, at.bX, at.bY), Drag((at.bX + c.target.bX) / 2, (at.bY + c.target.bY) / 2),
                    Drag(c.target.bX, c.target.bY), Drag(c.target.bX + 1000, c.target.bY),
                    Drag(c.target.bX, c.target.bY), Release(c.target.bX, c.target.bY)});
        });
        EXPECT_EQ(line->GetPoint(c.end), c.target) << c.name;
        EXPECT_EQ(line->GetPoint(3 - c.end), other) << c.name;
    }
}

// An item that takes its size back from its content or its ends: a handle
// drag changes no byte, so it records no step, keeps the redo list and leaves
// Modified as it was.
TEST_F(EditorHandles, AHandleDragOnAnItemSizedByItsContentOrItsEndsRecordsNothing) {
    struct Case {
        TDirected item;
        TKZVMoveType handle;
        bool left, top;
        TKZVPto by;
    };
    const TDirected text{"text",
                         [](TEditorHost& h) {
                             auto* t = static_cast<TKZVBaseText*>(h.label.AddBaseText(20000, 10000));
                             t->SetText(QStringLiteral("Lot"));
                             return t;
                         },
                         true};
    const TDirected barcode{
        "EAN-8 barcode",
        [](TEditorHost& h) { return h.label.AddBaseBarcode(5000, 30000, "12345670", TKZVBarType::btEAN8); }, true};
    const TDirected link{
        "link",
        [](TEditorHost& h) {
            const TKZVBaseItem* from = h.label.AddBaseFlow(55000, 30000, 12000, 8000, TKZVFlowType::ftProcess);
            const TKZVBaseItem* to = h.label.AddBaseFlow(75000, 45000, 12000, 8000, TKZVFlowType::ftProcess);
            return h.label.AddBaseLink(from->InID(), to->InID(), 7, 15, TKZLinkType::ltStepLineTwoPto);
        },
        true};
    const Case cases[] = {{text, mtE, false, true, {-3000, 0}},
                          {barcode, mtE, false, true, {-3000, 0}},
                          {barcode, mtSE, false, false, {-3000, -2000}},
                          {barcode, mtS, false, false, {0, -2000}},
                          {link, mtNW, true, true, {-2000, 3000}}};
    for (const Case& c : cases) {
        const std::string name = c.item.name + ", move kind " + std::to_string(static_cast<int>(c.handle));
        TSelected s(c.item);
        // A step undone, for the redo list the drag must keep.
        s.item->MoveSize(TKZVMoveOpt::moAll, true, 1000, 1000, -1, -1);
        s.h.label.Undo();
        s.h.label.ClearModified();
        ASSERT_TRUE(s.h.label.IsUndoEmpty()) << name;
        ASSERT_FALSE(s.h.label.IsRedoEmpty()) << name;
        ASSERT_EQ(s.h.label.SelectionCount(), 1) << name;
        const QByteArray file = s.h.label.SaveBinary();
        const TKZVRect r = s.item->BoundsRect();
        const int64_t x = c.left ? r.Left : r.Right, y = c.top ? r.Top : r.Bottom;
        s.h.Play({Handle(c.handle, 1, x, y), Drag(x + c.by.bX / 2, y + c.by.bY / 2), Drag(x + c.by.bX, y + c.by.bY),
                  Release(x + c.by.bX, y + c.by.bY)});
        EXPECT_EQ(Parting(s.h.label.SaveBinary(), file), "") << name;
        EXPECT_TRUE(s.h.label.IsUndoEmpty()) << name;
        EXPECT_FALSE(s.h.label.IsRedoEmpty()) << name;
        EXPECT_FALSE(s.h.label.Modified()) << name;
    }
}
