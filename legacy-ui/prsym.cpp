/*
 * Draws two pickers as images, a map of character codes and a grid of pictograms, and turns mouse
 * positions back into cells. Ini loads the symbol and opens the tab that fits its Number; after
 * that the page box, scroll bar and tab signals redraw, and a click writes to the symbol and
 * redraws. DrawCharacters and DrawPictograms both render into fPicture and copy it to fBackBuffer,
 * which both paint boxes are given. Hovering starts again from fPicture, so old marks vanish.
 * Since the tabs share these images, a tab change has to redraw.
 */
#include "legacy-ui/prsym.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_screen.h"
#include "legacy-ui/zvdialogs.h"
#include "legacy-ui/zvedtext.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvsymbol.h"
#include "platform/canvas_colors.h"
#include "platform/canvas_qpainter.h"
#include "platform/font_mapping.h"
#include "platform/text_measurer_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Each name after the first is the one its control gets in the constructor, so the two must be
// changed together.
constexpr TZVControlText kSymTexts[] = {
    {"", {"ZvSymbolPro", "Symbol Properties", "Propiedades Símbolo"}},
    {"PageCharacter", {"ZvCarac", "Character", "Caracter"}},
    {"PagePredefined", {"ZvPredefined", "Predefined", "Predefinido"}},
    {"ButOK", {"ZvOK", "OK", "&Aceptar"}},
    {"ButCancel", {"ZvCancel", "Cancel", "&Cancelar"}},
};
// The page label after its range of codes.
constexpr TZVDialogText kSymPage{"ZvPage", "PAGE", "PAGINA"};

constexpr QSize kCharBox{400, 367};
constexpr QSize kPictoBox{380, 367};
constexpr int kPictoCell = 80;
constexpr int kPictoGap = 10;
// The gap comes before the picture: cell k starts at 10 + 90 * k, and a box 380 wide holds four
// cells with 20 pixels over.
constexpr int kPictoStep = kPictoCell + kPictoGap;
constexpr QColor kSymSilver{0xC0, 0xC0, 0xC0};
constexpr QColor kSymGrey{0x80, 0x80, 0x80};

QString PageRange(int aPage) {
    return QStringLiteral("[%1-%2]   ").arg(aPage * TPropSym::kPageChars).arg(aPage * TPropSym::kPageChars + 240);
}

}  // namespace

// Members are initialised in the order the header declares them, so fSymPage has to stay declared
// after fRowsSym and fColsSym. With the present sizes a character cell is 25 by 24 pixels and a
// pictogram page is 4 rows of 4, or 16.
TPropSym::TPropSym(QWidget* aParent)
    : QDialog(aParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Notebook(KZVControl<QTabWidget>(this, "Notebook", 0, 0, 414, 400)),
      PageCharacter(KZVControl<QWidget>(nullptr, "PageCharacter")),
      PagePredefined(KZVControl<QWidget>(nullptr, "PagePredefined")),
      PaintBoxSym(new TZvEdTextBox(fBackBuffer, PageCharacter)),
      PaintBoxNum(new TZvEdTextBox(fBackBuffer, PagePredefined)),
      SBar(KZVControl<QScrollBar>(PagePredefined, "SBar", 3 + kPictoBox.width() + 2, 3, 16, kPictoBox.height())),
      LabPage(KZVControl<QLabel>(this, "LabPage", 4, 406, 180, 25)),
      SEPage(KZVControl<QSpinBox>(this, "SEPage", 188, 406, 60, 25)),
      ButOK(KZVControl<QPushButton>(this, "ButOK", 254, 406, 75, 25)),
      ButCancel(KZVControl<QPushButton>(this, "ButCancel", 334, 406, 75, 25)),
      fCharWidth(kCharBox.width() / kMapColumns),
      fCharHeight(kCharBox.height() / kMapRows),
      fRowsSym(kPictoBox.height() / kPictoStep),
      fColsSym(kPictoBox.width() / kPictoStep),
      fSymPage(fRowsSym * fColsSym) {
    setFixedSize(414, 438);
    // addTab gives the page, created without a parent, to Notebook, which then owns it.
    Notebook->addTab(PageCharacter, QString());
    Notebook->addTab(PagePredefined, QString());
    PaintBoxSym->setObjectName("PaintBoxSym");
    PaintBoxSym->setGeometry(3, 3, kCharBox.width(), kCharBox.height());
    PaintBoxSym->setCursor(Qt::PointingHandCursor);
    PaintBoxNum->setObjectName("PaintBoxNum");
    PaintBoxNum->setGeometry(3, 3, kPictoBox.width(), kPictoBox.height());
    PaintBoxNum->setCursor(Qt::PointingHandCursor);
    SBar->setPageStep(1);
    // The highest page, counted from 0. A full last page would otherwise add an empty one: 48
    // pictograms at 16 a page give 3 - 1 = 2.
    const int pages = kPictograms / fSymPage - (kPictograms % fSymPage == 0 ? 1 : 0);
    SBar->setRange(0, pages);
    SBar->setVisible(pages > 0);
    LabPage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SEPage->setRange(0, 5000);
    ButOK->setDefault(true);
    connect(ButOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    PaintBoxSym->OnMouseMove = [this](QPoint aAt) { HoverCharacter(aAt); };
    PaintBoxSym->OnMouseDown = [this](QPoint aAt) { ClickCharacter(aAt); };
    PaintBoxNum->OnMouseMove = [this](QPoint aAt) { HoverPictogram(aAt); };
    PaintBoxNum->OnMouseDown = [this](QPoint aAt) { ClickPictogram(aAt); };
    connect(SEPage, &QSpinBox::valueChanged, this, [this] { KZVGuard([this] { PageChanged(); }); });
    connect(SBar, &QScrollBar::valueChanged, this, [this] { KZVGuard([this] { DrawPictograms(); }); });
    connect(Notebook, &QTabWidget::currentChanged, this, [this] { KZVGuard([this] { TabChanged(); }); });
}

TPropSym::~TPropSym() = default;

void TPropSym::Ini(bool, TZVCustomEditor* Editor, TZVSymbol* Sym) {
    // Mutes PageChanged and TabChanged while the controls are set below. The scroll bar's handler
    // does not look at this flag.
    fIntro = true;
    fSymbol = Sym;
    fZVEditor = Editor;
    FillLanguage();
    const int page = int(std::min<uint32_t>(Sym->StartChar(), uint32_t(SEPage->maximum())));
    SEPage->setValue(page);
    // Called directly because the muted PageChanged did not do it, and after FillLanguage because
    // the label needs fPageText.
    ShowPageLabel();
    if (Sym->Number() != 0) {
        LabPage->hide();
        SEPage->hide();
        Notebook->setCurrentWidget(PagePredefined);
        // Numbers start at 1, so the last one of a page must not round up to the next: 16 gives 1
        // - 1 = 0, while 17 gives 1.
        SBar->setValue(Sym->Number() / fSymPage - (Sym->Number() % fSymPage == 0 ? 1 : 0));
        // The scroll bar redraws only when its value changes, so a symbol on the page already set
        // needs this call.
        DrawPictograms();
    } else {
        // On page 0, 'A' (65) gives row 4, column 1. A character outside the opened page leaves
        // fRow and fCol as they were, -1 in a new dialog, which DrawCharacters takes as no chosen
        // cell.
        const int offset = int(Sym->Character().unicode()) - page * kPageChars;
        if (offset >= 0 && offset < kPageChars) {
            fRow = offset / kMapColumns;
            fCol = offset % kMapColumns;
        }
        Notebook->setCurrentWidget(PageCharacter);
        DrawCharacters();
    }
    fIntro = false;
}

void TPropSym::FillLanguage() {
    const TZVTranslation translation(fSymbol ? fSymbol->Owner().IniTranslate : QString());
    KZVSetCaptions(*this, translation.Captions(kSymTexts));
    // Kept apart from the captions because ShowPageLabel puts the word behind a range that changes
    // with the page.
    fPageText = translation.Text(kSymPage);
}

std::vector<TZVControlText> TPropSym::Texts() {
    std::vector<TZVControlText> texts{std::begin(kSymTexts), std::end(kSymTexts)};
    texts.push_back({"LabPage", kSymPage});
    return texts;
}

void TPropSym::ShowPageLabel() { LabPage->setText(PageRange(SEPage->value()) + fPageText + QStringLiteral(": ")); }

// Page 1, row 2, column 3 gives 240 + 32 + 3 = 275. The cast keeps 16 bits, so codes wrap: on page
// 273 the first cell is 65520 and the one below it is 0.
uint16_t TPropSym::CodeAt(int aColumn, int aRow) const {
    return uint16_t(SEPage->value() * kPageChars + aRow * kMapColumns + aColumn);
}

void TPropSym::DrawCharacters() {
    fPicture = QImage(kCharBox, QImage::Format_RGB32);
    fPicture.fill(Qt::white);
    QPainter p(&fPicture);
    // The whole cells cover 400 by 360 pixels; the 7 rows of pixels left at the bottom belong to
    // no cell.
    const QRect map(0, 0, kMapColumns * fCharWidth, kMapRows * fCharHeight);
    // The chosen cell is marked on the page that holds the symbol's character.
    if (fSymbol && fSymbol->Number() == 0 && fCol >= 0 && CodeAt(fCol, fRow) == fSymbol->Character().unicode())
        p.fillRect(fCol * fCharWidth, fRow * fCharHeight, fCharWidth, fCharHeight,
                   CanvasQColor(ZVMarkColorOf(fZVEditor)));
    p.setFont(MappedFont(fSymbol ? QString::fromLatin1(fSymbol->FontName()) : QString(), 16, 400, false, false));
    p.setPen(Qt::black);
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapColumns; ++c)
            p.drawText(QRect(c * fCharWidth, r * fCharHeight, fCharWidth, fCharHeight), Qt::AlignCenter,
                       QString(QChar(CodeAt(c, r))));
    p.setPen(kSymSilver);
    for (int r = 1; r < kMapRows; ++r) p.drawLine(0, r * fCharHeight, map.right(), r * fCharHeight);
    for (int c = 1; c < kMapColumns; ++c) p.drawLine(c * fCharWidth, 0, c * fCharWidth, map.bottom());
    p.setPen(kSymGrey);
    p.setBrush(Qt::NoBrush);
    p.drawRect(map.adjusted(0, 0, -1, -1));
    p.end();
    // QImage copies share their pixels until one is painted on, so hover marks drawn on
    // fBackBuffer leave fPicture unmarked.
    fBackBuffer = fPicture;
    // Forgets the hovered cell, so the next mouse move marks it again even if the pointer has
    // stayed inside it.
    fOld = {-1, -1};
    PaintBoxSym->update();
}

void TPropSym::HoverCharacter(QPoint aAt) {
    // Division rounds towards zero, so -5 would land in cell 0; that is why the test below also
    // checks the signs of the raw position.
    const QPoint cell(aAt.x() / fCharWidth, aAt.y() / fCharHeight);
    if (cell == fOld || fDrawing || aAt.x() < 0 || aAt.y() < 0 || cell.x() >= kMapColumns || cell.y() >= kMapRows)
        return;
    fDrawing = true;
    fOld = cell;
    fBackBuffer = fPicture;
    // A magnifier of three by three cells, 75 by 72 pixels, centred on the hovered cell.
    QRect glass(cell.x() * fCharWidth - fCharWidth, cell.y() * fCharHeight - fCharHeight, 3 * fCharWidth,
                3 * fCharHeight);
    // Keeps the magnifier and its two-pixel frame inside the box: at the left edge -25 becomes 1,
    // in the last column 350 becomes 324.
    glass.moveLeft(std::clamp(glass.left(), 1, kCharBox.width() - glass.width() - 1));
    glass.moveTop(std::clamp(glass.top(), 1, kCharBox.height() - glass.height() - 1));
    QPainter p(&fBackBuffer);
    p.setPen(QPen(QColor(0xFF, 0, 0), 2));
    p.setBrush(Qt::white);
    p.drawRect(glass);
    p.setPen(Qt::black);
    p.setFont(MappedFont(QString::fromLatin1(fSymbol->FontName()), 48, 400, false, false));
    p.drawText(glass, Qt::AlignCenter, QString(QChar(CodeAt(cell.x(), cell.y()))));
    p.end();
    PaintBoxSym->update();
    fDrawing = false;
}

void TPropSym::ClickCharacter(QPoint aAt) {
    const int c = aAt.x() / fCharWidth, r = aAt.y() / fCharHeight;
    if (!fSymbol || aAt.x() < 0 || aAt.y() < 0 || c >= kMapColumns || r >= kMapRows) return;
    fSymbol->SetCharacter(QChar(CodeAt(c, r)));
    fCol = c;
    fRow = r;
    // Moves the mark to the new cell and wipes the magnifier until the mouse moves again.
    DrawCharacters();
}

void TPropSym::PageChanged() {
    // Ini draws by itself once all is set, and a page box emptied while typing keeps the last map.
    if (fIntro || SEPage->text().isEmpty()) return;
    ShowPageLabel();
    DrawCharacters();
}

// Scroll position 1, column 2, row 1 gives (1 + 4) * 4 + 2 = 22.
int TPropSym::PictogramAt(int aColumn, int aRow) const {
    return (aRow + SBar->value() * fRowsSym) * fColsSym + aColumn;
}

// The frame lies 2 pixels outside the picture, within the gap: column 1 spans 8 to 92 and column 2
// starts at 98.
QRect TPropSym::PictogramRect(int aColumn, int aRow) const {
    return QRect(kPictoGap + (aColumn - 1) * kPictoStep, kPictoGap + aRow * kPictoStep, kPictoCell, kPictoCell)
        .adjusted(-2, -2, 2, 2);
}

void TPropSym::DrawPictograms() {
    if (!fSymbol) return;
    fPicture = QImage(kPictoBox, QImage::Format_RGB32);
    fPicture.fill(Qt::white);
    QPainter p(&fPicture);
    TQtTextMeasurer measurer;
    int number = SBar->value() * fSymPage + 1;
    // These limits give the same 4 by 4 cells as fRowsSym and fColsSym, which the mouse handlers
    // use; if they differed, clicks would pick another pictogram than the one drawn.
    for (int r = 0; kPictoGap + r * kPictoStep < kPictoBox.height() && number <= kPictograms; ++r)
        for (int k = 0; (k + 1) * kPictoStep <= kPictoBox.width() && number <= kPictograms; ++k, ++number) {
            {
                // The canvas lives only in this block, so it is gone before the painter is used
                // directly again.
                TQPainterCanvas canvas(p, measurer);
                fSymbol->DrawSymbolNumber(canvas, kPictoGap + k * kPictoStep, kPictoGap + r * kPictoStep, kPictoCell,
                                          number, 0x000000, 0xFFFFFF, false, false);
            }
            // Drops any transform or clipping left on the painter, which would shift or cut the
            // frame and the next cells.
            p.resetTransform();
            p.setClipping(false);
            const bool current = number == fSymbol->Number();
            p.setPen(current ? QPen(CanvasQColor(ZVMarkColorOf(fZVEditor)), 2) : QPen(kSymSilver, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(PictogramRect(k + 1, r));
        }
    p.setPen(kSymGrey);
    p.drawRect(QRect(QPoint(0, 0), kPictoBox).adjusted(0, 0, -1, -1));
    p.end();
    fBackBuffer = fPicture;
    fOld = {-1, -1};
    PaintBoxNum->update();
}

void TPropSym::HoverPictogram(QPoint aAt) {
    // The gap counts as part of the cell to its right: x from 0 to 89 is column 1, and x = 100 is
    // column 2. The strip from 360 on gives column 5 and is refused.
    const QPoint cell(aAt.x() / kPictoStep + 1, aAt.y() / kPictoStep);
    if (cell == fOld || fDrawing || aAt.x() < 0 || aAt.y() < 0 || cell.x() > fColsSym || cell.y() >= fRowsSym ||
        PictogramAt(cell.x(), cell.y()) > kPictograms)
        return;
    fDrawing = true;
    fOld = cell;
    fBackBuffer = fPicture;
    QPainter p(&fBackBuffer);
    p.setPen(QPen(QColor(0xFF, 0, 0), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(PictogramRect(cell.x(), cell.y()));
    p.end();
    PaintBoxNum->update();
    fDrawing = false;
}

void TPropSym::ClickPictogram(QPoint aAt) {
    const int column = aAt.x() / kPictoStep + 1, row = aAt.y() / kPictoStep;
    if (!fSymbol || aAt.x() < 0 || aAt.y() < 0 || column > fColsSym || row >= fRowsSym) return;
    const int number = PictogramAt(column, row);
    // With 48 pictograms and 16 cells a page each page is full; this matters once the count leaves
    // empty cells on the last one.
    if (number > kPictograms) return;
    fSymbol->SetNumber(number);
    DrawPictograms();
}

// The paint boxes share one buffer, so without a redraw the tab just opened would show the other
// tab's picture. The page box and its label serve the character map only.
void TPropSym::TabChanged() {
    if (fIntro) return;
    fOld = {-1, -1};
    const bool characters = Notebook->currentWidget() == PageCharacter;
    LabPage->setVisible(characters);
    SEPage->setVisible(characters);
    if (characters)
        DrawCharacters();
    else
        DrawPictograms();
}
