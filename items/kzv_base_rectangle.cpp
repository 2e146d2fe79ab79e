/*
 * Keeps the corner radius of a rectangle spanned by two points and answers hit tests, snapping,
 * the inspector, SVG export and records for it. Radius edits meet in SetBaseRadio, which passes
 * them to Change under value index 2; CaptureUndo and ApplyUndo recognise the same index, so undo
 * returns through that setter. Hit test, centre and SVG work on fBoundsRect, while snapping reads
 * points 1 and 2 directly. The record methods run the base class first and then handle line type
 * and radius in one fixed order.
 */
#include "items/kzv_base_rectangle.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_json.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

bool Within(int64_t aValue, int64_t aOther, int32_t aTol) { return aOther - aTol <= aValue && aValue <= aOther + aTol; }

}  // namespace

TKZVBaseRectangle::TKZVBaseRectangle(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itRectangle, aPreview) {}

TKZVBaseRectangle::TKZVBaseRectangle(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itRectangle, aLayer, aPreview) {}

float TKZVBaseRectangle::Radio() const { return fOwner.GetVal(fRadio, false); }

void TKZVBaseRectangle::SetRadio(float aValue) {
    // The limit follows the current height: at a height of 40 a request for 35 becomes 20. NaN
    // needs its own test, because every comparison with it is false and it would pass the limit.
    const float half = Height() / 2;
    if (std::isnan(aValue) || aValue > half) aValue = half;
    SetBaseRadio(fOwner.SetVal(aValue, false));
}

void TKZVBaseRectangle::SetBaseRadio(int32_t aValue) {
    // The 2 must stay equal to the index tested in CaptureUndo and ApplyUndo, otherwise a recorded
    // radius is handed to the base class on undo.
    Change<TKZVBaseValueCmd>(fRadio, aValue, 2, TKZVNotify::ntNone);
}

float TKZVBaseRectangle::RadioMM() const { return fRadio == 0 ? 0.0f : BaseToMM(fRadio); }

TKZVUndoValue TKZVBaseRectangle::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVBaseValueCmd::kKind && aIndex == 2) return fRadio;
    return TKZVLineTyped::CaptureUndo(aKind, aIndex);
}

void TKZVBaseRectangle::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    // Restores through the Base setter, so an old radius comes back exactly, without the
    // half-height limit that SetRadio applies.
    if (aKind == TKZVBaseValueCmd::kKind && aIndex == 2)
        SetBaseRadio(KZVUndoAs<int32_t>(aValue));
    else
        TKZVLineTyped::ApplyUndo(aKind, aIndex, aValue);
}

// Geometry

bool TKZVBaseRectangle::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    if (fFill) return true;
    // An outline is hit between the bounds and a copy shrunk by the band. With a gap of 500 and a
    // pen of 200 the band is 700, so in a box from 0 to 10000 the point (300, 5000) hits and
    // (5000, 5000) does not. The sum is made in 64 bits so that a large gap cannot overflow it.
    fCheckRect = fBoundsRect;
    const int64_t band = int64_t{aGap} + fPenWidth;
    fCheckRect.Inflate(-band, -band);
    return !fCheckRect.Contains(X, Y);
}

bool TKZVBaseRectangle::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    // Halving the difference works whichever point is the larger: 1000 and 4001 give 2500, the odd
    // unit being dropped towards point 1.
    const TKZVBase mid = TKZVBase::Create(p1.bX + (p2.bX - p1.bX) / 2, p1.bY + (p2.bY - p1.bY) / 2);
    const auto x = [&](int64_t v) { return Within(X, v, aTol); };
    const auto y = [&](int64_t v) { return Within(Y, v, aTol); };
    bool found = false;
    TKZRefType marker = TKZRefType::rtyRect;
    // aRef is written here and by FindRef below, both on a hit only, so a miss leaves the caller's
    // reference as it was.
    const auto take = [&](int64_t aX, int64_t aY) {
        aRef.bX = aX;
        aRef.bY = aY;
        found = true;
    };
    switch (aSnap) {
        // The first match wins: on a rectangle smaller than the tolerance several middles are in
        // reach, and the side at point 1's y is preferred.
        case TKZVSnap::snMiddle:
            if (x(mid.X) && y(p1.bY))
                take(mid.X, p1.bY);
            else if (x(mid.X) && y(p2.bY))
                take(mid.X, p2.bY);
            else if (y(mid.Y) && x(p1.bX))
                take(p1.bX, mid.Y);
            else if (y(mid.Y) && x(p2.bX))
                take(p2.bX, mid.Y);
            break;
        case TKZVSnap::snCenter:
            marker = TKZRefType::rtyCircle;
            if (x(mid.X) && y(mid.Y)) take(mid.X, mid.Y);
            break;
        case TKZVSnap::snEnd:
            // A rounded corner does not pass through the corner point, so there is nothing on the
            // outline to snap to.
            if (fRadio != 0) break;
            if (x(p1.bX) && y(p1.bY))
                take(p1.bX, p1.bY);
            else if (x(p1.bX) && y(p2.bY))
                take(p1.bX, p2.bY);
            else if (x(p2.bX) && y(p2.bY))
                take(p2.bX, p2.bY);
            else if (x(p2.bX) && y(p1.bY))
                take(p2.bX, p1.bY);
            break;
        default: break;
    }
    if (found) aRef.FindRef(marker);
    return found;
}

TKZVBase TKZVBaseRectangle::CenterPoint() {
    return TKZVBase::Create(fBoundsRect.Left + fBoundsRect.GetWidth() / 2,
                            fBoundsRect.Top + fBoundsRect.GetHeight() / 2);
}

// Inspector

void TKZVBaseRectangle::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // An intersection can only remove groups, so whatever the caller has already ruled out stays
    // out.
    aPropsBase =
        aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder, iyRadio, iyWidthHeight};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine};
}

void TKZVBaseRectangle::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                      TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    // A group is added only when it is asked for and jA does not hold it yet, which prevents
    // double entries when jA arrives partly filled.
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(TKZVInsType::iyLine) && TJSONUtils::NotPropExists(jA, 2, 0))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (missing(iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (missing(iyRadio)) {
        const TKZVMeasure& measure = fOwner.Measure();
        // The upper limit offered is half the longer label side: a label of 100000 by 60000 gives
        // 50000. SetRadio still applies the tighter half-height limit to what is entered.
        const int64_t larger = std::max(measure.GetSize(TKZVMeasureType::mtLabelWidth, false),
                                        measure.GetSize(TKZVMeasureType::mtLabelHeight, false));
        TJSONUtils::AddPropRadio(jA, 0, larger / 2, Radio(), 1, DrawScale(), iyRadio, Unit());
    }
}

// SVG of the normalised rectangle, whichever corner point 1 is.
void TKZVBaseRectangle::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                                 bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    // Only rx is written, since SVG takes ry from it when ry is absent. Square corners leave the
    // attribute out.
    const QString corner = fRadio != 0 ? QStringLiteral(" rx=\"") + num(RadioMM()) + QStringLiteral("\" ") : QString();
    const QString paint = fFill ? KZVSvgFillText(fBackColor) + u' ' : QStringLiteral(" fill=\"none\" ");
    svg.append(QStringLiteral("<rect") + SvgID(attrID) + QStringLiteral(" x=\"") + num(BaseToMM(fBoundsRect.Left)) +
               QStringLiteral("\" y=\"") + num(BaseToMM(fBoundsRect.Top)) + QStringLiteral("\" width=\"") +
               num(WidthMM()) + QStringLiteral("\" height=\"") + num(HeightMM()) + QStringLiteral("\" ") + corner +
               paint + KZVSvgStrokeText(fColor) + QStringLiteral(" stroke-width=\"") +
               KZVSvgPenText(PenWidth(), Factor) + u'"' + KZVSvgDashText(fLineType) + QStringLiteral("/>"));
}

// Records

void TKZVBaseRectangle::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // Binary fields carry no names, so their order is the format: base record, line type, radius.
    // Any change here has to be mirrored in ReadData.
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    bW.WriteInt32(fRadio);
}

void TKZVBaseRectangle::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    // Assigned directly, not through SetBaseRadio, so reading a binary record makes no call to
    // Change for the radius.
    fRadio = bR.ReadInt32();
}

void TKZVBaseRectangle::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
    // The length is written with the item's Unit(), and ReadJson passes Unit() as well when it
    // converts the length back.
    KZVPutLength(aWriter, "Radio", fRadio, Unit());
}

void TKZVBaseRectangle::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    // Kept as stored in both forms: the setter's limit follows the size, which may have changed since.
    SetBaseRadio(KZVJsonLength(aJson, "Radio", Unit()));
}
