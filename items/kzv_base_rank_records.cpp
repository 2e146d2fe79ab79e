/*
 * Saves and loads a rating, places its symbols and draws them as SVG. KZVRankCells turns the box,
 * gap, count and direction into a first cell and a step, and WriteSVG walks those cells, asking
 * RankSymbol for the shape of each. Loading sends the maximum and the position through their
 * setters, in that order, so that a record cannot bring in values outside their ranges.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "core/kzv_utils_svg.h"
#include "items/kzv_base_rank.h"
#include "items/kzv_item_svg.h"
#include "platform/binary_stream.h"

#include <nlohmann/json.hpp>

void TKZVBaseRank::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    // These widths and this order are the binary format, so any change here needs the same change
    // in ReadData.
    bW.WriteInt16(static_cast<int16_t>(fRankType));
    bW.WriteInt16(static_cast<int16_t>(fRankPos));
    bW.WriteInt32(fGap);
    bW.WriteUInt16(fPosition);
    bW.WriteUInt16(fMaximum);
    bW.WriteUInt32(fEmptyColor);
    bW.WriteBoolean(fDrawEmpty);
    WriteField(bW);
}

void TKZVBaseRank::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fRankType = KZVReadOrdinal(bR.ReadInt16(), TKZVRankType::rtRhombus);
    fRankPos = KZVReadOrdinal(bR.ReadInt16(), TKZVRankPos::rpVertRight);
    fGap = bR.ReadInt32();
    // The position is stored first but held back until the maximum is known, because SetPosition
    // cuts it to the current maximum. With 8 of 10 in the record and the default maximum of 5,
    // applying it at once would leave 5.
    const uint16_t position = bR.ReadUInt16();
    // The symbol count and the position are kept inside the setters' ranges.
    SetMaximum(bR.ReadUInt16());
    SetPosition(position);
    fEmptyColor = bR.ReadUInt32();
    fDrawEmpty = bR.ReadBoolean();
    ReadField(bR);
}

void TKZVBaseRank::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    aWriter.Put("RankType", static_cast<int>(fRankType));
    aWriter.Put("RankPos", static_cast<int>(fRankPos));
    // The JSON gap is written in millimetres, while the binary record keeps the raw base value.
    KZVPutLength(aWriter, "Gap", fGap, TKZVUnits::unMM);
    aWriter.Put("Position", static_cast<int>(fPosition));
    aWriter.Put("Maximum", static_cast<int>(fMaximum));
    KZVPutAlphaColor(aWriter, "EmptyColor", fEmptyColor);
    aWriter.Put("DrawEmpty", fDrawEmpty);
    WriteFieldJson(aWriter);
}

void TKZVBaseRank::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fRankType = KZVJsonOrdinal(aJson, "RankType", TKZVRankType::rtRhombus);
    fRankPos = KZVJsonOrdinal(aJson, "RankPos", TKZVRankPos::rpVertRight);
    fGap = KZVJsonLength(aJson, "Gap");
    // The maximum is applied before the position here too, although WriteJson puts them the other
    // way round.
    SetMaximum(KZVJson::IntSaturated<uint16_t>(aJson, "Maximum"));
    SetPosition(KZVJson::IntSaturated<uint16_t>(aJson, "Position"));
    fEmptyColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "EmptyColor"));
    fDrawEmpty = KZVJson::Bool(aJson, "DrawEmpty");
    ReadFieldJson(aJson);
}

TKZVRankCells KZVRankCells(TKZVRankPos aPos, int aCount, float aGap, float aLeft, float aTop, float aWidth,
                           float aHeight) {
    using enum TKZVRankPos;
    const float n = static_cast<float>(aCount), g = aGap;
    const bool horz = aPos == rpHorzLeft || aPos == rpHorzRight;
    // Along the row and across it.
    const float along = horz ? aWidth : aHeight, across = horz ? aHeight : aWidth;
    // The largest side that fits n symbols with a gap before, between and after them. A row of 5
    // in a 60 by 20 box with gap 1 gives (60 - 6) / 5 = 10.8.
    float side = (along - (n + 1) * g) / n;
    float start, side0;
    // The box is too shallow for that side, so its depth less two gaps decides and the row is
    // centred lengthwise. In a 100 by 10 box with 5 symbols and gap 1, the side drops from 18.8 to
    // 8 and start is (100 - 4 - 40) / 2 = 28.
    if (side >= across - 2 * g) {
        side = across - 2 * g;
        start = (along - (n - 1) * g - n * side) / 2;
        side0 = g;
    } else {
        // The length decides, so the row starts one gap in and is centred across. In the 60 by 20
        // box side0 is (20 - 10.8) / 2 = 4.6.
        start = g;
        side0 = (across - side) / 2;
    }
    TKZVRankCells cells{horz ? aLeft + start : aLeft + side0, horz ? aTop + side0 : aTop + start, side, 0, 0};
    // last is the distance from the first cell to the far one. The directions that fill from the
    // right or the bottom start there and step backwards: with side 10.8 and gap 1 a row from the
    // right starts 47.2 further along and steps by -11.8.
    const float step = side + g, last = step * (n - 1);
    switch (aPos) {
        case rpHorzLeft: cells.StepX = step; break;
        case rpHorzRight: cells.Left += last, cells.StepX = -step; break;
        case rpVertLeft: cells.Top += last, cells.StepY = -step; break;
        case rpVertRight: cells.StepY = step; break;
    }
    return cells;
}

namespace {

// The returned element is left open inside its last attribute, so the caller must add the closing
// quote, the paint and the end of the tag.
QString RankSymbol(const TKZVSvgNum& num, TKZVRankType aType, float L, float T, float s) {
    const auto pt = [&](float x, float y) { return num(x) + u',' + num(y); };
    switch (aType) {
        case TKZVRankType::rtSquare:
            return QStringLiteral("<rect x=\"") + num(L) + QStringLiteral("\" y=\"") + num(T) +
                   QStringLiteral("\" width=\"") + num(s) + QStringLiteral("\" height=\"") + num(s);
        case TKZVRankType::rtCircle:
            return QStringLiteral("<circle cx=\"") + num(L + s / 2) + QStringLiteral("\" cy=\"") + num(T + s / 2) +
                   QStringLiteral("\" r=\"") + num(s / 2);
        case TKZVRankType::rtStar: {
            QStringList points;
            // The corners are percentages of the cell: with L = 10, T = 0 and s = 20 the corner
            // {50, 10} lands at (20, 2).
            for (const auto& p : kKZVRankStar)
                points.append(pt(L + s * static_cast<float>(p[0]) / 100, T + s * static_cast<float>(p[1]) / 100));
            return QStringLiteral("<polygon points=\"") + points.join(u' ');
        }
        case TKZVRankType::rtRhombus:
            return QStringLiteral("<polygon points=\"") + pt(L + s / 2, T) + u' ' + pt(L + s, T + s / 2) + u' ' +
                   pt(L + s / 2, T + s) + u' ' + pt(L, T + s / 2);
    }
    return {};
}

}  // namespace

// Every number in millimetres of the drawing.
void TKZVBaseRank::WriteSVG(QStringList& svg, QStringList& /*defs*/, TKZVExportSVG ExportType, float Factor,
                            bool /*attrID*/) {
    const TKZVSvgNum num{ExportType, Factor};
    // The cells are laid out for fMaximum symbols, so neither the position nor hidden empty
    // symbols change their size or place.
    const TKZVRankCells cells = KZVRankCells(fRankPos, fMaximum, BaseToMM(fGap), BaseToMM(fBoundsRect.Left),
                                             BaseToMM(fBoundsRect.Top), WidthMM(), HeightMM());
    // The outline is the same for every symbol, so its texts are built once before the loop.
    QString stroke, pen;
    KZVSvgStroke(fColor, stroke);
    KZVSvgLength(TKZVUnits::unMM, TKZVExportSVG::svCurUnitNoMed, pen, PenWidth(), Factor);
    float x = cells.Left, y = cells.Top;
    // x and y advance in the loop header, so a skipped symbol still moves on to the next cell.
    for (int i = 1; i <= fMaximum; ++i, x += cells.StepX, y += cells.StepY) {
        if (i > fPosition && !fDrawEmpty) continue;
        // With 3 of 5, symbols 1 to 3 take the back colour and 4 and 5 the empty one. A bound
        // count above the maximum fills them all.
        const TAlphaColor fill = i <= fPosition ? fBackColor : fEmptyColor;
        svg.append(RankSymbol(num, fRankType, x, y, cells.Side) + QStringLiteral("\" ") + KZVSvgFillText(fill) + u' ' +
                   stroke + QStringLiteral(" stroke-width=\"") + pen + QStringLiteral("\"/>"));
    }
}
