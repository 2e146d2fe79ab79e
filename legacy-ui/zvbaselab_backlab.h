#pragma once

#include "legacy-ui/zvbaselab_types.h"
#include "legacy/zvutils.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TQtTextMeasurer;
class TZVEditor;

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

    // Back buffer
    void SetBufferSize(int32_t aWidth, int32_t aHeight);
    const QImage& BackScreen() const { return fBackScreen; }
    // Records the flagged layers and composes the back buffer.
    void Compose();
    const QImage& MarkImage(int aIndex) const { return fImgHandles[size_t(aIndex)]; }

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void DrawMarks(QPainter& aPainter);

    TZVEditor* fEditor = nullptr;
    int32_t fCursorNumber = 0;
    QImage fBackScreen;
    std::array<QImage, ZVMarks::Count> fImgHandles;
    std::unique_ptr<TQtTextMeasurer> fMeasurer;
};
