/*
 * Draws the legend picture and the tree's branch column. DrawLegend repaints the whole of fBackBmp
 * in memory, with the measure line that matches fCurrentVal in red; the dialog copies that image
 * to the screen when PBSizes is painted. TZVDefsTree replaces the standard branch drawing and
 * keeps no state of its own.
 */
#include "legacy-ui/zorvekdefs.h"
#include "platform/canvas_colors.h"

#include <QPainter>
#include <QScopedValueRollback>

namespace {

constexpr TCanvasColor kLegendGrey = 0x808080;
constexpr TCanvasColor kLegendRed = 0x0000FF;
constexpr TCanvasColor kLegendLabel = 0xC7E2E2;

// A measure line of the legend: its row's picture number, its ends and its
// letter on white or on the label colour.
struct TLegendLine {
    int Number;
    QPoint From;
    QPoint To;
    char Letter;
    QPoint LetterAt;
    bool OnLabel;
};

// Numbers 4 to 11 are field numbers. 8, the DiHor field, is the vertical gap E between label rows,
// and 9, DiVer, is the horizontal gap F, so the field names do not give the direction.
constexpr TLegendLine kLegendLines[] = {
    {4, {1, 199}, {249, 199}, 'A', {115, 193}, false}, {5, {225, 1}, {225, 219}, 'B', {222, 99}, false},
    {6, {20, 76}, {89, 76}, 'C', {47, 70}, true},      {7, {74, 20}, {74, 89}, 'D', {72, 42}, true},
    {8, {165, 90}, {165, 110}, 'E', {163, 93}, false}, {9, {90, 142}, {130, 142}, 'F', {106, 136}, false},
    {10, {1, 30}, {20, 30}, 'G', {7, 24}, false},      {11, {36, 1}, {36, 20}, 'H', {34, 3}, false},
};

// Each label is 70 wide and high, which fixes the gaps: from 20 + 70 = 90 to 130 runs line F, and
// from 90 to 110 line E. Move a label and its lines together.
constexpr QPoint kLegendLabels[] = {{20, 20}, {130, 20}, {130, 110}, {20, 110}};

}  // namespace

void TFLabelDefs::DrawLegend() {
    if (fDrawingMarkers) return;
    const QScopedValueRollback drawing(fDrawingMarkers, true);
    QPainter p(&fBackBmp);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The outline reaches one pixel past the given size, so 249 by 219 just fits the 250 by 220
    // image; the fill wipes the former drawing.
    p.drawRect(fBackBmp.rect().adjusted(0, 0, -1, -1));
    p.setPen(CanvasQColor(kLegendGrey));
    p.setBrush(CanvasQColor(kLegendLabel));
    for (const QPoint& at : kLegendLabels) p.drawRect(QRect(at, QSize(70, 70)));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    for (const TLegendLine& line : kLegendLines) {
        // The pictures of a root and of the paper, columns and rows match no line, and then
        // nothing is red.
        const bool selected = line.Number == fCurrentVal;
        p.setPen(QPen(CanvasQColor(selected ? kLegendRed : kLegendGrey), selected ? 2 : 1));
        p.drawLine(line.From, line.To);
        font.setBold(selected);
        p.setFont(font);
        const QString letter(QChar::fromLatin1(line.Letter));
        const QRect box = p.fontMetrics().boundingRect(letter).translated(line.LetterAt);
        const QRect cell(line.LetterAt, QSize(box.width() + 2, p.fontMetrics().height()));
        p.fillRect(cell, line.OnLabel ? CanvasQColor(kLegendLabel) : QColor(Qt::white));
        p.setPen(selected ? CanvasQColor(kLegendRed) : QColor(Qt::black));
        p.drawText(cell, Qt::AlignCenter, letter);
    }
}

TZVDefsTree::TZVDefsTree(QWidget* aParent) : QTreeWidget(aParent) {}

// The tree lines in grey and, for a node with rows, a round button with a
// minus, or a plus while it is closed.
void TZVDefsTree::drawBranches(QPainter* aPainter, const QRect& aRect, const QModelIndex& aIndex) const {
    const int indent = indentation();
    const int midY = aRect.center().y();
    // The node's own branch cell is the last indent before its text: with an indent of 25 and a
    // right edge of 49, column is 25 and midX 37.
    const int column = aRect.right() + 1 - indent;
    const int midX = column + indent / 2;
    aPainter->save();
    aPainter->setPen(CanvasQColor(kLegendGrey));
    const bool next = aIndex.sibling(aIndex.row() + 1, 0).isValid();
    aPainter->drawLine(midX, aRect.top(), midX, next ? aRect.bottom() : midY);
    aPainter->drawLine(midX, midY, aRect.right(), midY);
    int x = column - indent;
    // An ancestor with a later sibling needs its line to pass through this row, one indent further
    // left per level.
    for (QModelIndex up = aIndex.parent(); up.isValid(); up = up.parent(), x -= indent)
        if (up.sibling(up.row() + 1, 0).isValid())
            aPainter->drawLine(x + indent / 2, aRect.top(), x + indent / 2, aRect.bottom());
    if (model()->hasChildren(aIndex)) {
        aPainter->setBrush(palette().base());
        aPainter->drawEllipse(QPoint(midX, midY), ButtonSize, ButtonSize);
        aPainter->setPen(Qt::black);
        aPainter->drawLine(midX - ButtonSize + 2, midY, midX + ButtonSize - 2, midY);
        if (!isExpanded(aIndex)) aPainter->drawLine(midX, midY - ButtonSize + 2, midX, midY + ButtonSize - 2);
    }
    aPainter->restore();
}
