// An undo, a redo and an arrow key on legacy labels of 1,000 to 16,000
// elements, as the designer replays steps and moves the selection: an undo or
// a redo costs what its step holds, whatever else the label holds, alone or
// in a designer with its inspector; a key paints the surface as it leaves it,
// on a label just saved as on one modified.
#include "legacy/zvlab.h"
#include "legacy_designer.h"
#include "legacy_label.h"
#include "platform/binary_stream.h"

#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kSteps = 100;

// kSteps colour steps of aLab's first element, all undone when they are to
// be redone.
void RecordColourSteps(TZVCustomLab& aLab, TZVURAction aAction) {
    for (int32_t i = 1; i <= kSteps; ++i) aLab.GetElement(1)->SetColor(TColor(i));
    if (aAction == TZVURAction::urRedo)
        for (int32_t i = 0; i < kSteps; ++i) aLab.UndoRedo(TZVURAction::urUndo);
}

// aAction of those steps, over and over; the list, once used up, is walked
// back untimed.
void ReplayColourSteps(benchmark::State& state, TZVCustomLab& aLab, TZVURAction aAction) {
    const TZVURAction back = aAction == TZVURAction::urUndo ? TZVURAction::urRedo : TZVURAction::urUndo;
    const auto left = [&] { return aAction == TZVURAction::urUndo ? aLab.UndoCount() : aLab.RedoCount(); };
    for (auto _ : state) {
        if (left() == 0) {
            state.PauseTiming();
            for (int32_t i = 0; i < kSteps; ++i) aLab.UndoRedo(back);
            state.ResumeTiming();
        }
        aLab.UndoRedo(aAction);
    }
    state.SetComplexityN(state.range(0));
}

// With no designer attached.
void ReplayAlone(benchmark::State& state, TZVURAction aAction) {
    TZVLab lab;
    FillLegacyLabel(lab, static_cast<int32_t>(state.range(0)));
    RecordColourSteps(lab, aAction);
    ReplayColourSteps(state, lab, aAction);
}

// In a designer shown with its inspector, the element whose steps are
// replayed selected and inspected.
void ReplayInDesigner(benchmark::State& state, TZVURAction aAction) {
    TZVLab lab;
    FillLegacyLabel(lab, static_cast<int32_t>(state.range(0)));
    RecordColourSteps(lab, aAction);
    const TShownDesigner designer(lab, true);
    if (!designer.Exposed() || !designer.Inspected()) {
        state.SkipWithError("the designer is not shown, or the inspector shows no row");
        return;
    }
    ReplayColourSteps(state, lab, aAction);
}

void LegacyUndo(benchmark::State& state) { ReplayAlone(state, TZVURAction::urUndo); }
void LegacyUndoAfterABigStep(benchmark::State& state) {
    TZVLab lab;
    FillLegacyLabel(lab, static_cast<int32_t>(state.range(0)));
    lab.SetUnReIni(int16_t(std::min<int64_t>(state.range(0), 32000)));
    for (int32_t i = 1; i <= lab.ElementCount(); ++i) lab.GetElement(i)->SetColor(TColor(77));
    lab.SetUnReIni(1);
    RecordColourSteps(lab, TZVURAction::urUndo);
    ReplayColourSteps(state, lab, TZVURAction::urUndo);
}
void LegacyRedo(benchmark::State& state) { ReplayAlone(state, TZVURAction::urRedo); }
void LegacyUndoInDesigner(benchmark::State& state) { ReplayInDesigner(state, TZVURAction::urUndo); }
void LegacyRedoInDesigner(benchmark::State& state) { ReplayInDesigner(state, TZVURAction::urRedo); }

// A host's save, untimed.
void SaveUntimed(benchmark::State& state, TZVCustomLab& aLab) {
    state.PauseTiming();
    {
        TBinaryWriter file;
        aLab.SaveToStream(file);
    }
    state.ResumeTiming();
}

// Ctrl+Right and Ctrl+Left in turn through the editor, shown, each a step
// that moves the first element, selected, by a grid step, and the surface
// painted as the key leaves it. aSaved: each key comes to the label just
// saved, the save untimed; else to the label its last key modified.
void PressArrowKeys(benchmark::State& state, bool aSaved) {
    TZVLab lab;
    FillLegacyLabel(lab, static_cast<int32_t>(state.range(0)));
    TShownDesigner designer(lab, false);
    TZVEditor& editor = designer.Editor;
    TZVElement& first = *lab.GetElement(1);
    const int32_t x = first.P1.X;
    editor.KeyDown(Qt::Key_Right, Qt::ControlModifier);
    if (!designer.Exposed() || first.P1.X == x || !lab.Modified()) {
        state.SkipWithError("the surface is not shown, or the key moved nothing");
        return;
    }
    int key = Qt::Key_Left;
    for (auto _ : state) {
        if (aSaved) SaveUntimed(state, lab);
        editor.KeyDown(key, Qt::ControlModifier);
        key = key == Qt::Key_Left ? Qt::Key_Right : Qt::Key_Left;
    }
    if (!lab.Modified()) state.SkipWithError("a key left the label unmodified");
    state.SetComplexityN(state.range(0));
}

void LegacyArrowKey(benchmark::State& state) { PressArrowKeys(state, false); }
void LegacyArrowKeyAfterSave(benchmark::State& state) { PressArrowKeys(state, true); }

}  // namespace

BENCHMARK(LegacyUndo)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(LegacyUndoAfterABigStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(LegacyRedo)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity();
BENCHMARK(LegacyUndoInDesigner)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LegacyRedoInDesigner)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LegacyArrowKey)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(LegacyArrowKeyAfterSave)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
