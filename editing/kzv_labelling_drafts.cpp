/*
 * Keeps editable copies of a label's counters and lists and puts them back together. Each copied
 * counter is stored beside the address of its source, and deleting one only remembers that
 * address. Write removes the deleted counters first, then adopts new ones and overwrites the rest,
 * replays the kept unbindings and assigns the lists last.
 */
#include "editing/kzv_labelling_drafts.h"

#include "component/kzv_vcl.h"
#include "core/kzv_base_counter.h"
#include "platform/string_list.h"

#include <algorithm>

TKZVLabellingDrafts::TKZVLabellingDrafts(TKZorvek& aLabel) : fLabel(aLabel), fLists(*this) {
    for (int32_t n = 1; n <= aLabel.CounterCount(); ++n) {
        const TKZVCounter* counter = aLabel.GetCounter(n);
        fCounters.push_back({counter, std::make_unique<TKZVCounter>(*counter)});
    }
    fLists.AssignLists(*aLabel.Data());
}

TKZVLabellingDrafts::~TKZVLabellingDrafts() = default;

TKZVCounter* TKZVLabellingDrafts::GetCounter(int32_t aIndex) const {
    // Index 0 and indexes past the count give null, which RemoveCounter relies on as its range
    // check.
    return aIndex >= 1 && aIndex <= CounterCount() ? fCounters[size_t(aIndex - 1)].Counter.get() : nullptr;
}

TKZVCounter& TKZVLabellingDrafts::AddCounter() {
    fCounters.push_back({nullptr, std::make_unique<TKZVCounter>()});
    return *fCounters.back().Counter;
}

void TKZVLabellingDrafts::RemoveCounter(int32_t aIndex) {
    if (!GetCounter(aIndex)) return;
    const auto draft = fCounters.begin() + (aIndex - 1);
    // A counter added here has no source, so deleting it leaves nothing for Write to do.
    if (draft->Source) fRemoved.push_back(draft->Source);
    fCounters.erase(draft);
}

bool TKZVLabellingDrafts::CounterName(const QString& aName, const TKZVCounter* aCounter) const {
    return std::any_of(fCounters.begin(), fCounters.end(), [&](const TDraft& d) {
        // Leaving out aCounter lets a counter keep its own name.
        return d.Counter.get() != aCounter && AnsiSameText(d.Counter->Name, aName);
    });
}

// The label's counters are found again by address: one that host code removed meanwhile is left alone.
void TKZVLabellingDrafts::Write() const {
    // Counting down keeps the indexes still to be visited valid after a removal.
    for (int32_t n = fLabel.CounterCount(); n >= 1; --n)
        if (std::ranges::find(fRemoved, fLabel.GetCounter(n)) != fRemoved.end())
            fLabel.RemoveCounter(fLabel.GetCounter(n));
    for (const TDraft& draft : fCounters) {
        if (!draft.Source) {
            fLabel.AdoptCounter(std::make_unique<TKZVCounter>(*draft.Counter));
            continue;
        }
        for (int32_t n = 1; n <= fLabel.CounterCount(); ++n)
            if (fLabel.GetCounter(n) == draft.Source) *fLabel.GetCounter(n) = *draft.Counter;
    }
    for (const auto& [fill, name] : fUnbound) fLabel.UnbindItems(fill, name);
    fLabel.Data()->AssignLists(fLists);
}

TKZVEditorMode TKZVLabellingDrafts::EditorMode() const { return fLabel.EditorMode(); }

TKZVBasePrintInfo& TKZVLabellingDrafts::PrintInfo() { return fLabel.PrintInfo(); }
