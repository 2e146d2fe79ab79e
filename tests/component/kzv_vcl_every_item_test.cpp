#include "component/kzv_preview.h"
#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl.h"
#include "component/kzv_vcl_table.h"
#include "component/kzv_vcl_types_calc.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_dimstyle.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "items/kzv_base_column.h"
#include "platform/device_painter_qt.h"
#include "platform/device_painter_recording.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer.h"
#include "platform/text_measurer_qt.h"
#include "tests/component/draw_helpers.h"
#include "tests/component/every_item.h"
#include "tests/component/job_helpers.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

class EveryItem : public ::testing::Test {
protected:
    void SetUp() override { TKZVCalc::SetMeasurer(&fMeasurer); }
    void TearDown() override { TKZVCalc::SetMeasurer(nullptr); }
    TFixedTextMeasurer fMeasurer;
};

}  // namespace

TEST_F(EveryItem, EachFormSavesLoadsAndSavesAgainTheSameAndTheFormsAgree) {
    struct Case {
        TKZVUnits units;
        TKZVEditorMode mode;
    };
    for (const Case c :
         {Case{TKZVUnits::unMM, TKZVEditorMode::emLabelling}, Case{TKZVUnits::unINCH, TKZVEditorMode::emLabelling},
          Case{TKZVUnits::unMM, TKZVEditorMode::emDrawing}}) {
        SCOPED_TRACE(static_cast<int>(c.units) * 10 + static_cast<int>(c.mode));
        QTemporaryDir dir;
        TKZorvek label;
        label.SetEditorMode(c.mode);
        label.SetUnits(c.units);
        label.BeginUpdate(true);  // measured as the editor's items are
        FillEveryItem(label);
        const QString picture = dir.filePath(QStringLiteral("logo.png"));
        QImage(4, 2, QImage::Format_RGB32).save(picture);
        label.SetImageFolder(dir.filePath(QStringLiteral("images")));
        label.AddBaseImage(150000, 0, 20000, 10000, picture);
        label.EndUpdate();
        std::set<TKZVItemType> types;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) types.insert(label.GetItem(i)->ItemType());
        // every type, but the dimension outside drawings
        EXPECT_EQ(types.size(), c.mode == TKZVEditorMode::emDrawing ? 28u : 27u);

        const QString eti = dir.filePath(QStringLiteral("all.eti"));
        const QString json = dir.filePath(QStringLiteral("all.json"));
        label.SaveToFile(eti, TKZVExt::lfBin);
        label.SaveToFile(json, TKZVExt::lfJSON);
        TKZorvek fromBinary, fromJson;
        fromBinary.LoadFromFile(eti);
        fromJson.LoadFromFile(json);
        ASSERT_EQ(fromBinary.ItemsCount(), label.ItemsCount());
        ASSERT_EQ(fromJson.ItemsCount(), label.ItemsCount());
        EXPECT_EQ(fromBinary.SaveBinary(), label.SaveBinary());
        EXPECT_EQ(fromJson.JsonText(false), label.JsonText(false));
        EXPECT_EQ(fromBinary.JsonText(false), fromJson.JsonText(false));
        EXPECT_EQ(fromJson.SaveBinary(), fromBinary.SaveBinary());
        // Each item is measured by its renderer as the file is read.
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
            const TKZVBaseItem& item = *label.GetItem(i);
            SCOPED_TRACE(static_cast<int>(item.ItemType()));
            EXPECT_EQ(fromBinary.GetItem(i)->BoundsRect(), item.BoundsRect());
            EXPECT_EQ(fromJson.GetItem(i)->BoundsRect(), item.BoundsRect());
        }
    }
}

// Drawing in any state writes nothing into the label. On a design surface (dsEdit) the
// texts show as in dsLabel, and with a caret in the context the selected text shows the
// text edited in place instead of its own.
TEST_F(EveryItem, DrawingInAnyStateLeavesTheLabelAsItWas) {
    using enum TKZVDrawState;
    TKZorvek label;
    label.BeginUpdate(true);
    FillEveryItem(label);
    static_cast<TKZVBaseText&>(*label.AddBaseText(80000, 5000)).SetText(QStringLiteral("Plain"));
    label.EndUpdate();
    for (int32_t i = 1; i <= label.ItemsCount(); ++i) label.AddToSelection(label.GetItem(i));
    const QByteArray before = label.SaveBinary();
    // The texts each item draws in a state, with the edited text and caret of the context.
    const auto drawn = [&](TKZVDrawState aState, const QString& aEdited = {}, int32_t aCaret = -1) {
        std::vector<QStringList> texts;
        for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
            TRecordingDevicePainter rec(fMeasurer);
            TKZVDraw drw;
            SetUpRecordingDraw(drw, rec, 96, aState);
            drw.aTxt = aEdited;
            drw.aPos = aCaret;
            label.GetItem(i)->DrawElement(drw);
            QStringList glyphs;
            for (const TPaintEntry& e : rec.Entries())
                if (e.Kind == TPaintEntry::TKind::pkGlyphs) glyphs << e.Text;
            texts.push_back(glyphs);
        }
        EXPECT_EQ(label.SaveBinary(), before) << static_cast<int>(aState);
        return texts;
    };
    const std::vector<QStringList> design = drawn(dsLabel);
    ASSERT_EQ(design.back(), QStringList{QStringLiteral("Plain")});
    EXPECT_EQ(drawn(dsEdit), design) << "no text is edited";
    const std::vector<QStringList> edited = drawn(dsEdit, QStringLiteral("Edited"), 3);
    for (int32_t i = 1; i <= label.ItemsCount(); ++i) {
        const bool text = label.GetItem(i)->ItemType() == TKZVItemType::itText;
        EXPECT_EQ(edited[size_t(i - 1)], text ? QStringList{QStringLiteral("Edited")} : design[size_t(i - 1)]) << i;
    }
    for (const TKZVDrawState state : {dsPreview, dsPDF, dsSymbol}) drawn(state);
}

namespace {

// The pages of a label as a user sees them: the preview window's sheet, a PDF
// export drawn by poppler, a PNG export and the printed page, all at 96 dots per inch.
struct TUserPages {
    QImage Preview, Pdf, Png, Printed;
};

// Where two pictures of one page differ by more than anti-aliasing: pixels whose grey
// levels are more than a third of the scale apart, and the box around them.
struct TPageDiff {
    int Pixels = 0;
    QRect Box;
};

TPageDiff Diff(const QImage& a, const QImage& b) {
    TPageDiff d;
    if (a.size() != b.size()) return {a.width() * a.height(), a.rect()};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 85) {
                ++d.Pixels;
                d.Box |= QRect(x, y, 1, 1);
            }
    return d;
}

// The preview window's sheet of a prepared label, at aClient pixels.
QImage PreviewSheet(TKZorvek& aLabel, QSize aClient) {
    TKZVPreview preview;
    preview.SetZorvek(&aLabel);
    const int frame = 2 * preview.frameWidth();
    preview.resize(aClient + QSize(frame, frame));
    preview.show();
    preview.Draw();
    return preview.BackSurface().copy(preview.SheetRect()).convertToFormat(QImage::Format_RGB32);
}

// The first page a recording printer printed, on a white picture of aSize that shows the printable area.
QImage PrintedSheet(const TRecordingPrinter& aPrinter, TTextMeasurer& aMeasurer, QSize aSize, double aDpi) {
    QImage page(aSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    // The window, not the world: a replayed entry brings its own world transform.
    const double scale = TRecordingPrinter::kDpi / aDpi;
    painter.setWindow(0, 0, qRound(aSize.width() * scale), qRound(aSize.height() * scale));
    TQtDevicePainter target(painter, aMeasurer);
    if (!aPrinter.PaintPages().empty()) TRecordingDevicePainter::Replay(aPrinter.PaintPages()[0], target);
    return page;
}

// The rows of a picture between aLeft and aRight that are dark over most of that
// width (lines), and the middle rows of the runs of other rows holding ink (texts).
struct TInkRows {
    std::vector<int> Lines, Texts;
};

TInkRows InkRows(const QImage& aPage, int aLeft, int aRight) {
    TInkRows rows;
    int runStart = -1;
    for (int y = 0; y <= aPage.height(); ++y) {
        int dark = 0;
        for (int x = aLeft; y < aPage.height() && x < aRight; ++x) dark += qGray(aPage.pixel(x, y)) < 128;
        const bool line = dark > (aRight - aLeft) * 3 / 5;
        if (line && (rows.Lines.empty() || rows.Lines.back() < y - 1)) rows.Lines.push_back(y);
        const bool text = dark > 0 && !line;
        if (text && runStart < 0) runStart = y;
        if (!text && runStart >= 0) {
            rows.Texts.push_back((runStart + y - 1) / 2);
            runStart = -1;
        }
    }
    return rows;
}

void ExpectRowsNear(const std::vector<int>& aActual, const std::vector<int>& aExpected, int aSlack, const char* aWhat) {
    ASSERT_EQ(aActual.size(), aExpected.size()) << aWhat;
    for (size_t i = 0; i < aActual.size(); ++i) EXPECT_NEAR(aActual[i], aExpected[i], aSlack) << aWhat << " " << i;
}

// A 200 x 230 mm sheet holding one label of its size.
void SetUpPage(TKZorvek& aLabel, TKZVUnits aUnits, TKZVEditorMode aMode) {
    aLabel.SetEditorMode(aMode);
    aLabel.SetUnits(aUnits);
    aLabel.Measure().SetPaperSizeMM(200, 230);
    aLabel.Measure().SetLabelSizeMM(200, 230);
}

TUserPages PagesOf(TKZorvek& aLabel, const QTemporaryDir& aDir) {
    TUserPages pages;
    aLabel.CheckPrintData();
    aLabel.GoToPage(1, true, true);
    // 756 x 869 pixels hold the sheet at 96 dpi, with the preview's margin of 10.
    pages.Preview = PreviewSheet(aLabel, QSize(776, 889));
    const QString pdf = aDir.filePath(QStringLiteral("page.pdf")), png = aDir.filePath(QStringLiteral("page.png"));
    aLabel.ExportDoc(TKZVExport::exPDF, pdf, 0, 1, 75, false, false, false);
    aLabel.ExportDoc(TKZVExport::exPNG, png, 0, 1, 75, false, false, false);
    aLabel.WaitForJobs();
    const std::vector<QImage> pdfPages = RenderPdf(pdf, aDir.path(), 96);
    EXPECT_EQ(pdfPages.size(), 1u) << "pdftoppm (poppler-utils) draws the PDF";
    if (!pdfPages.empty()) pages.Pdf = pdfPages[0].convertToFormat(QImage::Format_RGB32);
    pages.Png = QImage(png).convertToFormat(QImage::Format_RGB32);
    TQtTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    aLabel.SetPrinter(&printer);
    aLabel.PrintInfo().PrinterIndex = 0;
    aLabel.Print();
    aLabel.WaitForJobs();
    pages.Printed = PrintedSheet(printer, measurer, pages.Png.size(), 96);
    return pages;
}

// A label of every item type draws the same in millimetres and in inches, on
// each page a user sees.
TEST(UserPages, EveryItemDrawsTheSameInMillimetresAndInches) {
    for (const TKZVEditorMode mode : {TKZVEditorMode::emLabelling, TKZVEditorMode::emDrawing}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QTemporaryDir dir;
        std::vector<TUserPages> pages;
        for (const TKZVUnits units : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
            TKZorvek label;
            SetUpPage(label, units, mode);
            label.BeginUpdate(true);
            // A dimension writes its length in the label's unit: its text is left white.
            label.ActiveDimStyle().SetFontColor(0xFFFFFFFF);
            FillEveryItem(label);
            label.EndUpdate();
            pages.push_back(PagesOf(label, dir));
        }
        struct Page {
            const char* Name;
            QImage TUserPages::*Image;
        };
        for (const Page& p : {Page{"preview", &TUserPages::Preview}, Page{"pdf", &TUserPages::Pdf},
                              Page{"png", &TUserPages::Png}, Page{"printed", &TUserPages::Printed}}) {
            const QImage& mm = pages[0].*p.Image;
            const QImage& inch = pages[1].*p.Image;
            // 200 x 230 mm at 96 dpi; poppler rounds the height up.
            EXPECT_NEAR(mm.width(), 756, 1) << p.Name;
            EXPECT_NEAR(mm.height(), 869, 1) << p.Name;
            const TPageDiff d = Diff(mm, inch);
            EXPECT_EQ(d.Pixels, 0) << p.Name << " differs in " << d.Box.x() << "," << d.Box.y() << " " << d.Box.width()
                                   << "x" << d.Box.height();
        }
    }
}

// Binds the label to the records "r" of a JSON text.
void LinkJsonRecords(TKZorvek& aLabel, const char* aJson) {
    aLabel.Data()->SetJson(QString::fromUtf8(aJson));
    aLabel.Data()->SetDataSel(QStringLiteral("r"));
    aLabel.Data()->SetLinkData(true);
}

// A table bound to the detail rows of its record: the preview page and an
// exported page lay out its title, header, rows and grid as the printer does.
TEST(UserPages, ABoundTableOnAPreviewPageMatchesThePrintedPage) {
    TKZorvek label;
    label.Measure().SetPaperSizeMM(100, 80);
    label.Measure().SetLabelSizeMM(100, 80);
    LinkJsonRecords(label, R"({"r": [{"v": "A", "rows": [{"t": "first"}, {"t": "second"}, {"t": "third"}]}]})");
    auto& table = *label.NewItem<TKZVTable>(false);
    table.SetBase(1, 10000, 10000);
    table.SetBase(2, 90000, 70000);
    table.SetDetail(QStringLiteral("rows"));
    table.SetGridType(TKZVGrid::gtBoth);
    table.Title().SetVisible(true);
    table.AddColumn(QStringLiteral("Item"), QStringLiteral("t")).ColumnRow().SetHeight(8);
    table.SetUpdateColumn(-1);
    table.CalcSize(0);
    label.PrintInfo().PrinterIndex = 0;
    label.CheckPrintData();
    label.GoToPage(1, true, true);

    // 100 x 80 mm at 192 dpi: 756 x 605 pixels.
    const QImage preview = PreviewSheet(label, QSize(776, 625));
    ASSERT_EQ(preview.size(), QSize(756, 605));
    TQtTextMeasurer measurer;
    TRecordingPrinter printer(measurer);
    label.SetPrinter(&printer);
    label.Print();
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("page.png"));
    label.ExportDoc(TKZVExport::exPNG, png, 1, 2, 75, false, false, false);
    label.WaitForJobs();
    const QImage printed = PrintedSheet(printer, measurer, preview.size(), 192);
    // Inside the table's frame, between its sides.
    const TInkRows paper = InkRows(printed, 118, 712);
    ASSERT_GE(paper.Lines.size(), 5u) << "the title, header and row lines, and the frame";
    ASSERT_EQ(paper.Texts.size(), 4u) << "the header and three rows";
    for (const QImage& page : {preview, QImage(png).convertToFormat(QImage::Format_RGB32)}) {
        const TInkRows shown = InkRows(page, 118, 712);
        ExpectRowsNear(shown.Lines, paper.Lines, 2, "lines");
        ExpectRowsNear(shown.Texts, paper.Texts, 3, "texts");
    }
}

// A table bound to detail rows, made through the factory in the label's unit, exports in
// inches as in millimetres: its title band of 4 mm, the column heads and both rows.
TEST(UserPages, ABoundTableMadeInInchesExportsAsInMillimetres) {
    QTemporaryDir dir;
    std::vector<QImage> pages;
    for (const TKZVUnits units : {TKZVUnits::unMM, TKZVUnits::unINCH}) {
        SCOPED_TRACE(static_cast<int>(units));
        const float unit = units == TKZVUnits::unMM ? 1.0f : 1 / 25.4f;  // a millimetre in the label's unit
        TKZorvek label;
        label.SetUnits(units);
        label.Measure().SetPaperSizeMM(60, 20);
        label.Measure().SetLabelSizeMM(60, 20);
        label.Measure().SetMarginLeft(0);
        label.Measure().SetMarginTop(0);
        LinkJsonRecords(label, R"({"r": [{"v": "A", "rows": [{"t": "a01", "q": 1}, {"t": "b01", "q": 2}]}]})");
        auto& table =
            dynamic_cast<TKZVTable&>(*TKZVFactory::AddTable(label, 34 * unit, 1.5f * unit, 20 * unit, 16 * unit));
        table.SetDetail(QStringLiteral("rows"));
        table.Title().SetVisible(true);
        table.Title().SetText(QStringLiteral("Rows"));
        table.Title().SetHeight(4 * unit);
        table.Title().SetFontHeight(3);
        for (const char* field : {"t", "q"}) {
            TKZVColumn& column = table.AddColumn(QString::fromLatin1(field), QString::fromLatin1(field));
            for (TKZVTableCell* cell : {static_cast<TKZVTableCell*>(&column.ColumnHead()),
                                        static_cast<TKZVTableCell*>(&column.ColumnRow())}) {
                cell->SetHeight(3.5f);
                cell->SetFontHeight(2.2f);
            }
        }
        table.AdjustColWidth();
        const QString png = dir.filePath(QStringLiteral("table%1.png").arg(static_cast<int>(units)));
        label.ExportDoc(TKZVExport::exPNG, png, 1, 4, 75, true, false, false);
        label.WaitForJobs();
        pages.push_back(QImage(png).convertToFormat(QImage::Format_RGB32));
        ASSERT_FALSE(pages.back().isNull());
    }
    // 60 x 20 mm at 384 dpi. Between the lines of the first column: the title, the head,
    // two rows, and the empty rest of the table.
    ASSERT_EQ(pages[0].size(), QSize(907, 302));
    const std::vector<int> lines = InkRows(pages[0], 520, 660).Lines;
    std::vector<bool> inked;
    for (size_t k = 1; k < lines.size(); ++k) {
        bool ink = false;
        for (int y = lines[k - 1] + 3; y < lines[k] - 1; ++y)
            for (int x = 520; x < 660; ++x) ink = ink || qGray(pages[0].pixel(x, y)) < 128;
        if (lines[k] - lines[k - 1] > 4) inked.push_back(ink);
    }
    EXPECT_EQ(inked, (std::vector<bool>{true, true, true, true, false}));
    const TPageDiff d = Diff(pages[0], pages[1]);
    EXPECT_EQ(d.Pixels, 0) << "differs in " << d.Box.x() << "," << d.Box.y() << " " << d.Box.width() << "x"
                           << d.Box.height();
}

}  // namespace
