/*
 * Draws a score panel: a frame, an optional title and five cells lettered A to E, with the cell of
 * the current grade enlarged. Draw and Print share the geometry: Inner takes off the margin,
 * TitleBase sizes the title, PlaceCells finds the first cell and WalkCells visits the cells and
 * calls back for each one to be painted. The title has to be handled before PlaceCells, which
 * changes the rectangle it is given. Draw takes the grade from fValue, Print from the value
 * printed for the current record.
 */
#include "component/kzv_vcl_nutri.h"

#include "component/kzv_vcl_frame.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_label.h"
#include "core/kzv_utils_layout.h"

#include <QPainterPath>
#include <cmath>

namespace {

// The grade of a printed data value: none for an empty value, a grade that
// matches no cell for a character other than "A" to "E".
constexpr int kNoGrade = -1, kOtherGrade = 5;

// Only the first character counts, and case matters: "C" and "Cxy" give 2, while "c" gives
// kOtherGrade.
int GradeOf(const QString& aValue) {
    if (aValue.isEmpty()) return kNoGrade;
    const QChar c = aValue.at(0);
    return c >= u'A' && c <= u'E' ? c.unicode() - u'A' : kOtherGrade;
}

// The title turns a quarter further for ntStyle2.
TKZVAngle TitleTurn(TKZVAngle aAngle, TKZVNutriType aType) { return TKZVAngle((int(aAngle) + int(aType)) % 4); }

constexpr TAlphaColor kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// Text with its box's top-left corner at aAt, turned about it.
void DrawSkiaTurned(TKZVDraw& drw, QPointF aAt, TKZVAngle aTurn, const QString& aText, const TDeviceFont& aFont,
                    float aAscent) {
    // Colour and style come from the shared paint kP, so the caller sets them first.
    TDevicePainter& c = *drw.kC;
    c.Save();
    c.Translate(float(aAt.x()), float(aAt.y()));
    if (aTurn != TKZVAngle::ag0) c.Rotate(TurnOf(aTurn));
    c.DrawGlyphs(QPointF(0, aAscent), aText, aFont, drw.kP);
    c.Restore();
}

}  // namespace

// Margin, gaps and radii are millimetres whatever the label's unit.
QRectF TKZVNutriScore::Inner(const TKZVDraw& drw, float aX1, float aY1) const {
    // The margin comes off both sides: a width of 400 dots with a margin of 10 leaves 380. Across
    // and down are converted separately, as the two resolutions may differ.
    const float mx = drw.BasePtoX(Margin()), my = drw.BasePtoY(Margin());
    return {aX1 + mx, aY1 + my, drw.BasePtoX(WidthMM()) - 2 * mx, drw.BasePtoY(HeightMM()) - 2 * my};
}

float TKZVNutriScore::TitleBase(const QRectF& aInner) const {
    // The extent across the title's lines: the height when the title lies level, the width when it
    // stands at a quarter or three quarter turn.
    const int turn = int(TitleTurn(fAngle, fNutriType));
    return float(turn % 2 == 0 ? aInner.height() : aInner.width());
}

// Shrinks aInner in place, first for the title if shown and then by v on each side, which leaves
// room for the enlarged cell. aCell and aSide are results: the first cell and the side of a cell,
// one fifth of the size KZVNutriCellSize gives.
void TKZVNutriScore::PlaceCells(QRectF& aInner, float v, float g, QRectF& aCell, float& aSide) const {
    if (fShowTitle) KZVNutriHighlight(aInner, fAngle, fNutriType);
    aInner.adjust(v, v, -v, -v);
    aSide = KZVNutriCellSize(aInner, fAngle, fNutriType, g) / 5;
    KZVNutriCells(aInner, aCell, aSide, fNutriType, fAngle);
}

// Paints the plain cells on the way out and the grade's cell on the way back, so that its enlarged
// box lies over its neighbours. For grade 2, cells 0, 1, 3 and 4 are drawn, then two steps back
// lead to cell 2, drawn larger by v on each side. The callback's flag says whether the cell is the
// grade.
void TKZVNutriScore::WalkCells(QRectF aCell, float aStep, float v, int aGrade,
                               const std::function<void(const QRectF&, int, bool)>& aDrawCell) const {
    const auto enlarged = [v](const QRectF& c) { return c.adjusted(-v, -v, v, v); };
    for (int k = 0; k < 4; ++k) {
        // The cell is skipped but the shift is not, or the later cells would move up.
        if (k != aGrade) aDrawCell(aCell, k, false);
        KZVNutriShift(aCell, fAngle, fNutriType, false, aStep);
    }
    // The walk already stands on the last cell, so no way back is needed.
    if (aGrade == 4) {
        aDrawCell(enlarged(aCell), 4, true);
        return;
    }
    aDrawCell(aCell, 4, false);
    for (int k = 3; k > 0; --k) {
        KZVNutriShift(aCell, fAngle, fNutriType, true, aStep);
        if (k == aGrade) {
            aDrawCell(enlarged(aCell), k, true);
            return;
        }
    }
    KZVNutriShift(aCell, fAngle, fNutriType, true, aStep);
    // Reached after four steps back, at the first cell. kNoGrade leaves all five cells plain;
    // grade 0 gets its enlarged cell here, and so does a grade outside 0 to 4, but in plain
    // colours.
    if (aGrade != kNoGrade) aDrawCell(enlarged(aCell), 0, aGrade == 0);
}

void TKZVNutriScore::Draw(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    TPaint& p = drw.kP;
    p.Dash.clear();
    p.AntiAlias = true;
    const QRectF box = SkiaBounds(drw, *this);
    // Black and white mode leaves the panel unfilled, whatever the background colour.
    const bool filled = fFill && GetBackAlpha() > 0 && !fBlackWhite;
    DrawSkiaFrame(drw, box,
                  {filled, fBackColor, fBlackWhite ? kBlack : fColor, PenWidth(), drw.BasePtoX(RadioMM()),
                   drw.BasePtoY(RadioMM())},
                  filled);
    QRectF r = Inner(drw, float(box.left()), float(box.top()));
    const float g = drw.BasePtoX(Gap()), v = drw.BasePtoX(GapValue());
    TTextMeasurer& measurer = drw.kC->Measurer();
    // Also stores the font's ascent and descent in the item. It is called for the title first and
    // the cells last, so the cell font's values remain.
    const auto useFont = [&](float aSize) {
        const TDeviceFont font = SkiaFont(QStringLiteral("Arial"), aSize, false, false);
        const TDeviceFontMetrics m = DeviceFontMetrics(measurer, font);
        fAscent = drw.BaseValueY(m.Ascent);
        fDescent = drw.BaseValueY(m.Descent);
        return std::pair{font, m};
    };
    if (fShowTitle) {
        const TKZVAngle turn = TitleTurn(fAngle, fNutriType);
        // A third of the title's extent less the gap: 90 dots with v = 2 give a size of 28.
        const auto [font, m] = useFont(TitleBase(r) / 3 - v);
        float x = 0, y = 0;
        KZVShiftByAngleF(x, y, fAngle, fNutriType, float(r.height()), float(r.width()), float(r.top()),
                         float(r.left()));
        p.Color = fBlackWhite ? kBlack : fTitleColor;
        DrawSkiaTurned(drw, {x, y}, turn, fTitle, font, std::abs(m.Ascent));
    }
    QRectF cell;
    float s = 0;
    // From here on r is the reduced area for the cells, so the title's size and place must have
    // been taken from it already.
    PlaceCells(r, v, g, cell, s);
    // Named members, not a structured binding: clang 14 cannot capture bindings in the lambda below.
    const auto cellFont = useFont(float(cell.height()) - 2 * v);
    const TDeviceFont& font = cellFont.first;
    const TDeviceFontMetrics& m = cellFont.second;
    const float th = std::abs(m.Ascent) + std::abs(m.Descent);
    const float rx = drw.BasePtoX(InnerRadioMM()), ry = drw.BasePtoY(InnerRadioMM());
    // The letter becomes an index, "C" giving 2; the step is one cell side plus the gap.
    WalkCells(cell, s + g, v, fValue.unicode() - u'A', [&](const QRectF& c, int k, bool grade) {
        p.Color = fBlackWhite ? kBlack : GradeColor(k);
        // In black and white the grade stands out by being solid with a white letter, while the
        // other cells are only outlined.
        p.Style = fBlackWhite && !grade ? TPaintStyle::psStroke : TPaintStyle::psFill;
        if (p.Style == TPaintStyle::psStroke) p.Width = KZVDrawMMY(drw, PenWidth());
        QPainterPath shape;
        if (InnerRadio() != 0)
            shape.addRoundedRect(c, rx, ry);
        else
            shape.addRect(c);
        drw.kC->DrawPath(shape, p);
        p.Color = grade ? (fBlackWhite ? kWhite : fValueColor) : (fBlackWhite ? kBlack : fCharColor);
        // The index turned back into its letter: 2 gives "C".
        const QString ch(QChar(u'A' + k));
        float x = 0, y = 0;
        KZVAlignedOrigin(x, y, TKZVHorzAlign::haCenter, fAngle, TKZVVertAlign::vaCenter, th,
                         DeviceTextWidth(measurer, font, ch), drw.BasePtoY(Gap()), g, float(c.center().y()),
                         float(c.center().x()));
        DrawSkiaTurned(drw, {x, y}, fAngle, ch, font, std::abs(m.Ascent));
    });
}

void TKZVNutriScore::Print(TKZVBaseDraw& aDraw) {
    auto& drw = static_cast<TKZVDraw&>(aDraw);
    // A bound value that comes out empty gives kNoGrade, so the panel prints without an enlarged
    // cell.
    const int grade = GradeOf(PrintedValue(*this, true, FillType(), FillName(), Format(), QString(fValue)));
    const TKZVPto p1 = GetPoint(1);
    // The page offset is already in this box and so in everything derived from it, the cells
    // included.
    const QRectF box(KZVDrawBaseX(drw, BoundsRect().Left) + drw.DX(), KZVDrawBaseY(drw, BoundsRect().Top) + drw.DY(),
                     KZVDrawBaseX(drw, BoundsRect().GetWidth()), KZVDrawBaseY(drw, BoundsRect().GetHeight()));
    PrintFrame(drw, box, {fFill, fBackColor, fColor, PenWidth(), RadioMM() * drw.MMyToPto(), 0});
    drw.ResetMatrix();
    QRectF r = Inner(drw, float(box.left()), float(box.top()));
    const float g = drw.BasePtoX(Gap()), v = drw.BasePtoX(GapValue());
    TTextMeasurer& measurer = drw.aG->Measurer();
    TPaint ink;
    if (fShowTitle) {
        const TDeviceFont font = SkiaFont(QStringLiteral("Arial"), std::trunc(TitleBase(r) / 3 - v), false, false);
        int32_t x = 0, y = 0;
        KZVShiftByAngle(x, y, fAngle, fNutriType, int32_t(std::lround(r.height())), int32_t(std::lround(r.width())),
                        p1.PrintY(drw) + drw.PrintBasePtoY(Margin()), p1.PrintX(drw) + drw.PrintBasePtoX(Margin()));
        ink.Color = fBlackWhite ? kBlack : fTitleColor;
        // The title's position comes from p1, without the page offset, which is therefore added
        // here; the cell letters below start from the offset box and must not get it twice.
        PrintTextAt(drw, QPointF(drw.DX() + x, drw.DY() + y), TitleTurn(fAngle, fNutriType), fTitle, font, ink, 0);
    }
    QRectF cell;
    float s = 0;
    PlaceCells(r, v, g, cell, s);
    // Cut to a whole size for print, as with the title, where Draw keeps the fraction.
    const TDeviceFont font = SkiaFont(QStringLiteral("Arial"), std::trunc(float(cell.height()) - 2 * v), false, false);
    const TDeviceFontMetrics m = DeviceFontMetrics(measurer, font);
    const auto th = int32_t(std::lround(std::abs(m.Ascent) + std::abs(m.Descent)));
    const float radius = InnerRadioMM() * drw.MMyToPto();
    // The outlined cells use the shared pen, which may still hold another item's dashes.
    drw.aP.Dash.clear();
    WalkCells(cell, s + g, v, grade, [&](const QRectF& c, int k, bool isGrade) {
        const QPainterPath shape = PrintFramePath(c, radius);
        // Each branch also sets the ink for the letter printed after it, so that the letter
        // contrasts with the cell just painted.
        if (fBlackWhite && !isGrade) {
            drw.aP.Style = TPaintStyle::psStroke;
            drw.aP.Color = AlphaColorRecompose(fColor);
            drw.aP.Width = drw.DrawBasePtoX(PenWidth());
            drw.aG->DrawPath(shape, drw.aP);
            ink.Color = kBlack;
        } else {
            drw.aB.Style = TPaintStyle::psFill;
            drw.aB.Color = AlphaColorRecompose(fBlackWhite ? kBlack : GradeColor(k));
            drw.aG->DrawPath(shape, drw.aB);
            ink.Color = fBlackWhite ? kWhite : isGrade ? fValueColor : fCharColor;
        }
        const QString ch(QChar(u'A' + k));
        int32_t x = 0, y = 0;
        KZVAlignPos(x, y, int32_t(std::lround(c.center().x())), int32_t(std::lround(c.center().y())), 0, 0,
                    int32_t(std::lround(DeviceTextWidth(measurer, font, ch))), th, TKZVHorzAlign::haCenter,
                    TKZVVertAlign::vaCenter, fAngle);
        PrintTextAt(drw, QPointF(x, y), fAngle, ch, font, ink, 0);
    });
}
