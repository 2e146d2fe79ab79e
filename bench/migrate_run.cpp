// A conversion run over generated legacy labels, on one core, in labels a
// second of wall time: the conversion core writing to the disk and to
// memory (/dev/shm), the window's run (offscreen) on the disk, and the legacy
// load and the two saves on their own. Two mixes: texts, shapes, a rating and
// tables ("plain"), and the same with linear and 2D codes, poly texts, QR
// codes of parts and pictures from files and embedded ("mix").
#include "bench_widgets.h"
#include "component/kzv_vcl.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvimage.h"
#include "legacy/zvlab.h"
#include "legacy/zvline.h"
#include "legacy/zvparagraph.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrank.h"
#include "legacy/zvrect.h"
#include "legacy/zvsymbol.h"
#include "legacy/zvtable.h"
#include "legacy/zvtable_column.h"
#include "legacy/zvtext.h"
#include "migrate/umigrate.h"
#include "migrate/umigrate_run.h"
#include "platform/ui_services.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kLabels = 5000;
constexpr int32_t kPictures = 10;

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
void AddPlainElements(TZVLab& lab, int32_t n, float unit) {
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
}

// Codes on every label, 2D codes on every other, a poly text and an add-text,
// a QR code of parts on every fourth, a picture from a file on every label
// and an embedded one on every fifth.
void AddMixElements(TZVLab& lab, int32_t n, float unit, const QString& aPictures) {
    auto& bars = Place<TZVBarCode>(lab, 3 * unit, 62 * unit, 40 * unit, 15 * unit);
    bars.SetCodeType(TZVBar::CODE128B);
    bars.SetBarCode(QByteArray::number(100000 + n));
    bars.SetBHeight(10 * unit);
    Place<TZVQRCode>(lab, 80 * unit, 62 * unit, 15 * unit, 15 * unit).SetCode(QStringLiteral("LOT-%1").arg(n));
    if (n % 2 == 0) {
        Place<TZVPdf417>(lab, 45 * unit, 62 * unit, 30 * unit, 10 * unit).SetCode("PDF417 " + QByteArray::number(n));
        Place<TZVDataMatrix>(lab, 45 * unit, 74 * unit, 8 * unit, 8 * unit).SetCode("DM " + QByteArray::number(n));
    }
    auto& poly = Place<TZVPolyText>(lab, 3 * unit, 80 * unit, 60 * unit, 5 * unit);
    poly.AddPart(QStringLiteral("Net "), "", QString(), false);
    poly.AddPart(QString::number(250 + n % 100), "", QStringLiteral("WEIGHT"), false).SetDatabase(true);
    poly.AddPart(QStringLiteral(" g"), "", QString(), false);
    auto& add = Place<TZVAddText>(lab, 3 * unit, 86 * unit, 40 * unit, 5 * unit);
    add.SetBefore(QStringLiteral("Best before "));
    add.SetText(QStringLiteral("2026-%1").arg(n % 12 + 1));
    if (n % 4 == 0) Place<TZVQRCodePoly>(lab, 62 * unit, 80 * unit, 12 * unit, 12 * unit);
    const QString picture = aPictures + QStringLiteral("picture%1.png").arg(n % kPictures);
    Place<TZVImage>(lab, 70 * unit, 44 * unit, 12 * unit, 12 * unit).SetFileImage(picture);
    if (n % 5 == 0) {
        auto& embedded = Place<TZVImage>(lab, 84 * unit, 44 * unit, 12 * unit, 12 * unit);
        TPicture bytes;
        bytes.LoadFromFile(picture);
        embedded.SetPicture(bytes);
        embedded.Embeded = true;
    }
}

// A folder of legacy labels of one mix, each in millimetres or in inches.
struct TBenchInputs {
    QTemporaryDir Dir;
    QString Folder = Dir.path() + u'/';
    QStringList Files;
    TBenchInputs(bool aMix) {
        for (int32_t p = 0; p < kPictures; ++p) {
            QImage picture(48, 32, QImage::Format_RGB32);
            picture.fill(qRgb(40 * p % 256, 120, 200));
            picture.save(Folder + QStringLiteral("picture%1.png").arg(p));
        }
        for (int32_t n = 0; n < kLabels; ++n) {
            Files.append(QStringLiteral("label%1.eti").arg(n, 4, 10, QLatin1Char('0')));
            TZVLab lab;
            lab.SetUnits(n % 2 ? TZVUnits::unMM : TZVUnits::unINCH);
            const float unit = n % 2 ? 1.0f : 1.0f / 25.4f;
            lab.Measure().SetHeight(100 * unit);
            AddPlainElements(lab, n, unit);
            if (aMix) AddMixElements(lab, n, unit, Folder);
            lab.SaveToFile(Folder + Files.last());
        }
    }
};

// Where the converted files go: a folder on the disk or in memory.
struct TBenchOutputs {
    bool Memory;
    std::unique_ptr<QTemporaryDir> Dir;
    QString New;
    QString Images;
    explicit TBenchOutputs(bool aMemory)
        : Memory(aMemory),
          Dir(aMemory ? std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/migrate-XXXXXX"))
                      : std::make_unique<QTemporaryDir>()),
          New(Dir->filePath(QStringLiteral("new")) + u'/'),
          Images(Dir->filePath(QStringLiteral("img"))) {
        QDir(Dir->path()).mkdir(QStringLiteral("new"));
    }
};

// A new output folder for each run. Those on the disk are removed only when the
// process ends: files created just after many were deleted take ext4 longer
// to place, which a user's run into a new folder does not meet.
TBenchOutputs& NewOutputs(bool aMemory) {
    static std::vector<std::unique_ptr<TBenchOutputs>> kept;
    if (!kept.empty() && kept.back()->Memory) kept.pop_back();
    kept.push_back(std::make_unique<TBenchOutputs>(aMemory));
    return *kept.back();
}

TBenchInputs& Inputs(bool aMix) {
    EnsureWidgets();
    static TBenchInputs plain(false), mix(true);
    return aMix ? mix : plain;
}

// Two runs over every file, timed by the wall clock.
void Twice(benchmark::internal::Benchmark* aBenchmark) {
    aBenchmark->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
}

void Rate(benchmark::State& state) {
    state.counters["labels/s"] =
        benchmark::Counter(double(kLabels) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Load, convert and both saves of every file, each run into empty folders as
// a user's first run. Args: mix, memory.
void MigrateRun(benchmark::State& state) {
    const TBenchInputs& inputs = Inputs(state.range(0) != 0);
    TZVLab legacy;
    TKZorvek label;
    TMigration migration(legacy, label, inputs.Folder);
    TMigrateSettings settings;
    settings.FolderPrev = inputs.Folder;
    for (auto _ : state) {
        state.PauseTiming();
        const TBenchOutputs& outputs = NewOutputs(state.range(1) != 0);
        label.SetImageFolder(outputs.Images);
        settings.Folder30 = outputs.New;
        state.ResumeTiming();
        const TMigrateSummary summary = migration.Run(settings, inputs.Files, [](const QString&) {});
        if (summary.Failed) state.SkipWithError("a file failed");
    }
    Rate(state);
}
BENCHMARK(MigrateRun)
    ->ArgNames({"mix", "memory"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Apply(Twice);

// The same run through the window's button, its log included, on the disk. Args: mix.
void MigrateWindowRun(benchmark::State& state) {
    const TBenchInputs& inputs = Inputs(state.range(0) != 0);
    const QTemporaryDir program;
    TRecordingUIServices answers;
    answers.SetAnswer(true);
    SetUIServices(&answers);
    {
        TfMain window(program.path() + u'/');
        const auto edit = [&](const char* aName, const QString& aText) {
            window.findChild<QLineEdit*>(QLatin1String(aName))->setText(aText);
        };
        edit("edFolderPrev", inputs.Folder);
        window.show();
        for (auto _ : state) {
            state.PauseTiming();
            const TBenchOutputs& outputs = NewOutputs(false);
            edit("edFolder30", outputs.New);
            edit("edPathImage", outputs.Images);
            state.ResumeTiming();
            window.butMigrateClick();
        }
    }
    SetUIServices(nullptr);
    Rate(state);
}
BENCHMARK(MigrateWindowRun)->ArgName("mix")->Arg(0)->Arg(1)->Apply(Twice);

// The first phase alone: the legacy load.
void MigrateLoadPhase(benchmark::State& state) {
    const TBenchInputs& inputs = Inputs(state.range(0) != 0);
    TZVLab legacy;
    for (auto _ : state)
        for (const QString& name : inputs.Files) legacy.LoadLabel(inputs.Folder + name, false, true);
    Rate(state);
}
BENCHMARK(MigrateLoadPhase)->ArgName("mix")->Arg(0)->Arg(1)->Apply(Twice);

// The component's saves alone (each made durable on its own, unlike a run's): one
// converted label saved in either form as often as there are files.
void MigrateSavePhase(benchmark::State& state) {
    const TBenchInputs& inputs = Inputs(false);
    const TBenchOutputs& outputs = NewOutputs(false);
    TZVLab legacy;
    TKZorvek label;
    TMigration migration(legacy, label, inputs.Folder);
    TMigrateSettings settings;
    settings.FolderPrev = inputs.Folder;
    settings.Folder30 = outputs.New;
    migration.ConvertFile(settings, inputs.Files[0]);
    const TKZVExt format = state.range(0) ? TKZVExt::lfJSON : TKZVExt::lfBin;
    const QString target = outputs.New + (state.range(0) ? QStringLiteral("saved.json") : QStringLiteral("saved.eti"));
    for (auto _ : state)
        for (int32_t n = 0; n < kLabels; ++n) label.SaveToFile(target, format);
    Rate(state);
}
BENCHMARK(MigrateSavePhase)->ArgName("json")->Arg(0)->Arg(1)->Apply(Twice);

}  // namespace
