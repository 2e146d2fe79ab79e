/*
 * Saves and loads a circle as the area record followed by its line type, which the binary reader
 * has to take in that same order while JSON finds it by key. The cached disc is not stored, since
 * it derives from the points.
 */
#include "core/kzv_ordinal.h"
#include "items/kzv_base_circle.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

void TKZVBaseCircle::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
}

void TKZVBaseCircle::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
}

void TKZVBaseCircle::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
}

void TKZVBaseCircle::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
}
