/*
 * Draws a fixed grey outline with four dimensions around it, styled by one dimension style, into
 * an image. KZVDrawDimSample makes a TDimStlsSample for a single call of Draw, which clears the
 * image, works out the distances from the style and places extension lines, heads, dimension lines
 * and texts. Two scales are in use: the style's lengths become pixels through kDimStlsPerMM, while
 * the values written on the dimensions come from outline pixels through kDimStlsMMPerPixel. The
 * texts go through KZVDimSampleText, which can also be called by itself.
 */
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_round.h"
#include "core/kzv_utils_draw2d.h"
#include "editing/kzv_dimstyles.h"
#include "platform/format.h"

#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double kDimStlsPerMM = 8;  // pixels a millimetre of the style's lengths
// Turns outline pixels into the value shown: the top edge, 260 pixels long, reads 260 * 0.27 =
// 70.2. It has no effect on what is drawn to the style's lengths.
constexpr double kDimStlsMMPerPixel = 0.27;

// The outline of the sample object.
constexpr std::array<QPointF, 6> kDimStlsOutline{
    {{140, 170}, {400, 170}, {400, 220}, {580, 260}, {580, 400}, {140, 400}}};

// Dash patterns in pixels; the pen counts dashes in pen widths.
QVector<qreal> DimStlsDashes(TKZLineType aType, double aWidth) {
    using enum TKZLineType;
    QVector<qreal> pixels;
    switch (aType) {
        // The empty pattern tells DimStlsPen to make a solid pen.
        case iiSolid: return {};
        case ii0505: pixels = {0.5, 0.5}; break;
        case ii11: pixels = {1, 1}; break;
        case ii21: pixels = {2, 1}; break;
        case ii12: pixels = {1, 2}; break;
        case ii22: pixels = {2, 2}; break;
        case ii31: pixels = {3, 1}; break;
        case ii33: pixels = {3, 3}; break;
        case ii41: pixels = {4, 1}; break;
        case ii42: pixels = {4, 2}; break;
        case ii44: pixels = {4, 4}; break;
        case ii411: pixels = {4, 1, 1, 1}; break;
    }
    // A pen 2 pixels wide turns {4, 2} into {2, 1}, which Qt multiplies by the width again, so the
    // dashes keep their pixel length at each width.
    for (qreal& length : pixels) length /= aWidth;
    return pixels;
}

QPen DimStlsPen(TAlphaColor aColor, double aWidth, TKZLineType aType = TKZLineType::iiSolid) {
    QPen pen(QColor::fromRgba(aColor), aWidth);
    const QVector<qreal> dashes = DimStlsDashes(aType, aWidth);
    if (dashes.isEmpty()) {
        pen.setCapStyle(Qt::SquareCap);
    } else {
        // A square cap would lengthen each dash by half the pen width at both ends: with {1, 1}
        // and a pen 2 pixels wide the gaps would close.
        pen.setCapStyle(Qt::FlatCap);
        pen.setDashPattern(dashes);
    }
    return pen;
}

// The point aP moved by aDistance off the slanted edge, on the outer side, in whole pixels.
QPointF DimStlsOffset(QPointF aP, double aDistance) {
    // The edge runs by (180, 40) and is about 184.4 long, so the outward direction is about (0.22,
    // -0.98), up and to the right. A distance of 80 moves (400, 220) to (417, 142).
    const QPointF d = kDimStlsOutline[3] - kDimStlsOutline[2];
    const double length = std::hypot(d.x(), d.y());
    return {double(KZVRound(aP.x() + aDistance * d.y() / length)),
            double(KZVRound(aP.y() - aDistance * d.x() / length))};
}

// The painter stays open on the image as long as the object lives, and the style is held by
// reference, so both must outlive it.
class TDimStlsSample {
public:
    TDimStlsSample(QImage& aImage, const TKZVDimStyle& aStyle) : fPainter(&aImage), s(aStyle) {
        fPainter.setRenderHint(QPainter::Antialiasing);
        fPainter.setRenderHint(QPainter::TextAntialiasing);
        fFont.setFamily(s.FontName());
        // A text height of 3 gives 3 * 8 * 0.65 = 15.6 points, which the image's own resolution
        // turns into pixels. The lower bound is there because Qt refuses a point size of zero or
        // less.
        fFont.setPointSizeF(std::max(0.1, s.FontHeight() * kDimStlsPerMM * 0.65));
        fFont.setBold(s.Bold());
        fFont.setItalic(s.Italic());
        fPainter.setFont(fFont);
    }

    void Draw(QImage& aImage) {
        fPainter.fillRect(aImage.rect(), Qt::white);
        fPainter.setPen(QPen(Qt::black, 1));
        fPainter.setBrush(QColor(0xC0, 0xC0, 0xC0));
        fPainter.drawPolygon(kDimStlsOutline.data(), int(kDimStlsOutline.size()));
        const double extSize = s.ExtSize() * kDimStlsPerMM;
        // The dimension line lies short of the extension lines' ends by the gap. With ExtSize 10
        // and ExtGap 2 the extension lines reach 80 pixels out and the dimension line is at 64, so
        // yT is 106.
        const double dimAt = (s.ExtSize() - s.ExtGap()) * kDimStlsPerMM;
        const double brk = s.DimBreak() * kDimStlsPerMM;
        // Top edge
        const QPen ext = DimStlsPen(s.ExtColor(), s.ExtPenWidth() * kDimStlsPerMM);
        Line(ext, {140, 170 - brk}, {140, 170 - extSize});
        Line(ext, {400, 170 - brk}, {400, 170 - extSize});
        const double yT = 170 - dimAt;
        // The line between these heads comes later from Across, which measures the text that may
        // part it.
        Heads({140, yT}, {400, yT});
        // Slanted edge: extension lines from the vertices unless there is a break.
        const QPointF p2 = kDimStlsOutline[2], p3 = kDimStlsOutline[3];
        const QPointF e1 = DimStlsOffset(p2, extSize), e2 = DimStlsOffset(p3, extSize);
        Line(ext, brk != 0 ? DimStlsOffset(p2, brk) : p2, e1);
        Line(ext, brk != 0 ? DimStlsOffset(p3, brk) : p3, e2);
        const QPointF d1 = DimStlsOffset(p2, dimAt), d2 = DimStlsOffset(p3, dimAt);
        Line(DimPen(), d1, d2);
        Heads(d1, d2);
        // Bottom and left edges
        Line(ext, {580, 400 + brk}, {580, 400 + extSize});
        Line(ext, {140, 400 + brk}, {140, 400 + extSize});
        const double yB = 400 + dimAt;
        Heads({580, yB}, {140, yB});
        Line(ext, {140 - brk, 400}, {140 - extSize, 400});
        Line(ext, {140 - brk, 170}, {140 - extSize, 170});
        // The third argument is the middle of the edge: 270 lies halfway between 140 and 400, and
        // 360 halfway between 140 and 580.
        Across(400 - 140, yT, 270, 140, 400);
        Across(580 - 140, yB, 360, 140, 580);
        Upwards(400 - 170, 140 - dimAt);
        Aligned(d1, d2);
    }

private:
    // The style's line type goes to the dimension lines alone; extension lines and heads use solid
    // pens.
    QPen DimPen() const { return DimStlsPen(s.DimColor(), s.DimPenWidth() * kDimStlsPerMM, s.DimLineType()); }

    void Line(const QPen& aPen, QPointF a, QPointF b) {
        fPainter.setPen(aPen);
        fPainter.drawLine(a, b);
    }

    // A head at each end, each pointing away from the other.
    void Heads(QPointF a, QPointF b) {
        Head(a, b);
        Head(b, a);
    }

    // aFrom only gives the direction for arrows and ticks. Circles, squares and rhombuses are
    // centred on aTip: a head size of 3 is 24 pixels, 12 to each side.
    void Head(QPointF aTip, QPointF aFrom) {
        fPainter.setPen(DimStlsPen(s.HeadColor(), s.DimPenWidth() * kDimStlsPerMM));
        const QBrush fill(QColor::fromRgba(s.FillColor()));
        const double size = s.HeadSize() * kDimStlsPerMM;
        const QRectF box(aTip.x() - size / 2, aTip.y() - size / 2, size, size);
        const QPolygonF rhombus({{aTip.x(), aTip.y() - size / 2},
                                 {aTip.x() + size / 2, aTip.y()},
                                 {aTip.x(), aTip.y() + size / 2},
                                 {aTip.x() - size / 2, aTip.y()}});
        const bool filled = s.HeadType() == TKZVTermType::ttFillCircle || s.HeadType() == TKZVTermType::ttFillArrow ||
                            s.HeadType() == TKZVTermType::ttFillSquare || s.HeadType() == TKZVTermType::ttFillRhombus;
        // The painter keeps its last brush, so the hollow types have to clear it or they would be
        // filled too.
        fPainter.setBrush(filled ? fill : Qt::NoBrush);
        using enum TKZVTermType;
        switch (s.HeadType()) {
            case ttNone: break;
            case ttCircle:
            case ttFillCircle: fPainter.drawEllipse(box); break;
            case ttArrow:
            case ttFillArrow: {
                float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                TDraw2D::DrawArrow(float(aFrom.x()), float(aFrom.y()), float(aTip.x()), float(aTip.y()),
                                   int32_t(KZVRound(size)), x1, y1, x2, y2, float(s.ArrowOpen()));
                // x1, y1 and x2, y2 now hold the rear ends of the arrow's sides. The filled arrow
                // is closed into a triangle, the hollow one stays open at the back.
                if (filled)
                    fPainter.drawPolygon(QPolygonF({aTip, {x1, y1}, {x2, y2}}));
                else
                    fPainter.drawPolyline(QPolygonF({{x1, y1}, aTip, {x2, y2}}));
                break;
            }
            case ttSquare:
            case ttFillSquare: fPainter.drawRect(box); break;
            case ttRhombus:
            case ttFillRhombus: fPainter.drawPolygon(rhombus); break;
            case ttLeftDia: Tick(aTip, aFrom, size, true); break;
            case ttRightDia: Tick(aTip, aFrom, size, false); break;
            case ttCross:
                Tick(aTip, aFrom, size, true);
                Tick(aTip, aFrom, size, false);
                break;
        }
    }

    void Tick(QPointF aTip, QPointF aFrom, double aSize, bool aLeft) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // The helpers take half the length as a whole number of pixels, so a size of 24 passes 12.
        const auto half = int32_t(KZVRound(aSize / 2));
        const auto fx = float(aFrom.x()), fy = float(aFrom.y()), tx = float(aTip.x()), ty = float(aTip.y());
        if (aLeft)
            TDraw2D::DrawLeft(fx, fy, tx, ty, half, x1, y1, x2, y2);
        else
            TDraw2D::DrawRight(fx, fy, tx, ty, half, x1, y1, x2, y2);
        fPainter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }

    QSizeF TextSize(const QString& aText) const {
        // Measuring for the painter's device uses the image's resolution, so the sizes fit the
        // text as drawn there and not as on the screen.
        const QFontMetricsF metrics(fFont, fPainter.device());
        return {metrics.horizontalAdvance(aText), metrics.height()};
    }

    // Across the text's height: above, below or centred on the line at aAt.
    double Place(double aAt, double aHeight) const {
        // For a line at 106 and a text 20 high the text starts at 86, 106 or 96. tpMiddleRemove
        // takes the centred case. Upwards passes an x, so there above means left of the line.
        switch (s.TextPos()) {
            case TKZVTextPos::tpAbove: return aAt - aHeight;
            case TKZVTextPos::tpBelow: return aAt;
            default: return aAt - aHeight / 2;
        }
    }

    // aAt is the text's top left corner, and the text turns about it. save and restore keep the
    // shift and the rotation from the drawing that follows.
    void Text(const QString& aText, QPointF aAt, double aAngle) {
        fPainter.save();
        fPainter.translate(aAt);
        fPainter.rotate(aAngle);
        fPainter.setPen(QColor::fromRgba(s.FontColor()));
        const QSizeF size = TextSize(aText);
        fPainter.drawText(QRectF(QPointF(0, 0), size), Qt::AlignLeft | Qt::AlignTop, aText);
        fPainter.restore();
    }

    // A horizontal dimension at y = aY from aFrom to aTo with its text centred on aMiddle.
    void Across(double aPixels, double aY, double aMiddle, double aFrom, double aTo) {
        const QString text = KZVDimSampleText(s, aPixels * kDimStlsMMPerPixel);
        const QSizeF size = TextSize(text);
        fPainter.setPen(DimPen());
        // The line is parted by exactly the text's width: a text 60 wide at 270 leaves 140 to 240
        // and 300 to 400.
        if (s.TextPos() == TKZVTextPos::tpMiddleRemove) {
            fPainter.drawLine(QPointF(aFrom, aY), QPointF(aMiddle - size.width() / 2, aY));
            fPainter.drawLine(QPointF(aMiddle + size.width() / 2, aY), QPointF(aTo, aY));
        } else {
            fPainter.drawLine(QPointF(aFrom, aY), QPointF(aTo, aY));
        }
        Text(text, {aMiddle - size.width() / 2, Place(aY, size.height())}, 0);
    }

    // The left dimension at x = aX, its text reading upwards.
    void Upwards(double aPixels, double aX) {
        const QString text = KZVDimSampleText(s, aPixels * kDimStlsMMPerPixel);
        const QSizeF size = TextSize(text);
        fPainter.setPen(DimPen());
        if (s.TextPos() == TKZVTextPos::tpMiddleRemove) {
            fPainter.drawLine(QPointF(aX, 170), QPointF(aX, 285 - size.width() / 2));
            fPainter.drawLine(QPointF(aX, 285 + size.width() / 2), QPointF(aX, 400));
        } else {
            fPainter.drawLine(QPointF(aX, 170), QPointF(aX, 400));
        }
        // Turned by -90 degrees the text runs up from its start, so it begins half its width below
        // 285, the middle of 170 and 400, and its height extends to the right.
        Text(text, {Place(aX, size.height()), 285 + size.width() / 2}, -90);
        Heads({aX, 170}, {aX, 400});
    }

    // The slanted edge's text along its dimension line, never parting it.
    void Aligned(QPointF aD1, QPointF aD2) {
        const QPointF edge = kDimStlsOutline[3] - kDimStlsOutline[2];
        // The length is taken from the outline and not from aD1 and aD2, so the style's distances
        // cannot change the value: 184 * 0.27 = 49.68.
        const QString text = KZVDimSampleText(s, double(KZVRound(std::hypot(edge.x(), edge.y()))) * kDimStlsMMPerPixel);
        const QSizeF size = TextSize(text);
        // Both ends are moved by the same offset, so the difference in x stays about 180 and
        // cannot be zero; the angle is about 12.5 degrees.
        const double angle = std::atan((aD2.y() - aD1.y()) / (aD2.x() - aD1.x())) * 180 / std::numbers::pi;
        const QPointF middle = (aD1 + aD2) / 2;
        Text(text, {middle.x() - size.width() / 2, Place(middle.y(), size.height())}, angle);
    }

    QPainter fPainter;
    const TKZVDimStyle& s;
    QFont fFont;
};

}  // namespace

QString KZVDimSampleText(const TKZVDimStyle& aStyle, double aValue) {
    QString pattern = aStyle.Format();
    // The comparison is exact, so 70.2 takes "0.0". A format set in the style is used for whole
    // and fractional values alike.
    if (pattern.isEmpty()) pattern = std::trunc(aValue) == aValue ? QStringLiteral("0") : QStringLiteral("0.0");
    return aStyle.Prefix() + FormatFloat(pattern, aValue) + aStyle.Suffix();
}

// The temporary ends with this statement and closes its painter, so the image is free for use when
// the call returns.
void KZVDrawDimSample(QImage& aImage, const TKZVDimStyle& aStyle) { TDimStlsSample(aImage, aStyle).Draw(aImage); }
