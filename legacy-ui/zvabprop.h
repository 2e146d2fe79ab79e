#pragma once

#include "legacy/zvbaselab.h"
#include "legacy/zvtypes.h"
#include "platform/ui_services.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TDataSet;
class TZVBackSurf;
class TZVCustomLab;
class TZVDataGridModel;
class TZVFrame;
class TZVMeasure;
class TZVPrintInfo;
class TZVColorSwatch;
class TZVSheetSizes;
class TZvSpinEditFloat;
struct TZVControlText;

// The legacy label properties dialog: the page set-up of a label (sizes and
// paper with a preview of the sheet, the print range and the counters, the
// background and frame, the data binding with a filter builder). Every control
// writes into the label at once; OK keeps, Cancel puts back the label's
// measure, print settings, background, frame and data link as they were at
// opening (counters, the margins shown, the dataset and its filters stay).
class TFPropLab : public QDialog {
public:
    explicit TFPropLab(QWidget* aParent = nullptr);
    ~TFPropLab() override;

    // Prepares the dialog for aLab and shows page aPage (0 Sizes, 1 Printing,
    // 2 BackLabel, 3 Data; any other the first).
    void Ini(TZVCustomLab& aLab, int aPage);

    // A length in the label's unit as preview pixels, across and down.
    int MapW2Sx(float aXf) const;
    int MapW2Sy(float aYf) const;
    // The off-screen picture of the preview.
    const QImage& Bit() const { return fBit; }
    // Refills the repetition-field list.
    void AdjustRepetition();
    // Every text the dialog shows on its controls.
    static std::vector<TZVControlText> Texts();

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    // Escape: Cancel.
    void reject() override;

private:
    // Form
    QTabWidget* PageMain;
    QWidget* TabSize;
    QWidget* TabPrint;
    QWidget* TabBack;
    QWidget* TabData;
    QPushButton* ButOK;
    QPushButton* ButCancel;
    // Sizes
    QCheckBox* CbPaperContinous;
    QWidget* PaintBoxPaper;
    // Printing
    QLabel* LabNuLabs;
    TZvSpinEditFloat* SpEdNuLabs;
    QLabel* LabRepe;
    TZvSpinEditFloat* SpEdRepe;
    QLabel* LabField;
    QComboBox* CBFieldRepe;
    QCheckBox* CheckShow;
    QLabel* LabFirstCol;
    TZvSpinEditFloat* SpEdFirstCol;
    QLabel* LabFirstRow;
    TZvSpinEditFloat* SpEdFirstRow;
    QLabel* LabPrintFrom;
    TZvSpinEditFloat* SpinEdFrom;
    QLabel* LabPrintTo;
    TZvSpinEditFloat* SpinEdTo;
    QGroupBox* GBCounters;
    QListWidget* ListBoxCounters;
    QLabel* LabCounterName;
    QLineEdit* EdCounterName;
    QLabel* LabNumFrom;
    QLineEdit* EdNumFrom;
    QLabel* LabNumTo;
    QLineEdit* EdNumTo;
    QLabel* LabStep;
    TZvSpinEditFloat* SpinEdStep;
    QLabel* LabFormat;
    QLineEdit* EdFormat;
    QLabel* LabNumBefore;
    QLineEdit* EdNumBefore;
    QLabel* LabNumAfter;
    QLineEdit* EdNumAfter;
    QPushButton* ButAddCounter;
    QPushButton* ButSaveCounter;
    QPushButton* ButDeleteCounter;
    // BackLabel
    QGroupBox* GpBoxImage;
    QLabel* LabBackStyle;
    QComboBox* ComBoxBackStyle;
    QLabel* LabGradientFrom;
    TZVColorSwatch* ShCoBackFrom;
    QLabel* LabGradientTo;
    TZVColorSwatch* ShCoBackTo;
    QCheckBox* CkBoxBackPrint;
    QLineEdit* EditImage;
    QPushButton* BitBtnImage;
    QGroupBox* GpBoxFrame;
    QLabel* LabFrameType;
    QComboBox* ComBoxStyle;
    QLabel* LabCoFrame;
    TZVColorSwatch* ShCoFrame;
    QLabel* LabD1;
    TZvSpinEditFloat* SpEdFloatD1;
    QLabel* LabD2;
    TZvSpinEditFloat* SpEdFloatD2;
    QLabel* LabPenWidth;
    TZvSpinEditFloat* SpEdFloatPenWidth;
    QLabel* LabRadio;
    TZvSpinEditFloat* SpEdFloatRadio;
    // Data
    QLabel* LabTable;
    QComboBox* CBoxTables;
    QCheckBox* CheckData;
    QWidget* DBNavigator1;
    QToolButton* NavFirst;
    QToolButton* NavPrior;
    QToolButton* NavNext;
    QToolButton* NavLast;
    QLabel* LabCount;
    QLabel* LabFilter;
    QTableView* dbgrdData;
    QMenu* PopupMenu;
    QAction* ActEqual;
    QAction* ActNotEqual;
    QAction* ActLess;
    QAction* ActGreater;
    QAction* ActExecute;
    QAction* ActDelete;

    // Pages
    void BuildSizes();
    void BuildPrinting();
    void BuildBack();
    void BuildData();
    void ConnectSizes();
    void ConnectPrinting();
    void ConnectBack();
    void ConnectData();
    void FillLanguage();
    void ShowValues();

    // Sizes
    bool Landscape() const;
    void LabelSizeChange(bool aWidthEdit);
    void PaperSizeChange(bool aWidthEdit);
    void CBoxPaperNameChange();
    void OrientationClick(bool aLandscape);
    void ShapeClick(bool aCircle);
    void UpdateInnerRadius();
    void ApplyContinuousPaper();
    void FitPreview();
    void PaintPreview();
    void PickFirstLabel(QPoint aAt);

    // Printing and counters
    void FirstCellChange(bool aColumn);
    void RangeChange(bool aFrom);
    void PageChange(int aPage);
    void CBFieldRepeChange();
    void FillCounters();
    void ShowCounter();
    void ButAddCounterClick();
    void ButSaveCounterClick();
    void ButDeleteCounterClick();

    // BackLabel
    void SyncBackStyle();
    void ApplyPicture();
    void BitBtnImageClick();

    // Data
    void SetUpData();
    void CBoxTablesChange();
    void CheckDataClick();
    void RefreshDataState();
    void ShowGrid(TDataSet* aDataSet);
    void Navigate(int aStep);
    void ShowFilterMenu(QPoint aAt);
    void AddFilter(const QString& aOp);
    void ApplyFilter(const QString& aFilter, bool aFiltered);
    QString FilterCondition(const QString& aOp) const;
    void ShowCurrentRecord();

    void ButOKClick();
    void ButCancelClick();

    TZVCustomLab* fZvLab = nullptr;
    std::unique_ptr<TZVSheetSizes> fSizes;
    std::unique_ptr<TZVMeasure> fOldMeasure;
    std::unique_ptr<TZVPrintInfo> fOldPrintInfo;
    std::unique_ptr<TZVBackSurf> fOldBack;
    std::unique_ptr<TZVFrame> fOldFrame;
    bool fOldLinkData = false;
    std::optional<TZVFileAsFound> fOldModified;
    QString fOldDatasetName;
    bool fIntro = false;
    QImage fBit;
    bool fNewCounter = false;
    bool fUpdateCounter = true;
    QString fNoneFld;
    // The questions and warnings of the counters.
    struct TMessages {
        QString MaxCounters;
        QString CounterCaption;
        QString CounterPrompt;
        QString DeleteCounter;
        TUIButtons Buttons;
    } fMessages;
    int fTableIndex = -1;
    TZVDataGridModel* fGridModel;
};
