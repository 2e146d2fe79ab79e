// 1,000 labels on 3 x 7 sheets to PDF: the print job on a PDF-file printer
// against a plain QPdfWriter loop that makes its fonts and pens per label,
// encodes its codes again and draws a rectangle per bar and module.
#include "barcodes/kzv_qrcode_encoder.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_barcode.h"
#include "component/kzv_vcl_job.h"
#include "component/kzv_vcl_qrcode.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "tests/platform/gui_application.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zint.h>

namespace {

constexpr int kLabels = 1000;

QString Ean(int i) {
    QString digits = QStringLiteral("400638%1").arg(i, 6, 10, QLatin1Char('0'));
    int sum = 0;
    for (int k = 0; k < 12; ++k) sum += digits[k].digitValue() * (k % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

QString Records() {
    QString json = QStringLiteral("{\"r\": [");
    for (int i = 1; i <= kLabels; ++i)
        json += QStringLiteral("%1{\"lot\": \"Lot %2\", \"ean\": \"%3\", \"url\": \"https://example.com/p?id=%2\"}")
                    .arg(i > 1 ? "," : "")
                    .arg(i)
                    .arg(Ean(i));
    return json + QStringLiteral("]}");
}

void Sheet(TKZVMeasure& m) {
    m.SetPaperSizeMM(210, 297);
    m.SetRows(7);
    m.SetColumns(3);
    m.SetLabelSizeMM(60, 30);
}

void Job(benchmark::State& state) {
    EnsureGuiApplication();
    TKZorvek label;
    Sheet(label.Measure());
    auto& text = label.NewItem<TKZVText>(false);
    text.SetBase(1, 3000, 5000);
    text.SetText(QStringLiteral("Best before"));
    auto& bound = label.NewItem<TKZVText>(false);
    bound.SetBase(1, 3000, 10000);
    bound.SetData(TKZVFillType::ftNone, QStringLiteral("{lot"), QString());
    auto& ean = label.NewItem<TKZVBarcode>(false);
    ean.SetBase(1, 3000, 13000);
    ean.SetCodeType(TKZVBarType::btEAN13);
    ean.SetBarWidth(0.25f);
    ean.SetData(TKZVFillType::ftNone, QStringLiteral("{ean"), QString());
    auto& qr = label.NewItem<TKZVQRCode>(false);
    qr.SetBase(1, 40000, 3000);
    qr.SetBarWidth(0.4f);
    qr.SetBarHeight(0.4f);
    qr.SetData(TKZVFillType::ftNone, QStringLiteral("{url"), QString());
    label.Data()->SetJson(Records());
    label.Data()->SetDataSel(QStringLiteral("r"));
    label.Data()->SetLinkData(true);
    label.PrintInfo().PrinterIndex = 0;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
    for (auto _ : state) {
        TQtTextMeasurer measurer;
        TQtPrinter printer(measurer, pdf);
        label.CheckPrintData();
        const TKZVJobResult result = KZVRunPrintJob(label, printer, &label);
        if (!result.Done) state.SkipWithError(result.Error.toStdString().c_str());
    }
    state.counters["bytes"] = double(QFileInfo(pdf).size());
}

void Naive(benchmark::State& state) {
    EnsureGuiApplication();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("naive.pdf"));
    const double dpm = 600 / 25.4;  // dots per millimetre
    for (auto _ : state) {
        QPdfWriter writer(pdf);
        writer.setResolution(600);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        for (int i = 1; i <= kLabels; ++i) {
            const int cell = (i - 1) % 21;
            if (i > 1 && cell == 0) writer.newPage();
            const QPointF at((cell % 3) * 64 * dpm, (cell / 3) * 34 * dpm);
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(int(3 * dpm));
            painter.setFont(font);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawText(at + QPointF(3 * dpm, 5 * dpm), QStringLiteral("Best before"));
            painter.drawText(at + QPointF(3 * dpm, 10 * dpm), QStringLiteral("Lot %1").arg(i));
            zint_symbol* symbol = ZBarcode_Create();
            symbol->symbology = BARCODE_EANX;
            const QByteArray digits = Ean(i).left(12).toLatin1();
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(digits.constData()), int(digits.size()));
            for (int x = 0; x < symbol->width; ++x)
                if ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1)
                    painter.fillRect(QRectF(at.x() + (3 + x * 0.25) * dpm, at.y() + 13 * dpm, 0.25 * dpm, 12 * dpm),
                                     QBrush(Qt::black));
            ZBarcode_Delete(symbol);
            KZVQRCode::TEncoder encoder;
            KZVQRCode::TErrorCorrectionLevel level;
            KZVQRCode::TQRCode code;
            encoder.Encode(QStringLiteral("https://example.com/p?id=%1").arg(i), 0, level, code);
            const auto& matrix = *code.Matrix();
            for (int y = 0; y < matrix.Height(); ++y)
                for (int x = 0; x < matrix.Width(); ++x)
                    if (matrix.Get(x, y) == 1)
                        painter.fillRect(
                            QRectF(at.x() + (40 + x * 0.4) * dpm, at.y() + (3 + y * 0.4) * dpm, 0.4 * dpm, 0.4 * dpm),
                            QBrush(Qt::black));
        }
    }
    state.counters["bytes"] = double(QFileInfo(pdf).size());
}

}  // namespace

BENCHMARK(Job)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Naive)->Unit(benchmark::kMillisecond)->Iterations(3);
