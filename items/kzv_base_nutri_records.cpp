/*
 * Saves and restores a scale of five graded cells, A to E with one chosen, and draws it as SVG.
 * Each of the four record methods lets TKZV2DItem handle its part first and then its own fields;
 * the binary pair relies on identical order and widths, the JSON pair on identical keys and units.
 * The drawing appends the frame, then the optional title, then the cells, cutting one rectangle
 * down as it goes, so these stages cannot be reordered.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_layout.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_nutri.h"
#include "items/kzv_item_svg.h"
#include "platform/binary_stream.h"

#include <QRectF>
#include <nlohmann/json.hpp>

namespace {

// Indexed by grade, 0 for A to 4 for E, in step with fGradeColors. WriteJson and ReadJson both use
// it, so a changed key would no longer find the colours in JSON already saved.
constexpr const char* kNutriColorKeys[] = {"A-Color", "B-Color", "C-Color", "D-Color", "E-Color"};

}  // namespace

// The record carries no field names, so ReadData must take the same fields in the same order and
// widths; a value added on one side only would shift what comes after it.
void TKZVBaseNutri::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fNutriType));
    // Only the low eight bits of the letter are kept, which is enough for A to E: C goes out as 67
    // and comes back as QChar(67).
    bW.WriteByte(static_cast<uint8_t>(fValue.unicode()));
    bW.WriteInt32(fMargin);
    bW.WriteInt32(fGap);
    bW.WriteInt32(fGapValue);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fInnerRadio);
    // The number of colours is not stored, so resizing fGradeColors would move the later fields of
    // the record.
    for (TAlphaColor color : fGradeColors) bW.WriteUInt32(color);
    bW.WriteUInt32(fTitleColor);
    bW.WriteUInt32(fCharColor);
    bW.WriteUInt32(fValueColor);
    WriteField(bW);
    bW.WriteString(fTitle);
    bW.WriteBoolean(fShowTitle);
    bW.WriteInt16(static_cast<int16_t>(fTitleAlign));
    bW.WriteBoolean(fBlackWhite);
}

void TKZVBaseNutri::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fNutriType = KZVReadOrdinal(bR.ReadInt16(), TKZVNutriType::ntStyle2);
    fValue = KZVNutriGrade(QChar(bR.ReadByte()));
    fMargin = bR.ReadInt32();
    fGap = bR.ReadInt32();
    fGapValue = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fInnerRadio = bR.ReadInt32();
    for (TAlphaColor& color : fGradeColors) color = bR.ReadUInt32();
    fTitleColor = bR.ReadUInt32();
    fCharColor = bR.ReadUInt32();
    fValueColor = bR.ReadUInt32();
    ReadField(bR);
    fTitle = bR.ReadString();
    fShowTitle = bR.ReadBoolean();
    fTitleAlign = KZVReadOrdinal(bR.ReadInt16(), TKZVHorzAlign::haJustify);
    fBlackWhite = bR.ReadBoolean();
}

void TKZVBaseNutri::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("NutriType", static_cast<int>(fNutriType));
    aWriter.Put("Value", QString(fValue));
    for (int k = 0; k < 5; ++k) KZVPutAlphaColor(aWriter, kNutriColorKeys[k], fGradeColors[k]);
    KZVPutAlphaColor(aWriter, "TitleColor", fTitleColor);
    KZVPutAlphaColor(aWriter, "CharColor", fCharColor);
    KZVPutAlphaColor(aWriter, "ValueColor", fValueColor);
    // The two radii are written in the item's Unit(), the gaps and the margin in millimetres.
    // ReadJson passes Unit() for the radii only, so a unit changed here must change there.
    KZVPutLength(aWriter, "Radio", fRadio, Unit());
    KZVPutLength(aWriter, "CharRadio", fInnerRadio, Unit());
    KZVPutLength(aWriter, "Gap", fGap, TKZVUnits::unMM);
    KZVPutLength(aWriter, "GapValue", fGapValue, TKZVUnits::unMM);
    KZVPutLength(aWriter, "Margin", fMargin, TKZVUnits::unMM);
    aWriter.Put("ShowTitle", fShowTitle);
    aWriter.Put("Title", fTitle);
    aWriter.Put("TitleAlign", static_cast<int>(fTitleAlign));
    aWriter.Put("BlackWhite", fBlackWhite);
    WriteFieldJson(aWriter);
}

void TKZVBaseNutri::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fNutriType = KZVJsonOrdinal(aJson, "NutriType", TKZVNutriType::ntStyle2);
    const QString value = KZVJson::Str(aJson, "Value");
    // front() must not be called on an empty string, so a blank value becomes the null QChar and
    // KZVNutriGrade decides which grade that is.
    fValue = KZVNutriGrade(value.isEmpty() ? QChar() : value.front());
    for (int k = 0; k < 5; ++k) fGradeColors[k] = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, kNutriColorKeys[k]));
    fTitleColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "TitleColor"));
    fCharColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "CharColor"));
    fValueColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "ValueColor"));
    // Kept as stored in both forms: the setter's limit follows the size, which may have changed since.
    fRadio = KZVJsonLength(aJson, "Radio", Unit());
    fInnerRadio = KZVJsonLength(aJson, "CharRadio", Unit());
    fGap = KZVJsonLength(aJson, "Gap");
    fGapValue = KZVJsonLength(aJson, "GapValue");
    fMargin = KZVJsonLength(aJson, "Margin");
    fShowTitle = KZVJson::Bool(aJson, "ShowTitle");
    fTitle = KZVJson::Str(aJson, "Title");
    fTitleAlign = KZVJsonOrdinal(aJson, "TitleAlign", TKZVHorzAlign::haJustify);
    fBlackWhite = KZVJson::Bool(aJson, "BlackWhite");
    ReadFieldJson(aJson);
}

namespace {

constexpr TAlphaColor kNutriBlack = 0xFF000000;
constexpr TAlphaColor kNutriWhite = 0xFFFFFFFF;

QString NutriRadius(float aRadius, float aFactor) {
    // A radius of 0 gives no attribute at all. Otherwise the text brings its own spaces, since
    // callers join it straight to the neighbouring attributes.
    if (aRadius == 0) return {};
    QString radius;
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, radius, aRadius, aFactor);
    return QStringLiteral(" rx=\"") + radius + QStringLiteral("\" ");
}

QString NutriRotation(const TKZVSvgNum& num, TKZVAngle aAngle, float aX, float aY) {
    if (aAngle == TKZVAngle::ag0) return {};
    return QStringLiteral(" transform=\"") + KZVSvgRotate(num, aAngle, aX, aY) + QStringLiteral(" \"");
}

// The angle the title is written at: ntStyle2 turns one quarter further.
TKZVAngle NutriTitleAngle(TKZVNutriType aType, TKZVAngle aAngle) {
    // The remainder wraps the extra quarter: ordinal 3 in ntStyle2 gives 4 % 4 = 0, while ordinal
    // 1 gives 2.
    const int turns = static_cast<int>(aAngle) + (aType == TKZVNutriType::ntStyle2 ? 1 : 0);
    return static_cast<TKZVAngle>(turns % 4);
}

}  // namespace

// Every length in millimetres of the drawing.
void TKZVBaseNutri::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                             bool attrID) {
    const TKZVSvgNum num{ExportType, Factor};
    QString pen;
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, pen, PenWidth(), Factor);
    const auto stroke = [](TAlphaColor aColor) {
        QString text;
        KZVSvgStroke(aColor, text);
        return text;
    };
    const float left = BaseToMM(fBoundsRect.Left), top = BaseToMM(fBoundsRect.Top);
    const float width = WidthMM(), height = HeightMM();
    const float margin = BaseToMM(fMargin), gap = BaseToMM(fGap), gapValue = BaseToMM(fGapValue);

    const QString fill =
        !fFill ? QStringLiteral(" fill=\"none\" ") : KZVSvgFillText(fBlackWhite ? kNutriWhite : fBackColor) + u' ';
    svg.append(QStringLiteral("<rect") + SvgID(attrID) + QStringLiteral(" x=\"") + num(left) +
               QStringLiteral("\" y=\"") + num(top) + QStringLiteral("\" width=\"") + num(width) +
               QStringLiteral("\" height=\"") + num(height) + QStringLiteral("\" ") +
               NutriRadius(BaseToMM(fRadio), Factor) + fill + stroke(fBlackWhite ? kNutriBlack : fColor) +
               QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));

    QRectF r(left + margin, top + margin, width - 2 * margin, height - 2 * margin);
    const QString arial = KZVSvgFontFamily(QStringLiteral("Arial"), false, false, false);
    if (fShowTitle) {
        const TKZVAngle turned = NutriTitleAngle(fNutriType, fAngle);
        const bool upright = turned == TKZVAngle::ag0 || turned == TKZVAngle::ag180;
        // One third of the area across the writing direction, less gapValue: 30 mm high with a
        // gapValue of 1 gives 30 / 3 - 1 = 9. A title written up or down the page takes the width
        // instead.
        const float size = static_cast<float>(upright ? r.height() : r.width()) / 3 - gapValue;
        float x = 0, y = 0;
        KZVShiftByAngleF(x, y, fAngle, fNutriType, static_cast<float>(r.height()), static_cast<float>(r.width()),
                         static_cast<float>(r.top()), static_cast<float>(r.left()));
        // Indexed by fTitleAlign, so its ordinal must stay within 0 to 3; a new alignment needs an
        // entry here.
        static constexpr const char* kAnchor[] = {"start", "middle", "end", "middle"};
        QString title;
        KZVSvgEscape(fTitle, title);
        svg.append(QStringLiteral("<text x=\"") + num(x) + QStringLiteral("\" y=\"") + num(y) +
                   QStringLiteral("\" font-family=\"") + arial + QStringLiteral("\" font-size=\"") + num(size) +
                   QStringLiteral("\" ") + KZVSvgFillText(fBlackWhite ? kNutriBlack : fTitleColor) +
                   QStringLiteral(" xml:space=\"preserve\" ") + QStringLiteral(" text-anchor=\"") +
                   QLatin1String(kAnchor[static_cast<int>(fTitleAlign)]) +
                   QStringLiteral("\" alignment-baseline=\"hanging\"") + NutriRotation(num, turned, x, y) + u'>' +
                   title + QStringLiteral("</text>"));
        // Must follow the title, whose size and position come from the full area, and runs only
        // when a title is shown.
        KZVNutriHighlight(r, fAngle, fNutriType);
    }
    // Keeps a rim of gapValue free on all four sides, which the chosen cell takes up again when it
    // is enlarged at the end.
    r.adjust(gapValue, gapValue, -gapValue, -gapValue);
    float side = KZVNutriCellSize(r, fAngle, fNutriType, gap) / 5;
    QRectF cell;
    KZVNutriCells(r, cell, side, fNutriType, fAngle);

    // A gives 0 and E gives 4. The number indexes fGradeColors inside writeCell, so fValue must be
    // one of A to E; both readers pass the letter through KZVNutriGrade before storing it.
    const int chosen = fValue.unicode() - u'A';
    const auto writeCell = [&](int aGrade, const QRectF& aCell) {
        const bool isChosen = aGrade == chosen;
        TAlphaColor back = fGradeColors[aGrade], letter = isChosen ? fValueColor : fCharColor;
        if (fBlackWhite) back = isChosen ? kNutriBlack : kNutriWhite, letter = isChosen ? kNutriWhite : kNutriBlack;
        // White cells would not stand out from a white ground, so in black and white the cells
        // other than the chosen one get a black border.
        const QString border = fBlackWhite && !isChosen
                                   ? u' ' + stroke(kNutriBlack) + QStringLiteral(" stroke-width=\"") + pen + u'"'
                                   : QStringLiteral(" stroke-width=\"0\"");
        const auto cx = static_cast<float>(aCell.center().x()), cy = static_cast<float>(aCell.center().y());
        svg.append(QStringLiteral("<rect x=\"") + num(static_cast<float>(aCell.left())) + QStringLiteral("\" y=\"") +
                   num(static_cast<float>(aCell.top())) + QStringLiteral("\" width=\"") +
                   num(static_cast<float>(aCell.width())) + QStringLiteral("\" height=\"") +
                   num(static_cast<float>(aCell.height())) + QStringLiteral("\" ") +
                   NutriRadius(BaseToMM(fInnerRadio), Factor) + KZVSvgFillText(back) + border + QStringLiteral("/>"));
        // The letter follows the height of its cell: with gapValue 1, a cell 10 high gets size 8,
        // while the chosen one, enlarged to 12, gets 10.
        svg.append(QStringLiteral("<text x=\"") + num(cx) + QStringLiteral("\" y=\"") + num(cy) +
                   QStringLiteral("\" font-family=\"") + arial + QStringLiteral("\" font-size=\"") +
                   num(static_cast<float>(aCell.height()) - 2 * gapValue) + QStringLiteral("\" ") +
                   KZVSvgFillText(letter) + QStringLiteral(" xml:space=\"preserve\" ") +
                   QStringLiteral(" text-anchor=\"middle\" alignment-baseline=\"central\"") +
                   NutriRotation(num, fAngle, cx, cy) + u'>' + QChar(u'A' + aGrade) + QStringLiteral("</text>"));
    };
    // Walks the cell from A towards E and skips the chosen grade. The shift comes after the
    // drawing, so four shifts leave the cell on E, which is why E is handled after the loop.
    for (int grade = 0; grade < 4; ++grade) {
        if (grade != chosen) writeCell(grade, cell);
        KZVNutriShift(cell, fAngle, fNutriType, false, side + gap);
    }
    if (chosen != 4) writeCell(4, cell);
    // Steps back from E to the chosen grade: for C, grade runs through 4 and 3, which makes two
    // shifts.
    for (int grade = 4; grade > chosen; --grade) KZVNutriShift(cell, fAngle, fNutriType, true, side + gap);
    // Drawn last because it is enlarged: where gap is smaller than gapValue it reaches over its
    // neighbours, which would otherwise cover its rim.
    writeCell(chosen, cell.adjusted(-gapValue, -gapValue, gapValue, gapValue));
}
