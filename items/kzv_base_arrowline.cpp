/*
 * Implements a line with terminators at its ends and a caption that is either typed text or the
 * line's measured length. fText keeps what was typed and fDText what is drawn; CalcSize fills
 * fDText from one source or the other. WriteSVG draws fDText as it stands, so CalcSize has to run
 * after a change of the ends, the unit or the format. Font changes carry undo indexes that
 * CaptureUndo and ApplyUndo resolve again.
 */
#include "items/kzv_base_arrowline.h"

#include "core/kzv_base_cmd.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_line.h"
#include "items/kzv_item_chain.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/format.h"

#include <algorithm>

TKZVBaseArrowLine::TKZVBaseArrowLine(TKZVBaseLabel& aOwner, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itArrowLine, aPreview) {
    InitTerms(aOwner.Settings());
}

TKZVBaseArrowLine::TKZVBaseArrowLine(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVLineTyped(aOwner, TKZVItemType::itArrowLine, aLayer, aPreview) {
    InitTerms(aOwner.Settings());
}

// Caption

void TKZVBaseArrowLine::SetText(const QString& aValue) {
    // ntNone is passed because the callback sends the notification itself, once fDText holds the
    // new text.
    Change(fText, aValue, 0, TKZVNotify::ntNone, [this] {
        fDText = fText;
        NotifyChanged();
    });
}

void TKZVBaseArrowLine::SetTextPos(TKZVTextPos aValue) {
    ChangeWhole(aValue != fTextPos, TKZVNotify::ntChanged, [&] {
        // Horizontal and vertical captions have fixed angles, 0 and a quarter turn back. The other
        // positions keep whatever angle was there.
        if (aValue == TKZVTextPos::tpHorz) fAngleText = 0;
        if (aValue == TKZVTextPos::tpVert) fAngleText = -1.5707963f;
        fTextPos = aValue;
    });
}

void TKZVBaseArrowLine::SetTextMeasure(bool aValue) { Change(fTextMeasure, aValue, 0, TKZVNotify::ntChanged); }

// The measured length in the display unit (without the drawing scale), or the typed text.
void TKZVBaseArrowLine::CalcSize(int16_t /*aKind*/) {
    if (!fTextMeasure) {
        fDText = fText;
        return;
    }
    const TKZVPto a = GetPoint(1), b = GetPoint(2);
    const float length = KZVBaseToUnit(Unit(), TDraw2D::Distance(a.bX, a.bY, b.bX, b.bY));
    const TKZVMeasure& measure = fOwner.Measure();
    // An empty format falls back to one decimal: ends 12340 micrometres apart, shown in
    // millimetres, give 12.34 and so "12.3".
    const QString format = measure.Format().isEmpty() ? QStringLiteral("0.0") : measure.Format();
    fDText = FormatFloat(format, length);
    // The unit follows after a space, and typed text does not get one.
    if (measure.IncludeUnit()) fDText += u' ' + KZVUnitName(Unit(), false);
}

// Font

void TKZVBaseArrowLine::SetFontName(const QString& aValue) {
    // The command type and the number together identify the field for undo. Colour and italic both
    // use 3 and stay apart through their types, so a new font field needs a free pair.
    Change<TKZVTxtCmd>(fFont.Name, aValue, 1, TKZVNotify::ntChanged);
}

void TKZVBaseArrowLine::SetFontColor(TAlphaColor aValue) {
    // Colour and underline ask for a repaint; name, height, bold and italic can alter the
    // caption's extent and send ntChanged.
    Change<TKZVColorCmd>(fFont.Color, aValue, 3, TKZVNotify::ntRepaint);
}

// Converts millimetres to base units, so both height setters share the limits and the notification
// below.
void TKZVBaseArrowLine::SetFontHeight(float aValue) { SetBaseFontHeight(KZVMMToBase32(aValue)); }

void TKZVBaseArrowLine::SetBaseFontHeight(int32_t aValue) {
    Change(fFont.Height, KZVFontHeightIn(aValue), 0, TKZVNotify::ntChanged);
}

void TKZVBaseArrowLine::SetBold(bool aValue) { Change<TKZVBoolCmd>(fFont.Bold, aValue, 2, TKZVNotify::ntChanged); }
void TKZVBaseArrowLine::SetItalic(bool aValue) { Change<TKZVBoolCmd>(fFont.Italic, aValue, 3, TKZVNotify::ntChanged); }
void TKZVBaseArrowLine::SetUnderline(bool aValue) {
    Change<TKZVBoolCmd>(fFont.Underline, aValue, 4, TKZVNotify::ntRepaint);
}

TKZVUndoValue TKZVBaseArrowLine::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    TKZVUndoValue font = KZVCaptureFontUndo(fFont, aKind, aIndex);
    // An empty variant means that the pair is not a font field, and the base class gets its turn.
    return std::holds_alternative<std::monostate>(font) ? TKZVLineTyped::CaptureUndo(aKind, aIndex) : font;
}

void TKZVBaseArrowLine::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    // Mirrors CaptureUndo: the font is tried first here too, so a value goes back to the place it
    // was taken from.
    if (!KZVApplyFontUndo(*this, aKind, aIndex, aValue)) TKZVLineTyped::ApplyUndo(aKind, aIndex, aValue);
}

// Geometry

void TKZVBaseArrowLine::CalcBounds() {
    TKZVBaseItem::CalcBounds();
    // Moving an end changes the length that CalcSize measures, so the change is announced after
    // the base has set the bounds.
    NotifyChanged();
}

bool TKZVBaseArrowLine::IsPointIn(int32_t aGap, int64_t X, int64_t Y) {
    if (!TKZVBaseItem::IsPointIn(aGap, X, Y)) return false;
    const TKZVPto a = GetPoint(1), b = GetPoint(2);
    // The base test comes first; this one then keeps points within aGap of the line itself.
    return TDraw2D::PointInLine(a.bX, a.bY, b.bX, b.bY, X, Y, aGap);
}

void TKZVBaseArrowLine::UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) {
    // The two ends alone count, so the caption and the terminators do not widen the bounds.
    for (int32_t i = 1; i <= 2; ++i) {
        KZVUnionPoint(GetPoint(i), aMinX, aMaxX, aMinY, aMaxY);
    }
}

// The same spot on which WriteSVG centres the caption.
TKZVBase TKZVBaseArrowLine::CenterPoint() { return KZVMiddleOf(GetPoint(1), GetPoint(2)); }

// Inspector

void TKZVBaseArrowLine::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iyFont, iyTwoPoint, iyBorder, iySize};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyLine, TKZVInsType::iyLink, TKZVInsType::iyArrowLine};
}

void TKZVBaseArrowLine::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                      TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    // The check keeps a font entry that is already in jA from being added twice.
    if (aPropsBase.Contains(iyFont) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(iyFont)))
        TJSONUtils::AddPropFont(jA, fFont.Name, fFont.HeightMM(), 1, fFont.Color, fFont.Bold, fFont.Italic,
                                fFont.Underline, 1, 1, 0, 2, 4, 5, 6);
    TermsInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(TKZVInsType::iyArrowLine) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyArrowLine)))
        TJSONUtils::AddPropArrowLine(jA, fTextPos, fText, fTextMeasure);
}

// SVG: the line (in two pieces around a caption across it), the terminators, the caption.
void TKZVBaseArrowLine::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                                 bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    const QString id = SvgID(attrID);
    const auto line = [&](int32_t a, int32_t b) {
        svg.append(
            KZVSvgLineText(num, id, PointMMX(a), PointMMY(a), PointMMX(b), PointMMY(b), fColor, PenWidth(), fLineType));
    };
    // A caption across the line leaves a gap between points 3 and 4, with point 3 on the side of
    // point 1. Without text there is nothing to make room for, and the line is drawn whole.
    if (KZVCaptionBreaksLine(fTextPos) && !fDText.isEmpty()) {
        line(1, 3);
        line(4, 2);
    } else {
        line(1, 2);
    }
    // The terminators are written before the early return, so a line without a caption still gets
    // them.
    TermsSvg(svg, ExportType, Factor, fColor, PenWidth(), PointMMX(1), PointMMY(1), PointMMX(2), PointMMY(2),
             PointMMX(1), PointMMY(1), PointMMX(2), PointMMY(2));
    if (fDText.isEmpty()) return;
    svg.append(KZVSvgCaptionText(
        num, {fFont.Name, fFont.Bold, fFont.Italic, fFont.HeightMM(), fFont.Color, fTextPos, fAngleText},
        (PointMMX(1) + PointMMX(2)) / 2, (PointMMY(1) + PointMMY(2)) / 2, fDText));
}
