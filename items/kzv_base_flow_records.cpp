/*
 * Saves and restores a flowchart node as a binary stream and as JSON, and lists its properties for
 * the inspector. Each method lets TKZV2DItem handle its part first and then deals with the node's
 * own fields. The binary form carries no field names, so WriteData and ReadData must agree on
 * order and width, while the JSON form finds values by key. The text and its laid-out lines are
 * stored together, so a loaded node has both.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_flow.h"
#include "items/kzv_item_lines.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// The widths differ: fLineType takes 32 bits, the other enums 16. A change of order or width here
// shifts everything ReadData reads after it.
void TKZVBaseFlow::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fFlowType));
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteUInt32(fShadowColor);
    bW.WriteInt32(fShadowDX);
    bW.WriteInt32(fShadowDY);
    bW.WriteInt16(static_cast<int16_t>(fGradient));
    bW.WriteUInt32(fGradColor);
    bW.WriteInt32(fFont.Height);
    fFont.WriteRun(bW, false);
    bW.WriteSingle(fInterline);
    bW.WriteString(fText);
    // The lines refer to characters of fText, which WriteSVG fetches through Chars, so text and
    // lines have to match.
    KZVWriteTxtLines(bW, aTxtPoints);
}

// aVersion goes only to the base class. The node's own fields are read the same way for every
// version, so a field added here needs a version test to keep existing streams readable.
void TKZVBaseFlow::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    // Values are kept inside the setters' ranges.
    fFlowType = KZVReadOrdinal(bR.ReadInt16(), TKZVFlowType::ftEnd);
    // Each enum passes its last enumerator as the bound. One added at the end of an enum needs
    // that bound moved here and in ReadJson.
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    // A negative padding in the stream becomes 0.
    fPaddingX = std::max(bR.ReadInt32(), 0);
    fPaddingY = std::max(bR.ReadInt32(), 0);
    fShadowColor = bR.ReadUInt32();
    fShadowDX = bR.ReadInt32();
    fShadowDY = bR.ReadInt32();
    fGradient = KZVReadOrdinal(bR.ReadInt16(), TKZVGradient::grVert);
    fGradColor = bR.ReadUInt32();
    fFont.Height = KZVFontHeightIn(bR.ReadInt32());
    fFont.ReadRun(bR, false);
    fInterline = bR.ReadSingleIn(KZVMinInterline, KZVMaxFlowInterline);
    fText = bR.ReadString();
    aTxtPoints = KZVReadTxtLines(bR, "flowchart node lines");
}

// The keys must match those in ReadJson exactly. Lengths are handed over with unMM as their unit.
void TKZVBaseFlow::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("FlowType", static_cast<int>(fFlowType));
    aWriter.Put("LineType", static_cast<int>(fLineType));
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "ShadowColor", fShadowColor);
    KZVPutLength(aWriter, "ShadowDX", fShadowDX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "ShadowDY", fShadowDY, TKZVUnits::unMM);
    aWriter.Put("Gradient", static_cast<int>(fGradient));
    KZVPutAlphaColor(aWriter, "GradColor", fGradColor);
    fFont.WriteJson(aWriter);
    KZVPutFactor(aWriter, "Interline", fInterline, 3);
    aWriter.Put("Text", fText);
    KZVWriteTxtLinesJson(aWriter, aTxtPoints);
}

void TKZVBaseFlow::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fFlowType = KZVJsonOrdinal(aJson, "FlowType", TKZVFlowType::ftEnd);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    fHorzAlign = KZVJsonOrdinal(aJson, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aJson, "VertAlign", TKZVVertAlign::vaBottom);
    // Padding, shadow offsets, font height and interline pass through the setters here, so values
    // from JSON meet the same limits as values set directly.
    SetBasePadding(fPaddingX, KZVJsonLength(aJson, "PaddingX"));
    SetBasePadding(fPaddingY, KZVJsonLength(aJson, "PaddingY"));
    fShadowColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "ShadowColor"));
    SetBaseShadow(fShadowDX, KZVJsonLength(aJson, "ShadowDX"));
    SetBaseShadow(fShadowDY, KZVJsonLength(aJson, "ShadowDY"));
    fGradient = KZVJsonOrdinal(aJson, "Gradient", TKZVGradient::grVert);
    fGradColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "GradColor"));
    // The font reads its own entries, and what it returns is applied as the height.
    SetBaseFontHeight(fFont.ReadJson(aJson, fFont.Color));
    SetInterline(KZVJson::Single(aJson, "Interline"));
    fText = KZVJson::Str(aJson, "Text");
    aTxtPoints = KZVReadTxtLinesJson(aJson);
}

// A group is added only if aPropsBase asks for it and jA does not hold it yet, so an entry made by
// the base class is kept and not doubled.
void TKZVBaseFlow::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    // The line style needs both iyBorder and iyLine, and its presence is checked with 2 where the
    // groups below use 1.
    if (aPropsBase.Contains(iyBorder) && aProps.Contains(TKZVInsType::iyLine) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyLine)))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
    if (missing(iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (missing(iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (missing(iyFont))
        TJSONUtils::AddPropFont(jA, fFont.Name, FontHeight(), static_cast<float>(KZVRound2(fInterline)), fFont.Color,
                                fFont.Bold, fFont.Italic, fFont.Underline, 1, 1, 3, 2, 4, 5, 0);
    if (missing(iyMemo)) TJSONUtils::AddPropMemo(jA, TKZVMsg::GetPropValue(QStringLiteral("Text")), fText, 2);
}
