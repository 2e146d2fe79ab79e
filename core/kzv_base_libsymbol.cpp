#include "core/kzv_base_libsymbol.h"

#include "core/kzv_basedraw.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "platform/binary_stream.h"
#include "platform/exceptions.h"
#include "platform/format.h"
#include "platform/ordinal.h"

#include <algorithm>

namespace {

constexpr int16_t kRecordVersion = 1;

}  // namespace

void TKZVBaseLibSymbol::Clear() {
    fItems.clear();
    fLinks.clear();
}

void TKZVBaseLibSymbol::SetName(const QString& aValue) {
    const QString trimmed = Trim(aValue);
    if (trimmed != fName) fName = trimmed;
}

float TKZVBaseLibSymbol::InsertX() const { return KZVBaseToUnit(fUnits, fInsertX); }
float TKZVBaseLibSymbol::InsertY() const { return KZVBaseToUnit(fUnits, fInsertY); }
void TKZVBaseLibSymbol::SetInsertX(float aValue) { fInsertX = KZVUnitToBase32(fUnits, aValue); }
void TKZVBaseLibSymbol::SetInsertY(float aValue) { fInsertY = KZVUnitToBase32(fUnits, aValue); }
float TKZVBaseLibSymbol::TX() const { return KZVBaseToUnit(fUnits, fTx); }
float TKZVBaseLibSymbol::TY() const { return KZVBaseToUnit(fUnits, fTy); }

TKZVBaseSym* TKZVBaseLibSymbol::GetItem(int32_t Index) const {
    if (Index < 0)
        throw EArgumentOutOfRangeException(QStringLiteral("Symbol element index %1 out of range").arg(Index));
    if (Index == 0 || Index > ItemsCount()) return nullptr;
    return fItems[static_cast<size_t>(Index - 1)].get();
}

void TKZVBaseLibSymbol::SetNumLinks(int16_t aValue) {
    fLinks.resize(static_cast<size_t>(std::max<int16_t>(aValue, 0)));
}

TKZVk TKZVBaseLibSymbol::GetLink(int32_t Index) const {
    if (Index < 1 || Index > NumLinks()) return {};
    return fLinks[static_cast<size_t>(Index - 1)];
}

void TKZVBaseLibSymbol::SetLink(int32_t Index, const TKZVk& Value) {
    if (Index < 1 || Index > NumLinks()) return;
    fLinks[static_cast<size_t>(Index - 1)] = Value;
}

void TKZVBaseLibSymbol::AddLink(int32_t bX, int32_t bY) { fLinks.push_back({bX, bY}); }

void TKZVBaseLibSymbol::AddLink(float aX, float aY) {
    AddLink(KZVUnitToBase32(fUnits, aX), KZVUnitToBase32(fUnits, aY));
}

float TKZVBaseLibSymbol::Draw(int16_t aPos, int32_t dpi) const {
    const int32_t v = aPos == 2 ? fInsertY : fInsertX;
    return static_cast<float>(KZVBaseToPixels(v, dpi));
}

int32_t TKZVBaseLibSymbol::Print(int16_t aPos, int32_t dpi) const {
    const int32_t v = aPos == 2 ? fInsertY : fInsertX;
    return static_cast<int32_t>(KZVRound(KZVBaseToPixels(v, dpi)));
}

bool TKZVBaseLibSymbol::TrueSize() const { return fNotDrawScale && fUnits == TKZVUnits::unMM; }

int32_t TKZVBaseLibSymbol::DrawScale(const TKZVBaseDraw& dw) const { return TrueSize() ? 1 : dw.DrawScale(); }

float TKZVBaseLibSymbol::DrawX(int64_t aValue, const TKZVBaseDraw& dw) const {
    return static_cast<float>(KZVBaseToPixels(aValue, dw.Dpix(), DrawScale(dw)));
}

float TKZVBaseLibSymbol::DrawY(int64_t aValue, const TKZVBaseDraw& dw) const {
    return static_cast<float>(KZVBaseToPixels(aValue, dw.Dpiy(), DrawScale(dw)));
}

int32_t TKZVBaseLibSymbol::PrintX(int64_t aValue, const TKZVBaseDraw& dw) const {
    return static_cast<int32_t>(KZVRound(KZVBaseToPixels(aValue, dw.Dpix(), DrawScale(dw))));
}

int32_t TKZVBaseLibSymbol::PrintY(int64_t aValue, const TKZVBaseDraw& dw) const {
    return static_cast<int32_t>(KZVRound(KZVBaseToPixels(aValue, dw.Dpiy(), DrawScale(dw))));
}

float TKZVBaseLibSymbol::DrawMM(int64_t aValue, const TKZVBaseDraw& dw) const {
    const double scale = TrueSize() ? 1.0 : static_cast<double>(dw.DrawScale());
    return static_cast<float>(static_cast<double>(aValue) / (scale * 1000.0));
}

void TKZVBaseLibSymbol::WriteData(TBinaryWriter& bW) const {
    bW.WriteInt16(kRecordVersion);
    bW.WriteString(fGuid);
    bW.WriteString(fName);
    bW.WriteString(fCategory);
    bW.WriteString(fNote);
    bW.WriteBoolean(fActive);
    bW.WriteInt16(static_cast<int16_t>(fUnits));
    bW.WriteBoolean(fNotDrawScale);
    bW.WriteInt32(fInsertX);
    bW.WriteInt32(fInsertY);
    bW.WriteInt16(NumLinks());
    for (const TKZVk& link : fLinks) {
        bW.WriteInt32(link.bX);
        bW.WriteInt32(link.bY);
    }
}

void TKZVBaseLibSymbol::ReadData(TBinaryReader& bR) {
    fVersion = bR.ReadInt16();
    fGuid = bR.ReadString();
    fName = bR.ReadString();
    fCategory = bR.ReadString();
    fNote = bR.ReadString();
    fActive = bR.ReadBoolean();
    fUnits = KZVReadOrdinal(bR.ReadInt16(), TKZVUnits::unYd);
    fNotDrawScale = bR.ReadBoolean();
    fInsertX = bR.ReadInt32();
    fInsertY = bR.ReadInt32();
    const int16_t count = bR.ReadInt16();
    if (count < 0 || bR.Remaining() < qint64{count} * 8)
        throw EReadError(QStringLiteral("Symbol link count %1 does not fit the record").arg(count));
    fLinks.assign(static_cast<size_t>(count), TKZVk{});
    for (TKZVk& link : fLinks) {
        link.bX = bR.ReadInt32();
        link.bY = bR.ReadInt32();
    }
}
