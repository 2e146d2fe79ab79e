#pragma once

#include "core/kzv_base_printinfo.h"
#include "legacy/zvbaselab_part.h"
#include "legacy/zvtypes.h"
#include "legacy/zvutils.h"
#include "platform/printer.h"

#include <QString>
#include <cstdint>

class TZVCustomLab;
class TBinaryReader;
class TBinaryWriter;
class TPrinter;

// Print range and printer settings of a legacy label, and the state of a
// print or preview run.
class TZVPrintInfo {
public:
    // Lifecycle
    explicit TZVPrintInfo(TZVCustomLab& aOwner) : fOwner(aOwner) {}
    TZVPrintInfo(const TZVPrintInfo&) = delete;
    TZVPrintInfo& operator=(const TZVPrintInfo&) = delete;
    void Assign(const TZVPrintInfo& aSource);  // the owner stays
    // Takes the values of another label's part in place: references to this
    // part stay valid and its owner stays.
    TZVPrintInfo& operator=(TZVPrintInfo&&) = default;

    // Print range: the run's, not the file's. A read sets it to the values a
    // file holds in its place, so that setting it marks nothing.
    static constexpr int32_t kReadFirstLab = 1;
    static constexpr int32_t kReadLastLab = 0;
    int32_t FirstLab() const { return fFirstLab; }
    void SetFirstLab(int32_t aValue);  // raises LastLab to it
    int32_t LastLab() const { return fLastLab; }
    void SetLastLab(int32_t aValue);  // lowers FirstLab to it
    int32_t NumLabs() const { return fLabs; }
    void SetNumLabs(int32_t aValue);
    int32_t Repetition() const { return fRepetition; }
    void SetRepetition(int32_t aValue);
    // The first sheet's first row and column: the run's too. A file holds
    // them as the last read left them, so that setting them marks nothing.
    int32_t FirstRow() const { return fFirstRow; }
    void SetFirstRow(int32_t aValue);  // within 1..Measure.NuHor
    int32_t FirstCol() const { return fFirstCol; }
    void SetFirstCol(int32_t aValue);  // within 1..Measure.NuVer
    // Sets the range as a file holds it, bypassing the setters.
    void SetRangeStored(int32_t aFirstLab, int32_t aLastLab);

    // Printer settings
    TColor MarginColor() const { return fColor; }
    void SetMarginColor(TColor aValue);
    bool ContinousPaper() const { return fContinousPaper; }
    void SetContinousPaper(bool aValue);
    const QString& FieldRepetition() const { return fFieldRepetition; }  // stored as 8-bit text
    void SetFieldRepetition(const QString& aValue);
    int16_t PaperSize = 9;
    int32_t Copies = 1;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    int32_t PrinterIndex = -99;  // none chosen
    QString PrinterName;

    // From the owner's printer (an error without one): resolution in dots per
    // inch, printable size and margins in hundredths of a millimetre.
    int32_t DpiH() const;
    int32_t DpiV() const;
    int32_t Width() const;
    int32_t Height() const;
    int32_t MarginLeft() const;
    int32_t MarginTop() const;
    int32_t MarginRight() const;
    int32_t MarginBottom() const;
    // The stored left and top margins, taken off the label positions of preview pages.
    TZVIntPoint StoredOffset() const { return {fMaLeft, fMaTop}; }

    // The printer's device mode: refreshed when the printer changed, locked
    // while edited and handed back to the printer when unlocked.
    void RefreshDeviceMode();
    void LoadDeviceMode();
    void UpdateDeviceMode(TDeviceMode& aDevMode);
    void LockDeviceMode();
    void UnlockDeviceMode();
    bool DeviceModeLocked() const { return fLocked; }
    TDeviceMode& LockedDeviceMode() { return fMode; }
    // Copies, user paper of aPaperWidth by aPaperLength tenths of a millimetre and orientation.
    void SetDevModePaper(int32_t aPaperWidth, int32_t aPaperLength);

    // Run state
    int32_t PagesToPrint = 0;
    int32_t LabelsToPrint = 0;
    int32_t RequestPage = 0;
    bool FindDetail = false;
    TZVFillType FillType = TZVFillType::ftNone;

    // Records
    void WriteData(TBinaryWriter& aWriter) const;
    void ReadData(int32_t aVersion, TBinaryReader& aReader);

private:
    TPrinter& Printer() const;
    // A value that changes is a change of the label that no step holds.
    template <typename T>
    void Store(T& aField, const T& aValue);

    TZVPartOwner fOwner;
    int32_t fMaLeft = 0;
    int32_t fMaTop = 0;
    int32_t fMaRight = 0;
    int32_t fMaBottom = 0;
    TColor fColor = 255;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    int32_t fDpiH = 0;
    int32_t fDpiV = 0;
    int32_t fLabs = 1;
    int32_t fRepetition = 1;
    int32_t fFirstRow = 1;
    int32_t fFirstCol = 1;
    int32_t fReadFirstRow = 1;  // as a read left them
    int32_t fReadFirstCol = 1;
    int32_t fFirstLab = 1;
    int32_t fLastLab = 0;
    QString fFieldRepetition;
    bool fContinousPaper = false;
    QString fDevice;         // the printer the device mode was taken from
    int32_t fPrinter = -99;  // and its index
    bool fHandle = false;    // a device mode is at hand
    bool fLocked = false;
    TDeviceMode fMode;  // the locked device mode
};
