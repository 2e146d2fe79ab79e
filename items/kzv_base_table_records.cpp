/*
 * Carries a table to and from its binary and JSON records and lists its properties for the
 * inspector. Both readers take the inherited item part, the title, the table's own fields and the
 * columns, which are built in a local list and replace the old ones at the end. Should a column
 * throw while it is read, the old columns stay, though the fields read before are already
 * replaced.
 */
#include "core/kzv_base_json.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_itemhost.h"
#include "core/kzv_ordinal.h"
#include "core/kzv_utils_json.h"
#include "items/kzv_base_table.h"
#include "platform/binary_stream.h"
#include "platform/ordinal.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {
// Percent, fixed flag, two empty strings, and the three cells: 37 bytes
// each at least, plus 9 of the header and 11 of the footer.
constexpr qint64 kMinColumnBytes = 4 + 1 + 1 + 1 + 37 * 3 + 9 + 11;
}  // namespace

void TKZVBaseTable::WriteData(TBinaryWriter& bW) const {
    TKZV2DItem::WriteData(bW);
    fTitle->WriteData(bW);
    bW.WriteInt16(static_cast<int16_t>(fGridType));
    bW.WriteInt32(fGridWidth);
    bW.WriteUInt32(fGridColor);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteString(fDetail);
    bW.WriteBoolean(fFixedSize);
    bW.WriteBoolean(fBottomFooter);
    // The count goes ahead of the columns because ReadData needs it to know how many follow.
    bW.WriteInt32(ColumnCount());
    for (const auto& column : fColumns) column->WriteData(bW);
}

void TKZVBaseTable::ReadData(int32_t aVersion, TBinaryReader& bR, TKZVReadType aReadType) {
    TKZV2DItem::ReadData(aVersion, bR, aReadType);
    fTitle->ReadData(aVersion, bR);
    fGridType = KZVReadOrdinal(bR.ReadInt16(), TKZVGrid::gtBoth);
    fGridWidth = bR.ReadInt32();
    fGridColor = bR.ReadUInt32();
    // Values are kept inside the setters' ranges.
    fPaddingX = std::max(bR.ReadInt32(), 0);
    fPaddingY = std::max(bR.ReadInt32(), 0);
    fDetail = bR.ReadString();
    fFixedSize = bR.ReadBoolean();
    fBottomFooter = bR.ReadBoolean();
    // ReadCount gets the least size of a column, 4 + 1 + 1 + 1 + 111 + 9 + 11 = 138 bytes, so the
    // constant must not exceed what the shortest column writes.
    const int32_t count = bR.ReadCount("table columns", kMinColumnBytes);
    std::vector<std::unique_ptr<TKZVColumn>> columns;
    for (int32_t i = 0; i < count; ++i) {
        auto column = std::make_unique<TKZVColumn>(*this);
        column->ReadData(aVersion, bR);
        columns.push_back(std::move(column));
    }
    // The former columns are destroyed by this, so pointers taken from GetColumn before the read
    // no longer hold.
    fColumns = std::move(columns);
}

void TKZVBaseTable::WriteJson(TJsonWriter& aWriter) const {
    TKZV2DItem::WriteJson(aWriter);
    {
        // The braces close the title object before the table's own keys follow; without them
        // Detail would land inside Title.
        const TJsonScope title = aWriter.Obj("Title");
        fTitle->WriteJson(aWriter);
    }
    aWriter.Put("Detail", fDetail);
    aWriter.Put("GridType", static_cast<int>(fGridType));
    KZVPutAlphaColor(aWriter, "GridColor", fGridColor);
    KZVPutLength(aWriter, "GridWidth", fGridWidth, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingX", fPaddingX, TKZVUnits::unMM);
    KZVPutLength(aWriter, "PaddingY", fPaddingY, TKZVUnits::unMM);
    aWriter.Put("FixedSize", fFixedSize);
    aWriter.Put("BottomFooter", fBottomFooter);
    // This scope stays open to the end of the method, so a key of the table itself has to be
    // written above it.
    const TJsonScope columns = aWriter.Arr("Columns");
    for (const auto& column : fColumns) column->WriteJson(aWriter);
}

void TKZVBaseTable::ReadJson(int32_t aVersion, const TJson& aJson) {
    TKZV2DItem::ReadJson(aVersion, aJson);
    fTitle->ReadJson(aVersion, KZVJson::Obj(aJson, "Title"));
    fDetail = KZVJson::Str(aJson, "Detail");
    fGridType = KZVJsonOrdinal(aJson, "GridType", TKZVGrid::gtBoth);
    fGridColor = TJSONUtils::GetAlphaColor(KZVJson::Obj(aJson, "GridColor"));
    fGridWidth = KZVJsonLength(aJson, "GridWidth");
    SetBasePadding(fPaddingX, KZVJsonLength(aJson, "PaddingX"));
    SetBasePadding(fPaddingY, KZVJsonLength(aJson, "PaddingY"));
    fFixedSize = KZVJson::Bool(aJson, "FixedSize");
    fBottomFooter = KZVJson::Bool(aJson, "BottomFooter");
    std::vector<std::unique_ptr<TKZVColumn>> columns;
    // The order of the array becomes the order of the columns: the first entry is column 1 for
    // GetColumn.
    for (const TJson& entry : KZVJson::Arr(aJson, "Columns")) {
        auto column = std::make_unique<TKZVColumn>(*this);
        column->ReadJson(aVersion, entry);
        columns.push_back(std::move(column));
    }
    fColumns = std::move(columns);
}

void TKZVBaseTable::JsonInspector(const TKZVInpectorBaseTypes& aPropsBase, const TKZVInpectorTypes& aProps, TJson& jA) {
    using enum TKZVInsTypeBase;
    TKZV2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyWidthHeight)) {
        const TKZVMeasure& measure = fOwner.Measure();
        TJSONUtils::AddPropWidthHeight(jA, Width(), Height(), DrawScale(), 0, 0,
                                       measure.GetSize(TKZVMeasureType::mtLabelWidth, true),
                                       measure.GetSize(TKZVMeasureType::mtLabelHeight, true), Unit());
    }
    if (aPropsBase.Contains(iyPadding)) TJSONUtils::AddPropPadding(jA, PaddingX(), PaddingY());
    // If jA already holds an entry for the table, neither the table nor its title is added again.
    if (aProps.Contains(TKZVInsType::iyTable) &&
        TJSONUtils::NotPropExists(jA, 2, static_cast<int32_t>(TKZVInsType::iyTable))) {
        // GridWidth() gives millimetres, so a stored 100 is passed as 0.1.
        TJSONUtils::AddPropTable(jA, fDetail, fGridType, fFixedSize, GridWidth(), fGridColor);
        const TKZVBaseTitle& t = *fTitle;
        TJSONUtils::AddPropTableTitle(jA, t.Text(), t.FontName(), t.Visible(), t.FillBackground(), t.Bold(), t.Italic(),
                                      t.Underline(), t.FontColor(), t.BackColor(), t.HeightMM(), t.FontHeight());
    }
    // The alignment offered here is the title's, the same one that GetHorzAlign and GetVertAlign
    // of the table return.
    if (aPropsBase.Contains(iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fTitle->HorzAlign(), fTitle->VertAlign(), 1);
}
