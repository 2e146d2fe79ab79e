#pragma once

#include "component/kzv_vcl.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// What a read of a file writes again.
inline QByteArray ReadBack(const QByteArray& aFile) {
    TKZorvek read;
    read.LoadBinary(aFile);
    return read.SaveBinary();
}

// Where two files part; empty when they are equal.
inline std::string Parting(const QByteArray& a, const QByteArray& b) {
    if (a == b) return {};
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    return "byte " + std::to_string(at) + " of " + std::to_string(a.size()) + " and " + std::to_string(b.size());
}

// At most one new step, after which no item waits to be measured: its undo
// gives back the file from before, its redo the file after, and a read of
// either file writes it again. aReplayed checks the label after the undo and
// after the redo.
inline void ExpectOneStep(TKZorvek& aLabel, const char* aName, const std::function<void()>& aGesture,
                          const std::function<void()>& aReplayed = {}) {
    SCOPED_TRACE(aName);
    const QByteArray before = aLabel.SaveBinary();
    aGesture();
    const QByteArray after = aLabel.SaveBinary();
    EXPECT_EQ(aLabel.PendingCount(), 0) << "an item left to measure";
    EXPECT_FALSE(aLabel.UndoGroupOpen());
    EXPECT_EQ(Parting(ReadBack(before), before), "") << "read before";
    EXPECT_EQ(Parting(ReadBack(after), after), "") << "read after";
    if (aLabel.IsUndoEmpty()) {
        EXPECT_EQ(Parting(after, before), "") << "a change without a step";
        return;
    }
    aLabel.Undo();
    EXPECT_EQ(Parting(aLabel.SaveBinary(), before), "") << "undo";
    EXPECT_TRUE(aLabel.IsUndoEmpty()) << "one step";
    if (aReplayed) aReplayed();
    aLabel.Redo();
    EXPECT_EQ(Parting(aLabel.SaveBinary(), after), "") << "redo";
    EXPECT_TRUE(aLabel.IsRedoEmpty());
    if (aReplayed) aReplayed();
}
