#pragma once

#include "barcodes/kzv_pdf417.h"

#include <QByteArray>

// The two library variants of the PDF417 encoder: the current one gets only the bytes 32 to 126,
// the legacy one every byte and refuses any index or value out of range.
enum class TPdf417Variant : uint8_t { pvCurrent, pvLegacy };

// Compacts text into aWords from index 1 (text, byte and numeric compaction, ISO/IEC 15438 5.4)
// and returns the number of words used including word 0. All working state lives in the call.
// Raises ERangeError when the words pass the array or an escape is out of range,
// EConvertError for an ECI escape whose number is malformed.
int32_t Pdf417Compact(TCodeWords& aWords, const QByteArray& text, TPdf417Variant variant);
