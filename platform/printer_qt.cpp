/*
 * Prints through QPrinter, to a system printer or a PDF file. SettingsChanged translates the
 * device mode into QPrinter's settings, and the size and resolution queries read the result back
 * from it. During a job a QPainter draws on the printer, the device painter wraps that, and the
 * canvas draws through the device painter; they are built in that order and released in reverse.
 */
#include "platform/printer_qt.h"

#include "platform/device_painter_qt.h"
#include "platform/text_measurer_qt.h"

#include "platform/canvas_device.h"
#include "platform/exceptions.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

TQtPrinter::TQtPrinter(TQtTextMeasurer& measurer, const QString& pdfFile)
    : fMeasurer(measurer), fPdfFile(pdfFile), fPrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    if (!fPdfFile.isEmpty()) {
        fPrinter->setOutputFormat(QPrinter::PdfFormat);
        fPrinter->setOutputFileName(fPdfFile);
        fPrinter->setResolution(kPdfDpi);
    }
    // Needs fPrinter to exist; it gives the page queries a layout before a setting is touched.
    SettingsChanged();
}

TQtPrinter::~TQtPrinter() {
    if (fPainter && fPainter->isActive()) fPainter->end();
}

QStringList TQtPrinter::SystemPrinters() { return QPrinterInfo::availablePrinterNames(); }

QStringList TQtPrinter::Printers() const {
    return fPdfFile.isEmpty() ? SystemPrinters() : QStringList{QStringLiteral("PDF file")};
}

int TQtPrinter::DpiX() const { return fPrinter->resolution(); }
int TQtPrinter::DpiY() const { return fPrinter->resolution(); }

TCanvasPoint TQtPrinter::PhysicalOffset() const {
    const QRect paint = fPrinter->pageLayout().paintRectPixels(fPrinter->resolution());
    return {paint.left(), paint.top()};
}

TCanvasSize TQtPrinter::PagePixels() const {
    const QRect paint = fPrinter->pageLayout().paintRectPixels(fPrinter->resolution());
    return {paint.width(), paint.height()};
}

void TQtPrinter::SettingsChanged() {
    // With index -1 QPrinter keeps its own default printer, whereas PrinterName would give the
    // first in the list.
    if (fPdfFile.isEmpty() && PrinterIndex() >= 0) fPrinter->setPrinterName(PrinterName());
    const TDeviceMode& mode = DeviceMode();
    fPrinter->setCopyCount(mode.Copies);
    fPrinter->setColorMode(mode.Color == TDeviceMode::kMonochrome ? QPrinter::GrayScale : QPrinter::Color);
    fPrinter->setDuplex(mode.Duplex == TDeviceMode::kDuplexLongEdge    ? QPrinter::DuplexLongSide
                        : mode.Duplex == TDeviceMode::kDuplexShortEdge ? QPrinter::DuplexShortSide
                                                                       : QPrinter::DuplexNone);
    // The paper is given upright; the orientation turns it.
    TCanvasSize paper = PaperTenths();
    // Undoes the turn PaperTenths made, since QPageLayout turns the page itself: landscape A4
    // comes as 2970 x 2100 and goes in as 210.0 x 297.0 mm.
    if (Landscape()) std::swap(paper.Cx, paper.Cy);
    const QPageSize size(QSizeF(paper.Cx / 10.0, paper.Cy / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    fPrinter->setPageLayout(QPageLayout(size, Landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                                        QPageLayout::Millimeter));
}

void TQtPrinter::DoBegin() {
    SettingsChanged();
    fPrinter->setDocName(Title());
    fPainter = std::make_unique<QPainter>();
    if (!fPainter->begin(fPrinter.get())) {
        // Drops the painter so that a failed begin leaves nothing half open; BeginDoc has not
        // marked the job as printing yet.
        fPainter.reset();
        throw Exception(QStringLiteral("Cannot start printing on %1").arg(PrinterName()));
    }
    fDevice = std::make_unique<TQtDevicePainter>(*fPainter, fMeasurer);
    fCanvas = std::make_unique<TDeviceCanvas>(*fDevice, fMeasurer);
}

void TQtPrinter::DoNewPage() {
    // On a throw the page number stays and the job is still open, so the caller can abort it.
    if (!fPrinter->newPage()) throw Exception(QStringLiteral("Cannot start a new page on %1").arg(PrinterName()));
}

void TQtPrinter::DoEnd() {
    fCanvas.reset();
    fDevice.reset();
    // Ending the painter is what completes the document.
    fPainter->end();
    fPainter.reset();
}

void TQtPrinter::DoAbort() {
    fCanvas.reset();
    fDevice.reset();
    // Must come before the painter ends, which would otherwise finish the job normally; the PDF
    // file is removed last, once nothing paints to it.
    fPrinter->abort();
    if (fPainter->isActive()) fPainter->end();
    fPainter.reset();
    if (!fPdfFile.isEmpty()) QFile::remove(fPdfFile);
}

TCanvas* TQtPrinter::JobCanvas() { return fCanvas.get(); }
TDevicePainter* TQtPrinter::JobPainter() { return fDevice.get(); }
