#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <span>
#include <vector>

// How the dialogs of both designers place their controls and show their texts.

// A control of a dialog named aName on aParent, for a Qt layout to place.
template <class T>
T* KZVControl(QWidget* aParent, const char* aName) {
    T* control = new T(aParent);
    control->setObjectName(aName);
    return control;
}

// A control of a dialog named aName, placed on aParent at (x, y), aWidth x aHeight,
// where the window's design fixes its pixels.
template <class T>
T* KZVControl(QWidget* aParent, const char* aName, int x, int y, int aWidth, int aHeight) {
    T* control = KZVControl<T>(aParent, aName);
    control->setGeometry(x, y, aWidth, aHeight);
    return control;
}

// A text of a dialog and the control, by object name, that shows it.
struct TKZVControlCaption {
    const char* Control;
    QString Text;
};

// Shows each caption on the control of aForm it names. An empty name is the
// form: the caption is its title. A page of a tab widget takes it as its tab,
// a label or button as its text, a group box as its title, a menu action as
// its text. The captions naming one drop-down list become its entries, and
// those naming one tree view its column headings, in their order. A name
// that aForm does not hold raises: the caption would be lost.
void KZVSetCaptions(QWidget& aForm, const std::vector<TKZVControlCaption>& aCaptions);

// Where a text of a current-library dialog comes from: a kind of the message
// table (TKZVMsg), or a fixed English text.
enum class TKZVTextKind : uint8_t { Prop, Dialogs, List, Fixed };

// A text of a current-library dialog and the control that shows it: read from
// the message table by its kind and key (a fixed text is its key), with what
// stands before and after it.
struct TKZVControlText {
    const char* Control;
    TKZVTextKind Kind;
    const char* Key;
    const char* Before = "";
    const char* After = "";
};

QString KZVText(const TKZVControlText& aText);
// The texts of aRows, each for its control.
std::vector<TKZVControlCaption> KZVCaptions(std::span<const TKZVControlText> aRows);
