#pragma once

#include "core/kzv_types.h"

#include <QString>

class TKZVBasePrintInfo;

// The label as its data binding sees it. The label document implements it.
class TKZVDataOwner {
public:
    virtual ~TKZVDataOwner() = default;

    // Value lists and questions are stored only with labels.
    virtual TKZVEditorMode EditorMode() const = 0;
    // Labels and repetition of a run without data, and the run's fill type.
    virtual TKZVBasePrintInfo& PrintInfo() = 0;
    // Back to the first value for every active counter.
    virtual void ResetActiveCounters() = 0;
    // Unbinds (SetData(ftNone, "", "")) every item bound with aFill to a name
    // exactly equal to aName.
    virtual void UnbindItems(TKZVFillType aFill, const QString& aName) = 0;
};
