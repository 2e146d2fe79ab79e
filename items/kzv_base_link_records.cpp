/*
 * Saves and loads a link in two forms, a binary record and JSON, both starting with the base
 * item's part. Binary fields carry no names, so writer and reader have to go through them in the
 * same order; JSON fields are found by key. The binary route part also serves a short record of
 * own points plus route, so a layout change there affects both. After a load in either form the
 * ends are marked unbound, and the stored IDs and indices remain for finding them again.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_link.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace {

// Two 64-bit coordinates, as WriteRoute puts out for a point; a further field per point would have
// to be added here.
constexpr int kLinkPointBytes = 16;

}  // namespace

// The stored IDs are written, bound or not.
void TKZVBaseLink::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fLinkType));
    bW.WriteInt32(fFromID);
    bW.WriteInt32(fToID);
    bW.WriteInt16(fFromIndex);
    bW.WriteInt16(fToIndex);
    bW.WriteInt16(static_cast<int16_t>(fFromType));
    bW.WriteInt16(static_cast<int16_t>(fToType));
    bW.WriteInt32(static_cast<int32_t>(fLineType));
    bW.WriteUInt32(fFromColor);
    bW.WriteUInt32(fToColor);
    WriteRoute(bW);
}

// Counterpart of ReadRoute, value for value. The point count goes out in 16 bits just before the
// points, so the list must not exceed 32767.
void TKZVBaseLink::WriteRoute(TBinaryWriter& bW) const {
    bW.WriteInt64(fRadio);
    bW.WriteInt64(fCx);
    bW.WriteInt64(fCy);
    bW.WriteDouble(fStart);
    bW.WriteDouble(fEnd);
    bW.WriteDouble(fSweep);
    bW.WriteBoolean(fClockWise);
    bW.WriteInt16(static_cast<int16_t>(fLinkPoints.size()));
    for (const TKZVPto& p : fLinkPoints) {
        bW.WriteInt64(p.bX);
        bW.WriteInt64(p.bY);
    }
}

// The ends stay unbound until the label relinks.
void TKZVBaseLink::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    fLinkType = KZVReadOrdinal(bR.ReadInt16(), TKZLinkType::ltRoundCorner);
    fFromID = bR.ReadInt32();
    fToID = bR.ReadInt32();
    // A negative index becomes 0, which lies outside the positions 1 to 16 that name a side. The
    // ID is taken as stored.
    fFromIndex = std::max<int16_t>(bR.ReadInt16(), 0);
    fToIndex = std::max<int16_t>(bR.ReadInt16(), 0);
    fFromType = KZVReadOrdinal(bR.ReadInt16(), TKZVTermType::ttCross);
    fToType = KZVReadOrdinal(bR.ReadInt16(), TKZVTermType::ttCross);
    fLineType = KZVReadOrdinal(bR.ReadInt32(), TKZLineType::ii411);
    fFromColor = bR.ReadUInt32();
    fToColor = bR.ReadUInt32();
    ReadRoute(bR);
    fFromBound = fToBound = false;
}

void TKZVBaseLink::ReadRoute(TBinaryReader& bR) {
    fRadio = bR.ReadInt64();
    fCx = bR.ReadInt64();
    fCy = bR.ReadInt64();
    // JSON holds no number that is not finite.
    fStart = bR.ReadFiniteDouble();
    fEnd = bR.ReadFiniteDouble();
    fSweep = bR.ReadFiniteDouble();
    fClockWise = bR.ReadBoolean();
    const int16_t count = bR.ReadInt16();
    // Checked before memory is reserved, since a damaged count must not lead to a negative or huge
    // size. The product is formed in 64 bits. For 3 points 48 bytes must remain; with 47 the
    // record is refused.
    if (count < 0 || count * int64_t{kLinkPointBytes} > bR.Remaining())
        throw EReadError(
            QStringLiteral("Route point count %1 does not fit the record at offset %2").arg(count).arg(bR.Position()));
    // Filled apart from the member, so a throw on a bad coordinate leaves fLinkPoints with its
    // former points. The scalars above have been overwritten by then.
    TKZVPtoA points(static_cast<size_t>(count));
    for (TKZVPto& p : points) {
        p.bX = bR.ReadInt64();
        p.bY = bR.ReadInt64();
        if (!KZVCoordFits(p.bX) || !KZVCoordFits(p.bY))
            throw EReadError(QStringLiteral("Route point lies outside the drawing at offset %1").arg(bR.Position()));
    }
    fLinkPoints = std::move(points);
}

QByteArray TKZVBaseLink::RouteRecord() const {
    TBinaryWriter bW;
    for (const TKZVPto& p : fPoints) {
        bW.WriteInt64(p.bX);
        bW.WriteInt64(p.bY);
    }
    WriteRoute(bW);
    return bW.Data();
}

// A route this link wrote: as many own points as it has.
void TKZVBaseLink::ReadRouteRecord(const QByteArray& aRecord) {
    TBinaryReader bR(aRecord);
    // The number of own points comes from the present fPoints, not from the record. If it changed
    // since RouteRecord ran, the route would be read from the wrong offset.
    for (TKZVPto& p : fPoints) {
        p.bX = bR.ReadInt64();
        p.bY = bR.ReadInt64();
    }
    ReadRoute(bR);
}

void TKZVBaseLink::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    // Enumerations go out as their numbers, so reordering the enumerators would change the meaning
    // of saved links.
    aWriter.Put("LinkType", static_cast<int>(fLinkType));
    aWriter.Put("LineType", static_cast<int>(fLineType));
    aWriter.Put("FromID", fFromID);
    aWriter.Put("FromIndex", static_cast<int>(fFromIndex));
    aWriter.Put("FromType", static_cast<int>(fFromType));
    KZVPutAlphaColor(aWriter, "FromColor", fFromColor);
    aWriter.Put("ToID", fToID);
    aWriter.Put("ToIndex", static_cast<int>(fToIndex));
    aWriter.Put("ToType", static_cast<int>(fToType));
    KZVPutAlphaColor(aWriter, "ToColor", fToColor);
    aWriter.Put("Radio", fRadio);
    aWriter.Put("Cx", fCx);
    aWriter.Put("Cy", fCy);
    aWriter.PutFloat("Start", fStart);
    aWriter.PutFloat("End", fEnd);
    aWriter.PutFloat("Sweep", fSweep);
    aWriter.Put("ClockWise", fClockWise);
    const TJsonScope points = aWriter.Arr("LinkPoints");
    for (const TKZVPto& p : fLinkPoints) {
        const TJsonScope entry = aWriter.Obj();
        aWriter.Put("BaseX", p.bX);
        aWriter.Put("BaseY", p.bY);
    }
}

void TKZVBaseLink::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fLinkType = KZVJsonOrdinal(aJson, "LinkType", TKZLinkType::ltRoundCorner);
    fLineType = KZVJsonOrdinal(aJson, "LineType", TKZLineType::ii411);
    fFromIndex = std::max<int16_t>(KZVJson::IntSaturated<int16_t>(aJson, "FromIndex"), 0);
    fFromID = KZVJson::IntSaturated<int32_t>(aJson, "FromID");
    fFromType = KZVJsonOrdinal(aJson, "FromType", TKZVTermType::ttCross);
    fFromColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "FromColor"));
    fToIndex = std::max<int16_t>(KZVJson::IntSaturated<int16_t>(aJson, "ToIndex"), 0);
    fToID = KZVJson::IntSaturated<int32_t>(aJson, "ToID");
    fToType = KZVJsonOrdinal(aJson, "ToType", TKZVTermType::ttCross);
    fToColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "ToColor"));
    fRadio = KZVJson::Int(aJson, "Radio");
    fCx = KZVJson::Int(aJson, "Cx");
    fCy = KZVJson::Int(aJson, "Cy");
    fStart = KZVJson::Float(aJson, "Start");
    fEnd = KZVJson::Float(aJson, "End");
    fSweep = KZVJson::Float(aJson, "Sweep");
    fClockWise = KZVJson::Bool(aJson, "ClockWise");
    const TJson& route = KZVJson::Arr(aJson, "LinkPoints");
    // The limit is that of the 16-bit count in WriteRoute: 32767 points pass, 32768 are refused,
    // so a route loaded here also fits the binary record.
    if (route.size() > INT16_MAX)
        throw EJsonException(QStringLiteral("%1 route points are more than a link holds").arg(route.size()));
    TKZVPtoA points;
    for (const TJson& entry : route) {
        const TKZVPto p{KZVJson::Int(entry, "BaseX"), KZVJson::Int(entry, "BaseY")};
        // The message counts from 1: a bad third entry finds two accepted points and is reported
        // as 3.
        if (!KZVCoordFits(p.bX) || !KZVCoordFits(p.bY))
            throw EJsonException(QStringLiteral("Route point %1 lies outside the drawing").arg(points.size() + 1));
        points.push_back(p);
    }
    fLinkPoints = std::move(points);
    fFromBound = fToBound = false;
}

void TKZVBaseLink::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    // The link group is added if jA lacks it. The line group below has no such test, but needs
    // both the border and the line group to be asked for.
    if (aProps.Contains(TKZVInsType::iyLink) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyLink)))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 1, 2, 1, 2);
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBorder) && aProps.Contains(TKZVInsType::iyLine))
        TJSONUtils::AddPropLine(jA, fLineType, 1);
}
