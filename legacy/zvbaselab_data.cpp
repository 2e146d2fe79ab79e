/*
 * Implements the items that describe aliases, tables, datasets and fields. Name setters also
 * derive a caption or base name, and Assign copies nested collections through their items.
 */
#include "legacy/zvbaselab_data.h"

#include "legacy/zvutils.h"

void TZVTableItem::SetTableName(const QString& aValue) {
    fTableName = aValue;
    if (Caption.isEmpty()) Caption = aValue;
}

// A collection may have no owner, which gives an empty alias.
QString TZVTableItem::Alias() const {
    const TZVAliasItem* owner = fCollection.GetOwner();
    return owner ? owner->AliasName : QString();
}

void TZVTableItem::Assign(const TZVTableItem& aSource) {
    SetTableName(aSource.fTableName);
    // Set after the name, so that an empty source caption replaces the one SetTableName may have
    // filled in.
    Caption = aSource.Caption;
}

void TZVAliasItem::Assign(const TZVAliasItem& aSource) {
    AliasName = aSource.AliasName;
    Caption = aSource.Caption;
    fTables.Assign(aSource.fTables);
}

void TZVFieldItem::SetName(const QString& aValue) {
    fName = aValue;
    if (Caption.isEmpty()) Caption = aValue;
}

void TZVFieldItem::Assign(const TZVFieldItem& aSource) {
    SetName(aSource.fName);
    Caption = aSource.Caption;
    FloatAsDateTime = aSource.FloatAsDateTime;
    FieldType = aSource.FieldType;
}

void TZVDatasetItem::SetName(const QString& aValue) {
    fName = aValue;
    BaseName = aValue;
    ZVStripQualifier(BaseName);
}

void TZVDatasetItem::SetDetailDataset(const QString& aValue) {
    fDetailDataset = aValue;
    DetailBaseName = aValue;
    ZVStripQualifier(DetailBaseName);
}

void TZVDatasetItem::Assign(const TZVDatasetItem& aSource) {
    SetName(aSource.fName);
    // BaseName is public and may differ from the derived one, so it is copied after SetName has
    // overwritten it.
    BaseName = aSource.BaseName;
    Caption = aSource.Caption;
    fFields.Assign(aSource.fFields);
    SetDetailDataset(aSource.fDetailDataset);
    DetailBaseName = aSource.DetailBaseName;
    fDetailFields.Assign(aSource.fDetailFields);
}
