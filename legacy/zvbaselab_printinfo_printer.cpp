/*
 * Reads sizes and margins from the owner's printer and edits its device mode. An edit runs in a
 * fixed order: RefreshDeviceMode makes sure a mode is at hand, LockDeviceMode copies it to fMode,
 * the caller changes fMode, and UnlockDeviceMode merges it back if Fields names anything.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvbaselab_printinfo.h"
#include "platform/exceptions.h"
#include "platform/printer.h"

#include <algorithm>

TPrinter& TZVPrintInfo::Printer() const {
    TPrinter* printer = fOwner->Printer();
    if (!printer || printer->Printers().isEmpty())
        throw Exception(QStringLiteral("There is no default printer currently selected"));
    return *printer;
}

int32_t TZVPrintInfo::DpiH() const { return Printer().DpiX(); }
int32_t TZVPrintInfo::DpiV() const { return Printer().DpiY(); }
int32_t TZVPrintInfo::Width() const { return Printer().PrintableSize().Cx; }
int32_t TZVPrintInfo::Height() const { return Printer().PrintableSize().Cy; }

// 2540 is an inch in hundredths of a millimetre: an offset of 100 dots at 600 dpi gives 423. A
// printer that reports no resolution gives 0.
int32_t TZVPrintInfo::MarginLeft() const {
    const TPrinter& printer = Printer();
    return printer.DpiX() > 0 ? ZVRoundHalfUp((long double)printer.PhysicalOffset().X * 2540 / printer.DpiX()) : 0;
}

int32_t TZVPrintInfo::MarginTop() const {
    const TPrinter& printer = Printer();
    return printer.DpiY() > 0 ? ZVRoundHalfUp((long double)printer.PhysicalOffset().Y * 2540 / printer.DpiY()) : 0;
}

// The paper width comes from the label, not the printer: 21000 - 423 - 20000 leaves 577. The
// result is negative when the left margin and the printable width together exceed the paper.
int32_t TZVPrintInfo::MarginRight() const {
    return ZVClamp32(int64_t{fOwner->Measure().PaperWidthHundredths()} - MarginLeft() - Width());
}

int32_t TZVPrintInfo::MarginBottom() const {
    return ZVClamp32(int64_t{fOwner->Measure().PaperHeightHundredths()} - MarginTop() - Height());
}

void TZVPrintInfo::RefreshDeviceMode() {
    TPrinter& printer = Printer();
    const QString device = printer.PrinterName();
    const bool changed = !fHandle || device != fDevice || printer.PrinterIndex() != fPrinter;
    // These are set before loading, since LockDeviceMode throws without fHandle and
    // UpdateDeviceMode looks fDevice up.
    fHandle = true;
    fDevice = device;
    fPrinter = printer.PrinterIndex();
    if (changed) LoadDeviceMode();
}

void TZVPrintInfo::LoadDeviceMode() {
    TPrinter* printer = fOwner->Printer();
    if (!printer || printer->Printers().isEmpty()) {
        fHandle = false;
        PrinterIndex = -99;
        return;
    }
    LockDeviceMode();
    struct Unlock {
        TZVPrintInfo& Info;
        ~Unlock() { Info.UnlockDeviceMode(); }
    } unlock{*this};
    fPrinter = printer->PrinterIndex();
    UpdateDeviceMode(fMode);
}

void TZVPrintInfo::UpdateDeviceMode(TDeviceMode& aDevMode) {
    TPrinter& printer = Printer();
    // On this exit Fields is still 0 from the lock, so the unlock in LoadDeviceMode merges
    // nothing.
    if (!printer.Printers().contains(fDevice)) return;
    aDevMode.Fields = TDeviceMode::kAllFields;
    printer.MergeDeviceMode(aDevMode);
    aDevMode = printer.DeviceMode();
}

void TZVPrintInfo::LockDeviceMode() {
    if (!fHandle) throw Exception(QStringLiteral("LockDeviceMode invalid FHandle"));
    if (fLocked) throw Exception(QStringLiteral("LockDeviceMode: the device mode is locked"));
    fMode = Printer().DeviceMode();
    fMode.Fields = 0;
    // Set last, so a throw from Printer() leaves the mode unlocked.
    fLocked = true;
}

void TZVPrintInfo::UnlockDeviceMode() {
    if (!fLocked) return;
    fLocked = false;
    // Asks the owner directly because Printer() throws when there is none, and this runs from the
    // Unlock destructors.
    if (TPrinter* printer = fOwner->Printer(); printer && fMode.Fields != 0) printer->MergeDeviceMode(fMode);
}

void TZVPrintInfo::SetDevModePaper(int32_t aPaperWidth, int32_t aPaperLength) {
    RefreshDeviceMode();
    LockDeviceMode();
    struct Unlock {
        TZVPrintInfo& Info;
        ~Unlock() { Info.UnlockDeviceMode(); }
    } unlock{*this};
    // Copies of 0 are sent as 1, unlike in AdjustDevMode, which leaves them out.
    fMode.Copies = int16_t(std::clamp(Copies, 1, 9999));
    fMode.PaperSize = TDeviceMode::kUserPaper;
    fMode.PaperWidth = int16_t(std::clamp(aPaperWidth, 1, int32_t{INT16_MAX}));
    fMode.PaperLength = int16_t(std::clamp(aPaperLength, 1, int32_t{INT16_MAX}));
    fMode.Orientation =
        Orientation == TPrinterOrientation::poLandscape ? TDeviceMode::kLandscape : TDeviceMode::kPortrait;
    fMode.Fields |= TDeviceMode::dmCopies | TDeviceMode::dmPaperSize | TDeviceMode::dmPaperWidth |
                    TDeviceMode::dmPaperLength | TDeviceMode::dmOrientation;
}
