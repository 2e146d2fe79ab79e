#pragma once

#include <csignal>
#include <sys/resource.h>

// Files the process writes stop at aBytes while this lives, as on a full disk:
// a longer write fails instead of raising the signal.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t aBytes) : fOldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &fSaved);
        rlimit small = fSaved;
        small.rlim_cur = aBytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~TFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &fSaved);
        std::signal(SIGXFSZ, fOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit fSaved{};
    void (*fOldHandler)(int);
};
