/*
 * Draws a scaled sheet of labels and turns a press on it into the first label to print.
 * KZVSheetSketch converts the measures to pixels, and KZVDrawSheetSketch paints them into an
 * image. DrawSketch stores the geometry in fSketch and the picture in fBmp; the event filter
 * paints from the one and hit-tests against the other, so both must come from the same DrawSketch
 * call.
 */
#include "component/kzv_spinfloat.h"
#include "core/kzv_round.h"
#include "editing/kzv_dialogs.h"
#include "editing/kzv_labelling.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Beyond this a length lies far off any sketch; products with the counts stay within 64 bits.
constexpr int64_t kLabellingSketchLimit = int64_t{1} << 30;

// Negative lengths become 0, so a negative gap or margin draws as none.
int64_t LabellingPixels(double aValue) { return std::clamp<int64_t>(KZVRound(aValue), 0, kLabellingSketchLimit); }

// In order: the ground around the sheet, the labels skipped, and the labels from the first to
// print on.
const QColor kLabellingBox(0xA0, 0xA0, 0xA0);
const QColor kLabellingBefore(255, 255, 204);
const QColor kLabellingFrom(204, 255, 255);

}  // namespace

// Fits the paper into the area less 4 pixels on each side, keeping its proportions. Paper of 100 x
// 200 in an area of 208 x 108 has 200 x 100 to use: the height becomes 100, the width 100 * 100 /
// 200 = 50, and the sheet starts at x = 150 / 2 + 4 = 79, y = 4.
TKZVSheetSketch KZVSheetSketch(int aWidth, int aHeight, double aPaperWidth, double aPaperHeight, double aLabelWidth,
                               double aLabelHeight, double aMarginLeft, double aMarginTop, double aGapX, double aGapY,
                               int32_t aRows, int32_t aColumns) {
    TKZVSheetSketch s;
    // The negated tests refuse NaN as well as zero and negative sizes, which are divisors below.
    if (!(aPaperWidth > 0) || !(aPaperHeight > 0)) return s;
    const int64_t avWidth = std::max(aWidth - 8, 0);
    const int64_t avHeight = std::max(aHeight - 8, 0);
    // With no height left the quotient is infinite or NaN; both branches then give a sheet of zero
    // size, which the drawing skips.
    if (double(avWidth) / double(avHeight) >= aPaperWidth / aPaperHeight) {
        s.PaperHeight = avHeight;
        s.PaperWidth = LabellingPixels(aPaperWidth * double(avHeight) / aPaperHeight);
    } else {
        s.PaperWidth = avWidth;
        s.PaperHeight = LabellingPixels(aPaperHeight * double(avWidth) / aPaperWidth);
    }
    s.PaperX = (avWidth - s.PaperWidth) / 2 + 4;
    s.PaperY = (avHeight - s.PaperHeight) / 2 + 4;
    // Scaling from the rounded paper size keeps the labels in proportion to the sheet as drawn.
    const double scaleX = double(s.PaperWidth) / aPaperWidth;
    const double scaleY = double(s.PaperHeight) / aPaperHeight;
    s.LabelWidth = LabellingPixels(aLabelWidth * scaleX);
    s.LabelHeight = LabellingPixels(aLabelHeight * scaleY);
    s.LabelX = s.PaperX + LabellingPixels(aMarginLeft * scaleX);
    s.LabelY = s.PaperY + LabellingPixels(aMarginTop * scaleY);
    // Label and gap are rounded separately and then added, so the cells are evenly spaced: 10.4
    // and 1.4 pixels give a step of 11 throughout.
    s.StepX = s.LabelWidth + LabellingPixels(aGapX * scaleX);
    s.StepY = s.LabelHeight + LabellingPixels(aGapY * scaleY);
    s.Rows = std::max(aRows, 0);
    s.Columns = std::max(aColumns, 0);
    return s;
}

void KZVDrawSheetSketch(QImage& aImage, const TKZVSheetSketch& aSheet, int32_t aFirstRow, int32_t aFirstCol) {
    QPainter painter(&aImage);
    painter.fillRect(aImage.rect(), kLabellingBox);
    if (aSheet.PaperWidth <= 0 || aSheet.PaperHeight <= 0) return;
    painter.fillRect(QRect(int(aSheet.PaperX), int(aSheet.PaperY), int(aSheet.PaperWidth), int(aSheet.PaperHeight)),
                     Qt::white);
    QPen pen(Qt::black, 1);
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const int64_t right = aSheet.PaperX + aSheet.PaperWidth;
    const int64_t bottom = aSheet.PaperY + aSheet.PaperHeight;
    // Cells on one pixel: only the last of them shows.
    const int32_t firstRow = aSheet.StepY > 0 ? 0 : aSheet.Rows - 1;
    const int32_t firstCol = aSheet.StepX > 0 ? 0 : aSheet.Columns - 1;
    // A first row or column beyond the sheet means that no label is marked as printed.
    const bool printsAny = aFirstRow <= aSheet.Rows && aFirstCol <= aSheet.Columns;
    // Without rows firstRow is -1; it is raised to 0 and the loop does not run.
    for (int32_t r = std::max(firstRow, 0); r < aSheet.Rows; ++r) {
        const int64_t y = aSheet.LabelY + r * aSheet.StepY;
        // With a step of at least one pixel, leaving at the paper's edge bounds the loop by the
        // sheet's pixels, however large the count.
        if (y >= bottom) break;
        for (int32_t c = std::max(firstCol, 0); c < aSheet.Columns; ++c) {
            const int64_t x = aSheet.LabelX + c * aSheet.StepX;
            if (x >= right) break;
            // Labels print row by row. With first row 2 and first column 3, row index 0 and
            // columns 0 and 1 of row index 1 are skipped; all cells after them print.
            const bool printed = printsAny && (r > aFirstRow - 1 || (r == aFirstRow - 1 && c >= aFirstCol - 1));
            painter.setBrush(printed ? kLabellingFrom : kLabellingBefore);
            // The outline reaches one pixel beyond the given size, so labels without a gap share
            // their border line.
            painter.drawRect(QRect(int(x), int(y), int(aSheet.LabelWidth), int(aSheet.LabelHeight)));
        }
    }
}

void TfLabelling::DrawSketch() {
    fSketch =
        KZVSheetSketch(paintLab->width(), paintLab->height(), sePaperWidth->Value(), sePaperHeight->Value(),
                       seWidth->Value(), seHeight->Value(), seMargLeft->Value(), seMargTop->Value(), seGapX->Value(),
                       seGapY->Value(), int32_t(KZVWholeValue(*seRows)), int32_t(KZVWholeValue(*seColumns)));
    KZVDrawSheetSketch(fBmp, fSketch, int32_t(KZVWholeValue(*edFirstRow)), int32_t(KZVWholeValue(*edFirstCol)));
    paintLab->update();
}

// The labels with the gaps after them, bounds included.
bool TfLabelling::InLabelArea(QPoint aAt) const {
    const TKZVSheetSketch& s = fSketch;
    return aAt.x() >= s.LabelX && aAt.x() <= s.LabelX + s.Columns * s.StepX && aAt.y() >= s.LabelY &&
           aAt.y() <= s.LabelY + s.Rows * s.StepY;
}

// A press picks the label under it, or the one whose gap it is, as the first to print.
void TfLabelling::SketchPress(QPoint aAt) {
    const TKZVSheetSketch& s = fSketch;
    // A step below 1 would divide by zero here, and no single label could be picked.
    if (s.StepX < 1 || s.StepY < 1 || !InLabelArea(aAt)) return;
    // With LabelX 20 and StepX 30, a press at x = 75 gives 55 / 30 = 1, so column 2.
    edFirstCol->SetAsInteger((aAt.x() - s.LabelX) / s.StepX + 1);
    edFirstRow->SetAsInteger((aAt.y() - s.LabelY) / s.StepY + 1);
}

bool TfLabelling::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == paintLab) {
        switch (aEvent->type()) {
            case QEvent::Paint: {
                QPainter painter(paintLab);
                painter.drawImage(0, 0, fBmp);
                // The image is all that the widget shows, so its own painting is skipped.
                return true;
            }
            case QEvent::MouseMove:
                paintLab->setCursor(InLabelArea(static_cast<QMouseEvent*>(aEvent)->position().toPoint())
                                        ? Qt::PointingHandCursor
                                        : Qt::ArrowCursor);
                break;
            case QEvent::MouseButtonPress:
                SketchPress(static_cast<QMouseEvent*>(aEvent)->position().toPoint());
                return true;
            default: break;
        }
    } else if (aWatched == sgFields && aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && sgFields->currentRow() >= 0) {
            sgFields->editItem(sgFields->item(sgFields->currentRow(), 1));
            // Taking the key here keeps Enter from going on to the dialog, where it can press a
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(aWatched, aEvent);
}
