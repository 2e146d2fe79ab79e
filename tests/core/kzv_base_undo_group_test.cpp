#include "core/kzv_base_cmd.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

namespace {

// A label with two rectangles and nothing to undo yet.
struct TGroupLabel {
    TTestLabel label;
    TTestRect& a = Rect(0);
    TTestRect& b = Rect(20000);

    TGroupLabel() { label.Clear({TKZVClear::cleUndoRedo}, false); }

    TTestRect& Rect(int64_t x) {
        TTestRect& r = *label.NewItem<TTestRect>();
        SetPoints(r, {{x, 1000}, {x + 10000, 6000}});
        return r;
    }
    // A drag of n steps of 100 micrometres, as the editor moves its items.
    void Drag(std::initializer_list<TKZVBaseItem*> aItems, int n) {
        label.BeginUndoGroup();
        for (int step = 0; step < n; ++step)
            for (TKZVBaseItem* item : aItems) item->MoveSize(TKZVMoveOpt::moAll, true, 100, 0, 0, 0);
        label.EndUndoGroup();
    }
};

}  // namespace

TEST(LabelUndoGroup, TwoDragsOfOneItemAreTwoStepsEachRestoringItsPoints) {
    TGroupLabel f;
    const TKZVPtoA start = PointsOf(f.a);
    f.Drag({&f.a}, 3);
    const TKZVPtoA afterFirst = PointsOf(f.a);
    f.Drag({&f.a}, 2);
    const TKZVPtoA afterSecond = PointsOf(f.a);
    EXPECT_EQ(f.label.UndoCount(), 2);
    f.label.Undo();
    EXPECT_EQ(PointsOf(f.a), afterFirst);
    f.label.Undo();
    EXPECT_EQ(PointsOf(f.a), start);
    f.label.Redo();
    EXPECT_EQ(PointsOf(f.a), afterFirst) << "the first redo stops after the first drag";
    f.label.Redo();
    EXPECT_EQ(PointsOf(f.a), afterSecond);
}

TEST(LabelUndoGroup, ADragOfTwoItemsIsOneStepWithOneCommandPerItem) {
    TGroupLabel f;
    const TKZVPtoA a0 = PointsOf(f.a), b0 = PointsOf(f.b);
    f.Drag({&f.a, &f.b}, 5);
    EXPECT_EQ(f.label.UndoCount(), 2);
    f.label.Undo();
    EXPECT_EQ(PointsOf(f.a), a0);
    EXPECT_EQ(PointsOf(f.b), b0);
    EXPECT_TRUE(f.label.IsUndoEmpty());
}

TEST(LabelUndoGroup, BracketsInsideAGroupDoNotSplitIt) {
    TGroupLabel f;
    f.label.BeginUndoGroup();
    for (TTestRect* r : {&f.a, &f.b}) {
        f.label.BeginUpdate(true);
        r->SetColor(0xFF112233);
        f.label.EndUpdate();
    }
    f.a.SetColor(0xFF445566);  // joins a's command of this group
    f.label.EndUndoGroup();
    EXPECT_EQ(f.label.UndoCount(), 2);
    f.label.Undo();
    EXPECT_EQ(f.a.Color(), 0xFF000000u);
    EXPECT_EQ(f.b.Color(), 0xFF000000u);
}

TEST(LabelUndoGroup, ACommandNeverJoinsAnEarlierGroup) {
    struct Case {
        const char* name;
        void (*open)(TKZVBaseLabel&);
        void (*close)(TKZVBaseLabel&);
    };
    const Case cases[] = {
        {"bracket", [](TKZVBaseLabel& l) { l.BeginUpdate(true); }, [](TKZVBaseLabel& l) { l.EndUpdate(); }},
        {"group", [](TKZVBaseLabel& l) { l.BeginUndoGroup(); }, [](TKZVBaseLabel& l) { l.EndUndoGroup(); }},
    };
    for (const Case& c : cases) {
        TGroupLabel f;
        f.a.SetColor(1);
        c.open(f.label);
        f.a.SetColor(2);
        c.close(f.label);
        EXPECT_EQ(f.label.UndoCount(), 2) << c.name;
        f.label.Undo();
        EXPECT_EQ(f.a.Color(), 1u) << c.name;
        f.label.Undo();
        EXPECT_EQ(f.a.Color(), 0xFF000000u) << c.name;
    }
}

TEST(LabelUndoGroup, UndoRedoClearAndActionsCloseAnAbandonedGroup) {
    struct Case {
        const char* name;
        void (*end)(TKZVBaseLabel&);
    };
    const Case cases[] = {
        {"undo", [](TKZVBaseLabel& l) { l.Undo(); }},
        {"redo", [](TKZVBaseLabel& l) { l.Redo(); }},
        {"clear", [](TKZVBaseLabel& l) { l.Clear({TKZVClear::cleUndoRedo}, false); }},
        {"action", [](TKZVBaseLabel& l) { l.SetAction(TKZVEdAction::eaLine); }},
        {"last action", [](TKZVBaseLabel& l) { l.LastAction(); }},
        {"reset", [](TKZVBaseLabel& l) { l.ResetAction(); }},
    };
    for (const Case& c : cases) {
        TGroupLabel f;
        f.label.BeginUndoGroup();
        f.a.MoveSize(TKZVMoveOpt::moAll, true, 100, 0, 0, 0);
        c.end(f.label);
        EXPECT_FALSE(f.label.UndoGroupOpen()) << c.name;
        const int32_t before = f.label.UndoCount();
        f.b.SetColor(7);
        ASSERT_EQ(f.label.UndoCount(), before + 1) << c.name;
        f.label.Undo();
        EXPECT_EQ(f.b.Color(), 0xFF000000u) << c.name;
        EXPECT_EQ(f.label.UndoCount(), before) << c.name << ": the edit after the drag is a step of its own";
    }
    TKZVSInfo info;
    TEdActions::Reset(info);  // the action state is the process's
}

TEST(LabelUndoGroup, ADeletedVertexComesBackWithThePointCount) {
    TTestLabel label;
    TTestItem& poly = *label.NewItem<TTestItem>(TKZVItemType::itPolyLine);
    poly.SetPointCount(3);
    SetPoints(poly, {{0, 0}, {1000, 500}, {2000, 0}});
    label.Clear({TKZVClear::cleUndoRedo}, false);
    const TKZVPtoA before = PointsOf(poly);
    label.SetSelection(&poly, TKZVItemState::isSelected);
    ASSERT_TRUE(label.DeletePoint(2));
    const TKZVPtoA after = PointsOf(poly);
    ASSERT_EQ(after.size(), 2u);
    label.Undo();
    EXPECT_EQ(PointsOf(poly), before);
    EXPECT_EQ(poly.BoundsRect().Bottom, 500);
    label.Redo();
    EXPECT_EQ(PointsOf(poly), after);
    TEdActions::Reset(label.EditInfo());
}
