#include "tests/legacy-ui/surface_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray DesignFileBytes(const QString& aFileName) {
    QFile file(aFileName);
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
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Mouse.Drag({10, 30}, {110, 100}); }), 0);  // the rectangle
    ASSERT_EQ(f.Editor.SelectedCount(), 1);
    f.Editor.CopySelection();
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.PasteSelection(); }), 1);
    TZVElement& copy = *f.Lab.GetElement(6);
    TZVElement& text = *f.Lab.GetElement(5);
    f.Editor.Select(&text);
    f.Editor.AddToSelection(&copy);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { f.Editor.AlignPos(TZVAlignPos::epFirstLeft); }), 1);
    EXPECT_EQ(ExpectOneUndoStep(f.Editor, [&] { QTest::keyClick(&f.Editor, Qt::Key_Right, Qt::ControlModifier); }), 1);
    const QByteArray designed = DocumentBytes(f.Lab);
    f.Lab.UndoRedo(TZVURAction::urUndo);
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
    editor.SetZorvek(&read);
    read.LoadLabel(first, false, false);
    read.SaveLabel(second);
    EXPECT_EQ(DesignFileBytes(second), DesignFileBytes(first));
    ASSERT_EQ(read.ElementCount(), f.Lab.ElementCount());
    const TZVEle types[] = {TZVEle::deLine,   TZVEle::deRect, TZVEle::deTable,
                            TZVEle::deLayout, TZVEle::deText, TZVEle::deRect};
    for (int32_t i = 1; i <= read.ElementCount(); ++i) {
        const TZVElement& drawn = *f.Lab.GetElement(i);
        const TZVElement& loaded = *read.GetElement(i);
        EXPECT_EQ(loaded.ElementType(), types[i - 1]) << i;
        EXPECT_EQ(loaded.ElementType(), drawn.ElementType()) << i;
        EXPECT_EQ(loaded.P1, drawn.P1) << i;
        EXPECT_EQ(loaded.P2, drawn.P2) << i;
        EXPECT_EQ(loaded.ID(), drawn.ID()) << i;
    }
}
