#include "platform/dataset.h"

#include "platform/codepage.h"
#include "platform/dataset_filter.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

bool IsIntegerFieldType(TFieldType aType) {
    using enum TFieldType;
    return aType == ftSmallint || aType == ftInteger || aType == ftWord || aType == ftShortint || aType == ftByte;
}

bool IsFloatFieldType(TFieldType aType) {
    using enum TFieldType;
    return aType == ftFloat || aType == ftCurrency || aType == ftExtended;
}

bool IsDateFieldType(TFieldType aType) {
    using enum TFieldType;
    return aType == ftDate || aType == ftTime || aType == ftDateTime;
}

bool IsBlobFieldType(TFieldType aType) {
    using enum TFieldType;
    return aType == ftBlob || aType == ftMemo || aType == ftGraphic || aType == ftWideMemo || aType == ftOraBlob ||
           aType == ftStream || aType == ftParadoxOle || aType == ftDBaseOle || aType == ftTypedBinary ||
           aType == ftFmtMemo;
}

namespace {

bool IsText(const QVariant& aValue) { return aValue.typeId() == QMetaType::QString; }

bool IsBytes(const QVariant& aValue) { return aValue.typeId() == QMetaType::QByteArray; }

bool IsBool(const QVariant& aValue) { return aValue.typeId() == QMetaType::Bool; }

bool IsFloat(const QVariant& aValue) {
    return aValue.typeId() == QMetaType::Double || aValue.typeId() == QMetaType::Float;
}

QString TextOf(const QVariant& aValue) {
    return IsBytes(aValue) ? AnsiToString(aValue.toByteArray()) : aValue.toString();
}

}  // namespace

// A text that does not convert stays text, so that reading it raises with its value.
QVariant FieldValueOf(const QVariant& aValue, TFieldType aType) {
    if (aValue.isNull()) return {};
    const bool text = IsText(aValue) || IsBytes(aValue);
    if (IsIntegerFieldType(aType) || aType == TFieldType::ftLongWord || aType == TFieldType::ftLargeint) {
        if (!text) return IsFloat(aValue) ? QVariant(qlonglong(std::trunc(aValue.toDouble()))) : aValue.toLongLong();
        int64_t value = 0;
        return TryStrToInt64(TextOf(aValue), value) ? QVariant(static_cast<qlonglong>(value)) : aValue;
    }
    if (IsFloatFieldType(aType)) {
        if (!text) return aValue.toDouble();
        double value = 0;
        return TryStrToFloat(TextOf(aValue), value) ? QVariant(value) : aValue;
    }
    if (IsDateFieldType(aType)) {
        if (const std::optional<TDateTime> value = QtDateTimeValue(aValue)) return *value;
        if (!text) return aValue.toDouble();
        try {
            return IsoToDateTime(TextOf(aValue));
        } catch (const EConvertError&) {
            return aValue;
        }
    }
    if (aType == TFieldType::ftBoolean) return text ? aValue : QVariant(aValue.toLongLong() != 0);
    if (IsBlobFieldType(aType)) return aValue.toByteArray();
    return TextOf(aValue);
}

TDateTime IsoToDateTime(const QString& aText) {
    const QString text = Trim(aText);
    QDateTime stamp = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!stamp.isValid())
        stamp = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (stamp.isValid()) return DateTimeFromQDateTime(stamp);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid()) return EncodeDateTime(date.year(), date.month(), date.day());
    const QTime time = QTime::fromString(text, Qt::ISODateWithMs);
    if (time.isValid()) return static_cast<double>(time.msecsSinceStartOfDay()) / 86400000.0;
    throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(aText));
}

TField::TField(TDataSet& aDataSet, int aIndex, const QString& aName, TFieldType aType, const QString& aDisplayLabel)
    : fDataSet(aDataSet), fIndex(aIndex), fName(aName), fType(aType), fDisplayLabel(aDisplayLabel) {}

QVariant TField::Value() const { return fDataSet.CurrentValue(fIndex); }

bool TField::IsNull() const { return Value().isNull(); }

QString FieldValueText(const QVariant& aValue, TFieldType aType) {
    if (aValue.isNull()) return {};
    if (IsBool(aValue)) return aValue.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (IsDateFieldType(aType) && !IsText(aValue)) {
        const TDateTime stamp = aValue.toDouble();
        if (aType == TFieldType::ftDate) return DateToStr(stamp);
        if (aType == TFieldType::ftTime) return TimeToStr(stamp);
        return DateTimeToStr(stamp);
    }
    if (IsFloat(aValue)) return FloatToStr(aValue.toDouble());
    return TextOf(aValue);
}

QString TField::AsString() const { return FieldValueText(Value(), fType); }

int32_t TField::AsInteger() const {
    const int64_t value = AsLargeInt();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value));
    return static_cast<int32_t>(value);
}

int64_t TField::AsLargeInt() const {
    const QVariant value = Value();
    if (value.isNull()) return 0;
    if (IsText(value) || IsBytes(value)) return StrToInt64(TextOf(value));
    if (IsBool(value)) return value.toBool() ? 1 : 0;
    if (IsFloat(value)) {
        const double rounded = std::nearbyint(value.toDouble());
        if (!(std::fabs(rounded) < 9.2e18))
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(FloatToStr(value.toDouble())));
        return static_cast<int64_t>(rounded);
    }
    return value.toLongLong();
}

double TField::AsFloat() const {
    const QVariant value = Value();
    if (value.isNull()) return 0;
    if (IsText(value) || IsBytes(value)) return StrToFloat(TextOf(value));
    if (IsBool(value)) return value.toBool() ? 1 : 0;
    return value.toDouble();
}

bool TField::AsBoolean() const {
    const QVariant value = Value();
    if (value.isNull()) return false;
    if (IsText(value) || IsBytes(value)) {
        const QString text = Trim(TextOf(value));
        if (text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0) return true;
        if (text.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0) return false;
        return StrToInt64(text) != 0;
    }
    if (IsFloat(value)) return value.toDouble() != 0;
    return value.toLongLong() != 0;
}

TDateTime TField::AsDateTime() const {
    const QVariant value = Value();
    if (value.isNull()) return 0;
    if (IsText(value) || IsBytes(value)) return IsoToDateTime(TextOf(value));
    return value.toDouble();
}

void TField::SaveToStream(QByteArray& aStream) const {
    const QVariant value = Value();
    if (value.isNull()) return;
    aStream.append(IsBytes(value) ? value.toByteArray() : value.toString().toUtf8());
}

void TField::SetValue(const QVariant& aValue) {
    if (fDataSet.State() != TDataSetState::dsEdit)
        throw EDatabaseError(fDataSet.Named(QStringLiteral("Dataset not in edit mode")));
    const QVariant value = FieldValueOf(aValue, fType);
    const bool numeric = IsIntegerFieldType(fType) || IsFloatFieldType(fType) || IsDateFieldType(fType) ||
                         fType == TFieldType::ftLongWord || fType == TFieldType::ftLargeint;
    if (numeric && (IsText(value) || IsBytes(value)))
        throw EConvertError(QStringLiteral("'%1' is not a valid value for field '%2'").arg(TextOf(value), fName));
    fDataSet.fEditValues[static_cast<size_t>(fIndex)] = value;
}

TDataSet::~TDataSet() = default;

void TDataSet::SetFilter(const QString& aValue) {
    if (aValue == fFilter) return;
    if (fFiltered) ApplyFilter(aValue);
    fFilter = aValue;
}

void TDataSet::SetFiltered(bool aValue) {
    if (aValue == fFiltered) return;
    ApplyFilter(aValue ? fFilter : QString());
    fFiltered = aValue;
}

void TDataSet::ApplyFilter(const QString& aFilter) {
    std::vector<int> visible;
    if (!aFilter.isEmpty()) {
        const TDataSetFilter filter(aFilter);
        if (!fActive) return;
        visible = filter.Select(*this, InternalRecordCount(),
                                [this](int aRecord, int aField) { return InternalValue(aRecord, aField); });
    }
    fFiltering = !aFilter.isEmpty() && fActive;
    fVisible = std::move(visible);
    if (fActive) First();
}

int TDataSet::VisibleCount() const { return fFiltering ? int(fVisible.size()) : InternalRecordCount(); }

int TDataSet::VisibleRecord(int aPosition) const { return fFiltering ? fVisible[size_t(aPosition)] : aPosition; }

int TDataSet::VisiblePosition() const {
    if (!fFiltering) return fRecord;
    return int(std::lower_bound(fVisible.begin(), fVisible.end(), fRecord) - fVisible.begin());
}

QString TDataSet::Named(const QString& aText) const {
    return QStringLiteral("%1: %2").arg(Name().isEmpty() ? QStringLiteral("Dataset") : Name(), aText);
}

TDataSetState TDataSet::State() const {
    if (!fActive) return TDataSetState::dsInactive;
    return fEditing ? TDataSetState::dsEdit : TDataSetState::dsBrowse;
}

void TDataSet::Edit() {
    CheckActive();
    if (fEditing) return;
    if (VisibleCount() == 0) throw EDatabaseError(Named(QStringLiteral("There is no record to edit")));
    InternalEdit();
    fEditValues.clear();
    for (int f = 0; f < FieldCount(); ++f) fEditValues.push_back(InternalValue(fRecord, f));
    fEditing = true;
}

void TDataSet::Post() {
    CheckActive();
    if (!fEditing) throw EDatabaseError(Named(QStringLiteral("Dataset not in edit mode")));
    std::vector<QVariant> old;
    for (int f = 0; f < FieldCount(); ++f) old.push_back(InternalValue(fRecord, f));
    InternalPost(fRecord, old, fEditValues);
    Cancel();
}

void TDataSet::Cancel() {
    fEditing = false;
    fEditValues.clear();
}

void TDataSet::CheckBrowseMode() {
    if (fEditing) Post();
}

void TDataSet::InternalEdit() { throw EDatabaseError(Named(QStringLiteral("This dataset cannot be written"))); }

void TDataSet::InternalPost(int, const std::vector<QVariant>&, const std::vector<QVariant>&) { InternalEdit(); }

void TDataSet::Open() {
    if (fActive) return;
    InternalOpen();
    fActive = true;
    try {
        ApplyFilter(fFiltered ? fFilter : QString());
    } catch (...) {
        fFiltered = false;
        Close();
        throw;
    }
}

void TDataSet::Close() {
    if (!fActive) return;
    Cancel();
    fActive = false;
    fRecord = 0;
    fEof = true;
    fFiltering = false;
    fVisible.clear();
    InternalClose();
}

void TDataSet::CheckActive() const {
    if (!fActive) throw EDatabaseError(Named(QStringLiteral("Cannot perform this operation on a closed dataset")));
}

void TDataSet::First() {
    CheckActive();
    CheckBrowseMode();
    fEof = VisibleCount() == 0;
    fRecord = fEof ? 0 : VisibleRecord(0);
}

// Past the last record the cursor stays on it and Eof turns true.
void TDataSet::Next() {
    CheckActive();
    CheckBrowseMode();
    const int next = VisiblePosition() + 1;
    if (next < VisibleCount())
        fRecord = VisibleRecord(next);
    else
        fEof = true;
}

bool TDataSet::Eof() const {
    CheckActive();
    return fEof;
}

int TDataSet::RecordCount() const {
    CheckActive();
    return VisibleCount();
}

int TDataSet::RecNo() const {
    CheckActive();
    return VisibleCount() == 0 ? 0 : VisiblePosition() + 1;
}

void TDataSet::SetRecNo(int aValue) {
    CheckActive();
    CheckBrowseMode();
    if (aValue < 1 || aValue > VisibleCount()) return;
    fRecord = VisibleRecord(aValue - 1);
    fEof = false;
}

QVariant TDataSet::RecordValue(int aRecNo, int aField) const {
    CheckActive();
    if (aRecNo < 1 || aRecNo > VisibleCount() || aField < 0 || aField >= FieldCount()) return {};
    return InternalValue(VisibleRecord(aRecNo - 1), aField);
}

TField& TDataSet::Fields(int aIndex) const {
    if (aIndex < 0 || aIndex >= FieldCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Field index %1 out of range").arg(aIndex));
    return *fFields[static_cast<size_t>(aIndex)];
}

TField* TDataSet::FindField(const QString& aName) const {
    for (const auto& field : fFields)
        if (field->FieldName().compare(aName, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

TField& TDataSet::FieldByName(const QString& aName) const {
    TField* field = FindField(aName);
    if (!field) throw EDatabaseError(Named(QStringLiteral("Field '%1' not found").arg(aName)));
    return *field;
}

void TDataSet::EnableControls() {
    if (fDisabled > 0) --fDisabled;
}

TField& TDataSet::AddFieldDef(const QString& aName, TFieldType aType, const QString& aDisplayLabel) {
    fFields.push_back(std::make_unique<TField>(*this, FieldCount(), aName, aType, aDisplayLabel));
    return *fFields.back();
}

QVariant TDataSet::CurrentValue(int aField) const {
    CheckActive();
    if (fEditing) return fEditValues[static_cast<size_t>(aField)];
    if (VisibleCount() == 0) return {};
    return InternalValue(fRecord, aField);
}

TField& TMemDataSet::AddField(const QString& aName, TFieldType aType, const QString& aDisplayLabel) {
    if (Active()) throw EDatabaseError(QStringLiteral("Cannot add a field to an open dataset"));
    if (FindField(aName)) throw EDatabaseError(QStringLiteral("Duplicate field name '%1'").arg(aName));
    return AddFieldDef(aName, aType, aDisplayLabel);
}

void TMemDataSet::AppendRecord(const std::vector<QVariant>& aValues) {
    if (static_cast<int>(aValues.size()) > FieldCount())
        throw EDatabaseError(
            QStringLiteral("A record of %1 values for %2 fields").arg(aValues.size()).arg(FieldCount()));
    std::vector<QVariant> record;
    for (size_t f = 0; f < aValues.size(); ++f) record.push_back(Stored(static_cast<int>(f), aValues[f]));
    record.resize(static_cast<size_t>(FieldCount()));
    fRecords.push_back(std::move(record));
}

// A date field keeps a QDate or QDateTime as the date-time its readers expect.
QVariant TMemDataSet::Stored(int aField, const QVariant& aValue) const {
    if (!IsDateFieldType(Fields(aField).DataType())) return aValue;
    const std::optional<TDateTime> value = QtDateTimeValue(aValue);
    return value ? QVariant(*value) : aValue;
}

void TMemDataSet::SetValue(int aRecord, int aField, const QVariant& aValue) {
    if (aRecord < 0 || aRecord >= InternalRecordCount() || aField < 0 || aField >= FieldCount())
        throw EArgumentOutOfRangeException(QStringLiteral("Record %1, field %2 out of range").arg(aRecord).arg(aField));
    fRecords[static_cast<size_t>(aRecord)][static_cast<size_t>(aField)] = Stored(aField, aValue);
}

void TMemDataSet::InternalPost(int aRecord, const std::vector<QVariant>&, const std::vector<QVariant>& aValues) {
    fRecords[static_cast<size_t>(aRecord)] = aValues;
}

QVariant TMemDataSet::InternalValue(int aRecord, int aField) const {
    const auto& record = fRecords[static_cast<size_t>(aRecord)];
    return static_cast<size_t>(aField) < record.size() ? record[static_cast<size_t>(aField)] : QVariant();
}
