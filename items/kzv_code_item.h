#pragma once

#include "core/kzv_base_2ditem.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_item_binding.h"

#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>

// The base of the code items: a symbol anchored at point 1, placed round the
// anchor by its alignments and turned about it. Point 2 always follows from
// point 1 and the symbol's computed size (UpdateSize). It holds the bar or
// module sizes, the paddings and the data binding; each setter's step holds
// the item's whole record.
class TKZVCodeItem : public TKZV2DItem, public TKZVItemData, public IKZVPadding, public IKZVAngle {
public:
    // Lifecycle
    TKZVCodeItem(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview);
    TKZVCodeItem(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview);

    // Bars or modules: millimetres, or micrometres
    float BarWidth() const { return static_cast<float>(fBarWidth) / 1000.0f; }
    float BarHeight() const { return static_cast<float>(fBarHeight) / 1000.0f; }
    int32_t BaseBarWidth() const { return fBarWidth; }
    int32_t BaseBarHeight() const { return fBarHeight; }

    // Placement (IKZVPadding, IKZVAngle); paddings in millimetres, never negative
    float PaddingX() const { return static_cast<float>(fPaddingX) / 1000.0f; }
    float PaddingY() const { return static_cast<float>(fPaddingY) / 1000.0f; }
    float GetPaddingX() override { return PaddingX(); }
    float GetPaddingY() override { return PaddingY(); }
    TKZVHorzAlign HorzAlign() const { return fHorzAlign; }
    TKZVVertAlign VertAlign() const { return fVertAlign; }
    TKZVAngle GetAngle() override { return fAngle; }
    void SetAngle(TKZVAngle aValue) override;

    // The symbol's size with its paddings, before the drawing scale (micrometres).
    int32_t BarCodeWidth() const { return fBarCodeWidth; }
    int32_t BarCodeHeight() const { return fBarCodeHeight; }
    // Point 2 at point 1 plus the symbol's size at the drawing scale; then the box.
    virtual void UpdateSize();

    // Data binding (IKZVData); the fill type reads ftNone unless the label's data is linked
    TKZVFillType FillType() override;
    void SetData(TKZVFillType aType, const QString& aName, const QString& aFormat) override;
    void SetBinding(const TKZVBinding& aBinding, const QString& aFormat) override;

    // Overrides
    float GetRefX() override;
    float GetRefY() override;
    bool IsData() override;
    void CalcBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    void UpdateData(bool aFlag) override;
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    TKZVBase CenterPoint() override;
    TKZVShapes Shape() const override { return {TKZVShape::shKeepsCorners, TKZVShape::shExtentBounds}; }

protected:
    // A justified code is placed as a left-aligned one.
    TKZVHorzAlign PlacedHorz() const;
    // The code taken from a data value, and the size calculation's kind that follows it.
    virtual void StoreData(const QString& aValue) = 0;
    virtual int16_t DataCalcKind() const = 0;
    // Stores a padding in micrometres (never negative), then runs aThen when it changed.
    void StorePadding(int32_t& aField, int32_t aValue, const std::function<void()>& aThen);
    // The bounding box in millimetres of the drawing.
    QRectF BoxMM() const;
    // After a read: the data flag.
    void ReadDone() override { aIsData = Bound(); }

    int32_t fBarWidth = 300;
    int32_t fBarHeight = 300;
    int32_t fPaddingX = 0;
    int32_t fPaddingY = 0;
    TKZVHorzAlign fHorzAlign = TKZVHorzAlign::haLeft;
    TKZVVertAlign fVertAlign = TKZVVertAlign::vaTop;
    int32_t fBarCodeWidth = 0;
    int32_t fBarCodeHeight = 0;
};
