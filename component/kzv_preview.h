#pragma once

#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_observer.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <cstdint>

class TKZorvek;

// Shows the current page of a label as it prints: the sheet in the label's
// background colour and every printable item of each label position, drawn
// off-screen through the drawing context. Follows its label as an observer.
// vtTwoPages and vtZoomPage lay out as vtFitPage.
class TKZVBasePreview : public QAbstractScrollArea, public IKZObserver {
public:
    // Lifecycle
    explicit TKZVBasePreview(QWidget* aParent = nullptr);
    ~TKZVBasePreview() override;

    // Properties
    TKZorvek* Zorvek() const { return fBaseLab; }
    // Detaches from the label it had before attaching to aValue (null: none).
    void SetZorvek(TKZorvek* aValue);
    TKZVViewType ViewType() const { return fViewType; }
    void SetViewType(TKZVViewType aValue);
    QColor BackColor() const { return fBackColor; }
    void SetBackColor(const QColor& aValue) { fBackColor = aValue; }
    int32_t Margin() const { return fMargin; }
    void SetMargin(int32_t aValue) { fMargin = aValue; }
    int32_t ContentWidth() const { return fContentWidth; }
    void SetContentWidth(int32_t aValue);
    int32_t ContentHeight() const { return fContentHeight; }
    void SetContentHeight(int32_t aValue);

    // Where the sheet stands in the content, and the picture last drawn.
    QRect SheetRect() const { return QRect(fMarginLeft, fMarginTop, cw, ch); }
    const QImage& BackSurface() const { return fBackSurf; }
    int32_t HorzScrollPos() const { return fHorzScrollPos; }
    int32_t VertScrollPos() const { return fVertScrollPos; }

    // Drawing
    void Draw();
    void Relayout();

    // Observer
    uint8_t ObserverKind() override { return 2; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) override;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void CalcLayout();
    void Resized();
    void UpdateScrollBars();
    void DrawPage(QPainter& aPainter);

    bool fReady = false;
    bool fUpdatingBars = false;
    TKZorvek* fBaseLab = nullptr;
    QImage fBackSurf;
    TKZVDraw fDrw;
    QColor fBackColor{0x80, 0x80, 0x80};
    int32_t fContentWidth = 0;
    int32_t fContentHeight = 0;
    int32_t fHorzScrollPos = 0;
    int32_t fVertScrollPos = 0;
    TKZVViewType fViewType = TKZVViewType::vtFitPage;
    float fZScale = 1.0f;
    int32_t fDPIX = 96;
    int32_t fDPIY = 96;
    int32_t fMargin = 10;
    int32_t fMarginLeft = 0;
    int32_t fMarginTop = 0;
    int32_t cw = 0;
    int32_t ch = 0;
};

// The preview control the preview window creates.
using TKZVPreview = TKZVBasePreview;
