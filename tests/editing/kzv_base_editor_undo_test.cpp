#include "tests/editing/editor_host.h"

#include <functional>
#include <gtest/gtest.h>

using enum TKZVEdAction;
using enum TKZVMoveType;

namespace {

// Items the gestures work on: a rectangle, a circle, an ellipse, a polyline,
// two lines that cross a vertical reference line and a line through the circle.
void Scene(TEditorHost& h) {
    h.label.AddBaseRectangle(10000, 10000, 10000, 5000);                  // 1
    h.label.AddBaseCircle(50000, 30000, 10000);                           // 2
    h.label.AddBaseEllipse(80000, 15000, 8000, 4000);                     // 3
    h.label.AddBasePolyLine({10000, 40000, 20000, 50000, 30000, 40000});  // 4
    h.Line(70000, 30000, 70000, 58000);                                   // 5: reference
    h.Line(75000, 40000, 95000, 40000);                                   // 6
    h.Line(30000, 30000, 65000, 30000);                                   // 7: through the circle
}

void Select(TEditorHost& h, int32_t aItem) { h.label.SetSelection(h.Item(aItem), TKZVItemState::isSelected); }

}  // namespace

TEST(EditorUndo, EachGestureIsOneStepThatUndoesAndRedoesExactly) {
    struct Case {
        const char* name;
        std::function<void(TEditorHost&)> prepare;  // not part of the gesture
        std::vector<THostStep> gesture;
    };
    const auto select = [](int32_t aItem) { return [=](TEditorHost& h) { Select(h, aItem); }; };
    const Case cases[] = {
        {"a creation", [](TEditorHost& h) { h.Play({Tool(eaRectangle)}); }, {Press(60000, 50000), Press(40000, 45000)}},
        {"a figure",
         [](TEditorHost& h) { h.Play({Tool(eaPolygon)}); },
         {Press(1000, 1000), Press(9000, 1000), Press(5000, 8000), Enter()}},
        {"a drag", select(1), {Press(11000, 11000), Drag(12000, 11500), Drag(15100, 13700), Release(15100, 13700)}},
        {"a drag on the grid",
         select(1),
         {Press(11000, 11000), Drag(12600, 11500, 1000, 1000), Drag(14000, 12900, 1000, 1000), Release(0, 0)}},
        {"a keyboard move", select(1), {Key(-1, 1)}},
        {"a keyboard grid step", select(4), {Key(1, 1, 3000, 3000)}},
        {"a handle resize",
         select(1),
         {Handle(mtSE, 1, 20000, 15000), Drag(24000, 21000), Drag(6000, 7000), Release(0, 0)}},
        {"a radius drag",
         select(2),
         {Handle(mtRadio, 2, 60000, 30000), Drag(63000, 30000), Drag(64777, 31111), Release(0, 0)}},
        {"an ellipse radius", select(3), {Handle(mtRadioY, 2, 80000, 11000), Drag(80000, 9000), Release(0, 0)}},
        {"a point drag",
         select(4),
         {Handle(mtPolyPoint, 2, 20000, 50000), Drag(22000, 52000), Drag(23456, 54321), Release(0, 0)}},
        {"a vertex", select(4), {Right(15000, 45000)}},
        {"a trim that splits",
         [](TEditorHost& h) {
             h.Play({Tool(eaTrim), Press(42929, 37071), Right(0, 0)});
         },
         {Press(50000, 30000)}},
        {"an extend",
         [](TEditorHost& h) {
             h.Play({Tool(eaExtend), Press(70000, 50000), Right(0, 0)});
         },
         {Press(90000, 40000)}},
        {"a join",
         [](TEditorHost& h) {
             h.Play({Tool(eaJoin), Press(70000, 50000)});
         },
         {Press(90000, 40000)}},
        {"an offset copy",
         [](TEditorHost& h) {
             h.Play({Tool(eaEquidist), Press(10000, 12000), Press(0, 0), Press(2000, 0)});
         },
         {Press(15000, 12000)}},
    };
    for (const Case& c : cases) {
        TEditorHost h;
        Scene(h);
        c.prepare(h);
        h.Forget();
        const auto before = ItemRecords(h.label);
        h.Play(c.gesture);
        const auto after = ItemRecords(h.label);
        EXPECT_NE(after, before) << c.name << ": the gesture changed something";
        EXPECT_FALSE(h.label.UndoGroupOpen()) << c.name;
        h.label.Undo();
        EXPECT_EQ(ItemRecords(h.label), before) << c.name;
        EXPECT_TRUE(h.label.IsUndoEmpty()) << c.name << ": one step";
        h.label.Redo();
        EXPECT_EQ(ItemRecords(h.label), after) << c.name;
        EXPECT_TRUE(h.label.IsRedoEmpty()) << c.name;
    }
}

TEST(EditorUndo, TwoDragsOfOneItemAreTwoSteps) {
    TEditorHost h;
    Scene(h);
    Select(h, 1);
    h.Forget();
    const auto start = ItemRecords(h.label);
    h.Play({Press(11000, 11000), Drag(13000, 12000), Release(13000, 12000)});
    const auto first = ItemRecords(h.label);
    h.Play({Press(13000, 12000), Drag(16000, 12000), Release(16000, 12000)});
    const auto second = ItemRecords(h.label);
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), first);
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), start);
    h.label.Redo();
    EXPECT_EQ(ItemRecords(h.label), first);
    h.label.Redo();
    EXPECT_EQ(ItemRecords(h.label), second);
}

TEST(EditorUndo, ADragOfSeveralItemsIsOneStep) {
    TEditorHost h;
    Scene(h);
    for (int32_t i : {1, 2, 3, 4}) h.label.AddToSelection(h.Item(i));
    h.Forget();
    const auto start = ItemRecords(h.label);
    h.Play({Press(11000, 11000), Drag(11100, 11000), Drag(11200, 11100), Drag(11300, 11200), Release(0, 0)});
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), start);
    EXPECT_TRUE(h.label.IsUndoEmpty());
}

TEST(EditorUndo, ADragWhoseReleaseNeverCameEndsAtTheNextPress) {
    TEditorHost h;
    Scene(h);
    Select(h, 1);
    h.Forget();
    const auto start = ItemRecords(h.label);
    h.Play({Press(11000, 11000), Drag(13000, 12000)});  // no release
    const auto dragged = ItemRecords(h.label);
    h.Play({Press(50000, 20000), Key(1, 0)});  // selects the circle, moves it
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), dragged);
    h.label.Undo();
    EXPECT_EQ(ItemRecords(h.label), start);
}

TEST(EditorUndo, ALabelSavedAfterScriptedEditsReopensEqual) {
    TEditorHost h;
    Scene(h);
    h.Play({Tool(eaRectangle), Press(60000, 50000), Press(40000, 45000), Tool(eaTrim), Press(42929, 37071), Right(0, 0),
            Press(50000, 30000), Right(0, 0), Press(11000, 11000), Press(11000, 11000), Drag(14000, 13000),
            Release(14000, 13000), Tool(eaBezier), Press(1000, 1000), Press(9000, 5000), Enter()});
    const QByteArray binary = h.label.SaveBinary();
    TKZorvek reopened;
    reopened.LoadBinary(binary);
    EXPECT_EQ(reopened.SaveBinary(), binary);
    EXPECT_EQ(ItemRecords(reopened), ItemRecords(h.label));
    const QByteArray json = h.label.JsonText(false);
    TKZorvek fromJson;
    fromJson.LoadJson(json);
    EXPECT_EQ(fromJson.JsonText(false), json);
    EXPECT_EQ(ItemRecords(fromJson), ItemRecords(h.label));
}
