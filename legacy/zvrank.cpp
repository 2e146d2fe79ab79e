#include "legacy/zvrank.h"

#include "core/kzv_ordinal.h"
#include "legacy/zvbaselab.h"
#include "platform/binary_stream.h"

#include <algorithm>

namespace {

constexpr int32_t kMaxRank = 5;

}  // namespace

TZVRank::TZVRank(TZVCustomLab& aOwner) : TZVData(aOwner)
{
    SetSelType(TZVSelType::stRect);
    SetID(aOwner.NewElementID("Rank", TZVEle::deRank));
}

void TZVRank::SetRValue(int32_t aValue)
{
    RecordUndo();
    if (aValue == fRValue) return;
    fRValue = std::min(aValue, kMaxRank);
    Repaint(QStringLiteral("RValue"));
    Changed();
}

void TZVRank::SetRankType(TZVRankType aValue)
{
    RecordUndo();
    if (aValue == fRankType) return;
    fRankType = aValue;
    Repaint(QStringLiteral("RankType"));
    Changed();
}

void TZVRank::SetTransparent(bool aValue)
{
    RecordUndo();
    if (aValue == Transparent()) return;
    TZVData::SetTransparent(aValue);
    RankChange = true;
}

void TZVRank::SetAngle(int32_t aValue)
{
    RankChange = aValue != Angle();
    TZVData::SetAngle(aValue);
}

void TZVRank::SetBorder(const TZVIntRect& aValue)
{
    TZVData::SetBorder(aValue);
    if (const TZVCustomEditor* editor = Owner().Editor())
        P2 = {editor->ScreenToHundredthsX(Border().Right), editor->ScreenToHundredthsY(Border().Bottom)};
}

void TZVRank::SaveToStream(TBinaryWriter& aWriter) const
{
    TZVData::SaveToStream(aWriter);
    aWriter.WriteInt32(fRValue);
    aWriter.WriteByte(uint8_t(fRankType));
}

void TZVRank::LoadFromStream(TBinaryReader& aReader)
{
    TZVData::LoadFromStream(aReader);
    fRValue = std::min(aReader.ReadInt32(), kMaxRank);
    fRankType = KZVReadOrdinal(aReader.ReadByte(), TZVRankType::Cuadrado);
}
