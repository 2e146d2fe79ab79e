#pragma once

#include "platform/component.h"

#include <QByteArray>
#include <QWidget>

class TZVEditor;

// The property inspector as the legacy editor knows it. The editor it shows
// is set by the editor's SetInspector and cleared when either goes first.
class TZVBaseInspector : public QWidget {
public:
    explicit TZVBaseInspector(QWidget* aParent = nullptr) : QWidget(aParent) {}

    TZVEditor* Editor() const { return fEditor; }
    // The editor watches it through this component to hear of its end.
    TComponent& FreeNotifier() { return fFreeNotifier; }

    // Reads the inspector's texts again.
    virtual void LoadTranslations() = 0;
    // Refreshes the row of one property from the selection.
    virtual void UpdateProperty(const QByteArray& aPropName) = 0;
    // Rebuilds every row from the selection.
    virtual void Inspect() = 0;

protected:
    // The editor lets go of it while both live on.
    virtual void EditorDetaching() {}

private:
    friend class TZVEditor;
    TZVEditor* fEditor = nullptr;
    TComponent fFreeNotifier;
};
