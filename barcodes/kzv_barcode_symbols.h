#pragma once

#include "barcodes/kzv_barcode_charclass.h"
#include "barcodes/kzv_barcode_pattern_writer.h"
#include "core/kzv_types.h"

#include <QByteArray>

// Pattern builders of each symbology family; each appends pattern characters to out.
namespace BarcodeEngine {

void AppendEan13(TPatternWriter& out, const QByteArray& text, bool showNumbers);
void AppendEan8(TPatternWriter& out, const QByteArray& text, bool showNumbers);
void AppendUpcA(TPatternWriter& out, const QByteArray& text, bool showNumbers);
void AppendUpcE(TPatternWriter& out, const QByteArray& text, bool showNumbers);
// The 11 UPC-A digits (without check) that seven UPC-E digits stand for.
QByteArray UpcEToUpcA(const QByteArray& upcE);

// text holds Code 39 characters only.
void AppendCode39(TPatternWriter& out, const QByteArray& text);
// Full ASCII: the Code 39 (or Code 93) characters standing for text; codes 128 to 255 are dropped.
QByteArray ExpandCode39(const QByteArray& text);
QByteArray ExpandCode93(const QByteArray& text);
// The modulo 43 check character of a text of Code 39 characters.
char Code39Check(const QByteArray& text);
void AppendCode93(TPatternWriter& out, const QByteArray& text);
void AppendCodabar(TPatternWriter& out, const QByteArray& text);

// In a prepared GS1-128 text, GS stands for FNC1 after a variable-length field, as readers
// transmit it; the Code 128 builders of the GS1 types encode it as FNC1 in every set.
inline constexpr char Gs1Separator = '\x1D';

void AppendCode128(TPatternWriter& out, const QByteArray& text, TKZVBarType codeType);
void AppendCode128Auto(TPatternWriter& out, const QByteArray& text, TKZVBarType codeType, TKZV128AutoType auto128,
                       const TBarCharTable& table);
TKZV128AutoType ChooseCode128Auto(const QByteArray& text, TKZVBarType codeType, const TBarCharTable& table);

void AppendInterleaved25(TPatternWriter& out, const QByteArray& text);
void AppendIndustrial25(TPatternWriter& out, const QByteArray& text);
void AppendMatrix25(TPatternWriter& out, const QByteArray& text);
void AppendCode11(TPatternWriter& out, const QByteArray& text);
void AppendMsi(TPatternWriter& out, const QByteArray& text);
void AppendPostnet(TPatternWriter& out, const QByteArray& text);

}  // namespace BarcodeEngine
