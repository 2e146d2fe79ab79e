#pragma once

#include "platform/component.h"
#include "platform/dataset.h"

// Disables the controls of a dataset for a scope, when there is one, also
// when an error leaves the scope; a dataset that host code frees meanwhile is
// let go.
class TZVControlsOff : private TComponent {
public:
    explicit TZVControlsOff(TDataSet* aDataSet) : fDataSet(aDataSet) {
        if (!fDataSet) return;
        fDataSet->DisableControls();
        fDataSet->FreeNotification(this);
    }
    ~TZVControlsOff() override {
        if (!fDataSet) return;
        fDataSet->RemoveFreeNotification(this);
        fDataSet->EnableControls();
    }
    TZVControlsOff(const TZVControlsOff&) = delete;
    TZVControlsOff& operator=(const TZVControlsOff&) = delete;

protected:
    void Notification(TComponent* aComponent, TOperation aOperation) override {
        TComponent::Notification(aComponent, aOperation);
        if (aOperation == TOperation::opRemove && aComponent == fDataSet) fDataSet = nullptr;
    }

private:
    TDataSet* fDataSet;
};
