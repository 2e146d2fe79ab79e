/*
 * Turns two measured points into a styled dimension: a shown text, hit and snap geometry,
 * inspector rows and SVG. CalcSize builds fDText from either the distance or the typed text, and
 * WriteSVG later draws that string between points 5 and 6. Most setters go through Change with a
 * notification, while SetDimStyle tells a real style change from the mere linking of a style after
 * a read. The look comes from the object behind fDimStyle, so that pointer must be valid before
 * sizing, writing or drawing.
 */
#include "items/kzv_base_dim.h"

#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_label.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_line.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/format.h"

TKZVBaseDim::TKZVBaseDim(TKZVBaseLabel& aOwner, bool aPreview) : TKZVBaseDim(aOwner, TKZDimType::dmtHorz, aPreview) {}

// Keeps a plain pointer to the label's active style and does not own it, so the style must outlive
// this item or be replaced through SetDimStyle first. fIdDim stays 0 here; it is filled by a read
// or by SetDimStyle.
TKZVBaseDim::TKZVBaseDim(TKZVBaseLabel& aOwner, TKZDimType aType, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itDim, aPreview),
      fLabel(aOwner),
      fDimType(aType),
      fDimStyle(&aOwner.ActiveDimStyle()) {}

TKZVBaseDim::TKZVBaseDim(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, TKZDimType aType, bool aPreview)
    : TKZVBaseItem(aOwner, TKZVItemType::itDim, aLayer, aPreview),
      fLabel(aOwner),
      fDimType(aType),
      fDimStyle(&aOwner.ActiveDimStyle()) {}

void TKZVBaseDim::SetDimExt(bool aValue) { Change(fDimExt, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBaseDim::SetText(const QString& aValue) {
    // A typed text is stored even while the measured distance is shown, so it is there again once
    // SetTextMeasure(false) brings it back.
    Change(fText, aValue, 0, fTextMeasure ? TKZVNotify::ntNone : TKZVNotify::ntChanged);
}

void TKZVBaseDim::SetTextMeasure(bool aValue) { Change(fTextMeasure, aValue, 0, TKZVNotify::ntChanged); }

// Bound to the style its record names, the file holds nothing new.
void TKZVBaseDim::SetDimStyle(TKZVDimStyle* aValue) {
    // Refusing null keeps fDimStyle usable for CalcSize, WriteData and WriteSVG, which dereference
    // it without a check.
    if (!aValue || aValue == fDimStyle) return;
    // fIdDim tells the two cases apart. After a read left it at 4, being handed style 4 only swaps
    // the pointer below; choosing style 7 differs from 4 and is made as a change.
    if (aValue->ID() != fIdDim) {
        // Pointer and ID are set inside one change, so they cannot drift apart.
        ChangeWhole(true, TKZVNotify::ntChanged, [&] {
            fDimStyle = aValue;
            fIdDim = aValue->ID();
        });
        return;
    }
    fDimStyle = aValue;
    NotifyChanged();
}

void TKZVBaseDim::CalcSize(int16_t /*aKind*/) {
    if (!fTextMeasure) {
        fDText = fText;
        return;
    }
    const TKZVPto a = GetPoint(1), b = GetPoint(2);
    const float value = KZVBaseToUnit(Unit(), TDraw2D::Distance(a.bX, a.bY, b.bX, b.bY));
    const QString& format = fDimStyle->Format();
    // A style without a format falls back to one decimal, and prefix and suffix are joined on as
    // they are: 12.34 with the suffix " mm" and no prefix reads "12.3 mm".
    fDText = fDimStyle->Prefix() + FormatFloat(format.isEmpty() ? QStringLiteral("0.0") : format, value) +
             fDimStyle->Suffix();
}

// Geometry

void TKZVBaseDim::CalcBounds() {
    if (fOwner.HasState(TKZorvekState::lsReading)) return;
    TKZVBaseItem::CalcBounds();
    // Sent on each call outside a read, without comparing old and new bounds: a moved point 1 or 2
    // alters the measured distance as well as the outline.
    NotifyChanged();
}

bool TKZVBaseDim::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    // The base test runs first; after it only the dimension line from 5 to 6 counts. The extension
    // lines are not hit, while the gap left for a text is, because the line is tested as one
    // piece.
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    const TKZVPto a = GetPoint(5), b = GetPoint(6);
    return TDraw2D::PointInLine(a.bX, a.bY, b.bX, b.bY, X, Y, aGap);
}

bool TKZVBaseDim::SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) {
    const TKZVBase mid = KZVMiddleOf(GetPoint(5), GetPoint(6));
    TKZVPtoA candidates;
    if (aSnap == TKZVSnap::snMiddle)
        candidates = {{mid.X, mid.Y}};
    else if (aSnap == TKZVSnap::snEnd)
        candidates = {GetPoint(5), GetPoint(6)};
    // Other snap modes leave the list empty and fall through to false. For ends, point 5 is tried
    // before point 6, so it wins when both lie within the tolerance.
    for (const TKZVPto& p : candidates)
        if (KZVSnapTo(p, aTol, X, Y, TKZRefType::rtyRect, aRef)) return true;
    return false;
}

void TKZVBaseDim::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    // Only the outer ends of the two extension lines widen the caller's range; the text and the
    // measured points add nothing here.
    for (int32_t i = 7; i <= 8; ++i) {
        KZVUnionPoint(GetPoint(i), aMinX, aMaxX, aMinY, aMaxY);
    }
}

TKZVBase TKZVBaseDim::CenterPoint() { return KZVMiddleOf(GetPoint(5), GetPoint(6)); }

// Inspector

void TKZVBaseDim::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // An intersection can only remove groups, so whatever the caller had already ruled out stays
    // out.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyTwoPoint};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyDim, TKZVInsType::iyDimStyle};
}

void TKZVBaseDim::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsType aGroup) {
        // A group is added when it is asked for and not yet in jA, so rows put there earlier keep
        // their values.
        return aProps.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(aGroup));
    };
    if (missing(TKZVInsType::iyDimStyle)) TJSONUtils::AddPropDimStyle(jA, fLabel.DimIdx(fDimStyle));
    if (missing(TKZVInsType::iyDim)) TJSONUtils::AddPropDim(jA, fText, fTextMeasure);
}

// SVG in the style's look: extension lines, the dimension line (in two
// pieces around a text across it), the heads and the text.
void TKZVBaseDim::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                           bool attrID) {
    const TKZVDimStyle& s = *fDimStyle;
    const TKZVSvgNum num{ExportType, Factor};
    const QString id = SvgID(attrID);
    const auto line = [&](const QString& aID, int32_t a, int32_t b, TAlphaColor aColor, float aPen, TKZLineType aType) {
        svg.append(KZVSvgLineText(num, aID, PointMMX(a), PointMMY(a), PointMMX(b), PointMMY(b), aColor, aPen, aType));
    };
    line(id, 3, 7, s.ExtColor(), s.ExtPenWidth(), s.ExtLineType());
    line(id, 4, 8, s.ExtColor(), s.ExtPenWidth(), s.ExtLineType());
    // A text that breaks the line leaves the stretch from 9 to 10 open. With an empty text there
    // is nothing to make room for, and the line is drawn whole.
    if (KZVCaptionBreaksLine(s.TextPos()) && !fDText.isEmpty()) {
        line(QString(), 5, 9, s.DimColor(), s.DimPenWidth(), s.DimLineType());
        line(QString(), 10, 6, s.DimColor(), s.DimPenWidth(), s.DimLineType());
    } else {
        line(id, 5, 6, s.DimColor(), s.DimPenWidth(), s.DimLineType());
    }
    const TKZVSvgTerm head{s.HeadType(), s.FillColor(), s.HeadSize(), s.ArrowOpen()};
    if (head.Type != TKZVTermType::ttNone) {
        // Each head gets its own end first and the opposite end second; swapping the pairs is what
        // makes the two heads face opposite ways.
        svg.append(KZVSvgTermText(head, ExportType, Factor, s.HeadColor(), PenWidth(), PointMMX(5), PointMMY(5),
                                  PointMMX(6), PointMMY(6), false));
        svg.append(KZVSvgTermText(head, ExportType, Factor, s.HeadColor(), PenWidth(), PointMMX(6), PointMMY(6),
                                  PointMMX(5), PointMMY(5), false));
    }
    if (fDText.isEmpty()) return;
    // The caption is anchored at the middle of the dimension line in millimetres: ends at 10 and
    // 40 give 25.
    svg.append(KZVSvgCaptionText(
        num, {s.FontName(), s.Bold(), s.Italic(), s.FontHeight(), s.FontColor(), s.TextPos(), fAngleText},
        (PointMMX(5) + PointMMX(6)) / 2, (PointMMY(5) + PointMMY(6)) / 2, fDText));
}
