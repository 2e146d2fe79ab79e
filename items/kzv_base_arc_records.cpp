/*
 * Saves and loads an arc's angles, direction, line type and terminators after the base record, in
 * binary and in JSON. The arc points are not stored: both readers set fCalcPoints, so that
 * CalcBounds can place them from the angles.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "items/kzv_base_arc.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

void TKZVBaseArc::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    WriteTermKinds(bW);
    WriteTermLooks(bW);
    // The binary record has no field names, so ReadData must take the same fields in this same
    // order and width.
    bW.WriteDouble(fStartAngle);
    bW.WriteDouble(fEndAngle);
    bW.WriteDouble(fSweepAngle);
    bW.WriteBoolean(fClockWise);
    bW.WriteInt32(static_cast<int32_t>(fLineType));
}

void TKZVBaseArc::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    ReadTermKinds(bR);
    ReadTermLooks(bR);
    // JSON holds no number that is not finite.
    fStartAngle = bR.ReadFiniteDouble();
    fEndAngle = bR.ReadFiniteDouble();
    // The sweep is taken from the record as it stands and not checked against the angles.
    fSweepAngle = bR.ReadFiniteDouble();
    fClockWise = bR.ReadBoolean();
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    fCalcPoints = true;
}

void TKZVBaseArc::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    WriteTermsJson(aWriter);
    KZVPutRounded(aWriter, "StartAngle", fStartAngle);
    KZVPutRounded(aWriter, "EndAngle", fEndAngle);
    KZVPutRounded(aWriter, "SweepAngle", fSweepAngle);
    aWriter.Put("ClockWise", fClockWise);
    aWriter.Put("LineType", static_cast<int>(fLineType));
}

void TKZVBaseArc::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    ReadTermsJson(aJson);
    fStartAngle = KZVJson::Float(aJson, "StartAngle");
    fEndAngle = KZVJson::Float(aJson, "EndAngle");
    fSweepAngle = KZVJson::Float(aJson, "SweepAngle");
    fClockWise = KZVJson::Bool(aJson, "ClockWise");
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    // Lets the next CalcBounds replace arc points left over from before the read.
    fCalcPoints = true;
}
