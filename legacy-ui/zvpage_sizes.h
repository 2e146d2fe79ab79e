#pragma once

#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class TZvSpinEditFloat;

// Where a page set-up dialog puts the groups of the sheet-size controls, in
// its own pixels, and in how many columns the shape group sets its radios.
struct TZVSheetPlaces {
    QRect Name;
    QRect Sizes;
    QRect Gaps;
    QRect Margins;
    QRect Layout;
    QRect Paper;
    QRect Type;
    int TypeColumns;
};

// The sheet-size controls of the label properties and label definitions
// dialogs, built once for both: the label's name, its size, the gaps, the
// margins, rows and columns, the paper and the shape and orientation, each a
// group box whose captions stand over their edits; their texts are
// ZVSheetSizeTexts. The dialogs connect the controls to what each edits.
class TZVSheetSizes {
public:
    // The groups on aPage at aPlaces.
    TZVSheetSizes(QWidget& aPage, const TZVSheetPlaces& aPlaces);

    // The paper table in the paper list, aName chosen (none when the table lacks it).
    void FillPaperList(const QString& aName);
    // The paper's size edits take a typed size: the user paper, or no paper of the table, is chosen.
    void UpdatePaperSizeEdits();

    QGroupBox* GpBoxLabName;
    QLineEdit* EdLabName;
    QGroupBox* GpBoxSizes;
    TZvSpinEditFloat* SpEdFloatWidth;
    TZvSpinEditFloat* SpEdFloatHeight;
    QGroupBox* GpBoxDist;
    TZvSpinEditFloat* SpEdFloatDiHor;
    TZvSpinEditFloat* SpEdFloatDiVer;
    QGroupBox* GpBoxMargins;
    TZvSpinEditFloat* SpEdFloatLeftMar;
    TZvSpinEditFloat* SpEdFloatTopMar;
    QGroupBox* GpBoxNumber;
    TZvSpinEditFloat* SpinEdNuHor;
    TZvSpinEditFloat* SpinEdNuVer;
    QGroupBox* GpBoxPaper;
    QComboBox* CBoxPaperName;
    TZvSpinEditFloat* SpEdFloatPaWidth;
    TZvSpinEditFloat* SpEdFloatPaHeight;
    QGroupBox* GpBoxType;
    QRadioButton* RaBuVer;
    QRadioButton* RaBuHor;
    QRadioButton* RaBuRect;
    QRadioButton* RaBuCircle;
    TZvSpinEditFloat* SpEdFloatInnerRadio;
};
