/*
 * Puts the label's item-making calls through interference from inside their own event, then reads
 * an item's record back into the label that still holds that item. The first test crosses a table
 * of calls with a table of acts: each pair gets a fresh label and scene, the event handler finds
 * the new item by its internal ID, runs the act, and the pointer the call answers is compared with
 * what the act should leave. The second test runs once for each way of reading and compares the
 * label's files before the read, after it, after an undo and after a redo.
 */
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_rectangle.h"
#include "core/kzv_base_cmd.h"
#include "core/kzv_base_item.h"
#include "items/kzv_libsymbol.h"
#include "platform/binary_stream.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/gesture_check.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A call that makes an item answers that very item, or null once host code
// took it out in the call's events, never an item that took its place; an
// item read under an internal ID another item holds takes a new one.

namespace {

// A drawing with two nodes to link, a library symbol and a picture.
struct TMadeScene {
    // The folder is deleted with the scene, so the paths built from it are good only while the
    // scene lives.
    QTemporaryDir Dir;
    // Kept as internal IDs because that is how the link calls name their ends.
    int32_t From = 0;
    int32_t To = 0;

    explicit TMadeScene(TKZorvek& aLabel) {
        aLabel.SetEditorMode(TKZVEditorMode::emDrawing);
        aLabel.Measure().SetPaperSizeMM(420, 297);
        // AddBaseImage is given a path, so the picture has to be on disk before the calls run.
        QImage(4, 2, QImage::Format_RGB32).save(Dir.filePath(QStringLiteral("logo.png")));
        aLabel.SetImageFolder(Dir.filePath(QStringLiteral("images")));
        auto symbol =
            TKZVLibSymbol::AddSymbol(QStringLiteral("Box"), QStringLiteral("shapes"), QString(), TKZVUnits::unMM, 0, 0);
        // Drawn before the symbol is moved into the label; after that move the local pointer is
        // given up.
        symbol->Rectangle(0, 0, 10, 10);
        aLabel.AddSymbol(std::move(symbol), false);
        From = aLabel.AddBaseFlow(0, 150000, 40000, 20000, TKZVFlowType::ftProcess)->InID();
        To = aLabel.AddBaseFlow(60000, 150000, 40000, 20000, TKZVFlowType::ftDecision)->InID();
        // With the set-up gone from the undo history, an Undo made in the event cannot take back
        // the nodes in place of the new item.
        aLabel.Clear({TKZVClear::cleUndoRedo}, false);
    }
    QString Picture() const { return Dir.filePath(QStringLiteral("logo.png")); }
    // One path serves both the save before the call and the save inside the event, so the later
    // save overwrites the earlier.
    QString File() const { return Dir.filePath(QStringLiteral("label.eti")); }
};

// A public call that makes one item and answers it.
struct TMadeCall {
    const char* Name;
    std::function<TKZVBaseItem*(TKZorvek&, const TMadeScene&)> Call;
};

const std::vector<TMadeCall>& MadeCalls() {
    using L = TKZorvek;
    using S = TMadeScene;
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid and no static initialisation order matters.
    static const std::vector<TMadeCall> calls = {
        {"AddBaseText", [](L& l, const S&) { return l.AddBaseText(5000, 5000); }},
        {"AddBaseParagraph", [](L& l, const S&) { return l.AddBaseParagraph(5000, 10000, 40000, 20000); }},
        {"AddBasePoint", [](L& l, const S&) { return l.AddBasePoint(1000, 1000); }},
        {"AddBaseLine", [](L& l, const S&) { return l.AddBaseLine(0, 0, 30000, 10000); }},
        {"AddBaseArrowLine", [](L& l, const S&) { return l.AddBaseArrowLine(0, 40000, 30000, 40000); }},
        {"AddBasePolyLine",
         [](L& l, const S&) {
             // The list is flat x, y pairs: six numbers make the three points (0, 0), (10000,
             // 5000) and (20000, 0).
             return l.AddBasePolyLine({0, 0, 10000, 5000, 20000, 0});
         }},
        {"AddBaseBezier",
         [](L& l, const S&) {
             return l.AddBaseBezier({0, 0, 5000, 5000, 10000, 5000, 15000, 0});
         }},
        {"AddBaseRectangle", [](L& l, const S&) { return l.AddBaseRectangle(60000, 0, 10000, 8000); }},
        {"AddBasePackage", [](L& l, const S&) { return l.AddBasePackage(100000, 60000, 30000, 30000); }},
        {"AddBasePolygon",
         [](L& l, const S&) {
             // Three corners, each given once; the first is not repeated to close the shape.
             return l.AddBasePolygon({0, 60000, 10000, 60000, 5000, 70000});
         }},
        {"AddBaseCircle", [](L& l, const S&) { return l.AddBaseCircle(80000, 80000, 5000); }},
        {"AddBaseCircle2P", [](L& l, const S&) { return l.AddBaseCircle2P(80000, 80000, 90000, 80000); }},
        {"AddBaseCircle3P",
         [](L& l, const S&) { return l.AddBaseCircle3P(80000, 80000, 90000, 90000, 100000, 80000); }},
        {"AddBaseLevel", [](L& l, const S&) { return l.AddBaseLevel(40000, 80000, 8000); }},
        {"AddBaseEllipse", [](L& l, const S&) { return l.AddBaseEllipse(90000, 20000, 6000, 3000); }},
        {"AddBaseTable", [](L& l, const S&) { return l.AddBaseTable(0, 90000, 60000, 30000); }},
        {"AddBasePolyText", [](L& l, const S&) { return l.AddBasePolyText(0, 130000); }},
        {"AddBaseRank", [](L& l, const S&) { return l.AddBaseRank(60000, 60000, 30000, 6000); }},
        {"AddBaseNutriScore", [](L& l, const S&) { return l.AddBaseNutriScore(60000, 70000, 30000, 10000); }},
        {"AddBaseSymbol", [](L& l, const S&) { return l.AddBaseSymbol(120000, 0); }},
        {"AddBaseArc", [](L& l, const S&) { return l.AddBaseArc(50000, 50000, 10000, 0.0f, 1.5f); }},
        {"AddBaseArc3P", [](L& l, const S&) { return l.AddBaseArc(50000, 50000, 60000, 60000, 70000, 50000); }},
        {"AddBaseSector", [](L& l, const S&) { return l.AddBaseSector(20000, 80000, 6000, 30.0f, 120.0f); }},
        {"AddBaseSector2P",
         [](L& l, const S&) { return l.AddBaseSector2P(20000, 80000, 30000, 80000, 30.0f, 120.0f); }},
        {"AddBaseSector3P",
         [](L& l, const S&) { return l.AddBaseSector3P(20000, 80000, 30000, 90000, 40000, 80000, 30.0f, 120.0f); }},
        {"AddBaseBarcode",
         [](L& l, const S&) { return l.AddBaseBarcode(120000, 40000, "5901234123457", TKZVBarType::btEAN13); }},
        {"AddBasePDF417", [](L& l, const S&) { return l.AddBasePDF417(120000, 80000, "PDF417 data"); }},
        {"AddBaseDataMatrix", [](L& l, const S&) { return l.AddBaseDataMatrix(120000, 120000, "Data Matrix"); }},
        {"AddBaseQRCode", [](L& l, const S&) { return l.AddBaseQRCode(160000, 120000, QStringLiteral("QR")); }},
        {"AddBaseImage", [](L& l, const S& s) { return l.AddBaseImage(150000, 0, 20000, 10000, s.Picture()); }},
        {"AddBaseFlow", [](L& l, const S&) { return l.AddBaseFlow(0, 180000, 40000, 20000, TKZVFlowType::ftProcess); }},
        {"AddBaseLink",
         [](L& l, const S& s) { return l.AddBaseLink(s.From, s.To, 7, 15, TKZLinkType::ltStepLineTwoPto); }},
        {"AddBasePolyLink",
         [](L& l, const S& s) {
             return l.AddBasePolyLink(s.From, s.To, 7, 15, TKZLinkType::ltPolyline, {50000, 140000});
         }},
        {"AddBaseDim", [](L& l, const S&) { return l.AddBaseDim(0, 200000, 50000, 200000, 25000, 190000); }},
        {"NewItem", [](L& l, const S&) { return l.NewItem<TKZVRectangle>(false); }},
        {"AdoptItem",
         [](L& l, const S&) { return l.AdoptItem(l.CreateItemOfType(static_cast<int32_t>(TKZVItemType::itLine))); }},
        {"NewItemOfType",
         [](L& l, const S&) { return l.NewItemOfType(TKZVItemType::itRectangle, KZVBoxPoints(0, 0, 9000, 7000), 0); }},
        {"AddStyledItem",
         [](L& l, const S&) {
             // The inner call only creates the item; the outer one places it in the label, and its
             // answer is the one tested.
             return l.AddStyledItem(l.CreateItemOfType(static_cast<int32_t>(TKZVItemType::itEllipse)),
                                    KZVAroundPoints(30000, 30000, 5000, 4000), 0);
         }},
    };
    return calls;
}

// What host code does in the call's OnUndoRedoEvent, to the item the call made.
struct TMadeAct {
    // Completes the trace text "host code that ...", so it has to be a verb phrase.
    const char* Name;
    // Chooses the expected answer: null when true, the made pointer when false. It is true even
    // where a loaded file brings a like item, since that is another object.
    bool TakesItOut;
    std::function<void(TKZorvek&, TKZVBaseItem&, const TMadeScene&)> Act;
};

const TMadeAct kMadeActs[] = {
    {"opens the file it is in", true,
     [](TKZorvek& l, TKZVBaseItem&, const TMadeScene& s) {
         // Has to come before the load: without it the file would still be the one from before the
         // call, and this act would be the same as the next.
         l.SaveToFile(s.File(), TKZVExt::lfBin);
         l.LoadFromFile(s.File());
     }},
    {"opens the file from before", true,
     [](TKZorvek& l, TKZVBaseItem&, const TMadeScene& s) { l.LoadFromFile(s.File()); }},
    {"clears the label", true,
     [](TKZorvek& l, TKZVBaseItem&, const TMadeScene&) { l.Clear({TKZVClear::cleAll}, true); }},
    {"deletes the item", true, [](TKZorvek& l, TKZVBaseItem& aItem, const TMadeScene&) { l.DeleteItem(&aItem, true); }},
    {"undoes", true, [](TKZorvek& l, TKZVBaseItem&, const TMadeScene&) { l.Undo(); }},
    {"selects the item", false,
     [](TKZorvek& l, TKZVBaseItem& aItem, const TMadeScene&) { l.SetSelection(&aItem, TKZVItemState::isSelected); }},
};

// GetItem counts from 1, so the loop runs up to and including ItemsCount.
std::vector<int32_t> MadeInIDs(const TKZorvek& aLabel) {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) ids.push_back(aLabel.GetItem(i)->InID());
    return ids;
}

// Two fixtures, because TEST_P needs the parameter interface while the TEST_F walks its tables
// itself.
class HostMadeItems : public TEditingTest {};
class HostReadItems : public TEditingTest, public ::testing::WithParamInterface<size_t> {};

}  // namespace

// Host code that opens a file (the one it saves in the event, which holds an
// item like the one made, under its ID, or one saved before), clears the
// label, deletes the item or undoes in the OnUndoRedoEvent of a call that
// makes an item: the call answers null, never the item that took the made
// one's place; host code that leaves the item there gets it back.
TEST_F(HostMadeItems, ACallAnswersTheItemItMadeOrNoneNeverAnother) {
    for (const TMadeCall& call : MadeCalls()) {
        for (const TMadeAct& act : kMadeActs) {
            SCOPED_TRACE(std::string(call.Name) + ", host code that " + act.Name);
            // New for each pair, since most acts empty or replace the label's contents.
            TKZorvek label;
            const TMadeScene scene(label);
            label.SaveToFile(scene.File(), TKZVExt::lfBin);
            // Taken before the call, so that an internal ID missing from this list marks the item
            // the call made.
            const std::vector<int32_t> before = MadeInIDs(label);
            TKZVBaseItem* made = nullptr;
            int events = 0;
            label.OnUndoRedoEvent = [&](void*, bool, bool) {
                // Only the first event acts. The count goes up before the act runs, so an event
                // the act itself raises finds 1 and returns instead of acting again.
                if (events++ > 0) return;
                // The call has not returned yet, so the new item has to be looked up in the label.
                for (int32_t i = 1; i <= label.ItemsCount(); ++i)
                    if (!std::ranges::count(before, label.GetItem(i)->InID())) made = label.GetItem(i);
                // A failed ASSERT in a lambda leaves only the lambda: the act is skipped and the
                // test goes on.
                ASSERT_NE(made, nullptr) << "the item is made";
                // Comes last because the act may remove the item; afterwards the pointer is
                // compared but not dereferenced.
                act.Act(label, *made, scene);
            };
            TKZVBaseItem* answered = nullptr;
            EXPECT_NO_THROW(answered = call.Call(label, scene));
            label.OnUndoRedoEvent = nullptr;
            // Without an event no act has run, and the comparison below would prove nothing.
            ASSERT_GT(events, 0) << "host code ran";
            if (act.TakesItOut)
                EXPECT_EQ(answered, nullptr) << "the call answers another item";
            else
                EXPECT_EQ(answered, made) << "the call answers the item it made";
        }
    }
}

namespace {

// A record read into a new item of the label: through ReadItem, ReadItemJson,
// or read by host code and adopted.
struct TRecordRead {
    const char* Name;
    std::function<TKZVBaseItem*(TKZorvek&, const TKZVBaseItem&)> Read;
};

const TRecordRead kRecordReads[] = {
    {"ReadItem",
     [](TKZorvek& l, const TKZVBaseItem& aSource) {
         TBinaryReader reader(KZVItemSnapshot(aSource));
         // Read in a statement of its own: the order in which arguments are evaluated is not
         // fixed, and the version must leave the stream before CreateItemOfRecord reads on from
         // it.
         const int32_t version = reader.ReadInt32();
         return l.ReadItem(l.CreateItemOfRecord(reader), version, reader, TKZVReadType::rdNormal);
     }},
    {"ReadItemJson",
     [](TKZorvek& l, const TKZVBaseItem& aSource) {
         // Item type and version are passed beside the JSON object, not taken from a stream as in
         // the binary reads.
         return l.ReadItemJson(l.CreateItemOfType(static_cast<int32_t>(aSource.ItemType())), kKZVFileVersion,
                               aSource.JsonObject());
     }},
    {"ReadData and AdoptItem",
     [](TKZorvek& l, const TKZVBaseItem& aSource) {
         TBinaryReader reader(KZVItemSnapshot(aSource));
         const int32_t version = reader.ReadInt32();
         std::unique_ptr<TKZVBaseItem> item = l.CreateItemOfRecord(reader);
         // The data is read while host code still owns the item; the label gets it only in
         // AdoptItem.
         item->ReadData(version, reader, TKZVReadType::rdNormal);
         return l.AdoptItem(std::move(item));
     }},
};

}  // namespace

// A record read outside a read of a file or a paste, whose internal ID an
// item of the label holds, takes a new internal ID and its default ID, as a
// paste does: the undo of the read takes out the read item alone, its redo
// brings it back, and the files read back.
TEST_P(HostReadItems, AnItemReadUnderAnInternalIDHeldTakesANewOne) {
    const TRecordRead& read = kRecordReads[GetParam()];
    TKZorvek label;
    TKZVBaseItem& held = *label.AddBaseRectangle(10000, 10000, 8000, 5000);
    // A bystander, so the undo has an unrelated item to leave alone and the count goes from 2 to 3
    // and back.
    label.AddBaseText(30000, 10000);
    // Differs from the default ID, so the check below can tell a fresh default from an ID copied
    // out of the record.
    held.SetID(QStringLiteral("Box"));
    // Leaves the read as the step the single Undo below meets.
    label.Clear({TKZVClear::cleUndoRedo}, false);
    const int32_t heldID = held.InID();
    const TLabelFiles before = Files(label);
    TKZVBaseItem* item = read.Read(label, held);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->InID(), heldID) << "two items hold one internal ID";
    // The old internal ID must still lead to the first item, not to the one just read.
    EXPECT_EQ(label.SearchItem(heldID, false), &held);
    // The number is padded with zeros to three digits: an internal ID of 3 gives "Rectangle003",
    // and a longer number is not cut.
    EXPECT_EQ(item->ID(), QStringLiteral("Rectangle%1").arg(item->InID(), 3, 10, QLatin1Char('0')));
    EXPECT_EQ(held.ID(), QStringLiteral("Box"));
    const TLabelFiles after = Files(label);
    EXPECT_EQ(Parting(ReadBack(after.Binary), after.Binary), "") << "the file reads back";
    label.Undo();
    EXPECT_EQ(Parting(label, before), "") << "the undo takes out the read item alone";
    // Stops here if the undo took too much or too little, as the redo checks build on this count.
    ASSERT_EQ(label.ItemsCount(), 2);
    label.Redo();
    EXPECT_EQ(Parting(label, after), "") << "the redo brings it back";
    EXPECT_EQ(label.ItemsCount(), 3);
}

// The range leaves out its end, so three entries give the indexes 0, 1 and 2, and a new entry in
// the table gets its own test.
INSTANTIATE_TEST_SUITE_P(Reads, HostReadItems, ::testing::Range<size_t>(0, std::size(kRecordReads)),
                         [](const ::testing::TestParamInfo<size_t>& aInfo) {
                             std::string name = kRecordReads[aInfo.param].Name;
                             // GoogleTest does not accept spaces in test names: "ReadData and
                             // AdoptItem" becomes "ReadDataandAdoptItem". Names must stay unique
                             // once the spaces are gone.
                             std::erase(name, ' ');
                             return name;
                         });
