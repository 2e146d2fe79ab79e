#pragma once

#include "component/kzv_vcl.h"
#include "core/kzv_types.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "tests/editing/host_surface.h"

#include <QDialog>
#include <QString>
#include <QWidget>
#include <functional>

class QDoubleSpinBox;

// The host's properties dialog of the selected items: their pen width,
// written back through the inspector write-back as one undo step.
class THostProperties : public QDialog {
public:
    explicit THostProperties(TKZorvek& aLabel, QWidget* aParent = nullptr);
    // Writes what the dialog holds into the selection.
    void Apply();

private:
    TKZorvek& fLabel;
    QDoubleSpinBox* fPenWidth;
};

// A minimal host window of the current label: tool buttons, the design
// surface, open, save and export. The label is declared first: it outlives
// its views.
class THostWindow : public QWidget {
public:
    // Prints to aPdfFile when one is given.
    explicit THostWindow(const QString& aPdfFile = {});
    ~THostWindow() override;

    TKZorvek& Label() { return fLabel; }
    THostSurface& Surface() { return *fSurface; }
    // The label changed since it was opened or saved.
    bool Changed() const { return fChanged; }

    // Files, by the name the user picks through the UI services; errors are
    // shown and the label stays as it was.
    void OpenAsked();
    void SaveAsked();
    void Open(const QString& aFileName);
    void Save(const QString& aFileName);
    // The sheet as a PDF document or, for a ".png" name, a picture; the job
    // runs on its own thread and a failure is shown when it reports.
    void ExportAsked();
    void ShowProperties();

private:
    void AddTool(const char* aName, const QString& aText, TKZVEdAction aAction);
    void AddButton(const char* aName, const QString& aText, std::function<void()> aClicked);
    void SetChanged(bool aValue);

    TQtTextMeasurer fMeasurer;
    TQtPrinter fPrinter;
    TKZorvek fLabel;
    THostSurface* fSurface;
    QWidget* fTools;
    QString fFileName;
    bool fChanged = false;
};
