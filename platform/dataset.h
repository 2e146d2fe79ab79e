#pragma once

#include "platform/component.h"
#include "platform/exceptions.h"
#include "platform/format.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

// A failing dataset operation: a closed dataset, an unknown field, a query
// that does not run.
class EDatabaseError : public Exception {
    using Exception::Exception;
};

// Data types of dataset fields.
enum class TFieldType : uint8_t {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftDate,
    ftTime,
    ftDateTime,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftWideString,
    ftLargeint,
    ftWideMemo,
    ftShortint,
    ftByte,
    ftExtended,
    ftOraBlob,
    ftStream,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftLongWord,
    ftFmtMemo,
    ftObject
};

bool IsIntegerFieldType(TFieldType aType);  // Smallint, Integer, Word, Shortint, Byte
bool IsFloatFieldType(TFieldType aType);    // Float, Currency, Extended
bool IsDateFieldType(TFieldType aType);     // Date, Time, DateTime
bool IsBlobFieldType(TFieldType aType);     // Blob, Memo, Graphic, WideMemo, OraBlob, Stream

// A value in the form TField keeps for aType: integers as qint64, floats as
// double, dates and times as TDateTime, BLOBs as bytes, the rest as text; a
// text that is no number or date of the kind stays text.
QVariant FieldValueOf(const QVariant& aValue, TFieldType aType);

// ISO dates, times and date-times ("2024-03-14", "2024-03-14 15:30:00",
// "15:30") as databases write them; raises EConvertError on other text.
TDateTime IsoToDateTime(const QString& aText);

// A field value of type aType as text: empty for null, "True" or "False",
// dates and times in the short forms, numbers in their general form.
QString FieldValueText(const QVariant& aValue, TFieldType aType);

class TDataSet;

enum class TDataSetState : uint8_t { dsInactive, dsBrowse, dsEdit };

// A column of a dataset, read at the dataset's current record. Values are
// held as variants: integers as qint64, floats as double, Booleans as bool,
// dates and times as TDateTime (double), texts as QString, BLOBs as
// QByteArray; a null variant is a null value.
class TField {
public:
    TField(TDataSet& aDataSet, int aIndex, const QString& aName, TFieldType aType, const QString& aDisplayLabel);

    // Definition
    TDataSet& DataSet() const { return fDataSet; }
    int Index() const { return fIndex; }
    const QString& FieldName() const { return fName; }
    TFieldType DataType() const { return fType; }
    // The caption a grid shows; the field name when none was given.
    QString DisplayLabel() const { return fDisplayLabel.isEmpty() ? fName : fDisplayLabel; }
    void SetDisplayLabel(const QString& aValue) { fDisplayLabel = aValue; }
    bool IsBlob() const { return IsBlobFieldType(fType); }

    // Value of the current record; conversions raise EConvertError on a text
    // that is not a number of the kind, EDatabaseError when there is no record.
    QVariant Value() const;
    bool IsNull() const;
    QString AsString() const;   // null: empty
    int32_t AsInteger() const;  // null: 0
    int64_t AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    // Appends the bytes of a BLOB (or the UTF-8 of a text) to aStream.
    void SaveToStream(QByteArray& aStream) const;
    // Writes the value of the record being edited, converted to the field's
    // type; raises EDatabaseError unless the dataset edits, EConvertError for
    // a text that is no value of a number or date field.
    void SetValue(const QVariant& aValue);

private:
    TDataSet& fDataSet;
    int fIndex;
    QString fName;
    TFieldType fType;
    QString fDisplayLabel;
};

// A table of records with a cursor: the rows a label binds to. A dataset is a
// component, found by its name among its owner's components. Subclasses
// supply the fields and records on opening; the cursor, field look-up and the
// disabling of attached controls live here.
class TDataSet : public TComponent {
public:
    TDataSet() = default;
    ~TDataSet() override;

    // Lifecycle
    void Open();
    void Close();
    bool Active() const { return fActive; }

    // Filter: comparisons of fields with values (TDataSetFilter) that the
    // records must pass while Filtered is on, whatever the kind of dataset.
    // A text that cannot be read, or that names a field the open dataset
    // lacks, raises EDatabaseError and changes nothing; opening with such a
    // filter raises and leaves the dataset closed and unfiltered.
    const QString& Filter() const { return fFilter; }
    void SetFilter(const QString& aValue);
    bool Filtered() const { return fFiltered; }
    void SetFiltered(bool aValue);

    // Records, those that pass the filter: raise EDatabaseError while closed.
    // RecNo is 1-based (0 when empty).
    void First();
    void Next();
    bool Eof() const;
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int aValue);  // outside 1..RecordCount: nothing
    // The value of field aField in record aRecNo, leaving the cursor; null outside 1..RecordCount.
    QVariant RecordValue(int aRecNo, int aField) const;

    // Editing the current record: Edit copies it, field writes change the
    // copy, Post writes it the dataset kind's way and Cancel drops it. Moving
    // the cursor posts first; closing cancels. A dataset that cannot be
    // written raises EDatabaseError saying why, and a failed Post keeps the edit.
    TDataSetState State() const;
    void Edit();
    void Post();
    void Cancel();

    // Fields
    int FieldCount() const { return static_cast<int>(fFields.size()); }
    TField& Fields(int aIndex) const;                 // raises EArgumentOutOfRangeException
    TField* FindField(const QString& aName) const;    // case-insensitive; null when none
    TField& FieldByName(const QString& aName) const;  // raises EDatabaseError when none

    // Attached controls stop following the cursor while disabled (counted).
    void DisableControls() { ++fDisabled; }
    void EnableControls();
    bool ControlsDisabled() const { return fDisabled > 0; }

protected:
    // Opening fills the fields (through AddFieldDef) and the records.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual int InternalRecordCount() const = 0;
    // aRecord 0-based.
    virtual QVariant InternalValue(int aRecord, int aField) const = 0;
    // Raises EDatabaseError when the records cannot be written; the base cannot write.
    virtual void InternalEdit();
    // Writes aValues (the edited copy of record aRecord, 0-based, whose values
    // were aOld) or raises; nothing is kept of a write that raises.
    virtual void InternalPost(int aRecord, const std::vector<QVariant>& aOld, const std::vector<QVariant>& aValues);
    // "Name: aText", or "Dataset: aText" for a dataset without a name.
    QString Named(const QString& aText) const;

    // Field definitions; a dataset that keeps them while closed adds them once.
    TField& AddFieldDef(const QString& aName, TFieldType aType, const QString& aDisplayLabel = {});
    void ClearFieldDefs() { fFields.clear(); }
    void CheckActive() const;

private:
    friend class TField;
    QVariant CurrentValue(int aField) const;
    // The records aFilter passes while open (every one for an empty text);
    // raises, changing nothing, for a filter that cannot apply.
    void ApplyFilter(const QString& aFilter);
    int VisibleCount() const;
    int VisibleRecord(int aPosition) const;  // 0-based position among the visible records
    int VisiblePosition() const;             // of the cursor
    void CheckBrowseMode();

    QString fFilter;
    bool fFiltered = false;
    bool fActive = false;
    int fRecord = 0;  // 0-based cursor
    bool fEof = true;
    int fDisabled = 0;
    bool fEditing = false;
    std::vector<QVariant> fEditValues;  // the record being edited
    std::vector<std::unique_ptr<TField>> fFields;
    // While a filter applies: the records that pass, in order.
    bool fFiltering = false;
    std::vector<int> fVisible;
};

// Disables a dataset's controls for a scope, also when an error leaves it.
class TControlsDisabled {
public:
    explicit TControlsDisabled(TDataSet& aDataSet) : fDataSet(aDataSet) { fDataSet.DisableControls(); }
    ~TControlsDisabled() { fDataSet.EnableControls(); }
    TControlsDisabled(const TControlsDisabled&) = delete;
    TControlsDisabled& operator=(const TControlsDisabled&) = delete;

private:
    TDataSet& fDataSet;
};

// A dataset whose fields and records a host or a test fills directly. The
// fields stay defined while it is closed; the records stay too.
class TMemDataSet : public TDataSet {
public:
    TField& AddField(const QString& aName, TFieldType aType, const QString& aDisplayLabel = {});
    // One value per field, in field order; missing trailing values are null.
    void AppendRecord(const std::vector<QVariant>& aValues);
    void SetValue(int aRecord, int aField, const QVariant& aValue);  // 0-based; raises out of range
    void ClearRecords() {
        Cancel();
        fRecords.clear();
    }

protected:
    void InternalOpen() override {}
    void InternalClose() override {}
    int InternalRecordCount() const override { return static_cast<int>(fRecords.size()); }
    QVariant InternalValue(int aRecord, int aField) const override;
    void InternalEdit() override {}
    void InternalPost(int aRecord, const std::vector<QVariant>& aOld, const std::vector<QVariant>& aValues) override;

private:
    QVariant Stored(int aField, const QVariant& aValue) const;

    std::vector<std::vector<QVariant>> fRecords;
};
