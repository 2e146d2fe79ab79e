/*
 * Keeps a printer's selection and job settings and runs the job's state on top of the
 * device-specific overrides. The mode setters write fMode, flag the field and call SettingsChanged
 * so that the derived printer can apply it. A job runs from BeginDoc through NewPage for each
 * further page to EndDoc or Abort. CheckPrinting tests fPrinting, so drawing and the later job
 * steps raise outside a job.
 */
#include "platform/printer.h"

#include "platform/exceptions.h"

#include <QPageSize>
#include <algorithm>
#include <cmath>

namespace {

struct TModeField {
    uint32_t Flag;
    int16_t TDeviceMode::*Field;
};

// Ties each flag to its field so that Merge can loop; a setting without a row here would pass on
// its flag but not its value.
constexpr TModeField kModeFields[] = {
    {TDeviceMode::dmOrientation, &TDeviceMode::Orientation},
    {TDeviceMode::dmPaperSize, &TDeviceMode::PaperSize},
    {TDeviceMode::dmPaperLength, &TDeviceMode::PaperLength},
    {TDeviceMode::dmPaperWidth, &TDeviceMode::PaperWidth},
    {TDeviceMode::dmScale, &TDeviceMode::Scale},
    {TDeviceMode::dmCopies, &TDeviceMode::Copies},
    {TDeviceMode::dmDefaultSource, &TDeviceMode::DefaultSource},
    {TDeviceMode::dmPrintQuality, &TDeviceMode::PrintQuality},
    {TDeviceMode::dmColor, &TDeviceMode::Color},
    {TDeviceMode::dmDuplex, &TDeviceMode::Duplex},
    {TDeviceMode::dmYResolution, &TDeviceMode::YResolution},
    {TDeviceMode::dmTTOption, &TDeviceMode::TTOption},
};

}  // namespace

// Copies through member pointers: a mode that flags only dmCopies with Copies 3 changes Copies and
// leaves paper and orientation alone.
void TDeviceMode::Merge(const TDeviceMode& other) {
    for (const TModeField& f : kModeFields)
        if (other.Fields & f.Flag) this->*f.Field = other.*f.Field;
    Fields |= other.Fields;
}

void TPrinter::SetPrinterIndex(int index) {
    // -1, the starting value, stays allowed; PrinterName then answers with the first printer.
    if (index < -1 || index >= Printers().size()) throw ERangeError(QStringLiteral("Printer selected is not valid"));
    fIndex = index;
    SettingsChanged();
}

void TPrinter::SelectPrinter(const QString& name) {
    const qsizetype index = Printers().indexOf(name);
    if (index < 0) throw ERangeError(QStringLiteral("Printer selected is not valid: %1").arg(name));
    SetPrinterIndex(int(index));
}

QString TPrinter::PrinterName() const {
    const QStringList printers = Printers();
    if (printers.isEmpty()) return {};
    return printers.at(std::max(0, fIndex));
}

TCanvasSize TPrinter::PrintableSize() const {
    const TCanvasSize pixels = PagePixels();
    // Rounds to the nearest hundredth in 64 bits: 6000 pixels at 600 dpi give (15240000 + 300) /
    // 600 = 25400, or 254 mm.
    auto hundredths = [](int64_t p, int dpi) { return int32_t(dpi > 0 ? (p * 2540 + dpi / 2) / dpi : 0); };
    return {hundredths(pixels.Cx, DpiX()), hundredths(pixels.Cy, DpiY())};
}

void TPrinter::MergeDeviceMode(const TDeviceMode& mode) {
    fMode.Merge(mode);
    SettingsChanged();
}

void TPrinter::SetCopies(int copies) {
    fMode.Copies = int16_t(std::clamp(copies, 1, 9999));
    fMode.Fields |= TDeviceMode::dmCopies;
    SettingsChanged();
}

void TPrinter::SetLandscape(bool landscape) {
    fMode.Orientation = landscape ? TDeviceMode::kLandscape : TDeviceMode::kPortrait;
    fMode.Fields |= TDeviceMode::dmOrientation;
    SettingsChanged();
}

void TPrinter::SetPaperCode(int code) {
    fMode.PaperSize = int16_t(code);
    fMode.Fields |= TDeviceMode::dmPaperSize;
    SettingsChanged();
}

void TPrinter::SetUserPaper(int width, int length) {
    // Checked before the narrowing to int16_t below, so the largest side is 32767 tenths, about
    // 3.28 m.
    if (width <= 0 || length <= 0 || width > INT16_MAX || length > INT16_MAX)
        throw ERangeError(QStringLiteral("Paper size out of range: %1 x %2").arg(width).arg(length));
    fMode.PaperSize = TDeviceMode::kUserPaper;
    fMode.PaperWidth = int16_t(width);
    fMode.PaperLength = int16_t(length);
    fMode.Fields |= TDeviceMode::dmPaperSize | TDeviceMode::dmPaperWidth | TDeviceMode::dmPaperLength;
    SettingsChanged();
}

TCanvasSize TPrinter::PaperTenths() const {
    TCanvasSize size{fMode.PaperWidth, fMode.PaperLength};
    if (fMode.PaperSize != TDeviceMode::kUserPaper) {
        const QPageSize page(QPageSize::id(fMode.PaperSize));
        // Code 9 is A4 and gives 2100 x 2970; a code Qt does not know keeps the stored width and
        // length.
        if (page.isValid()) {
            const QSizeF mm = page.size(QPageSize::Millimeter);
            size = {int32_t(std::lround(mm.width() * 10)), int32_t(std::lround(mm.height() * 10))};
        }
    }
    if (Landscape()) std::swap(size.Cx, size.Cy);
    return size;
}

void TPrinter::BeginDoc() {
    if (fPrinting) throw Exception(QStringLiteral("Printing in progress"));
    fAborted = false;
    DoBegin();
    // Set only after DoBegin returns, so a begin that throws leaves no job open.
    fPrinting = true;
    fPage = 1;
}

void TPrinter::NewPage() {
    CheckPrinting("NewPage");
    DoNewPage();
    ++fPage;
    // The same canvas serves the next page, so state left from the last one would otherwise carry
    // over.
    Canvas().SetState({});
}

void TPrinter::EndDoc() {
    CheckPrinting("EndDoc");
    // Cleared first, so the job counts as over even if DoEnd throws.
    fPrinting = false;
    DoEnd();
}

void TPrinter::Abort() {
    CheckPrinting("Abort");
    fPrinting = false;
    fAborted = true;
    DoAbort();
}

TCanvas& TPrinter::Canvas() {
    CheckPrinting("Canvas");
    return *JobCanvas();
}

TDevicePainter& TPrinter::Painter() {
    CheckPrinting("Painter");
    return *JobPainter();
}

void TPrinter::CheckPrinting(const char* operation) const {
    if (!fPrinting)
        throw Exception(QStringLiteral("Printer is not currently printing (%1)").arg(QLatin1String(operation)));
}
