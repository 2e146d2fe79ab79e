#pragma once

#include <QDialog>
#include <QImage>
#include <functional>
#include <vector>

class QFrame;
class QLineEdit;
class QPushButton;
class QScrollBar;
class TZVCustomInspector;
class TZVEditor;
struct TZVControlText;

// A paint box that shows an image and reports the mouse over it.
class TZvEdTextBox : public QWidget {
public:
    TZvEdTextBox(const QImage& aImage, QWidget* aParent);
    std::function<void(QPoint aAt)> OnMouseMove;
    std::function<void(QPoint aAt)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* aEvent) override;
    void mouseMoveEvent(QMouseEvent* aEvent) override;
    void mousePressEvent(QMouseEvent* aEvent) override;

private:
    const QImage& fImage;
};

// A small window for typing a text with characters the keyboard lacks: an
// edit line above a map of 112 characters a page drawn in the element's
// font; a click on the map puts its character in at the caret. For a caller
// that reads Text after OK (mode 1), or for the inspector, which receives
// every change at once (mode 2). Enter is OK and Escape Cancel.
class TZvEdText : public QDialog {
public:
    static constexpr int kMapRows = 7;
    static constexpr int kMapColumns = 16;
    static constexpr int kPageSize = kMapRows * kMapColumns;

    explicit TZvEdText(QWidget* aParent = nullptr);

    // Mode 1: PropVal in FontName; aEditor's label names the translation file.
    void IniEditor(const QString& PropVal, const QString& FontName, TZVEditor* aEditor);
    // Every text the window shows on its controls.
    static std::vector<TZVControlText> Texts();
    // Mode 2: the text property PropName of the inspector's first selected
    // element, which must be a single-line text; every change goes to the
    // inspector's ChangeText.
    void IniInspector(const QByteArray& PropName, TZVCustomInspector& aInspector);

    QString Text() const;
    // The code in the map's cell (aColumn, aRow) on the current page.
    int CodeAt(int aColumn, int aRow) const;

private:
    QLineEdit* EdText;
    TZvEdTextBox* PBSym;
    TZvEdTextBox* PaintBoxSym;
    QScrollBar* SBar;
    QFrame* PanBottom;
    QPushButton* ButOK;
    QPushButton* ButCancel;

    // The font, texts and map, with the text's caret at its end.
    void Prepare(const QString& aText, const QString& aFontName, TZVEditor* aEditor);
    void DrawMap();
    void Hover(QPoint aAt);
    void InsertAt(QPoint aAt);
    void TextEdited();

    QImage fMapImage;
    QImage fPreviewImage;
    QString fFontName;
    int fMode = 1;
    TZVCustomInspector* fInspector = nullptr;
    QByteArray fPropName;
    int fCellWidth;
    int fCellHeight;
    QPoint fLastCell{-1, -1};
    bool fInitialising = false;
    bool fHovering = false;
};
