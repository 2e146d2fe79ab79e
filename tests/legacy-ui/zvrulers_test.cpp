/*
 * Checks the editor's rulers by the pixels they draw and the positions they report. Expected works
 * out where ticks belong without calling ZVRulerTicks, and Marked finds the tick colour in a
 * ruler's image, so comparing the two lists covers position and count at once. The tests of whole
 * rulers take them from a TEditorFixture, change zoom, units, scroll bars or guides there, and
 * read the result from the ruler. OffScreen gives the drawn scale, while grab shows the widget as
 * painted, pointer line included.
 */
#include "legacy-ui/zvbaselab_scroll.h"
#include "legacy-ui/zvrulers.h"
#include "legacy-ui/zvrulers_ruler.h"
#include "platform/canvas_colors.h"
#include "tests/legacy-ui/editor_fixture.h"
#include "tests/legacy-ui/inspector_fixture.h"

#include <QScrollBar>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kThick = 18;  // the rulers' default size

// The columns (top ruler) or rows (left ruler) where aRow of the ruler's
// image (a column on the left ruler) shows aColor.
std::vector<int> Marked(const TZVCustomRuler& aRuler, bool aVertical, int aAcross, const QColor& aColor) {
    // Reads one line of pixels along the ruler. Only an exact colour match counts, so aAcross must
    // be a line that the wanted ticks cross in their pure colour.
    const QImage& image = aRuler.OffScreen();
    std::vector<int> at;
    const int length = aVertical ? image.height() : image.width();
    for (int i = 0; i < length; ++i)
        if (image.pixelColor(aVertical ? QPoint(aAcross, i) : QPoint(i, aAcross)) == aColor) at.push_back(i);
    return at;
}

// Tick n at origin + Trunc(n x pixels per step), kept when aKeep(n) holds,
// from aFirst on and up to the first that reaches aEnd.
std::vector<int> Expected(int aOrigin, double aPerStep, int aFirst, int aEnd, bool (*aKeep)(int)) {
    std::vector<int> at;
    for (int n = 0;; ++n) {
        // Each position is truncated from the full product, so errors do not add up. With origin
        // 10, 3.78 per step and end 20 the ticks are 10, 13, 17 and 21; 21 reaches the end, is
        // still added, and stops the loop. aPerStep must be positive, or the end is never reached.
        const int p = aOrigin + int(std::trunc(n * aPerStep));
        if (p >= aFirst && aKeep(n)) at.push_back(p);
        if (p >= aEnd) return at;
    }
}

bool Every(int) { return true; }
bool FivesAndTens(int aN) { return aN % 5 == 0; }
bool Tens(int aN) { return aN % 10 == 0; }

std::vector<int> Differences(const std::vector<int>& aAt) {
    std::vector<int> d;
    // Starting at 1 makes an empty or one-entry list give no differences.
    for (size_t i = 1; i < aAt.size(); ++i) d.push_back(aAt[i] - aAt[i - 1]);
    return d;
}

// The dark pixels of a ruler's image: ticks and numbers.
int Ink(const QImage& aImage) {
    int ink = 0;
    for (int y = 0; y < aImage.height(); ++y)
        for (int x = 0; x < aImage.width(); ++x)
            if (aImage.pixelColor(x, y).lightness() < 128) ++ink;
    return ink;
}

}  // namespace

TEST(ZVRulerTicks, MillimetresAndInchesAtNinetySixPixelsPerInch) {
    const double mm = 96 / 25.4;
    struct Case {
        double PerUnit, Step;
        bool Small;
        int Count;       // ticks from 0 to 200 pixels
        int FirstTenAt;  // the tick numbered one step of ten
        int FirstTenReads;
    };
    // The counts follow from truncation. At 3.7795 pixels per millimetre tick 53 falls at 200.3,
    // cut to 200, which reaches the end: 54 ticks with tick 0. At 75 % only 0, 5 … 70 remain,
    // which is 15. In inches tick 21 falls at 201: 22 ticks. Ten steps of 0.1 read 1, ten steps of
    // 1 read 10.
    const Case cases[] = {
        {mm, 1, true, 54, 37, 10},          // every 3 or 4 pixels, numbers 0, 10, 20 …
        {0.75 * mm, 1, false, 15, 28, 10},  // 75 %: the five and ten ticks only
        {96, 0.1, true, 22, 96, 1},         // inches: every 9 or 10 pixels, numbers every 96
    };
    for (const Case& c : cases) {
        const std::vector<TZVTick> ticks = ZVRulerTicks(c.PerUnit, c.Step, 0, 0, 200, c.Small);
        // Fatal, because ticks[0] is read next and an empty list has none.
        ASSERT_EQ(int(ticks.size()), c.Count) << c.PerUnit;
        EXPECT_EQ(ticks[0].Pos, 0);
        EXPECT_EQ(ticks[0].Number, 0);
        std::vector<int> tens;
        for (const TZVTick& t : ticks) {
            if (t.Kind != TZVTickKind::Ten) continue;
            tens.push_back(t.Pos);
            // Tick 0 is a ten as well, so the second entry is the first ten after the origin.
            if (tens.size() == 2) {
                EXPECT_EQ(t.Number, c.FirstTenReads);
            }
        }
        EXPECT_EQ(tens.at(1), c.FirstTenAt);
    }
}

TEST(ZVRulerTicks, EndAfterTheFirstTickPastTheEndAtAnyScale) {
    // Three steps of 3.78 make 11.34, cut to 11, and 10 + 11 = 21 is the first position to reach
    // 20.
    EXPECT_EQ(ZVRulerTicks(3.78, 1, 10, 0, 20, true).back().Pos, 21);
    EXPECT_EQ(ZVRulerTicks(3.78, 1, 10, 30, 20, true).size(), 0u);  // the end comes before the first shown
    // A scale of 0 or a tiny one ends too; only tick 0 or every tenth … stays.
    EXPECT_EQ(ZVRulerTicks(0, 1, 5, 0, 100, true).size(), 1u);
    EXPECT_EQ(ZVRulerTicks(std::nan(""), 1, 5, 0, 100, true).size(), 1u);
    // From 5 to 100 at 1e-9 pixels per step would take about 9.5e10 steps. The limit of 500 shows
    // that the scale is thinned out instead of being walked step by step.
    EXPECT_LE(ZVRulerTicks(1e-9, 1, 5, 0, 100, true).size(), 500u);
    EXPECT_LE(ZVRulerTicks(1e-300, 1, 5, 0, 100, true).size(), 500u);
}

TEST(ZVDataRuler, RedrawsBothRulersOnlyWhereAChangeShows) {
    TZVDataRuler data;
    int top = 0, left = 0;
    data.DataTopRulerEvent = [&] { ++top; };
    data.DataLeftRulerEvent = [&] { ++left; };
    struct Step {
        const char* What;
        std::function<void()> Change;
        int Redraws;
    };
    // The steps build on each other and must keep their order: ToColor causes a redraw only once
    // rsStyle02 is set, and the repeated frame counts as unchanged only because the step before
    // set it.
    const Step steps[] = {
        {"ToColor under rsStyle01", [&] { data.SetToColor(0x123456); }, 0},
        {"Style", [&] { data.SetStyle(TZVRulerStyle::rsStyle02); }, 1},
        {"ToColor under rsStyle02", [&] { data.SetToColor(0x654321); }, 1},
        {"the same colour", [&] { data.SetColor(data.Color()); }, 0},
        {"Factor", [&] { data.SetFactor(2); }, 0},
        {"Units", [&] { data.SetUnits(TZVUnits::unINCH); }, 1},
        {"AlignX silently", [&] { data.PutAlignX(false, 3); }, 0},
        {"the selection frame", [&] { data.SetCoorSelect(1, 2, 3, 4); }, 1},
        {"the same frame", [&] { data.SetCoorSelect(1, 2, 3, 4); }, 0},
    };
    for (const Step& s : steps) {
        const int before = top;
        s.Change();
        EXPECT_EQ(top - before, s.Redraws) << s.What;
        // Both counters run over all steps, so a single event sent to one ruler alone fails here
        // and in each later step.
        EXPECT_EQ(left, top) << s.What;
    }
    // Factor 2 times 96 pixels per inch: the factor caused no redraw, yet it enters the
    // conversion.
    EXPECT_DOUBLE_EQ(data.ConvX(), 2 * 96.0);
}

TEST(ZVRulers, TopRulerTicksAndNumbersAtTheirPixels) {
    struct Case {
        TZVZoom Zoom;
        TZVUnits Units;
        double PerStep;
        bool (*Small)(int);
    };
    const Case cases[] = {
        {TZVZoom::zm100, TZVUnits::unMM, 96 / 25.4, Every},
        {TZVZoom::zm75, TZVUnits::unMM, 0.75 * 96 / 25.4, FivesAndTens},
        {TZVZoom::zm100, TZVUnits::unINCH, 9.6, Every},
    };
    for (const Case& c : cases) {
        TEditorFixture f(100, 50, {500, 300});
        f.Lab.SetUnits(c.Units);
        f.Editor.SetZoom(c.Zoom);
        const TZVCustomRuler& ruler = *f.Editor.TopRuler();
        const QColor tick = CanvasQColor(f.Editor.Rulers().TickColor());
        // The top ruler also spans the corner above the left ruler, so its origin lies kThick
        // further along than the left ruler's.
        const int o = kThick + f.Editor.Rulers().DataRuler().SizeBorder() + 12;
        EXPECT_EQ(ruler.Origin(), o);
        // Row h - 2 crosses every tick, row h - h/3 the five and ten ones.
        const int end = 500 - kThick - 2;
        const std::vector<int> all = Marked(ruler, false, kThick - 2, tick);
        // kThick as the first position leaves out ticks over the corner. At 75 % the single ticks
        // are dropped, so this row shows the same ticks as the row below.
        EXPECT_EQ(all, Expected(o, c.PerStep, kThick, end, c.Small)) << int(c.Zoom);
        EXPECT_EQ(Marked(ruler, false, kThick - kThick / 3, tick), Expected(o, c.PerStep, kThick, end, FivesAndTens))
            << int(c.Zoom);
        for (int d : Differences(all)) {
            if (c.Units == TZVUnits::unINCH) {
                // 9.6 pixels per step, truncated, leave gaps of 9 or 10; 3.78 leave gaps of 3 or
                // 4.
                EXPECT_TRUE(d == 9 || d == 10) << d;
            } else if (c.Zoom == TZVZoom::zm100) {
                EXPECT_TRUE(d == 3 || d == 4) << d;
            }
        }
        // A number stands over each ten tick, none over the others.
        const auto inked = [&](int aX) {
            // Smoothed glyphs centred on the tick: darker than the ruler near it is enough.
            for (int x = aX - 2; x <= aX + 2; ++x)
                for (int y = 1; y < kThick / 2; ++y)
                    if (ruler.OffScreen().pixelColor(x, y).lightness() < 128) return true;
            return false;
        };
        for (int p : Expected(o, c.PerStep, kThick, end - 10, Tens)) EXPECT_TRUE(inked(p)) << p;
        for (int p : Expected(o, c.PerStep, kThick, end, FivesAndTens)) {
            // Gets the tick's number back from its pixel. Truncation puts p less than one pixel
            // short, under half of even the smallest step, 2.83, so rounding finds the right
            // number: tick 5 at 18 pixels gives 18 / 3.78 = 4.76, hence 5. Cutting it off would
            // give 4.
            if (!Tens(int(std::lround((p - o) / c.PerStep)))) {
                EXPECT_FALSE(inked(p)) << p;
            }
        }
    }
}

TEST(ZVRulers, LeftRulerTicksRunDownFromTheLabelsTop) {
    TEditorFixture f(100, 50, {500, 300});
    const TZVCustomRuler& ruler = *f.Editor.LeftRuler();
    const QColor tick = CanvasQColor(f.Editor.Rulers().TickColor());
    const int o = f.Editor.Rulers().DataRuler().SizeBorder() + 12;
    EXPECT_EQ(ruler.Origin(), o);
    // The left ruler starts below the corner, so its rows are checked from 0 instead of kThick.
    EXPECT_EQ(Marked(ruler, true, kThick - 2, tick), Expected(o, 96 / 25.4, 0, ruler.height() - 2, Every));
}

TEST(ZVRulers, NothingOverTheCornerAboveTheLeftRuler) {
    TEditorFixture f(100, 50, {300, 200});
    f.Lab.BackSurf().SetShowAlign(true);
    f.Show();
    // At 250 % the label outgrows the editor; without that the scroll bar would have no range and
    // setValue would stay at 0.
    f.Editor.SetZoom(TZVZoom::zm250);
    // Scrolled so that ticks, numbers and the guide at 0 fall left of the corner.
    f.Editor.Scroll()->horizontalScrollBar()->setValue(40);
    const TZVCustomRuler& ruler = *f.Editor.TopRuler();
    // Makes sure the scroll really took the origin under the corner; otherwise the pixel checks
    // would pass without testing anything.
    ASSERT_LT(ruler.Origin(), kThick);
    const QColor color = CanvasQColor(f.Editor.Rulers().Color());
    for (int y = 0; y < kThick; ++y)
        for (int x = 0; x < kThick; ++x) ASSERT_EQ(ruler.OffScreen().pixelColor(x, y), color) << x << "," << y;
    EXPECT_TRUE(ruler.MarkerRect().isEmpty());
}

TEST(ZVRulers, AScrollBarMoveShiftsTheOrigin) {
    TEditorFixture f(100, 50, {300, 200});
    f.Show();
    f.Editor.SetZoom(TZVZoom::zm250);
    // Read after the zoom, which may itself move the origins, so the differences below come from
    // scrolling alone.
    const int top = f.Editor.TopRuler()->Origin(), left = f.Editor.LeftRuler()->Origin();
    f.Editor.Scroll()->horizontalScrollBar()->setValue(50);
    f.Editor.Scroll()->verticalScrollBar()->setValue(30);
    EXPECT_EQ(f.Editor.TopRuler()->Origin(), top - 50);
    EXPECT_EQ(f.Editor.LeftRuler()->Origin(), left - 30);
}

TEST(ZVRulers, ThePointerLineFollowsTheSurfaceAndHides) {
    TEditorFixture f(100, 50, {500, 300});
    f.Show();
    TZVCustomRuler& ruler = *f.Editor.TopRuler();
    ruler.SetPosT(100);
    // SetPosT takes a position on the surface, and the ruler adds its origin; -1 stands for no
    // pointer and is not shifted.
    EXPECT_EQ(ruler.PointerPos(), 100 + ruler.Origin());
    const QColor red = CanvasQColor(f.Editor.Rulers().MarkColor());
    EXPECT_EQ(ruler.grab().toImage().pixelColor(ruler.PointerPos(), 5), red);
    ruler.SetPosT(-1);
    EXPECT_EQ(ruler.PointerPos(), -1);
    const QImage shown = ruler.grab().toImage();
    for (int x = 0; x < shown.width(); ++x) ASSERT_NE(shown.pixelColor(x, 5), red) << x;
}

TEST(ZVRulers, AGuideDraggedLeftOfTheOriginStopsAtZero) {
    TEditorFixture f(100, 50, {500, 300});
    f.Editor.Rulers().SetAdjustAligns(true);
    f.Lab.BackSurf().SetShowAlign(true);
    f.Lab.BackSurf().SetAlignX(10);
    f.Show();
    TZVCustomRuler& ruler = *f.Editor.TopRuler();
    const QRect marker = ruler.MarkerRect();
    ASSERT_FALSE(marker.isEmpty());
    // 10 mm x 3.7795 is 37.8, cut to 37. The marker's left edge lies 3 pixels before the guide.
    EXPECT_EQ(marker.left() + 3, ruler.Origin() + 37);  // Trunc(10 mm x 3.78)
    QTest::mousePress(&ruler, Qt::LeftButton, {}, marker.center());
    EXPECT_TRUE(f.Lab.BackSurf().DrawAlign());  // the guides go with the selection layer
    // x = 20 lies left of the origin, where a plain conversion would give a negative position; the
    // guide has to stop at 0.
    QTest::mouseMove(&ruler, {kThick + 2, 5});
    EXPECT_EQ(f.Lab.BackSurf().AlignX(), 0);
    QTest::mouseMove(&ruler, {ruler.Origin() + 76, 5});
    // The same drag goes on after the stop: 76 pixels right of the origin are 76 / 3.7795, about
    // 20.11 mm.
    EXPECT_NEAR(f.Lab.BackSurf().AlignX(), 76 / (96 / 25.4), 0.01);
    QTest::mouseRelease(&ruler, Qt::LeftButton, {}, {ruler.Origin() + 76, 5});
    EXPECT_FALSE(f.Lab.BackSurf().DrawAlign());
    EXPECT_EQ(f.Editor.Rulers().DataRuler().AlignX(), f.Lab.BackSurf().AlignX());
}

TEST(ZVRulers, TheTopRulerWritesItsNumbersInItsOwnFontTheLeftInTheDatas) {
    TEditorFixture f(100, 50, {500, 300});
    TZVCustomRuler& top = *f.Editor.TopRuler();
    TZVCustomRuler& left = *f.Editor.LeftRuler();
    EXPECT_EQ(top.Font(), f.Editor.Rulers().Font());
    EXPECT_EQ(left.Font(), f.Editor.Rulers().Font());
    // The QImage copies keep the old pixels even when the rulers draw again, so they can serve as
    // the state to compare with.
    const QImage topBefore = top.OffScreen(), leftBefore = left.OffScreen();
    QFont big = f.Editor.Rulers().Font();
    big.setPixelSize(14);
    big.setBold(true);
    // A ruler's font is for its next drawing.
    top.SetFont(big);
    left.SetFont(big);
    EXPECT_EQ(top.OffScreen(), topBefore);
    top.Redraw();
    left.Redraw();
    const QImage topOwn = top.OffScreen();
    // Larger, bold digits darken more pixels. The margin of 20 asks for a clear gain, not a stray
    // pixel.
    EXPECT_GT(Ink(topOwn), Ink(topBefore) + 20);
    // The left ruler was given the same font and redrawn too, yet stays the same, since it writes
    // in the font of the data, which has not changed.
    EXPECT_EQ(left.OffScreen(), leftBefore);
    // The ruler settings give it to both rulers and to their data.
    f.Editor.Rulers().SetFont(big);
    EXPECT_EQ(top.Font(), big);
    EXPECT_EQ(f.Editor.Rulers().DataRuler().Font(), big);
    EXPECT_EQ(top.OffScreen(), topOwn);
    EXPECT_GT(Ink(left.OffScreen()), Ink(leftBefore) + 20);
}

TEST(ZVRulers, PositionIsKeptAndAChangeRepaintsTheRuler) {
    TEditorFixture f(100, 50, {500, 300});
    f.Show();
    TZVCustomRuler& ruler = *f.Editor.TopRuler();
    TPaintCounter counter(ruler);
    // Lets the paints still pending from Show happen now, so they are not counted for the first
    // step.
    QApplication::processEvents();
    const QImage drawn = ruler.OffScreen();
    struct Step {
        float Value;
        bool Repaints;
    };
    for (const Step& s : {Step{2.5f, true}, Step{2.5f, false}, Step{-1, true}}) {
        counter.Count = 0;
        ruler.SetPosition(s.Value);
        // Repaints wait in the event queue; without this the counter would still be 0 after a real
        // change.
        QApplication::processEvents();
        EXPECT_EQ(ruler.Position(), s.Value);
        EXPECT_EQ(counter.Count > 0, s.Repaints) << s.Value;
    }
    // The changes of position repainted the widget but left the image of the scale as it was.
    EXPECT_EQ(ruler.OffScreen(), drawn);
}
