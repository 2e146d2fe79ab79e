#pragma once

#include "platform/canvas.h"
#include "platform/device_painter.h"

#include <QString>
#include <QStringList>
#include <mutex>

// The settings a printer driver keeps per job, with the flags that say which
// of them a merge carries (numbered as the platform numbers them).
struct TDeviceMode {
    enum : uint32_t {
        dmOrientation = 0x1,
        dmPaperSize = 0x2,
        dmPaperLength = 0x4,
        dmPaperWidth = 0x8,
        dmScale = 0x10,
        dmCopies = 0x100,
        dmDefaultSource = 0x200,
        dmPrintQuality = 0x400,
        dmColor = 0x800,
        dmDuplex = 0x1000,
        dmYResolution = 0x2000,
        dmTTOption = 0x4000
    };
    // Every field below; a driver asked to merge a whole mode gets these flags.
    static constexpr uint32_t kAllFields = 0x7F1F;
    static constexpr int16_t kPortrait = 1, kLandscape = 2, kUserPaper = 256;
    static constexpr int16_t kMonochrome = 1, kColour = 2;
    static constexpr int16_t kSimplex = 1, kDuplexLongEdge = 2, kDuplexShortEdge = 3;

    uint32_t Fields = 0;
    int16_t Orientation = kPortrait;
    int16_t PaperSize = 9;       // paper code; kUserPaper takes PaperWidth and PaperLength
    int16_t PaperLength = 2970;  // tenths of a millimetre, portrait
    int16_t PaperWidth = 2100;
    int16_t Scale = 100;
    int16_t Copies = 1;
    int16_t DefaultSource = 0;
    int16_t PrintQuality = 0;
    int16_t Color = kColour;
    int16_t Duplex = kSimplex;
    int16_t YResolution = 0;
    int16_t TTOption = 0;

    // The fields flagged in other replace these; the flags add up.
    void Merge(const TDeviceMode& other);
};

// A printer with its job: select, set up, then begin, draw on the canvas page by
// page, and end or abort. The canvas's device pixels start at the printable
// area's top-left corner; a new page starts with the canvas state reset.
class TPrinter {
public:
    virtual ~TPrinter() = default;

    // Selection; an unknown index or name raises ERangeError.
    virtual QStringList Printers() const = 0;
    int PrinterIndex() const { return fIndex; }
    void SetPrinterIndex(int index);
    void SelectPrinter(const QString& name);
    QString PrinterName() const;

    // Device.
    virtual int DpiX() const = 0;
    virtual int DpiY() const = 0;
    virtual TCanvasPoint PhysicalOffset() const = 0;  // device pixels
    virtual TCanvasSize PagePixels() const = 0;       // the printable area
    TCanvasSize PrintableSize() const;                // hundredths of a millimetre

    // Settings.
    const TDeviceMode& DeviceMode() const { return fMode; }
    void MergeDeviceMode(const TDeviceMode& mode);
    int Copies() const { return fMode.Copies; }
    void SetCopies(int copies);
    bool Landscape() const { return fMode.Orientation == TDeviceMode::kLandscape; }
    void SetLandscape(bool landscape);
    int PaperCode() const { return fMode.PaperSize; }
    void SetPaperCode(int code);
    // Paper width and length in tenths of a millimetre.
    void SetUserPaper(int width, int length);
    TCanvasSize PaperTenths() const;  // width and length as printed (turned when landscape)
    const QString& Title() const { return fTitle; }
    void SetTitle(const QString& title) { fTitle = title; }

    // Job. A job holds JobLock from its set-up to its end: one job at a time drives the printer.
    std::mutex& JobLock() { return fJobLock; }
    void BeginDoc();
    void NewPage();
    void EndDoc();
    void Abort();
    bool Printing() const { return fPrinting; }
    bool Aborted() const { return fAborted; }
    int PageNumber() const { return fPage; }
    TCanvas& Canvas();
    // The float painter of the same pages, in device pixels from the printable area's corner.
    TDevicePainter& Painter();

protected:
    virtual void DoBegin() = 0;
    virtual void DoNewPage() = 0;
    virtual void DoEnd() = 0;
    virtual void DoAbort() = 0;
    virtual TCanvas* JobCanvas() = 0;
    virtual TDevicePainter* JobPainter() = 0;
    // Called after the selection or a setting changed.
    virtual void SettingsChanged() {}

private:
    void CheckPrinting(const char* operation) const;

    std::mutex fJobLock;
    int fIndex = -1;
    TDeviceMode fMode;
    QString fTitle;
    bool fPrinting = false;
    bool fAborted = false;
    int fPage = 0;
};
