/*
 * Saves and loads the text box in binary and JSON form, writes it as SVG and lists its properties
 * for the inspector. Each of these but the SVG starts with the base class and then adds the
 * paragraph's own part. The stored line layout indexes into the text, so text and lines travel
 * together in both formats. WriteSVG draws from that layout, the ascent and the em ratio without
 * wrapping anything itself.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_msg.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_para.h"
#include "items/kzv_item_font.h"
#include "items/kzv_item_lines.h"
#include "items/kzv_item_svg.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

void TKZVBasePara::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // The binary record carries no names, so ReadData must take the same fields in the same order
    // and width. A field added in the middle of one method only would shift everything after it.
    bW.WriteInt32(fFont.Height);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteSingle(fInterline);
    // The flag has to match the one given to ReadRun, as both sides must agree on what the run
    // holds.
    fFont.WriteRun(bW, false);
    bW.WriteString(fText);
    bW.WriteString(fField);
    bW.WriteString(fFormat);
    bW.WriteBoolean(fIncHeight);
    bW.WriteBoolean(fDecHeight);
    // Enumerators are stored by number: reordering them would change the meaning of records
    // already written.
    bW.WriteInt16(static_cast<int16_t>(fFillType));
    bW.WriteInt16(static_cast<int16_t>(fHorzAlign));
    bW.WriteInt16(static_cast<int16_t>(fVertAlign));
    // A line yields its characters through Chars(fText), so this layout is of use only with the
    // text written above.
    KZVWriteTxtLines(bW, aTxtPoints);
}

void TKZVBasePara::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    // Values are kept inside the setters' ranges.
    fFont.Height = KZVFontHeightIn(bR.ReadInt32());
    // The radius is taken as it is, since its setter sets no limits either. These are plain
    // assignments, which make no undo steps.
    fRadio = bR.ReadInt32();
    fPaddingX = std::max(bR.ReadInt32(), 0);
    fPaddingY = std::max(bR.ReadInt32(), 0);
    fInterline = bR.ReadSingleIn(KZVMinInterline, KZVMaxParaInterline);
    fFont.ReadRun(bR, false);
    fText = bR.ReadString();
    fField = bR.ReadString();
    fFormat = bR.ReadString();
    fIncHeight = bR.ReadBoolean();
    fDecHeight = bR.ReadBoolean();
    fFillType = KZVReadOrdinal(bR.ReadInt16(), TKZVFillType::ftImg64);
    fHorzAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fVertAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVVertAlign::vaBottom);
    aTxtPoints = KZVReadTxtLines(bR, "paragraph lines");
}

void TKZVBasePara::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("HorzAlign", static_cast<int>(fHorzAlign));
    aWriter.Put("VertAlign", static_cast<int>(fVertAlign));
    fFont.WriteJson(aWriter);
    // The radius goes out in the item's own unit, the paddings in millimetres whatever that unit
    // is. ReadJson likewise passes Unit() for the radius alone; a unit changed on one side would
    // scale the length.
    KZVPutLength(aWriter, "Radio", fRadio, Unit());
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    KZVPutAlphaColor(aWriter, "BackColor", fBackColor);
    aWriter.Put("Text", fText);
    WriteBindingJson(aWriter);
    KZVPutFactor(aWriter, "Interline", fInterline, 2);
    aWriter.Put("IncreaseHeight", fIncHeight);
    aWriter.Put("DecreaseHeight", fDecHeight);
    KZVWriteTxtLinesJson(aWriter, aTxtPoints);
}

void TKZVBasePara::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fHorzAlign = KZVJsonOrdinal(aJson, "HorzAlign", TKZVHorzAlign::haJustify);
    fVertAlign = KZVJsonOrdinal(aJson, "VertAlign", TKZVVertAlign::vaBottom);
    fRadio = KZVJsonLength(aJson, "Radio", Unit());
    // Padding, font height and line spacing go through their setters, which hold values from the
    // document in range.
    SetBasePadding(fPaddingX, KZVJsonLength(aJson, "PaddingX"));
    SetBasePadding(fPaddingY, KZVJsonLength(aJson, "PaddingY"));
    SetBaseFontHeight(fFont.ReadJson(aJson, fFont.Color));
    fLineSize = KZVJson::IntSaturated<int32_t>(aJson, "LineSize");
    SetInterline(KZVJson::Single(aJson, "Interline"));
    fIncHeight = KZVJson::Bool(aJson, "IncreaseHeight");
    fDecHeight = KZVJson::Bool(aJson, "DecreaseHeight");
    fText = KZVJson::Str(aJson, "Text");
    ReadBindingJson(aJson);
    aTxtPoints = KZVReadTxtLinesJson(aJson);
}

namespace {

// Words are replaced one after another in a string that already holds inserted markup. A word
// added here must not occur in that markup: "font" or "bold" would be replaced inside the tags of
// an earlier word and break them.
constexpr const char* kListingWords[] = {"type",     "class", "private",  "public", "constructor", "procedure",
                                         "begin",    "end",   "function", "const",  "then",        "string",
                                         "property", "for",   "to",       "do"};

// A line of source code: comments in green, key words in bold.
QString HighlightListing(const QString& aLine, TAlphaColor& aColor) {
    // Indentation is skipped, so a line counts as a comment only if its first visible characters
    // are two slashes; "x := 1; // note" keeps its colour. On a blank line the index reaches the
    // end and the view is empty.
    qsizetype i = 0;
    while (i < aLine.size() && aLine[i] <= u' ') ++i;
    if (QStringView(aLine).mid(i).startsWith(u"//")) aColor = 0xFF008000;
    QString result = aLine;
    for (const char* word : kListingWords) {
        const QString w = QLatin1String(word);
        result.replace(w, QStringLiteral("<tspan font-weight=\"bold\">") + w + QStringLiteral("</tspan>"));
    }
    return result;
}

}  // namespace

void TKZVBasePara::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    const float x1 = PointMMX(1), y1 = PointMMY(1), x2 = PointMMX(2), y2 = PointMMY(2);
    // The frame does not depend on the text: an empty box with a pen or a fill is still drawn
    // before the return below.
    if (fPenWidth > 0 || fFill)
        svg.append(KZVSvgFrame(num, BaseToMM(fBoundsRect.Left), BaseToMM(fBoundsRect.Top),
                               BaseToMM(fBoundsRect.GetWidth()), BaseToMM(fBoundsRect.GetHeight()), BaseToMM(fRadio),
                               PenWidth(), fColor, fFill, fBackColor));
    if (fText.isEmpty()) return;

    const float px = BaseToMM(fPaddingX), py = BaseToMM(fPaddingY);
    float x = x1 + px, y = y1 + py;
    // Picks the corner where the turned text begins, moved inwards by the padding. For a box from
    // (10,10) to (60,40) with padding 2 the start is (12,12) at ag0, (12,38) at ag90, (58,38) at
    // ag180 and (58,12) at ag270.
    switch (fAngle) {
        case TKZVAngle::ag0: break;
        case TKZVAngle::ag90: y = y2 - py; break;
        case TKZVAngle::ag180:
            x = x2 - px;
            y = y2 - py;
            break;
        case TKZVAngle::ag270: x = x2 - px; break;
    }
    // SVG places text by its baseline while the layout gives the top of a line, so the ascent is
    // added to each line. Stored 2500 is 2.5 mm.
    const float ascent = static_cast<float>(fAscent) / 1000.0f;
    // The ID alone turns on the listing mode, and the test heeds case: "pascal1" does, "Pascal1"
    // does not.
    const bool listing = fID.contains(QLatin1String("pascal"));
    const QString family = SvgFontFamily();
    // The em ratio turns the font height into the SVG font size: a height of 5 with a ratio of 0.8
    // gives 4.
    QString size = num(FontHeight() * static_cast<float>(fRatio));
    bool first = true;
    for (const TKZVTxtInf& line : aTxtPoints) {
        const float bx = BaseToMM(line.bX), by = BaseToMM(line.bY);
        float lx = x + bx, ly = y + by + ascent;
        // Turns the line's offset along with the text. With the box above, offset (1,5) and ascent
        // 3, the baseline starts at (13,20) for ag0, (20,37) for ag90, (57,30) for ag180 and
        // (50,13) for ag270.
        switch (fAngle) {
            case TKZVAngle::ag0: break;
            case TKZVAngle::ag90:
                lx = x + by + ascent;
                ly = y - bx;
                break;
            case TKZVAngle::ag180:
                lx = x - bx;
                ly = y - by - ascent;
                break;
            case TKZVAngle::ag270:
                lx = x - by - ascent;
                ly = y + bx;
                break;
        }
        QString raw = line.Chars(fText);
        // A line break may belong to the line's characters; under xml:space="preserve" it would be
        // drawn as a space.
        raw.remove(u'\r');
        raw.remove(u'\n');
        QString text;
        KZVSvgEscape(raw, text);
        TAlphaColor color = fFont.Color;
        // Comes after the escaping, because it adds tags: escaped later, they would show up as
        // text. The colour is a copy for this line, so a green comment does not tint the next one.
        if (listing) text = HighlightListing(text, color);
        // The turn is about the line's own baseline start, which already lies in its final place.
        const QString rotate = KZVSvgRotate(num, fAngle, lx, ly);
        const QString transform = rotate.isEmpty() ? QString() : QStringLiteral(" transform=\"%1\"").arg(rotate);
        // The ID names the item once, on its first line.
        svg.append(QStringLiteral("<text") + (first ? SvgID(attrID) : QString()) + QStringLiteral(" x=\"") + num(lx) +
                   QStringLiteral("\" y=\"") + num(ly) + QStringLiteral("\" font-family=\"") + family +
                   QStringLiteral("\" font-size=\"") + size + QStringLiteral("\" ") + KZVSvgFillText(color) +
                   transform + QStringLiteral(" xml:space=\"preserve\">") + text + QStringLiteral("</text>"));
        first = false;
    }
}

void TKZVBasePara::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    // The base class has already added its groups to jA, so a group is added here only if it was
    // asked for and is not there yet.
    const auto missing = [&](TKZVInsTypeBase aGroup) {
        return aPropsBase.Contains(aGroup) && TJSONUtils::NotPropExists(jA, 1, static_cast<int32_t>(aGroup));
    };
    // The radius row is tested only against the request: a border group already in jA does not
    // keep it out.
    if (aPropsBase.Contains(iyBorder))
        TJSONUtils::AddPropRadio(jA, 0, std::max(LabelWidth(), LabelHeight()) / 2, Radio(), 3, DrawScale(), iyBorder,
                                 Unit());
    if (missing(iyBack)) TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (missing(iyWidthHeight))
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0, LabelWidth(), LabelHeight(), Unit());
    if (missing(iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    if (missing(iyFont))
        TJSONUtils::AddPropFont(jA, fFont.Name, FontHeight(), static_cast<float>(KZVRound2(fInterline)), fFont.Color,
                                fFont.Bold, fFont.Italic, fFont.Underline, 1, 1, 3, 2, 4, 5, 6);
    if (missing(iyAngle)) TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, false, TKZVNutriType::ntStyle1);
    if (missing(iyData)) TJSONUtils::AddPropData(jA, fField, fFormat, TKZListProp::lpField, 1, 2);
    if (missing(iyAlignHorzVert)) TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
    if (missing(iyMemo)) TJSONUtils::AddPropMemo(jA, TKZVMsg::GetPropValue(QStringLiteral("Text")), fText, 1);
}
