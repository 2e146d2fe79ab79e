/*
 * Covers three ways in which the editor takes over changes: grouped between BeginUpdate and
 * EndUpdate, copied from another editor with Assign, and taken from a new page size with
 * AdjustLabel. Results are read from draw counts, undo counts and the editor's own settings.
 */
#include "tests/legacy-ui/editor_fixture.h"

#include <gtest/gtest.h>

TEST(ZVEditorUpdate, ABracketRecordsAndPaintsNothingUntilItEnds) {
    TEditorFixture f;
    f.Show();
    TDrawCountingRect& rect = f.Lab.Add(std::make_unique<TDrawCountingRect>(f.Lab));
    rect.SetPoint2(2000, 2000);
    f.Editor.Select(&rect);
    const int draws = rect.Draws;
    f.Editor.BeginUpdate();
    rect.SetColor(0x00FF00);
    rect.SetBackColor(0x0000FF);
    // A repaint runs at once instead of being queued, so a drawing let through by the bracket
    // would be counted here.
    f.Editor.BackLab()->repaint();
    EXPECT_EQ(rect.Draws, draws);
    EXPECT_EQ(f.Lab.UndoCount(), 0);
    f.Editor.EndUpdate(false);
    EXPECT_EQ(rect.Draws, draws + 1);
    // Afterwards every change is its own undo step.
    rect.SetColor(0xFF0000);
    rect.SetBackColor(0xFFFFFF);
    // Two in total, so the two changes inside the bracket took no step, not even when it ended.
    EXPECT_EQ(f.Lab.UndoCount(), 2);
}

TEST(ZVEditorUpdate, AssignTakesTheDocumentTheInspectorAndTheSettings) {
    TEditorFixture source(60, 40);
    TFakeInspector inspector;
    source.Editor.SetInspector(&inspector);
    source.Editor.SetSnapMode(TZVSnap::snGrid);
    source.Editor.SetDrawTool(TZVDrawTool::dwRect);
    source.Editor.SetZoom(TZVZoom::zm200);
    source.Editor.LineMove = TZVLineMove::lmOrto;
    source.Editor.SelectStyle = TZVSelectStyle::ssDotLines;
    source.Editor.ResizeAspect = true;
    source.Editor.GridSettings().SetIncX(3);
    TZVEditor copy;
    std::vector<TZVDrawTool> tools;
    // Set before Assign, to see that taking over the tool fires the event once.
    copy.OnChangeDrawTool = [&](TZVEditor&, TZVDrawTool, TZVDrawTool aNew) { tools.push_back(aNew); };
    copy.Assign(source.Editor);
    EXPECT_EQ(copy.Zorvek(), &source.Lab);
    EXPECT_EQ(source.Lab.Editor(), &source.Editor);  // the document stays with its editor
    EXPECT_EQ(copy.Inspector(), &inspector);
    EXPECT_EQ(copy.SnapMode(), TZVSnap::snGrid);
    EXPECT_EQ(copy.DrawTool(), TZVDrawTool::dwRect);
    EXPECT_EQ(tools, std::vector<TZVDrawTool>{TZVDrawTool::dwRect});
    EXPECT_EQ(copy.BackLab()->CursorNumber(), 9);
    EXPECT_EQ(copy.Zoom(), TZVZoom::zm200);
    EXPECT_EQ(copy.LineMove, TZVLineMove::lmOrto);
    EXPECT_EQ(copy.SelectStyle, TZVSelectStyle::ssDotLines);
    EXPECT_TRUE(copy.ResizeAspect);
    // 3 mm, held as hundredths.
    EXPECT_EQ(copy.Grid.IncX, 300);
}

TEST(ZVEditorUpdate, AdjustLabelFollowsANewPageSize) {
    TEditorFixture f(100, 50);
    EXPECT_EQ(f.Editor.SurfaceWidth(), 378);
    f.Lab.Measure().SetLabelSizeMM(50, 50);
    f.Editor.AdjustLabel();
    // 50 mm x 96 / 25.4 is 188.98, rounded to 189; 100 mm gave 378.
    EXPECT_EQ(f.Editor.SurfaceWidth(), 189);
    EXPECT_FALSE(f.Editor.ZoomChanged);
    EXPECT_TRUE(f.Editor.PaintEle);
    EXPECT_TRUE(f.Lab.BackSurf().NeedPaint);
}
