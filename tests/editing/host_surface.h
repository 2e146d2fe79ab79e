#pragma once

#include "core/kzv_observer.h"
#include "core/kzv_records.h"
#include "core/kzv_types.h"
#include "editing/kzv_base_editor.h"

#include <QPoint>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

class TKZorvek;

// A host's design surface for one current label, written on the public
// headers only: it draws the label and its handles, forwards the mouse and
// the editor's keys to a TKZVEditor, types into the text opened for editing
// and follows the label as an editor view. The label outlives the surface.
class THostSurface : public QWidget, public IKZObserver {
public:
    static constexpr int kMargin = 10;  // pixels around the label
    static constexpr double kZoom = 2;
    static constexpr int kGapPixels = 4;  // hit tolerance

    explicit THostSurface(TKZorvek& aLabel, QWidget* aParent = nullptr);
    ~THostSurface() override;

    TKZorvek& Label() const { return fLabel; }
    TKZVEditor& Editor() { return fEditor; }

    // Surface pixels and micrometres of label space (the sheet's micrometres
    // times the draw scale); the label's top-left corner is at (kMargin, kMargin).
    QPoint Pixels(int64_t aX, int64_t aY) const;
    int64_t BaseX(int aX) const;
    int64_t BaseY(int aY) const;

    // The handle of the selection under aAt: the move its drag makes and its position.
    struct THandle {
        TKZVMoveType Move;
        int16_t Pos;
    };
    std::optional<THandle> HandleAt(QPoint aAt) const;

    // Asked by Alt+Enter and a double click on the selection.
    std::function<void()> OnProperties;

    // Editor view
    uint8_t ObserverKind() override { return 0; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void DrawLabel(QPainter& aPainter) const;
    void DrawHandles(QPainter& aPainter) const;
    // The keys a host handles itself: true when aEvent was one.
    bool HostKey(const QKeyEvent& aEvent);
    // A press of the link action: the item under it and its anchor.
    void PickLinkEnd(Qt::KeyboardModifiers aShift);
    // The keys of the text opened for editing: true when aEvent was one.
    bool TypingKey(const QKeyEvent& aEvent);
    // Writes the typed text into the text being edited, as one undo step.
    void WriteTyped();
    // One undo step of the edits aWork makes.
    void OneStep(const std::function<void()>& aWork);
    // The hit tolerance in micrometres of label space.
    int32_t Gap() const;

    TKZorvek& fLabel;
    TKZVEditor fEditor{fLabel};
    int32_t fDPI;
    // Where the last press or drag step was, in micrometres of label space.
    int64_t fLastX = 0;
    int64_t fLastY = 0;
    // The link end the last press of the link action found.
    TKZLink fLink;
    // While the action is eaEdText: the text typed into the selected text.
    bool fTyping = false;
    QString fTyped;
};
