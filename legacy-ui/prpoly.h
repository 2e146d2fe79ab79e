#pragma once

#include "legacy/zvpolytext.h"

#include <QDialog>
#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QToolButton;
class TZVColorSwatch;
class TZVCustomEditor;
class TZVCustomLab;
class TZVTranslation;
class TZvSpinEditFloat;
struct TZVControlText;

// What the poly-text and QR poly dialogs share: the list of an element's
// parts with Add, Delete and the moves, and the text, field, format,
// identifier and binding of the selected part. Every change is written into
// the element at once; Cancel keeps them (one undo step undoes the dialog).
class TZVPolyForm : public QDialog {
public:
    // Every text the dialog shows on its controls.
    static std::vector<TZVControlText> Texts();

    // Part i, 0-based, of the element; null outside.
    virtual TZVPolyPart* Part(int aIndex) const = 0;
    virtual int PartCount() const = 0;
    int SelectedIndex() const;

protected:
    // The parts' list and its buttons.
    QTabWidget* PageControl;
    QWidget* TabColumns;
    QListWidget* ListColumns;
    QPushButton* BuAdd;
    QPushButton* BuDelete;
    QToolButton* SBUp;
    QToolButton* SBDown;
    // The selected part.
    QLabel* LabText;
    QLineEdit* EdPolyText;
    QLabel* LabField;
    QComboBox* CBoxFields;
    QLabel* LabFormat;
    QLineEdit* EdFormat;
    QLabel* LabAI;
    QLineEdit* EdAI;
    QCheckBox* CBDatabase;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    TZVPolyForm(int aHeight, QWidget* aParent);
    ~TZVPolyForm() override;

    // Fills the controls from the element and editor kept by the subclass.
    void IniForm(TZVCustomEditor* aEditor, TZVCustomLab& aLab);
    TZVCustomLab& Lab() const { return *fLab; }
    TZVCustomEditor* Editor() const { return fZVEditor; }
    // The right-hand grid, where a subclass adds its rows.
    QGridLayout* PartGrid() const { return fGrid; }
    bool fIntro = false;

    // The element's own operations, parts numbered from 1.
    virtual void AddPart(const QString& aText, const QString& aStoredFieldName) = 0;
    virtual void RemovePart(int aPart) = 0;
    virtual void ExchangeParts(int aPart1, int aPart2) = 0;
    // After every change of the parts.
    virtual void PartsChanged() {}
    // The subclass's own texts, and its controls of part aIndex.
    virtual std::vector<TZVControlText> AllTexts() const;
    virtual void ShowPartMore(const TZVPolyPart& aPart) { (void)aPart; }
    virtual void TextLabelClicked() {}

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void FillLanguage();
    void ShowPart();
    void UpdateMoveButtons();
    void SelectLine(int aIndex);
    // Runs aChange on the selected part unless the controls are being filled.
    template <typename F>
    void OnPart(F&& aChange);
    void TextChanged();
    void Add();
    void Delete();
    void Move(int aStep);

    TZVCustomLab* fLab = nullptr;
    TZVCustomEditor* fZVEditor = nullptr;
    std::unique_ptr<TZVTranslation> fTranslation;
    QGridLayout* fGrid;
};

// The part operations of a poly element E, numbered from 1.
template <typename E>
class TZVPolyFormOf : public TZVPolyForm {
public:
    TZVPolyPart* Part(int aIndex) const override { return fPoly ? fPoly->GetElement(aIndex + 1) : nullptr; }
    int PartCount() const override { return fPoly ? fPoly->ElementCount() : 0; }

protected:
    using TZVPolyForm::TZVPolyForm;
    void AddPart(const QString& aText, const QString& aStoredFieldName) override {
        fPoly->AddPart(aText, {}, aStoredFieldName, true);
    }
    void RemovePart(int aPart) override { fPoly->RemoveDataElement(aPart); }
    void ExchangeParts(int aPart1, int aPart2) override { fPoly->ExchangeDataElement(aPart1, aPart2); }

    E* fPoly = nullptr;
};

// The parts of a poly text: also each part's font, colours, height and style.
class TPropPoly : public TZVPolyFormOf<TZVPolyText> {
public:
    explicit TPropPoly(QWidget* aParent = nullptr);

    void Ini(TZVCustomEditor* Editor, TZVPolyText* Poly);
    static std::vector<TZVControlText> Texts();

protected:
    std::vector<TZVControlText> AllTexts() const override;
    void ShowPartMore(const TZVPolyPart& aPart) override;
    void TextLabelClicked() override;

private:
    QLabel* LabCFont;
    QComboBox* CBoxColFont;
    QLabel* LabCFontColor;
    TZVColorSwatch* ShColFontColor;
    QLabel* LabCHeight;
    TZvSpinEditFloat* SpEdCFontHeight;
    QToolButton* SBCBold;
    QToolButton* SBCItalic;
    QToolButton* SBCUnderline;
    QLabel* LabCColor;
    TZVColorSwatch* ShColColor;
};
