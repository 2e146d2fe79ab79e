/*
 * Covers the label definitions file on two levels: single lines split into fields and joined
 * again, and whole files loaded, changed and saved. Fields are parted by "|", quoted with "^" and
 * carry numbers with a decimal comma. A file object keeps the lines, the name and the encoding
 * found by Load, and Save writes the lines back to that name in that encoding where it can. Lines
 * that are no valid definition are kept as text, so a load and save does not lose them. File tests
 * use a temporary folder of their own.
 */
#include "legacy-ui/zorvekdefs_file.h"
#include "legacy-ui/zorvekdefs_line.h"
#include "platform/exceptions.h"
#include "tests/legacy-ui/zorvekdefs_fixture.h"
#include "tests/platform/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ZVDefLine, FieldsSplitAsTheFileQuotesThem) {
    struct Case {
        QString line;
        QStringList fields;
    };
    // An empty field between or after separators counts, so "a||b|" has four fields, yet an empty
    // line has none. A blank ends an unquoted field just as "|" does.
    const Case cases[] = {
        {QStringLiteral("^Nueva etiqueta^|0|^A4^|0"), {"Nueva etiqueta", "0", "A4", "0"}},
        // A doubled "^" inside quotes is one; "|" inside quotes is text.
        {QStringLiteral("^a^^b|c^|x"), {"a^b|c", "x"}},
        // Blanks around fields are skipped; an unquoted field ends at a blank.
        {QStringLiteral("  A4 |  7 "), {"A4", "7"}},
        {QStringLiteral("Mi etiqueta|1"), {"Mi", "etiqueta", "1"}},
        {QStringLiteral("a||b|"), {"a", "", "b", ""}},
        {QString(), {}},
        // An unclosed quote runs to the end of the line.
        {QStringLiteral("^open|end"), {"open|end"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ZVSplitDefLine(c.line), c.fields) << c.line.toStdString();
}

TEST(ZVDefLine, FieldsJoinQuotedOnlyWhereNeededAndSplitBack) {
    const QStringList fields{"Nueva etiqueta", "0", "A4", "", "a^b", "x|y", "tab\there", "ñ"};
    const QString line = ZVJoinDefLine(fields);
    // Quotes appear where a field holds a blank, a tab, "|" or "^"; an empty field and "ñ" stay
    // bare. Without them "tab\there" would split back into two fields.
    EXPECT_EQ(line, QStringLiteral("^Nueva etiqueta^|0|A4||^a^^b^|^x|y^|^tab\there^|ñ"));
    EXPECT_EQ(ZVSplitDefLine(line), fields);
    // Quoting a single field does not look at what it holds: "A4" gets quotes here, though the
    // join above leaves it bare.
    EXPECT_EQ(ZVQuoteDefField(QStringLiteral("A4")), QStringLiteral("^A4^"));
}

TEST(ZVDefLine, ValidLinesHaveFourteenFieldsAndWholeUnitAndShape) {
    struct Case {
        QString line;
        bool valid;
    };
    // The bad lines each break one rule: 13 fields in place of 14, a letter in the fourth field,
    // letters in the second, and no fields at all. The commas within numbers do not part fields.
    const Case cases[] = {
        {ZVDefsFixture::kA4Line, true},
        {QStringLiteral("^x^|0|^A4^|0|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3"), false},
        {QStringLiteral("^x^|0|^A4^|a|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3|7"), false},
        {QStringLiteral("^x^|mm|^A4^|0|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3|7"), false},
        {QString(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ZVDefLineValid(ZVSplitDefLine(c.line)), c.valid) << c.line.toStdString();
}

TEST(ZVDefLine, NumbersCarryADecimalComma) {
    EXPECT_EQ(ZVDefParseReal(QStringLiteral("62,5")), 62.5);
    EXPECT_EQ(ZVDefParseReal(QStringLiteral("1234,50")), 1234.5);
    EXPECT_EQ(ZVDefParseReal(QStringLiteral("8")), 8.0);
    // Unreadable reals give 0 and do not throw: a decimal point, a thousands separator and a value
    // too large for a double are all refused.
    for (const char* no : {"abc", "", "62.5", "1.234,5", "1E999"}) EXPECT_EQ(ZVDefParseReal(no), 0.0) << no;
    EXPECT_EQ(ZVDefParseInt(QStringLiteral("7")), 7);
    // Whole numbers fall back to 1, not 0 as reals do. The last text is beyond the range of 32
    // bits.
    for (const char* no : {"abc", "", "7,5", "99999999999"}) EXPECT_EQ(ZVDefParseInt(no), 1) << no;
    // The long form has two decimals and no thousands separator; the short form below drops zeros
    // at the end, so 11 has no comma.
    EXPECT_EQ(ZVDefFormatReal(12.5), QStringLiteral("12,50"));
    EXPECT_EQ(ZVDefFormatReal(1234.5), QStringLiteral("1234,50"));
    EXPECT_EQ(ZVDefShortReal(62.5), QStringLiteral("62,5"));
    EXPECT_EQ(ZVDefShortReal(11), QStringLiteral("11"));
    EXPECT_EQ(ZVDefShortReal(8.5), QStringLiteral("8,5"));
}

TEST(ZVLabelDefsFile, LocationIsTheNamedFileWhenItExistsElseTheProgramFolder) {
    QTemporaryDir dir;
    const QString named = dir.filePath("mine.dls");
    const QString program = dir.filePath("program");
    const QString fallback = QDir(program).filePath("labels.dls");
    // Only the named file is looked for. The fallback is returned although neither it nor its
    // folder exists.
    EXPECT_EQ(TZVLabelDefsFile::Location(named, program), fallback);
    EXPECT_EQ(TZVLabelDefsFile::Location(QString(), program), fallback);
    ZVDefsFixture::Write(named, "x\r\n");
    EXPECT_EQ(TZVLabelDefsFile::Location(named, program), named);
}

TEST(ZVLabelDefsFile, EachEncodingLoadsAndSavesToIdenticalBytes) {
    // The middle line is no valid definition and has to survive unchanged. The "ñ" has different
    // bytes in each encoding, so a wrong guess would show.
    const QString text = QStringLiteral(
                             "^Etiqueta ñ^|0|^A4^|0|210,00|297,00|60,00|35,00|4,00|4,00|5,00|10,00|3|7\r\n"
                             "malformed ñ line\r\n") +
                         ZVDefsFixture::kA4Line + QStringLiteral("\r\n");
    struct Case {
        const char* name;
        TZVDefsEncoding encoding;
        QByteArray bytes;
    };
    // These encoders write no byte order mark unless told to, so the cases below put it in front
    // themselves.
    QStringEncoder le(QStringConverter::Utf16LE);
    QStringEncoder be(QStringConverter::Utf16BE);
    const Case cases[] = {
        {"UTF-8", TZVDefsEncoding::Utf8, QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 LE", TZVDefsEncoding::Utf16LE, QByteArray("\xFF\xFE") + QByteArray(le(text))},
        {"UTF-16 BE", TZVDefsEncoding::Utf16BE, QByteArray("\xFE\xFF") + QByteArray(be(text))},
        {"Windows-1252", TZVDefsEncoding::Ansi, text.toLatin1()},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString name = dir.filePath("labels.dls");
        ZVDefsFixture::Write(name, c.bytes);
        TZVLabelDefsFile file;
        file.Load(name);
        EXPECT_EQ(file.Encoding(), c.encoding) << c.name;
        ASSERT_EQ(file.Lines.size(), 3) << c.name;
        EXPECT_EQ(ZVSplitDefLine(file.Lines[0]).value(0), QStringLiteral("Etiqueta ñ")) << c.name;
        EXPECT_EQ(file.Lines[1], QStringLiteral("malformed ñ line")) << c.name;
        // Save takes no name: it writes to the one given to Load, in the encoding found there.
        file.Save();
        EXPECT_EQ(ZVDefsFixture::Read(name), c.bytes) << c.name;
    }
}

TEST(ZVLabelDefsFile, LinesEndWithCRLFWhateverTheyEndedWith) {
    QTemporaryDir dir;
    const QString name = dir.filePath("labels.dls");
    // One line ends in LF, one in a lone CR and the last in nothing; each of them gets CRLF when
    // encoded, the last one too.
    ZVDefsFixture::Write(name, "a\nb\rc");
    TZVLabelDefsFile file;
    file.Load(name);
    EXPECT_EQ(file.Lines, QStringList({"a", "b", "c"}));
    EXPECT_EQ(file.Encoded(), QByteArray("a\r\nb\r\nc\r\n"));
}

TEST(ZVLabelDefsFile, AnEightBitFileWithACharacterOutsideItsCodePageIsWrittenAsUtf8) {
    QTemporaryDir dir;
    const QString name = dir.filePath("labels.dls");
    // E9 is "é" in Windows-1252, and before "^" it cannot be UTF-8, so the file loads as 8-bit.
    ZVDefsFixture::Write(name, "^Caf\xE9^|0\r\n");
    TZVLabelDefsFile file;
    file.Load(name);
    // Windows-1252 has no "Ł" or "漢", so the whole file changes its encoding, and the old line
    // with "é" is converted along with the new one.
    file.Lines.append(QStringLiteral("^Łódź 漢^|0"));
    file.Save();
    const QByteArray bytes = ZVDefsFixture::Read(name);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    TZVLabelDefsFile again;
    again.Load(name);
    EXPECT_EQ(again.Encoding(), TZVDefsEncoding::Utf8);
    EXPECT_EQ(again.Lines, QStringList({QStringLiteral("^Café^|0"), QStringLiteral("^Łódź 漢^|0")}));
}

TEST(ZVLabelDefsFile, AMissingFileHasNoLinesAndSavingCreatesItAndItsFolder) {
    QTemporaryDir dir;
    const QString name = QDir(dir.filePath("new/folder")).filePath("labels.dls");
    TZVLabelDefsFile file;
    // A missing file is an empty one, not an error.
    file.Load(name);
    EXPECT_TRUE(file.Lines.isEmpty());
    file.Save();
    EXPECT_TRUE(QFile::exists(name));
    // With no lines the file has no bytes either, neither a mark nor a line end; the check before
    // tells this from a file that is not there.
    EXPECT_EQ(ZVDefsFixture::Read(name), QByteArray());
}

TEST(ZVLabelDefsFile, DamagedFilesAreRefusedWithAMessageOrReadAsLines) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool refused;
    };
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary.append(char(i));
    QByteArray manyFields("^x^");
    for (int i = 0; i < 100000; ++i) manyFields.append("|a");
    // A byte order mark commits the file to its encoding, so bytes that break it are refused. Five
    // bytes after the UTF-16 mark leave half a code unit, and 28 cannot follow C3 in UTF-8.
    // Without a mark the bytes are read as 8-bit text. The length 5 is passed because the text
    // holds zero bytes.
    const Case cases[] = {
        {"UTF-16 cut inside a character", QByteArray("\xFF\xFE") + QByteArray("a\0b\0c", 5), true},
        {"UTF-8 signature before bytes that are no UTF-8", QByteArray("\xEF\xBB\xBF\xC3\x28"), true},
        {"binary bytes", binary, false},
        {"a line of 10^5 fields", manyFields + "\r\n" + ZVDefsFixture::kA4Line.toLatin1() + "\r\n", false},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString name = dir.filePath("labels.dls");
        ZVDefsFixture::Write(name, c.bytes);
        TZVLabelDefsFile file;
        if (c.refused) {
            EXPECT_THROW(file.Load(name), EReadError) << c.name;
            // A refused load leaves no half-read lines behind.
            EXPECT_TRUE(file.Lines.isEmpty()) << c.name;
            continue;
        }
        EXPECT_NO_THROW(file.Load(name)) << c.name;
        EXPECT_FALSE(file.Lines.isEmpty()) << c.name;
    }
}

TEST(ZVLabelDefsFile, ABlockedSaveRaisesAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString name = dir.filePath("labels.dls");
    const QByteArray old = ZVDefsFixture::kA4Line.toLatin1() + "\r\n";
    ZVDefsFixture::Write(name, old);
    TZVLabelDefsFile file;
    file.Load(name);
    // Makes the new content far longer than the 64 bytes allowed below, so the write has to fail.
    file.Lines.append(QString(4096, QLatin1Char('x')));
    {
        // The limit has a block of its own so that it ends before the checks that follow.
        const ZVDefsFixture::TFileSizeLimit limit(64);
        EXPECT_THROW(file.Save(), EInOutError);
    }
    EXPECT_EQ(ZVDefsFixture::Read(name), old);
    // The failed save may leave no second file in the folder, such as a partly written copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"labels.dls"}));
}
