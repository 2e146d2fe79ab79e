/*
 * Drives the print preview window through its buttons and keys and checks what it shows, saves and
 * prints. Most tests take a TPrwBench, which builds a label's pages, hands them to the window and
 * shows it; clicks then change page, zoom or layout, and the window's getters give the result. The
 * saving tests queue the dialog answers before each click, because the click runs the whole save,
 * and then read the file back without the window's help. JpegTable and IjgTable together show from
 * a JPEG's bytes which quality it was saved with.
 */
#include "legacy-ui/zvab.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvprev.h"
#include "platform/ui_services.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/file_signature.h"
#include "tests/legacy-ui/design_lab_fixture.h"
#include "tests/platform/pdf_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The preview window shown on a label of aPages pages.
struct TPrwBench {
    // The pages are made and the preview built before Ini, so the window opens on finished pages.
    // The wait is checked with EXPECT because GoogleTest's ASSERT macros cannot be used in a
    // constructor.
    explicit TPrwBench(int32_t aPages) {
        Bench.MakePages(aPages);
        Bench.Lab.BuildOnDemandPreview();
        Window.Ini(Bench.Lab);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    // The enabled buttons by name.
    QStringList Enabled() const {
        QStringList names;
        for (const QToolButton* b : Window.findChildren<QToolButton*>())
            if (b->isEnabled()) names << b->objectName();
        names.sort();
        return names;
    }
    // Declared before Window and so destroyed after it: the label outlives the window that was
    // given it.
    TDesignBench Bench;
    TZvPrw Window;
};

// The first quantisation table of a JPEG file, sorted.
std::vector<int> JpegTable(const QByteArray& aJpeg) {
    // FF DB marks a quantisation table. Two marker bytes, two length bytes and one byte for
    // precision and table number come first, so the 64 one-byte values start at at + 5. A missing
    // marker or a cut-off table gives an empty list, which cannot equal the 64 entries of
    // IjgTable.
    const int at = aJpeg.indexOf("\xFF\xDB");
    if (at < 0 || at + 5 + 64 > aJpeg.size()) return {};
    std::vector<int> table;
    for (int i = 0; i < 64; ++i) table.push_back(uint8_t(aJpeg[at + 5 + i]));
    // The file stores the values in zigzag order, while kLuminance is written row by row. Sorting
    // both sides makes them comparable without undoing the zigzag.
    std::sort(table.begin(), table.end());
    return table;
}

// The luminance table the IJG rule makes for aQuality from the standard one (ISO/IEC 10918-1 K.1), sorted.
std::vector<int> IjgTable(int aQuality) {
    constexpr int kLuminance[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    // Quality 80 gives the scale 200 - 160 = 40, so the entry 16 becomes (640 + 50) / 100 = 6. At
    // 100 the scale is 0 and the clamp lifts each entry to 1; at 1 it is 5000 and even the
    // smallest entry, 10, passes 255, so the whole table is 255. aQuality is a divisor here and
    // must be at least 1.
    const int scale = aQuality < 50 ? 5000 / aQuality : 200 - 2 * aQuality;
    std::vector<int> table;
    for (int q : kLuminance) table.push_back(std::clamp((q * scale + 50) / 100, 1, 255));
    std::sort(table.begin(), table.end());
    return table;
}

}  // namespace

// Ini runs without MakePages and BuildOnDemandPreview before it, so there is no current page: the
// index is 0, where a label with pages starts at 1.
TEST(TZvPrw, ALabelWithoutPagesLeavesOnlyExitEnabled) {
    TDesignBench bench;
    TZvPrw window;
    window.Ini(bench.Lab);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.PageIdx(), 0);
    // Comparing two booleans checks both directions in one loop: ButExit must be enabled, and
    // every other tool button must not be.
    for (const QToolButton* b : window.findChildren<QToolButton*>())
        EXPECT_EQ(b->isEnabled(), b == window.ButExit) << b->objectName().toStdString();
    const QImage paper = window.Paper->grab().toImage();
    EXPECT_EQ(paper.pixelColor(paper.width() / 2, paper.height() / 2), QColor(Qt::white));
    EXPECT_EQ(window.windowTitle(), "Vista Preliminar");
}

TEST(TZvPrw, ZoomRunsFromTwentyToFiveHundredTwentyPercent) {
    TPrwBench prw(2);
    const QSize fitted = prw.Window.Paper->size();
    // Each click adds 20 percent, so 21 clicks lead from 100 to 100 + 21 x 20 = 520. The button
    // has to be enabled before each click, since a click on a disabled button does nothing and
    // would only show up in the final sum.
    for (int i = 0; i < 21; ++i) {
        ASSERT_TRUE(prw.Window.ButZoomIn->isEnabled()) << i;
        prw.Window.ButZoomIn->click();
    }
    EXPECT_EQ(prw.Window.Zoom(), 520);
    EXPECT_FALSE(prw.Window.ButZoomIn->isEnabled());
    EXPECT_EQ(prw.Window.VisualState(), TZVVisualState::vsZoom);
    // Zoom scales the fitted size, not the previous size, so rounding does not add up over the 21
    // steps. The integer division truncates, and the paper's width must do the same.
    EXPECT_EQ(prw.Window.Paper->width(), fitted.width() * 520 / 100);
    prw.Window.ButOnePage->click();
    EXPECT_EQ(prw.Window.Zoom(), 100);
    EXPECT_EQ(prw.Window.Paper->size(), fitted);
    // The one-page button has put the zoom back to 100, so four steps down give 100 - 80 = 20, the
    // lower limit.
    for (int i = 0; i < 4; ++i) prw.Window.ButZoomOut->click();
    EXPECT_EQ(prw.Window.Zoom(), 20);
    EXPECT_FALSE(prw.Window.ButZoomOut->isEnabled());
    EXPECT_TRUE(prw.Window.ButZoomIn->isEnabled());
    // Fitted pages keep the page's proportions; two pages disable the zoom.
    prw.Window.ButTwoPage->click();
    EXPECT_FALSE(prw.Window.ButZoomIn->isEnabled());
    EXPECT_FALSE(prw.Window.ButZoomOut->isEnabled());
    const QSize two = prw.Window.Paper->size();
    EXPECT_NEAR(double(two.width()) / two.height(), 2024.0 / 600, 0.02);
    prw.Window.ButWidth->click();
    // maximumViewportSize is the viewport without scroll bars, so fitting to the width must not
    // leave room for a vertical bar.
    EXPECT_EQ(prw.Window.Paper->width(), prw.Window.ScrollBox->maximumViewportSize().width());
}

TEST(TZvPrw, TwoPagesStepByTwoAndStopBeforeTheLastPair) {
    struct Case {
        int pages;
        // With 5 pages Next goes 1, 3, 5 and ends with page 5 alone, while Last shows the pair 4 -
        // 5. With 4 pages both ways end at 3. Next and Last may therefore stop at different pages.
        std::vector<int> nexts;  // the pages Next shows from page 1
        int last;
    };
    for (const Case& c : {Case{5, {3, 5}, 4}, Case{4, {3}, 3}}) {
        TPrwBench prw(c.pages);
        prw.Window.ButTwoPage->click();
        std::vector<int> seen;
        // The loop ends only through the button's own state, so Next must become disabled at the
        // end of the label.
        while (prw.Window.ButNext->isEnabled()) {
            prw.Window.ButNext->click();
            seen.push_back(prw.Window.PageIdx());
        }
        EXPECT_EQ(seen, c.nexts) << c.pages;
        EXPECT_FALSE(prw.Window.ButLast->isEnabled());
        // Next has disabled ButLast by now; going back to page 1 makes it clickable again, so that
        // the jump is tested from the start.
        prw.Window.ButFirst->click();
        prw.Window.ButLast->click();
        EXPECT_EQ(prw.Window.PageIdx(), c.last) << c.pages;
        EXPECT_EQ(prw.Window.AlignEdPages->text(), QStringLiteral("%1 - %2").arg(c.last).arg(c.pages));
        prw.Window.ButPrior->click();
        EXPECT_EQ(prw.Window.PageIdx(), c.last - 2);
    }
}

TEST(TZvPrw, KeysMoveZoomAndClose) {
    TPrwBench prw(5);
    struct Case {
        Qt::Key key;
        int page;
        int zoom;
    };
    // The rows are one sequence, each starting where the row before left the window. The repeated
    // keys test the ends: PageDown on page 5 and PageUp on page 1 change nothing, and the second
    // Minus goes below 100 to 80.
    const Case cases[] = {{Qt::Key_PageDown, 2, 100}, {Qt::Key_End, 5, 100},   {Qt::Key_PageDown, 5, 100},
                          {Qt::Key_PageUp, 4, 100},   {Qt::Key_Home, 1, 100},  {Qt::Key_PageUp, 1, 100},
                          {Qt::Key_Plus, 1, 120},     {Qt::Key_Minus, 1, 100}, {Qt::Key_Minus, 1, 80}};
    for (const Case& c : cases) {
        QTest::keyClick(&prw.Window, c.key);
        EXPECT_EQ(prw.Window.PageIdx(), c.page) << c.key;
        EXPECT_EQ(prw.Window.Zoom(), c.zoom) << c.key;
    }
    EXPECT_EQ(RunShown(prw.Window, [] { KeyOnFocus(Qt::Key_Escape); }), QDialog::Rejected);
}

// Each type of the save dialog writes the current page, read back by its own reader.
TEST(TZvPrw, SavesThePageAsEveryTypeAndReadsItBack) {
    TPrwBench prw(2);
    TKZVDialogScript ui;
    QTemporaryDir folder;
    // Queues the file name with the 1-based number of the chosen type, then further answers in the
    // order the save asks for them, and clicks. The path is returned even when nothing was
    // written, so the caller has to look at the file.
    const auto save = [&](const char* aName, int aFilter, std::initializer_list<TUIAnswer> aMore = {}) {
        ui.Services.Script({TUIAnswer::Ok(folder.filePath(aName), aFilter)});
        for (const TUIAnswer& answer : aMore) ui.Services.Script({answer});
        prw.Window.ButSave->click();
        return folder.filePath(aName);
    };
    const auto checkImage = [](const QImage& aImage, const char* aName) {
        // ASSERT leaves only this lambda: a picture of the wrong size skips the pixel checks,
        // which could lie outside it, and the test goes on with the next type.
        ASSERT_EQ(aImage.size(), QSize(1000, 600)) << aName;
        EXPECT_EQ(aImage.pixelColor(500, 300).lightness(), 0) << aName;   // the box
        EXPECT_EQ(aImage.pixelColor(50, 550).lightness(), 255) << aName;  // outside the label
    };
    checkImage(QImage(save("page.png", 5)), "png");
    const QString bmp = save("page.bmp", 2);
    checkImage(QImage(bmp), "bmp");
    // The BMP file header takes 14 bytes and the bit count stands 14 bytes into the info header,
    // hence offset 28.
    EXPECT_EQ(uint8_t(FileBytes(bmp).at(28)), 24);  // bits per pixel
    checkImage(QImage(save("page.gif", 4)), "gif");
    // JPEG asks for the quality: 80 by default, clamped to 1 .. 100.
    const QString jpeg80 = save("q80.jpg", 3);
    EXPECT_EQ(JpegTable(FileBytes(jpeg80)), IjgTable(80));
    QImage jpeg(jpeg80);
    // JPEG is lossy, so the black box may come back slightly lighter; the lossless types above
    // must give exactly 0.
    EXPECT_LT(jpeg.pixelColor(500, 300).lightness(), 16);
    EXPECT_EQ(JpegTable(FileBytes(save("q300.jpg", 3, {TUIAnswer::Ok("300")}))), IjgTable(100));
    EXPECT_EQ(JpegTable(FileBytes(save("q0.jpg", 3, {TUIAnswer::Ok("0")}))), IjgTable(1));
    // The list must be empty here, because the failures below are counted from zero and read by
    // index.
    EXPECT_TRUE(ui.Services.Messages().isEmpty()) << ui.Services.Messages().join('\n').toStdString();
    // The first type writes a PDF document, its text as text.
    const QString pdf = save("page.pdf", 1);
    EXPECT_TRUE(FileBytes(pdf).startsWith("%PDF"));
    EXPECT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(PdfText(pdf).contains("Sample"));
    EXPECT_TRUE(ui.Services.SaveFilters().first().startsWith("bmp|PDF document (*.pdf)|*.pdf|Bitmap (*.bmp)"));

    // Failures are messages and leave no file.
    save("bad.jpg", 3, {TUIAnswer::Ok("high")});
    EXPECT_FALSE(QFile::exists(folder.filePath("bad.jpg")));
    save("missing/page.png", 5);
    EXPECT_FALSE(QFile::exists(folder.filePath("missing/page.png")));
    ASSERT_EQ(ui.Services.Messages().size(), 2);
    EXPECT_TRUE(ui.Services.Messages()[0].contains("high"));
    EXPECT_TRUE(ui.Services.Messages()[1].contains("missing/page.png"));
}

// The type chosen makes the file, and the file's name ends in that type's extension.
TEST(TZvPrw, ASavedPageHoldsTheTypeChosenUnderItsExtension) {
    TPrwBench prw(1);
    TKZVDialogScript ui;
    QTemporaryDir folder;
    struct Case {
        int filter;
        const char* typed;
        const char* written;
        const char* type;
        const char* readBy;  // the picture reader that knows the bytes; none for PDF
    };
    const Case cases[] = {
        {1, "page1", "page1.pdf", "PDF", nullptr},         {1, "page1b.PDF", "page1b.PDF", "PDF", nullptr},
        {2, "page2", "page2.bmp", "BMP", "bmp"},           {2, "page1.png", "page1.png.bmp", "BMP", "bmp"},
        {3, "page3", "page3.jpg", "JPEG", "jpeg"},         {3, "page3b.jpeg", "page3b.jpeg", "JPEG", "jpeg"},
        {4, "page4", "page4.gif", "GIF", "gif"},           {4, "page4b.gif", "page4b.gif", "GIF", "gif"},
        {5, "page1-real", "page1-real.png", "PNG", "png"}, {5, "page5.png", "page5.png", "PNG", "png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.Services.Script({TUIAnswer::Ok(folder.filePath(c.typed), c.filter)});
        prw.Window.ButSave->click();
        const QByteArray bytes = FileBytes(folder.filePath(c.written));
        // The content decides, not the name: page1.png saved as type 2 must hold BMP bytes and be
        // called page1.png.bmp.
        EXPECT_EQ(SniffedType(bytes), QString::fromLatin1(c.type));
        if (!c.readBy) {
            EXPECT_EQ(PdfPages(folder.filePath(c.written)), 1);
            continue;
        }
        QBuffer buffer;
        buffer.setData(bytes);
        // A buffer has no file name, so the reader can tell the format only from the bytes.
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray(c.readBy));
        EXPECT_EQ(reader.read().size(), QSize(1000, 600));
    }
    // No file under a name the user typed without the type's extension.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), qsizetype(std::size(cases)));
    // The dialog offers the bitmap first, and its extension for a bare name.
    EXPECT_TRUE(ui.Services.SaveFilters().first().startsWith("bmp|"));
    EXPECT_TRUE(ui.Services.Messages().isEmpty()) << ui.Services.Messages().join('\n').toStdString();

    // A file of the name with the extension added is replaced only when the user says so.
    const QString kept = folder.filePath("kept.png.bmp");
    {
        // The inner block closes the file, which flushes it; otherwise "mine" might still be in
        // QFile's buffer when the save looks at the file.
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    ui.Services.Script({TUIAnswer::Ok(folder.filePath("kept.png"), 2), TUIAnswer::Cancel()});
    prw.Window.ButSave->click();
    EXPECT_EQ(FileBytes(kept), QByteArray("mine"));
    EXPECT_TRUE(ui.Services.Questions().last().contains("kept.png.bmp"));
    ui.Services.Script({TUIAnswer::Ok(folder.filePath("kept.png"), 2), TUIAnswer::Yes()});
    prw.Window.ButSave->click();
    EXPECT_EQ(SniffedType(FileBytes(kept)), "BMP");
    EXPECT_FALSE(QFile::exists(folder.filePath("kept.png")));
}

// Host code that builds the pages anew while the save asks for the JPEG
// quality: the page saved is the one shown when the save began.
TEST(TZvPrw, APageSavedWhileHostCodeBuildsThePagesAnewIsSavedWhole) {
    TPrwBench prw(1);
    struct TRebuildingUIServices : TRecordingUIServices {
        TZVDesignLab* Lab = nullptr;
        QString InputText(const QString&, const QString&, const QString&) override {
            // Runs in the middle of the save, after the file name is chosen and before the picture
            // is written, and replaces the pages the window was showing.
            Lab->BuildOnDemandPreview();
            return QStringLiteral("80");
        }
    } ui;
    ui.Lab = &prw.Bench.Lab;
    // Declared after ui and so destroyed before it, which keeps the services object alive as long
    // as the scope refers to it.
    const TUIServicesScope scope(ui);
    QTemporaryDir folder;
    ui.Script({TUIAnswer::Ok(folder.filePath("page.jpg"), 3)});
    prw.Window.ButSave->click();
    const QByteArray bytes = FileBytes(folder.filePath("page.jpg"));
    EXPECT_EQ(SniffedType(bytes), "JPEG");
    QBuffer buffer;
    buffer.setData(bytes);
    EXPECT_EQ(QImageReader(&buffer).read().size(), QSize(1000, 600));
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join('\n').toStdString();
}

// Printing from the preview asks for the printer and the label's questions again.
TEST(TZvPrw, PrintsThroughThePrintDialog) {
    TPrwBench prw(3);
    TKZVDialogScript ui;
    prw.Window.ButPrint->click();
    EXPECT_EQ(ui.Services.PrintDialogs(), 1);
    // Until a printer index is set the dialog is counted but nothing prints; with index 0 the same
    // click prints all three pages, not just the one shown.
    EXPECT_TRUE(prw.Bench.Printer.Pages().empty());
    ui.Services.SetPrinterIndex(0);
    prw.Window.ButPrint->click();
    EXPECT_EQ(prw.Bench.Printer.Pages().size(), 3u);
}
