#include "barcodes/kzv_barcode_code128.h"
#include "barcodes/kzv_barcode_code128_tables.h"
#include "barcodes/kzv_barcode_engine.h"

namespace BarcodeEngine {

namespace {

using enum TKZV128AutoType;

class TAutoEncoder {
public:
    TAutoEncoder(TCode128Writer& writer, const QByteArray& text, const TBarCharTable& table)
        : fWriter(writer), fText(text), fTable(table) {}

    // Set B, switching to set C for digit runs that pay for the switch.
    void EncodeBC(bool startInC) {
        bool modeC = startInC;
        const qsizetype n = fText.size();
        for (qsizetype i = 0; i < n;) {
            if (!modeC) {
                if (IsDigit(i) && RunQualifies(i)) {
                    fWriter.Emit(Code128CodeC);
                    modeC = true;
                } else {
                    fWriter.EmitB(fText[i++]);
                }
            } else if (i + 1 < n && IsDigit(i) && IsDigit(i + 1)) {
                fWriter.EmitPair(fText[i], fText[i + 1]);
                i += 2;
            } else if (fText[i] == Gs1Separator) {
                fWriter.EmitB(fText[i++]);  // FNC1 in any set
            } else {
                fWriter.Emit(Code128CodeB);
                fWriter.EmitB(fText[i++]);
                modeC = false;
            }
        }
    }

    // Set B with runs of characters 160 to 255 reached through FNC4; a run of more than three
    // latches extended mode with a double FNC4, and a double FNC4 leaves it (ISO/IEC 15417).
    void EncodeBE() {
        bool high = false;
        bool latched = false;
        for (qsizetype i = 0; i < fText.size();) {
            qsizetype run = RunLength(i, high);
            if (run == 0) {
                high = !high;
                run = RunLength(i, high);
                if (!latched && high) {
                    latched = run > 3;
                    EmitFnc4(latched ? 2 : 1);
                } else if (latched && !high) {
                    EmitFnc4(2);
                    latched = false;
                }
            }
            for (qsizetype k = 0; k < run; ++k, ++i) {
                if (!high) {
                    fWriter.EmitB(fText[i]);
                    continue;
                }
                if (k > 0 && !latched) EmitFnc4(1);
                fWriter.EmitExtended(fText[i]);
            }
        }
    }

    void EmitFnc4(int count) {
        for (int k = 0; k < count; ++k) fWriter.Emit(Code128Fnc4);
    }

private:
    bool IsDigit(qsizetype i) const { return fTable[static_cast<uint8_t>(fText[i])].Contains(TBarCharClass::ccDigit); }
    bool IsHigh(qsizetype i) const {
        return fTable[static_cast<uint8_t>(fText[i])].Contains(TBarCharClass::ccC128High);
    }

    // Characters outside the high class go with set B (one absent from set B is encoded as a space).
    qsizetype RunLength(qsizetype i, bool high) const {
        qsizetype j = i;
        while (j < fText.size() && IsHigh(j) == high) ++j;
        return j - i;
    }

    // A digit run switches to set C when it reaches six digits, or when it ends at the last
    // character or at the end of the text with 2, 4 or 5 digits.
    bool RunQualifies(qsizetype i) const {
        const qsizetype n = fText.size();
        qsizetype j = i;
        while (j < n && IsDigit(j)) {
            if (j - i + 1 == 6) return true;
            ++j;
        }
        const qsizetype count = j - i;
        return j >= n - 1 && (count == 2 || count == 4 || count == 5);
    }

    TCode128Writer& fWriter;
    const QByteArray& fText;
    const TBarCharTable& fTable;
};

qsizetype LeadingDigits(const QByteArray& text, const TBarCharTable& table) {
    qsizetype n = 0;
    while (n < text.size() && table[static_cast<uint8_t>(text[n])].Contains(TBarCharClass::ccDigit)) ++n;
    return n;
}

}  // namespace

TKZV128AutoType ChooseCode128Auto(const QByteArray& text, TKZVBarType codeType, const TBarCharTable& table) {
    if (codeType == TKZVBarType::btEAN128AUTO && text.contains(Gs1Separator)) {
        // The fields between the separators choose; digits alone go by the mixed strategies,
        // which end a run of set C where a field has an odd number of digits.
        QByteArray fields = text;
        fields.removeIf([](char c) { return c == Gs1Separator; });
        if (AllIn(fields, {TBarCharClass::ccDigit}, table)) return LeadingDigits(text, table) >= 4 ? at128cb : at128bc;
        return ChooseCode128Auto(fields, codeType, table);
    }
    const qsizetype n = text.size();
    if (AllIn(text, {TBarCharClass::ccDigit}, table)) {
        if (n == 2 || n >= 4) return n % 2 == 0 ? at128c : at128nac;
        return at128a;
    }
    if (AllIn(text, {TBarCharClass::ccC128Upper, TBarCharClass::ccC128Punct}, table)) return at128a;
    if (AllIn(text, C128BClass, table)) return LeadingDigits(text, table) >= 4 ? at128cb : at128bc;
    if (codeType == TKZVBarType::btCODE128AUTO) {
        if (AllIn(text, C128HighClass, table)) return at128e;
        if (AllIn(text, C128BClass | C128HighClass, table)) return at128be;
    }
    return at128None;
}

void AppendCode128Auto(TPatternWriter& out, const QByteArray& text, TKZVBarType codeType, TKZV128AutoType auto128,
                       const TBarCharTable& table) {
    const bool gs1 = codeType == TKZVBarType::btEAN128AUTO;
    TCode128Writer writer(out);
    TAutoEncoder encoder(writer, text, table);
    switch (auto128) {
        case at128a:
            writer.Start(Code128StartA, gs1);
            for (char c : text) writer.EmitA(c);
            break;
        case at128b:
            writer.Start(Code128StartB, gs1);
            for (char c : text) writer.EmitB(c);
            break;
        case at128c:
        case at128nac:
            writer.Start(Code128StartC, gs1);
            for (qsizetype i = 0; i + 1 < text.size(); i += 2) writer.EmitPair(text[i], text[i + 1]);
            if (text.size() % 2 != 0) {
                writer.Emit(Code128CodeA);
                writer.EmitA(text.back());
            }
            break;
        case at128bc:
        case at128cb:
            writer.Start(auto128 == at128bc ? Code128StartB : Code128StartC, gs1);
            encoder.EncodeBC(auto128 == at128cb);
            break;
        case at128e:
            if (gs1) break;
            writer.Start(Code128StartB, false);
            encoder.EmitFnc4(text.size() > 1 ? 2 : static_cast<int>(text.size()));
            for (char c : text) writer.EmitExtended(c);
            break;
        case at128be:
            if (gs1) break;
            writer.Start(Code128StartB, false);
            encoder.EncodeBE();
            break;
        case at128None:
        case at128ac: break;
    }
    writer.Finish();
}

}  // namespace BarcodeEngine
