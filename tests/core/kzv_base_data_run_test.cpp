/*
 * Plays whole print runs over an in-memory dataset, an SQLite table, CSV files and JSON text, and
 * checks how many labels come out and which record each one shows. A test sets the source, the
 * selection, the link and, where wanted, a repeat field, and then calls PrepareData, which works
 * out Numlabels and stands on the first record. NextRecord moves by one label, so it changes the
 * record only after the copies of the current one are used up. DataValue and RecordPos read the
 * current record, while SetPos and FirstRecord jump.
 */
#include "core/kzv_base_data.h"

#include "platform/sql_dataset.h"
#include "tests/core/data_test_helpers.h"
#include "tests/core/fake_data_owner.h"
#include "tests/platform/qstring_printer.h"
#include "tests/platform/sqlite_file.h"

#include <gtest/gtest.h>

namespace {

// Runs a print run as the label does: prepare, then one value per label,
// moving on between labels. Each label shows "value@record position".
QStringList PrintRun(TKZVData& aData, const QString& aField) {
    // This has to come before Numlabels is read, because the count is worked out from the data
    // here.
    aData.PrepareData();
    QStringList labels;
    for (int i = 0; i < aData.Numlabels(); ++i) {
        // The run already stands on the first label after PrepareData, so a step before it would
        // lose one copy of the first record.
        if (i > 0) aData.NextRecord();
        labels << aData.DataValue(aField, "") + "@" + QString::number(aData.RecordPos());
    }
    return labels;
}

// Four records: A wants 2 labels, B 0, C 1, and D has no repeat value. A
// record always gets at least one label.
const QStringList kRepeatRun = {"A@1", "A@1", "B@2", "C@3", "D@4"};

void FillItems(TMemDataSet& aSet) {
    aSet.SetName("Items");
    aSet.AddField("name", TFieldType::ftString);
    aSet.AddField("qty", TFieldType::ftInteger);
    aSet.AppendRecord({QString("A"), qlonglong(2)});
    aSet.AppendRecord({QString("B"), qlonglong(0)});
    aSet.AppendRecord({QString("C"), qlonglong(1)});
    // A null quantity, to be told apart from the 0 of B, though both end up with one label.
    aSet.AppendRecord({QString("D"), QVariant()});
}

// Expects a dataset that already has its name, since the selection is made by that name. The
// dataset is passed by address, so callers declare it before the owner and it is destroyed later.
void SelectDataset(TFakeDataOwner& aOwner, TDataSet& aSet) {
    aOwner.Data.Datasets().Add().SetDataset(&aSet);
    aOwner.Data.SetDataSel(aSet.Name());
    aOwner.Data.SetLinkData(true);
}

const char* kItemsJson =
    R"({"items": [{"name": "A", "qty": 2}, {"name": "B", "qty": 0}, {"name": "C", "qty": 1}, {"name": "D"}]})";

}  // namespace

TEST(DataPrintRun, InMemoryDatasetWithRepeatField) {
    TMemDataSet set;
    FillItems(set);
    set.Open();
    TFakeDataOwner owner;
    SelectDataset(owner, set);
    owner.Data.SetFieldRepeat("qty");
    // The quantities 2, 0, 1 and null become 2 + 1 + 1 + 1 = 5 labels.
    EXPECT_EQ(PrintRun(owner.Data, "name"), kRepeatRun);
    EXPECT_EQ(owner.Data.Numlabels(), 5);
    EXPECT_TRUE(owner.Data.HasData());
    // Counting the labels must not leave the dataset with its controls disabled.
    EXPECT_FALSE(set.ControlsDisabled());
}

TEST(DataPrintRun, SqliteTableWithRepeatField) {
    // The file stands outside the inner block, so the dataset and the owner that use its
    // connection are gone before it is destroyed.
    const TSqliteFile file(QStringLiteral("data_print_run"),
                           {"CREATE TABLE items (name VARCHAR(10), qty INTEGER)",
                            "INSERT INTO items VALUES ('A', 2), ('B', 0), ('C', 1), ('D', NULL)"});
    {
        TSqlDataSet set;
        set.SetName("Items");
        set.SetConnectionName(file.Connection());
        // SQL promises no row order without ORDER BY, and the expected labels depend on it.
        set.SetSQL("SELECT name, qty FROM items ORDER BY name");
        set.Open();
        TFakeDataOwner owner;
        SelectDataset(owner, set);
        owner.Data.SetFieldRepeat("qty");
        // The field list is already filled before PrepareData, with qty as the second field.
        EXPECT_EQ(owner.Data.Datasets().Items(0).Fields().Items(1).FieldType(), TKZVFieldType::ftInt);
        EXPECT_EQ(PrintRun(owner.Data, "name"), kRepeatRun);
        EXPECT_EQ(owner.Data.Numlabels(), 5);
    }
}

TEST(DataPrintRun, CsvFileWithRepeatColumn) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    owner.Data.SetCsvData(WriteTestFile(dir, "items.csv", "name;qty\r\nA;2\r\nB;0\r\nC;1\r\nD;\r\n"), true,
                          TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqDoubleQuotes);
    owner.Data.SetDataSel("CsvFile");
    owner.Data.SetLinkData(true);
    // The column is found although the header spells it in lower case. The empty qty of D gives
    // one label, as null does in the other sources.
    owner.Data.SetFieldRepeat("QTY");
    // Positions count lines, the header included.
    EXPECT_EQ(PrintRun(owner.Data, "name"), QStringList({"A@2", "A@2", "B@3", "C@4", "D@5"}));
    EXPECT_EQ(owner.Data.Numlabels(), 5);
}

TEST(DataPrintRun, JsonTextWithRepeatMember) {
    TFakeDataOwner owner;
    owner.Data.SetJson(kItemsJson);
    owner.Data.SetDataSel("items");
    owner.Data.SetLinkData(true);
    owner.Data.SetFieldRepeat("qty");
    EXPECT_EQ(PrintRun(owner.Data, "name"), kRepeatRun);
    EXPECT_EQ(owner.Data.Numlabels(), 5);
}

TEST(DataPrintRun, RepetitionWithoutRepeatField) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    owner.Print.SetRepetition(2);
    owner.Data.SetCsvData(WriteTestFile(dir, "ab.csv", "a;b\n1;2\n3;4\n"), true, TKZVCsvSep::scvSemicolon,
                          TKZVCsvQuote::scqDoubleQuotes);
    owner.Data.SetDataSel("CsvFile");
    owner.Data.SetLinkData(true);
    owner.Data.PrepareData();
    // Two records with a repetition of 2 make four labels.
    EXPECT_EQ(owner.Data.Numlabels(), 4);
    EXPECT_EQ(owner.Data.RecordPos(), 2);
    EXPECT_EQ(owner.Data.DataValue("b", ""), "2");
    // The first step goes to the second copy of record 1, the next one to record 2.
    owner.Data.NextRecord();
    owner.Data.NextRecord();
    EXPECT_EQ(owner.Data.DataValue("b", ""), "4");
    // An unknown CSV column gives its own name without a format, but an empty text with one.
    EXPECT_EQ(owner.Data.DataValue("c", ""), "c");
    EXPECT_EQ(owner.Data.DataValue("c", "0.0"), "");
    // CSV cells are text, yet a numeric format still applies to a cell that holds a number.
    EXPECT_EQ(owner.Data.DataValue("a", "0.00"), "3.00");
    // Past the end the last record stays.
    for (int i = 0; i < 3; ++i) owner.Data.NextRecord();
    EXPECT_EQ(owner.Data.DataValue("b", ""), "4");
    EXPECT_EQ(owner.Data.RecordPos(), 3);
}

TEST(DataPrintRun, DatasetWithoutTheRepeatFieldUsesRepetition) {
    TMemDataSet set;
    FillItems(set);
    set.Open();
    TFakeDataOwner owner;
    owner.Print.SetRepetition(2);
    SelectDataset(owner, set);
    // The dataset has no such field, so the repetition of 2 applies to each of the four records,
    // and the field name reads as empty afterwards.
    owner.Data.SetFieldRepeat("copies");
    EXPECT_EQ(PrintRun(owner.Data, "name"), QStringList({"A@1", "A@1", "B@2", "B@2", "C@3", "C@3", "D@4", "D@4"}));
    EXPECT_EQ(owner.Data.FieldRepeat(), "");
}

TEST(DataPrintRun, WithoutLinkedDataValuesAreTheirNames) {
    TFakeDataOwner owner;
    owner.Print.SetNumLabs(12);
    owner.Data.SetJson(kItemsJson);
    owner.Data.SetDataSel("items");
    // The link was never switched on, so the loaded JSON is ignored: the number of labels comes
    // from NumLabs, and values show their field names even with a format.
    owner.Data.PrepareData();
    EXPECT_EQ(owner.Data.Numlabels(), 12);
    EXPECT_EQ(owner.Data.DataValue("name", ""), "name");
    EXPECT_EQ(owner.Data.DataValue("qty", "0.00"), "qty");
    owner.Data.NextRecord();
    // Without linked data a step leaves the position at 1.
    EXPECT_EQ(owner.Data.RecordPos(), 1);
}

TEST(DataPrintRun, JsonValuesByMemberType) {
    TFakeDataOwner owner;
    // True reads as "1", while null, an array and a missing member all read as empty. A numeric
    // format leaves the text "x" alone.
    owner.Data.SetJson(R"({"r": [{"s": "x", "i": 42, "f": 2.5, "b": true, "n": null, "a": [1]}]})");
    owner.Data.SetDataSel("r");
    owner.Data.SetLinkData(true);
    owner.Data.PrepareData();
    struct Case {
        const char* name;
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"s", "", "x"}, {"i", "", "42"},     {"f", "", "2.5"},      {"b", "", "1"},        {"n", "", ""},
        {"a", "", ""},  {"missing", "", ""}, {"i", "0000", "0042"}, {"f", "0.00", "2.50"}, {"s", "0.00", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(owner.Data.DataValue(c.name, c.format), c.text) << c.name << c.format;
    owner.Data.SetPos(1);
    EXPECT_EQ(owner.Data.DataValue("s", ""), "x");
}

TEST(DataPrintRun, DatasetValuesWithFormatsAndGraphics) {
    TMemDataSet set;
    set.SetName("T");
    set.AddField("n", TFieldType::ftInteger);
    set.AddField("f", TFieldType::ftFloat);
    set.AddField("d", TFieldType::ftDate);
    set.AddField("s", TFieldType::ftString);
    set.AddField("pic", TFieldType::ftGraphic);
    // The hex escape ends before P, which is no hex digit, so the picture starts with the single
    // byte 0x89.
    set.AppendRecord({qlonglong(7), 1.5, EncodeDateTime(2024, 3, 14), QString("txt"), QByteArray("\x89PNG")});
    // One value fewer than there are fields: this record has no picture.
    set.AppendRecord({qlonglong(8), 2.5, EncodeDateTime(2025, 1, 2), QString("two")});
    set.Open();
    TFakeDataOwner owner;
    SelectDataset(owner, set);
    owner.Data.PrepareData();
    EXPECT_EQ(owner.Data.DataValue("n", "000"), "007");
    EXPECT_EQ(owner.Data.DataValue("f", "0.00"), "1.50");
    EXPECT_EQ(owner.Data.DataValue("d", "yyyy-mm-dd"), "2024-03-14");
    EXPECT_EQ(owner.Data.DataValue("s", "000"), "txt");
    EXPECT_EQ(owner.Data.DataValue("d", ""), "03/14/2024");
    // A dataset raises for an unknown field, where CSV and JSON return a text.
    EXPECT_THROW(owner.Data.DataValue("nothing", ""), EDatabaseError);
    QByteArray image;
    EXPECT_TRUE(owner.Data.DataGraphic("pic", image));
    EXPECT_EQ(image, QByteArray("\x89PNG"));
    QByteArray text;
    // A field that is not a graphic is refused, even though it has a value.
    EXPECT_FALSE(owner.Data.DataGraphic("s", text));
    owner.Data.SetPos(2);
    EXPECT_EQ(owner.Data.DataValue("s", ""), "two");
    EXPECT_EQ(owner.Data.RecordPos(), 2);
    QByteArray none;
    EXPECT_FALSE(owner.Data.DataGraphic("pic", none));
    // There are two records, so position 3 is out of range and the run stays on the second.
    owner.Data.SetPos(3);
    EXPECT_EQ(owner.Data.RecordPos(), 2);
    owner.Data.FirstRecord();
    EXPECT_EQ(owner.Data.DataValue("s", ""), "txt");
}

TEST(DataPrintRun, CsvPositionsJumpToRecords) {
    QTemporaryDir dir;
    const QString file = WriteTestFile(dir, "p.csv", "v\n10\n20\n30\n");
    // SetPos counts records, not lines as RecordPos does. With a header, record 2 is "20"; without
    // one, the line "v" is record 1 and record 2 is "10".
    for (bool header : {true, false}) {
        TFakeDataOwner owner;
        owner.Data.SetCsvData(file, header, TKZVCsvSep::scvComma, TKZVCsvQuote::scqNone);
        owner.Data.SetDataSel("CsvFile");
        owner.Data.SetLinkData(true);
        owner.Data.PrepareData();
        // Columns of a file without a header get numbered names.
        const QString field = header ? "v" : "Field1";
        owner.Data.SetPos(2);
        EXPECT_EQ(owner.Data.DataValue(field, ""), header ? "20" : "10");
        owner.Data.SetPos(4);
        // Position 4 exists only without the header, where it holds "30". With the header there
        // are three records, so the jump is ignored and "20" stays.
        EXPECT_EQ(owner.Data.DataValue(field, ""), header ? "20" : "30");
        owner.Data.FirstRecord();
        EXPECT_EQ(owner.Data.DataValue(field, ""), header ? "10" : "v");
    }
}

TEST(DataPrintRun, CsvWithOnlyAHeaderIsEmpty) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    owner.Data.SetCsvData(WriteTestFile(dir, "h.csv", "a;b\r\n"), true, TKZVCsvSep::scvSemicolon,
                          TKZVCsvQuote::scqNone);
    owner.Data.SetDataSel("CsvFile");
    owner.Data.SetLinkData(true);
    // The repeat column exists but has no record to read from, which must end in zero labels and
    // not in an exception.
    owner.Data.SetFieldRepeat("b");
    EXPECT_NO_THROW(owner.Data.PrepareData());
    EXPECT_FALSE(owner.Data.HasData());
    EXPECT_EQ(owner.Data.Numlabels(), 0);
    EXPECT_FALSE(owner.Data.IsValidData(TKZVFillType::ftCsv, "a"));
    EXPECT_NO_THROW(owner.Data.FirstRecord());
}

TEST(DataPrintRun, EmptyJsonRecordsWithRepeatFieldAreEmpty) {
    TFakeDataOwner owner;
    owner.Data.SetJson(R"({"items": []})");
    owner.Data.SetDataSel("items");
    owner.Data.SetLinkData(true);
    owner.Data.SetFieldRepeat("qty");
    EXPECT_NO_THROW(owner.Data.PrepareData());
    EXPECT_FALSE(owner.Data.HasData());
    EXPECT_EQ(owner.Data.Numlabels(), 0);
    // With no records there is nothing to read, so a value raises here, although preparing the
    // same empty list does not.
    EXPECT_THROW(owner.Data.DataValue("name", ""), EArgumentOutOfRangeException);
}

TEST(DataPrintRun, MissingCsvFileRaisesAndKeepsTheName) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    const QString file = WriteTestFile(dir, "gone.csv", "a\n1\n");
    owner.Data.SetCsvData(file, true, TKZVCsvSep::scvComma, TKZVCsvQuote::scqNone);
    owner.Data.SetDataSel("CsvFile");
    owner.Data.SetLinkData(true);
    // The file goes away after it was set and before the run is prepared, so the error has to come
    // from PrepareData.
    QFile::remove(file);
    EXPECT_EQ(RaisedMessage([&] { owner.Data.PrepareData(); }), "File does not exist");
    // The failure leaves the configured name in place but no data.
    EXPECT_EQ(owner.Data.CsvFileName(), file);
    EXPECT_FALSE(owner.Data.HasData());
}

TEST(DataPrintRun, ValidityAndCounterResetFollowTheFillType) {
    TFakeDataOwner owner;
    owner.Data.SetJson(kItemsJson);
    owner.Data.SetDataSel("items");
    owner.Data.SetLinkData(true);
    owner.Data.PrepareData();
    EXPECT_TRUE(owner.Data.IsValidData(TKZVFillType::ftJson, "name"));
    EXPECT_TRUE(owner.Data.IsValidData(TKZVFillType::ftImg64, "name"));
    // Counter types are not valid while the label itself has another fill type, even though the
    // linked JSON is.
    EXPECT_FALSE(owner.Data.IsValidData(TKZVFillType::ftCounter, "c"));
    EXPECT_FALSE(owner.Data.IsValidData(TKZVFillType::ftJsonCount, "c"));
    owner.Data.FirstRecord();
    EXPECT_EQ(owner.CounterResets, 0);
    // With a counting fill type on the label, the counter becomes valid and FirstRecord also
    // resets it. The same call before this line reset nothing.
    owner.Print.FillType = TKZVFillType::ftJsonCount;
    EXPECT_TRUE(owner.Data.IsValidData(TKZVFillType::ftCounter, "c"));
    owner.Data.FirstRecord();
    EXPECT_EQ(owner.CounterResets, 1);
}
