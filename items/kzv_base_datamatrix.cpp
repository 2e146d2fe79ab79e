/*
 * Keeps the content of a Data Matrix item as bytes and turns it into the grid of modules that is
 * drawn. Encode does that work and ends by resizing the item; it runs at construction and again in
 * ReadDone, so loading a record is complete only after ReadDone. StoreData merely replaces the
 * bytes, and the symbol stays as it was until the next Encode.
 */
#include "items/kzv_base_datamatrix.h"

#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/codepage.h"
#include "platform/exceptions.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>
#include <vector>

TKZVBaseDataMatrix::TKZVBaseDataMatrix(TKZVItemHost& aOwner, bool aPreview)
    : TKZVModuleCode(aOwner, TKZVItemType::itDataMatrix, aPreview) {
    SetDefaults();
}

TKZVBaseDataMatrix::TKZVBaseDataMatrix(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVModuleCode(aOwner, TKZVItemType::itDataMatrix, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBaseDataMatrix::SetDefaults() {
    // Set before Encode, whose closing Resize would otherwise run with the earlier padding.
    fPaddingX = 2000;
    fPaddingY = 2000;
    Encode();
}

void TKZVBaseDataMatrix::SetCode(const QByteArray& aValue) { Change(fCode, aValue, 0, TKZVNotify::ntChanged); }

void TKZVBaseDataMatrix::StoreData(const QString& aValue) { fCode = StringToAnsi(aValue); }

void TKZVBaseDataMatrix::Encode() {
    const std::vector<uint8_t> bytes(fCode.begin(), fCode.end());
    int16_t rows = 0, cols = 0;
    std::vector<uint8_t> matrix;
    try {
        KZVDataMatrixEncode(bytes, TECC200Size::ecc200_Autosize, TECC200Shape::ecc200_Square, rows, cols, matrix);
        // Reached only if the encoder did not throw, so a half-filled matrix never gets into
        // fModules.
        fModules = {rows, cols, std::move(matrix)};
    } catch (const Exception&) {
        // Data that no square symbol holds: no symbol rather than an error out of every reader.
        fModules.Clear();
    }
    // Outside the try block, so the size is also updated when the symbol was cleared.
    Resize();
}

void TKZVBaseDataMatrix::ReadDone() {
    // Encoding last lets the symbol built from fCode replace the modules loaded from the record.
    TKZVModuleCode::ReadDone();
    Encode();
}

void TKZVBaseDataMatrix::AddCodeRows(TJson& jA) {
    TJSONUtils::AddPropDataMatrix(jA, AnsiToString(fCode), BarWidth(), BarHeight(), fFactor);
}

void TKZVBaseDataMatrix::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    bW.WriteInt32(static_cast<int32_t>(fDMSize));
    bW.WriteByte(static_cast<uint8_t>(fDMShape));
    WriteModules(bW);
    WriteBindingTail(bW, AnsiToString(fCode));
}

void TKZVBaseDataMatrix::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fDMSize = KZVReadOrdinal(bR.ReadInt32(), TECC200Size::ecc200_16x48);
    fDMShape = KZVReadOrdinal(bR.ReadByte(), TECC200Shape::ecc200_Rectangle);
    // The modules have to be read even though ReadDone rebuilds them, because the binding tail
    // with the code comes after them in the stream.
    ReadModules(bR);
    fCode = StringToAnsi(ReadBindingTail(bR));
}

void TKZVBaseDataMatrix::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("DMSize", static_cast<int>(fDMSize));
    aWriter.Put("DMShape", static_cast<int>(fDMShape));
    WriteJsonModules(aWriter);
    WriteJsonTail(aWriter, AnsiToString(fCode));
}

void TKZVBaseDataMatrix::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fDMSize = KZVJsonOrdinal(aJson, "DMSize", TECC200Size::ecc200_16x48);
    fDMShape = KZVJsonOrdinal(aJson, "DMShape", TECC200Shape::ecc200_Rectangle);
    ReadJsonModules(aJson);
    fCode = StringToAnsi(KZVJson::Str(aJson, "Code"));
    ReadBindingJson(aJson);
}
