/*
 * Saves and restores a text item as binary and JSON records, and turns it into SVG markup and
 * inspector rows. In the four record methods the base item's part goes first, then the text's own
 * fields. The binary pair depends on equal field order, while the JSON pair finds its values by
 * key. The measured ascent, descent, line height and ratio are in neither record, so the
 * renderer's CalcSize has to supply them again before WriteSVG can place the text properly.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_layout.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_text.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_rows.h"
#include "items/kzv_item_svg.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// The record has no field names or tags, so this order and these widths are the format itself:
// moving one line here without moving its twin in ReadData shifts all the values after it.
void TKZVBaseText::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteInt32(fFont.Height);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fDispWidth);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fScaleX);
    // The font height is already written above, apart from the run. The flag has to equal the one
    // given to ReadRun.
    fFont.WriteRun(bW, false);
    bW.WriteUInt32(fBackColor);
    bW.WriteBoolean(fFill);
    bW.WriteString(fText);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    // Enumerations are stored as 16-bit ordinals, so reordering the enumerators would change the
    // meaning of saved records.
    bW.WriteInt16(static_cast<int16_t>(fFillType));
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
}

// Fields are assigned directly rather than through the setters, which is why the limits are
// applied here: a stored padding of -500 becomes 0. The shown text and the data flag are left to
// ReadDone.
void TKZVBaseText::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    // Values are kept inside the setters' ranges.
    fFont.Height = KZVFontHeightIn(bR.ReadInt32());
    fRadio = bR.ReadInt32();
    fDispWidth = bR.ReadInt32();
    fPaddingX = std::max(bR.ReadInt32(), 0);
    fPaddingY = std::max(bR.ReadInt32(), 0);
    fScaleX = bR.ReadSingleIn(KZVMinScaleX, KZVMaxScaleX);
    fFont.ReadRun(bR, false);
    fBackColor = bR.ReadUInt32();
    fFill = bR.ReadBoolean();
    fText = bR.ReadString();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
}

void TKZVBaseText::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    aWriter.Put("DispWidth", fDispWidth);
    KZVPutFactor(aWriter, "ScaleX", fScaleX, 2);
    fFont.WriteJson(aWriter);
    // Lengths go out in millimetres whatever unit the label displays; ReadJson names no unit for
    // these keys, so both sides must keep to the same one.
    KZVPutLength(aWriter, "Radio", fRadio, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    aWriter.Put("Filled", fFill);
    KZVPutAlphaColor(aWriter, "BackColor", fBackColor);
    aWriter.Put("Text", fText);
    WriteBindingJson(aWriter);
}

void TKZVBaseText::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fHorzAlign = KZVJsonOrdinal(aJson, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aJson, "VertAlign", TKZVVertAlign::vaBottom);
    fDispWidth = KZVJson::IntSaturated<int32_t>(aJson, "DispWidth");
    // From here the values with a limited range pass through their setters, so an edited file gets
    // the same limits as a call from code.
    SetScaleX(KZVJson::Single(aJson, "ScaleX"));
    // The font's ReadJson returns the height instead of leaving it in place, so that
    // SetBaseFontHeight can take it in micrometres.
    SetBaseFontHeight(fFont.ReadJson(aJson, fFont.Color));
    fRadio = KZVJsonLength(aJson, "Radio");
    SetBasePadding(fPaddingX, KZVJsonLength(aJson, "PaddingX"));
    SetBasePadding(fPaddingY, KZVJsonLength(aJson, "PaddingY"));
    fFill = KZVJson::Bool(aJson, "Filled");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "BackColor"));
    fText = KZVJson::Str(aJson, "Text");
    ReadBindingJson(aJson);
}

void TKZVBaseText::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    // An item with neither pen nor fill gets no frame element. The frame comes before the text
    // because SVG paints in document order, and a filled frame written later would cover the text.
    // It uses the box as CalcBounds left it, already turned, so it needs no rotation of its own.
    if (fPenWidth > 0 || fFill) {
        const TKZVRect& r = fBoundsRect;
        svg.append(KZVSvgFrame(num, BaseToMM(r.Left), BaseToMM(r.Top), BaseToMM(r.GetWidth()), BaseToMM(r.GetHeight()),
                               BaseToMM(fRadio), PenWidth(), fColor, fFill, fBackColor));
    }
    float x = PointMMX(1);
    float y = PointMMY(1);
    // Changes x and y in place: from here they are the anchor moved by the paddings, no longer
    // point 1.
    KZVAnchorOffset(fHorzAlign, fVertAlign, fAngle, x, y, BaseToMM(fPaddingX), BaseToMM(fPaddingY));
    // The baseline below the anchor in the text's own direction: the rotation keeps the anchor.
    const float baseline = y + KZVSvgBaselineShift(fVertAlign, KZVBaseToMM(fAscent), KZVBaseToMM(fDescent));

    QString scale;
    KZVSvgCoord(ExportType, scale, fScaleX, 1);
    QString transform = QStringLiteral(" transform=\"");
    // SVG applies the rightmost transform first, so the text is stretched and then turned. The
    // rotation centre is therefore given in final coordinates, without the division that x needs
    // below.
    if (fAngle != TKZVAngle::ag0) transform += KZVSvgRotate(num, fAngle, x, y) + u' ';
    transform += QStringLiteral("scale(%1, 1)\"").arg(scale);

    QString text;
    KZVSvgEscape(fText, text);
    // The horizontal scale also multiplies the x attribute, so x is divided by it beforehand: an
    // anchor at 30 mm with scale 1.5 is written as 20, and 20 * 1.5 lands on 30 again. The
    // vertical factor is 1, so the baseline needs no such correction.
    svg.append(QStringLiteral("<text") + SvgID(attrID) + QStringLiteral(" x=\"") + num(x / fScaleX) +
               QStringLiteral("\" y=\"") + num(baseline) + QStringLiteral("\" font-family=\"") + SvgFontFamily() +
               QStringLiteral("\" font-size=\"") + num(FontHeight() * static_cast<float>(fRatio)) +
               QStringLiteral("\" ") + KZVSvgFillText(fFont.Color) + QStringLiteral(" xml:space=\"preserve\"") +
               KZVSvgAnchor(fHorzAlign) + transform + u'>' + text + QStringLiteral("</text>"));
}

void TKZVBaseText::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    // Looks at both the requested groups and the rows already in jA, so the base item's rows must
    // be added before the first call.
    const auto missing = [&](TKZVInsTypeBase aGroup) { return KZVRowMissing(aPropsBase, jA, aGroup); };
    // Tests the request alone, so the corner radius is handled even when the base item has already
    // added a border row.
    if (aPropsBase.Contains(iyBorder)) KZVAddBorderRadio(jA, fOwner, Radio(), DrawScale());
    if (missing(iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (missing(iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (missing(iyFont))
        TJSONUtils::AddPropFont(jA, fFont.Name, FontHeight(), static_cast<float>(KZVRound2(fScaleX)), fFont.Color,
                                fFont.Bold, fFont.Italic, fFont.Underline, 1, 1, 2, 2, 4, 5, 6);
    if (missing(iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, false, TKZVNutriType::ntStyle1);
    if (missing(iyData)) TJSONUtils::AddPropData(jA, fField, fFormat, TKZListProp::lpField, 1, 2);
    if (missing(iyAlignHorzVert)) TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
}
