/*
 * Saves symbol libraries to files, loads them back and looks symbols up in them. The fixture
 * writes one library of five symbols to a temporary folder before each test, and the tests read
 * that file through the library class or through the functions that load a single symbol into a
 * label. Symbols are numbered from 1 in the order they were added, and several expectations depend
 * on that order. The final test fixes the byte layout without using the fixture.
 */
#include "items/kzv_library.h"

#include "platform/exceptions.h"
#include "tests/core/record_helpers.h"
#include "tests/core/test_label.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace {

// A library of category Safety: two symbols of Signs (one named in upper
// case letters), one of signs in other letter case, one of Marks and one without a category.
void BuildSafety(TKZVLibrary& aLibrary) {
    aLibrary.SetCategory(QStringLiteral("Safety"));
    aLibrary.AddSymbol(QStringLiteral("CE"), QStringLiteral("Signs"), QStringLiteral("mark"), TKZVUnits::unMM, 0, 0)
        .LineWidth(0.35f)
        .Circle(5, 5, 4)
        .Text(5, 5, QStringLiteral("CE"), TKZVHorzAlign::haCenter, TKZVVertAlign::vaCenter, 0)
        .LinkPoint(0, 5);
    // The lower case "signs" has to be treated as the same category as "Signs", both by the filter
    // and in the category index.
    aLibrary.AddSymbol(QStringLiteral("Danger I"), QStringLiteral("signs"), QString(), TKZVUnits::unINCH, 0, 0)
        .Polygon(std::array{0.f, 1.f, 0.5f, 0.f, 1.f, 1.f});
    aLibrary.AddSymbol(QStringLiteral("Cross"), QStringLiteral("Marks"), QString(), TKZVUnits::unCM, 0, 0)
        .Line(0, 0, 1, 1)
        .Line(1, 0, 0, 1);
    aLibrary.AddSymbol(QStringLiteral("Plain"), QString(), QString(), TKZVUnits::unMM, 0, 0).Rectangle(0, 0, 4, 2);
    aLibrary.AddSymbol(QStringLiteral("Tidyman"), QStringLiteral("Signs"), QString(), TKZVUnits::unMM, 0, 0)
        .Path(true)
        .Arc(0, 0, 5, 5, 10, 0)
        .Line(10, 0, 0, 0)
        .Path(false);
}

class KZVLibraryFile : public ::testing::Test {
protected:
    // Runs before each test with a new folder and a new library, so a test may change the file
    // without affecting another.
    void SetUp() override {
        ASSERT_TRUE(fDir.isValid());
        BuildSafety(fLibrary);
        fLibrary.SaveToFile(File());
    }
    QString File(const QString& aName = QStringLiteral("symbols.lyp")) const { return fDir.filePath(aName); }
    static QByteArray Bytes(const QString& aFile) {
        QFile file(aFile);
        // A fatal assertion cannot be used in a function that returns a value; if opening fails,
        // the test is marked as failed and goes on with an empty array.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Declared first and therefore destroyed last; the folder and the files in it are removed with
    // it.
    QTemporaryDir fDir;
    TKZVLibrary fLibrary;
};

}  // namespace

TEST_F(KZVLibraryFile, SavedLoadedAndSavedAgainIsByteIdentical) {
    TKZVLibrary all;
    // The filter "*" takes symbols of every category, those without one included.
    all.LoadFromFile(File(), QStringLiteral("*"));
    ASSERT_EQ(all.NumSymbols(), 5);
    EXPECT_EQ(all.Category(), QStringLiteral("Safety"));
    // Loading selects no symbol; a current one is set by the find methods.
    EXPECT_EQ(all.CurrentSymbol(), nullptr);
    all.SaveToFile(File(QStringLiteral("again.lyp")));
    EXPECT_EQ(Bytes(File(QStringLiteral("again.lyp"))), Bytes(File()));
}

TEST_F(KZVLibraryFile, TheCategoryFilterComparesTheFullCategory) {
    struct Case {
        const char* category;
        QStringList names;
    };
    // A symbol's full category is the library's category, a slash and its own, compared without
    // regard to letter case. "SAFETY" therefore finds only Plain, which has no category of its
    // own, and "Signs" without the library's part finds nothing.
    const Case cases[] = {
        {"safety/signs", {QStringLiteral("CE"), QStringLiteral("Danger I"), QStringLiteral("Tidyman")}},
        {"Safety/Marks", {QStringLiteral("Cross")}},
        {"SAFETY", {QStringLiteral("Plain")}},
        {"Signs", {}},
    };
    for (const Case& c : cases) {
        TKZVLibrary library;
        library.LoadFromFile(File(), QString::fromLatin1(c.category));
        QStringList names;
        for (int32_t i = 1; i <= library.NumSymbols(); ++i) names.append(library.Symbol(i)->Name());
        EXPECT_EQ(names, c.names) << c.category;
    }
}

TEST_F(KZVLibraryFile, CategoryListIsTheIndexAsStored) {
    // The library's own category leads the list, although Plain is only the fourth symbol. The
    // others follow in order of first appearance and in the spelling met first, so "signs" adds no
    // line.
    EXPECT_EQ(TKZVLibrary::CategoryList(File()), QStringLiteral("Safety\r\nSafety/Signs\r\nSafety/Marks\r\n"));
    TKZVLibrary unnamed;
    unnamed.AddSymbol(QStringLiteral("A"), QStringLiteral("X"), QString(), TKZVUnits::unMM, 0, 0);
    unnamed.AddSymbol(QStringLiteral("B"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    unnamed.SaveToFile(File(QStringLiteral("unnamed.lyp")));
    // A library without a category still gets its first line, which is then empty, and the slash
    // stays in front of X.
    EXPECT_EQ(TKZVLibrary::CategoryList(File(QStringLiteral("unnamed.lyp"))), QStringLiteral("\r\n/X\r\n"));
}

TEST_F(KZVLibraryFile, AReadOnlyFileLoads) {
    // Loading must not ask for write access, neither for the whole library nor for a single
    // symbol.
    ASSERT_TRUE(QFile::setPermissions(File(), QFileDevice::ReadOwner | QFileDevice::ReadUser));
    TKZVLibrary library;
    library.LoadFromFile(File(), QStringLiteral("*"));
    EXPECT_EQ(library.NumSymbols(), 5);
    TTestLabel label;
    EXPECT_TRUE(KZVLoadSymbolByName(label, File(), QStringLiteral("Cross")));
}

TEST_F(KZVLibraryFile, LoadingByNameTwiceLeavesOneCopy) {
    TTestLabel label;
    EXPECT_TRUE(KZVLoadSymbolByName(label, File(), QStringLiteral("ce")));
    // The second call finds the symbol already in the label and still reports success, but adds no
    // copy.
    EXPECT_TRUE(KZVLoadSymbolByName(label, File(), QStringLiteral("CE")));
    ASSERT_EQ(label.SymbolCount(), 1);
    EXPECT_EQ(label.CurrentLibSym(), label.GetSymbol(1));
    EXPECT_EQ(label.GetSymbol(1)->Name(), QStringLiteral("CE"));
    // The label's copy must carry the same record as the library's symbol, GUID included, or it
    // could not be recognised later.
    EXPECT_EQ(BinaryOf(*label.GetSymbol(1)), BinaryOf(*fLibrary.Symbol(1)));
    // GUIDs are created with upper case digits, so the lower case form checks that the search
    // ignores case.
    EXPECT_TRUE(KZVLoadSymbolByGuid(label, File(), fLibrary.Symbol(2)->Guid().toLower()));
    EXPECT_EQ(label.SymbolCount(), 2);
    EXPECT_FALSE(KZVLoadSymbolByName(label, File(), QStringLiteral("Wifi")));
    // A missing file counts as not found here, whereas LoadFromFile raises an exception for it.
    EXPECT_FALSE(KZVLoadSymbolByName(label, File(QStringLiteral("missing.lyp")), QStringLiteral("CE")));
    EXPECT_EQ(label.SymbolCount(), 2);
}

TEST_F(KZVLibraryFile, NamesInFilesIgnoreOnlyAsciiCase) {
    TKZVLibrary library;
    library.AddSymbol(QStringLiteral("Straße"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    library.AddSymbol(QStringLiteral("Ärger"), QString(), QString(), TKZVUnits::unMM, 0, 0);
    library.SaveToFile(File(QStringLiteral("umlaut.lyp")));
    TTestLabel label;
    // Only ASCII letters differ between "Straße" and "STRAßE", so the search in the file matches.
    // "Ärger" and "ärger" differ in a letter outside ASCII and do not match there.
    EXPECT_TRUE(KZVLoadSymbolByName(label, File(QStringLiteral("umlaut.lyp")), QStringLiteral("STRAßE")));
    EXPECT_FALSE(KZVLoadSymbolByName(label, File(QStringLiteral("umlaut.lyp")), QStringLiteral("ärger")));
    // In memory the user's letter case rules.
    EXPECT_TRUE(library.FindSymbolByName(QStringLiteral("ärger")));
    EXPECT_EQ(library.CurrentSymbol(), library.Symbol(2));
    EXPECT_FALSE(library.FindSymbolByName(QStringLiteral("none")));
    // A search without a result leaves the current symbol where it was.
    EXPECT_EQ(library.CurrentSymbol(), library.Symbol(2));
    EXPECT_TRUE(library.FindSymbolByGuid(library.Symbol(1)->Guid().toLower()));
    EXPECT_EQ(library.CurrentSymbol(), library.Symbol(1));
}

TEST_F(KZVLibraryFile, DamagedFilesRaiseAndKeepWhatWasRead) {
    const QByteArray good = Bytes(File());
    TKZVLibrary library;
    // The records stand at the end of the file, so dropping three bytes damages only the fifth.
    // The four read before the exception stay in the library.
    EXPECT_THROW(library.LoadFromBytes(good.left(good.size() - 3), QStringLiteral("*")), EReadError);
    EXPECT_EQ(library.NumSymbols(), 4);
    EXPECT_THROW(library.LoadFromFile(File(QStringLiteral("missing.lyp")), QStringLiteral("*")), Exception);
    // The earlier four symbols are gone although the file could not be opened, so a failed load by
    // file name does not bring back the old contents.
    EXPECT_EQ(library.NumSymbols(), 0);
    EXPECT_THROW(TKZVLibrary::CategoryList(File(QStringLiteral("missing.lyp"))), Exception);
}

TEST_F(KZVLibraryFile, AssignLibCopiesTheLabelsSymbols) {
    TTestLabel label;
    ASSERT_TRUE(KZVLoadSymbolByName(label, File(), QStringLiteral("Cross")));
    ASSERT_TRUE(KZVLoadSymbolByName(label, File(), QStringLiteral("Plain")));
    TKZVLibrary library;
    library.SetCategory(QStringLiteral("Mine"));
    // Takes over the symbols only; the library keeps the category it had.
    library.AssignLib(label);
    ASSERT_EQ(library.NumSymbols(), 2);
    EXPECT_EQ(library.Category(), QStringLiteral("Mine"));
    EXPECT_EQ(BinaryOf(*library.Symbol(1)), BinaryOf(*label.GetSymbol(1)));
    // Equal records at different addresses: the library holds copies, not the label's own objects.
    EXPECT_NE(library.Symbol(1), label.GetSymbol(1));
}

TEST(KZVLibrary, FileIsWrittenAsTheFixtureSays) {
    TKZVLibrary library;
    library.SetCategory(QStringLiteral("Safety"));
    TKZVLibSymbol& symbol =
        library.AddSymbol(QStringLiteral("A"), QStringLiteral("Signs"), QString(), TKZVUnits::unMM, 0, 0);
    // Taken from the symbol itself because its GUID is new on each run and cannot be written into
    // the fixture.
    const QByteArray record = BinaryOf(symbol);
    // clang-format off
    const QByteArray expected = QByteArray::fromHex(
        "16" "5361666574790d0a"                         // index: "Safety" CR LF
             "5361666574792f5369676e730d0a"             //        "Safety/Signs" CR LF
        "b80b0000"                                      // version 3000
        "06" "536166657479"                             // category "Safety"
        "01000000") + record;                           // one symbol record
    // clang-format on
    EXPECT_EQ(library.SaveToBytes().toHex().toStdString(), expected.toHex().toStdString());
    TKZVLibrary read;
    read.LoadFromBytes(expected, QStringLiteral("*"));
    ASSERT_EQ(read.NumSymbols(), 1);
    EXPECT_EQ(BinaryOf(*read.Symbol(1)), record);
}
