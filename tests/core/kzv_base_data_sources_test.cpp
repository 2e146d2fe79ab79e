/*
 * Checks how the data object of a label turns CSV files, JSON text and platform datasets into
 * sources made of named, typed fields, and how that state is saved and restored. The tests build a
 * fresh TFakeDataOwner, feed its Data member through setters or a stored record, and read the
 * outcome back through Datasets(), whose items hold fields and, for nested JSON arrays, details.
 * Rows flattens a source or detail into FieldRow values, so one comparison covers the order,
 * names, captions and types of its fields. The record tests share kDataRecord, which must come
 * back byte for byte after a read, both directly and by way of JSON. Files live in a QTemporaryDir
 * that is declared before the owner and so outlasts it.
 */
#include "core/kzv_base_data.h"

#include "tests/core/data_test_helpers.h"
#include "tests/core/fake_data_owner.h"
#include "tests/core/record_helpers.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// The defaulted equality lets whole vectors of rows be compared in one expectation. Caption is
// kept apart from Name because the two can differ, as with "Qty" and "q" in the stored record.
struct FieldRow {
    QString name;
    QString caption;
    TKZVFieldType type;
    bool operator==(const FieldRow&) const = default;
};

// Takes the common base type, so it serves top-level sources and details alike. Rows keep the
// order of the field collection, which makes a changed field order fail the comparison.
std::vector<FieldRow> Rows(const TKZVDataItem& aSource) {
    std::vector<FieldRow> rows;
    for (const auto& field : aSource.Fields()) rows.push_back({field->Name(), field->Caption(), field->FieldType()});
    return rows;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// FieldRow. The type is cast to a number because a scoped enum has no stream output; a row prints
// as name/caption/number.
void PrintTo(const FieldRow& aRow, std::ostream* os) {
    *os << aRow.name.toStdString() << "/" << aRow.caption.toStdString() << "/" << static_cast<int>(aRow.type);
}

constexpr auto S = TKZVFieldType::ftString;

}  // namespace

// The first line gives the names while CsvHeader is on. The columns hold digits, yet both fields
// are ftString: the types are not taken from the values.
TEST(DataCsvSource, HeaderLineNamesTheFields) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    const QString file = WriteTestFile(dir, "ab.csv", "a;b\r\n1;2\r\n3;4\r\n");
    EXPECT_TRUE(owner.Data.SetCsvData(file, true, TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqDoubleQuotes));
    ASSERT_EQ(owner.Data.Datasets().Count(), 1);
    const TKZVDatasetItem& source = owner.Data.Datasets().Items(0);
    EXPECT_EQ(source.Caption(), "CsvFile");
    EXPECT_EQ(source.DataType(), TKZVDataType::dtyCsv);
    EXPECT_EQ(Rows(source), (std::vector<FieldRow>{{"a", "a", S}, {"b", "b", S}}));

    // Changing the option rebuilds the existing source instead of adding a second one, hence the
    // count of 1 again. Without a header line the names are "Field" and a number that starts at 1.
    owner.Data.SetCsvHeader(false);
    ASSERT_EQ(owner.Data.Datasets().Count(), 1);
    EXPECT_EQ(Rows(owner.Data.Datasets().Items(0)),
              (std::vector<FieldRow>{{"Field1", "Field1", S}, {"Field2", "Field2", S}}));
}

TEST(DataCsvSource, QuotedDelimiterAndTrailingEmptyField) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    // The quoted part protects its semicolon, giving p;q as one name, and the delimiter before the
    // line end opens a third field with an empty name.
    const QString file = WriteTestFile(dir, "q.csv", "x;\"p;q\";\n");
    owner.Data.SetCsvData(file, true, TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqDoubleQuotes);
    EXPECT_EQ(Rows(owner.Data.Datasets().Items(0)),
              (std::vector<FieldRow>{{"x", "x", S}, {"p;q", "p;q", S}, {"", "", S}}));
    // Without a quote character the quotes are text and the inner delimiter splits.
    owner.Data.SetCsvQuote(TKZVCsvQuote::scqNone);
    // The pieces are now x, then p with its leading quote, then q with its closing quote, then the
    // empty field after the last delimiter: four instead of three.
    EXPECT_EQ(owner.Data.Datasets().Items(0).Fields().Count(), 4);
}

TEST(DataCsvSource, SignedFileIsUtf8AndUnsignedIsWindows1252) {
    QTemporaryDir dir;
    // "Año;Niño" with the UTF-8 signature, and the same text in Windows-1252.
    // clang-format off
    const QString utf8 = WriteTestFile(dir, "utf8.csv", QByteArray::fromHex("EFBBBF" "41C3B16F3B4E69C3B16F" "0D0A"));
    // Written without a signature, so the reader has nothing but its absence to tell the encoding
    // by. The letter ñ is one byte here and two in the UTF-8 file.
    const QString ansi = WriteTestFile(dir, "ansi.csv", QByteArray::fromHex("41F16F3B4E69F16F" "0D0A"));
    // clang-format on
    const std::vector<FieldRow> expected = {{QString::fromUtf8("Año"), QString::fromUtf8("Año"), S},
                                            {QString::fromUtf8("Niño"), QString::fromUtf8("Niño"), S}};
    // Both files must give the same rows, which also proves that the signature does not end up in
    // the first field name. A new owner for each file keeps the first source from standing in for
    // the second.
    for (const QString& file : {utf8, ansi}) {
        TFakeDataOwner owner;
        owner.Data.SetCsvData(file, true, TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqDoubleQuotes);
        EXPECT_EQ(Rows(owner.Data.Datasets().Items(0)), expected) << file.toStdString();
    }
}

// A failed load still changes settings, and which ones depends on the failure. The expectations
// after each raise fix that state.
TEST(DataCsvSource, MissingFileAndMissingSeparatorRaise) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    const QString file = WriteTestFile(dir, "ab.csv", "a;b\n");
    EXPECT_EQ(RaisedMessage([&] {
                  owner.Data.SetCsvData(dir.filePath("none.csv"), true, TKZVCsvSep::scvComma, TKZVCsvQuote::scqNone);
              }),
              "File does not exist");
    // A missing file leaves the name empty instead of keeping a path that cannot be read.
    EXPECT_EQ(owner.Data.CsvFileName(), "");
    // Here the file exists and the separator is what stops the load. The name, header flag and
    // quote style passed in the same call are kept, as the next three checks show.
    EXPECT_EQ(RaisedMessage([&] { owner.Data.SetCsvData(file, false, TKZVCsvSep::scvNone, TKZVCsvQuote::scqQuotes); }),
              "Need to assign the csv separator");
    EXPECT_EQ(owner.Data.CsvFileName(), file);
    EXPECT_FALSE(owner.Data.CsvHeader());
    EXPECT_EQ(owner.Data.CsvQuote(), TKZVCsvQuote::scqQuotes);
    // The single setter follows the same rule as SetCsvData: the name accepted just before is
    // cleared when the new file is not there.
    EXPECT_EQ(RaisedMessage([&] { owner.Data.SetCsvFileName(dir.filePath("gone.csv")); }), "File does not exist");
    EXPECT_EQ(owner.Data.CsvFileName(), "");
}

TEST(DataCsvSource, SetCsvFieldTypesTheLastCsvSource) {
    QTemporaryDir dir;
    TFakeDataOwner owner;
    // With no CSV source yet there is nothing to type, so the result is false.
    EXPECT_FALSE(owner.Data.SetCsvField(0, TKZVFieldType::ftInt));
    owner.Data.SetCsvData(WriteTestFile(dir, "ab.csv", "a;b\n"), true, TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqNone);
    EXPECT_FALSE(owner.Data.SetCsvField(-1, TKZVFieldType::ftInt));
    EXPECT_TRUE(owner.Data.SetCsvField(1, TKZVFieldType::ftInt));
    // The result does not say that a field was changed: 7 lies past the two fields of this file
    // and still gives true, while a negative index gives false.
    EXPECT_TRUE(owner.Data.SetCsvField(7, TKZVFieldType::ftInt));
    EXPECT_EQ(owner.Data.Datasets().Items(0).Fields().Items(1).FieldType(), TKZVFieldType::ftInt);
}

// An array in the top-level object becomes a source, and an array inside its records becomes a
// detail of that source. The text value "title" yields no source, so the count is 1.
TEST(DataJsonSource, ArraysBecomeSourcesAndInnerArraysDetails) {
    TFakeDataOwner owner;
    owner.Data.SetJson(R"(  {"items": [{"id": 7, "tags": [{"w": 1.5}], "name": "x"}], "title": "t"} )");
    // The text passed in starts with two blanks; what is stored starts at the brace.
    EXPECT_EQ(owner.Data.Json().front(), u'{');
    ASSERT_EQ(owner.Data.Datasets().Count(), 1);
    const TKZVDatasetItem& source = owner.Data.Datasets().Items(0);
    EXPECT_EQ(source.Caption(), "items");
    EXPECT_EQ(source.DataType(), TKZVDataType::dtyJson);
    // The inner array counts twice: it stays in the field list as a text field named "tags", and
    // it also appears below as a detail with fields of its own.
    EXPECT_EQ(Rows(source),
              (std::vector<FieldRow>{{"id", "id", TKZVFieldType::ftInt}, {"tags", "tags", S}, {"name", "name", S}}));
    ASSERT_EQ(source.DataDetails().Count(), 1);
    const TKZVDetailItem& detail = source.DataDetails().Items(0);
    EXPECT_EQ(detail.Caption(), "tags");
    EXPECT_EQ(detail.DataType(), TKZVDataType::dtyJson);
    EXPECT_EQ(Rows(detail), (std::vector<FieldRow>{{"w", "w", TKZVFieldType::ftFloat}}));
}

TEST(DataJsonSource, ValueTypesGiveFieldTypes) {
    TFakeDataOwner owner;
    // 5000000000 does not fit a 32-bit integer (the largest is 2147483647) and so becomes ftInt64,
    // while -3 stays ftInt. Null and a nested object have no type of their own here and fall back
    // to text.
    owner.Data.SetJson(R"({"r": [{"s": "a", "i": -3, "l": 5000000000, "f": 0.5, "b": true, "n": null, "o": {}}]})");
    EXPECT_EQ(Rows(owner.Data.Datasets().Items(0)), (std::vector<FieldRow>{{"s", "s", S},
                                                                           {"i", "i", TKZVFieldType::ftInt},
                                                                           {"l", "l", TKZVFieldType::ftInt64},
                                                                           {"f", "f", TKZVFieldType::ftFloat},
                                                                           {"b", "b", TKZVFieldType::ftBool},
                                                                           {"n", "n", S},
                                                                           {"o", "o", S}}));
}

TEST(DataJsonSource, TextThatIsNotAnObjectRaisesAndIsCleared) {
    // An array at the top, a text that breaks off and plain words all get the same message. The
    // rejected text is not kept, and no source remains.
    for (const char* text : {"[1, 2]", "{\"a\": ", "nonsense"}) {
        TFakeDataOwner owner;
        EXPECT_EQ(RaisedMessage([&] { owner.Data.SetJson(text); }), "Not a valid JSON") << text;
        EXPECT_EQ(owner.Data.Json(), "");
        EXPECT_EQ(owner.Data.Datasets().Count(), 0);
    }
    TFakeDataOwner owner;
    // A valid object without any array is no error: it raises nothing and simply gives no source.
    owner.Data.SetJson(R"({"a": 1, "b": "x"})");
    EXPECT_EQ(owner.Data.Datasets().Count(), 0);
}

TEST(DataJsonSource, EmptyTextRemovesTheSourcesWithoutError) {
    TFakeDataOwner owner;
    owner.Data.SetJson(R"({"a": [{"x": 1}], "b": [{"y": 2}]})");
    ASSERT_EQ(owner.Data.Datasets().Count(), 2);
    // RaisedMessage gives an empty string when nothing was raised. Text made of blanks and line
    // breaks alone counts as empty, so it clears both sources rather than failing as invalid JSON.
    EXPECT_EQ(RaisedMessage([&] { owner.Data.SetJson(" \r\n"); }), "");
    EXPECT_EQ(owner.Data.Json(), "");
    EXPECT_EQ(owner.Data.Datasets().Count(), 0);
}

TEST(DataJsonSource, EmptyTopLevelArrayIsAnEmptySource) {
    TFakeDataOwner owner;
    // An empty array has no record to take fields from, but its source is still made, at its own
    // place in the order. Code that walks the sources must therefore cope with one that has no
    // fields.
    owner.Data.SetJson(R"({"none": [], "some": [{"x": 1}]})");
    ASSERT_EQ(owner.Data.Datasets().Count(), 2);
    EXPECT_EQ(owner.Data.Datasets().Items(0).Caption(), "none");
    EXPECT_EQ(owner.Data.Datasets().Items(0).Fields().Count(), 0);
    EXPECT_EQ(owner.Data.Datasets().Items(1).Fields().Count(), 1);
}

// DataType follows the selection: it takes the type of the source whose caption matches, in
// whatever case, and dtyNone when the name matches no source.
TEST(DataSelection, CaptionInOtherCaseSelectsTheSource) {
    TFakeDataOwner owner;
    owner.Data.SetJson(R"({"Items": [{"x": 1}]})");
    owner.Data.SetDataSel("ITEMS");
    EXPECT_EQ(owner.Data.DataType(), TKZVDataType::dtyJson);
    // Compared by address: the lookup returns the item held by the collection, not a copy.
    EXPECT_EQ(owner.Data.GetDataset("items"), &owner.Data.Datasets().Items(0));
    owner.Data.SetDataSel("other");
    EXPECT_EQ(owner.Data.DataType(), TKZVDataType::dtyNone);
    // The same situation as "other" above, a name without a source, but this call takes it for a
    // dataset name and keeps it, giving dtyDataset instead of dtyNone.
    owner.Data.MigrateDataSel("Customers");
    EXPECT_EQ(owner.Data.DataType(), TKZVDataType::dtyDataset);
    EXPECT_EQ(owner.Data.DataSel(), "Customers");
}

TEST(DataDatasetSource, AssignedDatasetGivesNameFieldsAndTypes) {
    // Declared before the owner and so destroyed after it; the source is given a pointer to this
    // object.
    TMemDataSet set;
    set.SetName("Stock");
    struct Case {
        const char* name;
        TFieldType platform;
        TKZVFieldType label;
    };
    // The order matters, because the loop below compares field i with row i. Integers of up to 32
    // bits map to ftInt except the unsigned 32-bit one, which becomes text, as does the stream
    // type.
    const Case cases[] = {
        {"s", TFieldType::ftString, S},
        {"m", TFieldType::ftMemo, S},
        {"w", TFieldType::ftWideString, S},
        {"i16", TFieldType::ftSmallint, TKZVFieldType::ftInt},
        {"i32", TFieldType::ftInteger, TKZVFieldType::ftInt},
        {"u16", TFieldType::ftWord, TKZVFieldType::ftInt},
        {"i8", TFieldType::ftShortint, TKZVFieldType::ftInt},
        {"u8", TFieldType::ftByte, TKZVFieldType::ftInt},
        {"u32", TFieldType::ftLongWord, S},
        {"ok", TFieldType::ftBoolean, TKZVFieldType::ftBool},
        {"f", TFieldType::ftFloat, TKZVFieldType::ftFloat},
        {"c", TFieldType::ftCurrency, TKZVFieldType::ftFloat},
        {"e", TFieldType::ftExtended, TKZVFieldType::ftFloat},
        {"d", TFieldType::ftDate, TKZVFieldType::ftDateTimeFloat},
        {"t", TFieldType::ftTime, TKZVFieldType::ftDateTimeFloat},
        {"dt", TFieldType::ftDateTime, TKZVFieldType::ftDateTimeFloat},
        {"b", TFieldType::ftBlob, TKZVFieldType::ftBlobImg},
        {"g", TFieldType::ftGraphic, TKZVFieldType::ftBlobImg},
        {"o", TFieldType::ftOraBlob, TKZVFieldType::ftBlobImg},
        {"big", TFieldType::ftLargeint, TKZVFieldType::ftInt64},
        {"st", TFieldType::ftStream, S},
    };
    // The columns are added before SetDataset, since the source's fields are checked straight
    // after that call. The display label differs from the name, which shows that Caption comes
    // from the label.
    for (const Case& c : cases) set.AddField(c.name, c.platform, QString("Label ") + c.name);
    TFakeDataOwner owner;
    TKZVDatasetItem& source = owner.Data.Datasets().Add();
    source.SetDataset(&set);
    EXPECT_EQ(source.Caption(), "Stock");
    EXPECT_EQ(source.DataType(), TKZVDataType::dtyDataset);
    ASSERT_EQ(source.Fields().Count(), static_cast<int>(std::size(cases)));
    for (int i = 0; i < source.Fields().Count(); ++i) {
        const TKZVFieldItem& field = source.Fields().Items(i);
        EXPECT_EQ(field.Name(), cases[i].name);
        EXPECT_EQ(field.Caption(), QString("Label ") + cases[i].name);
        EXPECT_EQ(field.FieldType(), cases[i].label) << cases[i].name;
    }
    // Naming a field after a 64-bit one gives a text field; an unknown name raises.
    TKZVFieldItem& named = source.Fields().Add();
    // Setting a name by hand does not go through the type table above: "big" was ftInt64 when the
    // dataset was assigned and is text here, and the caption is the name, not "Label big".
    named.SetName("big");
    EXPECT_EQ(named.FieldType(), S);
    EXPECT_EQ(named.Caption(), "big");
    // The failed rename does not remove the field, which is still counted at the end of the test.
    EXPECT_THROW(named.SetName("nothing"), EDatabaseError);
    // Taking the dataset away leaves the fields and raises nothing.
    source.SetDataset(nullptr);
    EXPECT_EQ(source.Dataset(), nullptr);
    // One more than the table: the field added by hand stays too.
    EXPECT_EQ(source.Fields().Count(), static_cast<int>(std::size(cases)) + 1);
}

// Assign copies the JSON text, the data type and the sources with their details. The selected name
// stays empty in the target even though its DataType is already dtyJson, so the two may disagree
// after a copy.
TEST(DataAssign, CopiesSourcesAndOptionsNotTheSelection) {
    TFakeDataOwner from;
    from.Data.SetJson(R"({"a": [{"x": 1, "d": [{"q": 2}]}]})");
    from.Data.SetDataSel("a");
    TFakeDataOwner to;
    to.Data.Assign(from.Data);
    EXPECT_EQ(to.Data.Json(), from.Data.Json());
    EXPECT_EQ(to.Data.DataType(), TKZVDataType::dtyJson);
    EXPECT_EQ(to.Data.DataSel(), "");
    ASSERT_EQ(to.Data.Datasets().Count(), 1);
    // The copied source must point back to its new owner. A pointer left at from.Data would dangle
    // once that object is gone.
    EXPECT_EQ(to.Data.Datasets().Items(0).Data(), &to.Data);
    ASSERT_EQ(to.Data.Datasets().Items(0).DataDetails().Count(), 1);
    EXPECT_EQ(Rows(to.Data.Datasets().Items(0).DataDetails().Items(0)),
              (std::vector<FieldRow>{{"q", "q", TKZVFieldType::ftInt}}));
}

namespace {

// A labelling record: CSV source selected, the JSON text kept, one CSV field
// whose caption differs from its name, one value list and one question.
// clang-format off
const QByteArray kDataRecord = QByteArray::fromHex(
    "0400"                  // DataType dtyCsv
    "01"                    // LinkData
    "07" "43737646696C65"   // DataSel "CsvFile"
    "01" "6E"               // FieldRepeat "n"
    "01"                    // SaveJson
    "02" "7B7D"             // Json "{}"
    "0100"                  // CsvSep scvSemicolon
    "0200"                  // CsvQuote scqDoubleQuotes
    "05" "612E637376"       // CsvFileName "a.csv"
    "01"                    // CsvHeader
    "01000000"              // one CSV field
    "03" "517479"           //   Caption "Qty"
    "01" "71"               //   Name "q"
    "0200"                  //   FieldType ftInt
    "01000000"              // one value list
    "01" "4C"               //   Name "L"
    "06" "610D0A620D0A"     //   values "a\r\nb\r\n"
    "01000000"              // one question
    "0300"                  //   AskType atDateTime
    "01" "44"               //   Name "D"
    "05" "5768656E3F");     //   Question "When?"
// clang-format on

}  // namespace

// Reads the stored record, checks each part through the getters, and finally writes it again. The
// byte comparison at the end also covers the order and width of the parts.
TEST(DataRecords, BinaryRecordReadsAndWritesBack) {
    TFakeDataOwner owner;
    ReadBinary(owner.Data, kDataRecord);
    const TKZVData& data = owner.Data;
    EXPECT_EQ(data.DataType(), TKZVDataType::dtyCsv);
    EXPECT_TRUE(data.LinkData());
    EXPECT_EQ(data.DataSel(), "CsvFile");
    EXPECT_EQ(data.FieldRepeat(), "n");
    EXPECT_TRUE(data.SaveJson());
    EXPECT_EQ(data.Json(), "{}");
    EXPECT_EQ(data.CsvSep(), TKZVCsvSep::scvSemicolon);
    EXPECT_EQ(data.CsvQuote(), TKZVCsvQuote::scqDoubleQuotes);
    EXPECT_EQ(data.CsvFileName(), "a.csv");
    EXPECT_TRUE(data.CsvHeader());
    ASSERT_EQ(data.Datasets().Count(), 1);
    // The record holds a list of CSV fields and no source as such. Reading builds the source
    // around them, with the caption that the stored selection "CsvFile" refers to.
    EXPECT_EQ(data.Datasets().Items(0).Caption(), "CsvFile");
    EXPECT_EQ(Rows(data.Datasets().Items(0)), (std::vector<FieldRow>{{"q", "Qty", TKZVFieldType::ftInt}}));
    ASSERT_EQ(data.NumListVal(), 1);
    // Value lists and questions are numbered from 1, unlike Items, which starts at 0.
    EXPECT_EQ(data.GetListVal(1)->Name(), "L");
    // The stored text ends with a line break, and that break closes "b" rather than starting a
    // third, empty value.
    EXPECT_EQ(data.GetListVal(1)->Values(), QStringList({"a", "b"}));
    ASSERT_EQ(data.NumQuestions(), 1);
    EXPECT_EQ(data.GetAskField(1)->AskType, TKZVAskType::atDateTime);
    EXPECT_EQ(data.GetAskField(1)->Question, "When?");
    EXPECT_EQ(BinaryOf(data), kDataRecord);
}

TEST(DataRecords, BinaryRecordOutsideLabellingHasNoListsOrQuestions) {
    TFakeDataOwner owner(TKZVEditorMode::emDrawing);
    // A list is added on purpose: its absence from the record then comes from the editor mode and
    // not from there being no list.
    owner.Data.AddListVal("L");
    // With SaveJson off, no JSON string is written at all, not even an empty one: the four single
    // zero bytes after the type are LinkData, DataSel, FieldRepeat and SaveJson. The record ends
    // with the count of CSV fields, and the counts of lists and questions are left out.
    const QByteArray record = BinaryOf(owner.Data);
    // clang-format off
    EXPECT_EQ(record, QByteArray::fromHex("0000" "00" "00" "00" "00" "0000" "0200" "00" "01" "00000000"));
    // clang-format on
}

// Reading has to be all or nothing: values read before the damage is found must not reach the
// object.
TEST(DataRecords, DamagedRecordRaisesAndChangesNothing) {
    TFakeDataOwner owner;
    // The record holds true for LinkData, so a value applied too early would show up as a change
    // from false.
    owner.Data.SetLinkData(false);
    // A length of 3 ends right after LinkData, 20 ends between the two bytes of CsvQuote, and the
    // last one lacks the final character of the question.
    for (int size : {3, 20, static_cast<int>(kDataRecord.size()) - 1}) {
        EXPECT_THROW(ReadBinary(owner.Data, kDataRecord.left(size)), EReadError) << size;
        EXPECT_FALSE(owner.Data.LinkData());
        EXPECT_EQ(owner.Data.Datasets().Count(), 0);
        EXPECT_EQ(owner.Data.NumListVal(), 0);
    }
    QByteArray badType = kDataRecord;
    // This is the low byte of the 16-bit DataType. The record has its full length, so it is the
    // value 9 itself that gets rejected.
    badType[0] = 9;
    EXPECT_THROW(ReadBinary(owner.Data, badType), EReadError);
}

TEST(DataRecords, JsonRecordIsPinnedAndReadsBack) {
    TFakeDataOwner owner;
    ReadBinary(owner.Data, kDataRecord);
    // The enums are stored as their numbers, the same ones as in the binary record: DataType 4,
    // CsvSeparator 1, CsvQuote 2.
    const TJson json = KeyedJsonOf(owner.Data, "Data");
    EXPECT_EQ(json, TJson::parse(R"({
        "DataType": 4, "LinkData": true, "DataSource": "CsvFile", "FieldRepeat": "n", "SaveJson": true,
        "DataJson": "{}", "CsvFileName": "a.csv", "CsvHeader": true, "CsvSeparator": 1, "CsvQuote": 2,
        "CsvFields": [{"Name": "q", "Caption": "Qty", "FieldType": 2}],
        "ValList": [{"Name": "L", "Values": "a\r\nb\r\n"}],
        "ListAsk": [{"AskType": 3, "Name": "D", "Question": "When?"}]})"));
    TFakeDataOwner copy;
    copy.Data.ReadJson(3000, json);
    // The copy was filled from JSON alone, so writing the original bytes again proves that the
    // JSON form loses nothing of this record.
    EXPECT_EQ(BinaryOf(copy.Data), kDataRecord);
}

// Indexes start at 0, and an index outside the collection raises instead of being adjusted.
// Sources and fields keep a link to what holds them, which has to stay right through inserts and
// copies.
TEST(DataCollections, InsertCopyAndDeleteByIndex) {
    TFakeDataOwner owner;
    TKZVDatasets& sources = owner.Data.Datasets();
    sources.Add().SetCaption("b");
    sources.Insert(0).SetCaption("a");
    // Index 2 equals the count at this point, so the insert appends. With three items, 4 is beyond
    // the end and raises.
    sources.Insert(2).SetCaption("c");
    EXPECT_THROW(sources.Insert(4), EArgumentOutOfRangeException);
    ASSERT_EQ(sources.Count(), 3);
    EXPECT_EQ(sources.Items(0).Caption(), "a");
    EXPECT_EQ(sources.Items(2).Caption(), "c");
    EXPECT_EQ(sources.Items(1).Data(), &owner.Data);
    TKZVFieldItem& field = sources.Items(2).Fields().Add();
    field.SetName("f");
    EXPECT_EQ(field.Source(), &sources.Items(2));
    EXPECT_EQ(sources.Items(2).Fields().Owner(), &sources.Items(2));
    // Setting an item copies into the one at that index.
    sources.SetItems(0, sources.Items(2));
    EXPECT_EQ(sources.Items(0).Caption(), "c");
    ASSERT_EQ(sources.Items(0).Fields().Count(), 1);
    // The copied field must belong to item 0. Had its link been copied along, it would still name
    // item 2.
    EXPECT_EQ(sources.Items(0).Fields().Items(0).Source(), &sources.Items(0));
    sources.Delete(1);
    EXPECT_EQ(sources.Count(), 2);
    // Two items are left after the deletion, so 2 is now one past the last.
    EXPECT_THROW(sources.Delete(2), EArgumentOutOfRangeException);
    EXPECT_THROW(sources.Items(-1), EArgumentOutOfRangeException);
}
