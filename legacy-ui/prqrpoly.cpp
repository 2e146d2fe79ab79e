#include "legacy-ui/prqrpoly.h"

#include "legacy/zvbaselab.h"
#include "legacy/zvqrcodepoly.h"

TPropQrPoly::TPropQrPoly(QWidget* aParent) : TZVPolyForm(241, aParent) {}

void TPropQrPoly::Ini(TZVCustomEditor* Editor, TZVQRCodePoly* Poly) {
    fPoly = Poly;
    IniForm(Editor, Poly->Owner());
}

TZVPolyPart* TPropQrPoly::Part(int aIndex) const { return fPoly ? fPoly->GetElement(aIndex + 1) : nullptr; }

int TPropQrPoly::PartCount() const { return fPoly ? fPoly->ElementCount() : 0; }

void TPropQrPoly::AddPart(const QString& aText, const QString& aStoredFieldName) {
    fPoly->AddPart(aText, {}, aStoredFieldName, true);
}

void TPropQrPoly::RemovePart(int aPart) { fPoly->RemoveDataElement(aPart); }

void TPropQrPoly::ExchangeParts(int aPart1, int aPart2) { fPoly->ExchangeDataElement(aPart1, aPart2); }

void TPropQrPoly::PartsChanged() {
    if (fPoly) fPoly->AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
}
