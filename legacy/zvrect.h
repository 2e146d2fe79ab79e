#pragma once

#include "legacy/zvelement.h"

// A rectangle, rounded rectangle, ellipse or triangle in the box P1 to P2.
class TZVRect : public TZVBaseEx2D {
public:
    explicit TZVRect(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deRect; }

    // Properties
    float Radio() const;
    void SetRadio(float aValue);
    int32_t RadioHundredths() const { return fRadio; }
    bool Ellipse() const { return fEllipse; }
    void SetEllipse(bool aValue);
    int16_t Figure() const { return fFigure; }  // 0 rectangle, 1 ellipse, 2 triangle
    void SetFigure(int16_t aValue);

    // Geometry
    TRefPoints GetRefPoints() const override { return {P1, P2}; }
    bool PointInObject(TZVIntPoint aPoint) const override;
    TZVIntPoint TriangleArray[4];

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: by Figure a (rounded) rectangle, an ellipse or a triangle whose
    // apex Angle points (0 up, 90 left, 180 down, 270 right; another angle
    // keeps the corners last drawn).
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

private:
    int32_t fRadio = 0;
    bool fEllipse = false;
    int16_t fFigure = 0;
};
