#include "legacy/zvbaselab.h"
#include "legacy/zvtable.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/dataset.h"
#include "platform/format.h"
#include "platform/text_measurer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The table's own frame: u runs across the columns, v along the rows; both
// map to the canvas by the table's angle.
struct TTableFrame {
    int32_t Angle = 0;
    int64_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

    TCanvasPoint Point(int64_t aU, int64_t aV) const {
        switch (Angle) {
            case 90: return {ZVClamp32(X1 + aV), ZVClamp32(Y2 - aU)};
            case 180: return {ZVClamp32(X2 - aU), ZVClamp32(Y2 - aV)};
            case 270: return {ZVClamp32(X2 - aV), ZVClamp32(Y1 + aU)};
            default: return {ZVClamp32(X1 + aU), ZVClamp32(Y1 + aV)};
        }
    }
    TCanvasRect Rect(int64_t aU1, int64_t aV1, int64_t aU2, int64_t aV2) const {
        const TCanvasPoint a = Point(aU1, aV1), b = Point(aU2, aV2);
        return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
    }
    // v of a canvas point.
    int64_t V(int64_t aX, int64_t aY) const {
        switch (Angle) {
            case 90: return aX - X1;
            case 180: return Y2 - aY;
            case 270: return X2 - aX;
            default: return aY - Y1;
        }
    }
};

// The part of a table's v that the canvas shows, so that a table far larger than its canvas
// draws only the rows the canvas shows, and those at most one a device pixel.
struct TVisibleRange {
    bool Bounded = false;
    int64_t From = 0, To = 0;
    double Pixel = 0;  // hundredths of v a device pixel; 0 unknown

    // The stride between drawn steps that keeps them a device pixel apart.
    int64_t Stride(int64_t aStep) const {
        if (aStep == 0 || Pixel <= 0) return 1;
        return static_cast<int64_t>(std::clamp(std::ceil(Pixel / std::abs(static_cast<double>(aStep))), 1.0, 1e18));
    }

    // The steps k of aFirst..aLast whose v = aBase + k * aStep lie from aBefore before the
    // visible part to aAfter after it; all of them on a canvas without bounds.
    std::pair<int64_t, int64_t> Steps(int64_t aBase, int64_t aStep, int64_t aFirst, int64_t aLast, int64_t aBefore,
                                      int64_t aAfter) const {
        if (!Bounded) return {aFirst, aLast};
        return Between(aBase, aStep, aFirst, aLast, From - aBefore, To + aAfter);
    }

    // The steps whose line, aHalf thick on each side, covers all the canvas shows; none on a
    // canvas without bounds.
    std::pair<int64_t, int64_t> Covering(int64_t aBase, int64_t aStep, int64_t aFirst, int64_t aLast,
                                         int64_t aHalf) const {
        if (!Bounded) return {aFirst, aFirst - 1};
        return Between(aBase, aStep, aFirst, aLast, To - aHalf, From + aHalf);
    }

private:
    static std::pair<int64_t, int64_t> Between(int64_t aBase, int64_t aStep, int64_t aFirst, int64_t aLast,
                                               int64_t aLow, int64_t aHigh) {
        if (aStep == 0)
            return aBase >= aLow && aBase <= aHigh ? std::pair{aFirst, aLast} : std::pair{aFirst, aFirst - 1};
        double lo = static_cast<double>(aLow - aBase) / static_cast<double>(aStep);
        double hi = static_cast<double>(aHigh - aBase) / static_cast<double>(aStep);
        if (aStep < 0) std::swap(lo, hi);
        const double first = std::max(static_cast<double>(aFirst), std::ceil(lo));
        const double last = std::min(static_cast<double>(aLast), std::floor(hi));
        if (first > last) return {aFirst, aFirst - 1};
        return {static_cast<int64_t>(first), static_cast<int64_t>(last)};
    }
};

// A box in the table's own frame.
struct TCell {
    int64_t U1 = 0, V1 = 0, U2 = 0, V2 = 0;
};

// One drawing of a table on one canvas. A band or a text that passes the
// table's far edge is cut there; across, a text that begins inside the table
// is drawn whole, over its neighbours.
class TTablePainter {
public:
    TTablePainter(const TZVTable& aTable, TCanvas& aCanvas, TZVIntPoint aPos)
        : fTable(aTable), fCanvas(aCanvas), fMeasurer(aTable.Owner().TextMeasurer()) {
        const int32_t angle = aTable.Angle();
        fFrame = {angle, int64_t{aPos.X} + aTable.P1.X, int64_t{aPos.Y} + aTable.P1.Y, int64_t{aPos.X} + aTable.P2.X,
                  int64_t{aPos.Y} + aTable.P2.Y};
        fW = aTable.TableWidth();
        fE = aTable.TableExtent();
        const TZVGridStyle grid = aTable.GridStyle();
        fInset = grid == TZVGridStyle::gsHorz || grid == TZVGridStyle::gsBoth ? aTable.PenWidthHundredths() : 0;
        if (const std::optional<TCanvasRect> box = aCanvas.VisibleBox()) {
            const int64_t a = fFrame.V(box->Left, box->Top), b = fFrame.V(box->Right, box->Bottom);
            fVisible.Bounded = true;
            fVisible.From = std::min(a, b);
            fVisible.To = std::max(a, b);
        }
        // v runs down the canvas, or across it for a quarter turn.
        const TCanvasMapping& m = aCanvas.State().Mapping;
        const bool across = angle == 90 || angle == 270;
        const double window = across ? m.WindowExt.Cx : m.WindowExt.Cy;
        const double viewport = across ? m.ViewportExt.Cx : m.ViewportExt.Cy;
        if (viewport != 0) fVisible.Pixel = std::abs(window / viewport);
    }

    void Background() {
        if (fTable.DrawTable() == TZVDrawTable::dtColumns) {
            for (int32_t i = 0; i < fTable.ColumnCount(); ++i) {
                const TZVColumn& c = *fTable.Column(i);
                Fill(c.Color(), c.PosT, 0, int64_t{c.PosT} + c.ColWidth, fE);
            }
            return;
        }
        const int64_t height = fTable.RowHeightHundredths();
        if (height <= 0) return;
        const int64_t start = TitleHeight() + (fTable.HeaderVisible() ? fTable.HeaderH() : 0);
        if (start > fE) return;
        // A band is seen from its height above the visible part. Bands thinner than a
        // device pixel are drawn a stride of rows at a time, alternating all the same.
        const int64_t stride = fVisible.Stride(height);
        const int64_t band = height * stride;
        const auto [first, last] = fVisible.Steps(start, height, 0, (fE - start) / height, band, 0);
        for (int64_t k = first / stride * stride; k <= last; k += stride) {
            const int64_t b = start + k * height;
            Fill((k / stride) % 2 == 0 ? fTable.RowColor() : fTable.BackColor(), 0, b, fW, b + band);
        }
    }

    void Outline() {
        const int32_t pen = std::max(fTable.PenWidthHundredths(), 0);
        fCanvas.SetBrush({TCanvasBrushStyle::bsClear, fTable.BackColor()});
        fCanvas.SetPen(
            {pen == 0 ? TCanvasPenStyle::psClear : TCanvasPenStyle::psInsideFrame, pen, fTable.Color(), false});
        fCanvas.Rectangle(fFrame.Rect(0, 0, fW, fE));
    }

    // The title band; answers where the next band begins.
    int64_t Title() {
        const TTableTitle& t = fTable.TableTitle();
        if (!t.Visible) return 0;
        Fill(t.BackColor, 0, 0, fW + fInset, int64_t{t.Height} + fInset);
        const TZVCellStyle style{
            StringToAnsi(t.FontName), t.FontHeight, t.FontColor, t.Bold, t.Italic, t.Underline, t.Alignment};
        Text(style, {0, 0, fW, t.Height}, t.Height / 2 - t.FontHeight / 2, t.Text);
        return t.Height;
    }

    int64_t Header(int64_t aB) {
        if (!fTable.HeaderVisible()) return aB;
        const int64_t h = fTable.HeaderH();
        for (int32_t i = 0; i < fTable.ColumnCount(); ++i) {
            const TZVColumn& c = *fTable.Column(i);
            if (!c.ShowTitle()) continue;
            const TCell cell{c.PosT, aB, int64_t{c.PosT} + c.ColWidth, aB + h};
            Fill(c.TitleColor(), cell.U1, cell.V1, cell.U2, cell.V2);
            Text(c.TitleStyle(), cell, aB + h / 2 - c.TitleStyle().FontHeight / 2, c.Title());
        }
        return aB + h;
    }

    // One row of "Col-" and the column's index.
    void Placeholders(int64_t aB) {
        for (int32_t i = 0; i < fTable.ColumnCount(); ++i)
            BodyText(*fTable.Column(i), aB, QStringLiteral("Col-%1").arg(i));
    }

    // A row per record, up to Rows; every record counts in the footers.
    // Answers the rows drawn.
    int64_t Records(TDataSet& aDetail, int64_t aB) {
        int64_t drawn = 0;
        aDetail.First();
        for (int64_t g = 0; !aDetail.Eof(); ++g) {
            for (int32_t i = 0; i < fTable.ColumnCount(); ++i) {
                TZVColumn& c = *fTable.Column(i);
                const TField* field = aDetail.FindField(c.MigrateFieldName());
                if (g < fTable.Rows()) BodyText(c, aB, CellText(c, field));
                if (c.ShowFooter()) Aggregate(c, field, g == 0);
            }
            if (g < fTable.Rows()) {
                aB += fTable.RowHeightHundredths();
                ++drawn;
            }
            aDetail.Next();
        }
        return drawn;
    }

    void Footer(bool aDesign) {
        if (!fTable.FooterVisible()) return;
        const int64_t h = fTable.FooterH();
        for (int32_t i = 0; i < fTable.ColumnCount(); ++i) {
            const TZVColumn& c = *fTable.Column(i);
            if (!c.ShowFooter()) continue;
            const TCell cell{c.PosT, fE - h, int64_t{c.PosT} + c.ColWidth, fE};
            Fill(c.FooterColor(), cell.U1, cell.V1, cell.U2, cell.V2);
            const QString text = aDesign ? QStringLiteral("Foot-%1").arg(i) : FooterText(c);
            Text(c.FooterStyle(), cell, fE - h / 2 - c.FooterStyle().FontHeight / 2, text);
        }
    }

    // aRowLines lines below the header, one a body row.
    void Grid(int64_t aRowLines) {
        const TZVGridStyle style = fTable.GridStyle();
        if (style == TZVGridStyle::gsNone) return;
        fCanvas.SetPen({TCanvasPenStyle::psSolid, std::max(fTable.PenWidthHundredths(), 0), fTable.GridColor(), true});
        const int64_t top = std::min(TitleHeight(), fE);
        if (style != TZVGridStyle::gsHorz && top < fE) {
            for (int32_t i = 0; i < fTable.ColumnCount(); ++i)
                Line(fTable.Column(i)->PosT, top, fTable.Column(i)->PosT, fE);
            Line(fW, top, fW, fE);
        }
        if (style == TZVGridStyle::gsVert) return;
        if (!fTable.TableTitle().Visible) Line(0, 0, fW, 0);
        const int64_t body = top + (fTable.HeaderVisible() ? fTable.HeaderH() : 0);
        // Rows that would pass the far edge are left out. Lines closer than a device pixel are
        // drawn a stride apart, and of those whose pen covers all the canvas shows only one.
        const int64_t step = fTable.RowHeightHundredths();
        if (step > 0 && body < fE) aRowLines = std::min(aRowLines, (fE - body) / step);
        const int64_t stride = fVisible.Stride(step);
        const int64_t half = std::max(fTable.PenWidthHundredths(), 0) / 2 + 1;
        const auto [first, last] = fVisible.Steps(body, step, 1, body < fE ? aRowLines : 0, half, half);
        const auto [cover, covered] = fVisible.Covering(body, step, first, last, half - 1);
        for (int64_t k = first / stride * stride + (first % stride != 0 ? stride : 0); k <= last; k += stride) {
            const int64_t v = body + k * step;
            Line(0, v, fW, v);
            if (k >= cover && k < covered) k = covered / stride * stride;
        }
        Line(0, fE, fW, fE);
    }

private:
    int64_t TitleHeight() const { return fTable.TableTitle().Visible ? fTable.TableTitle().Height : 0; }

    // The part of aCell inside the table; none when it is empty.
    std::optional<TCanvasRect> Inside(const TCell& aCell) const {
        const int64_t u1 = std::max<int64_t>(std::min(aCell.U1, aCell.U2), 0);
        const int64_t u2 = std::min(std::max(aCell.U1, aCell.U2), fW);
        const int64_t v1 = std::max<int64_t>(std::min(aCell.V1, aCell.V2), 0);
        const int64_t v2 = std::min(std::max(aCell.V1, aCell.V2), fE);
        if (u1 >= u2 || v1 >= v2) return std::nullopt;
        return fFrame.Rect(u1, v1, u2, v2);
    }

    void Fill(TColor aColor, int64_t aU1, int64_t aV1, int64_t aU2, int64_t aV2) {
        const std::optional<TCanvasRect> box = Inside({aU1, aV1, aU2, aV2});
        if (!box) return;
        fCanvas.SetBrush({TCanvasBrushStyle::bsSolid, aColor});
        fCanvas.FillRect(*box);
    }

    void Line(int64_t aU1, int64_t aV1, int64_t aU2, int64_t aV2) {
        fCanvas.Line(fFrame.Point(aU1, aV1), fFrame.Point(aU2, aV2));
    }

    // aText in aCell, placed by the style's alignment with its top at aV; none
    // for a cell outside the table or a text that would begin past its far edge,
    // and cut at that edge when it would end past it.
    void Text(const TZVCellStyle& aStyle, const TCell& aCell, int64_t aV, const QString& aText) {
        if (!Inside(aCell) || aV >= fE) return;
        const int64_t left = aCell.U1, width = aCell.U2 - aCell.U1;
        TCanvasFont font = fCanvas.State().Font;
        font.Face = AnsiToString(aStyle.FontName);
        font.Color = aStyle.FontColor;
        font.Weight = aStyle.Bold ? 700 : 400;
        font.Italic = aStyle.Italic;
        font.Underline = aStyle.Underline;
        font.Charset = 1;
        font.Height = aStyle.FontHeight;
        font.Escapement = ZVClamp32(int64_t{fTable.Angle()} * 10);
        const TCanvasSize extent = fMeasurer.Extent(font, aText, 0);
        const int64_t tw = extent.Cx;
        int64_t u = left + fInset;
        if (aStyle.Align == TAlignment::taRightJustify)
            u = left + width - fInset - tw;
        else if (aStyle.Align == TAlignment::taCenter)
            u = left + width / 2 - tw / 2;
        fCanvas.SetFont(font);
        fCanvas.SetTextAlign(TCanvasTextAlign::taLeftTop);
        // Across, the cut leaves the line whole, overhangs included.
        std::optional<TCanvasRect> cut;
        if (const int64_t h = extent.Cy; aV + h > fE) cut = fFrame.Rect(u - h, aV, u + tw + h, fE);
        fCanvas.TextOut(fFrame.Point(u, aV), aText, cut);
    }

    void BodyText(const TZVColumn& aColumn, int64_t aB, const QString& aText) {
        const TZVCellStyle& style = aColumn.BodyStyle();
        const int64_t height = fTable.RowHeightHundredths();
        Text(style, {aColumn.PosT, aB, int64_t{aColumn.PosT} + aColumn.ColWidth, aB + height},
             aB + height / 2 - style.FontHeight / 2, aText);
    }

    // "-" without the field; a null value is empty.
    static QString CellText(const TZVColumn& aColumn, const TField* aField) {
        if (!aField) return QStringLiteral("-");
        if (aField->IsNull()) return {};
        if (aColumn.Format().isEmpty()) return aField->AsString();
        switch (aColumn.FieldKind) {
            case TZVFieldKind::fkFloat: return FormatFloat(aColumn.Format(), aField->AsFloat());
            case TZVFieldKind::fkNumber: return FormatFloat(aColumn.Format(), double(aField->AsInteger()));
            case TZVFieldKind::fkTime: return FormatDateTime(aColumn.Format(), aField->AsDateTime());
        }
        return {};
    }

    // Min and max start from the first record's value; time columns only count.
    static void Aggregate(TZVColumn& aColumn, const TField* aField, bool aFirst) {
        ++aColumn.FooterCount;
        if (!aField || aField->IsNull() || aColumn.FieldKind == TZVFieldKind::fkTime) return;
        const bool number = aColumn.FieldKind == TZVFieldKind::fkNumber;
        const double f = number ? 0 : aField->AsFloat();
        const int32_t n = number ? aField->AsInteger() : 0;
        const TZVFooterType type = aColumn.FooterType();
        if (aFirst && (type == TZVFooterType::ftMin || type == TZVFooterType::ftMax)) {
            aColumn.FooterFloat = f;
            aColumn.FooterInt = n;
            return;
        }
        switch (type) {
            case TZVFooterType::ftSum:
            case TZVFooterType::ftAvg:
                aColumn.FooterFloat += f;
                aColumn.FooterInt = ZVClamp32(int64_t{aColumn.FooterInt} + n);
                break;
            case TZVFooterType::ftMin:
                aColumn.FooterFloat = std::min(aColumn.FooterFloat, f);
                aColumn.FooterInt = std::min(aColumn.FooterInt, n);
                break;
            case TZVFooterType::ftMax:
                aColumn.FooterFloat = std::max(aColumn.FooterFloat, f);
                aColumn.FooterInt = std::max(aColumn.FooterInt, n);
                break;
            case TZVFooterType::ftCount: break;
        }
    }

    // Empty when no record was read, and for a time column's value aggregates.
    static QString FooterText(const TZVColumn& aColumn) {
        const int32_t count = aColumn.FooterCount;
        if (count == 0) return {};
        const TZVFooterType type = aColumn.FooterType();
        if (type == TZVFooterType::ftCount) return QString::number(count);
        const bool avg = type == TZVFooterType::ftAvg;
        switch (aColumn.FieldKind) {
            case TZVFieldKind::fkFloat:
                return FormatFloat(aColumn.Format(), avg ? aColumn.FooterFloat / count : aColumn.FooterFloat);
            case TZVFieldKind::fkNumber: return QString::number(avg ? aColumn.FooterInt / count : aColumn.FooterInt);
            case TZVFieldKind::fkTime: break;
        }
        return {};
    }

    const TZVTable& fTable;
    TCanvas& fCanvas;
    TTextMeasurer& fMeasurer;
    TTableFrame fFrame;
    TVisibleRange fVisible;
    int64_t fW = 0;
    int64_t fE = 0;
    int64_t fInset = 0;
};

}  // namespace

void TZVTable::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    const bool design = aDrawType == TZVDrawType::tdLab;
    TDataSet* detail = Owner().Detail();
    const bool data = !design && detail && detail->Active();
    if (!design)
        for (auto& column : fColumns) {
            column->FooterFloat = 0;
            column->FooterInt = 0;
            column->FooterCount = 0;
        }
    TTablePainter painter(*this, *canvas, aPos);
    if (!Transparent()) {
        painter.Background();
        painter.Outline();
    }
    const int64_t body = painter.Header(painter.Title());
    int64_t rowLines = fRows;
    if (design)
        painter.Placeholders(body);
    else if (data)
        rowLines = painter.Records(*detail, body);
    painter.Footer(design);
    painter.Grid(std::max<int64_t>(rowLines, 0));
    if (!design) return;
    SetDrawnFrame({P1.X, P1.Y, P2.X, P2.Y});
    MarkBox(true);
}
