#pragma once

#include "legacy/zvelement.h"

// A rating of 0 to 5 shown as a row of shapes in the box P1 to P2.
class TZVRank : public TZVData {
public:
    explicit TZVRank(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deRank; }

    // Properties
    int32_t RValue() const { return fRValue; }
    void SetRValue(int32_t aValue);  // above 5 stores 5
    TZVRankType RankType() const { return fRankType; }
    void SetRankType(TZVRankType aValue);
    void SetTransparent(bool aValue) override;
    void SetAngle(int32_t aValue) override;
    void SetBorder(const TZVIntRect& aValue) override;  // P2 follows the border's corner
    bool RankChange = false;

    TRefPoints GetRefPoints() const override { return {P1, P2}; }

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: one shape per point of the value (at most 5) in fifths of the box.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;
    // The value drawn: the bound field's in print and preview with data, else
    // RValue; kept within 0 to 5.
    int32_t DrawnValue(TZVDrawType aDrawType, TZVFillType aFill);

private:
    TZVRankType fRankType = TZVRankType::Circulo;
    int32_t fRValue = 0;
};
