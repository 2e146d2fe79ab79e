#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QAction;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TKZVDialogGrid;
class TKZVSpinEditFloat;
class TKZVLabellingDrafts;
class TKZorvek;
class TfLabellingFieldTypes;

// Where the labels of a sheet lie in the sketch, in pixels: the paper and
// the first cell, and the step from one cell to the next.
struct TKZVSheetSketch {
    int64_t PaperX = 0, PaperY = 0, PaperWidth = 0, PaperHeight = 0;
    int64_t LabelX = 0, LabelY = 0, LabelWidth = 0, LabelHeight = 0;
    int64_t StepX = 0, StepY = 0;  // label plus gap
    int32_t Rows = 0, Columns = 0;
};

// Edits the sheet layout of a label in labelling mode (tab "Dimensions"),
// its print settings and counters ("Printing") and its data ("Data"), with a
// sketch of the sheet. The caller copies the layout, printing and data
// selection controls and the drafts (counters, value lists and questions)
// into the label after OK (EditProperties); CSV field types and data and
// JSON data are written at once by their buttons, whatever the dialog's result.
class TfLabelling : public QDialog {
public:
    explicit TfLabelling(QWidget* aParent = nullptr);
    ~TfLabelling() override;

    void Ini(TKZorvek& aLabel);

    // The sheet as last drawn, and the image it was drawn into.
    const TKZVSheetSketch& Sketch() const { return fSketch; }
    const QImage& SketchImage() const { return fBmp; }
    // The paper row of the list's selection; -1 for none.
    int PaperIndex() const;
    // The counters, value lists and questions as edited; after Ini only.
    const TKZVLabellingDrafts& Drafts() const { return *fDrafts; }

    QTabWidget* PageLab;
    QWidget* TabDimension;
    QWidget* TabPrinting;
    QWidget* TabData;
    QPushButton* butOK;
    QPushButton* butCancel;
    QCheckBox* cbContinousPaper;

    // Dimensions
    QLabel* labName;
    QLineEdit* edName;
    QLabel* labLabelSize;
    QLabel* labWidth;
    TKZVSpinEditFloat* seWidth;
    QLabel* labHeight;
    TKZVSpinEditFloat* seHeight;
    QLabel* labLabelSeparation;
    QLabel* labHorizontal;
    TKZVSpinEditFloat* seGapX;
    QLabel* labVertical;
    TKZVSpinEditFloat* seGapY;
    QLabel* labLabMargins;
    QLabel* labLeft;
    TKZVSpinEditFloat* seMargLeft;
    QLabel* labTop;
    TKZVSpinEditFloat* seMargTop;
    QLabel* labLabelDisposition;
    QLabel* labRows;
    TKZVSpinEditFloat* seRows;
    QLabel* labColumns;
    TKZVSpinEditFloat* seColumns;
    QLabel* labPaperSize;
    QComboBox* cbPapers;
    QRadioButton* RaBuVer;
    QRadioButton* RaBuHor;
    QLabel* labPaperWidth;
    TKZVSpinEditFloat* sePaperWidth;
    QLabel* labPaperHeight;
    TKZVSpinEditFloat* sePaperHeight;
    QWidget* paintLab;

    // Printing
    QLabel* labNumLabsToPrint;
    QLabel* labNumLabs;
    TKZVSpinEditFloat* edNumLabs;
    QLabel* labRepetition;
    TKZVSpinEditFloat* edRepetition;
    QLabel* labFirstLabel;
    QLabel* labFirstRow;
    TKZVSpinEditFloat* edFirstRow;
    QLabel* labFirstColumn;
    TKZVSpinEditFloat* edFirstCol;
    QLabel* labCounters;
    QListWidget* ListBoxCounters;
    QPushButton* butAddCounter;
    QPushButton* butSaveCounter;
    QPushButton* butDeleteCounter;
    QLabel* LabCounterName;
    QLineEdit* EdCounterName;
    QLabel* labStep;
    TKZVSpinEditFloat* seCounterStep;
    QLabel* labNumFrom;
    TKZVSpinEditFloat* seNumFrom;
    QLabel* labNumTo;
    TKZVSpinEditFloat* seNumTo;
    QLabel* labTextBefore;
    QLineEdit* edTextBefore;
    QLabel* labTextAfter;
    QLineEdit* edTextAfter;
    QLabel* labFormat;
    QLineEdit* edFormat;

    // Data
    QCheckBox* ckLinkData;
    QCheckBox* ckSaveJson;
    QLabel* labDataSource;
    QComboBox* cbData;
    QLabel* labFieldRepeat;
    QComboBox* cbFieldRepeat;
    QPushButton* butJson;
    QPushButton* butListVal;
    QPushButton* butAskList;
    QLabel* labCsvFile;
    QLineEdit* butEdCsvFile;
    QAction* actBrowseCsv;
    QLabel* labSeparator;
    QComboBox* cbSeparator;
    QLabel* labQuotes;
    QComboBox* cbQuotes;
    QCheckBox* ckHeader;
    QPushButton* butCheckCsv;
    QLabel* labFields;
    TKZVDialogGrid* sgFields;
    QComboBox* cbFieldTypes;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    friend class TfLabellingFieldTypes;

    void BuildDimensions();
    void BuildPrinting();
    void BuildData();
    void BuildFieldGrid();
    void Connect();
    void ConnectCounters();
    void ConnectData();
    void SetTexts();
    void LoadControls();
    // Dimensions
    void FillPapers();
    void UpdatePaperEdits();
    void cbPapersChange();
    void RaBuVerClick();
    void ContinuousPaperChanged();
    void SizeChanged(TKZVSpinEditFloat* aEdit);
    void seRowsChange();
    void DrawSketch();
    void SketchPress(QPoint aAt);
    bool InLabelArea(QPoint aAt) const;
    // Counters
    void FillCounters();
    void ShowCounter();
    void ClearCounterEditors(const QString& aName);
    void CounterEdited();
    void butAddCounterClick();
    void butSaveCounterClick();
    void butDeleteCounterClick();
    // Data
    void FillDataSources();
    void FillRepeatFields();
    void FillCsvFields();
    void FieldTypeChosen(int aRow, int aType);
    void BrowseCsv();
    void butCheckCsvClick();
    void butJsonClick();
    void butListValClick();
    void butAskListClick();

    TKZorvek* fLabel = nullptr;
    std::unique_ptr<TKZVLabellingDrafts> fDrafts;
    bool fIntro = false;
    bool fAdding = false;        // a counter being added waits for a unique name
    bool fCounterTyped = false;  // the counter editors hold what the user typed
    QImage fBmp;
    TKZVSheetSketch fSketch;
    TfLabellingFieldTypes* fFieldTypes;
};

// The sheet of a sketch aWidth x aHeight pixels (4 pixels inside each edge)
// for a paper and labels of the sizes given in one unit, rounded to whole
// pixels (halves to even). No paper (a side <= 0) gives an empty sketch.
TKZVSheetSketch KZVSheetSketch(int aWidth, int aHeight, double aPaperWidth, double aPaperHeight, double aLabelWidth,
                               double aLabelHeight, double aMarginLeft, double aMarginTop, double aGapX, double aGapY,
                               int32_t aRows, int32_t aColumns);
// Draws the sheet into aImage: the grey box, the white paper and the cells
// that start on it, at most one a pixel; light yellow up to the first label
// to print (1-based row and column), light cyan from it on.
void KZVDrawSheetSketch(QImage& aImage, const TKZVSheetSketch& aSheet, int32_t aFirstRow, int32_t aFirstCol);
