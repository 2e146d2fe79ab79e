/*
 * Checks the stored form of the code elements: bytes built by the fixture writers are loaded into
 * a lab, and labs are saved and compared byte by byte. CodeFile puts a header and an element count
 * in front of the records a lambda writes, LoadStoredFile reads the result, and SavedFile gives
 * back what the lab would store. AllCodes supplies one file with six elements that serves the
 * round trip, the encoding and the damage tests. Record layouts are pinned by comparing the end of
 * a saved file, which works because the lab then holds a single element.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "platform/binary_stream.h"
#include "tests/legacy/lab_loading.h"
#include "tests/legacy/legacy_fixture_codes.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Returns the whole file, header included, so tests of a single record compare only its end.
QByteArray SavedFile(TZVCustomLab& aLab) {
    TBinaryWriter writer;
    aLab.SaveToStream(writer);
    return writer.Data();
}

void LoadStoredFile(TZVCustomLab& aLab, const QByteArray& aBytes) {
    QBuffer buffer;
    buffer.setData(aBytes);
    buffer.open(QIODevice::ReadOnly);
    aLab.LoadLabStream(buffer, false, true);
}

// Returns the message of a failed load, or an empty string when loading succeeds. A failed load
// must also leave the lab without elements. Exceptions other than EZvError are not caught here and
// therefore fail the calling test.
QString ErrorOf(TZVCustomLab& aLab, const QByteArray& aBytes) {
    try {
        LoadStoredFile(aLab, aBytes);
    } catch (const EZvError& e) {
        EXPECT_EQ(aLab.ElementCount(), 0);
        return e.Message();
    }
    return {};
}

// A file of one version whose elements aWrite writes.
template <typename Write>
QByteArray CodeFile(int32_t aVersion, int32_t aCount, Write&& aWrite) {
    fixture::Header header;
    // Only versions 18 and 19 get the bitmap flag in their header; 17 and 2810 do not.
    header.Bitmap = aVersion >= 18 && aVersion < 20;
    fixture::Writer w = fixture::Document(aVersion, header);
    // The count is written as given and is not checked against aWrite, so it must match the number
    // of records the lambda produces.
    w.I32(aCount);
    aWrite(w);
    return w.Bytes();
}

fixture::Common Named(const char* aID) {
    fixture::Common c = fixture::Points(1000, 500, -1, -1);
    c.ID = aID;
    return c;
}

// The two parts differ in text, identifier, font height and weight, so a reader that swaps parts
// or loses its place between them gives visibly wrong values.
fixture::Poly TwoPartPoly() {
    fixture::Poly p;
    p.IsBarcode = true;
    fixture::PolyPart first;
    first.Text = QStringLiteral("X1");
    first.IA = "10";
    first.FontHeight = 300;
    fixture::PolyPart second;
    second.Text = QStringLiteral("Y2");
    second.IA = "21";
    second.Bold = true;
    p.Parts = {first, second};
    return p;
}

// Identifiers and texts join to "(01)t1(17)t2", the code AllCodes stores beside these parts. The
// two must agree. Only the second part names a database field.
std::vector<fixture::QrPart> TwoQrParts() {
    fixture::QrPart first;
    first.IA = "(01)";
    first.Text = QStringLiteral("t1");
    fixture::QrPart second;
    second.IA = "(17)";
    second.Text = QStringLiteral("t2");
    second.Database = true;
    second.FieldName = "Expiry";
    return {first, second};
}

// Every code element in a 2810 file.
QByteArray AllCodes() {
    // The 6 must be kept in step with the records below, and tests fetch the elements by their
    // position in this order.
    return CodeFile(2810, 6, [](fixture::Writer& w) {
        fixture::Bar bar;
        // Type 0 is EAN13, and the last digit is a valid check digit: 20 from the odd places plus
        // 3 * 23 from the even ones is 89, which needs 1 to reach 90.
        bar.Code = "4006381333931";
        bar.CodeType = 0;
        // 2.5 is within the limits for EAN13. A factor such as 150 would be saved as 200 and break
        // the byte comparison of the round trip.
        bar.Factor = 250;
        fixture::Data data;
        data.FontHeight = bar.FontHeight;  // the record's second font height replaces the first
        fixture::BarCode(w, Named("Barcode1"), data, bar);
        fixture::PolyText(w, Named("PolyText1"), TwoPartPoly());
        fixture::Pdf417(w, Named("PDF4171"), {}, "PDF417 text", 2, {30, 90, 300, 0, 300}, 2, 0, false);
        fixture::DataMatrix(w, Named("DataMatrix1"), {}, "ABC", 6, 0, {40, 40, 200, 100, 100});
        // The umlaut and the sharp s make the round trip cover text outside ASCII.
        fixture::QRCode(w, Named("QRCode1"), {}, QStringLiteral("Grüße"), 0, {25, 25, 300, 0, 0});
        fixture::QRCodePoly(w, Named("QRCodePoly1"), QStringLiteral("(01)t1(17)t2"), 0, {30, 30, 300, 0, 0},
                            TwoQrParts());
    });
}

}  // namespace

TEST(ZVCodeRecords, VersionsOfABarcodeRecord) {
    struct Case {
        int32_t Version;
        uint8_t CodeType;
        TZVBar Read;
        int32_t Factor;      // stored, after the conversion
        int32_t BarHeight;   // hundredths
        float FactorAnswer;  // the clamped getter
    };
    // The same type number means different things by version, for example 17 is MATRIX_25 in 2810
    // while 20 is POSTNET in 19. Only the last two rows have a factor that the getter raises: 150
    // to 2.0 for EAN13 and 200 to 2.25 for MATRIX_25.
    const Case cases[] = {
        {17, 4, TZVBar::EAN128A, 200, 10000, 2.0f},  // no bar height: 1000 tenths
        {19, 5, TZVBar::EAN128B, 200, 1000, 2.0f},       {19, 3, TZVBar::CODE39, 300, 1000, 3.0f},
        {19, 20, TZVBar::POSTNET, 100, 1000, 1.0f},      {2810, 0, TZVBar::EAN13, 150, 1000, 2.0f},
        {2810, 17, TZVBar::MATRIX_25, 200, 1000, 2.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << int(c.CodeType));
        fixture::Bar bar;
        bar.CodeType = c.CodeType;
        bar.Factor = c.Factor;
        TTestLab lab;
        LoadStoredFile(lab,
                       CodeFile(c.Version, 1, [&](fixture::Writer& w) { fixture::BarCode(w, Named("B"), {}, bar); }));
        // Casting to a reference throws if the loaded element has another class, so a wrong type
        // cannot go unnoticed.
        auto& code = dynamic_cast<TZVBarCode&>(*lab.GetElement(1));
        EXPECT_EQ(code.CodeType(), c.Read);
        EXPECT_EQ(code.BarWidthHundredths(), 30);
        EXPECT_EQ(code.BHeightHundredths(), c.BarHeight);
        EXPECT_EQ(code.FontHeightHundredths(), 300);
        EXPECT_EQ(code.LeftMarginHundredths(), 300);
        EXPECT_FLOAT_EQ(code.Factor(), c.FactorAnswer);
        const QByteArray saved = SavedFile(lab);  // the factor comes before the check type
        // The file ends with four bytes of factor and one byte of check type, hence the offset of
        // 5. What is saved is the clamped factor, not the one that was read: MATRIX_25 comes in
        // with 200 and goes out with 225. Adding 0.5 rounds to the nearest hundredth before the
        // cast cuts off the fraction.
        EXPECT_EQ(qFromLittleEndian<int32_t>(saved.constData() + saved.size() - 5),
                  int32_t(c.FactorAnswer * 100 + 0.5f));
    }
}

TEST(ZVCodeRecords, BarcodeFieldsAfterTheDataRecord) {
    TTestLab lab;
    auto& code = lab.Add(std::make_unique<TZVBarCode>(lab));
    code.SetBarCode("123");
    // The type has to be set without touching the factor afterwards, because the expected 200
    // comes from the type change.
    code.SetCodeType(TZVBar::EAN8);  // factor 200
    code.SetDistance(0.05f);
    code.SetChecksum(true);
    // Integers are little-endian, so E8030000 is 0x03E8, or 1000. Lengths are hundredths of a
    // millimetre, which turns the distance of 0.05 into 5.
    const QByteArray own = QByteArray::fromHex(
        "03000000"  // code: 3 bytes
        "313233"    // "123"
        "01"        // EAN8
        "1E000000"  // bar width 30
        "E8030000"  // bar height 1000
        "05000000"  // distance 5
        "2C010000"  // font height 300
        "01"        // human-readable line
        "2C010000"  // left margin 300
        "00000000"  // top margin 0
        "01"        // check digit
        "C8000000"  // factor 200
        "01");      // csmMod10
    const QByteArray saved = SavedFile(lab);
    // Header, common record and data record come first and are left out of the comparison; the
    // barcode's own fields are the last bytes of the file.
    EXPECT_EQ(saved.right(own.size()).toHex(), own.toHex());
}

TEST(ZVCodeRecords, PolyTextOfVersion19ConvertsLengthsAndType) {
    fixture::Poly poly = TwoPartPoly();
    poly.CodeType = 4;
    poly.TextAlign = 6;
    poly.BarWidth = 30;
    TTestLab lab;
    LoadStoredFile(lab, CodeFile(19, 1, [&](fixture::Writer& w) { fixture::PolyText(w, Named("P"), poly); }));
    auto& text = dynamic_cast<TZVPolyText&>(*lab.GetElement(1));
    // Type 4 reads as EAN128A, just as it does in a barcode record of this version, and not as
    // CODE39, which is 4 in the current numbering.
    EXPECT_EQ(text.CodeType(), TZVBar::EAN128A);
    EXPECT_FLOAT_EQ(text.Factor(), 2.0f);
    // The stored alignment 6 is not accepted in version 19 and falls back to left top.
    EXPECT_EQ(text.TextAlign(), TTextAlign::taLeTo);
    EXPECT_EQ(text.BarWidthHundredths(), 30);
    EXPECT_EQ(text.BHeightHundredths(), 1000);
    ASSERT_EQ(text.ElementCount(), 2);
    EXPECT_EQ(text.GetElement(1)->FontHeightHundredths(), 300);
    EXPECT_EQ(text.GetElement(1)->Text(), QStringLiteral("X1"));
    EXPECT_EQ(text.GetElement(2)->IA(), "21");
    EXPECT_TRUE(text.GetElement(2)->Bold());
    // Part numbers run from 1 to the count, and both neighbours of that range answer null.
    EXPECT_EQ(text.GetElement(0), nullptr);
    EXPECT_EQ(text.GetElement(3), nullptr);
}

TEST(ZVCodeRecords, PolyTextAlignOutsideItsRangeIsLeftTop) {
    // In version 2810 the highest accepted value is 8, right centre, and 9 falls back to left top.
    // In version 19 a 6 already falls back, so the limit depends on the version.
    for (const auto& [version, align] : {std::pair{2810, 9}, std::pair{19, 6}, std::pair{2810, 8}}) {
        fixture::Poly poly;
        poly.TextAlign = uint8_t(align);
        TTestLab lab;
        LoadStoredFile(lab, CodeFile(version, 1, [&](fixture::Writer& w) { fixture::PolyText(w, Named("P"), poly); }));
        const TTextAlign expected = align == 8 ? TTextAlign::taRiCe : TTextAlign::taLeTo;
        EXPECT_EQ(lab.GetElement(1)->TextAlign(), expected) << version << " " << align;
        // A stored element without parts stays empty; the default "text1" part of a newly made
        // element must not appear.
        EXPECT_EQ(dynamic_cast<TZVPolyText&>(*lab.GetElement(1)).ElementCount(), 0);
    }
}

TEST(ZVCodeRecords, PolyTextPartRecord) {
    TTestLab lab;
    auto& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
    poly.GetElement(1)->SetIA("10");
    // Unicode text carries two lengths, characters in four bytes and then bytes in one, while the
    // font name and the identifier have a single four-byte length. The colour FFFFFF00 is the
    // little-endian form of 0x00FFFFFF, and 90010000 is 0x0190, or 400.
    const QByteArray expected = QByteArray::fromHex(
        "01000000"  // one part
        "FFFFFF00"  // background colour
        "000000"    // bold, italic, underline
        "01"        // AddPar
        "01"        // transparent
        "00"        // database
        "90010000"  // font height 400
        "00000000"  // font colour
        "05000000"
        "0A"  // "text1": 5 characters, 10 bytes
        "7400650078007400"
        "3100"  //
        "05000000"
        "417269616C"  // font "Arial"
        "00000000"    // field name
        "00000000"    // format
        "02000000"
        "3130");  // identifier "10"
    const QByteArray saved = SavedFile(lab);
    EXPECT_EQ(saved.right(expected.size()).toHex(), expected.toHex());
}

TEST(ZVCodeRecords, EveryCodeElementRoundTrips) {
    TTestLab lab;
    LoadStoredFile(lab, AllCodes());
    ASSERT_EQ(lab.ElementCount(), 6);
    // Saving must reproduce the file exactly, so loading may not lose or adjust anything, and the
    // fixture may only use values that lie within the limits. Both sides are compared as hex text
    // so that a difference can be read in the test output.
    EXPECT_EQ(QString::fromLatin1(SavedFile(lab).toHex()), QString::fromLatin1(AllCodes().toHex()));
}

TEST(ZVCodeRecords, TwoDimensionalCodesEncodeWhenRead) {
    TTestLab lab;
    LoadStoredFile(lab, AllCodes());
    const auto& pdf = dynamic_cast<TZVPdf417&>(*lab.GetElement(3));
    EXPECT_EQ(pdf.Fields().FDCode, "PDF417 text");
    EXPECT_EQ(pdf.Fields().FXCount, 2);
    EXPECT_EQ(pdf.Fields().FErrorLevel, 2);
    EXPECT_TRUE(pdf.Drawable());
    const auto& matrix = dynamic_cast<TZVDataMatrix&>(*lab.GetElement(4));
    // The stored size 6 is kept as 20x20, yet the symbol is built as 10x10, whose three data words
    // are just enough for "ABC". DMSize therefore must not be taken for the size of the symbol.
    EXPECT_EQ(matrix.DMSize(), TECC200Size::ecc200_20x20);
    EXPECT_EQ(matrix.Rows(), 10);
    EXPECT_EQ(matrix.Cols(), 10);
    // Data Matrix modules are one flat list of 10 * 10 entries, whereas the QR modules below are
    // counted by row, 21 in all.
    EXPECT_EQ(matrix.Modules().size(), 100u);
    const auto& qr = dynamic_cast<TZVQRCode&>(*lab.GetElement(5));
    EXPECT_EQ(qr.Rows(), 21);
    EXPECT_EQ(qr.Symbol().Modules().size(), 21u);
    const auto& poly = dynamic_cast<TZVQRCodePoly&>(*lab.GetElement(6));
    EXPECT_EQ(poly.Code(), QStringLiteral("(01)t1(17)t2"));  // the design surface's fixed texts
    EXPECT_EQ(poly.ElementCount(), 2);
    // The field name is kept with the part although the code itself shows the fixed texts.
    EXPECT_EQ(poly.GetElement(2)->StoredFieldName(), QStringLiteral("Expiry"));
}

TEST(ZVCodeRecords, DataMatrixTooLongLoadsWithoutASymbol) {
    // Even at the letter packing of three characters to two data words, 4000 letters need about
    // 2667, more than the 1558 of the largest symbol.
    const QByteArray tooLong(4000, 'A');
    const QByteArray file = CodeFile(
        2810, 1, [&](fixture::Writer& w) { fixture::DataMatrix(w, Named("DataMatrix1"), {}, tooLong, 0, 0, {}); });
    TTestLab lab;
    LoadStoredFile(lab, file);
    const auto& matrix = dynamic_cast<TZVDataMatrix&>(*lab.GetElement(1));
    EXPECT_EQ(matrix.Code(), tooLong);
    EXPECT_EQ(matrix.Rows(), 0);
    EXPECT_TRUE(matrix.Modules().empty());
    // Failing to encode must not cost the user the content: the code is saved again unchanged,
    // byte for byte.
    EXPECT_EQ(SavedFile(lab), file);
}

TEST(ZVCodeRecords, Pdf417RowsAndColumnsAreClampedWhenRead) {
    // The last three arguments are -5 columns, 300 rows and the truncated flag. Reading applies
    // the same limits as the setters, giving 0 and 90.
    const QByteArray file = CodeFile(
        2810, 1, [](fixture::Writer& w) { fixture::Pdf417(w, Named("PDF4171"), {}, "abc", 9, {}, -5, 300, true); });
    TTestLab lab;
    LoadStoredFile(lab, file);
    const auto& pdf = dynamic_cast<TZVPdf417&>(*lab.GetElement(1));
    EXPECT_EQ(pdf.ColCount(), 0);
    EXPECT_EQ(pdf.RowCount(), 90);
    EXPECT_TRUE(pdf.Truncated());
    // Zero columns still gives a drawable symbol, so a column count of 0 leaves the choice to the
    // encoder, while the 90 rows are used as set.
    EXPECT_TRUE(pdf.Drawable());
    EXPECT_EQ(pdf.Fields().FYCount, 90);
}

TEST(ZVCodeRecords, DamagedCodeRecordsFailCleanly) {
    const QByteArray bytes = AllCodes();
    // This is the length of a document before any elements, and so the place where CodeFile writes
    // the element count. Damage starts there and leaves the header intact.
    const qsizetype elementsAt = fixture::Document(2810).Bytes().size();
    // Every cut short of the full length loses bytes that some record needs, so each must end in a
    // reading error. ASSERT stops at the first failing length and prints it.
    for (qsizetype size = elementsAt; size < bytes.size(); ++size) {
        TTestLab lab;
        ASSERT_TRUE(IsReadingError(lab, ErrorOf(lab, fixture::Truncated(bytes, size)))) << size;
    }
    for (qsizetype offset = elementsAt; offset < bytes.size(); ++offset) {
        TTestLab lab;
        const QString error = ErrorOf(lab, fixture::Flipped(bytes, offset));
        // A changed byte may still form a valid file, for example inside a text, so success is
        // accepted here. What may not happen is another kind of error or another exception.
        ASSERT_TRUE(error.isEmpty() || IsReadingError(lab, error)) << offset;
    }
}

TEST(ZVCodeRecords, HugePartCountsFail) {
    // With no parts, both records end in their part count, so the last four bytes of each file are
    // that count and can be overwritten.
    fixture::Poly poly;
    const QByteArray polyFile = CodeFile(2810, 1, [&](fixture::Writer& w) { fixture::PolyText(w, Named("P"), poly); });
    const QByteArray qrFile =
        CodeFile(2810, 1, [](fixture::Writer& w) { fixture::QRCodePoly(w, Named("Q"), {}, 0, {}, {}); });
    for (const QByteArray& file : {polyFile, qrFile})
        for (int32_t count : {0x7FFFFFFF, 1}) {
            TTestLab lab;
            EXPECT_TRUE(IsReadingError(lab, ErrorOf(lab, fixture::WithInt32(file, file.size() - 4, count)))) << count;
        }
}

TEST(ZVCodeRecords, QRCodeFromPartsFieldsAfterTheCommonRecord) {
    TTestLab lab;
    lab.Add(std::make_unique<TZVQRCodePoly>(lab));
    // The text is stored twice, first as the assembled code and then as the text of the single
    // default part. Unlike a poly text part, this one has no colours or font, and its identifier
    // comes last, here empty with length 0.
    const QByteArray own = QByteArray::fromHex(
        "06000000"
        "0C"
        "5100520043006F0064006500"  // code "QRCode": 6 characters, 12 bytes
        "00"                        // Automatic
        "1E000000"                  // module width 30
        "1E000000"                  // row height 30
        "2C010000"                  // left margin 300
        "00000000"                  // top margin 0
        "00000000"                  // ratio 0
        "01000000"                  // one part
        "01"                        // AddPar
        "00"                        // database
        "06000000"
        "0C"
        "5100520043006F0064006500"  // text "QRCode"
        "00000000"                  // field name
        "00000000"                  // format
        "00000000");                // identifier
    const QByteArray saved = SavedFile(lab);
    EXPECT_EQ(QString::fromLatin1(saved.right(own.size()).toHex()), QString::fromLatin1(own.toHex()));
}
