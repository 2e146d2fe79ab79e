/*
 * Stores an item's common fields and points as a binary record or as JSON and reads them back. The
 * binary form has no field names, so WriteData and ReadData depend on the same order and widths.
 * Both readers map an unknown layer to the first one and reject points outside the drawing.
 * FinishRead then completes the item, and a pasted one may also be shifted from its source by
 * PasteDone.
 */
#include "core/kzv_base_item.h"

#include "core/kzv_base_json.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_itemtypes.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

namespace {

// Two 64-bit coordinates, as WriteData stores them; it has to change together with the point
// layout.
constexpr qint64 kPointBytes = 16;

}  // namespace

void TKZVBaseItem::WriteData(TBinaryWriter& bW) const {
    // ReadData starts at fInID, so the type must already have been taken from the stream when it
    // is called.
    bW.WriteInt32(static_cast<int32_t>(fItemType));
    bW.WriteInt32(fInID);
    bW.WriteString(fID);
    bW.WriteInt16(static_cast<int16_t>(fOwner.LayerIdx(fLayer)));
    bW.WriteUInt32(fColor);
    bW.WriteInt32(fPenWidth);
    bW.WriteInt32(static_cast<int32_t>(fAngle));
    // Only the low eight option bits are stored, and ReadData masks them the same way.
    bW.WriteInt32(static_cast<int32_t>(fOptions.Bits() & 0xFF));
    bW.WriteInt16(NumPoints());
    for (const TKZVPto& p : fPoints) {
        bW.WriteInt64(p.bX);
        bW.WriteInt64(p.bY);
    }
}

void TKZVBaseItem::ReadData(int32_t aVersion, TBinaryReader& bR) {
    TKZVReadType readType = TKZVReadType::rdNormal;
    // The preview flag wins over the paste state, so a preview item keeps its stored internal ID
    // and is not shifted.
    if (fFromPreview)
        readType = TKZVReadType::rdPreview;
    else if (fOwner.HasState(TKZorvekState::lsPaste))
        readType = TKZVReadType::rdPaste;
    ReadData(aVersion, bR, readType);
    FinishRead(readType);
}

// The stored internal ID is kept; the label raises its counter past it when
// it adopts the item. A pasted item takes a new one on adoption.
void TKZVBaseItem::ReadData(int32_t /*aVersion*/, TBinaryReader& bR, TKZVReadType aReadType) {
    fInID = bR.ReadInt32();
    fID = bR.ReadString();
    if (aReadType == TKZVReadType::rdPaste) fInID = 0;
    const int16_t layer = bR.ReadInt16();
    // The stored index counts from 0 and GetLayer from 1, so a stored 2 asks for layer 3.
    fLayer = layer >= 0 && layer < fOwner.LayersCount() ? fOwner.GetLayer(layer + 1) : fOwner.GetLayer(1);
    fColor = bR.ReadUInt32();
    fPenWidth = bR.ReadInt32();
    fAngle = KZVReadOrdinal(bR.ReadInt32(), TKZVAngle::ag270);
    fOptions = TKZLayerOpts::FromBits(static_cast<uint32_t>(bR.ReadInt32()) & 0xFF);
    const int16_t count = bR.ReadInt16();
    // Nothing is allocated for points whose bytes are not there.
    if (count < 0 || count * kPointBytes > bR.Remaining())
        throw EReadError(
            QStringLiteral("Point count %1 does not fit the record at offset %2").arg(count).arg(bR.Position()));
    // Other items keep the number of points they already have. Surplus points are still read and
    // checked below, which keeps the stream at the right place for what follows, and are then
    // dropped.
    if (GrowsPointByPoint()) fPoints.assign(static_cast<size_t>(count), TKZVPto{});
    for (int32_t i = 0; i < count; ++i) {
        TKZVPto p;
        p.bX = bR.ReadInt64();
        p.bY = bR.ReadInt64();
        if (!KZVCoordFits(p.bX) || !KZVCoordFits(p.bY))
            throw EReadError(
                QStringLiteral("Point %1 lies outside the drawing at offset %2").arg(i + 1).arg(bR.Position()));
        if (static_cast<size_t>(i) < fPoints.size()) fPoints[static_cast<size_t>(i)] = p;
    }
}

TJson TKZVBaseItem::JsonObject() const {
    TJsonWriter writer(-1);
    {
        // The scope has to close before Data is parsed, or the object would still lack its end.
        const TJsonScope object = writer.Obj();
        WriteJson(writer);
    }
    return KZVJson::Parse(writer.Data());
}

void TKZVBaseItem::WriteJson(TJsonWriter& aWriter) const {
    aWriter.Put("Type", static_cast<int>(fItemType));
    aWriter.Put("TypeName", KZVItemTypeName(static_cast<int32_t>(fItemType)));
    aWriter.Put("InID", fInID);
    aWriter.Put("ID", fID);
    aWriter.Put("Layer", fOwner.LayerIdx(fLayer));
    // ReadJson skips the same three keys for itSymbol, so such an item keeps the angle, color and
    // pen width it had before.
    if (fItemType != TKZVItemType::itSymbol) {
        aWriter.Put("Angle", static_cast<int>(fAngle));
        KZVPutAlphaColor(aWriter, "Color", fColor);
        KZVPutLength(aWriter, "PenWidth", fPenWidth, TKZVUnits::unMM);
    }
    KZVPutOptions(aWriter, fOptions, false);
    const TJsonScope points = aWriter.Arr("Points");
    for (const TKZVPto& p : fPoints) {
        const TJsonScope point = aWriter.Obj();
        KZVPutLength(aWriter, "X", p.bX, Unit());
        KZVPutLength(aWriter, "Y", p.bY, Unit());
    }
}

void TKZVBaseItem::ReadJson(int32_t /*aVersion*/, const TJson& aJson) {
    fInID = KZVJson::IntSaturated<int32_t>(aJson, "InID");
    fID = KZVJson::Str(aJson, "ID");
    // Checked at 64 bits before the cast, so a huge index falls back to the first layer instead of
    // wrapping to a valid one.
    const int64_t layer = KZVJson::Int(aJson, "Layer");
    fLayer = layer >= 0 && layer < fOwner.LayersCount() ? fOwner.GetLayer(static_cast<int32_t>(layer) + 1)
                                                        : fOwner.GetLayer(1);
    if (fItemType != TKZVItemType::itSymbol) {
        fAngle = KZVJsonOrdinal(aJson, "Angle", TKZVAngle::ag270);
        fColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "Color"));
        fPenWidth = KZVJsonLength(aJson, "PenWidth");
    }
    fOptions = KZVReadOptions(aJson, false);
    const TJson& points = KZVJson::Arr(aJson, "Points");
    if (GrowsPointByPoint()) fPoints.assign(points.size(), TKZVPto{});
    int32_t index = 0;
    for (const TJson& point : points) {
        ++index;
        const int64_t x = KZVJsonCoord(point, "X", Unit());
        const int64_t y = KZVJsonCoord(point, "Y", Unit());
        if (!KZVCoordFits(x) || !KZVCoordFits(y))
            throw EJsonException(QStringLiteral("Point %1 lies outside the drawing").arg(index));
        if (index <= NumPoints()) SetBase(index, x, y);
    }
}

// The bounds are computed before the paste shift, and MoveSize computes them again after it.
// NotifyChanged comes last, when the item has its final place.
void TKZVBaseItem::FinishRead(TKZVReadType aReadType) {
    ReadDone();
    CalcBounds();
    if (aReadType == TKZVReadType::rdPaste && !Is(TKZVShape::shPastedInPlace)) PasteDone();
    NotifyChanged();
}

void TKZVBaseItem::PasteDone() {
    const int64_t offset = fOwner.BaseMoveInc();
    // The zeros mean no grid, so the offset is not snapped and CheckMove is not asked; just the
    // drawing limits can shorten it.
    MoveSize(TKZVMoveOpt::moAll, true, offset, offset, 0, 0);
    fPasteSelect = true;
}
