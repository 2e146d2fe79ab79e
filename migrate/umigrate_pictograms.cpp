/*
 * Builds symbols for the new library by replaying the legacy pictograms into a sink that turns
 * each figure into symbol commands. For each figure the sink emits the style changes first and
 * then the shape, converting hundredths of a millimetre to millimetres from a centre point. It
 * remembers the style already set, so one sink must serve one symbol from its first figure to its
 * last. The table of pictograms drives both the lookup by number and the saving of the whole
 * library.
 */
#include "migrate/umigrate_pictograms.h"

#include "core/kzv_colors.h"
#include "items/kzv_library.h"
#include "items/kzv_libsymbol.h"
#include "platform/canvas_geometry.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr float kPictoHundredthsPerMM = 100;
// The legacy canvas draws a pen of one unit or less one pixel wide at any
// size; the symbol gives it this width at scale 1.
constexpr float kPictoHairline = 0.1f;

// The legacy element's defaults: black on white, transparent, on a white label.
TZVPictoArgs PictoLegacyArgs(const TMigratePictogram& aRow) {
    TZVPictoArgs args;
    // The square is centred on the origin: divisor 10 gives a side of 1000 hundredths starting at
    // -500, which the sink turns into -5 to 5 mm.
    args.Size = aRow.Divisor * static_cast<int32_t>(kPictoHundredthsPerMM);
    args.X = -args.Size / 2;
    args.Y = -args.Size / 2;
    args.Number = aRow.Number;
    args.Color = 0;
    args.BackColor = 0xFFFFFF;
    args.Knockout = 0xFFFFFF;
    args.Transparent = true;
    return args;
}

void AddPictoPoint(std::vector<float>& aPoints, QPointF aPoint) {
    aPoints.push_back(static_cast<float>(aPoint.x()));
    aPoints.push_back(static_cast<float>(aPoint.y()));
}

}  // namespace

// Returns a copy of the row. The numbers have gaps, so the row is searched for by number and not
// indexed.
std::optional<TMigratePictogram> MigratePictogram(int32_t aNumber) {
    const auto* row = std::find_if(kMigratePictograms.begin(), kMigratePictograms.end(),
                                   [aNumber](const TMigratePictogram& r) { return r.Number == aNumber; });
    if (row == kMigratePictograms.end()) return std::nullopt;
    return *row;
}

TMigratePictoSink::TMigratePictoSink(TKZVLibSymbol& aSymbol, TZVIntPoint aCentre) : fSymbol(aSymbol), fCentre(aCentre) {
    fSymbol.ScalePen(true);
}

float TMigratePictoSink::X(int32_t aX) const {
    // The subtraction is done in 64 bits, so coordinates far apart cannot overflow. With the
    // centre at 0, 250 becomes 2.5 mm.
    return static_cast<float>(int64_t{aX} - fCentre.X) / kPictoHundredthsPerMM;
}

float TMigratePictoSink::Y(int32_t aY) const {
    return static_cast<float>(int64_t{aY} - fCentre.Y) / kPictoHundredthsPerMM;
}

void TMigratePictoSink::Figure(const TZVPictoFigure& aFigure) {
    const bool filled = aFigure.Brush.Style == TCanvasBrushStyle::bsSolid;
    const bool outlined = aFigure.Pen.Style != TCanvasPenStyle::psClear;
    // Figures that draw nothing leave before Style, so they neither add commands nor change the
    // remembered state.
    if (aFigure.Op == TZVPictoOp::Text || (!filled && !outlined)) return;
    Style(aFigure);
    // The path is opened after the style commands, so only the shape lies inside it.
    if (aFigure.Path) fSymbol.Path(true);
    Shape(aFigure);
    if (aFigure.Path) fSymbol.Path(false);
}

// Style commands only where they change.
void TMigratePictoSink::Style(const TZVPictoFigure& aFigure) {
    const bool filled = aFigure.Brush.Style == TCanvasBrushStyle::bsSolid;
    const bool outlined = aFigure.Pen.Style != TCanvasPenStyle::psClear;
    const TAlphaColor fill = KZVColorToAlpha(aFigure.Brush.Color);
    // Without an outline the pen takes the fill colour and a width of 0, so the edge does not show
    // in a colour of its own.
    const TAlphaColor fore = outlined ? KZVColorToAlpha(aFigure.Pen.Color) : fill;
    // A pen of 30 hundredths gives 0.3 mm, while one of 5 would give 0.05 and is raised to the
    // hairline of 0.1.
    const float width =
        outlined ? std::max(static_cast<float>(aFigure.Pen.Width) / kPictoHundredthsPerMM, kPictoHairline) : 0;
    const bool round = !aFigure.Pen.Geometric;
    // An empty optional differs from every value, so the first figure writes its full style, and
    // later ones only what differs.
    if (fFilled != filled) fSymbol.Filled(filled);
    if (filled && fBack != fill) fSymbol.BackColor(fill);
    if (fFore != fore) fSymbol.ForeColor(fore);
    if (fWidth != width) fSymbol.LineWidth(width);
    if (fRound != round) fSymbol.RoundCap(round);
    fFilled = filled;
    // The back colour is remembered only when it was sent. Recording it for an unfilled figure
    // would make a later filled one skip a command it needs.
    if (filled) fBack = fill;
    fFore = fore;
    fWidth = width;
    fRound = round;
}

void TMigratePictoSink::Shape(const TZVPictoFigure& aFigure) {
    const std::vector<TZVIntPoint>& p = aFigure.Points;
    std::vector<float> points;
    for (const TZVIntPoint& point : p) {
        points.push_back(X(point.X));
        points.push_back(Y(point.Y));
    }
    switch (aFigure.Op) {
        case TZVPictoOp::FillRect:
        case TZVPictoOp::Rectangle: fSymbol.Rectangle(X(p[0].X), Y(p[0].Y), X(p[1].X), Y(p[1].Y), 0); return;
        case TZVPictoOp::Ellipse: {
            // Two opposite corners become radii and a centre, and the absolute value lets the
            // corners come in either order. From (-500, -500) to (500, 500) both radii are 5
            // around (0, 0), which gives a circle.
            const float rx = std::abs(X(p[1].X) - X(p[0].X)) / 2, ry = std::abs(Y(p[1].Y) - Y(p[0].Y)) / 2;
            const float cx = (X(p[0].X) + X(p[1].X)) / 2, cy = (Y(p[0].Y) + Y(p[1].Y)) / 2;
            if (rx == ry)
                fSymbol.Circle(cx, cy, rx);
            else
                fSymbol.Ellipse(cx, cy, rx, ry);
            return;
        }
        case TZVPictoOp::Line: fSymbol.Line(points[0], points[1], points[2], points[3]); return;
        case TZVPictoOp::Polygon: fSymbol.Polygon(points); return;
        case TZVPictoOp::Polyline: fSymbol.Polyline(points); return;
        case TZVPictoOp::PolyBezier: fSymbol.Bezier(points, false); return;
        case TZVPictoOp::Arc: return Arc(aFigure, false);
        case TZVPictoOp::Pie: return Arc(aFigure, true);
        // Figure has already turned texts away; the case keeps the switch complete.
        case TZVPictoOp::Text: return;
    }
}

// The arc as the canvas draws it, in Bezier segments (straight lines as
// curves); a pie is that outline closed as one path.
void TMigratePictoSink::Arc(const TZVPictoFigure& aFigure, bool aPie) {
    const std::vector<TZVIntPoint>& p = aFigure.Points;
    const auto at = [this](TZVIntPoint aPoint) { return QPointF(X(aPoint.X), Y(aPoint.Y)); };
    // The first two points span the ellipse's box, and normalizing it allows corners in any order.
    // The other two are passed on to shape the arc.
    const QPainterPath path = ArcPath(QRectF(at(p[0]), at(p[1])).normalized(), at(p[2]), at(p[3]), aPie);
    std::vector<float> points;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        // A Bezier segment needs two control points and an end, so a line repeats its start as the
        // first control and its end as the second. From (0, 0) to (3, 4) this adds (0, 0), (3, 4)
        // and (3, 4). Curves already come as three elements each and are copied as they are. The
        // start is read from the points so far, which works because a path begins with a move.
        if (e.type == QPainterPath::LineToElement) {
            const float x = points[points.size() - 2], y = points.back();
            points.insert(points.end(), {x, y});
            AddPictoPoint(points, e);
        }
        AddPictoPoint(points, e);
    }
    if (aPie) fSymbol.Path(true);
    fSymbol.Bezier(points, false);
    if (aPie) fSymbol.Path(false);
}

TKZVLibSymbol& MigrateAddPictogram(TKZVLibrary& aLibrary, const TMigratePictogram& aRow) {
    TKZVLibSymbol& symbol = aLibrary.AddSymbol(QString::fromLatin1(aRow.Name), QStringLiteral("Pictograms"), QString(),
                                               TKZVUnits::unMM, 0, 0);
    TMigratePictoSink sink(symbol, {0, 0});
    ZVReplayPictogram(PictoLegacyArgs(aRow), sink);
    // Bounds and origin are worked out after the replay, once the symbol holds all its commands.
    symbol.CalcBounds();
    symbol.CalcOrigin();
    return symbol;
}

void MigrateSaveSymbols(const QString& aFileName) {
    TKZVLibrary library;
    // The names stored here are the ones the element converter asks for, so after a name or
    // divisor changes in the table the library file must be saved again.
    for (const TMigratePictogram& row : kMigratePictograms) MigrateAddPictogram(library, row);
    library.SaveToFile(aFileName);
}
