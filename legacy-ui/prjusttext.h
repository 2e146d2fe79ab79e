#pragma once

#include "legacy-ui/zvpicker.h"
#include "legacy/zvparagraph.h"

#include <array>

class QToolButton;

// Picks one of the twelve paragraph alignments (left, right, centre, justified
// by top, centre, bottom) from a grid of buttons that drops down under an
// inspector row.
class TFJustText : public TZVPicker {
public:
    explicit TFJustText(QWidget* aParent = nullptr);

    // JT's button is marked; each row's first three buttons are FormWidth / 4
    // wide and the fourth takes the rest.
    void IniTxtJusty(int PosX, int PosY, int FormWidth, TZVTextFormat JT);

    TZVTextFormat JustyTxt() const { return FJustyTxt; }

    // By TZVTextFormat ordinal.
    std::array<QToolButton*, 12> Buttons{};

private:
    // Places the form and lays out the buttons for aFormWidth.
    void Place(int aPosX, int aPosY, int aFormWidth);

    TZVTextFormat FJustyTxt = TZVTextFormat::tfLeftTop;
};
