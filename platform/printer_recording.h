#pragma once

#include "platform/canvas_recording.h"
#include "platform/device_painter_recording.h"
#include "platform/printer.h"

#include <memory>
#include <vector>

// A printer that keeps its pages as display lists: one device named
// "Recording printer" with a fixed resolution and fixed unprintable margins.
class TRecordingPrinter : public TPrinter {
public:
    static constexpr int kDpi = 600;
    static constexpr TCanvasPoint kOffset{50, 40};  // device pixels left and top (and right and bottom)

    explicit TRecordingPrinter(TTextMeasurer& measurer) : fMeasurer(measurer) {}

    QStringList Printers() const override { return {QStringLiteral("Recording printer")}; }
    int DpiX() const override { return kDpi; }
    int DpiY() const override { return kDpi; }
    TCanvasPoint PhysicalOffset() const override { return kOffset; }
    TCanvasSize PagePixels() const override;

    // The pages of the last job that ended (an aborted job keeps none), and its title.
    const std::vector<TRecordedPage>& Pages() const { return fPages; }
    const QString& JobTitle() const { return fJobTitle; }
    // What the float painter drew on each of those pages.
    const std::vector<std::vector<TPaintEntry>>& PaintPages() const { return fPaintPages; }

protected:
    void DoBegin() override;
    void DoNewPage() override;
    void DoEnd() override;
    void DoAbort() override;
    TCanvas* JobCanvas() override { return fCanvas.get(); }
    TDevicePainter* JobPainter() override { return fDevice.get(); }

private:
    TTextMeasurer& fMeasurer;
    void TakePaintPage();

    std::unique_ptr<TRecordingCanvas> fCanvas;
    std::unique_ptr<TRecordingDevicePainter> fDevice;
    std::vector<std::vector<TPaintEntry>> fPaintJob;
    std::vector<std::vector<TPaintEntry>> fPaintPages;
    std::vector<TRecordedPage> fJob;
    std::vector<TRecordedPage> fPages;
    QString fJobTitle;
};
