#pragma once

#include <QString>
#include <memory>
#include <vector>

// One group of a match: its text and where it starts in the subject (-1 when it took no part).
struct TRegExGroup {
    QString Text;
    qsizetype Start = -1;
};

// A regular expression compiled once by PCRE2 over UTF-16 text.
class TRegEx {
public:
    // Raises with PCRE2's message and offset when the pattern does not compile.
    explicit TRegEx(const QString& aPattern);
    ~TRegEx();
    TRegEx(const TRegEx&) = delete;
    TRegEx& operator=(const TRegEx&) = delete;

    // The first match in aSubject: group 0 the whole match, then every group
    // of the pattern; empty when nothing matches.
    std::vector<TRegExGroup> Match(const QString& aSubject) const;

private:
    struct TCode;
    std::unique_ptr<TCode> fCode;
};
