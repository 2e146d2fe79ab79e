/*
 * Checks the exact text that the SVG helper functions write into a QString, and what a label's SVG
 * save leaves on disk when it fails. A table pairs each helper call with its expected text, and
 * one test runs every row on an empty string of its own. Two more tests cover enum values the
 * helpers must ignore and the parsing of unit names. The last test saves a TTestLabel, repeats the
 * save under a file size limit that makes it fail, and then saves once more without the limit.
 */
#include "core/kzv_base_measure.h"
#include "core/kzv_utils_svg.h"
#include "platform/exceptions.h"
#include "tests/core/svg_xml.h"
#include "tests/core/test_label.h"
#include "tests/platform/file_size_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

using enum TKZVExportSVG;
using enum TKZVUnits;

// One row of the table: write runs a helper on an empty string, and expected is the whole string
// that must result, blanks and line ends included.
struct Case {
    const char* name;
    std::function<void(QString&)> write;
    const char* expected;
};

// Stroke and fill fragments of the terminators below: black, fill white.
#define STROKE " stroke=\"#000000\" stroke-width=\"0.4\"/>"
// Begins with a blank of its own, so a row that already ends its text with a blank expects two in
// a row. The comparison is exact, so both count.
#define FILL " fill=\"#FFFFFF\""

const float kPiF = std::numbers::pi_v<float>;

using enum TKZVTermType;

// A terminator at (10, 20) with a pen of 0.4 mm.
QString Term(TKZVTermType aType, TKZVExportSVG aMode, float aFactor, float aSize) {
    QString text;
    // None of the rows that go through here draws an arrow, so their expected texts show no trace
    // of the second point 0, 0 or of the 8. The arrow rows call KZVSvgTerminator directly to
    // choose these values.
    KZVSvgTerminator(aType, aMode, 0xFF000000, 10, 20, 0, 0, 0.4f, aFactor, aSize, 0xFFFFFFFF, 8, false, text);
    return text;
}

const Case kCases[] = {
    {"coordinate integral", [](QString& t) { KZVSvgCoord(svCurrentUnit, t, 3, 2); }, "3"},
    {"coordinate two decimals", [](QString& t) { KZVSvgCoord(svCurUnitNoMed, t, 3.004f, 2); }, "3.00"},
    {"coordinate 12.5", [](QString& t) { KZVSvgCoord(svCurrentUnit, t, 12.5f, 2); }, "12.50"},
    {"coordinate times factor", [](QString& t) { KZVSvgCoord(svFactor, t, 12.5f, 2); }, "25"},
    {"coordinate px times factor", [](QString& t) { KZVSvgCoord(svFactorPx, t, 1.25f, 3); }, "3.75"},
    {"length inch", [](QString& t) { KZVSvgLength(unINCH, svCurrentUnit, t, 1.5f, 1); }, "1.50in"},
    {"length cm integral", [](QString& t) { KZVSvgLength(unCM, svCurrentUnit, t, 2, 1); }, "2cm"},
    {"length mm one decimal", [](QString& t) { KZVSvgLength(unMM, svCurrentUnit, t, 2.04f, 1); }, "2.0mm"},
    {"length without suffix", [](QString& t) { KZVSvgLength(unMM, svCurUnitNoMed, t, 0.4f, 1); }, "0.4"},
    {"length pen 1 mm", [](QString& t) { KZVSvgLength(unMM, svCurUnitNoMed, t, 1, 1); }, "1"},
    {"length factor with suffix", [](QString& t) { KZVSvgLength(unCM, svFactor, t, 1.5f, 2); }, "3cm"},
    {"length metre is empty", [](QString& t) { KZVSvgLength(unM, svCurrentUnit, t, 10, 1); }, ""},
    {"length metre factor empty", [](QString& t) { KZVSvgLength(unM, svFactor, t, 10, 1); }, ""},
    {"length px 1.25", [](QString& t) { KZVSvgLength(unM, svFactorPx, t, 1.25f, 2); }, "2.50"},
    {"length px 1.5", [](QString& t) { KZVSvgLength(unYd, svFactorPx, t, 1.5f, 2); }, "3"},
    {"angle 0", [](QString& t) { KZVSvgAngle(t, 0); }, "0.0"},
    {"angle half pi", [](QString& t) { KZVSvgAngle(t, kPiF / 2); }, "90.0"},
    {"angle minus half pi", [](QString& t) { KZVSvgAngle(t, -kPiF / 2); }, "-90.0"},
    {"stroke opaque", [](QString& t) { KZVSvgStroke(0xFF000000, t); }, " stroke=\"#000000\""},
    {"stroke transparent", [](QString& t) { KZVSvgStroke(0x00000000, t); },
     " stroke=\"#000000\" stroke-opacity=\"0.0\""},
    {"stroke half", [](QString& t) { KZVSvgStroke(0x80FF0000, t); }, " stroke=\"#FF0000\" stroke-opacity=\"0.5\""},
    {"stroke hex digits", [](QString& t) { KZVSvgStroke(0xFF1A2B3C, t); }, " stroke=\"#1A2B3C\""},
    {"fill opaque", [](QString& t) { KZVSvgFill(0xFFFFFFFF, t); }, " fill=\"#FFFFFF\""},
    {"fill half", [](QString& t) { KZVSvgFill(0x80123456, t); }, " fill=\"#123456\" fill-opacity=\"0.5\""},
    {"line cap round", [](QString& t) { KZVSvgLineCap(true, t); }, " stroke-linecap=\"round\" "},
    {"line cap butt", [](QString& t) { KZVSvgLineCap(false, t); }, " stroke-linecap=\"butt\" "},
    {"dash solid", [](QString& t) { KZVSvgDashArray(TKZLineType::iiSolid, t); }, ""},
    {"dash 0505", [](QString& t) { KZVSvgDashArray(TKZLineType::ii0505, t); }, " stroke-dasharray=\"0.5 0.5\" "},
    {"dash 11", [](QString& t) { KZVSvgDashArray(TKZLineType::ii11, t); }, " stroke-dasharray=\"1\" "},
    {"dash 21", [](QString& t) { KZVSvgDashArray(TKZLineType::ii21, t); }, " stroke-dasharray=\"2 1\" "},
    {"dash 12", [](QString& t) { KZVSvgDashArray(TKZLineType::ii12, t); }, " stroke-dasharray=\"1 2\" "},
    {"dash 22", [](QString& t) { KZVSvgDashArray(TKZLineType::ii22, t); }, " stroke-dasharray=\"2 2\" "},
    {"dash 31", [](QString& t) { KZVSvgDashArray(TKZLineType::ii31, t); }, " stroke-dasharray=\"3 1\" "},
    {"dash 33", [](QString& t) { KZVSvgDashArray(TKZLineType::ii33, t); }, " stroke-dasharray=\"3 3\" "},
    {"dash 41", [](QString& t) { KZVSvgDashArray(TKZLineType::ii41, t); }, " stroke-dasharray=\"4 1\" "},
    {"dash 42", [](QString& t) { KZVSvgDashArray(TKZLineType::ii42, t); }, " stroke-dasharray=\"4 2\" "},
    {"dash 44", [](QString& t) { KZVSvgDashArray(TKZLineType::ii44, t); }, " stroke-dasharray=\"4 4\" "},
    {"dash 411", [](QString& t) { KZVSvgDashArray(TKZLineType::ii411, t); }, " stroke-dasharray=\"4 1 1 1\" "},
    {"font plain", [](QString& t) { KZVSvgFontStyle(false, false, false, t); }, ""},
    {"font b", [](QString& t) { KZVSvgFontStyle(true, false, false, t); }, "\" font-weight=\"bold"},
    {"font i", [](QString& t) { KZVSvgFontStyle(false, true, false, t); }, "\" font-style=\"italic"},
    {"font u", [](QString& t) { KZVSvgFontStyle(false, false, true, t); }, "\" text-decoration=\"underline"},
    {"font bi", [](QString& t) { KZVSvgFontStyle(true, true, false, t); },
     "\" font-weight=\"bold\" font-style=\"italic"},
    {"font bu", [](QString& t) { KZVSvgFontStyle(true, false, true, t); },
     "\" font-weight=\"bold\" text-decoration=\"underline"},
    {"font iu", [](QString& t) { KZVSvgFontStyle(false, true, true, t); },
     "\" font-style=\"italic\" text-decoration=\"underline"},
    {"font biu", [](QString& t) { KZVSvgFontStyle(true, true, true, t); },
     "\" font-weight=\"bold\" font-style=\"italic\" text-decoration=\"underline"},
    {"escape", [](QString& t) { KZVSvgEscape(QStringLiteral("a<b & \"c\" > 'd'"), t); },
     "a&lt;b &amp; &quot;c&quot; &gt; 'd'"},
    // XML 1.0 holds no other control, no lone surrogate and neither U+FFFE nor U+FFFF.
    {"escape controls",
     [](QString& t) { KZVSvgEscape(QString::fromUtf16(u"a\u0001b\tc\nd\re\u001Ff\u007F\uFFFEg\uFFFFh"), t); },
     "ab\tc\nd\ref\x7Fgh"},
    {"escape surrogates",
     [](QString& t) {
         const char16_t text[] = {u'a', 0xD83D, u'b', 0xDE00, 0xD83D, 0xDE00, 0xDE00, 0};
         // No length is passed, so fromUtf16 reads up to the closing 0 of the array; without that
         // 0 it would run past the end.
         KZVSvgEscape(QString::fromUtf16(text), t);
     },
     "ab\xF0\x9F\x98\x80"},
    {"unit mm", [](QString& t) { KZVSvgUnitName(unMM, t); }, "mm"},
    {"unit inch", [](QString& t) { KZVSvgUnitName(unINCH, t); }, "in"},
    {"unit yard", [](QString& t) { KZVSvgUnitName(unYd, t); }, "yd"},
    {"unit outside", [](QString& t) { KZVSvgUnitName(static_cast<TKZVUnits>(7), t); }, ""},
    {"terminator circle", [](QString& t) { t = Term(ttCircle, svCurrentUnit, 1, 3); },
     "<circle cx=\"10\" cy=\"20\" r=\"1.50\" fill=\"none\" " STROKE},
    {"terminator filled circle", [](QString& t) { t = Term(ttFillCircle, svCurrentUnit, 1, 3); },
     "<circle cx=\"10\" cy=\"20\" r=\"1.50\" " FILL " " STROKE},
    {"terminator square", [](QString& t) { t = Term(ttSquare, svFactor, 2, 4); },
     "<rect x=\"16\" y=\"36\" width=\"8\" height=\"8\"  fill=\"none\" " STROKE},
    {"terminator filled square", [](QString& t) { t = Term(ttFillSquare, svCurrentUnit, 1, 4); },
     "<rect x=\"8\" y=\"18\" width=\"4\" height=\"4\" " FILL " " STROKE},
    {"terminator rhombus", [](QString& t) { t = Term(ttRhombus, svCurrentUnit, 1, 4); },
     "<polygon points=\"10,18 12,20 10,22 8,20\" fill=\"none\" " STROKE},
    {"terminator filled rhombus", [](QString& t) { t = Term(ttFillRhombus, svFactorPx, 1, 4); },
     "<polygon points=\"10,18 12,20 10,22 8,20\" " FILL " " STROKE},
    {"terminator left diagonal", [](QString& t) { t = Term(ttLeftDia, svCurrentUnit, 1, 4); },
     "<line x1=\"8\" y1=\"18\" x2=\"12\" y2=\"22\" " STROKE},
    {"terminator right diagonal", [](QString& t) { t = Term(ttRightDia, svCurrentUnit, 1, 4); },
     "<line x1=\"12\" y1=\"18\" x2=\"8\" y2=\"22\" " STROKE},
    {"terminator cross", [](QString& t) { t = Term(ttCross, svCurrentUnit, 1, 4); },
     "<line x1=\"8\" y1=\"18\" x2=\"12\" y2=\"22\" " STROKE "\r\n<line x1=\"12\" y1=\"18\" x2=\"8\" y2=\"22\" " STROKE},
    // Head at (100, 0) of a line from (0, 0), size 10, wings at pi/6.
    {"terminator arrow from two points",
     [](QString& t) {
         // The line points right, so the wings lie left of the head: x = 100 - 10 * cos(pi/6) =
         // 91.34 and y = 10 * sin(pi/6) = 5, once on each side. The argument 6 is the divisor of
         // pi.
         KZVSvgTerminator(ttArrow, svCurrentUnit, 0xFF000000, 100, 0, 0, 0, 0.4f, 1, 10, 0xFFFFFFFF, 6, false, t);
     },
     "<line x1=\"100\" y1=\"0\" x2=\"91.34\" y2=\"5\" " STROKE
     "\r\n<line x1=\"100\" y1=\"0\" x2=\"91.34\" y2=\"-5\" " STROKE},
    {"terminator filled arrow from angle",
     [](QString& t) {
         // With the flag true, the value after the head is a direction in radians, and the 99 that
         // follows leaves no trace in the result. Direction pi points left, so the wings lie to
         // the right, at x = 100 + 8.66.
         KZVSvgTerminator(ttFillArrow, svCurrentUnit, 0xFF000000, 100, 0, kPiF, 99, 0.4f, 1, 10, 0xFFFFFFFF, 6, true,
                          t);
     },
     "<polygon points=\"100,0 108.66,-5.00 108.66,5.00\" " FILL " " STROKE},
};

TEST(SvgHelpers, TextsMatchTheirDefinitions) {
    for (const Case& c : kCases) {
        // Created anew for each row, so that no row sees what an earlier one wrote.
        QString text;
        c.write(text);
        // EXPECT lets the loop go on after a mismatch, and the name tells which row failed.
        // toStdString yields UTF-8, which is why the table spells the surrogate pair as UTF-8
        // bytes.
        EXPECT_EQ(text.toStdString(), c.expected) << c.name;
    }
}

TEST(SvgHelpers, OutOfRangeValuesKeepTheOutput) {
    const auto badMode = static_cast<TKZVExportSVG>(4);
    // The text starts non-empty so that a helper that clears it is caught as well as one that
    // appends to it.
    QString text = QStringLiteral("kept");
    KZVSvgCoord(badMode, text, 1, 1);
    KZVSvgLength(unMM, badMode, text, 1, 1);
    KZVSvgDashArray(static_cast<TKZLineType>(12), text);
    // ttNone is a named type, unlike the cast value in the next call, yet both must write nothing.
    KZVSvgTerminator(ttNone, svCurrentUnit, 0, 1, 1, 0, 0, 1, 1, 1, 0, 8, false, text);
    KZVSvgTerminator(static_cast<TKZVTermType>(12), svCurrentUnit, 0, 1, 1, 0, 0, 1, 1, 1, 0, 8, false, text);
    EXPECT_EQ(text, QStringLiteral("kept"));
}

TEST(SvgHelpers, ParseUnitIgnoresAsciiCaseOnly) {
    struct UnitCase {
        const char* text;
        TKZVUnits unit;
    };
    // A name has to match as a whole: "inch" and "cm " with its trailing blank are not recognised
    // and give millimetres, as the empty text does.
    const UnitCase cases[] = {{"IN", unINCH}, {"inch", unMM}, {"yd", unYd}, {"Ft", unFt},
                              {"M", unM},     {"", unMM},     {"dM", unDM}, {"cm ", unMM}};
    for (const UnitCase& c : cases) EXPECT_EQ(KZVSvgParseUnit(QString::fromUtf8(c.text)), c.unit) << c.text;
    // Writing a unit's name and parsing it back must return the same unit, for instance unINCH to
    // "in" and back to unINCH.
    for (TKZVUnits u : {unMM, unINCH, unCM, unDM, unM, unFt, unYd}) {
        QString name;
        KZVSvgUnitName(u, name);
        EXPECT_EQ(KZVSvgParseUnit(name), u);
    }
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty array instead of an error, so a missing file shows
// up in the caller's checks.
QByteArray SvgFileContents(const QString& aPath) {
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(LabelSvgFile, ASaveThatRunsOutOfRoomLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.svg"));
    TTestLabel label;
    label.SaveSVG(path, TKZVExportSVG::svCurrentUnit, 1, false);
    const QByteArray old = SvgFileContents(path);
    // Also guards the later comparison: an empty text is not well-formed XML, so the test stops
    // here if the first save left nothing to compare with.
    ASSERT_TRUE(IsWellFormedXml(QString::fromUtf8(old)));
    // Makes the next output differ from the saved one. Without this change, equal bytes after the
    // failed save would not show that the old file was kept.
    label.Measure().SetPaperWidth(123);
    {
        // Half the old size is too little for the new text, which is about as long, so the write
        // fails partway. The inner block ends the guard's life before the final save, which has to
        // succeed.
        const TFileSizeLimit full(old.size() / 2);
        EXPECT_THROW(label.SaveSVG(path, TKZVExportSVG::svCurrentUnit, 1, false), Exception);
    }
    EXPECT_EQ(SvgFileContents(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed save would be
    // found even if its name starts with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("label.svg")});
    label.SaveSVG(path, TKZVExportSVG::svCurrentUnit, 1, false);
    // The earlier failure must not block later saves: the width set before it now reaches the
    // file.
    EXPECT_TRUE(SvgFileContents(path).contains("width=\"123mm\"")) << SvgFileContents(path).toStdString();
}

}  // namespace
