/*
 * Replays a pictogram's table of steps as figures for a sink, scaled to the wanted size. Each step
 * gives a shape, a pen, a fill and coordinate expressions; TPictoUnits works out the expressions
 * for the side length, and TPictoReplay moves the points to the element's position and turns them.
 * The steps must run in order, because a step may keep the pen set before it or repeat the figure
 * before it.
 */
#include "legacy/zvsymbol_pictogram.h"

#include "legacy/zvsymbol_pictoexpr.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kPictoBold = 700;

// The units of a square of side S, indexed by TZVPictoUnit, and p = S / 100 as a 32-bit float.
struct TPictoUnits {
    // Percent is the last unit, so its index sets the size. Its own slot stays 0, because Of works
    // percentages out from P.
    std::array<int64_t, size_t(TZVPictoUnit::Percent) + 1> Value{};
    long double P = 0;

    explicit TPictoUnits(int32_t aSize) {
        using U = TZVPictoUnit;
        const int64_t s = aSize;
        auto set = [this](U aUnit, int64_t aValue) { Value[size_t(aUnit)] = aValue; };
        set(U::One, 1);
        set(U::S, s);
        constexpr std::pair<U, int64_t> kDivisors[] = {
            {U::D2, 2},   {U::D3, 3},   {U::D4, 4},   {U::D5, 5},   {U::D6, 6},   {U::D8, 8},  {U::D10, 10},
            {U::D12, 12}, {U::D14, 14}, {U::D16, 16}, {U::D20, 20}, {U::D40, 40}, {U::D50, 50}};
        // Whole division drops the fraction, and the halves below are taken from results already
        // cut: side 500 gives d14 = 35 and h14 = 17, and w3 = (500 - 200) / 2 = 150.
        for (const auto& [unit, divisor] : kDivisors) set(unit, s / divisor);
        set(U::H10, s / 10 / 2);
        set(U::H14, s / 14 / 2);
        set(U::H20, s / 20 / 2);
        set(U::W3, (s - 2 * (s / 5)) / 2);
        P = static_cast<float>(static_cast<long double>(s) / 100);
    }

    // For side 500, "S-d5+h14-w3" gives 500 - 100 + 17 - 150 = 267 and "71%" gives 355. Each
    // percent term is rounded by itself before it is added, and an empty expression gives 0.
    int64_t Of(std::string_view aExpr) const {
        int64_t sum = 0;
        ZVPictoTerms(aExpr, [&](TZVPictoTerm aTerm) {
            sum += aTerm.Unit == TZVPictoUnit::Percent ? ZVRoundEven(aTerm.Factor * P)
                                                       : aTerm.Factor * Value[size_t(aTerm.Unit)];
        });
        return sum;
    }
};

// True for the shapes whose first two points are opposite corners of a box, which Figure must put
// in order after a turn.
bool IsBox(TZVPictoShape aShape) {
    switch (aShape) {
        case TZVPictoShape::Background:
        case TZVPictoShape::Rectangle:
        case TZVPictoShape::Ellipse:
        case TZVPictoShape::Arc:
        case TZVPictoShape::Pie: return true;
        default: return false;
    }
}

TZVPictoOp OpOf(TZVPictoShape aShape) {
    switch (aShape) {
        case TZVPictoShape::Background: return TZVPictoOp::FillRect;
        case TZVPictoShape::Rectangle: return TZVPictoOp::Rectangle;
        case TZVPictoShape::Ellipse: return TZVPictoOp::Ellipse;
        case TZVPictoShape::Polygon:
        case TZVPictoShape::PathPolygon: return TZVPictoOp::Polygon;
        case TZVPictoShape::Polyline:
        case TZVPictoShape::PathPolyline: return TZVPictoOp::Polyline;
        case TZVPictoShape::Bezier:
        case TZVPictoShape::PathBezier: return TZVPictoOp::PolyBezier;
        case TZVPictoShape::Arc: return TZVPictoOp::Arc;
        case TZVPictoShape::Pie: return TZVPictoOp::Pie;
        case TZVPictoShape::Text: return TZVPictoOp::Text;
        default: return TZVPictoOp::Line;
    }
}

class TPictoReplay {
public:
    // Keeps references to the arguments and the sink, so both must outlive the object.
    TPictoReplay(const TZVPictoArgs& aArgs, TZVPictoSink& aSink) : fArgs(aArgs), fUnits(aArgs.Size), fSink(aSink) {}

    void Run() {
        for (const TZVPictoStep& step : ZVPictogramSteps(fArgs.Number)) {
            // Carries no figure of its own: it repeats fLast, so a drawn step has to come before
            // it.
            if (step.Shape == TZVPictoShape::Turned) {
                DrawCopies(step);
                continue;
            }
            // Skipped before SetPen and Figure, so the pen and fLast stay those of the step
            // before.
            if (step.Shape == TZVPictoShape::Background && fArgs.Transparent) continue;
            SetPen(step);
            // Kept after drawing for a Turned step that may follow.
            fLast = Figure(step);
            fSink.Figure(fLast);
        }
    }

private:
    // A point of the square on the canvas, turned with the element.
    TZVIntPoint Point(std::string_view aX, std::string_view aY) const {
        TZVIntPoint p{ZVClamp32(fArgs.X + fUnits.Of(aX)), ZVClamp32(fArgs.Y + fUnits.Of(aY))};
        // The turn is about the top left corner of the square, not its middle.
        if (fArgs.Angle > 0) ZVRotatePoint(p, {fArgs.X, fArgs.Y}, fArgs.Angle);
        return p;
    }

    std::vector<TZVIntPoint> Points(std::string_view aGeometry) const {
        std::vector<TZVIntPoint> points;
        ZVPictoPoints(aGeometry, [&](std::string_view aX, std::string_view aY) { points.push_back(Point(aX, aY)); });
        return points;
    }

    TZVPictoFigure Figure(const TZVPictoStep& aStep) const {
        TZVPictoFigure f;
        f.Op = OpOf(aStep.Shape);
        f.Path = aStep.Shape == TZVPictoShape::PathBezier || aStep.Shape == TZVPictoShape::PathPolygon ||
                 aStep.Shape == TZVPictoShape::PathPolyline;
        f.Points = Points(aStep.Geometry);
        // Whole segments only: a curve of 3k + 1 points.
        if (f.Op == TZVPictoOp::PolyBezier) f.Points.resize((f.Points.size() - 1) / 3 * 3 + 1);
        // Turning can swap left with right or top with bottom. Only the two corners are reordered;
        // the further points of an arc or pie stay as turned.
        if (IsBox(aStep.Shape) && fArgs.Angle > 0) {
            TZVIntRect box{f.Points[0].X, f.Points[0].Y, f.Points[1].X, f.Points[1].Y};
            ZVOrderRect(box);
            f.Points[0] = {box.Left, box.Top};
            f.Points[1] = {box.Right, box.Bottom};
        }
        f.Pen = fPen;
        f.Brush = Brush(aStep);
        if (f.Op == TZVPictoOp::Text) {
            f.Text = QString::fromLatin1(ZVPictoQuoted(aStep.Geometry));
            f.Font.Face = QStringLiteral("Arial");
            // The text is a quarter of the side high: 125 for side 500.
            f.Font.Height = ZVClamp32(fUnits.Of("d4"));
            f.Font.Weight = kPictoBold;
            f.Font.Charset = 1;
            f.Font.Escapement = fArgs.Angle > 0 ? ZVClamp32(int64_t{fArgs.Angle} * 10) : 0;
            f.Font.Color = fArgs.Color;
        }
        return f;
    }

    // The previous figure turned about the step's point, each copy from the one before.
    void DrawCopies(const TZVPictoStep& aStep) {
        const std::vector<TZVIntPoint> centre = Points(aStep.Geometry);
        SetPen(aStep);
        // The copies take the pen and fill of the Turned step, not those of the figure they
        // repeat.
        fLast.Pen = fPen;
        fLast.Brush = Brush(aStep);
        for (int32_t i = 0; i < aStep.Copies; ++i) {
            // The points are turned in place, so an angle of 45 with 3 copies draws at 45, 90 and
            // 135 from the first figure. A second Turned step would go on from the last copy.
            for (TZVIntPoint& p : fLast.Points) ZVRotatePoint(p, centre.front(), aStep.Angle);
            fSink.Figure(fLast);
        }
    }

    void SetPen(const TZVPictoStep& aStep) {
        // An expression can come out below 0, so the width is held at 0 or more.
        const int32_t width = std::max(ZVClamp32(fUnits.Of(aStep.PenWidth)), 0);
        switch (aStep.Pen) {
            case TZVPictoPen::None: fPen = {TCanvasPenStyle::psClear, 0, fArgs.Color, false}; break;
            case TZVPictoPen::Color: fPen = {TCanvasPenStyle::psSolid, width, fArgs.Color, false}; break;
            case TZVPictoPen::BackColor: fPen = {TCanvasPenStyle::psSolid, width, fArgs.BackColor, false}; break;
            case TZVPictoPen::GeometricColor: fPen = {TCanvasPenStyle::psSolid, width, fArgs.Color, true}; break;
            case TZVPictoPen::GeometricBackColor:
                fPen = {TCanvasPenStyle::psSolid, width, fArgs.BackColor, true};
                break;
            case TZVPictoPen::Font: break;  // texts keep the pen
        }
    }

    TCanvasBrush Brush(const TZVPictoStep& aStep) const {
        auto solid = [](TColor aColor) { return TCanvasBrush{TCanvasBrushStyle::bsSolid, aColor}; };
        switch (aStep.Fill) {
            case TZVPictoFill::Color: return solid(fArgs.Color);
            case TZVPictoFill::BackColor: return solid(fArgs.BackColor);
            // With a transparent element the figure shows only its outline here, where BackColor
            // would still fill it.
            case TZVPictoFill::BackOrNone:
                return fArgs.Transparent ? TCanvasBrush{TCanvasBrushStyle::bsClear, fArgs.BackColor}
                                         : solid(fArgs.BackColor);
            case TZVPictoFill::Knockout: return solid(fArgs.Knockout);
            case TZVPictoFill::Fixed: return solid(aStep.FixedColor);
            case TZVPictoFill::None: break;
        }
        // None ends here, with a clear brush that leaves the inside unpainted.
        return {TCanvasBrushStyle::bsClear, fArgs.BackColor};
    }

    const TZVPictoArgs& fArgs;
    const TPictoUnits fUnits;
    TZVPictoSink& fSink;
    // Its starting value reads fArgs, which therefore has to be declared before it.
    TCanvasPen fPen{TCanvasPenStyle::psSolid, 1, fArgs.Color, false};
    TZVPictoFigure fLast;
};

}  // namespace

// The replay object lives only for this call, so its references to the arguments and the sink stay
// valid.
void ZVReplayPictogram(const TZVPictoArgs& aArgs, TZVPictoSink& aSink) { TPictoReplay(aArgs, aSink).Run(); }
