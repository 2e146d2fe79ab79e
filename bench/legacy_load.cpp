// Loading a legacy label file, as the migration reads every file it converts.
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "platform/binary_stream.h"

#include <QBuffer>
#include <benchmark/benchmark.h>

namespace {

// Named as the designer names new elements: the base name of the type and the first free number.
const QByteArray kBaseNames[] = {"Line", "Rectangle", "Rank", "Symbol"};

// A file of aCount lines, rectangles, ratings and symbols in turn, written by the legacy writer.
QByteArray LegacyFile(int32_t aCount) {
    TZVLab lab;
    for (int32_t i = 0; i < aCount; ++i) {
        std::unique_ptr<TZVElement> element;
        switch (i % 4) {
            case 0: element = std::make_unique<TZVLine>(lab, TZVMadeBy::Reader); break;
            case 1: element = std::make_unique<TZVRect>(lab, TZVMadeBy::Reader); break;
            case 2: element = std::make_unique<TZVRank>(lab, TZVMadeBy::Reader); break;
            default: element = std::make_unique<TZVSymbol>(lab, TZVMadeBy::Reader); break;
        }
        element->SetID(kBaseNames[i % 4] + QByteArray::number(i / 4 + 1));
        element->P1 = {i % 5000, i % 3000};
        element->P2 = {i % 5000 + 500, i % 3000 + 300};
        lab.AddElement(std::move(element), false);
    }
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
