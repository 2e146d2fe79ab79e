// Loading a legacy label file, as the migration reads every file it converts.
#include "legacy/zvlab.h"
#include "legacy_label.h"
#include "platform/binary_stream.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

// A file of aCount elements, written by the legacy writer.
QByteArray LegacyFile(int32_t aCount) {
    TZVLab lab;
    FillLegacyLabel(lab, aCount);
    TBinaryWriter writer;
    lab.SaveToStream(writer);
    return writer.Data();
}

void LoadLegacyFile(benchmark::State& state) {
    const QByteArray bytes = LegacyFile(static_cast<int32_t>(state.range(0)));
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
