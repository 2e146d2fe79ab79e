#pragma once

#include "platform/dataset.h"
#include "platform/exceptions.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// Field-type groups of the field pickers and the data grid.
bool ZVIsBinaryField(TFieldType aType);        // blob, graphic, OLE, typed binary, Oracle blob
bool ZVIsIntegerField(TFieldType aType);       // the integer types and Boolean
bool ZVIsGridExcludedField(TFieldType aType);  // blobs, memos, streams and objects

// A list of owned items that know their collection, and a collection that
// knows its owner. Assign copies the items through their own Assign.
template <typename Item, typename Owner>
class TZVCollection {
public:
    explicit TZVCollection(Owner* aOwner = nullptr) : fOwner(aOwner) {}
    TZVCollection(const TZVCollection&) = delete;
    TZVCollection& operator=(const TZVCollection&) = delete;

    Owner* GetOwner() const { return fOwner; }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    Item& Items(int32_t aIndex) const {
        if (aIndex < 0 || aIndex >= Count())
            throw EArgumentOutOfRangeException(QStringLiteral("Collection index %1 out of range").arg(aIndex));
        return *fItems[size_t(aIndex)];
    }
    Item& Add() {
        fItems.push_back(std::make_unique<Item>(*this));
        return *fItems.back();
    }
    void Delete(int32_t aIndex) {
        Items(aIndex);
        fItems.erase(fItems.begin() + aIndex);
    }
    void Clear() { fItems.clear(); }
    void Assign(const TZVCollection& aSource) {
        if (&aSource == this) return;
        std::vector<std::unique_ptr<Item>> items;
        for (const auto& source : aSource.fItems) {
            items.push_back(std::make_unique<Item>(*this));
            items.back()->Assign(*source);
        }
        fItems = std::move(items);
    }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    Owner* fOwner;
    std::vector<std::unique_ptr<Item>> fItems;
};

class TZVCustomLab;
class TZVAliasItem;
class TZVTableItem;
class TZVDatasetItem;
class TZVFieldItem;
using TZVTables = TZVCollection<TZVTableItem, TZVAliasItem>;
using TZVAlias = TZVCollection<TZVAliasItem, TZVCustomLab>;
using TZVFields = TZVCollection<TZVFieldItem, TZVDatasetItem>;
using TZVDatasets = TZVCollection<TZVDatasetItem, TZVCustomLab>;

// A table of an alias definition.
class TZVTableItem {
public:
    explicit TZVTableItem(TZVTables& aCollection) : fCollection(aCollection) {}
    void Assign(const TZVTableItem& aSource);

    const QString& TableName() const { return fTableName; }
    void SetTableName(const QString& aValue);  // also the caption while that is empty
    QString Caption;
    QString Alias() const;  // the owning alias item's name
    QString DisplayName() const { return fTableName; }

private:
    TZVTables& fCollection;
    QString fTableName;
};

// An alias definition with its tables.
class TZVAliasItem {
public:
    explicit TZVAliasItem(TZVAlias& aCollection) : fTables(this) { (void)aCollection; }
    void Assign(const TZVAliasItem& aSource);

    QString AliasName;
    QString Caption;
    TZVTables& Tables() { return fTables; }
    const TZVTables& Tables() const { return fTables; }
    QString DisplayName() const { return Caption; }

private:
    TZVTables fTables;
};

// A field of a dataset definition: the stored name and the caption a user sees.
class TZVFieldItem {
public:
    explicit TZVFieldItem(TZVFields& aCollection) { (void)aCollection; }
    void Assign(const TZVFieldItem& aSource);

    const QString& Name() const { return fName; }
    void SetName(const QString& aValue);  // also the caption while that is empty
    QString Caption;
    bool FloatAsDateTime = false;  // a float field holds a date-time
    int16_t FieldType = 0;
    QString DisplayName() const { return fName; }

private:
    QString fName;
};

// A dataset definition: its name (possibly qualified by a module), caption,
// fields, and its detail dataset with the detail's fields.
class TZVDatasetItem {
public:
    explicit TZVDatasetItem(TZVDatasets& aCollection) : fFields(this), fDetailFields(this) { (void)aCollection; }
    void Assign(const TZVDatasetItem& aSource);

    const QString& Name() const { return fName; }
    void SetName(const QString& aValue);  // also the base name: the part after the last full stop
    QString BaseName;
    QString Caption;
    TZVFields& Fields() { return fFields; }
    const TZVFields& Fields() const { return fFields; }
    const QString& DetailDataset() const { return fDetailDataset; }
    void SetDetailDataset(const QString& aValue);  // also the detail base name
    QString DetailBaseName;
    TZVFields& DetailFields() { return fDetailFields; }
    const TZVFields& DetailFields() const { return fDetailFields; }
    QString DisplayName() const { return fName; }

private:
    QString fName;
    TZVFields fFields;
    QString fDetailDataset;
    TZVFields fDetailFields;
};
