/*
 * Supplies the screen's pixels per inch and turns cursor numbers into cursors. ZVCursor looks a
 * number up in the table of tool cursors, then in that of platform shapes, and falls back to the
 * arrow. Tool cursors are painted by DrawnCursor: either double arrows around the middle, or a
 * cross hair with a small glyph at its lower right.
 */
#include "legacy-ui/zvbaselab_screen.h"

#include "platform/font_mapping.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <cmath>

namespace {

// What a tool cursor shows beside its cross hair, or instead of it (arrows).
enum class TGlyph : uint8_t { Text, Rect, Ellipse, Triangle, Line, Bars, Grid, Clock, ArrowsH, ArrowsV, ArrowsAll };

// Links a cursor number to its picture; the row alone decides how DrawnCursor paints it and where
// the hot spot lies.
struct TCursorRow {
    int32_t Number;
    TGlyph Glyph;
    const char* Text;
};

// clang-format off
constexpr TCursorRow kCursors[] = {
    {ZVCursors::MoveLeft,   TGlyph::ArrowsH,   ""},
    {ZVCursors::MoveTop,    TGlyph::ArrowsV,   ""},
    {ZVCursors::Move,       TGlyph::ArrowsAll, ""},
    {ZVCursors::Text,       TGlyph::Text,      "T"},
    {ZVCursors::Rect,       TGlyph::Rect,      ""},
    {ZVCursors::Symbol,     TGlyph::Text,      "\u03A9"},
    {ZVCursors::Line,       TGlyph::Line,      ""},
    {ZVCursors::Paragraph,  TGlyph::Text,      "\u00B6"},
    {ZVCursors::BarCode,    TGlyph::Bars,      ""},
    {ZVCursors::AddText,    TGlyph::Text,      "T+"},
    {ZVCursors::Image,      TGlyph::Text,      "Im"},
    {ZVCursors::Table,      TGlyph::Grid,      ""},
    {ZVCursors::AskText,    TGlyph::Text,      "T?"},
    {ZVCursors::PolyText,   TGlyph::Text,      "TT"},
    {ZVCursors::RefLine,    TGlyph::Line,      ""},
    {ZVCursors::AlignX,     TGlyph::ArrowsH,   ""},
    {ZVCursors::AlignY,     TGlyph::ArrowsV,   ""},
    {ZVCursors::Layout,     TGlyph::Grid,      ""},
    {ZVCursors::Pdf417,     TGlyph::Text,      "417"},
    {ZVCursors::DataMatrix, TGlyph::Text,      "DM"},
    {ZVCursors::QRCode,     TGlyph::Text,      "QR"},
    {ZVCursors::Circle,     TGlyph::Ellipse,   ""},
    {ZVCursors::DateTime,   TGlyph::Clock,     ""},
    {ZVCursors::HEdit,      TGlyph::ArrowsH,   ""},
    {ZVCursors::VEdit,      TGlyph::ArrowsV,   ""},
    {ZVCursors::Triangle,   TGlyph::Triangle,  ""},
};

// These cursors use a shape Qt provides, so no pixmap is painted for them.
struct TPlatformCursor {
    int32_t Number;
    Qt::CursorShape Shape;
};

constexpr TPlatformCursor kPlatformCursors[] = {
    {ZVCursors::crDefault,   Qt::ArrowCursor},
    {ZVCursors::crSizeNESW,  Qt::SizeBDiagCursor},
    {ZVCursors::crSizeNS,    Qt::SizeVerCursor},
    {ZVCursors::crSizeNWSE,  Qt::SizeFDiagCursor},
    {ZVCursors::crSizeWE,    Qt::SizeHorCursor},
    {ZVCursors::crHSplit,    Qt::SplitHCursor},
    {ZVCursors::crVSplit,    Qt::SplitVCursor},
    {ZVCursors::crHandPoint, Qt::PointingHandCursor},
};
// clang-format on

constexpr int kSide = 32;
// Centre of the cross hair and also its hot spot; the arms of 7 pixels reach from 0 to 14.
constexpr QPoint kCrossHair{7, 7};
// Spans pixels 15 to 30, so it begins just past the arms and stays inside the 32 pixel pixmap.
const QRect kGlyphBox(15, 15, 16, 16);

// A line in black over a white halo, so that it shows on any colour.
void HaloLine(QPainter& aPainter, QPoint aFrom, QPoint aTo) {
    // The wide white line must come first: the black one then covers its middle and leaves a white
    // pixel on either side.
    aPainter.setPen(QPen(Qt::white, 3));
    aPainter.drawLine(aFrom, aTo);
    aPainter.setPen(QPen(Qt::black, 1));
    aPainter.drawLine(aFrom, aTo);
}

// A double arrow through aCentre along aAxis (1, 0) or (0, 1), or both.
void Arrows(QPainter& aPainter, QPoint aCentre, bool aAcross, bool aDown) {
    const auto arrow = [&](QPoint aDir) {
        // Swapping the coordinates gives the perpendicular for the two axes used here; a slanted
        // direction would need a sign change too.
        const QPoint side(aDir.y(), aDir.x());
        for (int sign : {-1, 1}) {
            // From centre (16, 16) to the right the tip is (26, 16) and its barbs end at (23, 19)
            // and (23, 13).
            const QPoint tip = aCentre + sign * 10 * aDir;
            HaloLine(aPainter, aCentre, tip);
            HaloLine(aPainter, tip, tip - sign * 3 * aDir + 3 * side);
            HaloLine(aPainter, tip, tip - sign * 3 * aDir - 3 * side);
        }
    };
    if (aAcross) arrow({1, 0});
    if (aDown) arrow({0, 1});
}

void DrawGlyph(QPainter& aPainter, const TCursorRow& aRow) {
    // Leaves 16 to 29 across and 18 to 27 down, so outlined shapes are wider than tall and their
    // pen stays within the pixmap. Text and the clock work from the full box instead.
    const QRect b = kGlyphBox.adjusted(1, 3, -1, -3);
    aPainter.setPen(QPen(Qt::black, 1));
    aPainter.setBrush(Qt::NoBrush);
    switch (aRow.Glyph) {
        case TGlyph::Text:
            aPainter.setFont(MappedFont(QStringLiteral("Arial"), 9, 700, false, false));
            aPainter.drawText(kGlyphBox, Qt::AlignCenter, QString::fromUtf8(aRow.Text));
            break;
        case TGlyph::Rect: aPainter.drawRect(b); break;
        case TGlyph::Ellipse: aPainter.drawEllipse(b); break;
        case TGlyph::Triangle:
            aPainter.drawPolygon(QPolygon({QPoint(b.center().x(), b.top()), b.bottomRight(), b.bottomLeft()}));
            break;
        case TGlyph::Line: aPainter.drawLine(b.bottomLeft(), b.topRight()); break;
        // Steps of 3 from 16 to 29 give five bars, at 16, 19, 22, 25 and 28.
        case TGlyph::Bars:
            for (int x = b.left(); x <= b.right(); x += 3) aPainter.drawLine(x, b.top(), x, b.bottom());
            break;
        case TGlyph::Grid:
            aPainter.drawRect(b);
            aPainter.drawLine(b.center().x(), b.top(), b.center().x(), b.bottom());
            aPainter.drawLine(b.left(), b.center().y(), b.right(), b.center().y());
            break;
        case TGlyph::Clock:
            aPainter.drawEllipse(kGlyphBox.adjusted(1, 1, -1, -1));
            aPainter.drawLine(kGlyphBox.center(), kGlyphBox.center() - QPoint(0, 5));
            aPainter.drawLine(kGlyphBox.center(), kGlyphBox.center() + QPoint(4, 0));
            break;
        // Arrow glyphs do not get here, as DrawnCursor returns before calling this method for
        // them.
        default: break;
    }
}

QCursor DrawnCursor(const TCursorRow& aRow) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QPoint centre(kSide / 2, kSide / 2);
    // The arrow kinds replace the cross hair, so their hot spot is the pixmap's middle, (16, 16),
    // instead of (7, 7).
    switch (aRow.Glyph) {
        case TGlyph::ArrowsH: Arrows(painter, centre, true, false); return QCursor(pixmap, centre.x(), centre.y());
        case TGlyph::ArrowsV: Arrows(painter, centre, false, true); return QCursor(pixmap, centre.x(), centre.y());
        case TGlyph::ArrowsAll: Arrows(painter, centre, true, true); return QCursor(pixmap, centre.x(), centre.y());
        default: break;
    }
    HaloLine(painter, kCrossHair - QPoint(7, 0), kCrossHair + QPoint(7, 0));
    HaloLine(painter, kCrossHair - QPoint(0, 7), kCrossHair + QPoint(0, 7));
    DrawGlyph(painter, aRow);
    return QCursor(pixmap, kCrossHair.x(), kCrossHair.y());
}

}  // namespace

// The screen is asked for only when the application object is a QGuiApplication. With no
// application, a console one or no primary screen, the struct's defaults of 96 are returned.
TZVScreenDPI ZVScreenDPI() {
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) return {};
    return {int32_t(std::lround(screen->logicalDotsPerInchX())), int32_t(std::lround(screen->logicalDotsPerInchY()))};
}

// A tool cursor is painted anew at each call, and its pixmap needs a running QGuiApplication.
// ZVCursors::Rank is in neither table and so gets the arrow.
QCursor ZVCursor(int32_t aNumber) {
    for (const TCursorRow& row : kCursors)
        if (row.Number == aNumber) return DrawnCursor(row);
    for (const TPlatformCursor& row : kPlatformCursors)
        if (row.Number == aNumber) return QCursor(row.Shape);
    return QCursor(Qt::ArrowCursor);
}
