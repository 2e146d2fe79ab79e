#pragma once

#include "barcodes/kzv_barcode_symbols.h"

namespace BarcodeEngine {

// Writes Code 128 symbols, keeping the weighted check sum of ISO/IEC 15417.
class TCode128Writer {
public:
    explicit TCode128Writer(TPatternWriter& out);

    // Writes the start code and, for GS1-128, FNC1.
    void Start(int start, bool gs1);

    void Emit(int value);
    // A character absent from the set's column is encoded as a space; in GS1-128 the
    // separator is FNC1.
    void EmitA(char c);
    void EmitB(char c);
    void EmitExtended(char c);
    void EmitPair(char first, char second);
    // Writes the check symbol and the stop.
    void Finish();

private:
    TPatternWriter& fOut;
    int fSum = 0;
    int fWeight = 1;
    bool fGs1 = false;
};

}  // namespace BarcodeEngine
