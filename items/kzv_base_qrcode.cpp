/*
 * Keeps a QR code's text and data mode and turns them into the modules that are drawn. Everything
 * passes through Encode, which rebuilds fModules from fCode and fEncoding and then resizes the
 * item. Construction, a new mode and the end of a read call it directly, while a new text is only
 * stored and announced.
 */
#include "items/kzv_base_qrcode.h"

#include "barcodes/kzv_barcode.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "platform/binary_stream.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"

#include <nlohmann/json.hpp>

using KZVQRCode::TQRCodeEncoding;

TKZVBaseQRCode::TKZVBaseQRCode(TKZVItemHost& aOwner, bool aPreview)
    : TKZVModuleCode(aOwner, TKZVItemType::itQRCode, aPreview) {
    SetDefaults();
}

TKZVBaseQRCode::TKZVBaseQRCode(TKZVItemHost& aOwner, TKZVLayer& aLayer, bool aPreview)
    : TKZVModuleCode(aOwner, TKZVItemType::itQRCode, aLayer, aPreview) {
    SetDefaults();
}

void TKZVBaseQRCode::SetDefaults() {
    // The paddings are set before Encode, because it ends by resizing the item and they are part
    // of its size.
    fPaddingX = 2000;
    fPaddingY = 2000;
    Encode();
}

void TKZVBaseQRCode::SetCode(const QString& aValue) {
    Change(fCode, TBarcode::RemoveAccented(aValue), 0, TKZVNotify::ntChanged);
}

void TKZVBaseQRCode::StoreData(const QString& aValue) { fCode = TBarcode::RemoveAccented(aValue); }

void TKZVBaseQRCode::SetEncoding(TQRCodeEncoding aValue) {
    // The modules depend on the mode, so the change carries its own encoding step.
    Change(fEncoding, aValue, 0, TKZVNotify::ntNone, [this] { Encode(); });
}

void TKZVBaseQRCode::Encode() {
    // The modules must be ready before Resize, which works out the size from them.
    KZVEncodeQR(fCode, fEncoding, fModules);
    Resize();
}

void TKZVBaseQRCode::ReadDone() {
    TKZVModuleCode::ReadDone();
    // Encoding waits until here because it needs both the text and the mode, and ReadData gets the
    // text last.
    Encode();
}

void TKZVBaseQRCode::AddCodeRows(TJson& jA) { TJSONUtils::AddPropQRCode(jA, fCode, BarWidth(), BarHeight(), fFactor); }

void TKZVBaseQRCode::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // The mode takes 16 bits here, not the 32 used for line types, and ReadData must match.
    bW.WriteInt16(static_cast<int16_t>(fEncoding));
    WriteModules(bW);
    WriteBindingTail(bW, fCode);
}

void TKZVBaseQRCode::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fEncoding = KZVReadOrdinal(bR.ReadInt16(), TQRCodeEncoding::UTF8BOM);
    ReadModules(bR);
    fCode = ReadBindingTail(bR);
}

void TKZVBaseQRCode::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("Encoding", static_cast<int>(fEncoding));
    WriteJsonModules(aWriter);
    WriteJsonTail(aWriter, fCode);
}

void TKZVBaseQRCode::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fEncoding = KZVJsonOrdinal(aJson, "Encoding", TQRCodeEncoding::UTF8BOM);
    ReadJsonModules(aJson);
    fCode = KZVJson::Str(aJson, "Code");
    ReadBindingJson(aJson);
}
