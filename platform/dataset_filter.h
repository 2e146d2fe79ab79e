#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TDataSet;

// The filter text of a dataset, read into comparisons of a field with a value
// and applied to the records themselves, never handed to a database:
//
//     ([Name] = 'O''Hara') AND ([Price] >= 2.5)
//
// A field is named in brackets or as a plain word; the operators are =, <>,
// <, >, <= and >=; a value is a text in apostrophes (two stand for one), a
// number with a decimal point, or True or False. Comparisons join with AND
// and may stand in parentheses. Texts compare with case; a number compares
// with a number field as a number, a text with a date field as a date when it
// reads as one. A null value equals an empty text (it passes =, <= and >=
// with '') and, as in a database, passes no comparison with anything else.
class TDataSetFilter {
public:
    enum class TOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };
    // A value is a QString, a double or a bool.
    struct TCondition {
        QString Field;
        TOp Op;
        QVariant Value;
    };

    // Raises EDatabaseError for a text it cannot read.
    explicit TDataSetFilter(const QString& aText);
    const std::vector<TCondition>& Conditions() const { return fConditions; }

    // The records, of aCount (0-based), that pass, with their values given by
    // aValue(record, field index); raises EDatabaseError for a field that
    // aDataSet lacks.
    std::vector<int> Select(const TDataSet& aDataSet, int aCount,
                            const std::function<QVariant(int aRecord, int aField)>& aValue) const;

private:
    std::vector<TCondition> fConditions;
};
