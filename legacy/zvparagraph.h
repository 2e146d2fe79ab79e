#pragma once

#include "legacy/zvdatatext.h"

#include <vector>

// Horizontal rule (value mod 4: left, right, centre, justify) and vertical
// rule (value div 4: top, middle, bottom) of a paragraph.
enum class TZVTextFormat : uint8_t {
    tfLeftTop,
    tfRightTop,
    tfCenterTop,
    tfJustifyTop,
    tfLeftCenter,
    tfRightCenter,
    tfCenterCenter,
    tfJustifyCenter,
    tfLeftBottom,
    tfRightBottom,
    tfCenterBottom,
    tfJustifyBottom
};

// One laid-out line: where it is written (hundredths, turned), its text, the
// gaps between its words and the extra width justification spreads over them.
struct TZvParLine {
    TZVIntPoint Pos;
    QString Line;
    int32_t Breaks = 0;
    int32_t JustWidth = 0;
};

// A text wrapped word by word into the box P1 to P2.
class TZVParagraph : public TZVDataText {
public:
    explicit TZVParagraph(TZVCustomLab& aOwner, TZVMadeBy aMadeBy = TZVMadeBy::User);
    TZVEle ElementType() const override { return TZVEle::deParagraph; }

    // Properties
    TZVTextFormat Alignment() const { return fAlignment; }
    void SetAlignment(TZVTextFormat aValue);
    const std::vector<TZvParLine>& LinesArray() const { return fLinesArray; }

    TRefPoints GetRefPoints() const override { return {P1, P2}; }
    void UpdateFromBorder() override { TZVElement::UpdateFromBorder(); }  // both corners

    // Records
    void SaveToStream(TBinaryWriter& aWriter) const override;
    void LoadFromStream(TBinaryReader& aReader) override;

    // Drawing; the lines of the last layout stay in LinesArray.
    void Draw(TZVIntPoint aPos, TZVDrawType aDrawType, TZVFillType aFill) override;
    // Wraps aText into aFrame (unturned, hundredths) in lines of the font's
    // height; with a radius of 0 or more each line keeps to the circle of
    // centre aCentre, and a line outside it has no room.
    void WrapText(TTextMeasurer& aMeasurer, const QString& aText, const TZVIntRect& aFrame, TZVIntPoint aCentre,
                  long double aRadius);

private:
    QString ShownText(TZVDrawType aDrawType, TZVFillType aFill) const;
    void EmitLine(const QString& aLine, int32_t aWidth, int32_t aBreaks, int32_t aJustWidth, int32_t aY, int32_t aLeft,
                  int32_t aRight);

    TZVTextFormat fAlignment = TZVTextFormat::tfLeftTop;
    std::vector<TZvParLine> fLinesArray;
};
