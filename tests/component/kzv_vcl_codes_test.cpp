/*
 * Codes are painted into a recorder, and the recording is then either rendered to an image and
 * decoded with ZXing or inspected entry by entry. The fixture makes an item in a shared label, a
 * test sets it up, and the recorder is cleared before a pass whose output must stand alone. Bound
 * codes take their text from the label's current record, so those tests step through the records
 * between prints. The tests that don't decode check rectangles, colours, stroke widths and whether
 * the label's unit changes the output.
 */
#include "component/kzv_vcl_barcode.h"
#include "component/kzv_vcl_code2d.h"
#include "component/kzv_vcl_datamatrix.h"
#include "component/kzv_vcl_pdf417.h"
#include "component/kzv_vcl_qrcode.h"
#include "core/kzv_base_item.h"
#include "platform/binary_stream.h"
#include "tests/component/code_image.h"
#include "tests/component/renderer_fixture.h"

#include <functional>

namespace {

using ZXing::BarcodeFormat;

// 80 x 80 mm at 10 pixels per millimetre; every code is anchored at (25, 50) mm.
class CodeRenderer : public RendererTest {
protected:
    template <class T>
    T& NewCode() {
        // The base is in thousandths of a millimetre: 25000, 50000 is the point (25, 50) mm. The
        // caller gets a reference to the label's item, not a copy.
        auto& item = *label.NewItem<T>(false);
        item.SetBase(1, 25000, 50000);
        return item;
    }
    // Draws (or prints) the item alone and reads the image.
    std::optional<std::string> Read(TKZVBaseItem& aItem, bool aPrint, BarcodeFormat aFormat) {
        // Without this the image would also show what an earlier call recorded, and the wrong code
        // could be read.
        rec.Clear();
        if (aPrint) {
            drw.SetState(TKZVDrawState::dsPrint);
            aItem.Print(drw);
        } else {
            drw.SetState(TKZVDrawState::dsPDF);
            aItem.Draw(drw);
        }
        // 80 mm at 10 pixels per millimetre makes 800 pixels a side.
        const QImage image = rec.Render({800, 800}, measurer);
        // QImage::save creates no folders and its result is ignored, so if the folder is absent
        // the test runs on and leaves no picture.
        if (qEnvironmentVariableIsSet("KZV_SAVE_IMAGES"))
            image.save(QStringLiteral("/tmp/r3/code_%1.png").arg(fSaved++));
        // An image without a readable code gives an empty optional, which never equals a text, so
        // a failed read fails the comparison without a crash.
        return DecodeImage(image, aFormat);
    }
    int fSaved = 0;
    // The item's saved bytes, compared before and after printing to find any change in its stored
    // data.
    QByteArray RecordOf(const TKZVBaseItem& aItem) {
        TBinaryWriter writer;
        aItem.WriteData(writer);
        return writer.Data();
    }
};

TEST_F(CodeRenderer, ZXingReadsEveryCodeDrawnAndPrintedUprightAndTurned) {
    struct Case {
        BarcodeFormat Format;
        std::string Text;
        // Called inside the loop, so an item enters the label only when its case comes up.
        std::function<TKZVBaseItem&()> Make;
    };
    const Case cases[] = {
        {BarcodeFormat::EAN13, "4006381333931",
         [&]() -> TKZVBaseItem& {
             auto& code = NewCode<TKZVBarcode>();
             code.SetCodeType(TKZVBarType::btEAN13);
             // The last digit is the check digit: 20 from the odd places plus 3 x 23 from the even
             // ones is 89, and 1 brings it to 90.
             code.SetBarCode("4006381333931");
             code.SetBarWidth(0.3f);
             code.SetBarWidthFactor(2);
             return code;
         }},
        {BarcodeFormat::Code128, "Label-42",
         [&]() -> TKZVBaseItem& {
             auto& code = NewCode<TKZVBarcode>();
             code.SetCodeType(TKZVBarType::btCODE128B);
             code.SetBarCode("Label-42");
             code.SetBarWidth(0.3f);
             code.SetBarWidthFactor(2);
             return code;
         }},
        {BarcodeFormat::PDF417, "PDF 417 text",
         [&]() -> TKZVBaseItem& {
             auto& code = NewCode<TKZVPDF417>();
             code.SetCode("PDF 417 text");
             code.SetBarWidth(0.3f);
             code.SetBarHeight(0.9f);
             return code;
         }},
        {BarcodeFormat::DataMatrix, "Matrix 200",
         [&]() -> TKZVBaseItem& {
             auto& code = NewCode<TKZVDataMatrix>();
             code.SetCode("Matrix 200");
             code.SetBarWidth(0.5f);
             code.SetBarHeight(0.5f);
             return code;
         }},
        {BarcodeFormat::QRCode, "https://example.org/qr",
         [&]() -> TKZVBaseItem& {
             auto& code = NewCode<TKZVQRCode>();
             code.SetCode(QStringLiteral("https://example.org/qr"));
             code.SetBarWidth(0.5f);
             code.SetBarHeight(0.5f);
             return code;
         }},
    };
    for (const Case& c : cases) {
        TKZVBaseItem& item = c.Make();
        for (TKZVAngle angle : {TKZVAngle::ag0, TKZVAngle::ag90}) {
            item.SetAngle(angle);
            // The size is calculated again after each turn, before the item is drawn at that
            // angle.
            item.CalcSize(2);
            for (bool print : {false, true}) {
                SCOPED_TRACE(c.Text + (print ? " printed" : " drawn") + (angle == TKZVAngle::ag90 ? " at 90" : ""));
                EXPECT_EQ(Read(item, print, c.Format), c.Text);
            }
        }
        // Takes the item out of the label before the next case adds its own; the reference isn't
        // used after this.
        label.ReleaseItem(item);
    }
}

TEST_F(CodeRenderer, ABoundCodePrintsEachRecordAndKeepsItsOwnCode) {
    auto& qr = NewCode<TKZVQRCode>();
    qr.SetCode(QStringLiteral("Own"));
    qr.SetBarWidth(0.5f);
    qr.SetBarHeight(0.5f);
    qr.CalcSize(1);
    qr.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    LinkRecords(QStringLiteral(R"({"r": [{"v": "First"}, {"v": "Second"}]})"));
    // Taken after sizing and linking, so a later difference can only come from printing or from
    // stepping to the next record.
    const QByteArray record = RecordOf(qr);
    const TKZVModules modules = qr.Modules();
    EXPECT_EQ(Read(qr, true, BarcodeFormat::QRCode), "First");
    label.Data()->NextRecord();
    EXPECT_EQ(Read(qr, true, BarcodeFormat::QRCode), "Second");
    // The record's value may appear in the print but must not replace the item's own text, modules
    // or saved bytes.
    EXPECT_EQ(qr.Code(), QStringLiteral("Own"));
    EXPECT_EQ(qr.Modules(), modules);
    EXPECT_EQ(RecordOf(qr), record);
}

TEST_F(CodeRenderer, ADataMatrixTooLongForOneLabelLeavesTheOthersPrinting) {
    auto& dm = NewCode<TKZVDataMatrix>();
    dm.SetBarWidth(0.5f);
    dm.SetBarHeight(0.5f);
    dm.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    // ECC 200 holds at most 2335 alphanumeric characters in one symbol, so 4000 can't fit.
    const QString tooLong(4000, u'x');
    LinkRecords(QStringLiteral(R"({"r": [{"v": "one"}, {"v": "%1"}, {"v": "three"}]})").arg(tooLong));
    std::vector<std::optional<std::string>> printed;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) label.Data()->NextRecord();
        // The read sits inside the check, so a throw would also leave the list one entry short and
        // fail the comparison below.
        EXPECT_NO_THROW(printed.push_back(Read(dm, true, BarcodeFormat::DataMatrix)));
    }
    EXPECT_EQ(printed, (std::vector<std::optional<std::string>>{"one", std::nullopt, "three"}));
}

TEST(ModuleWalk, EachRunOfDarkModulesInARowIsOneRectangle) {
    // Two rows of five: 11011 and 00111. The first gives runs at x 0 and 3, the second one run of
    // three at x 2. Columns 3 and 4 are dark in both rows, yet their runs aren't merged downwards.
    const TKZVModules modules{2, 5, {1, 1, 0, 1, 1, 0, 0, 1, 1, 1}};
    std::vector<QRectF> runs;
    KZVWalkModules(modules, [&](const QRectF& r) { runs.push_back(r); });
    EXPECT_EQ(runs, (std::vector<QRectF>{{0, 0, 2, 1}, {3, 0, 2, 1}, {2, 1, 3, 1}}));
}

TEST_F(CodeRenderer, ATruncatedPdf417EndsWithOneModuleAt85) {
    auto& pdf = NewCode<TKZVPDF417>();
    pdf.SetColCount(3);
    pdf.SetTruncated(true);
    pdf.SetCode("Truncated");
    pdf.SetBarWidth(0.3f);
    pdf.CalcSize(1);
    // The distance of 85 modules below holds for three data columns only.
    ASSERT_EQ(pdf.XCount(), 3);
    // The same item seen as const, not a copy; the state to compare with is kept in the words.
    const TKZVPDF417& before = pdf;
    const TCodeWords words = before.CodeWords();
    for (bool print : {false, true}) {
        rec.Clear();
        if (print)
            pdf.Print(drw);
        else
            pdf.Draw(drw);
        double right = -1e9, origin = 1e9;
        QRectF last;
        for (const TPaintEntry* e : Paths()) {
            if (e->Paint.Color != pdf.Color()) continue;  // the background
            for (const QRectF& r : DeviceRects(*e)) {
                origin = std::min(origin, r.left());
                // Strictly greater, so of several rectangles ending at the same right edge the
                // first is kept.
                if (r.right() > right) {
                    right = r.right();
                    last = r;
                }
            }
        }
        // Start pattern, left row indicator and three data columns take 17 modules each: 5 x 17 =
        // 85. A module of 0.3 mm is 3 pixels, so the closing bar starts 255 pixels from the left
        // edge.
        EXPECT_NEAR(last.left() - origin, 85 * 3, 1e-3);
        EXPECT_NEAR(last.width(), 3, 1e-3);
    }
    EXPECT_EQ(pdf.CodeWords(), words);
}

TEST_F(CodeRenderer, AnInvalidLinearCodeShowsARedCrossAndPrintsNothing) {
    auto& code = NewCode<TKZVBarcode>();
    code.SetCodeType(TKZVBarType::btEAN13);
    // EAN-13 takes digits only, and this has letters and just four characters.
    code.SetBarCode("12AB");
    code.CalcSize(2);
    ASSERT_FALSE(code.IsValid());
    code.Draw(drw);
    const auto paths = Paths();
    ASSERT_EQ(paths.size(), 2u);
    for (const TPaintEntry* e : paths) {
        EXPECT_EQ(e->Paint.Color, 0xFFFF0000u);
        EXPECT_EQ(e->Paint.Style, TPaintStyle::psStroke);
        EXPECT_FLOAT_EQ(e->Paint.Width, 1.0f);  // 0.1 mm at 10 px per mm
        EXPECT_FALSE(e->Paint.Dash.empty());
    }
    // Clears the cross left by Draw, which would otherwise count as printed output.
    rec.Clear();
    code.Print(drw);
    EXPECT_TRUE(rec.Entries().empty());
}

TEST_F(CodeRenderer, AnInchLabelPlacesBarsAsAMillimetreOne) {
    QString dumps[2];
    for (int k = 0; k < 2; ++k) {
        // A fresh label for each unit; the item gets the same numbers both times, so only the unit
        // differs between the dumps.
        TKZorvek other;
        other.SetUnits(k == 0 ? TKZVUnits::unMM : TKZVUnits::unINCH);
        auto& code = *other.NewItem<TKZVBarcode>(false);
        code.SetBase(1, 25000, 50000);
        code.SetCodeType(TKZVBarType::btCODE128B);
        code.SetBarCode("Inch");
        code.SetPaddingX(2);
        code.SetPaddingY(1.5f);
        code.SetHorzAlign(TKZVHorzAlign::haCenter);
        code.CalcSize(2);
        rec.Clear();
        code.Draw(drw);
        code.Print(drw);
        dumps[k] = rec.Dump();
    }
    // Two empty dumps would be equal too, so the comparison needs this check.
    EXPECT_FALSE(dumps[0].isEmpty());
    EXPECT_EQ(dumps[0], dumps[1]);
}

}  // namespace
