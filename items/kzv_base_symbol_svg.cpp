/*
 * Turns a placed library symbol into SVG text. The item itself becomes one reference element that
 * carries its position, angle and scale, while the symbol's drawing goes into the definitions as a
 * group that several items can share. To build that group, a helper walks the symbol's commands in
 * order: style commands change the current pen, fill and font, and drawing commands append
 * elements that use the style in force at that moment. While a path is open, lines, curves and
 * arcs extend it instead, and it reaches the output only when the closing command arrives.
 */
#include "core/kzv_base_layer.h"
#include "core/kzv_base_libsymbol.h"
#include "core/kzv_basedraw.h"
#include "core/kzv_records.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_symbol.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_symshape.h"
#include "platform/format.h"

#include <QStringList>
#include <cmath>
#include <cstdlib>

namespace {

// The group of a library symbol is named after its GUID, which tells symbols
// apart where names do not: letters, digits and hyphens stay, anything else
// is written as "_" and its UTF-8 bytes in hexadecimal.
QString SymbolGroupID(const QString& aGuid) {
    // The prefix makes the id start with a letter, which an XML name needs, since a GUID may start
    // with a digit. Braces are dropped, so "{A1-b_}" becomes "symA1-b_5f"; the underscore is
    // escaped too, so that in an id it marks an escape.
    QString id = QStringLiteral("sym");
    for (QChar c : aGuid) {
        const char16_t u = c.unicode();
        if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'-')
            id += c;
        else if (u != u'{' && u != u'}')
            id += u'_' + QString::fromLatin1(QString(c).toUtf8().toHex());
    }
    return id;
}

// Lets the writers that append to a string be used inside a concatenation.
QString SymbolSvgAttr(void (*aWrite)(TAlphaColor, QString&), TAlphaColor aColor) {
    QString text;
    aWrite(aColor, text);
    return text;
}

// The drawing commands of a library symbol as SVG elements of one group, in
// millimetres of the drawing: the state of the drawing as the commands change
// it, and the path they join while one is open.
class TSymbolSvgGroup {
public:
    // The symbol is held by reference and has to outlive the group. The drawing scale goes into
    // the group's own drawing object, because the point and length conversions below take it from
    // there.
    TSymbolSvgGroup(const TKZVBaseLibSymbol& aSymbol, int32_t aDrawScale, const TKZVSvgNum& aNum, float aScale,
                    bool aPen)
        : fSymbol(aSymbol), fNum(aNum), fScale(aScale), fPen(aPen) {
        fDraw.SetDrawScale(aDrawScale);
    }

    // Sets the style the first command meets, so it has to run before Body. Without a layer the
    // defaults of the configuration stand.
    void Start(const TKZVLayer* aLayer) {
        if (aLayer) KZVSymStartConf(fConf, *aLayer);
    }

    // Symbol items count from 1, and items that are not commands are passed over. The text is
    // collected in a member that is not cleared here, so one group object serves for one call.
    QString Body() {
        for (int32_t i = 1; i <= fSymbol.ItemsCount(); ++i)
            if (const auto* command = dynamic_cast<const TKZVSymCmd*>(fSymbol.GetItem(i))) Add(*command);
        return fBody;
    }

private:
    // Point i of a command as output text in millimetres. Circles, ellipses, sectors and rounded
    // rectangles also keep a radius in point 3, so a radius is read through the same call.
    QString X(const TKZVSymCmd& c, int16_t i) const { return fNum(c.PointMMX(i, fDraw)); }
    QString Y(const TKZVSymCmd& c, int16_t i) const { return fNum(c.PointMMY(i, fDraw)); }
    QString MM(int64_t aBase) const { return fNum(fSymbol.DrawMM(aBase, fDraw)); }

    // An unscaled pen keeps its width inside the scaled group.
    QString SW() const {
        // The reference scales the whole group, pen included, so a pen that must not scale is
        // divided first: width 0.5 at scale 2 is written as 0.25 and drawn as 0.5. With a scaling
        // pen 0.5 is written and 1.0 drawn. The test for a scale of 0 or less keeps the division
        // defined.
        const float width = fConf.fScalePen || fScale <= 0 ? fConf.fPenWidth : fConf.fPenWidth / fScale;
        QString text;
        KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, text, width, fNum.Factor);
        return text;
    }
    QString Stroke() const { return SymbolSvgAttr(KZVSvgStroke, fConf.fFColor); }
    QString Fill() const { return SymbolSvgAttr(KZVSvgFill, fConf.fBColor); }
    QString Dash() const {
        QString text;
        KZVSvgDashArray(fConf.fLinType, text);
        return text;
    }
    QString Cap() const {
        QString text;
        KZVSvgLineCap(fConf.fRound, text);
        return text;
    }
    QString Pen() const { return QStringLiteral(" stroke-width=\"") + SW() + u'"'; }
    // Fill and stroke of a closed shape, filled or not.
    QString Paint() const {
        // An unfilled shape has to say so, because SVG fills a shape with black when no fill is
        // given.
        return fConf.fFill ? Fill() + u' ' + Stroke() + Pen() : QStringLiteral("fill=\"none\" ") + Stroke() + Pen();
    }

    void Add(const TKZVSymCmd& c);
    void AddStyle(const TKZVSymCmd& c);
    void AddPoints(const TKZVSymPoints& c);
    void AddArc(const TKZVSymArc& c);
    void AddText(const TKZVSymText& c);
    void AddSector(const TKZVSymSector& c);
    void AddRect(const TKZVSymCmd& c);
    // Starts the open path at a point, or goes on from where it stands.
    void MoveOrLine(const QString& aX, const QString& aY, const char* aOn) {
        // The first point of a path needs a move; later ones use the command the caller passes.
        // Clearing the flag here is what makes the next command continue the path.
        fPath += (fFirst ? QStringLiteral(" M") : QString::fromLatin1(aOn)) + aX + u' ' + aY;
        fFirst = false;
    }

    const TKZVBaseLibSymbol& fSymbol;
    TKZVSvgNum fNum;
    float fScale;
    bool fPen;  // the item's pen draws unfilled circles, ellipses and sectors
    TKZVBaseDraw fDraw;
    TKZVDrawConf fConf;
    // True between the two path commands. Shapes with no path form, such as circles and text,
    // still go straight to the body then, so they come before the path in the output and lie
    // beneath it.
    bool fOpen = false;
    // Set when a path opens and cleared by the first command that writes a point, so exactly one
    // starting move is written.
    bool fFirst = false;
    // Holds the element from its opening tag on, with the d attribute still unfinished until the
    // path closes.
    QString fPath;
    QString fBody;
};

// Sends a command to the writer of its kind; the casts rely on the symbol type matching the
// command's class. Whatever draws nothing itself falls through to the style handling.
void TSymbolSvgGroup::Add(const TKZVSymCmd& c) {
    using enum TKZVSymEle;
    switch (c.SymType()) {
        case syLine:
            if (fOpen) {
                // Inside a path only the first line writes its start point; later lines go on from
                // the current point. Lines (0,0)-(10,0) and (10,0)-(10,5) give a move to 0 0, then
                // lines to 10 0 and 10 5.
                if (fFirst) MoveOrLine(X(c, 1), Y(c, 1), " M");
                fPath += QStringLiteral(" L") + X(c, 2) + u' ' + Y(c, 2);
            } else {
                fBody += QStringLiteral("<line x1=\"") + X(c, 1) + QStringLiteral("\" y1=\"") + Y(c, 1) +
                         QStringLiteral("\" x2=\"") + X(c, 2) + QStringLiteral("\" y2=\"") + Y(c, 2) +
                         QStringLiteral("\" ") + Stroke() + Pen() + Dash() + Cap() + QStringLiteral("/>");
            }
            return;
        case syCircle:
        case syEllipse:
            // An unfilled outline is left out when the item has no pen; a filled shape is written
            // either way.
            if (!fConf.fFill && !fPen) return;
            fBody += (c.SymType() == syCircle ? QStringLiteral("<circle cx=\"") : QStringLiteral("<ellipse cx=\"")) +
                     X(c, 1) + QStringLiteral("\" cy=\"") + Y(c, 1) +
                     (c.SymType() == syCircle
                          ? QStringLiteral("\" r=\"") + X(c, 3)
                          : QStringLiteral("\" rx=\"") + X(c, 3) + QStringLiteral("\" ry=\"") + Y(c, 3)) +
                     QStringLiteral("\" ") + Paint() + Dash() + Cap() + QStringLiteral("/>");
            return;
        case syRectangle: return AddRect(c);
        case syPolyline:
        case syBezier: return AddPoints(static_cast<const TKZVSymPoints&>(c));
        case syArc: return AddArc(static_cast<const TKZVSymArc&>(c));
        case syText: return AddText(static_cast<const TKZVSymText&>(c));
        case sySector: return AddSector(static_cast<const TKZVSymSector&>(c));
        default: return AddStyle(c);
    }
}

void TSymbolSvgGroup::AddStyle(const TKZVSymCmd& c) {
    // Pen, fill and font commands are taken care of by this call, which leaves the path flag as
    // the only other command with an effect here.
    if (KZVSymApplyStyle(fConf, c)) return;
    switch (c.SymType()) {
        case TKZVSymEle::syPath:
            if (static_cast<const TKZVSymFlag&>(c).Value()) {
                // A true flag begins a new path and replaces the text collected so far.
                fOpen = fFirst = true;
                fPath = QStringLiteral("<path d=\"");
            } else if (fOpen) {
                fOpen = false;
                // The whole path gets the style in force at its closing command, so a colour
                // changed between opening and closing applies to all its segments.
                const QString paint =
                    fConf.fFill ? Fill() + Stroke() + Pen() : Stroke() + QStringLiteral(" fill=\"none\"") + Pen();
                fBody += fPath + QStringLiteral(" Z\" ") + paint + Dash() + Cap() + QStringLiteral("/>");
            }
            return;
        default: return;
    }
}

// A negative size is written from the other corner.
void TSymbolSvgGroup::AddRect(const TKZVSymCmd& c) {
    // Points 1 and 2 are opposite corners in either order: x values 10 and 4 are written as x 4
    // and width 6, since SVG takes no negative width or height.
    const float x1 = c.PointMMX(1, fDraw), x2 = c.PointMMX(2, fDraw);
    const float y1 = c.PointMMY(1, fDraw), y2 = c.PointMMY(2, fDraw);
    // The x of point 3 is the corner radius, and 0 leaves the corners square. SVG uses rx for the
    // vertical radius too when ry is absent.
    const QString rx = c.GetPointX(3) != 0 ? QStringLiteral(" rx=\"") + X(c, 3) + QStringLiteral("\" ") : QString();
    const QString paint =
        fConf.fFill ? rx + Fill() + u' ' + Stroke() + Pen() : rx + QStringLiteral(" fill=\"none\" ") + Stroke() + Pen();
    fBody += QStringLiteral("<rect x=\"") + fNum(std::min(x1, x2)) + QStringLiteral("\" y=\"") +
             fNum(std::min(y1, y2)) + QStringLiteral("\" width=\"") + fNum(std::abs(x2 - x1)) +
             QStringLiteral("\" height=\"") + fNum(std::abs(y2 - y1)) + QStringLiteral("\" ") + paint + Dash() +
             QStringLiteral("/>");
}

void TSymbolSvgGroup::AddPoints(const TKZVSymPoints& c) {
    const int16_t n = static_cast<int16_t>(c.NumPoints());
    // A single point makes neither a line nor a curve.
    if (n < 2) return;
    const bool bezier = c.SymType() == TKZVSymEle::syBezier;
    QStringList rest;
    // The points after the first, as a curve command or a points list wants them. A cubic curve
    // uses three per segment, so 4 points make one segment and 7 make two.
    for (int16_t i = 2; i <= n; ++i) rest.append(X(c, i) + u',' + Y(c, i));
    if (fOpen && bezier) {
        // A curve starts at the path's current point, so its own point 1 is written only when it
        // opens the path.
        fPath +=
            fFirst ? QStringLiteral(" M") + X(c, 1) + u' ' + Y(c, 1) + QStringLiteral(" C ") : QStringLiteral(" C ");
        fFirst = false;
        fPath += rest.join(u' ');
        return;
    }
    if (fOpen) {
        // Unlike a curve, a polyline joining an open path is connected by a line to its point 1.
        MoveOrLine(X(c, 1), Y(c, 1), " L");
        for (int16_t i = 2; i <= n; ++i) fPath += QStringLiteral(" L") + X(c, i) + u' ' + Y(c, i);
        return;
    }
    // Begins with the quote that ends the d or points attribute, as do the filled variants below.
    const QString open = QStringLiteral("\" ") + Stroke() + QStringLiteral(" fill=\"none\"") + Pen() + Dash() + Cap();
    if (bezier) {
        fBody +=
            QStringLiteral("<path d=\"M ") + X(c, 1) + u',' + Y(c, 1) + QStringLiteral(" C ") + rest.join(u' ') +
            (c.Close() && fConf.fFill ? QStringLiteral(" Z\" ") + Fill() + u' ' + Stroke() + Pen() + Dash() : open) +
            QStringLiteral("/>");
        return;
    }
    rest.prepend(X(c, 1) + u',' + Y(c, 1));
    fBody += (c.IsPolygon() ? QStringLiteral("<polygon points=\"") : QStringLiteral("<polyline points=\"")) +
             rest.join(u' ') +
             (c.IsPolygon() && fConf.fFill ? QStringLiteral("\" ") + Fill() + u' ' + Stroke() + Pen() + Dash() : open) +
             QStringLiteral("/>");
}

// From point 1 to point 3 on the computed circle; the large-arc flag follows
// the sweep, the sweep flag the direction.
void TSymbolSvgGroup::AddArc(const TKZVSymArc& c) {
    const QString from = X(c, 1) + u',' + Y(c, 1);
    const QString r = MM(c.BaseRadio());
    // A sweep of -270 degrees sets the large-arc flag, because only the size of the sweep counts
    // there; the direction comes from ClockWise.
    const QString arc =
        QStringLiteral(" A ") + r + u',' + r +
        QStringLiteral(" 0 %1,%2 ").arg(std::abs(c.SweepAngle()) > 180 ? 1 : 0).arg(c.ClockWise() ? 1 : 0) + X(c, 3) +
        u',' + Y(c, 3);
    if (fOpen) {
        // In a path already under way the arc starts at the current point, and its own point 1 is
        // not written.
        fPath += (fFirst ? QStringLiteral(" M") + from : QString()) + arc;
        fFirst = false;
        return;
    }
    fBody += QStringLiteral("<path d=\"M ") + from + arc + QStringLiteral("\" ") + Stroke() +
             QStringLiteral(" fill=\"none\"") + Pen() + Dash() + Cap() + QStringLiteral("/>");
}

void TSymbolSvgGroup::AddText(const TKZVSymText& c) {
    // SVG turns clockwise for positive angles, hence the minus sign. The turn is about point 1
    // itself, not about the shifted baseline, and the angle is rounded to whole degrees.
    const QString turn = c.Angle() != 0
                             ? QStringLiteral(" transform=\"rotate(-") + FormatFloat(QStringLiteral("0"), c.Angle()) +
                                   u' ' + X(c, 1) + u' ' + Y(c, 1) + QStringLiteral(") \"")
                             : QString();
    QString text;
    KZVSvgEscape(c.Text(), text);
    const float size = fConf.fFontHeight;
    // SVG places text by its baseline, so the vertical alignment becomes a shift of y computed
    // from the font's ascent and descent at this size.
    const float baseline =
        c.PointMMY(1, fDraw) + KZVSvgBaselineShift(c.VertAlign(), size * KZVSvgEmAscent, size * KZVSvgEmDescent);
    fBody += QStringLiteral("<text x=\"") + X(c, 1) + QStringLiteral("\" y=\"") + fNum(baseline) +
             QStringLiteral("\" font-family=\"") +
             KZVSvgFontFamily(fConf.fFontName, fConf.fBold, fConf.fItalic, fConf.fUnderline) +
             QStringLiteral("\" font-size=\"") + fNum(size) + QStringLiteral("\" ") + KZVSvgFillText(fConf.fFontColor) +
             QStringLiteral(" xml:space=\"preserve\"") + KZVSvgAnchor(c.HorzAlign()) + turn + u'>' + text +
             QStringLiteral("</text>");
}

void TSymbolSvgGroup::AddSector(const TKZVSymSector& c) {
    if (!fConf.fFill && !fPen) return;
    // The y axis points down, so growing angles run clockwise, which fits the fixed sweep flag of
    // 1. Centre (10,10), radius 5, start 0 and sweep 90 give a line to (15,10), an arc to (10,15)
    // and the way back to the centre.
    const double a = c.Start() * KZVRadPerDeg;
    const double s = c.Sweep() * KZVRadPerDeg;
    const float cx = c.PointMMX(1, fDraw), cy = c.PointMMY(1, fDraw), r = c.PointMMX(3, fDraw);
    const auto at = [&](double aAngle, bool aY) {
        return fNum(static_cast<float>(aY ? cy + r * std::sin(aAngle) : cx + r * std::cos(aAngle)));
    };
    fBody += QStringLiteral("<path d=\"M") + fNum(cx) + u',' + fNum(cy) + QStringLiteral(" L") + at(a, false) + u',' +
             at(a, true) + QStringLiteral(" A") + fNum(r) + u',' + fNum(r) + QStringLiteral(" 0 ") +
             (c.Sweep() > 180 ? u'1' : u'0') + QStringLiteral(",1 ") + at(a + s, false) + u',' + at(a + s, true) +
             QStringLiteral(" Z\"") +
             (fConf.fFill ? u' ' + Fill() + u' ' + Stroke() : QStringLiteral(" fill=\"none\" ") + Stroke()) + Pen() +
             u' ' + Dash() + Cap() + QStringLiteral("/>");
}

}  // namespace

// A reference to the symbol's group, placed, turned and scaled; the group
// itself once per symbol in the definitions. Nothing without a symbol.
void TKZVBaseSymbol::WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor,
                              bool attrID) {
    if (!fSymbol) return;
    const TKZVSvgNum num{ExportType, Factor};
    const QString id = SymbolGroupID(fSymbol->Guid());
    // SVG applies the transforms from right to left: the symbol is scaled, then turned about its
    // library origin, and last moved so that the origin lies on point 1. Another order would scale
    // or turn the offset as well.
    svg.append(QStringLiteral("<use ") + SvgID(attrID) + QStringLiteral(" href=\"#") + id +
               QStringLiteral("\" x=\"0\" y=\"0\" transform=\"translate(") + num(PointMMX(1)) + u' ' +
               num(PointMMY(1)) + QStringLiteral(") rotate(") + FormatFloat(QStringLiteral("0.###"), Angle()) +
               QStringLiteral(") scale(") + FormatFloat(QStringLiteral("0.0##"), fScale) + QStringLiteral(")\"/>"));
    // This exact text is also the key that shows whether the group is already defined, so it has
    // to stay a separate entry of the list.
    const QString head = QStringLiteral("<g id=\"") + id + QStringLiteral("\">");
    if (defs.contains(head)) return;
    defs.append(head);
    TSymbolSvgGroup group(*fSymbol, DrawScale(), num, fScale, fPenWidth > 0);
    group.Start(fLayer);
    defs.append(group.Body());
    defs.append(QStringLiteral("</g>"));
}
