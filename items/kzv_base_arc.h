#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_item_linetype.h"
#include "items/kzv_item_terms.h"

#include <array>
#include <functional>

class TKZVBaseLabel;

// A circular arc from StartAngle to EndAngle (radians, clockwise on the page)
// with a signed sweep. Points 1 and 2 are the corners of the square around
// the whole circle; the arc points are its start (1), a point on the way (2),
// its end (3) and the middle of its sweep (4).
class TKZVBaseArc : public TKZVLineTyped<TKZVBaseItem, 2>, public TKZVItemTerms, public IKZVArcPoints {
public:
    // Lifecycle: the terminators from the label's settings
    TKZVBaseArc(TKZVBaseLabel& aOwner, bool aPreview);
    TKZVBaseArc(TKZVBaseLabel& aOwner, TKZVLayer& aLayer, bool aPreview);
    // The arc through three points (micrometres).
    TKZVBaseArc(TKZVBaseLabel& aOwner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3,
                bool aPreview);

    // Angles (radians): a new start or end makes the arc turn clockwise from
    // start to end, and the arc points follow.
    double StartAngle() const { return fStartAngle; }
    void SetStartAngle(double aValue);
    double EndAngle() const { return fEndAngle; }
    void SetEndAngle(double aValue);
    double SweepAngle() const { return fSweepAngle; }
    bool ClockWise() const { return fClockWise; }
    int64_t BaseCenterX() const { return fBaseX; }
    int64_t BaseCenterY() const { return fBaseY; }
    int64_t BaseRadio() const { return fBaseRadio; }

    // Arc points (1-based): 1 to 3 are settable and rebuild the arc through them
    TKZVPto GetPto(int32_t Index) const;  // 1 to 4
    float GetPtoMMX(int32_t Index) const;
    float GetPtoMMY(int32_t Index) const;
    float GetPX(int32_t Index) const override;  // display unit
    float GetPY(int32_t Index) const override;
    void SetPX(int32_t Index, float aValue);
    void SetPY(int32_t Index, float aValue);
    void MoveBasePoint(int32_t aIndex, int64_t aValX, int64_t aValY);

    // Overrides
    TKZVShapes Shape() const override { return {TKZVShape::shNotSpaced}; }
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void CalcBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    void MoveSize(TKZVMoveOpt aOpt, bool aCalc, int64_t dX, int64_t dY, int64_t aX, int64_t aY) override;
    TKZVBase CenterPoint() override;  // arc point 4
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;

    // Records: the base record, the terminators, the angles, the direction and the line type
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    bool ChangeTerms(bool aChanged, const std::function<void()>& aStore) override {
        return ChangeWhole(aChanged, TKZVNotify::ntRepaint, aStore);
    }
    // Centre, radius, angles and direction through arc points 1 to 3; kept
    // when they lie on one line.
    void Build();
    // The point of the circle at angle a.
    TKZVPto OnCircle(double a) const;
    bool OnArc(double a) const;
    void SweepFromAngles();
    void SetAngleOf(double& aField, double aValue);
    void SetArcPoint(int32_t Index, float aValue, bool aY);

    double fStartAngle = 0;
    double fEndAngle = 0;
    double fSweepAngle = 0;
    bool fClockWise = false;
    bool fCalcPoints = true;
    int64_t fBaseX = 0;
    int64_t fBaseY = 0;
    int64_t fBaseRadio = 0;
    std::array<TKZVPto, 4> fArcPoints{};
};
