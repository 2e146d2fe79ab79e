#pragma once

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

// Stops the run with both texts when a property of a fuzz target does not hold.
inline void FuzzCheck(bool aHolds, const char* aWhat, const QByteArray& aFirst = {}, const QByteArray& aSecond = {}) {
    if (aHolds) return;
    std::fprintf(stderr, "%s\nfirst:  %s\nsecond: %s\n", aWhat, aFirst.constData(), aSecond.constData());
    std::abort();
}
