#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The seeds a random walk plays, First to Last. Fault, when not empty, says
// that the variables name no seed; a walk fails with it.
struct TWalkSeeds {
    int First = 1;
    int Last = 0;
    std::string Fault;
};

// KZV_GESTURE_SEED alone replays one seed; else the seeds go from
// KZV_GESTURE_SEED_FIRST (1 unless set) to KZV_GESTURE_SEEDS, the last seed
// (aLast unless set), so that a long run splits over processes.
inline TWalkSeeds WalkSeedRange(int aLast) {
    bool ok = false;
    if (const int seed = qEnvironmentVariableIntValue("KZV_GESTURE_SEED", &ok); ok && seed > 0) return {seed, seed, {}};
    const int first = qEnvironmentVariableIntValue("KZV_GESTURE_SEED_FIRST", &ok);
    const int from = ok && first > 0 ? first : 1;
    const int last = qEnvironmentVariableIntValue("KZV_GESTURE_SEEDS", &ok);
    const int to = ok && last > 0 ? last : aLast;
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
