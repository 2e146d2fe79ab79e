/*
 * Keeps a label's background settings and fits them to the label that owns them. The setters drop
 * values that change nothing; style, image file, print flag and mark colour then mark the label
 * modified, while a new background colour is announced to its observers. Outside loading, a style
 * is checked against the label's shape and the image file held, so the file has to be set before
 * the image style. The alignment values and the mark colour are copied by Assign but are not part
 * of the records.
 */
#include "core/kzv_base_backsurf.h"

#include "core/kzv_base_json.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_labelowner.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <QFileInfo>
#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Straight gradients are refused on a circle, and the circular, half and quarter styles on a
// rectangle. Other shapes take every style, and the styles not listed fit every shape.
bool StyleFitsShape(TKZVBackStyle aStyle, TKZorvekType aShape) {
    switch (aStyle) {
        case TKZVBackStyle::biGradHor:
        case TKZVBackStyle::biGradVer: return aShape != TKZorvekType::ltCircle;
        case TKZVBackStyle::biGraCircle:
        case TKZVBackStyle::biHalf1:
        case TKZVBackStyle::biHalf2:
        case TKZVBackStyle::biQuarter: return aShape != TKZorvekType::ltRect;
        default: return true;
    }
}

}  // namespace

// Copies the fields as they are, with no shape check, modified mark or notification; fOwner stays.
void TKZVBackSurf::Assign(const TKZVBackSurf& aSource) {
    fStyle = aSource.fStyle;
    fColor = aSource.fColor;
    fToColor = aSource.fToColor;
    fAlignColor = aSource.fAlignColor;
    fFileImage = aSource.fFileImage;
    fAlignX = aSource.fAlignX;
    fAlignY = aSource.fAlignY;
    fShowAlign = aSource.fShowAlign;
    fPrint = aSource.fPrint;
}

// A style the label refuses is none; one that ends as the style held changes nothing.
void TKZVBackSurf::SetStyle(TKZVBackStyle aValue) {
    if (aValue == fStyle) return;
    // During loading the style is stored unchecked, so it does not matter whether the image file
    // and the label's shape have arrived yet.
    if (fOwner.IsLoading()) {
        fStyle = aValue;
        return;
    }
    const bool noImage = aValue == TKZVBackStyle::biImage && fFileImage.isEmpty();
    // A refused style replaces the old one: on a rectangle holding biGradHor, asking for biQuarter
    // stores biNone.
    if (noImage || !StyleFitsShape(aValue, fOwner.Measure().LabelType())) aValue = TKZVBackStyle::biNone;
    if (aValue == fStyle) return;
    fStyle = aValue;
    fOwner.SetModified();
}

void TKZVBackSurf::SetColor(TAlphaColor aValue) {
    // Both background colours send the same change code, and only when KZVStore returns true.
    if (KZVStore(fOwner, fColor, aValue)) fOwner.NotifyObservers(TKZVChangeCode::ccBackColor);
}

void TKZVBackSurf::SetToColor(TAlphaColor aValue) {
    if (KZVStore(fOwner, fToColor, aValue)) fOwner.NotifyObservers(TKZVChangeCode::ccBackColor);
}

void TKZVBackSurf::SetAlignColor(TAlphaColor aValue) {
    if (aValue == fAlignColor) return;
    fAlignColor = aValue;
    fOwner.SetModified();
}

// A file that does not exist is dropped: in place of no file, it changes nothing.
void TKZVBackSurf::SetFileImage(const QString& aValue) {
    // The path already held returns before the disk is asked, so a file kept from a record though
    // absent here is not dropped by setting it again.
    if (aValue == fFileImage) return;
    const QString file = QFileInfo::exists(aValue) ? aValue : QString();
    if (file == fFileImage) return;
    fFileImage = file;
    fOwner.SetModified();
}

void TKZVBackSurf::SetPrint(bool aValue) {
    if (aValue == fPrint) return;
    fPrint = aValue;
    fOwner.SetModified();
}

float TKZVBackSurf::AlignX() const { return fOwner.GetVal(fAlignX, true); }
float TKZVBackSurf::AlignY() const { return fOwner.GetVal(fAlignY, true); }

void TKZVBackSurf::SetAlign(int32_t& aField, float aValue, TKZVMeasureType aLimit) {
    const int32_t v = fOwner.SetVal(aValue, true);
    if (v == aField) return;
    // std::clamp needs a lower bound no greater than the upper one, so a negative label size
    // counts as 0. With a limit of 50000, 60000 is stored as 50000 and -5 as 0.
    const int64_t limit = std::max<int64_t>(fOwner.Measure().GetSize(aLimit, false), 0);
    aField = static_cast<int32_t>(std::clamp<int64_t>(v, 0, limit));
}

void TKZVBackSurf::SetAlignX(float aValue) { SetAlign(fAlignX, aValue, TKZVMeasureType::mtLabelWidth); }
void TKZVBackSurf::SetAlignY(float aValue) { SetAlign(fAlignY, aValue, TKZVMeasureType::mtLabelHeight); }

void TKZVBackSurf::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteString(fFileImage);
    aWriter.WriteUInt32(fColor);
    aWriter.WriteUInt32(fToColor);
    // Both record forms store the style as its number, so reordering TKZVBackStyle would change
    // the meaning of saved labels.
    aWriter.WriteInt32(static_cast<int32_t>(fStyle));
    aWriter.WriteBoolean(fPrint);
}

void TKZVBackSurf::ReadData(int32_t /*aVersion*/, TBinaryReader& aReader) {
    fFileImage = aReader.ReadString();
    fColor = aReader.ReadUInt32();
    fToColor = aReader.ReadUInt32();
    fStyle = KZVReadOrdinal(aReader.ReadInt32(), TKZVBackStyle::biQuarter);
    fPrint = aReader.ReadBoolean();
}

void TKZVBackSurf::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("BackSurface");
    KZVPutAlphaColor(aWriter, "Color", fColor);
    KZVPutAlphaColor(aWriter, "ToColor", fToColor);
    aWriter.Put("Print", fPrint);
    aWriter.Put("FileNameImg", fFileImage);
    aWriter.Put("Style", static_cast<int>(fStyle));
}

void TKZVBackSurf::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    // The colours go through their setters, so observers hear of a change; the other values are
    // stored directly.
    SetColor(TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "Color")));
    SetToColor(TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "ToColor")));
    fPrint = KZVJson::Bool(aObject, "Print");
    // Kept like the binary reader does, even when the file is absent here.
    fFileImage = KZVJson::Str(aObject, "FileNameImg");
    fStyle = KZVJsonOrdinal(aObject, "Style", TKZVBackStyle::biQuarter);
}
