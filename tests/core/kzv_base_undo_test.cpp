#include "core/kzv_base_cmd.h"
#include "tests/core/test_label.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

TTestRect& NewRect(TTestLabel& aLabel, int64_t x, int64_t y) {
    TTestRect& r = *aLabel.NewItem<TTestRect>();
    SetPoints(r, {{x, y}, {x + 10000, y + 5000}});
    return r;
}

void UndoAll(TKZVBaseLabel& aLabel) {
    for (int guard = 0; !aLabel.IsUndoEmpty() && guard < 100; ++guard) aLabel.Undo();
}

void RedoAll(TKZVBaseLabel& aLabel) {
    for (int guard = 0; !aLabel.IsRedoEmpty() && guard < 100; ++guard) aLabel.Redo();
}

}  // namespace

TEST(LabelUndo, ScriptedSessionUndoesToTheStartAndRedoesToTheEnd) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 1000, 1000);
    TTestItem& b = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(b, {{0, 0}, {20000, 20000}});
    label.Clear({TKZVClear::cleUndoRedo}, false);
    const auto start = ItemRecords(label);

    a.SetColor(0xFFFF0000);
    a.SetColor(0xFF0000FF);
    b.SetPointX(1, 5.0f);
    a.MoveSize(TKZVMoveOpt::moAll, true, 3000, 4000, 0, 0);
    TTestRect& c = NewRect(label, 30000, 30000);
    const int32_t cID = c.InID();
    label.DeleteItem(&b, true);
    label.BeginUpdate(true);
    a.SetPenWidth(0.5f);
    c.SetColor(0xFF00FF00);
    label.EndUpdate();
    const auto end = ItemRecords(label);

    UndoAll(label);
    EXPECT_EQ(ItemRecords(label), start);
    RedoAll(label);
    EXPECT_EQ(ItemRecords(label), end);
    ASSERT_NE(label.SearchItem(cID, false), nullptr);
    EXPECT_EQ(label.SearchItem(cID, false)->Color(), 0xFF00FF00u);
    UndoAll(label);
    EXPECT_EQ(ItemRecords(label), start);
}

TEST(LabelUndo, CoalescingFollowsReceiverKindAndIndex) {
    struct Case {
        const char* name;
        std::function<void(TTestRect&, TTestRect&)> edit;
        int commands;
    };
    const Case cases[] = {
        {"three colours of one item",
         [](TTestRect& a, TTestRect&) {
             a.SetColor(1);
             a.SetColor(2);
             a.SetColor(3);
         },
         1},
        {"A, B, A",
         [](TTestRect& a, TTestRect& b) {
             a.SetColor(1);
             b.SetColor(2);
             a.SetColor(3);
         },
         3},
        {"two fill toggles",
         [](TTestRect& a, TTestRect&) {
             a.SetFilled(!a.GetFilled());
             a.SetFilled(!a.GetFilled());
         },
         2},
        // A dialog's update of the label's settings records nothing and ends the step before it.
        {"a colour, an empty bracket, a colour",
         [](TTestRect& a, TTestRect&) {
             a.SetColor(1);
             auto& l = static_cast<TTestLabel&>(a.KZVab());
             l.BeginUpdate(true);
             l.EndUpdate();
             a.SetColor(2);
         },
         2},
        {"a colour, an empty group, a colour",
         [](TTestRect& a, TTestRect&) {
             a.SetColor(1);
             auto& l = static_cast<TTestLabel&>(a.KZVab());
             l.BeginUndoGroup();
             l.EndUndoGroup();
             a.SetColor(2);
         },
         2},
    };
    for (const Case& c : cases) {
        TTestLabel label;
        TTestRect& a = NewRect(label, 0, 0);
        TTestRect& b = NewRect(label, 0, 0);
        label.Clear({TKZVClear::cleUndoRedo}, false);
        c.edit(a, b);
        EXPECT_EQ(label.UndoCount(), c.commands) << c.name;
    }
}

TEST(LabelUndo, UndoRestoresTheColourBeforeTheFirstOfCoalescedChanges) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 0, 0);
    const TAlphaColor before = a.Color();
    for (TAlphaColor c : {1u, 2u, 3u}) a.SetColor(c);
    label.Undo();
    EXPECT_EQ(a.Color(), before);
}

TEST(LabelUndo, NewCommandEmptiesTheRedoStack) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 0, 0);
    TTestRect& b = NewRect(label, 0, 0);
    label.Clear({TKZVClear::cleUndoRedo}, false);
    b.SetColor(5);
    label.Undo();  // the creation of nothing: only b's colour
    ASSERT_FALSE(label.IsRedoEmpty());
    a.SetColor(7);
    EXPECT_TRUE(label.IsRedoEmpty());
    label.Redo();
    EXPECT_NE(b.Color(), 5u);
}

TEST(LabelUndo, RedoAfterTheDeletionOfAnItemDoesNotTouchIt) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 0, 0);
    a.SetColor(5);
    label.Undo();                // colour back; redo holds the colour
    label.DeleteItem(&a, true);  // a new edit: redo is emptied
    EXPECT_TRUE(label.IsRedoEmpty());
    label.Redo();
    EXPECT_EQ(label.ItemsCount(), 0);
}

TEST(LabelUndo, ReplayedGroupStaysOneGroup) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 0, 0);
    TTestRect& b = NewRect(label, 0, 0);
    label.Clear({TKZVClear::cleUndoRedo}, false);
    a.SetColor(9);  // an older group
    label.BeginUpdate(true);
    a.SetPenWidth(0.7f);
    b.SetColor(3);
    label.EndUpdate();
    for (int round = 0; round < 3; ++round) {
        label.Undo();
        EXPECT_EQ(b.Color(), 0xFF000000u);
        EXPECT_EQ(a.BasePenWidth(), 100);
        EXPECT_EQ(a.Color(), 9u) << "the older group stays";
        label.Redo();
        EXPECT_EQ(b.Color(), 3u);
        EXPECT_EQ(a.BasePenWidth(), 700);
    }
    label.Undo();
    label.Undo();
    EXPECT_EQ(a.Color(), 0xFF000000u);
}

TEST(LabelUndo, UndoneCreationComesBackWithItsIDAndOlderCommands) {
    TTestLabel label;
    label.Clear({TKZVClear::cleUndoRedo}, false);
    TTestRect& c = NewRect(label, 0, 0);
    const int32_t id = c.InID();
    c.SetColor(4);
    label.Undo();  // colour
    label.Undo();  // creation
    EXPECT_EQ(label.ItemsCount(), 0);
    label.Redo();
    ASSERT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(label.GetItem(1)->InID(), id);
    label.Redo();
    EXPECT_EQ(label.GetItem(1)->Color(), 4u);
}

TEST(LabelUndo, NothingIsRecordedWithoutTheOption) {
    TTestLabel label;
    label.SetOptions({TKZorvekOption::loUniqueID});
    TTestRect& a = NewRect(label, 0, 0);
    a.SetColor(4);
    EXPECT_TRUE(label.IsUndoEmpty());
    label.Undo();
    EXPECT_EQ(a.Color(), 4u);
}

TEST(LabelUndo, ElementMoveWritesBackOnlyThePointsLeft) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(4);
    SetPoints(poly, {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}});
    poly.MoveSize(TKZVMoveOpt::moAll, true, 500, 500, 0, 0);
    poly.SetPointCount(2);
    label.Undo();
    EXPECT_EQ(poly.NumPoints(), 2);
    EXPECT_EQ(poly.GetPoint(2).bX, 1000);
}

TEST(LabelUndo, BasePointAndTextCommandsRestoreTheirValues) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    SetPoints(line, {{0, 0}, {1000, 1000}});
    label.Clear({TKZVClear::cleUndoRedo}, false);
    TKZVBasePosCmd::AddCommand(line, TKZVBasePosCmd::kPointKind, 2);
    TKZVBasePosCmd::AddCommand(line, TKZVBasePosCmd::kPointKind, 2);  // coalesced
    EXPECT_EQ(label.UndoCount(), 1);
    line.SetBase(2, 5000, 6000);
    label.Undo();
    EXPECT_EQ(line.GetPoint(2).bX, 1000);
    label.Redo();
    EXPECT_EQ(line.GetPoint(2).bY, 6000);
}

// The links go in the end's step, so that one undo brings all of them back.
TEST(LabelUndo, DeletingAnEndFreesTheLinksBoundToItAndOneUndoBringsThemBack) {
    TTestLabel label;
    TTestPoint& p = *label.NewItem<TTestPoint>();
    TTestPoint& q = *label.NewItem<TTestPoint>();
    for (int i = 0; i < 2; ++i) {
        TTestLink& link = *label.NewItem<TTestLink>();
        link.SetFromID(p.InID());
        link.SetToID(q.InID());
        label.AddToSelection(&link);
    }
    label.AddToSelection(&p);
    label.Clear({TKZVClear::cleUndoRedo}, false);
    const int32_t pID = p.InID();
    const auto before = ItemRecords(label);
    label.DeleteItem(&p, true);
    EXPECT_EQ(label.ItemsCount(), 1);
    EXPECT_EQ(label.SelectionCount(), 0);
    ASSERT_EQ(label.UndoCount(), 3);
    EXPECT_EQ(label.UndoTop()->Kind(), TKZVDeleteCmd::kKind);
    EXPECT_EQ(label.UndoTop()->ID(), pID);
    label.Undo();
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_EQ(ItemRecords(label), before);
    for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
        if (auto* link = dynamic_cast<IKZVLinkEnds*>(label.GetItem(i))) {
            EXPECT_NE(link->FromEnd(), nullptr);
        }
    }
}

// A snapshot brought back keeps its internal ID while no other item holds it,
// and otherwise takes a new one, as a read renumbers the second holder.
TEST(LabelUndo, ARestoredItemKeepsItsInternalIDUnlessAnotherItemHoldsIt) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 1000, 1000);
    const int32_t aID = a.InID();
    const QByteArray snapshot = KZVItemSnapshot(a);
    label.CreateElementFromStream(snapshot);
    const int32_t twin = label.GetItem(2)->InID();
    EXPECT_NE(twin, aID);
    EXPECT_EQ(label.SearchItem(twin, false), label.GetItem(2));
    EXPECT_EQ(a.InID(), aID) << "the item already there keeps its ID";
    label.DeleteItem(&a, true);
    label.CreateElementFromStream(snapshot);
    EXPECT_EQ(label.GetItem(2)->InID(), aID);
}

TEST(LabelUndo, ClearOfCommandsReportsBothStacksEmpty) {
    TTestLabel label;
    std::vector<std::pair<bool, bool>> events;
    label.OnUndoRedoEvent = [&](void*, bool u, bool r) { events.emplace_back(u, r); };
    label.Clear({TKZVClear::cleUndoRedo}, false);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(true, true));
}

TEST(LabelUndo, RoutePointCommandRestoresTheLinkRoute) {
    TTestLabel label;
    TTestLink& link = *label.NewItem<TTestLink>(TKZLinkType::ltPolyline);
    SetPoints(link, {{0, 0}, {4000, 4000}});
    label.Clear({TKZVClear::cleUndoRedo}, false);
    TKZVBasePosCmd::AddCommand(link, TKZVBasePosCmd::kRouteKind, 2);
    link.SetBasePoint(2, 9000, 1000, true);
    label.Undo();
    EXPECT_EQ(link.GetLinkPoint(2).bX, 4000);
    label.Redo();
    EXPECT_EQ(link.GetLinkPoint(2).bY, 1000);
}

TEST(LabelUndo, CoalescedEditStillEndsTheRedoHistory) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 0, 0);
    TTestRect& b = NewRect(label, 0, 0);
    label.Clear({TKZVClear::cleUndoRedo}, false);
    a.SetColor(1);
    b.SetColor(2);
    label.Undo();   // b's colour waits on the redo stack
    a.SetColor(3);  // coalesces with a's command on top
    EXPECT_TRUE(label.IsRedoEmpty());
}

namespace {

// An item with a font name that records its changes.
class TUndoFontItem : public TTestItem, public IKZVFont {
public:
    explicit TUndoFontItem(TKZVBaseLabel& aOwner) : TTestItem(aOwner, TKZVItemType::itFlow) {}
    float GetInterline() override { return 0; }
    QString GetFontName() override { return fFontName; }
    float GetFontHeight() override { return 0; }
    bool GetBold() override { return fBold; }
    bool GetItalic() override { return false; }
    bool GetUnderline() override { return false; }
    TAlphaColor GetFontColor() override { return fFontColor; }
    void SetFontName(const QString& aValue) override { Change<TKZVTxtCmd>(fFontName, aValue, 1, TKZVNotify::ntNone); }
    void SetFontColor(TAlphaColor aValue) override { Change<TKZVColorCmd>(fFontColor, aValue, 3, TKZVNotify::ntNone); }
    void SetFontHeight(float) override {}
    void SetInterline(float) override {}
    void SetBold(bool aValue) override { Change<TKZVBoolCmd>(fBold, aValue, 2, TKZVNotify::ntNone); }
    void SetItalic(bool) override {}
    void SetUnderline(bool) override {}
    void SetStrikeout(bool) override {}

    // Each of the three properties has a value type of its own.
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override {
        const TKZVUndoValue own = Own(aKind, aIndex);
        return std::holds_alternative<std::monostate>(own) ? TTestItem::CaptureUndo(aKind, aIndex) : own;
    }
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override {
        if (std::holds_alternative<std::monostate>(Own(aKind, aIndex)))
            return TTestItem::ApplyUndo(aKind, aIndex, aValue);
        if (const auto* name = std::get_if<QString>(&aValue)) SetFontName(*name);
        if (const auto* colour = std::get_if<TAlphaColor>(&aValue)) SetFontColor(*colour);
        if (const auto* bold = std::get_if<bool>(&aValue)) SetBold(*bold);
    }

private:
    TKZVUndoValue Own(int32_t aKind, uint16_t aIndex) const {
        using K = std::pair<int32_t, uint16_t>;
        const K key{aKind, aIndex};
        if (key == K{TKZVTxtCmd::kKind, 1}) return fFontName;
        if (key == K{TKZVColorCmd::kKind, 3}) return fFontColor;
        if (key == K{TKZVBoolCmd::kKind, 2}) return fBold;
        return {};
    }

    QString fFontName = QStringLiteral("Arial");
    TAlphaColor fFontColor = 0xFF000000;
    bool fBold = false;
};

}  // namespace

TEST(LabelUndo, FontCommandsRestoreNameColourAndStyle) {
    TTestLabel label;
    auto& item = static_cast<TUndoFontItem&>(*label.AdoptItem(std::make_unique<TUndoFontItem>(label)));
    label.Clear({TKZVClear::cleUndoRedo}, false);
    item.SetFontName(QStringLiteral("Verdana"));
    item.SetFontName(QStringLiteral("Courier"));  // coalesced
    item.SetBold(true);
    item.SetBold(false);  // not coalesced
    item.SetFontColor(0xFF0000FF);
    EXPECT_EQ(label.UndoCount(), 4);
    UndoAll(label);
    EXPECT_EQ(item.GetFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(item.GetFontColor(), 0xFF000000u);
    RedoAll(label);
    EXPECT_EQ(item.GetFontName(), QStringLiteral("Courier"));
    EXPECT_EQ(item.GetFontColor(), 0xFF0000FFu);
    EXPECT_FALSE(item.GetBold());
}

namespace {

// An area item whose setter passes the index of another field, and whose
// replay of its colour raises.
class TFaultyItem : public TTestRect {
public:
    explicit TFaultyItem(TKZVBaseLabel& aOwner) : TTestRect(aOwner) {}
    void SetBackUnderWrongIndex(TAlphaColor aValue) {
        Change<TKZVColorCmd>(fBackColor, aValue, 0, TKZVNotify::ntNone);  // 0 is the item's colour
    }
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override {
        if (aKind == TKZVColorCmd::kKind && aIndex == 0) throw Exception(QStringLiteral("replay refused"));
        TTestRect::ApplyUndo(aKind, aIndex, aValue);
    }
};

}  // namespace

TEST(LabelUndoDeathTest, AnIndexThatNamesAnotherFieldIsCaughtInDebugBuilds) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TTestLabel label;
    auto& item = static_cast<TFaultyItem&>(*label.AdoptItem(std::make_unique<TFaultyItem>(label)));
    ASSERT_NE(item.BackColor(), item.Color());
    EXPECT_DEBUG_DEATH(item.SetBackUnderWrongIndex(0xFF00FF00), "the undo index names another field");
}

TEST(LabelUndo, ARaisingReplayLeavesTheLabelNeitherUndoingNorRedoing) {
    TTestLabel label;
    auto& item = static_cast<TFaultyItem&>(*label.AdoptItem(std::make_unique<TFaultyItem>(label)));
    label.Clear({TKZVClear::cleUndoRedo}, false);
    item.SetColor(0xFF0000FF);
    EXPECT_THROW(label.Undo(), Exception);
    EXPECT_FALSE(label.Undoing());
    EXPECT_FALSE(label.Redoing());
    item.SetFilled(false);  // recorded as a new edit, on the undo stack
    EXPECT_EQ(label.UndoCount(), 1);
    EXPECT_TRUE(label.IsRedoEmpty());
}

TEST(LabelUndo, ACommandWhoseItemWasReleasedDoesNothing) {
    TTestLabel label;
    TTestRect& a = NewRect(label, 0, 0);
    label.Clear({TKZVClear::cleUndoRedo}, false);
    a.SetColor(0xFF0000FF);
    std::unique_ptr<TKZVBaseItem> released = label.ReleaseItem(a);
    EXPECT_EQ(label.UndoTop()->Receiver(), nullptr);
    EXPECT_NO_THROW(label.Undo());
    EXPECT_EQ(released->Color(), 0xFF0000FFu);
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_TRUE(label.IsRedoEmpty());
    released.reset();
    EXPECT_NO_THROW(label.Redo());
}

// Clearing the items with recording off restarts internal IDs while the commands stay on the
// stack: a command recorded before must neither change nor duplicate the new item that reuses
// its item's ID.
TEST(LabelUndo, CommandsOfClearedItemsMissTheNewItemsThatReuseTheirIDs) {
    const std::function<void(TTestLabel&, TTestRect&)> edits[] = {
        [](TTestLabel&, TTestRect& a) { a.SetColor(0xFF0000FF); },
        [](TTestLabel& label, TTestRect& a) { label.DeleteItem(&a, true); },
    };
    for (const auto& edit : edits) {
        TTestLabel label;
        TTestRect& a = NewRect(label, 0, 0);
        const int32_t id = a.InID();
        label.Clear({TKZVClear::cleUndoRedo}, false);
        edit(label, a);
        const TKZorvekOptions options = label.Options();
        label.SetOptions({TKZorvekOption::loUniqueID});  // the clearing and b's creation stay off the stack
        label.Clear({TKZVClear::cleItems}, false);
        TTestRect& b = NewRect(label, 0, 0);
        label.SetOptions(options);
        ASSERT_EQ(b.InID(), id);
        label.Undo();
        EXPECT_EQ(label.ItemsCount(), 1);
        EXPECT_EQ(b.Color(), 0xFF000000u);
        EXPECT_EQ(label.UndoTop(), nullptr);
    }
}

TEST(LabelUndo, PreviewCopiesRecordNothing) {
    TTestLabel label;
    TKZVBaseItem& copy = *label.AdoptItem(std::make_unique<TTestRect>(label, true));
    label.Clear({TKZVClear::cleUndoRedo}, false);
    copy.SetColor(0xFF0000FF);
    copy.MoveSize(TKZVMoveOpt::moAll, true, 500, 500, 0, 0);
    EXPECT_TRUE(label.IsUndoEmpty());
}

namespace {

// A type with an ordinal of its own under index 21, as an image's frame:
// it answers the index itself and core knows nothing of it.
class TFramedItem : public TTestRect {
public:
    explicit TFramedItem(TKZVBaseLabel& aOwner) : TTestRect(aOwner) {}
    TKZVFrame Frame() const { return fFrame; }
    void SetFrame(TKZVFrame aValue) { Change<TKZVEnumValueCmd>(fFrame, aValue, 21, TKZVNotify::ntRepaint); }
    TKZVUndoValue CaptureUndo(int32_t aKind, uint16_t aIndex) const override {
        if (aKind == TKZVEnumValueCmd::kKind && aIndex == 21) return KZVUndoValueOf(fFrame);
        return TTestRect::CaptureUndo(aKind, aIndex);
    }
    void ApplyUndo(int32_t aKind, uint16_t aIndex, const TKZVUndoValue& aValue) override {
        if (aKind == TKZVEnumValueCmd::kKind && aIndex == 21)
            SetFrame(static_cast<TKZVFrame>(KZVUndoAs<int32_t>(aValue)));
        else
            TTestRect::ApplyUndo(aKind, aIndex, aValue);
    }

private:
    TKZVFrame fFrame{};
};

}  // namespace

TEST(LabelUndo, AnItemTypeAnswersAnIndexOfItsOwn) {
    TTestLabel label;
    auto& item = static_cast<TFramedItem&>(*label.AdoptItem(std::make_unique<TFramedItem>(label)));
    label.Clear({TKZVClear::cleUndoRedo}, false);
    const TKZVFrame before = item.Frame();
    const auto other = static_cast<TKZVFrame>(static_cast<int32_t>(before) + 1);
    item.SetFrame(other);
    ASSERT_EQ(label.UndoCount(), 1);
    EXPECT_EQ(static_cast<const TKZVEnumValueCmd*>(label.UndoTop())->EnumValue(), static_cast<int32_t>(before));
    label.Undo();
    EXPECT_EQ(item.Frame(), before);
    label.Redo();
    EXPECT_EQ(item.Frame(), other);
}
