/*
 * Saves and loads a barcode as a binary record or JSON, exports it as SVG and supplies its rows
 * for the property inspector. Only the settings and the raw code are stored: validity, prepared
 * code, pattern and font measurements are left out, so a loaded item needs CalcCode before its
 * symbol can be drawn. The binary record is purely positional, which ties WriteData and ReadData
 * to one order, while JSON values are found by key.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_code_modules.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_rows.h"
#include "items/kzv_svg_barcode.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

void TKZVBaseBarcode::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // The code type has to precede the factor in the record, because the reader clamps the factor
    // by it.
    bW.WriteInt32(static_cast<int32_t>(fCodeType));
    bW.WriteInt32(static_cast<int32_t>(fCheckType));
    bW.WriteInt32(static_cast<int32_t>(f128Auto));
    // The alignment and the fill type take 16 bits, the enums before them 32; a change of width
    // here shifts every later field for the reader.
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fDistance);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteString(fFontName);
    bW.WriteInt32(fFontHeight);
    bW.WriteSingle(fFactor);
    bW.WriteBoolean(fShowNumber);
    bW.WriteBoolean(fCheckSum);
    bW.WriteBoolean(fIgnoreParentheses);
    // The code is held as 8-bit text but written as a string, and ReadData converts it back with
    // StringToAnsi.
    bW.WriteString(AnsiToString(fCode));
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    bW.WriteInt16(static_cast<int16_t>(fFillType));
}

// Values are kept inside the setters' ranges.
void TKZVBaseBarcode::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fCodeType = KZVReadOrdinal(bR.ReadInt32(), TKZVBarType::btPOSTNET);
    fCheckType = KZVReadOrdinal(bR.ReadInt32(), TKZVCheckType::ctMSI10);
    f128Auto = KZVReadOrdinal(bR.ReadInt32(), TKZV128AutoType::at128be);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    // Fields are assigned directly, without the setters and their notifications, so the limits are
    // repeated here: a stored width of 50 becomes 100.
    fBarWidth = std::max(bR.ReadInt32(), kMinBarWidth);
    fBarHeight = std::max(bR.ReadInt32(), kMinBarHeight);
    // Unlike the paddings below, the distance has no lower limit and may be negative, just as in
    // SetDistance.
    fDistance = bR.ReadInt32();
    fPaddingX = std::max(bR.ReadInt32(), 0);
    fPaddingY = std::max(bR.ReadInt32(), 0);
    fFontName = bR.ReadString();
    fFontHeight = KZVFontHeightIn(bR.ReadInt32());
    // Kept in the symbology's range at once: a paste measures the code before the read is done.
    fFactor = KZVClampFactor(fCodeType,
                             bR.ReadSingleIn(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()));
    fShowNumber = bR.ReadBoolean();
    fCheckSum = bR.ReadBoolean();
    fIgnoreParentheses = bR.ReadBoolean();
    fCode = StringToAnsi(bR.ReadString());
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fFillType = KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64);
}

void TKZVBaseBarcode::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("CodeType", static_cast<int>(fCodeType));
    aWriter.Put("CheckType", static_cast<int>(fCheckType));
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("AutoType128", static_cast<int>(f128Auto));
    KZVPutLength(aWriter, "BarWidth", fBarWidth, TKZVUnits::unMM);
    KZVPutLength(aWriter, "BarHeight", fBarHeight, TKZVUnits::unMM);
    KZVPutLength(aWriter, "Distance", fDistance, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    KZVPutFactor(aWriter, "Factor", fFactor, 2);
    aWriter.Put("Code", AnsiToString(fCode));
    aWriter.Put("IgnoreParentheses", fIgnoreParentheses);
    aWriter.Put("CheckSum", fCheckSum);
    aWriter.Put("ShowNumber", fShowNumber);
    {
        // The Font object stays open as long as this scope lives. The braces end it before the
        // binding is written, which would otherwise land inside Font.
        const TJsonScope font = aWriter.Obj("Font");
        aWriter.Put("Name", fFontName);
        KZVPutLength(aWriter, "FontHeight", fFontHeight, TKZVUnits::unMM);
    }
    WriteBindingJson(aWriter);
}

void TKZVBaseBarcode::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fCodeType = KZVJsonOrdinal(aJson, "CodeType", TKZVBarType::btPOSTNET);
    fCheckType = KZVJsonOrdinal(aJson, "CheckType", TKZVCheckType::ctMSI10);
    fHorzAlign = KZVJsonOrdinal(aJson, "HorzAlign", TKZVHorzAlign::haJustify);
    f128Auto = KZVJsonOrdinal(aJson, "AutoType128", TKZV128AutoType::at128be);
    // The setters bring in the least bar width and height, 100 and 2000 micrometres, which a
    // direct assignment would skip.
    SetBaseBarWidth(KZVJsonLength(aJson, "BarWidth"));
    SetBaseBarHeight(KZVJsonLength(aJson, "BarHeight"));
    fDistance = KZVJsonLength(aJson, "Distance");
    SetBasePaddingX(KZVJsonLength(aJson, "PaddingX"));
    SetBasePaddingY(KZVJsonLength(aJson, "PaddingY"));
    // Taken unclamped; ReadDone fits it to the code type afterwards.
    fFactor = KZVJson::Single(aJson, "Factor");
    fCode = StringToAnsi(KZVJson::Str(aJson, "Code"));
    fIgnoreParentheses = KZVJson::Bool(aJson, "IgnoreParentheses");
    fCheckSum = KZVJson::Bool(aJson, "CheckSum");
    fShowNumber = KZVJson::Bool(aJson, "ShowNumber");
    const TJson& font = KZVJson::Obj(aJson, "Font");
    fFontName = KZVJson::Str(font, "Name");
    SetBaseFontHeight(KZVJsonLength(font, "FontHeight"));
    ReadBindingJson(aJson);
}

// Draws nothing for an invalid code, so validity must have been worked out by CalcCode beforehand.
// The code is encoded again here instead of using fCCode and fDrCode, and as a side effect Prepare
// updates f128Auto.
void TKZVBaseBarcode::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                               bool /*attrID*/) {
    if (!fIsValid) return;
    const TKZVSvgNum num{ExportType, Factor};
    // SVG paints in document order, so the background has to come before the bars.
    if (fFill) svg.append(KZVSvgCodeBack(num, BoxMM(), fBackColor));
    QByteArray code, pattern;
    Prepare(code, pattern);
    const bool along = fAngle == TKZVAngle::ag0 || fAngle == TKZVAngle::ag180;
    // The extent is the symbol's length along its bars' sequence, taken from the turned box. A
    // symbol 40 mm long and 15 mm high has a box 15 wide and 40 high after a quarter turn, so the
    // box height gives the 40.
    const int64_t extent = along ? fBoundsRect.GetWidth() : fBoundsRect.GetHeight();
    svg.append(KZVSvgBarcode(*this, fColor, extent, DrawScale(), code, pattern, Factor, PointMMX(1), PointMMY(1),
                             PaddingX(), PaddingY(), fRatio, ExportType));
}

void TKZVBaseBarcode::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                    TJson& jA) {
    using enum TKZVInsTypeBase;
    // The base class adds its rows first, and each check below looks at what jA already holds, so
    // a group that is present is not added twice.
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    const auto missing = [&](TKZVInsTypeBase aGroup) { return KZVRowMissing(aPropsBase, jA, aGroup); };
    if (missing(iyBackBarcode)) TJSONUtils::AddPropBackBarcode(jA, fColor, fBackColor, fFill);
    if (missing(iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (aProps.Contains(TKZVInsType::iyBarcode) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyBarcode)))
        TJSONUtils::AddPropBarcode(jA, AnsiToString(fCode), fField, fFontName, fCodeType, BarWidth(), BarHeight(),
                                   FontHeight(), fFactor, fShowNumber, fCheckSum, fAngle, fHorzAlign);
}

// Both sets are intersected with what a barcode offers, never extended. When several items narrow
// the same sets in turn, only the groups they all share remain.
void TKZVBaseBarcode::CheckProp(TKZVInpectorBaseTypes& aPropsBase, TKZVInpectorTypes& aProps) {
    using enum TKZVInsTypeBase;
    aPropsBase = aPropsBase & TKZVInpectorBaseTypes{iyID, iyLayer, iy1D, iyAngle, iyPadding, iyBackBarcode};
    aProps = aProps & TKZVInpectorTypes{TKZVInsType::iyBarcode};
}
