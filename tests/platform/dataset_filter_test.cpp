/*
 * Tests the filter of datasets from its text to the rows it lets through. The first tests parse
 * filter texts on their own; the later ones apply them to a memory dataset of 25 known records or
 * to a table in an SQLite file, and look at counts, cursor moves, edits and failed changes. The
 * last one holds comparisons with nulls against what SQLite itself selects.
 */
#include "platform/dataset_filter.h"
#include "platform/sql_dataset.h"
#include "tests/platform/qstring_printer.h"
#include "tests/platform/sqlite_file.h"

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using TFilterOp = TDataSetFilter::TOp;

// Records 1 to 25: Name "Item n" (record 7 is O'Hara, 8 has no name), Price n / 2
// (so 2.5 from record 5 on), Qty n % 4, Sold 2024-03-n, Ok on even records.
void FillFilterPeople(TMemDataSet& aSet) {
    aSet.SetName(QStringLiteral("People"));
    aSet.AddField(QStringLiteral("Name"), TFieldType::ftString);
    aSet.AddField(QStringLiteral("Price"), TFieldType::ftFloat);
    aSet.AddField(QStringLiteral("Qty"), TFieldType::ftInteger);
    aSet.AddField(QStringLiteral("Sold"), TFieldType::ftDate);
    aSet.AddField(QStringLiteral("Ok"), TFieldType::ftBoolean);
    for (int n = 1; n <= 25; ++n) {
        QVariant name = QStringLiteral("Item %1").arg(n);
        if (n == 7) name = QStringLiteral("O'Hara");
        if (n == 8) name = QVariant();
        // Values go by position, in the order of the AddField calls above.
        aSet.AppendRecord({name, n / 2.0, qint64(n % 4), QDate(2024, 3, n), n % 2 == 0});
    }
}

// The Qty of every record the open dataset shows, in order, walking its cursor.
std::vector<int> FilterWalk(TDataSet& aSet) {
    std::vector<int> seen;
    // Price is half the record number, so doubling it tells which record this is: 4.5 comes back
    // as 9. Halves are exact in binary, so the cast loses nothing.
    for (aSet.First(); !aSet.Eof(); aSet.Next()) seen.push_back(int(aSet.FieldByName("Price").AsFloat() * 2));
    return seen;
}

}  // namespace

TEST(DataSetFilter, ReadsComparisonsJoinedByAnd) {
    // Brackets and parentheses are optional, "and" is read in either case, and a doubled quote
    // inside a text stands for one quote.
    const TDataSetFilter filter(
        QStringLiteral("([Name] = 'O''Hara') AND ([Price] >= 2.5) and (Qty<>3) AND [Ok] = True"));
    const auto& c = filter.Conditions();
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(c[0].Field, QStringLiteral("Name"));
    EXPECT_EQ(c[0].Op, TFilterOp::Equal);
    EXPECT_EQ(c[0].Value, QVariant(QStringLiteral("O'Hara")));
    EXPECT_EQ(c[1].Op, TFilterOp::GreaterEqual);
    EXPECT_EQ(c[1].Value, QVariant(2.5));
    EXPECT_EQ(c[2].Field, QStringLiteral("Qty"));
    EXPECT_EQ(c[2].Op, TFilterOp::NotEqual);
    EXPECT_EQ(c[3].Value, QVariant(true));
    EXPECT_EQ(TDataSetFilter(QStringLiteral("(((A < -1e2)))")).Conditions()[0].Op, TFilterOp::Less);
}

TEST(DataSetFilter, RefusesATextItCannotRead) {
    // Among the refused texts are some that SQL would accept, such as OR or a value on the left: a
    // filter is only a chain of field, operator and value joined by AND.
    const char* texts[] = {
        "",
        "([Name] = 'open",
        "[Name] == 'x'",
        "([Name] = 'a') OR ([Name] = 'b')",
        "[Name] = 'x'; DROP TABLE items",
        "[Price] >= 2,5",
        "([Price] >= 2.5",
        "[] = 1",
        "[Name = 1",
        "1 = [Name]",
        "[Price] >= abc",
    };
    for (const char* text : texts) EXPECT_THROW(TDataSetFilter{QString::fromUtf8(text)}, EDatabaseError) << text;
    // Three nested parentheses are read in the test above, 40 are refused even though they
    // balance, so the depth is limited.
    const QString deep = QString(40, QLatin1Char('(')) + QStringLiteral("A = 1") + QString(40, QLatin1Char(')'));
    EXPECT_THROW(TDataSetFilter{deep}, EDatabaseError);
}

TEST(DataSetFilter, AMemoryDatasetShowsOnlyTheRecordsThatPass) {
    struct Case {
        const char* filter;
        std::vector<int> records;  // Price x 2, that is the record number
    };
    // The sets follow from the records: [Qty] = 0 holds for 4, 8, 12, 16, 20 and 24, and [Price] >
    // 6 drops 12, whose price is exactly 6. Dates are read month first or in ISO form, and a
    // quoted '2' still matches the integer field.
    const Case cases[] = {
        {"([Name] = 'O''Hara')", {7}},
        {"([Name] = 'O''Hara') AND ([Price] >= 2.5)", {7}},
        {"([Name] = 'O''Hara') AND ([Price] >= 4)", {}},
        {"([Price] <= 2)", {1, 2, 3, 4}},
        {"([Price] < 2)", {1, 2, 3}},
        {"([Qty] = 0) AND ([Price] > 6)", {16, 20, 24}},
        {"([Sold] >= '03/23/2024')", {23, 24, 25}},
        {"([Sold] = '2024-03-02')", {2}},
        {"([Ok] = True) AND ([Price] > 11)", {24}},
        {"([Name] = '')", {8}},
        {"([Name] <> 'Item 1') AND ([Price] <= 1.5)", {2, 3}},
        {"([Qty] = '2') AND ([Price] < 4)", {2, 6}},
    };
    for (const Case& c : cases) {
        TMemDataSet set;
        FillFilterPeople(set);
        set.SetFilter(QString::fromUtf8(c.filter));
        set.SetFiltered(true);
        set.Open();
        EXPECT_EQ(set.RecordCount(), int(c.records.size())) << c.filter;
        EXPECT_EQ(FilterWalk(set), c.records) << c.filter;
    }
}

TEST(DataSetFilter, TheCursorMovesAmongTheRecordsThatPass) {
    TMemDataSet set;
    FillFilterPeople(set);
    set.Open();
    // Records 1, 5, 9, 13, 17, 21 and 25 pass. The dataset is already open, so the filter takes
    // effect as soon as it is switched on.
    set.SetFilter(QStringLiteral("[Qty] = 1"));
    set.SetFiltered(true);
    EXPECT_EQ(set.RecordCount(), 7);
    EXPECT_EQ(set.RecNo(), 1);
    EXPECT_EQ(set.FieldByName("Price").AsFloat(), 0.5);
    // Record numbers count only what passes: the third is record 9, with price 4.5.
    set.SetRecNo(3);
    EXPECT_EQ(set.RecNo(), 3);
    EXPECT_EQ(set.FieldByName("Price").AsFloat(), 4.5);
    // Only seven records pass, so a move to the eighth is ignored and the cursor stays.
    set.SetRecNo(8);
    EXPECT_EQ(set.RecNo(), 3);
    // RecordValue counts among the passing records too: the second is record 5, and field 1 is
    // Price. It reads without moving the cursor, and gives an empty value past the end.
    EXPECT_EQ(set.RecordValue(2, 1), QVariant(2.5));
    EXPECT_EQ(set.RecordValue(8, 1), QVariant());
    EXPECT_EQ(set.RecNo(), 3);
    set.SetFiltered(false);
    EXPECT_EQ(set.RecordCount(), 25);
    EXPECT_EQ(set.RecNo(), 1);
}

TEST(DataSetFilter, AFilterThatCannotApplyChangesNothing) {
    TMemDataSet set;
    FillFilterPeople(set);
    set.SetFilter(QStringLiteral("[Name] ~ 1"));
    EXPECT_THROW(set.SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(set.Filtered());
    set.SetFilter(QStringLiteral("[Qty] = 1"));
    set.SetFiltered(true);
    set.Open();
    EXPECT_THROW(set.SetFilter(QStringLiteral("[Qty] = ")), EDatabaseError);
    // This text can be read, but an open dataset knows its fields and refuses a name that is not
    // among them.
    EXPECT_THROW(set.SetFilter(QStringLiteral("[Missing] = 1")), EDatabaseError);
    EXPECT_EQ(set.Filter(), QStringLiteral("[Qty] = 1"));
    EXPECT_EQ(set.RecordCount(), 7);
    // Opening with a filter on a field the records lack: closed and unfiltered.
    set.Close();
    set.SetFiltered(false);
    set.SetFilter(QStringLiteral("[Missing] = 1"));
    set.SetFiltered(true);
    EXPECT_THROW(set.Open(), EDatabaseError);
    EXPECT_FALSE(set.Active());
    EXPECT_FALSE(set.Filtered());
    // The failed Open has switched filtering off, so this one succeeds and shows all records,
    // although the filter text was not changed.
    set.Open();
    EXPECT_EQ(set.RecordCount(), 25);
}

TEST(DataSetFilter, AnSqlDatasetFiltersItsFetchedRowsAndAQuoteStaysData) {
    const TSqliteFile file(QStringLiteral("dataset_filter_test"),
                           {"CREATE TABLE items (name VARCHAR(40), price REAL)",
                            "INSERT INTO items VALUES ('O''Hara', 2.5), ('O''Hara', 1.0), "
                            "('x''; DROP TABLE items; --', 3.0), ('Smith', 4.0)"});
    {
        TSqlDataSet set;
        set.SetConnectionName(file.Connection());
        set.SetTableName(QStringLiteral("items"));
        // Two rows carry this name, and only the price tells them apart.
        set.SetFilter(QStringLiteral("([name] = 'O''Hara') AND ([price] >= 2.5)"));
        set.SetFiltered(true);
        set.Open();
        EXPECT_EQ(set.RecordCount(), 1);
        EXPECT_EQ(set.FieldByName("price").AsFloat(), 2.5);
        set.Close();
        // The quote and the semicolon belong to the value being compared. The count of 4 at the
        // end shows that the table is still whole.
        set.SetFilter(QStringLiteral("([name] = 'x''; DROP TABLE items; --')"));
        set.Open();
        EXPECT_EQ(set.RecordCount(), 1);
        EXPECT_EQ(set.FieldByName("price").AsFloat(), 3.0);
        set.Close();
        set.SetFiltered(false);
        set.Open();
        EXPECT_EQ(set.RecordCount(), 4);
    }
}

TEST(DataSetFilter, AnEditWritesTheRecordUnderTheCursorAmongThoseThatPass) {
    TMemDataSet set;
    FillFilterPeople(set);
    set.SetFilter(QStringLiteral("([Qty] = 0)"));
    set.SetFiltered(true);
    set.Open();
    // The passing records are 4, 8, 12 and so on, so position 2 is record 8, and the Next below
    // lands on record 12 with price 6.
    set.SetRecNo(2);  // record 8
    set.Edit();
    set.FieldByName("Name").SetValue("Eighth");
    set.Next();  // posts
    EXPECT_EQ(set.FieldByName("Price").AsFloat(), 6);
    set.SetFiltered(false);
    set.SetRecNo(8);
    EXPECT_EQ(set.FieldByName("Name").AsString(), QStringLiteral("Eighth"));
    // Record 2 would have been overwritten if the edit had taken the position in the filtered view
    // for one among all records.
    set.SetRecNo(2);
    EXPECT_EQ(set.FieldByName("Name").AsString(), QStringLiteral("Item 2"));
}

// A null passes the comparisons with a text or a number that SQLite passes over the same
// rows (none), and only =, <= and >= with an empty text, where it reads as one.
TEST(DataSetFilter, ANullPassesNoComparisonButOneWithAnEmptyText) {
    // Row 1 holds the nulls and row 5 the empty text and zero. Rows 2 to 4 lie below, at and above
    // the values compared with, 'x' and 2.5, so each operator gives a different set of ids.
    const TSqliteFile file(QStringLiteral("dataset_filter_nulls"),
                           {"CREATE TABLE items (id INTEGER, name VARCHAR(40), price REAL)",
                            "INSERT INTO items VALUES (1, NULL, NULL), (2, 'a', 1.5), (3, 'x', 2.5), "
                            "(4, 'z', 3.5), (5, '', 0)"});
    // The ids of the rows that pass a filter, read through the dataset or asked of SQLite.
    const auto filtered = [&](const QString& aFilter) {
        TSqlDataSet set;
        set.SetConnectionName(file.Connection());
        set.SetTableName(QStringLiteral("items"));
        set.SetFilter(aFilter);
        set.SetFiltered(true);
        set.Open();
        std::vector<int> ids;
        for (set.First(); !set.Eof(); set.Next()) ids.push_back(set.FieldByName("id").AsInteger());
        return ids;
    };
    // Asks SQLite for the expected ids, sorted so that they compare directly with the rows in the
    // order they were inserted.
    const auto selected = [&](const QString& aWhere) {
        QSqlQuery q = file.Query();
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT id FROM items WHERE %1 ORDER BY id").arg(aWhere)));
        std::vector<int> ids;
        while (q.next()) ids.push_back(q.value(0).toInt());
        return ids;
    };
    const std::pair<QString, QString> comparisons[] = {{"name", "'x'"}, {"price", "2.5"}};
    for (const char* op : {"=", "<>", "<", ">", "<=", ">="})
        for (const auto& [field, value] : comparisons) {
            const QString where = QStringLiteral("%1 %2 %3").arg(field, QLatin1String(op), value);
            EXPECT_EQ(filtered(QStringLiteral("[%1] %2 %3").arg(field, QLatin1String(op), value)), selected(where))
                << where.toStdString();
        }
    struct Case {
        const char* filter;
        std::vector<int> ids;
    };
    // These ids are written out because SQLite would answer differently: there [name] = '' passes
    // row 5 alone, while the filter reads the null in row 1 as an empty text and passes it too.
    const Case cases[] = {
        {"[name] = ''", {1, 5}},    {"[name] <> ''", {2, 3, 4}}, {"[name] < ''", {}},
        {"[name] > ''", {2, 3, 4}}, {"[name] <= ''", {1, 5}},    {"[name] >= ''", {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) EXPECT_EQ(filtered(QString::fromUtf8(c.filter)), c.ids) << c.filter;
}
