#pragma once

#include "core/kzv_base_2ditem.h"
#include "core/kzv_records.h"
#include "items/kzv_base_column.h"
#include "items/kzv_base_title.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// A data table: columns over the rows of a detail list of the label's data,
// an optional title band and a footer band of aggregates. The model keeps
// the band heights and the line positions; the renderer subclass measures,
// wraps and lays printed rows out (CalcSize(5) through SetLinePos, ending
// with -1). Tables write no SVG.
class TKZVBaseTable : public TKZV2DItem, public IKZVWidthHeight, public IKZVAlign, public IKZVPadding {
public:
    // Lifecycle
    TKZVBaseTable(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseTable(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);
    ~TKZVBaseTable() override;

    // Properties
    TKZVBaseTitle& Title() const { return *fTitle; }
    TKZVGrid GridType() const { return fGridType; }
    void SetGridType(TKZVGrid aValue);
    TAlphaColor GridColor() const { return fGridColor; }
    void SetGridColor(TAlphaColor aValue);
    float GridWidth() const { return static_cast<float>(fGridWidth) / 1000.0f; }
    void SetGridWidth(float aValue);
    float PaddingX() const { return static_cast<float>(fPaddingX) / 1000.0f; }
    float PaddingY() const { return static_cast<float>(fPaddingY) / 1000.0f; }
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    int32_t GetBasePaddingX() const { return fPaddingX; }
    int32_t GetBasePaddingY() const { return fPaddingY; }
    const QString& Detail() const { return fDetail; }
    void SetDetail(const QString& aValue) { Change(fDetail, aValue, 0, TKZVNotify::ntChanged); }
    bool FixedSize() const { return fFixedSize; }
    void SetFixedSize(bool aValue) { Change(fFixedSize, aValue, 0, TKZVNotify::ntChanged); }
    bool BottomFoot() const { return fBottomFooter; }
    void SetBottomFoot(bool aValue) { Change(fBottomFooter, aValue, 0, TKZVNotify::ntChanged); }
    int32_t PrintCount() const { return fPrintCount; }
    int32_t PosCount() const { return fPosCount; }
    int32_t HeaderHeight() const { return fHeader; }
    int32_t RowHeight() const { return fRow; }
    int32_t FooterHeight() const { return fFooter; }
    // Which column the renderer must measure again: -1 all, 0 none, k the k-th.
    int32_t UpdateColumn() const { return fUpdate; }
    void SetUpdateColumn(int32_t aValue) { fUpdate = aValue; }
    TKZVDrawState DrawState() const { return fDrawState; }
    void SetDrawState(TKZVDrawState aValue) { fDrawState = aValue; }

    // Columns (1-based; null for 0 or past the end)
    int32_t ColumnCount() const { return static_cast<int32_t>(fColumns.size()); }
    TKZVColumn* GetColumn(int32_t Index) const;
    int32_t IndexOf(const TKZVColumn& aColumn) const;
    TKZVColumn& AddColumn(const QString& aText, const QString& aField);
    // Free columns share what the fixed ones leave of 100.
    void AdjustColWidth();
    void Exchange(int32_t aIndex1, int32_t aIndex2);  // 0-based
    void Remove(int32_t aIndex);                      // 1-based

    // Layout
    void CalcBandHeights();
    int32_t RowsFit(bool aPrint) const;
    void CalcLayout(bool aCalc, bool aPrint);
    // Positions of the current state's array; reading outside it gives 0.
    int32_t GetLinePos(int32_t Index) const;
    void SetLinePos(int32_t Index, int32_t aValue);
    void ClearLinePos();
    int32_t LineCount() const;

    // IKZVWidthHeight, IKZVAlign (the title's), IKZVPadding
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    void SetWidth(float aValue) override { TKZV2DItem::SetWidth(aValue); }
    void SetHeight(float aValue) override { TKZV2DItem::SetHeight(aValue); }
    TKZVHorzAlign GetHorzAlign() override { return fTitle->HorzAlign(); }
    TKZVVertAlign GetVertAlign() override { return fTitle->VertAlign(); }
    void SetHorzAlign(TKZVHorzAlign aValue) override;
    void SetVertAlign(TKZVVertAlign aValue) override;
    float GetPaddingX() override { return PaddingX(); }
    float GetPaddingY() override { return PaddingY(); }

    // Overrides
    bool IsData() override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    void UpdateData(bool aFlag) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

    // Records: the area record, the title, the table's fields, the columns
    using TKZV2DItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // A padding in micrometres, never negative.
    void SetBasePadding(int32_t& aField, int32_t aValue);
    void ReadDone() override { fUpdate = -1; }
    void SetDefaults();
    // The label is reading or updating: widths are taken as they come.
    bool Settling() const;
    std::vector<int32_t>& CurrentPos();
    const std::vector<int32_t>& CurrentPos() const;
    int64_t ItemHeight() const;

    std::vector<std::unique_ptr<TKZVColumn>> fColumns;
    TAlphaColor fGridColor = 0xFF000000;
    TKZVGrid fGridType = TKZVGrid::gtBoth;
    int32_t fGridWidth = 100;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    bool fFixedSize = true;
    bool fBottomFooter = true;
    QString fDetail;
    // Sized to what the layout asks for (40 at least).
    std::vector<int32_t> fPosDraw;
    std::vector<int32_t> fPosPrint;
    std::unique_ptr<TKZVBaseTitle> fTitle;
    int32_t fHeader = 0;
    int32_t fRow = 0;
    int32_t fFooter = 0;
    TxtLines aTxtPoints;
    int32_t fUpdate = -1;
    int32_t fPosCount = 0;
    int32_t fPrintCount = 0;
    TKZVDrawState fDrawState = TKZVDrawState::dsLabel;
};
