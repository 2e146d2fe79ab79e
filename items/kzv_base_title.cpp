/*
 * Implements the title band's unit conversions, its limited setters and its records. Lengths are
 * held in micrometres; the table supplies the converter for the display unit, while the millimetre
 * setters do not depend on that unit. Setters that affect layout end in SetLayout, which reaches
 * the table through Changed. The binary read stores silently, but the JSON read uses SetLayout for
 * some fields and so can notify while it runs.
 */
#include "items/kzv_base_title.h"

#include "core/kzv_base_json.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_table_cell.h"
#include "items/kzv_item_font.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <cmath>
#include <nlohmann/json.hpp>

TKZVBaseTitle::TKZVBaseTitle(TKZVBaseTable& aOwner) : fOwner(aOwner) {}

void TKZVBaseTitle::Changed() { fOwner.NotifyChanged(); }

// NaN is replaced by the minimum before std::clamp, which would let it through; a stored NaN never
// equals itself, so SetLayout would then see a change on each call. A value of 5 becomes 3, and if
// 3 is already stored SetLayout does not notify.
void TKZVBaseTitle::SetInterline(float aValue) {
    if (aValue == fInterline) return;
    SetLayout(fInterline,
              std::isnan(aValue) ? KZVMinInterline : std::clamp(aValue, KZVMinInterline, KZVMaxCellInterline));
}

float TKZVBaseTitle::Height() const { return fOwner.KZVab().GetVal(fHeight, false); }
void TKZVBaseTitle::SetHeight(float aValue) { SetLayout(fHeight, fOwner.KZVab().SetVal(aValue, false)); }
void TKZVBaseTitle::SetHeightMM(float aValue) { SetLayout(fHeight, KZVMMToBase32(aValue)); }
void TKZVBaseTitle::SetFontHeight(float aValue) { SetLayout(fFont.Height, KZVMMToBase32(aValue)); }
float TKZVBaseTitle::Ascent() const { return fOwner.KZVab().GetVal(fAscent, false); }
float TKZVBaseTitle::Descent() const { return fOwner.KZVab().GetVal(fDescent, false); }

// Takes the measurement without calling Changed, so measuring does not itself report a layout
// change. The width is accepted but not kept.
void TKZVBaseTitle::SetBaseSize(int32_t /*aWidth*/, int32_t aAscent, int32_t aDescent, double aRatio) {
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

// Lengths are written in micrometres, so this record does not depend on the table's unit. ReadData
// must take the fields in exactly this order.
void TKZVBaseTitle::WriteData(TBinaryWriter& bW) const {
    bW.WriteBoolean(fVisible);
    bW.WriteInt32(fHeight);
    bW.WriteInt32(fFont.Height);
    bW.WriteBoolean(fFillBack);
    bW.WriteUInt32(fBackColor);
    fFont.WriteRun(bW, false);
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
    bW.WriteSingle(fInterline);
    bW.WriteString(fText);
}

// Does not call Changed, so whoever reads the record must bring the layout up to date afterwards.
void TKZVBaseTitle::ReadData(int32_t /*aVersion*/, TBinaryReader& bR) {
    fVisible = bR.ReadBoolean();
    fHeight = bR.ReadInt32();
    fFont.Height = bR.ReadInt32();
    fFillBack = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    fFont.ReadRun(bR, false);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    fInterline = bR.ReadSingleIn(KZVMinInterline, KZVMaxCellInterline);
    fText = bR.ReadString();
}

void TKZVBaseTitle::WriteJson(TJsonWriter& aWriter) const {
    aWriter.Put("Visible", fVisible);
    KZVPutLength(aWriter, "Height", fHeight, fOwner.KZVab().Units());
    aWriter.Put("Text", fText);
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    aWriter.PutSingle("Interline", fInterline);
    aWriter.Put("FillBackground", fFillBack);
    KZVPutAlphaColor(aWriter, "BackColor", fBackColor);
    fFont.WriteJson(aWriter);
}

// Height, interline and font height go through SetLayout, so Changed runs up to three times here;
// the other fields are stored without notice.
void TKZVBaseTitle::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    fVisible = KZVJson::Bool(aObject, "Visible");
    // The number is in the table's unit, as WriteJson put it, so the table must have its units set
    // before the title is read.
    SetLayout(fHeight, KZVJsonLength(aObject, "Height", fOwner.KZVab().Units()));
    fText = KZVJson::Str(aObject, "Text");
    fHorzAlign = KZVJsonOrdinal(aObject, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aObject, "VertAlign", TKZVVertAlign::vaBottom);
    SetInterline(KZVJson::Single(aObject, "Interline"));
    fFillBack = KZVJson::Bool(aObject, "FillBackground");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "BackColor"));
    SetLayout(fFont.Height, fFont.ReadJson(aObject, fFont.Color));
}
