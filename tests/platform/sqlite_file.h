#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>

// A SQLite file in a folder of its own, made by the given statements and
// reachable by its connection name while this lives. Datasets on it go first.
class TSqliteFile {
public:
    TSqliteFile(const QString& aConnection, std::initializer_list<const char*> aStatements) : fConnection(aConnection) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fConnection);
        db.setDatabaseName(fDir.filePath(QStringLiteral("data.sqlite")));
        EXPECT_TRUE(db.open()) << qPrintable(db.lastError().text());
        QSqlQuery q(db);
        for (const char* statement : aStatements)
            EXPECT_TRUE(q.exec(QString::fromUtf8(statement))) << statement << ": " << qPrintable(q.lastError().text());
    }
    ~TSqliteFile() { QSqlDatabase::removeDatabase(fConnection); }
    TSqliteFile(const TSqliteFile&) = delete;
    TSqliteFile& operator=(const TSqliteFile&) = delete;

    const QString& Connection() const { return fConnection; }
    // A query on the file, for what a test asks of SQLite itself.
    QSqlQuery Query() const { return QSqlQuery(QSqlDatabase::database(fConnection)); }

private:
    QTemporaryDir fDir;
    QString fConnection;
};
