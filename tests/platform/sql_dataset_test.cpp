#include "platform/sql_dataset.h"

#include "tests/platform/qstring_printer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A SQLite file with one table of every kind of column, made for each test.
class SqlDataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", kConnection);
            db.setDatabaseName(fDir.filePath("labels.sqlite"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(
                q.exec("CREATE TABLE items (id INTEGER, name VARCHAR(20), price REAL, qty SMALLINT, "
                       "big BIGINT, sold DATE, stamp DATETIME, ok BOOLEAN, pic BLOB, note TEXT)"));
            ASSERT_TRUE(
                q.exec("INSERT INTO items VALUES (1, 'Apple', 1.25, 3, 5000000000, '2024-03-14', "
                       "'2024-03-14 18:00:00', 1, x'89504E47', 'crisp')"));
            ASSERT_TRUE(q.exec("INSERT INTO items VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL)"));
        }
    }
    void TearDown() override { QSqlDatabase::removeDatabase(kConnection); }

    static constexpr const char* kConnection = "sql_dataset_test";
    QTemporaryDir fDir;
};

}  // namespace

TEST_F(SqlDataSetTest, DeclaredColumnTypesMapToFieldTypes) {
    TSqlDataSet set;
    set.SetConnectionName(kConnection);
    set.SetTableName("items");
    set.Open();
    struct Case {
        const char* name;
        TFieldType type;
    };
    const Case cases[] = {
        {"id", TFieldType::ftInteger},     {"name", TFieldType::ftString},  {"price", TFieldType::ftFloat},
        {"qty", TFieldType::ftSmallint},   {"big", TFieldType::ftLargeint}, {"sold", TFieldType::ftDate},
        {"stamp", TFieldType::ftDateTime}, {"ok", TFieldType::ftBoolean},   {"pic", TFieldType::ftBlob},
        {"note", TFieldType::ftString},
    };
    ASSERT_EQ(set.FieldCount(), 10);
    for (const Case& c : cases) EXPECT_EQ(set.FieldByName(c.name).DataType(), c.type) << c.name;
}

TEST_F(SqlDataSetTest, QueryRowsReadAsTypedValuesAndNullAsNull) {
    TSqlDataSet set;
    set.SetConnectionName(kConnection);
    set.SetSQL("SELECT * FROM items ORDER BY id");
    set.Open();
    EXPECT_EQ(set.RecordCount(), 2);
    EXPECT_EQ(set.FieldByName("id").AsInteger(), 1);
    EXPECT_EQ(set.FieldByName("name").AsString(), "Apple");
    EXPECT_DOUBLE_EQ(set.FieldByName("price").AsFloat(), 1.25);
    EXPECT_EQ(set.FieldByName("big").AsLargeInt(), 5000000000LL);
    EXPECT_DOUBLE_EQ(set.FieldByName("sold").AsDateTime(), 45365);
    EXPECT_DOUBLE_EQ(set.FieldByName("stamp").AsDateTime(), 45365.75);
    EXPECT_TRUE(set.FieldByName("ok").AsBoolean());
    QByteArray stream;
    set.FieldByName("pic").SaveToStream(stream);
    EXPECT_EQ(stream, QByteArray::fromHex("89504E47"));

    set.Next();
    for (const char* name : {"name", "price", "qty", "big", "sold", "pic", "note"})
        EXPECT_TRUE(set.FieldByName(name).IsNull()) << name;
    EXPECT_EQ(set.FieldByName("price").AsString(), "");
    EXPECT_FALSE(set.FieldByName("ok").AsBoolean());
    set.Next();
    EXPECT_TRUE(set.Eof());
}

TEST_F(SqlDataSetTest, FailuresRaiseWithTheirReason) {
    TSqlDataSet set;
    set.SetConnectionName(kConnection);
    set.SetSQL("SELECT * FROM nowhere");
    EXPECT_THROW(set.Open(), EDatabaseError);
    EXPECT_FALSE(set.Active());
    EXPECT_EQ(set.FieldCount(), 0);
    TSqlDataSet unknown;
    unknown.SetConnectionName("no such connection");
    unknown.SetTableName("items");
    EXPECT_THROW(unknown.Open(), EDatabaseError);
    set.SetSQL("SELECT id FROM items");
    set.Open();
    EXPECT_THROW(set.SetSQL("SELECT 1"), EDatabaseError);
    set.Close();
    EXPECT_EQ(set.FieldCount(), 0);
}
