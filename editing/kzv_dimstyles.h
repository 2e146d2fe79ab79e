#pragma once

#include "core/kzv_types.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TKZVDimStyle;
class TKZVSpinEditFloat;
class TKZorvek;

// Edits the dimension styles of a label in drawing mode: every change is
// written at once into the active style and shown on a sample object with
// four dimensions. Styles are added, chosen, renamed and deleted here. There
// is no OK nor Cancel: closing keeps every change.
class TfDimStls : public QDialog {
public:
    explicit TfDimStls(QWidget* aParent = nullptr);

    // Clears every style's Changed flag and shows the active style.
    void Ini(TKZorvek& aLabel);

    // The sample as last drawn, and how many times it was drawn.
    const QImage& SampleImage() const { return fBmp; }
    int SamplesDrawn() const { return fSamples; }

    QLabel* labActiveDim;
    QComboBox* cbDimStyles;
    QToolButton* seAddStyle;
    QToolButton* seDelStyle;
    QLabel* labFontName;
    QComboBox* cbFontName;
    QLabel* labFontHeight;
    TKZVSpinEditFloat* seFontHeight;
    QToolButton* ShColFontColor;
    QToolButton* SBColBold;
    QToolButton* SBColItalic;
    QToolButton* SBColUnderline;
    QLabel* labPrefix;
    QLineEdit* edPrefix;
    QLabel* labFormat;
    QLineEdit* edFormat;
    QLabel* labSuffix;
    QLineEdit* edSuffix;
    QLabel* labLineType;
    QComboBox* cbLineType;
    QLabel* labTextPos;
    QComboBox* cbPosText;
    QLabel* labHeadType;
    QComboBox* cbHeadType;
    QLabel* labHeadSize;
    TKZVSpinEditFloat* seHeadSize;
    QLabel* labArrowOpen;
    TKZVSpinEditFloat* seArrowOpen;
    QLabel* labDimColor;
    QToolButton* shDimColor;
    QLabel* labExtColor;
    QToolButton* shExtColor;
    QLabel* labFillColor;
    QToolButton* shFillColor;
    QLabel* labHeadColor;
    QToolButton* shHeadColor;
    QLabel* labExtSize;
    TKZVSpinEditFloat* seExtSize;
    QLabel* labExtGap;
    TKZVSpinEditFloat* seExtGap;
    QLabel* labDimBreak;
    TKZVSpinEditFloat* seDimBreak;
    QLabel* labDimPenWidth;
    TKZVSpinEditFloat* seDimPenWidth;
    QLabel* labExtPenWidth;
    TKZVSpinEditFloat* seExtPenWidth;
    QWidget* paintLab;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Build();
    void Connect();
    void ConnectEdit(TKZVSpinEditFloat* aEdit, void (TKZVDimStyle::*aSet)(float), float (TKZVDimStyle::*aGet)() const);
    void ConnectColor(QToolButton* aShape, void (TKZVDimStyle::*aSet)(TAlphaColor),
                      TAlphaColor (TKZVDimStyle::*aGet)() const);
    void LoadTexts();
    void ShowStyle();
    void ShowColor(QToolButton* aShape, TAlphaColor aColor);
    void ShowFontName(const QString& aName);
    // Writes into the active style and draws the sample, unless the controls are being filled.
    void Edit(const std::function<void(TKZVDimStyle&)>& aWrite);
    TKZVDimStyle& Style() const;
    void DrawSample();
    void cbDimStylesSelect(int aIndex);
    void cbDimStylesChange(const QString& aText);
    void seAddStyleClick();
    void seDelStyleClick();

    TKZorvek* fLabel = nullptr;
    int idx = -1;          // list index of the active style
    bool fIntro = false;   // the controls are being filled
    bool fDrawing = true;  // the sample is being drawn, or no style is shown yet
    QImage fBmp;
    int fSamples = 0;
};

// The text of a sample dimension: the style's prefix, the value with its
// format ("0.0" for a fraction, "0" for a whole value when it has none) and
// its suffix.
QString KZVDimSampleText(const TKZVDimStyle& aStyle, double aValue);
// Draws the sample object with its four dimensions in aStyle into aImage, at
// 8 pixels a millimetre of the style's lengths.
void KZVDrawDimSample(QImage& aImage, const TKZVDimStyle& aStyle);
