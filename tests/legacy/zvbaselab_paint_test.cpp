/*
 * Paints labels onto recording canvases and checks the list of drawing operations instead of
 * pixels. Labels mostly come from fixture bytes loaded into a TPaintBench; previews and thumbnails
 * are recorded on the label's own meta canvas, while design drawing goes to the canvases of a fake
 * editor. Each recorded entry holds a primitive and the index of the pen, brush, font and mapping
 * state in force when it was drawn. Entry order is checked as well, since later shapes cover
 * earlier ones. Coordinates are hundredths of a millimetre unless a test works with a thumbnail, a
 * dialog rectangle or the design background, which use pixels.
 */
#include "legacy/zvlayout.h"
#include "legacy/zvrect.h"
#include "platform/canvas_recording.h"
#include "platform/text_measurer.h"
#include "tests/legacy/draw_preview.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_print.h"
#include "tests/legacy/legacy_fixture_text.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// A label loaded from aFile, measuring with fixed metrics.
struct TPaintBench {
    explicit TPaintBench(const QByteArray& aFile) {
        // The measurer is set before the file is loaded, so text measured during or after the load
        // uses the same fixed metrics on any machine.
        Lab.SetTextMeasurer(&Measurer);
        LoadLab(Lab, aFile);
    }
    // What aPaint draws on a preview canvas of 600 x 350 pixels.
    template <typename Paint>
    TDisplayList Preview(Paint&& aPaint) {
        // Drawing calls reach the meta canvas only between the open and the close, so aPaint has
        // to run here. Only the display list is returned; the rest of the recorded page is
        // dropped.
        Lab.OpenMetaCanvas(Measurer, {600, 350});
        aPaint();
        return Lab.CloseMetaCanvas().List;
    }
    // Declared before Lab so that it is built first and destroyed last, as Lab is given its
    // address.
    TFixedTextMeasurer Measurer;
    TTestLab Lab;
};

// Colours carry red in the lowest byte, so the ramp of this sheet runs from black to pure red,
// 0x0000FF. aPrint decides whether a preview shows the background at all.
fixture::Sheet BackSheet(uint8_t aStyle, bool aPrint) {
    fixture::Sheet sheet;
    sheet.Background.Style = aStyle;
    sheet.Background.Color = 0x000000;
    sheet.Background.ToColor = 0x0000FF;
    sheet.Background.Print = aPrint;
    return sheet;
}

// The element count is 0 and the callback writes nothing, which leaves only the sheet's own
// background, frame and title to draw.
QByteArray Empty(const fixture::Sheet& aSheet) {
    return fixture::SheetFile(2810, aSheet, 0, [](fixture::Writer&) {});
}

TEST(ZVPaint, FrameCoversTheLabelAndOneMore) {
    struct Case {
        uint8_t Style;
        uint8_t LabelType;
        std::vector<TCanvasOp> Ops;
        std::vector<TCanvasRect> Boxes;
    };
    // An origin away from 0 with different x and y shows a missing or swapped offset. For the 6000
    // x 3500 label the outer box ends at x + 6001 and y + 3501; style 2 adds a second box 100
    // further in on each side, from x + 100 to x + 5901. Label type 1 turns the rounded rectangle
    // into an ellipse.
    const int32_t x = 1000, y = 2000;
    const Case cases[] = {
        {0, 0, {}, {}},
        {1, 0, {TCanvasOp::coRoundRect}, {{x, y, x + 6001, y + 3501}}},
        {2,
         0,
         {TCanvasOp::coRoundRect, TCanvasOp::coRoundRect},
         {{x, y, x + 6001, y + 3501}, {x + 100, y + 100, x + 5901, y + 3401}}},
        {1, 1, {TCanvasOp::coEllipse}, {{x, y, x + 6001, y + 3501}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Style) << " " << int(c.LabelType));
        fixture::Sheet sheet;
        sheet.Border.Style = c.Style;
        sheet.Border.PenWidth = 20;
        sheet.Border.Color = 0x00FF00;
        sheet.Border.Radio = 300;
        sheet.Size.LabelType = c.LabelType;
        TPaintBench bench(Empty(sheet));
        const TDisplayList list = bench.Preview([&] { bench.Lab.DrawFrame(x, y, TZVDrawType::tdPreview); });
        std::vector<TCanvasRect> boxes;
        for (const TDisplayEntry& e : list.Entries) {
            boxes.push_back(e.Primitive.Box);
            EXPECT_EQ(list.States[e.State].Pen, (TCanvasPen{TCanvasPenStyle::psInsideFrame, 20, 0x00FF00}));
            EXPECT_EQ(list.States[e.State].Brush.Style, TCanvasBrushStyle::bsClear);
            // An ellipse has no corners; for a rounded rectangle the corner size 300 is recorded
            // as the point {300, 300}, and the inner box of style 2 uses the same size.
            if (e.Primitive.Op == TCanvasOp::coRoundRect) {
                EXPECT_EQ(e.Primitive.Points, (std::vector<TCanvasPoint>{{300, 300}}));
            }
        }
        EXPECT_EQ(Ops(list), c.Ops);
        EXPECT_EQ(boxes, c.Boxes);
    }
}

TEST(ZVPaint, HorizontalRampDrawsOneLinePerHundredth) {
    TPaintBench bench(Empty(BackSheet(2, true)));
    // The rectangle passed is empty because a preview takes its area from the label size: 3500
    // lines, one for each hundredth of the height.
    const TDisplayList list = bench.Preview([&] { bench.Lab.DrawBackground(100, 200, TZVDrawType::tdPreview, {}); });
    ASSERT_EQ(list.Entries.size(), 3500u);
    struct Line {
        size_t I;
        TCanvasColor Color;
    };
    // Red from 0 to 255 over 3499 steps, rounded half away from zero.
    for (const Line& l : {Line{0, 0x00}, Line{1, 0x00}, Line{7, 0x01}, Line{1750, 0x80}, Line{3499, 0xFF}}) {
        SCOPED_TRACE(l.I);
        const TDisplayEntry& e = list.Entries[l.I];
        EXPECT_EQ(e.Primitive.Op, TCanvasOp::coLine);
        const int32_t y = 200 + int32_t(l.I);
        EXPECT_EQ(e.Primitive.Points, (std::vector<TCanvasPoint>{{100, y}, {6100, y}}));
        EXPECT_EQ(list.States[e.State].Pen, (TCanvasPen{TCanvasPenStyle::psSolid, 0, l.Color}));
    }
}

TEST(ZVPaint, ARampOfOneLineIsInTheFirstColour) {
    TPaintBench bench(Empty(BackSheet(3, false)));
    const TDisplayList list = bench.Preview([&] {
        // A rectangle one pixel wide leaves a single vertical line and no step between the
        // colours. A ramp divided by the line count less one would divide by zero here, so the
        // first colour must be used as it is.
        bench.Lab.DrawBackground(0, 0, TZVDrawType::tdOpenDialog, {0, 0, 1, 130});
    });
    ASSERT_EQ(list.Entries.size(), 1u);
    EXPECT_EQ(StateOf(list, 0).Pen.Color, 0x000000u);
    EXPECT_EQ(list.Entries[0].Primitive.Points, (std::vector<TCanvasPoint>{{0, 0}, {0, 130}}));
}

TEST(ZVPaint, TheBackgroundIsPrintedOnlyWhenItsPrintIsOn) {
    struct Case {
        bool Print;
        TZVDrawType Type;
        size_t Entries;
    };
    // A preview follows the Print setting, the open dialog shows the background even with Print
    // off, and tdMigrate draws none even with Print on.
    const Case cases[] = {
        {false, TZVDrawType::tdPreview, 0},
        {true, TZVDrawType::tdPreview, 1},
        {false, TZVDrawType::tdOpenDialog, 1},
        {true, TZVDrawType::tdMigrate, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Print << " " << int(c.Type));
        fixture::Sheet sheet = BackSheet(0, c.Print);
        sheet.Background.Color = 0x123456;
        TPaintBench bench(Empty(sheet));
        const TDisplayList list = bench.Preview([&] { bench.Lab.DrawBackground(10, 20, c.Type, {0, 0, 260, 130}); });
        ASSERT_EQ(list.Entries.size(), c.Entries);
        if (c.Entries == 0) continue;
        EXPECT_EQ(list.Entries[0].Primitive.Op, TCanvasOp::coFillRect);
        EXPECT_EQ(StateOf(list, 0).Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0x123456}));
        // The preview ignores the rectangle passed and adds the label size to the origin, 10 +
        // 6000 and 20 + 3500. The dialog does the reverse: it fills the rectangle and ignores the
        // origin.
        const TCanvasRect expected =
            c.Type == TZVDrawType::tdPreview ? TCanvasRect{10, 20, 6010, 3520} : TCanvasRect{0, 0, 260, 130};
        EXPECT_EQ(list.Entries[0].Primitive.Box, expected);
    }
}

TEST(ZVPaint, RingsAndTheHoleOfARoundLabel) {
    TPaintBench bench(fixture::RoundLabel());
    const TDisplayList list = bench.Preview([&] { bench.Lab.DrawBackground(0, 0, TZVDrawType::tdPreview, {}); });
    // 2000 rings from red outside to blue at the centre, then the white hole.
    ASSERT_EQ(list.Entries.size(), 2001u);
    // Each ring lies one hundredth further in on every side, so ring 1999 is the box from 1999 to
    // 2001. They are filled from the outside in, because a larger ring drawn later would cover the
    // smaller ones.
    EXPECT_EQ(list.Entries[0].Primitive.Box, (TCanvasRect{0, 0, 4000, 4000}));
    EXPECT_EQ(StateOf(list, 0).Brush.Color, 0x0000FFu);
    EXPECT_EQ(list.Entries[1999].Primitive.Box, (TCanvasRect{1999, 1999, 2001, 2001}));
    EXPECT_EQ(StateOf(list, 1999).Brush.Color, 0xFF0000u);
    EXPECT_EQ(StateOf(list, 0).Pen.Style, TCanvasPenStyle::psClear);
    // The hole comes last, or the rings would paint over it. It is 2000 wide and centred, hence
    // 1000 to 3000.
    const TDisplayEntry& hole = list.Entries[2000];
    EXPECT_EQ(hole.Primitive.Op, TCanvasOp::coEllipse);
    EXPECT_EQ(hole.Primitive.Box, (TCanvasRect{1000, 1000, 3000, 3000}));
    EXPECT_EQ(list.States[hole.State].Brush, (TCanvasBrush{TCanvasBrushStyle::bsSolid, 0xFFFFFF}));
    EXPECT_EQ(list.States[hole.State].Pen.Style, TCanvasPenStyle::psClear);
}

TEST(ZVPaint, HalvesAndQuartersSplitTheEllipse) {
    struct Case {
        uint8_t Style;
        std::vector<std::pair<TCanvasPoint, TCanvasPoint>> Rays;  // counter-clockwise from, to
        std::vector<TCanvasColor> Colors;
    };
    // The middles of the four sides of the 4000 x 4000 box, where the rays of the pies end.
    const TCanvasPoint left{0, 2000}, right{4000, 2000}, top{2000, 0}, bottom{2000, 4000};
    // With y growing downwards, counter-clockwise from left to right passes through the bottom.
    // Style 5 therefore has a blue lower half and a red upper half, and style 6 a blue right half
    // and a red left half. Style 7 paints the upper right and lower left quarters blue, then the
    // other two red.
    const Case cases[] = {
        {5, {{left, right}, {right, left}}, {0xFF0000, 0x0000FF}},
        {6, {{bottom, top}, {top, bottom}}, {0xFF0000, 0x0000FF}},
        {7, {{right, top}, {left, bottom}, {top, left}, {bottom, right}}, {0xFF0000, 0xFF0000, 0x0000FF, 0x0000FF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Style));
        TPaintBench bench(fixture::RoundLabel());
        bench.Lab.BackSurf().SetStyle(TZVBackStyle(c.Style));
        // Removes the hole, which would otherwise add an entry after the pies and break the count
        // below.
        bench.Lab.Measure().SetInnerCircle(0);
        const TDisplayList list = bench.Preview([&] { bench.Lab.DrawBackground(0, 0, TZVDrawType::tdPreview, {}); });
        ASSERT_EQ(list.Entries.size(), c.Rays.size());
        for (size_t i = 0; i < c.Rays.size(); ++i) {
            EXPECT_EQ(list.Entries[i].Primitive.Op, TCanvasOp::coPie);
            EXPECT_EQ(list.Entries[i].Primitive.Points, (std::vector<TCanvasPoint>{c.Rays[i].first, c.Rays[i].second}));
            EXPECT_EQ(StateOf(list, i).Brush.Color, c.Colors[i]);
        }
    }
}

TEST(ZVPaint, ThumbnailOfTheLabel) {
    fixture::Sheet sheet = BackSheet(0, false);
    // The sheet is twice as wide as high, and the thumbnail keeps that proportion at 260 x 130
    // pixels. Print is off in this sheet, yet the background is still expected as the first entry.
    sheet.Size.Width = 10000;
    sheet.Size.Height = 5000;
    sheet.Border.Style = 1;
    TPaintBench bench(fixture::SheetFile(
        2810, sheet, 1, [](fixture::Writer& w) { fixture::Text(w, fixture::Points(500, 600, 500, 600), {}, {}); }));
    const TRecordedPage page = bench.Lab.GetMetafile();
    EXPECT_EQ(page.Pixels, (TCanvasSize{260, 130}));
    ASSERT_EQ(page.List.Entries.size(), 3u);
    // The background in pixels, frame and elements in hundredths.
    EXPECT_EQ(page.List.Entries[0].Primitive.Box, (TCanvasRect{0, 0, 260, 130}));
    // The background is drawn before any scaling is set, so its state has the default mapping. The
    // later entries keep their label coordinates, and the mapping of 10000 x 5000 onto 260 x 130
    // shrinks them.
    EXPECT_EQ(StateOf(page.List, 0).Mapping, TCanvasMapping{});
    EXPECT_EQ(page.List.Entries[1].Primitive.Box, (TCanvasRect{0, 0, 10001, 5001}));
    EXPECT_EQ(StateOf(page.List, 2).Mapping.WindowExt, (TCanvasSize{10000, 5000}));
    EXPECT_EQ(StateOf(page.List, 2).Mapping.ViewportExt, (TCanvasSize{260, 130}));
    EXPECT_EQ(page.List.Entries[2].Primitive.Op, TCanvasOp::coTextOut);
    // GetMetafile must close the canvas it opened, or later drawing would still find it.
    EXPECT_EQ(bench.Lab.MetaCanvas(), nullptr);
}

TEST(ZVPaint, ThumbnailOfARoundLabelShrinksTheHoleToItsPixels) {
    TPaintBench bench(fixture::RoundLabel());
    // Without a style there are no rings, so the hole follows directly as the second entry.
    bench.Lab.BackSurf().SetStyle(TZVBackStyle::biNone);
    const TRecordedPage page = bench.Lab.GetMetafile();
    EXPECT_EQ(page.Pixels, (TCanvasSize{260, 260}));
    ASSERT_GE(page.List.Entries.size(), 2u);
    // 1000 of 4000 hundredths on each side is 65 of 260 pixels.
    EXPECT_EQ(page.List.Entries[1].Primitive.Box, (TCanvasRect{65, 65, 195, 195}));
}

TEST(ZVPaint, ElementsLastToFirstAndSelectedOnesLeftToTheSelection) {
    TFixedTextMeasurer measurer;
    TRecordingCanvas surface(measurer, {600, 350});
    TFakeEditor editor;
    editor.Canvas = &surface;
    TPaintBench bench(fixture::FramedTexts19());
    // Elements are painted from the last to the first, which leaves element 1, "Bold", on top. No
    // editor is attached yet and nothing is selected, so both texts appear.
    TDisplayList list = bench.Preview([&] { bench.Lab.DrawElements({}, TZVDrawType::tdPreview, TZVFillType::ftNone); });
    std::vector<QString> texts;
    for (const TDisplayEntry* e : TextEntries(list)) texts.push_back(e->Primitive.Text);
    EXPECT_EQ(texts, (std::vector<QString>{"Plain", "Bold"}));

    bench.Lab.SetEditor(&editor);
    // The selection is kept in two places, the flag on the element and the editor's list, and the
    // test has to set both by hand. With tdLab the drawing goes to the editor's canvas, where
    // DrawElements leaves out "Bold" and DrawSelection supplies it.
    bench.Lab.GetElement(1)->SetIsSelected(true);
    editor.Selection = {bench.Lab.GetElement(1)};
    bench.Lab.DrawElements({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    list = surface.TakePage().List;
    ASSERT_EQ(TextEntries(list).size(), 1u);
    EXPECT_EQ(TextEntries(list)[0]->Primitive.Text, QStringLiteral("Plain"));
    bench.Lab.DrawSelection({}, TZVDrawType::tdLab, TZVFillType::ftNone);
    // Taking the page also empties the recording, so this count covers DrawSelection alone.
    list = surface.TakePage().List;
    ASSERT_EQ(TextEntries(list).size(), 1u);
    EXPECT_EQ(TextEntries(list)[0]->Primitive.Text, QStringLiteral("Bold"));
    bench.Lab.SetEditor(nullptr);
}

TEST(ZVPaint, AlignGuidesAndTitle) {
    fixture::Sheet sheet;
    sheet.Background.AlignLeft = 1500;
    sheet.Background.AlignTop = 700;
    sheet.Background.AlignColor = 0x00FF00;
    sheet.Caption.X = 300;
    sheet.Caption.Y = 400;
    sheet.Caption.FontName = "Courier New";
    sheet.Caption.FontHeight = 450;
    sheet.Caption.FontColor = 0x0000FF;
    TFixedTextMeasurer measurer;
    TRecordingCanvas surface(measurer, {600, 350});
    TFakeEditor editor;
    editor.Canvas = &surface;
    TPaintBench bench(Empty(sheet));
    bench.Lab.SetEditor(&editor);
    bench.Lab.DrawAlignGuides(false);  // a file does not show them
    bench.Lab.BackSurf().SetShowAlign(true);
    // Passing true suppresses the guides even though they are now switched on, so the surface is
    // still empty after both calls. Only the call with false below draws them.
    bench.Lab.DrawAlignGuides(true);
    EXPECT_TRUE(surface.List().Entries.empty());
    bench.Lab.DrawAlignGuides(false);
    bench.Lab.DrawTitle(0);
    const TDisplayList list = surface.TakePage().List;
    ASSERT_EQ(list.Entries.size(), 3u);
    // The guides span the whole label: the vertical one stands at x 1500 over the height of 3500,
    // the horizontal one at y 700 over the width of 6000.
    EXPECT_EQ(list.Entries[0].Primitive.Points, (std::vector<TCanvasPoint>{{1500, 0}, {1500, 3500}}));
    EXPECT_EQ(list.Entries[1].Primitive.Points, (std::vector<TCanvasPoint>{{0, 700}, {6000, 700}}));
    EXPECT_EQ(StateOf(list, 0).Pen, (TCanvasPen{TCanvasPenStyle::psDot, 0, 0x00FF00}));
    EXPECT_EQ(list.Entries[2].Primitive.Text, QStringLiteral("Title"));
    EXPECT_EQ(list.Entries[2].Primitive.Points, (std::vector<TCanvasPoint>{{300, 400}}));
    EXPECT_EQ(StateOf(list, 2).Font.Face, QStringLiteral("Courier New"));
    EXPECT_EQ(StateOf(list, 2).Font.Height, 450);
    EXPECT_EQ(StateOf(list, 2).Font.Color, 0x0000FFu);
    bench.Lab.SetEditor(nullptr);
}

TEST(ZVPaint, ALayoutMemberIsDrawnByItsLayoutOnly) {
    TTestLab lab;
    TFixedTextMeasurer measurer;
    lab.SetTextMeasurer(&measurer);
    TZVLayout& layout = lab.Add(std::make_unique<TZVLayout>(lab));
    layout.P1 = {0, 0};
    layout.P2 = {6000, 3500};
    TZVRect& member = lab.Add(std::make_unique<TZVRect>(lab));
    member.P1 = {100, 100};
    member.P2 = {1000, 1000};
    auto draw = [&](auto&& aPaint) {
        lab.OpenMetaCanvas(measurer, {600, 350});
        aPaint();
        return lab.CloseMetaCanvas().List;
    };
    // Drawn before the rectangle joins the layout, to learn which box it leaves in the list when
    // painted on its own.
    const TDisplayList alone = draw([&] { member.Draw({}, TZVDrawType::tdPreview, TZVFillType::ftNone); });
    // Membership is held on both sides: the member carries the layout's number, and the layout has
    // the member attached.
    member.IDLayout = layout.LayoutNumber();
    layout.AttachElement(member);
    const TDisplayList all = draw([&] { lab.DrawElements({}, TZVDrawType::tdPreview, TZVFillType::ftNone); });
    const TDisplayList byLayout = draw([&] { layout.Draw({}, TZVDrawType::tdPreview, TZVFillType::ftNone); });
    // The label holds both the layout and the rectangle, yet painting all elements must equal
    // painting the layout alone. The count below adds that the member's box occurs exactly once,
    // so it is neither painted twice nor lost.
    EXPECT_EQ(all.Dump(), byLayout.Dump());
    ASSERT_EQ(alone.Entries.size(), 1u);
    const TCanvasRect box = alone.Entries[0].Primitive.Box;
    EXPECT_EQ(std::count_if(all.Entries.begin(), all.Entries.end(),
                            [&](const TDisplayEntry& e) { return e.Primitive.Box == box; }),
              1);
}

TEST(ZVPaint, TheDesignSurfaceBackgroundWhenItNeedsPainting) {
    TFixedTextMeasurer measurer;
    TRecordingCanvas back(measurer, {400, 400});
    TFakeEditor editor;
    editor.Background = &back;
    editor.Color = 0x00FF00;
    TPaintBench bench(fixture::RoundLabel());
    bench.Lab.SetEditor(&editor);
    // The loaded label does not ask for painting, so this call leaves the editor's background
    // untouched. Painting happens only after NeedPaint is set, and it clears the flag again, so a
    // further change must set it anew.
    bench.Lab.DrawBackground(0, 0, TZVDrawType::tdLab, {0, 0, 400, 400});
    EXPECT_TRUE(back.List().Entries.empty());
    bench.Lab.BackSurf().NeedPaint = true;
    bench.Lab.DrawBackground(0, 0, TZVDrawType::tdLab, {0, 0, 400, 400});
    EXPECT_FALSE(bench.Lab.BackSurf().NeedPaint);
    const TDisplayList list = back.TakePage().List;
    // The surface colour, rings up to the hole (ten hundredths a pixel), the outline and the hole.
    ASSERT_EQ(list.Entries.size(), 1u + 150 + 1 + 1);
    EXPECT_EQ(StateOf(list, 0).Brush.Color, 0x00FF00u);
    // Entry 0 is the fill in the editor's colour and entries 1 to 150 are the rings, which puts
    // the outline at 151 and the hole at 152.
    const TDisplayEntry& outline = list.Entries[151];
    EXPECT_EQ(outline.Primitive.Box, (TCanvasRect{0, 0, 400, 400}));
    EXPECT_EQ(list.States[outline.State].Pen.Style, TCanvasPenStyle::psDot);
    EXPECT_EQ(list.States[outline.State].Brush.Style, TCanvasBrushStyle::bsClear);
    const TDisplayEntry& hole = list.Entries[152];
    EXPECT_EQ(hole.Primitive.Box, (TCanvasRect{100, 100, 300, 300}));
    // Unlike in a preview, the hole has a dotted edge here, in the contrast colour to the label's
    // red so that it stands out. Its box is the 1000 to 3000 of the label divided by ten.
    EXPECT_EQ(list.States[hole.State].Pen, (TCanvasPen{TCanvasPenStyle::psDot, 0, ZVContrastColor(0x0000FF)}));
    bench.Lab.SetEditor(nullptr);
}

}  // namespace
