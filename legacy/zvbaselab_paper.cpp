#include "legacy/zvbaselab_paper.h"

#include "core/kzv_paper.h"

QString ZVPaperNameByCode(int16_t aCode) {
    if (aCode == KZVUserPaperCode) return QStringLiteral("Usuario");
    for (const TKZVPaper& paper : KZVPapers)
        if (paper.Code == aCode) return QString::fromLatin1(paper.Name.data(), qsizetype(paper.Name.size()));
    return {};
}
