/*
 * Checks how a single item behaves toward the label that owns it: IDs, setters, undo recording and
 * notifications. A test typically creates items through NewItem, changes them by their setters,
 * and then reads the side effects from the label through UndoCount, UndoTop and HasState. Creating
 * an item can itself push an undo command, so tests that count commands take a base count once the
 * items exist. What a setter records depends on the label's options and on whether the item has
 * been adopted.
 */
#include "core/kzv_base_item.h"
#include "core/kzv_base_label.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "platform/exceptions.h"
#include "tests/core/test_label.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A label whose next internal ID is aNext.
void AdvanceTo(TTestLabel& aLabel, int32_t aNext) {
    while (aLabel.MaxID() < aNext) aLabel.NextID();
}

}  // namespace

TEST(KZVBaseItem, DefaultIDIsTheTypeNameAndAtLeastThreeDigits) {
    struct Case {
        int32_t next;
        const char* id;
    };
    // 7 is padded to 007, while 1000 already has four digits and is written whole. Each case needs
    // a label of its own because AdvanceTo can only raise the counter, and 1 follows 1000 here.
    for (const Case& c : {Case{7, "Line007"}, Case{1000, "Line1000"}, Case{1, "Line001"}}) {
        TTestLabel label;
        AdvanceTo(label, c.next);
        TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
        EXPECT_EQ(line.ID(), QString::fromLatin1(c.id));
        EXPECT_EQ(line.InID(), c.next);
    }
}

TEST(KZVBaseItem, ConstructionSetsTheDefaults) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    EXPECT_EQ(line.Color(), 0xFF000000u);
    EXPECT_EQ(line.BasePenWidth(), 100);
    EXPECT_EQ(line.Options().Bits(), 15u);
    EXPECT_EQ(line.Layer(), label.GetLayer(1));
    EXPECT_EQ(line.NumPoints(), 2);
    EXPECT_FALSE(line.Resize());
    // The type decides how many points an item starts with. A polyline starts with none and needs
    // SetPointCount before points can be stored.
    EXPECT_EQ(label.NewItem<TTestItem>(TKZVItemType::itArrowLine)->NumPoints(), 4);
    EXPECT_EQ(label.NewItem<TTestItem>(TKZVItemType::itPolyLine)->NumPoints(), 0);
    EXPECT_EQ(label.NewItem<TTestItem>(TKZVItemType::itDim)->NumPoints(), 10);
    TTestRect& rect = *label.NewItem<TTestRect>();
    EXPECT_EQ(rect.BackColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(rect.Filled());
    EXPECT_TRUE(rect.Resize());
}

TEST(KZVBaseItem, RepeatedIDRaisesUnderUniqueIDsOtherwiseTheTrimmedValueIsStored) {
    TTestLabel label;
    // An ID that merely begins with LINE001 must not count as a match, so giving the next item
    // LINE001 succeeds.
    label.NewItem<TTestItem>(TKZVItemType::itLine)->SetID(QStringLiteral("LINE001X"));
    TTestItem& other = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    other.SetID(QStringLiteral("LINE001"));
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    const QString before = line.ID();
    try {
        // This equals LINE001 only once the blanks are trimmed and case is disregarded, so both
        // belong to the uniqueness check.
        line.SetID(QStringLiteral(" Line001 "));
        ADD_FAILURE() << "a repeated ID was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The ID must be unique"));
    }
    EXPECT_EQ(line.ID(), before);

    // The new set leaves out loUniqueID, so the same call now goes through. The blanks are still
    // dropped, and the letters keep their case.
    label.SetOptions({TKZorvekOption::loUndoRedo});
    line.SetID(QStringLiteral(" Line001 "));
    EXPECT_EQ(line.ID(), QStringLiteral("Line001"));
}

TEST(KZVBaseItem, TheSameIDAgainChangesAndNotifiesNothing) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    line.SetID(line.ID());
    // This also relies on creation not setting lsModified; if it did, the check could not tell
    // whether SetID had.
    EXPECT_FALSE(label.HasState(TKZorvekState::lsModified));
    line.SetID(QStringLiteral("Mine"));
    EXPECT_TRUE(label.HasState(TKZorvekState::lsModified));
}

TEST(KZVBaseItem, TwoPointsGetTwoIDs) {
    TTestLabel label;
    TTestPoint& a = *label.NewItem<TTestPoint>();
    TTestPoint& b = *label.NewItem<TTestPoint>();
    EXPECT_EQ(a.ID(), QStringLiteral("Point001"));
    EXPECT_EQ(b.ID(), QStringLiteral("Point002"));
}

TEST(KZVBaseItem, SvgIDRemovesBlanksAndEscapes) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    line.SetID(QStringLiteral("My Line"));
    // The result is a whole attribute with a blank on each side, ready to stand between others.
    // With false it is empty, so a caller can append it in either case.
    EXPECT_EQ(line.SvgID(true), QStringLiteral(" id=\"MyLine\" "));
    EXPECT_EQ(line.SvgID(false), QString());
    line.SetID(QStringLiteral("a\"b<c>&d"));
    // The ampersands brought in by the escapes are not escaped again, so the ID's own ampersand
    // has to be replaced before the other characters or in the same pass.
    EXPECT_EQ(line.SvgID(true), QStringLiteral(" id=\"a&quot;b&lt;c&gt;&amp;d\" "));
}

TEST(KZVBaseItem, StyleSettersRecordTheOldValueOnceAndNotify) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    TTestItem& other = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    const int base = label.UndoCount();
    line.SetColor(0xFF0000FF);
    line.SetColor(0xFF00FF00);
    line.SetColor(0xFF00FF00);
    // Three calls leave one command. The second change of the same property on the same item joins
    // the command on top, which keeps the oldest value, opaque black; the third call changes
    // nothing. A single undo thus leads back to the start.
    ASSERT_EQ(label.UndoCount(), base + 1);
    EXPECT_EQ(static_cast<TKZVColorCmd*>(label.UndoTop())->Color(), 0xFF000000u);
    EXPECT_TRUE(label.HasState(TKZorvekState::lsUpdate));
    other.SetColor(0xFF0000FF);
    line.SetColor(0xFF000000);
    // Merging reaches only the command on top. The other item's change came in between, so the
    // line's next change is recorded anew: 1 + 1 + 1.
    EXPECT_EQ(label.UndoCount(), base + 3);

    line.SetPenWidth(0.25f);
    EXPECT_EQ(line.BasePenWidth(), 250);
    // The casts of UndoTop() are unchecked and rest on the setter just called having left its own
    // kind of command on top.
    EXPECT_EQ(static_cast<TKZVBaseValueCmd*>(label.UndoTop())->BaseValue(), 100);
    line.SetAngle(TKZVAngle::ag90);
    EXPECT_EQ(static_cast<TKZVEnumValueCmd*>(label.UndoTop())->Idx(), 20);
    EXPECT_EQ(static_cast<TKZVEnumValueCmd*>(label.UndoTop())->EnumValue(), 0);

    TTestRect& rect = *label.NewItem<TTestRect>();
    rect.SetFilled(false);
    rect.SetFilled(true);
    EXPECT_EQ(label.UndoTop()->Kind(), TKZVBoolCmd::kKind);
    const int bools = label.UndoCount();
    rect.SetBackColor(0xFF00FF00);
    EXPECT_EQ(label.UndoCount(), bools + 1);
    EXPECT_EQ(static_cast<TKZVColorCmd*>(label.UndoTop())->Color(), 0xFFFFFFFFu);
}

TEST(KZVBaseItem, WithoutUndoOptionNothingIsRecorded) {
    TTestLabel label;
    // Set before the item is created, as adopting one under loUndoRedo would already record a
    // create command.
    label.SetOptions({TKZorvekOption::loUniqueID});
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    line.SetColor(0xFF0000FF);
    EXPECT_TRUE(label.IsUndoEmpty());
}

TEST(KZVBaseItem, AnItemOutsideItsLabelRecordsAndNotifiesNothing) {
    TTestLabel label;
    auto loose = std::make_unique<TTestItem>(label, TKZVItemType::itLine);
    loose->SetColor(0xFF0000FF);
    loose->SetID(QStringLiteral("Loose"));
    EXPECT_TRUE(label.IsUndoEmpty());
    EXPECT_FALSE(label.HasState(TKZorvekState::lsModified));
    TKZVBaseItem& adopted = *label.AdoptItem(std::move(loose));
    EXPECT_EQ(label.UndoTop()->Kind(), TKZVCreateCmd::kKind);
    auto back = label.ReleaseItem(adopted);
    EXPECT_EQ(label.ItemsCount(), 0);
    // Once the item has left the label, the command must not keep pointing to it. back still holds
    // the item here, so the null comes from the release and not from the item's destruction.
    EXPECT_EQ(label.UndoTop()->Receiver(), nullptr);
}

TEST(KZVBaseItem, PointSettersConvertTheUnitAndRecordOnePositionCommandPerCoordinate) {
    TTestLabel label;
    label.SetEditorMode(TKZVEditorMode::emDrawing);
    label.SetUnits(TKZVUnits::unCM);
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    const int base = label.UndoCount();
    line.SetPointX(2, 1.5f);
    line.SetPointX(2, 2.5f);
    line.SetPointY(2, 3.0f);
    line.SetPointX(3, 9.0f);
    EXPECT_EQ(line.GetPoint(2), (TKZVPto{25000, 30000}));
    // The two X changes share one command and Y gets its own. A line has no point 3, so setting it
    // records nothing and reading it gives 0. In centimetres, 2.5 becomes 25000 µm.
    EXPECT_EQ(label.UndoCount(), base + 2);
    EXPECT_EQ(line.BoundsRect(), TKZVRect::Create(0, 0, 25000, 30000));
    EXPECT_TRUE(label.UpdateSel());
    EXPECT_EQ(line.PointX(3), 0.0f);
    label.Measure().SetDrawScale(10);
    // 25000 µm is 25 mm, which the draw scale of 10 brings down to 2.5.
    EXPECT_FLOAT_EQ(line.PointMMX(2), 2.5f);
}

// Every setter of a point refuses one past the drawing, which no file could
// read back, before it writes or records anything; one inside it goes.
TEST(KZVBaseItem, PointSettersRefuseAPointPastTheDrawing) {
    struct Case {
        const char* name;
        std::function<void(TKZVBaseItem&, int64_t)> set;
    };
    // SetBaseY negates the value, so the lower limit is covered too. The float setters take the
    // label's unit, and the division by 1000 is right only for millimetres, which is why the loop
    // asserts unMM.
    const Case cases[] = {
        {"SetPoint",
         [](TKZVBaseItem& i, int64_t v) {
             i.SetPoint(2, {v, 0});
         }},
        {"SetBase", [](TKZVBaseItem& i, int64_t v) { i.SetBase(2, 0, v); }},
        {"SetBaseX", [](TKZVBaseItem& i, int64_t v) { i.SetBaseX(2, v); }},
        {"SetBaseY", [](TKZVBaseItem& i, int64_t v) { i.SetBaseY(2, -v); }},
        {"AssignPoints",
         [](TKZVBaseItem& i, int64_t v) {
             i.AssignPoints(std::vector<TKZVPto>{{0, 0}, {v, v}});
         }},
        {"SetPointX", [](TKZVBaseItem& i, int64_t v) { i.SetPointX(2, float(v) / 1000); }},
        {"SetPointY", [](TKZVBaseItem& i, int64_t v) { i.SetPointY(2, float(v) / 1000); }},
    };
    // A millimetre coordinate a float holds exactly, near the limit, and one past it.
    constexpr int64_t kNearTheLimit = 1000000000000, kPast = 2 * KZVMaxCoord;
    ASSERT_TRUE(KZVCoordFits(kNearTheLimit));
    // At this size a float moves in steps of 256 mm, so SetPointX and SetPointY could not be given
    // KZVMaxCoord + 1. Twice the limit stays outside whatever the rounding does.
    ASSERT_FALSE(KZVCoordFits(kPast));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestLabel label;
        ASSERT_EQ(label.Units(), TKZVUnits::unMM);
        TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
        SetPoints(line, {{1000, 2000}, {3000, 4000}});
        const TKZVPtoA was = PointsOf(line);
        // Taken after the starting points are set, so that only commands from the setter under
        // test could change it.
        const int32_t steps = label.UndoCount();
        EXPECT_THROW(c.set(line, kPast), Exception);
        EXPECT_EQ(PointsOf(line), was);
        EXPECT_EQ(label.UndoCount(), steps);
        c.set(line, kNearTheLimit);
        EXPECT_NE(PointsOf(line), was);
    }
}

TEST(KZVBaseItem, NotificationsFollowVisibility) {
    TTestLabel label;
    TTestItem& line = *label.NewItem<TTestItem>(TKZVItemType::itLine);
    TTestObserver preview(2);
    label.Attach(preview);
    label.EndUpdateSelection();
    // Drops whatever arrived while attaching and ending the update, so the comparisons below see
    // only the calls under test.
    preview.Codes.clear();
    line.NotifyRepaint();
    EXPECT_EQ(preview.Codes, std::vector<int>{5});
    // The new set lacks the visible flag, so the item's layer is hidden and neither call below
    // reaches the observer.
    label.GetLayer(1)->SetOptions({TKZLayerOp::lopPrint});
    line.NotifyRepaint();
    line.NotifyChanged();
    EXPECT_EQ(preview.Codes, std::vector<int>{5});
    // NotifyChanged still recalculates the size on a hidden layer, so the item's measurements do
    // not go stale while it cannot be seen.
    EXPECT_EQ(line.CalcSizeCalls, 1);
}

TEST(KZVBaseItem, AnItemJoinsOnlyItsOwnLabel) {
    TTestLabel label, other;
    // An item is tied to its label at construction, so handing it to another one raises and that
    // label's list stays empty. Null raises as well, so no empty entry can get in.
    EXPECT_THROW(other.AdoptItem(std::make_unique<TTestItem>(label, TKZVItemType::itLine)), Exception);
    EXPECT_EQ(other.ItemsCount(), 0);
    EXPECT_THROW(label.AdoptItem(nullptr), Exception);
}
