#include "barcodes/kzv_pdf417_ecc.h"
#include "barcodes/kzv_pdf417_fields.h"
#include "barcodes/kzv_pdf417_patterns.h"
#include "tests/barcodes/matrix_image.h"
#include "tests/barcodes/pdf417_matrix.h"

#include "platform/exceptions.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <thread>

namespace {

TPdf417Fields Fields(const QByteArray& text, TKZVPdf417CorrectionLevel level = TKZVPdf417CorrectionLevel::Auto,
                     int16_t cols = 0, int16_t rows = 0) {
    TPdf417Fields f;
    f.FDCode = text;
    f.FCorrecLevel = level;
    f.FCols = cols;
    f.FRows = rows;
    return f;
}

TPdf417Fields Encoded(const QByteArray& text, TPdf417Variant variant,
                      TKZVPdf417CorrectionLevel level = TKZVPdf417CorrectionLevel::Auto, int16_t cols = 0,
                      int16_t rows = 0) {
    TPdf417Fields f = Fields(text, level, cols, rows);
    EXPECT_TRUE(EncodePdf417(f, variant));
    return f;
}

std::optional<std::string> Decode(const TPdf417Fields& f) {
    const TPdf417Matrix m = Pdf417Matrix(f);
    return DecodeModules(m.Modules, m.Rows, m.Cols, ZXing::BarcodeFormat::PDF417, 2, 6);
}

// Evaluates the code-word polynomial (word 0 highest) at x over GF(929).
int Evaluate(const TCodeWords& words, int count, int x) {
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) sum = (sum * x + words[static_cast<size_t>(i)]) % TPdf417Ecc::kPrime;
    return static_cast<int>(sum);
}

// A size path: a given column count, row count, or neither (automatic).
struct TSizePath {
    int16_t cols;
    int16_t rows;
};

std::string PathName(const TSizePath& p, int level) {
    return (p.cols > 0   ? std::to_string(p.cols) + " columns"
            : p.rows > 0 ? std::to_string(p.rows) + " rows"
                         : std::string("automatic")) +
           ", level " + std::to_string(level);
}

// The most used words that a size on the path holds: 1..30 columns by 3..90 rows and at most
// 928 words with the e error-correction words (ISO/IEC 15438); negative when none does.
int MostUsedWords(const TSizePath& p, int e) {
    int most = -1;
    for (int c = 1; c <= 30; ++c)
        for (int r = 3; r <= 90; ++r)
            if ((p.cols <= 0 || c == p.cols) && (p.rows <= 0 || r == p.rows) && c * r <= 928)
                most = std::max(most, c * r - e);
    return most;
}

}  // namespace

TEST(Pdf417Symbol, TextPdf417AtLevel1InTwoColumns) {
    // "PDF417", level 1, 2 columns: start, left row indicator, words 6 and 453, right row indicator, stop.
    const std::string firstRow =
        "XXXXXXXX X X X   XXXX X X XXXX    XX X X   XX      XXX XXX XX  XX   XXXX X X XXXX    XXXXXXX X   X X  X";
    const TPdf417Fields f = Encoded("PDF417", TPdf417Variant::pvCurrent, TKZVPdf417CorrectionLevel::Level1, 2);
    EXPECT_EQ(f.FXCount, 2);
    EXPECT_EQ(f.FYCount, 5);
    EXPECT_EQ(std::vector<int>(f.FCodeWords.begin(), f.FCodeWords.begin() + 6),
              (std::vector<int>{6, 453, 178, 121, 239, 900}));
    const TPdf417Matrix m = Pdf417Matrix(f);
    ASSERT_EQ(m.Cols, 103);
    EXPECT_EQ(ModulesArt(m.Modules, 1, m.Cols), firstRow + "\n");
    EXPECT_EQ(Decode(f), "PDF417");
}

TEST(Pdf417Symbol, ClusterTablesHoldDistinctPatternsOfTheirCluster) {
    std::set<std::array<uint8_t, 8>> seen;
    for (int table = 0; table < 3; ++table)
        for (int cw = 0; cw <= 928; ++cw) {
            const auto w = TPdf417Patterns::Codeword(table, cw);
            int modules = 0;
            for (const uint8_t x : w) modules += x;
            EXPECT_EQ(modules, 17);
            // ISO/IEC 15438 5.3.1: cluster = (b1 - b2 + b3 - b4 + 9) mod 9 over the bar widths.
            EXPECT_EQ((w[0] - w[2] + w[4] - w[6] + 9) % 9, 3 * table);
            seen.insert(w);
        }
    EXPECT_EQ(seen.size(), 3u * 929u);
    EXPECT_THROW(TPdf417Patterns::Codeword(0, 929), ERangeError);
}

TEST(Pdf417Symbol, LevelsAndSizes) {
    EXPECT_EQ(TPDF417::GetCorrecLevel(TKZVPdf417CorrectionLevel::Auto, 40), 2);
    EXPECT_EQ(TPDF417::GetCorrecLevel(TKZVPdf417CorrectionLevel::Auto, 41), 3);
    EXPECT_EQ(TPDF417::GetCorrecLevel(TKZVPdf417CorrectionLevel::Auto, 161), 4);
    EXPECT_EQ(TPDF417::GetCorrecLevel(TKZVPdf417CorrectionLevel::Auto, 321), 5);
    EXPECT_EQ(TPDF417::GetCorrecLevel(TKZVPdf417CorrectionLevel::Level7, 5), 7);
    struct Case {
        const char* name;
        int16_t cols;
        int16_t rows;
        uint16_t xCount;
        uint16_t yCount;
    };
    const std::vector<Case> cases{
        {"both automatic: rows grow ahead of columns", 0, 0, 3, 6},
        {"rows given", 0, 10, 2, 10},
        {"columns given", 4, 0, 4, 5},
        {"requested size", 5, 7, 5, 7},
    };
    for (const auto& c : cases) {
        uint16_t x = 99;
        uint16_t y = 99;
        EXPECT_TRUE(TPDF417::AdjustSize(x, y, 8, 10, c.cols, c.rows)) << c.name;
        EXPECT_EQ(x, c.xCount) << c.name;
        EXPECT_EQ(y, c.yCount) << c.name;
    }
}

TEST(Pdf417Symbol, DataAndErrorCorrectionTogetherHoldAtMost928Words) {
    struct Path {
        const char* name;
        int16_t cols;
        int16_t rows;
    };
    const Path paths[] = {{"automatic", 0, 0}, {"29 columns", 29, 0}, {"32 rows", 0, 32}, {"29 x 32", 29, 32}};
    for (int level = 0; level <= 8; ++level) {
        const int e = 2 << level;
        for (const auto& p : paths) {
            uint16_t x = 7;
            uint16_t y = 7;
            EXPECT_TRUE(TPDF417::AdjustSize(x, y, e, 928 - e, p.cols, p.rows)) << p.name << ", level " << level;
            EXPECT_LE(x * y, 928) << p.name << ", level " << level;
            EXPECT_GE(x * y - e, 928 - e) << p.name << ", level " << level;
            EXPECT_FALSE(TPDF417::AdjustSize(x, y, e, 929 - e, p.cols, p.rows)) << p.name << ", level " << level;
            EXPECT_EQ(x * y, 0) << p.name << ", level " << level;
        }
    }
    // 30 x 31 words would hold 914 data words at level 3, but 930 words in all.
    uint16_t x = 0;
    uint16_t y = 0;
    EXPECT_FALSE(TPDF417::AdjustSize(x, y, 16, 900, 30, 31));
    EXPECT_TRUE(TPDF417::AdjustSize(x, y, 16, 900, 0, 0));
    EXPECT_LE(x * y, 928);
    EXPECT_GE(x * y, 916);
}

TEST(Pdf417Symbol, EveryWordCountThatSomeSizeHoldsGetsASizeOnEveryPath) {
    std::vector<TSizePath> paths{{0, 0}};
    for (int16_t c = 1; c <= 30; ++c) paths.push_back({c, 0});
    for (int16_t r = 3; r <= 90; ++r) paths.push_back({0, r});
    for (int level = 0; level <= 8; ++level) {
        const int e = 2 << level;
        for (const auto& p : paths) {
            const int most = MostUsedWords(p, e);
            int failures = 0;
            for (int used = 1; used <= std::max(most + 1, 1); ++used) {
                uint16_t x = 7;
                uint16_t y = 7;
                const bool fits = TPDF417::AdjustSize(x, y, e, used, p.cols, p.rows);
                const bool expected = used <= most;
                const bool sound = x >= 1 && x <= 30 && y >= 3 && y <= 90 && x * y <= 928 && x * y - e >= used &&
                                   (p.cols <= 0 || x == p.cols) && (p.rows <= 0 || y == p.rows);
                if (fits != expected || (fits ? !sound : x * y != 0)) {
                    ADD_FAILURE() << PathName(p, level) << ": " << used << " used words give " << x << " x " << y;
                    if (++failures == 3) break;
                }
            }
        }
    }
}

TEST(Pdf417Symbol, LargestDataOfEveryLevelAndPathDecodesAndOneMoreIsRefused) {
    // Bytes of 128 and more are byte-compacted whole (legacy): 901 or 924, 5 words per 6 bytes,
    // 1 per byte left. Capitals (current) are text-compacted two to a word, one alone in bytes.
    struct Kind {
        const char* name;
        TPdf417Variant variant;
        char (*byte)(int);
        int (*usedWords)(int);  // word 0 included
    };
    const Kind kinds[] = {
        {"binary", TPdf417Variant::pvLegacy, [](int i) { return static_cast<char>(128 + i * 37 % 128); },
         [](int n) { return 2 + 5 * (n / 6) + n % 6; }},
        {"capitals", TPdf417Variant::pvCurrent, [](int i) { return static_cast<char>('A' + i % 26); },
         [](int n) { return n == 1 ? 3 : 1 + (n + 1) / 2; }},
    };
    const TSizePath paths[] = {{0, 0}, {1, 0}, {10, 0}, {12, 0}, {30, 0}, {0, 3}, {0, 30}, {0, 43}, {0, 90}};
    for (int level = 0; level <= 8; ++level) {
        const auto correction = static_cast<TKZVPdf417CorrectionLevel>(level);
        for (const auto& p : paths) {
            const int most = MostUsedWords(p, 2 << level);
            for (const Kind& k : kinds) {
                SCOPED_TRACE(PathName(p, level) + ", " + k.name);
                int n = 0;
                while (k.usedWords(n + 1) <= most) ++n;
                QByteArray text;
                for (int i = 0; i <= n; ++i) text.append(k.byte(i));
                TPdf417Fields refused = Fields(text, correction, p.cols, p.rows);
                EXPECT_THROW(EncodePdf417(refused, k.variant), ERangeError) << n + 1;
                EXPECT_EQ(refused.FXCount * refused.FYCount, 0);
                if (n == 0) continue;
                text.chop(1);
                TPdf417Fields f = Fields(text, correction, p.cols, p.rows);
                ASSERT_NO_THROW(EncodePdf417(f, k.variant)) << n;
                EXPECT_EQ(f.FUsedCWords, k.usedWords(n));
                EXPECT_LE(f.FXCount * f.FYCount, 928);
                EXPECT_EQ(Decode(f), text.toStdString());
            }
        }
    }
}

TEST(Pdf417Symbol, TextBeyond928WordsIsRefusedOnEveryLevel) {
    // 1790 capitals compact to 895 text words; with the descriptor and the error correction of
    // level 5 (the automatic choice) or 8 that is more than 928.
    for (const auto level : {TKZVPdf417CorrectionLevel::Auto, TKZVPdf417CorrectionLevel::Level8}) {
        TPdf417Fields f = Fields(QByteArray(1790, 'A'), level, 0, 0);
        EXPECT_THROW(EncodePdf417(f, TPdf417Variant::pvCurrent), ERangeError);
        EXPECT_EQ(f.FXCount * f.FYCount, 0);
    }
}

TEST(Pdf417Symbol, ErrorCorrectionOfEveryLevelPassesTheCheck) {
    for (int level = 0; level <= 8; ++level) {
        const TPdf417Fields f = Encoded("Reed-Solomon over GF(929), 0123456789", TPdf417Variant::pvCurrent,
                                        static_cast<TKZVPdf417CorrectionLevel>(level));
        EXPECT_EQ(f.FErrorLevel, level);
        EXPECT_EQ(f.FNumErrorCWords, 2 << level);
        const int total = f.FXCount * f.FYCount;
        int root = 1;
        for (int i = 1; i <= f.FNumErrorCWords; ++i) {
            root = root * 3 % TPdf417Ecc::kPrime;
            ASSERT_EQ(Evaluate(f.FCodeWords, total, root), 0) << "level " << level << ", root 3^" << i;
        }
    }
}

TEST(Pdf417Symbol, EveryLevelDecodesWithZXing) {
    for (int level = 0; level <= 8; ++level) {
        const QByteArray text =
            QByteArray("PDF417 level ") + QByteArray::number(level) + ": Hello, World! 0123456789012345";
        const TPdf417Fields f = Encoded(text, TPdf417Variant::pvCurrent, static_cast<TKZVPdf417CorrectionLevel>(level));
        EXPECT_EQ(Decode(f), text.toStdString()) << "level " << level;
    }
}

TEST(Pdf417Symbol, LegacyBinaryAndLongTextsDecodeWithZXing) {
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(static_cast<char>(i));
    QByteArray mixed;
    for (int i = 0; mixed.size() < 1250; ++i) mixed += "Lot " + QByteArray::number(i * 7919) + " of 27 units; ";
    const struct {
        const char* name;
        QByteArray text;
        TPdf417Variant variant;
    } cases[] = {
        {"every byte value", binary, TPdf417Variant::pvLegacy},
        {"long mixed text", mixed, TPdf417Variant::pvCurrent},
        {"digits near the 928-word limit", QByteArray(2270, '5'), TPdf417Variant::pvCurrent},
    };
    for (const auto& c : cases) {
        const TPdf417Fields f = Encoded(c.text, c.variant);
        EXPECT_EQ(Decode(f), c.text.toStdString()) << c.name;
    }
}

TEST(Pdf417Symbol, EmptyTextKeepsTheSize) {
    TPdf417Fields f = Fields(QByteArray("\x01\x02", 2));
    f.FXCount = 4;
    f.FYCount = 9;
    EXPECT_FALSE(EncodePdf417(f, TPdf417Variant::pvCurrent));
    EXPECT_EQ(f.FUsedCWords, 1);
    EXPECT_EQ(f.FXCount, 4);
    EXPECT_EQ(f.FYCount, 9);
}

TEST(Pdf417Symbol, CapacityOverflowGivesNoSymbol) {
    const QByteArray text(60, 'x');
    const struct {
        const char* name;
        QByteArray text;
        TPdf417Variant variant;
        int16_t cols;
        int16_t rows;
        TKZVPdf417CorrectionLevel level;
    } cases[] = {
        {"requested size too small", text, TPdf417Variant::pvCurrent, 1, 3, TKZVPdf417CorrectionLevel::Level0},
        {"rows given, 31 columns needed", QByteArray(300, 'x'), TPdf417Variant::pvCurrent, 0, 3,
         TKZVPdf417CorrectionLevel::Level0},
        {"columns given, 91 rows needed", QByteArray(300, 'x'), TPdf417Variant::pvCurrent, 1, 0,
         TKZVPdf417CorrectionLevel::Level0},
        {"more than 928 data words", QByteArray(2750, '5'), TPdf417Variant::pvCurrent, 0, 0,
         TKZVPdf417CorrectionLevel::Auto},
        {"requested columns beyond 30", text, TPdf417Variant::pvCurrent, 40, 80, TKZVPdf417CorrectionLevel::Level0},
        {"legacy: columns x rows below the error correction", text, TPdf417Variant::pvLegacy, 3, 3,
         TKZVPdf417CorrectionLevel::Level8},
        {"legacy: negative column count", text, TPdf417Variant::pvLegacy, -1, 0, TKZVPdf417CorrectionLevel::Level0},
        {"words past the array", QByteArray(8000, '7'), TPdf417Variant::pvCurrent, 0, 0,
         TKZVPdf417CorrectionLevel::Auto},
        {"legacy: escaped byte without text value", "AB\\200", TPdf417Variant::pvLegacy, 0, 0,
         TKZVPdf417CorrectionLevel::Auto},
    };
    for (const auto& c : cases) {
        TPdf417Fields f = Fields(c.text, c.level, c.cols, c.rows);
        // The size of an earlier symbol must not frame the new words.
        f.FXCount = 4;
        f.FYCount = 9;
        EXPECT_THROW(EncodePdf417(f, c.variant), ERangeError) << c.name;
        EXPECT_EQ(f.FXCount * f.FYCount, 0) << c.name;
    }
    // The current variant reads a negative count as automatic.
    TPdf417Fields f = Fields(text, TKZVPdf417CorrectionLevel::Level0, -1, 0);
    EXPECT_TRUE(EncodePdf417(f, TPdf417Variant::pvCurrent));
}

TEST(Pdf417Symbol, ThreadsEncodeIndependently) {
    const std::vector<QByteArray> texts{"Printing thread", QByteArray(500, '1'), "Export: PDF, XPS and bitmaps"};
    std::vector<TPdf417Fields> expected;
    for (const auto& t : texts) expected.push_back(Encoded(t, TPdf417Variant::pvCurrent));
    std::vector<std::thread> threads;
    std::vector<int> mismatches(texts.size(), 0);
    for (size_t i = 0; i < texts.size(); ++i)
        threads.emplace_back([&, i] {
            for (int round = 0; round < 50; ++round) {
                TPdf417Fields f = Fields(texts[i]);
                EncodePdf417(f, TPdf417Variant::pvCurrent);
                if (f.FCodeWords != expected[i].FCodeWords || f.FUsedCWords != expected[i].FUsedCWords) ++mismatches[i];
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(mismatches, std::vector<int>(texts.size(), 0));
}

TEST(Pdf417Symbol, GeneratorCoefficientsOfTheStandard) {
    // ISO/IEC 15438 annex F, levels 0 to 2.
    const std::vector<std::vector<int>> levels{
        {27, 917},
        {522, 568, 723, 809},
        {237, 308, 436, 284, 646, 653, 428, 379},
    };
    for (size_t level = 0; level < levels.size(); ++level)
        for (size_t j = 0; j < levels[level].size(); ++j)
            EXPECT_EQ(TPdf417Ecc::Coefficient(static_cast<int>(level), static_cast<int>(j)), levels[level][j])
                << "level " << level << ", a" << j;
}

TEST(Pdf417Ecc, GeneratorOfEveryLevelVanishesAtItsRoots) {
    // x^k + a(k-1) x^(k-1) + ... + a0 is zero at 3^1 .. 3^k over GF(929).
    for (int level = 0; level <= 8; ++level) {
        const int k = TPdf417Ecc::EccCount(level);
        int root = 1;
        for (int i = 1; i <= k; ++i) {
            root = root * 3 % TPdf417Ecc::kPrime;
            int value = 1;
            for (int j = k - 1; j >= 0; --j)
                value = (value * root + TPdf417Ecc::Coefficient(level, j)) % TPdf417Ecc::kPrime;
            EXPECT_EQ(value, 0) << "level " << level << ", root 3^" << i;
        }
    }
}

TEST(Pdf417Ecc, LevelOutsideZeroToEightRaises) {
    std::array<uint16_t, 8> words{};
    EXPECT_THROW(TPdf417Ecc::Compute(words.data(), 2, 9), ERangeError);
    EXPECT_THROW(TPdf417Ecc::Compute(words.data(), 2, -1), ERangeError);
}
