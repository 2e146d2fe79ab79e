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
