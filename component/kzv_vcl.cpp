/*
 * Builds the label component, waits for its jobs at the end and finds the printer that its print
 * data reads. The print data gets a callback instead of a printer, so a printer set later is still
 * found. A set printer wins over the system's, which is made on first use and then kept.
 */
#include "component/kzv_vcl.h"

#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl_classes.h"
#include "component/kzv_vcl_printdata.h"
#include "core/kzv_base_printinfo.h"
#include "items/kzv_libsymbol.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"

#include <QObject>
#include <QThread>

TKZorvek::TKZorvek()
    : TKZVBaseLabel(KZVRendererClasses()),
      fPrintData(std::make_unique<TKZVPrintData>(*this, [this]() -> TPrinter& { return CurrentPrinter(); })),
      fJobContext(std::make_unique<QObject>()) {}

TKZorvek::~TKZorvek() {
    // Destroying a QThread that still runs ends the program, so the wait comes before the members
    // go.
    for (const auto& job : fJobs) job->wait();
}

std::unique_ptr<TKZVBaseLibSymbol> TKZorvek::CreateLibSymbol() { return std::make_unique<TKZVLibSymbol>(); }

TKZVBaseItem* TKZorvek::AddLink(const QString& Id1, const QString& Id2, int16_t Idx1, int16_t Idx2, TKZLinkType aType) {
    return TKZVFactory::AddLink(*this, Id1, Id2, Idx1, Idx2, aType);
}

void TKZorvek::SetDPI(int32_t aDPIX, int32_t aDPIY) {
    fDPIX = aDPIX;
    fDPIY = aDPIY;
}

TPrinter& TKZorvek::CurrentPrinter() {
    if (fPrinter) return *fPrinter;
    // The printer takes the measurer by reference, so the measurer is made first.
    if (!fSystemPrinter) {
        fSystemMeasurer = std::make_unique<TQtTextMeasurer>();
        fSystemPrinter = std::make_unique<TQtPrinter>(*fSystemMeasurer);
    }
    const int32_t index = PrintInfo().PrinterIndex;
    if (index >= 0 && index < fSystemPrinter->Printers().size() && index != fSystemPrinter->PrinterIndex())
        fSystemPrinter->SetPrinterIndex(index);
    return *fSystemPrinter;
}
