// A conversion run over generated legacy labels of mixed content, on one core:
// the whole run, and the legacy load and the two saves on their own, in
// labels a second of wall time (the saves flush each file to the disk).
#include "component/kzv_vcl.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtable_column.h"
#include "legacy/zvtext.h"
#include "migrate/umigrate_run.h"
#include "tests/platform/gui_application.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int32_t kLabels = 5000;

template <typename T>
T& Place(TZVLab& aLab, float x, float y, float aWidth, float aHeight) {
    auto element = std::make_unique<T>(aLab);
    element->SetX1(x);
    element->SetY1(y);
    element->SetX2(x + aWidth);
    element->SetY2(y + aHeight);
    return static_cast<T&>(aLab.AddElement(std::move(element), false));
}

// Label n: a frame, texts (some bound, some asking), a paragraph, a rating, a
// symbol character and, on every third label, a table of three columns.
void WriteLabel(const QString& aPath, int32_t n) {
    TZVLab lab;
    lab.SetUnits(n % 2 ? TZVUnits::unMM : TZVUnits::unINCH);
    const float unit = n % 2 ? 1.0f : 1.0f / 25.4f;
    Place<TZVRect>(lab, 1 * unit, 1 * unit, 98 * unit, 58 * unit).SetPenWidth(0.3f * unit);
    Place<TZVLine>(lab, 2 * unit, 12 * unit, 96 * unit, 12 * unit);
    for (int32_t i = 0; i < 6; ++i) {
        auto& text = Place<TZVText>(lab, 3 * unit, (14 + 6 * i) * unit, 40 * unit, 5 * unit);
        text.SetText(QStringLiteral("Lot %1 line %2").arg(n).arg(i));
        text.SetFontHeight((2.5f + 0.5f * float(i)) * unit);
        if (i == 2) {
            text.SetData(true);
            text.SetFieldName(QStringLiteral("LOT"));
        }
    }
    Place<TZVAskText>(lab, 50 * unit, 3 * unit, 30 * unit, 5 * unit).SetQuestion(QStringLiteral("Batch?"));
    Place<TZVParagraph>(lab, 50 * unit, 14 * unit, 45 * unit, 20 * unit)
        .SetText(QStringLiteral("Ingredients: water, sugar, salt, flour %1, natural flavouring.").arg(n));
    Place<TZVRank>(lab, 50 * unit, 36 * unit, 30 * unit, 6 * unit).SetRValue(n % 6);
    Place<TZVSymbol>(lab, 85 * unit, 36 * unit, 8 * unit, 8 * unit).SetCharacter(QChar(u'A' + n % 26));
    if (n % 3 == 0) {
        auto& table = Place<TZVTable>(lab, 50 * unit, 44 * unit, 45 * unit, 12 * unit);
        for (const char* title : {"Item", "Qty", "Price"}) {
            auto column = std::make_unique<TZVColumn>(table);
            column->SetTitle(QLatin1String(title));
            column->SetFieldName(QLatin1String(title).toString().toUpper());
            column->SetWidth(33);
            table.AddColumn(std::move(column));
        }
    }
    lab.SaveToFile(aPath);
}

struct TBenchFolders {
    QTemporaryDir Dir;
    TMigrateSettings Settings;
    QStringList Files;
    TBenchFolders() {
        QDir(Dir.path()).mkdir(QStringLiteral("old"));
        QDir(Dir.path()).mkdir(QStringLiteral("new"));
        Settings.FolderPrev = Dir.filePath(QStringLiteral("old")) + u'/';
        Settings.Folder30 = Dir.filePath(QStringLiteral("new")) + u'/';
        for (int32_t n = 0; n < kLabels; ++n) {
            Files.append(QStringLiteral("label%1.eti").arg(n, 4, 10, QLatin1Char('0')));
            WriteLabel(Settings.FolderPrev + Files.last(), n);
        }
    }
};

TBenchFolders& Folders() {
    EnsureGuiApplication();
    static TBenchFolders folders;
    return folders;
}

void Rate(benchmark::State& state) {
    state.counters["labels/s"] =
        benchmark::Counter(double(kLabels) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Load, convert and both saves of every file.
void MigrateRun(benchmark::State& state) {
    TBenchFolders& folders = Folders();
    TZVLab legacy;
    TKZorvek label;
    TMigration migration(legacy, label, folders.Dir.path() + u'/');
    for (auto _ : state) {
        const TMigrateSummary summary = migration.Run(folders.Settings, folders.Files, [](const QString&) {});
        if (summary.Failed) state.SkipWithError("a file failed");
    }
    Rate(state);
}
BENCHMARK(MigrateRun)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The first phase alone: the legacy load.
void MigrateLoadPhase(benchmark::State& state) {
    TBenchFolders& folders = Folders();
    TZVLab legacy;
    for (auto _ : state)
        for (const QString& name : folders.Files) legacy.LoadLabel(folders.Settings.FolderPrev + name, false, true);
    Rate(state);
}
BENCHMARK(MigrateLoadPhase)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The last phases alone: one converted label saved in either form as often as there are files.
void MigrateSavePhase(benchmark::State& state) {
    TBenchFolders& folders = Folders();
    TZVLab legacy;
    TKZorvek label;
    TMigration migration(legacy, label, folders.Dir.path() + u'/');
    migration.ConvertFile(folders.Settings, folders.Files[0]);
    const TKZVExt format = state.range(0) ? TKZVExt::lfJSON : TKZVExt::lfBin;
    const QString target = folders.Settings.Folder30 + QStringLiteral("saved");
    for (auto _ : state)
        for (int32_t n = 0; n < kLabels; ++n) label.SaveToFile(target, format);
    Rate(state);
}
BENCHMARK(MigrateSavePhase)
    ->ArgName("json")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace
