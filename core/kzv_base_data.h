#pragma once

#include "core/kzv_base_askfield.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_types.h"
#include "platform/json.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TJsonWriter;

class TKZVDataOwner;
class TBinaryReader;
class TBinaryWriter;

// The data binding of a label: the sources items bind to (datasets, arrays
// of a JSON text, one CSV file), which of them drives printing, the repeat
// field, the value lists and questions, and the print run over the selected
// source. Its setters and fields mark nothing: host code writes them inside
// the label's ChangeParts, which marks the label where the file changed.
class TKZVData {
public:
    // Lifecycle
    explicit TKZVData(TKZVDataOwner& aOwner);
    ~TKZVData();
    TKZVData(const TKZVData&) = delete;
    TKZVData& operator=(const TKZVData&) = delete;
    // Copies the sources, the JSON text, the CSV options and the data type.
    void Assign(const TKZVData& aSource);
    TKZVDataOwner& Owner() const { return fOwner; }

    // Sources
    TKZVDatasets& Datasets() { return fDatasets; }
    const TKZVDatasets& Datasets() const { return fDatasets; }
    void SetDatasets(const TKZVDatasets& aValue) { fDatasets.Assign(aValue); }
    TKZVDatasetItem* GetDataset(const QString& aName) const;  // by caption, ASCII case ignored
    TKZVDataType DataType() const { return fDataType; }
    const QString& DataSel() const { return fDataSel; }
    // Selects the source with that caption and takes its type (dtyNone when none).
    void SetDataSel(const QString& aValue);
    // Selects a dataset by name without looking for a source.
    void MigrateDataSel(const QString& aValue);
    bool LinkData() const { return fLinkData; }
    void SetLinkData(bool aValue) { fLinkData = aValue; }
    const QString& FieldRepeat() const { return fFieldRepeat; }
    void SetFieldRepeat(const QString& aValue) { fFieldRepeat = aValue; }

    // JSON sources: one per array member of the text's top-level object.
    // Setting raises errNoJson (and clears the text) when a non-empty text is
    // not a JSON object; an empty text just removes the JSON sources.
    const QString& Json() const { return fJson; }
    void SetJson(const QString& aValue);
    void LoadJsonDatasets();
    bool SaveJson() const { return fSaveJson; }
    void SetSaveJson(bool aValue) { fSaveJson = aValue; }

    // CSV source: rebuilt when an option changes; raises errNoFile (and
    // clears the file name) when the file does not exist.
    const QString& CsvFileName() const { return fCsvFileName; }
    void SetCsvFileName(const QString& aValue);
    TKZVCsvSep CsvSep() const { return fCsvSep; }
    void SetCsvSep(TKZVCsvSep aValue);
    bool CsvHeader() const { return fCsvHeader; }
    void SetCsvHeader(bool aValue);
    TKZVCsvQuote CsvQuote() const { return fCsvQuote; }
    void SetCsvQuote(TKZVCsvQuote aValue);
    bool SetCsvData(const QString& aFile, bool hasHeader, TKZVCsvSep aSep, TKZVCsvQuote aQuo);
    bool LoadCsvFields();
    bool SetCsvField(int aPos, TKZVFieldType aType);
    // 0-based column of the field captioned dName in the selected source, -1 when none.
    int GetCsvPos(const QString& dName) const;
    // The fields of one CSV line under the current options.
    QStringList SplitCsvLine(const QString& aLine) const;

    // Value lists and questions (1-based indices)
    bool AddListVal(const QString& aValue);
    bool AddAskVal(const QString& aValue);
    bool NameListExists(const QString& aName) const;
    bool NameAskExists(const QString& aName) const;
    TKZValList* GetListVal(int aIndex) const;
    TKZAskField* GetAskField(int aIndex) const;
    TKZValList* FindListVal(const QString& aName) const;
    TKZAskField* FindAskField(const QString& aName) const;
    int NumListVal() const { return static_cast<int>(fLists.size()); }
    int NumQuestions() const { return static_cast<int>(fQuestions.size()); }
    bool DeleteList(int aIndex);
    bool DeleteAsk(int aIndex);
    void ClearListVal() { fLists.clear(); }
    void ClearAskList() { fQuestions.clear(); }
    // Takes copies of aSource's lists and questions in place of its own; the
    // items bound to them stay as they are.
    void AssignLists(const TKZVData& aSource);
    // Raise errEmptyText for an empty name and errRepeatName for a name that
    // another list (question) than aSelf has exactly.
    void CheckListName(const TKZValList* aSelf, const QString& aName) const;
    void CheckAskName(const TKZAskField* aSelf, const QString& aName) const;
    // Takes a list (question) made complete elsewhere.
    TKZValList& AdoptListVal(std::unique_ptr<TKZValList> aList);
    TKZAskField& AdoptAskField(std::unique_ptr<TKZAskField> aAsk);
    void ResetActive();
    void SetHasList(bool aValue) { fHasList = aValue; }
    void SetHasQuest(bool aValue) { fHasQuest = aValue; }
    bool HasList() const { return fHasList; }
    bool HasQuest() const { return fHasQuest; }
    QString DataList(const QString& aName, const QString& aFormat) const;
    QString DataAsk(const QString& aName, const QString& aFormat) const;
    int32_t DataAskInt(const QString& aName) const;
    float DataAskNum(const QString& aName) const;

    // Print run
    void PrepareData();
    void FirstRecord();
    void NextRecord();
    void SetPos(int32_t aValue);
    int32_t Numlabels() const { return fNumlabels; }
    bool HasData() const { return fHasData; }
    int32_t RecordPos() const { return fRecordPos; }
    int32_t RecordRepeat() const { return fRecordRepeat; }
    int32_t RepeatPos() const { return fRepeatPos; }
    void SetRepeatPos(int32_t aValue) { fRepeatPos = aValue; }
    bool IsValidData(TKZVFillType aFill, const QString& aName) const;
    QString DataValue(const QString& aName, const QString& aFormat) const;
    bool DataGraphic(const QString& aName, QByteArray& aStream) const;

    // Detail lists and footers of the selected source
    TKZVDetailItem* GetDetail(const QString& dName) const;
    int FirstDetail(const QString& aDetail);
    void NextDetail(const QString& aDetail);
    QString DataDetailValue(const QString& aDetail, const QString& aName, const QString& aFormat) const;
    QString GetDetailCalc(const QString& aDetail, const QString& aName, const QString& aFormat, TKZVFooter CalcType);

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);
    void WriteJson(TJsonWriter& aWriter) const;
    void ReadJson(int32_t aVersion, const TJson& aObject);

private:
    void RemoveSources(TKZVDataType aType);
    TKZVDatasetItem* LastSource(TKZVDataType aType) const;
    void AdoptCsvSource(std::unique_ptr<TKZVDatasetItem> aSource);
    std::unique_ptr<TKZVDatasetItem> NewSource(const QString& aCaption, TKZVDataType aType);
    int32_t Repetition() const;
    int32_t DatasetRepeat();
    int32_t CsvRepeat(const QStringList& aColumns) const;
    void SplitLine(int aIndex);
    const TJson& JsonRecords() const;
    const TJson& JsonMaster() const;
    const TJson& JsonDetailRows(const TKZVDetailItem& aDetail) const;
    void CollectFooter(const TKZVDetailItem& aDetail, const QString& aName);
    [[noreturn]] static void IndexError(int64_t aIndex);
    static QString FieldText(const TField& aField, const QString& aFormat);
    static QString JsonText(const TJson& aRecord, const QString& aName, const QString& aFormat);

    TKZVDataOwner& fOwner;
    TKZVDatasets fDatasets;
    QString fJson;
    TKZVDataType fDataType = TKZVDataType::dtyNone;
    bool fLinkData = false;
    bool fSaveJson = false;
    QString fDataSel;
    QString fFieldRepeat;
    std::vector<double> fFooterValues;
    QString fCsvFileName;
    TKZVCsvSep fCsvSep = TKZVCsvSep::scvNone;
    bool fCsvHeader = true;
    TKZVCsvQuote fCsvQuote = TKZVCsvQuote::scqDoubleQuotes;
    std::vector<std::unique_ptr<TKZValList>> fLists;
    std::vector<std::unique_ptr<TKZAskField>> fQuestions;

    // Run state
    int32_t fRecordPos = 1;
    int32_t fRepeatPos = 1;
    int32_t fRecordRepeat = 1;
    int32_t fNumlabels = 0;
    std::unique_ptr<TJson> fParsed;
    TDataSet* fCurrentDataset = nullptr;
    QStringList fCsvLines;
    QStringList fCsvColumns;
    bool fHasList = false;
    bool fHasQuest = false;
    bool fHasData = false;
    int fRepeatColumn = -1;
};
