/*
 * Reads a filter text into a flat list of comparisons and tests a dataset's records against it.
 * The constructor runs a recursive-descent reader over the text, which pushes one condition per
 * comparison; as AND is the only connective, parentheses leave no trace in the list. Select
 * resolves the field names, fetches values through the caller's callback and keeps the records
 * that meet every condition. Each test first reduces value and wanted value to an order of -1, 0
 * or 1, or to nothing when they do not compare, and then applies the operator to it.
 */
#include "platform/dataset_filter.h"

#include "platform/dataset.h"
#include "platform/format.h"

#include <QDateTime>
#include <optional>

namespace {

using TOp = TDataSetFilter::TOp;
using TCondition = TDataSetFilter::TCondition;

// Parentheses nest at most this deep.
constexpr int kFilterMaxDepth = 32;

bool IsFilterWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

class TFilterReader {
public:
    // Text and condition list are held by reference and must outlive the reader.
    TFilterReader(const QString& aText, std::vector<TCondition>& aConditions)
        : fText(aText), fConditions(aConditions) {}

    void ReadAll() {
        ReadAnd(0);
        SkipBlanks();
        if (fAt < fText.size()) Fail(QStringLiteral("AND or the end expected"));
    }

private:
    void ReadAnd(int aDepth) {
        ReadTerm(aDepth);
        while (TryWord(QStringLiteral("AND"))) ReadTerm(aDepth);
    }

    void ReadTerm(int aDepth) {
        SkipBlanks();
        if (TryChar(u'(')) {
            // The depth starts at 0, so 32 nested parentheses are read and the 33rd raises. This
            // bounds the recursion between ReadTerm and ReadAnd, however long the text.
            if (aDepth >= kFilterMaxDepth) Fail(QStringLiteral("parentheses nested too deep"));
            ReadAnd(aDepth + 1);
            SkipBlanks();
            if (!TryChar(u')')) Fail(QStringLiteral("\")\" expected"));
            return;
        }
        TCondition condition;
        condition.Field = ReadField();
        condition.Op = ReadOp();
        condition.Value = ReadValue();
        fConditions.push_back(std::move(condition));
    }

    QString ReadField() {
        SkipBlanks();
        // A bracketed name runs to the first closing bracket, so it may hold blanks and operators
        // but no "]".
        if (TryChar(u'[')) {
            const qsizetype close = fText.indexOf(u']', fAt);
            if (close < 0) Fail(QStringLiteral("\"]\" expected"));
            const QString name = fText.mid(fAt, close - fAt).trimmed();
            if (name.isEmpty()) Fail(QStringLiteral("a field name expected"));
            fAt = close + 1;
            return name;
        }
        const qsizetype start = fAt;
        while (fAt < fText.size() && IsFilterWordChar(fText[fAt])) ++fAt;
        // The order of the tests matters: fText[start] exists only once the scan has taken a
        // character.
        if (fAt == start || fText[start].isDigit()) Fail(QStringLiteral("a field name expected"));
        return fText.mid(start, fAt - start);
    }

    TOp ReadOp() {
        SkipBlanks();
        struct TOpText {
            const char16_t* Text;
            TOp Op;
        };
        // Two-character operators first.
        static constexpr TOpText kOps[] = {{u"<=", TOp::LessEqual}, {u">=", TOp::GreaterEqual}, {u"<>", TOp::NotEqual},
                                           {u"=", TOp::Equal},      {u"<", TOp::Less},          {u">", TOp::Greater}};
        // The first match wins. Were "<" tried before "<=", the text "<= 5" would leave "= 5"
        // behind, which ReadValue cannot read.
        for (const TOpText& op : kOps) {
            const QString text = QString::fromUtf16(op.Text);
            if (QStringView(fText).sliced(fAt).startsWith(text)) {
                fAt += text.size();
                return op.Op;
            }
        }
        Fail(QStringLiteral("=, <>, <, >, <= or >= expected"));
    }

    QVariant ReadValue() {
        SkipBlanks();
        if (TryChar(u'\'')) {
            QString text;
            while (true) {
                if (fAt >= fText.size()) Fail(QStringLiteral("a text without its closing apostrophe"));
                const QChar c = fText[fAt++];
                // An apostrophe ends the text unless another follows at once. In 'O''Hara' the
                // second one after the O is consumed too and a single apostrophe is kept; the last
                // has no partner and closes the text.
                if (c != u'\'') {
                    text.append(c);
                } else if (TryChar(u'\'')) {
                    text.append(c);
                } else {
                    return text;
                }
            }
        }
        for (const char* word : {"True", "False"})
            if (TryWord(QLatin1String(word))) return QVariant(word[0] == 'T');
        // The scan only gathers characters a number may contain; TryStrToFloat decides. For "1-2"
        // the whole run is offered, not just the 1.
        const qsizetype start = fAt;
        while (fAt < fText.size() && (fText[fAt].isDigit() || QStringLiteral("+-.eE").contains(fText[fAt]))) ++fAt;
        double number = 0;
        if (fAt == start || !TryStrToFloat(fText.mid(start, fAt - start), number))
            Fail(QStringLiteral("a text in apostrophes, a number, True or False expected"));
        return number;
    }

    void SkipBlanks() {
        while (fAt < fText.size() && fText[fAt].isSpace()) ++fAt;
    }
    bool TryChar(char16_t aChar) {
        if (fAt >= fText.size() || fText[fAt] != aChar) return false;
        ++fAt;
        return true;
    }
    // A whole word, case ignored.
    bool TryWord(const QString& aWord) {
        SkipBlanks();
        const QStringView rest = QStringView(fText).sliced(fAt);
        if (!rest.startsWith(aWord, Qt::CaseInsensitive)) return false;
        // The next character must not continue the word, so "ANDY" is not taken for AND.
        if (rest.size() > aWord.size() && IsFilterWordChar(rest[aWord.size()])) return false;
        fAt += aWord.size();
        return true;
    }
    // Never returns, which lets ReadOp end without a value. The position reported is 1-based.
    [[noreturn]] void Fail(const QString& aWhat) const {
        throw EDatabaseError(
            QStringLiteral("Cannot read the filter \"%1\": %2 at character %3").arg(fText, aWhat).arg(fAt + 1));
    }

    const QString& fText;
    std::vector<TCondition>& fConditions;
    qsizetype fAt = 0;
};

template <typename T>
int FilterOrder(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A date written as the fields show dates ("03/14/2024 15:30:00") or as ISO text.
std::optional<TDateTime> FilterDate(const QString& aText) {
    for (const char* pattern : {"MM/dd/yyyy hh:mm:ss", "MM/dd/yyyy"}) {
        const QDateTime stamp = QDateTime::fromString(aText.trimmed(), QLatin1String(pattern));
        if (stamp.isValid()) return DateTimeFromQDateTime(stamp);
    }
    // A time alone becomes a fraction of a day: 15:30:00 is 55,800,000 ms, which gives about
    // 0.6458.
    if (const QTime time = QTime::fromString(aText.trimmed(), QStringLiteral("hh:mm:ss")); time.isValid())
        return double(time.msecsSinceStartOfDay()) / 86400000.0;
    // Text that is no date is an ordinary outcome here: the exception becomes an empty result, and
    // FilterCompare goes on to compare as text.
    try {
        return IsoToDateTime(aText);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

bool IsNumberField(TFieldType aType) {
    return IsIntegerFieldType(aType) || IsFloatFieldType(aType) || aType == TFieldType::ftLargeint ||
           aType == TFieldType::ftLongWord;
}

// A value as a number; nothing for a text that is none.
std::optional<double> FilterNumber(const QVariant& aValue) {
    if (aValue.typeId() == QMetaType::QString || aValue.typeId() == QMetaType::QByteArray) {
        double number = 0;
        if (TryStrToFloat(aValue.toString(), number)) return number;
        return std::nullopt;
    }
    bool ok = false;
    const double number = aValue.toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// The order of a record's value against a condition's; nothing when they do not compare.
std::optional<int> FilterCompare(const QVariant& aValue, TFieldType aType, const QVariant& aWanted) {
    // Against a text the most specific reading comes first: date, then number, then plain text. A
    // reading that does not apply falls through to the next.
    if (aWanted.typeId() == QMetaType::QString) {
        const QString wanted = aWanted.toString();
        if (aValue.isNull()) return wanted.isEmpty() ? std::optional<int>(0) : std::nullopt;
        // A date field may hold text that could not be converted; such a value is compared as text
        // further down.
        if (IsDateFieldType(aType) && aValue.typeId() != QMetaType::QString)
            if (const std::optional<TDateTime> date = FilterDate(wanted)) return FilterOrder(aValue.toDouble(), *date);
        double number = 0;
        // Comparing as numbers matters for order: 9 against '10' gives -1 here, while as texts "9"
        // would sort after "10".
        if (IsNumberField(aType) && TryStrToFloat(wanted, number))
            if (const std::optional<double> value = FilterNumber(aValue)) return FilterOrder(*value, number);
        const QString text = FieldValueText(aValue, aType);
        // A Boolean against a text yields only 0 for the same word, case ignored, or 1 for a
        // different one.
        if (aType == TFieldType::ftBoolean) return text.compare(wanted, Qt::CaseInsensitive) == 0 ? 0 : 1;
        // QString::compare may return any negative or positive number; this reduces it to -1, 0 or
        // 1.
        return FilterOrder(text.compare(wanted), 0);
    }
    if (aValue.isNull()) return std::nullopt;
    // A text value counts as true only when it reads "True", a number when it is not zero; a value
    // that converts to neither stays false. False orders before True.
    if (aWanted.typeId() == QMetaType::Bool) {
        bool value = false;
        if (aValue.typeId() == QMetaType::QString)
            value = aValue.toString().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
        else if (const std::optional<double> number = FilterNumber(aValue))
            value = *number != 0;
        return FilterOrder(int(value), int(aWanted.toBool()));
    }
    const std::optional<double> value = FilterNumber(aValue);
    if (!value) return std::nullopt;
    return FilterOrder(*value, aWanted.toDouble());
}

bool FilterPasses(TOp aOp, std::optional<int> aOrder) {
    // A missing order fails every operator, NotEqual included: [Price] <> 5 drops a record whose
    // Price is null.
    if (!aOrder) return false;
    switch (aOp) {
        case TOp::Equal: return *aOrder == 0;
        case TOp::NotEqual: return *aOrder != 0;
        case TOp::Less: return *aOrder < 0;
        case TOp::Greater: return *aOrder > 0;
        case TOp::LessEqual: return *aOrder <= 0;
        case TOp::GreaterEqual: return *aOrder >= 0;
    }
    return false;
}

}  // namespace

// An empty or blank text raises too, since the reader requires at least one comparison.
TDataSetFilter::TDataSetFilter(const QString& aText) { TFilterReader(aText, fConditions).ReadAll(); }

std::vector<int> TDataSetFilter::Select(const TDataSet& aDataSet, int aCount,
                                        const std::function<QVariant(int aRecord, int aField)>& aValue) const {
    // Runs parallel to fConditions. Names are resolved before the loop, so an unknown field raises
    // even when there are no records.
    std::vector<const TField*> fields;
    for (const TCondition& condition : fConditions) fields.push_back(&aDataSet.FieldByName(condition.Field));
    std::vector<int> records;
    // Records come out in ascending order. The inner loop stops at the first failing condition, so
    // the values of later ones are not fetched.
    for (int record = 0; record < aCount; ++record) {
        bool passes = true;
        for (size_t i = 0; passes && i < fConditions.size(); ++i)
            passes = FilterPasses(fConditions[i].Op, FilterCompare(aValue(record, fields[i]->Index()),
                                                                   fields[i]->DataType(), fConditions[i].Value));
        if (passes) records.push_back(record);
    }
    return records;
}
