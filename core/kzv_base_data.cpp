/*
 * Holds what a label is bound to: the selected source, the JSON text or CSV file behind it, and
 * the value lists and questions asked when labelling. JSON text and CSV files are examined for
 * their structure only, and each source found becomes a dataset item with its fields in fDatasets.
 * Changing a JSON or CSV setting removes the sources of that type and builds them again. The
 * record readers instead restore the stored CSV columns without opening the file. Sources are
 * built apart from the list and handed over when complete.
 */
#include "core/kzv_base_data.h"

#include "core/kzv_dataowner.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "platform/binary_stream.h"
#include "platform/format.h"
#include "platform/json_writer.h"
#include "platform/ordinal.h"
#include "platform/string_list.h"

#include <QFile>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

QString Msg(const char* aKey) { return TKZVMsg::GetErrorValue(QString::fromLatin1(aKey)); }

// Whole numbers are split by 32-bit range: 2147483647 is ftInt, 2147483648 is ftInt64. Null,
// arrays and objects end up as ftString.
TKZVFieldType FieldTypeOfJson(const TJson& aValue) {
    if (aValue.is_string()) return TKZVFieldType::ftString;
    if (aValue.is_boolean()) return TKZVFieldType::ftBool;
    if (aValue.is_number_float()) return TKZVFieldType::ftFloat;
    // Tested before the signed case, because the library's is_number_integer is also true for
    // unsigned values, and one above the signed 64-bit range would turn negative in get<int64_t>.
    if (aValue.is_number_unsigned())
        return aValue.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                   ? TKZVFieldType::ftInt
                   : TKZVFieldType::ftInt64;
    if (aValue.is_number_integer()) {
        const auto value = aValue.get<int64_t>();
        return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()
                   ? TKZVFieldType::ftInt
                   : TKZVFieldType::ftInt64;
    }
    return TKZVFieldType::ftString;
}

// One field per member of aObject, named and captioned after it.
void AddJsonFields(TKZVDataItem& aSource, const TJson& aObject) {
    for (const auto& [key, value] : aObject.items()) {
        auto field = std::make_unique<TKZVFieldItem>(&aSource);
        field->SetName(QString::fromStdString(key));
        field->SetFieldType(FieldTypeOfJson(value));
        aSource.Fields().Adopt(std::move(field));
    }
}

}  // namespace

TKZVData::TKZVData(TKZVDataOwner& aOwner) : fOwner(aOwner), fDatasets(this) {}

TKZVData::~TKZVData() = default;

void TKZVData::Assign(const TKZVData& aSource) {
    if (&aSource == this) return;
    // The members are copied directly rather than through the setters, so neither the JSON text
    // nor the CSV file is loaded again here.
    fDatasets.Assign(aSource.fDatasets);
    fJson = aSource.fJson;
    fCsvFileName = aSource.fCsvFileName;
    fCsvHeader = aSource.fCsvHeader;
    fCsvSep = aSource.fCsvSep;
    fCsvQuote = aSource.fCsvQuote;
    fDataType = aSource.fDataType;
}

TKZVDatasetItem* TKZVData::GetDataset(const QString& aName) const {
    for (const auto& source : fDatasets)
        if (SameText(source->Caption(), aName)) return source.get();
    return nullptr;
}

// The type follows the named source, so the sources have to be loaded before the name is set. A
// name that matches none is still kept, with the type dtyNone. Setting the same name again does
// not repeat the lookup.
void TKZVData::SetDataSel(const QString& aValue) {
    if (aValue == fDataSel) return;
    fDataSel = aValue;
    fDataType = TKZVDataType::dtyNone;
    if (const TKZVDatasetItem* source = GetDataset(aValue)) fDataType = source->DataType();
}

// Unlike SetDataSel this looks nothing up, so it also works while no source of that name is in the
// list.
void TKZVData::MigrateDataSel(const QString& aValue) {
    if (aValue == fDataSel) return;
    fDataSel = aValue;
    fDataType = TKZVDataType::dtyDataset;
}

std::unique_ptr<TKZVDatasetItem> TKZVData::NewSource(const QString& aCaption, TKZVDataType aType) {
    auto source = std::make_unique<TKZVDatasetItem>(this);
    source->SetCaption(aCaption);
    source->SetDataType(aType);
    return source;
}

void TKZVData::RemoveSources(TKZVDataType aType) {
    // Runs backwards because a deletion moves the later entries down by one.
    for (int i = fDatasets.Count() - 1; i >= 0; --i)
        if (fDatasets.Items(i).DataType() == aType) fDatasets.Delete(i);
}

// Where several sources share a type, the one added last counts. Null when there is none.
TKZVDatasetItem* TKZVData::LastSource(TKZVDataType aType) const {
    for (int i = fDatasets.Count() - 1; i >= 0; --i)
        if (fDatasets.Items(i).DataType() == aType) return &fDatasets.Items(i);
    return nullptr;
}

void TKZVData::SetJson(const QString& aValue) {
    // Trimmed first, so that text differing only in outer white space is not loaded again and the
    // test for a leading brace sees the first real character.
    const QString text = Trim(aValue);
    if (text == fJson) return;
    fJson = text;
    LoadJsonDatasets();
}

void TKZVData::LoadJsonDatasets() {
    // The old JSON sources go before the new text is parsed, so after a failure the list holds
    // none of them and fJson is empty.
    RemoveSources(TKZVDataType::dtyJson);
    if (fJson.isEmpty()) return;
    TJson root;
    try {
        // Only an object can name its sources. The brace test turns away other text before
        // parsing; both checks and the parser's own error leave through the same handler with one
        // message.
        if (!fJson.startsWith(QLatin1Char('{'))) throw EJsonException(fJson);
        root = KZVJson::Parse(fJson.toUtf8());
        if (!root.is_object()) throw EJsonException(fJson);
    } catch (const EJsonException&) {
        fJson.clear();
        throw Exception(Msg("NoJson"));
    }
    // Every source is complete before the first one is added.
    std::vector<std::unique_ptr<TKZVDatasetItem>> sources;
    // For example {"orders":[{"id":7,"lines":[{"qty":2}]}]} gives a source "orders" with the
    // fields id (ftInt) and lines (ftString), and below it a detail "lines" with the field qty.
    // Members of the root that are not arrays are passed over.
    for (const auto& [key, records] : root.items()) {
        if (!records.is_array()) continue;
        auto source = NewSource(QString::fromStdString(key), TKZVDataType::dtyJson);
        // The first record stands for all: a member that appears only in later records gets no
        // field. An empty array still gives a source, but without fields.
        if (!records.empty() && records.front().is_object()) {
            const TJson& first = records.front();
            AddJsonFields(*source, first);
            for (const auto& [member, value] : first.items()) {
                if (!value.is_array()) continue;
                auto detail = std::make_unique<TKZVDetailItem>(source.get());
                detail->SetCaption(QString::fromStdString(member));
                detail->SetDataType(TKZVDataType::dtyJson);
                if (!value.empty() && value.front().is_object()) AddJsonFields(*detail, value.front());
                source->DataDetails().Adopt(std::move(detail));
            }
        }
        sources.push_back(std::move(source));
    }
    // Ownership moves to the list here; an exception before this point discards the new sources.
    for (auto& source : sources) fDatasets.Adopt(std::move(source));
}

void TKZVData::SetCsvFileName(const QString& aValue) {
    if (aValue == fCsvFileName) return;
    fCsvFileName = aValue;
    LoadCsvFields();
}

// Separator, header flag and quote each change how the first line is read, so their setters load
// the columns again. They need a file name that exists, or LoadCsvFields throws. SetCsvData sets
// all of them with a single load.
void TKZVData::SetCsvSep(TKZVCsvSep aValue) {
    if (aValue == fCsvSep) return;
    fCsvSep = aValue;
    LoadCsvFields();
}

void TKZVData::SetCsvHeader(bool aValue) {
    if (aValue == fCsvHeader) return;
    fCsvHeader = aValue;
    LoadCsvFields();
}

void TKZVData::SetCsvQuote(TKZVCsvQuote aValue) {
    if (aValue == fCsvQuote) return;
    fCsvQuote = aValue;
    LoadCsvFields();
}

bool TKZVData::SetCsvData(const QString& aFile, bool hasHeader, TKZVCsvSep aSep, TKZVCsvQuote aQuo) {
    if (!QFile::exists(aFile)) {
        fCsvFileName.clear();
        throw Exception(Msg("NoFile"));
    }
    fCsvFileName = aFile;
    fCsvHeader = hasHeader;
    fCsvQuote = aQuo;
    // Refused before fCsvSep is assigned, so the previous separator stays.
    if (aSep == TKZVCsvSep::scvNone) throw Exception(Msg("NoSep"));
    fCsvSep = aSep;
    return LoadCsvFields();
}

QStringList TKZVData::SplitCsvLine(const QString& aLine) const {
    // The semicolon is the default and also serves scvNone.
    QChar delimiter = u';';
    switch (fCsvSep) {
        case TKZVCsvSep::scvComma: delimiter = u','; break;
        case TKZVCsvSep::scvTabulator: delimiter = u'\t'; break;
        case TKZVCsvSep::scvSpace: delimiter = u' '; break;
        case TKZVCsvSep::scvNone:
        case TKZVCsvSep::scvSemicolon: break;
    }
    // Stays the null character when no quoting is chosen.
    QChar quote;
    if (fCsvQuote == TKZVCsvQuote::scqQuotes) quote = u'\'';
    if (fCsvQuote == TKZVCsvQuote::scqDoubleQuotes) quote = u'"';
    return SplitDelimited(aLine, delimiter, quote);
}

bool TKZVData::LoadCsvFields() {
    // Checked before the old source is removed, so a missing file costs the file name but not the
    // columns already known.
    if (!QFile::exists(fCsvFileName)) {
        fCsvFileName.clear();
        throw Exception(Msg("NoFile"));
    }
    const QStringList lines = LoadTextLines(fCsvFileName);
    RemoveSources(TKZVDataType::dtyCsv);
    // An empty file counts as loaded: the old CSV source is gone and no new one takes its place.
    if (lines.isEmpty()) return true;
    auto source = NewSource(TKZVMsg::GetDialogsValue(QStringLiteral("CsvFile")), TKZVDataType::dtyCsv);
    // Only the first line matters here. With a header it supplies the names; without one it
    // supplies just the number of columns, so three columns get the generic word followed by 1, 2
    // and 3. The types are left at their default until SetCsvField sets them.
    const QStringList columns = SplitCsvLine(lines.front());
    for (int i = 0; i < columns.size(); ++i) {
        auto field = std::make_unique<TKZVFieldItem>(source.get());
        const QString name =
            fCsvHeader ? columns[i] : TKZVMsg::GetPropValue(QStringLiteral("Field")) + QString::number(i + 1);
        field->SetName(name);
        field->SetCaption(name);
        source->Fields().Adopt(std::move(field));
    }
    fDatasets.Adopt(std::move(source));
    return true;
}

// aPos counts from 0. False means a negative position or no CSV source; a position past the last
// column changes nothing and still returns true.
bool TKZVData::SetCsvField(int aPos, TKZVFieldType aType) {
    if (aPos < 0) return false;
    TKZVDatasetItem* source = LastSource(TKZVDataType::dtyCsv);
    if (!source) return false;
    if (aPos < source->Fields().Count()) source->Fields().Items(aPos).SetFieldType(aType);
    return true;
}

int TKZVData::GetCsvPos(const QString& dName) const {
    if (fDataSel.isEmpty()) return -1;
    for (const auto& source : fDatasets) {
        if (!SameText(source->Caption(), fDataSel)) continue;
        const int index = source->IndexOfCaption(dName);
        // A source of the right caption without this column does not end the search, since another
        // may carry the same caption.
        if (index >= 0) return index;
    }
    return -1;
}

// Replaces the last CSV source, if there is one, and appends the new one, which LastSource then
// finds.
void TKZVData::AdoptCsvSource(std::unique_ptr<TKZVDatasetItem> aSource) {
    for (int i = fDatasets.Count() - 1; i >= 0; --i) {
        if (fDatasets.Items(i).DataType() != TKZVDataType::dtyCsv) continue;
        fDatasets.Delete(i);
        break;
    }
    fDatasets.Adopt(std::move(aSource));
}

void TKZVData::WriteData(TBinaryWriter& aWriter) const {
    aWriter.WriteInt16(static_cast<int16_t>(fDataType));
    aWriter.WriteBoolean(fLinkData);
    aWriter.WriteString(fDataSel);
    aWriter.WriteString(fFieldRepeat);
    aWriter.WriteBoolean(fSaveJson);
    // The text is present only when the flag before it is true; ReadData decides by that flag
    // whether to read it.
    if (fSaveJson) aWriter.WriteString(fJson);
    aWriter.WriteInt16(static_cast<int16_t>(fCsvSep));
    aWriter.WriteInt16(static_cast<int16_t>(fCsvQuote));
    aWriter.WriteString(fCsvFileName);
    aWriter.WriteBoolean(fCsvHeader);
    const TKZVDatasetItem* csv = LastSource(TKZVDataType::dtyCsv);
    // The count is written even without a CSV source, as 0, so that the reader stays in step.
    aWriter.WriteInt32(csv ? csv->Fields().Count() : 0);
    if (csv)
        for (const auto& field : csv->Fields()) {
            // The reader gives a field without a caption its name.
            aWriter.WriteString(field->Caption().isEmpty() ? field->Name() : field->Caption());
            aWriter.WriteString(field->Name());
            aWriter.WriteInt16(static_cast<int16_t>(field->FieldType()));
        }
    // Lists and questions belong to the record in labelling mode only. ReadData tests the mode of
    // its own owner, so both sides must be in the same mode for the record to line up.
    if (fOwner.EditorMode() != TKZVEditorMode::emLabelling) return;
    aWriter.WriteInt32(NumListVal());
    for (const auto& list : fLists) list->WriteData(aWriter);
    aWriter.WriteInt32(NumQuestions());
    for (const auto& ask : fQuestions) ask->WriteData(aWriter);
}

// Everything is read before anything changes, so that a damaged record
// leaves the binding as it was.
void TKZVData::ReadData(int32_t aVersion, TBinaryReader& aReader) {
    const auto dataType = KZVReadOrdinal(aReader.ReadInt16(), TKZVDataType::dtyCsv);
    const bool linkData = aReader.ReadBoolean();
    const QString dataSel = aReader.ReadString();
    const QString fieldRepeat = aReader.ReadString();
    const bool saveJson = aReader.ReadBoolean();
    // A record without the JSON text leaves the present text in place.
    const QString json = saveJson ? aReader.ReadString() : fJson;
    const auto csvSep = KZVReadOrdinal(aReader.ReadInt16(), TKZVCsvSep::scvSpace);
    const auto csvQuote = KZVReadOrdinal(aReader.ReadInt16(), TKZVCsvQuote::scqDoubleQuotes);
    const QString csvFileName = aReader.ReadString();
    const bool csvHeader = aReader.ReadBoolean();
    // Caption, name and Int16 type: at least four bytes a field.
    const int32_t count = aReader.ReadCount("CSV fields", 4);
    std::unique_ptr<TKZVDatasetItem> csv;
    if (count > 0) {
        // The columns come from the record, so the CSV file need not exist when the label is
        // opened.
        csv = NewSource(TKZVMsg::GetDialogsValue(QStringLiteral("CsvFile")), TKZVDataType::dtyCsv);
        for (int32_t i = 0; i < count; ++i) {
            auto field = std::make_unique<TKZVFieldItem>(csv.get());
            field->SetCaption(aReader.ReadString());
            field->SetName(aReader.ReadString());
            field->SetFieldType(KZVReadOrdinal(aReader.ReadInt16(), TKZVFieldType::ftBlobImg));
            csv->Fields().Adopt(std::move(field));
        }
    }
    std::vector<std::unique_ptr<TKZValList>> lists;
    std::vector<std::unique_ptr<TKZAskField>> questions;
    if (fOwner.EditorMode() == TKZVEditorMode::emLabelling) {
        const int32_t numLists = aReader.ReadCount("value lists", 2);
        for (int32_t i = 0; i < numLists; ++i) {
            lists.push_back(std::make_unique<TKZValList>(*this));
            lists.back()->ReadData(aVersion, aReader);
        }
        const int32_t numQuestions = aReader.ReadCount("questions", 4);
        for (int32_t i = 0; i < numQuestions; ++i) {
            questions.push_back(std::make_unique<TKZAskField>(*this));
            questions.back()->ReadData(aVersion, aReader);
        }
    }
    // From here on the values are only put in place. The members are written directly, because
    // SetDataSel would replace the recorded type by a lookup and the CSV setters would open the
    // file.
    fDataType = dataType;
    fLinkData = linkData;
    fDataSel = dataSel;
    fFieldRepeat = fieldRepeat;
    fSaveJson = saveJson;
    fJson = json;
    fCsvSep = csvSep;
    fCsvQuote = csvQuote;
    fCsvFileName = csvFileName;
    fCsvHeader = csvHeader;
    // A record with no columns leaves an existing CSV source in the list.
    if (csv) AdoptCsvSource(std::move(csv));
    for (auto& list : lists) AdoptListVal(std::move(list));
    for (auto& ask : questions) AdoptAskField(std::move(ask));
}

void TKZVData::WriteJson(TJsonWriter& aWriter) const {
    const TJsonScope object = aWriter.Obj("Data");
    aWriter.Put("DataType", static_cast<int>(fDataType));
    aWriter.Put("LinkData", fLinkData);
    aWriter.Put("DataSource", fDataSel);
    aWriter.Put("FieldRepeat", fFieldRepeat);
    aWriter.Put("SaveJson", fSaveJson);
    if (fSaveJson) aWriter.Put("DataJson", fJson);
    aWriter.Put("CsvFileName", fCsvFileName);
    aWriter.Put("CsvHeader", fCsvHeader);
    aWriter.Put("CsvSeparator", static_cast<int>(fCsvSep));
    aWriter.Put("CsvQuote", static_cast<int>(fCsvQuote));
    {
        // The inner block ends the array's scope, so that it is closed before the next member of
        // the object is written.
        const TJsonScope fields = aWriter.Arr("CsvFields");
        if (const TKZVDatasetItem* csv = LastSource(TKZVDataType::dtyCsv))
            for (const auto& field : csv->Fields()) field->WriteJson(aWriter);
    }
    if (fOwner.EditorMode() != TKZVEditorMode::emLabelling) return;
    {
        const TJsonScope lists = aWriter.Arr("ValList");
        for (const auto& list : fLists) list->WriteJson(aWriter);
    }
    // Needs no block of its own: locals are destroyed in reverse order, so this array closes
    // before the enclosing object.
    const TJsonScope questions = aWriter.Arr("ListAsk");
    for (const auto& ask : fQuestions) ask->WriteJson(aWriter);
}

void TKZVData::ReadJson(int32_t aVersion, const TJson& aObject) {
    // The ordinals, columns, lists and questions are converted into locals first, so an exception
    // in one of them leaves the binding unchanged.
    const auto dataType = KZVJsonOrdinal(aObject, "DataType", TKZVDataType::dtyCsv);
    const bool saveJson = KZVJson::Bool(aObject, "SaveJson");
    const auto csvSep = KZVJsonOrdinal(aObject, "CsvSeparator", TKZVCsvSep::scvSpace);
    const auto csvQuote = KZVJsonOrdinal(aObject, "CsvQuote", TKZVCsvQuote::scqDoubleQuotes);
    const TJson& fields = KZVJson::Arr(aObject, "CsvFields");
    std::unique_ptr<TKZVDatasetItem> csv;
    if (!fields.empty()) {
        csv = NewSource(TKZVMsg::GetDialogsValue(QStringLiteral("CsvFile")), TKZVDataType::dtyCsv);
        for (const TJson& object : fields) {
            auto field = std::make_unique<TKZVFieldItem>(csv.get());
            field->ReadJson(aVersion, object);
            csv->Fields().Adopt(std::move(field));
        }
    }
    std::vector<std::unique_ptr<TKZValList>> lists;
    std::vector<std::unique_ptr<TKZAskField>> questions;
    // As in the binary record, these two arrays are read in labelling mode only; in other modes
    // they are ignored if present.
    if (fOwner.EditorMode() == TKZVEditorMode::emLabelling) {
        for (const TJson& object : KZVJson::Arr(aObject, "ValList")) {
            lists.push_back(std::make_unique<TKZValList>(*this));
            lists.back()->ReadJson(aVersion, object);
        }
        for (const TJson& object : KZVJson::Arr(aObject, "ListAsk")) {
            questions.push_back(std::make_unique<TKZAskField>(*this));
            questions.back()->ReadJson(aVersion, object);
        }
    }
    fDataType = dataType;
    fLinkData = KZVJson::Bool(aObject, "LinkData");
    fDataSel = KZVJson::Str(aObject, "DataSource");
    fFieldRepeat = KZVJson::Str(aObject, "FieldRepeat");
    fSaveJson = saveJson;
    // Without SaveJson the present text stays, as in ReadData.
    if (saveJson) fJson = KZVJson::Str(aObject, "DataJson");
    fCsvFileName = KZVJson::Str(aObject, "CsvFileName");
    fCsvHeader = KZVJson::Bool(aObject, "CsvHeader");
    fCsvSep = csvSep;
    fCsvQuote = csvQuote;
    if (csv) AdoptCsvSource(std::move(csv));
    for (auto& list : lists) AdoptListVal(std::move(list));
    for (auto& ask : questions) AdoptAskField(std::move(ask));
}
