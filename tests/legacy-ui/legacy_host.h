#pragma once

#include "legacy-ui/zvab.h"
#include "legacy-ui/zvbaselab_types.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"

#include <QString>
#include <QWidget>
#include <functional>

class TZVEditor;
class TZVInspector;

// A minimal host window of the legacy designer, written on the public
// headers only: tool buttons, the editor frame (rulers and design surface)
// and the inspector over one TZVDesignLab, new, open and save, the label's
// quarter turns and the page set-up dialogs. The editor keeps the arrow keys;
// every other key reaches this window, which handles Delete, undo and redo,
// copy, cut, paste and the element's properties. The label is declared
// first: it outlives its views.
class TLegacyHost : public QWidget {
public:
    // Prints to aPdfFile when one is given, else to the system's printer; the
    // dialogs and the inspector's captions read aTranslation, else Spanish.
    explicit TLegacyHost(const QString& aPdfFile = {}, const QString& aTranslation = {});
    ~TLegacyHost() override;

    TZVDesignLab& Lab() { return fLab; }
    TZVEditor& Editor() { return *fEditor; }
    TZVInspector& Inspector() { return *fInspector; }

    // An empty label of the host's size, unmodified, without undo history.
    void New();
    // Files, by the name the user picks through the UI services. A failed
    // open says why and leaves the label as it was.
    void OpenAsked();
    void SaveAsked();
    void Open(const QString& aFileName);
    void Save(const QString& aFileName);

protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void AddButton(const char* aName, const QString& aText, std::function<void()> aClicked);
    void AddTool(const char* aName, const QString& aText, TZVDrawTool aTool);
    // The title: the file name, with a star while the label is modified.
    void ShowModified();
    // The keys of the selection, taken only from the editor frame.
    bool SelectionKey(int aKey, Qt::KeyboardModifiers aShift);

    TQtTextMeasurer fMeasurer;
    TQtPrinter fPrinter;
    TZVDesignLab fLab;
    QWidget* fTools;
    TZVEditor* fEditor;
    TZVInspector* fInspector;
    QString fFileName;
};
