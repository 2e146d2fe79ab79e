#include "barcodes/kzv_qrcode_mask.h"

#include "barcodes/kzv_qrcode_bit_lines.h"
#include "barcodes/kzv_qrcode_matrix.h"

#include <climits>

namespace KZVQRCode {

namespace {

template <typename Score>
int ScorePacked(const TByteMatrix& matrix, Score score) {
    return WithLineWords(std::max(matrix.Width(), matrix.Height()),
                         [&](auto words) { return score(TBitLines<decltype(words)::value>::Pack(matrix)); });
}

// The masks repeat every 12 modules along a line and across lines (ISO/IEC 18004 table 10):
// line patterns for the longest side, by mask and by line index modulo 12.
struct TMaskLines {
    using TLine = TBitLine<3>;
    std::array<std::array<TLine, 12>, 8> Rows;     // bit x set when mask m inverts (x, y)
    std::array<std::array<TLine, 12>, 8> Columns;  // bit y set when mask m inverts (x, y)
};

const TMaskLines& MaskLines() {
    static const TMaskLines lines = [] {
        TMaskLines made;
        for (int mask = 0; mask < 8; ++mask)
            for (int line = 0; line < 12; ++line)
                for (int i = 0; i < 177; ++i) {
                    made.Rows[mask][line].Add(i, TMaskUtil::GetDataMaskBit(mask, i, line));
                    made.Columns[mask][line].Add(i, TMaskUtil::GetDataMaskBit(mask, line, i));
                }
        return made;
    }();
    return lines;
}

// Function patterns, masked data inside the data positions.
template <int Words>
void Combine(const TBitLine<Words>& function, const TBitLine<Words>& data, const TBitLine<Words>& positions,
             const TBitLine<3>& mask, TBitLine<Words>& out) {
    for (int w = 0; w < Words; ++w)
        out.SetWord(w, function.Word(w) | ((data.Word(w) ^ mask.Word(w)) & positions.Word(w)));
}

// Each trial is the function patterns, shared, plus its own format information and masked data,
// built a line at a time and scored as bit lines; the result equals scoring a full build with
// that mask.
template <int Words>
int SelectMaskWith(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version, TByteMatrix& matrix) {
    TMatrixUtil().BuildFunctionPatterns(ecLevel, version, 0, matrix);
    const std::vector<TDataModule> modules = TMatrixUtil::DataModules(matrix);
    const auto formatModules = TMatrixUtil::FormatModules(matrix.Width(), matrix.Height());
    for (const TFormatModule& f : formatModules) matrix.SetInteger(f.module.x, f.module.y, 0);
    const auto functionPatterns = TBitLines<Words>::Pack(matrix);
    const int width = functionPatterns.Width();
    const int height = functionPatterns.Height();
    TBitLines<Words> data(width, height);
    TBitLines<Words> positions(width, height);
    const size_t numBits = static_cast<size_t>(dataBits.GetSize());
    for (size_t i = 0; i < modules.size(); ++i) {
        positions.Add(modules[i].x, modules[i].y, true);
        data.Add(modules[i].x, modules[i].y, i < numBits && dataBits.Get(static_cast<int>(i)));
    }

    const TMaskLines& maskLines = MaskLines();
    TBitLines<Words> trial(width, height);
    int bestPenalty = INT_MAX;
    int bestMask = -1;
    for (int mask = 0; mask < 8; ++mask) {
        for (int y = 0; y < height; ++y)
            Combine(functionPatterns.Row(y), data.Row(y), positions.Row(y), maskLines.Rows[mask][y % 12], trial.Row(y));
        for (int x = 0; x < width; ++x)
            Combine(functionPatterns.Column(x), data.Column(x), positions.Column(x), maskLines.Columns[mask][x % 12],
                    trial.Column(x));
        const int word = TMatrixUtil::FormatInformation(ecLevel, mask);
        if (word >= 0)
            for (const TFormatModule& f : formatModules) trial.Add(f.module.x, f.module.y, (word >> f.bit) & 1);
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

int SelectMask(const TBitArray& dataBits, const TErrorCorrectionLevel& ecLevel, int version, TByteMatrix& matrix) {
    return WithLineWords(std::max(matrix.Width(), matrix.Height()), [&](auto words) {
        return SelectMaskWith<decltype(words)::value>(dataBits, ecLevel, version, matrix);
    });
}

}  // namespace KZVQRCode
