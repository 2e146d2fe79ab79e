/*
 * Exercises library symbols and their container through small test subclasses: record round trips
 * and damaged records, links, owned elements, conversion to device units, and name trimming.
 * Lengths go in through setters in the symbol's own unit and are held in micrometres, which is
 * what the link and BInsert checks look at. Links, elements and library symbols are numbered from
 * one.
 */
#include "core/kzv_base_library.h"
#include "core/kzv_base_libsymbol.h"

#include "core/kzv_basedraw.h"
#include "platform/exceptions.h"
#include "tests/core/record_helpers.h"
#include "tests/core/test_symbol.h"

#include <gtest/gtest.h>

namespace {

// Gives NewItem a concrete element to create. Its writers are empty because the tests look only at
// its owner and type.
class TTestElement : public TKZVBaseSym {
public:
    TTestElement(TKZVBaseLibSymbol& aOwner, TKZVSymEle aType) : TKZVBaseSym(aOwner, aType) {}
    void WriteJson(TJson&) const override {}
    void WriteData(TBinaryWriter&) const override {}
};

class TTestLibrary : public TKZVBaseLibrary {
public:
    // Takes ownership and appends straight to the inherited fSymbols, so a test can fill a library
    // without reading one from a file.
    void Add(std::unique_ptr<TKZVBaseLibSymbol> aSymbol) { fSymbols.push_back(std::move(aSymbol)); }
};

}  // namespace

TEST(KZVBaseLibSymbol, RecordRoundTripsWithItsLinks) {
    TTestSymbol symbol(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    symbol.SetName(QStringLiteral("  Arrow "));
    symbol.SetCategory(QStringLiteral("Flow"));
    symbol.SetNote(QStringLiteral("Nota"));
    symbol.SetActive(true);
    symbol.SetUnits(TKZVUnits::unINCH);
    symbol.SetNotDrawScale(true);
    symbol.SetInsertX(1.0f);
    symbol.SetInsertY(-0.5f);
    symbol.AddLink(int32_t{1000}, int32_t{2000});
    // The float overload converts from the symbol's unit, so SetUnits has to come first: 0.5 inch
    // is 12700 µm and 0.25 inch is 6350 µm. The integer overload above stores its values
    // unchanged.
    symbol.AddLink(0.5f, 0.25f);

    TTestSymbol read;
    TBinaryReader reader(BinaryOf(symbol));
    read.ReadData(reader);
    EXPECT_EQ(BinaryOf(read), BinaryOf(symbol));
    EXPECT_EQ(read.Guid(), symbol.Guid());
    EXPECT_EQ(read.Name(), QStringLiteral("Arrow"));
    EXPECT_EQ(read.Version(), 1);
    EXPECT_EQ(read.BInsertX(), 25400);
    EXPECT_FLOAT_EQ(read.InsertX(), 1.0f);
    ASSERT_EQ(read.NumLinks(), 2);
    EXPECT_EQ(read.GetLink(1).bX, 1000);
    EXPECT_EQ(read.GetLink(2).bX, 12700);
    EXPECT_EQ(read.GetLink(2).bY, 6350);
    // Only two links exist; an index past the end yields a zero link instead of an exception.
    EXPECT_EQ(read.GetLink(3).bX, 0);
}

TEST(KZVBaseLibSymbol, NegativeLinkCountRaisesReadError) {
    TTestSymbol symbol;
    QByteArray data = BinaryOf(symbol);
    // A symbol without links ends with its two-byte link count, so replacing the last two bytes
    // changes the count and nothing else. A field written after the links would break this.
    data.chop(2);
    data.append(QByteArray::fromHex("ffff"));  // link count -1
    TTestSymbol read;
    TBinaryReader reader(data);
    EXPECT_THROW(read.ReadData(reader), EReadError);
}

TEST(KZVBaseLibSymbol, TruncatedRecordRaisesReadError) {
    TTestSymbol symbol(QStringLiteral("g"));
    symbol.AddLink(int32_t{1}, int32_t{2});
    const QByteArray data = BinaryOf(symbol);
    // Cuts the record at each possible length, from empty up to one byte short, so that a missing
    // byte in a string, a number or a link raises the error. The full length is left out because
    // it reads correctly.
    for (qsizetype length = 0; length < data.size(); ++length) {
        TTestSymbol read;
        TBinaryReader reader(data.left(length));
        EXPECT_THROW(read.ReadData(reader), EReadError) << length;
    }
}

TEST(KZVBaseLibSymbol, LinksInTheSymbolUnit) {
    TTestSymbol symbol;
    symbol.SetUnits(TKZVUnits::unCM);
    // Half a centimetre is 5000 µm, and 0.25 cm is 2500 µm.
    symbol.AddLink(0.5f, 0.25f);
    EXPECT_EQ(symbol.GetLink(1).bX, 5000);
    EXPECT_EQ(symbol.GetLink(1).bY, 2500);
    symbol.SetLink(1, {7, 8});
    // Index 5 lies beyond the single link; the call must neither throw nor disturb link 1.
    symbol.SetLink(5, {9, 9});
    EXPECT_EQ(symbol.GetLink(1).bY, 8);
    // Growing the count appends links at 0, 0.
    symbol.SetNumLinks(3);
    EXPECT_EQ(symbol.GetLink(3).bX, 0);
}

TEST(KZVBaseLibSymbol, ElementsAreOneBased) {
    TTestSymbol symbol;
    TTestElement& line = symbol.NewItem<TTestElement>(TKZVSymEle::syLine);
    EXPECT_EQ(symbol.ItemsCount(), 1);
    EXPECT_EQ(symbol.GetItem(1), &line);
    EXPECT_EQ(&line.Owner(), &symbol);
    EXPECT_EQ(line.SymType(), TKZVSymEle::syLine);
    // Zero and one past the end give a null pointer, while a negative index throws; callers have
    // to handle both outcomes.
    EXPECT_EQ(symbol.GetItem(0), nullptr);
    EXPECT_EQ(symbol.GetItem(2), nullptr);
    EXPECT_THROW(symbol.GetItem(-1), EArgumentOutOfRangeException);
    symbol.Clear();
    EXPECT_EQ(symbol.ItemsCount(), 0);
}

TEST(KZVBaseLibSymbol, InsertPointAndScaleConversions) {
    TTestSymbol symbol;
    // The first argument of Draw and Print selects the coordinate: 2 takes Y, and the other values
    // tried, 1 and 7, take X. With 25.4 mm to the inch, Y = 50.8 mm is 2 inches, giving 192 at 96
    // dpi and 600 at 300 dpi.
    symbol.SetInsertX(25.4f);
    symbol.SetInsertY(50.8f);
    EXPECT_FLOAT_EQ(symbol.Draw(2, 96), 192.0f);
    EXPECT_FLOAT_EQ(symbol.Draw(1, 96), 96.0f);
    EXPECT_FLOAT_EQ(symbol.Draw(7, 96), 96.0f);
    EXPECT_EQ(symbol.Print(2, 300), 600);

    TKZVBaseDraw dw;
    dw.SetDrawScale(10);
    dw.SetDpix(254);
    // 5000 µm is 5 mm, divided by the draw scale of 10. Once SetNotDrawScale(true) is called the
    // division drops out and 5 mm remains; 25400 µm is then one full inch, or 254 dots.
    EXPECT_FLOAT_EQ(symbol.DrawMM(5000, dw), 0.5f);
    symbol.SetNotDrawScale(true);
    EXPECT_FLOAT_EQ(symbol.DrawMM(5000, dw), 5.0f);
    EXPECT_FLOAT_EQ(symbol.DrawX(25400, dw), 254.0f);
    // In inches the draw scale applies again although the flag was set: 5 mm gives 0.5, and one
    // inch at 254 dpi gives 25.4, which PrintX returns as the whole number 25.
    symbol.SetUnits(TKZVUnits::unINCH);
    EXPECT_FLOAT_EQ(symbol.DrawMM(5000, dw), 0.5f);
    EXPECT_EQ(symbol.PrintX(25400, dw), 25);
}

TEST(KZVBaseLibrary, HeaderStartsWithVersionAndCategory) {
    TTestLibrary library;
    library.SetCategory(QStringLiteral("Flow"));
    TBinaryWriter writer;
    library.WriteHeader(writer);
    TBinaryReader reader(writer.Data());
    EXPECT_EQ(reader.ReadInt32(), 3000);
    TTestLibrary read;
    // The version was already taken from the reader above, so reading resumes at the category and
    // must end exactly at the last byte.
    read.ReadHeader(3000, reader);
    EXPECT_EQ(read.Category(), QStringLiteral("Flow"));
    EXPECT_TRUE(reader.AtEnd());

    library.Add(std::make_unique<TTestSymbol>(QStringLiteral("g1")));
    EXPECT_EQ(library.NumSymbols(), 1);
    EXPECT_EQ(library.Symbol(1)->Guid(), QStringLiteral("g1"));
    EXPECT_EQ(library.Symbol(2), nullptr);
    EXPECT_EQ(library.Symbol(0), nullptr);
}

// Names lose every character up to the blank at both ends, and only those.
TEST(KZVBaseLibSymbol, NameIsTrimmedOfControlCharactersAndBlanks) {
    struct Case {
        QString Given, Stored;
    };
    // The limit is the character code, not the Unicode notion of white space: U+0001 and U+001F
    // go, U+00A0 and U+2003 stay. QString::trimmed() would do the reverse for these, so it cannot
    // stand in for this rule.
    const Case cases[] = {
        {QStringLiteral("\x01 Arrow\x1F"), QStringLiteral("Arrow")},
        {QStringLiteral("\tArrow\r\n"), QStringLiteral("Arrow")},
        {QStringLiteral("\u00A0Arrow\u2003"), QStringLiteral("\u00A0Arrow\u2003")},  // not blanks here
    };
    for (const Case& c : cases) {
        TTestSymbol symbol;
        symbol.SetName(c.Given);
        EXPECT_EQ(symbol.Name(), c.Stored) << c.Given.toStdString();
    }
}
