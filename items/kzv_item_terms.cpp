/*
 * Keeps the state of two line ends and carries it between settings, setters, binary records, JSON,
 * SVG and inspector rows. Sizes are held as whole micrometres and pass through KZVTermSizeIn on
 * every way in. The setters report to the item through ChangeTerms, while InitTerms and the
 * readers write the fields directly.
 */
#include "items/kzv_item_terms.h"

#include "core/kzv_base_json.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_shape_svg.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

// Sets colours and sizes only; both kinds stay at ttNone, so a new item draws no terminator until
// one is chosen.
void TKZVItemTerms::InitTerms(const TKZVSettings& aSettings) {
    fFromColor = fToColor = aSettings.FillTermColor();
    fSizeFrom = fSizeTo = KZVTermSizeIn(KZVMMToBase32(aSettings.TermSize()));
}

void TKZVItemTerms::SetFromType(TKZVTermType aValue) { SetTerm(fFromType, aValue); }
void TKZVItemTerms::SetToType(TKZVTermType aValue) { SetTerm(fToType, aValue); }
void TKZVItemTerms::SetFromColor(TAlphaColor aValue) { SetTerm(fFromColor, aValue); }
void TKZVItemTerms::SetToColor(TAlphaColor aValue) { SetTerm(fToColor, aValue); }
void TKZVItemTerms::SetSizeFrom(float aValue) { SetSize(fSizeFrom, aValue); }
void TKZVItemTerms::SetSizeTo(float aValue) { SetSize(fSizeTo, aValue); }

// The value is converted and bounded before SetTerm compares it, so a size that ends up equal to
// the stored one is no change. With 500 stored, 0.2 mm is raised to 500 and nothing is reported.
void TKZVItemTerms::SetSize(int32_t& aField, float aValue) { SetTerm(aField, KZVTermSizeIn(KZVMMToBase32(aValue))); }

// Records

void TKZVItemTerms::WriteTermKinds(TBinaryWriter& bW) const {
    bW.WriteInt16(static_cast<int16_t>(fFromType));
    bW.WriteInt16(static_cast<int16_t>(fToType));
}

// Takes the two Int16 in the order WriteTermKinds puts them; the kinds and the looks are separate
// blocks, so the item's own record code decides where each one stands.
void TKZVItemTerms::ReadTermKinds(TBinaryReader& bR) {
    fFromType = KZVReadOrdinal(bR.ReadInt16(), TKZVTermType::ttCross);
    fToType = KZVReadOrdinal(bR.ReadInt16(), TKZVTermType::ttCross);
}

void TKZVItemTerms::WriteTermLooks(TBinaryWriter& bW) const {
    bW.WriteUInt32(fFromColor);
    bW.WriteUInt32(fToColor);
    bW.WriteInt32(fSizeFrom);
    bW.WriteInt32(fSizeTo);
}

void TKZVItemTerms::ReadTermLooks(TBinaryReader& bR) {
    fFromColor = bR.ReadUInt32();
    fToColor = bR.ReadUInt32();
    // Bounded as in the setters, so a record cannot bring in a size below the minimum.
    fSizeFrom = KZVTermSizeIn(bR.ReadInt32());
    fSizeTo = KZVTermSizeIn(bR.ReadInt32());
}

void TKZVItemTerms::WriteTermsJson(TJsonWriter& aWriter) const {
    aWriter.Put("FromType", static_cast<int>(fFromType));
    KZVPutLength(aWriter, "SizeFrom", fSizeFrom, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "FromColor", fFromColor);
    aWriter.Put("ToType", static_cast<int>(fToType));
    KZVPutLength(aWriter, "SizeTo", fSizeTo, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "ToColor", fToColor);
}

void TKZVItemTerms::ReadTermsJson(const TJson& aJson) {
    fFromType = KZVJsonOrdinal(aJson, "FromType", TKZVTermType::ttCross);
    fSizeFrom = KZVTermSizeIn(KZVJsonLength(aJson, "SizeFrom"));
    fFromColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "FromColor"));
    fToType = KZVJsonOrdinal(aJson, "ToType", TKZVTermType::ttCross);
    fSizeTo = KZVTermSizeIn(KZVJsonLength(aJson, "SizeTo"));
    fToColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "ToColor"));
}

// For the chain (0,0), (10,0), (10,5) the start is drawn from (0,0) and (10,0), the end from
// (10,5) and (10,0). A kind of ttNone adds no line to svg.
void TKZVItemTerms::TermsSvg(QStringList& svg, TKZVExportSVG aExportType, float aFactor, TAlphaColor aColor,
                             float aPenWidth, float x1, float y1, float x2, float y2, float xp, float yp, float xn,
                             float yn) const {
    if (fFromType != TKZVTermType::ttNone)
        svg.append(KZVSvgTermText({fFromType, fFromColor, SizeFrom()}, aExportType, aFactor, aColor, aPenWidth, x1, y1,
                                  x2, y2, false));
    // The last point goes first and its neighbour second, the reverse of the chain's order, so
    // that this end points outward just as the start does.
    if (fToType != TKZVTermType::ttNone)
        svg.append(KZVSvgTermText({fToType, fToColor, SizeTo()}, aExportType, aFactor, aColor, aPenWidth, xn, yn, xp,
                                  yp, false));
}

void TKZVItemTerms::TermsInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps,
                                   TJson& jA) const {
    // The 2 and the 1 below tell the two group enumerations apart, as their ordinals may coincide;
    // the test for an existing row keeps a group from being added twice.
    if (aProps.Contains(TKZVInsType::iyLink) && TJSONUtils::NotPropExists(jA, 2, static_cast<int>(TKZVInsType::iyLink)))
        TJSONUtils::AddPropLink(jA, fFromType, fToType, fFromColor, fToColor, 3, 4, 3, 4);
    if (aPropsBase.Contains(TKZVInsTypeBase::iySize) &&
        TJSONUtils::NotPropExists(jA, 1, static_cast<int>(TKZVInsTypeBase::iySize)))
        TJSONUtils::AddPropSize(jA, SizeFrom(), SizeTo(), 1, 2);
}
