#include "barcodes/kzv_datamatrix_ecc.h"

#include "barcodes/galois_field.h"

#include <array>
#include <memory>

// Data then interleaved error correction: block b holds data words b, b + B, ... and its
// error-correction word j goes to D + b + B j (ISO/IEC 16022 5.7.2). 144x144 departs from
// that: the error-correction interleave is turned by the two blocks with one data word less,
// so that those lead. That is the order most readers expect (libzint writes the same symbol,
// ZXing reads it); a reader that keeps the plain order fails on this one size.
namespace {

// One coder per block size of the symbol table, made once: constant for every caller.
const TReedSolomon256& Coder(int eccPerBlock) {
    static const TGaloisField256 field(0x12D);
    static const auto coders = [] {
        std::array<std::unique_ptr<TReedSolomon256>, 69> made;
        for (const TECC200Symbol& s : kECC200Symbols)
            if (s.EccPerBlock > 0 && !made[static_cast<size_t>(s.EccPerBlock)])
                made[static_cast<size_t>(s.EccPerBlock)] =
                    std::make_unique<TReedSolomon256>(field, static_cast<unsigned>(s.EccPerBlock), 1);
        return made;
    }();
    return *coders[static_cast<size_t>(eccPerBlock)];
}

}  // namespace

std::vector<uint8_t> ECC200ErrorCorrection(std::vector<uint8_t> words, const TECC200Symbol& s) {
    const TReedSolomon256& rs = Coder(s.EccPerBlock);
    const size_t d = static_cast<size_t>(s.DataWords);
    const size_t blocks = static_cast<size_t>(s.Blocks);
    const size_t shorter = blocks * static_cast<size_t>(s.DataPerBlock) - d;
    const size_t ecc = static_cast<size_t>(s.EccPerBlock);
    words.resize(d + static_cast<size_t>(s.EccWords));
    std::vector<uint8_t> block;
    block.reserve(static_cast<size_t>(s.DataPerBlock));
    std::vector<uint8_t> check(ecc);
    for (size_t b = 0; b < blocks; ++b) {
        block.clear();
        for (size_t i = b; i < d; i += blocks) block.push_back(words[i]);
        rs.Encode(block.data(), block.size(), check.data());
        for (size_t j = 0; j < ecc; ++j) words[d + (b + shorter) % blocks + blocks * j] = check[j];
    }
    return words;
}
