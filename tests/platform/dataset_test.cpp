#include "platform/dataset.h"

#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Three people: name, age, weight, born, photo.
void FillPeople(TMemDataSet& aSet) {
    aSet.SetName("People");
    aSet.AddField("Name", TFieldType::ftString, "Full name");
    aSet.AddField("Age", TFieldType::ftInteger);
    aSet.AddField("Weight", TFieldType::ftFloat);
    aSet.AddField("Born", TFieldType::ftDate);
    aSet.AddField("Photo", TFieldType::ftGraphic);
    aSet.AppendRecord({QString("Ann"), qlonglong(31), 61.5, EncodeDateTime(1993, 5, 2), QByteArray("\x89PNG")});
    aSet.AppendRecord({QString("Bob"), QVariant(), 80.25});
    aSet.AppendRecord({QString("Cy"), QString("x12"), QString("7.5"), QString("2024-03-14")});
}

}  // namespace

TEST(MemDataSet, CursorWalksRecordsAndStaysOnTheLast) {
    TMemDataSet set;
    FillPeople(set);
    EXPECT_THROW(set.First(), EDatabaseError);
    set.Open();
    EXPECT_EQ(set.RecordCount(), 3);
    QStringList names;
    for (set.First(); !set.Eof(); set.Next()) names << set.FieldByName("name").AsString();
    EXPECT_EQ(names, QStringList({"Ann", "Bob", "Cy"}));
    EXPECT_EQ(set.RecNo(), 3);
    set.Next();
    EXPECT_EQ(set.FieldByName("Name").AsString(), "Cy");
    set.SetRecNo(2);
    EXPECT_FALSE(set.Eof());
    EXPECT_EQ(set.FieldByName("Name").AsString(), "Bob");
    set.SetRecNo(9);
    EXPECT_EQ(set.RecNo(), 2);
    set.Close();
    EXPECT_EQ(set.FieldCount(), 5);
    EXPECT_THROW(set.RecordCount(), EDatabaseError);
}

TEST(MemDataSet, FieldsByNameAndIndex) {
    TMemDataSet set;
    FillPeople(set);
    EXPECT_EQ(set.FindField("AGE"), &set.Fields(1));
    EXPECT_EQ(set.FindField("Height"), nullptr);
    EXPECT_THROW(set.FieldByName("Height"), EDatabaseError);
    EXPECT_THROW(set.Fields(5), EArgumentOutOfRangeException);
    EXPECT_EQ(set.Fields(0).DisplayLabel(), "Full name");
    EXPECT_EQ(set.Fields(1).DisplayLabel(), "Age");
    EXPECT_EQ(set.Fields(4).DataType(), TFieldType::ftGraphic);
    EXPECT_TRUE(set.Fields(4).IsBlob());
    EXPECT_THROW(set.AddField("name", TFieldType::ftString), EDatabaseError);
}

TEST(MemDataSet, TypedValuesNullsAndConversions) {
    TMemDataSet set;
    FillPeople(set);
    set.Open();
    const TField& age = set.FieldByName("Age");
    const TField& weight = set.FieldByName("Weight");
    const TField& born = set.FieldByName("Born");
    const TField& photo = set.FieldByName("Photo");
    EXPECT_EQ(age.AsInteger(), 31);
    EXPECT_EQ(age.AsString(), "31");
    EXPECT_DOUBLE_EQ(weight.AsFloat(), 61.5);
    EXPECT_EQ(born.AsString(), "05/02/1993");
    QByteArray stream;
    photo.SaveToStream(stream);
    EXPECT_EQ(stream, QByteArray("\x89PNG"));

    set.Next();
    EXPECT_TRUE(age.IsNull());
    EXPECT_EQ(age.AsInteger(), 0);
    EXPECT_EQ(age.AsString(), "");
    EXPECT_EQ(weight.AsString(), "80.25");
    stream.clear();
    photo.SaveToStream(stream);
    EXPECT_TRUE(stream.isEmpty());

    set.Next();
    EXPECT_THROW(age.AsInteger(), EConvertError);
    EXPECT_DOUBLE_EQ(weight.AsFloat(), 7.5);
    EXPECT_DOUBLE_EQ(born.AsDateTime(), 45365);
}

TEST(MemDataSet, QtDatesInDateFieldsReadAsDateTimes) {
    TMemDataSet set;
    set.AddField("Born", TFieldType::ftDate);
    set.AddField("Stamp", TFieldType::ftDateTime);
    set.AddField("Note", TFieldType::ftString);
    const QDate day(2024, 3, 14);
    set.AppendRecord({day, QDateTime(day, QTime(18, 0)), day});
    set.AppendRecord({45365.0, 45365.75});
    set.SetValue(1, 0, QDate(1993, 2, 5));
    set.Open();
    EXPECT_DOUBLE_EQ(set.FieldByName("Born").AsDateTime(), 45365);
    EXPECT_DOUBLE_EQ(set.FieldByName("Stamp").AsDateTime(), 45365.75);
    EXPECT_EQ(set.FieldByName("Note").Value(), QVariant(day));  // not a date field: kept as given
    const QString first = set.FieldByName("Stamp").AsString();
    set.Next();
    EXPECT_EQ(set.FieldByName("Stamp").AsString(), first);
    EXPECT_DOUBLE_EQ(set.FieldByName("Born").AsDateTime(), EncodeDateTime(1993, 2, 5));
}

TEST(MemDataSet, EmptyDataSetIsAtItsEnd) {
    TMemDataSet set;
    set.AddField("A", TFieldType::ftInteger);
    set.Open();
    EXPECT_TRUE(set.Eof());
    EXPECT_EQ(set.RecNo(), 0);
    EXPECT_TRUE(set.Fields(0).IsNull());
}

TEST(MemDataSet, ControlsDisablingNests) {
    TMemDataSet set;
    set.DisableControls();
    set.DisableControls();
    set.EnableControls();
    EXPECT_TRUE(set.ControlsDisabled());
    set.EnableControls();
    EXPECT_FALSE(set.ControlsDisabled());
}

TEST(IsoToDateTime, DatesTimesAndStamps) {
    EXPECT_DOUBLE_EQ(IsoToDateTime("2024-03-14"), 45365);
    EXPECT_DOUBLE_EQ(IsoToDateTime("2024-03-14 18:00:00"), 45365.75);
    EXPECT_DOUBLE_EQ(IsoToDateTime("2024-03-14T06:00"), 45365.25);
    EXPECT_DOUBLE_EQ(IsoToDateTime("12:00"), 0.5);
    EXPECT_THROW(IsoToDateTime("14/03/2024"), EConvertError);
}

TEST(MemDataSet, EditWritesTheRecordOnPostAndCancelDropsIt) {
    TMemDataSet set;
    set.AddField("Name", TFieldType::ftString);
    set.AddField("Qty", TFieldType::ftInteger);
    set.AddField("Price", TFieldType::ftFloat);
    set.AddField("Day", TFieldType::ftDate);
    set.AppendRecord({"Apple", 3, 1.5, QDate(2024, 3, 14)});
    set.AppendRecord({"Pear", 4, 2.0, QVariant()});
    set.Open();
    EXPECT_EQ(set.State(), TDataSetState::dsBrowse);
    EXPECT_THROW(set.FieldByName("Qty").SetValue(5), EDatabaseError);

    // Values are kept in the field's type; the record shows the copy while it is edited.
    set.Edit();
    EXPECT_EQ(set.State(), TDataSetState::dsEdit);
    set.FieldByName("Qty").SetValue(7.9);
    set.FieldByName("Price").SetValue("2.25");
    set.FieldByName("Day").SetValue(QDate(2024, 5, 1));
    EXPECT_THROW(set.FieldByName("Qty").SetValue("seven"), EConvertError);
    EXPECT_EQ(set.FieldByName("Qty").AsInteger(), 7);
    set.Post();
    EXPECT_EQ(set.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(set.FieldByName("Qty").Value(), QVariant(qlonglong(7)));
    EXPECT_EQ(set.FieldByName("Price").AsFloat(), 2.25);
    EXPECT_EQ(set.FieldByName("Day").AsDateTime(), EncodeDateTime(2024, 5, 1));

    // Moving on posts; Cancel and Close drop the copy.
    set.Edit();
    set.FieldByName("Name").SetValue("Quince");
    set.Next();
    EXPECT_EQ(set.State(), TDataSetState::dsBrowse);
    set.Edit();
    set.FieldByName("Name").SetValue("Plum");
    set.Cancel();
    EXPECT_EQ(set.FieldByName("Name").AsString(), "Pear");
    set.Edit();
    set.FieldByName("Name").SetValue("Fig");
    set.Close();
    set.Open();
    EXPECT_EQ(set.FieldByName("Name").AsString(), "Quince");
    set.Next();
    EXPECT_EQ(set.FieldByName("Name").AsString(), "Pear");

    TMemDataSet empty;
    empty.AddField("Name", TFieldType::ftString);
    empty.Open();
    EXPECT_THROW(empty.Edit(), EDatabaseError);
    EXPECT_THROW(empty.Post(), EDatabaseError);
}
