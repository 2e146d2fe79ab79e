#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;
class QPushButton;
class TKZVDialogGrid;
class TKZVLayer;
class TKZVSpinEditFloat;
class TKZorvek;
class TfLayersDelegate;

// Edits the layers of a label, one grid row per layer (layer n on row n - 1):
// name, default font, font height, pen width, fill and line colours, the
// active flag and the visible, print, select and export options. Every change
// is written to the label at once; the dialog always closes with OK.
//
// Columns 0 to 3 are edited in place (name, font list, number edits); columns
// 4 to 10 act on a double click, Space or Enter: the colour picker, the
// active layer, the option toggles.
class TfLayers : public QDialog {
public:
    explicit TfLayers(QWidget* aParent = nullptr);
    ~TfLayers() override;

    void Ini(TKZorvek& aLabel);

    // Writes the open cell editor first; the result is always OK.
    void done(int aResult) override;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    TKZVDialogGrid* sgLayers;
    QComboBox* cbData;
    TKZVSpinEditFloat* spinFloat;
    QPushButton* butAdd;
    QPushButton* butDelete;
    QToolButton* SBUp;
    QToolButton* SBDown;
    QCheckBox* ckLayerZPos;
    QMenu* PopLayer;
    QAction* menuApplyValues;

    friend class TfLayersDelegate;

    void SetCaptions();
    void FillGrid();
    // The cells of layer aLayer (from 1).
    void FillRow(int aLayer);
    void RefreshRows(bool aSelectLast);
    void UpdateButtons();
    TKZVLayer& LayerOfRow(int aRow) const;
    QStringList FontList();
    void butAddClick();
    void butDeleteClick();
    void MoveLayer(int aStep);
    void ckLayerZPosClick(bool aChecked);
    void menuApplyValuesClick();
    void sgLayersDblClick(int aRow, int aCol);
    void sgLayersSelectCell(int aRow, int aCol);
    void sgLayersCellChanged(int aRow, int aCol);
    // Writes what the font list or the number edit shows into its cell, and so into the layer.
    void CommitLive(QWidget* aEditor);

    TfLayersDelegate* fDelegate;
    TKZorvek* fLabel = nullptr;
    bool fIntro = false;
    bool fCommitting = false;  // an editor writes its cell as it changes
    QImage fBmp;               // the colour swatch
    int fRowSel = -1;          // the selected layer, from 1; -1 none
    int32_t fDPIX = 96;
};

// Applies the layer's style to the items on it (TKZVLayer::SetValues) as one
// undo step that also restores the pen widths and fill colours it writes.
void KZVApplyLayerValues(TKZorvek& aLabel, TKZVLayer& aLayer);
