/*
 * Gives items that span two corners their fill, back colour and size. No size is stored: width and
 * height are the absolute differences between points 1 and 2, and the size setters keep point 1
 * and move point 2. Colour and fill changes go through Change with a command kind and index 1;
 * CaptureUndo and ApplyUndo answer to the same pairs, so a replayed value comes back through the
 * same setters. Record readers write the two fields directly, past those setters.
 */
#include "core/kzv_base_2ditem.h"

#include "core/kzv_base_json.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

TKZV2DItem::TKZV2DItem(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview)
    : TKZVBaseItem(aOwner, aType, aPreview) {
    fResize = true;
}

TKZV2DItem::TKZV2DItem(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview)
    : TKZVBaseItem(aOwner, aType, aLayer, aPreview) {
    fResize = true;
}

void TKZV2DItem::SetBackColor(TAlphaColor aValue) { Change<TKZVColorCmd>(fBackColor, aValue, 1, TKZVNotify::ntNone); }

void TKZV2DItem::SetFilled(bool aValue) { Change<TKZVBoolCmd>(fFill, aValue, 1, TKZVNotify::ntNone); }

// A new undoable field needs its own kind and index here and in ApplyUndo; other pairs go on to
// the base item.
TKZVUndoValue TKZV2DItem::CaptureUndo(int32_t aKind, uint16_t aIndex) const {
    if (aKind == TKZVColorCmd::kKind && aIndex == 1) return fBackColor;
    if (aKind == TKZVBoolCmd::kKind && aIndex == 1) return fFill;
    return TKZVBaseItem::CaptureUndo(aKind, aIndex);
}

void TKZV2DItem::ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) {
    // KZVUndoAs has to ask for the type CaptureUndo returned for the same pair.
    if (aKind == TKZVColorCmd::kKind && aIndex == 1)
        SetBackColor(KZVUndoAs<TAlphaColor>(aValue));
    else if (aKind == TKZVBoolCmd::kKind && aIndex == 1)
        SetFilled(KZVUndoAs<bool>(aValue));
    else
        TKZVBaseItem::ApplyUndo(aKind, aIndex, aValue);
}

// Point 1 may lie on either side of point 2, so the difference is made absolute: X 500 and 200
// give 300.
int64_t TKZV2DItem::GetBaseWidth() { return std::llabs(GetPoint(2).bX - GetPoint(1).bX); }
int64_t TKZV2DItem::GetBaseHeight() { return std::llabs(GetPoint(2).bY - GetPoint(1).bY); }
float TKZV2DItem::Width() const { return KZVBaseToUnit(Unit(), std::llabs(GetPoint(2).bX - GetPoint(1).bX)); }
float TKZV2DItem::Height() const { return KZVBaseToUnit(Unit(), std::llabs(GetPoint(2).bY - GetPoint(1).bY)); }

// A code's symbol gives its size.
bool TKZV2DItem::SizedByCode() const {
    using enum TKZVItemType;
    // All four size setters return early on these types, so a new code whose symbol sets the size
    // belongs in this list.
    return fItemType == itBarcode || fItemType == itPDF417 || fItemType == itDataMatrix || fItemType == itQRCode;
}

void TKZV2DItem::SetWidth(float aValue) {
    if (SizedByCode()) return;
    // With point 1 at X 10, a width of 25 asks for point 2 at 35. A negative width asks for the
    // other side of point 1, where Width still reads positive.
    SetPointX(2, PointX(1) + aValue);
    CalcBounds();
}

void TKZV2DItem::SetHeight(float aValue) {
    if (SizedByCode()) return;
    SetPointY(2, PointY(1) + aValue);
    CalcBounds();
}

void TKZV2DItem::SetBaseWidth(int64_t aValue) {
    // The comparison uses the absolute width: with X at 500 and 200, setting 300 changes nothing,
    // while 400 moves point 2 across to 900. Two points must exist because fPoints[1] is written
    // directly.
    if (SizedByCode() || GetBaseWidth() == aValue || NumPoints() < 2) return;
    // The width is clamped before the addition to keep the sum from overflowing; the unclamped
    // value is checked beside it.
    KZVCheckCoords({aValue, fPoints[0].bX + KZVClampCoord(aValue)});
    ChangeWhole(true, TKZVNotify::ntChanged, [&] {
        fPoints[1].bX = fPoints[0].bX + aValue;
        CalcBounds();
    });
}

void TKZV2DItem::SetBaseHeight(int64_t aValue) {
    if (SizedByCode() || GetBaseHeight() == aValue || NumPoints() < 2) return;
    KZVCheckCoords({aValue, fPoints[0].bY + KZVClampCoord(aValue)});
    ChangeWhole(true, TKZVNotify::ntChanged, [&] {
        fPoints[1].bY = fPoints[0].bY + aValue;
        CalcBounds();
    });
}

int64_t TKZV2DItem::WidthScaled() const {
    const int64_t d = GetPoint(2).bX - GetPoint(1).bX;
    const int32_t scale = DrawScale();
    // Scale 1 skips the conversion to double. Otherwise the signed difference is divided and
    // rounded first: -1200 at scale 10 gives -120, then 120.
    return scale == 1 ? std::llabs(d) : std::llabs(KZVRound(static_cast<double>(d) / scale));
}

int64_t TKZV2DItem::HeightScaled() const {
    const int64_t d = GetPoint(2).bY - GetPoint(1).bY;
    const int32_t scale = DrawScale();
    return scale == 1 ? std::llabs(d) : std::llabs(KZVRound(static_cast<double>(d) / scale));
}

float TKZV2DItem::WidthMM() const { return BaseToMM(std::llabs(GetPoint(2).bX - GetPoint(1).bX)); }
float TKZV2DItem::HeightMM() const { return BaseToMM(std::llabs(GetPoint(2).bY - GetPoint(1).bY)); }

void TKZV2DItem::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    // The base class has to run first, because this test looks at what jA already holds.
    if (aPropsBase.Contains(TKZVInsTypeBase::iyBack) && TJSONUtils::NotPropExists(jA, 1, 5))
        TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 1, 2);
}

void TKZV2DItem::CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) {
    if (fItemType == TKZVItemType::itPolygon)
        TKZVBaseItem::CheckMove(dX, dY, aOpt);
    else
        ClampResize(dX, dY, aOpt);
}

void TKZV2DItem::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    // The binary fields carry no names, so ReadData must take them in exactly this order.
    bW.WriteBoolean(fFill);
    bW.WriteUInt32(fBackColor);
}

void TKZV2DItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    fFill = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
}

void TKZV2DItem::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("Filled", fFill);
    KZVPutAlphaColor(aWriter, "FillColor", fBackColor);
}

void TKZV2DItem::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fFill = KZVJson::Bool(aJson, "Filled");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "FillColor"));
}
