/*
 * Draws one page of characters into an image and turns mouse positions over it into character
 * codes, for a large preview and for insertion into the edit line. Drawing, hovering and clicking
 * all take their code from CodeAt, so the character seen in a cell is the one a click puts in.
 * IniEditor or IniInspector sets the mode and, through Prepare, the font, text and first map; one
 * of them has to run before the window is of use. After that a text change, typed or clicked,
 * passes through TextEdited, which forwards it in mode 2 only.
 */
#include "legacy-ui/zvedtext.h"

#include "component/kzv_control.h"
#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector.h"
#include "legacy-ui/zvtranslation.h"
#include "legacy/zvbaselab.h"
#include "legacy/zvdatatext.h"
#include "platform/exceptions.h"
#include "platform/font_mapping.h"

#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

constexpr TZVControlText kEdTextTexts[] = {
    {"", {"ZvEdText", "Editing text", "Editando texto"}},
    {"ButOK", {"ZvOK", "OK", "&Aceptar"}},
    {"ButCancel", {"ZvCancel", "Cancel", "&Cancelar"}},
};

constexpr QSize kEdTextClient{432, 274};
// The map divides evenly into cells: 400 / 16 columns and 175 / 7 rows both give 25 pixels. A size
// that leaves a remainder would put a strip beyond the last cell.
constexpr QSize kEdTextMap{400, 175};
constexpr QSize kEdTextPreview{44, 44};
// Pages run from 0 to 16, so the highest code offered is 16 * 112 + 111 = 1903, which fits a
// single UTF-16 unit.
constexpr int kEdTextLastPage = 16;
constexpr QRgb kEdTextGridColor = 0xFFC0C0C0;
constexpr QRgb kEdTextFrameColor = 0xFF808080;
constexpr QRgb kEdTextPreviewBack = 0xFFC0DCC0;

// aText centred in aCell.
void DrawCentred(QPainter& aPainter, const QRect& aCell, const QString& aText) {
    const QFontMetrics metrics = aPainter.fontMetrics();
    const int x = aCell.left() + aCell.width() / 2 - metrics.horizontalAdvance(aText) / 2;
    const int y = aCell.top() + aCell.height() / 2 - metrics.height() / 2;
    // drawText takes the baseline, not the top of the text, hence the ascent added to y.
    aPainter.drawText(QPoint(x, y + metrics.ascent()), aText);
}

}  // namespace

// Only a reference to the image is kept, so the image must outlive every paint, and a redraw of it
// shows after the next update or repaint of the box.
TZvEdTextBox::TZvEdTextBox(const QImage& aImage, QWidget* aParent) : QWidget(aParent), fImage(aImage) {
    // Qt no longer clears the background, so the image has to cover the whole box; the dialog
    // gives both the same size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held and the preview would not
    // follow the pointer.
    setMouseTracking(true);
}

void TZvEdTextBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, fImage);
}

void TZvEdTextBox::mouseMoveEvent(QMouseEvent* aEvent) {
    if (OnMouseMove) KZVGuard([&] { OnMouseMove(aEvent->position().toPoint()); });
}

void TZvEdTextBox::mousePressEvent(QMouseEvent* aEvent) {
    if (OnMouseDown) KZVGuard([&] { OnMouseDown(aEvent->position().toPoint()); });
}

// The boxes are created before the two images are constructed, because the images are declared
// later in the class. That works because a box only binds its reference here and reads the image
// when it paints.
TZvEdText::TZvEdText(QWidget* aParent)
    : QDialog(aParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint),
      EdText(KZVControl<QLineEdit>(this, "EdText", 8, 14, 350, 24)),
      PBSym(new TZvEdTextBox(fPreviewImage, this)),
      PaintBoxSym(new TZvEdTextBox(fMapImage, this)),
      SBar(KZVControl<QScrollBar>(this, "SBar", kEdTextClient.width() - 20, 52, 16, kEdTextMap.height())),
      PanBottom(KZVControl<QFrame>(this, "PanBottom", 0, kEdTextClient.height() - 42, kEdTextClient.width(), 42)),
      ButOK(KZVControl<QPushButton>(PanBottom, "ButOK", kEdTextClient.width() - 168, 8, 75, 25)),
      ButCancel(KZVControl<QPushButton>(PanBottom, "ButCancel", kEdTextClient.width() - 85, 8, 75, 25)),
      fMapImage(kEdTextMap, QImage::Format_RGB32),
      fPreviewImage(kEdTextPreview, QImage::Format_RGB32),
      fCellWidth(kEdTextMap.width() / kMapColumns),
      fCellHeight(kEdTextMap.height() / kMapRows) {
    setFixedSize(kEdTextClient);
    fMapImage.fill(palette().color(QPalette::Window));
    fPreviewImage.fill(palette().color(QPalette::Window));
    PBSym->setObjectName("PBSym");
    PBSym->setGeometry(376, 4, kEdTextPreview.width(), kEdTextPreview.height());
    PaintBoxSym->setObjectName("PaintBoxSym");
    PaintBoxSym->setGeometry(8, 52, kEdTextMap.width(), kEdTextMap.height());
    PaintBoxSym->setCursor(Qt::PointingHandCursor);
    SBar->setRange(0, kEdTextLastPage);
    SBar->setPageStep(1);
    ButOK->setDefault(true);
    setTabOrder(EdText, ButOK);
    setTabOrder(ButOK, ButCancel);
    connect(ButOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(SBar, &QScrollBar::valueChanged, this, [this] { KZVGuard([this] { DrawMap(); }); });
    // textChanged also fires for setText, so a character put in by a click is reported like a
    // typed one; textEdited would miss it.
    connect(EdText, &QLineEdit::textChanged, this, [this] { KZVGuard([this] { TextEdited(); }); });
    PaintBoxSym->OnMouseMove = [this](QPoint aAt) { Hover(aAt); };
    PaintBoxSym->OnMouseDown = [this](QPoint aAt) { InsertAt(aAt); };
}

std::vector<TZVControlText> TZvEdText::Texts() { return {std::begin(kEdTextTexts), std::end(kEdTextTexts)}; }

void TZvEdText::IniEditor(const QString& PropVal, const QString& FontName, TZVEditor* aEditor) {
    fMode = 1;
    Prepare(PropVal, FontName, aEditor);
}

// Each lookup gives null when the one before it failed, so the single test below covers a missing
// editor, a first element that is no such text, and an unknown property. The exception leaves
// before any member is changed.
void TZvEdText::IniInspector(const QByteArray& PropName, TZVCustomInspector& aInspector) {
    TZVEditor* editor = aInspector.Editor();
    TZVCustomLab* lab = editor ? editor->Zorvek() : nullptr;
    const auto* text = editor ? dynamic_cast<const TZVShadowDataText*>(editor->GetSelected(1)) : nullptr;
    const TZVElementClass* textClass = text ? lab->ElementClasses().Find(uint8_t(text->ElementType())) : nullptr;
    const TZVPropInfo* property = textClass ? ZVFindProperty(*textClass, QString::fromLatin1(PropName)) : nullptr;
    if (!property || property->Kind != TZVPropKind::pkString)
        throw Exception(QStringLiteral("The text editor needs a text element with the property %1.")
                            .arg(QString::fromLatin1(PropName)));
    fMode = 2;
    // A plain pointer that TextEdited uses later: the inspector must live for as long as the text
    // here can change.
    fInspector = &aInspector;
    fPropName = PropName;
    Prepare(property->Get(*text).toString(), QString::fromLatin1(text->FontName()), editor);
}

void TZvEdText::Prepare(const QString& aText, const QString& aFontName, TZVEditor* aEditor) {
    // Holds TextEdited back while the starting text is set, so that filling the window does not
    // write to the inspector.
    fInitialising = true;
    // Must be set before DrawMap below, which draws in this font, as Hover does later.
    fFontName = aFontName;
    EdText->setFont(MappedFont(aFontName, 13, QFont::Normal, false, false));
    EdText->setText(aText);
    EdText->setCursorPosition(int(aText.size()));
    const TZVTranslation translation(aEditor && aEditor->Zorvek() ? aEditor->Zorvek()->IniTranslate : QString());
    KZVSetCaptions(*this, translation.Captions(kEdTextTexts));
    DrawMap();
    fInitialising = false;
}

QString TZvEdText::Text() const { return EdText->text(); }

// Codes run along a row, then down, then on to the next page. Page 0, row 4, column 1 is 4 * 16 +
// 1 = 65, the letter A; page 2, row 3, column 5 is 224 + 48 + 5 = 277.
int TZvEdText::CodeAt(int aColumn, int aRow) const { return SBar->value() * kPageSize + aRow * kMapColumns + aColumn; }

void TZvEdText::DrawMap() {
    fMapImage.fill(palette().color(QPalette::Window));
    QPainter painter(&fMapImage);
    painter.setFont(MappedFont(fFontName, 16, QFont::Normal, false, false));
    painter.setPen(Qt::black);
    for (int r = 0; r < kMapRows; ++r)
        for (int c = 0; c < kMapColumns; ++c)
            DrawCentred(painter, QRect(c * fCellWidth, r * fCellHeight, fCellWidth, fCellHeight),
                        QString(QChar(char16_t(CodeAt(c, r)))));
    painter.setPen(QColor::fromRgb(kEdTextGridColor));
    // The grid starts at 1 because the frame drawn last takes the outer edges. Lines go over the
    // characters, so a wide glyph does not break them.
    for (int r = 1; r < kMapRows; ++r) painter.drawLine(0, r * fCellHeight, kEdTextMap.width() - 1, r * fCellHeight);
    for (int c = 1; c < kMapColumns; ++c) painter.drawLine(c * fCellWidth, 0, c * fCellWidth, kEdTextMap.height() - 1);
    painter.setPen(QColor::fromRgb(kEdTextFrameColor));
    // With a one-pixel pen drawRect reaches one pixel beyond its width and height, hence the 1
    // taken off to keep the right and bottom edges inside the image.
    painter.drawRect(0, 0, kEdTextMap.width() - 1, kEdTextMap.height() - 1);
    painter.end();
    PaintBoxSym->update();
}

void TZvEdText::Hover(QPoint aAt) {
    const QPoint cell(aAt.x() / fCellWidth, aAt.y() / fCellHeight);
    // Moves within one cell end here, so the preview is drawn once per cell entered. fHovering
    // keeps out a second call while the first is still painting.
    if (cell == fLastCell || fHovering) return;
    fHovering = true;
    fLastCell = cell;
    // The signs are tested on the point, not the cell, because division rounds towards zero: x =
    // -5 gives column 0. Such points arrive when a button is held and the pointer leaves the box.
    if (aAt.x() >= 0 && aAt.y() >= 0 && cell.x() < kMapColumns && cell.y() < kMapRows) {
        QPainter painter(&fPreviewImage);
        painter.setPen(QPen(QColor::fromRgb(kEdTextFrameColor), 2));
        painter.setBrush(QColor::fromRgb(kEdTextPreviewBack));
        // The rectangle of 42 pixels with its pen of 2 covers all 44 by 44 pixels, so the former
        // character is painted over without a fill.
        painter.drawRect(QRect(QPoint(1, 1), kEdTextPreview - QSize(2, 2)));
        painter.setFont(MappedFont(fFontName, 38, QFont::Normal, false, false));
        painter.setPen(Qt::black);
        DrawCentred(painter, fPreviewImage.rect(), QString(QChar(char16_t(CodeAt(cell.x(), cell.y())))));
        painter.end();
        PBSym->repaint();
    }
    fHovering = false;
}

// Builds the new text around the caret: "ab" with the caret at 1 and the cell of code 65 gives
// "aAb" with the caret at 2. A selection is not replaced.
void TZvEdText::InsertAt(QPoint aAt) {
    const int column = aAt.x() / fCellWidth;
    const int row = aAt.y() / fCellHeight;
    if (aAt.x() < 0 || aAt.y() < 0 || column >= kMapColumns || row >= kMapRows) return;
    const QString text = EdText->text();
    const int caret = EdText->cursorPosition();
    EdText->setText(text.left(caret) + QChar(char16_t(CodeAt(column, row))) + text.mid(caret));
    // setText moves the caret to the end, so it is put back behind the new character; otherwise
    // the next click would add at the end.
    EdText->setCursorPosition(caret + 1);
}

void TZvEdText::TextEdited() {
    if (fMode == 2 && !fInitialising && fInspector) fInspector->ChangeText(EdText->text());
}
