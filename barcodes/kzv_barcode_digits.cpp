#include "barcodes/kzv_barcode_digits.h"

#include "platform/exceptions.h"

namespace BarcodeEngine {

void RaiseNotADigit(const QByteArray& text) {
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(text)));
}

}  // namespace BarcodeEngine
