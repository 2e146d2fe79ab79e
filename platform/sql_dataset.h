#pragma once

#include "platform/dataset.h"

#include <QString>
#include <QVariant>
#include <vector>

// A dataset over a query on a named database connection (QSqlDatabase).
// Opening runs the query and keeps its rows, so that the cursor can count and
// jump. Field types follow the declared column types where the driver reports
// the source table (SQLite), otherwise the driver's value types; SQL NULL
// reads as null. Opened on a table, a posted record is written to the table
// by its primary key (by SQLite's row id without one); opened on a query it
// cannot be written.
class TSqlDataSet : public TDataSet {
public:
    // Properties: the connection name and either a query or a table name
    // (the query wins when both are set). Change them while closed.
    const QString& ConnectionName() const { return fConnectionName; }
    void SetConnectionName(const QString& aValue);
    const QString& SQL() const { return fSQL; }
    void SetSQL(const QString& aValue);
    const QString& TableName() const { return fTableName; }
    void SetTableName(const QString& aValue);

    // The field type of a declared SQL column type ("INTEGER", "VARCHAR(20)",
    // "DATE", "BLOB" ...), after SQLite's affinity rules.
    static TFieldType FieldTypeOfDeclared(const QString& aDeclared);

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int InternalRecordCount() const override { return static_cast<int>(fRecords.size()); }
    QVariant InternalValue(int aRecord, int aField) const override;
    void InternalEdit() override;
    void InternalPost(int aRecord, const std::vector<QVariant>& aOld, const std::vector<QVariant>& aValues) override;

private:
    void CheckInactive() const;

    QString fConnectionName;
    QString fSQL;
    QString fTableName;
    std::vector<std::vector<QVariant>> fRecords;
    std::vector<QVariant> fRowIds;  // per record, when written by row id
    std::vector<int> fKeyFields;    // the primary key's fields
    QString fReadOnly;              // why the records cannot be written; empty when they can
};
