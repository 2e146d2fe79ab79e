/*
 * Renders a label through the editor and checks both the resulting image, pixel by pixel, and the
 * display lists recorded for the background, element and selection layers. Element coordinates are
 * hundredths of a millimetre, while marks, handles and image probes are screen pixels, so the
 * tests convert between the two. Surface() has to be called after a change and before layers,
 * marks or handles are read, because those reflect the last painting.
 */
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "platform/canvas_colors.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <gtest/gtest.h>

namespace {

// The green byte sits in the middle, so this value reads the same in either byte order; the red
// used below, 0x0000FF, has red in the lowest byte.
constexpr TColor kGridGreen = 0x00C000;

// The TColor goes through CanvasQColor before comparing. A position outside the image yields an
// invalid QColor in Qt, so it counts as a mismatch.
bool IsColor(const QImage& aImage, int aX, int aY, TColor aColor) {
    return aImage.pixelColor(aX, aY) == CanvasQColor(aColor);
}

// Every pixel of the 7 x 7 square at aCorner is black.
bool BlackSquare(const QImage& aImage, TZVIntPoint aCorner) {
    // Covers offsets 0 to 6 both ways, 49 pixels, the size of a selection handle, and stops at the
    // first one that is not black.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x)
            if (aImage.pixelColor(aCorner.X + x, aCorner.Y + y) != Qt::black) return false;
    return true;
}

// A box that asks the editor for the red diagonals.
class TCrossedBox : public TZVRect {
public:
    using TZVRect::TZVRect;
    void Draw(TZVIntPoint, TZVDrawType aDrawType, TZVFillType) override {
        if (aDrawType != TZVDrawType::tdLab) return;
        // The frame is set first because the next call passes Frame and Border().
        SetDrawnFrame({P1.X, P1.Y, P2.X, P2.Y});
        // IsSelected() is handed on rather than tested here, so the request reaches the editor for
        // an unselected box too.
        Owner().Editor()->DrawSelectionMarks(IsSelected(), false, SelType(), 0, Frame, Border(), true);
    }
};

// The lines of aList drawn with a solid, thinnest pen of aColor.
std::vector<std::vector<TCanvasPoint>> ThinLines(const TDisplayList& aList, TCanvasColor aColor) {
    std::vector<std::vector<TCanvasPoint>> lines;
    for (const TDisplayEntry& e : aList.Entries) {
        const TCanvasPen& pen = aList.States.at(e.State).Pen;
        // The whole pen is compared, so a line of the same colour that is dashed or wider is left
        // out. Matches keep their recorded order, which lets a caller compare order and direction
        // as well.
        if (e.Primitive.Op == TCanvasOp::coLine && pen == TCanvasPen{TCanvasPenStyle::psSolid, 0, aColor})
            lines.push_back(e.Primitive.Points);
    }
    return lines;
}

}  // namespace

TEST(ZVBackLab, ACrossedElementShowsRedDiagonalsSelectedOrNot) {
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        TEditorFixture f;
        TCrossedBox& box = f.Lab.Add(std::make_unique<TCrossedBox>(f.Lab));
        box.SetPoint1(1000, 1000);
        box.SetPoint2(4000, 3000);
        f.Add<TZVRect>(5000, 1000, 8000, 3000);
        if (selected) f.Editor.Select(&box);
        const QImage shown = f.Surface();
        // Top left to bottom right comes first, then top right to bottom left; the comparison
        // fails if the lines are recorded in another order or direction.
        const std::vector<std::vector<TCanvasPoint>> diagonals = {{{1000, 1000}, {4000, 3000}},
                                                                  {{4000, 1000}, {1000, 3000}}};
        // The diagonals go to the layer that holds the box: the selection layer when it is
        // selected, the element layer otherwise. The other layer must hold none, or they would be
        // drawn twice.
        const TRecordedPage& layer = selected ? *f.Editor.SelectionLayer() : *f.Editor.ElementLayer();
        EXPECT_EQ(ThinLines(layer.List, 0x0000FF), diagonals);
        EXPECT_EQ(ThinLines((selected ? *f.Editor.ElementLayer() : *f.Editor.SelectionLayer()).List, 0x0000FF).size(),
                  0u);
        // Red where they cross and a quarter of the way along each (within a pixel).
        const auto red = [&](int32_t aX, int32_t aY) {
            const int x = f.Editor.HundredthsToScreenX(aX), y = f.Editor.HundredthsToScreenY(aY);
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (shown.pixelColor(x + dx, y + dy) == QColor(Qt::red)) return true;
            return false;
        };
        // The centre of 1000..4000 by 1000..3000 is (2500, 2000). A quarter along adds 750 across
        // and 500 down, giving (1750, 1500) on one diagonal and (3250, 1500) on the other.
        EXPECT_TRUE(red(2500, 2000));
        EXPECT_TRUE(red(1750, 1500));
        EXPECT_TRUE(red(3250, 1500));
        EXPECT_FALSE(red(1250, 2000));  // between them, inside the box
        EXPECT_EQ(f.Lab.SelectMarks().size(), selected ? 4u : 0u);
    }
}

TEST(ZVBackLab, AKeyMoveRecordsTheSelectionLayerAlone) {
    TEditorFixture f;
    f.Show();
    TDrawCountingRect& still = f.Lab.Add(std::make_unique<TDrawCountingRect>(f.Lab));
    TDrawCountingRect& moved = f.Lab.Add(std::make_unique<TDrawCountingRect>(f.Lab));
    moved.SetPoint2(1000, 1000);
    f.Editor.Select(&moved);
    f.Surface();
    // Counted after the first painting, so only draws caused by the key press show up as a
    // difference.
    const int stillDraws = still.Draws, movedDraws = moved.Draws;
    // A copy, not a reference, so that the comparison below still has the old recording if the
    // layer is recorded again.
    const TRecordedPage elements = *f.Editor.ElementLayer();
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(still.Draws, stillDraws);
    EXPECT_EQ(moved.Draws, movedDraws + 1);
    EXPECT_EQ(f.Editor.ElementLayer()->List.Dump(), elements.List.Dump());
    // No Surface() call follows the key press, so the extra draw and the cleared flags must come
    // about during keyClick itself.
    EXPECT_FALSE(f.Editor.PaintEle);
    EXPECT_FALSE(f.Editor.PaintSel);
}

TEST(ZVBackLab, LayersAreRecordedInHundredthsMappedOntoTheSurface) {
    TEditorFixture f;
    f.Add<TZVRect>(1000, 1000, 2000, 2000);
    f.Surface();
    ASSERT_TRUE(f.Editor.BackgroundLayer() && f.Editor.ElementLayer() && f.Editor.SelectionLayer());
    // The label is 100 x 50 mm; at 96 dpi that is 377.95 x 188.98 pixels, rounded to 378 x 189.
    EXPECT_EQ(f.Editor.BackgroundLayer()->Pixels, (TCanvasSize{378, 189}));
    const TCanvasMapping& mapping = f.Editor.ElementLayer()->List.States.at(0).Mapping;
    EXPECT_EQ(mapping.WindowExt, (TCanvasSize{10000, 5000}));
    EXPECT_EQ(mapping.ViewportExt, (TCanvasSize{378, 189}));
    // The canvases are there only while a layer records.
    EXPECT_EQ(f.Editor.ElementCanvas(), nullptr);
    EXPECT_EQ(f.Editor.BackgroundCanvas(), nullptr);
}

TEST(ZVBackLab, GridPointsLieAtMultiplesOfTheStepAndNeverOnTheEdges) {
    for (TZVGridDraw style : {TZVGridDraw::gdPoints, TZVGridDraw::gdLines}) {
        TEditorFixture f(60, 30);
        f.Editor.SetZoom(TZVZoom::zm200);
        f.Editor.GridSettings().SetColor(kGridGreen);
        // Steps of 5 and 2.5 mm are 500 and 250 hundredths, the increments of the loops that build
        // the expected columns and rows.
        f.Editor.GridSettings().SetIncX(5);
        f.Editor.GridSettings().SetIncY(2.5f);
        f.Editor.GridSettings().SetStyle(style);
        f.Editor.GridSettings().SetShow(true);
        const QImage shown = f.Surface();
        // Points are probed along a grid row and column, lines between them.
        const bool points = style == TZVGridDraw::gdPoints;
        // Lines are probed at half a step, 125 down and 250 across, since a scan running along a
        // grid line would find green everywhere instead of only at the crossings.
        const int probeY = f.Editor.HundredthsToScreenY(points ? 250 : 125);
        const int probeX = f.Editor.HundredthsToScreenX(points ? 500 : 250);
        // Scans one pixel row (aAcross) or column at aAt and returns the positions of the green
        // pixels, so an extra point fails the comparison as much as a missing one.
        const auto greens = [&](bool aAcross, int aAt) {
            std::vector<int> at;
            for (int i = 0; i < (aAcross ? shown.width() : shown.height()); ++i)
                if (aAcross ? IsColor(shown, i, aAt, kGridGreen) : IsColor(shown, aAt, i, kGridGreen)) at.push_back(i);
            return at;
        };
        std::vector<int> columns, rows;
        // Starting at one step and stopping short of the label's size leaves out both edges: 500
        // to 5500 across and 250 to 2750 down, 11 positions each.
        for (int32_t x = 500; x < 6000; x += 500) columns.push_back(f.Editor.HundredthsToScreenX(x));
        for (int32_t y = 250; y < 3000; y += 250) rows.push_back(f.Editor.HundredthsToScreenY(y));
        EXPECT_EQ(greens(true, probeY), columns);
        EXPECT_EQ(greens(false, probeX), rows);
        // On the edges only the ends of the lines that cross them.
        const std::vector<int> none;
        EXPECT_EQ(greens(false, 0), points ? none : rows);
        EXPECT_EQ(greens(false, shown.width() - 1), points ? none : rows);
        EXPECT_EQ(greens(true, 0), points ? none : columns);
        EXPECT_EQ(greens(true, shown.height() - 1), points ? none : columns);
    }
}

TEST(ZVBackLab, ARectangleShowsItsEightHandlesAndALineItsEnds) {
    TEditorFixture f;
    TZVRect& rect = f.Add<TZVRect>(1000, 1000, 4000, 3000);
    TZVLine& line = f.Add<TZVLine>(5000, 4000, 9000, 4000);
    f.Surface();
    f.Editor.Select(&rect);
    QImage shown = f.Surface();
    // Held by reference, so R is read afresh in the last loop, after the line has been selected.
    const TZVBackLab& surface = *f.Editor.BackLab();
    for (const TZVIntRect& handle : surface.R) {
        EXPECT_EQ(ZVRectWidth(handle), 7);
        EXPECT_TRUE(BlackSquare(shown, {handle.Left, handle.Top})) << handle.Left << "," << handle.Top;
    }
    EXPECT_EQ(f.Lab.SelectMarks().size(), 4u);
    // The outline in the selection colour, between the handles.
    const TZVIntRect& border = rect.Border();
    // Ten pixels left of the middle keeps the probe clear of the 7 pixel wide middle handle.
    EXPECT_TRUE(IsColor(shown, (border.Left + border.Right) / 2 - 10, border.Top, f.Editor.SelColor));

    f.Editor.Select(&line);
    shown = f.Surface();
    ASSERT_EQ(f.Lab.SelectMarks().size(), 1u);
    const TZVSel& ends = f.Lab.SelectMarks()[0];
    EXPECT_EQ(ends.Tipo, 1);
    for (const TZVIntPoint& end : {ends.Pos1, ends.Pos2}) {
        // Three pixels straight up from the end is black while the corner three up and three left
        // is not, which tells a round mark from a square handle.
        EXPECT_EQ(shown.pixelColor(end.X, end.Y - 3), Qt::black) << end.X << "," << end.Y;
        EXPECT_NE(shown.pixelColor(end.X - 3, end.Y - 3), Qt::black);  // a round mark
    }
    for (const TZVIntRect& handle : surface.R) EXPECT_FALSE(BlackSquare(shown, {handle.Left, handle.Top}));
}

TEST(ZVBackLab, SeveralSelectedShowTheirMultipleMarks) {
    TEditorFixture f;
    TZVRect& a = f.Add<TZVRect>(1000, 1000, 4000, 3000);
    TZVRect& b = f.Add<TZVRect>(5000, 1000, 8000, 3000);
    f.Editor.Select(&a);
    f.Editor.AddToSelection(&b);
    f.Surface();
    ASSERT_EQ(f.Lab.SelectMarks().size(), 4u);
    // One selected rectangle also gives 4 marks, so the count alone proves little; the Tipo has to
    // be checked.
    for (const TZVSel& mark : f.Lab.SelectMarks()) EXPECT_EQ(mark.Tipo, 3);
}

TEST(ZVBackLab, BoundElementsShowTheirDataMarker) {
    TEditorFixture f;
    TZVText& text = f.Lab.Add(std::make_unique<TZVText>(f.Lab));
    text.SetPoint1(2000, 2000);
    f.Lab.SetLinkData(true);
    text.SetData(true);
    text.SetFieldName(QStringLiteral("NAME"));
    const QImage shown = f.Surface();
    ASSERT_EQ(f.Lab.Markers().size(), 1u);
    const TZVIntPoint at = f.Lab.Markers()[0].Pos;
    EXPECT_EQ(at, (TZVIntPoint{text.Border().Left + 1, text.Border().Top + 1}));
    EXPECT_EQ(shown.pixelColor(at.X + 3, at.Y + 5), QColor(0, 0, 255));
    f.Editor.SetShowMarks(false);
    // The marker list follows the painting, so the label is painted again before the list is
    // expected to be empty.
    f.Surface();
    EXPECT_TRUE(f.Lab.Markers().empty());
}

TEST(ZVBackLab, AFileWithGridIncrementsZeroAndNegativePaintsAndSnaps) {
    QByteArray file;
    {
        TEditorFixture source(30, 20);
        // Written straight into Grid, so the zero and negative increments reach the stream as they
        // are.
        source.Editor.Grid = {kGridGreen, 0, -5, true};
        TBinaryWriter writer;
        source.Lab.SaveToStream(writer);
        file = writer.Data();
    }
    TEditorFixture f(30, 20);
    f.Editor.SetZoom(TZVZoom::zm200);
    f.Lab.LoadFromStream(file, false, false);
    EXPECT_EQ(f.Editor.Grid.IncX, 0);  // kept as the file holds it
    EXPECT_EQ(f.Editor.Grid.IncY, -5);
    EXPECT_FLOAT_EQ(f.Editor.GridSettings().IncX(), 1);  // used as 1 mm
    EXPECT_FLOAT_EQ(f.Editor.GridSettings().IncY(), 1);
    const QImage shown = f.Surface();
    int points = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) points += IsColor(shown, x, y, kGridGreen);
    // With a step of 1 mm, a 30 x 20 mm label has 29 x 19 = 551 inner grid points, each a single
    // pixel, and none on the edges.
    EXPECT_EQ(points, 29 * 19);
    f.Editor.SetSnapMode(TZVSnap::snGrid);
    TZVRect& rect = f.Add<TZVRect>(149, 260, 1420, 1551);
    // Snapping rounds to the nearest 100: 149 to 100, 260 to 300, 1420 to 1400 and 1551 to 1600.
    EXPECT_EQ(rect.P1, (TZVIntPoint{100, 300}));
    EXPECT_EQ(rect.P2, (TZVIntPoint{1400, 1600}));
    f.Editor.Select(&rect);
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
    // With grid snapping on, Ctrl+Right moves by one step of the substituted 1 mm, from 100 to
    // 200.
    EXPECT_EQ(rect.P1, (TZVIntPoint{200, 300}));
}
