#pragma once

#include "legacy/zvelement.h"

// A straight line between P1 and P2; its points are kept ordered left to
// right and Direction says how it runs.
class TZVLine : public TZVBase1D {
public:
    explicit TZVLine(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deLine; }

    // Geometry: the writers normalise afterwards; MovePoint1/2 do not.
    void SetX1(float aValue) override;
    void SetY1(float aValue) override;
    void SetX2(float aValue) override;
    void SetY2(float aValue) override;
    void SetPoint1(int32_t aX, int32_t aY) override;
    void SetPoint2(int32_t aX, int32_t aY) override;
    void MovePoint1(int32_t aX, int32_t aY) { TZVBase1D::SetPoint1(aX, aY); }
    void MovePoint2(int32_t aX, int32_t aY) { TZVBase1D::SetPoint2(aX, aY); }
    // Ordered once unselected; while selected, the ends stay as dragged or
    // typed, and the file holds them in the order a read gives.
    void NormalizePoints() override;
    std::pair<TZVIntPoint, TZVIntPoint> FilePoints() const override;
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
    bool PointInObject(TZVIntPoint aPoint) const override;

    // Records
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: a geometric pen of PenWidth (a negative width draws as 0) in
    // Color with system colours resolved, from Pos + P1 to Pos + P2.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

private:
    // Design surface: the ends in surface pixels, adjusted to its edge, as
    // selection marks (stLine) or reference marks (the reference kinds).
    void MarkEnds(TZVIntPoint aFrom, TZVIntPoint aTo) const;
};
