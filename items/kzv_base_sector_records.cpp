/*
 * Stores and restores the sector's line type, start angle and sweep after the base record, in
 * binary and in JSON. Both readers pass the angles through StartIn and SweepIn, so damaged values
 * end up in range.
 */
#include "core/kzv_ordinal.h"
#include "items/kzv_base_sector.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

void TKZVBaseSector::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // Order is the binary format here; ReadData must take the same fields in the same sequence.
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    bW.WriteSingle(fAngleStart);
    bW.WriteSingle(fAngleGap);
}

void TKZVBaseSector::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    // A start set after the sweep leaves it up to a whole turn.
    fAngleStart = StartIn(bR.ReadSingle());
    // A sweep of 300 beside a start of 90 survives reading, though SetSweepAngle would cut it to
    // 270.
    fAngleGap = SweepIn(bR.ReadSingle(), 360);
}

// The angles are written as they are, not rounded.
void TKZVBaseSector::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("LineType", static_cast<int>(fLineType));
    aWriter.PutFloat("StartAngle", fAngleStart);
    aWriter.PutFloat("SweepAngle", fAngleGap);
}

void TKZVBaseSector::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    fAngleStart = StartIn(KZVJson::Single(aJson, "StartAngle"));
    fAngleGap = SweepIn(KZVJson::Single(aJson, "SweepAngle"), 360);
}
