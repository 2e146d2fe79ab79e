/*
 * Lays out twelve alignment buttons in three rows of four and remembers the format last clicked.
 * The ordinal of TZVTextFormat ties the parts together: it indexes the names and Buttons, while
 * value % 4 and value / 4 give column and row, so 7 is column 3 of row 1. IniTxtJusty sets the
 * start value, which a click replaces.
 */
#include "legacy-ui/prjusttext.h"

#include <QToolButton>

namespace {

// Button names by TZVTextFormat ordinal: rule (left, right, centre, justified) within row (top, centre, bottom).
// clang-format off
constexpr const char* kJustButtonNames[12] = {
    "SBAPLT", "SBAPRT", "SBAPCT", "SBAPJT",
    "SBAPLC", "SBAPRC", "SBAPCC", "SBAPJC",
    "SBAPLB", "SBAPRB", "SBAPCB", "SBAPJB",
};
// clang-format on

constexpr int kJustButtonHeight = 18;

}  // namespace

TFJustText::TFJustText(QWidget* aParent) : TZVPicker(QStringLiteral("FJustText"), aParent) {
    std::vector<std::vector<QToolButton*>> rows(3);
    for (int value = 0; value < 12; ++value) {
        const auto format = static_cast<TZVTextFormat>(value);
        QToolButton* button = NewButton(this, kJustButtonNames[value], [this, format] { FJustyTxt = format; });
        button->setIcon(ZVParagraphPicture(value % 4, value / 4, false));
        Buttons[value] = button;
        rows[value / 4].push_back(button);
    }
    SetKeyRows(std::move(rows));
    Place(0, 0, 115);
}

void TFJustText::IniTxtJusty(int PosX, int PosY, int FormWidth, TZVTextFormat JT) {
    FJustyTxt = JT;
    const int value = static_cast<int>(JT);
    // An ordinal of 12 or more has no button; it is kept as the answer with nothing marked.
    if (value < 12) Mark(Buttons[value], ZVParagraphPicture(value % 4, value / 4, true));
    Place(PosX, PosY, FormWidth);
}

void TFJustText::Place(int aPosX, int aPosY, int aFormWidth) {
    setFixedSize(aFormWidth, 3 * kJustButtonHeight);
    move(aPosX, aPosY);
    // At a width of 115 a quarter is 28, so the fourth column gets 115 - 84 = 31.
    const int quarter = aFormWidth / 4;
    for (int i = 0; i < 12; ++i) {
        const int column = i % 4;
        const int width = column < 3 ? quarter : aFormWidth - 3 * quarter;
        Buttons[i]->setGeometry(column * quarter, i / 4 * kJustButtonHeight, width, kJustButtonHeight);
    }
}
