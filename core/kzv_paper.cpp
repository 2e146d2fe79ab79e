#include "core/kzv_paper.h"

namespace {

char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Only A-Z and a-z match across case; Unicode folding (U+017F to "s") does not apply.
bool SameAsciiText(std::string_view rowName, const QString& name) {
    if (name.size() != static_cast<qsizetype>(rowName.size())) return false;
    for (size_t i = 0; i < rowName.size(); ++i) {
        const char16_t c = name[static_cast<qsizetype>(i)].unicode();
        if (AsciiLower(c) != AsciiLower(static_cast<char16_t>(rowName[i]))) return false;
    }
    return true;
}

}  // namespace

uint16_t KZVFindPaperSize(const QString& name, float& width, float& height) {
    for (const TKZVPaper& paper : KZVPapers) {
        if (SameAsciiText(paper.Name, name)) {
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
