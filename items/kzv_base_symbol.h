#pragma once

#include "core/kzv_base_item.h"
#include "core/kzv_capabilities.h"

#include <QString>
#include <array>
#include <cstdint>

class TKZVBaseLibSymbol;

// A library symbol of the label placed at point 1, turned by a free angle and
// scaled. The item refers to the symbol by GUID and, once the label has
// linked it, directly; the label owns the symbol. Every position taken from
// the symbol is point 1 plus the library point scaled (and, for a symbol
// drawn at true size in millimetres, times the drawing scale) and turned, the
// same placement the renderer and the SVG use. Without a library symbol the
// item is a box at point 1 with no links, snaps, hits or drawing. Connection
// points are numbered from 51 (library link k is 50 + k).
class TKZVBaseSymbol : public TKZVBaseItem, public IKZVLink, public IKZVSymbolRef {
public:
    // Lifecycle
    TKZVBaseSymbol(TKZVItemHost& aOwner, bool aPreview);
    TKZVBaseSymbol(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview);

    // Placement: degrees 0..360 (else 0) and a factor 0.1..100
    float Angle() const;
    using TKZVBaseItem::SetAngle;
    void SetAngle(float aValue);
    float Scale() const { return fScale; }
    void SetScale(float aValue);
    // The corners of the placed symbol's box: (left, top), (right, top), (right, bottom), (left, bottom).
    const std::array<TKZVBase, 4>& Corners() const { return fBounds; }
    // Where library point (px, py) in micrometres lies on the label.
    TKZVBase Place(int64_t px, int64_t py) const;

    // Library symbol (IKZVSymbolRef)
    const QString& Guid() const { return fGuid; }
    QString SymbolGuid() override { return fGuid; }
    TKZVBaseLibSymbol* Symbol() const { return fSymbol; }
    TKZVBaseLibSymbol* GetSymbol() override { return fSymbol; }
    // Takes the symbol's GUID and recomputes the bounds.
    void SetSymbol(TKZVBaseLibSymbol* aValue) override;

    // Connection points (IKZVLink)
    int16_t NumLinks() const;
    TKZVBase LinkPoint(uint16_t aPos) override;
    int32_t InternalID() override { return InID(); }
    bool CheckLink(int64_t bx, int64_t by, TKZLink& aLink) override;

    // Overrides
    float GetRefX() override;
    float GetRefY() override;
    bool IsPointIn(int32_t aGap, int64_t X, int64_t Y) override;
    bool SnapPoint(int32_t aTol, TKZVSnap aSnap, int64_t X, int64_t Y, TKZVRef& aRef) override;
    void UnionBounds(int64_t& aMinX, int64_t& aMaxX, int64_t& aMinY, int64_t& aMaxY) override;
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CalcBounds() override;
    void RotateLeft() override;
    void RotateRight() override;
    void CheckMoveUnits(float& dX, float& dY) override;
    void CheckMove(int64_t& dX, int64_t& dY, TKZVMoveOpt aOpt) override;
    TKZVBase CenterPoint() override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;
    TKZVShapes Shape() const override { return {TKZVShape::shKeepsCorners, TKZVShape::shExtentBounds}; }

    // Records: the base record, then GUID, angle (radians) and scale
    using TKZVBaseItem::ReadData;
    void WriteData(TBinaryWriter& bW) const override;
    void ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) override;
    void WriteJson(TJsonWriter& aWriter) const override;
    void ReadJson(int32_t aVersion, const TJson& aJson) override;

protected:
    // Links the label's symbol of the GUID read, when it has one.
    void ReadDone() override;

private:
    void Turn(double aQuarter);
    // The setters' ranges: 0 to 360 degrees (else 0), a scale of 0.1 to 100.
    static float AngleRadIn(float aRadians);
    static float ScaleIn(float aValue);

    float fAngleRad = 0;
    float fScale = 1.0f;
    QString fGuid;
    TKZVBaseLibSymbol* fSymbol = nullptr;
    std::array<TKZVBase, 4> fBounds{};
};
