#include "platform/printer_recording.h"

#include <algorithm>

TCanvasSize TRecordingPrinter::PagePixels() const {
    const TCanvasSize paper = PaperTenths();
    auto pixels = [](int64_t tenths, int32_t margin) {
        return int32_t(std::max<int64_t>(0, (tenths * kDpi + 127) / 254 - 2 * margin));
    };
    return {pixels(paper.Cx, kOffset.X), pixels(paper.Cy, kOffset.Y)};
}

void TRecordingPrinter::DoBegin() {
    fJob.clear();
    fCanvas = std::make_unique<TRecordingCanvas>(fMeasurer, PagePixels());
}

void TRecordingPrinter::DoNewPage() { fJob.push_back(fCanvas->TakePage()); }

void TRecordingPrinter::DoEnd() {
    fJob.push_back(fCanvas->TakePage());
    fPages = std::move(fJob);
    fJob.clear();
    fJobTitle = Title();
    fCanvas.reset();
}

void TRecordingPrinter::DoAbort() {
    fJob.clear();
    fPages.clear();
    fJobTitle.clear();
    fCanvas.reset();
}
