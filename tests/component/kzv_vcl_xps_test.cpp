/*
 * Checks the XPS export of a label sheet by writing real packages into a temporary folder and
 * reading them back in two ways. PackageParts opens the zip and hands out its parts for checks of
 * names, markup and picture, while Rendered has mutool draw the page so that sizes, ink and codes
 * are judged from pixels. A test adds what it needs to the prepared sheet, exports through
 * ExportXps and then reads the file. The tests that draw with mutool skip when it is not
 * installed; the others run without it.
 */
#include "component/kzv_vcl_export_job.h"
#include "component/kzv_vcl_para.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "tests/component/code_image.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"

#include <zip.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr const char* kNoMutool = "mutool (Debian package mupdf-tools, installed by scripts/setup) is not on PATH";

bool MutoolMissing() { return QStandardPaths::findExecutable(QStringLiteral("mutool")).isEmpty(); }

// The parts of a zip package by name, in their order; empty when it does not open.
std::vector<std::pair<QString, QByteArray>> PackageParts(const QString& aPath) {
    int error = 0;
    std::unique_ptr<zip_t, int (*)(zip_t*)> archive(zip_open(QFile::encodeName(aPath).constData(), ZIP_RDONLY, &error),
                                                    zip_close);
    std::vector<std::pair<QString, QByteArray>> parts;
    if (!archive) return parts;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t stat;
        // An entry that cannot be described empties the whole result. One that fails to open or
        // reads short, below, stays in the list with empty data, so its name still matches and the
        // checks of its content fail.
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) < 0) return {};
        QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
        // Scoped to one pass of the loop, so each entry is closed before the next one opens and
        // before the archive it belongs to.
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive.get(), zip_uint64_t(i), 0),
                                                               zip_fclose);
        if (!file || zip_fread(file.get(), data.data(), stat.size) != zip_int64_t(stat.size)) data.clear();
        parts.emplace_back(QString::fromUtf8(stat.name), data);
    }
    return parts;
}

class XpsExportTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SetUpSheet(label);
        label.CheckPrintData();
    }
    // A paragraph between two corners, in micrometres.
    void AddParagraph(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        auto& para = *label.NewItem<TKZVParagraph>(false);
        para.SetBase(1, x1, y1);
        para.SetBase(2, x2, y2);
        para.SetText(QStringLiteral("Fit"));
        para.CalcBounds();
        para.CalcSize(2);
    }
    QString Path(const QString& aName) const { return dir.filePath(aName); }
    // Only reports the outcome: a test that reads the file afterwards must assert Done first, or
    // it would look at a missing or older package.
    TKZVJobResult ExportXps(const QString& aName, int32_t aPage = 0, float aScale = 1, bool aFit = false) {
        return KZVRunExportJob(label, {TKZVExport::exXPS, Path(aName), aPage, aScale, 75, false, aFit});
    }
    // The first page as mutool draws it at 96 dpi; a null image when mutool fails.
    QImage Rendered(const QString& aName) {
        QProcess mutool;
        // An XPS unit is 1/96 inch, so at 96 dpi one pixel of the drawing is one unit of the page
        // and the sizes compare directly.
        mutool.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-r"), QStringLiteral("96"),
                                                QStringLiteral("-o"), Path("page.png"), Path(aName)});
        // Returning here also keeps a page.png left by an earlier call in the same test from
        // passing as the new drawing.
        if (!mutool.waitForFinished(60000) || mutool.exitCode() != 0) {
            ADD_FAILURE() << mutool.readAllStandardError().toStdString();
            return {};
        }
        return QImage(Path("page.png"));
    }
    // The value of a number attribute of the fixed page's root.
    static double PageAttribute(const QByteArray& aPage, const char* aName) {
        // [^>]* keeps the search inside the root's own tag, so a Width further down the page
        // cannot match. A missing attribute gives an empty capture and thus 0, which no expected
        // size equals.
        const QRegularExpression re(
            QStringLiteral(R"re(<FixedPage [^>]*\b%1="([0-9.]+)")re").arg(QLatin1String(aName)));
        return re.match(QString::fromUtf8(aPage)).captured(1).toDouble();
    }

    // googletest builds a new fixture object for each test, so every test starts with an empty
    // folder, and the folder goes away with the object.
    QTemporaryDir dir;
};

TEST_F(XpsExportTest, APageDrawsAtTheSheetSizeWithEachCellsRecord) {
    if (MutoolMissing()) GTEST_SKIP() << kNoMutool;
    // Modules of 1 mm, almost 4 pixels at 96 dpi.
    TKZVQRCode& qr = AddBoundQR(label, 5000, 3000, QStringLiteral("v"));
    qr.SetBarWidth(1);
    qr.SetBarHeight(1);
    qr.CalcSize(1);
    // Each record holds a different text for the field v, so the decoded codes show both that the
    // cells take successive records and that they take them in order.
    LinkRecords(QStringLiteral(R"({"r": [{"v": "One"}, {"v": "Two"}, {"v": "Three"}]})"));
    label.CheckPrintData();
    ASSERT_TRUE(ExportXps("page.xps", 1).Done);
    const QImage page = Rendered("page.xps");
    // Fatal on a mismatch, because the cells below are cut out by their place on a 96 dpi page:
    // 210 mm is 793.7 pixels, drawn as 794, and 297 mm is 1122.5, drawn as 1123.
    ASSERT_EQ(page.size(), QSize(794, 1123));
    EXPECT_EQ(DecodeImage(CellOf(label, page, 1, 1, 96), ZXing::BarcodeFormat::QRCode), "One");
    EXPECT_EQ(DecodeImage(CellOf(label, page, 2, 1, 96), ZXing::BarcodeFormat::QRCode), "Two");
    EXPECT_EQ(DecodeImage(CellOf(label, page, 3, 1, 96), ZXing::BarcodeFormat::QRCode), "Three");
}

TEST_F(XpsExportTest, PageSizesFollowTheDocumentLayout) {
    if (MutoolMissing()) GTEST_SKIP() << kNoMutool;
    // Gives the fit case its bounds and the full-page cases something to draw for the ink check.
    AddParagraph(30000, 40000, 50000, 50000);
    struct Case {
        float Scale;
        bool Fit;
        double WidthMM, HeightMM;  // the page before scaling
    };
    // In fit mode the page is the 20 x 10 mm paragraph with a millimetre around.
    const Case cases[] = {{1, false, 210, 297}, {0.5f, false, 210, 297}, {2, true, 22, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.Scale << (c.Fit ? " fit" : ""));
        ASSERT_TRUE(ExportXps("size.xps", 0, c.Scale, c.Fit).Done);
        // Kept unrounded, because page and picture are each rounded from it. The fit case gives
        // 166.30 x 90.71 units: a page of 166 x 91 and a picture of 520 x 283 dots, where starting
        // from the rounded 166 would give 519.
        const double width = c.WidthMM * c.Scale * 96 / 25.4, height = c.HeightMM * c.Scale * 96 / 25.4;
        const auto parts = PackageParts(Path("size.xps"));
        // at() throws when a part is missing, which googletest reports as a failure of the test.
        const std::map<QString, QByteArray> byName(parts.begin(), parts.end());
        const QByteArray fpage = byName.at(QStringLiteral("Documents/1/Pages/1.fpage"));
        // Whole units of 1/96 inch.
        const QSize units(int(std::lround(width)), int(std::lround(height)));
        EXPECT_EQ(PageAttribute(fpage, "Width"), units.width());
        EXPECT_EQ(PageAttribute(fpage, "Height"), units.height());
        // The picture has the page's dots at 300 dpi.
        const QImage picture = QImage::fromData(byName.at(QStringLiteral("Documents/1/Resources/Images/1.png")));
        EXPECT_EQ(picture.size(), QSize(int(std::lround(width * 300 / 96)), int(std::lround(height * 300 / 96))));
        const QImage page = Rendered("size.xps");
        EXPECT_EQ(page.size(), units);
        EXPECT_TRUE(HasInk(page));
    }
}

TEST_F(XpsExportTest, APackageHoldsTheFixedPageAndItsPicture) {
    ASSERT_TRUE(ExportXps("parts.xps").Done);
    const auto parts = PackageParts(Path("parts.xps"));
    std::vector<QString> names;
    for (const auto& part : parts) names.push_back(part.first);
    const std::vector<QString> expected{"[Content_Types].xml",
                                        "_rels/.rels",
                                        "FixedDocumentSequence.fdseq",
                                        "Documents/1/FixedDocument.fdoc",
                                        "Documents/1/Pages/1.fpage",
                                        "Documents/1/Pages/_rels/1.fpage.rels",
                                        "Documents/1/Resources/Images/1.png"};
    // Compared as a list, so the order of the parts counts too. It is fatal because the lookups
    // below rely on every name being there.
    ASSERT_EQ(names, expected);
    const std::map<QString, QByteArray> byName(parts.begin(), parts.end());
    const QByteArray types = byName.at("[Content_Types].xml");
    for (const char* type :
         {R"(Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml")",
          R"(Extension="fdseq" ContentType="application/vnd.ms-package.xps-fixeddocumentsequence+xml")",
          R"(Extension="fdoc" ContentType="application/vnd.ms-package.xps-fixeddocument+xml")",
          R"(Extension="fpage" ContentType="application/vnd.ms-package.xps-fixedpage+xml")",
          R"(Extension="png" ContentType="image/png")"})
        EXPECT_TRUE(types.contains(type)) << type;
    // From here the checks follow the links a viewer follows: package root, document sequence,
    // document, page, picture. They are plain substring matches, so attribute order and the single
    // space between attributes matter.
    EXPECT_TRUE(byName.at("_rels/.rels")
                    .contains(R"(Type="http://schemas.microsoft.com/xps/2005/06/fixedrepresentation" )"
                              R"(Target="/FixedDocumentSequence.fdseq")"));
    EXPECT_TRUE(byName.at("FixedDocumentSequence.fdseq").contains(R"(Source="/Documents/1/FixedDocument.fdoc")"));
    EXPECT_TRUE(byName.at("Documents/1/FixedDocument.fdoc").contains(R"(Source="/Documents/1/Pages/1.fpage")"));
    EXPECT_TRUE(byName.at("Documents/1/Pages/_rels/1.fpage.rels")
                    .contains(R"(Type="http://schemas.microsoft.com/xps/2005/06/required-resource" )"
                              R"(Target="/Documents/1/Resources/Images/1.png")"));
    const QByteArray fpage = byName.at("Documents/1/Pages/1.fpage");
    EXPECT_TRUE(fpage.contains(R"(<Path Data="M 0,0 L 794,0 794,1123 0,1123 Z">)")) << fpage.toStdString();
    EXPECT_TRUE(fpage.contains(R"(ImageSource="/Documents/1/Resources/Images/1.png" Viewbox="0,0,2480,3508" )"
                               R"(ViewboxUnits="Absolute" Viewport="0,0,794,1123" ViewportUnits="Absolute")"))
        << fpage.toStdString();
    // The viewer measures the picture's view box at its own resolution: 96 dpi makes it pixels.
    const QImage picture = QImage::fromData(byName.at("Documents/1/Resources/Images/1.png"), "PNG");
    EXPECT_EQ(picture.size(), QSize(2480, 3508));
    // The resolution is held in whole dots per metre: 96 dpi is 3779.5, and a stored 3780 reads
    // back as 96.01, hence the tolerance.
    EXPECT_NEAR(picture.dotsPerMeterX() * 0.0254, 96, 0.1);
    EXPECT_FALSE(picture.hasAlphaChannel());
}

TEST_F(XpsExportTest, AFailingExportLeavesTheOldFile) {
    ASSERT_TRUE(ExportXps("keep.xps").Done);
    QFile file(Path("keep.xps"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed so that the same object can open the path again after the failed export and see
    // whatever file is there by then.
    file.close();
    // At 300 dpi, 5000 mm is about 59055 dots a side, some 3.5 billion in all, which the export
    // must refuse.
    label.Measure().SetPaperSizeMM(5000, 5000);
    const TKZVJobResult result = ExportXps("keep.xps");
    EXPECT_FALSE(result.Done);
    EXPECT_EQ(result.Error, "The picture is too large");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // The sheet is still too large here; with no earlier file to keep, a failed export must not
    // leave a partial one behind.
    EXPECT_FALSE(ExportXps("new.xps").Done);
    EXPECT_FALSE(QFile::exists(Path("new.xps")));
}

}  // namespace
