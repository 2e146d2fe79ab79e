/*
 * Stores a dimension as a binary or JSON record and reads it back. Reading restores only the
 * style's ID, not the style, so the label has to hand the style over through SetDimStyle before
 * the item is drawn with it. In the binary form the order and width of the fields are the format,
 * so writer and reader must change together.
 */
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "items/kzv_base_dim.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <limits>
#include <nlohmann/json.hpp>

// The style's ID, not the one read: a style handed over since is the one written.
void TKZVBaseDim::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteInt16(fDimStyle->ID());
    bW.WriteInt16(static_cast<int16_t>(fDimType));
    bW.WriteBoolean(fDimExt);
    bW.WriteBoolean(fTextMeasure);
    bW.WriteString(fText);
    bW.WriteSingle(fAngleText);
}

void TKZVBaseDim::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    // fDimStyle still points to the earlier style after this; SetDimStyle compares against this ID
    // to recognise the stored one.
    fIdDim = bR.ReadInt16();
    fDimType = KZVReadOrdinal(bR.ReadInt16(), TKZDimType::dmtRadial);
    fDimExt = bR.ReadBoolean();
    fTextMeasure = bR.ReadBoolean();
    fText = bR.ReadString();
    // lowest() is the most negative float, whereas min() would be the smallest positive one and
    // would shut out negative angles.
    fAngleText = bR.ReadSingleIn(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

void TKZVBaseDim::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("IdDimStyle", fDimStyle->ID());
    aWriter.Put("DimType", static_cast<int>(fDimType));
    aWriter.Put("DimExt", fDimExt);
    aWriter.Put("TextMeasure", fTextMeasure);
    aWriter.Put("Text", fText);
    KZVPutRounded(aWriter, "TextAngle", fAngleText);
}

void TKZVBaseDim::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    // JSON fields are found by name, so unlike the binary record their order is free, but the
    // names must match WriteJson.
    fIdDim = KZVJson::IntSaturated<int16_t>(aJson, "IdDimStyle");
    fDimType = KZVJsonOrdinal(aJson, "DimType", TKZDimType::dmtRadial);
    fDimExt = KZVJson::Bool(aJson, "DimExt");
    fTextMeasure = KZVJson::Bool(aJson, "TextMeasure");
    fText = KZVJson::Str(aJson, "Text");
    fAngleText = KZVJson::Single(aJson, "TextAngle");
}
