#pragma once

#include "core/kzv_base_2ditem.h"
#include "items/kzv_item_binding.h"

#include <QString>
#include <cstdint>

// A rating: a row or column of Maximum equal symbols inside the item's
// rectangle, the first Position of them in the back colour and the others,
// when DrawEmpty is set, in EmptyColor. Position may be bound to data.
constexpr uint16_t KZVRankMaxSymbols = 50;

class TKZVBaseRank : public TKZV2DItem, public IKZVWidthHeight, public TKZVItemData {
public:
    // Lifecycle
    TKZVBaseRank(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseRank(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Properties
    float Gap() const;  // millimetres
    void SetGap(float aValue);
    uint16_t Position() const { return fPosition; }
    void SetPosition(uint16_t aValue);  // at most Maximum
    uint16_t Maximum() const { return fMaximum; }
    void SetMaximum(uint16_t aValue);  // 1 to 50; lowers Position
    TKZVRankType RankType() const { return fRankType; }
    void SetRankType(TKZVRankType aValue) { Change(fRankType, aValue, 0, TKZVNotify::ntChanged); }
    TKZVRankPos RankPos() const { return fRankPos; }
    void SetRankPos(TKZVRankPos aValue) { Change(fRankPos, aValue, 0, TKZVNotify::ntChanged); }
    TAlphaColor EmptyColor() const { return fEmptyColor; }
    void SetEmptyColor(TAlphaColor aValue) { Change(fEmptyColor, aValue, 0, TKZVNotify::ntRepaint); }
    bool DrawEmpty() const { return fDrawEmpty; }
    void SetDrawEmpty(bool aValue) { Change(fDrawEmpty, aValue, 0, TKZVNotify::ntRepaint); }
    void SetAngle(TKZVAngle aValue);

    // IKZVWidthHeight
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }

    // Data binding (IKZVData): no value lists; the format is always empty
    TKZVFillType FillType() override;
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // Overrides
    bool IsData() override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void RotateLeft() override;
    void RotateRight() override;
    void UpdateData(bool aFlag) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the 2D record, then the rating's fields
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    void ReadDone() override;

    int32_t fGap = 1000;
    uint16_t fPosition = 3;
    uint16_t fMaximum = 5;
    TKZVRankType fRankType = TKZVRankType::rtSquare;
    TAlphaColor fEmptyColor = 0xFFFFFFFF;
    bool fDrawEmpty = true;
    TKZVRankPos fRankPos = TKZVRankPos::rpHorzLeft;
};

// Star corners in percent of the cell.
// clang-format off
constexpr int kKZVRankStar[10][2] = {{50, 10}, {65, 40}, {100, 40}, {70, 60}, {85, 90},
                                     {50, 70}, {15, 90}, {30, 60}, {0, 40}, {35, 40}};
// clang-format on

// The cells of a rating in millimetres: the first cell's corner, its side and
// the step from one cell to the next (both axes).
struct TKZVRankCells {
    float Left, Top, Side, StepX, StepY;
};
// Cells of n symbols with gap g in the box (aLeft, aTop, aWidth, aHeight),
// placed and walked in the order of aPos.
TKZVRankCells KZVRankCells(TKZVRankPos aPos, int aCount, float aGap, float aLeft, float aTop, float aWidth,
                           float aHeight);
