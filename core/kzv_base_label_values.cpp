/*
 * Converts lengths between base units, millimetres, display units and dots, lists the data fields
 * an item can be bound to, and steps the data and counters through a print run. The list methods
 * put a symbol before a name to tell its kind of source. CheckPrintData must run first: it
 * activates the bound counters, lists and questions and sets the fill type and the label and page
 * counts in fPrintInfo. GoToPage then places record and counters on the first label of a page, and
 * FillPreview goes on from there, calling NextData after each cell if something moves.
 */
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_msg.h"
#include "core/kzv_round.h"
#include "core/kzv_sheet_walk.h"
#include "core/kzv_units.h"
#include "platform/string_list.h"

#include <QLocale>
#include <algorithm>

namespace {

// Millimetres per display unit.
double MMPerUnit(TKZVUnits aUnit) { return static_cast<double>(KZVUnitFactor(aUnit)) / 1000.0; }

// The units of 100 mm and more, for which UnitValue converts.
bool LargeUnit(TKZVUnits aUnit) {
    return aUnit == TKZVUnits::unDM || aUnit == TKZVUnits::unM || aUnit == TKZVUnits::unFt || aUnit == TKZVUnits::unYd;
}

// dpi per display unit for the screen and printer conversions: inch, cm, otherwise mm.
double PerInch(TKZVUnits aUnit) {
    // Dividing a length by this gives inches, so the callers multiply by dpi: 5.08 cm at 300 dpi
    // is 300 * 5.08 / 2.54 = 600 dots.
    if (aUnit == TKZVUnits::unINCH) return 1.0;
    if (aUnit == TKZVUnits::unCM) return 2.54;
    return KZVMMPerInch;
}

// The entry for taking a binding away is offered only when there is one, that is, when aData is
// not empty.
void AddUnassign(QStringList& List, const QString& aData) {
    if (!aData.isEmpty())
        List.append(QLatin1Char('-') + TKZVMsg::GetListValue(QStringLiteral("Unassign")) + QLatin1Char('-'));
}

// A dataset marks its fields with a tilde, any other source type with a brace.
QString SourcePrefix(const TKZVDataItem& aSource) {
    return aSource.DataType() == TKZVDataType::dtyDataset ? QStringLiteral("~") : QStringLiteral("{");
}

bool IsImage(TKZVFieldType aType) { return aType == TKZVFieldType::ftBase64 || aType == TKZVFieldType::ftBlobImg; }

QString ImageEntry(const TKZVFieldItem& aField, bool IncSymbol) {
    // With symbols, Base64 images and blob images get different marks, so the entry alone tells
    // how the picture is stored.
    if (!IncSymbol) return aField.Caption();
    return (aField.FieldType() == TKZVFieldType::ftBase64 ? QStringLiteral("6") : QStringLiteral("[")) +
           aField.Caption();
}

}  // namespace

// Lengths

float TKZVBaseLabel::GetValMM(int64_t aValue) const { return KZVBaseToMM(aValue); }
int64_t TKZVBaseLabel::SetValMM(float aValue) const { return KZVMMToBase(aValue); }
int64_t TKZVBaseLabel::BaseAsMM(float aValue) const { return KZVMMToBase(aValue); }

// At 25.4 mm per unit, 50.8 gives 2. A factor of zero gives 0 instead of a division by zero.
float TKZVBaseLabel::GetValFromMM(float aValue) const {
    const double per = MMPerUnit(fUnits);
    return per == 0 ? 0.0f : static_cast<float>(aValue / per);
}

float TKZVBaseLabel::BaseValue(float aValue) const { return GetValFromMM(aValue); }

// Converts only if asked to and only for the large units: 1500 becomes 1.5 in metres but stays
// 1500 in centimetres or inches.
float TKZVBaseLabel::UnitValue(float aValue, bool aRestric) const {
    if (!aRestric || !LargeUnit(fUnits)) return aValue;
    return GetValFromMM(aValue);
}

// In labelling mode the value is read in the display unit, in other modes as millimetres. With
// inches set, 2 at 96 dpi gives 192 pixels when labelling and about 7.6 otherwise.
float TKZVBaseLabel::GetDrawValue(float aValue, int32_t dpi) const {
    const TKZVUnits unit = fEditorMode == TKZVEditorMode::emLabelling ? fUnits : TKZVUnits::unMM;
    return static_cast<float>(dpi * static_cast<double>(aValue) / PerInch(unit));
}

float TKZVBaseLabel::GetDrawValue(int64_t aBaseValue, int32_t dpi) const {
    return static_cast<float>(KZVBaseToPixels(aBaseValue, dpi));
}

// Goes the opposite way to GetDrawValue and picks the unit by the same rule, so the two have to
// change together. A dpi of 0 gives 0.
float TKZVBaseLabel::GetDataDrawValue(float aValue, int32_t dpi) const {
    const TKZVUnits unit = fEditorMode == TKZVEditorMode::emLabelling ? fUnits : TKZVUnits::unMM;
    return dpi == 0 ? 0.0f : static_cast<float>(aValue * PerInch(unit) / dpi);
}

// Unlike GetDrawValue, this takes the display unit in every editor mode and rounds to whole dots.
int32_t TKZVBaseLabel::GetPrintValue(float aValue, int32_t dpi) const {
    return static_cast<int32_t>(KZVRound(dpi * static_cast<double>(aValue) / PerInch(fUnits)));
}

int32_t TKZVBaseLabel::GetPrintFromBase(int64_t aValue, int32_t dpi) const {
    return static_cast<int32_t>(KZVRound(KZVBaseToPixels(aValue, dpi)));
}

// The way back from GetPrintValue: with centimetres, 600 dots at 300 dpi give 5.08. What rounding
// took away there does not return.
float TKZVBaseLabel::GetDataPrintValue(int32_t aValue, int32_t dpi) const {
    return dpi == 0 ? 0.0f : static_cast<float>(aValue * PerInch(fUnits) / dpi);
}

// Reference points: the first, centre or last coordinate along the axis the
// angle turns the alignment onto.

namespace {

// Left (top), centre or right (bottom) by aChoice 0..2, reversed for the
// angles that turn the axis round; 0 for any other choice.
int64_t RefCoord(int64_t aLow, int64_t aHigh, int aChoice, bool aReversed, bool& aValid) {
    // For 100 and 500 the choices 0, 1, 2 give 100, 300, 500, or 500, 300, 100 when reversed. The
    // centre is the same both ways; for an odd span it falls towards the low side, so 0 and 5 give
    // 2.
    const int64_t values[] = {aReversed ? aHigh : aLow, aLow + (aHigh - aLow) / 2, aReversed ? aLow : aHigh};
    aValid = aChoice >= 0 && aChoice <= 2;
    return aValid ? values[aChoice] : 0;
}

}  // namespace

float TKZVBaseLabel::GetRefX(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const {
    // At 0 and 180 degrees the horizontal alignment decides x; at 90 and 270 the text runs along
    // the other axis, so the vertical one does. With Left 100, Right 500, ag270 and a vertical
    // choice of 0, the reversal yields 500.
    const bool byHorz = aAngle == TKZVAngle::ag0 || aAngle == TKZVAngle::ag180;
    bool valid = false;
    const int64_t x = RefCoord(aRect.Left, aRect.Right, byHorz ? static_cast<int>(aHorz) : static_cast<int>(aVert),
                               aAngle == TKZVAngle::ag180 || aAngle == TKZVAngle::ag270, valid);
    return valid ? GetVal(static_cast<int32_t>(x), false) : 0;
}

float TKZVBaseLabel::GetRefY(const TKZVRect& aRect, TKZVAngle aAngle, TKZVHorzAlign aHorz, TKZVVertAlign aVert) const {
    // The counterpart of GetRefX with the alignments swapped. Here 90 and 180 degrees reverse the
    // axis, so at ag90 a horizontal choice of 0 gives the bottom edge.
    const bool byVert = aAngle == TKZVAngle::ag0 || aAngle == TKZVAngle::ag180;
    bool valid = false;
    const int64_t y = RefCoord(aRect.Top, aRect.Bottom, byVert ? static_cast<int>(aVert) : static_cast<int>(aHorz),
                               aAngle == TKZVAngle::ag90 || aAngle == TKZVAngle::ag180, valid);
    return valid ? GetVal(static_cast<int32_t>(y), false) : 0;
}

// Field lists

namespace {

// The fields of the selected source whose type passes aKeep, prefixed when IncSymbol.
template <typename Keep>
void AddSourceFields(QStringList& List, const TKZVDatasetItem* aSource, bool IncSymbol, Keep aKeep) {
    // Without a selected source nothing is added, and callers go on to their counters and
    // questions.
    if (!aSource) return;
    for (const auto& field : aSource->Fields())
        if (aKeep(field->FieldType())) List.append((IncSymbol ? SourcePrefix(*aSource) : QString()) + field->Caption());
}

}  // namespace

// Lists everything a text can be bound to, marked by source: the selected source's own symbol, @
// for counters, = for value lists and ? for questions. The three unnamed flags have no effect.
void TKZVBaseLabel::GetDataFields(QStringList& List, const QString& aData, bool AddCounters, bool, bool, bool) const {
    List.clear();
    AddUnassign(List, aData);
    AddSourceFields(List, fData->GetDataset(fData->DataSel()), true, [](TKZVFieldType) { return true; });
    if (AddCounters)
        for (const auto& counter : fCounters) List.append(QLatin1Char('@') + counter->Name);
    // Value lists and questions are numbered from 1, so the loops include the count itself.
    for (int i = 1; i <= fData->NumListVal(); ++i) List.append(QLatin1Char('=') + fData->GetListVal(i)->Name());
    for (int i = 1; i <= fData->NumQuestions(); ++i) List.append(QLatin1Char('?') + fData->GetAskField(i)->Name());
}

void TKZVBaseLabel::GetImgFields(QStringList& List, const QString& aData, bool IncSymbol) const {
    List.clear();
    AddUnassign(List, aData);
    if (const TKZVDatasetItem* source = fData->GetDataset(fData->DataSel()))
        for (const auto& field : source->Fields())
            if (IsImage(field->FieldType())) List.append(ImageEntry(*field, IncSymbol));
}

namespace {

void AddNumbers(QStringList& List, const TKZVBaseLabel& aLabel, const TKZVData& aData, bool IncSymbol, bool AddCounters,
                bool aFloats) {
    // Int and Int64 fields pass in both callers, floats only for GetNumFields.
    AddSourceFields(List, aData.GetDataset(aData.DataSel()), IncSymbol, [&](TKZVFieldType t) {
        return t == TKZVFieldType::ftInt || t == TKZVFieldType::ftInt64 || (aFloats && t == TKZVFieldType::ftFloat);
    });
    if (AddCounters)
        for (int32_t i = 1; i <= aLabel.CounterCount(); ++i)
            List.append((IncSymbol ? QStringLiteral("@") : QString()) + aLabel.GetCounter(i)->Name);
    // Questions keep their ? even when IncSymbol is false; only fields and counters lose the mark.
    for (int i = 1; i <= aData.NumQuestions(); ++i) {
        const TKZAskField* ask = aData.GetAskField(i);
        if (ask->AskType == TKZVAskType::atInteger || (aFloats && ask->AskType == TKZVAskType::atNumber))
            List.append(QLatin1Char('?') + ask->Name());
    }
}

}  // namespace

void TKZVBaseLabel::GetIntFields(QStringList& List, const QString& aData, bool IncSymbol, bool AddCounters) const {
    List.clear();
    AddUnassign(List, aData);
    AddNumbers(List, *this, *fData, IncSymbol, AddCounters, false);
}

void TKZVBaseLabel::GetNumFields(QStringList& List, const QString& aData, bool IncSymbol, bool AddCounters) const {
    List.clear();
    AddUnassign(List, aData);
    AddNumbers(List, *this, *fData, IncSymbol, AddCounters, true);
}

void TKZVBaseLabel::GetTxtFields(QStringList& List, const QString& aData, bool IncSymbol) const {
    List.clear();
    AddUnassign(List, aData);
    AddSourceFields(List, fData->GetDataset(fData->DataSel()), IncSymbol,
                    [](TKZVFieldType t) { return t == TKZVFieldType::ftString; });
    // The questions are added whatever their answer type, while fields must be strings.
    for (int i = 1; i <= fData->NumQuestions(); ++i) List.append(QLatin1Char('?') + fData->GetAskField(i)->Name());
}

void TKZVBaseLabel::GetDetails(QStringList& List, bool IncSymbol) const {
    List.clear();
    if (const TKZVDatasetItem* source = fData->GetDataset(fData->DataSel()))
        for (const auto& detail : source->DataDetails())
            List.append((IncSymbol ? SourcePrefix(*detail) : QString()) + detail->Caption());
}

// The selected source itself comes first, followed by its details. With IncSymbol, the entries
// have the form GetMasterDetailFields expects as dSymName.
void TKZVBaseLabel::GetDataDetails(QStringList& List, const QString& aData, bool IncSymbol) const {
    List.clear();
    AddUnassign(List, aData);
    if (fData->DataSel().isEmpty()) return;
    List.append((IncSymbol ? QStringLiteral("¬") : QString()) + fData->DataSel());
    if (const TKZVDatasetItem* source = fData->GetDataset(fData->DataSel()))
        for (const auto& detail : source->DataDetails())
            List.append((IncSymbol ? QStringLiteral(":") : QString()) + detail->Caption());
}

void TKZVBaseLabel::GetDetailFields(QStringList& List, const QString& aData, const QString& dName) const {
    List.clear();
    AddUnassign(List, aData);
    // An unknown detail name leaves the list with the unassign entry at most.
    if (const TKZVDetailItem* detail = fData->GetDetail(dName))
        for (const auto& field : detail->Fields()) List.append(field->Caption());
}

void TKZVBaseLabel::GetMasterDetailFields(QStringList& List, const QString& dSymName, bool IncSymbol,
                                          bool ExcludeImg) const {
    List.clear();
    const TKZVDatasetItem* source = fData->GetDataset(fData->DataSel());
    if (!source) return;
    // The ¬ mark stands for the selected source, so its own fields are listed; ExcludeImg then
    // drops the image fields.
    if (dSymName.startsWith(QStringLiteral("¬"))) {
        for (const auto& field : source->Fields()) {
            if (IsImage(field->FieldType())) {
                if (!ExcludeImg) List.append(ImageEntry(*field, IncSymbol));
            } else {
                List.append((IncSymbol ? SourcePrefix(*source) : QString()) + field->Caption());
            }
        }
        return;
    }
    // The first character is cut off as the symbol, so ":Lines" looks for "Lines". A name passed
    // without its symbol would lose its first letter.
    const QString name = dSymName.mid(1);
    for (const auto& detail : source->DataDetails())
        if (AnsiSameText(detail->Caption(), name)) {
            // The fields of a detail are listed by caption alone; IncSymbol and ExcludeImg do not
            // affect them.
            for (const auto& field : detail->Fields()) List.append(field->Caption());
            return;
        }
}

// Values

QString TKZVBaseLabel::CounterValue(const QString& aName) const {
    // An unknown counter gives an empty string, which the numeric readers below turn into 0.
    const TKZVCounter* counter = FindCounter(aName);
    return counter ? counter->Value() : QString();
}

QString TKZVBaseLabel::DataValue(const QString& aName, const QString& aFormat, TKZVFillType aType) const {
    switch (aType) {
        case TKZVFillType::ftField:
        case TKZVFillType::ftJson: return fData->DataValue(aName, aFormat);
        case TKZVFillType::ftCounter: return CounterValue(aName);
        case TKZVFillType::ftAsk: return fData->DataAsk(aName, aFormat);
        case TKZVFillType::ftList: return fData->DataList(aName, aFormat);
        default: return {};
    }
}

int32_t TKZVBaseLabel::DataIntValue(const QString& aName, TKZVFillType aType) const {
    // Text that is not a whole number, such as "12.5", leaves ok false and gives 0. Questions
    // return their number directly and skip this check.
    bool ok = false;
    int32_t value = 0;
    switch (aType) {
        case TKZVFillType::ftField:
        case TKZVFillType::ftJson: value = fData->DataValue(aName, QString()).toInt(&ok); break;
        case TKZVFillType::ftCounter: value = CounterValue(aName).toInt(&ok); break;
        case TKZVFillType::ftAsk: return fData->DataAskInt(aName);
        default: return 0;
    }
    return ok ? value : 0;
}

float TKZVBaseLabel::DataNumValue(const QString& aName, TKZVFillType aType) const {
    bool ok = false;
    float value = 0;
    switch (aType) {
        case TKZVFillType::ftField:
        // Parsed by the default locale, so under a German one "1,5" reads as 1.5. DataIntValue
        // does not follow the locale.
        case TKZVFillType::ftJson: value = QLocale().toFloat(fData->DataValue(aName, QString()), &ok); break;
        case TKZVFillType::ftCounter: value = QLocale().toFloat(CounterValue(aName), &ok); break;
        case TKZVFillType::ftAsk: return fData->DataAskNum(aName);
        default: return 0;
    }
    return ok ? value : 0;
}

bool TKZVBaseLabel::DataGraphic(const QString& aName, QByteArray& aStream) const {
    return fData->DataGraphic(aName, aStream);
}

// Print-data iteration

void TKZVBaseLabel::CheckPrintData() {
    using enum TKZVFillType;
    // Prepares a run in a fixed order: reset the counts and active marks, mark what the printed
    // items use, prepare the data, then settle the fill type and the numbers of labels and pages.
    TKZVBasePrintInfo& pi = *fPrintInfo;
    pi.CurrentLabel = 1;
    pi.CurrentPage = 1;
    pi.PagesToPrint = 1;
    // Multiplied in 64 bits and then clamped: 70000 * 70000 is 4900000000, which becomes
    // 2147483647 instead of overflowing.
    pi.LabelsToPrint = static_cast<int32_t>(
        std::clamp<int64_t>(int64_t{pi.NumLabs()} * pi.Repetition(), 0, std::numeric_limits<int32_t>::max()));
    // No page has this number, so the next FillPreview does its work even for the page filled
    // last.
    pi.LastPageFill = -1;
    pi.FillType = ftNone;
    fData->ResetActive();
    for (const auto& counter : fCounters) counter->SetActive(false);
    std::vector<std::pair<TKZVFillType, QString>> bindings;
    for (const auto& item : fItems) {
        const TKZLayerOpts opts = item->Options();
        // Hidden or non-printing items are skipped, so a counter used by them alone stays inactive
        // and does not lengthen the run.
        if (!opts.Contains(TKZLayerOp::lopVisible) || !opts.Contains(TKZLayerOp::lopPrint)) continue;
        // The data flags, not IsData: a counter has data only once this run makes it active.
        bindings.clear();
        item->DataBindings(bindings);
        for (const auto& [fill, name] : bindings) {
            if (!fCounters.empty() && fill == ftCounter) {
                TKZVCounter* counter = FindCounter(name);
                // A counter bound to several items is reset once, at its first binding. The run
                // grows to the longest active counter.
                if (counter && !counter->Active()) {
                    pi.FillType = ftCounter;
                    counter->SetActive(true);
                    counter->Reset();
                    pi.LabelsToPrint = std::max(pi.LabelsToPrint, counter->NumLabs());
                }
            } else if (fill == ftList) {
                if (TKZValList* list = fData->FindListVal(name)) {
                    list->Active = true;
                    fData->SetHasList(true);
                }
            } else if (fill == ftAsk) {
                if (TKZAskField* ask = fData->FindAskField(name)) {
                    ask->Active = true;
                    fData->SetHasQuest(true);
                }
            }
        }
    }
    fData->PrepareData();
    // If the data yields no labels, the fill type falls back to ftNone even when a counter was
    // found, and NextData then moves nothing.
    if (fData->Numlabels() == 0) {
        pi.FillType = ftNone;
    } else {
        // A counter found above combines with the source, so a JSON source gives ftJsonCount and
        // both are stepped.
        const bool counted = pi.FillType == ftCounter;
        switch (fData->DataType()) {
            case TKZVDataType::dtyDataset: pi.FillType = counted ? ftFieldCount : ftField; break;
            case TKZVDataType::dtyJson: pi.FillType = counted ? ftJsonCount : ftJson; break;
            case TKZVDataType::dtyCsv: pi.FillType = counted ? ftCsvCount : ftCsv; break;
            default: break;
        }
    }
    // The largest demand wins: 2 labels repeated 3 times, a counter of 10 and data for 8 print 10
    // labels.
    pi.LabelsToPrint = std::max(pi.LabelsToPrint, fData->Numlabels());
    const int32_t first = pi.FirstPageLabels();
    // At least 1, as it divides below.
    const int32_t perPage = std::max(pi.LabelsPerPage(), 1);
    if (first < pi.LabelsToPrint) {
        const int32_t rest = pi.LabelsToPrint - first;
        // The 1 stands for the first page, which may hold fewer labels. With 30 labels, 10 on the
        // first page and 12 on the others, 20 remain: 20 / 12 + 1 + 1 = 3 pages, holding 10, 12
        // and 8.
        pi.PagesToPrint = rest / perPage + 1 + (rest % perPage != 0 ? 1 : 0);
    } else {
        pi.PagesToPrint = 1;
    }
}

// A data source and a counter together step both.
void TKZVBaseLabel::NextData() {
    using enum TKZVFillType;
    const TKZVFillType fill = fPrintInfo->FillType;
    // The counted fill types appear in this test and the next, which is what makes both move. A
    // new fill type also has to be entered in NextDataAdvances, or FillPreview would skip the
    // walk.
    const bool record = fill == ftField || fill == ftJson || fill == ftCsv || fill == ftFieldCount ||
                        fill == ftJsonCount || fill == ftCsvCount;
    const bool counters = fill == ftCounter || fill == ftFieldCount || fill == ftJsonCount || fill == ftCsvCount;
    if (counters)
        for (auto it = fCounters.rbegin(); it != fCounters.rend(); ++it)
            if ((*it)->Active()) (*it)->Next();
    if (record) fData->NextRecord();
}

// A repetition of 0 counts as 1. Active counters are positioned on the
// page's first label with the record.
void TKZVBaseLabel::GoToPage(int32_t aPage, bool aFillData, bool aCheck) {
    TKZVBasePrintInfo& pi = *fPrintInfo;
    const TKZVMeasure& m = *fMeasure;
    // Page 1 starts afresh even if it is the current page and aCheck is set; for other pages
    // aCheck leaves the position alone when the page is already current.
    if (aPage == 1) {
        fData->FirstRecord();
        ResetActiveCounters();
        pi.CurrentLabel = 1;
        pi.CurrentPage = 1;
    } else if (aPage == pi.CurrentPage && aCheck) {
    } else if (!fData->FieldRepeat().isEmpty()) {
        // When a field sets the repetition, the number of labels can differ from record to record
        // and the position cannot be calculated. The earlier pages are walked from the first
        // record instead, without filling anything.
        fData->FirstRecord();
        ResetActiveCounters();
        int32_t i = 1;
        for (int32_t page = 1; page < aPage && i <= pi.LabelsToPrint; ++page)
            i += KZVWalkSheet(m, pi, page, i, [this](const TKZVSheetCell&) { NextData(); });
        pi.CurrentLabel = i;
        pi.CurrentPage = aPage;
    } else {
        const int32_t rep = std::max(pi.Repetition(), 1);
        // The labels before the page: with 10 on the first page and 12 on the others, page 3 has
        // 10 + 12 = 22 before it and starts at label 23.
        const int64_t b = int64_t{pi.FirstPageLabels()} + int64_t{pi.LabelsPerPage()} * (aPage - 2);
        const auto i = static_cast<int32_t>(std::clamp<int64_t>(b + 1, 1, std::numeric_limits<int32_t>::max()));
        // With a repetition of 4, label 23 belongs to record 23 / 4 + 1 = 6. Records 1 to 5 cover
        // 20 labels, and 22 % 4 = 2 copies of the sixth are done, so the repeat position is 3.
        fData->SetPos(i / rep + (i % rep != 0 ? 1 : 0));
        const auto r = static_cast<int32_t>(b % rep);
        fData->SetRepeatPos(r != 0 ? r + 1 : 1);
        for (const auto& counter : fCounters)
            if (counter->Active()) counter->MoveTo(i);
        pi.CurrentLabel = i;
        pi.CurrentPage = aPage;
    }
    if (aFillData) FillPreview(aPage);
}

// Must agree with NextData about what moves. Answering false for a run that does move would make
// FillPreview show the same record in every cell.
bool TKZVBaseLabel::NextDataAdvances() const {
    using enum TKZVFillType;
    switch (fPrintInfo->FillType) {
        case ftField:
        case ftJson:
        case ftCsv:
        case ftFieldCount:
        case ftJsonCount:
        case ftCsvCount: return true;
        case ftCounter:
            // With counters as the only source, the fill type is not enough: an inactive counter
            // is not stepped.
            return std::any_of(fCounters.begin(), fCounters.end(), [](const auto& c) { return c->Active(); });
        default: return false;
    }
}

// The cells of a page are walked row by row from the first cell, one label
// each, until the labels to print run out. When no record or counter moves,
// the walk is skipped: each preview item in a walked cell is filled once.
void TKZVBaseLabel::FillPreview(int32_t aPage) {
    TKZVBasePrintInfo& pi = *fPrintInfo;
    // A page is filled once until CheckPrintData resets the mark. Filling starts at CurrentLabel,
    // so GoToPage has to have placed the run on this page.
    if (aPage == pi.LastPageFill) return;
    int32_t j = pi.CurrentLabel;
    // Only the first page may start at a later row and column; the others begin at cell 1, 1.
    const int32_t firstRow = aPage == 1 ? pi.FirstRow() : 1;
    if (!NextDataAdvances()) {
        const int64_t columns = fMeasure->Columns();
        const int64_t firstCol = aPage == 1 ? pi.FirstCol() : 1;
        for (const auto& item : fPreview) {
            const int64_t row = item->PreviewRow(), col = item->PreviewCol();
            if (row < firstRow || row > fMeasure->Rows() || col < 1 || col > columns) continue;
            // Cells to the left of the start in the first row are left out, as the walk would not
            // reach them.
            if (row == firstRow && col < firstCol) continue;
            // With 4 columns and a start at row 2, column 3, the cell in row 3, column 1 has (3 -
            // 2) * 4 + 1 - 3 = 2 cells before it. On page 1 it therefore holds label 3.
            const int64_t k = (row - firstRow) * columns + col - firstCol;  // cells walked before it
            if (j + k <= pi.LabelsToPrint) item->UpdateData(true);
        }
        pi.LastPageFill = aPage;
        return;
    }
    // Each cell is filled before the data moves, so the first one shows the record GoToPage chose.
    // Afterwards record and counters stand past the cells walked, no longer on the page's first
    // label.
    KZVWalkSheet(*fMeasure, pi, aPage, j, [this](const TKZVSheetCell& aCell) {
        for (const auto& item : fPreview)
            if (item->PreviewRow() == aCell.Row && item->PreviewCol() == aCell.Col) item->UpdateData(true);
        NextData();
    });
    pi.LastPageFill = aPage;
}
