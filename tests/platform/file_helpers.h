#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <csignal>
#include <sys/resource.h>

// Files of this process may grow to aBytes only, as on a full disk, for a while.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t aBytes) {
        getrlimit(RLIMIT_FSIZE, &fOld);
        fOldSignal = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
        rlimit limit = fOld;
        limit.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fOld);
        std::signal(SIGXFSZ, fOldSignal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit fOld{};
    void (*fOldSignal)(int) = nullptr;
};

// The whole contents of a file; empty when it cannot be read.
inline QByteArray FileContents(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
