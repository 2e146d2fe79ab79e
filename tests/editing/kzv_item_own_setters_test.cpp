#include "component/kzv_vcl.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_types.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A write of one of the item's own setters (no step, no event, no mark).
struct TItemOwnWrite {
    const char* Name;
    std::function<void(TKZVBaseItem&)> Write;
};

const TItemOwnWrite kItemOwnWrites[] = {
    {"SetPoint",
     [](TKZVBaseItem& i) {
         i.SetPoint(2, {5000, 6000});
     }},
    {"SetBase", [](TKZVBaseItem& i) { i.SetBase(1, 1500, 1700); }},
    {"SetBaseX", [](TKZVBaseItem& i) { i.SetBaseX(2, 4500); }},
    {"SetBaseY", [](TKZVBaseItem& i) { i.SetBaseY(2, 4700); }},
    {"AssignPoints",
     [](TKZVBaseItem& i) {
         i.AssignPoints(std::vector<TKZVPto>{{100, 200}, {900, 800}});
     }},
    {"SetBasePenWidth", [](TKZVBaseItem& i) { i.SetBasePenWidth(777); }},
    {"SetOptions", [](TKZVBaseItem& i) { i.SetOptions(i.Options() - TKZLayerOpts{TKZLayerOp::lopPrint}); }},
};

// How host code holds the write: not at all, its item's record recorded
// before it in a group of its own, or the label marked after it.
enum class TItemHeld { Not, RecordBefore, MarkAfter };

void WriteHeld(TKZorvek& aLabel, TKZVBaseItem& aItem, const TItemOwnWrite& aWrite, TItemHeld aHeld) {
    if (aHeld != TItemHeld::RecordBefore) {
        aWrite.Write(aItem);
        aItem.CalcBounds();
        if (aHeld == TItemHeld::MarkAfter) aLabel.SetModified();
        return;
    }
    aLabel.BeginUndoGroup();
    TKZVRecordCmd::AddCommand(aItem);  // the item's record as it was
    aWrite.Write(aItem);
    aItem.CalcBounds();
    aLabel.EndUndoGroup();
}

}  // namespace

// The item's own setters write the file and nothing else: host code holds
// what they write with TKZVRecordCmd::AddCommand before (in an undo group: a
// step whose undo gives the file back) or the label's SetModified() after.
TEST(KZVItemOwnSetters, AWriteIsHeldOnlyByTheStepOrTheMarkHostCodeAdds) {
    for (const TItemHeld held : {TItemHeld::Not, TItemHeld::RecordBefore, TItemHeld::MarkAfter})
        for (const TItemOwnWrite& w : kItemOwnWrites) {
            SCOPED_TRACE(std::string(w.Name) + " held " + std::to_string(int(held)));
            TKZorvek label;
            TKZVBaseItem& item = *label.AddBaseRectangle(1000, 1000, 2000, 2000);
            label.SaveBinary();
            label.ClearModified();
            int events = 0;
            label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
            const QByteArray saved = label.SaveBinary();
            const int32_t steps = label.UndoCount();
            ASSERT_FALSE(label.Modified());
            WriteHeld(label, item, w, held);
            ASSERT_NE(label.SaveBinary(), saved) << "the write changed no byte";
            EXPECT_EQ(label.Modified(), held == TItemHeld::MarkAfter);
            EXPECT_EQ(label.UndoCount(), steps + (held == TItemHeld::RecordBefore ? 1 : 0));
            EXPECT_EQ(events, held == TItemHeld::RecordBefore ? 1 : 0);
            if (held != TItemHeld::RecordBefore) continue;
            label.Undo();
            EXPECT_EQ(label.SaveBinary(), saved);
        }
}
