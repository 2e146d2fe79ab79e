#include "barcodes/kzv_datamatrix_ecc.h"

#include "barcodes/galois_field.h"

// Data then interleaved error correction: block b holds data words b, b + B, ... and its
// error-correction word j goes to D + b + B j (ISO/IEC 16022 5.7.2). 144x144 departs from
// that: the error-correction interleave is turned by the two blocks with one data word less,
// so that those lead. That is the order most readers expect (libzint writes the same symbol,
// ZXing reads it); a reader that keeps the plain order fails on this one size.
std::vector<uint8_t> ECC200ErrorCorrection(std::vector<uint8_t> words, const TECC200Symbol& s) {
    static const TGaloisField256 field(0x12D);
    const TReedSolomon256 rs(field, static_cast<unsigned>(s.EccPerBlock), 1);
    const size_t d = static_cast<size_t>(s.DataWords);
    const size_t blocks = static_cast<size_t>(s.Blocks);
    const size_t shorter = blocks * static_cast<size_t>(s.DataPerBlock) - d;
    words.resize(d + static_cast<size_t>(s.EccWords));
    for (size_t b = 0; b < blocks; ++b) {
        std::vector<uint8_t> block;
        for (size_t i = b; i < d; i += blocks) block.push_back(words[i]);
        const std::vector<uint8_t> ecc = rs.Encode(block);
        for (size_t j = 0; j < ecc.size(); ++j) words[d + (b + shorter) % blocks + blocks * j] = ecc[j];
    }
    return words;
}
