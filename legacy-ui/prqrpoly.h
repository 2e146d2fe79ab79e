#pragma once

#include "legacy-ui/prpoly.h"
#include "legacy/zvqrcodepoly.h"

// The parts of a QR code from parts; the code is assembled and encoded again
// after every change.
class TPropQrPoly : public TZVPolyFormOf<TZVQRCodePoly> {
public:
    explicit TPropQrPoly(QWidget* aParent = nullptr);

    void Ini(TZVCustomEditor* Editor, TZVQRCodePoly* Poly);

protected:
    void PartsChanged() override;
};
