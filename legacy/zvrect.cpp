/*
 * Draws a rectangle, ellipse or triangle with one pen and brush, and decides whether a click hits
 * it. The figure number chooses what Draw paints, while the ellipse flag chooses the hit test;
 * both are stored in the record after the radius. Positions are kept in hundredths, so the ellipse
 * test first converts the screen point through the editor.
 */
#include "legacy/zvrect.h"

#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"

#include <algorithm>

TZVRect::TZVRect(TZVCustomLab& aOwner, TZVMadeBy aMadeBy) : TZVBaseEx2D(aOwner) {
    SetSelType(TZVSelType::stRect);
    NameNew(aMadeBy, "Rectangle");
}

float TZVRect::Radio() const { return ToUnits(fRadio); }

void TZVRect::SetRadio(float aValue) { SetProperty(fRadio, ToHundredths(aValue), "Radius", !fEllipse); }

void TZVRect::SetFigure(int16_t aValue) {
    if (aValue == fFigure) return;
    // Taken before the fields change, so that the undo step holds the old figure.
    const TZVHostCallsWait step = RecordUndo();
    fFigure = aValue;
    if (aValue == 1) fEllipse = true;  // other figures keep the ellipse flag
    Repaint(QStringLiteral("Figure"));
    Changed();
}

void TZVRect::SetEllipse(bool aValue) {
    if (aValue == fEllipse) return;
    const TZVHostCallsWait step = RecordUndo();
    fEllipse = aValue;
    // Turning the flag off gives figure 0, whatever figure was set before.
    fFigure = aValue ? 1 : 0;
    Repaint(QStringLiteral("Circle"));
    Changed();
}

bool TZVRect::PointInObject(TZVIntPoint aPoint) const {
    const bool hit = TZVBaseEx2D::PointInObject(aPoint);
    const TZVCustomEditor* editor = Owner().Editor();
    // A miss, a locked element or a missing editor leaves the base answer as it is.
    if (!hit || Locked() || !editor) return hit;
    const int32_t pen = PenWidthHundredths();
    const bool hollow = Transparent() && pen > 0;
    if (fEllipse) {
        const long double cx = (int64_t{P1.X} + P2.X) / 2, cy = (int64_t{P1.Y} + P2.Y) / 2;
        const long double rx = (int64_t{P2.X} - P1.X) / 2, ry = (int64_t{P2.Y} - P1.Y) / 2;
        // A box less than 2 hundredths wide or high has a half axis of 0, which would divide by
        // zero below.
        if (rx <= 0 || ry <= 0) return false;
        const long double dx = editor->ScreenToHundredthsX(aPoint.X) - cx;
        const long double dy = editor->ScreenToHundredthsY(aPoint.Y) - cy;
        const long double g = (dx / rx) * (dx / rx) + (dy / ry) * (dy / ry);
        if (!hollow) return g <= 1;
        // A hollow ellipse is hit only on a ring two pen widths deep. With rx 500 and pen 50 the
        // inner half axis is 400: a point 450 from the centre along X gives g 0.81 and inner about
        // 1.27, a hit, while 390 gives inner about 0.95, a miss. If the ring leaves no hole, inner
        // is 2 and the whole ellipse counts.
        const long double irx = rx - 2.0L * pen, iry = ry - 2.0L * pen;
        const long double inner = irx > 0 && iry > 0 ? (dx / irx) * (dx / irx) + (dy / iry) * (dy / iry) : 2;
        return g <= 1 && inner > 1;
    }
    if (!hollow) return hit;
    // At least 4 pixels, so that a thin outline can still be picked. With Left 100 and a band of
    // 4, X from 100 to 103 hits.
    const int32_t band = std::max(editor->HundredthsToScreenX(pen), 4);
    const TZVIntRect& b = Border();
    return aPoint.X < int64_t{b.Left} + band || aPoint.X >= int64_t{b.Right} - band ||
           aPoint.Y < int64_t{b.Top} + band || aPoint.Y >= int64_t{b.Bottom} - band;
}

void TZVRect::SaveToStream(TBinaryWriter& aWriter) const {
    TZVBaseEx2D::SaveToStream(aWriter);
    aWriter.WriteInt32(fRadio);
    aWriter.WriteBoolean(fEllipse);
    aWriter.WriteInt16(fFigure);
}

void TZVRect::LoadFromStream(TBinaryReader& aReader) {
    TZVBaseEx2D::LoadFromStream(aReader);
    fRadio = ZVReadLength(aReader, FileVersion());
    fEllipse = aReader.ReadBoolean();
    // Older records hold no figure, so it follows from the flag just read.
    fFigure = FileVersion() >= 2800 ? aReader.ReadInt16() : int16_t(fEllipse ? 1 : 0);
}

void TZVRect::Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType) {
    TCanvas* canvas = DrawCanvas(aDrawType);
    if (!canvas) return;
    const int32_t width = std::max(PenWidthHundredths(), 0);
    // Width 0 selects the clear pen, so no outline is drawn.
    canvas->SetPen({width == 0 ? TCanvasPenStyle::psClear : TCanvasPenStyle::psInsideFrame, width, Color(), false});
    canvas->SetBrush(Transparent() ? TCanvasBrush{TCanvasBrushStyle::bsClear, BackColor()}
                                   : TCanvasBrush{TCanvasBrushStyle::bsSolid, BackColor()});
    const TZVIntPoint a = Offset(aPos, P1), b = Offset(aPos, P2);
    switch (fFigure) {
        case 0: {
            const TCanvasRect box{a.X, a.Y, ZVClamp32(int64_t{b.X} + 1), ZVClamp32(int64_t{b.Y} + 1)};
            if (fRadio != 0)
                canvas->RoundRect(box, fRadio, fRadio);
            else
                canvas->Rectangle(box);
            break;
        }
        case 1: canvas->Ellipse({a.X, a.Y, b.X, b.Y}); break;
        case 2: {
            const int32_t mx = Offset(aPos, {ZVClamp32((int64_t{P1.X} + P2.X) / 2), 0}).X;
            const int32_t my = Offset(aPos, {0, ZVClamp32((int64_t{P1.Y} + P2.Y) / 2)}).Y;
            const auto corners3 = [this](TZVIntPoint aFirst, TZVIntPoint aSecond, TZVIntPoint aThird) {
                TriangleArray[0] = aFirst;
                TriangleArray[1] = aSecond;
                TriangleArray[2] = aThird;
                TriangleArray[3] = aFirst;
            };
            switch (Angle()) {
                // In a box from (0, 0) to (100, 60), angle 0 gives (50, 0), (0, 60), (100, 60) and
                // angle 90 gives (0, 30), (100, 0), (100, 60).
                case 0: corners3({mx, a.Y}, {a.X, b.Y}, {b.X, b.Y}); break;
                case 90: corners3({a.X, my}, {b.X, a.Y}, {b.X, b.Y}); break;
                case 180: corners3({a.X, a.Y}, {mx, b.Y}, {b.X, a.Y}); break;
                case 270: corners3({a.X, a.Y}, {a.X, b.Y}, {b.X, my}); break;
                default: break;
            }
            std::vector<TCanvasPoint> corners;
            for (const TZVIntPoint& p : TriangleArray) corners.push_back({p.X, p.Y});
            canvas->Polygon(std::move(corners));
            break;
        }
        default: break;
    }
    if (aDrawType != TZVDrawType::tdLab) return;
    if (Locked()) DrawLockMark(*canvas, a);
    SetDrawnFrame({P1.X, P1.Y, P2.X, P2.Y});
    MarkBox(false);
}
