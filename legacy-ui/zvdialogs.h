#pragma once

#include "legacy/zvtypes.h"

#include <QFrame>
#include <QStringList>
#include <functional>

class QToolButton;
class TZVCustomEditor;
class TZVCustomLab;

// What the legacy property dialogs share.

// The font names a label's dialogs offer: its OnGetFontListEvent's, else the installed fonts.
QStringList ZVFontNames(TZVCustomLab& aLab);

// The colour that marks the chosen cell of a dialog: the editor's, or the
// editor's default without one.
TColor ZVMarkColorOf(const TZVCustomEditor* aEditor);

// A colour swatch: a press, Space or Enter asks for a colour through the UI
// services, starting at its own; a confirmed colour is shown and reported.
class TZVColorSwatch : public QFrame {
public:
    explicit TZVColorSwatch(QWidget* aParent = nullptr);

    TColor Color() const { return fColor; }
    // Shows aValue; reports nothing.
    void SetColor(TColor aValue);
    // Asks for a colour as a press does.
    void Choose();
    std::function<void(TColor aColor)> OnChange;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    TColor fColor = 0xFFFFFF;
};

// A toggle button with a one-letter caption in its style: "B", "I" or "U".
QToolButton* ZVStyleButton(QWidget* aParent, const char* aName, char aStyle);
// A toggle button showing lines aligned as aAlignment; the three of a group
// act as one radio group (ZVAlignGroup).
QToolButton* ZVAlignButton(QWidget* aParent, const char* aName, TAlignment aAlignment);
void ZVAlignGroup(QToolButton* aLeft, QToolButton* aCenter, QToolButton* aRight);
// Presses the button of aAlignment.
void ZVShowAlign(QToolButton* aLeft, QToolButton* aCenter, QToolButton* aRight, TAlignment aAlignment);
