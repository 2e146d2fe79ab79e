// An undo, a redo and an arrow key on legacy labels of 1,000 to 16,000
// elements, as the designer replays steps and moves the selection: an undo or
// a redo costs what its step holds, whatever else the label holds; a key
// paints the surface as it leaves it.
#include "bench_widgets.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy/zvlab.h"
#include "legacy_label.h"

#include <QWindow>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kSteps = 100;

// One aAction of a colour step of the label's first element; the list of
// kSteps steps, once used up, is walked back untimed.
void ReplayColourSteps(benchmark::State& state, TZVURAction aAction) {
    TZVLab lab;
    FillLegacyLabel(lab, static_cast<int32_t>(state.range(0)));
    for (int32_t i = 1; i <= kSteps; ++i) lab.GetElement(1)->SetColor(TColor(i));
    const TZVURAction back = aAction == TZVURAction::urUndo ? TZVURAction::urRedo : TZVURAction::urUndo;
    if (aAction == TZVURAction::urRedo)
        for (int32_t i = 0; i < kSteps; ++i) lab.UndoRedo(back);
    const auto left = [&] { return aAction == TZVURAction::urUndo ? lab.UndoCount() : lab.RedoCount(); };
    for (auto _ : state) {
        if (left() == 0) {
            state.PauseTiming();
            for (int32_t i = 0; i < kSteps; ++i) lab.UndoRedo(back);
            state.ResumeTiming();
        }
        lab.UndoRedo(aAction);
    }
    state.SetComplexityN(state.range(0));
}

void LegacyUndo(benchmark::State& state) { ReplayColourSteps(state, TZVURAction::urUndo); }
void LegacyRedo(benchmark::State& state) { ReplayColourSteps(state, TZVURAction::urRedo); }

// Ctrl+Right and Ctrl+Left in turn through the editor, shown, each a step
// that moves the first element, selected, by a grid step, and the surface
// painted as the key leaves it.
void LegacyArrowKey(benchmark::State& state) {
    EnsureWidgets();
    TZVLab lab;
    FillLegacyLabel(lab, static_cast<int32_t>(state.range(0)));
    TZVEditor editor;
    editor.resize(800, 600);
    editor.SetZorvek(&lab);
    editor.show();
    for (int i = 0; i < 1000 && !editor.windowHandle()->isExposed(); ++i) QCoreApplication::processEvents();
    TZVElement& first = *lab.GetElement(1);
    editor.Select(&first);
    const int32_t x = first.P1.X;
    editor.KeyDown(Qt::Key_Right, Qt::ControlModifier);
    if (!editor.windowHandle()->isExposed() || first.P1.X == x) {
        state.SkipWithError("the surface is not shown, or the key moved nothing");
        return;
    }
    int key = Qt::Key_Left;
    for (auto _ : state) {
        editor.KeyDown(key, Qt::ControlModifier);
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    }
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(LegacyUndo)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(LegacyRedo)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(LegacyArrowKey)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
