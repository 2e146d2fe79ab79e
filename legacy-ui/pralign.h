#pragma once

#include "legacy-ui/zvpicker.h"
#include "legacy/zvtypes.h"

#include <array>

class QLabel;
class QToolButton;

// Picks the anchor of an element in its layout cell (or "None"), or in its
// second mode the anchor of a text, from a grid of nine buttons that drops
// down under an inspector row.
class TFAlignEle : public TZVPicker {
public:
    explicit TFAlignEle(QWidget* aParent = nullptr);

    // Element anchors with "None" above them; AL's button is marked, "None" is red and bold for eaNone.
    void IniEleAlign(int PosX, int PosY, int FormWidth, TZVEleAlign AL);
    // Text anchors only; TL's button is marked.
    void IniTxtAlign(int PosX, int PosY, int FormWidth, TTextAlign TL);

    TZVEleAlign AlignEle() const { return FAlignEle; }
    TTextAlign AlignTxt() const { return FAlignTxt; }

    QWidget* PanButTop;
    // "All", hidden: a host that shows it gets OK on its double click, the values unchanged.
    QLabel* PanAll;
    QToolButton* PanNone;
    QWidget* PanLeft;
    QWidget* PanMid;
    QWidget* PanRight;
    // By column (left, centre, right), then row (top, centre, bottom).
    std::array<std::array<QToolButton*, 3>, 3> Buttons{};

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    // Places the form and lays out its panels and buttons for aFormWidth.
    void Place(int aPosX, int aPosY, int aFormWidth);
    // "None" takes what "All" leaves when it shows.
    void PlaceTopRow();

    TZVEleAlign FAlignEle = TZVEleAlign::eaNone;
    TTextAlign FAlignTxt = TTextAlign::taLeBo;
};
