#pragma once

#include "core/kzv_types.h"
#include "platform/dataset.h"
#include "platform/exceptions.h"
#include "platform/json.h"

#include <QString>
#include <memory>
#include <vector>

class TJsonWriter;

class TKZVData;
class TKZVDataItem;
class TKZVDatasetItem;

// The field type a label gives a dataset field of data type aType: integer
// kinds ftInt, Boolean ftBool, floats ftFloat, dates and times
// ftDateTimeFloat, Blob, Graphic and OraBlob ftBlobImg, the rest ftString.
TKZVFieldType KZVFieldTypeOf(TFieldType aType);

// An ordered, 0-based list that owns its items; each item is made with the
// list's owner. Assigning copies item by item.
template <typename T, typename O>
class TKZVCollection {
public:
    explicit TKZVCollection(O* aOwner) : fOwner(aOwner) {}
    TKZVCollection(const TKZVCollection&) = delete;
    TKZVCollection& operator=(const TKZVCollection&) = delete;

    O* Owner() const { return fOwner; }
    int Count() const { return static_cast<int>(fItems.size()); }
    T& Add() { return Adopt(std::make_unique<T>(fOwner)); }
    // A new item at aIndex (0..Count).
    T& Insert(int aIndex) {
        if (aIndex < 0 || aIndex > Count()) OutOfRange(aIndex);
        fItems.insert(fItems.begin() + aIndex, std::make_unique<T>(fOwner));
        return *fItems[static_cast<size_t>(aIndex)];
    }
    // Appends an item made complete elsewhere.
    T& Adopt(std::unique_ptr<T> aItem) {
        fItems.push_back(std::move(aItem));
        return *fItems.back();
    }
    T& Items(int aIndex) const {
        if (aIndex < 0 || aIndex >= Count()) OutOfRange(aIndex);
        return *fItems[static_cast<size_t>(aIndex)];
    }
    // Copies aValue into the item at aIndex.
    void SetItems(int aIndex, const T& aValue) { Items(aIndex).Assign(aValue); }
    void Delete(int aIndex) {
        Items(aIndex);
        fItems.erase(fItems.begin() + aIndex);
    }
    void Clear() { fItems.clear(); }
    void Assign(const TKZVCollection& aSource) {
        if (&aSource == this) return;
        std::vector<std::unique_ptr<T>> copies;
        for (const auto& item : aSource.fItems) {
            auto copy = std::make_unique<T>(fOwner);
            copy->Assign(*item);
            copies.push_back(std::move(copy));
        }
        fItems = std::move(copies);
    }

    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

private:
    [[noreturn]] static void OutOfRange(int aIndex) {
        throw EArgumentOutOfRangeException(QStringLiteral("List index (%1) out of bounds").arg(aIndex));
    }

    O* fOwner;
    std::vector<std::unique_ptr<T>> fItems;
};

// A field of a data source: the name items bind to, a caption and a type.
class TKZVFieldItem {
public:
    explicit TKZVFieldItem(TKZVDataItem* aSource) : fSource(aSource) {}
    void Assign(const TKZVFieldItem& aSource);

    const QString& Name() const { return fName; }
    // Named after a field of its source's dataset, the field takes that
    // field's type (the field must exist); the caption follows an empty one.
    void SetName(const QString& aValue);
    QString DisplayName() const;
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aValue) { fCaption = aValue; }
    TKZVFieldType FieldType() const { return fFieldType; }
    void SetFieldType(TKZVFieldType aValue) { fFieldType = aValue; }
    TKZVDataItem* Source() const { return fSource; }

    // Records
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    TKZVDataItem* fSource;
    QString fName;
    QString fCaption;
    TKZVFieldType fFieldType = TKZVFieldType::ftString;
};

class TKZVFields : public TKZVCollection<TKZVFieldItem, TKZVDataItem> {
public:
    using TKZVCollection::TKZVCollection;
};

// A data source: a dataset, an array of a JSON text or the CSV file.
class TKZVDataItem {
public:
    TKZVDataItem() : fFields(this) {}
    virtual ~TKZVDataItem() = default;
    TKZVDataItem(const TKZVDataItem&) = delete;
    TKZVDataItem& operator=(const TKZVDataItem&) = delete;
    // Copies the dataset, caption and type.
    virtual void Assign(const TKZVDataItem& aSource);

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aValue) { fCaption = aValue; }
    // Not owned: the host keeps the dataset alive while it is assigned.
    TDataSet* Dataset() const { return fDataset; }
    // A new dataset makes this a dataset source, named after the dataset when
    // unnamed, with one field per dataset field when it has none yet.
    void SetDataset(TDataSet* aValue);
    TKZVDataType DataType() const { return fDataType; }
    void SetDataType(TKZVDataType aValue) { fDataType = aValue; }
    TKZVFields& Fields() { return fFields; }
    const TKZVFields& Fields() const { return fFields; }
    void SetFields(const TKZVFields& aValue) { fFields.Assign(aValue); }
    // The 0-based index of the first field whose caption equals aCaption
    // (ASCII case ignored), -1 when none.
    int IndexOfCaption(const QString& aCaption) const;

private:
    QString fCaption;
    TDataSet* fDataset = nullptr;
    TKZVDataType fDataType = TKZVDataType::dtyNone;
    TKZVFields fFields;
};

// A detail list of a master source.
class TKZVDetailItem : public TKZVDataItem {
public:
    explicit TKZVDetailItem(TKZVDatasetItem* aMaster) : fMaster(aMaster) {}
    void Assign(const TKZVDataItem& aSource) override;
    TKZVDatasetItem* Master() const { return fMaster; }

    int32_t Pos = 0;  // current row of a JSON detail, 0-based

private:
    TKZVDatasetItem* fMaster;
};

class TKZVDetails : public TKZVCollection<TKZVDetailItem, TKZVDatasetItem> {
public:
    using TKZVCollection::TKZVCollection;
};

// A master source with its detail lists.
class TKZVDatasetItem : public TKZVDataItem {
public:
    explicit TKZVDatasetItem(TKZVData* aData) : fData(aData), fDetails(this) {}
    void Assign(const TKZVDataItem& aSource) override;
    TKZVData* Data() const { return fData; }

    TKZVDetails& DataDetails() { return fDetails; }
    const TKZVDetails& DataDetails() const { return fDetails; }
    void SetDataDetails(const TKZVDetails& aValue) { fDetails.Assign(aValue); }

private:
    TKZVData* fData;
    TKZVDetails fDetails;
};

class TKZVDatasets : public TKZVCollection<TKZVDatasetItem, TKZVData> {
public:
    using TKZVCollection::TKZVCollection;
};
