#pragma once

#include "core/kzv_base_data.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_dataowner.h"
#include "tests/core/fake_label_owner.h"

#include <QString>
#include <utility>
#include <vector>

// A label as the data binding sees it, for the data binding's tests: print
// settings of its own, and a record of the counters reset and items unbound.
class TFakeDataOwner : public TKZVDataOwner {
public:
    explicit TFakeDataOwner(TKZVEditorMode aMode = TKZVEditorMode::emLabelling)
        : Label(aMode), Print(Label), Data(*this) {}

    TKZVEditorMode EditorMode() const override { return Label.Mode; }
    TKZVBasePrintInfo& PrintInfo() override { return Print; }
    void ResetActiveCounters() override { ++CounterResets; }
    void UnbindItems(TKZVFillType aFill, const QString& aName) override { Unbound.emplace_back(aFill, aName); }

    TFakeLabelOwner Label;
    TKZVBasePrintInfo Print;
    int CounterResets = 0;
    std::vector<std::pair<TKZVFillType, QString>> Unbound;
    TKZVData Data;
};
