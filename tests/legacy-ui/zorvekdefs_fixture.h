#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

// Definition files written byte for byte.
namespace ZVDefsFixture {

// The line Add makes of a new label (60 x 35 mm on A4, gaps 4, margins 5 and
// 10, 3 columns, 7 rows).
inline const QString kA4Line =
    QStringLiteral("^Nueva etiqueta^|0|^A4^|0|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3|7");

inline void Write(const QString& aName, const QByteArray& aBytes) {
    QFile file(aName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(aBytes), aBytes.size());
}

inline QByteArray Read(const QString& aName) {
    QFile file(aName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Files of this process cannot grow past aBytes while it lives: a write
// beyond fails, for root as well, as on a full disk.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t aBytes) {
        fSignal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &fOld);
        rlimit limit = fOld;
        limit.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fOld);
        std::signal(SIGXFSZ, fSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit fOld{};
    void (*fSignal)(int) = nullptr;
};

}  // namespace ZVDefsFixture
