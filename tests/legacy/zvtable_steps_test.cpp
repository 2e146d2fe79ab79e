#include "legacy/zvbaselab.h"
#include "legacy/zvtable.h"
#include "platform/binary_stream.h"
#include "tests/legacy/test_lab.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A table 5000 wide and 3000 along its rows, of two columns, unmodified and without history.
TZVTable& AddTwoColumnTable(TTestLab& aLab) {
    TZVTable& table = aLab.Add(std::make_unique<TZVTable>(aLab));
    table.P1 = {1000, 1000};
    table.P2 = {6000, 4000};
    table.AddColumn(std::make_unique<TZVColumn>(table));
    table.AddColumn(std::make_unique<TZVColumn>(table));
    aLab.ClearUndoRedo();
    TBinaryWriter saved;
    aLab.SaveToStream(saved);
    return table;
}

// The columns fill the width and the rows the body the frame leaves.
bool BandsFollowTheFrame(const TZVTable& aTable) {
    const TZVColumn& last = *aTable.Column(aTable.ColumnCount() - 1);
    const int32_t body = aTable.TableExtent() - aTable.TableTitle().Height - aTable.HeaderH();
    return last.PosT + last.ColWidth == aTable.TableWidth() && aTable.Rows() == body / aTable.RowHeightHundredths();
}

struct TTableCall {
    const char* Name;
    std::function<void(TZVTable&)> Call;
    int32_t Columns;  // after the call
};

const TTableCall kFrameCalls[] = {
    {"SetX1", [](TZVTable& aT) { aT.SetX1(0.0f); }, 2},
    {"SetX2", [](TZVTable& aT) { aT.SetX2(80.0f); }, 2},
    {"SetY1", [](TZVTable& aT) { aT.SetY1(0.0f); }, 2},
    {"SetY2", [](TZVTable& aT) { aT.SetY2(50.0f); }, 2},
    {"AddColumn", [](TZVTable& aT) { aT.AddColumn(std::make_unique<TZVColumn>(aT)); }, 3},
};

}  // namespace

// Host code hears of a table's step once its columns and rows follow the
// change, and may free the table there: delete it or clear the label.
TEST(ZVTableSteps, HostCodeInTheStepsEventSeesTheWholeChangeAndMayFreeTheTable) {
    for (const bool clears : {false, true}) {
        for (const TTableCall& c : kFrameCalls) {
            SCOPED_TRACE(testing::Message() << c.Name << (clears ? ", the label cleared" : ", the table deleted"));
            TTestLab lab;
            TZVTable& table = AddTwoColumnTable(lab);
            const uint32_t serial = table.Serial;
            ASSERT_TRUE(BandsFollowTheFrame(table));
            int heard = 0;
            bool freeing = false;  // a clear's own event comes while the table is there
            lab.OnUndoRedoEvent = [&](TZVCustomLab& aLab, bool, bool) {
                auto* named = dynamic_cast<TZVTable*>(aLab.ElementBySerial(serial));
                if (!named || freeing) return;
                ++heard;
                EXPECT_EQ(named->ColumnCount(), c.Columns);
                EXPECT_TRUE(BandsFollowTheFrame(*named));
                freeing = true;
                if (clears)
                    aLab.Clear();
                else
                    aLab.RemoveElement(named, false, false);
            };
            c.Call(table);
            lab.OnUndoRedoEvent = nullptr;
            EXPECT_EQ(heard, 1);
            EXPECT_EQ(lab.ElementBySerial(serial), nullptr);
        }
    }
}

// A call that changes the table and its columns is one step: one undo gives
// back the saved file and the label unmodified.
TEST(ZVTableSteps, ACallOnTheTableAndItsColumnsIsOneStep) {
    const TTableCall cases[] = {
        {"SetBackColor", [](TZVTable& aT) { aT.SetBackColor(0x00FF00); }, 2},
        {"AddColumn", [](TZVTable& aT) { aT.AddColumn(std::make_unique<TZVColumn>(aT)); }, 3},
    };
    for (const TTableCall& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLab lab;
        TZVTable& table = AddTwoColumnTable(lab);
        const QByteArray saved = ZVFileBytes(lab);
        ASSERT_FALSE(lab.Modified());
        ASSERT_EQ(lab.UndoCount(), 0);
        c.Call(table);
        const QByteArray after = ZVFileBytes(lab);
        ASSERT_NE(after, saved);
        ASSERT_EQ(table.ColumnCount(), c.Columns);
        EXPECT_EQ(lab.UndoCount(), 1);
        lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(ZVFileBytes(lab), saved);
        EXPECT_FALSE(lab.Modified());
        lab.UndoRedo(TZVURAction::urRedo);
        EXPECT_EQ(ZVFileBytes(lab), after);
    }
}
