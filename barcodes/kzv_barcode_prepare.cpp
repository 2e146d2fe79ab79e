#include "barcodes/kzv_barcode.h"
#include "barcodes/kzv_barcode_digits.h"
#include "barcodes/kzv_barcode_engine.h"
#include "barcodes/kzv_barcode_symbols.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace BarcodeEngine {

namespace {

using enum TKZVBarType;

constexpr TBarCharClasses DigitClass{TBarCharClass::ccDigit};

QByteArray WithoutParentheses(const QByteArray& text) {
    QByteArray stripped = text;
    stripped.removeIf([](char c) { return c == '(' || c == ')'; });
    return stripped;
}

// Application identifiers whose fields have a predefined length, by their first two digits
// (GS1 General Specifications): no FNC1 follows them.
constexpr std::array<std::string_view, 22> Gs1PredefinedLength{"00", "01", "02", "03", "04", "11", "12", "13",
                                                               "14", "15", "16", "17", "18", "19", "20", "31",
                                                               "32", "33", "34", "35", "36", "41"};

bool HasPredefinedLength(const QByteArray& ai) {
    return std::find(Gs1PredefinedLength.begin(), Gs1PredefinedLength.end(),
                     std::string_view(ai.constData(), std::min<qsizetype>(ai.size(), 2))) != Gs1PredefinedLength.end();
}

// "(AI)field(AI)field" without the parentheses, with the separator after each field of
// variable length that another follows. A text not made of such element strings only loses
// its parentheses.
QByteArray Gs1ElementStrings(const QByteArray& text) {
    QByteArray result;
    result.reserve(text.size());
    qsizetype open = 0;
    while (open < text.size()) {
        const qsizetype close = text.indexOf(')', open);
        if (text[open] != '(' || close < 0) return WithoutParentheses(text);
        const QByteArray ai = text.mid(open + 1, close - open - 1);
        qsizetype next = text.indexOf('(', close);
        if (next < 0) next = text.size();
        result += ai;
        result += text.mid(close + 1, next - close - 1);
        if (next < text.size() && !HasPredefinedLength(ai)) result += Gs1Separator;
        open = next;
    }
    return result;
}

QByteArray TakeCheck(const TDigitControl& check, QByteArray& digitCtrl) {
    digitCtrl = check.DC;
    return check.Code;
}

// EAN and UPC: the first length - 1 digits (padded with leading zeros) and a check digit.
QByteArray Gtin(const QByteArray& s, qsizetype length, bool checkSum, QByteArray& digitCtrl) {
    if (!checkSum) {
        digitCtrl.clear();
        return s;
    }
    if (s.size() > length) return TakeCheck(TBarcode::CheckSumMod(s, TKZVCheckType::ctMod10), digitCtrl);
    // The first length - 1 characters, or all padded with leading zeros, then the check digit:
    // built in place, since items prepare their text on every change.
    const qsizetype given = s.size() == length ? length - 1 : s.size();
    QByteArray result(length, '0');
    std::copy_n(s.constData(), given, result.data() + (length - 1 - given));
    const char check = Mod10CheckDigit(result, length - 1);
    result[length - 1] = check;
    digitCtrl = OneChar(check);
    return result;
}

// UPC-E: the check digit is that of the UPC-A number the seven digits stand for.
QByteArray UpcE(const QByteArray& s, bool checkSum, QByteArray& digitCtrl) {
    if (!checkSum) {
        digitCtrl.clear();
        return s;
    }
    const QByteArray base = s.size() == 8 ? s.left(7) : s.rightJustified(7, '0');
    const QByteArray check = TBarcode::CheckSumMod(UpcEToUpcA(base), TKZVCheckType::ctMod10).DC;
    digitCtrl = check;
    return base + check;
}

QByteArray CheckOrClear(const QByteArray& s, bool checkSum, TKZVCheckType checkType, QByteArray& digitCtrl) {
    if (checkSum) return TakeCheck(TBarcode::CheckSumMod(s, checkType), digitCtrl);
    digitCtrl.clear();
    return s;
}

QByteArray Code128Fixed(const QByteArray& org, TKZVBarType codeType, bool checkSum, bool ignoreParentheses,
                        QByteArray& digitCtrl, const TBarCharTable& table) {
    const bool gs1 = codeType == btEAN128A || codeType == btEAN128B || codeType == btEAN128C;
    // Set C encodes digit pairs only, so ignored parentheses must go before the pairing.
    QByteArray s = org;
    if (ignoreParentheses && gs1) s = Gs1ElementStrings(org);
    if (ignoreParentheses && codeType == btCODE128C) s = WithoutParentheses(org);
    // A leading zero would change the GS1 data, so GS1-128 in set C takes its digits as they
    // are (a field of odd length there is refused as invalid); only an empty text, which has
    // no data to change, still pairs its check digit with a zero.
    const bool pad = codeType != btEAN128C || s.isEmpty();
    if (checkSum && AllIn(s, DigitClass, table))
        return TakeCheck(TBarcode::CheckSumMod(pad && s.size() % 2 == 0 ? '0' + s : s, TKZVCheckType::ctMod10),
                         digitCtrl);
    if (codeType != btEAN128C && codeType != btCODE128C) return s;
    digitCtrl.clear();
    return pad && s.size() % 2 != 0 ? '0' + s : s;
}

}  // namespace

bool AllIn(const QByteArray& text, TBarCharClasses classes, const TBarCharTable& table) {
    for (char c : text)
        if ((table[static_cast<uint8_t>(c)] & classes).Empty()) return false;
    return true;
}

QByteArray Prepare(const QByteArray& orgCode, TKZVBarType codeType, bool checkSum, bool ignoreParentheses,
                   QByteArray& digitCtrl, TKZV128AutoType& auto128, const TBarCharTable& table) {
    auto128 = TKZV128AutoType::at128None;
    switch (codeType) {
        case btEAN13: return Gtin(orgCode, 13, checkSum, digitCtrl);
        case btEAN8: return Gtin(orgCode, 8, checkSum, digitCtrl);
        case btUPCA: return Gtin(orgCode, 12, true, digitCtrl);
        case btUPCE0: return UpcE(orgCode, checkSum, digitCtrl);
        case btCODE39:
        case btCODE39EX: {
            if (!checkSum) return orgCode;
            // Full ASCII: the check covers the Code 39 characters that the data expand to.
            digitCtrl = OneChar(Code39Check(codeType == btCODE39 ? orgCode : ExpandCode39(orgCode)));
            return orgCode + digitCtrl;
        }
        case btCODE93:
        case btCODE93EX:
        case btCODABAR:
        case btPOSTNET: return CheckOrClear(orgCode, false, TKZVCheckType::ctNone, digitCtrl);
        case btEAN128A:
        case btEAN128B:
        case btEAN128C:
        case btCODE128A:
        case btCODE128B:
        case btCODE128C: return Code128Fixed(orgCode, codeType, checkSum, ignoreParentheses, digitCtrl, table);
        case btEAN128AUTO:
        case btCODE128AUTO: {
            QByteArray text = orgCode;
            if (ignoreParentheses)
                text = codeType == btEAN128AUTO ? Gs1ElementStrings(orgCode) : WithoutParentheses(orgCode);
            auto128 = ChooseCode128Auto(text, codeType, table);
            return text;
        }
        case btINTER_25: {
            const QByteArray text = CheckOrClear(orgCode, checkSum, TKZVCheckType::ctMod10Right, digitCtrl);
            return text.size() % 2 != 0 ? '0' + text : text;
        }
        case btINDUS_25:
        case btMATRIX_25: return CheckOrClear(orgCode, checkSum, TKZVCheckType::ctMod10Right, digitCtrl);
        case btCODE11: return CheckOrClear(orgCode, checkSum, TKZVCheckType::ctMod11, digitCtrl);
        case btMSI: return CheckOrClear(orgCode, checkSum, TKZVCheckType::ctMSI10, digitCtrl);
    }
    return orgCode;
}

}  // namespace BarcodeEngine
