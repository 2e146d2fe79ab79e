#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvprev.h"
#include "tests/component/on_screen.h"
#include "tests/legacy-ui/design_lab_fixture.h"

#include <QToolButton>
#include <gtest/gtest.h>

// Two pages side by side on page 5 of 5: the left page shows the label, the
// right one is a white page without a label, both over their shadows.
TEST(TZvPrw, OnScreenTwoPagesOnTheLastPage) {
    SKIP_UNLESS_ON_SCREEN();
    TDesignBench bench;
    bench.MakePages(5);
    bench.Lab.BuildOnDemandPreview();
    TZvPrw window;
    window.Ini(bench.Lab);
    TOnScreenShot shot(window);
    window.ButTwoPage->click();
    window.ButNext->click();
    window.ButNext->click();
    ASSERT_EQ(window.PageIdx(), 5);
    shot.Grab();
    EXPECT_EQ(window.size(), QSize(410, 466));
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    EXPECT_EQ(window.AlignEdPages->text(), "5 - 5");
    EXPECT_FALSE(window.ButNext->isEnabled());

    const QWidget& paper = *window.Paper;
    const int w = paper.width(), h = paper.height();
    const QColor silver(0xC0, 0xC0, 0xC0), shadow(0x80, 0x80, 0x80);
    shot.ExpectColor(paper, {2, 2}, silver);
    shot.ExpectColor(paper, {w / 2 + 2, h / 2}, silver);
    shot.ExpectColor(paper, {w / 2 - 8, h - 8}, shadow);
    shot.ExpectColor(paper, {w - 8, h - 8}, shadow);
    // A point of the 1000 x 600 page in each page rectangle.
    const auto at = [&](int aLeft, QPoint aPage) {
        const int width = w / 2 - 18, height = h - 18;
        return QPoint(aLeft + aPage.x() * width / 1000, 6 + aPage.y() * height / 600);
    };
    shot.ExpectColor(paper, at(6, {500, 300}), Qt::black);
    shot.ExpectColor(paper, at(6, {50, 550}), Qt::white);
    shot.ExpectColor(paper, at(w / 2 + 6, {500, 300}), Qt::white);
    shot.ExpectColor(paper, at(w / 2 + 6, {50, 550}), Qt::white);
}
