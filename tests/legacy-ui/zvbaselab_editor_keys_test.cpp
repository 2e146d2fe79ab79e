/*
 * Sends key presses to an editor holding a small label and checks where the elements end up, how
 * many undo steps were taken and whether the saved bytes changed. Ctrl with an arrow moves the
 * selection by one grid step, and Shift with an arrow moves the second points only. Coordinates
 * are hundredths of a millimetre while grid steps are set in millimetres, so a step of 2 shows up
 * as 200. The later tests combine keys with undo, redo, reloading and changes made by code.
 */
#include "legacy-ui/zvbaselab_commands.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "tests/legacy-ui/editor_fixture.h"
#include "tests/legacy/lab_loading.h"

#include <gtest/gtest.h>

namespace {

// Two labels count as equal when these bytes are, which covers more than the points a test could
// compare one by one.
QByteArray Saved(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

// Three rectangles selected in an editor with a grid of 2 by 1.5 mm, shown.
struct TThreeSelected : TEditorFixture {
    TThreeSelected() {
        Editor.GridSettings().SetIncX(2);
        Editor.GridSettings().SetIncY(1.5f);
        Elements = {&Add<TZVRect>(1000, 1000, 2000, 1500), &Add<TZVRect>(3000, 1000, 4000, 2000),
                    &Add<TZVRect>(5000, 2000, 7000, 3000)};
        // Adding and selecting take no undo step, which is why the tests can expect exact counts
        // afterwards.
        for (TZVElement* e : Elements) Editor.AddToSelection(e);
        Show();
    }
    std::vector<TZVElement*> Elements;
};

}  // namespace

TEST(ZVEditorKeys, CtrlArrowsMoveTheSelectionByAGridStepInOneUndoStep) {
    struct Case {
        Qt::Key Key;
        int32_t DX, DY;
    };
    for (const Case& c : {Case{Qt::Key_Right, 200, 0}, Case{Qt::Key_Left, -200, 0}, Case{Qt::Key_Down, 0, 150},
                          Case{Qt::Key_Up, 0, -150}}) {
        TThreeSelected f;
        const std::vector<TPoints> before = PointsOf(f.Elements);
        const int32_t undo = f.Lab.UndoCount();
        QTest::keyClick(&f.Editor, c.Key, Qt::ControlModifier);
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(f.Elements[i]->P1, ZVShifted(before[i].P1, c.DX, c.DY)) << c.Key;
            EXPECT_EQ(f.Elements[i]->P2, ZVShifted(before[i].P2, c.DX, c.DY)) << c.Key;
        }
        // Three elements moved but one step was recorded, so the single undo below has to bring
        // back all three.
        EXPECT_EQ(f.Lab.UndoCount(), undo + 1);
        f.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(PointsOf(f.Elements), before) << c.Key;
    }
}

TEST(ZVEditorKeys, ShiftArrowsSizeThroughTheSecondPoint) {
    TThreeSelected f;
    const std::vector<TPoints> before = PointsOf(f.Elements);
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ShiftModifier);
    // Each key press is a step of its own: Right adds 200 to X, Down adds 150 to Y, and the count
    // reaches 2.
    QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ShiftModifier);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(f.Elements[i]->P1, before[i].P1);
        EXPECT_EQ(f.Elements[i]->P2, ZVShifted(before[i].P2, 200, 150));
    }
    EXPECT_EQ(f.Lab.UndoCount(), 2);
}

TEST(ZVEditorKeys, NarrowingPastTheFirstPointChangesNothing) {
    TEditorFixture f;
    f.Editor.GridSettings().SetIncX(1);
    TZVRect& narrow = f.Add<TZVRect>(1000, 1000, 1050, 2000);  // 0.5 mm wide
    f.Editor.Select(&narrow);
    const QByteArray before = Saved(f.Lab);
    // A 1 mm step would take X of the second point from 1050 to 950, left of the first point at
    // 1000. The key is then ignored as a whole: no clamping to 1000 and no undo step.
    QTest::keyClick(&f.Editor, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(narrow.P2, (TZVIntPoint{1050, 2000}));
    EXPECT_EQ(f.Lab.UndoCount(), 0);
    EXPECT_EQ(Saved(f.Lab), before);
}

TEST(ZVEditorKeys, OtherKeysAndPlainArrowsDoNothing) {
    TThreeSelected f;
    const QByteArray before = Saved(f.Lab);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) QTest::keyClick(&f.Editor, key);
    QTest::keyClick(&f.Editor, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&f.Editor, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Saved(f.Lab), before);
    EXPECT_EQ(f.Lab.UndoCount(), 0);
    // Without a selection the arrows move nothing either.
    f.Editor.ClearSelection();
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.Lab.UndoCount(), 0);
}

TEST(ZVEditorKeys, TheSurfacePassesItsKeysToTheEditor) {
    TThreeSelected f;
    const TZVIntPoint before = f.Elements[0]->P1;
    // Sent to the surface rather than to the editor, the key must still move the selection by the
    // same grid step.
    QTest::keyClick(f.Editor.BackLab(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(f.Elements[0]->P1, ZVShifted(before, 200, 0));
}

// A move keeps an absent second point absent; a key's move is drawn before
// it is compared, so the text's second point is then the one its drawing
// gives it where it lands, never the absent one shifted.
TEST(ZVEditorKeys, AOnePointElementKeepsItsAbsentSecondPoint) {
    TEditorFixture f;
    TZVText& text = f.Lab.Add(std::make_unique<TZVText>(f.Lab));
    text.SetPoint1(1000, 1000);
    ZVPlaceAt(text, {1500, 1000});
    EXPECT_EQ(text.P1, (TZVIntPoint{1500, 1000}));
    EXPECT_EQ(text.P2, (TZVIntPoint{-1, -1}));
    text.SetPoint1(1000, 1000);
    f.Editor.Select(&text);
    // The grid is left at its default here, whose X step is 10 mm: 1000 becomes 2000.
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(text.P1, (TZVIntPoint{2000, 1000}));
    const TZVIntPoint moved = text.P2;
    // Putting the absent point back and redrawing must give the same value again, which shows that
    // it came from drawing. Shifting -1 by the step would have given 999 instead.
    text.P2 = {-1, -1};
    f.Editor.PaintSel = true;
    f.Editor.RebuildLayers();
    EXPECT_EQ(text.P2, moved);
}

TEST(ZVEditorKeys, AMovedLabelUndoneRedoneAndReopenedSavesTheSameBytes) {
    TThreeSelected f;
    const QByteArray original = Saved(f.Lab);
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ControlModifier);
    const QByteArray moved = Saved(f.Lab);
    // Without a real change here, the comparisons after undo and redo would prove nothing.
    ASSERT_NE(moved, original);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    EXPECT_EQ(Saved(f.Lab), original);
    f.Lab.UndoRedo(TZVURAction::urRedo);
    f.Lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(Saved(f.Lab), moved);

    TTestLab reopened;
    TZVEditor editor;
    editor.SetZorvek(&reopened);
    reopened.LoadFromStream(moved, false, false);
    EXPECT_EQ(Saved(reopened), moved);
}

// Host code moves one rectangle with SetPoint1, which records no step and
// marks the label, then Ctrl+Right moves another: undoing the key leaves the
// label marked unless it is the saved file again.
TEST(ZVSavedPosition, AHostMoveOutlivesTheUndoOfACtrlArrowOnAnotherElement) {
    TEditorFixture f;
    TZVRect& moved = f.Add<TZVRect>(1000, 1000, 2000, 1500);
    TZVRect& keyed = f.Add<TZVRect>(3000, 1000, 4000, 2000);
    f.Show();
    const QByteArray saved = Saved(f.Lab);
    moved.SetPoint1(1200, 1000);
    ASSERT_EQ(f.Lab.UndoCount(), 0);
    f.Editor.Select(&keyed);
    QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier);
    ASSERT_EQ(f.Lab.UndoCount(), 1) << "the key recorded no step";
    f.Lab.UndoRedo(TZVURAction::urUndo);
    // These checks pin down the situation first: the key's move is gone, the host's is still there
    // and the bytes differ from the saved ones. Only then does the modified mark say anything
    // about the host's move.
    ASSERT_EQ(keyed.P1, (TZVIntPoint{3000, 1000})) << "the key is not undone";
    ASSERT_EQ(moved.P1, (TZVIntPoint{1200, 1000})) << "the host's move is not in the label";
    ASSERT_NE(ZVFileBytes(f.Lab), saved) << "the host's move is in the saved file";
    EXPECT_TRUE(ModifiedOrSaved(f.Lab, saved)) << "SetPoint1 of one rectangle, Ctrl+Right on another, Ctrl+Z";
}
