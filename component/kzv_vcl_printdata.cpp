/*
 * Converts the printer's figures to micrometres at each call, so the results follow a change of
 * printer. Left and top margins come from the device offset; right and bottom are what the paper
 * has left.
 */
#include "component/kzv_vcl_printdata.h"

#include "core/kzv_base_label.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_units.h"
#include "platform/printer.h"

void TKZVPrintData::Assign(const TKZVPrintData& aSource) {
    fDpiH = aSource.fDpiH;
    fDpiV = aSource.fDpiV;
}

int32_t TKZVPrintData::DpiH() const { return fPrinter().DpiX(); }
int32_t TKZVPrintData::DpiV() const { return fPrinter().DpiY(); }

int64_t TKZVPrintData::Width() const { return int64_t{fPrinter().PrintableSize().Cx / 100} * 1000; }
int64_t TKZVPrintData::Height() const { return int64_t{fPrinter().PrintableSize().Cy / 100} * 1000; }

int64_t TKZVPrintData::MarginLeft() const {
    if (DpiH() <= 0) return 0;
    // 100 dots at 600 dpi give 4233 micrometres.
    return KZVRoundHalfUp(float(double(fPrinter().PhysicalOffset().X) * 25400.0 / DpiH()));
}

int64_t TKZVPrintData::MarginTop() const {
    if (DpiV() <= 0) return 0;
    return KZVRoundHalfUp(float(double(fPrinter().PhysicalOffset().Y) * 25400.0 / DpiV()));
}

int64_t TKZVPrintData::MarginRight() const {
    // Takes up the part of a millimetre that Width drops, and turns negative when the printable
    // area exceeds the label's paper.
    return fOwner.Measure().GetSize(TKZVMeasureType::mtPaperWidth, false) - MarginLeft() - Width();
}

int64_t TKZVPrintData::MarginBottom() const {
    return fOwner.Measure().GetSize(TKZVMeasureType::mtPaperHeight, false) - MarginTop() - Height();
}
