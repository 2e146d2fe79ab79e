// A legacy label file of 1,000 to 16,000 elements opened in a designer shown
// with its inspector, as a host opens one: the read, the designer letting go
// of the label it showed and the surface painted as the open leaves it.
#include "legacy/zvlab.h"
#include "legacy_designer.h"
#include "legacy_label.h"

#include <QBuffer>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

void OpenFile(TZVCustomLab& aLab, const QByteArray& aBytes) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    aLab.LoadLabStream(buffer, false, false);
}

// Each open comes to the designer showing the file opened before, its first
// element selected.
void LegacyOpenInDesigner(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    const QByteArray bytes = LegacyLabelFile(count);
    TZVLab lab;
    OpenFile(lab, bytes);
    TShownDesigner designer(lab, true);
    if (!designer.Exposed() || !designer.Inspected() || lab.ElementCount() != count) {
        state.SkipWithError("the designer is not shown, the inspector shows no row or the file did not open");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        designer.Editor.Select(lab.GetElement(1));
        state.ResumeTiming();
        OpenFile(lab, bytes);
        QCoreApplication::processEvents();
    }
    if (lab.ElementCount() != count) state.SkipWithError("the file did not open");
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(LegacyOpenInDesigner)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity();
