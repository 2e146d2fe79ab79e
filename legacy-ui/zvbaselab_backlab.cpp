#include "legacy-ui/zvbaselab_backlab.h"

#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvlayout_colrow.h"
#include "platform/canvas_colors.h"
#include "platform/canvas_qpainter.h"
#include "platform/text_measurer_qt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {

// Draws a recorded layer onto the back buffer; the painter comes back as it was.
void Replay(QPainter& aPainter, TQtTextMeasurer& aMeasurer, const std::optional<TRecordedPage>& aLayer) {
    if (!aLayer) return;
    aPainter.save();
    {
        TQPainterCanvas canvas(aPainter, aMeasurer);
        aLayer->List.Replay(canvas);
    }
    aPainter.restore();
}

}  // namespace

TZVBackLab::TZVBackLab(QWidget* aParent)
    : QWidget(aParent), fImgHandles(ZVMarkImages()), fMeasurer(std::make_unique<TQtTextMeasurer>()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(300, 200);
}

TZVBackLab::~TZVBackLab() = default;

void TZVBackLab::Assign(const TZVBackLab& aSource) { fEditor = aSource.fEditor; }

void TZVBackLab::SetCursorNumber(int32_t aValue) {
    fCursorNumber = aValue;
    setCursor(ZVCursor(aValue));
}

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

bool TZVBackLab::BuildRefLines() {
    RefLinesArray.clear();
    TZVCustomLab* lab = fEditor ? fEditor->Zorvek() : nullptr;
    TZVElement* selected = fEditor ? fEditor->GetSelected(1) : nullptr;
    if (!lab || !fEditor->ShowLines || fEditor->SelectedCount() != 1 || dynamic_cast<TZVColRowBase*>(selected))
        return false;
    const auto pixels = [this](TZVIntPoint aP) {
        return TZVIntPoint{fEditor->HundredthsToScreenX(aP.X), fEditor->HundredthsToScreenY(aP.Y)};
    };
    const auto line = [&](TZVIntPoint aFrom, TZVIntPoint aTo) {
        RefLinesArray.push_back({pixels(aFrom), pixels(aTo)});
    };
    const TRefPoints s = selected->GetRefPoints();
    for (int32_t i = 1; i <= lab->ElementCount(); ++i) {
        const TZVElement* other = lab->GetElement(i);
        if (other == selected) continue;
        const TRefPoints o = other->GetRefPoints();
        if (o.P1.X == s.P1.X)
            line(s.P1, o.P1);
        else if (o.P2.X >= 0 && o.P2.X == s.P1.X)
            line(s.P1, o.P2);
        if (s.P2.X >= 0) {
            if (s.P2.X == o.P1.X)
                line(s.P2, o.P1);
            else if (o.P2.X >= 0 && o.P2.X == s.P2.X)
                line(s.P2, o.P2);
        }
        if (o.P1.Y == s.P1.Y) {
            line(s.P1, o.P1);
            continue;
        }
        if (o.P2.Y >= 0 && o.P2.Y == s.P1.Y) line(s.P1, o.P2);
        if (s.P2.Y >= 0) {
            if (s.P2.Y == o.P1.Y)
                line(s.P2, o.P1);
            else if (o.P2.Y >= 0 && o.P2.Y == s.P2.Y)
                line(s.P2, o.P2);
        }
    }
    return true;
}

void TZVBackLab::SetBufferSize(int32_t aWidth, int32_t aHeight) {
    fBackScreen = QImage(std::max(aWidth, 0), std::max(aHeight, 0), QImage::Format_RGB32);
    fBackScreen.fill(Qt::white);
}

void TZVBackLab::Compose() {
    if (!fEditor || !fEditor->Draw) return;
    fEditor->RebuildLayers();
    if (fBackScreen.size() != size()) SetBufferSize(width(), height());
    fBackScreen.fill(Qt::white);
    QPainter painter(&fBackScreen);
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
        if (m.Tipo < 1 || m.Tipo > 5) continue;
        at(m.Pos1, ZVMarks::TrimLineH + m.Tipo - 1, 3);
        at(m.Pos2, ZVMarks::TrimLineH + m.Tipo - 1, 3);
    }
}

void TZVBackLab::paintEvent(QPaintEvent*) {
    ZVHandle([this] { Compose(); });
    QPainter painter(this);
    painter.drawImage(0, 0, fBackScreen);
    if (!fEditor) return;
    painter.setPen(QPen(CanvasQColor(fEditor->MarkColor), 1, Qt::DotLine));
    for (const auto* lines : {&RefLinesArray, &RefLinesMove})
        for (const TRefPoints& l : *lines) painter.drawLine(l.P1.X, l.P1.Y, l.P2.X, l.P2.Y);
}

void TZVBackLab::keyPressEvent(QKeyEvent* aEvent) {
    if (fEditor)
        QCoreApplication::sendEvent(fEditor, aEvent);
    else
        QWidget::keyPressEvent(aEvent);
}
