/*
 * Hands out the standard paper table one row at a time and looks rows up by code or name; both
 * look-ups walk from row 0 until ZVPaperTableRow returns nothing, so the table's end is decided
 * there alone.
 */
#include "legacy/zvbaselab_paper.h"

#include "core/kzv_paper.h"

QString ZVPaperNameByCode(int16_t aCode) {
    for (int32_t i = 0; const std::optional<TZVPaperRow> row = ZVPaperTableRow(i); ++i)
        if (row->Code == aCode) return row->Name;
    return {};
}

std::optional<TZVPaperRow> ZVPaperTableRow(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= int32_t(KZVPapers.size())) return std::nullopt;
    const TKZVPaper& paper = KZVPapers[size_t(aIndex)];
    // The Latin-1 conversion is given the length, so the name needs no terminating null.
    const QString name = paper.Code == KZVUserPaperCode
                             ? QStringLiteral("Usuario")
                             : QString::fromLatin1(paper.Name.data(), qsizetype(paper.Name.size()));
    return TZVPaperRow{paper.Width, paper.Height, name, int16_t(paper.Code)};
}

int32_t ZVPaperTableIndex(const QString& aName) {
    for (int32_t i = 0; const std::optional<TZVPaperRow> row = ZVPaperTableRow(i); ++i)
        if (row->Name.compare(aName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int32_t ZVUserPaperIndex() { return KZVUserPaperIndex(); }
