/*
 * Keeps the label's value lists and questions and turns their answers into text or numbers. The
 * two kinds live in separate vectors of owning pointers, and the templates below do the index,
 * name and duplicate handling once for both. Names are compared exactly when uniqueness is tested
 * but without regard to case when an entry is looked up, so with both "Size" and "size" present
 * the earlier one answers for either. Additions join through the Adopt methods, and a deletion
 * first has the owner unbind the items that use the name.
 */
#include "core/kzv_base_data.h"

#include "core/kzv_dataowner.h"
#include "core/kzv_msg.h"
#include "platform/format.h"
#include "platform/string_list.h"

#include <cmath>
#include <memory>

namespace {

template <typename T>
T* ListAt(const std::vector<std::unique_ptr<T>>& aList, int aIndex) {
    // With 3 entries, indices 1 to 3 are valid and read offsets 0 to 2; 0 and 4 give null.
    if (aIndex < 1 || aIndex > static_cast<int>(aList.size())) return nullptr;
    return aList[static_cast<size_t>(aIndex - 1)].get();
}

template <typename T>
bool NameExists(const std::vector<std::unique_ptr<T>>& aList, const QString& aName) {
    for (const auto& item : aList)
        if (item->Name() == aName) return true;
    return false;
}

template <typename T>
T* FindByName(const std::vector<std::unique_ptr<T>>& aList, const QString& aName) {
    // The first match in list order wins. The pointer is borrowed and dies with the entry when it
    // is deleted or the list is cleared.
    for (const auto& item : aList)
        if (SameText(item->Name(), aName)) return item.get();
    return nullptr;
}

template <typename T>
void CheckName(const std::vector<std::unique_ptr<T>>& aList, const T* aSelf, const QString& aName) {
    if (aName.isEmpty()) throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("EmptyText")));
    // aSelf is left out of the comparison so that an entry may be given the name it already has; a
    // null aSelf compares against the whole list.
    for (const auto& item : aList)
        if (item.get() != aSelf && item->Name() == aName)
            throw Exception(TKZVMsg::GetErrorValue(QStringLiteral("RepeatName")));
}

}  // namespace

void TKZVData::CheckListName(const TKZValList* aSelf, const QString& aName) const { CheckName(fLists, aSelf, aName); }

void TKZVData::CheckAskName(const TKZAskField* aSelf, const QString& aName) const {
    CheckName(fQuestions, aSelf, aName);
}

// The name is checked before anything is made, so that a refused name leaves
// no nameless list behind.
bool TKZVData::AddListVal(const QString& aValue) {
    if (NameListExists(aValue)) return false;
    // The unique_ptr owns the list until it is adopted, so an exception from SetName frees it and
    // leaves fLists as it was.
    auto list = std::make_unique<TKZValList>(*this);
    list->SetName(aValue);
    AdoptListVal(std::move(list));
    return true;
}

bool TKZVData::AddAskVal(const QString& aValue) {
    // Only questions are searched, so a list and a question may share a name.
    if (NameAskExists(aValue)) return false;
    auto ask = std::make_unique<TKZAskField>(*this);
    ask->SetName(aValue);
    AdoptAskField(std::move(ask));
    return true;
}

// aList must not be null, as the new entry is dereferenced at once. The returned reference
// outlives later growth of the vector, which moves the pointers and not the lists.
TKZValList& TKZVData::AdoptListVal(std::unique_ptr<TKZValList> aList) {
    fLists.push_back(std::move(aList));
    return *fLists.back();
}

TKZAskField& TKZVData::AdoptAskField(std::unique_ptr<TKZAskField> aAsk) {
    fQuestions.push_back(std::move(aAsk));
    return *fQuestions.back();
}

void TKZVData::AssignLists(const TKZVData& aSource) {
    // Assigning to itself would clear the very lists it is about to copy.
    if (&aSource == this) return;
    fLists.clear();
    // The new list is built on this object and only then filled from the source, so it refers to
    // this data and not to aSource. Order is kept, and with it the 1-based indices.
    for (const auto& list : aSource.fLists) AdoptListVal(std::make_unique<TKZValList>(*this)).Assign(*list);
    fQuestions.clear();
    for (const auto& ask : aSource.fQuestions) AdoptAskField(std::make_unique<TKZAskField>(*this)).Assign(*ask);
}

bool TKZVData::NameListExists(const QString& aName) const { return NameExists(fLists, aName); }

bool TKZVData::NameAskExists(const QString& aName) const { return NameExists(fQuestions, aName); }

TKZValList* TKZVData::GetListVal(int aIndex) const { return ListAt(fLists, aIndex); }

TKZAskField* TKZVData::GetAskField(int aIndex) const { return ListAt(fQuestions, aIndex); }

TKZValList* TKZVData::FindListVal(const QString& aName) const { return FindByName(fLists, aName); }

TKZAskField* TKZVData::FindAskField(const QString& aName) const { return FindByName(fQuestions, aName); }

bool TKZVData::DeleteList(int aIndex) {
    const TKZValList* list = GetListVal(aIndex);
    if (!list) return false;
    // Unbinding comes before the erase because Name() is read from the list that the erase
    // destroys. After deleting index 2 of 3, the former third list answers to index 2.
    fOwner.UnbindItems(TKZVFillType::ftList, list->Name());
    fLists.erase(fLists.begin() + (aIndex - 1));
    return true;
}

bool TKZVData::DeleteAsk(int aIndex) {
    const TKZAskField* ask = GetAskField(aIndex);
    if (!ask) return false;
    fOwner.UnbindItems(TKZVFillType::ftAsk, ask->Name());
    fQuestions.erase(fQuestions.begin() + (aIndex - 1));
    return true;
}

void TKZVData::ResetActive() {
    fHasList = false;
    fHasQuest = false;
    for (const auto& list : fLists) list->Active = false;
    for (const auto& ask : fQuestions) ask->Active = false;
}

// The format is ignored. An unknown name comes back as the text itself.
QString TKZVData::DataList(const QString& aName, const QString&) const {
    const TKZValList* list = FindListVal(aName);
    return list ? list->AnsText : aName;
}

QString TKZVData::DataAsk(const QString& aName, const QString& aFormat) const {
    const TKZAskField* ask = FindAskField(aName);
    if (!ask) return aName;
    switch (ask->AskType) {
        case TKZVAskType::atText: return ask->AnsText;
        case TKZVAskType::atInteger:
            return aFormat.isEmpty() ? QString::number(ask->AnsInt) : FormatFloat(aFormat, ask->AnsInt);
        case TKZVAskType::atNumber:
            return aFormat.isEmpty() ? FloatToStr(ask->AnsNumber) : FormatFloat(aFormat, ask->AnsNumber);
        case TKZVAskType::atDateTime:
            // Without a format only the date is shown: trunc drops the fraction that carries the
            // time, so 45000.75 is shown as day 45000.
            return aFormat.isEmpty() ? DateToStr(std::trunc(ask->AnsDateTime))
                                     : FormatDateTime(aFormat, ask->AnsDateTime);
    }
    return {};
}

// A text answer that is not a whole number gives 0.
int32_t TKZVData::DataAskInt(const QString& aName) const {
    const TKZAskField* ask = FindAskField(aName);
    if (!ask) return 0;
    switch (ask->AskType) {
        case TKZVAskType::atText: {
            int32_t value = 0;
            return TryStrToInt(Trim(ask->AnsText), value) ? value : 0;
        }
        case TKZVAskType::atInteger: return ask->AnsInt;
        case TKZVAskType::atNumber:
        case TKZVAskType::atDateTime: {
            const double value = std::trunc(ask->AskType == TKZVAskType::atNumber ? ask->AnsNumber : ask->AnsDateTime);
            // Written as a negated test so that NaN fails it too, since casting NaN or an
            // out-of-range double to int32_t is undefined. 7.9 has become 7 by now, while
            // 3000000000 gives 0; the limit is symmetric, so -2147483648 gives 0 as well.
            if (!(std::fabs(value) <= 2147483647.0)) return 0;
            return static_cast<int32_t>(value);
        }
    }
    return 0;
}

// A text answer that is not a number gives 0.
float TKZVData::DataAskNum(const QString& aName) const {
    const TKZAskField* ask = FindAskField(aName);
    if (!ask) return 0;
    switch (ask->AskType) {
        case TKZVAskType::atText: {
            double value = 0;
            return TryStrToFloat(ask->AnsText, value) ? static_cast<float>(value) : 0;
        }
        // A float holds whole numbers exactly only up to 16777216; an answer of 16777217 comes out
        // as 16777216.
        case TKZVAskType::atInteger: return static_cast<float>(ask->AnsInt);
        case TKZVAskType::atNumber: return static_cast<float>(ask->AnsNumber);
        case TKZVAskType::atDateTime: return static_cast<float>(ask->AnsDateTime);
    }
    return 0;
}
