/*
 * Keeps an ellipse in two forms: corner points 1 and 2, and a centre with radii derived from them.
 * CalcBounds refreshes the derived form from the points, while the centre and radius setters
 * change the derived form and then move the points to match. Hit tests, snapping and SVG read the
 * derived values, so CalcBounds must have run after the points move. The display getters work from
 * the points directly.
 */
#include "items/kzv_base_ellipse.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_circle.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

TKZVBaseEllipse::TKZVBaseEllipse(TKZVItemHost& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itEllipse, aPreview) {}

TKZVBaseEllipse::TKZVBaseEllipse(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itEllipse, aLayer, aPreview) {}

// Centre and radii

float TKZVBaseEllipse::CenterX() const { return PointX(1) + (PointX(2) - PointX(1)) / 2; }
float TKZVBaseEllipse::CenterY() const { return PointY(1) + (PointY(2) - PointY(1)) / 2; }
// Adding half the difference avoids summing two large coordinates. Integer division drops the
// fraction towards point 1: 0 and 5 give 2, but 5 and 0 give 3.
int64_t TKZVBaseEllipse::CalcCenterX() { return GetPoint(1).bX + (GetPoint(2).bX - GetPoint(1).bX) / 2; }
int64_t TKZVBaseEllipse::CalcCenterY() { return GetPoint(1).bY + (GetPoint(2).bY - GetPoint(1).bY) / 2; }

void TKZVBaseEllipse::SetCenterX(float aValue) {
    // The new centre is limited with the current radius and the label width before it is stored.
    // The callback then reads fBaseX to move the points, so it depends on the field being set
    // first.
    Change(fBaseX, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fBaseRadioX, LabelWidth()), 0,
           TKZVNotify::ntRepaint,
           [this] { KZVMoveCentre(*this, TKZVPosType::ptX, fBaseX, fBaseRadioX, LabelWidth()); });
}

void TKZVBaseEllipse::SetCenterY(float aValue) {
    Change(fBaseY, TKZVDisc::ClampCentre(fOwner.SetVal(aValue, false), fBaseRadioY, LabelHeight()), 0,
           TKZVNotify::ntRepaint,
           [this] { KZVMoveCentre(*this, TKZVPosType::ptY, fBaseY, fBaseRadioY, LabelHeight()); });
}

// The corners may come in either order, so the absolute value keeps the radius from turning
// negative.
float TKZVBaseEllipse::RadioX() const { return std::abs(PointX(2) - PointX(1)) / 2; }
float TKZVBaseEllipse::RadioY() const { return std::abs(PointY(2) - PointY(1)) / 2; }

void TKZVBaseEllipse::SetRadioX(float aValue) {
    // A negative radius is stored as 0, which leaves a flat ellipse that IsPointIn does not hit.
    Change(fBaseRadioX, std::max(fOwner.SetVal(aValue, false), 0), 0, TKZVNotify::ntRepaint, [this] { SetRadii(); });
}

void TKZVBaseEllipse::SetRadioY(float aValue) {
    Change(fBaseRadioY, std::max(fOwner.SetVal(aValue, false), 0), 0, TKZVNotify::ntRepaint, [this] { SetRadii(); });
}

void TKZVBaseEllipse::SetRadii() {
    // Both corners are rebuilt from the cached centre, so the ellipse grows about its middle, and
    // point 1 becomes the top left whatever the order was before. A centre of 10000 with a radius
    // of 4000 gives 6000 and 14000, from which CalcBounds derives the same pair again. Near the
    // coordinate limits the clamp can shorten one side and so shift the centre.
    const TKZVPto corners[] = {{KZVClampCoord(fBaseX - fBaseRadioX), KZVClampCoord(fBaseY - fBaseRadioY)},
                               {KZVClampCoord(fBaseX + fBaseRadioX), KZVClampCoord(fBaseY + fBaseRadioY)}};
    AssignPoints(corners);
}

// Geometry

void TKZVBaseEllipse::CalcBounds() {
    TKZVBaseItem::CalcBounds();
    const TKZVPto p1 = GetPoint(1), p2 = GetPoint(2);
    // The same rounding as CalcCenterX, so the cached centre and the calculated one agree.
    fBaseX = p1.bX + (p2.bX - p1.bX) / 2;
    fBaseY = p1.bY + (p2.bY - p1.bY) / 2;
    // The half width is worked out in 64 bits and capped before the cast: a half width of
    // 3000000000 becomes 2147483647 instead of wrapping to a negative radius.
    fBaseRadioX = static_cast<int32_t>(std::min<int64_t>(std::llabs(p2.bX - p1.bX) / 2, INT32_MAX));
    fBaseRadioY = static_cast<int32_t>(std::min<int64_t>(std::llabs(p2.bY - p1.bY) / 2, INT32_MAX));
}

bool TKZVBaseEllipse::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y) || fBaseRadioX == 0 || fBaseRadioY == 0) return false;
    // A fill with zero alpha counts as an outline. The tolerance applies only to the outline; a
    // visible fill is tested against the exact radii.
    if (fFill && GetBackAlpha() > 0) return TDraw2D::PointInEllipse(fBaseX, fBaseY, fBaseRadioX, fBaseRadioY, X, Y);
    return TDraw2D::PointOnEllipse(fBaseX, fBaseY, fBaseRadioX, fBaseRadioY, X, Y, aGap);
}

bool TKZVBaseEllipse::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    // Only the centre can be snapped to; in other modes the && stops before aRef is passed on.
    return aSnap == TKZVSnap::snCenter && KZVSnapTo({fBaseX, fBaseY}, aTol, X, Y, TKZRefType::rtyCircle, aRef);
}

TKZVBase TKZVBaseEllipse::CenterPoint() { return TKZVBase::Create(fBaseX, fBaseY); }

// Inspector

void TKZVBaseEllipse::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyBorder, iyRadio, iyCenter};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine};
}

void TKZVBaseEllipse::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                    TJson& jA) {
    using enum TKZVInsTypeBase;
    // The base rows go in first, so the checks below can see which groups are already there.
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    // The line type needs both groups: it belongs to the border rows and is left out when the
    // border is not wanted.
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    const TKZVMeasure& measure = fOwner.Measure();
    if (missing(iyCenter))
        TJSONUtils::AddPropCenter(jA, CenterX(), CenterY(), measure.GetSize(TKZVMeasureType::mtLabelWidth, false),
                                  measure.GetSize(TKZVMeasureType::mtLabelHeight, false), 1, 2, DrawScale(), Unit());
    if (missing(iyRadio))
        TJSONUtils::AddPropRadios(jA, RadioX(), RadioY(), LabelWidth(), LabelHeight(), 2, 3, DrawScale(), Unit());
}

// SVG: nothing for an outline without pen.
void TKZVBaseEllipse::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                               bool attrID) {
    if (!fFill && fPenWidth <= 0) return;
    const TKZVSvgNum num{ExportType, Factor};
    // Both variants begin with the quote that closes the ry value, so the text must follow that
    // number directly.
    const QString paint =
        fFill ? QStringLiteral("\" ") + KZVSvgFillText(fBackColor) + u' ' : QStringLiteral("\" fill=\"none\" ");
    svg.append(QStringLiteral("<ellipse") + SvgID(attrID) + QStringLiteral(" cx=\"") + num(DistanceToMM(fBaseX)) +
               QStringLiteral("\" cy=\"") + num(DistanceToMM(fBaseY)) + QStringLiteral("\" rx=\"") +
               num(DistanceToMM(fBaseRadioX)) + QStringLiteral("\" ry=\"") + num(DistanceToMM(fBaseRadioY)) + paint +
               KZVSvgStrokeText(fColor) + QStringLiteral(" stroke-width=\"") + KZVSvgPenText(PenWidth(), Factor) +
               u'"' + KZVSvgDashText(fLineType) + QStringLiteral("/>"));
}

// Records

void TKZVBaseEllipse::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // The line type comes after the whole area record as 32 bits, and ReadData has to take it with
    // the same width and at the same place.
    bW.WriteInt32(static_cast<int32_t>(fLineType));
}

void TKZVBaseEllipse::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
}

void TKZVBaseEllipse::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
}

void TKZVBaseEllipse::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    // TKZLineType::ii411 is the bound for both the binary and the JSON reader, so the two should
    // be kept alike.
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
}
