/*
 * Checks how a label finds, opens and reads its datasets. Most tests use a form that owns both the
 * label and an in-memory "Orders" dataset, which the label reaches by name through ValidateData,
 * FindDataset or GetDatasets, or is given directly with SetDataSet. Definitions, where a test adds
 * them, then translate between field names and captions. The other checks cover counters bound
 * like fields, the lists offered for picking, and field values turned into text.
 */
#include "platform/data_module.h"
#include "platform/dataset.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// Fields ID, PRICE (shown as "Price"), WHEN and PHOTO; record i holds i, 2.5 i, a date and no photo.
TMemDataSet& AddOrders(TComponent& aOwner, const QString& aName, int aRecords) {
    // The owner keeps the dataset, so the returned reference is valid only as long as the owner,
    // or until the dataset is destroyed through it.
    auto* set = aOwner.Own<TMemDataSet>();
    set->SetName(aName);
    set->AddField(QStringLiteral("ID"), TFieldType::ftInteger);
    set->AddField(QStringLiteral("PRICE"), TFieldType::ftFloat, QStringLiteral("Price"));
    set->AddField(QStringLiteral("WHEN"), TFieldType::ftFloat);
    set->AddField(QStringLiteral("PHOTO"), TFieldType::ftGraphic);
    // With aRecords 0 the fields exist but no record does. The null QVariant is the missing photo.
    for (int i = 1; i <= aRecords; ++i) set->AppendRecord({qint64(i), 2.5 * i, 45000.5, QVariant()});
    return *set;
}

// A form holding a label bound to its dataset "Orders".
struct TBoundForm {
    // The label gets only the dataset's name here; the pointer is set once a test validates,
    // searches or assigns.
    explicit TBoundForm(int aRecords = 5) : Orders(AddOrders(Form, QStringLiteral("Orders"), aRecords)) {
        Lab.SetLinkData(true);
        Lab.DatasetName = QStringLiteral("Orders");
        Lab.OpenCloseData = true;
    }
    // Members are built in the order declared. Form has to come first, because the initialisers of
    // Orders and Lab create both inside it.
    TComponent Form;
    TMemDataSet& Orders;
    TTestLab& Lab = *Form.Own<TTestLab>();
};

// Only PRICE and WHEN are defined; ID and PHOTO are left out, which shows in the pick lists. WHEN
// is a float field, marked here to be read as a date.
void Define(TTestLab& aLab) {
    TZVDatasetItem& item = aLab.Datasets().Add();
    item.SetName(QStringLiteral("DM.Orders"));
    item.Caption = QStringLiteral("Pedidos");
    TZVFieldItem& price = item.Fields().Add();
    price.SetName(QStringLiteral("PRICE"));
    price.Caption = QStringLiteral("Precio");
    TZVFieldItem& when = item.Fields().Add();
    when.SetName(QStringLiteral("WHEN"));
    when.Caption = QStringLiteral("Fecha");
    when.FloatAsDateTime = true;
}

}  // namespace

TEST(ZVDataSources, ValidateDataCountsRecordsIntoThePrintRange) {
    struct Case {
        int Records;
        int32_t FirstLab;
        int32_t ExpectedFirst, ExpectedLast, ExpectedNum;
    };
    // An empty dataset still leaves a range of one label. With 5 records and a start of 3 the
    // range is 3 to 5, so 3 labels.
    const Case cases[] = {
        {0, 1, 1, 1, 1},
        {5, 1, 1, 5, 5},
        {5, 3, 3, 5, 3},
    };
    for (const Case& c : cases) {
        TBoundForm bound(c.Records);
        bound.Lab.PrintInfo().SetLastLab(4);  // a range set before (0 would be kept as unchanged)
        bound.Lab.PrintInfo().SetFirstLab(c.FirstLab);
        EXPECT_TRUE(bound.Lab.ValidateData(true, false)) << c.Records;
        EXPECT_TRUE(bound.Orders.Active());
        EXPECT_EQ(bound.Lab.DataSet(), &bound.Orders);
        EXPECT_EQ(bound.Lab.PrintInfo().FirstLab(), c.ExpectedFirst) << c.Records;
        EXPECT_EQ(bound.Lab.PrintInfo().LastLab(), c.ExpectedLast) << c.Records;
        EXPECT_EQ(bound.Lab.PrintInfo().NumLabs(), c.ExpectedNum) << c.Records;
    }
}

TEST(ZVDataSources, ValidateDataWithoutLinkOpensNothingButMarksCounters) {
    TBoundForm bound;
    // Without the link ValidateData returns false and leaves the dataset closed, but it still goes
    // through the elements.
    bound.Lab.SetLinkData(false);
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("Serial");
    bound.Lab.AddCounter(std::move(counter));
    // Differs from the counter's name in case only and is still recognised as a counter.
    TFakeElement& serial = bound.Lab.AddBound(QStringLiteral("SERIAL"));
    // An element without a field name loses its data binding.
    TFakeElement& empty = bound.Lab.AddBound(QString());
    EXPECT_FALSE(bound.Lab.ValidateData(true, true));
    EXPECT_FALSE(bound.Orders.Active());
    EXPECT_TRUE(serial.Binding.IsCounter);
    EXPECT_FALSE(empty.Binding.Data);
}

TEST(ZVDataSources, ValidateDataUnbindsAndRaisesOnAMissingField) {
    TBoundForm bound;
    TFakeElement& before = bound.Lab.AddBound(QStringLiteral("ALSO_MISSING"));
    TFakeElement& good = bound.Lab.AddBound(QStringLiteral("price"));
    // Added last, so checked first. The error leaves the walk here, and the two elements added
    // before are not reached.
    TFakeElement& missing = bound.Lab.AddBound(QStringLiteral("NOPE"));
    try {
        bound.Lab.ValidateData(true, true);
        // Reached only if nothing was thrown; FAIL also returns from the test, so the checks below
        // are skipped.
        FAIL() << "no error";
    } catch (const EZvError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("INVALID FIELD NAME :NOPE"));
    }
    EXPECT_FALSE(missing.Binding.Data);
    EXPECT_TRUE(good.Binding.Data);
    EXPECT_TRUE(before.Binding.Data);  // the walk from the last element stopped first
}

TEST(ZVDataSources, DatasetThatCannotOpenRaises) {
    TBoundForm bound;
    bound.Orders.SetFilter(QStringLiteral("ID >> 2"));  // a filter that cannot be read
    try {
        // The failure to open surfaces as the label's own error type with a fixed message, which
        // the handler checks.
        bound.Lab.ValidateData(false, false);
        FAIL() << "no error";
    } catch (const EZvError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("CAN'T OPEN DATASET"));
    }
}

TEST(ZVDataSources, FindDatasetOnDataModulesWithAndWithoutTheDot) {
    // The label is not told about this module; the search has to come across it among the existing
    // data modules.
    TDataModule module;
    module.SetName(QStringLiteral("DataModule1"));
    TMemDataSet& orders = AddOrders(module, QStringLiteral("Orders"), 1);
    struct Case {
        QString Name;
        bool Dot, Found;
    };
    // With Dot the name must be the module's and the dataset's joined by a dot; without it, the
    // bare dataset name, in any case. The wrong form for the flag finds nothing.
    const Case cases[] = {
        {"DataModule1.Orders", true, true},
        {"Orders", true, false},
        {"orders", false, true},
        {"DataModule1.Orders", false, false},
    };
    for (const Case& c : cases) {
        TTestLab lab;
        EXPECT_EQ(lab.FindDataset(c.Name, c.Dot, false), c.Found) << c.Name.toStdString() << c.Dot;
        EXPECT_EQ(lab.DataSet(), c.Found ? &orders : nullptr);
        // A hit stores the dataset's own bare name, not the text searched for: "orders" gives
        // "Orders".
        EXPECT_EQ(lab.DatasetName, c.Found ? QStringLiteral("Orders") : QString());
    }
}

TEST(ZVDataSources, FindDatasetPrefersTheOwnersDatasetsAndBindsDetails) {
    TDataModule module;
    // A second "Orders", outside the form. The search below must still settle on the one that
    // belongs to the label's owner.
    AddOrders(module, QStringLiteral("Orders"), 1);
    TBoundForm bound;
    QByteArray assigned;
    bound.Lab.OnAssignedDataSet = [&](TZVCustomLab&, const QByteArray& aName) { assigned = aName; };
    EXPECT_TRUE(bound.Lab.FindDataset(QStringLiteral("ORDERS"), false, false));
    EXPECT_EQ(bound.Lab.DataSet(), &bound.Orders);
    // The host is told the dataset's own spelling, although the search was for "ORDERS".
    EXPECT_EQ(assigned, QByteArray("Orders"));
    TMemDataSet& lines = AddOrders(bound.Form, QStringLiteral("Lines"), 2);
    // The last argument makes the find fill the detail dataset and DetailName instead of the main
    // ones.
    EXPECT_TRUE(bound.Lab.FindDataset(QStringLiteral("Lines"), false, true));
    EXPECT_EQ(bound.Lab.Detail(), &lines);
    EXPECT_EQ(bound.Lab.DetailName, QStringLiteral("Lines"));
    // This frees the dataset, so lines must not be used after it.
    bound.Form.DestroyComponent(&lines);
    EXPECT_EQ(bound.Lab.Detail(), nullptr);  // a freed dataset is forgotten
}

TEST(ZVDataSources, ResolveFieldNameComparesCaptionsWithCase) {
    TBoundForm bound;
    Define(bound.Lab);
    bound.Lab.SetDataSet(&bound.Orders);
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("Serial");
    bound.Lab.AddCounter(std::move(counter));
    struct Case {
        QString Name, Stored;
        bool FloatAsDateTime, IsCounter;
    };
    // A caption gives the field name behind it. A counter is matched without case, and the name is
    // stored as asked for, "SERIAL" and not "Serial".
    const Case cases[] = {
        {"Precio", "PRICE", false, false},
        {"precio", "old", false, false},  // captions compare with case
        {"Fecha", "WHEN", true, false},
        {"SERIAL", "SERIAL", false, true},
    };
    for (const Case& c : cases) {
        // "old" shows that an unmatched name leaves the stored one alone.
        QString stored = QStringLiteral("old");
        // Starts as true, so the false expected for "precio" proves that the flag is cleared even
        // without a match.
        bool floatAsDateTime = true, isCounter = false;
        bound.Lab.ResolveFieldName(c.Name, floatAsDateTime, stored, isCounter);
        EXPECT_EQ(stored, c.Stored) << c.Name.toStdString();
        EXPECT_EQ(floatAsDateTime, c.FloatAsDateTime) << c.Name.toStdString();
        EXPECT_EQ(isCounter, c.IsCounter) << c.Name.toStdString();
    }
}

TEST(ZVDataSources, FieldCaptionComparesNamesWithoutCase) {
    TBoundForm bound;
    Define(bound.Lab);
    bound.Lab.SetDataSet(&bound.Orders);
    struct Case {
        QString Name, Caption;
        bool FloatAsDateTime;
    };
    // The look-up goes from field name to caption, so "Precio", itself a caption, is unknown and
    // gives "-".
    const Case cases[] = {{"price", "Precio", false}, {"when", "Fecha", true}, {"Precio", "-", false}};
    for (const Case& c : cases) {
        QString caption;
        bool floatAsDateTime = false;
        bound.Lab.FieldCaption(c.Name, floatAsDateTime, caption, false);
        EXPECT_EQ(caption, c.Caption) << c.Name.toStdString();
        EXPECT_EQ(floatAsDateTime, c.FloatAsDateTime) << c.Name.toStdString();
    }
    QString caption;
    bool floatAsDateTime = false;
    // With the last argument true an unknown name is returned as its own caption instead of "-".
    bound.Lab.FieldCaption(QStringLiteral("any"), floatAsDateTime, caption, true);
    EXPECT_EQ(caption, QStringLiteral("any"));
    // Both fields are floats in the dataset; only the definition's flag sets them apart.
    EXPECT_TRUE(bound.Lab.FieldIsDateTime(QStringLiteral("WHEN")));
    EXPECT_FALSE(bound.Lab.FieldIsDateTime(QStringLiteral("PRICE")));
    bound.Lab.SetLinkData(false);
    // Known or not, a name gives "-" while the link is off.
    bound.Lab.FieldCaption(QStringLiteral("price"), floatAsDateTime, caption, false);
    EXPECT_EQ(caption, QStringLiteral("-"));
}

TEST(ZVDataSources, DataFieldPickersFilterByTypeGroup) {
    TBoundForm bound;
    bound.Lab.SetDataSet(&bound.Orders);
    auto counter = std::make_unique<TZVCounter>();
    counter->Name = QStringLiteral("Serial");
    bound.Lab.AddCounter(std::move(counter));
    struct Case {
        bool AddCounters, OnlyBlob, OnlyBool, RemoveBlob;
        QStringList Expected;
    };
    // Without definitions the list shows the dataset's display labels, hence "Price". The boolean
    // filter keeps the integer field ID, and counters come after the fields.
    const Case cases[] = {
        {false, false, false, false, {"ID", "Price", "WHEN", "PHOTO"}},
        {false, true, false, false, {"PHOTO"}},
        {false, false, false, true, {"ID", "Price", "WHEN"}},
        {true, false, true, false, {"ID", "Serial"}},
    };
    for (const Case& c : cases) {
        // The old entry must be gone afterwards: the list is replaced, not added to.
        QStringList list{"stale"};
        bound.Lab.GetDataFields(list, c.AddCounters, c.OnlyBlob, c.OnlyBool, c.RemoveBlob);
        EXPECT_EQ(list, c.Expected);
    }
    Define(bound.Lab);
    QStringList list;
    bound.Lab.GetDataFields(list, false, false, false, false);
    // Once the dataset is defined, only the defined fields are listed, by caption; ID and PHOTO
    // drop out.
    EXPECT_EQ(list, (QStringList{"Precio", "Fecha"}));
    // Without data access no fields are offered, but counters still are.
    bound.Lab.SetDataAccessType(TZVDataAccessType::daNone);
    bound.Lab.GetDataFields(list, true, false, false, false);
    EXPECT_EQ(list, QStringList{"Serial"});
}

TEST(ZVDataSources, FieldTextThroughFormats) {
    TBoundForm bound;
    bound.Lab.ValidateData(false, false);
    // Record 2 holds ID 2 and PRICE 2 * 2.5 = 5, the values the cases expect.
    bound.Orders.SetRecNo(2);
    struct Case {
        QString Field, Format;
        bool FloatAsDateTime;
        QString Text;
    };
    // The date 45000.5 counts days from 1899-12-30, so it falls at noon on 2023-03-15. An empty
    // format gives the plain number, and the missing photo gives empty text in place of "stale".
    const Case cases[] = {
        {"PRICE", "0.00", false, "5.00"},           {"ID", "000", false, "002"}, {"PRICE", "", false, "5"},
        {"WHEN", "yyyy-mm-dd", true, "2023-03-15"}, {"PHOTO", "0", false, ""},
    };
    for (const Case& c : cases) {
        QString text = QStringLiteral("stale");
        bound.Lab.GetFieldText(c.Field, c.Format, text, c.FloatAsDateTime);
        EXPECT_EQ(text, c.Text) << c.Field.toStdString();
    }
    QString text;
    // A field the dataset lacks raises instead of giving empty text.
    EXPECT_THROW(bound.Lab.GetFieldText(QStringLiteral("NOPE"), QString(), text, false), EDatabaseError);
}

TEST(ZVDataSources, GetDatasetsListsCaptionsAndBindsTheFirst) {
    TBoundForm bound;
    QStringList list;
    // Without definitions there is nothing to list, and the index is -1 even though the form has a
    // dataset.
    EXPECT_EQ(bound.Lab.GetDatasets(list), -1);
    Define(bound.Lab);
    // No module named DM exists here; both definitions are met by the form's datasets, found by
    // the part after the dot.
    bound.Lab.Datasets().Items(0).SetDetailDataset(QStringLiteral("DM.Lines"));
    TMemDataSet& lines = AddOrders(bound.Form, QStringLiteral("Lines"), 1);
    // Besides filling the list this binds the first definition's dataset and its detail, and
    // returns its index.
    EXPECT_EQ(bound.Lab.GetDatasets(list), 0);
    EXPECT_EQ(list, QStringList{"Pedidos"});
    EXPECT_EQ(bound.Lab.DataSet(), &bound.Orders);
    EXPECT_EQ(bound.Lab.Detail(), &lines);
    // Cleared first, so the last check can only pass if AssignDetail binds the detail again. It
    // goes by the definition's caption, without case.
    bound.Lab.SetDetail(nullptr);
    bound.Lab.AssignDetail(QStringLiteral("pedidos"));
    EXPECT_EQ(bound.Lab.Detail(), &lines);
}
