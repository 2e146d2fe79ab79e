#pragma once

#include "core/kzv_base_item.h"

// The base of items that cover an area between two opposite corners,
// points 1 and 2: a fill flag and a back colour, width and height.
class TKZV2DItem : public TKZVBaseItem, public IKZVSize, public IKZVBack {
public:
    // Lifecycle
    TKZV2DItem(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview);
    TKZV2DItem(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview);

    // Fill (IKZVBack); the setters record undo commands
    TAlphaColor BackColor() const { return fBackColor; }
    TAlphaColor GetBackColor() override { return fBackColor; }
    void SetBackColor(TAlphaColor aValue) override;
    // The item's own, as SetBase: stores with no step, no event and no mark (layer styles).
    void SetBaseBackColor(TAlphaColor aValue) { fBackColor = aValue; }
    bool Filled() const { return fFill; }
    bool GetFilled() override { return fFill; }
    void SetFilled(bool aValue) override;
    uint8_t GetBackAlpha() const { return static_cast<uint8_t>(fBackColor >> 24); }

    // Size (IKZVSize): the display unit without the drawing scale, or micrometres;
    // the setters change nothing on a code, whose symbol gives the size
    float Width() const;
    float Height() const;
    float GetWidth() override { return Width(); }
    float GetHeight() override { return Height(); }
    int64_t GetBaseWidth() override;
    int64_t GetBaseHeight() override;
    void SetWidth(float aValue) override;
    void SetHeight(float aValue) override;
    void SetBaseWidth(int64_t aValue) override;
    void SetBaseHeight(int64_t aValue) override;
    int64_t WidthScaled() const;
    int64_t HeightScaled() const;
    float WidthMM() const;
    float HeightMM() const;

    // Overrides
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override;  // colour 1, flag 1
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    TKZVShapes Shape() const override { return {TKZVShape::shExtentCorners}; }

    // Records: the base record, then the fill flag and the back colour
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    TAlphaColor fBackColor = 0xFFFFFFFF;
    bool fFill = true;

private:
    bool SizedByCode() const;
};
