// Loading a legacy label file, as the migration reads every file it converts.
#include "legacy/zvlab.h"
#include "legacy_label.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

void LoadLegacyFile(benchmark::State& state) {
    const QByteArray bytes = LegacyLabelFile(static_cast<int32_t>(state.range(0)));
    TZVLab lab;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        lab.LoadLabStream(buffer, false, true);
        benchmark::DoNotOptimize(lab.ElementCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadLegacyFile)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
