#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>

class QScrollArea;
class QToolButton;
class TQtTextMeasurer;
class TZVDesignLab;
class TZvAlignEdit;
struct TRecordedPage;

// How the preview lays its paper out.
enum class TZVVisualState : uint8_t { vsNone, vsOnePage, vsWidth, vsTwoPage, vsZoom };

// The print preview of a legacy label: its preview pages one or two side by
// side, fitted to the window or zoomed in steps of 20 %, printed, or the
// current page saved as a picture or a PDF document. Page Up and Down, Home
// and End move between pages, + and - zoom, Escape closes.
class TZvPrw : public QDialog {
public:
    explicit TZvPrw(QWidget* aParent = nullptr);
    ~TZvPrw() override;

    // Shows the first page of the label's preview pages, built beforehand.
    void Ini(TZVDesignLab& Lab);

    // State
    int32_t PageIdx() const { return fPageIdx; }  // 1-based; 0 without pages
    int32_t Zoom() const { return fZoom; }        // percent of the fitted size
    TZVVisualState VisualState() const { return fVisualState; }

    // Tool-bar actions
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // A state equal to the current one changes nothing.
    void SetVisualState(TZVVisualState aValue);
    void ZoomIn() { ChangeZoom(20); }
    void ZoomOut() { ChangeZoom(-20); }
    // Asks for the printer and prints the label, its questions asked again.
    void PrintLabel();
    // Asks for a file and saves the current page as the type chosen.
    void SavePage();

    QToolButton* ButFirst;
    QToolButton* ButPrior;
    QToolButton* ButNext;
    QToolButton* ButLast;
    QToolButton* ButOnePage;
    QToolButton* ButWidth;
    QToolButton* ButTwoPage;
    QToolButton* ButZoomOut;
    QToolButton* ButZoomIn;
    QToolButton* ButPrint;
    QToolButton* ButSave;
    QToolButton* ButExit;
    TZvAlignEdit* AlignEdPages;
    QScrollArea* ScrollBox;
    QWidget* Paper;

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    class TPaper;

    void GoTo(int32_t aPage);
    void ChangeZoom(int32_t aStep);
    // Lays the paper out for the state; nothing while CheckPaper is set.
    void Fit();
    void ApplyZoom();
    void PlacePaper(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight);
    void UpdateNavigation();
    void UpdateZoomButtons();
    void PaintPaper(QPainter& aPainter, QSize aSize);
    void DrawPage(QPainter& aPainter, const TRecordedPage& aPage, const QRect& aRect);
    QSize PageSize();
    int32_t PageCount() const;

    TZVDesignLab* fZvLab = nullptr;
    std::unique_ptr<TQtTextMeasurer> fMeasurer;
    int32_t fPageIdx = 0;
    int32_t fZoom = 100;
    bool fCheckPaper = true;
    TZVVisualState fVisualState = TZVVisualState::vsNone;
    int32_t fPageW = 0;
    int32_t fPageH = 0;
};

// Saves aPage as the type aFilter (from 1) of ZVPreviewSaveFilter: PDF, BMP,
// JPEG (quality asked through the UI services), GIF or PNG. A name that does
// not end in the type's extension gets it, the user asked before a file of
// that name is replaced. Returns the name written, empty when nothing was
// (no type, or the user kept the file). Raises with the reason when the page
// cannot be written; nothing is left then.
QString ZVSavePreviewPage(const TRecordedPage& aPage, const QString& aFileName, int32_t aFilter);
// The save dialog's filter, the type it offers first and a type's extension ("bmp").
QString ZVPreviewSaveFilter();
inline constexpr int32_t ZVPreviewBitmapFilter = 2;
QString ZVPreviewSaveExtension(int32_t aFilter);
