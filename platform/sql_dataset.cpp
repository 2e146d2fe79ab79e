#include "platform/sql_dataset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

TFieldType FieldTypeOfMeta(int aTypeId) {
    switch (aTypeId) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort: return TFieldType::ftInteger;
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return TFieldType::ftLargeint;
        case QMetaType::Double:
        case QMetaType::Float: return TFieldType::ftFloat;
        case QMetaType::Bool: return TFieldType::ftBoolean;
        case QMetaType::QDate: return TFieldType::ftDate;
        case QMetaType::QTime: return TFieldType::ftTime;
        case QMetaType::QDateTime: return TFieldType::ftDateTime;
        case QMetaType::QByteArray: return TFieldType::ftBlob;
        default: return TFieldType::ftString;
    }
}

// Declared column types of a SQLite table, by lower-case column name.
QHash<QString, QString> DeclaredTypes(const QSqlDatabase& aDb, const QString& aTable) {
    QHash<QString, QString> types;
    QSqlQuery pragma(aDb);
    const QString table = aDb.driver()->escapeIdentifier(aTable, QSqlDriver::TableName);
    if (!pragma.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table))) return types;
    while (pragma.next()) types.insert(pragma.value(1).toString().toLower(), pragma.value(2).toString());
    return types;
}

// A driver value in the form TField expects for the field's type; a text
// that does not convert stays text, so that reading it raises with its value.
QVariant Normalized(const QVariant& aValue, TFieldType aType) {
    if (aValue.isNull()) return {};
    const bool text = aValue.typeId() == QMetaType::QString;
    if (IsIntegerFieldType(aType) || aType == TFieldType::ftLongWord || aType == TFieldType::ftLargeint) {
        if (!text) return aValue.toLongLong();
        int64_t value = 0;
        return TryStrToInt64(aValue.toString(), value) ? QVariant(static_cast<qlonglong>(value)) : aValue;
    }
    if (IsFloatFieldType(aType)) {
        if (!text) return aValue.toDouble();
        double value = 0;
        return TryStrToFloat(aValue.toString(), value) ? QVariant(value) : aValue;
    }
    if (IsDateFieldType(aType)) {
        if (const std::optional<TDateTime> value = QtDateTimeValue(aValue)) return *value;
        if (!text) return aValue.toDouble();
        try {
            return IsoToDateTime(aValue.toString());
        } catch (const EConvertError&) {
            return aValue;
        }
    }
    if (aType == TFieldType::ftBoolean) return text ? aValue : QVariant(aValue.toLongLong() != 0);
    if (IsBlobFieldType(aType)) return aValue.toByteArray();
    return aValue.toString();
}

}  // namespace

void TSqlDataSet::CheckInactive() const {
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot change an open dataset"));
}

void TSqlDataSet::SetConnectionName(const QString& aValue) {
    CheckInactive();
    fConnectionName = aValue;
}

void TSqlDataSet::SetSQL(const QString& aValue) {
    CheckInactive();
    fSQL = aValue;
}

void TSqlDataSet::SetTableName(const QString& aValue) {
    CheckInactive();
    fTableName = aValue;
}

TFieldType TSqlDataSet::FieldTypeOfDeclared(const QString& aDeclared) {
    const QString d = aDeclared.trimmed().toUpper();
    if (d.isEmpty()) return TFieldType::ftUnknown;
    if (d.contains(QLatin1String("BOOL"))) return TFieldType::ftBoolean;
    if (d.contains(QLatin1String("DATETIME")) || d.contains(QLatin1String("TIMESTAMP"))) return TFieldType::ftDateTime;
    if (d.contains(QLatin1String("DATE"))) return TFieldType::ftDate;
    if (d.startsWith(QLatin1String("TIME"))) return TFieldType::ftTime;
    if (d.contains(QLatin1String("BIGINT")) || d.contains(QLatin1String("INT8"))) return TFieldType::ftLargeint;
    if (d.contains(QLatin1String("SMALLINT")) || d.contains(QLatin1String("INT2"))) return TFieldType::ftSmallint;
    if (d.contains(QLatin1String("TINYINT"))) return TFieldType::ftShortint;
    if (d.contains(QLatin1String("INT"))) return TFieldType::ftInteger;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return TFieldType::ftString;
    if (d.contains(QLatin1String("BLOB"))) return TFieldType::ftBlob;
    if (d.contains(QLatin1String("MONEY")) || d.contains(QLatin1String("CURRENCY"))) return TFieldType::ftCurrency;
    if (d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("DOUB")) ||
        d.contains(QLatin1String("NUMERIC")) || d.contains(QLatin1String("DECIMAL")))
        return TFieldType::ftFloat;
    return TFieldType::ftString;
}

void TSqlDataSet::InternalOpen() {
    QSqlDatabase db = QSqlDatabase::database(fConnectionName);
    if (!db.isValid()) throw EDatabaseError(QStringLiteral("Unknown database connection '%1'").arg(fConnectionName));
    if (!db.isOpen()) throw EDatabaseError(QStringLiteral("Cannot open the database: %1").arg(db.lastError().text()));
    QString text = fSQL;
    if (Trim(text).isEmpty()) {
        if (Trim(fTableName).isEmpty()) throw EDatabaseError(QStringLiteral("No query and no table name given"));
        text = QStringLiteral("SELECT * FROM %1").arg(db.driver()->escapeIdentifier(fTableName, QSqlDriver::TableName));
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(text)) throw EDatabaseError(QStringLiteral("Query failed: %1").arg(query.lastError().text()));

    const bool sqlite = db.driverName().startsWith(QLatin1String("QSQLITE"));
    QHash<QString, QHash<QString, QString>> declared;
    const QSqlRecord record = query.record();
    std::vector<TFieldType> types;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        QString table = field.tableName();
        if (table.isEmpty() && Trim(fSQL).isEmpty()) table = fTableName;
        TFieldType type = TFieldType::ftUnknown;
        if (sqlite && !table.isEmpty()) {
            if (!declared.contains(table)) declared.insert(table, DeclaredTypes(db, table));
            type = FieldTypeOfDeclared(declared[table].value(field.name().toLower()));
        }
        if (type == TFieldType::ftUnknown) type = FieldTypeOfMeta(field.metaType().id());
        types.push_back(type);
    }
    std::vector<std::vector<QVariant>> records;
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(types.size());
        for (int i = 0; i < static_cast<int>(types.size()); ++i)
            row.push_back(Normalized(query.value(i), types[static_cast<size_t>(i)]));
        records.push_back(std::move(row));
    }
    if (query.lastError().isValid())
        throw EDatabaseError(QStringLiteral("Reading the rows failed: %1").arg(query.lastError().text()));
    // Nothing changes until the whole result is read.
    ClearFieldDefs();
    for (int i = 0; i < record.count(); ++i) AddFieldDef(record.fieldName(i), types[static_cast<size_t>(i)]);
    fRecords = std::move(records);
}

void TSqlDataSet::InternalClose() {
    fRecords.clear();
    ClearFieldDefs();
}

QVariant TSqlDataSet::InternalValue(int aRecord, int aField) const {
    return fRecords[static_cast<size_t>(aRecord)][static_cast<size_t>(aField)];
}
