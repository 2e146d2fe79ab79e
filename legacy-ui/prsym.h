#pragma once

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

class QLabel;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class TZVCustomEditor;
class TZVSymbol;
class TZvEdTextBox;
struct TZVControlText;

// Chooses what a symbol element shows: a character of its font from a map of
// 240 characters a page, or one of the 48 built-in pictograms from a grid of
// previews. Every pick is written to the symbol at once; the opener restores
// the previous choice on Cancel.
class TPropSym : public QDialog {
public:
    static constexpr int kMapRows = 15;
    static constexpr int kMapColumns = 16;
    static constexpr int kPageChars = kMapRows * kMapColumns;
    static constexpr int kPictograms = 48;

    explicit TPropSym(QWidget* aParent = nullptr);
    ~TPropSym() override;

    // vdat is not used; Editor may be null (its mark colour then is the default).
    void Ini(bool vdat, TZVCustomEditor* Editor, TZVSymbol* Sym);
    // Every text the dialog shows on its controls.
    static std::vector<TZVControlText> Texts();

    // The character code of cell (aColumn, aRow) on the page SEPage shows, 16 bits.
    uint16_t CodeAt(int aColumn, int aRow) const;
    // The cell of the symbol's character, (-1, -1) when none is chosen.
    QPoint SelectedCell() const { return {fCol, fRow}; }
    // What the paint boxes show.
    const QImage& BackBuffer() const { return fBackBuffer; }

private:
    QTabWidget* Notebook;
    QWidget* PageCharacter;
    QWidget* PagePredefined;
    TZvEdTextBox* PaintBoxSym;
    TZvEdTextBox* PaintBoxNum;
    QScrollBar* SBar;
    QLabel* LabPage;
    QSpinBox* SEPage;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    void FillLanguage();
    // The range of codes of the page shown, then "PAGE".
    void ShowPageLabel();
    void DrawCharacters();
    void DrawPictograms();
    void HoverCharacter(QPoint aAt);
    void ClickCharacter(QPoint aAt);
    void HoverPictogram(QPoint aAt);
    void ClickPictogram(QPoint aAt);
    void PageChanged();
    void TabChanged();
    // The pictogram number of a cell of the grid (column from 1, row from 0).
    int PictogramAt(int aColumn, int aRow) const;
    QRect PictogramRect(int aColumn, int aRow) const;

    TZVSymbol* fSymbol = nullptr;
    TZVCustomEditor* fZVEditor = nullptr;
    bool fIntro = false;
    bool fDrawing = false;
    QString fPageText;
    QPoint fOld{-1, -1};
    int fCharWidth;
    int fCharHeight;
    int fRowsSym;
    int fColsSym;
    int fSymPage;
    int fCol = -1;
    int fRow = -1;
    QImage fPicture;     // the current map or grid
    QImage fBackBuffer;  // the picture with the hover mark
};
