#pragma once

#include "legacy/zvelement.h"
#include "platform/canvas_types.h"

#include <QByteArray>
#include <QString>

class TTextMeasurer;

// Base of the texts and the paragraph: the text, its font style, anchor and
// shadow, the measured box around P1 and the caret of in-place editing.
class TZVDataText : public TZVData {
public:
    explicit TZVDataText(TZVCustomLab& aOwner);

    // Properties
    const QString& Text() const { return fText; }
    void SetText(const QString& aValue);  // caret and selection to its end
    const QByteArray& DisplayFormat() const { return fDisplayFormat; }
    void SetDisplayFormat(const QByteArray& aValue);
    void SetTextAlign(TTextAlign aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue);
    bool Shadow() const { return fShadow; }
    void SetShadow(bool aValue);
    TColor ShadowColor() const { return fShadowColor; }
    void SetShadowColor(TColor aValue);
    float GapX() const;
    void SetGapX(float aValue);
    float GapY() const;
    void SetGapY(float aValue);
    TZVIntPoint ShadowGap() const { return fShadowGap; }
    // Character spacing in millimetres whatever the label's unit.
    float Separation() const;
    void SetSeparation(float aValue);
    const QString& Before() const { return fBefore; }
    int32_t CaretPos() const { return fCaretPos; }
    int32_t SelStart() const { return fSelStart; }
    int32_t SelEnd() const { return fSelEnd; }
    bool EditText = false;  // editable in place on the design surface

    // Binding: a bound text shows its binding's caption.
    void SetData(bool aValue) override;
    void SetFieldName(const QString& aValue) override;

    // Measuring, in hundredths: the element's font (turned by Angle with
    // aTurned); the box of aText around P1 (sets SizeTxt, Size, TL and P2);
    // the size of the box of Text in the display unit.
    TCanvasFont Font(bool aTurned) const;
    void CalcTextBox(TTextMeasurer& aMeasurer, const QString& aText, bool aDesign);
    TZVPoint2D GetTextSize() const;
    TCanvasSize Size;     // text, shadow gap and border
    TCanvasSize SizeTxt;  // the text alone, or the design width
    TZVIntPoint SP;       // shadow origin
    TZVIntPoint FP;       // text origin
    TZVIntPoint TL;       // top-left of the unturned box
    TZVIntPoint TS, TE;   // selection ends of the design surface

    // In-place editing: the caret from the click (1), drag (2) or double-click
    // (3) position (hundredths), measured in aMeasurer.
    virtual void CaretFromPointer(TTextMeasurer& aMeasurer, int32_t aKind);
    int32_t ClickX = -1, ClickY = -1, DbClickX = -1, DbClickY = -1, MoveX = -1, MoveY = -1;

    // The design surface places the text by its anchor in Border and, when
    // selected by rectangle, takes its width as the design width.
    void UpdateFromBorder() override;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

protected:
    bool Bound() const { return Data() && !StoredFieldName().isEmpty(); }
    // Stores a bound text's caption after a binding change named aName.
    virtual void AfterBinding(const char* aName);
    void SetBeforeStored(const QString& aValue) { fBefore = aValue; }
    void SetTextStored(const QString& aValue);
    // The text a design width may not cut: an add-text's prefix and suffix.
    virtual QString FixedText() const { return {}; }
    // Font, colour, brush and spacing of text drawing.
    void PrepareCanvas(TCanvas& aCanvas) const;
    // Draws aText at aPos with its border and shadow; on the surface marks it.
    void DrawText(TCanvas& aCanvas, TZVIntPoint aPos, bool aOpenDialog, bool aDesign, const QString& aText);
    // Design surface: Frame := aFrame, Border, and the surface's selection marks.
    void MarkOnSurface(const TZVIntRect& aFrame);
    // Inset of the text from the box's edge on each axis: padding and pen with a border.
    TZVIntPoint Inset() const;

private:
    TZVIntPoint fShadowGap{50, 50};
    QString fText = QStringLiteral("-");
    QString fBefore;
    QByteArray fDisplayFormat;
    TColor fShadowColor = 0x808080;
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fShadow = false;
    int32_t fCaretPos = 0;
    int32_t fSelStart = 0;
    int32_t fSelEnd = 0;
};

// A text selected by its point, or by a rectangle when bound.
class TZVShadowDataText : public TZVDataText {
public:
    explicit TZVShadowDataText(TZVCustomLab& aOwner) : TZVDataText(aOwner) {}
    TRefPoints GetRefPoints() const override { return {P1, {-1, -1}}; }
    void LoadFromStream(TBinaryReader& aReader) override;

    // The string shown by a pass of aDrawType filled from aFill.
    virtual QString DisplayText(TZVDrawType aDrawType, TZVFillType aFill) = 0;
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;

protected:
    // Nothing is drawn for the migration: a kind measures its box once its record is read.
    void MeasureForMigration();
    void AfterBinding(const char* aName) override;
    void ApplySelType();
    // A bound counter's or field's value, empty when absent.
    QString CounterValue() const;
    QString FieldValue() const;
    // On output (not for the migration) the document's OnPrintText may change aText.
    void PrintTextEvent(TZVDrawType aDrawType, QString& aText);
};
