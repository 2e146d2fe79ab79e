#include "items/kzv_base_title.h"

#include "core/kzv_base_json.h"
#include "core/kzv_base_label.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_units.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_table.h"
#include "items/kzv_base_table_cell.h"
#include "items/kzv_item_font.h"
#include "platform/binary_stream.h"

#include <cmath>

TKZVBaseTitle::TKZVBaseTitle(TKZVBaseTable& aOwner) : fOwner(aOwner) {}

void TKZVBaseTitle::Changed() { fOwner.NotifyChanged(); }

void TKZVBaseTitle::SetInterline(float aValue) {
    if (aValue == fInterline) return;
    SetLayout(fInterline,
              std::isnan(aValue) ? KZVMinInterline : std::clamp(aValue, KZVMinInterline, KZVMaxCellInterline));
}

float TKZVBaseTitle::Height() const { return fOwner.KZVab().GetVal(fHeight, false); }
void TKZVBaseTitle::SetHeight(float aValue) { SetLayout(fHeight, fOwner.KZVab().SetVal(aValue, false)); }
void TKZVBaseTitle::SetFontHeight(float aValue) { SetLayout(fFontHeight, KZVMMToBase32(aValue)); }
float TKZVBaseTitle::Ascent() const { return fOwner.KZVab().GetVal(fAscent, false); }
float TKZVBaseTitle::Descent() const { return fOwner.KZVab().GetVal(fDescent, false); }

void TKZVBaseTitle::SetBaseSize(int32_t /*aWidth*/, int32_t aAscent, int32_t aDescent, double aRatio) {
    fAscent = aAscent;
    fDescent = aDescent;
    fRatio = aRatio;
}

void TKZVBaseTitle::WriteData(TBinaryWriter& bW) const {
    bW.WriteBoolean(fVisible);
    bW.WriteInt32(fHeight);
    bW.WriteInt32(fFontHeight);
    bW.WriteBoolean(fFillBack);
    bW.WriteUInt32(fBackColor);
    KZVWriteFontStyle(bW, fBold, fItalic, fUnderline, fStrikeout);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
    bW.WriteSingle(fInterline);
    bW.WriteString(fText);
}

void TKZVBaseTitle::ReadData(int32_t /*aVersion*/, TBinaryReader& bR) {
    fVisible = bR.ReadBoolean();
    fHeight = bR.ReadInt32();
    fFontHeight = bR.ReadInt32();
    fFillBack = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    KZVReadFontStyle(bR, fBold, fItalic, fUnderline, fStrikeout);
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    fInterline = bR.ReadSingleIn(KZVMinInterline, KZVMaxCellInterline);
    fText = bR.ReadString();
}

void TKZVBaseTitle::WriteJson(TJson& aObject) const {
    KZVJson::Put(aObject, "Visible", fVisible);
    KZVPutLength(aObject, "Height", fHeight, fOwner.KZVab().Units());
    KZVJson::Put(aObject, "Text", fText);
    KZVJson::Put(aObject, "HorzAlign", static_cast<int>(fHorzAlign));
    KZVJson::Put(aObject, "VertAlign", static_cast<int>(fVertAlign));
    KZVJson::PutSingle(aObject, "Interline", fInterline);
    KZVJson::Put(aObject, "FillBackground", fFillBack);
    aObject["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    TKZVFontJson{fFontName, fBold, fItalic, fUnderline, fStrikeout, FontHeight(), fFontColor}.Write(aObject);
}

void TKZVBaseTitle::ReadJson(int32_t /*aVersion*/, const TJson& aObject) {
    fVisible = KZVJson::Bool(aObject, "Visible");
    SetHeight(KZVJson::Single(aObject, "Height"));
    fText = KZVJson::Str(aObject, "Text");
    fHorzAlign = KZVJsonOrdinal(aObject, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aObject, "VertAlign", TKZVVertAlign::vaBottom);
    SetInterline(KZVJson::Single(aObject, "Interline"));
    fFillBack = KZVJson::Bool(aObject, "FillBackground");
    fBackColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aObject, "BackColor"));
    const TKZVFontJson font = TKZVFontJson::Read(aObject);
    font.StoreStyle(fFontName, fBold, fItalic, fUnderline, fStrikeout);
    SetFontHeight(font.Height);
    fFontColor = font.Color;
}
