#pragma once

#include "platform/printer.h"

#include <memory>

class QPainter;
class QPrinter;
class TDeviceCanvas;
class TQtDevicePainter;
class TQtTextMeasurer;

// A printer of the print system, or a PDF file when an output file is given
// (the file is removed when the job is aborted).
class TQtPrinter : public TPrinter {
public:
    static constexpr int kPdfDpi = 600;

    explicit TQtPrinter(TQtTextMeasurer& measurer, const QString& pdfFile = {});
    ~TQtPrinter() override;

    // The print system's printers, in the order of their indexes.
    static QStringList SystemPrinters();
    QStringList Printers() const override;
    int DpiX() const override;
    int DpiY() const override;
    TCanvasPoint PhysicalOffset() const override;
    TCanvasSize PagePixels() const override;

protected:
    void DoBegin() override;
    void DoNewPage() override;
    void DoEnd() override;
    void DoAbort() override;
    TCanvas* JobCanvas() override;
    TDevicePainter* JobPainter() override;
    void SettingsChanged() override;

private:
    TQtTextMeasurer& fMeasurer;
    QString fPdfFile;
    std::unique_ptr<QPrinter> fPrinter;
    std::unique_ptr<QPainter> fPainter;
    std::unique_ptr<TDeviceCanvas> fCanvas;
    std::unique_ptr<TQtDevicePainter> fDevice;
};
