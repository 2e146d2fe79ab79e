#include "core/kzv_paper.h"

uint16_t KZVFindPaperSize(const QString& name, float& width, float& height) {
    for (const TKZVPaper& paper : KZVPapers) {
        const QString rowName = QString::fromLatin1(paper.Name.data(), static_cast<qsizetype>(paper.Name.size()));
        if (rowName.compare(name, Qt::CaseInsensitive) == 0) {
            width = paper.Width;
            height = paper.Height;
            return paper.Code;
        }
    }
    return KZVNoPaperCode;
}

int32_t KZVUserPaperIndex() {
    for (size_t i = 0; i < KZVPapers.size(); ++i)
        if (KZVPapers[i].Code == KZVUserPaperCode) return static_cast<int32_t>(i);
    return -1;
}
