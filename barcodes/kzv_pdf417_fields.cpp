#include "barcodes/kzv_pdf417_fields.h"

#include "barcodes/kzv_pdf417_ecc.h"
#include "platform/exceptions.h"

bool EncodePdf417(TPdf417Fields& f, TPdf417Variant variant) {
    f.FCodeWords.fill(TPDF417::kPad);
    f.FUsedCWords = 1;
    const QByteArray text = variant == TPdf417Variant::pvCurrent ? TPDF417::GetValid(f.FDCode) : f.FDCode;
    if (text.isEmpty()) return false;
    try {
        f.FUsedCWords = Pdf417Compact(f.FCodeWords, text, variant);
        FinishPdf417(f, variant);
    } catch (...) {
        // The words are half written: no earlier size may frame them.
        f.FXCount = 0;
        f.FYCount = 0;
        throw;
    }
    return true;
}

void FinishPdf417(TPdf417Fields& f, TPdf417Variant variant) {
    if (variant == TPdf417Variant::pvLegacy && (f.FCols < 0 || f.FRows < 0))
        throw ERangeError(QStringLiteral("PDF417: negative column or row count"));
    f.FErrorLevel = TPDF417::GetCorrecLevel(f.FCorrecLevel, f.FUsedCWords);
    f.FNumErrorCWords = TPdf417Ecc::EccCount(f.FErrorLevel);
    if (!TPDF417::AdjustSize(f.FXCount, f.FYCount, f.FNumErrorCWords, f.FUsedCWords, f.FCols, f.FRows))
        throw ERangeError(QStringLiteral("PDF417: %1 data code words and %2 error-correction words do not "
                                         "fit the symbol size")
                              .arg(f.FUsedCWords)
                              .arg(f.FNumErrorCWords));
    const int32_t dataWords = f.FXCount * f.FYCount - f.FNumErrorCWords;
    f.FCodeWords[0] = static_cast<uint16_t>(dataWords);
    TPDF417::CalculateECC(f.FCodeWords, dataWords, f.FNumErrorCWords);
}
