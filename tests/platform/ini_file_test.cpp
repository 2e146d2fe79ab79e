/*
 * Runs TMemIniFile against real files in a temporary directory. A test writes exact bytes or
 * builds content through the object, queries or changes it, calls UpdateFile, then compares the
 * bytes on disk or loads the file a second time. The encoding passed to the constructor decides
 * how bytes become text, though a signature or invalid UTF-8 in the file can overrule it. That
 * choice also governs what UpdateFile writes, so loading and saving are tested as a pair.
 */
#include "platform/ini_file.h"

#include "platform/exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include "tests/platform/file_size_limit.h"
#endif

namespace {

// GoogleTest makes a new fixture object for each test, so file names need to be unique only within
// one test.
class TMemIniFileTest : public testing::Test {
protected:
    // Builds the name only and creates nothing, which is how tests get the path of a missing file.
    QString Path(const char* name) const { return fDir.filePath(QString::fromLatin1(name)); }

    // A failed ASSERT leaves this helper, not the calling test. WriteOnly truncates, so writing
    // the same path twice replaces the content, and without the Text flag the line ends in the
    // literals reach the disk unchanged.
    void Write(const QString& path, const QByteArray& bytes) const {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A file that cannot be opened reads as empty, so a comparison of content fails instead of the
    // test stopping.
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deletes the directory and its files when the fixture is destroyed.
    QTemporaryDir fDir;
};

}  // namespace

TEST_F(TMemIniFileTest, LookUpsIgnoreCase) {
    const QString path = Path("case.ini");
    Write(path, "[Options]\nSourceDir=C:\\Labels\nCount=12\nBitmaps=1\n");
    const TMemIniFile ini(path);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // A missing key and a missing section both give the caller's default, and the backslash in the
    // value is a plain character, not an escape.
    const Case cases[] = {{"options", "sourcedir", "C:\\Labels"},
                          {"OPTIONS", "SOURCEDIR", "C:\\Labels"},
                          {"Options", "Missing", "def"},
                          {"Other", "SourceDir", "def"}};
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), QString::fromLatin1(c.expected)) << c.section << c.key;
    EXPECT_EQ(ini.ReadInteger("options", "COUNT", 0), 12);
    // The stored text is no number, so the default -3 comes back rather than 0 or an exception.
    EXPECT_EQ(ini.ReadInteger("options", "SourceDir", -3), -3);
    // The default is the opposite of the stored 1, so true can only come from the file; the next
    // check turns this round for a missing key.
    EXPECT_TRUE(ini.ReadBool("Options", "bitmaps", false));
    EXPECT_TRUE(ini.ReadBool("Options", "missing", true));
    EXPECT_TRUE(ini.SectionExists("OPTIONS"));
}

TEST_F(TMemIniFileTest, LookUpsIgnoreCaseOfNonAsciiLetters) {
    const QString path = Path("accents.ini");
    // C3 84 is "Ä" and C3 BC is "ü". Folding case byte by byte for ASCII would miss both, so names
    // have to be compared as decoded characters.
    Write(path, "[\xC3\x84rger]\nSchl\xC3\xBCssel=Wert\n");
    TMemIniFile ini(path, TIniEncoding::Utf8);
    EXPECT_EQ(ini.ReadString(QStringLiteral("\u00E4RGER"), QStringLiteral("SCHL\u00DCSSEL"), "def"), "Wert");
    EXPECT_EQ(ini.ReadSection(QStringLiteral("\u00E4rger")), QStringList{QStringLiteral("Schl\u00FCssel")});
    // Has to find the existing section and key despite the other case; a second section would make
    // the count below 2.
    ini.WriteString(QStringLiteral("\u00E4rger"), QStringLiteral("schl\u00FCssel"), "Neu");
    EXPECT_EQ(ini.ReadSections().size(), 1);
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("\u00C4RGER")).size(), 1);
}

TEST_F(TMemIniFileTest, WritingKeepsSectionAndKeyOrder) {
    const QString path = Path("order.ini");
    {
        // No file exists yet, so the object starts empty instead of raising.
        TMemIniFile ini(path);
        ini.WriteString("Zeta", "b", "1");
        ini.WriteString("Zeta", "a", "2");
        ini.WriteString("Alpha", "z", "3");
        // Goes to the end of Zeta although Alpha was begun in between: order is kept per section,
        // by first write, without sorting.
        ini.WriteInteger("Zeta", "c", -4);
        ini.WriteBool("Alpha", "y", true);
        ini.WriteString("zeta", "B", "5");  // same key in another case: replaced in place, renamed
        ini.UpdateFile();
    }
    const QByteArray bytes = Read(path);
    EXPECT_TRUE(bytes.contains("\r\n"));
    // Line ends were checked above. Trimming and dropping blank lines leaves the comparison to
    // content and order, whether or not sections are set apart by an empty line.
    QList<QByteArray> lines;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.trimmed().isEmpty()) lines.append(line.trimmed());
    EXPECT_EQ(lines, (QList<QByteArray>{"[Zeta]", "B=5", "a=2", "c=-4", "[Alpha]", "z=3", "y=1"}));
    const TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Zeta", "Alpha"}));
    EXPECT_EQ(ini.ReadSection("zeta"), (QStringList{"B", "a", "c"}));
}

// Keys of the unnamed section are saved first, without a header: it is listed first before and after.
TEST_F(TMemIniFileTest, TheUnnamedSectionIsListedWhereASaveWritesIt) {
    const QString path = Path("unnamed.ini");
    Write(path, "[A]\r\nx=1\r\n[]\r\ny=2\r\n[B]\r\nz=3\r\n");
    const TMemIniFile loaded(path);
    EXPECT_EQ(loaded.ReadSections(), (QStringList{"", "A", "B"}));
    // Nothing was changed, yet the file is rewritten: it began with "[A]" and now begins with the
    // unnamed section's key.
    loaded.UpdateFile();
    EXPECT_TRUE(Read(path).startsWith("y=2\r\n"));
    const TMemIniFile saved(path);
    EXPECT_EQ(saved.ReadSections(), loaded.ReadSections());
    EXPECT_EQ(saved.ReadString("", "y", QString()), "2");
}

TEST_F(TMemIniFileTest, SectionValuesKeepFileOrderAndRepeatedKeys) {
    const QString path = Path("lines.ini");
    Write(path, "[S]\nk=1\nother=x=y|z\nK=2\n[T]\nq=0\n[s]\nlast=3\n");
    const TMemIniFile ini(path);
    // To a lookup "k" and "K" are one key, but both lines are listed. "[s]" continues "[S]"
    // although "[T]" stands between them, and only the first "=" splits a line, so "other" has the
    // value "x=y|z".
    const QList<QPair<QString, QString>> expected{{"k", "1"}, {"other", "x=y|z"}, {"K", "2"}, {"last", "3"}};
    EXPECT_EQ(ini.ReadSectionValues("S"), expected);
    EXPECT_TRUE(ini.ReadSectionValues("missing").isEmpty());
}

TEST_F(TMemIniFileTest, Utf8FilesRoundTripWithSignature) {
    const QString path = Path("utf8.ini");
    // No single-byte code page holds all these characters, so the text survives only as Unicode.
    // fromUtf8 needs the literals of this source compiled as UTF-8.
    const QString text = QString::fromUtf8("Größe – 寸法 €");
    {
        TMemIniFile ini(path, TIniEncoding::Utf8);
        ini.WriteString("Texte", "name", text);
        ini.UpdateFile();
    }
    EXPECT_TRUE(Read(path).startsWith("\xEF\xBB\xBF[Texte]"));
    const TMemIniFile ini(path, TIniEncoding::Utf8);
    EXPECT_EQ(ini.ReadString("texte", "NAME", QString()), text);
}

TEST_F(TMemIniFileTest, EightBitFilesUseTheSystemCodePage) {
    const QString path = Path("ansi.ini");
    // A hex escape takes in all hex digits that follow, so the literal is split before the "a" of
    // "España". The bytes are those of Windows-1252: F1 is "ñ" and 80 is "€".
    Write(path,
          "[Dirs]\nSource=C:\\Etiquetas\\Espa\xF1"
          "a \x80\n");
    {
        TMemIniFile ini(path);
        EXPECT_EQ(ini.ReadString("dirs", "source", QString()), QString::fromUtf8("C:\\Etiquetas\\España €"));
        ini.WriteString("Dirs", "Target", QString::fromUtf8("Ñandú"));
        ini.UpdateFile();
    }
    // The untouched line keeps its bytes and only its line end becomes CRLF; the new value is
    // encoded in the same code page, "Ñ" as D1 and "ú" as FA.
    EXPECT_EQ(Read(path), QByteArray("[Dirs]\r\nSource=C:\\Etiquetas\\Espa\xF1"
                                     "a \x80\r\nTarget=\xD1"
                                     "and\xFA\r\n"));
}

// An older 8-bit file keeps working where UTF-8 is asked for, and is written as UTF-8.
TEST_F(TMemIniFileTest, Utf8AskedReadsAnEightBitFileInTheCodePage) {
    const QString path = Path("old.ini");
    // C9 opens a two-byte sequence, but "t" is no continuation byte, so the text is not valid
    // UTF-8 and C9 is read as "É".
    Write(path, "[opciones]\npreversion=/srv/\xC9tiq\n");
    {
        TMemIniFile ini(path, TIniEncoding::Utf8);
        EXPECT_EQ(ini.ReadString("opciones", "preversion", QString()), QString::fromUtf8("/srv/Étiq"));
        // Saving alone converts the file: the single byte C9 becomes C3 89 and the signature is
        // added.
        ini.UpdateFile();
    }
    EXPECT_EQ(Read(path), QByteArray("\xEF\xBB\xBF[opciones]\r\npreversion=/srv/\xC3\x89tiq\r\n"));
    // Valid UTF-8 without a signature is still read as UTF-8: C3 89 is one "É", not two characters
    // of the code page.
    Write(path, "[opciones]\npreversion=/srv/\xC3\x89tiq \xE6\x97\xA5\n");
    EXPECT_EQ(TMemIniFile(path, TIniEncoding::Utf8).ReadString("opciones", "preversion", QString()),
              QString::fromUtf8("/srv/Étiq 日"));
}

// The signature overrules the default encoding, and the object remembers it: the save can write
// "寸", which Windows-1252 lacks, and puts the signature back.
TEST_F(TMemIniFileTest, EightBitFileWithSignatureIsReadAndKeptAsUtf8) {
    const QString path = Path("signed.ini");
    Write(path, "\xEF\xBB\xBF[opciones]\npathimg=C:\\Im\xC3\xA1genes\n");
    {
        TMemIniFile ini(path);
        EXPECT_EQ(ini.ReadString("opciones", "pathimg", QString()), QString::fromUtf8("C:\\Imágenes"));
        ini.WriteString("opciones", "edPrefix", QString::fromUtf8("寸"));
        ini.UpdateFile();
    }
    EXPECT_EQ(Read(path),
              QByteArray("\xEF\xBB\xBF[opciones]\r\npathimg=C:\\Im\xC3\xA1genes\r\nedPrefix=\xE5\xAF\xB8\r\n"));
}

TEST_F(TMemIniFileTest, DetectReadsUtf8WhenTheBytesAreUtf8AndEightBitOtherwise) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* cancel;
        QByteArray written;
    };
    // The added "ó" shows which encoding was chosen at load and kept for the save: C3 B3 in UTF-8,
    // F3 in the code page. In the cut sequence C3 is the last byte with no continuation, so it
    // reads as "Ã" and goes out as the same byte.
    const Case cases[] = {
        {"utf8", "[d]\nZVCancel=Cancelaci\xC3\xB3n\n", "Cancelación",
         "\xEF\xBB\xBF[d]\r\nZVCancel=Cancelaci\xC3\xB3n\r\nk=\xC3\xB3\r\n"},
        {"8-bit", "[d]\nZVCancel=Cancelaci\xF3n\n", "Cancelación", "[d]\r\nZVCancel=Cancelaci\xF3n\r\nk=\xF3\r\n"},
        {"cut sequence", "[d]\nZVCancel=\xC3", "Ã", "[d]\r\nZVCancel=\xC3\r\nk=\xF3\r\n"},
        {"signature", "\xEF\xBB\xBF[d]\nZVCancel=\xC3\xB3", "ó",
         "\xEF\xBB\xBF[d]\r\nZVCancel=\xC3\xB3\r\nk=\xC3\xB3\r\n"},
    };
    for (const Case& c : cases) {
        const QString path = Path(c.name);
        Write(path, c.bytes);
        TMemIniFile ini(path, TIniEncoding::Detect);
        EXPECT_EQ(ini.ReadString("d", "ZVCancel", QString()), QString::fromUtf8(c.cancel)) << c.name;
        ini.WriteString("d", "k", QString::fromUtf8("ó"));
        ini.UpdateFile();
        EXPECT_EQ(Read(path), c.written) << c.name;
    }
    // A missing file has no bytes to judge by; it is written as UTF-8 with the signature.
    TMemIniFile fresh(Path("new.ini"), TIniEncoding::Detect);
    fresh.WriteString("d", "k", QString::fromUtf8("ó"));
    fresh.UpdateFile();
    EXPECT_EQ(Read(Path("new.ini")), QByteArray("\xEF\xBB\xBF[d]\r\nk=\xC3\xB3\r\n"));
}

TEST_F(TMemIniFileTest, ClearAndEraseDiscardContent) {
    const QString path = Path("clear.ini");
    Write(path, "[A]\nx=1\n[B]\ny=2\n");
    TMemIniFile ini(path);
    // The name is matched in any case, and the section goes together with its keys.
    ini.EraseSection("a");
    EXPECT_EQ(ini.ReadSections(), QStringList{"B"});
    ini.Clear();
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    const TMemIniFile missing(Path("none.ini"));
    EXPECT_EQ(missing.ReadString("A", "x", "d"), QStringLiteral("d"));
}

// SimpleIni would look for the "]" on the next lines and file "k" under a
// section named "A\nk", whose line end grows on every save.
TEST_F(TMemIniFileTest, SectionHeaderWithoutBracketIsADamagedFile) {
    const QString path = Path("header.ini");
    // The bracket is missing up to the end of the text, missing in an indented header after a good
    // section, or cut off by a lone CR, which counts as a line end.
    for (const QByteArray& text :
         {QByteArray("[A\nk=v\n"), QByteArray("[Ok]\nx=1\n  [Info\r\ninfA=a\r\n"), QByteArray("[A\rB]\nk=v\n")}) {
        Write(path, text);
        try {
            // The constructor itself raises, so there is no half-read object whose save could
            // overwrite the damaged file.
            TMemIniFile ini(path);
            ADD_FAILURE() << text.toStdString();
        } catch (const Exception& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("has no \"]\""))) << e.Message().toStdString();
        }
    }
    // Text after the "]" is allowed, and a "[" inside a value starts no header.
    Write(path, "[A] ; comment\nk=[v\n");
    const TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString("A", "k", QString()), QStringLiteral("[v"));
}

// An 8-bit text whose first characters are the ones of the UTF-8 signature's
// bytes ("ï»¿") stays 8-bit through a save and a load.
TEST_F(TMemIniFileTest, EightBitTextBeginningLikeTheSignatureSurvives) {
    const QString path = Path("lookalike.ini");
    const QString key = QString::fromUtf8("ï»¿clé");
    const QString value = QString::fromUtf8("é");
    {
        TMemIniFile ini(path);
        // In Windows-1252 this key begins with EF BB BF. The unnamed section has no header, so
        // written plainly the key would put these bytes at the start of the file, where they read
        // as a signature.
        ini.WriteString(QString(), key, value);
        ini.UpdateFile();
    }
    EXPECT_FALSE(Read(path).startsWith("\xEF\xBB\xBF"));
    {
        const TMemIniFile ini(path);
        EXPECT_EQ(ini.ReadString(QString(), key, QString()), value);
    }
    // Written by another program: the three bytes, then text that is no UTF-8.
    Write(path,
          "\xEF\xBB\xBF"
          "cl\xE9=\xE9\r\n");
    // E9 is followed by "=", which is no continuation byte. The text is therefore not UTF-8, and
    // the three leading bytes belong to the key.
    const TMemIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QString(), key, QString()), value);
}

TEST_F(TMemIniFileTest, Utf8NamesBeginningWithTheSignatureCharacterSurvive) {
    const QString path = Path("zwnbsp.ini");
    // U+FEFF is EF BB BF in UTF-8, the same bytes as the signature, so a reader that strips them
    // more than once would shorten a name.
    const QChar zwnbsp(0xFEFF);
    const QStringList keys{QString(zwnbsp), zwnbsp + QStringLiteral("name")};
    // The unnamed section puts the first key directly behind the signature; the last one puts the
    // character into a header.
    for (const QString& section : {QString(), QStringLiteral("S"), QString(zwnbsp)}) {
        {
            TMemIniFile ini(path, TIniEncoding::Utf8);
            // The path is shared by the three rounds, so what the round before saved has to go.
            ini.Clear();
            for (const QString& key : keys) ini.WriteString(section, key, key.size() == 1 ? "1" : "2");
            ini.UpdateFile();
        }
        // The second pass loads what the first one saved, which shows a character lost or added by
        // a save.
        for (int pass = 0; pass < 2; ++pass) {
            TMemIniFile ini(path, TIniEncoding::Utf8);
            EXPECT_EQ(ini.ReadSection(section), keys) << pass << section.size();
            EXPECT_EQ(ini.ReadString(section, keys[0], QString()), QStringLiteral("1")) << pass << section.size();
            EXPECT_EQ(ini.ReadString(section, keys[1], QString()), QStringLiteral("2")) << pass << section.size();
            ini.UpdateFile();
        }
    }
}

#ifdef Q_OS_LINUX
// A write that fails half way (here at a file size limit) raises and leaves
// the file as it was.
TEST_F(TMemIniFileTest, FailedWriteKeepsTheOldFile) {
    const QString path = Path("keep.ini");
    const QByteArray old("[language]\r\nname=english\r\n");
    Write(path, old);
    TMemIniFile ini(path);
    // 4096 characters cannot fit under the limit of 1024 set below, while the old content is far
    // smaller.
    ini.WriteString("Info", "infLabelName", QString(4096, u'x'));

    // Kept in a flag so that the checks run after the block of the limit has ended.
    bool raised = false;
    {
        const TFileSizeLimit limit(1024);
        try {
            ini.UpdateFile();
        } catch (const Exception&) {
            raised = true;
        }
    }

    EXPECT_TRUE(raised);
    EXPECT_EQ(Read(path), old);
}
#endif
