/*
 * Shows a label's recorded pages on a scaled paper and lets the user browse, zoom, print and save
 * them. Ini must come first: it takes the label, picks page 1 and clears fCheckPaper, which until
 * then blocks layout and painting. Fit turns the visual state and the room in ScrollBox into a
 * paper size, ApplyZoom scales that size, and PaintPaper replays the page into the result. Key
 * presses act through the tool buttons, so the enabled flags set by UpdateNavigation and
 * UpdateZoomButtons bound them too.
 */
#include "legacy-ui/zvprev.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvab.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvtranslation.h"
#include "platform/canvas_qpainter.h"
#include "platform/canvas_recording.h"
#include "platform/printer.h"
#include "platform/text_measurer_qt.h"
#include "platform/ui_services.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr TZVDialogText kPrwCaption{"ZvPrintPr", "Print Preview", "Vista Preliminar"};
constexpr TZVDialogText kPrwOnePage{"ZvFitOnePage", "Fit One Page", "Ajustar una página"};
constexpr TZVDialogText kPrwWidth{"ZvFitWidth", "Fit Page Width", "Ajustar ancho página"};
constexpr TZVDialogText kPrwTwoPage{"ZvFitTwoPage", "Fit Two Pages", "Ajustar dos páginas"};
constexpr TZVDialogText kPrwExit{"ZvExit", "Exit", "Salir"};

constexpr QColor kPrwSilver{0xC0, 0xC0, 0xC0};
constexpr QColor kPrwShadow{0x80, 0x80, 0x80};
constexpr int kPrwGap = 24;  // between two pages, and around the unfitted paper
constexpr int kGlyph = 20;

// The drawn glyphs of the buttons that have no standard icon.
enum class TPrwGlyph { OnePage, Width, TwoPage, ZoomOut, ZoomIn, Print };

// The one pixel pen widens each rectangle by a pixel: drawRect(5, 2, 10, 15) covers columns 5 to
// 15 and rows 2 to 17.
QIcon PrwGlyph(TPrwGlyph aGlyph) {
    QPixmap pixmap(kGlyph, kGlyph);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    switch (aGlyph) {
        case TPrwGlyph::OnePage: p.drawRect(5, 2, 10, 15); break;
        case TPrwGlyph::Width:
            p.drawRect(5, 2, 10, 15);
            p.drawLine(1, 9, 18, 9);
            p.drawLine(1, 9, 3, 7);
            p.drawLine(18, 9, 16, 7);
            break;
        case TPrwGlyph::TwoPage:
            p.drawRect(1, 3, 8, 13);
            p.drawRect(10, 3, 8, 13);
            break;
        case TPrwGlyph::ZoomOut:
        case TPrwGlyph::ZoomIn:
            p.drawEllipse(2, 2, 11, 11);
            p.drawLine(5, 7, 10, 7);
            if (aGlyph == TPrwGlyph::ZoomIn) p.drawLine(7, 5, 7, 10);
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(12, 12, 17, 17);
            break;
        case TPrwGlyph::Print:
            p.drawRect(5, 2, 9, 6);
            p.setBrush(Qt::lightGray);
            p.drawRect(1, 8, 17, 7);
            p.setBrush(Qt::white);
            p.drawRect(5, 13, 9, 5);
            break;
    }
    return QIcon(pixmap);
}

QToolButton* PrwButton(QWidget* aBar, QHBoxLayout* aLayout, const char* aName, const QIcon& aIcon) {
    auto* button = new QToolButton(aBar);
    button->setObjectName(aName);
    button->setIcon(aIcon);
    button->setIconSize(QSize(kGlyph, kGlyph));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    aLayout->addWidget(button);
    return button;
}

void PrwSeparator(QWidget* aBar, QHBoxLayout* aLayout) {
    auto* line = new QFrame(aBar);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    aLayout->addWidget(line);
}

// a × b ÷ c, wide enough for any page.
int32_t MulDiv(int64_t a, int64_t b, int64_t c) { return c == 0 ? 0 : int32_t(a * b / c); }

}  // namespace

// The paper: the window paints it.
class TZvPrw::TPaper : public QWidget {
public:
    TPaper(TZvPrw& aWindow, QWidget* aParent) : QWidget(aParent), fWindow(aWindow) {
        setObjectName("Paper");
        setCursor(Qt::PointingHandCursor);
        // With this attribute Qt does not clear the background, so paintEvent must cover the whole
        // widget; its white fill does so even where PaintPaper returns without drawing.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        KZVGuard([&] { fWindow.PaintPaper(painter, size()); });
    }

private:
    TZvPrw& fWindow;
};

TZvPrw::TZvPrw(QWidget* aParent)
    : QDialog(aParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      fMeasurer(std::make_unique<TQtTextMeasurer>()) {
    resize(410, 466);
    auto* bar = new QWidget(this);
    bar->setObjectName("ToolBar");
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->setSpacing(0);
    QStyle* s = style();
    ButFirst = PrwButton(bar, tools, "ButFirst", s->standardIcon(QStyle::SP_MediaSkipBackward));
    ButPrior = PrwButton(bar, tools, "ButPrior", s->standardIcon(QStyle::SP_MediaSeekBackward));
    ButNext = PrwButton(bar, tools, "ButNext", s->standardIcon(QStyle::SP_MediaSeekForward));
    ButLast = PrwButton(bar, tools, "ButLast", s->standardIcon(QStyle::SP_MediaSkipForward));
    PrwSeparator(bar, tools);
    ButOnePage = PrwButton(bar, tools, "ButOnePage", PrwGlyph(TPrwGlyph::OnePage));
    ButWidth = PrwButton(bar, tools, "ButWidth", PrwGlyph(TPrwGlyph::Width));
    ButTwoPage = PrwButton(bar, tools, "ButTwoPage", PrwGlyph(TPrwGlyph::TwoPage));
    ButZoomOut = PrwButton(bar, tools, "ButZoomOut", PrwGlyph(TPrwGlyph::ZoomOut));
    ButZoomIn = PrwButton(bar, tools, "ButZoomIn", PrwGlyph(TPrwGlyph::ZoomIn));
    PrwSeparator(bar, tools);
    ButPrint = PrwButton(bar, tools, "ButPrint", PrwGlyph(TPrwGlyph::Print));
    ButSave = PrwButton(bar, tools, "ButSave", s->standardIcon(QStyle::SP_DialogSaveButton));
    PrwSeparator(bar, tools);
    ButExit = PrwButton(bar, tools, "ButExit", s->standardIcon(QStyle::SP_DialogCloseButton));
    AlignEdPages = new TZvAlignEdit(bar);
    AlignEdPages->setObjectName("AlignEdPages");
    AlignEdPages->setReadOnly(true);
    AlignEdPages->setFocusPolicy(Qt::NoFocus);
    AlignEdPages->setFixedWidth(56);
    tools->addSpacing(4);
    tools->addWidget(AlignEdPages);
    tools->addStretch();

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette silver = ScrollBox->palette();
    silver.setColor(QPalette::Window, kPrwSilver);
    ScrollBox->setPalette(silver);
    ScrollBox->viewport()->setPalette(silver);
    ScrollBox->viewport()->setAutoFillBackground(true);
    // Needs no parent, as setWidget makes ScrollBox its owner. The area does not resize it;
    // PlacePaper does, and so decides when scroll bars appear.
    auto* content = new QWidget;
    content->setPalette(silver);
    content->setAutoFillBackground(true);
    Paper = new TPaper(*this, content);
    Paper->setGeometry(10, 10, 393, 415);
    content->resize(403, 425);
    ScrollBox->setWidget(content);
    ScrollBox->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(ScrollBox, 1);

    // The window's own actions run inside KZVGuard; wire a new button the same way. ButExit goes
    // straight to reject.
    connect(ButFirst, &QToolButton::clicked, this, [this] { KZVGuard([&] { FirstPage(); }); });
    connect(ButPrior, &QToolButton::clicked, this, [this] { KZVGuard([&] { PriorPage(); }); });
    connect(ButNext, &QToolButton::clicked, this, [this] { KZVGuard([&] { NextPage(); }); });
    connect(ButLast, &QToolButton::clicked, this, [this] { KZVGuard([&] { LastPage(); }); });
    connect(ButOnePage, &QToolButton::clicked, this,
            [this] { KZVGuard([&] { SetVisualState(TZVVisualState::vsOnePage); }); });
    connect(ButWidth, &QToolButton::clicked, this,
            [this] { KZVGuard([&] { SetVisualState(TZVVisualState::vsWidth); }); });
    connect(ButTwoPage, &QToolButton::clicked, this,
            [this] { KZVGuard([&] { SetVisualState(TZVVisualState::vsTwoPage); }); });
    connect(ButZoomOut, &QToolButton::clicked, this, [this] { KZVGuard([&] { ZoomOut(); }); });
    connect(ButZoomIn, &QToolButton::clicked, this, [this] { KZVGuard([&] { ZoomIn(); }); });
    connect(ButPrint, &QToolButton::clicked, this, [this] { KZVGuard([&] { PrintLabel(); }); });
    connect(ButSave, &QToolButton::clicked, this, [this] { KZVGuard([&] { SavePage(); }); });
    connect(ButExit, &QToolButton::clicked, this, &QDialog::reject);
    UpdateZoomButtons();
    UpdateNavigation();
}

// Defined here, where TQtTextMeasurer is a complete type, which the unique_ptr needs to delete it.
TZvPrw::~TZvPrw() = default;

// Only the address of Lab is kept, so the label must stay alive as long as the window may paint,
// page, print or save.
void TZvPrw::Ini(TZVDesignLab& Lab) {
    fZvLab = &Lab;
    const TZVTranslation translation(Lab.IniTranslate);
    setWindowTitle(translation.Text(kPrwCaption));
    ButOnePage->setToolTip(translation.Text(kPrwOnePage));
    ButWidth->setToolTip(translation.Text(kPrwWidth));
    ButTwoPage->setToolTip(translation.Text(kPrwTwoPage));
    ButExit->setToolTip(translation.Text(kPrwExit));
    if (Lab.TotalPages() >= 1) {
        fPageIdx = 1;
        fVisualState = TZVVisualState::vsOnePage;
    } else {
        fPageIdx = 0;
    }
    UpdateNavigation();
    // From here on layout may run. A window not yet shown is fitted by the resize event ScrollBox
    // gets when it appears.
    fCheckPaper = false;
    if (ScrollBox->isVisible()) Fit();
}

int32_t TZvPrw::PageCount() const { return fZvLab ? fZvLab->TotalPages() : 0; }

// The current page's size in pixels; a label without pages has none.
QSize TZvPrw::PageSize() {
    const TRecordedPage* page = fZvLab && fPageIdx > 0 ? fZvLab->GetPage(fPageIdx) : nullptr;
    return page ? QSize(page->Pixels.Cx, page->Pixels.Cy) : QSize();
}

void TZvPrw::PlacePaper(int32_t aLeft, int32_t aTop, int32_t aWidth, int32_t aHeight) {
    // A tiny window can give zero or negative sizes; one pixel at least keeps the base size that
    // Fit reads back positive.
    aWidth = std::max(aWidth, 1);
    aHeight = std::max(aHeight, 1);
    Paper->setGeometry(aLeft, aTop, aWidth, aHeight);
    ScrollBox->widget()->resize(aLeft + aWidth, aTop + aHeight);
    Paper->update();
}

// Gives the paper the size the visual state asks for and makes that the new 100 %, which drops an
// earlier zoom. In vsZoom it keeps the base and only places the zoomed paper anew.
void TZvPrw::Fit() {
    if (fCheckPaper) return;
    fCheckPaper = true;
    // Clears the flag on every way out, exceptions included, so that one failed layout does not
    // block later ones.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{fCheckPaper};
    // The viewport's size as if no scroll bar were shown, so a bar left from the last layout does
    // not shrink the fit.
    const QSize box = ScrollBox->maximumViewportSize();
    const int32_t W = box.width(), H = box.height();
    if (fVisualState == TZVVisualState::vsZoom) {
        // ApplyZoom returns at once while the flag is set, so it must be cleared first.
        fCheckPaper = false;
        ApplyZoom();
        return;
    }
    const QSize page = PageSize();
    if (fVisualState == TZVVisualState::vsNone || page.isEmpty()) {
        PlacePaper(kPrwGap, kPrwGap, W - 2 * kPrwGap, H - 2 * kPrwGap);
    } else if (fVisualState == TZVVisualState::vsWidth) {
        int32_t width = W, height = MulDiv(W, page.height(), page.width());
        // A page too tall brings up the vertical bar, so room for it is taken off the width. With
        // a box of 400 x 300 and a bar of 17, a page of 800 x 1200 first gets height 600, above
        // 298, and ends as 381 x 571.
        if (height > H - 2) {
            const int bar = ScrollBox->verticalScrollBar()->sizeHint().width();
            width = W - (bar > 0 ? bar : style()->pixelMetric(QStyle::PM_ScrollBarExtent)) - 2;
            height = MulDiv(width, page.height(), page.width());
        }
        PlacePaper(0, 0, width, height);
    } else {
        // A pair counts as one sheet with the gap in page pixels: two pages 800 wide make 1624.
        const int64_t pw = fVisualState == TZVVisualState::vsTwoPage ? 2 * page.width() + kPrwGap : page.width();
        const int64_t ph = page.height();
        // True when the box is wider in proportion than the sheet, so the height decides. Box 400
        // x 300, page 800 x 1200: 480000 > 240000 gives height 298, width 198 and left 100. The
        // pair of 1624 x 1200 gives 480000 < 487200, so width 398 decides and the height is 294.
        if (int64_t(W) * ph > pw * H) {
            const int32_t height = H - 2, width = MulDiv(height, pw, ph);
            PlacePaper((W - width - 2) / 2, 0, width, height);
        } else {
            const int32_t width = W - 2, height = MulDiv(width, ph, pw);
            PlacePaper(0, (H - height - 2) / 2, width, height);
        }
    }
    // ApplyZoom scales this stored size, not the current paper, so repeated steps do not pile up
    // rounding.
    fPageW = Paper->width();
    fPageH = Paper->height();
    fZoom = 100;
    UpdateZoomButtons();
}

void TZvPrw::ApplyZoom() {
    if (fCheckPaper) return;
    const QSize box = ScrollBox->maximumViewportSize();
    const int32_t width = MulDiv(fPageW, fZoom, 100), height = MulDiv(fPageH, fZoom, 100);
    // Centred while it fits, else at 0 with the rest reached by scrolling. A fitted 198 x 298 at
    // 120 % becomes 237 x 357; in a box of 400 x 300 it lies at left 80, top 0.
    const int32_t left = width < box.width() - 2 ? (box.width() - 2 - width) / 2 : 0;
    const int32_t top = height < box.height() - 2 ? (box.height() - 2 - height) / 2 : 0;
    PlacePaper(left, top, width, height);
}

void TZvPrw::ChangeZoom(int32_t aStep) {
    if (fPageIdx == 0) return;
    // Set before the updates below, which read it: leaving vsTwoPage frees the zoom buttons and
    // changes which page counts as last.
    fVisualState = TZVVisualState::vsZoom;
    fZoom += aStep;
    UpdateZoomButtons();
    UpdateNavigation();
    ApplyZoom();
}

void TZvPrw::SetVisualState(TZVVisualState aValue) {
    if (aValue == fVisualState || fPageIdx == 0) return;
    fVisualState = aValue;
    Fit();
    UpdateNavigation();
    Paper->update();
}

void TZvPrw::UpdateZoomButtons() {
    const bool zoomable = fPageIdx > 0 && fVisualState != TZVVisualState::vsTwoPage;
    // From 100 in steps of 20, these bounds let the zoom run from 20 to 520: 40 may still step
    // down and 500 may still step up.
    ButZoomOut->setEnabled(zoomable && fZoom >= 30);
    ButZoomIn->setEnabled(zoomable && fZoom <= 500);
}

void TZvPrw::UpdateNavigation() {
    const int32_t count = PageCount();
    const bool pages = fPageIdx > 0;
    for (QToolButton* button : {ButOnePage, ButWidth, ButTwoPage, ButPrint, ButSave}) button->setEnabled(pages);
    if (!pages) {
        for (QToolButton* button : {ButFirst, ButPrior, ButNext, ButLast, ButZoomOut, ButZoomIn})
            button->setEnabled(false);
        AlignEdPages->clear();
        return;
    }
    // With two pages side by side the end is reached once the right one is the last: of 5 pages,
    // at index 4 already.
    const bool last = fPageIdx >= count || (fVisualState == TZVVisualState::vsTwoPage && fPageIdx + 1 >= count);
    ButNext->setEnabled(!last);
    ButLast->setEnabled(!last);
    ButFirst->setEnabled(fPageIdx > 1);
    ButPrior->setEnabled(fPageIdx > 1);
    AlignEdPages->setText(QStringLiteral("%1 - %2").arg(fPageIdx).arg(count));
    UpdateZoomButtons();
}

void TZvPrw::GoTo(int32_t aPage) {
    if (fPageIdx == 0) return;
    // Callers may ask for a page beyond either end. The inner max keeps clamp's bounds in order
    // even if the count is 0.
    fPageIdx = std::clamp(aPage, 1, std::max(PageCount(), 1));
    Paper->update();
    UpdateNavigation();
}

void TZvPrw::FirstPage() { GoTo(1); }

void TZvPrw::PriorPage() {
    GoTo(fVisualState == TZVVisualState::vsTwoPage && fPageIdx > 2 ? fPageIdx - 2 : fPageIdx - 1);
}

void TZvPrw::NextPage() {
    // Steps by a pair while the right page is not the last: of 5 pages, 1 leads to 3 and 3 to 5,
    // which then stands alone on the left.
    GoTo(fVisualState == TZVVisualState::vsTwoPage && fPageIdx + 1 < PageCount() ? fPageIdx + 2 : fPageIdx + 1);
}

void TZvPrw::LastPage() {
    const int32_t count = PageCount();
    // Puts the last page on the right of the pair: index 4 of 5 pages.
    GoTo(fVisualState == TZVVisualState::vsTwoPage && count > 1 ? count - 1 : count);
}

void TZvPrw::PrintLabel() {
    if (!fZvLab || fPageIdx == 0) return;
    // Raised to the caller, before the user is asked for a printer.
    if (!fZvLab->HasPrinter()) throw EZvError(QString::fromLatin1(ZVNoPrinterMessage));
    int32_t index = fZvLab->Printer()->PrinterIndex();
    if (UIServices().SelectPrinter(index)) fZvLab->Print(index);
}

void TZvPrw::SavePage() {
    if (!fZvLab || fPageIdx == 0) return;
    int32_t filter = ZVPreviewBitmapFilter;
    const QString fileName = UIServices().SaveFile(ZVPreviewSaveExtension(filter), ZVPreviewSaveFilter(), filter);
    if (fileName.isEmpty()) return;
    // Fetched after the file dialog, so no pointer into the label's pages is held while it is
    // open.
    const TRecordedPage* page = fZvLab->GetPage(fPageIdx);
    if (!page) return;
    // The save may ask host code, which may build the pages anew.
    const TRecordedPage shown = *page;
    ZVSavePreviewPage(shown, fileName, filter);
}

void TZvPrw::DrawPage(QPainter& aPainter, const TRecordedPage& aPage, const QRect& aRect) {
    aPainter.fillRect(aRect, Qt::white);
    aPainter.save();
    {
        // The inner block ends the canvas before restore puts the painter's state back.
        TQPainterCanvas canvas(aPainter, *fMeasurer);
        // The target is given by its edges, right and bottom outside; QRect's right() and bottom()
        // would be one pixel short.
        aPage.List.ReplayStretched(
            canvas, aPage.Pixels,
            {aRect.left(), aRect.top(), aRect.left() + aRect.width(), aRect.top() + aRect.height()});
    }
    aPainter.restore();
}

void TZvPrw::PaintPaper(QPainter& aPainter, QSize aSize) {
    if (fCheckPaper || fVisualState == TZVVisualState::vsNone || !fZvLab || fPageIdx == 0) return;
    const int w = aSize.width(), h = aSize.height();
    aPainter.fillRect(QRect(0, 0, w, h), kPrwSilver);
    // Corners as the rectangles of the platform give them: the right and bottom edges outside.
    const auto box = [](int aLeft, int aTop, int aRight, int aBottom) {
        return QRect(aLeft, aTop, std::max(aRight - aLeft, 0), std::max(aBottom - aTop, 0));
    };
    if (fVisualState != TZVVisualState::vsTwoPage) {
        // The shadow lies 6 pixels right of and below the page, which covers all but a strip: at w
        // = 198 the page spans 6 to 186 and the shadow 12 to 192.
        aPainter.fillRect(box(12, 12, w - 6, h - 6), kPrwShadow);
        if (const TRecordedPage* page = fZvLab->GetPage(fPageIdx)) DrawPage(aPainter, *page, box(6, 6, w - 12, h - 12));
        return;
    }
    aPainter.fillRect(box(12, 12, w / 2 - 6, h - 6), kPrwShadow);
    aPainter.fillRect(box(w / 2 + 12, 12, w - 6, h - 6), kPrwShadow);
    // Filled before any page is drawn, so a last page standing on the left has a blank sheet
    // beside it.
    aPainter.fillRect(box(w / 2 + 6, 6, w - 12, h - 12), Qt::white);
    if (const TRecordedPage* page = fZvLab->GetPage(fPageIdx)) DrawPage(aPainter, *page, box(6, 6, w / 2 - 12, h - 12));
    if (fPageIdx < PageCount())
        if (const TRecordedPage* page = fZvLab->GetPage(fPageIdx + 1))
            DrawPage(aPainter, *page, box(w / 2 + 6, 6, w - 12, h - 12));
}

bool TZvPrw::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // The base class's answer is returned afterwards, so ScrollBox still handles its own resize.
    if (aWatched == ScrollBox && aEvent->type() == QEvent::Resize) KZVGuard([&] { Fit(); });
    return QDialog::eventFilter(aWatched, aEvent);
}

void TZvPrw::keyPressEvent(QKeyEvent* aEvent) {
    const auto press = [](QToolButton* aButton) {
        // Going through the buttons gives a key the same limits and the same guard as a click.
        if (aButton->isEnabled()) aButton->click();
    };
    switch (aEvent->key()) {
        case Qt::Key_PageUp: press(ButPrior); break;
        case Qt::Key_PageDown: press(ButNext); break;
        case Qt::Key_Home: press(ButFirst); break;
        case Qt::Key_End: press(ButLast); break;
        case Qt::Key_Plus: press(ButZoomIn); break;
        case Qt::Key_Minus: press(ButZoomOut); break;
        // Other keys go to QDialog, which closes on Escape; the return leaves the event as QDialog
        // marked it.
        default: QDialog::keyPressEvent(aEvent); return;
    }
    aEvent->accept();
}
