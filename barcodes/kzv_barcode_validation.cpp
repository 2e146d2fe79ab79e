#include "barcodes/kzv_barcode.h"
#include "barcodes/kzv_barcode_engine.h"
#include "barcodes/kzv_barcode_symbols.h"

namespace BarcodeEngine {

namespace {

using enum TKZVBarType;
using enum TBarCharClass;

bool DigitsOfLength(const QByteArray& code, qsizetype length, bool checkSum, const TBarCharTable& table) {
    return AllIn(code, {ccDigit}, table) && (code.size() == length || (checkSum && code.size() <= length));
}

// UPC-E has the number systems 0 and 1 only; a text padded with zeros has number system 0.
bool UpcE(const QByteArray& code, bool checkSum, const TBarCharTable& table) {
    if (!DigitsOfLength(code, 8, checkSum, table)) return false;
    const bool hasNumberSystem = code.size() == 8 || code.size() == 7;
    return !hasNumberSystem || code[0] == '0' || code[0] == '1';
}

// GS1-128 in set C: digit pairs only, so every field run between separators of the prepared
// text has an even length.
bool Gs1SetC(const QByteArray& code, bool checkSum, bool ignoreParentheses, const TBarCharTable& table) {
    QByteArray digitCtrl;
    TKZV128AutoType auto128 = TKZV128AutoType::at128None;
    const QByteArray prepared = Prepare(code, btEAN128C, checkSum, ignoreParentheses, digitCtrl, auto128, table);
    qsizetype run = 0;
    for (char c : prepared) {
        if (c != Gs1Separator) {
            ++run;
        } else if (run % 2 != 0) {
            return false;
        } else {
            run = 0;
        }
    }
    return run % 2 == 0;
}

}  // namespace

bool IsValid(const QByteArray& code, TKZVBarType codeType, bool checkSum, bool ignoreParentheses,
             const TBarCharTable& table) {
    switch (codeType) {
        case btEAN13: return DigitsOfLength(code, 13, checkSum, table);
        case btEAN8: return DigitsOfLength(code, 8, checkSum, table);
        case btUPCE0: return UpcE(code, checkSum, table);
        case btUPCA: return DigitsOfLength(code, 12, checkSum, table);
        case btCODE39: return AllIn(code, {ccCode39}, table);
        case btCODE39EX:
        case btCODE93EX: return true;
        case btCODE93: return AllIn(code, {ccCode93}, table);
        case btCODABAR: return AllIn(code, {ccCodabar}, table);
        case btEAN128A:
        case btCODE128A: return AllIn(code, {ccC128Upper, ccC128Punct}, table);
        case btEAN128B:
        case btCODE128B:
        case btEAN128AUTO: return AllIn(code, C128BClass, table);
        case btEAN128C:
        case btCODE128C: {
            const bool digits = AllIn(
                code, ignoreParentheses ? TBarCharClasses{ccDigit, ccParenthesis} : TBarCharClasses{ccDigit}, table);
            return digits && (codeType == btCODE128C || Gs1SetC(code, checkSum, ignoreParentheses, table));
        }
        case btCODE128AUTO: return AllIn(code, C128BClass | C128HighClass, table);
        case btINTER_25:
        case btINDUS_25:
        case btMATRIX_25:
        case btMSI:
        case btPOSTNET: return AllIn(code, {ccDigit}, table);
        case btCODE11: return AllIn(code, {ccCode11}, table);
    }
    return false;
}

}  // namespace BarcodeEngine

using BarcodeEngine::AllIn;
using enum TBarCharClass;

bool TBarcode::IsValidCode(const QByteArray& code, TKZVBarType codeType, bool checkSum, bool ignoreParentheses) {
    return BarcodeEngine::IsValid(code, codeType, checkSum, ignoreParentheses, KZVBarCharTable);
}

bool TBarcode::OnlyNumber(const QByteArray& code) { return AllIn(code, {ccDigit}, KZVBarCharTable); }

bool TBarcode::OnlyNumberParentheses(const QByteArray& code) {
    return AllIn(code, {ccDigit, ccParenthesis}, KZVBarCharTable);
}

bool TBarcode::OnlyCode39(const QByteArray& code) { return AllIn(code, {ccCode39}, KZVBarCharTable); }

bool TBarcode::OnlyCode93(const QByteArray& code) { return AllIn(code, {ccCode93}, KZVBarCharTable); }

bool TBarcode::OnlyCode11(const QByteArray& code) { return AllIn(code, {ccCode11}, KZVBarCharTable); }

bool TBarcode::OnlyCodabar(const QByteArray& code) { return AllIn(code, {ccCodabar}, KZVBarCharTable); }

bool TBarcode::ValidCode128Auto(const QByteArray& code) {
    return AllIn(code, C128BClass | C128HighClass, KZVBarCharTable);
}

QByteArray TBarcode::PrepareBarcode(const QByteArray& orgCode, TKZVBarType codeType, bool checkSum,
                                    bool ignoreParentheses, bool /*isPolyText*/, QByteArray& digitCtrl,
                                    TKZV128AutoType& auto128) {
    return BarcodeEngine::Prepare(orgCode, codeType, checkSum, ignoreParentheses, digitCtrl, auto128, KZVBarCharTable);
}

QString TBarcode::RemoveAccented(const QString& code) {
    static constexpr char16_t accented[] = u"áéíóúÁÉÍÓÚ";
    static constexpr char16_t plain[] = u"aeiouAEIOU";
    QString result = code;
    for (QChar& c : result)
        for (size_t k = 0; k + 1 < std::size(accented); ++k)
            if (c == QChar(accented[k])) c = QChar(plain[k]);
    return result;
}
