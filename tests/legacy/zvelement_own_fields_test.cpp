#include "legacy/zvbaselab.h"
#include "legacy/zvrect.h"
#include "legacy/zvtext.h"
#include "tests/legacy/test_lab.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A write of an element's own field or call (no step, no event, no mark).
struct TOwnWrite {
    const char* Name;
    std::function<void(TZVElement&)> Write;
};

const TOwnWrite kOwnWrites[] = {
    {"P1",
     [](TZVElement& e) {
         e.P1 = {1234, 567};
     }},
    {"P2",
     [](TZVElement& e) {
         e.P2 = {4321, 765};
     }},
    {"OP1",
     [](TZVElement& e) {
         e.OP1 = {11, 22};
     }},
    {"PenStyle", [](TZVElement& e) { e.PenStyle = 3; }},
    {"TextD", [](TZVElement& e) { e.TextD = 17; }},
    {"DesignWidth", [](TZVElement& e) { e.DesignWidth = 2500; }},
    {"TrX", [](TZVElement& e) { e.TrX = 1.5f; }},
    {"Charset", [](TZVElement& e) { static_cast<TZVText&>(e).Charset = 161; }},
    {"NormalizePoints", [](TZVElement& e) { e.NormalizePoints(); }},
    {"ResetEleAlign", [](TZVElement& e) { e.ResetEleAlign(); }},
};

// How host code holds the write: not at all, a step recorded of the element
// before it, or the label marked after it.
enum class THeld { Not, StepBefore, MarkAfter };

}  // namespace

// The element's own fields and calls write the file and nothing else: host
// code holds what they write with RecordUndo before (a step whose undo gives
// the file back) or SetModified(true) after.
TEST(ZVElementOwnFields, AWriteIsHeldOnlyByTheStepOrTheMarkHostCodeAdds) {
    for (const THeld held : {THeld::Not, THeld::StepBefore, THeld::MarkAfter})
        for (const TOwnWrite& w : kOwnWrites) {
            SCOPED_TRACE(std::string(w.Name) + " held " + std::to_string(int(held)));
            TTestLab lab;
            auto text = std::make_unique<TZVText>(lab);
            text->P1 = {3000, 900};  // past P2: NormalizePoints swaps them
            text->P2 = {1000, 400};
            TZVElement& element = lab.AddElement(std::move(text), false);
            element.SetEleAlign(TZVEleAlign::eaCenter);
            lab.ClearUndoRedo();
            lab.SetModified(false);
            const QByteArray saved = ZVFileBytes(lab);
            ASSERT_FALSE(lab.Modified());
            ASSERT_EQ(lab.UndoCount(), 0);
            if (held == THeld::StepBefore) lab.RecordUndo(TZVURAction::urProp, element);
            w.Write(element);
            if (held == THeld::MarkAfter) lab.SetModified(true);
            ASSERT_NE(ZVFileBytes(lab), saved) << "the write changed no byte";
            EXPECT_EQ(lab.Modified(), held != THeld::Not);
            EXPECT_EQ(lab.UndoCount(), held == THeld::StepBefore ? 1 : 0);
            if (held != THeld::StepBefore) continue;
            lab.UndoRedo(TZVURAction::urUndo);
            EXPECT_EQ(ZVFileBytes(lab), saved);
            EXPECT_FALSE(lab.Modified());
        }
}
