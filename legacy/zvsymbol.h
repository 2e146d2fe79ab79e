#pragma once

#include "legacy/zvelement.h"
#include "platform/canvas_types.h"

#include <QChar>

// One character of a symbol font (Number 0) or one of the built-in
// pictograms 1 to 48, anchored at P1.
class TZVSymbol : public TZVData {
public:
    explicit TZVSymbol(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deSymbol; }

    // Properties
    QChar Character() const { return fWCaracter; }
    void SetCharacter(QChar aValue);  // back to character mode
    bool Bold() const { return fBold; }
    void SetBold(bool aValue);
    int32_t Number() const { return fNumber; }
    void SetNumber(int32_t aValue);  // clamped to 1 .. 48
    uint32_t StartChar() const { return fStartChar; }
    void SetStartChar(uint32_t aValue);
    uint32_t EndChar() const { return fEndChar; }

    TRefPoints GetRefPoints() const override { return {P1, {-1, -1}}; }

    // Drawing
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;
    // Pictogram aNumber in the square of side aSize at (aX, aY); outside 1 to 48
    // only the pen is set. aRotate turns it by Angle about (aX, aY); with
    // aUseLabelBack pictogram 3 masks in the label's background colour.
    void DrawSymbolNumber(TCanvas& aCanvas, int32_t aX, int32_t aY, int32_t aSize, int32_t aNumber, TColor aColor,
                          TColor aBackColor, bool aRotate, bool aUseLabelBack) const;

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

private:
    // A bound symbol prints only for records whose field holds integer 1 or true.
    bool DataCondition(TZVFillType aFill) const;
    void Paint(TCanvas& aCanvas, TZVIntPoint aPos);
    TCanvasFont PrepareFont(TCanvas& aCanvas) const;

    uint8_t fCaracter = 0x80;
    QChar fWCaracter = QLatin1Char('$');
    bool fBold = false;
    int32_t fNumber = 0;
    uint32_t fStartChar = 0;
    uint32_t fEndChar = 0;
};
