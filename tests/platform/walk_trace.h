#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

// The seeds a random walk plays, First to Last. Fault, when not empty, says
// that the variables name no seed; a walk fails with it.
struct TWalkSeeds {
    int First = 1;
    int Last = 0;
    std::string Fault;
};

// The seed that variable aName holds, none when it is unset. A value that is
// not a whole number from 1 (0, a sign, a word, an empty text) sets aFault,
// unless it holds an earlier one.
inline std::optional<int> WalkSeedVariable(const char* aName, std::string& aFault) {
    if (!qEnvironmentVariableIsSet(aName)) return std::nullopt;
    const QByteArray value = qgetenv(aName);
    int seed = 0;
    const auto [end, error] = std::from_chars(value.cbegin(), value.cend(), seed);
    if (error == std::errc() && end == value.cend() && seed > 0) return seed;
    if (aFault.empty())
        aFault =
            std::string(aName) + " is \"" + value.toStdString() + "\", which names no seed (a whole number from 1)";
    return std::nullopt;
}

// KZV_GESTURE_SEED alone replays one seed; else the seeds go from
// KZV_GESTURE_SEED_FIRST (1 unless set) to KZV_GESTURE_SEEDS, the last seed
// (aLast unless set), so that a long run splits over processes. A variable
// that names no seed plays none.
inline TWalkSeeds WalkSeedRange(int aLast) {
    std::string fault;
    const std::optional<int> seed = WalkSeedVariable("KZV_GESTURE_SEED", fault);
    const std::optional<int> first = WalkSeedVariable("KZV_GESTURE_SEED_FIRST", fault);
    const std::optional<int> last = WalkSeedVariable("KZV_GESTURE_SEEDS", fault);
    if (!fault.empty()) return {1, 0, fault};
    if (seed) return {*seed, *seed, {}};
    const int from = first.value_or(1);
    const int to = last.value_or(aLast);
    if (from <= to) return {from, to, {}};
    return {from, to,
            "no seed to play: KZV_GESTURE_SEED_FIRST (" + std::to_string(from) +
                ") is past KZV_GESTURE_SEEDS, the last seed (" + std::to_string(to) + ")"};
}

// One seed in ten walks long, saving, reopening and walking its history at intervals.
inline bool WalksLong(int aSeed) { return aSeed % 10 == 0; }

// Whether the walk plays the host action aName: on unless KZV_WALK_OFF
// names it, a comma between names, so that a walk can pass a known fault.
inline bool WalkPlays(const char* aName) {
    const QStringList off = qEnvironmentVariable("KZV_WALK_OFF").split(',');
    return !off.contains(QString::fromLatin1(aName));
}

// The seed and gestures of the walk under way. With KZV_GESTURE_TRACE set
// each is printed to stderr as it starts, so that a crash names them; a
// fatal message (a check of the test builds) prints them before the program
// stops. Quiet otherwise.
class TWalkTrace {
public:
    TWalkTrace() : fLoud(qEnvironmentVariableIsSet("KZV_GESTURE_TRACE")), fOuter(fCurrent) {
        fCurrent = this;
        fPrevious = qInstallMessageHandler(&Handler);
    }
    ~TWalkTrace() {
        qInstallMessageHandler(fPrevious);
        fCurrent = fOuter;
    }
    TWalkTrace(const TWalkTrace&) = delete;
    TWalkTrace& operator=(const TWalkTrace&) = delete;

    void Seed(const std::string& aWalk, int aSeed) {
        fWalk = aWalk + " seed " + std::to_string(aSeed);
        fGestures.clear();
        if (fLoud) std::fprintf(stderr, "%s\n", fWalk.c_str());
    }
    void Gesture(const std::string& aName) {
        fGestures.push_back(aName);
        if (fLoud) std::fprintf(stderr, "  %zu: %s\n", fGestures.size() - 1, aName.c_str());
    }

private:
    void Print() const {
        std::fprintf(stderr, "%s stopped after %zu gestures:\n", fWalk.c_str(), fGestures.size());
        for (size_t i = 0; i < fGestures.size(); ++i) std::fprintf(stderr, "  %zu: %s\n", i, fGestures[i].c_str());
        std::fflush(stderr);
    }
    static void Handler(QtMsgType aType, const QMessageLogContext& aContext, const QString& aMessage) {
        if (aType == QtFatalMsg && fCurrent && !fCurrent->fLoud) fCurrent->Print();
        if (fCurrent && fCurrent->fPrevious) return fCurrent->fPrevious(aType, aContext, aMessage);
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(aType, aContext, aMessage)));
    }

    inline static TWalkTrace* fCurrent = nullptr;
    bool fLoud;
    TWalkTrace* fOuter;
    QtMessageHandler fPrevious = nullptr;
    std::string fWalk;
    std::vector<std::string> fGestures;
};
