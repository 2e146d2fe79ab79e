#pragma once

#include <QDialog>
#include <vector>

class QFrame;
class QPushButton;
class TZVCustomLab;
struct TZVControlText;

// The frame of the print-time input forms: the input control on a lowered
// panel above OK and Cancel. Enter is OK and Escape Cancel.
class TZVIntroForm : public QDialog {
public:
    // Every text the form shows on its controls besides its caption.
    static std::vector<TZVControlText> Texts();

    // The label whose translation file names the buttons.
    TZVCustomLab* FZVab = nullptr;

protected:
    QFrame* PanInput;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    // A form aWidth pixels wide.
    TZVIntroForm(int aWidth, QWidget* aParent);
    // Puts aControl, aWidth pixels wide, on the input panel.
    void PlaceInput(QWidget* aControl, int aWidth);
    // The caption, and the buttons' texts from the label's translation file.
    void IniForm(const QString& aCaption);
};
