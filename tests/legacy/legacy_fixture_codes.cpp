/*
 * Appends the records of bar codes, rich texts and 2D codes to a fixture writer. Each function
 * writes a type code, the common record and then the fields of its own kind; elements with a
 * single data source put a data record in between. Version differences come partly from the writer
 * and partly from checks here. None of them touches the element count, which the caller must have
 * written before.
 */
#include "tests/legacy/legacy_fixture_codes.h"

namespace fixture {

namespace {

void SizesRecord(Writer& aW, const Sizes& s) {
    // Written unscaled in every version: a width of 30 stays 30 in version 19, where BarCode
    // writes its own width as 3.
    aW.I32(s.BarWidth).I32(s.BHeight).I32(s.LeftMargin).I32(s.TopMargin).I32(s.Ratio);
}

void PartRecord(Writer& aW, const PolyPart& p) {
    aW.I32(p.Color).U8(p.Bold).U8(p.Italic).U8(p.Underline).U8(p.AddPar).U8(p.Transparent).U8(p.Database);
    aW.Length(p.FontHeight).I32(p.FontColor);
    // Before version 19 the text is one byte a character with no 7-bit byte count, and characters
    // outside Latin-1 are lost.
    if (aW.Version() >= 19)
        aW.Wide(p.Text);
    else
        aW.Ansi(p.Text.toLatin1());
    aW.Ansi(p.FontName).Ansi(p.FieldName).Ansi(p.Format).Ansi(p.IA);
}

}  // namespace

void BarCode(Writer& aW, const Common& aCommon, const Data& aData, const Bar& b) {
    aW.U8(3).CommonRecord(aCommon).DataRecord(aData);
    aW.Ansi(b.Code).U8(b.CodeType).Length(b.BarWidth);
    // Version 17 has no height here, so aBar.BHeight is then ignored; PolyText writes its height
    // in every version.
    if (aW.Version() >= 18) aW.Length(b.BHeight);
    aW.Length(b.Distance).Length(b.FontHeight).U8(b.ShowNumber).Length(b.LeftMargin).Length(b.TopMargin);
    if (aW.Version() >= 20) aW.U8(b.Checksum).I32(b.Factor).U8(b.CheckType);
}

void PolyText(Writer& aW, const Common& aCommon, const Poly& p) {
    aW.U8(11).CommonRecord(aCommon);
    aW.U8(p.TextAlign).U8(p.IsBarcode).U8(p.CodeType).Length(p.BarWidth).Length(p.BHeight).Length(p.Distance);
    aW.U8(p.ShowNumber).Length(p.LeftMargin).Length(p.TopMargin);
    if (aW.Version() >= 20) aW.U8(p.Checksum).I32(p.Factor).U8(p.CheckType);
    // The count comes from the vector, so it always agrees with the parts that follow.
    aW.I32(int32_t(p.Parts.size()));
    for (const PolyPart& part : p.Parts) PartRecord(aW, part);
}

void Pdf417(Writer& aW, const Common& aCommon, const Data& aData, const QByteArray& aCode, uint8_t aLevel,
            const Sizes& aSizes, int16_t aCols, int16_t aRows, bool aTruncated) {
    aW.U8(13).CommonRecord(aCommon).DataRecord(aData).Ansi(aCode).U8(aLevel);
    SizesRecord(aW, aSizes);
    aW.I16(aCols).I16(aRows).U8(aTruncated);
}

void DataMatrix(Writer& aW, const Common& aCommon, const Data& aData, const QByteArray& aCode, uint8_t aSize,
                uint8_t aShape, const Sizes& aSizes) {
    aW.U8(15).CommonRecord(aCommon).DataRecord(aData).Ansi(aCode).U8(aSize).U8(aShape);
    SizesRecord(aW, aSizes);
}

void QRCode(Writer& aW, const Common& aCommon, const Data& aData, const QString& aCode, uint8_t aEncoding,
            const Sizes& aSizes) {
    // The code is a wide text, while the PDF417 and DataMatrix records hold 8-bit ones.
    aW.U8(19).CommonRecord(aCommon).DataRecord(aData).Wide(aCode).U8(aEncoding);
    SizesRecord(aW, aSizes);
}

void QRCodePoly(Writer& aW, const Common& aCommon, const QString& aCode, uint8_t aEncoding, const Sizes& aSizes,
                const std::vector<QrPart>& aParts) {
    // No data record here: each part names its own field instead.
    aW.U8(20).CommonRecord(aCommon).Wide(aCode).U8(aEncoding);
    SizesRecord(aW, aSizes);
    aW.I32(int32_t(aParts.size()));
    for (const QrPart& p : aParts)
        aW.U8(p.AddPar).U8(p.Database).Wide(p.Text).Ansi(p.FieldName).Ansi(p.Format).Ansi(p.IA);
}

}  // namespace fixture
