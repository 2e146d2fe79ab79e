// Saving and loading a typical label in both file forms, in one run.
#include "label_bench.h"

#include <benchmark/benchmark.h>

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

}  // namespace

BENCHMARK(BinarySave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BinaryLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonSaveString)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonLoad)->Unit(benchmark::kMicrosecond);
