#pragma once

#include <cstdint>
#include <functional>

class TKZVBaseLabel;
class TPrinter;

// What the current printer offers a label: resolution, printable size and
// margins, read from the printer at every call, in micrometres unless stated.
class TKZVPrintData {
public:
    TKZVPrintData(TKZVBaseLabel& aOwner, TPrinter& aPrinter)
        : fOwner(aOwner), fPrinter([&aPrinter]() -> TPrinter& { return aPrinter; }) {}
    // Reads the printer that aPrinter gives at each call.
    TKZVPrintData(TKZVBaseLabel& aOwner, std::function<TPrinter&()> aPrinter)
        : fOwner(aOwner), fPrinter(std::move(aPrinter)) {}
    // Takes the other's stored resolutions.
    void Assign(const TKZVPrintData& aSource);

    int32_t DpiH() const;  // dots per inch
    int32_t DpiV() const;
    int64_t Width() const;  // whole millimetres of the printable area, as micrometres
    int64_t Height() const;
    int64_t MarginLeft() const;
    int64_t MarginTop() const;
    // The label's paper less the printable area and the opposite margin.
    int64_t MarginRight() const;
    int64_t MarginBottom() const;

private:
    TKZVBaseLabel& fOwner;
    std::function<TPrinter&()> fPrinter;
    int32_t fDpiH = 0;
    int32_t fDpiV = 0;
};
