#pragma once

#include "items/kzv_code_item.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_item_svg.h"

#include <QPointF>
#include <QString>
#include <cstdint>

class TBinaryReader;
class TBinaryWriter;

// The least module sizes a two-dimensional code keeps (micrometres); without
// RatioHeight a height set through the ratio has no lower limit.
struct TKZVModuleLimits {
    int32_t Width;
    int32_t Height;
    bool RatioHeight;
};

// The base of the two-dimensional codes (PDF417, Data Matrix, QR Code): a
// symbol of modules BarWidth wide and BarHeight high, with an optional fixed
// ratio of height to width, anchored by both alignments. Each code knows its
// symbol's size and writes its dark elements; this class places them.
class TKZVMatrixCode : public TKZVCodeItem, public IKZVAlign {
public:
    // Lifecycle
    TKZVMatrixCode(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview);
    TKZVMatrixCode(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview);

    // Modules (millimetres): with a ratio above 0 each sets the other; each resizes
    void SetBarWidth(float aValue);
    void SetBarHeight(float aValue);
    // Height : width; 0 leaves them apart.
    float Ratio() const { return fFactor; }
    void SetRatio(float aValue);

    // Placement (IKZVPadding, IKZVAlign); each resizes
    void SetPaddingX(float aValue) override;
    void SetPaddingY(float aValue) override;
    TKZVHorzAlign GetHorzAlign() override { return fHorzAlign; }
    TKZVVertAlign GetVertAlign() override { return fVertAlign; }
    void SetHorzAlign(TKZVHorzAlign aValue) override;
    void SetVertAlign(TKZVVertAlign aValue) override;

    // The symbol's size with the paddings (micrometres), then point 2 and the box.
    virtual int32_t CalcWidth() const = 0;
    virtual int32_t CalcHeight() const = 0;
    void Resize();

    // Overrides
    void WriteSVG(QStringList& svg, QStringList& defs, TKZVExportSVG ExportType, float Factor, bool attrID) override;
    void JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) override;
    void CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) override;

protected:
    virtual TKZVModuleLimits Limits() const = 0;
    // The symbol's dark elements, the unturned symbol starting at aOrigin;
    // each is turned about aPivot (point 1), millimetres.
    virtual void WriteSymbol(QStringList& svg, const TKZVSvgNum& aNum, QPointF aOrigin, QPointF aPivot) = 0;
    // The code's own inspector row.
    virtual void AddCodeRows(TJson& jA) = 0;
    int16_t DataCalcKind() const override { return 1; }

    // Record pieces the codes share: module height, module width, the paddings
    // and the ratio; then the code, the binding and the alignments.
    void WriteModules(TBinaryWriter& bW) const;
    void ReadModules(TBinaryReader& bR);
    void WriteBindingTail(TBinaryWriter& bW, const QString& aCode) const;
    QString ReadBindingTail(TBinaryReader& bR);
    // "BarWidth" to "Factor"; "Code" and "Data".
    void WriteJsonModules(TJsonWriter& aWriter) const;
    void ReadJsonModules(const TJson& aJson);
    void KeepModules();
    void WriteJsonTail(TJsonWriter& aWriter, const QString& aCode) const;

    float fFactor = 0;
};

// A two-dimensional code of square modules in a matrix (Data Matrix, QR Code).
class TKZVModuleCode : public TKZVMatrixCode {
public:
    using TKZVMatrixCode::TKZVMatrixCode;

    // The symbol of the last encoding; empty when the data fit no symbol.
    const TKZVModules& Modules() const { return fModules; }
    int32_t CalcWidth() const override;
    int32_t CalcHeight() const override;

protected:
    void WriteSymbol(QStringList& svg, const TKZVSvgNum& aNum, QPointF aOrigin, QPointF aPivot) override;

    TKZVModules fModules;
};
