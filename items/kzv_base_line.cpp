/*
 * Implements a straight line item: hit test, middle, inspector properties, SVG output and records.
 * The base item handles the common part first and this code adds the line type to it, in the
 * binary record and in JSON alike. The geometry is read from points 1 and 2 at each call, so no
 * derived position is kept here.
 */
#include "items/kzv_base_line.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

// Integer division drops the fraction of the difference, so the order of the points matters: from
// 0 to 5 the middle is 2, from 5 to 0 it is 3.
TKZVBase KZVMiddleOf(const TKZVPto& a, const TKZVPto& b) {
    return TKZVBase::Create(a.bX + (b.bX - a.bX) / 2, a.bY + (b.bY - a.bY) / 2);
}

TKZVBaseLine::TKZVBaseLine(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itLine, aPreview) {}

TKZVBaseLine::TKZVBaseLine(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itLine, aLayer, aPreview) {}

bool TKZVBaseLine::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    // The base item's test can only rule a point out; a hit also needs the point to lie within the
    // same gap of the line.
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    const TKZVPto a = GetPoint(1), b = GetPoint(2);
    return TDraw2D::PointInLine(a.bX, a.bY, b.bX, b.bY, X, Y, aGap);
}

TKZVBase TKZVBaseLine::CenterPoint() { return KZVMiddleOf(GetPoint(1), GetPoint(2)); }

void TKZVBaseLine::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Intersecting, not assigning, means a property the caller has already ruled out stays out, so
    // calls on several items in turn leave what they share.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyTwoPoint, iyBorder};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine};
}

void TKZVBaseLine::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}

void TKZVBaseLine::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool attrID) {
    svg.append(KZVSvgLineText({ExportType, Factor}, SvgID(attrID), PointMMX(1), PointMMY(1), PointMMX(2), PointMMY(2),
                              fColor, PenWidth(), fLineType));
}

void TKZVBaseLine::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
}

void TKZVBaseLine::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
}

void TKZVBaseLine::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    // Saved as a number, as in the binary record, so existing line types must keep their ordinals.
    aWriter.Put("LineType", static_cast<int>(fLineType));
}

void TKZVBaseLine::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
}
