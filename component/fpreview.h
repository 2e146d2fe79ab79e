#pragma once

#include "core/kzv_types.h"

#include <QDialog>
#include <cstdint>

class QAction;
class QCheckBox;
class QLineEdit;
class QMenu;
class QToolButton;
class TKZorvek;
class TKZVBasePreview;
class TKZVSpinEditFloat;

// The modal print preview of a label: page navigation, fit-page and fit-width
// views, printing and the exports with their settings.
class TfPreview : public QDialog {
public:
    explicit TfPreview(QWidget* aParent = nullptr);

    // Prepares the label's print data and shows its first page.
    void Ini(TKZorvek& aLabel);
    TKZVBasePreview* Preview() const { return fPrev; }

    // Page buttons and views
    void GoToPage(int32_t aPage);
    // Print: asks for the printer (UI services) and prints on it.
    void PrintLabel();
    // Export: asks for the file (UI services) and exports the current page
    // under that name, with the kind's extension added unless it ends in one.
    void Export(TKZVExport aKind);
    // Export as any kind: the type chosen in the save dialog is the format.
    void ExportAs();

    QToolButton* butFirst;
    QToolButton* butPrior;
    QLineEdit* edNumPage;
    QToolButton* butNext;
    QToolButton* butLast;
    QToolButton* pageFull;
    QToolButton* pageWidth;
    QToolButton* butPrint;
    QToolButton* butSave;
    QMenu* popSave;
    QAction* savePDF;
    QAction* saveXPS;
    QAction* savePNG;
    QAction* saveJPEG;
    QAction* saveGIF;
    TKZVSpinEditFloat* seQuality;
    TKZVSpinEditFloat* sfScale;
    QCheckBox* ckFit;
    QCheckBox* ckTransparent;
    QToolButton* butClose;

private:
    void UpdateNavigation();
    // The current page to aFileName with the window's settings, through the label's export job.
    void ExportTo(TKZVExport aKind, const QString& aFileName);

    TKZorvek* fLabel = nullptr;
    TKZVBasePreview* fPrev = nullptr;
};
