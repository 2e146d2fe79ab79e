// Inspector rows of the properties of single item types ("Kind" 2).
#include "core/kzv_msg.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_jsonrow.h"

#include <nlohmann/json.hpp>

namespace TJSONUtils {

using enum TKZVInsProp;
using enum TKZVInsType;
using enum TKZListProp;

namespace {

// The upper limit is 6 for every code; the lower one is passed in, 0 for the two-dimensional codes
// and 0.01 for barcodes and poly text.
void Factor(TKZVInsRow& r, int32_t aPos, int32_t aCell, float aValue, double aMin) {
    r.Prop(ipFloat, aPos, aCell).Caption("Factor").Value(aValue).Format("0.00", "0.00");
    r.Step(0.01).Bounds(aMin, 6).Place();
}

void OneDecimal(TKZVInsRow& r, int32_t aPos, int32_t aCell, const char* aCaption, float aValue, double aMin,
                double aMax) {
    r.Prop(ipFloat, aPos, aCell).Caption(aCaption).Value(aValue).Format("0.0", "0.0");
    r.Step(0.1).Bounds(aMin, aMax).Place();
}

void Degrees(TKZVInsRow& r, int32_t aPos, int32_t aCell, const char* aCaption, float aValue, double aMin, double aMax) {
    r.Prop(ipFloat, aPos, aCell).Caption(aCaption).Value(aValue).Format("0 \u00BA", "0");
    r.Step(1).Bounds(aMin, aMax).Place();
}

// Bar width and height, then the readable-number and checksum flags.
void AddBarRows(TJson& jA, TKZVInsType aType, float aBarWidth, float aBarHeight, double aHeightStep, bool aShowNumber,
                bool aCheckSum) {
    // The position codes are fixed at 5 and 6 for the sizes and 1 and 2 for the flags.
    // AddPropBarcode and AddPropPolyText both call this, so their own number and flag editors must
    // use other codes, as 9 for the factor does.
    TKZVInsRow r = TKZVInsRow::Append(jA, aType, 2, 36);
    r.MMEditor(5, 1, "BarWidth", aBarWidth, 0.01, 0.1, 100);
    r.MMEditor(6, 2, "BarHeight", aBarHeight, aHeightStep, 2, 100);
    TKZVInsRow::Append(jA, aType, 2, 36)
        .BoolEditor(1, 1, "ShowNumber", aShowNumber)
        .BoolEditor(2, 2, "Checksum", aCheckSum);
}

// The rows of the two-dimensional codes, which differ only in their P codes.
void Add2DCode(TJson& jA, int32_t aPos, const QString& aValue, float aBarWidth, float aBarHeight, float aFactor) {
    TKZVInsRow code = TKZVInsRow::Append(jA, iyBarcode, 1, 26);
    code.Prop(ipMemo, aPos, 0).Caption("Code").Value(aValue).PlaceNoAT(-1, 4);
    // Each code kind gets a block of three position codes for its sizes and factor, so the blocks
    // do not overlap: aPos 10 gives 10 to 12, 11 gives 13 to 15, and 12 gives 16 to 18. A new kind
    // with aPos 13 would start at 19.
    const int32_t p = 10 + 3 * (aPos - 10);
    TKZVInsRow r = TKZVInsRow::Append(jA, iyBarcode, 3, 36);
    r.MMEditor(p, 3, "BarWidth", aBarWidth, 0.01, 0.1, 10);
    r.MMEditor(p + 1, 4, "BarHeight", aBarHeight, 0.01, 0.5, 10);
    Factor(r, p + 2, 5, aFactor, 0);
}

}  // namespace

void AddPropBarcode(TJson& jA, const QString& aCode, const QString& aField, const QString& aFont, TKZVBarType aType,
                    float aBarWidth, float aBarHeight, float aFontHeight, float aFactor, bool aShowNumber,
                    bool aCheckSum, TKZVAngle aAngle, TKZVHorzAlign aHorz) {
    // Appends eight rows, all with Kind 2 and Type iyBarcode, so PosProp finds only the first of
    // them, the code text. A property is told apart by its editor kind and position code together:
    // the code text, the barcode list and the font height all use 1.
    TKZVInsRow code = TKZVInsRow::Append(jA, iyBarcode, 1, 38);
    code.Prop(ipCode, 1, 0).Caption("Code").Value(aCode).PlaceNoAT(0, 12);
    TKZVInsRow codes = TKZVInsRow::Append(jA, iyBarcode, 2, 38);
    codes.ListEditor(1, 1, "Barcode", aType, lpBarcode);
    codes.ListEditor(2, 2, "Field", aField, lpField);
    AddBarRows(jA, iyBarcode, aBarWidth, aBarHeight, 0.2, aShowNumber, aCheckSum);
    TKZVInsRow name = TKZVInsRow::Append(jA, iyBarcode, 1, 38);
    name.Prop(ipList, 3, 0).Caption("FontName").Value(aFont).List(lpFont).Place(0, 0);
    // Each row is filled completely before the next Append, and that order matters: a row handle
    // writes into an element of jA, which a growing array can move.
    TKZVInsRow font = TKZVInsRow::Append(jA, iyBarcode, 2, 38);
    font.MMEditor(1, 1, "FontHeight", aFontHeight, 0.1, 1, 300);
    font.ListEditor(8, 2, "Angle", aAngle, lpAngle);
    TKZVInsRow factor = TKZVInsRow::Append(jA, iyBarcode, 1, 36);
    Factor(factor, 9, 3, aFactor, 0.01);
    TKZVInsRow::Append(jA, iyBarcode, 1, 26)
        .Prop(ipAlignHorz, 1, 0)
        .Caption("Align")
        .Value(aHorz)
        .Place(-1, KZVInsPx(1), 0);
}

void AddPropPDF417(TJson& jA, const QString& aValue, int16_t, int16_t, bool, float aBarWidth, float aBarHeight,
                   float aFactor) {
    Add2DCode(jA, 10, aValue, aBarWidth, aBarHeight, aFactor);
}

void AddPropDataMatrix(TJson& jA, const QString& aValue, float aBarWidth, float aBarHeight, float aFactor) {
    Add2DCode(jA, 11, aValue, aBarWidth, aBarHeight, aFactor);
}

void AddPropQRCode(TJson& jA, const QString& aValue, float aBarWidth, float aBarHeight, float aFactor) {
    Add2DCode(jA, 12, aValue, aBarWidth, aBarHeight, aFactor);
}

void AddPropImage(TJson& jA, const QString& aFile, const QString& aField, bool aAspect, bool aEmbed,
                  TKZVImgFilter aFilter, TKZVFrame aFrame, float aRadio, float aPadd) {
    TKZVInsRow file = TKZVInsRow::Append(jA, iyImage, 1, 26);
    file.Prop(ipImage, 1, 0).Caption("Image").Value(aFile).PlaceNoAT(-1, 4);
    TKZVInsRow flags = TKZVInsRow::Append(jA, iyImage, 2, 34);
    flags.BoolEditor(1, 1, "Aspect", aAspect).Put("AT", 0);
    flags.BoolEditor(2, 2, "Embeded", aEmbed).Put("AT", 0);
    TKZVInsRow data = TKZVInsRow::Append(jA, iyImage, 2, 38);
    // The codes run on from the flags, 1 and 2, through 3 and 4 here to 5, 6 and 7 in the frame
    // row, so they stay distinct over the three rows.
    data.ListEditor(3, 1, "Field", aField, lpFieldImg);
    data.ListEditor(4, 2, "Filter", aFilter, lpFilterImg);
    TKZVInsRow frame = TKZVInsRow::Append(jA, iyImage, 3, 38);
    frame.ListEditor(5, 3, "Frame", aFrame, lpFrame);
    frame.MMEditor(6, 4, "Radio", aRadio, 0.1, 10, 300);
    frame.MMEditor(7, 5, "Padding", aPadd, 0.2, 10, 300);
}

void AddPropLink(TJson& jA, TKZVTermType aFrom, TKZVTermType aTo, TAlphaColor aColFrom, TAlphaColor aColTo,
                 int32_t aPosFrom, int32_t aPosTo, int32_t aPosColFrom, int32_t aPosColTo) {
    TKZVInsRow ends = TKZVInsRow::Append(jA, iyLink, 2, 38);
    ends.ListEditor(aPosFrom, 1, "Source", aFrom, lpTerm);
    ends.ListEditor(aPosTo, 2, "Dest", aTo, lpTerm);
    TKZVInsRow::Append(jA, iyLink, 2, 36)
        .ColorEditor(aPosColFrom, 1, "FromColor", aColFrom)
        .ColorEditor(aPosColTo, 2, "ToColor", aColTo);
}

void AddPropTable(TJson& jA, const QString& aDetail, TKZVGrid aGridType, bool aFixed, float aGridWidth,
                  TAlphaColor aColor) {
    TKZVInsRow data = TKZVInsRow::Append(jA, iyTable, 2, 36);
    data.ListEditor(1, 1, "Data", aDetail, lpDetail);
    data.Prop(ipTable, 2, 2).Caption("Table").Value(QString()).PlaceNoAT(-1, 8);
    TKZVInsRow grid = TKZVInsRow::Append(jA, iyTable, 2, 38);
    grid.ListEditor(5, 1, "GridType", aGridType, lpGridType);
    grid.BoolEditor(6, 2, "FixedSize", aFixed);
    // GridColor and the Data list both have position code 1; the editor kind keeps them apart. The
    // codes also have to fit those of AddPropTableTitle, whose rows have the same Type.
    TKZVInsRow::Append(jA, iyTable, 2, 36)
        .MMEditor(3, 1, "GridWidth", aGridWidth, 0.1, 0.1, 5)
        .ColorEditor(1, 2, "GridColor", aColor);
}

void AddPropTableTitle(TJson& jA, const QString& aText, const QString& aFont, bool aShow, bool aFill, bool aBold,
                       bool aItalic, bool aUnderline, TAlphaColor aFontColor, TAlphaColor aBackColor, float aHeight,
                       float aFontHeight) {
    // These rows share Kind and Type with those of AddPropTable, so the flag codes are spread over
    // both methods: 1 for ShowTitle, 2 to 4 for the font styles, 5 for Fill and 6 for FixedSize
    // there. A new flag in either needs a code outside 1 to 6.
    TKZVInsRow show = TKZVInsRow::Append(jA, iyTable, 2, 36);
    show.BoolEditor(1, 1, "ShowTitle", aShow).Put("TV", 12);  // unscaled
    show.MMEditor(1, 2, "TitleHeight", aHeight, 0.1, 0.1, 50);
    TKZVInsRow::Append(jA, iyTable, 3, 36)
        .ColorEditor(2, 3, "BackColor", aBackColor)
        .AlphaEditor(1, 4, aBackColor)
        .BoolEditor(5, 5, "Fill", aFill);
    TKZVInsRow::Append(jA, iyTable, 1, 38).WideTextEditor(1, "Title", aText);
    TKZVInsRow::Append(jA, iyTable, 2, 36)
        .ColorEditor(3, 1, "FontColor", aFontColor)
        .MMEditor(2, 2, "FontHeight", aFontHeight, 0.1, 1, 300);
    // KZVInsKindItem files the font row under the table's own type; AddPropFont passes the general
    // kind for its row, so a lookup for one does not return the other.
    AddFontNameRow(jA, KZVInsKindItem, KZVOrd(iyTable), aFont, 2, aBold, aItalic, aUnderline, 2, 3, 4);
}

void AddPropPolyText(TJson& jA, const QString& aData, TKZVPolyType aPoly, TKZVBarType aType, float aBarWidth,
                     float aBarHeight, float aFactor, bool aShowNumber, bool aCheckSum, TKZVAngle aAngle) {
    TKZVInsRow data = TKZVInsRow::Append(jA, iyPolyText, 2, 38);
    data.ListEditor(1, 1, "Data", aData, lpMasterDetail);
    data.Prop(ipPolyText, 2, 2).Name(QString()).Value(QString()).PlaceNoAT(-1, 4);
    TKZVInsRow kind = TKZVInsRow::Append(jA, iyPolyText, 2, 38);
    kind.ListEditor(10, 1, "PolyType", aPoly, lpPolyText);
    kind.ListEditor(2, 2, "Barcode", aType, lpBarcode);
    // A QR code takes the fine height step of 0.01 that Add2DCode also uses, the other kinds the
    // 0.2 of AddPropBarcode. The width step is 0.01 for all of them.
    const double heightStep = aPoly == TKZVPolyType::poQR ? 0.01 : 0.2;
    AddBarRows(jA, iyPolyText, aBarWidth, aBarHeight, heightStep, aShowNumber, aCheckSum);
    TKZVInsRow last = TKZVInsRow::Append(jA, iyPolyText, 2, 38);
    Factor(last, 9, 1, aFactor, 0.01);
    last.ListEditor(8, 2, "Angle", aAngle, lpAngle);
}

void AddPropRank(TJson& jA, TAlphaColor aColor, bool aDrawEmpty, int32_t aMax, int32_t aPos, TKZVRankType aRank,
                 TKZVRankPos aRankPos, const QString& aField, bool aBorder, float aGap) {
    TKZVInsRow::Append(jA, iyRank, 3, 36)
        .ColorEditor(1, 3, "EmptyCol", aColor)
        .AlphaEditor(2, 4, aColor)
        .BoolEditor(3, 5, "DrawEmpty", aDrawEmpty);
    TKZVInsRow counts = TKZVInsRow::Append(jA, iyRank, 3, 38);
    counts.Prop(ipInt, 4, 3).Caption("Maximum").ValueInt(aMax).Bounds(1, 50).Place();
    counts.Prop(ipInt, 5, 4).Caption("Position").ValueInt(aPos).Bounds(0, 20).Place();
    counts.Prop(ipList, 8, 5).Caption("RankPos").Value(aRankPos).List(lpRankPos).Place(0, 0);
    TKZVInsRow kind = TKZVInsRow::Append(jA, iyRank, 2, 38);
    kind.ListEditor(6, 1, "RankType", aRank, lpRank);
    kind.ListEditor(7, 2, "Field", aField, lpFieldInt);
    // The three rank rows are complete at this point, so an early return from here on leaves out
    // only the gap.
    if (!aBorder) return;
    // The gap takes the third cell of the border row; another rank item's gap
    // there is overwritten, a property of another kind (the line type) stays.
    constexpr int32_t kGapPos = 10;
    // The border row is a general one and must already be in jA, so AddPropBorder has to run
    // before this call. If it has not, the gap is left out.
    const int32_t pos = PosProp(jA, KZVInsKindGeneral, static_cast<int32_t>(KZVOrd(TKZVInsTypeBase::iyBorder)));
    if (pos < 0) return;
    TKZVInsRow r(jA[static_cast<size_t>(pos)], 3);
    // Code 10 in P3 is what marks the third property as a gap. A border row with N 2 is extended;
    // one with N 3 and P3 10 gets the new gap; one with another P3 stays. AddPropLine must
    // therefore not be given 10 as its code.
    if (r.Head("N") >= 3 && r.Head("P3") != kGapPos) return;
    r.SetHead("N", 3);
    r.Put("P", kGapPos).Put("Prop", KZVOrd(ipFloat)).Put("C", 5).Caption("Gap").MM(0.1, 0, 40);
    r.Value(aGap).Place();
}

void AddPropLevel(TJson& jA, TAlphaColor aColor, float aAngleGap, float aMax, float aValue, TKZVLevelType aType) {
    TKZVInsRow colour = TKZVInsRow::Append(jA, iyLevel, 3, 36);
    colour.ColorEditor(1, 3, "ValueColor", aColor).AlphaEditor(2, 4, aColor);
    Degrees(colour, 3, 5, "AngleGap", aAngleGap, 0, 270);
    TKZVInsRow value = TKZVInsRow::Append(jA, iyLevel, 3, 38);
    value.Prop(ipFloat, 4, 3).Caption("Maximum").Value(aMax).Bounds(0, 1000).Place();
    value.Prop(ipFloat, 5, 4).Caption("Value").Value(aValue).Bounds(0, 1000).Place();
    value.ListEditor(6, 5, "LevelType", aType, lpLevel);
}

void AddPropNutri(TJson& jA, const QString& aTitle, float aMargin, float aGap, float aGapValue, float aInnerRadio,
                  TAlphaColor aValueCol, TAlphaColor aTitleColor, TAlphaColor aCharColor, TAlphaColor aAColor,
                  TAlphaColor aBColor, TAlphaColor aCColor, TAlphaColor aDColor, TAlphaColor aEColor, bool aShowTitle,
                  bool aBlackWhite) {
    TKZVInsRow::Append(jA, iyNutriScore, 3, 36)
        .ColorEditor(1, 3, "ValueColor", aValueCol)
        .ColorEditor(2, 4, "TitleColor", aTitleColor)
        .ColorEditor(3, 5, "CharColor", aCharColor);
    const TAlphaColor letters[] = {aAColor, aBColor, aCColor, aDColor, aEColor};
    TKZVInsRow r = TKZVInsRow::Append(jA, iyNutriScore, 5, 36);
    // At i = 0 this gives property A with code 5 in cell 10, at i = 4 property E with code 9 in
    // cell 14. Starting at 5 keeps the codes clear of 1 to 3, used by the colour editors above.
    for (int32_t i = 0; i < 5; ++i) {
        const QString name(QChar(char16_t(u'A' + i)));  // fixed, not translated
        r.Prop(ipColor, 5 + i, 10 + i).Name(name).ValueColor(letters[i]).Place();
    }
    TKZVInsRow::Append(jA, iyNutriScore, 2, 36)
        .TextEditor(1, 1, "Title", aTitle)
        .BoolEditor(1, 2, "ShowTitle", aShowTitle);
    TKZVInsRow sizes = TKZVInsRow::Append(jA, iyNutriScore, 3, 36);
    OneDecimal(sizes, 1, 3, "Margin", aMargin, 0, 10);
    OneDecimal(sizes, 2, 4, "Gap", aGap, 0, 5);
    OneDecimal(sizes, 3, 5, "GapValue", aGapValue, 0, 5);
    TKZVInsRow chars = TKZVInsRow::Append(jA, iyNutriScore, 2, 36);
    // Code 4 carries on from the three sizes in the row above, since all four are number editors
    // of the same Type.
    OneDecimal(chars, 4, 1, "InnerRadio", aInnerRadio, 0, 10);
    chars.BoolEditor(2, 2, "BlackWhite", aBlackWhite);
}

void AddPropArrowLine(TJson& jA, TKZVTextPos aType, const QString& aText, bool aTextMeasure) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iyArrowLine, 2, 36);
    r.ListEditor(1, 1, "TextPos", aType, lpTextPos);
    // TV is put after BoolEditor so that this 12 is the value that remains. The text follows in a
    // row of its own, whereas AddPropDim keeps flag and text in one row.
    r.BoolEditor(1, 2, "TextMeasure", aTextMeasure).Put("TV", 12);  // unscaled
    TKZVInsRow::Append(jA, iyArrowLine, 1, 38).WideTextEditor(1, "Text", aText);
}

void AddPropDim(TJson& jA, const QString& aText, bool aTextMeasure) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iyDim, 2, 38);
    r.BoolEditor(1, 1, "TextMeasure", aTextMeasure).Put("TV", 12);  // unscaled
    r.Prop(ipText, 2, 2).Caption("Text").Value(aText).Place(0, 1, 14);
}

void AddPropDimStyle(TJson& jA, int32_t aIdx) {
    TKZVInsRow::Append(jA, iyDimStyle, 1, 38).IndexListEditor("DimStyle", aIdx, lpDimStyle);
}

void AddPropSymbol(TJson& jA, float aAngle, float aScale, int32_t, int32_t) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iySymbol, 2, 36);
    r.Prop(ipFloat, 1, 1).Caption("Angle").Value(aAngle).Format("0", "0").Step(1).Bounds(0, 360);
    r.Place();
    OneDecimal(r, 2, 2, "Scale", aScale, 0.1, 50);
}

void AddPropSector(TJson& jA, float aStart, float aSweep) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iySector, 2, 36);
    // The start may be negative, down to -359, so it can be given from either direction; the sweep
    // runs from 0 to 360 and has no sign.
    Degrees(r, 1, 1, "StartAngle", aStart, -359, 360);
    Degrees(r, 2, 2, "SweepAngle", aSweep, 0, 360);
}

void AddPropFontsPackage(TJson& jA, float aFontSize, float aFontBox) {
    // Codes 4 and 5 follow the 1 to 3 of the sizes in AddPropSizePackage. Both methods write rows
    // of Type iyPackage, so equal codes on two number editors would be ambiguous.
    TKZVInsRow::Append(jA, iyPackage, 2, 38)
        .MMEditor(4, 1, "FontHeight", aFontSize, 0.1, 1, 300)
        .MMEditor(5, 2, "FontBox", aFontBox, 0.1, 1, 300);
}

void AddPropColsPackage(TJson& jA, TAlphaColor aFont, TAlphaColor aBox, TKZVPackageStyle aStyle,
                        const QString& aFormat) {
    TKZVInsRow::Append(jA, iyPackage, 2, 36).ColorEditor(1, 1, "FontColor", aFont).ColorEditor(2, 2, "SizeColor", aBox);
    // Format has code 4 because the three name texts of AddPropSizePackage, also text editors of
    // this Type, hold 1 to 3.
    TKZVInsRow::Append(jA, iyPackage, 2, 36)
        .Prop(ipList, 1, 1)
        .Caption("Style")
        .Value(aStyle)
        .List(lpBoxStyle)
        .Place(0, KZVInsPx(1))
        .Prop(ipText, 4, 2)
        .Caption("Format")
        .Value(aFormat)
        .Place(0, KZVInsPx(1));
}

void AddPropSizePackage(TJson& jA, float aWidth, float aLength, float aHeight, const QString& aNameWidth,
                        const QString& aNameLength, const QString& aNameHeight) {
    constexpr const char* captions[] = {"Width", "Length", "Height"};
    const float sizes[] = {aWidth, aLength, aHeight};
    const QString names[] = {aNameWidth, aNameLength, aNameHeight};
    TKZVInsRow r = TKZVInsRow::Append(jA, iyPackage, 3, 36);
    // The index ties caption, value, code and cell together: i = 1 is Length, with code 2 in cell
    // 4. The three arrays must keep the same order.
    for (int32_t i = 0; i < 3; ++i) {
        r.Prop(ipFloat, 1 + i, 3 + i).Caption(captions[i]).Value(sizes[i]).Format("0", "0");
        r.Step(1).Bounds(0, 10000).Place();
    }
    TKZVInsRow texts = TKZVInsRow::Append(jA, iyPackage, 3, 28);
    // The names repeat the captions and codes of the sizes, so a size and its name match by code:
    // 3 is Height in both rows, once as a number and once as text.
    for (int32_t i = 0; i < 3; ++i)
        texts.Prop(ipText, 1 + i, 3 + i).Caption(captions[i]).Value(names[i]).PlaceNoAT(-1, 4);
}

}  // namespace TJSONUtils
