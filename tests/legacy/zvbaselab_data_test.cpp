/*
 * Checks the dataset, field and alias definitions a label carries, which map technical names to
 * captions. Most tests add definitions through the label's collections and read back the names
 * derived from them, the look-ups by name or caption, or a copy in another label. The last one
 * needs no label and sorts field types into binary, integer and grid-excluded groups.
 */
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

// The name goes in through its setter, which also derives BaseName; the caption is assigned
// directly.
TZVDatasetItem& AddDefinition(TTestLab& aLab, const QString& aName, const QString& aCaption) {
    TZVDatasetItem& item = aLab.Datasets().Add();
    item.SetName(aName);
    item.Caption = aCaption;
    return item;
}

}  // namespace

TEST(ZVDatasets, NamesSetBaseNamesUntilSetThemselves) {
    TTestLab lab;
    // The base name is the part after the dot: "DM.Orders" gives "Orders".
    TZVDatasetItem& item = AddDefinition(lab, QStringLiteral("DM.Orders"), QStringLiteral("Pedidos"));
    EXPECT_EQ(item.BaseName, QStringLiteral("Orders"));
    item.BaseName = QStringLiteral("Custom");
    EXPECT_EQ(item.BaseName, QStringLiteral("Custom"));
    item.SetDetailDataset(QStringLiteral("DM.Lines"));
    EXPECT_EQ(item.DetailBaseName, QStringLiteral("Lines"));
    TZVFieldItem& field = item.Fields().Add();
    field.SetName(QStringLiteral("PRICE"));
    EXPECT_EQ(field.Caption, QStringLiteral("PRICE"));
    field.Caption = QStringLiteral("Precio");
    // The caption was set by hand above, so renaming the field no longer changes it.
    field.SetName(QStringLiteral("COST"));
    EXPECT_EQ(field.Caption, QStringLiteral("Precio"));
}

TEST(ZVDatasets, IndexAndTableNameLookUps) {
    TTestLab lab;
    EXPECT_EQ(lab.GetDatasetIndex(QStringLiteral("Orders")), -1);
    AddDefinition(lab, QStringLiteral("DM.Customers"), QStringLiteral("Clientes"));
    AddDefinition(lab, QStringLiteral("DM.Orders"), QStringLiteral("Pedidos"));
    // Only the part after the dot counts and case does not, so another prefix still finds the
    // second definition.
    EXPECT_EQ(lab.GetDatasetIndex(QStringLiteral("Other.ORDERS")), 1);
    EXPECT_EQ(lab.GetDatasetIndex(QStringLiteral("Lines")), -1);
    // Neither look-up can give 99, so the checks show that the index is written both on a hit and
    // on a miss.
    int32_t index = 99;
    EXPECT_EQ(lab.GetTableName(QStringLiteral("pedidos"), index), QStringLiteral("Orders"));
    EXPECT_EQ(index, 1);
    // An unknown caption comes back unchanged as the table name, with index -1.
    EXPECT_EQ(lab.GetTableName(QStringLiteral("Facturas"), index), QStringLiteral("Facturas"));
    EXPECT_EQ(index, -1);
}

TEST(ZVDatasets, AssignCopiesDeeply) {
    // Declared outside the block so that it outlives source: the checks run after source is gone
    // and would fail on anything merely shared with it.
    TTestLab target;
    {
        TTestLab source;
        TZVDatasetItem& item = AddDefinition(source, QStringLiteral("DM.Orders"), QStringLiteral("Pedidos"));
        // Differs from the "Orders" that SetName derives, so a copy that only set the name again
        // would be noticed.
        item.BaseName = QStringLiteral("Kept");
        TZVFieldItem& field = item.DetailFields().Add();
        field.SetName(QStringLiteral("QTY"));
        field.FloatAsDateTime = true;
        field.FieldType = 3;
        TZVAliasItem& alias = source.BDEAlias().Add();
        alias.AliasName = QStringLiteral("Shop");
        alias.Tables().Add().SetTableName(QStringLiteral("ITEMS"));
        target.SetDatasets(source.Datasets());
        target.SetBDEAlias(source.BDEAlias());
    }
    const TZVDatasetItem& item = target.Datasets().Items(0);
    EXPECT_EQ(item.Name(), QStringLiteral("DM.Orders"));
    EXPECT_EQ(item.BaseName, QStringLiteral("Kept"));
    EXPECT_EQ(item.DetailFields().Items(0).Caption, QStringLiteral("QTY"));
    EXPECT_TRUE(item.DetailFields().Items(0).FloatAsDateTime);
    EXPECT_EQ(item.DetailFields().Items(0).FieldType, 3);
    const TZVTableItem& table = target.BDEAlias().Items(0).Tables().Items(0);
    // The alias name was set on the parent item, so the copied table must be tied to its copied
    // parent.
    EXPECT_EQ(table.Alias(), QStringLiteral("Shop"));
    EXPECT_EQ(table.Caption, QStringLiteral("ITEMS"));
    // There is one definition, so index 1 is just past the end and raises.
    EXPECT_THROW(target.Datasets().Items(1), EArgumentOutOfRangeException);
}

TEST(ZVDatasets, FieldTypeGroups) {
    struct Case {
        TFieldType Type;
        bool Binary, Integer, GridExcluded;
    };
    using enum TFieldType;
    // The groups overlap only in part. Blobs and graphics are both binary and kept out of grids,
    // the OLE types are binary only, and memos are kept out without being binary. Booleans count
    // as integers, while ftLargeint is in no group.
    const Case cases[] = {
        {ftBlob, true, false, true},      {ftGraphic, true, false, true},      {ftParadoxOle, true, false, false},
        {ftDBaseOle, true, false, false}, {ftTypedBinary, true, false, false}, {ftOraBlob, true, false, false},
        {ftSmallint, false, true, false}, {ftInteger, false, true, false},     {ftWord, false, true, false},
        {ftBoolean, false, true, false},  {ftLongWord, false, true, false},    {ftShortint, false, true, false},
        {ftMemo, false, false, true},     {ftFmtMemo, false, false, true},     {ftWideMemo, false, false, true},
        {ftStream, false, false, true},   {ftObject, false, false, true},      {ftLargeint, false, false, false},
        {ftString, false, false, false},
    };
    for (const Case& c : cases) {
        // The type's number is added to the message, since the loop would otherwise not tell which
        // case failed.
        EXPECT_EQ(ZVIsBinaryField(c.Type), c.Binary) << int(c.Type);
        EXPECT_EQ(ZVIsIntegerField(c.Type), c.Integer) << int(c.Type);
        EXPECT_EQ(ZVIsGridExcludedField(c.Type), c.GridExcluded) << int(c.Type);
    }
}
