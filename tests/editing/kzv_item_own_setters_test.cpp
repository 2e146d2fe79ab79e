#include "component/kzv_vcl.h"
#include "core/kzv_base_2ditem.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "core/kzv_types.h"
#include "core/kzv_units.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/host_writes.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <iterator>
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
    {"SetBaseBackColor", [](TKZVBaseItem& i) { dynamic_cast<TKZV2DItem&>(i).SetBaseBackColor(0xFF102030); }},
};

// How host code holds the write: not at all, its item's record recorded
// before it in a group of its own, or the label marked after it.
enum class TItemHeld { Not, RecordBefore, MarkAfter };

void WriteHeld(TKZorvek& aLabel, TKZVBaseItem& aItem, const TItemOwnWrite& aWrite, TItemHeld aHeld) {
    switch (aHeld) {
        case TItemHeld::Not:
            aWrite.Write(aItem);
            aItem.CalcBounds();
            break;
        case TItemHeld::RecordBefore: WriteRecorded(aLabel, aItem, aWrite.Write); break;
        case TItemHeld::MarkAfter: WriteMarked(aLabel, aItem, aWrite.Write); break;
    }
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

namespace {

// A node's point moved past its other side, on a node a link ends at: by its
// recorded setter, or by an own setter held as the README tells host code.
struct TNodePointWay {
    const char* Name;
    bool Recorded;
    void (*Write)(TKZVBaseItem& aItem, int32_t aIndex, bool aY, int64_t aTo);
};

const TNodePointWay kNodePointWays[] = {
    {"SetPoint", true,
     [](TKZVBaseItem& i, int32_t aIndex, bool aY, int64_t aTo) {
         aY ? i.SetPointY(aIndex, KZVBaseToMM(aTo)) : i.SetPointX(aIndex, KZVBaseToMM(aTo));
     }},
    {"SetBase", false,
     [](TKZVBaseItem& i, int32_t aIndex, bool aY, int64_t aTo) {
         aY ? i.SetBaseY(aIndex, aTo) : i.SetBaseX(aIndex, aTo);
     }},
    {"OwnSetPoint", false,
     [](TKZVBaseItem& i, int32_t aIndex, bool aY, int64_t aTo) {
         TKZVPto p = i.GetPoint(aIndex);
         (aY ? p.bY : p.bX) = aTo;
         i.SetPoint(aIndex, p);
     }},
};

// Where the point goes: past the other side of the node (20, 20)-(60, 40) mm.
struct TNodePointSide {
    const char* Name;
    int32_t Index;
    bool Y;
    int64_t To;
};

const TNodePointSide kNodePointSides[] = {{"Point1XPastTheRight", 1, false, 70000},
                                          {"Point2XPastTheLeft", 2, false, 10000},
                                          {"Point1YPastTheBottom", 1, true, 50000},
                                          {"Point2YPastTheTop", 2, true, 10000}};

constexpr size_t kNodePointSideCount = std::size(kNodePointSides);

class LinkedNodePoint : public ::testing::TestWithParam<size_t> {};

}  // namespace

// A node's point moved past its other side routes the links that end at the
// node in the same step: the file reads back, the step's undo gives back the
// files from before and its redo those after.
TEST_P(LinkedNodePoint, ANodeMovedPastItsOtherSideReadsBackWithItsLinks) {
    const TNodePointWay& way = kNodePointWays[GetParam() / kNodePointSideCount];
    const TNodePointSide& side = kNodePointSides[GetParam() % kNodePointSideCount];
    TKZorvek label;
    FillLinkedNodes(label);
    TKZVBaseItem& node = *label.GetItem(1);
    // A second link from the node's top anchor, so that a move of any side moves a link.
    label.AddBaseLink(node.InID(), label.GetItem(2)->InID(), 3, 11, TKZLinkType::ltStepLineTwoPto);
    label.Clear({TKZVClear::cleUndoRedo}, false);
    const auto routes = [&] { return KZVItemSnapshot(*label.GetItem(3)) + KZVItemSnapshot(*label.GetItem(4)); };
    const QByteArray route = routes();
    const TKZVPto other = node.GetPoint(3 - side.Index);
    const int64_t otherSide = side.Y ? other.bY : other.bX;
    ASSERT_TRUE(side.Index == 1 ? side.To > otherSide : side.To < otherSide) << "the point goes past the other side";
    const TLabelFiles before{label.SaveBinary(), label.JsonText(false)};
    const auto write = [&](TKZVBaseItem& i) { way.Write(i, side.Index, side.Y, side.To); };
    if (way.Recorded)
        write(node);
    else
        WriteHeld(label, node, {way.Name, write}, TItemHeld::RecordBefore);
    const TLabelFiles after{label.SaveBinary(), label.JsonText(false)};
    ASSERT_EQ(side.Y ? node.GetPoint(side.Index).bY : node.GetPoint(side.Index).bX, side.To);
    EXPECT_NE(routes(), route) << "the links followed their node";
    EXPECT_EQ(Parting(ReadBack(after.Binary), after.Binary), "") << "the file reads back";
    ASSERT_FALSE(label.IsUndoEmpty());
    label.Undo();
    EXPECT_TRUE(label.IsUndoEmpty()) << "one step";
    EXPECT_EQ(Parting(label, before), "") << "undo";
    label.Redo();
    EXPECT_EQ(Parting(label, after), "") << "redo";
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkedNodePoint,
                         ::testing::Range<size_t>(0, std::size(kNodePointWays) * kNodePointSideCount),
                         [](const ::testing::TestParamInfo<size_t>& aInfo) {
                             return std::string(kNodePointWays[aInfo.param / kNodePointSideCount].Name) + "_" +
                                    kNodePointSides[aInfo.param % kNodePointSideCount].Name;
                         });
