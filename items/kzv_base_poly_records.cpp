/*
 * Saves and loads the item as a binary or JSON record, draws it as SVG and lists its properties
 * for the inspector. Both formats hold settings and runs but no encoded code, so a loaded item
 * depends on ReadDone and a later measurement for that. WriteSVG uses the box, validity and matrix
 * that the last calculation left, and therefore needs a measured item. The readers mostly store
 * straight into the fields, so limits that the setters would apply are applied here by hand or
 * afterwards in ReadDone.
 */
#include "barcodes/kzv_barcode.h"
#include "core/kzv_base_json.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_layout.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_poly.h"
#include "items/kzv_item_rows.h"
#include "items/kzv_item_svg.h"
#include "items/kzv_svg_barcode.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

// The order and width of the fields are the format: ReadData takes them back one by one, some
// enumerations as 16 bits and others as 32. The enumerations are stored as plain numbers, so
// renumbering one changes the meaning of saved records.
void TKZVBasePoly::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fType));
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteInt32(fRadio);
    bW.WriteString(fData);
    bW.WriteInt32(static_cast<int32_t>(fCodeType));
    bW.WriteInt32(static_cast<int32_t>(fCheckType));
    bW.WriteInt32(static_cast<int32_t>(f128Auto));
    bW.WriteInt16(static_cast<int16_t>(fEncoding));
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fDistance);
    bW.WriteSingle(fFactor);
    bW.WriteBoolean(fShowNumber);
    bW.WriteBoolean(fCheckSum);
    bW.WriteBoolean(fFill);
    bW.WriteUInt32(fBackColor);
    bW.WriteInt32(ItemCount());
    for (const auto& run : fItems) run->WriteData(bW);
}

// Values are kept inside the setters' ranges; the runs join the item once all are read.
void TKZVBasePoly::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    // The second argument is the last enumerator of the type; a value added behind it must be
    // named here and in ReadJson as well.
    fType = KZVReadOrdinal(bR.ReadInt16(), TKZVPolyType::poQR);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    fPaddingX = std::max(bR.ReadInt32(), 0);
    fPaddingY = std::max(bR.ReadInt32(), 0);
    fRadio = std::max(bR.ReadInt32(), 0);
    fData = bR.ReadString();
    fCodeType = KZVReadOrdinal(bR.ReadInt32(), TKZVBarType::btPOSTNET);
    fCheckType = KZVReadOrdinal(bR.ReadInt32(), TKZVCheckType::ctMSI10);
    f128Auto = KZVReadOrdinal(bR.ReadInt32(), TKZV128AutoType::at128be);
    fEncoding = KZVReadOrdinal(bR.ReadInt16(), KZVQRCode::TQRCodeEncoding::UTF8BOM);
    fBarWidth = bR.ReadInt32();
    fBarHeight = bR.ReadInt32();
    fDistance = bR.ReadInt32();
    // The range spans all finite floats. The limits of the mode follow in ReadDone through
    // ClampFactor.
    fFactor = bR.ReadSingleIn(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
    fShowNumber = bR.ReadBoolean();
    fCheckSum = bR.ReadBoolean();
    fFill = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    const int32_t count = bR.ReadCount("poly-text runs", KZVMinRunRecord);
    // Collected in a local list: if a run's read throws, fItems still holds its former runs and
    // the new ones are freed with the list.
    std::vector<std::unique_ptr<TKZVDataPoly>> runs;
    runs.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto run = std::make_unique<TKZVDataPoly>(*this);
        run->ReadData(aVersion, bR);
        runs.push_back(std::move(run));
    }
    fItems = std::move(runs);
}

void TKZVBasePoly::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("PolyType", static_cast<int>(fType));
    aWriter.Put("Data", fData);
    // The radius is written in the item's own unit and the other lengths in millimetres. ReadJson
    // has to ask for the radius in that same unit.
    KZVPutLength(aWriter, "Radio", fRadio, Unit());
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    aWriter.Put("BarcodeType", static_cast<int>(fCodeType));
    aWriter.Put("CheckType", static_cast<int>(fCheckType));
    aWriter.Put("AutoType128", static_cast<int>(f128Auto));
    aWriter.Put("Encoding", static_cast<int>(fEncoding));
    KZVPutLength(aWriter, "BarWidth", fBarWidth, TKZVUnits::unMM);
    KZVPutLength(aWriter, "BarHeight", fBarHeight, TKZVUnits::unMM);
    KZVPutLength(aWriter, "Distance", fDistance, TKZVUnits::unMM);
    KZVPutFactor(aWriter, "Factor", fFactor, 2);
    aWriter.Put("CheckSum", fCheckSum);
    aWriter.Put("ShowNumber", fShowNumber);
    aWriter.Put("Filled", fFill);
    KZVPutAlphaColor(aWriter, "FillColor", fBackColor);
    // No call closes the array or its objects; that is left to the lifetime of these scope
    // variables, so they must keep their names and their blocks.
    const TJsonScope items = aWriter.Arr("Items");
    for (const auto& run : fItems) {
        const TJsonScope object = aWriter.Obj();
        run->WriteJson(aWriter);
    }
}

// The factor is stored and clamped, as the binary reader does: through its
// setter a QR factor would overwrite the module height just read.
void TKZVBasePoly::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    // The mode must be read before the paddings and bar sizes, because their setters branch on it
    // when they resize.
    fType = KZVJsonOrdinal(aJson, "PolyType", TKZVPolyType::poQR);
    fData = KZVJson::Str(aJson, "Data");
    fRadio = std::max(KZVJsonLength(aJson, "Radio", Unit()), 0);
    // The setter turns a negative padding into 0, which the radius above needs an explicit max
    // for.
    SetBasePaddingX(KZVJsonLength(aJson, "PaddingX"));
    SetBasePaddingY(KZVJsonLength(aJson, "PaddingY"));
    fHorzAlign = KZVJsonOrdinal(aJson, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aJson, "VertAlign", TKZVVertAlign::vaBottom);
    fCodeType = KZVJsonOrdinal(aJson, "BarcodeType", TKZVBarType::btPOSTNET);
    fCheckType = KZVJsonOrdinal(aJson, "CheckType", TKZVCheckType::ctMSI10);
    f128Auto = KZVJsonOrdinal(aJson, "AutoType128", TKZV128AutoType::at128be);
    fEncoding = KZVJsonOrdinal(aJson, "Encoding", KZVQRCode::TQRCodeEncoding::UTF8BOM);
    SetBaseBarWidth(KZVJsonLength(aJson, "BarWidth"));
    SetBaseBarHeight(KZVJsonLength(aJson, "BarHeight"));
    fDistance = KZVJsonLength(aJson, "Distance");
    fFactor = KZVJson::Single(aJson, "Factor");
    fCheckSum = KZVJson::Bool(aJson, "CheckSum");
    fShowNumber = KZVJson::Bool(aJson, "ShowNumber");
    fFill = KZVJson::Bool(aJson, "Filled");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "FillColor"));
    std::vector<std::unique_ptr<TKZVDataPoly>> runs;
    for (const TJson& object : KZVJson::Arr(aJson, "Items")) {
        auto run = std::make_unique<TKZVDataPoly>(*this);
        run->ReadJson(aVersion, object);
        runs.push_back(std::move(run));
    }
    fItems = std::move(runs);
}

void TKZVBasePoly::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    const TKZVRect& r = fBoundsRect;
    // Drawn first so that the content lies on top of the background. A fill alone is enough, even
    // with a pen width of 0.
    if (fPenWidth > 0 || fFill)
        svg.append(KZVSvgFrame(num, BaseToMM(r.Left), BaseToMM(r.Top), BaseToMM(r.GetWidth()), BaseToMM(r.GetHeight()),
                               BaseToMM(fRadio), PenWidth(), fColor, fFill, fBackColor));
    // Point 1 in millimetres is the anchor from which text and codes are placed, and the centre
    // about which a QR Code is turned.
    const float px = PointMMX(1);
    const float py = PointMMY(1);
    switch (fType) {
        case TKZVPolyType::poText: {
            // Every run is a text element of its own, so a centred or right anchor would align
            // each run by itself. All are left-anchored instead, and the start point is moved back
            // for the whole line.
            const QString anchor = KZVSvgAnchor(TKZVHorzAlign::haLeft);
            float x = px, y = py;
            KZVAnchorOffset(fHorzAlign, fVertAlign, fAngle, x, y, BaseToMM(fPaddingX), BaseToMM(fPaddingY));
            // The reading direction of each angle.
            const int dx[] = {1, 0, -1, 0};
            const int dy[] = {0, -1, 0, 1};
            // The angle is used as an index, so its enumerators must run from 0 to 3 in the order
            // of the tables. SVG's y axis points down, so the -1 in dy means reading upwards.
            const auto a = static_cast<size_t>(fAngle);
            float length = 0;
            for (const auto& run : fItems) length += BaseToMM(run->BaseWidth());
            const float back = fHorzAlign == TKZVHorzAlign::haCenter  ? length / 2
                               : fHorzAlign == TKZVHorzAlign::haRight ? length
                                                                      : 0;
            // Moves the start against the reading direction. Centred runs of 20 and 10 mm have a
            // length of 30, so the line starts 15 mm before the anchor; aligned right it starts 30
            // mm before it.
            x -= dx[a] * back;
            y -= dy[a] * back;
            for (const auto& run : fItems) {
                QString transform;
                // Each run turns about its own start point, which already lies on the turned line,
                // so x and y must be the values for this run.
                if (fAngle != TKZVAngle::ag0)
                    transform = QStringLiteral(" transform=\"") + KZVSvgRotate(num, fAngle, x, y) + u'"';
                QString text;
                // The text goes into XML markup, where characters such as & and < would otherwise
                // break the document.
                KZVSvgEscape(run->ResText(), text);
                const TKZVFont& font = run->Font();
                // The baseline below the run's anchor; the rotation about the anchor turns it with the text.
                const float baseline = y + KZVSvgBaselineShift(fVertAlign, KZVBaseToMM(run->BaseAscent()),
                                                               KZVBaseToMM(run->BaseDescent()));
                // The font size includes the run's ratio. xml:space="preserve" keeps spaces at the
                // ends of a run, which would otherwise be dropped and pull neighbouring words
                // together.
                svg.append(QStringLiteral("<text") + SvgID(attrID) + QStringLiteral(" x=\"") + num(x) +
                           QStringLiteral("\" y=\"") + num(baseline) + QStringLiteral("\" font-family=\"") +
                           KZVSvgFontFamily(font.Name, font.Bold, font.Italic, font.Underline) +
                           QStringLiteral("\" font-size=\"") + num(static_cast<float>(font.HeightMM() * run->Ratio())) +
                           QStringLiteral("\" ") + KZVSvgFillText(font.Color) +
                           QStringLiteral(" xml:space=\"preserve\"") + anchor + transform + u'>' + text +
                           QStringLiteral("</text>"));
                // The next run begins where this one ends: after a run of 20 mm at angle 0, x
                // grows by 20 and y stays.
                const float step = BaseToMM(run->BaseWidth());
                x += dx[a] * step;
                y += dy[a] * step;
            }
            break;
        }
        case TKZVPolyType::poBarcode: {
            // An invalid code shows only its frame or background, and the preparation below, which
            // raises for characters it cannot take, is not reached.
            if (!fIsValid) break;
            QByteArray digits;
            const QByteArray code =
                TBarcode::PrepareBarcode(fCode, fCodeType, fCheckSum, true, false, digits, f128Auto);
            const QByteArray pattern = TBarcode::FillBarPattern(code, fCodeType, f128Auto, fShowNumber, fCheckSum);
            // The box is already turned, so the length of the bars' row is its width at 0 and 180
            // degrees and its height at the other two. A code 40 mm long and 12 mm high has a box
            // 12 wide and 40 high when upright.
            const bool along = fAngle == TKZVAngle::ag0 || fAngle == TKZVAngle::ag180;
            svg.append(KZVSvgBarcode(*this, fColor, along ? r.GetWidth() : r.GetHeight(), DrawScale(), code, pattern,
                                     Factor, px, py, PaddingX(), PaddingY(), fRatio, ExportType));
            break;
        }
        case TKZVPolyType::poQR: {
            // Swaps the sides of a turned box back, giving the size the code has before rotation.
            const bool turned = fAngle == TKZVAngle::ag90 || fAngle == TKZVAngle::ag270;
            const float w = BaseToMM(turned ? r.GetHeight() : r.GetWidth());
            const float h = BaseToMM(turned ? r.GetWidth() : r.GetHeight());
            float x = px, y = py;
            // The corner is worked out for angle 0, because KZVSvgModules receives the real angle
            // and the anchor and turns the modules itself. Passing the angle here too would apply
            // it twice. Justified counts as left, as in CalcBounds.
            KZVRotatedOrigin(x, y, fHorzAlign == TKZVHorzAlign::haJustify ? TKZVHorzAlign::haLeft : fHorzAlign,
                             fVertAlign, TKZVAngle::ag0, PaddingX(), PaddingY(), w, h);
            KZVSvgModules(svg, num, fModules, QPointF(x, y), BarWidth(), BarHeight(), fAngle, QPointF(px, py), fColor);
            break;
        }
    }
}

void TKZVBasePoly::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    // The base adds its rows first, since the tests below look in jA for what is already there.
    TKZVBaseItem::JsonInspector(aPropsBase, aProps, jA);
    // True for a group that is asked for and has no row in jA yet, which prevents duplicate rows.
    const auto missing = [&](TKZVInsTypeBase aGroup) { return KZVRowMissing(aPropsBase, jA, aGroup); };
    if (aPropsBase.Contains(iyBorder)) KZVAddBorderRadio(jA, fOwner, Radio(), DrawScale());
    if (missing(iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (missing(iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    // The same two conditions, request and absence, are spelled out here because this property
    // belongs to the second set of types.
    if (aProps.Contains(TKZVInsType::iyPolyText) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyPolyText)))
        TJSONUtils::AddPropPolyText(jA, fData, fType, fCodeType, BarWidth(), BarHeight(), fFactor, fShowNumber,
                                    fCheckSum, fAngle);
    if (missing(iyAlignHorzVert)) TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
}
