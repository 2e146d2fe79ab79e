/*
 * Stores and restores a level gauge as a binary record and as JSON, and draws it as SVG. Binary
 * fields carry no names, so writer and reader must keep one order, while JSON is looked up by key.
 * The readers hold the value at or below the maximum, and the drawing compares the two to tell a
 * full gauge from a partly filled one. Radial types become an open ring, the others a disc with a
 * filled segment, and the caption comes last.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_draw2d.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_level.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

void TKZVBaseLevel::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // The enumerator's number is what gets saved, here and in the JSON, so reordering the level
    // types would change the meaning of stored gauges.
    bW.WriteInt16(static_cast<int16_t>(fLevelType));
    bW.WriteUInt32(fValueColor);
    KZVWriteFontStyle(bW, fFont);
    bW.WriteString(fFont.Name);
    bW.WriteInt32(fFont.Height);
    bW.WriteUInt32(fFont.Color);
    bW.WriteSingle(fValue);
    bW.WriteSingle(fMaximum);
    bW.WriteString(fText);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    bW.WriteInt16(static_cast<int16_t>(fFillType));
    bW.WriteSingle(fAngleGap);
}

// Values are kept inside the setters' ranges.
void TKZVBaseLevel::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLevelType = KZVReadOrdinal(bR.ReadInt16(), TKZVLevelType::ltRadialVert);
    fValueColor = bR.ReadUInt32();
    KZVReadFontStyle(bR, fFont);
    fFont.Name = bR.ReadString();
    fFont.Height = KZVFontHeightIn(bR.ReadInt32());
    fFont.Color = bR.ReadUInt32();
    // The value precedes its maximum in the record, so it waits in a local until the maximum is
    // known. A stored value of 80 with a maximum of 50 ends as 50.
    const float value = bR.ReadSingleIn(-1000, 1000);
    fMaximum = bR.ReadSingleIn(0, 1000);
    fValue = std::min(value, fMaximum);
    fText = bR.ReadString();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64);
    // A gap of at most 270 degrees leaves at least 90 degrees of ring for the radial types.
    fAngleGap = bR.ReadSingleIn(0, 270);
}

void TKZVBaseLevel::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LevelType", static_cast<int>(fLevelType));
    KZVPutAlphaColor(aWriter, "ValueColor", fValueColor);
    fFont.WriteJson(aWriter);
    aWriter.PutSingle("Value", fValue);
    aWriter.PutSingle("Maximum", fMaximum);
    aWriter.Put("Text", fText);
    aWriter.Put("Data", fField);
    aWriter.Put("Format", fFormat);
    aWriter.Put("FillType", static_cast<int>(fFillType));
    KZVPutRounded(aWriter, "AngleGap", fAngleGap);
}

void TKZVBaseLevel::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLevelType = KZVJsonOrdinal(aJson, "LevelType", TKZVLevelType::ltRadialVert);
    fValueColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "ValueColor"));
    SetBaseFontHeight(fFont.ReadJson(aJson, fFont.Color));
    // Maximum has to be set before Value, whose upper limit it is. It is never below 0, so the
    // limits -1000 and fMaximum stay in the order std::clamp requires.
    fMaximum = std::clamp(KZVJson::Single(aJson, "Maximum"), 0.0f, 1000.0f);
    fValue = std::clamp(KZVJson::Single(aJson, "Value"), -1000.0f, fMaximum);
    fText = KZVJson::Str(aJson, "Text");
    fField = KZVJson::Str(aJson, "Data");
    fFormat = KZVJson::Str(aJson, "Format");
    fFillType = KZVJsonOrdinal(aJson, "FillType", TKZVFillType::ftImg64);
    fAngleGap = std::clamp(KZVJson::Single(aJson, "AngleGap"), 0.0f, 270.0f);
}

// SVG, in millimetres of the drawing. A gauge without a defined level (no
// maximum, or a negative liquid) is drawn empty.
void TKZVBaseLevel::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                             bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    const TKZVDisc disc = TKZVDisc::OfSquare(GetPoint(1), GetPoint(2));
    const float cx = DistanceToMM(disc.X), cy = DistanceToMM(disc.Y), r = DistanceToMM(disc.R);
    const QString centre = QStringLiteral(" cx=\"") + num(cx) + QStringLiteral("\" cy=\"") + num(cy) +
                           QStringLiteral("\" r=\"") + num(r) + u'"';
    const QString pen = KZVSvgPenText(PenWidth(), Factor);
    const QString outline = QStringLiteral("<circle") + centre + QStringLiteral(" fill=\"none\" ") +
                            KZVSvgStrokeText(fColor) + QStringLiteral(" stroke-width=\"") + pen +
                            QStringLiteral("\"/>");
    const bool full = fValue == fMaximum;
    const QString discFill = KZVSvgFillText(full ? fValueColor : fBackColor);
    // Rim point at an angle in radians. As y grows downward in SVG, 0 is at the right and growing
    // angles run clockwise.
    const auto at = [&](double aAngle) {
        return num(static_cast<float>(cx + r * std::cos(aAngle))) + u',' +
               num(static_cast<float>(cy + r * std::sin(aAngle)));
    };
    const bool radial = fLevelType == TKZVLevelType::ltRadialHorz || fLevelType == TKZVLevelType::ltRadialVert;
    if (radial) {
        if (fFill)
            svg.append(QStringLiteral("<circle") + centre + u' ' + discFill + QStringLiteral(" stroke-width=\"0\"/>"));
        // A full ring becomes a circle instead: without a gap its arc would end where it starts,
        // and SVG does not render such an arc.
        if (!full && fMaximum > 0) {
            // Half the gap lies on each side of the base direction. With a gap of 60, ltRadialHorz
            // starts at 120 degrees and can run to 420, leaving the bottom open; ltRadialVert runs
            // from 30 to 330 and opens at the right.
            const double a0 =
                (fAngleGap / 2 + (fLevelType == TKZVLevelType::ltRadialHorz ? 90 : 0)) * std::numbers::pi / 180;
            const double sweep = (360 - fAngleGap) * fValue / fMaximum * std::numbers::pi / 180;
            // Above half a turn the large-arc flag must be set, or SVG takes the shorter arc. With
            // gap 60, maximum 100 and value 80 the sweep is 300 * 80 / 100 = 240 degrees, so it is
            // set.
            svg.append(QStringLiteral("<path") + SvgID(attrID) + QStringLiteral(" d=\"M ") + at(a0) +
                       QStringLiteral(" A ") + num(r) + u',' + num(r) +
                       (sweep > std::numbers::pi ? QStringLiteral(" 0 1 1 ") : QStringLiteral(" 0 0 1 ")) +
                       at(a0 + sweep) + QStringLiteral("\" fill=\"none\" ") + KZVSvgStrokeText(fColor) +
                       QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));
        } else if (full && fPenWidth > 0) {
            svg.append(outline);
        }
    } else if (fFill) {
        svg.append(QStringLiteral("<circle") + SvgID(attrID) + centre + u' ' + discFill + u' ' +
                   KZVSvgStrokeText(fColor) + QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));
        // Without a maximum the ratio becomes -1, which fails the test below just as a negative
        // value does, and only the disc is drawn.
        const float p = fMaximum > 0 ? fValue / fMaximum : -1;
        if (fMaximum > fValue && p >= 0) {
            float a0 = 0, a1 = 0;
            // The path holds just the arc; filling closes it with a straight chord, the surface of
            // the liquid. A ratio of 0.25 takes the small arc, 0.75 the large one.
            TDraw2D::ArcSegment(p, fLevelType == TKZVLevelType::ltFluidVert, a0, a1);
            svg.append(QStringLiteral("<path d=\"M ") + at(a0) + QStringLiteral(" A ") + num(r) + u' ' + num(r) +
                       (p <= 0.5f ? QStringLiteral(" 0 0,0 ") : QStringLiteral(" 1 1,0 ")) + u' ' + at(a1) +
                       QStringLiteral("\" ") + KZVSvgFillText(fValueColor) + QStringLiteral("/>"));
        }
    } else if (fPenWidth > 0) {
        // The tag's opening bracket and name take 7 characters, so the ID lands right after them;
        // a change to the start of outline must change this number too.
        svg.append(outline.left(7) + SvgID(attrID) + outline.mid(7));
    }
    if (fText.isEmpty()) return;
    QString text;
    KZVSvgEscape(fText, text);
    const QString turn = KZVSvgRotate(num, fAngle, cx, cy);
    svg.append(QStringLiteral("<text x=\"") + num(cx) + QStringLiteral("\" y=\"") + num(cy) +
               QStringLiteral("\" font-family=\"") + SvgFontFamily() + QStringLiteral("\" font-size=\"") +
               num(FontHeight() * static_cast<float>(fRatio)) + QStringLiteral("\" ") + KZVSvgFillText(fFont.Color) +
               QStringLiteral(" xml:space=\"preserve\" ") +
               QStringLiteral(" text-anchor=\"middle\" alignment-baseline=\"central\"") +
               (turn.isEmpty() ? QString() : QStringLiteral(" transform=\"") + turn + QStringLiteral(" \"")) + u'>' +
               text + QStringLiteral("</text>"));
}
