/*
 * Walks the detail rows that hang under the selected source and reduces one of their columns to a
 * footer value. A detail is named by caption and resolved by GetDetail; its data type then decides
 * whether the rows come from a dataset with its own cursor or from a JSON array indexed by Pos.
 * FirstDetail rewinds and gives the row count, DataDetailValue reads the current row and
 * NextDetail moves on. JSON rows are reached through the current master record, so they follow
 * fRecordPos and need the text that PrepareData parsed.
 */
#include "core/kzv_base_data.h"

#include "platform/format.h"
#include "platform/string_list.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

namespace {

// Footer statistics; every statistic of no values is 0.
double Statistic(std::vector<double> aValues, TKZVFooter aType) {
    const auto count = static_cast<double>(aValues.size());
    // Leaving here also keeps the mean from dividing by zero and the median and extremes from
    // reading an empty vector.
    if (aValues.empty()) return 0;
    const double sum = std::accumulate(aValues.begin(), aValues.end(), 0.0);
    const double mean = sum / count;
    // Sum of squared distances from the mean: 2, 4 and 6 have mean 4 and give 4 + 0 + 4 = 8, so a
    // variance of 8 / 3.
    double squares = 0;
    for (double value : aValues) squares += (value - mean) * (value - mean);
    switch (aType) {
        case TKZVFooter::foCount: return count;
        case TKZVFooter::foMin: return *std::min_element(aValues.begin(), aValues.end());
        case TKZVFooter::foMax: return *std::max_element(aValues.begin(), aValues.end());
        case TKZVFooter::foSum: return sum;
        case TKZVFooter::foMean: return mean;
        // Sorts the by-value copy, so the caller's row order survives. Values 4, 1, 3, 2 sort to
        // 1, 2, 3, 4 and give (2 + 3) / 2 = 2.5; an odd count takes the middle value.
        case TKZVFooter::foMedian: {
            std::sort(aValues.begin(), aValues.end());
            const size_t half = aValues.size() / 2;
            return aValues.size() % 2 ? aValues[half] : (aValues[half - 1] + aValues[half]) / 2;
        }
        case TKZVFooter::foVariance: return squares / count;  // population variance
        case TKZVFooter::foStdDev: return std::sqrt(squares / count);
        case TKZVFooter::foNone: return 0;
    }
    return 0;
}

}  // namespace

TKZVDetailItem* TKZVData::GetDetail(const QString& dName) const {
    if (fDataSel.isEmpty()) return nullptr;
    for (const auto& source : fDatasets) {
        // The search goes on past a matching source that lacks the detail, so a later source with
        // the same caption can still supply it.
        if (!SameText(source->Caption(), fDataSel)) continue;
        for (const auto& detail : source->DataDetails())
            if (SameText(detail->Caption(), dName)) return detail.get();
    }
    return nullptr;
}

// The record object of the current master record.
const TJson& TKZVData::JsonMaster() const {
    const TJson& records = JsonRecords();
    // fRecordPos is 1-based: with 3 records, position 3 reads index 2 and position 4 raises. An
    // empty record array raises even at position 1.
    if (fRecordPos < 1 || fRecordPos > static_cast<int64_t>(records.size())) IndexError(fRecordPos - 1);
    return records[static_cast<size_t>(fRecordPos - 1)];
}

// The result refers into fParsed, or to a shared empty array when the master record has no array
// under the detail's caption, so it must not be kept across a new PrepareData. The key has to
// match the caption exactly, although GetDetail ignores case.
const TJson& TKZVData::JsonDetailRows(const TKZVDetailItem& aDetail) const {
    static const TJson kEmpty = TJson::array();
    const TJson& master = JsonMaster();
    if (!master.is_object()) return kEmpty;
    const auto it = master.find(aDetail.Caption().toStdString());
    return it != master.end() && it->is_array() ? *it : kEmpty;
}

int TKZVData::FirstDetail(const QString& aDetail) {
    TKZVDetailItem* detail = GetDetail(aDetail);
    if (!detail) return 0;
    if (detail->DataType() == TKZVDataType::dtyDataset && detail->Dataset()) {
        detail->Dataset()->First();
        return detail->Dataset()->RecordCount();
    }
    if (detail->DataType() == TKZVDataType::dtyJson) {
        detail->Pos = 0;
        return static_cast<int>(JsonDetailRows(*detail).size());
    }
    return 0;
}

void TKZVData::NextDetail(const QString& aDetail) {
    TKZVDetailItem* detail = GetDetail(aDetail);
    if (!detail) return;
    if (detail->DataType() == TKZVDataType::dtyDataset && detail->Dataset()) {
        if (!detail->Dataset()->Eof()) detail->Dataset()->Next();
    } else if (detail->DataType() == TKZVDataType::dtyJson) {
        // Pos may reach the row count but not pass it: with 3 rows it stops at 3, where
        // DataDetailValue raises an index error.
        if (detail->Pos < static_cast<int64_t>(JsonDetailRows(*detail).size())) ++detail->Pos;
    }
}

QString TKZVData::DataDetailValue(const QString& aDetail, const QString& aName, const QString& aFormat) const {
    // Without linked data the field name itself stands in for the value; an unknown detail gives
    // empty text instead.
    if (!fLinkData) return aName;
    const TKZVDetailItem* detail = GetDetail(aDetail);
    if (!detail) return {};
    switch (detail->DataType()) {
        case TKZVDataType::dtyNone: return aName;
        case TKZVDataType::dtyDataset:
            if (!detail->Dataset()) return aName;
            return FieldText(detail->Dataset()->FieldByName(aName), aFormat);
        case TKZVDataType::dtyJson: {
            const TJson& rows = JsonDetailRows(*detail);
            if (detail->Pos < 0 || detail->Pos >= static_cast<int64_t>(rows.size())) IndexError(detail->Pos);
            return JsonText(rows[static_cast<size_t>(detail->Pos)], aName, aFormat);
        }
        case TKZVDataType::dtyCustom:
        case TKZVDataType::dtyCsv: break;
    }
    return {};
}

void TKZVData::CollectFooter(const TKZVDetailItem& aDetail, const QString& aName) {
    // The vector is a member reused by successive footers, so old values must go first. A detail
    // type without rows leaves it empty, and the statistic is then 0.
    fFooterValues.clear();
    if (aDetail.DataType() == TKZVDataType::dtyDataset && aDetail.Dataset()) {
        TDataSet& dataset = *aDetail.Dataset();
        fFooterValues.reserve(static_cast<size_t>(std::max(0, dataset.RecordCount())));
        // The walk leaves the dataset at its end, so reading rows after a footer takes another
        // FirstDetail.
        for (dataset.First(); !dataset.Eof(); dataset.Next()) {
            const TField& field = dataset.FieldByName(aName);
            if (IsIntegerFieldType(field.DataType()))
                fFooterValues.push_back(field.AsInteger());
            else if (IsFloatFieldType(field.DataType()))
                fFooterValues.push_back(field.AsFloat());
            else
                fFooterValues.push_back(0);
        }
    } else if (aDetail.DataType() == TKZVDataType::dtyJson) {
        const TJson& rows = JsonDetailRows(aDetail);
        const std::string key = aName.toStdString();
        fFooterValues.reserve(rows.size());
        for (const TJson& row : rows) {
            const auto it = row.is_object() ? row.find(key) : row.end();
            // Anything but a JSON number, such as the string "12" or a missing key, enters as 0
            // and still weighs in the count and mean: 10, "12" and 20 have count 3 and mean 10.
            const bool number = row.is_object() && it != row.end() && it->is_number();
            fFooterValues.push_back(number ? it->get<double>() : 0);
        }
    }
}

QString TKZVData::GetDetailCalc(const QString& aDetail, const QString& aName, const QString& aFormat,
                                TKZVFooter CalcType) {
    if (!fLinkData) return {};
    const TKZVDetailItem* detail = GetDetail(aDetail);
    if (!detail) return {};
    if (detail->DataType() == TKZVDataType::dtyNone) return aName;
    CollectFooter(*detail, aName);
    const double value = Statistic(fFooterValues, CalcType);
    return aFormat.isEmpty() ? FloatToStr(value) : FormatFloat(aFormat, value);
}
