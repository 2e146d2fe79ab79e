#include "barcodes/kzv_pdf417_compaction.h"

#include "barcodes/kzv_pdf417_text.h"
#include "platform/exceptions.h"
#include "platform/format.h"

#include <charconv>
#include <vector>

namespace {

using namespace TPdf417Text;

// Mode latches and shifts (ISO/IEC 15438 5.4).
constexpr uint16_t kLatchText = 900;
constexpr uint16_t kLatchByte = 901;
constexpr uint16_t kLatchByte6 = 924;
constexpr uint16_t kLatchNumeric = 902;
constexpr uint16_t kShiftByte = 913;
constexpr uint16_t kEciGeneral = 926;
constexpr uint16_t kEciCharacterSet = 927;
constexpr uint16_t kEciUser = 925;
constexpr int kMaxCodeword = 928;
constexpr int kPadValue = 29;  // completes a half-filled text code word

// Sub-mode change from row to column: the latch values, and the shift value (-1: none).
struct TTransition {
    int8_t Latch[2];
    int8_t LatchCount;
    int8_t Shift;
};

constexpr TTransition kTransitions[4][4] = {
    {{{0, 0}, 0, -1}, {{27, 0}, 1, -1}, {{28, 0}, 1, -1}, {{28, 25}, 2, 29}},
    {{{28, 28}, 2, 27}, {{0, 0}, 0, -1}, {{28, 0}, 1, -1}, {{28, 25}, 2, 29}},
    {{{28, 0}, 1, -1}, {{27, 0}, 1, -1}, {{0, 0}, 0, -1}, {{25, 0}, 1, 29}},
    {{{29, 0}, 1, -1}, {{29, 27}, 2, -1}, {{29, 28}, 2, -1}, {{0, 0}, 0, -1}},
};

// What the escape reader gives: a character code, or a raw code word with its ECI designators.
struct TItem {
    int Code = 0;
    bool IsCodeword = false;
    int Designators[2] = {0, 0};
    int DesignatorCount = 0;
};

class TCompactor {
public:
    TCompactor(TCodeWords& words, const QByteArray& text, TPdf417Variant variant)
        : fWords(words),
          fText(text),
          fLen(static_cast<int>(text.size())),
          fLegacy(variant == TPdf417Variant::pvLegacy) {}

    int32_t Run();

private:
    int At(int i) const { return static_cast<uint8_t>(fText[i]); }
    bool NumericRun(int p) const;
    bool TextRun(int p) const;
    int ByteRun(int p) const;

    void Write(int codeword);
    void Refuse(const QString& what) const;

    TItem ReadItem();
    bool IsEscapeAt(int p) const { return At(p) == '\\' && p + 1 < fLen; }
    int EscapeNumber(int from, int count, int base) const;

    void TextCompaction();
    bool TextCodeword(const TItem& item);
    void TextCharacter(int code);
    void TextValue(int value);
    void CloseHalf();
    void ByteCompaction();
    void NumericCompaction();

    TCodeWords& fWords;
    const QByteArray& fText;
    const int fLen;
    const bool fLegacy;
    int fPos = 0;    // next unread position (0-based)
    int fCount = 1;  // next word to write
    TSubMode fSubMode = smAlpha;
    int fHalf = -1;  // first value of an open text code word
};

// Both run tests look no further than the second-to-last character.
bool TCompactor::NumericRun(int p) const {
    int count = 0;
    while (p + count < fLen - 1 && At(p + count) >= '0' && At(p + count) <= '9') ++count;
    return count > 13;
}

bool TCompactor::TextRun(int p) const {
    int count = 0;
    while (count < 6 && p + count < fLen - 1 && HasValue(At(p + count))) ++count;
    return count == 6 || (count >= 1 && p + count == fLen - 1);
}

int TCompactor::ByteRun(int p) const {
    int count = 0;
    while (p + count < fLen && !NumericRun(p + count) && !TextRun(p + count)) ++count;
    return count;
}

void TCompactor::Refuse(const QString& what) const { throw ERangeError(QStringLiteral("PDF417: %1").arg(what)); }

void TCompactor::Write(int codeword) {
    if (fCount >= static_cast<int>(fWords.size())) Refuse(QStringLiteral("the text needs more than 2700 code words"));
    fWords[fCount++] = static_cast<uint16_t>(codeword);
}

int32_t TCompactor::Run() {
    enum { mText, mByte, mNumeric } mode = NumericRun(0) ? mNumeric : TextRun(0) ? mText : mByte;
    bool first = true;
    while (fPos < fLen) {
        if (mode == mText && first)
            TextCompaction();
        else if (mode == mByte)
            ByteCompaction();
        else if (mode == mNumeric)
            NumericCompaction();
        if (NumericRun(fPos)) {
            mode = mNumeric;
        } else if (TextRun(fPos)) {
            Write(kLatchText);
            TextCompaction();
            mode = mText;
        } else {
            mode = mByte;
        }
        first = false;
    }
    return fCount;
}

// Only digits of the base make a number: no sign, blank or prefix.
int TCompactor::EscapeNumber(int from, int count, int base) const {
    const QByteArray digits = fText.mid(from, count);
    unsigned value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [last, ec] = std::from_chars(digits.constData(), end, value, base);
    return ec == std::errc() && last == end ? static_cast<int>(value) : 0;
}

TItem TCompactor::ReadItem() {
    TItem item;
    const int p = fPos;
    if (!IsEscapeAt(p)) {
        item.Code = At(p);
        fPos += 1;
        return item;
    }
    const int kind = At(p + 1);
    if (kind >= '0' && kind <= '9') {
        item.Code = EscapeNumber(p + 1, 3, 10);
        fPos += 4;
    } else if (kind == 'C' || kind == 'c') {
        item.Code = EscapeNumber(p + 2, 3, 10);
        item.IsCodeword = true;
        fPos += 5;
    } else if (kind == 'G' || kind == 'g') {
        const int n = StrToInt(QString::fromLatin1(fText.mid(p + 2, 6)));
        fPos += 8;
        item.IsCodeword = true;
        if (n >= 0 && n <= 899) {
            item.Designators[item.DesignatorCount++] = kEciCharacterSet;
            item.Code = n;
        } else if (n >= 900 && n <= 810899) {
            item.Designators[item.DesignatorCount++] = kEciGeneral;
            item.Designators[item.DesignatorCount++] = n / 900 - 1;
            item.Code = n % 900;
        } else if (n >= 810900 && n <= 811799) {
            item.Designators[item.DesignatorCount++] = kEciUser;
            item.Code = n - 810900;
        } else {
            item.IsCodeword = false;
            item.Code = 0;
        }
    } else if (kind == 'X' || kind == 'x') {
        item.Code = EscapeNumber(p + 2, 2, 16);
        fPos += 4;
    } else if (kind == '\\') {
        item.Code = '\\';
        fPos += 2;
    } else {
        item.Code = '\\';
        fPos += 1;
    }
    return item;
}

void TCompactor::TextCompaction() {
    fSubMode = smAlpha;
    fHalf = -1;
    bool goOn = true;
    while (goOn && fPos < fLen && !NumericRun(fPos)) {
        // A byte without a text value is left to byte compaction.
        if (!IsEscapeAt(fPos) && !HasValue(At(fPos))) break;
        const TItem item = ReadItem();
        if (item.IsCodeword) {
            goOn = TextCodeword(item);
        } else if (HasValue(item.Code)) {
            TextCharacter(item.Code);
        } else {
            // An escaped byte without a text value goes out with a byte shift.
            if (fLegacy || item.Code > 255) Refuse(QStringLiteral("escaped code %1 has no text value").arg(item.Code));
            CloseHalf();
            Write(kShiftByte);
            Write(item.Code);
            goOn = false;
        }
    }
    CloseHalf();
}

bool TCompactor::TextCodeword(const TItem& item) {
    if (item.Code < 0 || item.Code > kMaxCodeword || (fLegacy && item.Code >= 128))
        Refuse(QStringLiteral("%1 is not a code word here").arg(item.Code));
    CloseHalf();
    for (int i = 0; i < item.DesignatorCount; ++i) Write(item.Designators[i]);
    Write(item.Code);
    return item.Code >= 128 || HasValue(item.Code);
}

void TCompactor::TextCharacter(int code) {
    const TTextValue& c = kValues[code];
    if (!InMode(code, fSubMode)) {
        auto target = smAlpha;
        while (!InMode(code, target)) target = static_cast<TSubMode>(target + 1);
        const TTransition& t = kTransitions[fSubMode][target];
        const bool shiftAllowed = fPos >= fLen - 1 || InMode(At(fPos + 1), fSubMode);
        if (t.Shift >= 0 && shiftAllowed) {
            TextValue(t.Shift);
        } else {
            for (int i = 0; i < t.LatchCount; ++i) TextValue(t.Latch[i]);
            fSubMode = target;
        }
    }
    TextValue(c.Value);
}

void TCompactor::TextValue(int value) {
    if (fHalf < 0) {
        fHalf = value;
        return;
    }
    Write(fHalf * 30 + value);
    fHalf = -1;
}

void TCompactor::CloseHalf() {
    if (fHalf >= 0) TextValue(kPadValue);
}

void TCompactor::ByteCompaction() {
    const int n = ByteRun(fPos);
    Write(n % 6 == 0 ? kLatchByte6 : kLatchByte);
    int done = 0;
    for (; n - done >= 6; done += 6) {
        std::array<int32_t, 5> digits{};
        TPDF417::BytesToBase900(reinterpret_cast<const uint8_t*>(fText.constData()) + fPos + done, digits);
        for (const int32_t d : digits) Write(d);
    }
    for (; done < n; ++done) Write(At(fPos + done));
    fPos += n;
}

void TCompactor::NumericCompaction() {
    Write(kLatchNumeric);
    int end = fPos;
    while (end < fLen && At(end) >= '0' && At(end) <= '9') ++end;
    while (fPos < end) {
        const int group = std::min(44, end - fPos);
        // Decimal digits of "1" + group, divided by 900 until nothing is left.
        std::vector<int> decimal{1};
        for (int i = 0; i < group; ++i) decimal.push_back(At(fPos + i) - '0');
        std::vector<int> base900;
        while (!decimal.empty()) {
            std::vector<int> quotient;
            int rest = 0;
            for (const int d : decimal) {
                rest = rest * 10 + d;
                if (!quotient.empty() || rest / 900 > 0) quotient.push_back(rest / 900);
                rest %= 900;
            }
            base900.push_back(rest);
            decimal = std::move(quotient);
        }
        for (auto it = base900.rbegin(); it != base900.rend(); ++it) Write(*it);
        fPos += group;
    }
}

}  // namespace

int32_t Pdf417Compact(TCodeWords& aWords, const QByteArray& text, TPdf417Variant variant) {
    return TCompactor(aWords, text, variant).Run();
}
