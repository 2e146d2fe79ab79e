#pragma once

#include "legacy-ui/zvbaselab_types.h"
#include "legacy/zvtypes.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdint>

class TZVDataRuler;

// A ruler of the legacy label editor: ticks, numbers, the selected element's
// extent and the guide marker drawn into an image whenever the shared data,
// the scroll offset or the size changes, and the pointer line painted over it.
// The guide marker can be dragged along the ruler.
class TZVCustomRuler : public QWidget {
public:
    ~TZVCustomRuler() override;

    // The shared data (not owned); null is ignored.
    TZVDataRuler* Data() const { return fData; }
    void SetData(TZVDataRuler* aValue);

    // The font of the numbers on the top ruler; the left ruler takes the
    // data's at every drawing. Nothing is redrawn.
    const QFont& Font() const { return fFont; }
    void SetFont(const QFont& aValue) { fFont = aValue; }

    // A position kept for the host; a change repaints, the drawing does not use it.
    float Position() const { return fPosition; }
    void SetPosition(float aValue);
    // The pointer line at aValue, a position on the design surface; below 0 hides it.
    void SetPosT(int32_t aValue);
    // The pointer line in ruler pixels; -1 for none.
    int32_t PointerPos() const { return fPos; }
    // The scroll offset of the label, pixels; -1 until known (taken as 0).
    int32_t FirstPos() const { return fFirstPos; }
    void SetFirstPos(int32_t aValue);
    void ResetFirstPos();
    float FirstVal() const { return fFirstVal; }
    void SetFirstVal(float aValue);

    // Where the label's origin lies on the ruler, pixels.
    int32_t Origin() const;
    // Where the guide marker was last drawn.
    const QRect& MarkerRect() const { return fAlRect; }
    const QImage& OffScreen() const { return fOffScreen; }
    void Redraw();
    // From scratch: no pointer line, the scroll offset unknown.
    void Resize();

protected:
    TZVCustomRuler(bool aVertical, QWidget* aParent);

    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

private:
    int32_t Thickness() const { return fVertical ? width() : height(); }
    int32_t Length() const { return fVertical ? height() : width(); }
    void DrawRuler();

    const bool fVertical;
    TZVDataRuler* fData = nullptr;
    QImage fOffScreen;
    QFont fFont;
    float fPosition = 0;
    float fFirstVal = 0;
    int32_t fPos = -1;
    int32_t fFirstPos = -1;
    bool fDraging = false;
    QRect fAlRect;
};

// The ruler above the scroll box; it also spans the corner above the left one.
class TZVTopRuler : public TZVCustomRuler {
public:
    explicit TZVTopRuler(QWidget* aParent = nullptr) : TZVCustomRuler(false, aParent) {}
};

// The ruler left of the scroll box; its numbers read upwards.
class TZVLeftRuler : public TZVCustomRuler {
public:
    explicit TZVLeftRuler(QWidget* aParent = nullptr) : TZVCustomRuler(true, aParent) {}
};

// A filler of one colour.
class TZVMargin : public QWidget {
public:
    explicit TZVMargin(QWidget* aParent = nullptr);
    TColor FillColor() const { return fFillColor; }
    void SetFillColor(TColor aValue);

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    TColor fFillColor = ZVclBtnFace;
};
