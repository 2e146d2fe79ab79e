/*
 * Checks how barcode, PDF417, Data Matrix, QR and multi-part text elements react to their setters,
 * with no stored files involved. A test builds a fresh TTestLab, usually moves elements into it
 * with Add, and then works through the returned references. The lab also holds the measuring unit
 * and the undo list, so changing the unit there alters what an element's getters answer. Lengths
 * are compared either in the current unit or through the Hundredths getters, which count
 * hundredths of a millimetre whatever the unit.
 */
#include "legacy/zvbarcode.h"
#include "legacy/zvdatamatrix.h"
#include "legacy/zvelement_registry.h"
#include "legacy/zvpdf417.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

TEST(ZVCodeElements, NewBarcodeDefaults) {
    TTestLab lab;
    auto& code = lab.Add(std::make_unique<TZVBarCode>(lab));
    EXPECT_EQ(code.ID(), "Barcode1");
    EXPECT_EQ(code.BarCode(), "88888");
    EXPECT_EQ(code.CodeType(), TZVBar::CODE39);
    EXPECT_FLOAT_EQ(code.BarWidth(), 0.3f);
    EXPECT_FLOAT_EQ(code.Factor(), 3.0f);
    EXPECT_FLOAT_EQ(code.BHeight(), 10.0f);
    EXPECT_FLOAT_EQ(code.LeftMargin(), 3.0f);
    EXPECT_FLOAT_EQ(code.FontHeight(), 3.0f);
    EXPECT_TRUE(code.ShowNumber());
    EXPECT_FALSE(code.Checksum());
    // Switching to inches converts the bar height, 1000 hundredths of a millimetre over 2540 per
    // inch, but not the bar width, which stays a millimetre figure of 0.3.
    lab.SetUnits(TZVUnits::unINCH);
    EXPECT_NEAR(code.BHeight(), 1000.0 / 2540.0, 1e-6);
    EXPECT_FLOAT_EQ(code.BarWidth(), 0.3f);
}

TEST(ZVCodeElements, CodeTypeResetsTheFactor) {
    struct Case {
        TZVBar From, To;
        float Factor;
    };
    // Factor is the value expected after the second type change. POSTNET and CODE128B bring their
    // own factor, while INTER_25 and MATRIX_25 leave the one set by the previous type: CODE128B
    // gives 2.0, and INTER_25 still answers 2.0.
    const Case cases[] = {
        {TZVBar::CODE39, TZVBar::POSTNET, 1.0f},
        {TZVBar::CODE39, TZVBar::CODE128B, 2.0f},
        {TZVBar::CODE128B, TZVBar::INTER_25, 2.0f},  // kept
        {TZVBar::CODE39, TZVBar::MATRIX_25, 3.0f},   // kept
    };
    for (const Case& c : cases) {
        TTestLab lab;
        auto& code = lab.Add(std::make_unique<TZVBarCode>(lab));
        auto& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
        // The starting type is set explicitly because the two elements begin differently: a new
        // barcode is CODE39, a new poly text EAN128C.
        code.SetCodeType(c.From);
        code.SetCodeType(c.To);
        poly.SetCodeType(c.From);
        poly.SetCodeType(c.To);
        EXPECT_FLOAT_EQ(code.Factor(), c.Factor) << int(c.To);
        EXPECT_FLOAT_EQ(poly.Factor(), c.Factor) << int(c.To);
    }
}

TEST(ZVCodeElements, ModuleWidthRowHeightAndRatio) {
    TTestLab lab;
    auto& matrix = lab.Add(std::make_unique<TZVDataMatrix>(lab));
    matrix.SetBarWidth(0.1f);
    // Small sizes are raised rather than refused: 0.1 mm becomes 20 hundredths in width, and a
    // height of 0.2 mm becomes 26.
    EXPECT_EQ(matrix.BarWidthHundredths(), 20);
    matrix.SetBHeight(0.2f);
    EXPECT_EQ(matrix.BHeightHundredths(), 26);
    // A positive ratio ties the two sizes together in both directions. Width 0.35 times 2 gives
    // height 0.7, and height 1.0 divided by 2 gives width 50 hundredths.
    matrix.SetRatio(2.0f);
    matrix.SetBarWidth(0.35f);
    EXPECT_FLOAT_EQ(matrix.BHeight(), 0.7f);
    matrix.SetBHeight(1.0f);
    EXPECT_EQ(matrix.BarWidthHundredths(), 50);
    // A negative ratio is stored as zero, which unties the sizes, so both keep their last values
    // of 50 and 100.
    matrix.SetRatio(-1.0f);
    EXPECT_EQ(matrix.RatioHundredths(), 0);
    EXPECT_EQ(matrix.BarWidthHundredths(), 50);
    EXPECT_EQ(matrix.BHeightHundredths(), 100);

    auto& pdf = lab.Add(std::make_unique<TZVPdf417>(lab));
    EXPECT_EQ(pdf.BHeightHundredths(), 60);
    // Setting the ratio recomputes the height from the width at once: 30 hundredths times 1.5 is
    // 45.
    pdf.SetRatio(1.5f);
    EXPECT_EQ(pdf.BHeightHundredths(), 45);

    auto& qr = lab.Add(std::make_unique<TZVQRCode>(lab));
    // QR modules stay square, so the height follows the width and a ratio of 3 has no effect on
    // it.
    qr.SetRatio(3.0f);
    qr.SetBarWidth(0.5f);
    EXPECT_FLOAT_EQ(qr.BHeight(), 0.5f);
    auto& parts = lab.Add(std::make_unique<TZVQRCodePoly>(lab));
    parts.SetBarWidth(0.4f);
    EXPECT_EQ(parts.BHeightHundredths(), 40);

    // As with the barcode, the module width ignores the unit, while the left margin is converted
    // from 300 hundredths of a millimetre.
    lab.SetUnits(TZVUnits::unINCH);
    EXPECT_FLOAT_EQ(qr.BarWidth(), 0.5f);
    EXPECT_NEAR(qr.LeftMargin(), 300.0 / 2540.0, 1e-6);
}

TEST(ZVCodeElements, Pdf417RowsAndColumnsClampAndKeepTheSymbolReadable) {
    TTestLab lab;
    auto& pdf = lab.Add(std::make_unique<TZVPdf417>(lab));
    // Values outside the limits are moved to the nearest one, 90 rows and 0 to 30 columns, instead
    // of being rejected.
    pdf.SetRowCount(100);
    EXPECT_EQ(pdf.RowCount(), 90);
    pdf.SetColCount(-5);
    EXPECT_EQ(pdf.ColCount(), 0);
    pdf.SetColCount(31);
    EXPECT_EQ(pdf.ColCount(), 30);
    pdf.SetColCount(2);
    pdf.SetRowCount(10);
    const TPdf417Fields& f = pdf.Fields();
    EXPECT_EQ(f.FXCount, 2);
    EXPECT_EQ(f.FYCount, 10);
    // The first codeword of a PDF417 symbol is its length descriptor. It counts the data words,
    // itself and the padding but not the error correction words, so here it must equal 2 * 10
    // minus those.
    EXPECT_EQ(f.FCodeWords[0], f.FXCount * f.FYCount - f.FNumErrorCWords);
    pdf.AdjustSize();
    EXPECT_EQ(f.FXCount * f.FYCount, 20);
    // The copy is taken before truncation, which may change only how the symbol is drawn and never
    // the encoded words.
    const TCodeWords words = f.FCodeWords;
    pdf.SetTruncated(true);
    EXPECT_EQ(pdf.Fields().FCodeWords, words);
    // A PDF417 column is 17 modules wide, so two columns take 34. A full row adds 69 modules for
    // start, both row indicators and stop (17 + 17 + 17 + 18). A truncated row drops the right
    // indicator and shortens the stop to one module, leaving 17 + 17 + 1 = 35. Each module is 30
    // hundredths wide.
    EXPECT_EQ(pdf.SymbolWidth(), 600 + 30 * (34 + 35));
    pdf.SetTruncated(false);
    EXPECT_EQ(pdf.SymbolWidth(), 600 + 30 * (34 + 69));
}

TEST(ZVCodeElements, CodeTheEncoderRefusesIsKeptWithoutASymbol) {
    TTestLab lab;
    auto& matrix = lab.Add(std::make_unique<TZVDataMatrix>(lab));
    // A 16x16 symbol holds only 12 data words, so 14 need the next square size, 18x18.
    EXPECT_EQ(matrix.Rows(), 18);  // "DataMatrixCode": 14 data words
    // Digits pack two to a data word, so 4000 of them need 2000 words, while the largest Data
    // Matrix holds 1558.
    const QByteArray tooLong(4000, '7');
    matrix.SetCode(tooLong);
    EXPECT_EQ(matrix.Code(), tooLong);
    EXPECT_EQ(matrix.Rows(), 0);
    EXPECT_TRUE(matrix.Modules().empty());

    auto& qr = lab.Add(std::make_unique<TZVQRCode>(lab));
    EXPECT_EQ(qr.Rows(), 21);
    // Lower-case text needs byte mode, where the largest QR symbol holds 2953 bytes, so 8000
    // characters cannot fit. The row count then drops to 0 instead of keeping the earlier symbol.
    qr.SetCode(QString(8000, QLatin1Char('x')));
    EXPECT_EQ(qr.Rows(), 0);
    EXPECT_TRUE(qr.Symbol().Modules().empty());

    auto& pdf = lab.Add(std::make_unique<TZVPdf417>(lab));
    pdf.SetCode(QByteArray(3000, 'a'));
    EXPECT_FALSE(pdf.Drawable());
    pdf.SetCode({});
    // An empty code is treated like one that is too long: the element stays usable but has nothing
    // to draw.
    EXPECT_FALSE(pdf.Drawable());
}

TEST(ZVCodeElements, QRCodeFromPartsAssemblesInListOrder) {
    TTestLab lab;
    auto& qr = lab.Add(std::make_unique<TZVQRCodePoly>(lab));
    EXPECT_EQ(qr.Code(), QStringLiteral("QRCode"));
    EXPECT_EQ(qr.Rows(), 21);
    // Parts are numbered from 1. Removing the only one also empties the assembled code.
    qr.RemoveDataElement(1);
    EXPECT_EQ(qr.Code(), QString());
    qr.AddPart(QStringLiteral("t1"), "(01)", {}, true);
    qr.AddPart(QStringLiteral("t2"), "(17)", {}, true);
    qr.AddPart(QStringLiteral("t3"), {}, {}, true);
    // Joins the parts in list order, each identifier in front of its text. The third part has no
    // identifier and so adds just "t3".
    qr.AsignText(TZVDrawType::tdLab, TZVFillType::ftField);
    EXPECT_EQ(qr.Code(), QStringLiteral("(01)t1(17)t2t3"));
    // The exchange moves identifier and text together and rebuilds the code without another
    // AsignText call.
    qr.ExchangeDataElement(1, 2);
    EXPECT_EQ(qr.Code(), QStringLiteral("(17)t2(01)t1t3"));
    // Numbers outside 1 to 3 answer null, so callers must test the pointer.
    EXPECT_EQ(qr.GetElement(0), nullptr);
    EXPECT_EQ(qr.GetElement(4), nullptr);
    TTestLab reader;
    auto& empty = reader.Add(std::make_unique<TZVQRCodePoly>(reader, TZVMadeBy::Reader, false));
    EXPECT_EQ(empty.ElementCount(), 0);
    EXPECT_EQ(empty.Code(), QString());
}

TEST(ZVCodeElements, PolyTextStartsWithOnePart) {
    TTestLab lab;
    auto& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
    ASSERT_EQ(poly.ElementCount(), 1);
    EXPECT_EQ(poly.GetElement(1)->Text(), QStringLiteral("text1"));
    EXPECT_EQ(poly.TextAlign(), TTextAlign::taLeTo);
    EXPECT_EQ(poly.CodeType(), TZVBar::EAN128C);
    // The part that comes with a new element is not an edit, so it leaves no undo step behind.
    EXPECT_EQ(lab.UndoCount(), 0);
    // Colour and transparency set on the whole element are passed on to its parts.
    poly.SetBackColor(0x00FF00);
    poly.SetTransparent(false);
    EXPECT_EQ(poly.GetElement(1)->Color, 0x00FF00u);
    EXPECT_FALSE(poly.GetElement(1)->Transparent());
    lab.SetUnits(TZVUnits::unINCH);
    // Setters take the current unit as well: one inch is stored as 2540 hundredths of a
    // millimetre.
    poly.SetBHeight(1.0f);
    EXPECT_EQ(poly.BHeightHundredths(), 2540);
    EXPECT_FLOAT_EQ(poly.BarWidth(), 0.3f);
}

TEST(ZVCodeElements, UndoOfAPartRestoresTheParts) {
    TTestLab lab;
    auto& poly = lab.Add(std::make_unique<TZVPolyText>(lab));
    auto& qr = lab.Add(std::make_unique<TZVQRCodePoly>(lab));
    // Clearing here leaves exactly the two edits below on the undo list, which the two undo calls
    // then take back.
    lab.ClearUndoRedo();
    poly.GetElement(1)->SetText(QStringLiteral("changed"));
    qr.GetElement(1)->SetIA("(01)");
    lab.UndoRedo(TZVURAction::urUndo);
    lab.UndoRedo(TZVURAction::urUndo);
    // The elements are fetched again by position instead of being read through poly and qr, so the
    // checks hold even if undo has put new objects in their place.
    const auto* polyAfter = dynamic_cast<TZVPolyText*>(lab.GetElement(1));
    const auto* qrAfter = dynamic_cast<TZVQRCodePoly*>(lab.GetElement(2));
    ASSERT_TRUE(polyAfter && qrAfter);
    ASSERT_EQ(polyAfter->ElementCount(), 1);
    EXPECT_EQ(polyAfter->GetElement(1)->Text(), QStringLiteral("text1"));
    ASSERT_EQ(qrAfter->ElementCount(), 1);
    EXPECT_EQ(qrAfter->GetElement(1)->IA(), "");
}

TEST(ZVCodeElements, PublishedPropertiesReadThroughTheClassTable) {
    struct Case {
        TZVEle Code;
        const char* Name;
        QVariant Value;
    };
    // Enumerated properties are expected as plain integers, so these rows also fix the numeric
    // values of the enumerators: a new barcode's CODE39 must read as 4.
    const Case cases[] = {
        {TZVEle::deBar, "Factor", 3.0f},
        {TZVEle::deBar, "BarCode", QStringLiteral("88888")},
        {TZVEle::deBar, "CodeType", 4},
        {TZVEle::dePolyText, "CodeType", 11},
        {TZVEle::dePolyText, "TextAlign", 3},
        {TZVEle::dePolyText, "EditPoly", QString()},
        {TZVEle::dePdf417, "CorrectionLevel", 9},
        {TZVEle::dePdf417, "BHeight", 0.6f},
        {TZVEle::deDataMatrix, "Code", QStringLiteral("DataMatrixCode")},
        {TZVEle::deQRCode, "Encoding", 0},
        {TZVEle::deQRCodePoly, "Code", QString()},  // the reader makes it without parts
    };
    for (const Case& c : cases) {
        TTestLab lab;
        const TZVElementClass* elementClass = ZVElementClasses().Find(uint8_t(c.Code));
        ASSERT_NE(elementClass, nullptr);
        // The element is made by its class entry, as a reader would make it, and belongs to this
        // pointer; it is not added to the lab.
        std::unique_ptr<TZVElement> element = elementClass->Create(lab);
        const TZVPropInfo* info = ZVFindProperty(*elementClass, QLatin1String(c.Name));
        ASSERT_NE(info, nullptr) << c.Name;
        EXPECT_EQ(info->Get(*element), c.Value) << int(c.Code) << " " << c.Name;
    }
    const TZVElementClass* qrParts = ZVElementClasses().Find(uint8_t(TZVEle::deQRCodePoly));
    // A property that a class does not publish is reported as null. QR codes built from parts
    // offer no BHeight, in keeping with their square modules.
    EXPECT_EQ(ZVFindProperty(*qrParts, QStringLiteral("BHeight")), nullptr);
}
