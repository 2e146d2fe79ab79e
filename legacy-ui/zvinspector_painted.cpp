/*
 * Paints the inspector's rows and turns each row's value into a glyph, a text or both, as the
 * Paint column of the row-kind table says. paintEvent sets up the client area and calls PaintRow
 * for the rows in view; PaintRow draws the name, lets PaintGlyph draw the glyph and return the
 * space left, and puts ValueText there. The switches in GlyphOf and ValueText both cover every
 * paint kind, so a new kind has to be added to each. Positions are in client coordinates, counted
 * from the top visible row.
 */
#include "legacy-ui/zvinspector_painted.h"

#include "component/kzv_dialog_kit.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvedtext.h"
#include "legacy-ui/zvinspector_kinds.h"
#include "legacy-ui/zvpicker.h"
#include "legacy/zvsymbol.h"
#include "platform/canvas_colors.h"
#include "platform/canvas_qpainter.h"
#include "platform/text_measurer_qt.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

using enum TZVRowPaint;

// Side of the square glyphs in pixels. A one-pixel pen makes drawRect cover one pixel more than
// the width it is given, hence the kGlyphSize - 1 in the frames below.
constexpr int kGlyphSize = 13;
constexpr QRgb kGlyphFrame = 0xFF808080;
constexpr QRgb kRowLine = 0xFFC0C0C0;

QPixmap CheckBoxGlyph(bool aChecked) {
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    painter.setPen(QColor::fromRgb(kGlyphFrame));
    painter.drawRect(0, 0, kGlyphSize - 1, kGlyphSize - 1);
    if (aChecked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(QPolygon{QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)});
    }
    return glyph;
}

QPixmap TableGlyph() {
    QPixmap glyph(kGlyphSize, kGlyphSize);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    // The grey band is the header row. It goes first so that the black lines cover its edges:
    // horizontals at 0, 4, 8 and 12 leave three rows of three pixels each.
    painter.fillRect(0, 0, kGlyphSize, 4, QColor::fromRgb(kRowLine));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, kGlyphSize - 1, kGlyphSize - 1);
    for (int y : {4, 8}) painter.drawLine(0, y, kGlyphSize - 1, y);
    painter.drawLine(6, 0, 6, kGlyphSize - 1);
    return glyph;
}

// No anchor: an empty cell, crossed.
QPixmap NoAlignGlyph() {
    // One pixel smaller than the other glyphs: 12 pixels, with the frame on 0 to 11 and one
    // diagonal from 2,2 to 9,9.
    QPixmap glyph(kGlyphSize - 1, kGlyphSize - 1);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    painter.setPen(QColor::fromRgb(kGlyphFrame));
    painter.drawRect(0, 0, kGlyphSize - 2, kGlyphSize - 2);
    painter.drawLine(2, 2, kGlyphSize - 4, kGlyphSize - 4);
    return glyph;
}

QPixmap PictogramGlyph(const TZVSymbol& aSymbol) {
    QImage glyph(kGlyphSize, kGlyphSize, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    TQtTextMeasurer measurer;
    TQPainterCanvas canvas(painter, measurer);
    aSymbol.DrawSymbolNumber(canvas, 0, 0, kGlyphSize, aSymbol.Number(), 0, 0xFFFFFF, false, false);
    return QPixmap::fromImage(glyph);
}

// The glyph a row shows before its text; null when none.
QPixmap GlyphOf(const TZvProp& aRow, const TZVElement* aFirst) {
    const int value = aRow.Valor.toInt();
    switch (ZVRowKind(aRow.Kind).Paint) {
        case ptCheckBox: return CheckBoxGlyph(aRow.Valor.toBool());
        case ptTable: return TableGlyph();
        // The remainder by 3 is the column, and the quotient picks the row through the small
        // array, which reorders bottom, top, centre into top, centre, bottom. Value 5 gives column
        // 2 and 5 / 3 = 1, so row 0: right, top.
        case ptTextAnchor:
            // TTextAlign: left, centre, right by bottom, top, centre.
            return ZVTextAnchorPicture(value % 3, std::array{2, 0, 1}[size_t(value / 3 % 3)], true);
        // Four values to a group: 6 splits into 6 % 4 = 2 and 6 / 4 = 1. The remainders keep both
        // arguments in range for larger values.
        case ptJustification: return ZVParagraphPicture(value % 4, value / 4 % 3, true);
        case ptElementAnchor:
            // Anchors count from 1 to 9 over a three by three grid, so 6 becomes row 5 / 3 = 1 and
            // column 5 % 3 = 2. Zero and values outside the grid get the crossed cell.
            if (value < 1 || value > 9) return NoAlignGlyph();
            return ZVElementAnchorPicture((value - 1) / 3, (value - 1) % 3, true);
        case ptPictogram:
            // The pictogram is drawn from the element itself, not from the row's value. With no
            // selected element, another class or a number of zero or less, the row shows its text
            // alone.
            if (const auto* symbol = dynamic_cast<const TZVSymbol*>(aFirst); symbol && symbol->Number() > 0)
                return PictogramGlyph(*symbol);
            return {};
        case ptText:
        case ptFloat:
        case ptEnumName:
        case ptSwatch: return {};
    }
    return {};
}

Qt::Alignment AlignmentOf(TAlignment aValue) {
    switch (aValue) {
        case TAlignment::taRightJustify: return Qt::AlignRight;
        case TAlignment::taCenter: return Qt::AlignHCenter;
        case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft;
}

}  // namespace

TZVInspector::TZVInspector(QWidget* aParent, TZVTimers* aTimers) : TZVCustomInspector(aParent, aTimers) {
    setObjectName("Inspector");
}

// The value argument goes unused: the window is set up from the property name and this inspector
// before it is shown.
void TZVInspector::EditUnicodeText(const QByteArray& aPropName, const QString&) {
    TZvEdText window;
    window.IniInspector(aPropName, *this);
    KZVShowModal(window);
}

QRect TZVInspector::GlyphRect(int aVIndex) const {
    const QRect cell = GetVisibleItemRect(aVIndex, true);
    // Centres the glyph vertically: a row 21 pixels high leaves (21 - 13) / 2 = 4 above it. The 2
    // pixels on the left match the margin PaintGlyph takes off the cell.
    return {cell.left() + 2, cell.top() + (cell.height() - kGlyphSize) / 2, kGlyphSize, kGlyphSize};
}

QString TZVInspector::ValueText(const TZvProp& aRow) const {
    switch (ZVRowKind(aRow.Kind).Paint) {
        case ptCheckBox:
        case ptTable: return {};
        case ptSwatch:
            // The mask keeps the low 32 bits, so a negative value prints as eight digits instead
            // of sixteen: -1 gives $FFFFFFFF, and 255 gives $000000FF.
            return QStringLiteral("$%1").arg(aRow.Valor.toLongLong() & 0xFFFFFFFF, 8, 16, QLatin1Char('0')).toUpper();
        // Going through float and seven digits hides the tail of a double. Large numbers turn to
        // exponent form: 12345678 shows as 1.234568e+07.
        case ptFloat: return QString::number(aRow.Valor.toFloat(), 'g', 7);
        case ptEnumName:
        case ptTextAnchor:
        case ptElementAnchor:
        // These kinds need TypeInfo to be set. An ordinal without a name gives an empty text.
        case ptJustification: return aRow.TypeInfo->EnumNames.value(aRow.Valor.toInt());
        case ptText:
        case ptPictogram: break;
    }
    return aRow.Valor.toString();
}

void TZVInspector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (BorderStyle() == TZVBorderStyle::bsSingle) qDrawShadePanel(&painter, rect(), palette(), true, 2);
    const QRect client = ClientRect();
    painter.fillRect(client, palette().base());
    // The clip is set before the translation because client is still in widget coordinates here;
    // from the translation on, 0,0 is the corner of the client area.
    painter.setClipRect(client);
    painter.translate(client.topLeft());
    // Goes one row beyond RowsPerPage() so that a row cut off at the bottom is drawn too; the clip
    // keeps it inside the frame.
    for (int v = 0; v <= RowsPerPage() && TopRow() + v < int(Props().size()); ++v) PaintRow(painter, v);
    // Drawn after the rows, so that the highlight of the active name cannot cover the split line.
    painter.setPen(QColor::fromRgb(kGlyphFrame));
    painter.drawLine(SplitPos(), 0, SplitPos(), client.height() - 1);
}

void TZVInspector::PaintRow(QPainter& aPainter, int aVIndex) {
    // aVIndex counts from the top visible row and must lead to an existing property; the loop in
    // paintEvent sees to that.
    const TZvProp& row = Props()[size_t(TopRow() + aVIndex)];
    const QRect name = GetVisibleItemRect(aVIndex, false);
    const bool active = TopRow() + aVIndex == ActiveRow();
    if (active) aPainter.fillRect(name, palette().highlight());
    aPainter.setPen(active ? palette().color(QPalette::HighlightedText) : CanvasQColor(NamesColor()));
    aPainter.drawText(name.adjusted(4, 0, -2, 0), int(AlignmentOf(NamesAlign) | Qt::AlignVCenter),
                      QString::fromLatin1(row.Name));
    // The glyph comes before the text because it decides where the text starts. It may also change
    // the pen, so the value's colour is set after it.
    const QRect room = PaintGlyph(aPainter, row, aVIndex);
    aPainter.setPen(CanvasQColor(ValuesColor()));
    aPainter.drawText(room, int(Qt::AlignLeft | Qt::AlignVCenter), ValueText(row));
    aPainter.setPen(QColor::fromRgb(kRowLine));
    aPainter.drawLine(0, name.bottom(), ClientRect().width() - 1, name.bottom());
}

QRect TZVInspector::PaintGlyph(QPainter& aPainter, const TZvProp& aRow, int aVIndex) {
    const QRect cell = GetVisibleItemRect(aVIndex, true).adjusted(2, 0, 0, 0);
    // A swatch is filled straight onto the row with the row's own colour, so it has no pixmap in
    // GlyphOf.
    if (ZVRowKind(aRow.Kind).Paint == ptSwatch) {
        const QRect swatch = GlyphRect(aVIndex);
        aPainter.fillRect(swatch, CanvasQColor(TCanvasColor(aRow.Valor.toLongLong())));
        aPainter.setPen(Qt::black);
        aPainter.drawRect(swatch.adjusted(0, 0, -1, -1));
        // The text moves past the 13 pixels of the glyph and a gap of 4.
        return cell.adjusted(kGlyphSize + 4, 0, 0, 0);
    }
    // Without an editor there is no selected element, and GlyphOf accepts null.
    const QPixmap glyph = GlyphOf(aRow, Editor() ? Editor()->GetSelected(1) : nullptr);
    if (glyph.isNull()) return cell;
    aPainter.drawPixmap(GlyphRect(aVIndex).topLeft(), glyph);
    return cell.adjusted(kGlyphSize + 4, 0, 0, 0);
}
