#pragma once

#include "component/kzv_vcl_job_copy.h"
#include "core/kzv_types.h"

#include <QString>
#include <cstdint>

class TKZorvek;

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

// The export job's steps on the calling thread.
TKZVJobResult KZVRunExportJob(TKZorvek& aLabel, const TKZVExportSettings& aSettings);
