/*
 * Implements a closed polygon whose vertices live in fPoints: hit testing, vertex insertion,
 * inspector rows, SVG output and records. SegmentAt links the mouse operations, since its segment
 * number decides both whether an edge was hit and where a new vertex goes. Bounds are derived from
 * the points, so they must be recomputed after the points change. Binary and JSON records hold the
 * area record followed by the line type, and each reader mirrors its writer.
 */
#include "items/kzv_base_polygon.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_edactions.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// The default ID is set directly: a reader must not fail on an item that holds it.
TKZVBasePolygon::TKZVBasePolygon(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPolygon, aPreview) {}

TKZVBasePolygon::TKZVBasePolygon(TKZVItemHost& aOwner, int32_t nPoints, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPolygon, aPreview) {
    // A negative count becomes 0, because casting it straight to size_t would ask resize for an
    // enormous vector.
    fPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

TKZVBasePolygon::TKZVBasePolygon(TKZVItemHost& aOwner, TKZVLayer& aLayer, int32_t nPoints, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPolygon, aLayer, aPreview) {
    fPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

// Geometry

bool TKZVBasePolygon::IsPointIn(int32_t aGap, bool aInside, int64_t X, int64_t Y) {
    // The tests run in order: the base test can reject the point, then an edge hit accepts it, and
    // only then does the inside count.
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    if (SegmentAt(aGap, X, Y) > 0) return true;
    if (!aInside) return false;
    bool inside = false;
    const size_t n = fPoints.size();
    // j starts at the last vertex and then trails i by one, so the closing edge from last to first
    // is tested too. With no points n - 1 wraps around, but the loop body never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const TKZVPto& pi = fPoints[i];
        const TKZVPto& pj = fPoints[j];
        // The lower end of an edge is excluded and the upper one included, so a vertex shared by
        // two edges is not counted twice. At Y = 10 an edge from 0 to 10 counts and one from 10 to
        // 20 does not. A horizontal edge fails both halves, which keeps the divisor below from
        // being zero.
        if ((pi.bY < Y && Y <= pj.bY) || (pj.bY < Y && Y <= pi.bY)) {
            // The X at which the edge crosses the height Y. For an edge from (0, 0) to (10, 20)
            // and Y = 10 this gives 0 + 10 / 20 * 10 = 5, so a point at X = 7 flips the flag.
            const double xc = static_cast<double>(pi.bX) + static_cast<double>(Y - pi.bY) /
                                                               static_cast<double>(pj.bY - pi.bY) *
                                                               static_cast<double>(pj.bX - pi.bX);
            if (static_cast<double>(X) > xc) inside = !inside;
        }
    }
    return inside;
}

bool TKZVBasePolygon::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    // With a fully transparent fill only the edges can be hit.
    return IsPointIn(aGap, fFill && GetBackAlpha() > 0, X, Y);
}

bool TKZVBasePolygon::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    return KZVChainInsert(fPoints, SegmentAt(aGap, aBx, aBy), {aBx, aBy});
}

TKZVBase TKZVBasePolygon::CenterPoint() { return KZVChainCentre(fPoints); }

void TKZVBasePolygon::Move(float ax, float ay, TKZVMoveOpt moveOP) {
    // The base moves the item first, and the bounds are then taken from the result.
    TKZVBaseItem::Move(ax, ay, moveOP);
    CalcBounds();
}

// Inspector

void TKZVBasePolygon::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // An intersection can only remove entries, so a property the caller left out stays out.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy1D, iy2D, iyBack, iyPoint, iyBorder};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine};
}

void TKZVBasePolygon::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                    TJson& jA) {
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (TEdActions::EdPos() > 0) PointInspector(aPropsBase, jA);
}

void TKZVBasePolygon::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                               bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    // Both texts begin with the quote that closes the points attribute, so a change to either must
    // keep it.
    const QString paint =
        fFill ? QStringLiteral("\" ") + KZVSvgFillText(fBackColor) + u' ' : QStringLiteral("\" fill=\"none\" ");
    svg.append(QStringLiteral("<polygon") + SvgID(attrID) + QStringLiteral(" points=\"") +
               KZVSvgPointList(num, *this, 1) + paint + KZVSvgStrokeText(fColor) + QStringLiteral(" stroke-width=\"") +
               KZVSvgPenText(PenWidth(), Factor) + u'"' + KZVSvgDashText(fLineType) + QStringLiteral("/>"));
}

// Records

void TKZVBasePolygon::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
}

void TKZVBasePolygon::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    // The fields must be read in the order and width in which WriteData wrote them, or all that
    // follows in the stream is misread.
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
}

void TKZVBasePolygon::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
}

void TKZVBasePolygon::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
}
