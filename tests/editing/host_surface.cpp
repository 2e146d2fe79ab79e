#include "tests/editing/host_surface.h"

#include "component/kzv_dialog_kit.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_calc.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_capabilities.h"
#include "core/kzv_edactions.h"
#include "core/kzv_units.h"
#include "platform/device_painter_qt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

namespace {

// The move a drag of each handle kind makes; the other handles only show.
struct THandleMove {
    TKZVSelType Sel;
    TKZVMoveType Move;
};
constexpr THandleMove kHandleMoves[] = {
    {TKZVSelType::stSizePoint, TKZVMoveType::mtPoint},   {TKZVSelType::stPolyPoint, TKZVMoveType::mtPolyPoint},
    {TKZVSelType::stBezier, TKZVMoveType::mtBezier},     {TKZVSelType::stBezierCtrl, TKZVMoveType::mtBezierCtrl},
    {TKZVSelType::stSizeRectNW, TKZVMoveType::mtNW},     {TKZVSelType::stSizeRectN, TKZVMoveType::mtN},
    {TKZVSelType::stSizeRectNE, TKZVMoveType::mtNE},     {TKZVSelType::stSizeRectW, TKZVMoveType::mtW},
    {TKZVSelType::stSizeRectE, TKZVMoveType::mtE},       {TKZVSelType::stSizeRectSW, TKZVMoveType::mtSW},
    {TKZVSelType::stSizeRectS, TKZVMoveType::mtS},       {TKZVSelType::stSizeRectSE, TKZVMoveType::mtSE},
    {TKZVSelType::stRadio, TKZVMoveType::mtRadio},       {TKZVSelType::stRadioX, TKZVMoveType::mtRadioX},
    {TKZVSelType::stRadioY, TKZVMoveType::mtRadioY},     {TKZVSelType::stArc, TKZVMoveType::mtArc},
    {TKZVSelType::stArcLink, TKZVMoveType::mtLinkCurve},
};

TKZVMoveType MoveOf(TKZVSelType aSel) {
    for (const THandleMove& h : kHandleMoves)
        if (h.Sel == aSel) return h.Move;
    return TKZVMoveType::mtNone;
}

// Point, radius, arc and link-curve drags pass the cursor itself, the others
// the negated displacement.
bool DragsTheCursor(TKZVMoveType aMove) {
    using enum TKZVMoveType;
    return aMove == mtRadio || aMove == mtRadioX || aMove == mtRadioY || aMove == mtLinkCurve || aMove == mtBezier ||
           aMove == mtBezierCtrl || aMove == mtPoint || aMove == mtPolyPoint || aMove == mtArc;
}

}  // namespace

THostSurface::THostSurface(TKZorvek& aLabel, QWidget* aParent) : QWidget(aParent), fLabel(aLabel), fDPI(logicalDpiX()) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    fLabel.Attach(*this);
}

THostSurface::~THostSurface() { fLabel.Detach(*this); }

// A text is opened for editing in eaEdText: after the text tool's press, or
// when it is selected alone. Typing starts from its text.
void THostSurface::Update(TKZVChangeCode /*aChange*/, const TKZChangeValue& /*aValue*/) {
    IKZVText* text = fLabel.Action() == TKZVEdAction::eaEdText ? fLabel.GetTextObject() : nullptr;
    if (text && !fTyping) fTyped = text->GetText();
    fTyping = text != nullptr;
    update();
}

QPoint THostSurface::Pixels(int64_t aX, int64_t aY) const {
    const int32_t scale = std::max(1, fLabel.Measure().DrawScale());
    return {kMargin + int(std::lround(KZVBaseToPixels(aX, fDPI, scale) * kZoom)),
            kMargin + int(std::lround(KZVBaseToPixels(aY, fDPI, scale) * kZoom))};
}

int64_t THostSurface::BaseX(int aX) const {
    return KZVPixelsToBase((aX - kMargin) / kZoom, fDPI) * std::max(1, fLabel.Measure().DrawScale());
}

int64_t THostSurface::BaseY(int aY) const {
    return KZVPixelsToBase((aY - kMargin) / kZoom, fDPI) * std::max(1, fLabel.Measure().DrawScale());
}

int32_t THostSurface::Gap() const { return int32_t(BaseX(kMargin + kGapPixels)); }

// Handles stand in the display unit.
std::optional<THostSurface::THandle> THostSurface::HandleAt(QPoint aAt) const {
    for (int32_t i = 1; i <= fLabel.SelPointCount(); ++i) {
        const TKZSelectionValue h = fLabel.GetSelPoint(i);
        const TKZVMoveType move = MoveOf(h.SelType);
        if (move == TKZVMoveType::mtNone) continue;
        const QPoint at = Pixels(KZVUnitToBase(fLabel.Units(), h.X1), KZVUnitToBase(fLabel.Units(), h.Y1));
        if (std::abs(at.x() - aAt.x()) <= kGapPixels && std::abs(at.y() - aAt.y()) <= kGapPixels)
            return THandle{move, h.Pos};
    }
    return std::nullopt;
}

// Drawing

void THostSurface::paintEvent(QPaintEvent* /*aEvent*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const TKZVMeasure& measure = fLabel.Measure();
    const QPoint corner = Pixels(measure.GetSize(TKZVMeasureType::mtLabelWidth, true),
                                 measure.GetSize(TKZVMeasureType::mtLabelHeight, true));
    painter.fillRect(QRect(QPoint(kMargin, kMargin), corner), QColor::fromRgba(fLabel.BackSurf().Color()));
    DrawLabel(painter);
    DrawHandles(painter);
}

// The design surface draws in dsLabel (data-bound items show their marker);
// dsEdit is only for a text being edited in place. Hidden items are skipped:
// a renderer draws whatever it is given.
void THostSurface::DrawLabel(QPainter& aPainter) const {
    const int32_t scale = std::max(1, fLabel.Measure().DrawScale());
    aPainter.save();
    aPainter.setRenderHint(QPainter::Antialiasing);
    aPainter.translate(kMargin, kMargin);
    aPainter.scale(kZoom, kZoom);
    TQtDevicePainter device(aPainter, TKZVCalc::Measurer());
    TKZVDraw drw;
    drw.kC = &device;
    drw.kP.AntiAlias = true;
    drw.kP.Cap = TPaintCap::pcRound;
    drw.kP.Join = TPaintJoin::pjRound;
    drw.SetDpix(fDPI);
    drw.SetDpiy(fDPI);
    drw.SetDrawScale(scale);
    drw.SetBDpix(fDPI / (scale * 25400.0));
    drw.SetBDpiy(fDPI / (scale * 25400.0));
    drw.SetMMyToPto(float(fDPI / 25.4));
    drw.SetDashUnits();
    // The text being typed into shows the typed text and its caret.
    const TKZVBaseItem* typed = fTyping ? fEditor.Select() : nullptr;
    drw.aTxt = fTyped;
    for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i) {
        TKZVBaseItem* item = fLabel.GetItem(i);
        if (!item->Visible()) continue;
        drw.SetState(item == typed ? TKZVDrawState::dsEdit : TKZVDrawState::dsLabel);
        drw.aPos = item == typed ? int32_t(fTyped.size()) : -1;
        item->DrawElement(drw);
    }
    aPainter.restore();
}

// A selected item draws itself dashed; the handles that move are drawn over it.
void THostSurface::DrawHandles(QPainter& aPainter) const {
    const TKZVUnits units = fLabel.Units();
    aPainter.setPen(Qt::black);
    aPainter.setBrush(Qt::blue);
    for (int32_t i = 1; i <= fLabel.SelPointCount(); ++i) {
        const TKZSelectionValue h = fLabel.GetSelPoint(i);
        if (MoveOf(h.SelType) == TKZVMoveType::mtNone) continue;
        const QPoint at = Pixels(KZVUnitToBase(units, h.X1), KZVUnitToBase(units, h.Y1));
        aPainter.drawRect(QRect(at - QPoint(3, 3), QSize(7, 7)));
    }
}

// Mouse: a press on a handle starts its move, any other goes to the editor.

void THostSurface::mousePressEvent(QMouseEvent* aEvent) {
    const QPoint at = aEvent->position().toPoint();
    fLastX = BaseX(at.x());
    fLastY = BaseY(at.y());
    const Qt::KeyboardModifiers shift = aEvent->modifiers();
    KZVGuard([&] {
        if (fTyping) WriteTyped();
        if (aEvent->button() == Qt::RightButton) {
            fEditor.RightButton(fLastX, fLastY, Gap(), shift);
        } else if (aEvent->button() == Qt::LeftButton) {
            const std::optional<THandle> handle =
                fLabel.Action() == TKZVEdAction::eaSelection ? HandleAt(at) : std::nullopt;
            if (handle)
                TEdActions::SetMove(handle->Move, handle->Pos, fLabel.EditInfo());
            else if (fLabel.Action() == TKZVEdAction::eaLink)
                PickLinkEnd(shift);
            else
                fEditor.PickEditor(fLastX, fLastY, Gap(), shift);
        }
    });
}

// The first press picks the source, the second the target: each passes the
// item's internal ID and its anchor in place of x and y.
void THostSurface::PickLinkEnd(Qt::KeyboardModifiers aShift) {
    if (!fEditor.SearchLink(fLastX, fLastY, fLink)) return;
    fEditor.PickEditor(fLink.ID, fLink.PosTo >= 0 ? fLink.PosTo : fLink.PosFrom, Gap(), aShift);
}

void THostSurface::mouseMoveEvent(QMouseEvent* aEvent) {
    if (!(aEvent->buttons() & Qt::LeftButton) || fLabel.Action() != TKZVEdAction::eaMove) return;
    const QPoint at = aEvent->position().toPoint();
    const int64_t x = BaseX(at.x()), y = BaseY(at.y());
    // No grid: the snapped cursor, grid steps and handle targets are all -1.
    KZVGuard([&] {
        if (DragsTheCursor(TEdActions::EdMoveType()))
            fEditor.MoveEditor(x, y, -1, -1, false);
        else
            fEditor.MoveEditor(fLastX - x, fLastY - y, -1, -1, false);
    });
    fLastX = x;
    fLastY = y;
}

void THostSurface::mouseReleaseEvent(QMouseEvent* aEvent) {
    if (aEvent->button() != Qt::LeftButton) return;
    const QPoint at = aEvent->position().toPoint();
    KZVGuard([&] { fEditor.UpEditor(BaseX(at.x()), BaseY(at.y())); });
}

void THostSurface::mouseDoubleClickEvent(QMouseEvent* /*aEvent*/) {
    if (fLabel.SelectionCount() > 0 && OnProperties) KZVGuard(OnProperties);
}

// Keys: the editor's (arrows, Escape, Enter) and the host's own.

void THostSurface::keyPressEvent(QKeyEvent* aEvent) {
    bool handled = true;
    KZVGuard([&] {
        if ((fTyping && TypingKey(*aEvent)) || HostKey(*aEvent)) return;
        const Qt::KeyboardModifiers shift = aEvent->modifiers() & ~Qt::KeypadModifier;
        const int key = aEvent->key();
        const int dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
        const int dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
        if ((dx || dy) && shift == Qt::NoModifier) {
            // A keyboard move: the negated displacement, no grid.
            const int64_t step = fLabel.BaseMoveInc();
            if (fLabel.SelectionCount() > 0) fEditor.MoveEditor(-dx * step, -dy * step, 0, 0, true);
        } else if (key == Qt::Key_Escape) {
            fEditor.LastAction();
        } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::NoModifier) {
            fEditor.RightButton(fLastX, fLastY, Gap(), shift);
        } else {
            handled = false;
        }
    });
    if (!handled) QWidget::keyPressEvent(aEvent);
}

// Delete, undo and redo, copy, cut and paste, and the properties: the editor
// takes none of them.
bool THostSurface::HostKey(const QKeyEvent& aEvent) {
    const Qt::KeyboardModifiers shift = aEvent.modifiers() & ~Qt::KeypadModifier;
    const int key = aEvent.key();
    const bool ctrl = shift == Qt::ControlModifier;
    if (key == Qt::Key_Delete && shift == Qt::NoModifier) {
        OneStep([this] { fLabel.DeleteSelection(); });
    } else if (ctrl && key == Qt::Key_Z) {
        fLabel.Undo();
    } else if ((ctrl && key == Qt::Key_Y) || (shift == (Qt::ControlModifier | Qt::ShiftModifier) && key == Qt::Key_Z)) {
        fLabel.Redo();
    } else if (ctrl && key == Qt::Key_C) {
        fLabel.CopySelection();
    } else if (ctrl && key == Qt::Key_X) {
        OneStep([this] {
            fLabel.CopySelection();
            fLabel.DeleteSelection();
        });
    } else if (ctrl && key == Qt::Key_V) {
        fLabel.PasteSelection();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::AltModifier) {
        if (fLabel.SelectionCount() > 0 && OnProperties) OnProperties();
    } else {
        return false;
    }
    return true;
}

// While a text is opened for editing, typed characters and Backspace change
// what is typed, Enter writes it and Escape drops it; either ends the editing,
// the text staying selected.
bool THostSurface::TypingKey(const QKeyEvent& aEvent) {
    const Qt::KeyboardModifiers shift = aEvent.modifiers() & ~Qt::KeypadModifier;
    const int key = aEvent.key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::NoModifier) {
        WriteTyped();
        fLabel.SetAction(TKZVEdAction::eaSelection);
    } else if (key == Qt::Key_Escape) {
        fLabel.SetAction(TKZVEdAction::eaSelection);
    } else if (key == Qt::Key_Backspace) {
        fTyped.chop(1);
        update();
    } else if (!aEvent.text().isEmpty() && aEvent.text().at(0).isPrint() &&
               !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        fTyped += aEvent.text();
        update();
    } else {
        return false;
    }
    return true;
}

// An update bracket measures the text anew and repaints as it closes.
void THostSurface::WriteTyped() {
    IKZVText* text = fLabel.GetTextObject();
    if (!text || text->GetText() == fTyped) return;
    OneStep([&] {
        fLabel.BeginUpdate(true);
        const auto bracket = qScopeGuard([this] { fLabel.EndUpdate(); });
        text->SetText(fTyped);
    });
}

// Every command between BeginUndoGroup and EndUndoGroup joins one undo step.
void THostSurface::OneStep(const std::function<void()>& aWork) {
    fLabel.BeginUndoGroup();
    const auto group = qScopeGuard([this] { fLabel.EndUndoGroup(); });
    aWork();
}
