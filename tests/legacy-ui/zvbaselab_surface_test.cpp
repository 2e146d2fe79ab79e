/*
 * Google Test cases that play mouse gestures on the label editor's surface and check what becomes
 * of the elements, the selection, the tool and the undo record. A fixture supplies the editor, its
 * label and a mouse; a test places elements in hundredths of a millimetre and points at them in
 * surface pixels, with Pixels and Hundredths converting between the two. Moving or resizing takes
 * a first click that selects, since the handle rectangles are read from the surface after it.
 * ExpectOneUndoStep wraps a gesture, and its result is compared with 1 where the document should
 * change and 0 where it should not.
 */
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvimage.h"
#include "legacy/zvlayout.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/ui_services.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <QFocusEvent>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Top left pixel of a border. The tests add the pointer's offset to this pixel and convert the
// sum, because a dragged element lands on a whole pixel; adding hundredths to the old point would
// miss by the rounding.
QPoint Corner(const TZVIntRect& aR) { return {aR.Left, aR.Top}; }

// A filled rectangle whose border write (a handle's step) and whose
// placing (a move's step) fail while Armed.
class TFailingBox : public TZVRect {
public:
    // Opaque from the start, because the test presses in the middle of the box and not on its
    // outline.
    explicit TFailingBox(TZVCustomLab& aOwner) : TZVRect(aOwner) { SetTransparent(false); }
    // Throws before the base class is reached, so the refused step writes nothing through it.
    void UpdateFromBorder() override {
        if (Armed) throw EZvError(QStringLiteral("BORDER REFUSED"));
        TZVRect::UpdateFromBorder();
    }
    // Does not pass on to the base class: unarmed, this override does nothing at all.
    void RealignElements() override {
        if (Armed) throw EZvError(QStringLiteral("BORDER REFUSED"));
    }
    // Stays set until the test clears it, so repeated attempts fail too, unlike the line below,
    // which disarms itself.
    bool Armed = false;
};

// A line whose record fails once while Armed, as the release records it.
class TFailingLine : public TZVLine {
public:
    using TZVLine::TZVLine;
    // The exchange clears Armed before the throw, so one save fails and the next one succeeds. The
    // surface can therefore still save the line while it recovers from the failure.
    void SaveToStream(TBinaryWriter& aWriter) const override {
        if (std::exchange(Armed, false)) throw EZvError(QStringLiteral("END REFUSED"));
        TZVLine::SaveToStream(aWriter);
    }
    // Mutable because SaveToStream is const and has to disarm the line.
    mutable bool Armed = false;
};

// An element of type T from aP1 to aP2 through its setters, drawn.
template <typename T>
T& AddDrawn(TSurfaceFixture& f, TZVIntPoint aP1, TZVIntPoint aP2) {
    // The label takes ownership; the reference returned stays usable while the label keeps the
    // element. Redrawing comes last, after both points are set, so that what is on the surface
    // matches them before a test clicks there.
    T& element = f.Lab.Add(std::make_unique<T>(f.Lab));
    element.SetPoint1(aP1.X, aP1.Y);
    element.SetPoint2(aP2.X, aP2.Y);
    f.Redraw();
    return element;
}

}  // namespace

// The same press, move and release is played twice. The first time the box is not yet selected, so
// the press selects it and the move is ignored: no undo step. The second time the press finds it
// selected and starts a move, which is recorded as one step.
TEST(ZVSurface, APressSelectsWithoutDraggingAndTheNextPressMoves) {
    TSurfaceFixture f;
    TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
    const TZVIntPoint p1 = rect.P1, p2 = rect.P2;
    const QPoint inside = f.Pixels(2000, 1500);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Mouse.Press(inside);
                                    EXPECT_FALSE(f.BackLab().Drag);
                                    f.Mouse.Move(inside + QPoint(20, 10));
                                    f.Mouse.Release(inside + QPoint(20, 10));
                                }),
              0);
    EXPECT_EQ(f.Editor.Select(), &rect);
    EXPECT_EQ(rect.P1, p1);
    EXPECT_EQ(rect.P2, p2);
    const QPoint corner = Corner(rect.Border());
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    // Same pixel as before; what differs is that the box is now
                                    // selected.
                                    f.Mouse.Press(inside);
                                    EXPECT_TRUE(f.BackLab().Drag);
                                    EXPECT_EQ(f.BackLab().DragType, TZVDragType::dtMove);
                                    f.Mouse.Move(inside + QPoint(20, 10));
                                    f.Mouse.Release(inside + QPoint(20, 10));
                                }),
              1);
    EXPECT_FALSE(f.BackLab().Drag);
    // The expected place is computed from the border's pixel: 20 pixels are about 529 hundredths,
    // but the result is the converted pixel, not 1000 plus 529.
    EXPECT_EQ(rect.P1, f.Hundredths(corner + QPoint(20, 10)));
}

// Shift and a click add an element to the selection or take it out again, and a press without
// Shift on a selected element drags the whole selection. The order of selecting matters for the
// last part: the first selected element is the one that is fitted to the pixel.
TEST(ZVSurface, ShiftTogglesInAMultipleSelectionAndAPressWithoutMovesThemAll) {
    TSurfaceFixture f;
    TZVRect& a = f.PlaceBox(1000, 1000, 3000, 2000);
    TZVRect& b = f.PlaceBox(5000, 1000, 7000, 2000);
    const QPoint inA = f.Pixels(2000, 1500), inB = f.Pixels(6000, 1500);
    ExpectOneUndoStep(f.Editor, [&] {
        f.Mouse.Click(inA);
        f.Mouse.Click(inB, Qt::ShiftModifier);
    });
    ASSERT_EQ(f.Editor.SelectedCount(), 2);
    EXPECT_EQ(f.BackLab().DragMod, TZVDrag::drgMulti);
    ExpectOneUndoStep(f.Editor, [&] {
        // Shift on an element that is already selected takes it out, so this press must not begin
        // a drag.
        f.Mouse.Press(inA, Qt::ShiftModifier);
        EXPECT_FALSE(f.BackLab().Drag);
        f.Mouse.Release(inA, Qt::ShiftModifier);
    });
    EXPECT_EQ(f.Editor.SelectedCount(), 1);
    EXPECT_EQ(f.Editor.Select(), &b);
    // With b left alone and a added again, b is now the first selected, although the pointer will
    // drag by a.
    f.Mouse.Click(inA, Qt::ShiftModifier);
    ASSERT_EQ(f.Editor.SelectedCount(), 2);
    const QPoint bCorner = Corner(b.Border());
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(inA, inA + QPoint(12, 20)); }), 1);
    // The first selected lands on the pointer's pixel, the other keeps its distance.
    EXPECT_EQ(b.P1, f.Hundredths(bCorner + QPoint(12, 20)));
    // The boxes were placed 4000 hundredths apart at the same height. Comparing a with b's new
    // place shows that the distance is kept exactly and not rounded to a pixel for each box.
    EXPECT_EQ(a.P1, ZVShifted(b.P1, -4000, 0));
    EXPECT_EQ(a.P2, ZVShifted(a.P1, 2000, 1000));
}

// From the start at 10,10 the offsets decide the direction. To 50,30 they are 40 and 20, so the
// end's y falls back to 10; to 50,50 they are 40 and 40, and the tie goes to vertical, so x falls
// back to 10.
TEST(ZVSurface, OrthogonalLinesRunAlongTheLongerOffset) {
    struct Case {
        QPoint To;
        QPoint End;
    };
    const Case cases[] = {
        {{50, 30}, {50, 10}},  // wider than tall: horizontal
        {{50, 50}, {10, 50}},  // equal: vertical
        {{20, 60}, {10, 60}},
    };
    for (const Case& c : cases) {
        TSurfaceFixture f;
        f.Editor.SetDrawTool(TZVDrawTool::dwLine);
        f.Editor.LineMove = TZVLineMove::lmOrto;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({10, 10}, c.To); }), 1);
        ASSERT_EQ(f.Lab.ElementCount(), 1);
        // GetElement counts from 1, so this is the first and sole element.
        const auto* line = dynamic_cast<TZVLine*>(f.Lab.GetElement(1));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->P1, f.Hundredths({10, 10})) << c.To.x() << "," << c.To.y();
        EXPECT_EQ(line->P2, f.Hundredths(c.End)) << c.To.x() << "," << c.To.y();
    }
}

// Three pixels are about 79 hundredths, less than the minimum of 150, so the second point is
// pushed out to 150 from the first in both directions while the first stays at the press.
TEST(ZVSurface, ATableOrLayoutDrawnSmallGrowsToOneAndAHalfMillimetres) {
    for (TZVDrawTool tool : {TZVDrawTool::dwTable, TZVDrawTool::dwLayout}) {
        TSurfaceFixture f;
        f.Editor.SetDrawTool(tool);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({20, 20}, {23, 23}); }), 1);
        ASSERT_EQ(f.Lab.ElementCount(), 1);
        const TZVElement& made = *f.Lab.GetElement(1);
        EXPECT_EQ(made.ElementType(), tool == TZVDrawTool::dwTable ? TZVEle::deTable : TZVEle::deLayout);
        EXPECT_EQ(made.P1, f.Hundredths({20, 20}));
        EXPECT_EQ(made.P2, ZVShifted(made.P1, 150, 150));
    }
}

// The band covers 20 to 100 in both directions. The first box, 30 to 60, lies wholly inside; the
// second runs from 70 to 150 across and so sticks out on the right. Dragged from bottom right to
// top left the band takes both, the other way round just the first.
TEST(ZVSurface, ABandBackwardsSelectsWhatItTouchesForwardsWhatItEncloses) {
    TSurfaceFixture f;
    const TZVIntPoint a1 = f.Hundredths({30, 30}), a2 = f.Hundredths({60, 60});
    const TZVIntPoint b1 = f.Hundredths({70, 50}), b2 = f.Hundredths({150, 70});
    TZVRect& inner = f.PlaceBox(a1.X, a1.Y, a2.X, a2.Y);
    TZVRect& crossing = f.PlaceBox(b1.X, b1.Y, b2.X, b2.Y);
    f.PlaceBox(8000, 500, 9000, 1000);  // outside the band
    ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({100, 100}, {20, 20}); });
    ASSERT_EQ(f.Editor.SelectedCount(), 2);
    // The selection lists the boxes in the order in which they were placed.
    EXPECT_EQ(f.Editor.GetSelected(1), &inner);
    EXPECT_EQ(f.Editor.GetSelected(2), &crossing);
    ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({20, 20}, {100, 100}); });
    ASSERT_EQ(f.Editor.SelectedCount(), 1);
    EXPECT_EQ(f.Editor.Select(), &inner);
    EXPECT_FALSE(f.BackLab().Drawing);
}

// Each handle is dragged by the same offset, on a rectangle and on a table, and the case's four
// flags say which sides should follow. The table is included because its border is written by a
// class of its own.
TEST(ZVSurface, EachHandleMovesItsEdges) {
    struct Case {
        int Handle;
        TZVDragType Type;
        bool Left, Top, Right, Bottom;
    };
    const Case cases[] = {
        {0, TZVDragType::dtLeft, true, false, false, false},
        {1, TZVDragType::dtRight, false, false, true, false},
        {2, TZVDragType::dtTop, false, true, false, false},
        {3, TZVDragType::dtBottom, false, false, false, true},
        {4, TZVDragType::dtLeftTop, true, true, false, false},
        {5, TZVDragType::dtRightTop, false, true, true, false},
        {6, TZVDragType::dtLeftBottom, true, false, false, true},
        {7, TZVDragType::dtRightBottom, false, false, true, true},
    };
    // The sides lie between the screen's pixels: those a handle does not drag
    // keep their hundredths.
    for (const bool table : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (table ? "table" : "rectangle") << ", handle " << c.Handle);
            TSurfaceFixture f;
            // The cast gives both branches of the conditional a common type; the rectangle then
            // converts to the base class by itself.
            TZVElement& box = table ? static_cast<TZVElement&>(f.Add<TZVTable>(2000, 1000, 6000, 3000))
                                    : f.PlaceBox(2000, 1000, 6000, 3000);
            f.Redraw();
            f.Mouse.Click(f.Pixels(4000, 2000));
            ASSERT_EQ(f.Editor.Select(), &box);
            const TZVIntRect before = box.Border();
            // Taken after the click, when the surface has placed the handles around the selected
            // box.
            const QPoint from = HandleCentre(f.BackLab().R[size_t(c.Handle)]);
            EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                        [&] {
                                            f.Mouse.Press(from);
                                            EXPECT_EQ(f.BackLab().DragType, c.Type);
                                            // Different offsets across and down, so that a mix-up
                                            // of the two axes would show.
                                            f.Mouse.Move(from + QPoint(10, 8));
                                            f.Mouse.Release(from + QPoint(10, 8));
                                        }),
                      1);
            // A dragged side is the old border pixel plus the offset, converted. A side left alone
            // must keep its number: 2000 hundredths lie near pixel 76, which converts back to
            // about 2011, so a side rewritten from its pixel would fail the comparison below.
            const TZVIntPoint lt = f.Hundredths({before.Left + 10, before.Top + 8});
            const TZVIntPoint rb = f.Hundredths({before.Right + 10, before.Bottom + 8});
            EXPECT_EQ(box.P1, (TZVIntPoint{c.Left ? lt.X : 2000, c.Top ? lt.Y : 1000}));
            EXPECT_EQ(box.P2, (TZVIntPoint{c.Right ? rb.X : 6000, c.Bottom ? rb.Y : 3000}));
        }
}

// A side dragged across the opposite one leaves that one where it was,
// however many moves the pointer makes on its way, and whether or not the
// document repaints in between (here at every move, as a host may have it).
TEST(ZVSurface, ASideDraggedAcrossTheOppositeOneLeavesItInPlace) {
    // The left handle is pulled past the right side. The number of moves matters because a side
    // that is worked out again from the current border at each move could drift, or change roles,
    // once the two have crossed.
    for (const bool repaints : {false, true})
        for (const int moves : {1, 3, 8}) {
            SCOPED_TRACE(testing::Message() << moves << " moves" << (repaints ? ", repainted" : ""));
            TSurfaceFixture f;
            f.Editor.SetZoom(TZVZoom::zm200);
            TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
            f.Mouse.Click(f.Pixels(2000, 1500));
            ASSERT_EQ(f.Editor.Select(), &rect);
            // The handler runs during the mouse moves, so the repaint falls in the middle of the
            // drag.
            if (repaints)
                f.Editor.OnLabelMouseMove = [&](TZVEditor&, int32_t, int32_t, double, double) {
                    f.Lab.RequestRepaint(ZVRepaint::All, false, {});
                };
            const TZVIntRect before = rect.Border();
            const QPoint from = HandleCentre(f.BackLab().R[0]);
            // 68 pixels beyond the right side at the handle's own height, so the vertical sides
            // are not involved in the crossing.
            const QPoint to(before.Right + 68, from.y());
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.DragInMoves(from, to, moves); }), 1);
            // After the crossing the old right side is the left one: 3000 has become the smaller
            // coordinate, still to the exact hundredth, and the pointer's place is the larger.
            EXPECT_EQ(rect.P1, (TZVIntPoint{3000, 1000}));
            EXPECT_EQ(rect.P2, (TZVIntPoint{f.Hundredths(to).X, 2000}));
        }
}

// A handle dragged past the label's edge stops at the edge; the sides it does
// not drag stay exactly where they were, however many moves it makes there.
TEST(ZVSurface, AHandleDraggedPastTheLabelsEdgeStopsThereAndLeavesTheOtherSides) {
    struct Case {
        int Handle;
        int Across;  // the sides the handle drags: -1 left or top, 1 right or bottom, 0 none
        int Down;
    };
    const Case cases[] = {
        {0, -1, 0}, {1, 1, 0}, {2, 0, -1}, {3, 0, 1}, {4, -1, -1}, {7, 1, 1},
    };
    // Must agree with the 60 by 30 millimetres given to the fixture below, since these are the
    // values expected at the right and bottom edges.
    constexpr int32_t kWidth = 6000, kHeight = 3000;  // the label, hundredths
    for (const Case& c : cases)
        for (const int moves : {1, 8}) {
            SCOPED_TRACE(testing::Message() << "handle " << c.Handle << ", " << moves << " moves");
            TSurfaceFixture f(60, 30);
            f.Editor.SetZoom(TZVZoom::zm200);
            // Whole pixels at 200 %: a side left alone keeps its hundredths.
            TZVRect& rect = f.PlaceBox(529, 793, 2643, 1903);
            f.Mouse.Click(f.Pixels(1500, 1300));
            ASSERT_EQ(f.Editor.Select(), &rect);
            const TZVIntPoint p1 = rect.P1, p2 = rect.P2;
            const QPoint from = HandleCentre(f.BackLab().R[size_t(c.Handle)]);
            // Target for one axis: 40 pixels before the surface for a left or top side, 40 past
            // its size for a right or bottom one, and the handle's own coordinate where that axis
            // is not dragged. Handle 4 thus aims at -40,-40, handle 0 at -40 and its own height.
            const auto beyond = [](int aSide, int aFrom, int aLimit) {
                return aSide < 0 ? -40 : aSide > 0 ? aLimit + 40 : aFrom;
            };
            const QPoint to(beyond(c.Across, from.x(), f.Editor.SurfaceWidth()),
                            beyond(c.Down, from.y(), f.Editor.SurfaceHeight()));
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.DragInMoves(from, to, moves); }), 1);
            // A dragged side ends exactly on 0 or on the label's size, not on the nearest pixel's
            // value; the others are compared with the copies taken before the drag.
            EXPECT_EQ(rect.P1.X, c.Across < 0 ? 0 : p1.X);
            EXPECT_EQ(rect.P2.X, c.Across > 0 ? kWidth : p2.X);
            EXPECT_EQ(rect.P1.Y, c.Down < 0 ? 0 : p1.Y);
            EXPECT_EQ(rect.P2.Y, c.Down > 0 ? kHeight : p2.Y);
        }
}

// Keeping the aspect, a corner dragged past the label's edge stops where its
// following side meets the edge; the other two sides stay.
TEST(ZVSurface, ACornerKeepingTheAspectStopsWhereItsSideMeetsTheLabelsEdge) {
    // The box is 2114 by 1110 hundredths. Its height can grow from 793 down to the label's edge at
    // 3000, that is to 2207, and the width in proportion is about 4203, which puts the right side
    // near 4732. The bottom is therefore the side that stops the corner, well before the right
    // side reaches 6000.
    for (const int moves : {1, 8}) {
        SCOPED_TRACE(testing::Message() << moves << " moves");
        TSurfaceFixture f(60, 30);
        f.Editor.SetZoom(TZVZoom::zm200);
        f.Editor.ResizeAspect = true;
        TZVRect& rect = f.PlaceBox(529, 793, 2643, 1903);
        f.Mouse.Click(f.Pixels(1500, 1300));
        ASSERT_EQ(f.Editor.Select(), &rect);
        const TZVIntPoint p1 = rect.P1;
        const TZVIntRect before = rect.Border();
        const QPoint from = HandleCentre(f.BackLab().R[7]);
        const QPoint to(f.Editor.SurfaceWidth() + 40, f.Editor.SurfaceHeight() + 40);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.DragInMoves(from, to, moves); }), 1);
        EXPECT_EQ(rect.P1, p1);
        EXPECT_EQ(rect.P2.Y, 3000);  // the label's bottom edge
        EXPECT_LT(rect.P2.X, 6000);
        // Each step rounds the following side to a pixel.
        const TZVIntRect after = rect.Border();
        // The width in pixels that the old proportions give for the new height. It is computed
        // from borders, as the drag works in pixels.
        const double width =
            double(after.Bottom - after.Top) * (before.Right - before.Left) / (before.Bottom - before.Top);
        // The tolerance grows with the number of moves, one pixel for each, because the roundings
        // can add up.
        EXPECT_NEAR(after.Right - after.Left, width, moves);
    }
}

// Dragging one end of a line moves that end to the pointer and leaves the other to the hundredth.
// The offset of 10 across and 20 down makes the horizontal line slant, so an end that dragged the
// other along would be noticed.
TEST(ZVSurface, EitherEndOfALineFollowsThePointer) {
    for (const bool first : {true, false}) {
        TSurfaceFixture f;
        TZVLine& line = f.PlaceLine(2000, 2500, 6000, 2500);
        f.Mouse.Click(f.Pixels(4000, 2500));
        ASSERT_EQ(f.Editor.Select(), &line);
        // A copy, not a reference, because the line itself changes during the drag.
        const TZVIntPoint other = first ? line.P2 : line.P1;
        const QPoint from = HandleCentre(first ? f.BackLab().RP1 : f.BackLab().RP2);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Press(from);
                                        EXPECT_EQ(f.BackLab().DragType,
                                                  first ? TZVDragType::dtPoint1 : TZVDragType::dtPoint2);
                                        f.Mouse.Move(from + QPoint(10, 20));
                                        f.Mouse.Release(from + QPoint(10, 20));
                                    }),
                  1);
        EXPECT_EQ(first ? line.P1 : line.P2, f.Hundredths(from + QPoint(10, 20)));
        EXPECT_EQ(first ? line.P2 : line.P1, other);
    }
}

// A line gripped by its middle is moved as a whole, so both ends must get the same height, even
// though they are converted between pixels and hundredths.
TEST(ZVSurface, ALineDraggedWholeStaysHorizontal) {
    TSurfaceFixture f;
    TZVLine& line = f.PlaceLine(2000, 2500, 6000, 2500);
    const QPoint on = f.Pixels(4000, 2500);
    f.Mouse.Click(on);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(on, on + QPoint(15, 12)); }), 1);
    EXPECT_EQ(line.P1.Y, line.P2.Y);
    // At this zoom 5000 hundredths are 189 pixels, so 12 pixels down are 317 and the line should
    // be near 2817. The tolerance of 30 is a little more than one pixel, which is about 26.
    EXPECT_NEAR(line.P1.Y, 2500 + 12 * 5000 / 189, 30);
    EXPECT_EQ(f.BackLab().DragMod, TZVDrag::drgLine);
}

// Runs once for columns and once for rows. The first of three parts' divider may travel between
// the layout's edge and the second divider; a move outside that range is ignored, and the release
// uses the last place that was accepted.
TEST(ZVSurface, ADividerStopsAtItsNeighboursAndTheReleaseKeepsTheLastPlace) {
    for (const bool column : {true, false}) {
        TSurfaceFixture f;
        TZVLayout& layout = f.Add<TZVLayout>(1000, 1000, 9000, 4000);
        if (column)
            layout.SetColCount(3);
        else
            layout.SetRowCount(3);
        f.Editor.Select(&layout);
        f.Redraw();
        // Fetches the divider anew at each call. That is necessary here, because a reference kept
        // across the undo check would point to a divider that has been replaced.
        const auto divider = [&](int32_t aNo) -> TZVColRowBase& {
            return column ? static_cast<TZVColRowBase&>(*layout.GetColumn(aNo)) : *layout.GetRow(aNo);
        };
        const auto position = [&](int32_t aNo) {
            return column ? layout.GetColumn(aNo)->PosX : layout.GetRow(aNo)->PosY;
        };
        // The given coordinate runs along the direction of travel; across it the point sits in the
        // middle of the layout, 2500 between 1000 and 4000 or 5000 between 1000 and 9000.
        const auto point = [&](int32_t aAlong) {
            return column ? QPoint(aAlong, f.Editor.HundredthsToScreenY(2500))
                          : QPoint(f.Editor.HundredthsToScreenX(5000), aAlong);
        };
        // Plain numbers taken before the drag, so they remain valid for comparison when the
        // dividers have been replaced.
        const int32_t firstSpan = divider(1).Span(), secondSpan = divider(2).Span();
        const int32_t at = position(1), next = position(2);
        const int32_t start = column ? f.Editor.HundredthsToScreenX(1000) : f.Editor.HundredthsToScreenY(1000);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Press(point(at));
                                        EXPECT_EQ(f.BackLab().DragType,
                                                  column ? TZVDragType::dtColumn : TZVDragType::dtRow);
                                        // The press moves the selection from the layout to the
                                        // divider itself.
                                        EXPECT_EQ(f.Editor.Select(), &divider(1));
                                        EXPECT_EQ(f.BackLab().minpos, start);
                                        EXPECT_EQ(f.BackLab().maxpos, next);
                                        f.Mouse.Move(point(at - 7));
                                        EXPECT_EQ(column ? f.BackLab().MvPt.X : f.BackLab().MvPt.Y, at - 7);
                                        f.Mouse.Move(point(next + 5));  // beyond the next divider
                                        // The target is 5 pixels past the upper limit, so the
                                        // position stays at the last accepted one instead of being
                                        // cut to the limit.
                                        EXPECT_EQ(column ? f.BackLab().MvPt.X : f.BackLab().MvPt.Y, at - 7);
                                        // Released at the refused point on purpose: the result
                                        // must still be 7 pixels before the start.
                                        f.Mouse.Release(point(next + 5));
                                    }),
                  1)
            << column;
        // The undo check replaced the dividers: the layout read its record again.
        f.Redraw();
        EXPECT_EQ(position(1), at - 7) << column;
        EXPECT_LT(divider(1).Span(), firstSpan);
        // What the first part loses the second gains, so the layout as a whole keeps its size.
        EXPECT_EQ(divider(1).Span() + divider(2).Span(), firstSpan + secondSpan);
    }
}

// When an edge lines up with that of another element, the drop takes the other's exact coordinate.
// The neighbour's left side at 1000 lies near pixel 38, which alone would convert to about 1005,
// so the 1000 expected here cannot come from the pixel.
TEST(ZVSurface, ADropOnAReferenceLineTakesTheNeighboursCoordinateAndUndoesToTheStart) {
    TSurfaceFixture f;
    f.Editor.ShowLines = true;
    const TZVRect& still = f.PlaceBox(1000, 1000, 3000, 2000);
    TZVRect& moved = f.PlaceBox(4130, 3070, 6130, 4070);
    const QPoint inside = f.Pixels(5000, 3500);
    f.Mouse.Click(inside);
    // Negative, as the neighbour stands further left: the drag goes by exactly the pixels that
    // separate the two left edges.
    const int dx = still.Border().Left - moved.Border().Left;
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Mouse.Press(inside);
                                    f.Mouse.Move(inside + QPoint(dx / 2, 0));
                                    f.Mouse.Move(inside + QPoint(dx, 0));
                                    EXPECT_FALSE(f.BackLab().RefLinesMove.empty());
                                    // The neighbour's coordinate is already held during the drag,
                                    // before the release writes it to the element.
                                    EXPECT_EQ(f.BackLab().ChkPts.P1.X, 1000);
                                    f.Mouse.Release(inside + QPoint(dx, 0));
                                }),
              1);
    EXPECT_EQ(moved.P1.X, 1000);
    EXPECT_TRUE(f.BackLab().RefLinesMove.empty());
    // 4130 and 3070 lie between pixels, so undo must bring back recorded hundredths and not
    // reverse the drag's offset.
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(moved.P1, (TZVIntPoint{4130, 3070}));
    EXPECT_EQ(moved.P2, (TZVIntPoint{6130, 4070}));
}

// 1234 hundredths are about 46.6 pixels. Undoing by dragging back 30 and 20 pixels would leave the
// box on a whole pixel, so the equality holds only if the original numbers were kept.
TEST(ZVSurface, ADragUndoesToTheExactHundredths) {
    TSurfaceFixture f;
    TZVRect& rect = f.PlaceBox(1234, 1234, 3000, 3000);
    const QPoint inside = f.Pixels(2000, 2000);
    f.Mouse.Click(inside);
    ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(inside, inside + QPoint(30, 20)); });
    EXPECT_NE(rect.P1, (TZVIntPoint{1234, 1234}));
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(rect.P1, (TZVIntPoint{1234, 1234}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{3000, 3000}));
}

// Both ways of breaking off must restore the box, leave no undo step and keep it selected. The
// button is still down at that moment, so the move and the release that follow must have no effect
// either.
TEST(ZVSurface, EscapeOrALostFocusEndsADragWithTheElementsBack) {
    for (const bool escape : {true, false}) {
        TSurfaceFixture f;
        TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
        const QPoint inside = f.Pixels(2000, 1500);
        f.Mouse.Click(inside);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Press(inside);
                                        f.Mouse.Move(inside + QPoint(40, 30));
                                        // The element really changes while it is dragged, so
                                        // breaking off has something to put back.
                                        EXPECT_NE(rect.P1, (TZVIntPoint{1000, 1000}));
                                        if (escape) {
                                            QTest::keyClick(&f.Editor, Qt::Key_Escape);
                                        } else {
                                            // sendEvent delivers at once and does not take
                                            // ownership, so the event can live on the stack and
                                            // the drag's state can be checked on the next lines.
                                            QFocusEvent lost(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
                                            QCoreApplication::sendEvent(&f.Editor, &lost);
                                        }
                                        EXPECT_FALSE(f.BackLab().Drag);
                                        f.Mouse.Move(inside + QPoint(50, 30));
                                        f.Mouse.Release(inside + QPoint(50, 30));
                                    }),
                  0);
        EXPECT_EQ(rect.P1, (TZVIntPoint{1000, 1000})) << escape;
        EXPECT_EQ(rect.P2, (TZVIntPoint{3000, 2000})) << escape;
        EXPECT_EQ(f.Editor.Select(), &rect);
    }
}

// With a drawing tool the element is made on release, so Escape has to end the band in a way that
// the later release does not insert a rectangle.
TEST(ZVSurface, EscapeEndsABandWithoutAnElement) {
    TSurfaceFixture f;
    f.Editor.SetDrawTool(TZVDrawTool::dwRect);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Mouse.Press({20, 20});
                                    f.Mouse.Move({80, 60});
                                    EXPECT_TRUE(f.BackLab().Drawing);
                                    QTest::keyClick(&f.Editor, Qt::Key_Escape);
                                    EXPECT_FALSE(f.BackLab().Drawing);
                                    f.Mouse.Release({80, 60});
                                }),
              0);
    EXPECT_EQ(f.Lab.ElementCount(), 0);
}

// An exception thrown in the middle of a drag must not leave the mouse handler. The surface shows
// its text, ends the drag, and puts the box, the undo count and the modified flag back. The handle
// and the body are tried separately because they fail in different overrides of the box.
TEST(ZVSurface, AFailedBorderWriteEndsTheDragAndIsShown) {
    for (const bool handle : {false, true}) {
        SCOPED_TRACE(handle ? "handle" : "body");
        TRecordingUIServices services;
        // Declared before the fixture and so destroyed after it: the recording services remain in
        // place for the editor's whole life.
        TUIServicesScope scope(services);
        TSurfaceFixture f;
        TFailingBox& box = AddDrawn<TFailingBox>(f, {1000, 1000}, {3000, 2000});
        f.Mouse.Click(f.Pixels(2000, 1500));
        const QPoint from = handle ? HandleCentre(f.BackLab().R[1]) : f.Pixels(2000, 1500);
        const int32_t steps = f.Lab.UndoCount();
        // Cleared before the press, so that a flag still clear at the end shows that the failed
        // drag left no mark.
        f.Lab.SetModified(false);
        f.Mouse.Press(from);
        // This first step succeeds and changes the box; arming it afterwards means there is a
        // partial change to take back.
        f.Mouse.Move(from + QPoint(10, 10));
        box.Armed = true;
        f.Mouse.Move(from + QPoint(20, 20));
        EXPECT_EQ(services.Messages(), QStringList{QStringLiteral("BORDER REFUSED")});
        EXPECT_FALSE(f.BackLab().Drag);
        // Disarmed before the release, so that a refusal there cannot be mistaken for the one
        // under test.
        box.Armed = false;
        f.Mouse.Release(from + QPoint(20, 20));
        EXPECT_EQ(box.P1, (TZVIntPoint{1000, 1000}));
        EXPECT_EQ(box.P2, (TZVIntPoint{3000, 2000}));
        EXPECT_EQ(f.Lab.UndoCount(), steps);
        EXPECT_FALSE(f.Lab.Modified());
        ExpectOneUndoStep(f.Editor, [] {});  // recording is at one again
    }
}

TEST(ZVSurface, ARightClickAwayFromTheSelectionDuringALineToolTakesTheSelectionTool) {
    TSurfaceFixture f;
    f.PlaceLine(2000, 2500, 6000, 2500);
    f.Editor.SetDrawTool(TZVDrawTool::dwTrimLine);
    std::vector<std::pair<TZVDrawTool, TZVDrawTool>> changes;
    f.Editor.OnChangeDrawTool = [&](TZVEditor&, TZVDrawTool aOld, TZVDrawTool aNew) {
        changes.emplace_back(aOld, aNew);
    };
    // Starts as true so that the false expected later proves that the handler ran.
    bool onSelection = true;
    f.Editor.OnRightMouse = [&](TZVEditor&, bool aSelect, int32_t, int32_t, int32_t, int32_t) {
        onSelection = aSelect;
    };
    ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Click({300, 150}, {}); });
    EXPECT_EQ(f.Editor.DrawTool(), TZVDrawTool::dwTrimLine);  // a left click on nothing
    // The right button, away from the selection, drops the trim tool, whereas the left click at
    // the same point kept it.
    ExpectOneUndoStep(f.Editor, [&] {
        f.Mouse.Press({300, 150}, {}, Qt::RightButton);
        f.Mouse.Release({300, 150}, {}, Qt::RightButton);
    });
    EXPECT_FALSE(onSelection);
    EXPECT_EQ(f.Editor.DrawTool(), TZVDrawTool::dwSelection);
    EXPECT_EQ(f.Editor.Action(), TZVAction::acNone);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::pair(TZVDrawTool::dwTrimLine, TZVDrawTool::dwSelection));
}

// The right click on the reference line clears the reference but leaves the tool and its step as
// they were. The next click on the other line therefore has nothing to trim against: it selects
// the line and records no step.
TEST(ZVSurface, ARightClickOnTheSelectedLineForgetsTheReferenceAndKeepsTheStep) {
    TSurfaceFixture f;
    TZVLine& reference = f.PlaceLine(5000, 500, 5000, 4500);
    TZVLine& line = f.PlaceLine(2000, 2500, 8000, 2500);
    f.Editor.SetDrawTool(TZVDrawTool::dwTrimLine);
    // High up on the vertical line, well away from the crossing at 5000,2500, so the click cannot
    // meet the other line.
    f.Mouse.Click(f.Pixels(5000, 1000));
    ASSERT_EQ(f.Editor.RefLine(), &reference);
    EXPECT_EQ(f.Editor.Action(), TZVAction::acSelLineToAdjust);
    f.Mouse.Press(f.Pixels(5000, 1000), {}, Qt::RightButton);
    f.Mouse.Release(f.Pixels(5000, 1000), {}, Qt::RightButton);
    EXPECT_EQ(f.Editor.RefLine(), nullptr);
    EXPECT_EQ(reference.SelType(), TZVSelType::stLine);
    EXPECT_EQ(f.Editor.Action(), TZVAction::acSelLineToAdjust);
    EXPECT_EQ(f.Editor.DrawTool(), TZVDrawTool::dwTrimLine);
    // A click on a line now only selects it.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Click(f.Pixels(3000, 2500)); }), 0);
    EXPECT_EQ(f.Editor.Select(), &line);
}

// Three insertions follow one another on the same label, which already holds a box, so the
// pictures become elements 2 and 3. No picture is set at first, which stands for a cancelled
// choice: the drag leaves the count at 1 and no step.
TEST(ZVSurface, ACancelledPictureInsertsNothingAndAChosenOneIsOneStep) {
    TRecordingUIServices services;
    TUIServicesScope scope(services);
    TSurfaceFixture f;
    f.PlaceBox(8000, 4000, 9000, 4500);
    f.Lab.ImagesDir = QStringLiteral("/pictures");
    f.Editor.SetDrawTool(TZVDrawTool::dwImage);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({20, 20}, {80, 60}); }), 0);
    EXPECT_EQ(f.Lab.ElementCount(), 1);
    EXPECT_EQ(services.PictureFolders(), QStringList{QStringLiteral("/pictures")});

    // The directory and the file in it are deleted when this object goes out of scope, so it has
    // to outlive the insertions below.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("dot.png"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(file));
    // From here on the recorded services answer the question for a picture with this file.
    services.SetPicture(file);
    int beforeInsert = 0;
    f.Editor.OnBeforeInsert = [&](TZVEditor&, TZVElement& aElement) {
        ++beforeInsert;
        EXPECT_EQ(aElement.ElementType(), TZVEle::deImage);
    };
    // The handler checks the type on both of its calls, so the element it gets is an image already
    // while the picture is being chosen.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({20, 20}, {80, 60}); }), 1);
    ASSERT_EQ(f.Lab.ElementCount(), 2);
    const auto* image = dynamic_cast<TZVImage*>(f.Lab.GetElement(2));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FileImage(), file);
    EXPECT_EQ(image->P1, f.Hundredths({20, 20}));
    EXPECT_EQ(image->P2, f.Hundredths({80, 60}));
    EXPECT_EQ(beforeInsert, 2);  // once choosing the picture, once inserting

    // A fixed size places the picture at the press.
    f.Editor.InsertImage().FixedSize = true;
    f.Editor.InsertImage().SetWidthMM(20);
    f.Editor.InsertImage().SetHeightMM(10);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Mouse.Press({100, 40});
                                    // With a fixed size there is no band to wait for: the picture
                                    // is inserted by the press, before the button comes up.
                                    EXPECT_TRUE(f.BackLab().Added);
                                    f.Mouse.Release({100, 40});
                                }),
              1);
    const TZVElement& fixed = *f.Lab.GetElement(3);
    EXPECT_EQ(fixed.P1, f.Hundredths({100, 40}));
    // 20 by 10 millimetres, so 2000 by 1000 hundredths from the press, without rounding to pixels.
    EXPECT_EQ(fixed.P2, ZVShifted(fixed.P1, 2000, 1000));
}

// A band selection must leave recording as it found it. If a group were still open after it, the
// two colour changes would be joined and the count would not rise by 2.
TEST(ZVSurface, AfterABandSelectionEveryChangeIsAStepOfItsOwn) {
    TSurfaceFixture f;
    TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
    ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({2, 2}, {150, 150}); });
    EXPECT_EQ(f.Editor.Select(), &rect);
    const int32_t steps = f.Lab.UndoCount();
    rect.SetColor(0x123456);
    rect.SetBackColor(0x654321);
    EXPECT_EQ(f.Lab.UndoCount(), steps + 2);
}

// These tools need no drag: a click makes the element with its first point at the pressed pixel
// and selects it, as one step.
TEST(ZVSurface, ThePointToolsPlaceTheirElementAtThePress) {
    struct Case {
        TZVDrawTool Tool;
        TZVEle Type;
    };
    const Case cases[] = {
        {TZVDrawTool::dwText, TZVEle::deText},       {TZVDrawTool::dwBarCode, TZVEle::deBar},
        {TZVDrawTool::dwSymbol, TZVEle::deSymbol},   {TZVDrawTool::dwQRCode, TZVEle::deQRCode},
        {TZVDrawTool::dwAskText, TZVEle::deAskText},
    };
    for (const Case& c : cases) {
        TSurfaceFixture f;
        f.Editor.SetDrawTool(c.Tool);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Click({60, 40});
                                        // Checked inside the gesture, before ExpectOneUndoStep
                                        // goes on to its own undo check.
                                        EXPECT_TRUE(f.Lab.Modified());
                                    }),
                  1);
        ASSERT_EQ(f.Lab.ElementCount(), 1);
        const TZVElement& made = *f.Lab.GetElement(1);
        EXPECT_EQ(made.ElementType(), c.Type);
        EXPECT_EQ(made.P1, f.Hundredths({60, 40}));
        EXPECT_EQ(f.Editor.Select(), &made);
    }
}

// After the insertion the tool, the cursor and the host's event must agree, and the event comes
// once. The new element stays selected although the tool has changed.
TEST(ZVSurface, SelectionAfterInsertTakesTheSelectionToolBack) {
    TSurfaceFixture f;
    f.Editor.SetDrawTool(TZVDrawTool::dwRect);
    f.Editor.SelectionAfterInsert = true;
    std::vector<std::pair<TZVDrawTool, TZVDrawTool>> changes;
    f.Editor.OnChangeDrawTool = [&](TZVEditor&, TZVDrawTool aOld, TZVDrawTool aNew) {
        changes.emplace_back(aOld, aNew);
    };
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({20, 20}, {80, 60}); }), 1);
    EXPECT_EQ(f.Editor.DrawTool(), TZVDrawTool::dwSelection);
    EXPECT_EQ(f.BackLab().CursorNumber(), ZVCursors::crDefault);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::pair(TZVDrawTool::dwRect, TZVDrawTool::dwSelection));
    EXPECT_EQ(f.Editor.Select(), f.Lab.GetElement(1));
}

TEST(ZVSurface, TheCursorFollowsTheHandlesAndTheHintTheField) {
    TSurfaceFixture f;
    TZVRect& rect = f.PlaceBox(2000, 1000, 6000, 3000);
    f.Mouse.Click(f.Pixels(4000, 2000));
    ASSERT_EQ(f.Editor.Select(), &rect);
    // In the order of the handles: left, right, top, bottom, then left top, right top, left bottom
    // and right bottom. Opposite corners share a diagonal cursor.
    const int32_t expected[8] = {ZVCursors::crSizeWE,   ZVCursors::crSizeWE,   ZVCursors::crSizeNS,
                                 ZVCursors::crSizeNS,   ZVCursors::crSizeNWSE, ZVCursors::crSizeNESW,
                                 ZVCursors::crSizeNESW, ZVCursors::crSizeNWSE};
    for (size_t i = 0; i < 8; ++i) {
        f.Mouse.Move(HandleCentre(f.BackLab().R[i]));
        EXPECT_EQ(f.BackLab().CursorNumber(), expected[i]) << i;
    }
    f.Mouse.Move(f.Pixels(4000, 2000));
    EXPECT_EQ(f.BackLab().CursorNumber(), ZVCursors::crHandPoint);
    f.Mouse.Move(f.Pixels(9000, 4500));
    EXPECT_EQ(f.BackLab().CursorNumber(), ZVCursors::crDefault);

    // The second half needs a surface without selection or drag mode, so that moving over the text
    // is plain hovering.
    f.Editor.ClearSelection();
    f.BackLab().DragMod = TZVDrag::drgNone;
    auto text = std::make_unique<TZVText>(f.Lab);
    text->SetText(QStringLiteral("Name"));
    text->P1 = {7000, 3000};
    TZVText& bound = f.Lab.Add(std::move(text));
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("NAME");
    // The counter carries the name that the text is bound to below, so the field exists when the
    // binding is made.
    f.Lab.AddCounter(std::move(counter));
    bound.SetData(true);
    bound.SetFieldName(QStringLiteral("NAME"));
    f.Redraw();
    const QPoint over = Corner(bound.Border()) + QPoint(2, 2);
    f.Mouse.Move(over);
    EXPECT_TRUE(f.BackLab().toolTip().isEmpty());
    f.Editor.ShowHint = true;
    // The hint is brought up to date by mouse moves, so after switching it on the pointer goes one
    // pixel further, still over the text.
    f.Mouse.Move(over + QPoint(1, 0));
    EXPECT_EQ(f.BackLab().toolTip(), QStringLiteral("NAME"));
    // Leaving the text must clear the hint, not keep the last field's name.
    f.Mouse.Move(f.Pixels(500, 500));
    EXPECT_TRUE(f.BackLab().toolTip().isEmpty());
}

// The host is told when the double click falls on the selected element, not when it falls on
// nothing. Afterwards neither a drag nor a band may be left running, although the sequence
// contains presses on a selected box.
TEST(ZVSurface, ADoubleClickOnTheSelectionTellsTheHostAndEndsTheDragMode) {
    TSurfaceFixture f;
    f.PlaceBox(1000, 1000, 3000, 2000);
    int doubleClicks = 0;
    f.Editor.OnSelectDblClick = [&](TZVEditor&) { ++doubleClicks; };
    const QPoint inside = f.Pixels(2000, 1500);
    // Press, release, double click, release.
    const auto doubleClick = [&](QPoint aAt) {
        f.Mouse.Click(aAt);
        QTest::mouseDClick(f.Editor.BackLab(), Qt::LeftButton, {}, aAt);
        f.Mouse.Release(aAt);
    };
    doubleClick({370, 180});  // nothing there
    EXPECT_EQ(doubleClicks, 0);
    ExpectOneUndoStep(f.Editor, [&] { doubleClick(inside); });
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(f.BackLab().Drag);
    EXPECT_FALSE(f.BackLab().Drawing);
}

// The host gets a position both in surface pixels and in display units. 189 pixels make 50
// millimetres at this zoom, so the press at 189 reports 50 and the release at 378,189 reports
// 100,50.
TEST(ZVSurface, TheMouseEventsReportSurfaceScreenAndDisplayUnits) {
    TSurfaceFixture f;
    QStringList seen;
    const auto log = [&](const char* aName) {
        // The name is captured by value because it is a parameter that ends when log returns; the
        // list is captured by reference so that the handlers write to the same one.
        return [&seen, aName](TZVEditor&, int32_t aX, int32_t aY, int32_t, int32_t, double aXValue, double aYValue) {
            seen
                << QStringLiteral("%1 %2,%3 %4,%5").arg(QLatin1String(aName)).arg(aX).arg(aY).arg(aXValue).arg(aYValue);
        };
    };
    f.Editor.OnLabelMouseDown = log("down");
    f.Editor.OnLabelMouseUp = log("up");
    // This event has a shorter signature than the other two, and its values are left out of the
    // log: 283 pixels would give about 74.87, not a round number.
    f.Editor.OnLabelMouseMove = [&](TZVEditor&, int32_t aX, int32_t aY, double, double) {
        seen << QStringLiteral("move %1,%2").arg(aX).arg(aY);
    };
    f.Mouse.Press({189, 0});
    f.Mouse.Move({283, 94});
    f.Mouse.Release({378, 189});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("down 189,0 50,0"), QStringLiteral("move 283,94"),
                                 QStringLiteral("up 378,189 100,50")}));
}

// The minimum of 150 hundredths that a drawn table or layout gets must not be applied to elements
// that are merely moved. Both boxes are 100 high and are dragged together.
TEST(ZVSurface, SmallElementsDraggedKeepTheirSize) {
    TSurfaceFixture f;
    TZVRect& a = f.PlaceBox(1000, 1000, 3000, 1100);  // 4 pixels high
    TZVRect& b = f.PlaceBox(1000, 2000, 3000, 2100);
    f.Mouse.Drag({5, 5}, {150, 150});
    ASSERT_EQ(f.Editor.SelectedCount(), 2);
    const QPoint on = f.Pixels(1500, 1050);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(on, on + QPoint(20, 40)); }), 1);
    // A limit rather than an exact 100, which leaves room for rounding: 4 pixels are about 106
    // hundredths, still clearly under the 150 that growing would give.
    EXPECT_LT(a.P2.Y - a.P1.Y, 150);
    EXPECT_LT(b.P2.Y - b.P1.Y, 150);
    EXPECT_GT(a.P1.Y, 1000);
}

// A grid of 2 millimetres means multiples of 200 hundredths. The drag of 23 by 17 pixels is about
// 608 by 450, so without the snap the box would land off the grid.
TEST(ZVSurface, WithTheGridSnapADraggedBoxLandsOnTheGrid) {
    TSurfaceFixture f;
    f.Editor.GridSettings().SetIncX(2);
    f.Editor.GridSettings().SetIncY(2);
    f.Editor.SetSnapMode(TZVSnap::snGrid);
    TZVRect& rect = f.PlaceBox(1000, 1000, 3000, 2000);
    const QPoint inside = f.Pixels(1500, 1500);
    f.Mouse.Click(inside);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(inside, inside + QPoint(23, 17)); }), 1);
    for (int32_t value : {rect.P1.X, rect.P1.Y, rect.P2.X, rect.P2.Y}) EXPECT_EQ(value % 200, 0) << value;
    // The starting coordinates are multiples of 200 as well, so the check above would also pass
    // for a box that had not moved.
    EXPECT_GT(rect.P1.X, 1000);
}

// The moves succeed and the failure comes when the release records the line. The surface then has
// to show the message, put the dragged end back and leave no step behind.
TEST(ZVSurface, AFailedReleasePutsTheElementBack) {
    TRecordingUIServices services;
    TUIServicesScope scope(services);
    TSurfaceFixture f;
    TFailingLine& line = AddDrawn<TFailingLine>(f, {2000, 2500}, {6000, 2500});
    f.Mouse.Click(f.Pixels(4000, 2500));
    ASSERT_EQ(f.Editor.Select(), &line);
    const QPoint from(f.BackLab().RP1.Left + 3, f.BackLab().RP1.Top + 3);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Mouse.Press(from);
                                    f.Mouse.Move(from + QPoint(10, 20));
                                    // Armed after the last move, so that the save made for the
                                    // release is the one that fails.
                                    line.Armed = true;
                                    f.Mouse.Release(from + QPoint(10, 20));
                                    // Saving has disarmed the line if it was reached; clearing the
                                    // flag here keeps the undo check that follows from meeting the
                                    // failure.
                                    line.Armed = false;
                                }),
              0);
    EXPECT_EQ(services.Messages(), QStringList{QStringLiteral("END REFUSED")});
    EXPECT_EQ(line.P1, (TZVIntPoint{2000, 2500}));
    EXPECT_FALSE(f.BackLab().Drag);
}
