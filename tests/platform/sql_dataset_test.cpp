#include "platform/sql_dataset.h"

#include "tests/platform/qstring_printer.h"
#include "tests/platform/sqlite_file.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

// A SQLite file with one table of every kind of column, made for each test.
class SqlDataSetTest : public ::testing::Test {
protected:
    TSqliteFile fFile{QStringLiteral("sql_dataset_test"),
                      {"CREATE TABLE items (id INTEGER, name VARCHAR(20), price REAL, qty SMALLINT, "
                       "big BIGINT, sold DATE, stamp DATETIME, ok BOOLEAN, pic BLOB, note TEXT)",
                       "INSERT INTO items VALUES (1, 'Apple', 1.25, 3, 5000000000, '2024-03-14', "
                       "'2024-03-14 18:00:00', 1, x'89504E47', 'crisp')",
                       "INSERT INTO items VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, 0, NULL, NULL)"}};
};

}  // namespace

TEST_F(SqlDataSetTest, DeclaredColumnTypesMapToFieldTypes) {
    TSqlDataSet set;
    set.SetConnectionName(fFile.Connection());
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
    set.SetConnectionName(fFile.Connection());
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
    set.SetConnectionName(fFile.Connection());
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

namespace {

QVariant StoredValue(const char* aQuery) {
    QSqlQuery q(QSqlDatabase::database("sql_dataset_test"));
    EXPECT_TRUE(q.exec(aQuery) && q.next()) << aQuery;
    return q.value(0);
}

}  // namespace

TEST_F(SqlDataSetTest, PostedRecordsAreWrittenToTheTable) {
    QSqlQuery q = fFile.Query();
    ASSERT_TRUE(q.exec("CREATE TABLE stock (code TEXT PRIMARY KEY, qty INTEGER, day DATE)"));
    ASSERT_TRUE(q.exec("INSERT INTO stock VALUES ('A1', 1, NULL), ('B2', 2, NULL)"));
    // Without a primary key the row id names the row; with one, its old value does.
    TSqlDataSet items;
    items.SetConnectionName(fFile.Connection());
    items.SetTableName("items");
    items.Open();
    items.Next();
    items.Edit();
    items.FieldByName("name").SetValue("Pear");
    items.FieldByName("sold").SetValue(EncodeDateTime(2024, 5, 1));
    items.FieldByName("stamp").SetValue(EncodeDateTime(2024, 5, 1, 9, 30));
    items.Post();
    EXPECT_EQ(StoredValue("SELECT name FROM items WHERE id = 2"), "Pear");
    EXPECT_EQ(StoredValue("SELECT sold FROM items WHERE id = 2"), "2024-05-01");
    EXPECT_EQ(StoredValue("SELECT stamp FROM items WHERE id = 2"), "2024-05-01 09:30:00");
    EXPECT_EQ(StoredValue("SELECT name FROM items WHERE id = 1"), "Apple");

    TSqlDataSet stock;
    stock.SetConnectionName(fFile.Connection());
    stock.SetTableName("stock");
    stock.Open();
    stock.Next();
    stock.Edit();
    stock.FieldByName("code").SetValue("C3");
    stock.FieldByName("qty").SetValue(9);
    stock.Post();
    EXPECT_EQ(StoredValue("SELECT qty FROM stock WHERE code = 'C3'"), 9);
    EXPECT_EQ(StoredValue("SELECT count(*) FROM stock"), 2);
    EXPECT_EQ(stock.FieldByName("code").AsString(), "C3");
}

TEST_F(SqlDataSetTest, RecordsThatCannotBeWrittenRaiseWhy) {
    TSqlDataSet query;
    query.SetConnectionName(fFile.Connection());
    query.SetSQL("SELECT * FROM items");
    query.Open();
    try {
        query.Edit();
        ADD_FAILURE() << "a query's record was edited";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains("query")) << e.Message().toStdString();
    }
    EXPECT_EQ(query.State(), TDataSetState::dsBrowse);

    // A row deleted meanwhile: Post raises, the edit stays until cancelled.
    TSqlDataSet items;
    items.SetConnectionName(fFile.Connection());
    items.SetTableName("items");
    items.Open();
    items.Edit();
    items.FieldByName("name").SetValue("Quince");
    fFile.Query().exec("DELETE FROM items WHERE id = 1");
    EXPECT_THROW(items.Post(), EDatabaseError);
    EXPECT_EQ(items.State(), TDataSetState::dsEdit);
    items.Cancel();
    EXPECT_EQ(items.FieldByName("name").AsString(), "Apple");
}
