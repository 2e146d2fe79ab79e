#include "platform/exceptions.h"
#include "platform/string_list.h"

#include "tests/platform/qstring_printer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(SplitDelimited, StrictDelimitingAndQuotes) {
    struct Case {
        const char* line;
        char delimiter;
        char quote;  // 0: none
        QStringList fields;
    };
    const Case cases[] = {
        {"a;b", ';', '"', {"a", "b"}},
        {"x;\"p;q\";", ';', '"', {"x", "p;q", ""}},
        {" a ; b ", ';', '"', {" a ", " b "}},
        {"a;;b", ';', '"', {"a", "", "b"}},
        {";", ';', '"', {"", ""}},
        {"", ';', '"', {}},
        {"\"say \"\"hi\"\"\",2", ',', '"', {"say \"hi\"", "2"}},
        {"\"ab\"cd;e", ';', '"', {"ab", "cd", "e"}},
        {"\"open;end", ';', '"', {"open;end"}},
        {"a\"b;c", ';', '"', {"a\"b", "c"}},
        {"'x;y';z", ';', '\'', {"x;y", "z"}},
        {"\"x;y\";z", ';', 0, {"\"x", "y\"", "z"}},
        {"1\t2 3", '\t', '"', {"1", "2 3"}},
        {"1 2", ' ', '"', {"1", "2"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitDelimited(QString::fromUtf8(c.line), QChar(c.delimiter), c.quote ? QChar(c.quote) : QChar()),
                  c.fields)
            << c.line;
}

TEST(SplitLines, AnyLineBreak) {
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
    EXPECT_TRUE(SplitLines("").isEmpty());
}

TEST(LoadTextLines, SignatureSelectsUtf8ElseWindows1252) {
    QTemporaryDir dir;
    const QString signedFile = dir.filePath("utf8.csv");
    const QString ansiFile = dir.filePath("ansi.csv");
    {
        QFile f(signedFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // EF BB BF, then "Señor;café" in UTF-8 and a second line "€".
        // clang-format off
        f.write(QByteArray::fromHex("EFBBBF" "5365C3B16F723B636166C3A9" "0D0A" "E282AC"));
        // clang-format on
    }
    {
        QFile f(ansiFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The same text in Windows-1252: F1 is n-tilde, E9 e-acute, 80 the euro sign.
        // clang-format off
        f.write(QByteArray::fromHex("5365F16F723B636166E9" "0D0A" "80"));
        // clang-format on
    }
    const QStringList expected = {QString::fromUtf8("Señor;café"), QString::fromUtf8("€")};
    EXPECT_EQ(LoadTextLines(signedFile), expected);
    EXPECT_EQ(LoadTextLines(ansiFile), expected);
    bool utf8 = true;
    DecodeText(QByteArray("abc"), &utf8);
    EXPECT_FALSE(utf8);
}

TEST(LoadTextLines, MissingFileRaises) { EXPECT_THROW(LoadTextLines("/nonexistent/dir/file.csv"), Exception); }

TEST(SameText, IgnoresOnlyAsciiCase) {
    EXPECT_TRUE(SameText("CsvFile", "csvFILE"));
    EXPECT_FALSE(SameText("Csv", "Csv "));
    EXPECT_FALSE(SameText(QString::fromUtf8("Émile"), QString::fromUtf8("émile")));
    EXPECT_TRUE(SameText("", ""));
}
