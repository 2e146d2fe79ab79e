#include "barcodes/kzv_qrcode_mask.h"

#include "barcodes/kzv_qrcode_bit_lines.h"
#include "barcodes/kzv_qrcode_matrix.h"

#include <climits>

namespace KZVQRCode {

namespace {

template <typename Score>
int ScorePacked(const TByteMatrix& matrix, Score score) {
    return WithLineWords(std::max(matrix.Width(), matrix.Height()), [&](auto words) {
        return score(TBitLines<decltype(words)::value>::Pack(matrix));
    });
}

// Each trial is the function patterns, shared, plus its own format information and masked data,
// scored as bit lines; the result equals scoring a full build with that mask.
template <int Words>
int SelectMaskWith(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
                   TByteMatrix& matrix) {
    TMatrixUtil().BuildFunctionPatterns(ecLevel, version, 0, matrix);
    const std::vector<TDataModule> modules = TMatrixUtil::DataModules(matrix);
    const auto formatModules = TMatrixUtil::FormatModules(matrix.Width(), matrix.Height());
    for (const TFormatModule& f : formatModules) matrix.SetInteger(f.module.x, f.module.y, 0);
    const auto functionPatterns = TBitLines<Words>::Pack(matrix);
    // Bit m: the module's colour under mask m.
    std::vector<uint8_t> darkUnderMask(modules.size());
    const size_t numBits = static_cast<size_t>(dataBits.GetSize());
    for (size_t i = 0; i < modules.size(); ++i) {
        const uint8_t data = i < numBits && dataBits.Get(static_cast<int>(i)) ? 0xFF : 0;
        darkUnderMask[i] = data ^ TMaskUtil::DataMaskBits(modules[i].x, modules[i].y);
    }

    int bestPenalty = INT_MAX;
    int bestMask = -1;
    for (int mask = 0; mask < 8; ++mask) {
        TBitLines<Words> trial = functionPatterns;
        const int word = TMatrixUtil::FormatInformation(ecLevel, mask);
        if (word >= 0)
            for (const TFormatModule& f : formatModules) trial.Add(f.module.x, f.module.y, (word >> f.bit) & 1);
        for (size_t i = 0; i < modules.size(); ++i)
            trial.Add(modules[i].x, modules[i].y, (darkUnderMask[i] >> mask) & 1);
        const int penalty = trial.Penalty();
        if (penalty < bestPenalty) {
            bestPenalty = penalty;
            bestMask = mask;
        }
    }
    return bestMask;
}

}  // namespace

bool TMaskUtil::GetDataMaskBit(int maskPattern, int x, int y) {
    switch (maskPattern) {
    case 0: return DataMaskBit<0>(x, y);
    case 1: return DataMaskBit<1>(x, y);
    case 2: return DataMaskBit<2>(x, y);
    case 3: return DataMaskBit<3>(x, y);
    case 4: return DataMaskBit<4>(x, y);
    case 5: return DataMaskBit<5>(x, y);
    case 6: return DataMaskBit<6>(x, y);
    case 7: return DataMaskBit<7>(x, y);
    default: return true;
    }
}

int TMaskUtil::PenaltyRule1(const TByteMatrix& matrix) {
    return ScorePacked(matrix, [](const auto& lines) { return lines.RunPenalty(); });
}

int TMaskUtil::PenaltyRule2(const TByteMatrix& matrix) {
    return ScorePacked(matrix, [](const auto& lines) { return lines.BlockPenalty(); });
}

int TMaskUtil::PenaltyRule3(const TByteMatrix& matrix) {
    return ScorePacked(matrix, [](const auto& lines) { return lines.FinderPenalty(); });
}

int TMaskUtil::PenaltyRule4(const TByteMatrix& matrix) {
    return ScorePacked(matrix, [](const auto& lines) { return lines.DarkPenalty(); });
}

int MaskPenalty(const TByteMatrix& matrix) {
    return ScorePacked(matrix, [](const auto& lines) { return lines.Penalty(); });
}

int SelectMask(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version,
               TByteMatrix& matrix) {
    return WithLineWords(std::max(matrix.Width(), matrix.Height()), [&](auto words) {
        return SelectMaskWith<decltype(words)::value>(dataBits, ecLevel, version, matrix);
    });
}

}  // namespace KZVQRCode
