#include "legacy-ui/zvab.h"

#include "platform/printer.h"

TZVDesignLab::TZVDesignLab() = default;

TZVDesignLab::~TZVDesignLab() = default;

void TZVDesignLab::Print(int32_t aIndex, TZVPrintKind aPrintKind) { PrintLabels(aIndex, aPrintKind); }

void TZVDesignLab::Preview(int32_t aIndex) {
    if (aIndex >= 0 && Printer()) Printer()->SetPrinterIndex(aIndex);
    Preview();
}

void TZVDesignLab::Preview() { BuildOnDemandPreview(); }

void TZVDesignLab::ShowElementProp() {}
