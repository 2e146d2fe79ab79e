// Inspector rows of the properties that items share ("Kind" 1).
#include "core/kzv_msg.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_jsonrow.h"

#include <nlohmann/json.hpp>

namespace TJSONUtils {

using enum TKZVInsProp;
using enum TKZVInsTypeBase;
using enum TKZListProp;

namespace {

// Two lengths in the label's unit at fixed places of the row.
void AddTwoLengthRow(TJson& jA, TKZVInsTypeBase aType, float aValX, float aValY, int32_t aPosX, int32_t aPosY,
                     const QString& aNameX, const QString& aNameY, int64_t aMinX, int64_t aMinY, int64_t aMaxX,
                     int64_t aMaxY, int32_t aDrawS, TKZVUnits aUnits) {
    // The order of the two Prop calls fixes the numbering: the X length becomes property 1 and the
    // Y length property 2, which is why AddPropPoint can later refresh them as Value1 and Value2.
    TKZVInsRow r = TKZVInsRow::Append(jA, aType, 2, 36);
    r.Prop(ipFloat, aPosX, 1).Name(aNameX).Value(aValX).Spin(aUnits, aMinX, aMaxX, aDrawS).Place();
    // These puts follow Place so that their position and size stand, whatever Place wrote under
    // the same keys. While KZVInspectorDPI is 0, W and H come out as 0 but L is still 2.
    r.Put("L", 2).Put("W", KZVInsPx(118)).Put("H", KZVInsPx(24));  // L unscaled
    r.Prop(ipFloat, aPosY, 2).Name(aNameY).Value(aValY).Spin(aUnits, aMinY, aMaxY, aDrawS).Place();
    r.Put("L", KZVInsPx(122)).Put("W", KZVInsPx(118)).Put("H", KZVInsPx(24));
}

// Two lengths from 0 to their maximum, the first at the row's left edge.
void AddTwoRadiusRow(TJson& jA, TKZVInsTypeBase aType, const char* aCaption1, const char* aCaption2, float aValue1,
                     float aValue2, int64_t aMax1, int64_t aMax2, int32_t aPos1, int32_t aPos2, int32_t aDrawS,
                     TKZVUnits aUnits) {
    TKZVInsRow r = TKZVInsRow::Append(jA, aType, 2, 36);
    r.Prop(ipFloat, aPos1, 1).Caption(aCaption1).Value(aValue1).Spin(aUnits, 0, aMax1, aDrawS);
    r.Place().Put("L", 2);
    r.Prop(ipFloat, aPos2, 2).Caption(aCaption2).Value(aValue2).Spin(aUnits, 0, aMax2, aDrawS);
    r.Place();
}

void AngleEditor(TKZVInsRow& r, int32_t aPos, int32_t aCell, TKZVAngle aValue) {
    r.Prop(ipList, aPos, aCell).Caption("Angle").Value(aValue).List(lpAngle).Place(0, KZVInsPx(1));
}

}  // namespace

void AddPropID(TJson& jA, const QString& aID) { TKZVInsRow::Append(jA, iyID, 1, 38).WideTextEditor(1, "ID", aID); }

void AddPropLayer(TJson& jA, int32_t aIdx) {
    TKZVInsRow::Append(jA, iyLayer, 1, 38).IndexListEditor("Layer", aIdx, lpLayer);
}

void AddPropFont(TJson& jA, const QString& aFont, float aFontH, float aScaleX, TAlphaColor aFontCol, bool aBold,
                 bool aItalic, bool aUnderline, int32_t aPosF, int32_t aPosH, int32_t aPosS, int32_t aPosC,
                 int32_t aPosB, int32_t aPosI, int32_t aPosU) {
    // An aPosS of 0 means there is no second number, and the row shrinks from three properties to
    // two. The cells move with it: height, number and colour take 3, 4 and 5, while height and
    // colour alone take 1 and 2.
    const bool second = aPosS != 0;
    TKZVInsRow r = TKZVInsRow::Append(jA, iyFont, second ? 3 : 2, 40);
    r.MMEditor(aPosH, second ? 3 : 1, "FontHeight", aFontH, 0.1, 1, 300);
    if (second) {
        r.Prop(ipFloat, aPosS, 4);
        // The second number has two uses, told apart by its position code: 2 labels it ScaleX and
        // 3 Iterline. Another non-zero code still adds the editor, but sets no caption here.
        if (aPosS == 2) r.Caption("ScaleX");
        if (aPosS == 3) r.Caption("Iterline");
        r.Value(aScaleX).Format("0.00", "0.00").Step(0.1).Bounds(0.2, 4).Place();
    }
    r.ColorEditor(aPosC, second ? 5 : 2, "Color", aFontCol);
    // The font name and style flags are filed under the same Kind and Type as the row above, so a
    // lookup for iyFont stops at the row with the height.
    AddFontNameRow(jA, KZVInsKindGeneral, KZVOrd(iyFont), aFont, aPosF, aBold, aItalic, aUnderline, aPosB, aPosI,
                   aPosU);
}

void AddPropPoint(TJson& jA, float aValX, float aValY, int32_t aPosX, int32_t aPosY, int32_t aDrawS, int64_t aMinX,
                  int64_t aMinY, int64_t aMaxX, int64_t aMaxY, const QString& aTitleX, const QString& aTitleY,
                  TKZVInsTypeBase aInsType, TKZVUnits aUnits, bool add) {
    // This is the first row of the type. When it is reused, only the two values change: ranges,
    // titles and position codes stay those of the item that created it.
    const int32_t pos = PosProp(jA, KZVInsKindGeneral, static_cast<int32_t>(KZVOrd(aInsType)));
    if (pos < 0 || add)
        AddTwoLengthRow(jA, aInsType, aValX, aValY, aPosX, aPosY, aTitleX, aTitleY, aMinX, aMinY, aMaxX, aMaxY, aDrawS,
                        aUnits);
    // The row shows the values of the item that came last.
    TJson& row = pos < 0 || add ? jA.back() : jA[static_cast<size_t>(pos)];
    // The reference is taken after the append, because growing a JSON array can move its elements
    // and leave an earlier reference dangling. With add set, back() is the new row even if an
    // older one of the type exists at pos.
    KZVJson::PutSingle(row, "Value1", aValX);
    KZVJson::PutSingle(row, "Value2", aValY);
}

void AddPropWidthHeight(TJson& jA, float aWidth, float aHeight, int32_t aDrawS, int64_t aMinX, int64_t aMinY,
                        int64_t aMaxX, int64_t aMaxY, TKZVUnits aUnits) {
    // Name takes finished text, so the two titles are looked up here first. Unlike AddPropPoint
    // this always appends, so a second call gives a second row.
    AddTwoLengthRow(jA, iyWidthHeight, aWidth, aHeight, 1, 2, TKZVMsg::GetPropValue(QStringLiteral("Width")),
                    TKZVMsg::GetPropValue(QStringLiteral("Height")), aMinX, aMinY, aMaxX, aMaxY, aDrawS, aUnits);
}

void AddPropBack(TJson& jA, TAlphaColor aColor, bool aFill, int32_t aPosCol, int32_t aPosAlpha, int32_t aPosFill) {
    TKZVInsRow::Append(jA, iyBack, 3, 36)
        .ColorEditor(aPosCol, 3, "BackColor", aColor)
        .AlphaEditor(aPosAlpha, 4, aColor)
        .BoolEditor(aPosFill, 5, "Fill", aFill);
}

void AddPropBackBarcode(TJson& jA, TAlphaColor aColor, TAlphaColor aBackColor, bool aFill) {
    TKZVInsRow::Append(jA, iyBackBarcode, 3, 36)
        .ColorEditor(1, 3, "Color", aColor)
        .ColorEditor(2, 4, "BackColor", aBackColor)
        .BoolEditor(3, 5, "Fill", aFill);
}

void AddPropBorder(TJson& jA, float aPwidth, TAlphaColor aColor) {
    // Cells 3 and 4 are used although the row has only two properties: cell 5 stays free for the
    // line type of AddPropLine or the gap of AddPropRank. Both look this row up, so it has to be
    // added before them.
    TKZVInsRow::Append(jA, iyBorder, 2, 36)
        .Prop(ipFloat, 1, 3)
        .Caption("PenWidth")
        .Value(aPwidth)
        .Spin(TKZVUnits::unMM, 0, 15000, 1)
        .Place()
        .ColorEditor(2, 4, "Color", aColor);
}

void AddPropLine(TJson& jA, TKZLineType aValue, int32_t aPos) {
    const int32_t pos = PosProp(jA, KZVInsKindGeneral, static_cast<int32_t>(KZVOrd(iyBorder)));
    if (pos < 0) return;
    TKZVInsRow r(jA[static_cast<size_t>(pos)], 3);
    // The third place goes to whoever comes first: a line type or gap already there is kept. N
    // going from 2 to 3 is what marks the place as taken.
    if (r.Head("N") >= 3) return;
    r.SetHead("N", 3);
    r.SetHead("H", KZVInsPx(38));
    r.Put("P", aPos).Put("Prop", KZVOrd(ipList)).Put("C", 5).Caption("LineType");
    r.List(lpLine).Value(aValue).Place();
}

void AddPropAngle(TJson& jA, TKZVAngle aValue, const QString& aText, bool addText, bool addNutriStyle,
                  TKZVNutriType aNutriStyle) {
    // If both flags are set, the nutri style wins and the text is left out, so the row has at most
    // two properties. The angle takes cell 1 beside the style list, but cell 3 when alone or
    // followed by the text.
    TKZVInsRow r = TKZVInsRow::Append(jA, iyAngle, addText || addNutriStyle ? 2 : 1, 38);
    AngleEditor(r, 1, addNutriStyle ? 1 : 3, aValue);
    if (addNutriStyle)
        r.Prop(ipList, 6, 2).Caption("LevelType").Value(aNutriStyle).List(lpNutriType).Place();
    else if (addText)
        r.Prop(ipText, 1, 15).Caption("Text").Value(aText).Place(0, 0, 14);
}

void AddPropAngleData(TJson& jA, TKZVAngle aValue, const QString& aData, bool addAngle, bool addData) {
    // With neither flag no row is added, addAngle alone gives an iyAngle row, addData alone a
    // one-property iyData row, and both a two-property iyData row. In that last case the angle has
    // code 10 rather than 1, and a lookup for iyAngle does not find this row.
    if (!addData) {
        if (addAngle) {
            TKZVInsRow r = TKZVInsRow::Append(jA, iyAngle, 1, 38);
            AngleEditor(r, 1, 3, aValue);
        }
        return;
    }
    TKZVInsRow r = TKZVInsRow::Append(jA, iyData, addAngle ? 2 : 1, 38);
    r.Prop(ipList, 1, 1).Caption("Field").Value(aData).List(lpField).Place(0, KZVInsPx(1));
    if (addAngle) AngleEditor(r, 10, 2, aValue);
}

void AddPropData(TJson& jA, const QString& aData, const QString& aFormat, TKZListProp aPropField, int32_t aPosD,
                 int32_t aPosF) {
    TKZVInsRow::Append(jA, iyData, 2, 38)
        .ListEditor(aPosD, 1, "Field", aData, aPropField)
        .TextEditor(aPosF, 2, "Format", aFormat);
}

void AddPropDataNutri(TJson& jA, const QString& aData, int32_t aPosD, int32_t aPosV, int32_t aVal) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iyData, 2, 38);
    r.ListEditor(aPosD, 1, "Field", aData, lpFieldTxt);
    r.Prop(ipList, aPosV, 2).Caption("Value").ValueInt(aVal).List(lpNutriVal).Place();
}

void AddPropRadio(TJson& jA, int64_t aMin, int64_t aMax, float aValue, int32_t aPos, int32_t aDrawS,
                  TKZVInsTypeBase aInsType, TKZVUnits aUnits) {
    const int32_t pos = PosProp(jA, KZVInsKindGeneral, static_cast<int32_t>(KZVOrd(aInsType)));
    // The radius editor, in a new row or as the third property of another one.
    auto radius = [&](TKZVInsRow r, int32_t aCell) {
        r.Put("P", aPos).Spin(aUnits, aMin, aMax, aDrawS).Put("C", aCell);
        r.Put("Prop", KZVOrd(ipFloat)).Caption("Radio").Value(aValue).Place();
    };
    if (pos < 0) {
        TKZVInsRow r = TKZVInsRow::Append(jA, aInsType, 1, 36);
        radius(TKZVInsRow(r.Row(), 1), 1);
        return;
    }
    // Only a row of two properties has its third cell free; a row of one
    // property (the radius of another item) stays as it is.
    TKZVInsRow r(jA[static_cast<size_t>(pos)], 1);
    // A row already widened to three is left alone too, so the first radius stays when a second
    // item brings another.
    if (r.Head("N") != 2) return;
    r.SetHead("N", 3);
    // The two existing properties take cells 3 and 4, which leaves 5 for the radius. A point row
    // with N 2 and its lengths in cells 1 and 2 thus ends with N 3 and cells 3, 4 and 5.
    r.Put("C", 3);
    TKZVInsRow(r.Row(), 2).Put("C", 4);
    radius(TKZVInsRow(r.Row(), 3), 5);
}

void AddPropRadios(TJson& jA, float aValue1, float aValue2, int64_t aMax1, int64_t aMax2, int32_t aPos1, int32_t aPos2,
                   int32_t aDrawS, TKZVUnits aUnits) {
    AddTwoRadiusRow(jA, iyRadio, "RadioX", "RadioY", aValue1, aValue2, aMax1, aMax2, aPos1, aPos2, aDrawS, aUnits);
}

void AddPropRadioAngle(TJson& jA, float aValue, float aMin, float aMax, float aInc, TKZVAngle aAngle) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iyRadio, 2, 36);
    AngleEditor(r, 10, 1, aAngle);
    r.Prop(ipFloat, 1, 2).Caption("Radio").Value(aValue).Format("0.00 mm", "0.00");
    r.PutSingle("I", aInc).PutSingle("M", aMin).PutSingle("X", aMax).Place();
}

void AddPropCenter(TJson& jA, float aValue1, float aValue2, int64_t aMax1, int64_t aMax2, int32_t aPos1, int32_t aPos2,
                   int32_t aDrawS, TKZVUnits aUnits) {
    AddTwoRadiusRow(jA, iyCenter, "CenterX", "CenterY", aValue1, aValue2, aMax1, aMax2, aPos1, aPos2, aDrawS, aUnits);
}

void AddPropMemo(TJson& jA, const QString& aTitle, const QString& aValue, int32_t aPos) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iyMemo, 1, 26);
    r.Prop(ipMemo, aPos, 0).Name(aTitle).Value(aValue).PlaceNoAT(-1, 4);
}

void AddPropPadding(TJson& jA, float aPadX, float aPadY) {
    constexpr auto mm = TKZVUnits::unMM;
    TKZVInsRow r = TKZVInsRow::Append(jA, iyPadding, 2, 36);
    r.Prop(ipFloat, 1, 1).Caption("PaddingX").Value(aPadX).Spin(mm, 0, 100000, 1).Place();
    r.Prop(ipFloat, 2, 2).Caption("PaddingY").Value(aPadY).Spin(mm, 0, 100000, 1).Place();
}

void AddPropAlignHV(TJson& jA, TKZVHorzAlign aHorz, TKZVVertAlign aVert, int32_t aPos) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iyAlignHorzVert, 1, 26);
    r.Prop(ipAlignHorzVert, aPos, 0).Caption("Align");
    // One editor holding both alignments.
    KZVJson::Put(r.Row(), "Value1", KZVOrd(aHorz));
    // Value2 is the second half of the same editor, not a second property: N stays 1. The
    // alignments are stored as their ordinals.
    KZVJson::Put(r.Row(), "Value2", KZVOrd(aVert));
    r.Place(-1, KZVInsPx(1), 0);
}

void AddPropSize(TJson& jA, float aSizeFrom, float aSizeTo, int32_t aPosFrom, int32_t aPosTo) {
    TKZVInsRow r = TKZVInsRow::Append(jA, iySize, 2, 36);
    r.MMEditor(aPosFrom, 1, "SizeFrom", aSizeFrom, 0.1, 0, 50);
    r.MMEditor(aPosTo, 2, "SizeTo", aSizeTo, 0.1, 0, 50);
}

}  // namespace TJSONUtils
