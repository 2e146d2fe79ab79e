/*
 * Exports a small label to PNG, GIF, JPEG, BMP and PDF files in a temporary folder and reads them
 * back to check size, ink, transparency and colours. The fixture puts one text on an A4 sheet, and
 * a test may add paragraphs or bound items before it exports. The Export helper gets the job's
 * result as a return value; the failure test also goes through the label's own export call, whose
 * result arrives by callback after a wait. Expected picture sizes follow from millimetres / 25.4 *
 * 96 * scale.
 */
#include "component/kzv_vcl_export_job.h"
#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_qrcode.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "tests/component/code_image.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>

namespace {

class ExportTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        label.Measure().SetPaperSizeMM(210, 297);
        label.Measure().SetLabelSizeMM(60, 30);
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 10000, 10000);
        text.SetText(QStringLiteral("Export"));
        text.CalcSize(2);
        // Runs once the item is in place and measured. Tests that add a plain paragraph later
        // export it without calling this again.
        label.CheckPrintData();
    }
    // A paragraph between two corners, in micrometres.
    void AddParagraph(const std::array<int64_t, 4>& aBox, const QString& aText) {
        auto& para = *label.NewItem<TKZVParagraph>(false);
        para.SetBase(1, aBox[0], aBox[1]);
        para.SetBase(2, aBox[2], aBox[3]);
        para.SetText(aText);
        para.CalcBounds();
        para.CalcSize(2);
    }
    QString Path(const QString& aName) const { return dir.filePath(aName); }
    // The job's result is returned directly, so the file can be read as soon as Done is true. The
    // 0 passed on is the page; the last test passes 1 there to get a chosen page with its records.
    TKZVJobResult Export(TKZVExport aType, const QString& aName, float aScale = 1, int32_t aQuality = 75,
                         bool aTransparent = false, bool aFit = false) {
        return KZVRunExportJob(label, {aType, Path(aName), 0, aScale, aQuality, aTransparent, aFit});
    }
    // Scans column by column from the left, so the first dark pixel found has the smallest x. A
    // blank picture gives -1, which also fails a check for a least distance.
    static int LeftmostInk(const QImage& aImage) {
        for (int x = 0; x < aImage.width(); ++x)
            for (int y = 0; y < aImage.height(); ++y)
                if (qGray(aImage.pixel(x, y)) < 200) return x;
        return -1;
    }

    QTemporaryDir dir;
};

TEST_F(ExportTest, AnA4PictureHasTheSheetSizeAt96Dpi) {
    ASSERT_TRUE(Export(TKZVExport::exPNG, "a4.png").Done);
    const QImage image(Path("a4.png"));
    // 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded to whole pixels.
    EXPECT_EQ(image.size(), QSize(794, 1123));
    EXPECT_TRUE(HasInk(image));
}

// At scale 2 the width is 210 / 25.4 * 300 * 2 = 4960.6 dots, or 1190.6 points at 72 to the inch.
TEST_F(ExportTest, APdfPageIsTheSheetAt300DpiTimesTheScale) {
    ASSERT_TRUE(Export(TKZVExport::exPDF, "a4.pdf", 2).Done);
    QFile file(Path("a4.pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QRegularExpression box(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF do not disturb
    // the search for the page box.
    const QRegularExpressionMatch m = box.match(QString::fromLatin1(file.readAll()));
    ASSERT_TRUE(m.hasMatch());
    // The PDF writer keeps page sizes in whole points.
    EXPECT_NEAR(m.captured(1).toDouble(), 4960.6 * 72 / 300, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble(), 7015.7 * 72 / 300, 0.5);
    // The page size has been checked by now, so a machine without the tool skips just the
    // rendering part.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "no pdftoppm";
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), Path("a4.pdf"), Path("page")});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(Path("page-1.png"));
    // 1190.6 / 72 * 20 dpi = 330.7 and 1683.8 / 72 * 20 = 467.7 pixels, rounded up.
    EXPECT_EQ(page.size(), QSize(331, 468));
    EXPECT_TRUE(HasInk(page));
}

TEST_F(ExportTest, FitCropsToTheItemsWithAMillimetreAround) {
    // With the text from SetUp released there is nothing to fit, yet the export still succeeds and
    // gives a picture of 10 x 10 pixels.
    label.ReleaseItem(*label.GetItem(1));
    ASSERT_TRUE(Export(TKZVExport::exPNG, "empty.png", 1, 75, false, true).Done);
    EXPECT_EQ(QImage(Path("empty.png")).size(), QSize(10, 10));

    AddParagraph({30000, 40000, 50000, 50000}, QStringLiteral("Fit"));
    ASSERT_TRUE(Export(TKZVExport::exPNG, "fit.png", 1, 75, false, true).Done);
    const QImage fit(Path("fit.png"));
    // The paragraph is 20 x 10 mm, so with the margin 22 x 12 mm: 22 / 25.4 * 96 = 83.1 and 12 /
    // 25.4 * 96 = 45.4 pixels.
    EXPECT_EQ(fit.size(), QSize(83, 45));
    // One millimetre is 3.78 pixels, so the ink may start at column 3 at the earliest.
    EXPECT_GE(LeftmostInk(fit), 3);
}

TEST_F(ExportTest, AHiddenLayerIsNotExported) {
    // Printing and exporting stay allowed and just lopVisible is left out, so visibility alone
    // keeps the text away. The job still succeeds, with a blank sheet.
    label.GetItem(1)->Layer()->SetOptions(TKZLayerOpts{TKZLayerOp::lopPrint, TKZLayerOp::lopExport});
    ASSERT_TRUE(Export(TKZVExport::exPNG, "hidden.png").Done);
    EXPECT_FALSE(HasInk(QImage(Path("hidden.png"))));
}

// Transparent white where the format holds it; JPEG and BMP stay white, not black.
TEST_F(ExportTest, TransparentWhiteHasNoAlphaInPngAndGifAndStaysWhiteElsewhere) {
    struct Case {
        TKZVExport Type;
        const char* Name;
        // Zero asks for a clear corner, any other value for an opaque and nearly white one.
        QRgb Corner;
    };
    for (const Case& c :
         {Case{TKZVExport::exPNG, "clear.png", 0}, Case{TKZVExport::exGIF, "clear.gif", 0},
          Case{TKZVExport::exJPEG, "white.jpg", 0xFFFFFFFF}, Case{TKZVExport::exBMP, "white.bmp", 0xFFFFFFFF}}) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(Export(c.Type, c.Name, 1, 100, true).Done);
        const QImage image = QImage(Path(c.Name)).convertToFormat(QImage::Format_ARGB32);
        for (const QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)}) {
            const QRgb p = image.pixel(corner);
            if (c.Corner == 0) {
                EXPECT_EQ(qAlpha(p), 0);
            } else {
                EXPECT_EQ(qAlpha(p), 255);
                // JPEG is lossy even at quality 100, so white may come back slightly darker than
                // 255.
                EXPECT_GE(qGray(p), 250);
            }
        }
        EXPECT_TRUE(HasInk(image.convertToFormat(QImage::Format_RGB32)));
    }
}

// 300 cut to its low byte would be 44 (300 - 256), so the file at 44 stands for what truncation
// would write. The file at 80 shows that the quality reaches the encoder at all.
TEST_F(ExportTest, JpegQualityIsClampedNotCut) {
    ASSERT_TRUE(Export(TKZVExport::exJPEG, "q80.jpg", 1, 80).Done);
    ASSERT_TRUE(Export(TKZVExport::exJPEG, "q300.jpg", 1, 300).Done);
    ASSERT_TRUE(Export(TKZVExport::exJPEG, "q100.jpg", 1, 100).Done);
    ASSERT_TRUE(Export(TKZVExport::exJPEG, "q44.jpg", 1, 44).Done);
    auto bytes = [this](const char* aName) {
        QFile f(Path(aName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    EXPECT_EQ(bytes("q300.jpg"), bytes("q100.jpg"));
    EXPECT_NE(bytes("q300.jpg"), bytes("q44.jpg"));
    EXPECT_NE(bytes("q80.jpg"), bytes("q100.jpg"));
    EXPECT_EQ(QImage(Path("q80.jpg")).size(), QSize(794, 1123));
}

TEST_F(ExportTest, BmpAndGifDecodeToThePng) {
    AddParagraph({20000, 60000, 120000, 90000}, QStringLiteral("A paragraph of text\r\nover two lines"));
    ASSERT_TRUE(Export(TKZVExport::exPNG, "p.png").Done);
    ASSERT_TRUE(Export(TKZVExport::exBMP, "p.bmp").Done);
    ASSERT_TRUE(Export(TKZVExport::exGIF, "p.gif").Done);
    // QImage compares formats as well as pixels, so both sides are brought to one format first.
    const QImage png = QImage(Path("p.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(QImage(Path("p.bmp")).convertToFormat(QImage::Format_RGB32), png);
    const QImage gif = QImage(Path("p.gif")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(gif.size(), png.size());
    // A GIF colour table holds at most 256 entries, so shades may shift a little where BMP must
    // match exactly. The largest difference in a single channel counts.
    int worst = 0;
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb a = png.pixel(x, y), b = gif.pixel(x, y);
            worst = std::max(
                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 48);
}

TEST_F(ExportTest, AFailingExportIsReportedAndLeavesTheOldFile) {
    ASSERT_TRUE(Export(TKZVExport::exPNG, "keep.png").Done);
    // At scale 5 this sheet would need 5000 / 25.4 * 96 * 5 = 94488 pixels on a side, too many for
    // the job to succeed.
    label.Measure().SetPaperSizeMM(5000, 5000);
    std::vector<TKZVJobResult> results;
    label.SetOnJobResult([&](void*, const TKZVJobResult& r) { results.push_back(r); });
    label.ExportDoc(TKZVExport::exPNG, Path("keep.png"), 0, 5, 75, false, false, false);
    // The result comes through the callback, so the wait must precede any look at results.
    label.WaitForJobs();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].Done);
    EXPECT_FALSE(results[0].Error.isEmpty());
    // The picture still has the A4 size of the first export, so the failed one did not replace or
    // truncate it.
    EXPECT_EQ(QImage(Path("keep.png")).size(), QSize(794, 1123));
}

TEST_F(ExportTest, AChosenPageShowsEachCellWithItsOwnRecord) {
    SetUpSheet(label);
    AddBoundQR(label, 5000, 3000, QStringLiteral("v"));
    LinkRecords(QStringLiteral(R"({"r": [{"v": "One"}, {"v": "Two"}, {"v": "Three"}]})"));
    // The cells take their values from the linked records, so the print data is prepared again
    // after LinkRecords.
    label.CheckPrintData();
    ASSERT_TRUE(KZVRunExportJob(label, {TKZVExport::exPNG, Path("page.png"), 1, 2, 75, false, false}).Done);
    const QImage page(Path("page.png"));
    // Scale 2 doubles 96 dpi to 192, the resolution by which the cell is cut out of the page.
    auto cell = [&](int col) { return CellOf(label, page, col, 1, 192); };
    EXPECT_EQ(DecodeImage(cell(1), ZXing::BarcodeFormat::QRCode), "One");
    EXPECT_EQ(DecodeImage(cell(2), ZXing::BarcodeFormat::QRCode), "Two");
    EXPECT_EQ(DecodeImage(cell(3), ZXing::BarcodeFormat::QRCode), "Three");
}

}  // namespace
