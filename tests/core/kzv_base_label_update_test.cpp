/*
 * Checks which change codes a label sends to its observers, when it sends them and what state its
 * brackets leave behind. The test observer records codes in Codes and payloads in Values;
 * attaching one of kind 0 already adds code 0, so its expected lists either start with 0 or follow
 * a clear. Between BeginUpdate and EndUpdate item changes are gathered in the label's states and
 * pending items, and the end turns them into at most one code. BeginRead and EndRead enclose
 * loading and switch undo recording off and back on.
 */
#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "platform/exceptions.h"
#include "platform/json.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

std::vector<int> AllCodes() {
    std::vector<int> codes;
    for (int c = 1; c <= 19; ++c) codes.push_back(c);
    return codes;
}

}  // namespace

// The editor mode counts as well as the kind: kind 1 gets code 8 in emLabelling but not in
// emInteractive. Code 14 is in none of the four lists.
TEST(KZVLabelObservers, EachKindReceivesTheCodesOfTheFilterTable) {
    struct Case {
        uint8_t kind;
        TKZVEditorMode mode;
        std::vector<int> received;
    };
    const Case cases[] = {
        {0, TKZVEditorMode::emLabelling, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19}},
        {1, TKZVEditorMode::emLabelling, {3, 7, 8, 12, 13, 15, 16}},
        {1, TKZVEditorMode::emInteractive, {3, 7, 12, 13, 15, 16}},
        {2, TKZVEditorMode::emLabelling, {2, 5, 6}},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        label.SetEditorMode(c.mode);
        TTestObserver observer(c.kind);
        label.Attach(observer);
        // Attaching an observer of kind 0 has already recorded code 0, which is not part of the
        // table.
        observer.Codes.clear();
        for (int code : AllCodes()) label.NotifyObservers(static_cast<TKZVChangeCode>(code));
        EXPECT_EQ(observer.Codes, c.received) << "kind " << int(c.kind) << " mode " << int(c.mode);
    }
}

// The greeting carries width and height in micrometres, here 60 by 35 mm. The preview neither gets
// it nor counts for ConEditors.
TEST(KZVLabelObservers, AnEditorIsGreetedWithTheLabelSize) {
    TTestLabel label;
    TTestObserver editor(0), preview(2);
    label.Attach(preview);
    EXPECT_TRUE(preview.Codes.empty());
    EXPECT_FALSE(label.ConEditors());
    label.Attach(editor);
    ASSERT_EQ(editor.Codes, std::vector<int>{0});
    EXPECT_EQ(editor.Values[0].fInt1, 60000);
    EXPECT_EQ(editor.Values[0].fInt2, 35000);
    EXPECT_TRUE(label.ConEditors());
    label.Detach(editor);
    EXPECT_FALSE(label.ConEditors());
}

TEST(KZVLabelObservers, PayloadsCarryUnitsAndTheFlushFlag) {
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    TTestObserver editor(0);
    label.Attach(editor);
    label.SetUnits(TKZVUnits::unFt);
    label.Refresh();
    // Sent without a value, the code arrives with -1 in fInt1.
    label.NotifyObservers(TKZVChangeCode::ccBackColor);
    ASSERT_EQ(editor.Codes, (std::vector<int>{0, 4, 5, 1}));
    EXPECT_EQ(editor.Values[1].fInt1, 5);
    EXPECT_EQ(editor.Values[2].fInt1, 1);
    EXPECT_EQ(editor.Values[3].fInt1, -1);
    EXPECT_FALSE(label.Update());
}

// A direct NotifyObservers goes out at once even inside the bracket, hence the 5 before EndUpdate.
// The two size changes wait and come out as one code 2 carrying the new width, 70 mm as 70000.
TEST(KZVLabelUpdate, MeasureChangesInsideABracketAreSentOnceAtItsEnd) {
    TTestLabel label;
    TTestObserver preview(2);
    label.Attach(preview);
    label.BeginUpdate(true);
    label.Measure().SetWidth(70);
    label.Measure().SetHeight(40);
    label.NotifyObservers(TKZVChangeCode::ccRepaint);
    EXPECT_EQ(preview.Codes, std::vector<int>{5});
    label.EndUpdate();
    EXPECT_EQ(preview.Codes, (std::vector<int>{5, 2}));
    EXPECT_EQ(preview.Values[1].fInt1, 70000);
    EXPECT_FALSE(label.Update());
    EXPECT_FALSE(label.HasState(TKZorvekState::lsUpdating));
}

TEST(KZVLabelUpdate, EndUpdateSendsTwoOrElseFiveOrNothing) {
    struct Case {
        bool measure;
        bool repaint;
        bool paintOnEnd;
        std::vector<int> codes;
    };
    // A measure change wins: code 2 is sent alone, whatever the other two flags say. A repaint
    // gives code 5 only if BeginUpdate was called with true; with false it is dropped.
    const Case cases[] = {
        {true, true, true, {2}},   {false, true, true, {5}}, {false, true, false, {}},
        {true, false, false, {2}}, {false, false, true, {}},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
        TTestObserver preview(2);
        label.Attach(preview);
        label.BeginUpdate(c.paintOnEnd);
        if (c.measure) label.ItemChanged(2, line);
        if (c.repaint) label.ItemChanged(1, line);
        label.EndUpdate();
        EXPECT_EQ(preview.Codes, c.codes) << c.measure << c.repaint << c.paintOnEnd;
        // After a change only lsModified may remain, so no mark of this bracket reaches the next
        // one. The row without a change passes through the second half.
        EXPECT_TRUE(label.States() == TKZorvekStateOptions{TKZorvekState::lsModified} || !(c.measure || c.repaint));
    }
}

TEST(KZVLabelUpdate, EndUpdateSelectionLeavesTheFlushFlagSet) {
    TTestLabel label;
    TTestObserver editor(0);
    label.Attach(editor);
    label.SetModified();
    label.EndUpdateSelection();
    EXPECT_TRUE(label.Update());
    EXPECT_TRUE(label.Modified()) << "as it was";
    EXPECT_EQ(editor.Codes, (std::vector<int>{0, 7, 5}));
}

TEST(KZVLabelUpdate, ItemChangesAreCollectedOrSentAsTheFlagSays) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    TTestObserver preview(2);
    label.Attach(preview);
    label.ItemChanged(3, line);
    // Repeating the change must not list the item twice, or the end of the bracket would lay it
    // out twice.
    label.ItemChanged(3, line);
    EXPECT_EQ(label.PendingCount(), 1);
    EXPECT_TRUE(label.HasState(TKZorvekState::lsCalc));
    EXPECT_TRUE(preview.Codes.empty());
    label.BeginUpdate(true);
    label.EndUpdate();
    EXPECT_EQ(line.CalcSizeCalls, 1);
    EXPECT_EQ(label.PendingCount(), 0);
    EXPECT_EQ(preview.Codes, std::vector<int>{5});
    EXPECT_FALSE(label.HasState(TKZorvekState::lsCalc));

    label.EndUpdateSelection();  // leaves Update set: changes go out at once
    preview.Codes.clear();
    // With Update set no bracket is needed: these three changes bring two more layouts, from 1 to
    // 3, and the codes 5 and 2.
    label.ItemChanged(3, line);
    label.ItemChanged(2, line);
    label.ItemChanged(4, line);
    EXPECT_EQ(line.CalcSizeCalls, 3);
    EXPECT_EQ(preview.Codes, (std::vector<int>{5, 2}));
    EXPECT_TRUE(label.HasState(TKZorvekState::lsModified));
}

// However an item leaves the list of items to lay out, its next change puts it back there, once.
TEST(KZVLabelUpdate, AnItemThatLeftTheItemsToLayOutJoinsThemAgainOnItsNextChange) {
    struct Case {
        const char* name;
        // Returns the item to go on with, as a released and adopted one is reached through the
        // result of AdoptItem.
        std::function<TTestItem&(TTestLabel&, TTestItem&)> leave;
    };
    const Case cases[] = {
        {"laid out",
         [](TTestLabel& aLabel, TTestItem& aItem) -> TTestItem& {
             aLabel.BeginUpdate(true);
             aLabel.EndUpdate();
             return aItem;
         }},
        {"taken out and adopted again",
         [](TTestLabel& aLabel, TTestItem& aItem) -> TTestItem& {
             // Releasing must also drop the item from the pending list, otherwise the count of 0
             // expected below would fail.
             return static_cast<TTestItem&>(*aLabel.AdoptItem(aLabel.ReleaseItem(aItem)));
         }},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
        label.ItemChanged(3, line);
        ASSERT_EQ(label.PendingCount(), 1) << c.name;
        TTestItem& back = c.leave(label, line);
        ASSERT_EQ(label.PendingCount(), 0) << c.name;
        // Read only now, because the laid out case has already had its CalcSize call. From here on
        // two changes must cost one call.
        const int calls = back.CalcSizeCalls;
        label.ItemChanged(3, back);
        label.ItemChanged(3, back);
        EXPECT_EQ(label.PendingCount(), 1) << c.name;
        label.BeginUpdate(true);
        label.EndUpdate();
        EXPECT_EQ(back.CalcSizeCalls, calls + 1) << c.name;
        EXPECT_EQ(label.PendingCount(), 0) << c.name;
    }
}

TEST(KZVLabelUpdate, ReadingBracketRecordsNothingAndNumbersPastTheReadIDs) {
    TTestLabel label;
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    label.BeginRead(false);
    EXPECT_FALSE(label.Options().Contains(TKZorvekOption::loUndoRedo));
    EXPECT_TRUE(label.IsReading());
    label.EndRead(true);
    EXPECT_TRUE(label.Options().Contains(TKZorvekOption::loUndoRedo));
    // The end of the read sends the units and the measure, codes 4 and 2, and the start sends
    // nothing.
    EXPECT_EQ(editor.Codes, (std::vector<int>{4, 2}));
    EXPECT_FALSE(label.IsReading());
}

TEST(KZVLabelUpdate, CommandsOfOneBracketShareAGroup) {
    TTestLabel label;
    TTestItem& a = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    TTestItem& b = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    const int32_t before = label.UnReID();
    label.BeginUpdate(true);
    a.SetColor(0xFF0000FF);
    b.SetColor(0xFF0000FF);
    label.EndUpdate();
    // Set outside the bracket, this takes the next group number. If before is 7, the two colours
    // use up 7 together, the pen width gets 8 and the label ends at 9.
    a.SetPenWidth(1);
    ASSERT_EQ(label.UndoCount(), 5);
    EXPECT_EQ(label.UndoTop()->UndRedID(), before + 1);
    EXPECT_EQ(label.UnReID(), before + 2);
}

TEST(KZVLabelObservers, AnObserverDetachedDuringANotificationIsNotToldAnyMore) {
    TTestLabel label;
    TTestObserver second(2);
    struct TDetacher : TTestObserver {
        TDetacher(TTestLabel& aLabel, IKZObserver& aOther) : TTestObserver(2), Label(aLabel), Other(aOther) {}
        TTestLabel& Label;
        IKZObserver& Other;
        void Update(TKZVChangeCode aChange, const TKZChangeValue& aValue) override {
            TTestObserver::Update(aChange, aValue);
            Label.Detach(Other);
        }
    } first(label, second);
    // The order of attaching matters: first is told before second and detaches it while the label
    // is still going through its observers.
    label.Attach(first);
    label.Attach(second);
    label.Refresh();
    EXPECT_EQ(first.Codes, std::vector<int>{5});
    EXPECT_TRUE(second.Codes.empty());
}

TEST(KZVLabelUpdate, AFailingEndOfReadClosesTheBracketBeforeItRaises) {
    TTestLabel label;
    TJson root = label.GetJson();
    root["Data"]["SaveJson"] = true;
    // The outer document stays valid JSON and only the text stored inside it is broken, so the
    // load fails after the read has begun.
    root["Data"]["DataJson"] = "{not json";
    TTestObserver editor(0);
    label.Attach(editor);
    editor.Codes.clear();
    EXPECT_THROW(label.LoadJson(KZVJson::Dump(root)), Exception);
    EXPECT_FALSE(label.IsReading());
    EXPECT_FALSE(label.HasState(TKZorvekState::lsUpdating));
    EXPECT_FALSE(label.HasState(TKZorvekState::lsUpdateMeasure));
    EXPECT_TRUE(label.Options().Contains(TKZorvekOption::loUndoRedo));
    EXPECT_EQ(editor.Codes, (std::vector<int>{9, 4, 2}));  // selection cleared, then the end of the read
    // A sound document must still load after the failure.
    label.LoadJson(KZVJson::Dump(label.GetJson()));
    EXPECT_TRUE(label.Options().Contains(TKZorvekOption::loUndoRedo));
}
