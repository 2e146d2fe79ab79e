/*
 * Paints a laid-out table on the screen or on paper with one painter for both. Draw and Print
 * first bring the item's state and data up to date, then build a TTablePainter, whose constructor
 * turns the layout into edges and heights, and call Run. The painter keeps the table's width and
 * part heights in the drawing context and picks the screen or paper canvas and paints by fPaper.
 * Those paints are shared, so Fill and Pen set the fields they depend on at each call.
 */
#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_table.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "items/kzv_base_column.h"

#include <cmath>

namespace {

// In-place editing counts as design: both states show the sample row instead of data rows.
bool OnDesignSurface(const TKZVDraw& drw) {
    return drw.State() == TKZVDrawState::dsLabel || drw.State() == TKZVDrawState::dsEdit;
}

// One drawing of a table: the screen (kC, kP, fractional pixels) or paper
// (aG with aB and aP, texts at whole pixels from their top-left corner).
class TTablePainter {
public:
    // Reads the line positions, so the layout has to be finished before a painter is built.
    TTablePainter(TKZVDraw& drw, TKZVTable& aTable, bool aPaper)
        : fDrw(drw), fT(aTable), fLabel(RendererLabel(aTable)), fPaper(aPaper) {
        const QPointF off = aPaper ? QPointF(drw.DX(), drw.DY()) : QPointF(drw.DSX(), drw.DSY());
        const TKZVPto p1 = aTable.GetPoint(1), p2 = aTable.GetPoint(2);
        x1 = p1.DrawX(drw) + float(off.x());
        y1 = p1.DrawY(drw) + float(off.y());
        x2 = p2.DrawX(drw) + float(off.x());
        y2 = p2.DrawY(drw) + float(off.y());
        // The width is kept in pixels, but the heights below are in millimetres and go through
        // MM() before use.
        drw.aW = x2 - x1;
        // The height comes from the last line of the layout, not from point 2, so it follows the
        // rows actually placed.
        drw.aH = aTable.BaseToMM(aTable.GetLinePos(aTable.LineCount() - 1));
        // A hidden title has height 0, which makes Title() return at once and moves the header up
        // to y1.
        drw.aHT = aTable.Title().Visible() ? aTable.BaseToMM(aTable.Title().BaseHeight()) : 0;
        drw.aHH = aTable.BaseToMM(aTable.HeaderHeight());
        drw.aFH = aTable.BaseToMM(aTable.FooterHeight());
    }

    // Painted from back to front: the grid and the frame come last so that no cell background
    // covers them.
    void Run() {
        if (fT.Filled() && fT.GetBackAlpha() > 0) Fill(QRectF(x1, y1, fDrw.aW, Paper(MM(fDrw.aH))), fT.BackColor());
        Title();
        Header();
        Rows();
        Footers();
        Grid();
        Frame();
    }

private:
    // Millimetres (at the drawing scale) down the page in pixels, whatever the label's unit; whole ones on paper.
    float MM(float aMM) const { return aMM * fDrw.MMyToPto(); }
    float Paper(float aPixels) const { return fPaper ? std::round(aPixels) : aPixels; }
    float ColumnWidth(const TKZVColumn& c) const { return c.Percent() * fDrw.aW / 100; }
    // The top of the header and of the rows.
    float HeaderTop() const { return y1 + Paper(MM(fDrw.aHT)); }
    // On paper the title height is rounded before the header is added, on the screen only the sum
    // counts. With y1 = 100, a title of 40.6 and a header of 20.3 pixels, paper gives 161.3 and
    // the screen 160.9.
    float RowsTop() const { return fPaper ? HeaderTop() + MM(fDrw.aHH) : y1 + MM(fDrw.aHT + fDrw.aHH); }

    // A leftover dash pattern or stroke style from an earlier use of the shared paint would spoil
    // the box, so both are reset.
    void Fill(const QRectF& aBox, TAlphaColor aColor) {
        TPaint& p = fPaper ? fDrw.aB : fDrw.kP;
        p.Dash.clear();
        p.Style = TPaintStyle::psFill;
        p.Color = AlphaColorRecompose(aColor);
        (fPaper ? fDrw.aG : fDrw.kC)->DrawRect(aBox, p);
    }

    // The wrapped lines of a cell record from (aX, aY) in the cell's font.
    template <class TCell>
    void Lines(const TKZVRowCol& aRecord, const TCell& aCell, double aRatio, int32_t aAscent, float aX, float aY) {
        Lines(aRecord.aLines, aRecord.aTxt, aCell.FontName(), aCell.FontHeight(), aCell.Bold(), aCell.Italic(),
              aCell.Underline(), aCell.FontColor(), aRatio, aAscent, aX, aY);
    }
    void Lines(const TxtLines& aLines, const QString& aText, const QString& aFace, float aHeight, bool aBold,
               bool aItalic, bool aUnderline, TAlphaColor aColor, double aRatio, int32_t aAscent, float aX, float aY) {
        // The height in millimetres becomes pixels and is corrected by the font's measured ratio;
        // on paper the size is then cut to whole pixels, so 24.8 becomes 24.
        const float size = float(aHeight * fDrw.MMyToPto() * aRatio);
        TDeviceFont font = SkiaFont(aFace, fPaper ? std::trunc(size) : size, aBold, aItalic);
        TPaint ink;
        ink.Color = aColor;
        const TDeviceFontMetrics m = DeviceFontMetrics((fPaper ? fDrw.aG : fDrw.kC)->Measurer(), font);
        for (const TKZVTxtInf& line : aLines) {
            // Line break characters may still be part of a wrapped line and must not be drawn as
            // glyphs.
            QString text = line.Chars(aText);
            text.remove(u'\r').remove(u'\n');
            if (fPaper) {
                // PrintTextAt takes the top-left corner, so no ascent is added here. The cell
                // corner is rounded by itself, which gives all lines of a cell the same
                // whole-pixel start.
                const QPointF at(fLabel.GetPrintFromBase(line.bX, fDrw.Dpix()) + std::round(aX),
                                 fLabel.GetPrintFromBase(line.bY, fDrw.Dpiy()) + std::round(aY));
                PrintTextAt(fDrw, at, TKZVAngle::ag0, text, font, ink,
                            aUnderline ? std::abs(m.Ascent) + std::abs(m.Underline) : 0);
            } else {
                // DrawGlyphs takes the baseline, so the ascent stored for the column or title is
                // added to the line's top.
                const QPointF at(aX + fLabel.GetDrawValue(line.bX, fDrw.Dpix()),
                                 aY + fLabel.GetDrawValue(line.bY, fDrw.Dpiy()) + fDrw.DrawValueY(aAscent));
                fDrw.kC->DrawGlyphs(at, text, font, ink);
            }
        }
    }

    void Title() {
        const TKZVBaseTitle& title = fT.Title();
        if (fDrw.aHT <= 0) return;
        if (title.FillBackground()) Fill(QRectF(x1, y1, x2 - x1, Paper(MM(fDrw.aHT))), title.BackColor());
        // The background is already painted by now: a title without text still shows its colour.
        if (title.Text().isEmpty()) return;
        Lines(title.Lines(), title.Text(), title.FontName(), title.FontHeight(), title.Bold(), title.Italic(),
              title.Underline(), title.FontColor(), title.Ratio(), title.BaseAscent(), x1, y1);
    }

    void Header() {
        if (fDrw.aHH <= 0) return;
        const float top = HeaderTop();
        float x = x1;
        for (int32_t i = 1; i <= fT.ColumnCount(); ++i) {
            const TKZVColumn& c = *fT.GetColumn(i);
            const TKZVColumnHeader& head = c.ColumnHead();
            if (head.Visible()) {
                if (head.FillBackground()) Fill(QRectF(x, top, ColumnWidth(c), MM(fDrw.aHH)), head.BackColor());
                Lines(c.GetLineTxt(0), head, c.RatFont(1), c.AscFont(1), x, top);
            }
            // The step is taken for a hidden header too, otherwise the headers after it would
            // slide left off their columns.
            x += ColumnWidth(c);
        }
    }

    void Rows() {
        const float bottom = y1 + MM(fDrw.aH);
        const bool design = !fPaper && OnDesignSurface(fDrw);
        const int32_t count = fT.PrintCount();
        float x = x1;
        for (int32_t i = 1; i <= fT.ColumnCount(); ++i) {
            const TKZVColumn& c = *fT.GetColumn(i);
            const TKZVColumnRow& row = c.ColumnRow();
            float y = RowsTop();
            // One box colours the whole column from the first row down to the table's last line,
            // not row by row. The footers are painted afterwards and so lie on top of it.
            if (row.FillBackground()) Fill(QRectF(x, y, ColumnWidth(c), bottom - y), row.BackColor());
            if (design) {
                Lines(c.GetLineTxt(1), row, c.RatFont(2), c.AscFont(2), x, y);
            } else {
                for (int32_t p = 1; p <= count; ++p) {
                    Lines(c.GetLineTxt(p + 2), row, c.RatFont(2), c.AscFont(2), x, y);
                    y = y1 + MM(fT.BaseToMM(fT.GetLinePos(fT.RowLine(p))));
                }
            }
            x += ColumnWidth(c);
        }
    }

    void Footers() {
        if (fDrw.aFH <= 0) return;
        const bool atBottom = fT.FixedSize() || (!fPaper && OnDesignSurface(fDrw));
        const float top =
            atBottom ? y2 - MM(fDrw.aFH) : y1 + MM(fT.BaseToMM(fT.GetLinePos(fT.RowLine(fT.PrintCount()))));
        float x = x1;
        for (int32_t i = 1; i <= fT.ColumnCount(); ++i) {
            const TKZVColumn& c = *fT.GetColumn(i);
            const TKZVColumnFooter& foot = c.ColumnFoot();
            if (foot.FillBackground()) Fill(QRectF(x, top, ColumnWidth(c), MM(fDrw.aFH)), foot.BackColor());
            // A column without a footer text still gets its background above, so the footer band
            // can run unbroken.
            if (foot.Footer() != TKZVFooter::foNone) Lines(c.GetLineTxt(2), foot, c.RatFont(3), c.AscFont(3), x, top);
            x += ColumnWidth(c);
        }
    }

    // Returns the context's own paint, not a copy. On the screen Fill uses the same kP, so a
    // caller must finish its lines before anything is filled.
    TPaint& Pen(TAlphaColor aColor, float aWidthMM) {
        TPaint& p = fPaper ? fDrw.aP : fDrw.kP;
        p.Dash.clear();
        p.AntiAlias = !fPaper;
        p.Style = TPaintStyle::psStroke;
        p.Color = AlphaColorRecompose(aColor);
        p.Width = fPaper ? fDrw.DrawBasePtoX(aWidthMM) : KZVDrawMMY(fDrw, aWidthMM);
        return p;
    }

    // On the screen the lines keep inside the frame by half their width.
    void Grid() {
        if (fT.GridType() == TKZVGrid::gtNone) return;
        TPaint& p = Pen(fT.GridColor(), fT.GridWidth());
        TDevicePainter& c = *(fPaper ? fDrw.aG : fDrw.kC);
        const float s = fPaper ? 0 : p.Width / 2;
        const TKZVGrid grid = fT.GridType();
        if (grid == TKZVGrid::gtVert || grid == TKZVGrid::gtBoth) {
            // Vertical lines start below the title, which spans all columns.
            const float top = y1 + MM(fDrw.aHT) + s, bottom = y1 + MM(fDrw.aH) - s;
            float x = x1;
            // Only inner borders are drawn: three columns give two lines. The outer edges are left
            // to Frame.
            for (int32_t i = 1; i < fT.ColumnCount(); ++i) {
                x += ColumnWidth(*fT.GetColumn(i));
                c.DrawLine({x, top}, {x, bottom}, p);
            }
        }
        if (grid == TKZVGrid::gtHorz || grid == TKZVGrid::gtBoth) {
            // Stops before the last line, the table's bottom edge: with LineCount 5 the positions
            // 0 to 3 are drawn.
            for (int32_t j = 1; j < fT.LineCount(); ++j) {
                const float y = y1 + MM(fT.BaseToMM(fT.GetLinePos(j - 1)));
                c.DrawLine({x1 + s, y}, {x2 - s, y}, p);
            }
        }
    }

    void Frame() {
        if (fT.PenWidth() <= 0) return;
        TPaint& p = Pen(fT.Color(), fT.PenWidth());
        // A stroke is centred on its path, so a 2 pixel pen is moved in by 1 pixel to keep its
        // outer edge on the table's edge.
        const float s = fPaper ? 0 : p.Width / 2;
        (fPaper ? fDrw.aG : fDrw.kC)
            ->DrawRect(QRectF(QPointF(x1 + s, y1 + s), QPointF(x2 - s, y1 + MM(fDrw.aH) - s)), p);
    }

    TKZVDraw& fDrw;
    TKZVTable& fT;
    const TKZVBaseLabel& fLabel;
    bool fPaper;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

}  // namespace

// A page (preview, export) shows the printer's layout: a preview copy as its
// cell's record filled it, any other table from the current record. A design
// surface, also while a text is edited in place, shows the design layout.
void TKZVTable::Draw(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    // Editing is passed on to the item as dsLabel, so the data is not reloaded while a text is
    // being edited.
    const TKZVDrawState state = OnDesignSurface(drw) ? TKZVDrawState::dsLabel : drw.State();
    if (state != TKZVDrawState::dsLabel && !FromPreview()) UpdateData(true);
    SetDrawState(state);
    drw.kP.AntiAlias = true;
    TTablePainter(drw, *this, false).Run();
}

// The rows and the layout are rebuilt in the item: jobs print from their own copy.
void TKZVTable::Print(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    SetDrawState(TKZVDrawState::dsPrint);
    // Must come before the painter is built, which takes the table height from the line positions
    // made here.
    UpdateData(true);
    TTablePainter(drw, *this, true).Run();
    // The item ends in the design state, whatever state it had before printing.
    SetDrawState(TKZVDrawState::dsLabel);
}
