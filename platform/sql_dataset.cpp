/*
 * Loads a query or a whole table into memory through Qt SQL and writes edited records of a table
 * back one at a time. InternalOpen works out the field types, reads the rows and settles how a
 * record is found again: by primary key, by SQLite row id, or not at all. InternalEdit refuses in
 * the last case, and InternalPost builds the UPDATE from the differences between old and new
 * values. fRecords and, when used, fRowIds share the same record index.
 */
#include "platform/sql_dataset.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// The fallback when a column has no declared type to go by; kinds not listed are read as text.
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

// A value as the database stores it: dates and times as ISO text.
QVariant DatabaseValue(const QVariant& aValue, TFieldType aType) {
    // Only a date field held as a double needs converting; nulls and other values pass through
    // unchanged.
    if (aValue.isNull() || !IsDateFieldType(aType) || aValue.typeId() != QMetaType::Double) return aValue;
    const QDateTime stamp = DateTimeToQDateTime(aValue.toDouble());
    if (aType == TFieldType::ftDate) return stamp.date().toString(Qt::ISODate);
    if (aType == TFieldType::ftTime) return stamp.time().toString(Qt::ISODate);
    return stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

// The connection, query and table name also decide where InternalPost writes, so they must not
// change while records are loaded.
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

// Tests for parts of the name, and the first hit wins, so longer names come before those they
// contain: DATETIME before DATE, TIMESTAMP before TIME, BIGINT before INT. VARCHAR(20) becomes a
// string through CHAR. An empty declaration gives ftUnknown, which makes InternalOpen ask the
// driver's type instead.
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
    const bool sqlite = db.driverName().startsWith(QLatin1String("QSQLITE"));
    // A query text takes precedence; the table name counts only when the text is blank.
    const bool onTable = Trim(fSQL).isEmpty();
    QString text = fSQL;
    QStringList keys;
    bool rowIds = false;
    if (onTable) {
        if (Trim(fTableName).isEmpty()) throw EDatabaseError(QStringLiteral("No query and no table name given"));
        // A table without a primary key is written by SQLite's row ids, read as a last column.
        const QSqlIndex primary = db.primaryIndex(fTableName);
        for (int i = 0; i < primary.count(); ++i) keys.append(primary.fieldName(i));
        rowIds = keys.isEmpty() && sqlite;
        text = QStringLiteral("SELECT *%1 FROM %2")
                   .arg(rowIds ? QStringLiteral(", rowid") : QString(),
                        db.driver()->escapeIdentifier(fTableName, QSqlDriver::TableName));
    }
    QSqlQuery query(db);
    // The rows are read once from first to last, so the driver need not keep them for moving back.
    query.setForwardOnly(true);
    if (!query.exec(text)) throw EDatabaseError(QStringLiteral("Query failed: %1").arg(query.lastError().text()));

    QHash<QString, QHash<QString, QString>> declared;
    const QSqlRecord record = query.record();
    // Leaves out the row id: a table of 3 columns then has a record of 4, fields is 3, and
    // query.value(3) is the id.
    const int fields = record.count() - (rowIds ? 1 : 0);
    std::vector<TFieldType> types;
    for (int i = 0; i < fields; ++i) {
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
    std::vector<QVariant> ids;
    while (query.next()) {
        std::vector<QVariant> row;
        row.reserve(types.size());
        for (int i = 0; i < fields; ++i) row.push_back(FieldValueOf(query.value(i), types[static_cast<size_t>(i)]));
        records.push_back(std::move(row));
        if (rowIds) ids.push_back(query.value(fields));
    }
    // next() returns false both at the end and on an error; without this check a broken read would
    // pass for a shorter result.
    if (query.lastError().isValid())
        throw EDatabaseError(QStringLiteral("Reading the rows failed: %1").arg(query.lastError().text()));
    std::vector<int> keyFields;
    // indexOf gives -1 for a key column missing from the result; the count below then makes the
    // dataset read-only.
    for (const QString& key : keys) keyFields.push_back(record.indexOf(key));
    // Nothing changes until the whole result is read.
    ClearFieldDefs();
    for (int i = 0; i < fields; ++i) AddFieldDef(record.fieldName(i), types[static_cast<size_t>(i)]);
    fRecords = std::move(records);
    fRowIds = std::move(ids);
    fKeyFields = std::move(keyFields);
    // Doubles as a flag: empty means writable, otherwise it is the message InternalEdit raises.
    fReadOnly.clear();
    if (!onTable)
        fReadOnly = QStringLiteral("A dataset opened on a query cannot be written; open it on a table");
    else if (!rowIds && (fKeyFields.empty() || std::count(fKeyFields.begin(), fKeyFields.end(), -1) > 0))
        fReadOnly = QStringLiteral("Table '%1' has no primary key to write its records by").arg(fTableName);
}

void TSqlDataSet::InternalClose() {
    fRecords.clear();
    fRowIds.clear();
    fKeyFields.clear();
    ClearFieldDefs();
}

void TSqlDataSet::InternalEdit() {
    if (!fReadOnly.isEmpty()) throw EDatabaseError(Named(fReadOnly));
}

// Only the changed columns are written, to the row the old key values name.
void TSqlDataSet::InternalPost(int aRecord, const std::vector<QVariant>& aOld, const std::vector<QVariant>& aValues) {
    // Repeats the read-only check, so that a post cannot reach the UPDATE without a way to find
    // its row.
    InternalEdit();
    QSqlDatabase db = QSqlDatabase::database(fConnectionName);
    const auto name = [&](const QString& aName) { return db.driver()->escapeIdentifier(aName, QSqlDriver::FieldName); };
    QStringList sets;
    QVariantList values;
    for (int f = 0; f < FieldCount(); ++f) {
        const auto i = static_cast<size_t>(f);
        // The null test is needed because a null text and an empty one can compare equal, yet are
        // stored differently.
        if (aOld[i] == aValues[i] && aOld[i].isNull() == aValues[i].isNull()) continue;
        sets.append(name(Fields(f).FieldName()) + QStringLiteral(" = ?"));
        values.append(DatabaseValue(aValues[i], Fields(f).DataType()));
    }
    // Without a changed column no statement is sent. Changing only NAME in a table keyed by ID
    // gives SET NAME = ? WHERE ID = ?, with the new name bound first and the old ID second.
    if (!sets.isEmpty()) {
        QStringList where;
        if (fKeyFields.empty()) {
            where.append(QStringLiteral("rowid = ?"));
            values.append(fRowIds[static_cast<size_t>(aRecord)]);
        }
        for (int key : fKeyFields) {
            where.append(name(Fields(key).FieldName()) + QStringLiteral(" = ?"));
            // The old key value is used because the row still carries it, even when the key itself
            // is being changed.
            values.append(DatabaseValue(aOld[static_cast<size_t>(key)], Fields(key).DataType()));
        }
        QSqlQuery query(db);
        query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(db.driver()->escapeIdentifier(fTableName, QSqlDriver::TableName),
                               sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND "))));
        // The marks are filled by position, so values must hold the SET values first and the WHERE
        // values after them.
        for (const QVariant& value : values) query.addBindValue(value);
        if (!query.exec())
            throw EDatabaseError(Named(QStringLiteral("Writing the record failed: %1").arg(query.lastError().text())));
        // No row matches when the record was deleted or its key changed since it was read.
        if (query.numRowsAffected() != 1)
            throw EDatabaseError(Named(QStringLiteral("The record is no longer in table '%1'").arg(fTableName)));
    }
    // Reached only once the database has taken the change, so a failed write leaves the loaded
    // record as it was.
    fRecords[static_cast<size_t>(aRecord)] = aValues;
}

QVariant TSqlDataSet::InternalValue(int aRecord, int aField) const {
    return fRecords[static_cast<size_t>(aRecord)][static_cast<size_t>(aField)];
}
