#pragma once

#include "core/kzv_base_data.h"
#include "core/kzv_dataowner.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TKZVBasePrintInfo;
class TKZVCounter;
class TKZorvek;

// The counters, value lists and questions of a label as the labelling dialog
// edits them: copies taken from the label, written back by Write after OK, so
// that Cancel leaves the label as it was. A deletion unbinds the label's items
// only when written.
class TKZVLabellingDrafts : public TKZVDataOwner {
public:
    explicit TKZVLabellingDrafts(TKZorvek& aLabel);
    ~TKZVLabellingDrafts() override;
    TKZVLabellingDrafts(const TKZVLabellingDrafts&) = delete;
    TKZVLabellingDrafts& operator=(const TKZVLabellingDrafts&) = delete;

    // Counters (1-based), as the label's own calls of the same names.
    int32_t CounterCount() const { return int32_t(fCounters.size()); }
    TKZVCounter* GetCounter(int32_t aIndex) const;
    TKZVCounter& AddCounter();
    void RemoveCounter(int32_t aIndex);
    bool CounterName(const QString& aName, const TKZVCounter* aCounter) const;

    // The value lists and questions; the rest of this data is unused.
    TKZVData& Lists() { return fLists; }

    // Writes the drafts into the label: the counters, lists and questions
    // deleted leave it, unbinding their items; the others take the drafts' values.
    void Write() const;

    // TKZVDataOwner
    TKZVEditorMode EditorMode() const override;
    TKZVBasePrintInfo& PrintInfo() override;
    void ResetActiveCounters() override {}  // the drafts print nothing
    // Kept for Write.
    void UnbindItems(TKZVFillType aFill, const QString& aName) override { fUnbound.emplace_back(aFill, aName); }

private:
    struct TDraft {
        const TKZVCounter* Source;  // the label's counter copied; null for a new one
        std::unique_ptr<TKZVCounter> Counter;
    };

    TKZorvek& fLabel;
    std::vector<TDraft> fCounters;
    std::vector<const TKZVCounter*> fRemoved;  // the label's counters deleted
    TKZVData fLists;
    std::vector<std::pair<TKZVFillType, QString>> fUnbound;
};
