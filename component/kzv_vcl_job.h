#pragma once

#include "core/kzv_types.h"

#include <QString>
#include <functional>
#include <memory>

class TKZorvek;
class TPrinter;

// How a job ended: done, or failed and why.
struct TKZVJobResult {
    bool Done = false;
    QString Error;
};
using TKZVJobResultEvent = std::function<void(void* Sender, const TKZVJobResult& aResult)>;

// What an export writes; the scale is kept within 0.2 .. 5 and the JPEG quality within 1 .. 100.
struct TKZVExportSettings {
    TKZVExport Type = TKZVExport::exPDF;
    QString FileName;
    int32_t Page = 0;
    float Scale = 1;
    int32_t Quality = 75;
    bool Transparent = false;
    bool Fit = false;
};
TKZVExportSettings KZVClampedExport(TKZVExportSettings aSettings);

// A private copy of the label for a job: its record, print settings and run
// state, answers, preview copies and a copy of each open dataset. Made on the
// UI thread.
std::unique_ptr<TKZorvek> KZVJobCopy(TKZorvek& aLabel);

// The job steps on the calling thread; aSender is given to the print events.
TKZVJobResult KZVRunPrintJob(TKZorvek& aLabel, TPrinter& aPrinter, void* aSender);
TKZVJobResult KZVRunExportJob(TKZorvek& aLabel, const TKZVExportSettings& aSettings);
