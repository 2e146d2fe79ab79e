#pragma once

#include "legacy-ui/zvbaselab_types.h"
#include "legacy/zveditor.h"
#include "legacy/zvutils.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class TQtTextMeasurer;
class TZVEditor;
class TZVElement;
class TZVImage;

// The 7 x 7 mark images of the design surface, in index order.
namespace ZVMarks {
inline constexpr int Handle = 0;        // handle of a single selection
inline constexpr int LineEnd = 1;       // line end of a single selection
inline constexpr int MultiHandle = 2;   // mark of a multiple selection
inline constexpr int DataMarker = 3;    // data-field marker
inline constexpr int DateMarker = 4;    // date marker
inline constexpr int MultiLineEnd = 5;  // line end in a multiple selection
inline constexpr int TrimLineH = 6;     // reference marks of the line tools
inline constexpr int TrimLineV = 7;
inline constexpr int ExtLineH = 8;
inline constexpr int ExtLineV = 9;
inline constexpr int JoinLine = 10;
inline constexpr int DesignWidth = 11;  // width handle of a text
inline constexpr int Count = 12;
inline constexpr int Side = 7;
}  // namespace ZVMarks

// The mark images, drawn on a transparent ground.
std::array<QImage, ZVMarks::Count> ZVMarkImages();

// The design surface of the legacy label editor, inside the editor's scroll
// box. It paints from a back buffer built of the editor's three recorded
// layers and the document's mark lists, with the reference lines over it.
class TZVBackLab : public QWidget {
public:
    explicit TZVBackLab(QWidget* aParent = nullptr);
    ~TZVBackLab() override;
    // The editor of another surface; the back buffer stays this one's.
    void Assign(const TZVBackLab& aSource);

    TZVEditor* Editor() const { return fEditor; }
    void SetEditor(TZVEditor* aValue) { fEditor = aValue; }
    // The cursor by its number in the screen's list.
    int32_t CursorNumber() const { return fCursorNumber; }
    void SetCursorNumber(int32_t aValue);

    // What the current selection allows, and its handles (surface pixels).
    TZVDrag DragMod = TZVDrag::drgNone;
    TZVIntRect DragRect;
    std::array<TZVIntRect, 8>
        R;  // R1 … R8: left, right, top, bottom middles; left-top, right-top, left-bottom, right-bottom
    TZVIntRect RP1;
    TZVIntRect RP2;
    TRefPoints ChkPts{{-1, -1}, {-1, -1}};
    // Reference lines of the resting selection and of a drag (pixels).
    std::vector<TRefPoints> RefLinesArray;
    std::vector<TRefPoints> RefLinesMove;
    // Empties the handles, the document's selection and reference marks and
    // the reference lines.
    void ClearHandles();
    // The lines from the single selected element to the others it lines up
    // with; false, and none, unless ShowLines and one element is selected.
    bool BuildRefLines();
    // The same for the selected element shown at aRect while it is dragged,
    // with the coordinates it would snap to in ChkPts (hundredths).
    bool BuildMoveRefLines(const TZVIntRect& aRect);

    // Gestures: a band (Drawing) or a drag (Drag) runs from a press to its
    // release; Escape, a lost focus or an error ends it and puts the elements
    // back.
    bool Drawing = false;
    bool Drag = false;
    bool Added = false;  // the last press or release made an element
    TZVDragType DragType = TZVDragType::dtMove;
    TZVIntPoint Org;         // start of the band, or the fixed end of a line end drag
    TZVIntPoint MvPt;        // end of the band, or where the divider is
    TZVIntPoint DragOff;     // the pointer from the dragged edge, corner or origin
    TZVIntPoint DragFrom;    // the drag's press
    bool DragMoved = false;  // the pointer moved since the drag's press
    TZVIntPoint PressPt;     // the last press on the screen
    int32_t colrow = 0;      // the dragged divider
    bool iscolumn = false;
    int32_t minpos = 0;  // pixel limits of a divider drag
    int32_t maxpos = 0;
    QString HintData;  // the field name shown as hint
    // Surface pixels; the editor's tool decides what they do.
    void MouseDown(Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int32_t aX, int32_t aY);
    void MouseMove(Qt::KeyboardModifiers aShift, int32_t aX, int32_t aY);
    void MouseUp(Qt::MouseButton aButton, Qt::KeyboardModifiers aShift, int32_t aX, int32_t aY);
    void SurfaceDblClick();
    // A handle's drag is under way: until the release DragRect, not the
    // element's ordered border, knows which side the pointer moves.
    bool Sizing() const { return Drag && ZVSizeDrag(DragType); }
    // Ends a band or a drag with the elements back as they were at the press.
    void CancelGesture();
    // Ends a drag as aEnd says (TZVGestureEnd), recording what it changed;
    // the release of the button then ends nothing.
    void EndDrag(TZVGestureEnd aEnd);
    // Asks for a picture and adds an image at aRect (surface pixels); null,
    // and nothing changed, when the user cancels.
    TZVImage* InsertImageElement(const TZVIntRect& aRect);

    // Back buffer
    void SetBufferSize(int32_t aWidth, int32_t aHeight);
    const QImage& BackScreen() const { return fBackScreen; }
    // Records the flagged layers and composes the back buffer.
    void Compose();
    const QImage& MarkImage(int aIndex) const { return fImgHandles[size_t(aIndex)]; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;

private:
    void DrawMarks(QPainter& aPainter);
    void DrawRubberBand(QPainter& aPainter) const;
    // Runs a handler's work; a failure ends the gesture and is shown.
    template <typename F>
    void Guarded(F&& aWork);
    void RightDown(int32_t aX, int32_t aY);
    void SelectionDown(Qt::KeyboardModifiers aShift, TZVIntPoint aP);
    bool HandleDown(TZVIntPoint aP);
    void DividerDown(bool aIsColumn, int32_t aIndex, int32_t aX, int32_t aY);
    void ToolDown(Qt::KeyboardModifiers aShift, TZVIntPoint aP);
    void LineToolDown(Qt::KeyboardModifiers aShift, TZVIntPoint aP);
    void StartDrag(TZVDragType aType, TZVIntPoint aP, TZVIntPoint aOff);
    void DragStep(int32_t aX, int32_t aY, TZVIntPoint aM);
    void MoveSelected(TZVIntPoint aTo);
    void SizeSelected(TZVIntPoint aTo);
    void MoveDivider(int32_t aX, int32_t aY);
    void Feedback(TZVIntPoint aP);
    // A single element dropped on reference lines moves by the offset that
    // lines it up (ChkPts), keeping its size.
    void LineUp(TZVElement& aElement);
    // Ends a drag recording nothing: what it moved goes back.
    void DropDrag();
    void EndBand(int32_t aX, int32_t aY);
    TZVElement* BuildElement(const TZVIntRect& aRect, int32_t aX, int32_t aY);
    // Selects a new element as the document's with one undo step.
    void CompleteInsertion(TZVElement& aElement);
    void SetDividerSpan(int32_t aPosition);

    TZVEditor* fEditor = nullptr;
    int32_t fCursorNumber = 0;
    QImage fBackScreen;
    std::array<QImage, ZVMarks::Count> fImgHandles;
    std::unique_ptr<TQtTextMeasurer> fMeasurer;
};
