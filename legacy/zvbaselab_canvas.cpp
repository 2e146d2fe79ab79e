/*
 * Chooses the canvas and text measurer a label draws with. Previews and the open dialog share one
 * recording canvas, which must be opened before DrawTarget can return it and is closed to collect
 * the page.
 */
#include "legacy/zvbaselab.h"

#include "platform/canvas_recording.h"
#include "platform/printer.h"
#include "platform/text_measurer_qt.h"

TRecordingCanvas& TZVCustomLab::OpenMetaCanvas(TTextMeasurer& aMeasurer, TCanvasSize aPixels) {
    CheckNoRunAnswer();
    fMetaCanvas = std::make_unique<TRecordingCanvas>(aMeasurer, aPixels);
    return *fMetaCanvas;
}

TRecordedPage TZVCustomLab::CloseMetaCanvas() {
    CheckNoRunAnswer();
    if (!fMetaCanvas) return {};
    // The page is taken out first, since reset destroys the canvas.
    TRecordedPage page = fMetaCanvas->TakePage();
    fMetaCanvas.reset();
    return page;
}

TCanvas* TZVCustomLab::PrinterCanvas() const {
    return fPrinter && fPrinter->Printing() ? &fPrinter->Canvas() : nullptr;
}

TCanvas* TZVCustomLab::DrawTarget(TZVDrawType aDrawType) const {
    switch (aDrawType) {
        case TZVDrawType::tdLab: return fEditor ? fEditor->ElementCanvas() : nullptr;
        // Null unless the driver prints and a job is running.
        case TZVDrawType::tdPrint: return CurrentPrint == TZVPrintKind::pkDriver ? PrinterCanvas() : nullptr;
        case TZVDrawType::tdPreview:
        case TZVDrawType::tdOpenDialog: return fMetaCanvas.get();
        case TZVDrawType::tdMigrate: break;
    }
    return nullptr;
}

TTextMeasurer& TZVCustomLab::TextMeasurer() const {
    if (fTextMeasurer) return *fTextMeasurer;
    // Created on first need and kept for later calls.
    if (!fQtMeasurer) fQtMeasurer = std::make_unique<TQtTextMeasurer>();
    return *fQtMeasurer;
}
