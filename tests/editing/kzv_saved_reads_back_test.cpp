/*
 * Checks that what a label writes, as binary or JSON, reads back and is written again as the same
 * bytes, and that undo and redo return to exact earlier bytes. The cases are those where this is
 * hard to keep: points at or past the limit of KZVMaxCoord, paragraphs and flow nodes whose text
 * is laid out again after sizing or turning, and text set on a node. The last test covers the
 * writers' own check, which stops the process when a file does not read back. JsonReadBack and
 * DrawingWithItem are the local helpers; the rest works on a TEditorHost or a bare label.
 */
#include "core/kzv_base_item.h"
#include "core/kzv_units.h"
#include "items/kzv_base_flow.h"
#include "items/kzv_base_para.h"
#include "platform/binary_stream.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <functional>

using enum TKZVEdAction;
using enum TKZVItemType;

namespace {

// What a read of a JSON file writes again.
QByteArray JsonReadBack(const QByteArray& aFile) {
    // A fresh label does the reading, so nothing can come from the state of the one that wrote.
    TKZorvek read;
    read.LoadJson(aFile);
    return read.JsonText(false);
}

// The paragraph of the tests: more words than one line holds.
const QString kWords = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod");

// A dimension read with its first point at the coordinate limit: the lines it
// is drawn with lie past it (the record as found by fuzzing).
const char kDimensionAtTheLimit[] =
    "1a0000001d0000000c44696d656e73696f6e3032390000000000ff64000000000000000f0000000a000000000000ffffffbff2fcffff0000"
    "0050c3000000000000400d0300000000000000000000000000400d03000000000050c3000000000000400d0300000000000000000000000000"
    "94ff02000000000050c300000000000094ff0200000000000000000000000000b8f902000000000050c3000000000000b8f902000000000000"
    "000000000000000000000000000000000000000000000000000000000000000100000000010000000000";

// A drawing's file whose only item is aRecord.
QByteArray DrawingWithItem(const QByteArray& aRecord) {
    TKZorvek empty;
    empty.SetEditorMode(TKZVEditorMode::emDrawing);
    QByteArray file = empty.SaveBinary();
    // The file of an empty drawing ends in two 32-bit counts, 8 bytes, both zero. They are cut off
    // and written again as 0 symbols and 1 item, with the record straight after.
    file.chop(8);  // no symbols, no items
    TBinaryWriter bW;
    bW.WriteInt32(0);
    bW.WriteInt32(1);
    return file + bW.Data() + aRecord;
}

}  // namespace

TEST(SavedFile, AQuarterTurnAtTheCoordinateLimitWritesAFileThatReadsAndItsRedoGivesTheTurnsBytes) {
    struct Case {
        int width, height;
        bool left;
    };
    const Case cases[] = {{150, 100, true}, {150, 100, false}, {1500, 1000, true}, {1500, 1000, false}};
    for (const Case& c : cases) {
        // Each width goes with one height, so the width and the direction are enough to tell the
        // cases apart.
        const std::string name = std::to_string(c.width) + (c.left ? " left" : " right");
        TEditorHost h;
        h.label.Measure().SetLabelSizeMM(c.width, c.height);
        // A host's first press far past the limit.
        h.Play({Tool(eaArc), Press(-1'852'242'832'000, -300), Press(18'200, 138'500), Press(88'700, 107'700)});
        ASSERT_EQ(h.label.ItemsCount(), 1) << name;
        ASSERT_EQ(h.LastItem()->ItemType(), itArc) << name;
        c.left ? h.editor.RotateLeft() : h.editor.RotateRight();
        const QByteArray turned = h.label.SaveBinary();
        // Reading back comes before the point checks: a turn that pushed a point over the limit
        // would already fail here.
        EXPECT_EQ(ReadBack(turned), turned) << name;
        const QByteArray json = h.label.JsonText(false);
        EXPECT_EQ(JsonReadBack(json), json) << name;
        for (int32_t i = 1; i <= h.LastItem()->NumPoints(); ++i) {
            EXPECT_TRUE(KZVCoordFits(h.LastItem()->GetPoint(i).bX)) << name << " point " << i;
            EXPECT_TRUE(KZVCoordFits(h.LastItem()->GetPoint(i).bY)) << name << " point " << i;
        }
        // Comparing bytes after the redo also covers the points that the limit held back during
        // the turn.
        h.label.Undo();
        h.label.Redo();
        EXPECT_EQ(h.label.SaveBinary(), turned) << name;
    }
}

TEST(SavedFile, APressPastTheCoordinateLimitStopsAtIt) {
    TEditorHost h;
    // Each coordinate is limited by itself: x of -3 * KZVMaxCoord becomes -KZVMaxCoord while its y
    // of 2000 stays, and the second point has it the other way round.
    h.Play({Tool(eaLine), Press(-3 * KZVMaxCoord, 2000), Press(9000, 5 * KZVMaxCoord)});
    ASSERT_EQ(h.label.ItemsCount(), 1);
    EXPECT_EQ(h.LastItem()->GetPoint(1), (TKZVPto{-KZVMaxCoord, 2000}));
    EXPECT_EQ(h.LastItem()->GetPoint(2), (TKZVPto{9000, KZVMaxCoord}));
}

TEST(SavedFile, TheThreePointArcRefusesAPointPastTheCoordinateLimit) {
    TKZorvek label;
    // Unlike a press in the editor, a direct call is not pulled back to the limit but throws, and
    // it must leave no half-made item in the label.
    EXPECT_THROW(label.AddBaseArc(-3 * KZVMaxCoord, 0, 18200, 13850, 88700, 10770), Exception);
    EXPECT_EQ(label.ItemsCount(), 0);
}

TEST(SavedFile, TheDeletionOfADimensionReadAtTheCoordinateLimitUndoes) {
    TKZorvek label;
    label.LoadBinary(DrawingWithItem(QByteArray::fromHex(kDimensionAtTheLimit)));
    ASSERT_EQ(label.ItemsCount(), 1);
    ASSERT_EQ(label.GetItem(1)->ItemType(), itDim);
    // The point lies exactly on the limit, so the record itself reads; it is the lines derived
    // from it that lie beyond.
    ASSERT_EQ(label.GetItem(1)->GetPoint(1).bX, -KZVMaxCoord);
    const QByteArray read = label.SaveBinary();
    label.DeleteItem(label.GetItem(1), true);
    ASSERT_EQ(label.ItemsCount(), 0);
    // Undo has to bring the item back although some of its drawn lines lie past the limit, so it
    // must not refuse them.
    EXPECT_NO_THROW(label.Undo());
    EXPECT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(label.SaveBinary(), read);
}

TEST(SavedFile, ASizedOrTurnedParagraphOrNodeReadsBackAsSaved) {
    struct Case {
        const char* name;
        TKZVItemType type;
        std::function<void(TEditorHost&)> gesture;
    };
    // Moves the bottom edge and then the right one, so height and width both change. A new width
    // can move the line breaks of kWords, which is what makes the saved layout worth checking.
    const auto sized = [](TEditorHost& h) {
        h.label.MoveSize(-12, TKZVMoveOpt::moBottom, false);
        h.label.MoveSize(20, TKZVMoveOpt::moRight, false);
    };
    const Case cases[] = {
        {"paragraph sized", itPara, sized},
        {"paragraph turned left", itPara, [](TEditorHost& h) { h.editor.RotateLeft(); }},
        {"paragraph turned right", itPara, [](TEditorHost& h) { h.editor.RotateRight(); }},
        {"node sized", itFlow, sized},
        {"node turned left", itFlow, [](TEditorHost& h) { h.editor.RotateLeft(); }},
        {"node turned right", itFlow, [](TEditorHost& h) { h.editor.RotateRight(); }},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        h.label.Measure().SetLabelSizeMM(150, 100);
        TKZVBaseItem* item = nullptr;
        if (c.type == itPara) {
            item = h.label.AddBaseParagraph(10000, 10000, 40000, 30000);
            static_cast<TKZVBasePara*>(item)->SetText(kWords);
        } else {
            item = h.label.AddBaseFlow(10000, 10000, 40000, 30000, TKZVFlowType::ftProcess);
            static_cast<TKZVBaseFlow*>(item)->SetText(kWords);
        }
        // The gestures name no item; they are told which one to change by the selection.
        h.label.AddToSelection(item);
        const QByteArray before = h.label.SaveBinary();
        // Without this, a file that was wrong from the start would be blamed on the gesture.
        ASSERT_EQ(ReadBack(before), before) << c.name;
        c.gesture(h);
        const QByteArray after = h.label.SaveBinary();
        // A gesture that did nothing would pass the checks below without testing anything.
        ASSERT_NE(after, before) << c.name;
        EXPECT_EQ(ReadBack(after), after) << c.name;
        const QByteArray json = h.label.JsonText(false);
        EXPECT_EQ(JsonReadBack(json), json) << c.name;
    }
}

TEST(SavedFile, SetTextOnANodeIsOneStepWhoseUndoGivesTheFileBack) {
    for (const TKZVFlowType type : {TKZVFlowType::ftProcess, TKZVFlowType::ftDecision}) {
        const int n = static_cast<int>(type);
        TEditorHost h;
        auto& node = static_cast<TKZVBaseFlow&>(*h.label.AddBaseFlow(10000, 10000, 40000, 20000, type));
        const QByteArray made = h.label.SaveBinary();
        const int32_t steps = h.label.UndoCount();
        ASSERT_EQ(steps, 1) << n << ": the creation";
        node.SetText(QStringLiteral("Check the order"));
        const QByteArray named = h.label.SaveBinary();
        ASSERT_NE(named, made) << n;
        // The creation is step 1 and the text step 2, so a single undo takes away the text and
        // leaves the node in place.
        EXPECT_EQ(h.label.UndoCount(), steps + 1) << n;
        h.label.Undo();
        EXPECT_EQ(h.label.ItemsCount(), 1) << n;
        EXPECT_EQ(h.label.SaveBinary(), made) << n;
        h.label.Redo();
        EXPECT_EQ(h.label.SaveBinary(), named) << n;
    }
}

#ifndef NDEBUG
// Compiled only without NDEBUG. It covers both ways a file can fail: it cannot be read at all, or
// it reads but is written again as other bytes.
TEST(SavedFileDeathTest, AFileThatDoesNotReadBackAsWrittenStopsTheTestBuilds) {
    // In this style the child process starts the test binary anew instead of going on from a fork,
    // which is the safer way when threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TKZorvek label;
    // The undo's own writer takes points unchecked, as they were.
    const TKZVPto far[] = {{3 * KZVMaxCoord, 0}, {3000, 3000}};
    // The first point has x at three times the limit, hence Point 1 in both messages. Each death
    // happens in a child process, so the label is still there for the JSON check.
    label.AddBaseRectangle(1000, 1000, 2000, 2000)->ReplacePoints(far);
    EXPECT_DEATH(label.SaveBinary(), "binary file does not read back: Point 1 lies outside the drawing");
    EXPECT_DEATH(label.JsonText(false), "JSON file does not read back: Point 1 lies outside the drawing");
    TKZorvek stale;
    auto* para = static_cast<TKZVBasePara*>(stale.AddBaseParagraph(1000, 1000, 40000, 30000));
    para->SetText(kWords);
    // The second point moves from x 40000 to 15000 while the lines stay broken for the wider box.
    // The file can be read, but box and layout no longer match, so it comes back as other bytes.
    para->SetBase(2, 15000, 30000);  // unchecked: the layout stays as it was
    EXPECT_DEATH(stale.SaveBinary(), "binary file reads back as other bytes: they differ at byte [0-9]+");
    EXPECT_DEATH(stale.JsonText(true), "JSON file reads back as other bytes: they differ at byte [0-9]+");
}
#endif
