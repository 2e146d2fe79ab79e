/*
 * Records each page twice, as canvas output and as painter entries, gathering them in fJob and
 * fPaintJob until DoEnd publishes both, so readers never see a job in progress.
 */
#include "platform/printer_recording.h"

#include <algorithm>

TCanvasSize TRecordingPrinter::PagePixels() const {
    const TCanvasSize paper = PaperTenths();
    auto pixels = [](int64_t tenths, int32_t margin) {
        // Converts tenths of a millimetre to pixels, rounded, less both margins: a width of 2100
        // gives 4961 - 100 = 4861; tiny paper gives 0.
        return int32_t(std::max<int64_t>(0, (tenths * kDpi + 127) / 254 - 2 * margin));
    };
    return {pixels(paper.Cx, kOffset.X), pixels(paper.Cy, kOffset.Y)};
}

void TRecordingPrinter::DoBegin() {
    fJob.clear();
    fPaintJob.clear();
    fCanvas = std::make_unique<TRecordingCanvas>(fMeasurer, PagePixels());
    fDevice = std::make_unique<TRecordingDevicePainter>(fMeasurer);
}

void TRecordingPrinter::TakePaintPage() {
    fPaintJob.push_back(fDevice->Entries());
    fDevice->Clear();
}

void TRecordingPrinter::DoNewPage() {
    fJob.push_back(fCanvas->TakePage());
    TakePaintPage();
}

void TRecordingPrinter::DoEnd() {
    fJob.push_back(fCanvas->TakePage());
    TakePaintPage();
    fPages = std::move(fJob);
    fPaintPages = std::move(fPaintJob);
    fJob.clear();
    fPaintJob.clear();
    fDevice.reset();
    fJobTitle = Title();
    fCanvas.reset();
}

// Also drops the pages and title of the job that ended before.
void TRecordingPrinter::DoAbort() {
    fJob.clear();
    fPages.clear();
    fPaintJob.clear();
    fPaintPages.clear();
    fDevice.reset();
    fJobTitle.clear();
    fCanvas.reset();
}
