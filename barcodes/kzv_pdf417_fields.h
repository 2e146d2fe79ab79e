#pragma once

#include "barcodes/kzv_pdf417.h"
#include "barcodes/kzv_pdf417_compaction.h"

#include <QByteArray>

// The encoder state a PDF417 element keeps: its text, code words, requested and chosen size
// and correction level.
struct TPdf417Fields {
    QByteArray FDCode;  // text to encode
    TCodeWords FCodeWords{};
    int32_t FUsedCWords = 0;  // words used by the data, word 0 included
    TKZVPdf417CorrectionLevel FCorrecLevel = TKZVPdf417CorrectionLevel::Auto;
    int16_t FRows = 0;     // requested rows, 0 = automatic
    int16_t FCols = 0;     // requested columns, 0 = automatic
    uint16_t FXCount = 0;  // columns of the symbol
    uint16_t FYCount = 0;  // rows of the symbol
    int32_t FErrorLevel = 0;
    int32_t FNumErrorCWords = 0;
};

// Fills every code word with the pad, compacts FDCode and, unless the text is empty,
// finishes the symbol. False for an empty text: the size and level fields stay as they were.
// Whatever it raises leaves FXCount and FYCount 0 (no symbol).
bool EncodePdf417(TPdf417Fields& f, TPdf417Variant variant);

// Chooses level and size, writes the length descriptor and the error correction.
// When the data do not fit, FXCount and FYCount become 0 (no symbol) and ERangeError is raised.
void FinishPdf417(TPdf417Fields& f, TPdf417Variant variant);
