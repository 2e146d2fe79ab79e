#include "core/kzv_units.h"
#include "items/kzv_base_symbol.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"

#include <nlohmann/json.hpp>

// The angle and the scale are kept inside the setters' ranges. The symbol of the GUID is linked at once
// when the label has it (an undone deletion, a paste), and again by the label
// once a whole file is read.

void TKZVBaseSymbol::WriteData(TBinaryWriter& bW) const {
    TKZVBaseItem::WriteData(bW);
    bW.WriteString(fGuid);
    bW.WriteSingle(fAngleRad);
    bW.WriteSingle(fScale);
}

void TKZVBaseSymbol::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZVBaseItem::ReadData(aVersion, bR, aReadType);
    fGuid = bR.ReadString();
    fAngleRad = AngleRadIn(bR.ReadSingle());
    fScale = ScaleIn(bR.ReadSingle());
}

void TKZVBaseSymbol::WriteJson(TJsonWriter& aWriter) const {
    TKZVBaseItem::WriteJson(aWriter);
    aWriter.Put("Guid", fGuid);
    aWriter.PutSingle("Angle", Angle());
    aWriter.PutSingle("Scale", fScale);
}

void TKZVBaseSymbol::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZVBaseItem::ReadJson(aVersion, aJson);
    fGuid = KZVJson::Str(aJson, "Guid");
    fAngleRad = AngleRadIn(static_cast<float>(KZVJson::Single(aJson, "Angle") * KZVRadPerDeg));
    fScale = ScaleIn(KZVJson::Single(aJson, "Scale"));
}

void TKZVBaseSymbol::ReadDone() { fSymbol = KZVab().SymbolOfGuid(fGuid); }
