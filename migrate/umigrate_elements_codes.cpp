/*
 * Turns the legacy barcode, PDF417, Data Matrix and QR elements into items of the new label. Each
 * converter has the factory add an item to fLabel at the legacy corner with the legacy code text,
 * copies the appearance, then binds the data and lastly applies the angle. The two-dimensional
 * codes share one routine for colours, module size, ratio and margins, so a change there reaches
 * all three.
 */
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "items/kzv_base_barcode.h"
#include "items/kzv_base_pdf417.h"
#include "items/kzv_matrix_code.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvqrcode.h"
#include "migrate/umigrate_elements.h"
#include "platform/codepage.h"

void TElementConversion::Barcode(const TZVBarCode& e) {
    // A cast to a reference throws std::bad_cast on a mismatch, so an item of another kind ends
    // the conversion here.
    auto& item = dynamic_cast<TKZVBaseBarcode&>(
        *TKZVFactory::AddBarcode(fLabel, e.X1(), e.Y1(), e.BarCode(), ZVBarToKZVCodeType(e.CodeType())));
    item.SetColor(Alpha(e.Color()));
    Back(item, e.BackColor(), e.Transparent());
    Bars(item, e);
    item.SetFontHeight(MM(e.FontHeight()));
    item.SetFontName(AnsiToString(e.FontName()));
    Bind(item, e, QString());
    Turn(item, e.Angle());
}

// The settings the three matrix codes share; module sizes are millimetres in every unit.
void TElementConversion::Matrix(TKZVBaseItem& aItem, const TZV2DCode<TZVData>& e) {
    auto& item = dynamic_cast<TKZVMatrixCode&>(aItem);
    item.SetColor(Alpha(e.Color()));
    Back(item, e.BackColor(), e.Transparent());
    item.SetBarWidth(e.BarWidth());
    item.SetBarHeight(e.BHeight());
    item.SetRatio(e.Ratio());
    // Only the margins go through MM; the module sizes above are passed on as they stand.
    item.SetPaddingX(MM(e.LeftMargin()));
    item.SetPaddingY(MM(e.TopMargin()));
}

void TElementConversion::PDF417(const TZVPdf417& e) {
    auto& item = dynamic_cast<TKZVBasePDF417&>(*TKZVFactory::AddPDF417(fLabel, e.X1(), e.Y1(), e.Code()));
    Matrix(item, e);
    // Truncation is a PDF417 setting, so it stays out of the shared routine.
    item.SetTruncated(e.Truncated());
    Bind(item, e, QString());
    Turn(item, e.Angle());
}

void TElementConversion::DataMatrix(const TZVDataMatrix& e) {
    TKZVBaseItem& item = *TKZVFactory::AddDataMatrix(fLabel, e.X1(), e.Y1(), e.Code());
    Matrix(item, e);
    Bind(item, e, QString());
    Turn(item, e.Angle());
}

void TElementConversion::QRCode(const TZVQRCode& e) {
    TKZVBaseItem& item = *TKZVFactory::AddQRCode(fLabel, e.X1(), e.Y1(), e.Code());
    Matrix(item, e);
    Bind(item, e, QString());
    Turn(item, e.Angle());
}
