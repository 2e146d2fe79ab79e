#pragma once

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TKZVSpinEditFloat;
class TKZorvek;

// Shows the set-up of a drawing or a flowchart: its name, paper, orientation,
// drawing scale with the drawing area, and the texts of the title block. It
// changes nothing in the label until its opener, after OK, has it written.
class TFDrawing : public QDialog {
public:
    explicit TFDrawing(QWidget* aParent = nullptr);

    void Ini(TKZorvek& aLabel);
    // Writes what the controls show into aLabel: the drawing is continuous
    // paper of the chosen size, scale and title-block texts.
    void Write(TKZorvek& aLabel) const;

private:
    QTabWidget* PageLab;
    QWidget* TabDimension;
    QLabel* labName;
    QLineEdit* edName;
    QLabel* labScale;
    QSpinBox* seScale;
    QLabel* labDrawArea;
    QLabel* labPaperSize;
    QFrame* bevPaperSize;
    QComboBox* cbPapers;
    QRadioButton* RaBuVer;
    QRadioButton* RaBuHor;
    QLabel* labPaperWidth;
    TKZVSpinEditFloat* sePaperWidth;
    QLabel* labUnitWidth;
    QLabel* labPaperHeight;
    TKZVSpinEditFloat* sePaperHeight;
    QLabel* labUnitHeight;
    QLabel* labTitle;
    QLineEdit* edTitle;
    QLabel* labAuthor;
    QLineEdit* edAuthor;
    QLabel* labDate;
    QLineEdit* edDate;
    QLabel* labProject;
    QLineEdit* edProject;
    QLabel* labPromoter;
    QLineEdit* edPromoter;
    QLabel* labNote;
    QPlainTextEdit* memNote;
    QPushButton* butOK;
    QPushButton* butCancel;

    void SetCaptions();
    void FillPapers();
    void UpdatePaperEdits();
    void ShowDrawArea();
    void cbPapersChange();
    void RaBuVerClick();
    bool FlowChart() const;

    TKZorvek* fLabel = nullptr;
    bool fIntro = false;
};
