/*
 * Checks how the inspector's cells are written back, on a label filled with items of every class.
 * MakeShownLabel builds the label, brings the selected items into one of the states and switches
 * the unit; ForEachCell then hands each test one item and cell key at a time. The first test
 * returns a cell's own shown value and looks for side effects, the second sends another value and
 * follows it through one undo and one redo. Both compare SaveBinary results and count undo events
 * through OnUndoRedoEvent.
 */
#include "core/kzv_itemtypes.h"
#include "core/kzv_units.h"
#include "editing/kzv_base_editor.h"
#include "editing/kzv_updateprop.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/inspector_cells.h"

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A cell sent back as the inspector shows it, as an editor opened and left
// sends it, changes nothing: no step, no mark, no undo event, the same bytes.
// Every cell of every item class, in states that leave odd micrometres and
// sizes, in every unit the label shows, as held and as its format shows it.

namespace {

// A state of every item, made in millimetres, and the units it is shown in.
struct TShownState {
    const char* Name;
    std::function<void(TKZorvek&)> Make;
    std::vector<TKZVUnits> Units;
    int32_t DrawScale = 1;  // the drawing's, before its items are made
    bool Reversed = false;  // a rectangle's second corner left of and above its first
};

// One and three micrometres, as the items are made in millimetres: enough to take positions off
// round values, so that a shown value with fewer decimals differs from the held one.
void MoveAll(TKZorvek& aLabel) { aLabel.MoveSelection(0.001f, 0.003f, false); }

void ResizeAll(TKZorvek& aLabel) {
    aLabel.MoveSize(0.001f, TKZVMoveOpt::moRight, false);
    aLabel.MoveSize(0.003f, TKZVMoveOpt::moBottom, false);
}

void MoveAndResizeAll(TKZorvek& aLabel) {
    MoveAll(aLabel);
    ResizeAll(aLabel);
}

// Every item that turns a quarter, through its angle cell.
void TurnAll(TKZorvek& aLabel) {
    using enum TKZVInsTypeBase;
    // Kind, type and position of each angle cell. The types come from two enums, hence the casts
    // to one number type.
    const std::tuple<int32_t, int32_t, int32_t> angleCells[] = {
        {1, static_cast<int32_t>(iyAngle), 1},
        {1, static_cast<int32_t>(iyData), 10},
        {1, static_cast<int32_t>(iyRadio), 10},
        {1, static_cast<int32_t>(iyFont), 3},
        {2, static_cast<int32_t>(TKZVInsType::iyBarcode), 8},
        {2, static_cast<int32_t>(TKZVInsType::iyPolyText), 8},
    };
    for (const auto& [kind, type, pos] : angleCells)
        EditCell(aLabel, TKZVInsProp::ipList, kind, type, pos, R"({"int": 1})");
}

// The page turned a quarter right, as a labelling label's is, every item with it.
void TurnPage(TKZorvek& aLabel) {
    // The page is turned in labelling mode; drawing mode is set again before the states go on to
    // move and resize the items.
    aLabel.SetEditorMode(TKZVEditorMode::emLabelling);
    TKZVEditor(aLabel).RotateRight();
    aLabel.SetEditorMode(TKZVEditorMode::emDrawing);
}

using enum TKZVUnits;

// The unit lists add up to 3 + 2 + 2 + 7 + 2 + 2 + 2 + 3 = 23 labels. The comma operators run left
// to right, so items are turned first and get their odd micrometres afterwards.
const TShownState kShownStates[] = {
    {"as made", [](TKZorvek&) {}, {unMM, unINCH, unM}},
    {"moved", MoveAll, {unMM, unINCH}},
    {"resized to odd sizes", ResizeAll, {unMM, unINCH}},
    {"moved and resized", MoveAndResizeAll, {unMM, unINCH, unCM, unDM, unM, unFt, unYd}},
    {"their right and bottom sides taken past the others",
     [](TKZorvek& l) {
         // These steps must be larger than the rectangle's width and height, or its corners do not
         // swap and the test's assertions on Reversed states fail.
         l.MoveSize(-12.001f, TKZVMoveOpt::moRight, false);
         l.MoveSize(-8.003f, TKZVMoveOpt::moBottom, false);
     },
     {unMM, unINCH},
     1,
     true},
    {"turned by the angle cells, moved and resized",
     [](TKZorvek& l) { TurnAll(l), MoveAll(l), ResizeAll(l); },
     {unMM, unINCH}},
    {"turned with the page, moved and resized",
     [](TKZorvek& l) { TurnPage(l), MoveAll(l), ResizeAll(l); },
     {unMM, unINCH}},
    {"at 1:3, moved and resized", MoveAndResizeAll, {unMM, unCM, unINCH}, 3},
};

// The every-item label in a state, every item made in millimetres and then shown in aUnits.
void MakeShownLabel(TKZorvek& aLabel, const QTemporaryDir& aDir, const TShownState& aState, TKZVUnits aUnits) {
    // The order counts: the scale is set before the items are made, the items are selected before
    // Make, which edits the selection, and the unit changes last because the states' lengths are
    // in millimetres.
    aLabel.Measure().SetDrawScale(aState.DrawScale);
    FillEveryItemDrawing(aLabel, aDir);
    aLabel.BeginUpdate(true);
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n) aLabel.AddToSelection(aLabel.GetItem(n));
    aState.Make(aLabel);
    aLabel.ClearSelection(false);
    aLabel.EndUpdate();
    aLabel.SetUnits(aUnits);
}

class InspectorShown : public TEditingTest {};

}  // namespace

TEST_F(InspectorShown, EveryCellSentBackAsShownChangesNothing) {
    size_t sent = 0;
    QStringList changed;
    for (const TShownState& state : kShownStates)
        for (const TKZVUnits units : state.Units) {
            // Declared before the label, so the folder still exists when the label is destroyed.
            QTemporaryDir dir;
            TKZorvek label;
            MakeShownLabel(label, dir, state, units);
            if (state.Reversed) {
                const TKZVBaseItem& rectangle = *FirstOf(label, TKZVItemType::itRectangle);
                ASSERT_LT(rectangle.GetPoint(2).bX, rectangle.GetPoint(1).bX) << state.Name;
                ASSERT_LT(rectangle.GetPoint(2).bY, rectangle.GetPoint(1).bY) << state.Name;
            }
            int events = 0;
            label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
            const size_t classes = ForEachCell(label, [&](TKZVBaseItem& item, const TKZVCellKey& key) {
                int index = 0;
                // Kept in a local because row refers into it for the rest of the callback.
                const TJson rows = RowsOf(item);
                const TJson& row = *FindCell(rows, key, index);
                for (const bool formatted : {false, true}) {
                    const TJson value = AsShown(row, index, formatted);
                    // A cell without a value is skipped, and so is a formatted value equal to the
                    // held one, which has just been sent.
                    if (value.is_null() || (formatted && value == AsShown(row, index, false))) continue;
                    // Each send starts with no undo step, no modified mark and a zero count. The
                    // count is reset after Clear so that an event raised by clearing is not
                    // charged to the cell.
                    label.Clear({TKZVClear::cleUndoRedo}, false);
                    label.ClearModified();
                    events = 0;
                    const QByteArray file = label.SaveBinary();
                    // The key holds kind, type, editor, position, while UpdateProp takes the
                    // editor first.
                    UpdateProp(label, static_cast<TKZVInsProp>(std::get<2>(key)),
                               static_cast<int32_t>(std::get<0>(key)), static_cast<int32_t>(std::get<1>(key)),
                               static_cast<int32_t>(std::get<3>(key)), value);
                    ++sent;
                    QStringList what;
                    if (!label.IsUndoEmpty()) what << QStringLiteral("a step");
                    if (label.Modified()) what << QStringLiteral("a mark");
                    if (events != 0) what << QStringLiteral("%1 undo events").arg(events);
                    if (label.SaveBinary() != file) what << QStringLiteral("other bytes");
                    if (what.isEmpty()) continue;
                    changed << QStringLiteral("%1 %2 %3, in %4, %5 %6: %7")
                                   .arg(
                                       KZVItemTypeName(static_cast<int32_t>(item.ItemType())),
                                       QString::fromUtf8(KZVJson::Dump(TJson(key), -1)),
                                       QString::fromLatin1(state.Name), KZVUnitName(units, false),
                                       formatted ? QStringLiteral("as its format shows it") : QStringLiteral("as held"),
                                       QString::fromUtf8(KZVJson::Dump(value, -1)), what.join(QStringLiteral(", ")));
                    // Takes an unwanted step back, so that one faulty cell does not alter what the
                    // following cells are tested on.
                    if (!label.IsUndoEmpty()) label.Undo();
                }
            });
            // The handler refers to events, which is destroyed before label.
            label.OnUndoRedoEvent = nullptr;
            EXPECT_EQ(classes, 28u);
        }
    // Guards against passing with hardly any cells sent: over 23 labels it asks for about 261
    // sends each.
    EXPECT_GT(sent, 6000u) << "cells sent";
    EXPECT_TRUE(changed.isEmpty()) << changed.size() << " of " << sent << " cells changed something:\n"
                                   << changed.join(QLatin1Char('\n')).toStdString();
}

// A cell given another value is one step with one undo event, and its undo
// and its redo one event each, on every cell of every item class.
TEST_F(InspectorShown, EveryCellChangedIsOneStepWithOneUndoEventEachWay) {
    QTemporaryDir dir;
    TKZorvek label;
    // The state's unit list stays empty because the unit is passed separately.
    MakeShownLabel(label, dir, {"moved and resized", MoveAndResizeAll, {}}, TKZVUnits::unMM);
    QImage(2, 4, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("other.png")));
    const QString other = dir.filePath(QStringLiteral("other.png"));
    int events = 0;
    label.OnUndoRedoEvent = [&](void*, bool, bool) { ++events; };
    QStringList faults;
    size_t changed = 0;
    const size_t classes = ForEachCell(label, [&](TKZVBaseItem& item, const TKZVCellKey& key) {
        int index = 0;
        const TJson rows = RowsOf(item);
        const TJson& row = *FindCell(rows, key, index);
        const TJson value = OtherValue(row, index, other, false);
        // With the undo list empty before the edit, an empty list after one Undo proves that the
        // edit made a single step.
        label.Clear({TKZVClear::cleUndoRedo}, false);
        const QByteArray file = label.SaveBinary();
        events = 0;
        UpdateProp(label, static_cast<TKZVInsProp>(std::get<2>(key)), static_cast<int32_t>(std::get<0>(key)),
                   static_cast<int32_t>(std::get<1>(key)), static_cast<int32_t>(std::get<3>(key)), value);
        // A value that leaves the file the same says nothing about undo; the minimum of 200
        // changed cells keeps this exit from hiding too much.
        if (label.SaveBinary() == file) return;
        ++changed;
        const int edited = std::exchange(events, 0);
        label.Undo();
        const int undone = std::exchange(events, 0);
        // Must be read before Redo, while the label is in its undone state.
        const bool back = label.SaveBinary() == file && label.IsUndoEmpty();
        // The edit stays in place after this, so later cells start from a label that carries the
        // earlier changes.
        label.Redo();
        const int redone = events;
        if (edited == 1 && undone == 1 && back && redone == 1) return;
        faults << QStringLiteral("%1 %2: undo events: %3 edited, %4 undone, %5 redone%6")
                      .arg(KZVItemTypeName(static_cast<int32_t>(item.ItemType())),
                           QString::fromUtf8(KZVJson::Dump(TJson(key), -1)))
                      .arg(edited)
                      .arg(undone)
                      .arg(redone)
                      .arg(back ? QString() : QStringLiteral("; one undo gives another file"));
    });
    label.OnUndoRedoEvent = nullptr;
    EXPECT_EQ(classes, 28u);
    EXPECT_GT(changed, 200u) << "cells that changed the file";
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
