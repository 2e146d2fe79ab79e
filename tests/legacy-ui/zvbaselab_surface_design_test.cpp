/*
 * Works on labels through the editing surface as a user would, with mouse, keys and editor
 * commands, and compares the results with files on disk. Gestures run inside a check that returns
 * how many undo steps they recorded: one for an edit, none for a mere selection. One test draws a
 * label, saves it, reads it into a second editor and saves again; the other opens a file over a
 * label already in use and edits what it read. Elements are numbered from 1 in the order they were
 * added, and later lookups rely on that.
 */
#include "legacy/zvlayout.h"
#include "tests/legacy-ui/surface_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray DesignFileBytes(const QString& aFileName) {
    QFile file(aFileName);
    // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not open,
    // the test is marked failed and the result is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}  // namespace

TEST(ZVSurfaceDesign, ALabelDrawnOnTheSurfaceSavesAndReadsBackTheSame) {
    TSurfaceFixture f;
    const auto draw = [&](TZVDrawTool aTool, QPoint aFrom, QPoint aTo) {
        f.Editor.SetDrawTool(aTool);
        EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(aFrom, aTo); }), 1) << int(aTool);
    };
    draw(TZVDrawTool::dwLine, {20, 20}, {120, 20});
    draw(TZVDrawTool::dwRect, {20, 40}, {100, 90});
    draw(TZVDrawTool::dwTable, {150, 100}, {300, 170});
    draw(TZVDrawTool::dwLayout, {200, 20}, {360, 90});
    f.Editor.SetDrawTool(TZVDrawTool::dwText);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Click({150, 40}); }), 1);
    ASSERT_EQ(f.Lab.ElementCount(), 5);

    f.Editor.SetDrawTool(TZVDrawTool::dwSelection);
    // The band clears the rectangle by 10 pixels on each side, while the line at y 20 lies above
    // it and the table starts at x 150, to its right.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({10, 30}, {110, 100}); }), 0);  // the rectangle
    ASSERT_EQ(f.Editor.SelectedCount(), 1);
    f.Editor.CopySelection();
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(); }), 1);
    // The paste appended the copy, so it comes after the five drawn elements.
    TZVElement& copy = *f.Lab.GetElement(6);
    TZVElement& text = *f.Lab.GetElement(5);
    f.Editor.Select(&text);
    f.Editor.AddToSelection(&copy);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(TZVAlignPos::epFirstLeft); }), 1);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier); }), 1);
    const QByteArray designed = DocumentBytes(f.Lab);
    f.Lab.UndoRedo(TZVURAction::urUndo);
    // Makes sure the undo changed something; otherwise the comparison after the redo would prove
    // nothing.
    EXPECT_NE(DocumentBytes(f.Lab), designed);
    f.Lab.UndoRedo(TZVURAction::urRedo);
    EXPECT_EQ(DocumentBytes(f.Lab), designed);

    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("designed.lab"));
    const QString second = folder.filePath(QStringLiteral("again.lab"));
    f.Lab.SaveLabel(first);
    // In an editor of its own, which keeps the grid and selection colour the file holds.
    TTestLab read;
    TZVEditor editor;
    // Attached before the load, so that the editor is there to take those settings as the file is
    // read and to supply them for the second save.
    editor.SetZorvek(&read);
    read.LoadLabel(first, false, false);
    read.SaveLabel(second);
    // Saving what was read must give the same bytes, which also covers fields the loop below does
    // not compare.
    EXPECT_EQ(DesignFileBytes(second), DesignFileBytes(first));
    ASSERT_EQ(read.ElementCount(), f.Lab.ElementCount());
    // In the order of adding; the last rectangle is the pasted copy.
    const TZVEle types[] = {TZVEle::deLine,   TZVEle::deRect, TZVEle::deTable,
                            TZVEle::deLayout, TZVEle::deText, TZVEle::deRect};
    for (int32_t i = 1; i <= read.ElementCount(); ++i) {
        const TZVElement& drawn = *f.Lab.GetElement(i);
        const TZVElement& loaded = *read.GetElement(i);
        // Checked against the fixed list as well as the drawn element, so an error that both
        // labels share still shows.
        EXPECT_EQ(loaded.ElementType(), types[i - 1]) << i;
        EXPECT_EQ(loaded.ElementType(), drawn.ElementType()) << i;
        EXPECT_EQ(loaded.P1, drawn.P1) << i;
        EXPECT_EQ(loaded.P2, drawn.P2) << i;
        EXPECT_EQ(loaded.ID(), drawn.ID()) << i;
    }
}

// A label opened in place of the one on the surface is edited there: every
// element and divider it read answers the surface's gestures with one step each.
TEST(ZVSurfaceDesign, ALabelOpenedInPlaceOfAnotherIsEditedOnTheSurface) {
    TZVLab source;
    source.Measure().SetLabelSizeMM(90, 45);
    TZVLayout& layout = source.Add(std::make_unique<TZVLayout>(source));
    layout.SetPoint1(5000, 500);
    layout.SetPoint2(8500, 3000);
    layout.SetColCount(2);
    layout.SetRowCount(2);
    TZVRect& box = source.Add(std::make_unique<TZVRect>(source));
    box.SetTransparent(false);
    box.SetPoint1(500, 500);
    box.SetPoint2(2500, 2000);
    TZVLine& line = source.Add(std::make_unique<TZVLine>(source));
    line.SetPoint1(500, 3500);
    line.SetPoint2(4000, 3500);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("opened.lab"));
    source.SaveLabel(path);

    TSurfaceFixture f;
    // Gives the label about to be replaced an element, a selection and an undo step, so that the
    // zero counts after the load show they were cleared.
    f.PlaceBox(1000, 1000, 3000, 2500);
    f.Editor.Select(f.Lab.GetElement(1));
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier); }), 1);
    f.Lab.LoadLabel(path, false, false);
    f.Redraw();
    ASSERT_EQ(f.Lab.ElementCount(), 3);
    EXPECT_EQ(f.Lab.UndoCount(), 0);
    EXPECT_EQ(f.Editor.SelectedCount(), 0);

    f.Editor.SetDrawTool(TZVDrawTool::dwSelection);
    f.Mouse.Click(f.Pixels(1500, 1200));  // a press selects, the next one moves
    // The press falls inside the box, which spans 500 to 2500 across and 500 to 2000 down, and
    // pulls it about 10 mm right and 5 mm down.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag(f.Pixels(1500, 1200), f.Pixels(2500, 1700)); }), 1);
    EXPECT_NE(f.Lab.GetElement(2)->P1, (TZVIntPoint{500, 500}));
    // Relies on the box still being selected after the drag.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, Qt::Key_Down, Qt::ControlModifier); }), 1);
    // A cast to a reference throws if element 1 was not read back as a layout, which fails the
    // test.
    auto& opened = dynamic_cast<TZVLayout&>(*f.Lab.GetElement(1));
    // Host code marks its own edit: the divider's setter does not.
    EXPECT_EQ(ExpectOneUndoStep(f.Editor,
                                [&] {
                                    opened.GetColumn(1)->SetWidth(10);
                                    f.Lab.SetModified(true);
                                }),
              1);
    f.Editor.Select(f.Lab.GetElement(3));
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.DeleteSelection(); }), 1);
    EXPECT_EQ(f.Lab.ElementCount(), 2);
    // Taken before the save, so the file is compared with the label as the edits left it.
    const QByteArray edited = DocumentBytes(f.Lab);
    f.Lab.SaveLabel(path);
    EXPECT_EQ(DesignFileBytes(path), edited);
}
