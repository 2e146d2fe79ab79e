#pragma once

#include "component/kzv_vcl.h"

#include <QByteArray>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// The label's file in both forms.
struct TLabelFiles {
    QByteArray Binary;
    QByteArray Json;
};

inline TLabelFiles Files(TKZorvek& aLabel) { return {aLabel.SaveBinary(), aLabel.JsonText(false)}; }

// Where two pairs of files part, form by form; empty when both are equal.
inline std::string Parting(const TLabelFiles& a, const TLabelFiles& b) {
    const std::string binary = Parting(a.Binary, b.Binary);
    const std::string json = Parting(a.Json, b.Json);
    if (binary.empty() && json.empty()) return {};
    return "binary: " + (binary.empty() ? "equal" : binary) + "; JSON: " + (json.empty() ? "equal" : json);
}

// Where the label's files part from aFiles; empty when both are equal.
inline std::string Parting(TKZorvek& aLabel, const TLabelFiles& aFiles) { return Parting(Files(aLabel), aFiles); }

// The binary files the label's history reaches, from the bottom of the undo
// list to the top of the redo list, the label's own among them; the label is
// left as it was found.
inline std::vector<QByteArray> HistoryFiles(TKZorvek& aLabel) {
    int undone = 0;
    for (; !aLabel.IsUndoEmpty(); ++undone) aLabel.Undo();
    std::vector<QByteArray> files{aLabel.SaveBinary()};
    for (; !aLabel.IsRedoEmpty(); --undone) {
        aLabel.Redo();
        files.push_back(aLabel.SaveBinary());
    }
    for (; undone < 0; ++undone) aLabel.Undo();
    return files;
}

// Whether the label's history reaches the binary file aFile.
inline bool HistoryReaches(TKZorvek& aLabel, const QByteArray& aFile) {
    const std::vector<QByteArray> files = HistoryFiles(aLabel);
    return std::find(files.begin(), files.end(), aFile) != files.end();
}

// At most one new step, after which no item waits to be measured: its undo
// gives back both files from before, its redo both files after, and a read
// of either binary file writes it again. aReplayed checks the label after the
// undo and after the redo.
inline void ExpectOneStep(TKZorvek& aLabel, const char* aName, const std::function<void()>& aGesture,
                          const std::function<void()>& aReplayed = {}) {
    SCOPED_TRACE(aName);
    const TLabelFiles before = Files(aLabel);
    aGesture();
    const TLabelFiles after = Files(aLabel);
    EXPECT_EQ(aLabel.PendingCount(), 0) << "an item left to measure";
    EXPECT_FALSE(aLabel.UndoGroupOpen());
    EXPECT_EQ(Parting(ReadBack(before.Binary), before.Binary), "") << "read before";
    EXPECT_EQ(Parting(ReadBack(after.Binary), after.Binary), "") << "read after";
    if (aLabel.IsUndoEmpty()) {
        EXPECT_EQ(Parting(aLabel, before), "") << "a change without a step";
        return;
    }
    aLabel.Undo();
    EXPECT_EQ(Parting(aLabel, before), "") << "undo";
    EXPECT_TRUE(aLabel.IsUndoEmpty()) << "one step";
    if (aReplayed) aReplayed();
    aLabel.Redo();
    EXPECT_EQ(Parting(aLabel, after), "") << "redo";
    EXPECT_TRUE(aLabel.IsRedoEmpty());
    if (aReplayed) aReplayed();
}
