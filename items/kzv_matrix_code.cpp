/*
 * Sizes, places, stores and exports codes made of modules. The module setters turn millimetres
 * into micrometre fields, hold them to Limits() and end in Resize(), which asks the derived code
 * for the whole size; with a ratio set, changing one side also derives the other. Derived codes
 * call the record and JSON pieces, and each writer must stay in step with its reader. Both module
 * readers share KeepModules(), but just the JSON one resizes, so ReadModules() leaves the size
 * fields as they were.
 */
#include "items/kzv_matrix_code.h"

#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_round.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_layout.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_item_rows.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

TKZVMatrixCode::TKZVMatrixCode(TKZVItemHost& aOwner, TKZVItemType aType, bool aPreview)
    : TKZVCodeItem(aOwner, aType, aPreview) {}

TKZVMatrixCode::TKZVMatrixCode(TKZVItemHost& aOwner, TKZVItemType aType, TKZVLayer& aLayer, bool aPreview)
    : TKZVCodeItem(aOwner, aType, aLayer, aPreview) {}

void TKZVMatrixCode::Resize() {
    // Both totals are stored before UpdateSize(), so that the item's second point and box follow
    // the new symbol.
    fBarCodeWidth = CalcWidth();
    fBarCodeHeight = CalcHeight();
    UpdateSize();
}

void TKZVMatrixCode::SetBarWidth(float aValue) {
    const TKZVModuleLimits limits = Limits();
    Change(fBarWidth, std::max(KZVMMToBase32(aValue), limits.Width), 0, TKZVNotify::ntNone, [&] {
        // The new width is already stored when this runs. At ratio 3 a width of 0.25 mm is 250 and
        // the height becomes 750; at ratio 0 the height keeps its value.
        if (fFactor > 0) fBarHeight = KZVCodeSize(KZVRound(static_cast<double>(fFactor) * fBarWidth));
        // Applied after the ratio, so the least height wins: at ratio 0.5 and a least height of
        // 200, a width of 250 gives 125 and then 200, while fFactor stays 0.5.
        fBarHeight = std::max(fBarHeight, limits.Height);
        Resize();
    });
}

void TKZVMatrixCode::SetBarHeight(float aValue) {
    const TKZVModuleLimits limits = Limits();
    Change(fBarHeight, std::max(KZVMMToBase32(aValue), limits.Height), 0, TKZVNotify::ntNone, [&] {
        if (fFactor > 0) fBarWidth = KZVCodeSize(KZVRound(fBarHeight / static_cast<double>(fFactor)));
        fBarWidth = std::max(fBarWidth, limits.Width);
        Resize();
    });
}

void TKZVMatrixCode::SetRatio(float aValue) {
    // Zero, negative numbers and NaN fail the comparison and are stored as 0, which unties the two
    // sides.
    Change(fFactor, aValue > 0 ? aValue : 0.0f, 0, TKZVNotify::ntNone, [this] {
        if (fFactor > 0) {
            const TKZVModuleLimits limits = Limits();
            // The width is the side that stays: ratio 2 at width 300 sets the height to 600.
            fBarHeight = KZVCodeSize(KZVRound(static_cast<double>(fFactor) * fBarWidth));
            if (limits.RatioHeight) fBarHeight = std::max(fBarHeight, limits.Height);
        }
        Resize();
    });
}

void TKZVMatrixCode::SetPaddingX(float aValue) {
    StorePadding(fPaddingX, KZVMMToBase32(aValue), [this] { Resize(); });
}

void TKZVMatrixCode::SetPaddingY(float aValue) {
    StorePadding(fPaddingY, KZVMMToBase32(aValue), [this] { Resize(); });
}

void TKZVMatrixCode::SetHorzAlign(TKZVHorzAlign aValue) {
    Change(fHorzAlign, aValue, 0, TKZVNotify::ntNone, [this] { UpdateSize(); });
}

void TKZVMatrixCode::SetVertAlign(TKZVVertAlign aValue) {
    Change(fVertAlign, aValue, 0, TKZVNotify::ntNone, [this] { UpdateSize(); });
}

void TKZVMatrixCode::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                              bool /*attrID*/) {
    const TKZVSvgNum num{ExportType, Factor};
    const QRectF box = BoxMM();
    // SVG paints in document order, so the background must come before the modules or it would
    // cover them.
    if (fFill) svg.append(KZVSvgCodeBack(num, box, fBackColor));
    // The box is that of the turned symbol, so at a quarter turn its sides are swapped back: a
    // symbol of 20 by 10 mm has a box of 10 by 20, and 20 is passed as the width.
    const bool turned = fAngle == TKZVAngle::ag90 || fAngle == TKZVAngle::ag270;
    const QPointF pivot(PointMMX(1), PointMMY(1));
    float x = PointMMX(1), y = PointMMY(1);
    // Placed as if at ag0, because WriteSymbol() turns each element about the anchor; passing
    // fAngle here would turn the symbol twice.
    KZVRotatedOrigin(x, y, PlacedHorz(), fVertAlign, TKZVAngle::ag0, PaddingX(), PaddingY(),
                     static_cast<float>(turned ? box.height() : box.width()),
                     static_cast<float>(turned ? box.width() : box.height()));
    WriteSymbol(svg, num, QPointF(x, y), pivot);
}

void TKZVMatrixCode::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                   TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto absent = [&](TKZVInsTypeBase aGroup) {
        return TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    if (KZVRowMissing(aPropsBase, jA, iyBackBarcode)) TJSONUtils::AddPropBackBarcode(jA, fColor, fBackColor, fFill);
    if (KZVRowMissing(aPropsBase, jA, iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (KZVRowMissing(aPropsBase, jA, iyAlignHorzVert)) TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    const bool angle = aPropsBase.Contains(iyAngle);
    const bool data = aPropsBase.Contains(iyData);
    if (angle && data) {
        const bool noData = absent(iyData);
        const bool both = noData && absent(iyAngle);
        TJSONUtils::AddPropAngleData(jA, fAngle, fField, both || !noData, noData);
    } else if (angle || data) {
        TJSONUtils::AddPropAngleData(jA, fAngle, fField, angle, data);
    }
    if (aProps.Contains(TKZVInsType::iyBarcode) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyBarcode)))
        AddCodeRows(jA);
}

void TKZVMatrixCode::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    // Intersections, so groups are only removed. A group that JsonInspector() adds must be listed
    // here too, or it is masked out.
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID,      iyLayer,         iy1D,         iyAngle, iyData, iyMemo,
                                                    iyPadding, iyAlignHorzVert, iyBackBarcode};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyBarcode};
}

// Records

void TKZVMatrixCode::WriteModules(TBinaryWriter& bW) const {
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fFactor);
}

void TKZVMatrixCode::ReadModules(TBinaryReader& bR) {
    fBarHeight = bR.ReadInt32();
    fBarWidth = bR.ReadInt32();
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fFactor = bR.ReadSingleIn(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    KeepModules();
}

// Both readers keep what a setter can set: a height set through the ratio
// goes below the least module height unless the code raises it.
void TKZVMatrixCode::KeepModules() {
    const TKZVModuleLimits limits = Limits();
    fBarWidth = std::max(fBarWidth, limits.Width);
    // Without RatioHeight the height is kept just from being negative: 50 under a least height of
    // 100 stays 50, while a width of 50 under a least width of 100 becomes 100.
    fBarHeight = std::max(fBarHeight, limits.RatioHeight ? limits.Height : 0);
    fPaddingX = std::max(fPaddingX, 0);
    fPaddingY = std::max(fPaddingY, 0);
    fFactor = std::max(fFactor, 0.0f);
}

void TKZVMatrixCode::WriteBindingTail(TBinaryWriter& bW, const QString& aCode) const {
    // The code is a parameter here and the result of ReadBindingTail(), so the caller stores it.
    // Enumerations go out as 16-bit ordinals; renumbering one changes what stored records mean.
    bW.WriteString(aCode);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    bW.WriteInt16(static_cast<int16_t>(fFillType));
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
}

QString TKZVMatrixCode::ReadBindingTail(TBinaryReader& bR) {
    QString code = bR.ReadString();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    return code;
}

void TKZVMatrixCode::WriteJsonModules(TJsonWriter& aWriter) const {
    KZVPutLength(aWriter, "BarWidth", fBarWidth, TKZVUnits::unMM);
    KZVPutLength(aWriter, "BarHeight", fBarHeight, TKZVUnits::unMM);
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    KZVPutFactor(aWriter, "Factor", fFactor, 2);
}

void TKZVMatrixCode::ReadJsonModules(const TJson& aJson) {
    fBarWidth = KZVJsonLength(aJson, "BarWidth");
    fBarHeight = KZVJsonLength(aJson, "BarHeight");
    fHorzAlign = KZVJsonOrdinal(aJson, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aJson, "VertAlign", TKZVVertAlign::vaBottom);
    fPaddingX = KZVJsonLength(aJson, "PaddingX");
    fPaddingY = KZVJsonLength(aJson, "PaddingY");
    fFactor = KZVJson::Single(aJson, "Factor");
    // Limits first, since the totals are built from the module sides. A TKZVModuleCode uses the
    // matrix it holds at this moment, so a later encoding needs its own Resize().
    KeepModules();
    Resize();
}

void TKZVMatrixCode::WriteJsonTail(TJsonWriter& aWriter, const QString& aCode) const {
    aWriter.Put("Code", aCode);
    WriteBindingJson(aWriter);
}

int32_t TKZVModuleCode::CalcWidth() const {
    // Formed in 64 bits because the 32-bit factors could overflow. 21 columns of 500 with paddings
    // of 1000 give 10500 + 2000 = 12500; with no columns just the paddings remain.
    return KZVCodeSize(static_cast<int64_t>(fBarWidth) * fModules.Cols + 2 * static_cast<int64_t>(fPaddingX));
}

int32_t TKZVModuleCode::CalcHeight() const {
    return KZVCodeSize(static_cast<int64_t>(fBarHeight) * fModules.Rows + 2 * static_cast<int64_t>(fPaddingY));
}

void TKZVModuleCode::WriteSymbol(QStringList& svg, const TKZVSvgNum& aNum, QPointF aOrigin, QPointF aPivot) {
    KZVSvgModules(svg, aNum, fModules, aOrigin, BarWidth(), BarHeight(), fAngle, aPivot, fColor);
}
