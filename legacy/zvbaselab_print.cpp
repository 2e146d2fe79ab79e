/*
 * Runs a print job and passes copies, orientation and paper size to the printer. PrintLabels picks
 * the printer, takes its resolution and prepares the run for every kind of print; a kind other
 * than pkDriver ends there. For pkDriver it applies the settings, begins the document and lets
 * RunPages draw, with PrintPageStart setting up the mapping of each page.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_run.h"
#include "legacy/zvbaselab_sheet.h"
#include "platform/canvas.h"
#include "platform/dataset.h"
#include "platform/exceptions.h"
#include "platform/printer.h"

#include <algorithm>

namespace {

// Sheets are never this wide or long; the clip of a damaged file stays small.
constexpr int32_t kMaxClipLabels = 256;

// The device mode holds paper sizes in tenths of a millimetre as 16-bit numbers: 21000 hundredths
// become 2100, and a result above 32767 is cut to that.
int16_t PaperTenths(int32_t aHundredths) {
    return int16_t(std::clamp<int64_t>(ZVRoundEven(aHundredths / 10.0L), 1, INT16_MAX));
}

}  // namespace

void TZVCustomLab::AdjustDevMode() {
    if (!MakeAdjustPrint) return;
    if (!fPrinter || fPrinter->Printers().isEmpty()) throw Exception(QStringLiteral("CANT INITIALIZE DEVMODE STRUCT"));
    const TZVPrintInfo& info = *fPrintInfo;
    TDeviceMode mode = fPrinter->DeviceMode();
    // Fields names the members that count in the merge, so it starts empty; with Copies at 0 or
    // below the printer keeps its own number.
    mode.Fields = 0;
    if (info.Copies > 0) {
        mode.Copies = int16_t(std::min(info.Copies, 9999));
        mode.Fields |= TDeviceMode::dmCopies;
    }
    mode.Orientation =
        info.Orientation == TPrinterOrientation::poLandscape ? TDeviceMode::kLandscape : TDeviceMode::kPortrait;
    mode.PaperSize = TDeviceMode::kUserPaper;
    mode.PaperWidth = PaperTenths(fMeasure->PaperWidthHundredths());
    mode.PaperLength = PaperTenths(fMeasure->PaperHeightHundredths());
    mode.Fields |=
        TDeviceMode::dmOrientation | TDeviceMode::dmPaperSize | TDeviceMode::dmPaperWidth | TDeviceMode::dmPaperLength;
    fPrinter->MergeDeviceMode(mode);
}

void TZVCustomLab::ApplyUserPaper() {
    fPrintInfo->SetDevModePaper(PaperTenths(fMeasure->PaperWidthHundredths()),
                                PaperTenths(fMeasure->PaperHeightHundredths()));
}

void TZVCustomLab::AdjustPrinter() {
    if (!fPrintInfo->PrinterName.isEmpty()) ApplyUserPaper();
}

// With MakeAdjustPrint the paper is set through the print info when a printer is named, otherwise
// straight on the device mode. Without it the paper is left alone and just copies and orientation
// are set.
void TZVCustomLab::ApplyPrinterSettings() {
    if (MakeAdjustPrint) {
        if (!fPrintInfo->PrinterName.isEmpty())
            ApplyUserPaper();
        else
            AdjustDevMode();
        return;
    }
    if (!fPrinter) return;
    fPrinter->SetCopies(fPrintInfo->Copies);
    fPrinter->SetLandscape(fPrintInfo->Orientation == TPrinterOrientation::poLandscape);
}

// The page's mapping, its title and, on a circular label, the clip to the labels' ellipses.
void TZVCustomLab::PrintPageStart(TCanvas& aCanvas, TZVIntPoint aOffset) {
    const TCanvasSize printable = fPrinter->PrintableSize();
    aCanvas.SetWindowExt({std::max(printable.Cx, 1), std::max(printable.Cy, 1)});
    const TCanvasSize pixels = fPrinter->PagePixels();
    aCanvas.SetViewportExt({std::max(pixels.Cx, 1), std::max(pixels.Cy, 1)});
    ResetTransform();
    DrawPageTitle(1);
    if (fMeasure->LabelType() != TZorvekType::ltCircle) return;
    const TZVSheet sheet(*this);
    std::vector<TCanvasRect> ellipses;
    // The ellipses of the whole sheet, up to the limit, go into one clip, so PrintLabels passes
    // RunPages no clip step for single labels.
    for (int32_t r = 1; r <= std::min(sheet.Down(), kMaxClipLabels); ++r)
        for (int32_t c = 1; c <= std::min(sheet.Across(), kMaxClipLabels); ++c) {
            const TZVIntRect box = sheet.LabelRect(c, r, aOffset);
            ellipses.push_back({box.Left, box.Top, box.Right, box.Bottom});
        }
    aCanvas.SetClipEllipses(std::move(ellipses));
}

bool TZVCustomLab::HasPrinter() const { return fPrinter && !fPrinter->Printers().isEmpty(); }

void TZVCustomLab::PrintLabels(int32_t aPrinterIndex, TZVPrintKind aKind) {
    if (!HasPrinter()) throw EZvError(QString::fromLatin1(ZVNoPrinterMessage));
    const TZVRunOn run(*this);
    TPrinter& printer = *fPrinter;
    // The printer is chosen before its resolution is read; a negative index keeps the current one.
    // At 600 dpi FactorDotMM is 600 / 2540, about 0.236 dots per hundredth of a millimetre.
    if (aPrinterIndex >= 0) printer.SetPrinterIndex(aPrinterIndex);
    TZVPrintInfo& info = *fPrintInfo;
    DPIHPrinter = info.DpiH();
    FactorDotMM = DPIHPrinter / 2540.0L;
    CurrentPrint = aKind;
    TZVControlsOff controls(PrepareRun() ? ControlledDataSet() : nullptr);
    if (aKind != TZVPrintKind::pkDriver) return;
    ApplyPrinterSettings();
    printer.SetTitle(QStringLiteral("ZORVEK VCL PRINT: ") + fMeasure->LabelName());
    printer.BeginDoc();
    try {
        const TZVIntPoint offset{info.MarginLeft(), info.MarginTop()};
        RunPages(
            offset, TZVDrawType::tdPrint,
            [&](bool aNext) {
                if (aNext) printer.NewPage();
                PrintPageStart(printer.Canvas(), offset);
            },
            nullptr);
        printer.EndDoc();
    } catch (...) {
        // An open document is given up before the error goes on to the caller.
        if (printer.Printing()) printer.Abort();
        throw;
    }
}
