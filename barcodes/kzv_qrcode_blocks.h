#pragma once

#include "barcodes/kzv_qrcode_bit_array.h"
#include "barcodes/kzv_qrcode_reed_solomon.h"

#include <cstdint>
#include <vector>

namespace KZVQRCode {

// One block's data codewords and error-correction codewords.
class TBlockPair {
public:
    TBlockPair(std::vector<uint8_t> dataBytes, std::vector<uint8_t> errorCorrectionBytes)
        : fDataBytes(std::move(dataBytes)), fErrorCorrectionBytes(std::move(errorCorrectionBytes)) {}
    const std::vector<uint8_t>& GetDataBytes() const { return fDataBytes; }
    const std::vector<uint8_t>& GetErrorCorrectionBytes() const { return fErrorCorrectionBytes; }

private:
    std::vector<uint8_t> fDataBytes;
    std::vector<uint8_t> fErrorCorrectionBytes;
};

// Sizes of block blockID (from 0), derived from the totals; false, results untouched, when they
// are inconsistent.
bool BlockSizes(int numTotalBytes, int numDataBytes, int numRSBlocks, int blockID, int& numDataBytesInBlock,
                int& numECBytesInBlock);

// The numECBytes error-correction codewords of one block.
std::vector<uint8_t> MakeECBytes(TReedSolomonEncoder& encoder, const std::vector<uint8_t>& dataBytes, int numECBytes);

// Splits the padded data bits into blocks, adds their error correction and appends the interleaved
// codewords to result: ISO/IEC 18004 7.6. False when the totals do not add up.
bool InterleaveBlocks(const TBitArray& bits, int numTotalBytes, int numDataBytes, int numRSBlocks, TBitArray& result);

}  // namespace KZVQRCode
