// A chart of 800 flowchart nodes in a chain, each joined to the next by a link
// routed from its ends, moved whole by the label's MoveSelection, by the
// pointer moves of the editor's drag and by its arrow keys on a grid: each
// move routes the 799 links again.
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_edactions.h"
#include "editing/kzv_base_editor.h"
#include "tests/platform/gui_application.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kNodes = 800;
constexpr int kColumns = 40;

// Nodes of 10 x 5 mm, 20 mm apart in rows 12 mm apart from (5, 5) mm; all
// items selected, with no history.
void FillChain(TKZorvek& aLabel) {
    EnsureGuiApplication();  // the nodes measure their captions
    aLabel.Measure().SetLabelSizeMM(820, 250);
    aLabel.BeginUpdate(true);  // measured as the editor's items are
    int32_t previous = 0;
    for (int i = 0; i < kNodes; ++i) {
        const int64_t x = 5000 + (i % kColumns) * 20000, y = 5000 + (i / kColumns) * 12000;
        const int32_t node = aLabel.AddBaseFlow(x, y, 10000, 5000, TKZVFlowType::ftProcess)->InID();
        if (i > 0) aLabel.AddBaseLink(previous, node, 7, 15, TKZLinkType::ltStepLineTwoPto);
        previous = node;
    }
    aLabel.EndUpdate();
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) aLabel.AddToSelection(aLabel.GetItem(i));
    aLabel.Clear({TKZVClear::cleUndoRedo}, false);
}

// Whether the first node lies at aX micrometres, as the moves leave it; the
// benchmark stops with an error when it does not.
bool FirstNodeAt(benchmark::State& state, const TKZorvek& aLabel, int64_t aX) {
    if (aLabel.GetItem(1)->GetPoint(1).bX == aX) return true;
    state.SkipWithError("the chart did not move");
    return false;
}

// One step of 1 mm, to the right and back in turn; the history is cleared untimed.
void LabelMoveSelection(benchmark::State& state) {
    TKZorvek label;
    FillChain(label);
    if (!label.MoveSelection(1, 0, true) || !FirstNodeAt(state, label, 6000)) return;
    float step = -1;
    for (auto _ : state) {
        label.MoveSelection(step, 0, true);
        step = -step;
        state.PauseTiming();
        label.Clear({TKZVClear::cleUndoRedo}, false);
        state.ResumeTiming();
    }
}

// Pointer moves of 1 mm, to the right and back in turn, in one drag.
void EditorDragMove(benchmark::State& state) {
    TKZorvek label;
    FillChain(label);
    TKZVEditor editor{label};
    TEdActions::Reset(label.EditInfo());
    editor.PickEditor(10000, 7500, 500, {});  // on the first node: a move of the selection
    editor.MoveEditor(-1000, 0, -1, -1, false);
    if (!FirstNodeAt(state, label, 6000)) return;
    int64_t step = 1000;
    for (auto _ : state) {
        editor.MoveEditor(step, 0, -1, -1, false);
        step = -step;
    }
    editor.UpEditor(10000, 7500);
}

// Arrow keys on a 1 mm grid, to the right and back in turn; the history is cleared untimed.
void EditorGridKey(benchmark::State& state) {
    TKZorvek label;
    FillChain(label);
    TKZVEditor editor{label};
    TEdActions::Reset(label.EditInfo());
    editor.MoveEditor(-1000, 0, 1000, 1000, true);
    if (!FirstNodeAt(state, label, 6000)) return;
    int64_t step = 1000;
    for (auto _ : state) {
        editor.MoveEditor(step, 0, 1000, 1000, true);
        step = -step;
        state.PauseTiming();
        label.Clear({TKZVClear::cleUndoRedo}, false);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(LabelMoveSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorDragMove)->Unit(benchmark::kMillisecond);
BENCHMARK(EditorGridKey)->Unit(benchmark::kMillisecond);
