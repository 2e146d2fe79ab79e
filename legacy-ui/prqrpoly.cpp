/*
 * Stores the QR element before IniForm fills the controls from it, and reassembles its text after
 * changes.
 */
#include "legacy-ui/prqrpoly.h"

#include "legacy/zvbaselab.h"

TPropQrPoly::TPropQrPoly(QWidget* aParent) : TZVPolyFormOf(241, aParent) {}

void TPropQrPoly::Ini(TZVCustomEditor* Editor, TZVQRCodePoly* Poly) {
    fPoly = Poly;
    IniForm(Editor, Poly->Owner());
}

void TPropQrPoly::PartsChanged() {
    if (fPoly) fPoly->AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
}
