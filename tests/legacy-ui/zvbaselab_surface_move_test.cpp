#include "legacy/zvbarcode.h"
#include "legacy/zvlayout.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvrank.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "legacy/zvtypes.h"
#include "platform/ui_services.h"
#include "tests/legacy-ui/surface_fixture.h"
#include "tests/legacy/lab_loading.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

// A 60 x 30 mm label at 200 %, its elements at hundredths a mouse cannot reach.
struct TOffGridFixture : TSurfaceFixture {
    TOffGridFixture() : TSurfaceFixture(60, 30) { Editor.SetZoom(TZVZoom::zm200); }

    template <typename T>
    T& PlaceOffGrid(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        T& element = Add<T>(aX1, aY1, aX2, aY2);
        element.SetTransparent(false);
        Redraw();
        return element;
    }
    // Placed as given, past the label's edge too (as a paste or a smaller
    // page leaves an element), then the label keeps its elements on it again.
    template <typename T>
    T& PlacePastTheEdge(const TZVIntRect& aR) {
        Lab.CheckBounds = false;
        T& element = PlaceOffGrid<T>(aR.Left, aR.Top, aR.Right, aR.Bottom);
        Lab.CheckBounds = true;
        EXPECT_EQ(element.P1, (TZVIntPoint{aR.Left, aR.Top}));
        EXPECT_EQ(element.P2, (TZVIntPoint{aR.Right, aR.Bottom}));
        EXPECT_TRUE(aR.Right > Lab.Measure().WidthHundredths() || aR.Bottom > Lab.Measure().HeightHundredths())
            << "the element lies on the label";
        return element;
    }
    QPoint Inside(const TZVElement& aElement) const { return BorderMiddle(aElement); }
    // Every element by a band drawn round them all.
    void SelectAll() {
        Mouse.Drag({1, 1}, {Editor.SurfaceWidth() - 2, Editor.SurfaceHeight() - 2});
        ASSERT_EQ(Editor.SelectedCount(), Lab.ElementCount());
    }
};

// The edges of the label, and the arrow keys toward them.
enum class TEdge { Left, Right, Top, Bottom };

Qt::Key ArrowTo(TEdge aEdge) {
    switch (aEdge) {
        case TEdge::Left: return Qt::Key_Left;
        case TEdge::Right: return Qt::Key_Right;
        case TEdge::Top: return Qt::Key_Up;
        default: return Qt::Key_Down;
    }
}

const char* NameOf(TEdge aEdge) {
    static constexpr const char* kNames[] = {"left", "right", "top", "bottom"};
    return kNames[int(aEdge)];
}

// The elements kept their distances and sizes: all moved by the first one's
// offset, only across the edge's axis, and the one nearest the edge is on it.
void ExpectMovedAsOneShapeToTheEdge(const std::vector<TZVElement*>& aElements, const std::vector<TPoints>& aBefore,
                                    TEdge aEdge, int32_t aWidth, int32_t aHeight) {
    const int64_t dx = int64_t{aElements[0]->P1.X} - aBefore[0].P1.X;
    const int64_t dy = int64_t{aElements[0]->P1.Y} - aBefore[0].P1.Y;
    const bool across = aEdge == TEdge::Left || aEdge == TEdge::Right;
    EXPECT_EQ(across ? dy : dx, 0);
    EXPECT_NE(across ? dx : dy, 0);
    for (size_t i = 0; i < aElements.size(); ++i) {
        EXPECT_EQ(aElements[i]->P1, ZVShifted(aBefore[i].P1, dx, dy)) << "element " << i;
        EXPECT_EQ(aElements[i]->P2, ZVShifted(aBefore[i].P2, dx, dy)) << "element " << i;
    }
    const auto lowest = [&](int32_t TZVIntPoint::*aAxis) {
        int32_t low = INT32_MAX;
        for (const TZVElement* e : aElements) low = std::min(low, e->P1.*aAxis);
        return low;
    };
    const auto highest = [&](int32_t TZVIntPoint::*aAxis) {
        int32_t high = INT32_MIN;
        for (const TZVElement* e : aElements) high = std::max(high, e->P2.*aAxis);
        return high;
    };
    switch (aEdge) {
        case TEdge::Left: EXPECT_EQ(lowest(&TZVIntPoint::X), 0); break;
        case TEdge::Right: EXPECT_EQ(highest(&TZVIntPoint::X), aWidth); break;
        case TEdge::Top: EXPECT_EQ(lowest(&TZVIntPoint::Y), 0); break;
        case TEdge::Bottom: EXPECT_EQ(highest(&TZVIntPoint::Y), aHeight); break;
    }
}

// Two or three rectangles side by side, 13.22 mm wide, at differing heights.
std::vector<TZVElement*> PlaceSideBySide(TOffGridFixture& aFixture, int aCount) {
    std::vector<TZVElement*> placed = {&aFixture.PlaceOffGrid<TZVRect>(370, 793, 1692, 1903),
                                       &aFixture.PlaceOffGrid<TZVRect>(2220, 1021, 3542, 2149)};
    if (aCount == 3) placed.push_back(&aFixture.PlaceOffGrid<TZVRect>(4070, 601, 5392, 1455));
    return placed;
}

constexpr TEdge kEdges[] = {TEdge::Left, TEdge::Right, TEdge::Top, TEdge::Bottom};

}  // namespace

// Dragged by the middle one past an edge, in one move or in eight, a
// selection stops as one shape: the nearest element on the edge, the others
// at their distances, every size as it was.
TEST(ZVSurfaceMove, ASelectionDraggedPastAnEdgeStopsThereAsOneShape) {
    for (const int count : {2, 3})
        for (const TEdge edge : kEdges)
            for (const int moves : {1, 8}) {
                SCOPED_TRACE(testing::Message() << count << " elements, " << NameOf(edge) << ", " << moves << " moves");
                TOffGridFixture f;
                const std::vector<TZVElement*> elements = PlaceSideBySide(f, count);
                f.SelectAll();
                const std::vector<TPoints> before = PointsOf(elements);
                const QPoint from = f.Inside(*elements[1]);
                const int width = f.Editor.SurfaceWidth(), height = f.Editor.SurfaceHeight();
                const QPoint to = edge == TEdge::Left    ? QPoint(-40, from.y())
                                  : edge == TEdge::Right ? QPoint(width + 40, from.y())
                                  : edge == TEdge::Top   ? QPoint(from.x(), -40)
                                                         : QPoint(from.x(), height + 40);
                EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.DragInMoves(from, to, moves); }), 1);
                ExpectMovedAsOneShapeToTheEdge(elements, before, edge, 6000, 3000);
            }
}

// Ctrl and an arrow held toward an edge: each press moves the selection as
// one shape, the last one that moves only as far as the nearest element can
// go, and a press that can move nothing records nothing and leaves Modified.
TEST(ZVSurfaceMove, ASelectionMovedByCtrlArrowsStopsAtAnEdgeAsOneShape) {
    for (const int count : {2, 3})
        for (const TEdge edge : kEdges) {
            SCOPED_TRACE(testing::Message() << count << " elements, " << NameOf(edge));
            TOffGridFixture f;
            f.Editor.GridSettings().SetIncX(2);
            f.Editor.GridSettings().SetIncY(2);
            const std::vector<TZVElement*> elements = PlaceSideBySide(f, count);
            f.SelectAll();
            const std::vector<TPoints> before = PointsOf(elements);
            int steps = 0;
            for (int press = 0; press < 40; ++press)
                steps += ExpectOneUndoStep(f.Editor,
                                           [&] { QTest::keyClick(&f.Editor, ArrowTo(edge), Qt::ControlModifier); });
            EXPECT_LT(steps, 40);
            ExpectMovedAsOneShapeToTheEdge(elements, before, edge, 6000, 3000);
            // The gesture check saves the label, so Modified is false before the
            // press; the press is read before it saves again.
            bool modified = true;
            EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                        [&] {
                                            QTest::keyClick(&f.Editor, ArrowTo(edge), Qt::ControlModifier);
                                            modified = f.Lab.Modified();
                                        }),
                      0);
            EXPECT_FALSE(modified);
        }
}

// An element whose points lie between the screen's pixels (typed into the
// inspector) keeps its size exactly through a plain drag, alone or with another.
TEST(ZVSurfaceMove, APlainDragKeepsTheSizeOfAnElementOffThePixelGrid) {
    struct Case {
        const char* Name;
        std::function<std::vector<TZVElement*>(TOffGridFixture&)> Place;
    };
    const Case cases[] = {
        {"rectangle",
         [](TOffGridFixture& f) { return std::vector<TZVElement*>{&f.PlaceOffGrid<TZVRect>(1234, 1017, 3878, 2328)}; }},
        {"table",
         [](TOffGridFixture& f) {
             return std::vector<TZVElement*>{&f.PlaceOffGrid<TZVTable>(1234, 1017, 3878, 2328)};
         }},
        {"rating",
         [](TOffGridFixture& f) { return std::vector<TZVElement*>{&f.PlaceOffGrid<TZVRank>(1234, 1017, 3878, 2328)}; }},
        {"two rectangles",
         [](TOffGridFixture& f) {
             return std::vector<TZVElement*>{&f.PlaceOffGrid<TZVRect>(1234, 1017, 3878, 2328),
                                             &f.PlaceOffGrid<TZVRect>(4001, 523, 4517, 1149)};
         }},
    };
    for (const TZVZoom zoom : {TZVZoom::zm100, TZVZoom::zm150, TZVZoom::zm200})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << ", zoom step " << int(zoom));
            TOffGridFixture f;
            f.Editor.SetZoom(zoom);
            const std::vector<TZVElement*> elements = c.Place(f);
            if (elements.size() > 1)
                f.SelectAll();
            else
                f.Mouse.Click(f.Inside(*elements[0]));
            const std::vector<TPoints> before = PointsOf(elements);
            const QPoint from = f.Inside(*elements[0]);
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(from, from + QPoint(37, 23)); }), 1);
            const int64_t dx = int64_t{elements[0]->P1.X} - before[0].P1.X;
            const int64_t dy = int64_t{elements[0]->P1.Y} - before[0].P1.Y;
            EXPECT_GT(dx, 0);
            EXPECT_GT(dy, 0);
            for (size_t i = 0; i < elements.size(); ++i) {
                EXPECT_EQ(elements[i]->P1, ZVShifted(before[i].P1, dx, dy)) << i;
                EXPECT_EQ(elements[i]->P2, ZVShifted(before[i].P2, dx, dy)) << i;
            }
        }
}

// A drag cancelled with Escape, or brought back and released where it
// began, changes nothing: no step, and Modified stays as it was (false: the
// gesture check saves the label first). So on a grid, for a line's end, and
// for a layout and its divider, whose member the layout puts back.
TEST(ZVSurfaceMove, ADragThatChangesNothingLeavesModifiedAndRecordsNoStep) {
    enum class TGrip { Body, LeftHandle, LineEnd, Divider };
    // With the grid snap an element is put on the grid as it is placed, or
    // set off it by the grid set after.
    enum class TGrid { None, OnIt, OffIt };
    struct Case {
        const char* Name;
        std::function<TZVElement&(TOffGridFixture&)> Place;
        TGrip Grip;
        TGrid Grid;
    };
    const auto rectangle = [](TOffGridFixture& f) -> TZVElement& {
        return f.PlaceOffGrid<TZVRect>(1234, 1017, 3878, 2328);
    };
    const auto line = [](TOffGridFixture& f) -> TZVElement& { return f.PlaceOffGrid<TZVLine>(1234, 1017, 2017, 2328); };
    // Three columns, a square anchored at the top left of the middle one.
    const auto layout = [](TOffGridFixture& f) -> TZVElement& {
        TZVLayout& layout = f.PlaceOffGrid<TZVLayout>(1234, 1017, 5392, 2328);
        layout.SetColCount(3);
        TZVRect& member = f.PlaceOffGrid<TZVRect>(2800, 1100, 3100, 1400);
        member.SetEleAlign(TZVEleAlign::eaLeftTop);
        f.Redraw();
        EXPECT_EQ(layout.Elements(), std::vector<TZVElement*>{&member});
        EXPECT_EQ(member.ColLayout, 1);
        return layout;
    };
    const Case cases[] = {
        {"rectangle", rectangle, TGrip::Body, TGrid::None},
        {"rectangle on a 2 mm grid", rectangle, TGrip::Body, TGrid::OnIt},
        {"rectangle off a 2 mm grid", rectangle, TGrip::Body, TGrid::OffIt},
        {"table", [](TOffGridFixture& f) -> TZVElement& { return f.PlaceOffGrid<TZVTable>(1234, 1017, 3878, 2328); },
         TGrip::Body, TGrid::None},
        {"text",
         [](TOffGridFixture& f) -> TZVElement& {
             auto text = std::make_unique<TZVText>(f.Lab);
             text->SetText(QStringLiteral("Moved"));
             text->SetPoint1(1234, 1017);
             TZVText& added = f.Lab.Add(std::move(text));
             f.Redraw();
             return added;
         },
         TGrip::Body, TGrid::None},
        {"rating's left handle",
         [](TOffGridFixture& f) -> TZVElement& { return f.PlaceOffGrid<TZVRank>(1234, 1017, 3878, 2328); },
         TGrip::LeftHandle, TGrid::None},
        {"line's end", line, TGrip::LineEnd, TGrid::None},
        {"line's end on a 2 mm grid", line, TGrip::LineEnd, TGrid::OnIt},
        {"line's end off a 2 mm grid", line, TGrip::LineEnd, TGrid::OffIt},
        {"layout with a member", layout, TGrip::Body, TGrid::None},
        {"layout's divider, a member beside it", layout, TGrip::Divider, TGrid::None},
    };
    for (const Case& c : cases)
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.Name << (escape ? ", Escape" : ", released where it began"));
            TOffGridFixture f;
            const auto grid = [&] {
                f.Editor.SetSnapMode(TZVSnap::snGrid);
                f.Editor.GridSettings().SetIncX(2);
                f.Editor.GridSettings().SetIncY(2);
            };
            if (c.Grid == TGrid::OnIt) grid();
            TZVElement& element = c.Place(f);
            if (c.Grid == TGrid::OffIt) grid();
            // A layout is picked on its frame.
            const QPoint body = element.ElementType() == TZVEle::deLayout
                                    ? QPoint(element.Border().Left + 1, f.Inside(element).y())
                                    : f.Inside(element);
            f.Mouse.Click(body);
            ASSERT_EQ(f.Editor.Select(), &element);
            const QByteArray file = ZVFileBytes(f.Lab);
            const auto divider = [&] {
                return QPoint(static_cast<TZVLayout&>(element).GetColumn(1)->PosX, f.Inside(element).y());
            };
            const QPoint from = c.Grip == TGrip::Body         ? body
                                : c.Grip == TGrip::LeftHandle ? HandleCentre(f.BackLab().R[0])
                                : c.Grip == TGrip::LineEnd    ? HandleCentre(f.BackLab().RP2)
                                                              : divider();
            bool modified = true;
            EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                        [&] {
                                            f.Mouse.Press(from);
                                            f.Mouse.Move(from + QPoint(30, 20));
                                            EXPECT_TRUE(f.BackLab().Drag);
                                            EXPECT_NE(ZVFileBytes(f.Lab), file) << "the drag moved nothing";
                                            if (escape) {
                                                QTest::keyClick(&f.Editor, Qt::Key_Escape);
                                                f.Mouse.Release(from + QPoint(30, 20));
                                            } else {
                                                f.Mouse.Move(from);
                                                f.Mouse.Release(from);
                                            }
                                            modified = f.Lab.Modified();
                                        }),
                      0);
            EXPECT_FALSE(modified);
            EXPECT_EQ(ZVFileBytes(f.Lab), file);
        }
}

// Shift and an arrow at the label's edge can size nothing: no step, and
// Modified stays as it was.
TEST(ZVSurfaceMove, ShiftArrowAtTheLabelsEdgeRecordsNothing) {
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
        TOffGridFixture f;
        TZVRect& rect = f.PlaceOffGrid<TZVRect>(1234, 1017, 6000, 3000);
        f.Mouse.Click(f.Inside(rect));
        ASSERT_EQ(f.Editor.Select(), &rect);
        bool modified = true;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        QTest::keyClick(&f.Editor, key, Qt::ShiftModifier);
                                        modified = f.Lab.Modified();
                                    }),
                  0);
        EXPECT_FALSE(modified);
        EXPECT_EQ(rect.P2, (TZVIntPoint{6000, 3000}));
    }
}

// On a grid whose line nearest the label's edge lies behind it, Shift and an
// arrow take a side less than a step from the edge to the edge, in one step,
// and never back onto that grid line; the other side stays.
TEST(ZVSurfaceMove, ShiftArrowNearTheLabelsEdgeStopsAtTheEdge) {
    // The 60 x 30 mm label on a grid of 11 by 7 mm.
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) {
        SCOPED_TRACE(key);
        TOffGridFixture f;
        TZVRect& rect = f.PlaceOffGrid<TZVRect>(1234, 1017, 5800, 2900);
        f.Editor.SetSnapMode(TZVSnap::snGrid);
        f.Editor.GridSettings().SetIncX(11);
        f.Editor.GridSettings().SetIncY(7);
        f.Editor.Select(&rect);
        const bool across = key == Qt::Key_Right;
        const int32_t edge = across ? f.Lab.Measure().WidthHundredths() : f.Lab.Measure().HeightHundredths();
        const int32_t step = across ? 1100 : 700;
        const int32_t side = across ? rect.P2.X : rect.P2.Y, other = across ? rect.P2.Y : rect.P2.X;
        ASSERT_LT(ZVSnapToStep(edge, step), edge) << "the grid line nearest the edge is not behind it";
        ASSERT_GT(side, edge - step) << "the side is a step or more from the edge";
        ASSERT_LT(side, edge);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, key, Qt::ShiftModifier); }), 1);
        EXPECT_EQ(across ? rect.P2.X : rect.P2.Y, edge);
        EXPECT_EQ(across ? rect.P2.Y : rect.P2.X, other) << "the other side moved";
    }
}

// A text, a QR code and a barcode take their size from their content: Shift
// and an arrow leave them as they are, record nothing, leave Modified as it
// was and keep the redo list.
TEST(ZVSurfaceMove, ShiftArrowOnAnElementSizedByItsContentRecordsNothing) {
    struct Case {
        const char* Name;
        std::function<TZVElement&(TOffGridFixture&)> Place;
    };
    const Case cases[] = {
        {"text",
         [](TOffGridFixture& f) -> TZVElement& {
             TZVText& text = f.PlaceOffGrid<TZVText>(1234, 1017, 1234, 1017);
             text.SetText(QStringLiteral("Abc"));
             f.Redraw();
             return text;
         }},
        {"QR code", [](TOffGridFixture& f) -> TZVElement& { return f.PlaceOffGrid<TZVQRCode>(1234, 517, 1300, 600); }},
        {"barcode", [](TOffGridFixture& f) -> TZVElement& { return f.PlaceOffGrid<TZVBarCode>(1234, 517, 1300, 600); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TOffGridFixture f;
        f.Editor.GridSettings().SetIncX(1);
        f.Editor.GridSettings().SetIncY(1);
        TZVElement& element = c.Place(f);
        // Drawn, it takes its size from its content, more than a step inside the label.
        const TZVIntPoint drawn = element.BoxCorner();
        element.P2 = ZVShifted(drawn, 500, 500);
        f.Redraw();
        ASSERT_EQ(element.BoxCorner(), drawn) << "not sized by its content";
        const TZVIntPoint stored = element.P2;
        ASSERT_LT(drawn.X, 5900);
        ASSERT_LT(drawn.Y, 2900);
        f.Editor.Select(&element);
        f.Lab.SetModified(false);
        element.SetColor(0x00FF00);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
            SCOPED_TRACE(key);
            int32_t redoBefore = 0, redoAfter = 0;
            EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                        [&] {
                                            redoBefore = f.Lab.RedoCount();
                                            QTest::keyClick(&f.Editor, key, Qt::ShiftModifier);
                                            redoAfter = f.Lab.RedoCount();
                                        }),
                      0);
            ASSERT_GT(redoBefore, 0);
            EXPECT_EQ(redoAfter, redoBefore) << "the redo list is gone";
            EXPECT_EQ(element.P2, stored);
            EXPECT_EQ(element.BoxCorner(), drawn);
        }
    }
}

// An element past the label's edge (placed with CheckBounds off): Shift and
// an arrow change only the side they name (the second point's coordinate
// along the arrow), in the arrow's direction or not at all, and toward an
// edge that side lies past not at all.
TEST(ZVSurfaceMove, AShiftArrowChangesOnlyTheSideItNamesInItsOwnDirection) {
    enum class TKind { Box, Line, Layout };
    struct Case {
        const char* Name;
        TKind Kind;
        TZVIntRect Placed;
        Qt::Key Key;
        int Steps;
    };
    // On the 60 x 30 mm label.
    const Case cases[] = {
        {"a box past the right edge, widened", TKind::Box, {1234, 1017, 6310, 2328}, Qt::Key_Right, 0},
        {"a box past the right edge, made taller", TKind::Box, {1234, 1017, 6310, 2328}, Qt::Key_Down, 1},
        {"a box past the right edge, made shorter", TKind::Box, {1234, 1017, 6310, 2328}, Qt::Key_Up, 1},
        {"a box past the bottom edge, made taller", TKind::Box, {1234, 1017, 3878, 3311}, Qt::Key_Down, 0},
        {"a box past the bottom edge, widened", TKind::Box, {1234, 1017, 3878, 3311}, Qt::Key_Right, 1},
        {"a box past the bottom edge, narrowed", TKind::Box, {1234, 1017, 3878, 3311}, Qt::Key_Left, 1},
        {"a layout past the right edge, widened", TKind::Layout, {1234, 1017, 5392, 2328}, Qt::Key_Right, 0},
        {"a line whose end lies past the bottom, widened", TKind::Line, {1234, 1017, 3878, 3311}, Qt::Key_Right, 1},
        {"a line whose end lies past the bottom, narrowed", TKind::Line, {1234, 1017, 3878, 3311}, Qt::Key_Left, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TOffGridFixture f;
        f.Editor.GridSettings().SetIncX(1);
        f.Editor.GridSettings().SetIncY(1);
        const bool across = c.Key == Qt::Key_Left || c.Key == Qt::Key_Right;
        const int32_t sign = c.Key == Qt::Key_Left || c.Key == Qt::Key_Up ? -1 : 1;
        TZVElement* element = nullptr;
        switch (c.Kind) {
            case TKind::Box: element = &f.PlacePastTheEdge<TZVRect>(c.Placed); break;
            case TKind::Line: element = &f.PlacePastTheEdge<TZVLine>(c.Placed); break;
            case TKind::Layout:
                f.Lab.Measure().SetLabelSizeMM(50, 30);
                f.Editor.AdjustLabel();
                element = &f.PlacePastTheEdge<TZVLayout>(c.Placed);
                break;
        }
        f.Editor.Select(element);
        const TPoints before = PointsOf({element})[0];
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, c.Key, Qt::ShiftModifier); }), c.Steps);
        EXPECT_EQ(element->P1, before.P1);
        const int64_t named = across ? int64_t{element->P2.X} - before.P2.X : int64_t{element->P2.Y} - before.P2.Y;
        EXPECT_EQ(across ? element->P2.Y : element->P2.X, across ? before.P2.Y : before.P2.X) << "the other side moved";
        EXPECT_EQ(named, c.Steps * sign * 100) << "one step of the 1 mm grid along the arrow, or nothing";
    }
}

// A text bound to data is sized by one handle, on the side it runs to; its
// anchor stays exact where the screen's pixels cannot show it.
TEST(ZVSurfaceMove, ATextsWidthHandleLeavesItsAnchorExact) {
    for (const auto& [angle, handle] : {std::pair{0, 1}, std::pair{90, 2}}) {
        SCOPED_TRACE(angle);
        TOffGridFixture f;
        auto counter = std::make_unique<TZVCounter>();
        counter->Name = QStringLiteral("NAME");
        f.Lab.AddCounter(std::move(counter));
        auto text = std::make_unique<TZVText>(f.Lab);
        text->SetText(QStringLiteral("A rather long text"));
        text->SetPoint1(2234, 2017);
        text->SetAngle(angle);
        TZVText& bound = f.Lab.Add(std::move(text));
        bound.SetData(true);
        bound.SetFieldName(QStringLiteral("NAME"));
        f.Redraw();
        f.Mouse.Click(f.Inside(bound));
        ASSERT_EQ(f.Editor.Select(), &bound);
        const QPoint from = HandleCentre(f.BackLab().R[size_t(handle)]);
        const int32_t width = bound.DesignWidth;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(from, from + QPoint(-9, 9)); }), 1);
        EXPECT_NE(bound.DesignWidth, width);
        EXPECT_EQ(bound.P1, (TZVIntPoint{2234, 2017}));
    }
}

// Dragged away and brought back to where it began, nothing changes, though
// the way passed a neighbour's reference line or re-laid a layout's cells.
TEST(ZVSurfaceMove, ADragBroughtBackWhereItBeganChangesNothing) {
    {
        SCOPED_TRACE("a drop on a reference line");
        TSurfaceFixture f;
        f.Editor.ShowLines = true;
        f.PlaceBox(1005, 3000, 3005, 4000);  // its left edge on the same pixel
        TZVRect& moved = f.PlaceBox(1000, 1000, 2000, 2000);
        const QPoint inside = f.Pixels(1500, 1500);
        f.Mouse.Click(inside);
        bool modified = true;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Press(inside);
                                        f.Mouse.Move(inside + QPoint(30, 20));
                                        f.Mouse.Move(inside);
                                        f.Mouse.Release(inside);
                                        modified = f.Lab.Modified();
                                    }),
                  0);
        EXPECT_FALSE(modified);
        EXPECT_EQ(moved.P1, (TZVIntPoint{1000, 1000}));
        EXPECT_EQ(moved.P2, (TZVIntPoint{2000, 2000}));
    }
    for (const bool column : {true, false}) {
        SCOPED_TRACE(column ? "a column divider" : "a row divider");
        TSurfaceFixture f;
        TZVLayout& layout = f.Add<TZVLayout>(1234, 1017, 8765, 3987);
        column ? layout.SetColCount(3) : layout.SetRowCount(3);
        f.Editor.Select(&layout);
        f.Redraw();
        const int32_t at = column ? layout.GetColumn(1)->PosX : layout.GetRow(1)->PosY;
        const auto point = [&](int32_t aAlong) {
            return column ? QPoint(aAlong, f.Editor.HundredthsToScreenY(2500))
                          : QPoint(f.Editor.HundredthsToScreenX(5000), aAlong);
        };
        const QByteArray record = ZVElementRecord(layout);
        bool modified = true;
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Press(point(at));
                                        f.Mouse.Move(point(at - 7));
                                        f.Mouse.Move(point(at));
                                        f.Mouse.Release(point(at));
                                        modified = f.Lab.Modified();
                                    }),
                  0);
        EXPECT_FALSE(modified);
        EXPECT_EQ(ZVElementRecord(layout), record);
    }
}

// A single element dropped on a neighbour's reference line moves by the
// offset that lines it up: its width and height stay exact.
TEST(ZVSurfaceMove, ADropOnAReferenceLineKeepsTheSize) {
    struct Case {
        const char* Name;
        TZVIntRect Moved, Neighbour;
        QPoint By;    // pixels
        bool Across;  // lined up across: by the left edge, else by the top
        int32_t LinedUp;
    };
    // clang-format off
    const Case cases[] = {
        {"its top on a neighbour's top, moved across", {1000, 503, 3000, 1200}, {4000, 507, 5000, 1500}, {10, 0},
         false, 507},
        {"its left on a neighbour's left, moved down", {1000, 1000, 2000, 2000}, {1005, 3000, 3005, 4000}, {0, 10},
         true, 1005},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        f.Editor.ShowLines = true;
        f.PlaceBox(c.Neighbour.Left, c.Neighbour.Top, c.Neighbour.Right, c.Neighbour.Bottom);
        TZVRect& moved = f.PlaceBox(c.Moved.Left, c.Moved.Top, c.Moved.Right, c.Moved.Bottom);
        const QPoint inside = f.Pixels((c.Moved.Left + c.Moved.Right) / 2, (c.Moved.Top + c.Moved.Bottom) / 2);
        f.Mouse.Click(inside);
        ASSERT_EQ(f.Editor.Select(), &moved);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(inside, inside + c.By); }), 1);
        EXPECT_EQ(c.Across ? moved.P1.X : moved.P1.Y, c.LinedUp);
        EXPECT_EQ(moved.P2.X - moved.P1.X, c.Moved.Right - c.Moved.Left);
        EXPECT_EQ(moved.P2.Y - moved.P1.Y, c.Moved.Bottom - c.Moved.Top);
    }
}

// Ctrl and an arrow move a selection that lies partly past the label's edge
// toward that edge not at all, and away from it by a step: never against the
// arrow. A press that moves nothing records nothing.
TEST(ZVSurfaceMove, ACtrlArrowNeverMovesASelectionAgainstItsArrow) {
    struct Case {
        const char* Name;
        TZVIntRect Box;
        Qt::Key Toward, Away;
    };
    // On the 60 x 30 mm label.
    const Case cases[] = {
        {"past the right edge", {5123, 1017, 6310, 2328}, Qt::Key_Right, Qt::Key_Left},
        {"past the bottom edge", {1234, 2517, 3878, 3311}, Qt::Key_Down, Qt::Key_Up},
    };
    for (const Case& c : cases)
        for (const bool both : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.Name << (both ? ", with another element" : ", alone"));
            TOffGridFixture f;
            f.Editor.GridSettings().SetIncX(1);
            f.Editor.GridSettings().SetIncY(1);
            TZVRect& box = f.PlacePastTheEdge<TZVRect>(c.Box);
            TZVRect& other = f.PlaceOffGrid<TZVRect>(1500, 1500, 2000, 2000);
            f.Editor.Select(&box);
            if (both) f.Editor.AddToSelection(&other);
            const std::vector<TPoints> before = PointsOf({&box, &other});
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, c.Toward, Qt::ControlModifier); }),
                      0);
            EXPECT_EQ(PointsOf({&box, &other}), before);
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, c.Away, Qt::ControlModifier); }), 1);
            const int64_t moved =
                c.Away == Qt::Key_Left ? int64_t{box.P1.X} - before[0].P1.X : int64_t{box.P1.Y} - before[0].P1.Y;
            EXPECT_EQ(moved, -100) << "one step of the 1 mm grid, away from the edge";
        }
}

// Both sides of a thin rule share a pixel: a handle across them leaves each
// side its own exact value.
TEST(ZVSurfaceMove, AHandleAcrossAThinRuleLeavesBothSidesExact) {
    for (const auto& [zoom, width] : {std::pair{TZVZoom::zm100, 15}, std::pair{TZVZoom::zm200, 5}}) {
        SCOPED_TRACE(width);
        TOffGridFixture f;
        f.Editor.SetZoom(zoom);
        TZVRect& rule = f.PlaceOffGrid<TZVRect>(1234, 1017, 1234 + width, 2017);
        f.Editor.Select(&rule);  // too thin for a click
        f.Redraw();
        const QPoint from = HandleCentre(f.BackLab().R[3]);  // the bottom one
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(from, from + QPoint(0, 9)); }), 1);
        EXPECT_EQ(rule.P1, (TZVIntPoint{1234, 1017}));
        EXPECT_EQ(rule.P2.X, 1234 + width);
        EXPECT_GT(rule.P2.Y, 2017);
    }
}

// A release whose step is recorded before something after it fails keeps
// the step and Modified: the label differs from its file.
TEST(ZVSurfaceMove, AFailureAfterTheReleaseRecordedItsStepLeavesModifiedSet) {
    TRecordingUIServices services;
    TUIServicesScope scope(services);
    TOffGridFixture f;
    TZVRect& rect = f.PlaceOffGrid<TZVRect>(1234, 1017, 3878, 2328);
    f.Mouse.Click(f.Inside(rect));
    f.Lab.SetModified(false);
    const int32_t steps = f.Lab.UndoCount();
    f.Lab.OnUndoRedoEvent = [](TZVCustomLab&, bool, bool) { throw EZvError(QStringLiteral("EVENT REFUSED")); };
    const QPoint from = f.Inside(rect);
    f.Mouse.Drag(from, from + QPoint(30, 20));
    f.Lab.OnUndoRedoEvent = nullptr;
    EXPECT_EQ(services.Messages(), QStringList{QStringLiteral("EVENT REFUSED")});
    EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
    EXPECT_NE(rect.P1, (TZVIntPoint{1234, 1017}));
    EXPECT_TRUE(f.Lab.Modified());
}

// With CheckBounds a single element dragged past the label's left edge
// stops on it; a neighbour's reference line that the pointer's frame meets
// out there does not carry it off the label at the release.
TEST(ZVSurfaceMove, ADropOnAReferenceLineKeepsTheElementOnTheLabel) {
    TSurfaceFixture f;
    f.Lab.CheckBounds = true;
    f.Editor.ShowLines = true;
    f.PlaceBox(4000, 3000, 5000, 4000);
    TZVRect& moved = f.PlaceBox(1000, 1000, 7000, 2000);
    const QPoint press = f.Pixels(6500, 1500);
    f.Mouse.Click(press);
    ASSERT_EQ(f.Editor.Select(), &moved);
    // The pointer's frame: its right edge on the neighbour's left, its left
    // edge past the label's.
    const TZVIntRect border = moved.Border();
    const int32_t neighbourLeft = f.Editor.HundredthsToScreenX(4000);
    const QPoint to(press.x() - border.Left + neighbourLeft - (border.Right - border.Left), press.y());
    ASSERT_LT(to.x() - (press.x() - border.Left), 0) << "the frame under the pointer lies past the left edge";
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(press, to); }), 1);
    EXPECT_GE(moved.P1.X, 0) << "CheckBounds: the element left the label";
    EXPECT_EQ(moved.P2.X - moved.P1.X, 6000);
    EXPECT_EQ(moved.P1.Y, 1000);
}

// A line dragged over a neighbour's reference level on its way, and
// dropped well past it, stays where it was dropped.
TEST(ZVSurfaceMove, ALineDroppedPastAReferenceLineStaysWhereItWasDropped) {
    TSurfaceFixture f;
    f.Editor.ShowLines = true;
    TZVLine& line = f.PlaceLine(1000, 1000, 3000, 1000);
    const QPoint press = f.Pixels(2000, 1000);
    f.Mouse.Click(press);
    ASSERT_EQ(f.Editor.Select(), &line);
    // Where a move of 20 pixels down puts the line.
    f.Mouse.Press(press);
    f.Mouse.Move(press + QPoint(0, 20));
    const int32_t halfWay = line.P1.Y;
    QTest::keyClick(&f.Editor, Qt::Key_Escape);
    f.Mouse.Release(press + QPoint(0, 20));
    ASSERT_EQ(line.P1.Y, 1000);
    // A neighbour far to the right whose top is there.
    f.PlaceBox(6000, halfWay, 8000, halfWay + 1000);
    f.Mouse.Click(press);
    ASSERT_EQ(f.Editor.Select(), &line);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    f.Mouse.Press(press);
                                    f.Mouse.Move(press + QPoint(0, 20));
                                    f.Mouse.Move(press + QPoint(0, 60));
                                    f.Mouse.Release(press + QPoint(0, 60));
                                }),
              1);
    EXPECT_EQ(f.Editor.HundredthsToScreenY(line.P1.Y), press.y() + 60)
        << "dropped 60 pixels down, it went back to the level it passed at 20 (" << halfWay << ")";
}

// An edit made while the button is down, after the drag moved the element
// (a delete, Ctrl+arrow): the drag ends first, its move a step of its own
// before the edit's; a later move moves nothing, and undoing the two steps
// gives back the label from before the press.
TEST(ZVSurfaceMove, AnEditWhileTheButtonIsDownComesAfterTheDragsOwnStep) {
    struct Case {
        const char* Name;
        std::function<void(TSurfaceFixture&)> Edit;
    };
    const Case cases[] = {
        {"a delete", [](TSurfaceFixture& f) { f.Editor.DeleteSelection(); }},
        {"Ctrl+Down", [](TSurfaceFixture& f) { QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ControlModifier); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TZVRect& box = f.PlaceBox(1000, 1000, 3000, 2000);
        const QPoint press = f.Pixels(2000, 1500);
        f.Mouse.Click(press);
        ASSERT_EQ(f.Editor.Select(), &box);
        const QByteArray before = DocumentBytes(f.Lab);
        const int32_t steps = f.Lab.UndoCount();
        f.Mouse.Press(press);
        f.Mouse.Move(press + QPoint(40, 20));
        const QByteArray dragged = DocumentBytes(f.Lab);
        c.Edit(f);
        EXPECT_FALSE(f.BackLab().Drag);
        const QByteArray edited = DocumentBytes(f.Lab);
        f.Mouse.Move(press + QPoint(60, 30));
        f.Mouse.Release(press + QPoint(60, 30));
        EXPECT_EQ(DocumentBytes(f.Lab), edited) << "a move after the edit moved something";
        ASSERT_EQ(f.Lab.UndoCount(), steps + 2);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(DocumentBytes(f.Lab), dragged) << "the edit's undo";
        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(DocumentBytes(f.Lab), before) << "the drag's undo";
    }
}

// A host records a group of two and changes one element, then saves or
// undoes before the group is whole: a save leaves the group as it was, so
// that the second change joins the step; an undo closes the step with what
// it holds. Either way the undo gives back the label.
TEST(ZVSurfaceMove, ASaveOrAnUndoInsideAHostsGroupOfTwoGivesBackTheLabel) {
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "a save" : "an undo");
        TSurfaceFixture f;
        QTemporaryDir dir;
        TZVRect& a = f.PlaceBox(1000, 1000, 3000, 2000);
        TZVRect& b = f.PlaceBox(4000, 1000, 6000, 2000);
        const QByteArray before = DocumentBytes(f.Lab);
        const int32_t steps = f.Lab.UndoCount();
        f.Lab.SetUnReIni(2);
        a.SetColor(0x0000FF);
        ASSERT_EQ(f.Lab.UndoCount(), steps + 1);
        if (save) {
            f.Lab.SaveToFile(dir.filePath(QStringLiteral("label.eti")));
            b.SetColor(0x00FF00);
            f.Lab.SetUnReIni(1);
            EXPECT_EQ(f.Lab.UndoCount(), steps + 1) << "the group's second change is a step of its own";
        }
        EXPECT_NO_THROW(f.Lab.UndoRedo(TZVURAction::urUndo));
        EXPECT_EQ(DocumentBytes(f.Lab), before) << "the undo does not give back the label";
        EXPECT_EQ(f.Lab.UndoCount(), steps);
    }
}

// A redo while the button is down on a drag that moved: the drag goes back
// as on Escape and records nothing, the undone step is redone and the rest
// of the redo list stays; the pointer moves nothing more.
TEST(ZVSurfaceMove, ARedoWhileTheButtonIsDownRedoesTheUndoneStepAndKeepsTheRest) {
    TSurfaceFixture f;
    TZVRect& box = f.PlaceBox(1000, 1000, 3000, 2000);
    const QPoint press = f.Pixels(2000, 1500);
    f.Mouse.Click(press);
    ASSERT_EQ(f.Editor.Select(), &box);
    const int32_t steps = f.Lab.UndoCount();
    box.SetColor(0x0000FF);
    const QByteArray coloured = DocumentBytes(f.Lab);
    box.SetColor(0x00FF00);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(f.Lab.RedoCount(), 2);
    const QByteArray before = DocumentBytes(f.Lab);
    f.Mouse.Press(press);
    f.Mouse.Move(press + QPoint(40, 20));
    ASSERT_NE(DocumentBytes(f.Lab), before) << "the drag moved nothing";
    f.Lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_FALSE(f.BackLab().Drag);
    EXPECT_EQ(DocumentBytes(f.Lab), coloured) << "the redo did not redo the undone step";
    EXPECT_EQ(f.Lab.UndoCount(), steps + 1);
    EXPECT_EQ(f.Lab.RedoCount(), 1) << "the rest of the redo list is gone";
    f.Mouse.Move(press + QPoint(60, 30));
    f.Mouse.Release(press + QPoint(60, 30));
    EXPECT_EQ(DocumentBytes(f.Lab), coloured) << "a move after the redo moved something";
}

// An undo or a redo while the button is down on a drag that moved the body,
// a handle or a divider, then Escape, the release, or a move back to the
// press pixel and the release: an undo takes back the drag's own step, a
// redo puts the drag back as Escape does and redoes the undone step; what
// comes after moves nothing, and the history gives back the files it held.
TEST(ZVSurfaceMove, AnUndoOrARedoWhileTheButtonIsDownLeavesTheHistoryItsFiles) {
    enum class TGrip { Body, Handle, Divider };
    enum class TEnd { Escape, Release, BackAndRelease };
    const std::pair<TGrip, const char*> grips[] = {
        {TGrip::Body, "the body"}, {TGrip::Handle, "the right handle"}, {TGrip::Divider, "a divider"}};
    const std::pair<TEnd, const char*> ends[] = {
        {TEnd::Escape, "Escape"}, {TEnd::Release, "the release"}, {TEnd::BackAndRelease, "back and the release"}};
    for (const auto& [grip, gripName] : grips)
        for (const TZVURAction mid : {TZVURAction::urUndo, TZVURAction::urRedo})
            for (const auto& [end, endName] : ends) {
                SCOPED_TRACE(std::string(gripName) + (mid == TZVURAction::urUndo ? ", an undo, " : ", a redo, ") +
                             endName);
                TSurfaceFixture f;
                QPoint from;
                if (grip == TGrip::Divider) {
                    from = f.ClickedDivider();
                } else {
                    TZVRect& box = f.PlaceBox(1000, 1000, 3000, 2000);
                    from = f.Pixels(2000, 1500);
                    f.Mouse.Click(from);
                    ASSERT_EQ(f.Editor.Select(), &box);
                }
                // A step kept and one undone, of another element.
                TZVRect& other = f.PlaceBox(500, 4200, 1500, 4800);
                other.SetColor(0x0000FF);
                const QByteArray kept = DocumentBytes(f.Lab);
                other.SetColor(0x00FF00);
                const QByteArray undone = DocumentBytes(f.Lab);
                f.Lab.UndoRedo(TZVURAction::urUndo);
                if (grip == TGrip::Handle) from = HandleCentre(f.BackLab().R[1]);
                const int32_t steps = f.Lab.UndoCount();
                f.Mouse.Press(from);
                f.Mouse.Move(from + QPoint(20, 0));
                f.Mouse.Move(from + QPoint(40, 0));
                const QByteArray dragged = DocumentBytes(f.Lab);
                ASSERT_NE(dragged, kept) << "the drag moved nothing";
                f.Lab.UndoRedo(mid);
                EXPECT_FALSE(f.BackLab().Drag);
                const QByteArray now = DocumentBytes(f.Lab);
                EXPECT_EQ(now, mid == TZVURAction::urUndo ? kept : undone);
                switch (end) {
                    case TEnd::Escape:
                        QTest::keyClick(&f.Editor, Qt::Key_Escape);
                        f.Mouse.Release(from + QPoint(40, 0));
                        break;
                    case TEnd::Release: f.Mouse.Release(from + QPoint(60, 0)); break;
                    case TEnd::BackAndRelease:
                        f.Mouse.Move(from);
                        f.Mouse.Release(from);
                        break;
                }
                f.Redraw();
                EXPECT_EQ(DocumentBytes(f.Lab), now) << "what came after the button's undo or redo changed the file";
                if (mid == TZVURAction::urUndo) {
                    // The drag's own step replaced the undone one and was taken back.
                    ASSERT_EQ(f.Lab.UndoCount(), steps);
                    ASSERT_EQ(f.Lab.RedoCount(), 1);
                    f.Lab.UndoRedo(TZVURAction::urRedo);
                    EXPECT_EQ(DocumentBytes(f.Lab), dragged) << "the redo does not give back the drag";
                } else {
                    ASSERT_EQ(f.Lab.UndoCount(), steps + 1);
                    EXPECT_EQ(f.Lab.RedoCount(), 0);
                }
                f.Lab.UndoRedo(TZVURAction::urUndo);
                EXPECT_EQ(DocumentBytes(f.Lab), kept) << "the undo does not give back the file before";
            }
}

// Saved by host code while the button is down on a drag that moved the
// box, or written its own way and taken as saved (SetModified(false)), then
// brought back to its press pixel, escaped, or released and undone: the
// label differs from the file just saved, and stays marked.
TEST(ZVSurfaceMove, ADragTakenBackAfterASaveOfItsMoveStaysMarked) {
    enum class TBack { PressPixel, Escape, Undo };
    for (const bool stream : {true, false}) {
        for (const TBack back : {TBack::PressPixel, TBack::Escape, TBack::Undo}) {
            SCOPED_TRACE(stream ? "SaveToStream" : "SetModified(false)");
            SCOPED_TRACE(back == TBack::PressPixel ? "released on its press pixel"
                         : back == TBack::Escape   ? "Escape"
                                                   : "released, then undone");
            TSurfaceFixture f;
            TZVRect& box = f.PlaceBox(1000, 1000, 3000, 2000);
            const QPoint press = f.Pixels(2000, 1500);
            f.Mouse.Click(press);
            ASSERT_EQ(f.Editor.Select(), &box);
            f.Lab.SetModified(false);
            const QByteArray before = ZVFileBytes(f.Lab);
            f.Mouse.Press(press);
            f.Mouse.Move(press + QPoint(40, 20));
            const QByteArray saved = ZVFileBytes(f.Lab);
            if (stream) {
                TBinaryWriter writer;
                f.Lab.SaveToStream(writer);
                ASSERT_EQ(writer.Data(), saved);
            } else {
                f.Lab.SetModified(false);
            }
            ASSERT_NE(saved, before) << "the saved file holds no move";
            ASSERT_FALSE(f.Lab.Modified());
            if (back == TBack::Escape) {
                QTest::keyClick(&f.Editor, Qt::Key_Escape);
                f.Mouse.Release(press + QPoint(40, 20));
            } else if (back == TBack::PressPixel) {
                f.Mouse.Move(press);
                f.Mouse.Release(press);
            } else {
                f.Mouse.Release(press + QPoint(40, 20));
                ASSERT_EQ(ZVFileBytes(f.Lab), saved);
                f.Lab.UndoRedo(TZVURAction::urUndo);
            }
            EXPECT_TRUE(f.Lab.Modified()) << "the label is not the file saved, and not marked";
            EXPECT_EQ(ZVFileBytes(f.Lab), before);
        }
    }
}

// With the grid snap on, a drag brings what it drags onto the grid on both
// axes, also along the one the pointer has not left: a box's first point, a
// line's end. Brought back to its press pixel it changes nothing.
TEST(ZVSurfaceMove, ADragAlongOneAxisOnTheGridBringsBothAxesOntoIt) {
    enum class TGrip { Body, FirstEnd, SecondEnd };
    struct Case {
        const char* Name;
        TGrip Grip;
        QPoint By;
        TZVIntPoint Expected;
    };
    // A box typed at 5.13, 5.07 mm and a line from there, on a 5 mm grid.
    const Case cases[] = {
        {"a box dragged right", TGrip::Body, {20, 0}, {1000, 500}},
        {"a box dragged down", TGrip::Body, {0, 20}, {500, 1000}},
        {"a line's first end dragged right", TGrip::FirstEnd, {20, 0}, {1000, 500}},
        {"a line's second end dragged down", TGrip::SecondEnd, {0, 20}, {2500, 3000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TZVElement* element = c.Grip == TGrip::Body ? static_cast<TZVElement*>(&f.PlaceBox(513, 507, 2513, 1507))
                                                    : &f.PlaceLine(513, 507, 2487, 2493);
        f.Editor.SetSnapMode(TZVSnap::snGrid);
        f.Editor.GridSettings().SetIncX(5);
        f.Editor.GridSettings().SetIncY(5);
        f.Mouse.Click(c.Grip == TGrip::Body ? f.Pixels(1500, 1000) : f.Pixels(1500, 1500));
        ASSERT_EQ(f.Editor.Select(), element);
        const QPoint from = c.Grip == TGrip::Body       ? f.Pixels(1500, 1000)
                            : c.Grip == TGrip::FirstEnd ? HandleCentre(f.BackLab().RP1)
                                                        : HandleCentre(f.BackLab().RP2);
        const TPoints before = PointsOf({element})[0];
        // Away and back to the press pixel, then along one axis.
        EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                    [&] {
                                        f.Mouse.Press(from);
                                        f.Mouse.Move(from + c.By);
                                        f.Mouse.Move(from);
                                        f.Mouse.Release(from);
                                    }),
                  0);
        EXPECT_EQ(PointsOf({element})[0], before);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(from, from + c.By); }), 1);
        EXPECT_EQ(c.Grip == TGrip::SecondEnd ? element->P2 : element->P1, c.Expected);
        if (c.Grip == TGrip::Body) {
            EXPECT_EQ(element->P2.X - element->P1.X, 2000);
            EXPECT_EQ(element->P2.Y - element->P1.Y, 1000);
        }
    }
}

// With the grid snap on, a side's handle dragged across keeps the sides it
// does not drag exact.
TEST(ZVSurfaceMove, OnTheGridASideHandleKeepsTheOtherSidesExact) {
    TSurfaceFixture f;
    TZVRect& box = f.PlaceBox(1234, 1017, 3878, 2328);
    f.Editor.SetSnapMode(TZVSnap::snGrid);
    f.Editor.GridSettings().SetIncX(2);
    f.Editor.GridSettings().SetIncY(2);
    f.Mouse.Click(f.Pixels(2500, 1600));
    ASSERT_EQ(f.Editor.Select(), &box);
    const QPoint right = HandleCentre(f.BackLab().R[1]);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(right, right + QPoint(20, 0)); }), 1);
    EXPECT_EQ(box.P1, (TZVIntPoint{1234, 1017}));
    EXPECT_EQ(box.P2.Y, 2328);
}

namespace {

// A box, and a neighbour far to its right whose top is a few hundredths
// lower but drawn on the same pixel row: a drag of the box straight across
// runs along the neighbour's reference line, and its release lines the box
// up with it.
struct TAlongALine : TSurfaceFixture {
    TAlongALine() {
        Editor.ShowLines = true;
        // The lowest value on the pixel row of 1000.
        for (int32_t y = 1001; y < 1030; ++y)
            if (Editor.HundredthsToScreenY(y) == Editor.HundredthsToScreenY(1000)) lineTop = y;
        PlaceBox(6000, lineTop, 8000, lineTop + 1000);
        box = &PlaceBox(1000, 1000, 3000, 2000);
        Mouse.Click(press);
        EXPECT_EQ(Editor.Select(), box);
    }
    // Pressed on the box and moved straight across: the reference line shows.
    void PressAndMoveAcross() {
        Mouse.Press(press);
        Mouse.Move(press + QPoint(20, 0));
        Mouse.Move(press + QPoint(40, 0));
        ASSERT_TRUE(BackLab().Drag);
        ASSERT_EQ(BackLab().ChkPts.P1.Y, lineTop) << "the drag runs along the neighbour's top";
        ASSERT_EQ(box->P1.Y, 1000);
    }
    int32_t lineTop = 0;
    TZVRect* box = nullptr;
    QPoint press = Pixels(2000, 1500);
};

}  // namespace

// A command on the selection while the button is down on a drag along a
// reference line ends the drag first, lined up as at its release: the box
// ends where the same command puts it after the release.
TEST(ZVSurfaceMove, ACommandWhileDraggingAlongAReferenceLineActsAsAfterTheRelease) {
    struct Case {
        const char* Name;
        std::function<void(TAlongALine&)> Command;
    };
    const Case cases[] = {
        {"Ctrl+Down", [](TAlongALine& f) { QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ControlModifier); }},
        // The step takes the box's top from the line's level onto the grid.
        {"Ctrl+Down on the grid",
         [](TAlongALine& f) {
             f.Editor.SetSnapMode(TZVSnap::snGrid);
             QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ControlModifier);
         }},
        {"Shift+Down", [](TAlongALine& f) { QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ShiftModifier); }},
        {"centred down", [](TAlongALine& f) { f.Editor.CenterPosVert(); }},
        {"aligned to the top", [](TAlongALine& f) { f.Editor.AlignPos(TZVAlignPos::epTop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TAlongALine released;
        released.PressAndMoveAcross();
        released.Mouse.Release(released.press + QPoint(40, 0));
        ASSERT_EQ(released.box->P1.Y, released.lineTop);
        c.Command(released);
        TAlongALine f;
        f.PressAndMoveAcross();
        c.Command(f);
        f.Mouse.Release(f.press + QPoint(40, 0));
        EXPECT_EQ(DocumentBytes(f.Lab), DocumentBytes(released.Lab))
            << "the box is at " << f.box->P1.X << ", " << f.box->P1.Y << " to " << f.box->P2.X << ", " << f.box->P2.Y
            << ", not at " << released.box->P1.X << ", " << released.box->P1.Y << " to " << released.box->P2.X << ", "
            << released.box->P2.Y;
    }
}

// Deleted while the button is down on a drag along a reference line: the
// drag's step comes first, the delete's second; the delete's undo gives the
// box back as the drag's step left it.
TEST(ZVSurfaceMove, TheUndoOfADeleteWhileDraggingAlongAReferenceLineBringsTheBoxBackWhereItWas) {
    TAlongALine f;
    const int32_t steps = f.Lab.UndoCount();
    std::optional<TZVIntPoint> stepped;
    f.Lab.OnUndoRedoEvent = [&](TZVCustomLab&, bool, bool) {
        if (!stepped && f.Lab.UndoCount() == steps + 1) stepped = f.box->P1;
    };
    f.PressAndMoveAcross();
    f.Editor.DeleteSelection();
    f.Mouse.Release(f.press + QPoint(40, 0));
    f.Lab.OnUndoRedoEvent = nullptr;
    ASSERT_EQ(f.Lab.ElementCount(), 1);
    ASSERT_EQ(f.Lab.UndoCount(), steps + 2) << "the drag recorded no step of its own";
    ASSERT_TRUE(stepped.has_value());
    f.Lab.UndoRedo(TZVURAction::urUndo);
    ASSERT_EQ(f.Lab.ElementCount(), 2);
    EXPECT_EQ(f.Lab.GetElement(2)->P1, *stepped)
        << "undoing the delete does not give back the box as the drag's step left it";
}

// Host code on the release of a drag along a reference line colours the
// box: the drag stops where it is, its own step first, and undoing the
// colour leaves the box where it was.
TEST(ZVSurfaceMove, UndoingHostCodesColourOnTheReleaseLeavesTheBoxWhereTheDragLeftIt) {
    TAlongALine f;
    f.Editor.OnLabelMouseUp = [&](TZVEditor&, int32_t, int32_t, int32_t, int32_t, double, double) {
        f.box->SetColor(0x0000FF);
    };
    f.PressAndMoveAcross();
    f.Mouse.Release(f.press + QPoint(40, 0));
    f.Editor.OnLabelMouseUp = nullptr;
    ASSERT_EQ(f.box->Color(), TColor(0x0000FF));
    const TZVIntPoint at = f.box->P1;
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_NE(f.box->Color(), TColor(0x0000FF));
    EXPECT_EQ(f.box->P1, at) << "undoing the colour moved the box";
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(f.box->P1, (TZVIntPoint{1000, 1000})) << "the drag's own step";
}

// The label turned a quarter while the button is down on a drag along a
// reference line: the box turns with the label and nothing moves it after.
TEST(ZVSurfaceMove, AQuarterTurnWhileDraggingAlongAReferenceLineTurnsTheBoxAsItIs) {
    TAlongALine f;
    f.PressAndMoveAcross();
    const TZVIntPoint p1 = f.box->P1, p2 = f.box->P2;
    const int32_t width = f.Lab.Measure().WidthHundredths();
    f.Lab.RotateLeft();
    f.Mouse.Release(f.press + QPoint(40, 0));
    // Turned left: (x, y) goes to (y, width - x).
    EXPECT_EQ(f.box->P1, (TZVIntPoint{p1.Y, width - p2.X}));
    EXPECT_EQ(f.box->P2, (TZVIntPoint{p2.Y, width - p1.X}));
}

// A divider dragged away and back to its press pixel, then centred while
// the button is down: back on its pixel the layout is as at the press, so
// the drag has nothing to record, and centring a divider moves nothing.
// The label is checked before the release too, whose put-back would hide a
// change; after it the label is as it was, unmodified and without a step.
TEST(ZVSurfaceMove, ACommandWhileADividerIsHeldBackOnItsPixelChangesNothing) {
    TSurfaceFixture f;
    const QPoint divider = f.ClickedDivider();
    f.Lab.SetModified(false);
    const QByteArray before = ZVFileBytes(f.Lab);
    const int32_t steps = f.Lab.UndoCount();
    f.Mouse.Press(divider);
    f.Mouse.Move(divider + QPoint(20, 0));
    ASSERT_NE(ZVFileBytes(f.Lab), before) << "the divider did not move";
    f.Mouse.Move(divider);
    EXPECT_TRUE(ZVFileBytes(f.Lab) == before) << "back on its pixel the layout is not as at the press";
    f.Editor.CenterPosHorz();
    EXPECT_TRUE(ZVFileBytes(f.Lab) == before) << "centring the divider changed the label";
    f.Mouse.Release(divider);
    EXPECT_EQ(ZVFileBytes(f.Lab), before) << "the label changed";
    EXPECT_EQ(f.Lab.UndoCount(), steps) << "a step that changes nothing";
    EXPECT_FALSE(f.Lab.Modified()) << "the label is as it was, and marked modified";
}

// A selected line whose ends run right to left, dragged away and back to its
// press pixel and on: its ends keep their order, so it moves as one shape.
TEST(ZVSurfaceMove, ASelectedLineRunningBackwardsDraggedBackAndOnKeepsItsShape) {
    TSurfaceFixture f;
    TZVLine& line = f.PlaceLine(1000, 1000, 3000, 2000);
    const QPoint press = f.Pixels(2000, 1500);
    f.Mouse.Click(press);
    ASSERT_EQ(f.Editor.Select(), &line);
    line.SetPoint1(4000, 1000);
    ASSERT_GT(line.P1.X, line.P2.X) << "the ends run right to left";
    const TZVIntPoint p1 = line.P1, p2 = line.P2;
    const QPoint on = f.Pixels((p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2);
    f.Mouse.Press(on);
    f.Mouse.Move(on + QPoint(20, 0));
    f.Mouse.Move(on);
    f.Mouse.Move(on + QPoint(0, 20));
    f.Mouse.Release(on + QPoint(0, 20));
    const int32_t dy = line.P1.Y - p1.Y;
    EXPECT_GT(dy, 0);
    EXPECT_EQ(line.P1, (TZVIntPoint{p1.X, p1.Y + dy}));
    EXPECT_EQ(line.P2, (TZVIntPoint{p2.X, p2.Y + dy}));
}

// A gesture whose edits run with recording off and are recorded as its step
// afterwards, after the label was taken as saved: undone, the label is its
// saved file and unmarked; redone, marked again.
TEST(ZVSurfaceMove, AGestureRecordedAfterItsEditsUndoesBackToTheSavedFile) {
    struct Case {
        const char* Name;
        std::function<void(TSurfaceFixture&, TZVLayout&)> Gesture;
    };
    const Case cases[] = {
        {"a column divider dragged",
         [](TSurfaceFixture& f, TZVLayout& l) {
             const QPoint at(l.GetColumn(1)->PosX, f.Editor.HundredthsToScreenY(2500));
             f.Mouse.Drag(at, at - QPoint(7, 0));
         }},
        {"Shift+arrow on the layout",
         [](TSurfaceFixture& f, TZVLayout&) { QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ShiftModifier); }},
        {"a rectangle drawn, coloured by the host as it is inserted",
         [](TSurfaceFixture& f, TZVLayout&) {
             f.Editor.OnBeforeInsert = [](TZVEditor&, TZVElement& aElement) { aElement.SetColor(5); };
             f.Editor.SetDrawTool(TZVDrawTool::dwRect);
             f.Mouse.Drag(f.Pixels(1000, 4200), f.Pixels(2000, 4700));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TZVLayout& layout = f.Add<TZVLayout>(1234, 1017, 8765, 3987);
        layout.SetColCount(3);
        f.Editor.Select(&layout);
        f.Redraw();
        f.Lab.ClearUndoRedo();
        f.Lab.SetModified(false);
        const QByteArray saved = ZVFileBytes(f.Lab);
        c.Gesture(f, layout);
        ASSERT_EQ(f.Lab.UndoCount(), 1);
        ASSERT_NE(ZVFileBytes(f.Lab), saved);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(ZVFileBytes(f.Lab), saved);
        EXPECT_FALSE(f.Lab.Modified()) << "undone back to the saved file";
        f.Lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_TRUE(f.Lab.Modified()) << "redone away from it";
    }
}

// Host code that edits another element as a rectangle is drawn: the
// insertion's step holds only the new rectangle, so its undo leaves the label
// marked unless it is the saved file again.
TEST(ZVSavedPosition, AHostEditOfAnotherElementAsOneIsInsertedOutlivesTheInsertionsUndo) {
    struct Case {
        const char* Name;
        std::function<void(TZVRect&)> Edit;
    };
    const Case cases[] = {
        {"a setter that records", [](TZVRect& aOther) { aOther.SetColor(0x0000FF); }},
        {"a setter that records no step", [](TZVRect& aOther) { aOther.SetPoint1(1200, 1000); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TSurfaceFixture f;
        TZVRect& other = f.PlaceBox(1000, 1000, 2000, 2000);
        f.Lab.ClearUndoRedo();
        const QByteArray saved = DocumentBytes(f.Lab);
        const QByteArray was = ZVElementRecord(other);
        f.Editor.OnBeforeInsert = [&](TZVEditor&, TZVElement&) { c.Edit(other); };
        f.Editor.SetDrawTool(TZVDrawTool::dwRect);
        f.Mouse.Drag(f.Pixels(3000, 3000), f.Pixels(5000, 4000));
        ASSERT_EQ(f.Lab.ElementCount(), 2) << "no rectangle drawn";
        f.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(f.Lab.ElementCount(), 1) << "the insertion is not undone";
        ASSERT_NE(ZVElementRecord(other), was) << "the host's edit is not in the label";
        ASSERT_NE(ZVFileBytes(f.Lab), saved) << "the host's edit is in the saved file";
        EXPECT_TRUE(ModifiedOrSaved(f.Lab, saved)) << c.Name << " in OnBeforeInsert, then the insertion undone";
    }
}

// A divider dragged moves the members of the cells it sizes; the drag's undo
// gives back the saved file unmodified.
TEST(ZVSurfaceMove, ADividersDragUndoneIsTheSavedFileUnmarked) {
    for (const bool column : {true, false}) {
        SCOPED_TRACE(column ? "a column divider" : "a row divider");
        TSurfaceFixture f;
        TAnchored anchored = AnchorInLayout(f.Editor, column, 1);
        TZVLayout& layout = anchored.Layout;
        f.Editor.Select(&layout);
        f.Redraw();
        const QByteArray saved = DocumentBytes(f.Lab);
        ASSERT_FALSE(f.Lab.Modified());
        const TZVIntPoint was = anchored.Member.P1;
        const int32_t at = column ? layout.GetColumn(1)->PosX : layout.GetRow(1)->PosY;
        const auto point = [&](int32_t aAlong) {
            return column ? QPoint(aAlong, f.Editor.HundredthsToScreenY(2500))
                          : QPoint(f.Editor.HundredthsToScreenX(5000), aAlong);
        };
        const int32_t steps = f.Lab.UndoCount();
        f.Mouse.Press(point(at));
        f.Mouse.Move(point(at + 10));
        f.Mouse.Release(point(at + 10));
        ASSERT_EQ(f.Lab.UndoCount(), steps + 1);
        ASSERT_NE(anchored.Member.P1, was) << "the member stayed where it was";
        f.Lab.UndoRedo(TZVURAction::urUndo);
        ASSERT_EQ(ZVFileBytes(f.Lab), saved);
        EXPECT_FALSE(f.Lab.Modified()) << "undone to the saved file, and marked";
    }
}
