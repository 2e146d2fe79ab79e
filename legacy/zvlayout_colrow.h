#pragma once

#include "legacy/zvelement.h"

class TZVLayout;

// A divider of a layout: a column's right edge or a row's bottom edge. It is
// owned by its layout, stored inside the layout's record without a type byte
// and never enters the label's element list.
class TZVColRowBase : public TZVElement {
public:
    TZVColRowBase(TZVCustomLab& aOwner, TZVLayout* aLayout);
    TZVEle ElementType() const override { return TZVEle::deColRowLay; }
    TRefPoints GetRefPoints() const override { return {P1, P2}; }

    TZVLayout* Layout() const { return fLayout; }
    void SetLayout(TZVLayout* aValue) { fLayout = aValue; }
    uint16_t Index() const { return fIndex; }
    void SetIndex(uint16_t aValue) { fIndex = aValue; }
    // Width of the column left of it, or height of the row above it, in hundredths.
    int32_t Span() const { return fSpan; }
    void SetSpanStored(int32_t aValue) { fSpan = aValue; }

    // Records: the common element record, then the span.
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

protected:
    // Records undo of the layout and stores, without realigning.
    void SetSpan(float aValue);

private:
    TZVLayout* fLayout;
    uint16_t fIndex = 0;
    int32_t fSpan = 0;
};

class TZVColLayout : public TZVColRowBase {
public:
    TZVColLayout(TZVCustomLab& aOwner, TZVLayout* aLayout);
    float Width() const { return ToUnits(Span()); }
    void SetWidth(float aValue) { SetSpan(aValue); }
    int32_t PosX = 0;  // surface pixels at the last paint
};

class TZVRowLayout : public TZVColRowBase {
public:
    TZVRowLayout(TZVCustomLab& aOwner, TZVLayout* aLayout);
    float Height() const { return ToUnits(Span()); }
    void SetHeight(float aValue) { SetSpan(aValue); }
    int32_t PosY = 0;
};
