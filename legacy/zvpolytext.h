#pragma once

#include "legacy/zvbarsettings.h"
#include "legacy/zvpolypart.h"

#include <memory>
#include <vector>

class TZVPolyText;

// A part of a poly text: its text in its own font and colours, or with an
// application identifier in the data of the poly text's barcode.
class TZVDataPoly : public TZVPolyPart {
public:
    explicit TZVDataPoly(TZVPolyText& aOwner);

    // Properties; FontHeight in the display unit.
    TColor Color = 0xFFFFFF;
    TColor FontColor() const { return fFontColor; }
    void SetFontColor(TColor aValue);
    float FontHeight() const;
    void SetFontHeight(float aValue);
    int32_t FontHeightHundredths() const { return fFontHeight; }
    const QByteArray& FontName() const { return fFontName; }
    void SetFontName(const QByteArray& aValue);
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    bool Italic() const { return fItalic; }
    void SetItalic(bool aValue);
    bool Underline() const { return fUnderline; }
    void SetUnderline(bool aValue);
    bool Transparent() const { return fTransparent; }
    void SetTransparent(bool aValue);
    void SetColorStored(TColor aValue) { Color = aValue; }
    void SetFontColorStored(TColor aValue) { fFontColor = aValue; }
    void SetTransparentStored(bool aValue) { fTransparent = aValue; }

    // Layout of the last drawing: top-left and extent.
    TZVIntPoint TL;
    TCanvasSize Size;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const;
    void LoadFromStream(TBinaryReader& aReader);

private:
    template <typename T>
    void SetPartProperty(T& aField, const T& aValue);

    TColor fFontColor = 0;
    int32_t fFontHeight = 400;
    QByteArray fFontName = "Arial";
    bool fBold = false;
    bool fItalic = false;
    bool fUnderline = false;
    bool fTransparent = true;
};

// One line of parts in their own fonts, or the GS1-style barcode of their
// identifiers and values.
class TZVPolyText : public TZVBarSettings<TZVBaseEx1D> {
public:
    // With aInsertFirst one part "text1" (the file reader makes poly texts without).
    TZVPolyText(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User, bool aInsertFirst = true);
    ~TZVPolyText() override;
    TZVEle ElementType() const override { return TZVEle::dePolyText; }

    // Parts, numbered from 1
    int32_t ElementCount() const { return static_cast<int32_t>(fParts.size()); }
    TZVDataPoly* GetElement(int32_t aElementNo) const;  // null outside 1..ElementCount
    // A new part with the text, identifier and stored field name, appended;
    // with aUndo a step first, else the label is marked.
    TZVDataPoly& AddPart(const QString& aText, const QByteArray& aIA, const QString& aFieldName, bool aUndo);
    void RemoveDataElement(int32_t aIndex);
    void ExchangeDataElement(int32_t aDataPoly1, int32_t aDataPoly2);
    // Every part goes, with no undo step: the label is marked.
    void ClearElements();
    void ClearOwnedParts() override { fParts.clear(); }

    // Properties
    bool IsBarcode() const { return fIsBarcode; }
    void SetIsBarcode(bool aValue);
    void SetTextAlign(TTextAlign aValue);
    QByteArray EditPoly() const { return {}; }
    // What the last drawing composed: the barcode data and the human-readable line.
    const QByteArray& Code() const { return fCode; }
    const QString& DText() const { return fDText; }

    // Colours reach the parts.
    void SetColor(TColor aValue) override;
    void SetBackColor(TColor aValue) override;
    void SetTransparent(bool aValue) override;
    void SetBorder(const TZVIntRect& aValue) override;
    bool ShownAsText() const override { return !fIsBarcode; }

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing: the parts on one line in their fonts, or the barcode of their
    // identifiers and values; bound parts read the data only when printing.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;
    // The extent of the texts of the last drawing, in the display unit.
    TZVPoint2D GetTextSize() const;

protected:
    bool ShowsBars() const override { return fIsBarcode; }

private:
    // The font of aPart; a poly text without parts takes a new part's.
    TCanvasFont PartFont(const TZVDataPoly* aPart) const;
    // Each part's text; for output host code may change it (OnPrintDataPoly).
    void ComposeParts(TZVDrawType aDrawType, TZVFillType aFill);
    void DrawBars(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill);
    void DrawTexts(TCanvas& aCanvas, TZVIntPoint aPos, TZVDrawType aDrawType);
    void DrawAnchorCross(TCanvas& aCanvas) const;

    QByteArray fCode;
    QString fDText;
    TZVIntPoint fTL;
    bool fIsBarcode = false;
    std::vector<std::unique_ptr<TZVDataPoly>> fParts;
};
