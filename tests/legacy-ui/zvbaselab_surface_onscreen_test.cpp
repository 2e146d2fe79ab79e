#include "legacy/zvtable.h"
#include "platform/canvas_colors.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <gtest/gtest.h>

namespace {

// How many of the pixels from aFrom to aTo (a row or a column) show aColor.
int CountColor(const TOnScreenShot& aShot, const QWidget& aSurface, QPoint aFrom, QPoint aTo, const QColor& aColor) {
    int count = 0;
    const QPoint step(aTo.x() > aFrom.x() ? 1 : 0, aTo.y() > aFrom.y() ? 1 : 0);
    for (QPoint at = aFrom; at != aTo + step; at += step) {
        const QColor seen = aShot.ColorAt(aSurface, at);
        if (std::abs(seen.red() - aColor.red()) <= 40 && std::abs(seen.green() - aColor.green()) <= 40 &&
            std::abs(seen.blue() - aColor.blue()) <= 40)
            ++count;
    }
    return count;
}

}  // namespace

TEST(ZVSurfaceOnScreen, ADragShowsTheBandTheReferenceLinesAndTheHandles) {
    SKIP_UNLESS_ON_SCREEN();
    TEditorFixture f(100, 50, {520, 360});
    f.Editor.ShowLines = true;
    TOnScreenShot shot(f.Editor);
    TZVBackLab& surface = *f.Editor.BackLab();
    TSurfaceMouse mouse{surface};
    const QColor selColor = CanvasQColor(f.Editor.SelColor);
    const QColor markColor = CanvasQColor(f.Editor.MarkColor);

    // The band of the selection tool: a dotted outline in the selection colour.
    mouse.Press({200, 60});
    mouse.Move({300, 150});
    shot.Grab();
    EXPECT_TRUE(surface.Drawing);
    EXPECT_GE(CountColor(shot, surface, {200, 60}, {299, 60}, selColor), 30);
    EXPECT_GE(CountColor(shot, surface, {200, 60}, {200, 149}, selColor), 25);
    EXPECT_EQ(CountColor(shot, surface, {210, 100}, {290, 100}, selColor), 0);  // inside: nothing
    mouse.Release({300, 150});

    // A box dragged until its left edge lines up with the other's.
    auto place = [&](int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) -> TZVRect& {
        auto rect = std::make_unique<TZVRect>(f.Lab);
        rect->SetTransparent(false);
        rect->SetPoint1(aX1, aY1);
        rect->SetPoint2(aX2, aY2);
        return f.Lab.Add(std::move(rect));
    };
    const TZVRect& still = place(1000, 500, 3000, 1500);
    TZVRect& moved = place(5000, 2500, 7000, 4000);
    f.Editor.PaintEle = f.Editor.PaintSel = true;
    surface.repaint();
    const QPoint inside(f.Editor.HundredthsToScreenX(6000), f.Editor.HundredthsToScreenY(3200));
    mouse.Click(inside);
    ASSERT_EQ(f.Editor.Select(), &moved);
    const int dx = still.Border().Left - moved.Border().Left;
    mouse.Press(inside);
    mouse.Move(inside + QPoint(dx / 2, 0));
    mouse.Move(inside + QPoint(dx, 0));
    shot.Grab();
    ASSERT_FALSE(surface.RefLinesMove.empty());
    // The reference line runs up the shared left edge, dotted in the mark colour.
    const int x = still.Border().Left;
    EXPECT_EQ(moved.Border().Left, x);
    EXPECT_GE(CountColor(shot, surface, {x, still.Border().Bottom + 2}, {x, moved.Border().Top - 2}, markColor), 10);
    // The eight handles around the box where it is now (the line runs over
    // the middle of the left ones).
    for (const TZVIntRect& handle : surface.R) {
        EXPECT_GE(handle.Left, x - 4);
        shot.ExpectColor(surface, {handle.Left + 5, handle.Top + 5}, Qt::black, 40);
    }
    EXPECT_EQ(surface.R[0].Left, x - 3);
    mouse.Release(inside + QPoint(dx, 0));
    EXPECT_EQ(moved.P1.X, 1000);
}

// Two tables drawn with the table tool: one 40 x 30 mm with its title, header
// and sample row, one 20 x 10 mm that its title fills. Nothing shows below
// their frames; a text longer than its cell shows whole, past their sides.
TEST(ZVSurfaceOnScreen, TablesDrawTheirBandsAndSampleRowInsideTheirFrames) {
    SKIP_UNLESS_ON_SCREEN();
    TEditorFixture f(80, 50, {720, 480});
    f.Editor.SetZoom(TZVZoom::zm200);
    TOnScreenShot shot(f.Editor);
    TZVBackLab& surface = *f.Editor.BackLab();
    TSurfaceMouse mouse{surface};
    const auto pixels = [&](int32_t aX, int32_t aY) {
        return QPoint(f.Editor.HundredthsToScreenX(aX), f.Editor.HundredthsToScreenY(aY));
    };
    const auto draw = [&](TZVIntRect aBox, std::initializer_list<const char*> aTitles) -> TZVTable& {
        f.Editor.SetDrawTool(TZVDrawTool::dwTable);
        mouse.Drag(pixels(aBox.Left, aBox.Top), pixels(aBox.Right, aBox.Bottom));
        auto& table = dynamic_cast<TZVTable&>(*f.Editor.Select());
        for (const char* title : aTitles)
            table.AddColumn(std::make_unique<TZVColumn>(table)).SetTitle(QString::fromLatin1(title));
        return table;
    };
    f.Editor.ShowEditorAfterInsert = false;
    const TZVTable& large = draw({500, 500, 4500, 3500}, {"Quantity", "Price", "Total"});
    const TZVTable& small = draw({5000, 500, 7000, 1500}, {"Quantity", "Price"});
    ASSERT_EQ(large.Rows(), 1);
    // A click on the label's empty corner leaves nothing selected.
    f.Editor.SetDrawTool(TZVDrawTool::dwSelection);
    mouse.Click(pixels(7800, 4800));
    ASSERT_EQ(f.Editor.SelectedCount(), 0);
    shot.Grab();

    const auto inked = [&](TZVIntRect aBox) {
        int ink = 0;
        const QPoint from = pixels(aBox.Left, aBox.Top), to = pixels(aBox.Right, aBox.Bottom);
        for (int y = from.y(); y < to.y(); ++y)
            for (int x = from.x(); x < to.x(); ++x)
                if (shot.ColorAt(surface, {x, y}).lightness() < 100) ++ink;
        return ink;
    };
    // Below and beside the small table, and below the large one: the label's white.
    EXPECT_EQ(inked({5000, 1600, 7000, 4900}), 0);
    EXPECT_EQ(inked({7100, 500, 7900, 4900}), 0);
    EXPECT_EQ(inked({500, 3600, 4500, 4900}), 0);
    // The title of each, the captions of the large one in its header and its sample row.
    EXPECT_GT(inked({1500, 700, 3500, 1300}), 20);
    EXPECT_GT(inked({5200, 700, 6800, 1300}), 20);
    EXPECT_GT(inked({600, 1600, 3600, 2200}), 20);
    EXPECT_GT(inked({600, 2400, 3600, 3200}), 20);
    // The last column's texts, longer than its cell, run past the large table's side.
    EXPECT_GT(inked({large.P2.X + 50, 1600, 4950, 3200}), 20);
    EXPECT_EQ(small.Rows(), 0);
}
