/*
 * Hit-tests, exports and stores a curve, open or filled, made of cubic segments that share their
 * end points. The points are the source and the bounds are derived from them, so code that changes
 * the points itself has to call Update() afterwards. The terminators start from the label's
 * settings and travel with the line type through the inspector, the SVG output and both record
 * formats.
 */
#include "items/kzv_base_bezier.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "core/kzv_edactions.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

TKZVBaseBezier::TKZVBaseBezier(TKZVBaseLabel& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itBezier, aPreview) {
    InitTerms(aOwner.Settings());
}

TKZVBaseBezier::TKZVBaseBezier(TKZVBaseLabel& aOwner, int32_t nPoints, bool aPreview)
    : TKZVBaseBezier(aOwner, aPreview) {
    // A negative count becomes 0; cast straight to size_t it would turn into a huge size. The new
    // points still need coordinates, and then Update() for the bounds.
    fPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

TKZVBaseBezier::TKZVBaseBezier(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, int32_t nPoints, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itBezier, aLayer, aPreview) {
    InitTerms(aOwner.Settings());
    fPoints.resize(static_cast<size_t>(std::max(nPoints, 0)));
}

// Geometry

bool TKZVBaseBezier::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    const auto& p = fPoints;
    // Steps by 3 because the end of one segment is the start of the next: 7 points give segments
    // at 0 and 3, 6 points just the one at 0. Adding to i, rather than subtracting from the
    // unsigned size, keeps short lists from wrapping.
    for (size_t i = 0; i + 3 < p.size(); i += 3)
        if (TDraw2D::PointInBezier(p[i].bX, p[i].bY, p[i + 1].bX, p[i + 1].bY, p[i + 2].bX, p[i + 2].bY, p[i + 3].bX,
                                   p[i + 3].bY, X, Y, aGap))
            return true;
    return fFill && !p.empty() &&
           TDraw2D::PointInLine(p.front().bX, p.front().bY, p.back().bX, p.back().bY, X, Y, aGap);
}

bool TKZVBaseBezier::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    return KZVChainInsert(fPoints, SegmentAt(aGap, aBx, aBy), {aBx, aBy});
}

TKZVBase TKZVBaseBezier::CenterPoint() { return KZVChainCentre(fPoints); }

void TKZVBaseBezier::Move(float ax, float ay, TKZVMoveOpt moveOP) {
    TKZVBaseItem::Move(ax, ay, moveOP);
    // The bounds derive from the points, so this has to follow the move.
    CalcBounds();
}

// Inspector

void TKZVBaseBezier::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Intersecting can only take groups away: one the caller left out stays out.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy1D, iy2D, iyBack, iyPoint, iyBorder, iySize};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iyLink};
}

void TKZVBaseBezier::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                   TJson& jA) {
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    TermsInspector(aPropsBase, aProps, jA);
    if (TEdActions::EdPos() > 0) PointInspector(aPropsBase, jA);
}

// SVG: one cubic command whose parameters run on in triples; nothing below two points.
void TKZVBaseBezier::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                              bool attrID) {
    const int32_t n = NumPoints();
    // Also keeps the 1-based indices 2 and n - 1 used below within the points.
    if (n < 2) return;
    const TKZVSvgNum num{ExportType, Factor};
    const QString path = QStringLiteral("<path") + SvgID(attrID) + QStringLiteral(" d=\"M ") + num(PointMMX(1)) + u',' +
                         num(PointMMY(1)) + QStringLiteral(" C ") + KZVSvgPointList(num, *this, 2);
    const QString tail =
        QStringLiteral(" stroke-width=\"") + KZVSvgPenText(PenWidth(), Factor) + u'"' + KZVSvgDashText(fLineType);
    if (fFill) {
        svg.append(path + QStringLiteral(" Z\" ") + KZVSvgFillText(fBackColor) + u' ' + KZVSvgStrokeText(fColor) +
                   tail + QStringLiteral("/>"));
    } else {
        // An open path states fill="none" because SVG fills paths black by default.
        QString cap;
        KZVSvgLineCap(true, cap);
        svg.append(path + QStringLiteral("\" ") + KZVSvgStrokeText(fColor) + QStringLiteral(" fill=\"none\"") + tail +
                   cap + QStringLiteral("/>"));
    }
    // A cubic leaves its ends along the line to the neighbouring control point, so the pairs 1, 2
    // and n - 1, n give the terminators their direction. With two points both pairs are the same.
    TermsSvg(svg, ExportType, Factor, fColor, PenWidth(), PointMMX(1), PointMMY(1), PointMMX(2), PointMMY(2),
             PointMMX(n - 1), PointMMY(n - 1), PointMMX(n), PointMMY(n));
}

// Records

void TKZVBaseBezier::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // The binary record has no field names: this order is the format, and ReadData has to follow
    // it.
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    WriteTermKinds(bW);
    WriteTermLooks(bW);
}

void TKZVBaseBezier::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    ReadTermKinds(bR);
    ReadTermLooks(bR);
}

void TKZVBaseBezier::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    // Stored as the enum's number, so renumbering TKZLineType would change the meaning of saved
    // documents.
    aWriter.Put("LineType", static_cast<int>(fLineType));
    WriteTermsJson(aWriter);
}

void TKZVBaseBezier::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    ReadTermsJson(aJson);
}
