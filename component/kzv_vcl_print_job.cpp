/*
 * Runs a print job from the first checks to its result. A job without a printer, or with a linked
 * source that holds no records, is refused before the lock is taken or an event is raised. Then
 * the printer is set up, the document begun, the draw state filled from the printer's resolution,
 * and the sheets printed cell by cell. The label's print info carries the page and label counters,
 * which the sheet loop advances as it goes.
 */
#include "component/kzv_vcl_print_job.h"

#include "component/kzv_vcl.h"
#include "component/kzv_vcl_types_draw.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_round.h"
#include "core/kzv_sheet_walk.h"
#include "platform/dataset.h"
#include "platform/printer.h"

#include <QBuffer>
#include <cmath>
#include <mutex>

namespace {

using enum TKZVMeasureType;

// Both the item and its layer carry the option.
bool JobShows(const TKZVBaseItem& aItem, TKZLayerOp aOption) {
    // An item without a layer is judged by its own options alone.
    const TKZVLayer* layer = aItem.Layer();
    return aItem.Options().Contains(aOption) && (!layer || layer->Options().Contains(aOption));
}

void SetUpPrintDraw(TKZVDraw& drw, TKZorvek& aLabel, TPrinter& aPrinter) {
    const int dpiX = aPrinter.DpiX(), dpiY = aPrinter.DpiY();
    drw.SetState(TKZVDrawState::dsPrint);
    drw.kC = &aPrinter.Painter();
    drw.aG = &aPrinter.Painter();
    drw.SetSC(1.0f);
    drw.SetDrawScale(aLabel.Measure().DrawScale());
    drw.SetDpix(dpiX);
    drw.SetDpiy(dpiY);
    drw.SetPageX(aPrinter.PagePixels().Cx);
    drw.SetPageY(aPrinter.PagePixels().Cy);
    // Dots per micrometre, an inch being 25400 of them: at 600 dpi, 1000 micrometres come to about
    // 23.6 dots.
    drw.SetBDpix(dpiX / 25400.0);
    drw.SetBDpiy(dpiY / 25400.0);
    // Inches in one label unit, so that dpi times it gives dots per unit: 300 dpi and millimetres
    // give about 11.8.
    double per = 0;
    switch (aLabel.Units()) {
        case TKZVUnits::unMM: per = 1 / 25.4; break;
        case TKZVUnits::unINCH: per = 1; break;
        case TKZVUnits::unCM: per = 1 / 2.54; break;
        default: break;
    }
    drw.SetFX(static_cast<float>(dpiX * per));
    drw.SetFY(static_cast<float>(dpiY * per));
    drw.SetMMyToPto(static_cast<float>(dpiY / 25.4));
    drw.SetDashUnits();
}

// Portrait user paper in tenths of a millimetre for either orientation; copies only above 0.
void SetUpPrinter(TKZorvek& aLabel, TPrinter& aPrinter) {
    const TKZVBasePrintInfo& pi = aLabel.PrintInfo();
    const TKZVMeasure& m = aLabel.Measure();
    TDeviceMode mode;
    mode.Fields =
        TDeviceMode::dmOrientation | TDeviceMode::dmPaperSize | TDeviceMode::dmPaperWidth | TDeviceMode::dmPaperLength;
    if (pi.Copies > 0) {
        mode.Fields |= TDeviceMode::dmCopies;
        // Capped because the field has 16 bits: 40000 copies are asked for as 32767.
        mode.Copies = static_cast<int16_t>(std::min(pi.Copies, 32767));
    }
    mode.Orientation = TDeviceMode::kPortrait;
    mode.PaperSize = TDeviceMode::kUserPaper;
    // 210000 micrometres become 2100. The clamp keeps the value within 16 bits and at least 1, so
    // a paper size of 0 is sent as 1.
    auto tenths = [](int64_t um) { return static_cast<int16_t>(std::clamp<int64_t>(KZVRound(um / 100.0), 1, 32767)); };
    mode.PaperWidth = tenths(m.GetSize(mtPaperWidth, false));
    mode.PaperLength = tenths(m.GetSize(mtPaperHeight, false));
    aPrinter.MergeDeviceMode(mode);
    aPrinter.SetTitle(m.LabelName());
}

void PrintSheets(TKZorvek& aLabel, TPrinter& aPrinter, TKZVDraw& drw) {
    TKZVBasePrintInfo& pi = aLabel.PrintInfo();
    // The counters start from what the print info holds on entry; the loop ends when either pages
    // or labels run out.
    while (pi.CurrentPage <= pi.PagesToPrint && pi.CurrentLabel <= pi.LabelsToPrint) {
        KZVWalkSheet(aLabel.Measure(), pi, pi.CurrentPage, pi.CurrentLabel, [&](const TKZVSheetCell& aCell) {
            KZVPlaceCell(drw, aCell);
            for (int32_t k = 1; k <= aLabel.ItemsCount(); ++k) {
                TKZVBaseItem& item = *aLabel.GetItem(k);
                if (JobShows(item, TKZLayerOp::lopPrint)) item.PrintElement(drw);
            }
            // The record moves on after the last item of the cell, so that the items of one label
            // print from the same record.
            aLabel.NextData();
            ++pi.CurrentLabel;
        });
        ++pi.CurrentPage;
        // The page is counted already, so the loop's own condition tells whether another sheet
        // follows. Three full pages call NewPage twice, and no blank sheet comes out at the end.
        if (pi.CurrentPage <= pi.PagesToPrint && pi.CurrentLabel <= pi.LabelsToPrint) aPrinter.NewPage();
    }
}

}  // namespace

TKZVJobResult KZVRunPrintJob(TKZorvek& aLabel, TPrinter& aPrinter, void* aSender) {
    const TKZVBasePrintInfo& pi = aLabel.PrintInfo();
    if (pi.PrinterIndex < 0) return {false, QStringLiteral("No printer selected")};
    const TKZVData& data = *aLabel.Data();
    if (data.LinkData() && data.DataType() != TKZVDataType::dtyNone && !data.HasData())
        return {
            false,
            QStringLiteral("The data source \"%1\" holds no records: there is nothing to print").arg(data.DataSel())};
    // Held until the function returns, so both print events run under the lock.
    const std::lock_guard printerJob(aPrinter.JobLock());
    if (aLabel.OnBeforePrint) aLabel.OnBeforePrint(aSender);
    aLabel.IncludeState(TKZorvekState::lsPrint);
    TKZVJobResult result{true, {}};
    try {
        aPrinter.SetPrinterIndex(pi.PrinterIndex);
        SetUpPrinter(aLabel, aPrinter);
        aPrinter.BeginDoc();
        // The inner block starts after BeginDoc, so Abort is called for a begun document and not
        // when setting up the printer fails. Rethrowing lets the outer handler make the message.
        try {
            TKZVDraw drw;
            SetUpPrintDraw(drw, aLabel, aPrinter);
            PrintSheets(aLabel, aPrinter, drw);
            aPrinter.EndDoc();
        } catch (...) {
            aPrinter.Abort();
            throw;
        }
    } catch (const std::exception& e) {
        // The error becomes the result instead of leaving the function, so the print state is
        // still removed and OnAfterPrint still called.
        result = {false, QString::fromUtf8(e.what())};
    }
    aLabel.ExcludeState(TKZorvekState::lsPrint);
    if (aLabel.OnAfterPrint) aLabel.OnAfterPrint(aSender);
    return result;
}
