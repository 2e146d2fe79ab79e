#pragma once

#include "barcodes/kzv_barcode_charclass.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <string_view>

// Pattern builders of each symbology family; each appends pattern characters to out.
namespace BarcodeEngine {

inline void Append(QByteArray& out, std::string_view chars) {
    out.append(chars.data(), static_cast<qsizetype>(chars.size()));
}

void AppendEan13(QByteArray& out, const QByteArray& text, bool showNumbers);
void AppendEan8(QByteArray& out, const QByteArray& text, bool showNumbers);
void AppendUpcA(QByteArray& out, const QByteArray& text, bool showNumbers);
void AppendUpcE(QByteArray& out, const QByteArray& text, bool showNumbers);
// The 11 UPC-A digits (without check) that seven UPC-E digits stand for.
QByteArray UpcEToUpcA(const QByteArray& upcE);

// text holds Code 39 characters only.
void AppendCode39(QByteArray& out, const QByteArray& text);
// Full ASCII: the Code 39 (or Code 93) characters standing for text; codes 128 to 255 are dropped.
QByteArray ExpandCode39(const QByteArray& text);
QByteArray ExpandCode93(const QByteArray& text);
// The modulo 43 check character of a text of Code 39 characters.
char Code39Check(const QByteArray& text);
void AppendCode93(QByteArray& out, const QByteArray& text);
void AppendCodabar(QByteArray& out, const QByteArray& text);

void AppendCode128(QByteArray& out, const QByteArray& text, TKZVBarType codeType);
void AppendCode128Auto(QByteArray& out, const QByteArray& text, TKZVBarType codeType, TKZV128AutoType auto128,
                       const TBarCharTable& table);
TKZV128AutoType ChooseCode128Auto(const QByteArray& text, TKZVBarType codeType, const TBarCharTable& table);

void AppendInterleaved25(QByteArray& out, const QByteArray& text);
void AppendIndustrial25(QByteArray& out, const QByteArray& text);
void AppendMatrix25(QByteArray& out, const QByteArray& text);
void AppendCode11(QByteArray& out, const QByteArray& text);
void AppendMsi(QByteArray& out, const QByteArray& text);
void AppendPostnet(QByteArray& out, const QByteArray& text);

// Rewrites a string of module widths "1" to "4", bar first, as pattern characters.
void WidthsToPattern(QByteArray& widths, qsizetype from);

}  // namespace BarcodeEngine
