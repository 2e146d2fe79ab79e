/*
 * Runs the print pass over the selected source: counts the labels, steps through records and their
 * repeats, and reads values from the current record. PrepareData has to come first, because it
 * sets the dataset pointer, the parsed JSON or the CSV lines and repeat column that the other
 * methods work on. FirstRecord rewinds without loading again, NextRecord uses up a record's
 * repeats before moving on, and SetPos jumps to a data record. In a CSV source fRecordPos is a
 * 1-based line number with the heading counted, so data start at 2 under a heading; in the other
 * sources it counts records from 1.
 */
#include "core/kzv_base_data.h"

#include "core/kzv_base_printinfo.h"
#include "core/kzv_dataowner.h"
#include "core/kzv_msg.h"
#include "platform/format.h"
#include "platform/string_list.h"

#include <QFile>
#include <algorithm>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

// Record counts and repeats are summed wide and kept within 32 bits.
int32_t Clamp32(int64_t aValue) {
    // 100000 records of 50000 labels make 5000000000, which is held at 2147483647 instead of
    // wrapping to a wrong count.
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A record always gets at least one label, as NextRecord moves on after one.
int64_t LabelsOf(int32_t aRepeat) { return std::max<int64_t>(1, aRepeat); }

int32_t JsonInt(const TJson& aRecord, const QString& aName) {
    // An array member that is not an object has no repeat value; its 0 still becomes one label
    // through LabelsOf.
    if (!aRecord.is_object()) return 0;
    return Clamp32(KZVJson::Int(aRecord, aName.toStdString()));
}

// Under these fill types FirstRecord restarts the counters and IsValidData accepts a counter item.
bool IsCountFill(TKZVFillType aType) {
    using enum TKZVFillType;
    return aType == ftCounter || aType == ftFieldCount || aType == ftJsonCount || aType == ftCsvCount;
}

}  // namespace

void TKZVData::IndexError(int64_t aIndex) {
    throw EArgumentOutOfRangeException(QStringLiteral("List index (%1) out of bounds").arg(aIndex));
}

int32_t TKZVData::Repetition() const { return fOwner.PrintInfo().Repetition(); }

// The repeat field's value in the current record; a dataset without that
// field clears the repeat field.
int32_t TKZVData::DatasetRepeat() {
    // fCurrentDataset must be set; the callers test it beforehand.
    if (fFieldRepeat.isEmpty()) return Repetition();
    const TField* field = fCurrentDataset->FindField(fFieldRepeat);
    if (!field) {
        // Clearing the name makes the rest of the run use the fixed repetition without searching
        // for the field again.
        fFieldRepeat.clear();
        return Repetition();
    }
    return field->AsInteger();
}

// The repeat column's integer, 1 when it is not an integer or missing.
int32_t TKZVData::CsvRepeat(const QStringList& aColumns) const {
    // -1 stands for no repeat column, either because no field is named or because PrepareData did
    // not find it; the fixed repetition then applies.
    if (fRepeatColumn < 0) return Repetition();
    int32_t value = 1;
    if (fRepeatColumn >= aColumns.size() || !TryStrToInt(aColumns[fRepeatColumn], value)) return 1;
    return value;
}

// aIndex is a 0-based line index, one less than the line number held in fRecordPos.
void TKZVData::SplitLine(int aIndex) {
    if (aIndex < 0 || aIndex >= fCsvLines.size()) IndexError(aIndex);
    fCsvColumns = SplitCsvLine(fCsvLines[aIndex]);
}

const TJson& TKZVData::JsonRecords() const {
    static const TJson kEmpty = TJson::array();
    // The shared empty array covers an absent or failed parse, a top level that is not an object
    // and a selection that names no array, so callers need only check the size.
    if (!fParsed || !fParsed->is_object()) return kEmpty;
    // The member name must equal fDataSel exactly, case included.
    const auto it = fParsed->find(fDataSel.toStdString());
    return it != fParsed->end() && it->is_array() ? *it : kEmpty;
}

void TKZVData::PrepareData() {
    // The run state is reset before any branch can return or throw, so nothing of an earlier run
    // shows through.
    fRecordPos = 1;
    fNumlabels = 0;
    fRepeatPos = 1;
    fRecordRepeat = 1;
    fHasData = true;
    if (!fLinkData || fDataType == TKZVDataType::dtyNone) {
        // With no source linked, the label count comes from the print settings and fHasData stays
        // true.
        fNumlabels = fOwner.PrintInfo().NumLabs();
        return;
    }
    switch (fDataType) {
        case TKZVDataType::dtyDataset: {
            const TKZVDatasetItem* source = GetDataset(fDataSel);
            fCurrentDataset = source ? source->Dataset() : nullptr;
            if (!fCurrentDataset) {
                fHasData = false;
                return;
            }
            TDataSet& dataset = *fCurrentDataset;
            dataset.First();
            // Reading the first record's repeat also settles whether the field exists, before the
            // counting loop asks for it again.
            fRecordRepeat = DatasetRepeat();
            int64_t labels = 0;
            {
                // The guard lives for the inner block only, covering the counting walk and the
                // return to the first record.
                TControlsDisabled off(dataset);
                // Repeat values 3, 0 and 2 count as 3 + 1 + 2 = 6 labels.
                for (; !dataset.Eof(); dataset.Next()) labels += LabelsOf(DatasetRepeat());
                // Counting ends past the last record, so the dataset must be rewound before
                // printing reads from it.
                dataset.First();
            }
            fNumlabels = Clamp32(labels);
            fHasData = dataset.RecordCount() > 0;
            return;
        }
        case TKZVDataType::dtyJson: {
            // Dropping the old tree first means a failed parse leaves no records of an earlier
            // text behind.
            fParsed.reset();
            try {
                fParsed = std::make_unique<TJson>(KZVJson::Parse(fJson.toUtf8()));
            } catch (const EJsonException&) {
                // A text that does not parse is treated as a source without data and raises
                // nothing here, unlike a missing CSV file.
                fHasData = false;
                return;
            }
            const TJson& records = JsonRecords();
            // The first record alone decides whether the repeat field exists. When it lacks the
            // key, the field name is cleared and the whole run uses the fixed repetition; an empty
            // array decides nothing, so the name is kept.
            if (fFieldRepeat.isEmpty()) {
                fRecordRepeat = Repetition();
            } else if (records.empty()) {
                fRecordRepeat = Repetition();  // no records: nothing to repeat
            } else if (records.front().is_object() && records.front().contains(fFieldRepeat.toStdString())) {
                fRecordRepeat = JsonInt(records.front(), fFieldRepeat);
            } else {
                fFieldRepeat.clear();
                fRecordRepeat = Repetition();
            }
            int64_t labels = 0;
            // Without a repeat field the total is a plain product, 4 records at repetition 3
            // giving 12; otherwise the records are summed one by one, with at least one label for
            // each.
            if (fFieldRepeat.isEmpty())
                labels = static_cast<int64_t>(records.size()) * Repetition();
            else
                for (const TJson& record : records) labels += LabelsOf(JsonInt(record, fFieldRepeat));
            fNumlabels = Clamp32(labels);
            fHasData = !records.empty();
            return;
        }
        case TKZVDataType::dtyCsv: {
            fRepeatColumn = -1;
            if (!QFile::exists(fCsvFileName)) {
                // Set before the throw so that a caller who catches the exception still finds the
                // run marked as without data.
                fHasData = false;
                throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("NoFile")));
            }
            fCsvLines = LoadTextLines(fCsvFileName);
            fCsvColumns.clear();
            const int first = fCsvHeader ? 1 : 0;
            if (fCsvHeader) fRecordPos = 2;
            if (!fFieldRepeat.isEmpty()) fRepeatColumn = GetCsvPos(fFieldRepeat);
            // An empty file with the heading option on would give 0 - 1 = -1, hence the floor of
            // 0.
            const int64_t records = std::max<int64_t>(0, fCsvLines.size() - first);
            int64_t labels = 0;
            if (fRepeatColumn < 0) {
                fRecordRepeat = Repetition();
                labels = records * Repetition();
            } else {
                for (qsizetype i = first; i < fCsvLines.size(); ++i)
                    labels += LabelsOf(CsvRepeat(SplitCsvLine(fCsvLines[i])));
            }
            fNumlabels = Clamp32(labels);
            fHasData = fNumlabels > 0 && records > 0;
            // A file without data lines is an empty source.
            if (!fHasData) return;
            // Only reached when a data line exists: in a file with just a heading, fRecordPos is 2
            // and index 1 would raise.
            SplitLine(fRecordPos - 1);
            // The loop above only summed the repeats; the first data line's own value is taken
            // here for NextRecord to count against.
            if (fRepeatColumn >= 0) fRecordRepeat = CsvRepeat(fCsvColumns);
            return;
        }
        case TKZVDataType::dtyNone:
        case TKZVDataType::dtyCustom: return;
    }
}

void TKZVData::FirstRecord() {
    fRecordPos = 1;
    fRepeatPos = 1;
    fRecordRepeat = 1;
    if (fLinkData) {
        switch (fDataType) {
            case TKZVDataType::dtyDataset:
                if (fCurrentDataset) {
                    fCurrentDataset->First();
                    fRecordRepeat = DatasetRepeat();
                }
                break;
            case TKZVDataType::dtyJson: {
                const TJson& records = JsonRecords();
                // The key is tested again rather than relying on PrepareData having cleared the
                // name, since the field can be set between the two calls.
                const bool repeat = !fFieldRepeat.isEmpty() && !records.empty() && records.front().is_object() &&
                                    records.front().contains(fFieldRepeat.toStdString());
                fRecordRepeat = repeat ? JsonInt(records.front(), fFieldRepeat) : Repetition();
                break;
            }
            case TKZVDataType::dtyCsv:
                if (fCsvHeader) fRecordPos = 2;
                // A file without data lines leaves the columns and the repeat of 1 untouched
                // instead of raising.
                if (fRecordPos - 1 < fCsvLines.size()) {
                    SplitLine(fRecordPos - 1);
                    fRecordRepeat = CsvRepeat(fCsvColumns);
                }
                break;
            case TKZVDataType::dtyNone:
            case TKZVDataType::dtyCustom: break;
        }
    }
    // Done whether or not data is linked, so that counters restart with the run.
    if (IsCountFill(fOwner.PrintInfo().FillType)) fOwner.ResetActiveCounters();
}

void TKZVData::NextRecord() {
    if (!fLinkData) return;
    // With a repeat of 3, two calls raise fRepeatPos to 2 and 3 and the third moves to the next
    // record. A repeat of 0 or less moves on at once, which matches the one label LabelsOf
    // counted.
    if (fRepeatPos < fRecordRepeat) {
        ++fRepeatPos;
        return;
    }
    switch (fDataType) {
        case TKZVDataType::dtyDataset:
            if (!fCurrentDataset) return;
            if (!fCurrentDataset->Eof()) {
                fCurrentDataset->Next();
                ++fRecordPos;
            }
            fRecordRepeat = DatasetRepeat();
            break;
        case TKZVDataType::dtyJson: {
            const TJson& records = JsonRecords();
            // The position stops at the last record, so DataValue stays in range when called after
            // the final step.
            if (fRecordPos < static_cast<int64_t>(records.size())) ++fRecordPos;
            if (fFieldRepeat.isEmpty() || records.empty())
                fRecordRepeat = Repetition();
            else
                fRecordRepeat = JsonInt(records[static_cast<size_t>(fRecordPos - 1)], fFieldRepeat);
            break;
        }
        case TKZVDataType::dtyCsv:
            if (fRecordPos < fCsvLines.size()) {
                SplitLine(fRecordPos);
                ++fRecordPos;
            }
            fRecordRepeat = CsvRepeat(fCsvColumns);
            break;
        case TKZVDataType::dtyNone:
        case TKZVDataType::dtyCustom: return;
    }
    fRepeatPos = 1;
}

void TKZVData::SetPos(int32_t aValue) {
    // Positions outside the source are ignored and leave the current record in place.
    if (!fLinkData || aValue < 1) return;
    switch (fDataType) {
        case TKZVDataType::dtyDataset:
            if (!fCurrentDataset || aValue > fCurrentDataset->RecordCount()) return;
            fCurrentDataset->SetRecNo(aValue);
            fRecordPos = aValue;
            fRepeatPos = 1;
            break;
        case TKZVDataType::dtyJson:
            if (aValue > static_cast<int64_t>(JsonRecords().size())) return;
            fRecordPos = aValue;
            fRepeatPos = 1;
            break;
        case TKZVDataType::dtyCsv:
            if (fCsvHeader) {
                // aValue counts data records, so the heading is left out: a file of 4 lines
                // accepts 1 to 3, and 1 sets fRecordPos to 2 and splits index 1.
                if (aValue > fCsvLines.size() - 1) return;
                fRecordPos = aValue + 1;
                fRepeatPos = 1;
                SplitLine(aValue);
            } else {
                if (aValue > fCsvLines.size()) return;
                fRecordPos = aValue;
                fRepeatPos = 1;
                SplitLine(aValue - 1);
            }
            break;
        case TKZVDataType::dtyNone:
        case TKZVDataType::dtyCustom: break;
    }
}

bool TKZVData::IsValidData(TKZVFillType aFill, const QString& aName) const {
    switch (aFill) {
        case TKZVFillType::ftCounter: return IsCountFill(fOwner.PrintInfo().FillType);
        case TKZVFillType::ftAsk: return NameAskExists(aName);
        case TKZVFillType::ftList: return NameListExists(aName);
        case TKZVFillType::ftField:
        case TKZVFillType::ftJson:
        case TKZVFillType::ftCsv:
        // Only the presence of data is tested for these; the name is not looked up.
        case TKZVFillType::ftImg64: return fHasData;
        case TKZVFillType::ftNone:
        case TKZVFillType::ftFieldCount:
        case TKZVFillType::ftJsonCount:
        case TKZVFillType::ftCsvCount: return false;
    }
    return false;
}

QString TKZVData::FieldText(const TField& aField, const QString& aFormat) {
    // A format applies to integer, float and date fields; other types give their plain text
    // whatever the format.
    if (aFormat.isEmpty()) return aField.AsString();
    const TFieldType type = aField.DataType();
    if (IsIntegerFieldType(type)) return FormatFloat(aFormat, aField.AsInteger());
    if (IsFloatFieldType(type)) return FormatFloat(aFormat, aField.AsFloat());
    if (IsDateFieldType(type)) return FormatDateTime(aFormat, aField.AsDateTime());
    return aField.AsString();
}

QString TKZVData::JsonText(const TJson& aRecord, const QString& aName, const QString& aFormat) {
    if (!aRecord.is_object()) return {};
    const auto it = aRecord.find(aName.toStdString());
    if (it == aRecord.end()) return {};
    const TJson& value = *it;
    // Strings are returned unchanged, so a format does not touch a number written in quotes.
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (aFormat.isEmpty()) {
        // Tested before the signed case because is_number_integer is also true for unsigned
        // values, and one above the int64_t maximum would turn negative there.
        if (value.is_number_unsigned()) return QString::number(value.get<uint64_t>());
        if (value.is_number_integer()) return QString::number(value.get<int64_t>());
        if (value.is_number_float()) return FloatToStr(value.get<double>());
        if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    }
    if (value.is_number()) return FormatFloat(aFormat, value.get<double>());
    // With a format a boolean reads true or false, without one 1 or 0. Null, arrays and objects
    // give empty text in both cases.
    if (value.is_boolean()) return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString TKZVData::DataValue(const QString& aName, const QString& aFormat) const {
    if (!fLinkData) return aName;
    switch (fDataType) {
        case TKZVDataType::dtyDataset:
            if (!fCurrentDataset) return aName;
            return FieldText(fCurrentDataset->FieldByName(aName), aFormat);
        case TKZVDataType::dtyJson: {
            const TJson& records = JsonRecords();
            if (fRecordPos < 1 || fRecordPos > static_cast<int64_t>(records.size())) IndexError(fRecordPos - 1);
            return JsonText(records[static_cast<size_t>(fRecordPos - 1)], aName, aFormat);
        }
        case TKZVDataType::dtyCsv: {
            const int pos = GetCsvPos(aName);
            // An unknown column shows its own name when no format is set and nothing when one is.
            if (pos < 0) return aFormat.isEmpty() ? aName : QString();
            // A line with fewer columns than the field's position raises instead of printing a
            // blank.
            if (pos >= fCsvColumns.size()) IndexError(pos);
            const QString& column = fCsvColumns[pos];
            double value = 0;
            // The format is used only when the column reads as a number; other text passes through
            // as it is.
            if (!aFormat.isEmpty() && TryStrToFloat(column, value)) return FormatFloat(aFormat, value);
            return column;
        }
        case TKZVDataType::dtyNone:
        case TKZVDataType::dtyCustom: break;
    }
    return aName;
}

bool TKZVData::DataGraphic(const QString& aName, QByteArray& aStream) const {
    // Pictures come from dataset sources only; JSON and CSV sources always give false.
    if (!fLinkData || fDataType != TKZVDataType::dtyDataset || !fCurrentDataset) return false;
    const TField& field = fCurrentDataset->FieldByName(aName);
    if (!field.IsBlob()) return false;
    field.SaveToStream(aStream);
    return !aStream.isEmpty();
}
