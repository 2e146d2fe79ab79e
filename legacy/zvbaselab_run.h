#pragma once

#include "platform/dataset.h"

// Disables the controls of a dataset for a scope, when there is one, also
// when an error leaves the scope.
class TZVControlsOff {
public:
    explicit TZVControlsOff(TDataSet* aDataSet) : fDataSet(aDataSet) {
        if (fDataSet) fDataSet->DisableControls();
    }
    ~TZVControlsOff() {
        if (fDataSet) fDataSet->EnableControls();
    }
    TZVControlsOff(const TZVControlsOff&) = delete;
    TZVControlsOff& operator=(const TZVControlsOff&) = delete;

private:
    TDataSet* fDataSet;
};
