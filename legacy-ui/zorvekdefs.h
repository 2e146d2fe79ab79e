#pragma once

#include "legacy-ui/zorvekdefs_file.h"
#include "legacy/zvtypes.h"

#include <QDialog>
#include <QImage>
#include <QStringList>
#include <QTreeWidget>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TZVCustomLab;
class TZVSheetSizes;
class TZvSpinEditFloat;
struct TZVControlText;

// The tree of the definitions: bold rows, grey tree lines and round expand
// buttons.
class TZVDefsTree : public QTreeWidget {
public:
    explicit TZVDefsTree(QWidget* aParent);
    static constexpr int ButtonSize = 5;  // radius of the expand button

protected:
    void drawBranches(QPainter* aPainter, const QRect& aRect, const QModelIndex& aIndex) const override;
};

// The user's list of label definitions, kept in "labels.dls": named page
// set-ups that the dialog shows in a tree, edits, adds from the label and
// applies to it. Every edit is stored into its line at once; the file is
// written back when the dialog is freed. Numbers show with a decimal comma in
// the dialog's own locale.
class TFLabelDefs : public QDialog {
public:
    explicit TFLabelDefs(QWidget* aParent = nullptr);
    ~TFLabelDefs() override;

    // Reads the file (the label's LabelDefs when it exists, else "labels.dls"
    // in aProgramFolder), fills the tree and loads the first definition.
    void Ini(TZVCustomLab& aLab, const QString& aProgramFolder);
    // Every text the dialog shows on its controls.
    static std::vector<TZVControlText> Texts();

    // State
    const QStringList& Lines() const { return fFile.Lines; }
    const QString& FileName() const { return fFile.FileName(); }
    // The line of the loaded definition; -1 when none is.
    int CurrentRow() const { return fCurrentRow; }
    int CurrentVal() const { return fCurrentVal; }
    // The legend as last drawn.
    const QImage& Legend() const { return fBackBmp; }
    // The root of the definition on line aRow; null when it is not shown.
    QTreeWidgetItem* RootOfLine(int aRow) const;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    // Controls
    TZVDefsTree* TV;
    QLabel* LabUnits;
    QComboBox* cBoxUnits;
    QWidget* PBSizes;
    // The legend captions A to J.
    QLabel* LabPaperWidthA;
    QLabel* LabPaperHeightB;
    QLabel* LabLabelWidthC;
    QLabel* LabLabelHeightD;
    QLabel* LabVerDisE;
    QLabel* LabHorDisF;
    QLabel* LabLeftMarginG;
    QLabel* LabTopMarginH;
    QLabel* LabRowsI;
    QLabel* LabColumnsJ;
    QPushButton* ButAddDef;
    QPushButton* ButDeleteDef;
    QPushButton* ButSetCurrent;

    void BuildTree();
    void BuildEdits();
    void Connect();
    void FillLanguage();

    // Tree
    QTreeWidgetItem* AddDefinitionNode(const QStringList& aFields, int aRow);
    void RefreshRoot(QTreeWidgetItem& aRoot);
    void TVChange(QTreeWidgetItem* aNode);
    void TVEdited(QTreeWidgetItem* aNode);
    void ClearTree();

    // The loaded definition
    bool Loaded() const { return fCurrentRow >= 0 && fCurrentRow < fFile.Lines.size(); }
    void ShowRecord();
    // Writes aValue into field aField of the loaded definition, stores its
    // line and shows the field in its row.
    void WriteField(int aField, const QString& aValue);
    void FieldEdited(int aField, const QString& aValue);
    void CBoxPaperNameChange();
    void CBoxUnitsChange();
    void ApplyUnitsIncrements();
    // The unit of the unit list (a typed one naming no unit counts as mm).
    TZVUnits ListUnits() const;

    // Buttons
    void ButAddDefClick();
    void ButDeleteDefClick();
    void ButSetCurrentClick();

    // Legend
    void DrawLegend();

    TZVCustomLab* fZvLab = nullptr;
    std::unique_ptr<TZVSheetSizes> fSizes;
    TZVLabelDefsFile fFile;
    // The file could not be read: it is left as it is.
    bool fReadOnly = false;
    QStringList fParseList;
    int fCurrentRow = -1;
    int fOldRow = -1;
    int fCurrentVal = -1;
    int fOldVal = -1;
    bool fEditing = false;
    bool fDrawingMarkers = false;
    QImage fBackBmp;
    std::vector<QIcon> fImages;
    QString fNewName;
    QString fDeleteQuestion;
};
