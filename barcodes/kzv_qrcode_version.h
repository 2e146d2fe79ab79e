#pragma once

#include "barcodes/kzv_qrcode_level.h"

#include <array>
#include <memory>
#include <vector>

namespace KZVQRCode {

using TIntegerArray = std::vector<int>;

// A group of blocks with the same number of data codewords.
class TECB {
public:
    TECB(int count, int dataCodewords) : fCount(count), fDataCodewords(dataCodewords) {}
    int GetCount() const { return fCount; }
    int GetDataCodewords() const { return fDataCodewords; }

private:
    int fCount;
    int fDataCodewords;
};

using TECBArray = std::vector<TECB>;

// Block structure of one level: one or two groups, the shorter blocks first.
class TECBlocks {
public:
    TECBlocks(int ecCodewordsPerBlock, TECBArray ecBlocks)
        : fECCodewordsPerBlock(ecCodewordsPerBlock), fECBlocks(std::move(ecBlocks)) {}

    int GetECCodewordsPerBlock() const { return fECCodewordsPerBlock; }
    const TECBArray& GetECBlocks() const { return fECBlocks; }
    int GetNumBlocks() const;
    int GetTotalECCodewords() const { return GetNumBlocks() * fECCodewordsPerBlock; }

private:
    int fECCodewordsPerBlock;
    TECBArray fECBlocks;
};

// Alignment-pattern centres per version, -1 where there are fewer: ISO/IEC 18004 annex E.
extern const std::array<std::array<int, 7>, 40> kAlignmentPatternCenters;

class TVersion {
public:
    static constexpr int kMaxVersion = 40;

    // A new version 1 to 40 with its blocks in the order L, M, Q, H.
    static std::unique_ptr<TVersion> GetVersionForNumber(int versionNum);
    // The smallest version whose data codewords at the level hold numInputBits; null when none does.
    static std::unique_ptr<TVersion> ChooseVersion(int numInputBits, const TErrorCorrectionLevel& ecLevel);

    TVersion(int versionNumber, TIntegerArray alignmentPatternCenters, std::array<TECBlocks, 4> ecBlocks);

    int VersionNumber() const { return fVersionNumber; }
    const TIntegerArray& AlignmentPatternCenters() const { return fAlignmentPatternCenters; }
    int GetTotalCodewords() const { return fTotalCodewords; }
    int ECCodewords() const { return fECCodewords; }
    int GetDimensionForVersion() const { return 4 * fVersionNumber + 17; }
    const TECBlocks& GetECBlocksForLevel(const TErrorCorrectionLevel& ecLevel) const {
        return fECBlocks[ecLevel.Ordinal()];
    }

private:
    int fVersionNumber;
    TIntegerArray fAlignmentPatternCenters;
    std::array<TECBlocks, 4> fECBlocks;
    int fTotalCodewords;
    int fECCodewords;
};

}  // namespace KZVQRCode
