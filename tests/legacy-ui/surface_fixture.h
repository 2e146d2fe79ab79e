#pragma once

#include "legacy/zvbaselab.h"
#include "legacy/zvlayout.h"
#include "legacy/zvlayout_colrow.h"
#include "platform/binary_stream.h"
#include "tests/legacy-ui/editor_fixture.h"

#include <QPoint>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

// The document as its file holds it.
inline QByteArray DocumentBytes(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

// The editor's selection by serial, and back.
inline std::vector<uint32_t> SelectedSerials(const TZVEditor& aEditor) {
    std::vector<uint32_t> serials;
    for (int32_t i = 1; i <= aEditor.SelectedCount(); ++i) serials.push_back(aEditor.GetSelected(i)->Serial);
    return serials;
}

inline void SelectSerials(TZVEditor& aEditor, const std::vector<uint32_t>& aSerials) {
    aEditor.ClearSelection();
    for (uint32_t serial : aSerials)
        if (TZVElement* element = aEditor.Zorvek()->ElementBySerial(serial)) aEditor.AddToSelection(element);
}

// The check after every gesture and command: aGesture leaves at most one new
// undo step; undoing it gives back the document's bytes from before and
// redoing it those from after; without a step the bytes stay. A gesture that
// changed the file leaves Modified set, one that changed nothing leaves it as
// it was. Then every change is an undo step of its own again. The selection
// is kept. Returns the number of new steps.
template <typename F>
int ExpectOneUndoStep(TZVEditor& aEditor, F&& aGesture) {
    TZVCustomLab& lab = *aEditor.Zorvek();
    const QByteArray before = DocumentBytes(lab);
    const bool modifiedBefore = lab.Modified();
    const int32_t steps = lab.UndoCount();
    aGesture();
    const bool modified = lab.Modified();
    const QByteArray after = DocumentBytes(lab);
    const int added = lab.UndoCount() - steps;
    EXPECT_LE(added, 1) << "one gesture, one undo step";
    if (after != before) {
        EXPECT_TRUE(modified) << "the file changed and Modified is not set";
    }
    if (added == 0) {
        EXPECT_EQ(after, before) << "a change without an undo step";
        EXPECT_EQ(modified, modifiedBefore) << "Modified changed by a gesture that changed nothing";
    } else {
        const std::vector<uint32_t> selected = SelectedSerials(aEditor);
        lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(DocumentBytes(lab), before) << "the undo does not give back the document";
        lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(DocumentBytes(lab), after) << "the redo does not give back the change";
        SelectSerials(aEditor, selected);
    }
    // Recording is at one element per step: two changes, two steps.
    if (TZVElement* probe = lab.GetElement(1)) {
        const int32_t probeSteps = lab.UndoCount();
        const TColor color = probe->Color();
        probe->SetColor(color ^ 0x10);
        probe->SetColor(color);
        EXPECT_EQ(lab.UndoCount(), probeSteps + 2) << "recording is not at one element per step";
        for (int32_t i = lab.UndoCount(); i > probeSteps; --i) lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(DocumentBytes(lab), after);
    }
    return added;
}

// A layout from 10, 10 to 94, 40 mm on aEditor's shown surface, of three
// columns (aColumns) or rows, and a 3 mm square anchored at the top left of
// its cell aCell (0-based); both drawn.
struct TAnchored {
    TZVLayout& Layout;
    TZVRect& Member;
};

inline TAnchored AnchorInLayout(TZVEditor& aEditor, bool aColumns, uint16_t aCell) {
    TZVCustomLab& lab = *aEditor.Zorvek();
    const auto redraw = [&aEditor] {
        aEditor.PaintEle = aEditor.PaintSel = true;
        aEditor.BackLab()->repaint();
    };
    TZVLayout& layout = lab.Add(std::make_unique<TZVLayout>(lab));
    layout.SetPoint1(1000, 1000);
    layout.SetPoint2(9400, 4000);
    if (aColumns)
        layout.SetColCount(3);
    else
        layout.SetRowCount(3);
    TZVRect& member = lab.Add(std::make_unique<TZVRect>(lab));
    const int32_t x = aColumns ? 2000 + 2800 * aCell : 5000;
    const int32_t y = aColumns ? 2000 : 1300 + 1000 * aCell;
    member.SetPoint1(x, y);
    member.SetPoint2(x + 300, y + 300);
    redraw();
    member.SetEleAlign(TZVEleAlign::eaLeftTop);
    redraw();
    return {layout, member};
}

// The cell of aElement along columns (aColumns) or rows.
inline uint16_t CellAlong(const TZVElement& aElement, bool aColumns) {
    return aColumns ? aElement.ColLayout : aElement.RowLayout;
}

// The middle of an element's border, in surface pixels.
inline QPoint BorderMiddle(const TZVElement& aElement) {
    const TZVIntRect b = aElement.Border();
    return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2};
}

// The middle of a 7 x 7 handle.
inline QPoint HandleCentre(const TZVIntRect& aR) { return {aR.Left + 3, aR.Top + 3}; }

// Mouse gestures on the design surface, in surface pixels.
struct TSurfaceMouse {
    QWidget& Surface;

    void Press(QPoint aAt, Qt::KeyboardModifiers aShift = {}, Qt::MouseButton aButton = Qt::LeftButton) {
        QTest::mousePress(&Surface, aButton, aShift, aAt);
    }
    void Move(QPoint aAt) { QTest::mouseMove(&Surface, aAt); }
    void Release(QPoint aAt, Qt::KeyboardModifiers aShift = {}, Qt::MouseButton aButton = Qt::LeftButton) {
        QTest::mouseRelease(&Surface, aButton, aShift, aAt);
    }
    void Click(QPoint aAt, Qt::KeyboardModifiers aShift = {}) {
        Press(aAt, aShift);
        Release(aAt, aShift);
    }
    // Press, one move through the middle and one to the end, release.
    void Drag(QPoint aFrom, QPoint aTo, Qt::KeyboardModifiers aShift = {}) {
        Press(aFrom, aShift);
        Move((aFrom + aTo) / 2);
        Move(aTo);
        Release(aTo, aShift);
    }
    // Press, aMoves equal moves to the end, release.
    void DragInMoves(QPoint aFrom, QPoint aTo, int aMoves) {
        Press(aFrom);
        for (int i = 1; i <= aMoves; ++i) Move(aFrom + (aTo - aFrom) * i / aMoves);
        Release(aTo);
    }
};

// An editor shown offscreen with its surface's mouse.
struct TSurfaceFixture : TEditorFixture {
    explicit TSurfaceFixture(float aWidthMM = 100, float aHeightMM = 50) : TEditorFixture(aWidthMM, aHeightMM) {
        Show();
    }
    TZVBackLab& BackLab() const { return *Editor.BackLab(); }
    TSurfaceMouse Mouse{*Editor.BackLab()};
    // Surface pixels of a point in hundredths.
    QPoint Pixels(int32_t aX, int32_t aY) const {
        return {Editor.HundredthsToScreenX(aX), Editor.HundredthsToScreenY(aY)};
    }
    TZVIntPoint Hundredths(QPoint aAt) const {
        return {Editor.ScreenToHundredthsX(aAt.x()), Editor.ScreenToHundredthsY(aAt.y())};
    }
    // Both layers recorded again, so that every element has its border.
    void Redraw() {
        Editor.PaintEle = Editor.PaintSel = true;
        Editor.BackLab()->repaint();
    }
    // A line from (aX1, aY1) to (aX2, aY2), hundredths, drawn.
    TZVLine& PlaceLine(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        TZVLine& line = Add<TZVLine>(aX1, aY1, aX2, aY2);
        Redraw();
        return line;
    }
    // A layout of three columns whose first divider is selected by a click
    // at the pixel returned.
    QPoint ClickedDivider() {
        TZVLayout& layout = Add<TZVLayout>(1234, 1017, 8765, 3987);
        layout.SetColCount(3);
        Editor.Select(&layout);
        Redraw();
        const QPoint divider(layout.GetColumn(1)->PosX, Editor.HundredthsToScreenY(2500));
        Mouse.Click(divider);
        EXPECT_EQ(Editor.Select(), layout.GetColumn(1));
        return divider;
    }
    // A filled rectangle (picked anywhere inside), drawn.
    TZVRect& PlaceBox(int32_t aX1, int32_t aY1, int32_t aX2, int32_t aY2) {
        auto rect = std::make_unique<TZVRect>(Lab);
        rect->SetTransparent(false);
        rect->SetPoint1(aX1, aY1);
        rect->SetPoint2(aX2, aY2);
        TZVRect& added = Lab.Add(std::move(rect));
        Redraw();
        return added;
    }
};
