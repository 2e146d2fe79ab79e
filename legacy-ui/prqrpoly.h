#pragma once

#include "legacy-ui/prpoly.h"

class TZVQRCodePoly;

// The parts of a QR code from parts; the code is assembled and encoded again
// after every change.
class TPropQrPoly : public TZVPolyForm {
public:
    explicit TPropQrPoly(QWidget* aParent = nullptr);

    void Ini(TZVCustomEditor* Editor, TZVQRCodePoly* Poly);

    TZVPolyPart* Part(int aIndex) const override;
    int PartCount() const override;

protected:
    void AddPart(const QString& aText, const QString& aStoredFieldName) override;
    void RemovePart(int aPart) override;
    void ExchangeParts(int aPart1, int aPart2) override;
    void PartsChanged() override;

private:
    TZVQRCodePoly* fPoly = nullptr;
};
