/*
 * Paints the design surface from a back buffer and passes its input on. A paint first composes the
 * buffer from the editor's recorded layers and the document's marks, then copies it to the widget
 * and draws the reference lines and the rubber band over it. Mouse events become surface pixels
 * and run through Guarded, which ends the gesture when the work throws; key events go to the
 * editor. The editor pointer isn't owned and may be null.
 */
#include "legacy-ui/zvbaselab_backlab.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout_colrow.h"
#include "platform/canvas_colors.h"
#include "platform/canvas_qpainter.h"
#include "platform/text_measurer_qt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

// Draws a recorded layer onto the back buffer; the painter comes back as it was.
void Replay(QPainter& aPainter, TQtTextMeasurer& aMeasurer, const std::optional<TRecordedPage>& aLayer) {
    if (!aLayer) return;
    aPainter.save();
    {
        // The inner block destroys the canvas before restore(), so the painter state is put back
        // only once the canvas has finished with it.
        TQPainterCanvas canvas(aPainter, aMeasurer);
        aLayer->List.Replay(canvas);
    }
    aPainter.restore();
}

}  // namespace

TZVBackLab::TZVBackLab(QWidget* aParent)
    : QWidget(aParent), fImgHandles(ZVMarkImages()), fMeasurer(std::make_unique<TQtTextMeasurer>()) {
    // Qt doesn't erase the background before a paint, so the back buffer has to cover the whole
    // widget. Mouse tracking makes moves arrive with no button held too.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    resize(300, 200);
}

// Defaulted here because the header only declares TQtTextMeasurer, and unique_ptr needs the
// complete type to delete it.
TZVBackLab::~TZVBackLab() = default;

void TZVBackLab::Assign(const TZVBackLab& aSource) { fEditor = aSource.fEditor; }

void TZVBackLab::SetCursorNumber(int32_t aValue) {
    fCursorNumber = aValue;
    setCursor(ZVCursor(aValue));
}

// The surface's own fields are reset even without an editor or a document; the document's marks go
// only when there is one.
void TZVBackLab::ClearHandles() {
    DragRect = RP1 = RP2 = {};
    R = {};
    RefLinesArray.clear();
    RefLinesMove.clear();
    ChkPts = {{-1, -1}, {-1, -1}};
    TZVCustomLab* lab = fEditor ? fEditor->Zorvek() : nullptr;
    if (!lab) return;
    lab->ClearSelectMarks();
    lab->ClearRefMarks();
}

void TZVBackLab::SetBufferSize(int32_t aWidth, int32_t aHeight) {
    // A negative size counts as 0, which gives a null image; filling or drawing that does nothing.
    fBackScreen = QImage(std::max(aWidth, 0), std::max(aHeight, 0), QImage::Format_RGB32);
    fBackScreen.fill(Qt::white);
}

void TZVBackLab::Compose() {
    // While Draw is off the buffer keeps its last picture, and paintEvent goes on showing it.
    if (!fEditor || !fEditor->Draw) return;
    fEditor->RebuildLayers();
    if (fBackScreen.size() != size()) SetBufferSize(width(), height());
    fBackScreen.fill(Qt::white);
    QPainter painter(&fBackScreen);
    // The order of the calls is the stacking order: background, elements, their markers, the
    // selection, the selected markers and last the handles.
    Replay(painter, *fMeasurer, fEditor->BackgroundLayer());
    Replay(painter, *fMeasurer, fEditor->ElementLayer());
    const TZVCustomLab* lab = fEditor->Zorvek();
    const auto markers = [&](const std::vector<TZVSim>& aMarkers) {
        for (const TZVSim& m : aMarkers)
            if (m.Tipo == 1 || m.Tipo == 2)
                painter.drawImage(m.Pos.X, m.Pos.Y, MarkImage(m.Tipo == 1 ? ZVMarks::DataMarker : ZVMarks::DateMarker));
    };
    if (lab) markers(lab->Markers());
    Replay(painter, *fMeasurer, fEditor->SelectionLayer());
    if (!lab) return;
    markers(lab->SelectedMarkers());
    DrawMarks(painter);
}

void TZVBackLab::DrawMarks(QPainter& aPainter) {
    const TZVCustomLab& lab = *fEditor->Zorvek();
    const auto at = [&](TZVIntPoint aP, int aImage, int aLess) {
        aPainter.drawImage(aP.X - aLess, aP.Y - aLess, MarkImage(aImage));
    };
    const bool single = fEditor->SelectedCount() < 2;
    for (const TZVSel& m : lab.SelectMarks()) {
        switch (m.Tipo) {
            case 1:
                // Moving the 7 x 7 image back by 3 centres it on the point: an end at 50 covers
                // pixels 47 to 53. Handles are drawn with 0, so their position is the image's top
                // left corner.
                at(m.Pos1, single ? ZVMarks::LineEnd : ZVMarks::MultiLineEnd, 3);
                at(m.Pos2, single ? ZVMarks::LineEnd : ZVMarks::MultiLineEnd, 3);
                break;
            case 2:
            case 3:
                at(m.Pos1, m.Tipo == 2 ? ZVMarks::Handle : ZVMarks::MultiHandle, 0);
                at(m.Pos2, m.Tipo == 2 ? ZVMarks::Handle : ZVMarks::MultiHandle, 0);
                break;
            case 4: at(m.Pos1, ZVMarks::DesignWidth, 0); break;
            default: break;
        }
    }
    for (const TZVSel& m : lab.RefMarks()) {
        // Types 1 to 5 map onto images 6 to 10, so type 3 gives 6 + 3 - 1 = 8, ExtLineH. A type
        // outside that range would pick an unrelated image or run past the array.
        if (m.Tipo < 1 || m.Tipo > 5) continue;
        at(m.Pos1, ZVMarks::TrimLineH + m.Tipo - 1, 3);
        at(m.Pos2, ZVMarks::TrimLineH + m.Tipo - 1, 3);
    }
}

void TZVBackLab::paintEvent(QPaintEvent*) {
    KZVGuard([this] { Compose(); });
    // The lines and the band are drawn on the widget and not into the buffer, so BackScreen()
    // doesn't contain them.
    QPainter painter(this);
    painter.drawImage(0, 0, fBackScreen);
    if (!fEditor) return;
    painter.setPen(QPen(CanvasQColor(fEditor->MarkColor), 1, Qt::DotLine));
    for (const auto* lines : {&RefLinesArray, &RefLinesMove})
        for (const TRefPoints& l : *lines) painter.drawLine(l.P1.X, l.P1.Y, l.P2.X, l.P2.Y);
    if (Drawing) DrawRubberBand(painter);
}

// Needs an editor, which paintEvent checks before calling. Org is where the band started and MvPt
// where it ends now.
void TZVBackLab::DrawRubberBand(QPainter& aPainter) const {
    const bool dotted = fEditor->DrawTool() == TZVDrawTool::dwSelection;
    aPainter.setPen(QPen(CanvasQColor(fEditor->SelColor), 1, dotted ? Qt::DotLine : Qt::SolidLine));
    aPainter.setBrush(Qt::NoBrush);
    // A shape from Left, Top to Right, Bottom covers the pixels up to the
    // ones before Right and Bottom.
    const QRect box = QRect(QPoint(Org.X, Org.Y), QPoint(MvPt.X, MvPt.Y)).normalized().adjusted(0, 0, -1, -1);
    switch (fEditor->DrawTool()) {
        case TZVDrawTool::dwLine: aPainter.drawLine(Org.X, Org.Y, MvPt.X, MvPt.Y); break;
        case TZVDrawTool::dwRect:
        case TZVDrawTool::dwSelection:
        case TZVDrawTool::dwImage:
        case TZVDrawTool::dwParagraph:
        case TZVDrawTool::dwTable:
        case TZVDrawTool::dwLayout: aPainter.drawRect(box); break;
        case TZVDrawTool::dwCircle: aPainter.drawEllipse(box); break;
        case TZVDrawTool::dwTriangle: {
            // The apex lies halfway across at the height of the press: from X 10 to 50 it is at
            // 30. The base follows the pointer, so dragging upwards turns the triangle upside
            // down.
            const QPoint apex(Org.X + (MvPt.X - Org.X) / 2, Org.Y);
            aPainter.drawPolygon(QPolygon({apex, {MvPt.X, MvPt.Y}, {Org.X, MvPt.Y}}));
            break;
        }
        default: break;
    }
}

template <typename F>
void TZVBackLab::Guarded(F&& aWork) {
    KZVGuard([&] {
        try {
            aWork();
        } catch (...) {
            // The gesture ends as Escape ends it; the failure is shown.
            try {
                // A second failure during the clean-up is swallowed, so that the rethrow below
                // hands the first one to KZVGuard.
                CancelGesture();
                // Work that threw may have left Draw off, and Compose would then return early at
                // every paint.
                if (fEditor && !fEditor->Draw) fEditor->EndUpdate(true);
            } catch (...) {
            }
            throw;
        }
    });
}

void TZVBackLab::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    // The keypad flag isn't a held modifier key, so it is removed before the gesture code looks at
    // the modifiers.
    const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
    Guarded([&] { MouseDown(aEvent->button(), shift, at.x(), at.y()); });
}

void TZVBackLab::mouseMoveEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
    Guarded([&] { MouseMove(shift, at.x(), at.y()); });
}

void TZVBackLab::mouseReleaseEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
    Guarded([&] { MouseUp(aEvent->button(), shift, at.x(), at.y()); });
}

// The second press of a double click: the double click, then the press.
void TZVBackLab::mouseDoubleClickEvent(QMouseEvent* aEvent) {
    if (aEvent->button() == Qt::LeftButton) Guarded([this] { SurfaceDblClick(); });
    // Qt sends the double click in place of the second press, so without this call the coming
    // release would have no MouseDown before it.
    mousePressEvent(aEvent);
}

// sendEvent runs at once on the same event object, so the editor's accepting or ignoring it shows
// in aEvent on return.
void TZVBackLab::keyPressEvent(QKeyEvent* aEvent) {
    if (fEditor)
        QCoreApplication::sendEvent(fEditor, aEvent);
    else
        QWidget::keyPressEvent(aEvent);
}
