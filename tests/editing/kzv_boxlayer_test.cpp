/*
 * Checks how FillBoxLayer builds and renews the title block of a drawing on the layer marked
 * lopBox. Each test starts from a sheet prepared by the fixture, calls FillBoxLayer and reads the
 * result back through Box, Block and TextOf. Passing true rebuilds the block; passing false renews
 * the caption texts of an existing block, or builds one if there is none. The cases then cover
 * editor modes, repeated builds, undo and redo, an ID clash and mouse clicks.
 */
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_edactions.h"
#include "editing/kzv_base_editor.h"
#include "editing/kzv_boxlayer.h"
#include "items/kzv_base_rectangle.h"
#include "items/kzv_base_text.h"
#include "platform/exceptions.h"
#include "tests/editing/editing_label.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A drawing on a 297 x 210 mm sheet at scale 1:2 with a title and an
// author, and one item of the user's.
class BoxLayer : public TEditingTest {
protected:
    void SetUp() override {
        TEditingTest::SetUp();
        fLabel.SetEditorMode(TKZVEditorMode::emDrawing);
        fLabel.Measure().SetPaperSizeMM(297, 210);
        fLabel.Measure().SetDrawScale(2);
        fLabel.Measure().SetTitle(QStringLiteral("Pump house"));
        fLabel.Measure().SetAuthor(QStringLiteral("R. Vidal"));
        fUser = fLabel.AddBaseRectangle(100000, 100000, 50000, 20000);
    }

    // Layers are numbered from 1, so the loop includes LayersCount. Gives null when no layer has
    // lopBox, which the tests use to tell that no block was built.
    TKZVLayer* Box() const {
        for (int32_t i = 1; i <= fLabel.LayersCount(); ++i)
            if (fLabel.GetLayer(i)->Options().Contains(TKZLayerOp::lopBox)) return fLabel.GetLayer(i);
        return nullptr;
    }
    // The box items by ID.
    std::map<QString, TKZVBaseItem*> Block() const {
        // Keyed by ID, so two items with the same ID would show up as one; tests that must rule
        // out duplicates check ItemsCount too. Call it when a box layer exists, as otherwise
        // layers are compared with null.
        std::map<QString, TKZVBaseItem*> block;
        for (int32_t i = 1; i <= fLabel.ItemsCount(); ++i)
            if (fLabel.GetItem(i)->Layer() == Box()) block[fLabel.GetItem(i)->ID()] = fLabel.GetItem(i);
        return block;
    }
    // The cast is unchecked: pass only the IDs of the three captions. An ID that is not in the
    // block makes at() throw.
    QString TextOf(const char* aID) const { return static_cast<TKZVBaseText*>(Block().at(QLatin1String(aID)))->Text(); }

    TKZorvek fLabel;
    TKZVBaseItem* fUser = nullptr;
};

}  // namespace

TEST_F(BoxLayer, TheBlockLiesInsideTheBottomRightCornerAtTheDrawScale) {
    FillBoxLayer(fLabel, true);
    // W = 594 mm, H = 420 mm of the drawing; offsets doubled.
    struct Part {
        // Points are in thousandths of a millimetre. The right edge is 594000 - 2 * 10000 =
        // 574000, the bottom 420000 - 20000 = 400000, and the block spans 160000 x 80000, that is
        // 80 x 40 mm on paper.
        const char* id;
        TKZVPto p1, p2;
        float pen;
    };
    // clang-format off
    const Part parts[] = {
        {"bxIDLine1",     {414000, 340000}, {574000, 340000}, 0.5f},
        {"bxIDLine2",     {514000, 340000}, {514000, 400000}, 0.5f},
        {"bxIDLine3",     {414000, 360000}, {514000, 360000}, 0.5f},
        {"bxIDFrame",     {414000, 320000}, {574000, 400000}, 1.0f},
        {"bxIDPageFrame", {20000, 20000},   {574000, 400000}, 1.0f},
    };
    // clang-format on
    const auto block = Block();
    // Five lines and frames plus three captions.
    ASSERT_EQ(block.size(), 8u);
    for (const Part& p : parts) {
        SCOPED_TRACE(p.id);
        const TKZVBaseItem& item = *block.at(QLatin1String(p.id));
        EXPECT_EQ(item.GetPoint(1), p.p1);
        EXPECT_EQ(item.GetPoint(2), p.p2);
        EXPECT_FLOAT_EQ(item.PenWidth(), p.pen);
        EXPECT_EQ(item.Color(), 0xFF000000u);
        // Only the two frames pass this cast; the lines have no fill or corner radius to check.
        if (const auto* frame = dynamic_cast<const TKZVBaseRectangle*>(&item)) {
            EXPECT_FALSE(frame->Filled());
            EXPECT_FLOAT_EQ(frame->Radio(), 0);
        }
    }
    struct Caption {
        const char* id;
        // The middle of the caption's cell, as the text is centred both ways. For the scale: x =
        // (514000 + 574000) / 2 = 544000, y = (340000 + 400000) / 2 = 370000.
        TKZVPto at;
        const char* text;
        float height;
        bool bold;
    };
    for (const Caption& c : {Caption{"bxIDScale", {544000, 370000}, "1:2", 8, true},
                             Caption{"bxIDTitle", {494000, 330000}, "Pump house", 5, false},
                             Caption{"bxIDAuthor", {464000, 350000}, "R. Vidal", 4, false}}) {
        SCOPED_TRACE(c.id);
        const auto& text = static_cast<const TKZVBaseText&>(*block.at(QLatin1String(c.id)));
        EXPECT_EQ(text.GetPoint(1), c.at);
        EXPECT_EQ(text.Text(), QString::fromUtf8(c.text));
        EXPECT_EQ(text.FontName(), QStringLiteral("Verdana"));
        EXPECT_FLOAT_EQ(text.FontHeight(), c.height);
        EXPECT_EQ(text.Bold(), c.bold);
        EXPECT_EQ(text.HorzAlign(), TKZVHorzAlign::haCenter);
        EXPECT_EQ(text.VertAlign(), TKZVVertAlign::vaCenter);
    }
    // the box layer: last, unselectable
    EXPECT_EQ(Box(), fLabel.GetLayer(fLabel.LayersCount()));
    EXPECT_EQ(Box()->Name(), QStringLiteral("Box Layer"));
    EXPECT_FALSE(Box()->Options().Contains(TKZLayerOp::lopSelectable));
    EXPECT_TRUE(Box()->Options().Contains(TKZLayerOp::lopVisible));
}

TEST_F(BoxLayer, AFlowchartHasNeitherTheVerticalLineNorTheScale) {
    fLabel.SetEditorMode(TKZVEditorMode::emFlowChart);
    FillBoxLayer(fLabel, true);
    const auto block = Block();
    // The eight items of a drawing less bxIDLine2 and bxIDScale.
    EXPECT_EQ(block.size(), 6u);
    EXPECT_FALSE(block.contains(QStringLiteral("bxIDLine2")));
    EXPECT_FALSE(block.contains(QStringLiteral("bxIDScale")));
}

TEST_F(BoxLayer, OtherModesGetNoBlock) {
    for (const TKZVEditorMode mode : {TKZVEditorMode::emLabelling, TKZVEditorMode::emInteractive}) {
        fLabel.SetEditorMode(mode);
        FillBoxLayer(fLabel, true);
        EXPECT_EQ(Box(), nullptr);
        // The one item is fUser.
        EXPECT_EQ(fLabel.ItemsCount(), 1);
    }
}

TEST_F(BoxLayer, TwoRebuildsLeaveOneBlockAndTheUsersItems) {
    FillBoxLayer(fLabel, true);
    // Recorded after the first build, so the comparison below shows what the second one does to
    // the user's item.
    const std::string user = Record(*fUser);
    FillBoxLayer(fLabel, true);
    EXPECT_EQ(Block().size(), 8u);
    // Eight block items and fUser; a block left over from the first build would give 17.
    EXPECT_EQ(fLabel.ItemsCount(), 9);
    EXPECT_EQ(fLabel.LayersCount(), 2);
    EXPECT_EQ(Record(*fUser), user);
}

TEST_F(BoxLayer, ARefreshWithoutBoxLayerBuildsTheBlock) {
    FillBoxLayer(fLabel, false);
    EXPECT_EQ(Block().size(), 8u);
}

TEST_F(BoxLayer, ARefreshTakesTheNewScaleTitleAndAuthor) {
    FillBoxLayer(fLabel, true);
    // Tells a refresh from a rebuild: at scale 5 the same paper offsets would move the left edge
    // from 414000 to 1485000 - 50000 - 400000 = 1035000.
    const TKZVPto frame = Block().at(QStringLiteral("bxIDFrame"))->GetPoint(1);
    fLabel.Measure().SetDrawScale(5);
    fLabel.Measure().SetTitle(QStringLiteral("Pump house, rev. B"));
    fLabel.Measure().SetAuthor(QStringLiteral("J. Ortega"));
    FillBoxLayer(fLabel, false);
    EXPECT_EQ(TextOf("bxIDScale"), QStringLiteral("1:5"));
    EXPECT_EQ(TextOf("bxIDTitle"), QStringLiteral("Pump house, rev. B"));
    EXPECT_EQ(TextOf("bxIDAuthor"), QStringLiteral("J. Ortega"));
    EXPECT_EQ(Block().at(QStringLiteral("bxIDFrame"))->GetPoint(1), frame);  // only the texts
    fLabel.Undo();
    EXPECT_EQ(TextOf("bxIDScale"), QStringLiteral("1:2"));
}

TEST_F(BoxLayer, OneUndoAfterARebuildBringsThePreviousBlockBack) {
    FillBoxLayer(fLabel, true);
    std::map<QString, std::string> before;
    // Keeps the recorded content, not the item pointers, since the rebuild and the undo may
    // replace the items.
    for (const auto& [id, item] : Block()) before[id] = Record(*item);
    fLabel.Measure().SetTitle(QStringLiteral("Second sheet"));
    FillBoxLayer(fLabel, true);
    EXPECT_EQ(TextOf("bxIDTitle"), QStringLiteral("Second sheet"));
    fLabel.Undo();
    std::map<QString, std::string> after;
    for (const auto& [id, item] : Block()) after[id] = Record(*item);
    EXPECT_EQ(after, before);
    EXPECT_EQ(fLabel.ItemsCount(), 9);
}

TEST_F(BoxLayer, UndoingTheFirstBuildGivesBackTheLabelAndARefreshAfterItBuildsTheBlock) {
    // Drops the undo steps of the setup, so that the build is the only one and IsUndoEmpty can
    // hold after a single Undo.
    fLabel.Clear({TKZVClear::cleUndoRedo}, false);
    const QByteArray before = fLabel.SaveBinary();
    FillBoxLayer(fLabel, false);
    const QByteArray built = fLabel.SaveBinary();
    fLabel.Undo();
    EXPECT_EQ(fLabel.SaveBinary(), before);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_TRUE(fLabel.IsUndoEmpty());
    fLabel.Redo();
    EXPECT_EQ(fLabel.SaveBinary(), built);
    fLabel.Undo();
    // The box layer is gone again after the undo, so this refresh has to build the whole block,
    // not just set texts.
    FillBoxLayer(fLabel, false);
    EXPECT_EQ(Block().size(), 8u);
    EXPECT_EQ(TextOf("bxIDTitle"), QStringLiteral("Pump house"));
}

// The IDs of the block are checked first: nothing changes.
TEST_F(BoxLayer, AUserItemHoldingABlockIDStopsTheRebuildBeforeAnyChange) {
    // Differs from bxIDTitle only in case, so the clash must be found without regard to case.
    fUser->SetID(QStringLiteral("BXIDTITLE"));
    const std::string user = Record(*fUser);
    EXPECT_THROW(FillBoxLayer(fLabel, true), Exception);
    EXPECT_EQ(Box(), nullptr);
    EXPECT_EQ(fLabel.ItemsCount(), 1);
    EXPECT_EQ(Record(*fUser), user);
    // The exception must not leave the label in its updating state.
    EXPECT_FALSE(fLabel.HasState(TKZorvekState::lsUpdating));
}

TEST_F(BoxLayer, AClickNeverPicksAnItemOfTheBlock) {
    FillBoxLayer(fLabel, true);
    TKZVEditor editor{fLabel};
    TEdActions::Reset(fLabel.EditInfo());
    const auto click = [&](int64_t x, int64_t y) {
        editor.PickEditor(x, y, 500, {});
        editor.UpEditor(x, y);
    };
    // The middle of bxIDLine1, which runs from x 414000 to 574000 at y 340000.
    click(494000, 340000);  // on the title row's line
    click(20000, 200000);   // on the page frame
    EXPECT_EQ(fLabel.SelectionCount(), 0);
    // Lies on the same block line and covers x 494000. Repeating the first click now selects it,
    // which proves that the spot can be hit and that the block does not hide the user's items from
    // the mouse.
    TKZVBaseItem* user = fLabel.AddBaseLine(480000, 340000, 510000, 340000);
    click(494000, 340000);
    ASSERT_EQ(fLabel.SelectionCount(), 1);
    EXPECT_EQ(fLabel.GetSelection(1), user);
}
