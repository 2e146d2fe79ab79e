#pragma once

#include "legacy/zvtypes.h"

#include <QDialog>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class TZVColorSwatch;
class TZVColumn;
class TZVCustomEditor;
class TZVTable;
class TZVTranslation;
class TZvSpinEditFloat;
struct TZVControlText;

// A table element's title strip, row height and drawing mode, and its columns:
// field, width, fonts, colours, alignment, header, footer and the footer's
// calculation. Every control writes into the table or the selected column at
// once; the dialog has no OK button and closes with its close box or Escape.
class TPropTable : public QDialog {
public:
    // Columns through this dialog.
    static constexpr int kMaxColumns = 10;

    explicit TPropTable(QWidget* aParent = nullptr);
    ~TPropTable() override;

    // Editor may be null.
    void Ini(TZVCustomEditor* Editor, TZVTable* Table);
    // Every text the dialog shows on its controls.
    static std::vector<TZVControlText> Texts();

private:
    QTabWidget* PageControl;
    // General page
    QWidget* TabGeneral;
    QGroupBox* GBTitle;
    QLabel* LabBackColor;
    TZVColorSwatch* ShBackColor;
    QLabel* LabFontColor;
    TZVColorSwatch* ShFontColor;
    QLabel* LabFont;
    QComboBox* CBoxTFonts;
    QToolButton* SBTBold;
    QToolButton* SBTItalic;
    QToolButton* SBTUnderline;
    QToolButton* SBTLeft;
    QToolButton* SBTCenter;
    QToolButton* SBTRight;
    QLabel* LabTitleText;
    QLineEdit* EdTitle;
    QLabel* LabTitleHeight;
    TZvSpinEditFloat* SpEdTitleHeight;
    QLabel* LabFontHeight;
    TZvSpinEditFloat* SpEdTitleFontHeight;
    QCheckBox* CBoxVisible;
    QLabel* LabRowHeight;
    TZvSpinEditFloat* SpEdRowHeight;
    QGroupBox* RGDm;
    QRadioButton* RGDmColumns;
    QRadioButton* RGDmRows;
    // Columns page
    QWidget* TabColumns;
    QListWidget* ListColumns;
    QToolButton* SBUp;
    QToolButton* SBDown;
    QPushButton* BuAdd;
    QPushButton* BuDelete;
    QTabWidget* PColumns;
    QWidget* TabColumn;
    QLabel* LabField;
    QComboBox* CBoxFields;
    QLabel* LabWidth;
    QSpinBox* SEWidth;
    QLabel* LabFormat;
    QLineEdit* EdFormat;
    QLabel* LabCColor;
    TZVColorSwatch* ShColColor;
    TZVColorSwatch* ShColFontColor;
    QLabel* LabCFont;
    QComboBox* CBoxColFont;
    QLabel* LabCHeight;
    TZvSpinEditFloat* SpEdCFontHeight;
    QToolButton* SBCBold;
    QToolButton* SBCItalic;
    QToolButton* SBCUnderline;
    QToolButton* SBCLeft;
    QToolButton* SBCCenter;
    QToolButton* SBCRight;
    QWidget* TabHeader;
    QLabel* LabHText;
    QLineEdit* EdColumnTitle;
    QLabel* LabHColor;
    TZVColorSwatch* ShHColor;
    TZVColorSwatch* ShHFontColor;
    QLabel* LabHFont;
    QComboBox* CBoxHFont;
    QLabel* LabHFHeight;
    TZvSpinEditFloat* SpEdHFontHeight;
    QLabel* LabHHeight;
    TZvSpinEditFloat* SpEdHHeight;
    QToolButton* SBCTBold;
    QToolButton* SBCTItalic;
    QToolButton* SBCTUnderline;
    QToolButton* SBCTLeft;
    QToolButton* SBCTCenter;
    QToolButton* SBCTRight;
    QCheckBox* CBVisibleColTit;
    QWidget* TabFooter;
    QLabel* LabFColor;
    TZVColorSwatch* ShFColor;
    TZVColorSwatch* ShFFontColor;
    QLabel* LabFFont;
    QComboBox* CBoxFFont;
    QLabel* LabFFHeight;
    TZvSpinEditFloat* SpEdFFontHeight;
    QLabel* LabFHeight;
    TZvSpinEditFloat* SpEdFHeight;
    QToolButton* SBFBold;
    QToolButton* SBFItalic;
    QToolButton* SBFUnderline;
    QToolButton* SBFLeft;
    QToolButton* SBFCenter;
    QToolButton* SBFRight;
    QCheckBox* CBVisibleFooter;
    QGroupBox* RGCalc;
    std::vector<QRadioButton*> RGCalcItems;  // Sum, Avg, Min, Max, Count

    // A control of a column page: shows the selected column.
    using TColumnShow = std::function<void(const TZVColumn&)>;
    struct TCellNames;
    struct TCellProps;
    // The members a header or footer page fills.
    struct TCellControls {
        QLabel*& ColorLabel;
        TZVColorSwatch*& Color;
        TZVColorSwatch*& FontColor;
        QLabel*& FontLabel;
        QComboBox*& Font;
        QLabel*& FontHeightLabel;
        TZvSpinEditFloat*& FontHeight;
        QLabel*& HeightLabel;
        TZvSpinEditFloat*& Height;
        QToolButton*& Bold;
        QToolButton*& Italic;
        QToolButton*& Underline;
        QToolButton*& Left;
        QToolButton*& Center;
        QToolButton*& Right;
        QCheckBox*& Visible;
    };

    static TZvSpinEditFloat* NewSpin(QWidget* aParent, const char* aName);  // one decimal, steps of 0.5
    static TZVColorSwatch* NewSwatch(QWidget* aParent, const char* aName);
    static QComboBox* NewFonts(QWidget* aParent, const char* aName);
    void BuildGeneral();
    void BuildColumns();
    QWidget* BuildColumnPage();
    QWidget* BuildHeaderPage();
    QWidget* BuildFooterPage();
    void BuildCellControls(QWidget* aPage, QGridLayout* aGrid, int aRow, const TCellNames& aNames,
                           const TCellControls& aControls, const TCellProps& aProps);
    void FillLanguage();
    void FillFontLists();
    void FillColumns();
    void ShowGeneral();
    void ShowColumn();
    void UpdateMoveButtons();
    void SelectColumn(int aIndex);
    void AddColumn();
    void DeleteColumn();
    void MoveColumn(int aStep);
    void FieldChanged(const QString& aText);

    // The selected column, null when none.
    TZVColumn* Selected() const;
    // Runs aChange on the selected column; with aEdit not while the controls are filled.
    void OnColumn(bool aEdit, const std::function<void(TZVColumn&)>& aChange);
    void OnTable(bool aEdit, const std::function<void(TZVTable&)>& aChange);
    // Column controls: each shows its property and writes it back.
    void BindColumnSwatch(TZVColorSwatch* aSwatch, TColor (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(TColor));
    void BindColumnSpin(TZvSpinEditFloat* aSpin, float (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(float));
    void BindColumnFont(QComboBox* aFonts, const QByteArray& (TZVColumn::*aGet)() const,
                        void (TZVColumn::*aSet)(const QByteArray&));
    void BindColumnStyle(QToolButton* aButton, bool (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(bool));
    void BindColumnCheck(QCheckBox* aCheck, bool (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(bool));
    void BindColumnAlign(QToolButton* aLeft, QToolButton* aCenter, QToolButton* aRight,
                         TAlignment (TZVColumn::*aGet)() const, void (TZVColumn::*aSet)(TAlignment));

    TZVTable* FTable = nullptr;
    TZVCustomEditor* FZVEditor = nullptr;
    bool FIntro = false;
    std::vector<TColumnShow> fColumnShows;
};
