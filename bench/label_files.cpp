// Saving and loading a typical label in both file forms, in one run, and the
// open of a chart of 3,000 to 24,000 linked flow nodes from either form.
#include "label_bench.h"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

void BinarySave(benchmark::State& state) {
    TBenchFileLabel label;
    FillTypicalLabel(label);
    for (auto _ : state) benchmark::DoNotOptimize(label.SaveBinary());
}

void BinaryLoad(benchmark::State& state) {
    TBenchFileLabel source;
    FillTypicalLabel(source);
    const QByteArray file = source.SaveBinary();
    TBenchFileLabel label;
    for (auto _ : state) label.LoadBinary(file);
}

// The file's UTF-8 text, and the same as a string.
void JsonSave(benchmark::State& state) {
    TBenchFileLabel label;
    FillTypicalLabel(label);
    for (auto _ : state) benchmark::DoNotOptimize(label.JsonText(false));
}

void JsonSaveString(benchmark::State& state) {
    TBenchFileLabel label;
    FillTypicalLabel(label);
    for (auto _ : state) benchmark::DoNotOptimize(label.GetJsonString(false));
}

void JsonLoad(benchmark::State& state) {
    TBenchFileLabel source;
    FillTypicalLabel(source);
    const QByteArray file = source.JsonText(false);
    TBenchFileLabel label;
    for (auto _ : state) label.LoadJson(file);
}

// A chart of state.range(0) nodes, each linked to the one before it, opened from either form. It is
// opened once untimed, so that the first timed open finds the memory an open takes as the others do.
void OpenLinkedFlow(benchmark::State& state, bool aJson) {
    TBenchFileLabel source;
    FillLinkedFlow(source, static_cast<int32_t>(state.range(0)));
    const QByteArray file = aJson ? source.JsonText(true) : source.SaveBinary();
    TBenchFileLabel label;
    const auto open = [&] { aJson ? label.LoadJson(file) : label.LoadBinary(file); };
    open();
    for (auto _ : state) {
        open();
        benchmark::DoNotOptimize(label.ItemsCount());
    }
    state.SetComplexityN(state.range(0));
}

void OpenLinkedFlowBinary(benchmark::State& state) { OpenLinkedFlow(state, false); }
void OpenLinkedFlowJson(benchmark::State& state) { OpenLinkedFlow(state, true); }

// Charts of 3,000 to 24,000 nodes.
void LinkedFlowSizes(benchmark::internal::Benchmark* aBench) {
    for (int64_t nodes = 3000; nodes <= 24000; nodes *= 2) aBench->Arg(nodes);
    aBench->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

}  // namespace

BENCHMARK(BinarySave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BinaryLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonSaveString)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenLinkedFlowBinary)->Apply(LinkedFlowSizes);
BENCHMARK(OpenLinkedFlowJson)->Apply(LinkedFlowSizes);
