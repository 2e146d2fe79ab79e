/*
 * Draws a symbol on the design canvas or in print, as a font character or as a pictogram. Draw
 * first checks the bound field when printing, then Paint measures the symbol, sets P2 and Frame,
 * draws the border and puts the symbol inside it. Pictograms go through DrawSymbolNumber, which
 * replays their figures into a sink that turns each one into canvas calls. In design the selection
 * marks and the anchor cross follow, and they rely on the Frame that Paint has just set.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_backsurf.h"
#include "legacy/zveditor.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvsymbol_pictogram.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/dataset.h"

namespace {

constexpr int32_t kSymbolMarkArm = 50;
constexpr int32_t kSymbolBold = 700;

// Draws pictogram figures; a geometric pen serves its own figures only.
class TCanvasPictoSink : public TZVPictoSink {
public:
    // The pen on the canvas at this moment is the one Finish falls back to, so the caller sets its
    // pen before making the sink.
    explicit TCanvasPictoSink(TCanvas& aCanvas) : fCanvas(aCanvas), fCanvasPen(aCanvas.State().Pen) {}

    void Figure(const TZVPictoFigure& aFigure) override {
        fCanvas.SetPen(aFigure.Pen);
        // Geometric pens are not remembered, so fCanvasPen stays the last ordinary pen and Finish
        // can put it back.
        if (!aFigure.Pen.Geometric) fCanvasPen = aFigure.Pen;
        fCanvas.SetBrush(aFigure.Brush);
        std::vector<TCanvasPoint> points;
        for (const TZVIntPoint& p : aFigure.Points) points.push_back({p.X, p.Y});
        if (aFigure.Op == TZVPictoOp::Text) {
            // The font is put back after the text; the alignment and character spacing set here
            // stay on the canvas.
            const TCanvasFont font = fCanvas.State().Font;
            fCanvas.SetFont(aFigure.Font);
            fCanvas.SetTextAlign(TCanvasTextAlign::taLeftTop);
            fCanvas.SetCharacterExtra(0);
            fCanvas.TextOut(points.front(), aFigure.Text);
            fCanvas.SetFont(font);
            return;
        }
        // The figure is collected as a path, so that its outline and inside are painted together
        // by StrokeAndFillPath.
        if (aFigure.Path) fCanvas.BeginPath();
        Draw(aFigure.Op, std::move(points));
        if (aFigure.Path) fCanvas.StrokeAndFillPath();
    }

    void Finish() {
        // Needed once after the last figure: a geometric pen left on the canvas would also serve
        // whatever is drawn next.
        if (fCanvas.State().Pen.Geometric) fCanvas.SetPen(fCanvasPen);
    }

private:
    void Draw(TZVPictoOp aOp, std::vector<TCanvasPoint> aPoints) {
        // A lambda, so that the two corners are read only for the shapes that have a box. Arc and
        // Pie need four points: two corners, then the two that bound the curve.
        auto box = [&] { return TCanvasRect{aPoints[0].X, aPoints[0].Y, aPoints[1].X, aPoints[1].Y}; };
        switch (aOp) {
            case TZVPictoOp::FillRect: fCanvas.FillRect(box()); break;
            case TZVPictoOp::Rectangle: fCanvas.Rectangle(box()); break;
            case TZVPictoOp::Ellipse: fCanvas.Ellipse(box()); break;
            case TZVPictoOp::Arc: fCanvas.Arc(box(), aPoints[2], aPoints[3]); break;
            case TZVPictoOp::Pie: fCanvas.Pie(box(), aPoints[2], aPoints[3]); break;
            case TZVPictoOp::Line: fCanvas.Line(aPoints[0], aPoints[1]); break;
            case TZVPictoOp::Polygon: fCanvas.Polygon(std::move(aPoints)); break;
            case TZVPictoOp::Polyline: fCanvas.Polyline(std::move(aPoints)); break;
            case TZVPictoOp::PolyBezier: fCanvas.PolyBezier(std::move(aPoints)); break;
            case TZVPictoOp::Text: break;
        }
    }

    TCanvas& fCanvas;
    TCanvasPen fCanvasPen;
};

}  // namespace

void TZVSymbol::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    const bool printing = aDrawType == TZVDrawType::tdPrint || aDrawType == TZVDrawType::tdPreview;
    // The condition holds back printing and preview only; in design the symbol stays visible
    // whatever the field holds.
    if (printing && !DataCondition(aFill)) return;
    // A pass measures on its own canvas; the file keeps its own extent.
    const TZVIntPoint stored = P2;
    Paint(*canvas, aPos);
    const bool design = aDrawType == TZVDrawType::tdLab;
    // Paint has overwritten P2 with the measured corner. Design keeps that measure in
    // MeasuredCorner before P2 gets its stored value back.
    if (design) MeasuredCorner = P2;
    P2 = stored;
    if (!design) return;
    SetDrawnFrame(Frame);
    TZVCustomEditor* editor = Owner().Editor();
    if (!editor) return;
    editor->DrawSelectionMarks(IsSelected(), Data(), SelType(), uint16_t(Angle()), Frame, Border(), false);
    if (!editor->ShowMarks) return;
    canvas->SetPen({TCanvasPenStyle::psSolid, 0, editor->MarkColor, false});
    const TZVIntPoint c = Offset(aPos, P1);
    const auto arm = [&c](int32_t aDX, int32_t aDY) {
        const TZVIntPoint p = ZVShifted(c, aDX, aDY);
        return TCanvasPoint{p.X, p.Y};
    };
    canvas->Line(arm(-kSymbolMarkArm, 0), arm(kSymbolMarkArm, 0));
    canvas->Line(arm(0, -kSymbolMarkArm), arm(0, kSymbolMarkArm));
}

bool TZVSymbol::DataCondition(TZVFillType aFill) const {
    // Other fill types, ftFieldCounter among them, print the symbol without looking at the field,
    // as does an unbound symbol or a closed data set.
    if (aFill != TZVFillType::ftField || !Data()) return true;
    const TDataSet* dataSet = Owner().DataSet();
    if (!dataSet || !dataSet->Active()) return true;
    const TField& field = dataSet->FieldByName(StoredFieldName());
    switch (field.DataType()) {
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        // Exactly 1 is asked for: a field holding 2, 0 or null suppresses the symbol.
        case TFieldType::ftLargeint: return !field.IsNull() && field.AsLargeInt() == 1;
        case TFieldType::ftBoolean: return !field.IsNull() && field.AsBoolean();
        // A field of another type, such as text, suppresses the symbol even if it reads "1".
        default: return false;
    }
}

// Works in label coordinates up to Frame and adds aPos only when drawing. The size must be known
// first, since the border is painted before the symbol and would otherwise cover it.
void TZVSymbol::Paint(TCanvas& aCanvas, TZVIntPoint aPos) {
    int32_t w = 0, h = 0;
    TCanvasFont font;
    if (fNumber != 0) {
        w = ZVTrunc32(static_cast<long double>(FontHeightHundredths()) * TrX);
        h = ZVTrunc32(static_cast<long double>(FontHeightHundredths()) * TrY);
    } else {
        // The font has to be on the canvas before the extent is measured.
        font = PrepareFont(aCanvas);
        TCanvasSize extent;
        ZVTextExtentW(aCanvas, QString(fWCaracter), extent);
        w = ZVTrunc32(static_cast<long double>(extent.Cx) * TrX);
        h = ZVTrunc32(static_cast<long double>(extent.Cy) * TrY);
    }
    P2 = ZVShifted(P1, w, h);
    TZVIntPoint origin = P1;
    if (ShowBorder()) {
        const int64_t pen = PenWidthHundredths();
        const TZVIntPoint pad = Padding();
        // The border adds padding and pen on both sides, while the symbol moves in by one side.
        // With a size of 400, padding 20 and pen 5, P2 lies 450 from P1 and the origin 25.
        P2 = ZVShifted(P2, 2 * (pad.X + pen), 2 * (pad.Y + pen));
        origin = ZVShifted(P1, pad.X + pen, pad.Y + pen);
    }
    if (Angle() > 0) {
        // Both points turn about P1, which stays fixed, so the symbol keeps its place inside the
        // turned border.
        ZVRotatePoint(P2, P1, Angle());
        if (ShowBorder()) ZVRotatePoint(origin, P1, Angle());
    }
    Frame = {P1.X, P1.Y, P2.X, P2.Y};
    // After a turn P2 can lie left of or above P1, so the sides are put in order.
    ZVOrderRect(Frame);
    if (ShowBorder()) {
        const int32_t pen = PenWidthHundredths();
        aCanvas.SetPen(pen > 0 ? TCanvasPen{TCanvasPenStyle::psInsideFrame, pen, BorderColor(), false}
                               : TCanvasPen{TCanvasPenStyle::psClear, 0, BorderColor(), false});
        aCanvas.SetBrush({Transparent() ? TCanvasBrushStyle::bsClear : TCanvasBrushStyle::bsSolid, BackColor()});
        const TZVIntPoint a = Offset(aPos, {Frame.Left, Frame.Top});
        const TZVIntPoint b = ZVShifted(Offset(aPos, {Frame.Right, Frame.Bottom}), 1, 1);
        if (FrameRadio() != 0)
            aCanvas.RoundRect({a.X, a.Y, b.X, b.Y}, FrameRadio(), FrameRadio());
        else
            aCanvas.Rectangle({a.X, a.Y, b.X, b.Y});
    }
    const TZVIntPoint at = Offset(aPos, origin);
    if (fNumber != 0) {
        DrawSymbolNumber(aCanvas, at.X, at.Y, FontHeightHundredths(), fNumber, Color(), BackColor(), true, true);
        return;
    }
    aCanvas.TextOut({at.X, at.Y}, QString(fWCaracter));
    // The slant is cleared once the character is out, so that later text in this font is level.
    font.Escapement = 0;
    aCanvas.SetFont(font);
}

TCanvasFont TZVSymbol::PrepareFont(TCanvas& aCanvas) const {
    TCanvasFont font;
    font.Charset = 1;
    font.Color = Color();
    font.Face = AnsiToString(FontName());
    font.Height = FontHeightHundredths();
    font.Weight = fBold ? kSymbolBold : TCanvasFont{}.Weight;
    // Escapement counts tenths of a degree: an angle of 90 becomes 900.
    font.Escapement = ZVClamp32(int64_t{Angle()} * 10);
    aCanvas.SetFont(font);
    aCanvas.SetTextAlign(TCanvasTextAlign::taLeftTop);
    aCanvas.SetBrush({Transparent() ? TCanvasBrushStyle::bsClear : TCanvasBrushStyle::bsSolid, BackColor()});
    return font;
}

void TZVSymbol::DrawSymbolNumber(TCanvas& aCanvas, int32_t aX, int32_t aY, int32_t aSize, int32_t aNumber,
                                 TColor aColor, TColor aBackColor, bool aRotate, bool aUseLabelBack) const {
    // Set before the sink is made, because the sink takes it as its fallback pen.
    aCanvas.SetPen({TCanvasPenStyle::psSolid, 1, aColor, false});
    TZVPictoArgs args;
    args.X = aX;
    args.Y = aY;
    args.Size = aSize;
    args.Number = aNumber;
    args.Color = aColor;
    args.BackColor = aBackColor;
    args.Knockout = aUseLabelBack ? Owner().BackSurf().Color() : aBackColor;
    args.Transparent = Transparent();
    // An angle of 0 tells the replay to leave every point unturned.
    args.Angle = aRotate && Angle() > 0 ? Angle() : 0;
    TCanvasPictoSink sink(aCanvas);
    ZVReplayPictogram(args, sink);
    sink.Finish();
}
