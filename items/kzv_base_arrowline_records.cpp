/*
 * Stores an arrow line as a binary record and as JSON, and restores it from either. The binary
 * record carries no field names, so ReadData must take the same fields in the same order and
 * widths as WriteData puts them, while the JSON form finds its values by key. The measured text
 * width and position are not stored; the text angle is.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "items/kzv_base_arrowline.h"
#include "items/kzv_item_font.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <limits>
#include <nlohmann/json.hpp>

void TKZVBaseArrowLine::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    WriteTermKinds(bW);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    WriteTermLooks(bW);
    KZVWriteFontStyle(bW, fFont);
    bW.WriteString(fFont.Name);
    bW.WriteInt32(fFont.Height);
    bW.WriteUInt32(fFont.Color);
    bW.WriteString(fText);
    bW.WriteInt16(static_cast<int16_t>(fTextPos));
    bW.WriteSingle(fAngleText);
    bW.WriteBoolean(fTextMeasure);
}

void TKZVBaseArrowLine::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    ReadTermKinds(bR);
    // The line type lies between the two halves of the terminator data, so it cannot be moved next
    // to other fields without breaking the record.
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    ReadTermLooks(bR);
    KZVReadFontStyle(bR, fFont);
    fFont.Name = bR.ReadString();
    fFont.Height = KZVFontHeightIn(bR.ReadInt32());
    fFont.Color = bR.ReadUInt32();
    fText = bR.ReadString();
    fTextPos = KZVReadOrdinal(bR.ReadInt16(), TKZVTextPos::tpVert);
    // Any finite angle passes, negative ones included; numeric_limits min() would be the smallest
    // positive float, not the lower end.
    fAngleText = bR.ReadSingleIn(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    fTextMeasure = bR.ReadBoolean();
}

void TKZVBaseArrowLine::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
    WriteTermsJson(aWriter);
    fFont.WriteJson(aWriter);
    aWriter.Put("Text", fText);
    aWriter.Put("TextPos", static_cast<int>(fTextPos));
    KZVPutRounded(aWriter, "TextAngle", fAngleText);
    aWriter.Put("TextMeasure", fTextMeasure);
}

void TKZVBaseArrowLine::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    ReadTermsJson(aJson);
    // The font reader returns the height instead of leaving it stored, so it still has to go
    // through the setter.
    SetBaseFontHeight(fFont.ReadJson(aJson, fFont.Color));
    fText = KZVJson::Str(aJson, "Text");
    fTextPos = KZVJsonOrdinal(aJson, "TextPos", TKZVTextPos::tpVert);
    fAngleText = KZVJson::Single(aJson, "TextAngle");
    fTextMeasure = KZVJson::Bool(aJson, "TextMeasure");
}
