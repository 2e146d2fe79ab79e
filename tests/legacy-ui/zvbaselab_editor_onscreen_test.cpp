#include "legacy-ui/zvrulers_ruler.h"
#include "platform/canvas_colors.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(ZVEditorOnScreen, ShowsTheRulersThePointerLinesTheHandlesAndTheGrid) {
    SKIP_UNLESS_ON_SCREEN();
    constexpr TColor kGreen = 0x00C000;
    TEditorFixture f(60, 35, {520, 360});
    f.Editor.GridSettings().SetColor(kGreen);
    f.Editor.GridSettings().SetIncX(5);
    f.Editor.GridSettings().SetIncY(5);
    f.Editor.GridSettings().SetShow(true);
    f.Editor.SetZoom(TZVZoom::zm150);
    TZVRect& rect = f.Add<TZVRect>(1000, 800, 3500, 2500);
    f.Editor.Select(&rect);
    TOnScreenShot shot(f.Editor);
    TZVCustomRuler& top = *f.Editor.TopRuler();
    TZVCustomRuler& left = *f.Editor.LeftRuler();
    top.SetPosT(200);
    left.SetPosT(100);
    shot.Grab();
    shot.ExpectControlsInside();

    // Millimetre ticks at 150 %: Trunc(n x 5.67) from the label's origin.
    const int h = f.Editor.Rulers().Size();
    for (int n = 0; n <= 60; ++n) {
        const int x = top.Origin() + int(std::trunc(n * 1.5 * 96 / 25.4));
        shot.ExpectColor(top, {x, h - 2}, Qt::black, 40);
        if (n <= 35)
            shot.ExpectColor(left, {h - 2, left.Origin() + int(std::trunc(n * 1.5 * 96 / 25.4))}, Qt::black, 40);
    }
    // The red pointer lines, 200 and 100 surface pixels from the origins.
    shot.ExpectColor(top, {top.Origin() + 200, h / 2}, Qt::red, 40);
    shot.ExpectColor(left, {h / 2, left.Origin() + 100}, Qt::red, 40);
    // The eight handles of the selected rectangle.
    for (const TZVIntRect& handle : f.Editor.BackLab()->R)
        shot.ExpectColor(*f.Editor.BackLab(), {handle.Left + 3, handle.Top + 3}, Qt::black, 40);
    // A grid point away from the rectangle, and white between the points.
    const QPoint point(f.Editor.HundredthsToScreenX(5000), f.Editor.HundredthsToScreenY(500));
    shot.ExpectColor(*f.Editor.BackLab(), point, CanvasQColor(kGreen), 40);
    shot.ExpectColor(*f.Editor.BackLab(), point + QPoint(5, 5), Qt::white, 40);
}
