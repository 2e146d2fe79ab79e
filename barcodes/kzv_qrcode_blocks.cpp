#include "barcodes/kzv_qrcode_blocks.h"

#include <algorithm>

namespace KZVQRCode {

bool BlockSizes(int numTotalBytes, int numDataBytes, int numRSBlocks, int blockID, int& numDataBytesInBlock,
                int& numECBytesInBlock) {
    if (blockID >= numRSBlocks) return false;
    const int longBlocks = numTotalBytes % numRSBlocks;
    const int shortBlocks = numRSBlocks - longBlocks;
    const int shortTotal = numTotalBytes / numRSBlocks;
    const int shortData = numDataBytes / numRSBlocks;
    const int shortEC = shortTotal - shortData;
    // Long blocks carry one more data codeword and the same number of EC codewords.
    if (shortEC < 0 || shortBlocks + longBlocks != numRSBlocks ||
        (shortData + shortEC) * shortBlocks + (shortData + 1 + shortEC) * longBlocks != numTotalBytes)
        return false;
    numDataBytesInBlock = blockID < shortBlocks ? shortData : shortData + 1;
    numECBytesInBlock = shortEC;
    return true;
}

std::vector<uint8_t> MakeECBytes(TReedSolomonEncoder& encoder, const std::vector<uint8_t>& dataBytes, int numECBytes) {
    TIntegerArray toEncode(dataBytes.begin(), dataBytes.end());
    toEncode.resize(dataBytes.size() + numECBytes, 0);
    encoder.Encode(toEncode, numECBytes);
    return std::vector<uint8_t>(toEncode.end() - numECBytes, toEncode.end());
}

bool InterleaveBlocks(const TBitArray& bits, int numTotalBytes, int numDataBytes, int numRSBlocks, TBitArray& result) {
    if (bits.GetSizeInBytes() != numDataBytes) return false;
    // The field is constant, so every encoding shares one.
    static const TGenericGF field = TGenericGF::CreateQRCodeField256();
    TReedSolomonEncoder encoder(field);
    std::vector<TBlockPair> blocks;
    blocks.reserve(numRSBlocks);
    size_t maxDataBytes = 0;
    size_t maxECBytes = 0;
    int offset = 0;
    for (int i = 0; i < numRSBlocks; ++i) {
        int dataSize = 0;
        int ecSize = 0;
        if (!BlockSizes(numTotalBytes, numDataBytes, numRSBlocks, i, dataSize, ecSize)) return false;
        std::vector<uint8_t> dataBytes(dataSize);
        bits.ToBytes(8 * offset, dataBytes, 0, dataSize);
        std::vector<uint8_t> ecBytes = MakeECBytes(encoder, dataBytes, ecSize);
        maxDataBytes = std::max(maxDataBytes, dataBytes.size());
        maxECBytes = std::max(maxECBytes, ecBytes.size());
        blocks.emplace_back(std::move(dataBytes), std::move(ecBytes));
        offset += dataSize;
    }
    if (offset != numDataBytes) return false;
    for (size_t i = 0; i < maxDataBytes; ++i)
        for (const TBlockPair& block : blocks)
            if (i < block.GetDataBytes().size()) result.AppendBits(block.GetDataBytes()[i], 8);
    for (size_t i = 0; i < maxECBytes; ++i)
        for (const TBlockPair& block : blocks)
            if (i < block.GetErrorCorrectionBytes().size()) result.AppendBits(block.GetErrorCorrectionBytes()[i], 8);
    return result.GetSizeInBytes() == numTotalBytes;
}

}  // namespace KZVQRCode
