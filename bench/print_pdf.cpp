// 1,000 labels on 3 x 7 sheets to PDF: the print job on a PDF-file printer
// against a plain QPdfWriter loop that makes its fonts and pens per label,
// encodes its codes again and draws a rectangle per bar and module. Then
// pdftoppm renders the first page of both: "ink_apart_%" is the share of inked
// pixels of either page with no ink within 2 pixels on the other.
#include "barcodes/kzv_qrcode_encoder.h"
#include "bench_made.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_barcode.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_print_job.h"
#include "component/kzv_vcl_qrcode.h"
#include "component/kzv_vcl_rectangle.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "tests/platform/gui_application.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zint.h>

namespace {

constexpr int kLabels = 1000;

QTemporaryDir& Dir() {
    static QTemporaryDir dir;
    return dir;
}

QString Ean(int i) {
    QString digits = QStringLiteral("400638%1").arg(i, 6, 10, QLatin1Char('0'));
    int sum = 0;
    for (int k = 0; k < 12; ++k) sum += digits[k].digitValue() * (k % 2 ? 3 : 1);
    return digits + QString::number((10 - sum % 10) % 10);
}

QString Records() {
    QString json = QStringLiteral("{\"r\": [");
    for (int i = 1; i <= kLabels; ++i)
        json += QStringLiteral("%1{\"lot\": \"Lot %2\", \"url\": \"https://example.com/p?id=%2\"}")
                    .arg(i > 1 ? "," : "")
                    .arg(i);
    return json + QStringLiteral("]}");
}

// A 48 x 48 pixel logo: a dark disc on white.
QByteArray Logo() {
    QImage logo(48, 48, QImage::Format_RGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(4, 4, 40, 40);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return png;
}

void Sheet(TKZVMeasure& m) {
    m.SetPaperSizeMM(210, 297);
    m.SetRows(7);
    m.SetColumns(3);
    m.SetLabelSizeMM(60, 30);
    m.SetMarginLeft(0);
    m.SetMarginTop(0);
    m.SetGapColumns(4);
    m.SetGapRows(4);
}

void Job(benchmark::State& state) {
    EnsureGuiApplication();
    TKZorvek label;
    Sheet(label.Measure());
    auto& frame = BenchMade(label.NewItem<TKZVRectangle>(false));
    frame.SetBase(1, 1000, 1000);
    frame.SetBase(2, 59000, 29000);
    frame.SetPenWidth(0.3f);
    auto& text = BenchMade(label.NewItem<TKZVText>(false));
    text.SetBase(1, 3000, 3000);
    text.SetText(QStringLiteral("Best before"));
    text.SetFontHeight(3);
    auto& bound = BenchMade(label.NewItem<TKZVText>(false));
    bound.SetBase(1, 3000, 8000);
    bound.SetFontHeight(3);
    bound.SetData(TKZVFillType::ftNone, QStringLiteral("{lot"), QString());
    TKZVCounter& serial = TKZVCounter::Create(label);
    serial.Name = QStringLiteral("Serial");
    serial.SetNumTo(400638000000 + kLabels);
    serial.SetNumFrom(400638000001);
    auto& ean = BenchMade(label.NewItem<TKZVBarcode>(false));
    ean.SetBase(1, 5000, 13000);
    ean.SetCodeType(TKZVBarType::btEAN13);
    ean.SetBarWidth(0.25f);
    ean.SetBarWidthFactor(2);
    ean.SetChecksum(true);
    ean.SetData(TKZVFillType::ftCounter, QStringLiteral("@Serial"), QString());
    auto& qr = BenchMade(label.NewItem<TKZVQRCode>(false));
    qr.SetBase(1, 40000, 3000);
    qr.SetBarWidth(0.4f);
    qr.SetBarHeight(0.4f);
    qr.SetData(TKZVFillType::ftNone, QStringLiteral("{url"), QString());
    auto& logo = BenchMade(label.NewItem<TKZVImage>(false));
    logo.SetBase(1, 44000, 17000);
    logo.SetBase(2, 54000, 27000);
    logo.LoadStream(Logo());
    logo.SetPenWidth(0);
    logo.CalcSize(0);
    label.Data()->SetJson(Records());
    label.Data()->SetDataSel(QStringLiteral("r"));
    label.Data()->SetLinkData(true);
    label.PrintInfo().PrinterIndex = 0;
    const QString pdf = Dir().filePath(QStringLiteral("job.pdf"));
    for (auto _ : state) {
        TQtTextMeasurer measurer;
        TQtPrinter printer(measurer, pdf);
        label.CheckPrintData();
        const TKZVJobResult result = KZVRunPrintJob(label, printer, &label);
        if (!result.Done) state.SkipWithError(result.Error.toStdString().c_str());
    }
    state.counters["bytes"] = double(QFileInfo(pdf).size());
}

// The first page at 100 dpi in grey, or a null image when pdftoppm fails.
QImage FirstPage(const QString& pdf) {
    const QString stem = pdf + QStringLiteral(".page");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
                       QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-gray"),
                       QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Inked pixels of a with no ink of b within 2 pixels, and a's ink.
std::pair<int64_t, int64_t> InkApart(const QImage& a, const QImage& b) {
    const auto inked = [](const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; };
    int64_t apart = 0, ink = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!inked(a, x, y)) continue;
            ++ink;
            bool near = false;
            for (int v = std::max(0, y - 2); v <= std::min(b.height() - 1, y + 2) && !near; ++v)
                for (int u = std::max(0, x - 2); u <= std::min(b.width() - 1, x + 2) && !near; ++u)
                    near = inked(b, u, v);
            apart += !near;
        }
    return {apart, ink};
}

void Naive(benchmark::State& state) {
    EnsureGuiApplication();
    const QString pdf = Dir().filePath(QStringLiteral("naive.pdf"));
    const QImage logo = QImage::fromData(Logo());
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
            const auto mm = [&](double x, double y) { return at + QPointF(x * dpm, y * dpm); };
            painter.setPen(QPen(Qt::black, 0.3 * dpm));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(mm(1, 1), mm(59, 29)));
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(int(3 * dpm));
            painter.setFont(font);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawText(mm(3, 5.7), QStringLiteral("Best before"));
            painter.drawText(mm(3, 10.7), QStringLiteral("Lot %1").arg(i));
            zint_symbol* symbol = ZBarcode_Create();
            symbol->symbology = BARCODE_EANX;
            const QString ean = Ean(i);
            const QByteArray digits = ean.left(12).toLatin1();
            ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(digits.constData()), int(digits.size()));
            for (int x = 0; x < symbol->width; ++x)
                if ((symbol->encoded_data[0][x >> 3] >> (x & 7)) & 1)
                    painter.fillRect(QRectF(mm(8 + x * 0.25, 13), QSizeF(0.25 * dpm, 10 * dpm)), QBrush(Qt::black));
            ZBarcode_Delete(symbol);
            painter.drawText(mm(6.35, 25.7), ean.left(1));
            painter.drawText(mm(9.05, 25.7), ean.mid(1, 6));
            painter.drawText(mm(20.8, 25.7), ean.mid(7, 6));
            KZVQRCode::TEncoder encoder;
            KZVQRCode::TErrorCorrectionLevel level;
            KZVQRCode::TQRCode code;
            encoder.Encode(QStringLiteral("https://example.com/p?id=%1").arg(i), 0, level, code);
            const auto& matrix = *code.Matrix();
            for (int y = 0; y < matrix.Height(); ++y)
                for (int x = 0; x < matrix.Width(); ++x)
                    if (matrix.Get(x, y) == 1)
                        painter.fillRect(QRectF(mm(42 + x * 0.4, 5 + y * 0.4), QSizeF(0.4 * dpm, 0.4 * dpm)),
                                         QBrush(Qt::black));
            painter.drawImage(QRectF(mm(44, 17), mm(54, 27)), logo);
        }
    }
    state.counters["bytes"] = double(QFileInfo(pdf).size());
    const QString job = Dir().filePath(QStringLiteral("job.pdf"));
    if (!QFileInfo::exists(job)) return;
    const QImage ours = FirstPage(job), theirs = FirstPage(pdf);
    if (ours.isNull() || theirs.isNull()) return state.SkipWithError("pdftoppm rendered nothing");
    const auto [oursApart, oursInk] = InkApart(ours, theirs);
    const auto [theirsApart, theirsInk] = InkApart(theirs, ours);
    state.counters["ink_apart_%"] =
        100.0 * double(oursApart + theirsApart) / double(std::max<int64_t>(1, oursInk + theirsInk));
}

}  // namespace

BENCHMARK(Job)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Naive)->Unit(benchmark::kMillisecond)->Iterations(3);
