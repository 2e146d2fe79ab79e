#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QPlainTextEdit;
class QPushButton;
class TZVCustomEditor;
class TZVCustomLab;
class TZVDataMatrix;
class TZVParagraph;
class TZVPdf417;
class TZVQRCode;
class TZVTimer;
class TZVTimers;
struct TZVControlText;

// A small text editor for the text of a paragraph (kind 1) or the data of a
// PDF417 (2), Data Matrix (3) or QR code (4) element. Every change of the text
// is written into the element at once; the opener puts the old text back on
// Cancel. FAllowUndo is false from the first change of a burst of typing
// until 3 seconds after it.
class TPropPara : public QDialog {
public:
    // The timers come from aTimers, which must outlive the dialog.
    explicit TPropPara(QWidget* aParent = nullptr, TZVTimers* aTimers = nullptr);
    ~TPropPara() override;

    // The element of kind Tipo, set beforehand, shows its text.
    void Ini(int16_t Tipo, bool vdat);
    void FillLanguage();
    // Every text the dialog of kind aKind shows on its controls.
    static std::vector<TZVControlText> Texts(int16_t aKind);

    // The text as it stands, and in the 8-bit code page.
    QString WText() const;
    QByteArray AText() const;

    int16_t Kind = 1;
    TZVParagraph* FPara = nullptr;
    TZVPdf417* FPdf = nullptr;
    TZVDataMatrix* FDMa = nullptr;
    TZVQRCode* FQRc = nullptr;
    TZVCustomEditor* FZVEditor = nullptr;
    bool FAllowUndo = true;

private:
    QPlainTextEdit* MemText;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    // The label of the element edited; its translation file names the texts.
    TZVCustomLab* Lab() const;
    void MemTextChange();

    std::unique_ptr<TZVTimer> fTimerUndo;
    bool fIntro = false;
};
