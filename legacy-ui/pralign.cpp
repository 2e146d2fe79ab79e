/*
 * Builds a three by three grid of anchor buttons from one table and remembers the anchor last
 * clicked. IniEleAlign or IniTxtAlign sets the start value, marks its button and ends in Place,
 * which does the sizing. The hidden state of PanButTop tells the two modes apart: Place reads it
 * to decide whether there is a "None" row. A click on a grid button stores both the element and
 * the text anchor of its table row, so the handlers need not know the mode.
 */
#include "legacy-ui/pralign.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace {

// The nine buttons by column and row, with the anchor each picks.
struct TAnchorButton {
    const char* Name;
    int Column;
    int Row;
    TZVEleAlign Element;
    TTextAlign Text;
};

// clang-format off
constexpr TAnchorButton kAnchorButtons[] = {
    {"PanLeftTop",  0, 0, TZVEleAlign::eaLeftTop,      TTextAlign::taLeTo},
    {"PanCenTop",   1, 0, TZVEleAlign::eaCenterTop,    TTextAlign::taCeTo},
    {"PanRightTop", 2, 0, TZVEleAlign::eaRigthTop,     TTextAlign::taRiTo},
    {"PanLeftCen",  0, 1, TZVEleAlign::eaLeftCenter,   TTextAlign::taLeCe},
    {"PanCenCen",   1, 1, TZVEleAlign::eaCenterCenter, TTextAlign::taCeCe},
    {"PanRightCen", 2, 1, TZVEleAlign::eaRigthCenter,  TTextAlign::taRiCe},
    {"PanLeftBot",  0, 2, TZVEleAlign::eaLeftBottom,   TTextAlign::taLeBo},
    {"PanCenBot",   1, 2, TZVEleAlign::eaCenterBottom, TTextAlign::taCeBo},
    {"PanRightBot", 2, 2, TZVEleAlign::eaRigthBottom,  TTextAlign::taRiBo},
};
// clang-format on

// The design height of the "None" row and of the three rows of buttons below it.
constexpr int kTopHeight = 16;
constexpr int kGridHeight = 50;

}  // namespace

TFAlignEle::TFAlignEle(QWidget* aParent)
    : TZVPicker(QStringLiteral("FAlignEle"), aParent),
      PanButTop(new QWidget(this)),
      PanAll(new QLabel(QStringLiteral("All"), PanButTop)),
      PanLeft(new QWidget(this)),
      PanMid(new QWidget(this)),
      PanRight(new QWidget(this)) {
    PanButTop->setObjectName("PanButTop");
    PanLeft->setObjectName("PanLeft");
    PanMid->setObjectName("PanMid");
    PanRight->setObjectName("PanRight");
    PanAll->setObjectName("PanAll");
    PanAll->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PanAll->setAlignment(Qt::AlignCenter);
    PanAll->hide();
    // The filter goes in after hide(), because hiding sends HideToParent and the filter would then
    // call PlaceTopRow while PanNone is not yet created.
    PanAll->installEventFilter(this);
    PanNone = NewButton(PanButTop, "PanNone", [this] { FAlignEle = TZVEleAlign::eaNone; });
    PanNone->setText(QStringLiteral("None"));
    QWidget* const columns[3] = {PanLeft, PanMid, PanRight};
    for (const TAnchorButton& anchor : kAnchorButtons) {
        QToolButton* button = NewButton(columns[anchor.Column], anchor.Name, [this, anchor] {
            FAlignEle = anchor.Element;
            FAlignTxt = anchor.Text;
        });
        button->setIcon(ZVElementAnchorPicture(anchor.Column, anchor.Row, false));
        Buttons[anchor.Column][anchor.Row] = button;
    }
    // Buttons is indexed column first, so each row is gathered across the columns here;
    // Buttons[2][0] is the top right button.
    SetKeyRows({{PanNone},
                {Buttons[0][0], Buttons[1][0], Buttons[2][0]},
                {Buttons[0][1], Buttons[1][1], Buttons[2][1]},
                {Buttons[0][2], Buttons[1][2], Buttons[2][2]}});
    Place(0, 0, 115);
}

void TFAlignEle::IniEleAlign(int PosX, int PosY, int FormWidth, TZVEleAlign AL) {
    FAlignEle = AL;
    const auto marked = std::find_if(std::begin(kAnchorButtons), std::end(kAnchorButtons),
                                     [AL](const TAnchorButton& anchor) { return anchor.Element == AL; });
    // A value without a table row, as eaNone is, has no grid button to mark, so the focus goes to
    // "None".
    if (marked != std::end(kAnchorButtons))
        Mark(Buttons[marked->Column][marked->Row], ZVElementAnchorPicture(marked->Column, marked->Row, true));
    else
        PanNone->setFocus(Qt::OtherFocusReason);
    if (AL == TZVEleAlign::eaNone) {
        QPalette red = PanNone->palette();
        red.setColor(QPalette::ButtonText, QColor(0xFF, 0, 0));
        PanNone->setPalette(red);
        QFont bold = PanNone->font();
        bold.setBold(true);
        PanNone->setFont(bold);
    }
    // Place comes last because it measures PanNone's size hint, which the bold font can change.
    Place(PosX, PosY, FormWidth);
}

void TFAlignEle::IniTxtAlign(int PosX, int PosY, int FormWidth, TTextAlign TL) {
    PanButTop->hide();
    FAlignTxt = TL;
    for (const TAnchorButton& anchor : kAnchorButtons) {
        QToolButton* button = Buttons[anchor.Column][anchor.Row];
        // The constructor gave the buttons element pictures, so all nine are switched to text
        // pictures and TL's then gets the marked one.
        button->setIcon(ZVTextAnchorPicture(anchor.Column, anchor.Row, false));
        if (anchor.Text == TL) Mark(button, ZVTextAnchorPicture(anchor.Column, anchor.Row, true));
    }
    Place(PosX, PosY, FormWidth);
}

// Visibility is read with isHidden(), since isVisible() is false for every child until the form
// itself is shown.
void TFAlignEle::Place(int aPosX, int aPosY, int aFormWidth) {
    // The "None" row grows to the height its caption needs.
    const int top = PanButTop->isHidden() ? 0 : std::max(kTopHeight, PanNone->sizeHint().height());
    // Without the "None" row the grid is 16 + 50 = 66 high, three rows of 22; with it, 50 gives
    // rows of 16, 16 and 18.
    const int gridHeight = PanButTop->isHidden() ? kTopHeight + kGridHeight : kGridHeight;
    setFixedSize(aFormWidth, top + gridHeight);
    move(aPosX, aPosY);
    PanButTop->setGeometry(0, 0, aFormWidth, top);
    // PanAll gets its width even while hidden, as PlaceTopRow takes it from there when the label
    // is shown later.
    PanAll->resize(aFormWidth / 2, top);
    PlaceTopRow();
    // The last column takes the rounding rest: 115 gives widths of 38, 38 and 39, starting at 0,
    // 38 and 76.
    const int third = aFormWidth / 3;
    const int lefts[3] = {0, third, 2 * third};
    const int widths[3] = {third, third, aFormWidth - 2 * third};
    QWidget* const columns[3] = {PanLeft, PanMid, PanRight};
    const int rowHeight = gridHeight / 3;
    for (int column = 0; column < 3; ++column) {
        columns[column]->setGeometry(lefts[column], top, widths[column], gridHeight);
        for (int row = 0; row < 3; ++row) {
            const int height = row < 2 ? rowHeight : gridHeight - 2 * rowHeight;
            Buttons[column][row]->setGeometry(0, row * rowHeight, widths[column], height);
        }
    }
}

void TFAlignEle::PlaceTopRow() {
    const int all = PanAll->isHidden() ? 0 : PanAll->width();
    const int height = PanButTop->height();
    PanAll->setGeometry(0, 0, PanAll->width(), height);
    PanNone->setGeometry(all, 0, PanButTop->width() - all, height);
}

// Showing or hiding PanAll sends it these events even while the form is not visible, so the top
// row is laid out again whoever changes it. They still reach the label; its double click is
// swallowed.
bool TFAlignEle::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched != PanAll) return TZVPicker::eventFilter(aWatched, aEvent);
    switch (aEvent->type()) {
        case QEvent::ShowToParent:
        case QEvent::HideToParent: PlaceTopRow(); break;
        case QEvent::MouseButtonDblClick: accept(); return true;
        default: break;
    }
    return false;
}
