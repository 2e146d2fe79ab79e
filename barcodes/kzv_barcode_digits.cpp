#include "barcodes/kzv_barcode_digits.h"

#include "platform/codepage.h"
#include "platform/format.h"

namespace BarcodeEngine {

int ConvertDigit(const QByteArray& text) { return StrToInt(AnsiToString(text)); }

}  // namespace BarcodeEngine
