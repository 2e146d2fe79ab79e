/*
 * Drives the trim, join and extend tools by mouse clicks and checks where the lines end and how
 * many undo steps each click records. In each tool the first click picks a reference line or, for
 * trim and extend, a rectangle, and records nothing; a later click adjusts the line it hits. The
 * last test moves a selected line's ends in several ways and then runs each single-element
 * arrangement command twice.
 */
#include "tests/legacy-ui/arrangements.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

// A label of 100 x 100 mm; lengths in the cases in millimetres.
struct TLineToolFixture : TSurfaceFixture {
    TLineToolFixture() : TSurfaceFixture(100, 100) {}
    // Millimetres become the hundredths that elements store, so 50 is passed on as 5000.
    TZVLine& Line(int aX1, int aY1, int aX2, int aY2) { return PlaceLine(aX1 * 100, aY1 * 100, aX2 * 100, aY2 * 100); }
    QPoint At(int aXmm, int aYmm) const { return Pixels(aXmm * 100, aYmm * 100); }
    // A click, with the undo check.
    int Click(int aXmm, int aYmm) {
        // Returns the count from ExpectOneUndoStep, which the tests compare with 0 for a click
        // that only picks or changes nothing and 1 for one that alters lines.
        return ExpectOneUndoStep(Editor, [&] { Mouse.Click(At(aXmm, aYmm)); });
    }
};

// The line's ends in millimetres, ordered.
std::pair<QPoint, QPoint> Ends(const TZVLine& aLine) {
    // Integer division drops the fraction of a millimetre: 5049 reads as 50, but 4999 reads as 49,
    // so an end falling just short of its target fails.
    QPoint a(aLine.P1.X / 100, aLine.P1.Y / 100), b(aLine.P2.X / 100, aLine.P2.Y / 100);
    // Orders by x, then by y, so a tool may swap P1 and P2 without failing a test: (50, 25) to
    // (20, 25) is returned as (20, 25), (50, 25).
    if (b.x() < a.x() || (b.x() == a.x() && b.y() < a.y())) std::swap(a, b);
    return {a, b};
}

}  // namespace

TEST(ZVLineTools, TrimCutsAtTheReferenceOnTheClickedSide) {
    struct Case {
        int ClickX;
        QPoint From, To;
    };
    // Trim removes the clicked side. The lines cross at x = 50, so a click at 30 leaves 50..80 and
    // a click at 70 leaves 20..50.
    for (const Case& c : {Case{30, {50, 25}, {80, 25}}, Case{70, {20, 25}, {50, 25}}}) {
        TLineToolFixture f;
        TZVLine& reference = f.Line(50, 5, 50, 45);
        TZVLine& line = f.Line(20, 25, 80, 25);
        f.Editor.SetDrawTool(TZVDrawTool::dwTrimLine);
        // Clicked at y = 10, well away from the crossing at y = 25, so the hit is on the reference
        // alone.
        EXPECT_EQ(f.Click(50, 10), 0);
        EXPECT_EQ(f.Editor.RefLine(), &reference);
        EXPECT_EQ(reference.SelType(), TZVSelType::stRefTrimLine);
        EXPECT_EQ(f.Click(c.ClickX, 25), 1);
        EXPECT_EQ(Ends(line), std::pair(c.From, c.To)) << c.ClickX;
        EXPECT_EQ(Ends(reference), std::pair(QPoint(50, 5), QPoint(50, 45)));
        // The tool goes on waiting for another line to adjust after a cut, rather than asking for
        // a new reference.
        EXPECT_EQ(f.Editor.Action(), TZVAction::acSelLineToAdjust);
    }
}

TEST(ZVLineTools, JoinMeetsAtACornerKeepingTheClickedSides) {
    TLineToolFixture f;
    TZVLine& reference = f.Line(50, 10, 50, 40);
    TZVLine& line = f.Line(0, 60, 30, 60);
    f.Editor.SetDrawTool(TZVDrawTool::dwJoinLines);
    EXPECT_EQ(f.Click(50, 12), 0);
    // The expected point takes the same trip through whole pixels as the click, since 50 and 12 mm
    // need not survive that rounding exactly.
    EXPECT_EQ(f.Editor.RefPoint1, (TZVIntPoint{f.Hundredths(f.At(50, 12))}));
    EXPECT_EQ(f.Click(5, 60), 1);  // both lines in one step
    // The two lines, extended, meet at (50, 60): the reference grows down from 40 to 60 and the
    // other line grows right from 30 to 50.
    EXPECT_EQ(Ends(reference), std::pair(QPoint(50, 10), QPoint(50, 60)));
    EXPECT_EQ(Ends(line), std::pair(QPoint(0, 60), QPoint(50, 60)));
    EXPECT_TRUE(f.Lab.RefMarks().empty());
}

TEST(ZVLineTools, JoinCutsALineThatCrossesTheOther) {
    TLineToolFixture f;
    TZVLine& reference = f.Line(50, 10, 50, 80);
    TZVLine& line = f.Line(20, 30, 90, 30);
    f.Editor.SetDrawTool(TZVDrawTool::dwJoinLines);
    // Join keeps the clicked side, the opposite of trim. The crossing is at (50, 30), so clicks at
    // y = 70 and x = 80 leave 30..80 of the reference and 50..90 of the other line.
    f.Click(50, 70);                // the lower part stays
    EXPECT_EQ(f.Click(80, 30), 1);  // the right part stays
    EXPECT_EQ(Ends(reference), std::pair(QPoint(50, 30), QPoint(50, 80)));
    EXPECT_EQ(Ends(line), std::pair(QPoint(50, 30), QPoint(90, 30)));
}

TEST(ZVLineTools, ExtendReachesTheReferenceLineOrRectangle) {
    TLineToolFixture f;
    TZVLine& reference = f.Line(50, 10, 50, 40);
    TZVLine& toLine = f.Line(10, 20, 30, 20);
    TZVLine& inside = f.Line(30, 65, 30, 75);  // above the rectangle in the list, so on top
    f.PlaceBox(2000, 6000, 8000, 8000);        // 20..80 x 60..80 mm
    TZVLine& below = f.Line(40, 90, 40, 95);
    TZVLine& left = f.Line(2, 70, 10, 70);
    f.Editor.SetDrawTool(TZVDrawTool::dwExtendLine);
    f.Click(50, 15);
    EXPECT_EQ(reference.SelType(), TZVSelType::stRefExtLine);
    EXPECT_EQ(f.Click(15, 20), 1);
    EXPECT_EQ(Ends(toLine), std::pair(QPoint(10, 20), QPoint(50, 20)));

    // Leaving the tool and taking it up again lets the next click pick a new reference; otherwise
    // the line at x = 50 would still be in use.
    f.Editor.SetDrawTool(TZVDrawTool::dwSelection);
    f.Editor.SetDrawTool(TZVDrawTool::dwExtendLine);
    EXPECT_EQ(f.Click(60, 62), 0);  // the rectangle is the reference
    ASSERT_NE(f.Editor.RefRect(), nullptr);
    // The rectangle stays the reference for this click and the two after it, without being picked
    // again.
    EXPECT_EQ(f.Click(40, 93), 1);  // entirely below: up to the bottom
    EXPECT_EQ(Ends(below), std::pair(QPoint(40, 80), QPoint(40, 95)));
    EXPECT_EQ(f.Click(5, 70), 1);  // short of the left: to the left edge
    EXPECT_EQ(Ends(left), std::pair(QPoint(2, 70), QPoint(20, 70)));
    EXPECT_EQ(f.Click(30, 70), 1);  // inside: across the whole rectangle
    // A line inside grows at both ends, from 65..75 to the top and bottom edges at 60 and 80,
    // whereas the lines outside move only their nearer end.
    EXPECT_EQ(Ends(inside), std::pair(QPoint(30, 60), QPoint(30, 80)));
}

TEST(ZVLineTools, TrimToARectangleKeepsWhatLiesInside) {
    TLineToolFixture f;
    f.PlaceBox(2000, 2000, 8000, 6000);  // 20..80 x 20..60 mm
    TZVLine& across = f.Line(50, 10, 50, 90);
    TZVLine& into = f.Line(5, 40, 30, 40);
    TZVLine& outside = f.Line(90, 10, 90, 90);
    f.Editor.SetDrawTool(TZVDrawTool::dwTrimLine);
    // This point is inside the rectangle but on neither line that enters it, at x = 50 and y = 40,
    // so the rectangle is what gets picked.
    f.Click(30, 25);
    ASSERT_NE(f.Editor.RefRect(), nullptr);
    EXPECT_EQ(f.Click(50, 80), 1);
    // Both ends stick out, so one click cuts both: 10..90 becomes 20..60. The next line has one
    // end inside and loses only the part left of x = 20.
    EXPECT_EQ(Ends(across), std::pair(QPoint(50, 20), QPoint(50, 60)));
    EXPECT_EQ(f.Click(10, 40), 1);
    EXPECT_EQ(Ends(into), std::pair(QPoint(20, 40), QPoint(30, 40)));
    // At x = 90 the line misses the rectangle, which ends at 80; trimming would leave nothing, so
    // it stays whole and no step is recorded.
    EXPECT_EQ(f.Click(90, 50), 0);
    EXPECT_EQ(Ends(outside), std::pair(QPoint(90, 10), QPoint(90, 90)));
}

TEST(ZVLineTools, ObliqueAndParallelLinesStayAndNothingIsRecorded) {
    // The reference is vertical at x = 50. A line at 45 degrees and another vertical one are
    // refused by all three tools, each click giving 0 undo steps.
    for (TZVDrawTool tool : {TZVDrawTool::dwExtendLine, TZVDrawTool::dwTrimLine, TZVDrawTool::dwJoinLines}) {
        TLineToolFixture f;
        f.Line(50, 10, 50, 90);
        TZVLine& oblique = f.Line(10, 10, 40, 40);
        TZVLine& parallel = f.Line(70, 20, 70, 60);
        f.Editor.SetDrawTool(tool);
        f.Click(50, 50);
        EXPECT_EQ(f.Click(25, 25), 0) << int(tool);
        EXPECT_EQ(f.Click(70, 40), 0) << int(tool);
        EXPECT_EQ(Ends(oblique), std::pair(QPoint(10, 10), QPoint(40, 40)));
        EXPECT_EQ(Ends(parallel), std::pair(QPoint(70, 20), QPoint(70, 60)));
    }
}

// A selected line whose ends another gesture moved keeps its run and length
// through every arrangement that moves one element, and a second press finds
// it in place.
TEST(ZVLineTools, ASelectedLineWhoseEndsMovedKeepsItsShapeThroughTheCommands) {
    struct Way {
        const char* Name;
        std::function<void(TLineToolFixture&, TZVLine&)> Move;
    };
    // Each entry gives the horizontal line a vertical run. Setting its second end to (2000, 7000),
    // for example, turns a run of (4000, 0) into (0, 4000).
    const Way ways[] = {
        {"the page turned right", [](TLineToolFixture& f, TZVLine&) { f.Lab.RotateRight(); }},
        {"the page turned left", [](TLineToolFixture& f, TZVLine&) { f.Lab.RotateLeft(); }},
        {"its end dragged down",
         [](TLineToolFixture& f, TZVLine&) { f.Mouse.Drag(HandleCentre(f.BackLab().RP2), f.At(60, 55)); }},
        {"its end dragged past the other",
         [](TLineToolFixture& f, TZVLine&) { f.Mouse.Drag(HandleCentre(f.BackLab().RP2), f.At(10, 55)); }},
        {"host code sets its end", [](TLineToolFixture&, TZVLine& l) { l.SetPoint2(2000, 7000); }},
        {"host code sets its Y2", [](TLineToolFixture&, TZVLine& l) { l.SetY2(7); }},
    };
    for (const Way& way : ways)
        for (const TArrangement& arrangement : Arrangements()) {
            // Arrangements that need several elements are skipped, as only one line is selected
            // here.
            if (arrangement.Takes != 1) continue;
            SCOPED_TRACE(std::string(way.Name) + ", " + arrangement.Name);
            const std::function<void(TZVEditor&)>& command = arrangement.Command;
            TLineToolFixture f;
            TZVLine& line = f.Line(20, 30, 60, 30);
            f.Editor.Select(&line);
            // Two of the ways drag the handle at RP2, whose position must match the selected line
            // as painted.
            f.Redraw();
            way.Move(f, line);
            f.Redraw();
            ASSERT_EQ(f.Editor.Select(), &line);
            // The difference between the two file points is the same wherever the line lies, so a
            // pure move keeps it and a change of slope, length or direction shows.
            const auto run = [&line] {
                const auto [a, b] = line.FilePoints();
                return std::pair(b.X - a.X, b.Y - a.Y);
            };
            const std::pair<int32_t, int32_t> was = run();
            // The line starts with no vertical run, so a zero here means the gesture did nothing
            // and the checks below would prove nothing.
            ASSERT_NE(was.second, 0) << "the line runs as it did";
            // The count is not compared here, because a command may find the line already in
            // place; only the second press must record 0.
            ExpectOneUndoStep(f.Editor, [&] { command(f.Editor); });
            f.Redraw();
            EXPECT_EQ(run(), was) << "the command changed the line's run or length";
            EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { command(f.Editor); }), 0) << "a second press moved it";
        }
}
