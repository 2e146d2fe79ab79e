/*
 * Implements an open chain of points with a terminator at each end: construction, hit testing,
 * inspector rows, SVG output and records. The points live in fPoints, while the terminators come
 * from the TKZVItemTerms base and start from the label's settings. Drawing and records both handle
 * the line first and the terminators after it. Code that appends points with AddPoint calls Update
 * once it is done, since AddPoint leaves the bounds alone.
 */
#include "items/kzv_base_polyline.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "core/kzv_edactions.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

TKZVBasePolyLine::TKZVBasePolyLine(TKZVBaseLabel& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPolyLine, aPreview) {
    InitTerms(aOwner.Settings());
}

// Delegates to the constructor above, so the terminators are already set up when the points are
// sized.
TKZVBasePolyLine::TKZVBasePolyLine(TKZVBaseLabel& aOwner, int32_t nPoints, bool aPreview)
    : TKZVBasePolyLine(aOwner, aPreview) {
    fPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

TKZVBasePolyLine::TKZVBasePolyLine(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, int32_t nPoints, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itPolyLine, aLayer, aPreview) {
    // The layer has to reach the base constructor, so this one cannot delegate and sets up the
    // terminators itself.
    InitTerms(aOwner.Settings());
    fPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

void TKZVBasePolyLine::AddPoint(float X, float Y) {
    TKZVPto p;
    // Unit() tells SetValues which unit X and Y are in, so the same numbers give another point
    // after the display unit changes.
    p.SetValues(X, Y, Unit());
    fPoints.push_back(p);
}

// Geometry

bool TKZVBasePolyLine::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    // An open chain has no inside, so only a hit on a segment counts.
    return TKZVBaseItem::IsPointIn(aGap, X, Y) && SegmentAt(aGap, X, Y) > 0;
}

bool TKZVBasePolyLine::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    return KZVChainInsert(fPoints, SegmentAt(aGap, aBx, aBy), {aBx, aBy});
}

TKZVBase TKZVBasePolyLine::CenterPoint() { return KZVChainCentre(fPoints); }

// Inspector

void TKZVBasePolyLine::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Unlike the polygon, no background entry is kept, as the chain has no fill.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyPoint, iyBorder, iySize};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iyLink};
}

void TKZVBasePolyLine::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                     TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    TermsInspector(aPropsBase, aProps, jA);
    if (TEdActions::EdPos() > 0) PointInspector(aPropsBase, jA);
}

// SVG: the chain, then its terminators.
void TKZVBasePolyLine::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                                bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    // The fill is switched off explicitly, because SVG would otherwise fill the area between the
    // chain and the line joining its ends.
    svg.append(QStringLiteral("<polyline") + SvgID(attrID) + QStringLiteral(" points=\"") +
               KZVSvgPointList(num, *this, 1) + QStringLiteral("\" ") + KZVSvgStrokeText(fColor) +
               QStringLiteral(" fill=\"none\" stroke-width=\"") + KZVSvgPenText(PenWidth(), Factor) + u'"' +
               KZVSvgDashText(fLineType) + QStringLiteral("/>"));
    const int32_t n = NumPoints();
    // A terminator takes its direction from a segment, so a chain with fewer than two points gets
    // none.
    if (n < 2) return;
    // Point numbers start at 1. The first pair is the start segment and the second pair the end
    // segment: with four points these are 1-2 and 3-4, and with two points both are 1-2. The
    // terminators are appended after the chain, so they are painted over it.
    TermsSvg(svg, ExportType, Factor, fColor, PenWidth(), PointMMX(1), PointMMY(1), PointMMX(2), PointMMY(2),
             PointMMX(n - 1), PointMMY(n - 1), PointMMX(n), PointMMY(n));
}

// Records

void TKZVBasePolyLine::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    // The kinds of the terminators come before their looks, and ReadData relies on that order.
    WriteTermKinds(bW);
    WriteTermLooks(bW);
}

void TKZVBasePolyLine::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    ReadTermKinds(bR);
    ReadTermLooks(bR);
}

void TKZVBasePolyLine::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
    WriteTermsJson(aWriter);
}

void TKZVBasePolyLine::ReadJson(int32_t aVersion, const TJson& aJson) {
    // JSON fields are found by key, so unlike the binary record their order in the object does not
    // matter.
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    ReadTermsJson(aJson);
}
