#include "component/fpreview.h"

#include "component/kzv_preview.h"
#include "component/kzv_spinfloat.h"
#include "component/kzv_vcl.h"
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "items/kzv_base_text.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "platform/ui_services.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/file_signature.h"
#include "tests/component/job_helpers.h"
#include "tests/component/on_screen.h"
#include "tests/platform/pdf_text.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Keeps what the window asks of the label's print and export jobs.
class TJobLabel : public TKZorvek {
public:
    struct TExportCall {
        TKZVExport Kind;
        QString FileName;
        int32_t Page;
        float Scale;
        int32_t Quality;
        bool CheckData, Transparent, Fit;
    };
    void Print() override { Printed.push_back(PrintInfo().PrinterIndex); }
    void ExportDoc(TKZVExport aType, const QString& aFilename, int32_t aPage, float aScale, int32_t aQuality,
                   bool aCheckData, bool aTransparent, bool aFit) override {
        Exports.push_back({aType, aFilename, aPage, aScale, aQuality, aCheckData, aTransparent, aFit});
    }
    std::vector<int32_t> Printed;
    std::vector<TExportCall> Exports;
};

// A label of aLabels labels, one label to the sheet.
void MakeSheets(TKZorvek& aLabel, int32_t aLabels) {
    aLabel.Measure().SetPaperSizeMM(100, 50);
    aLabel.Measure().SetLabelSizeMM(100, 50);
    aLabel.Measure().SetRows(1);
    aLabel.Measure().SetColumns(1);
    aLabel.PrintInfo().SetNumLabs(aLabels);
}

struct TNavigation {
    bool first, prior, next, last;
    QString page;
    bool readOnly;
};

void ExpectNavigation(const TfPreview& aWindow, const TNavigation& aExpected) {
    EXPECT_EQ(aWindow.butFirst->isEnabled(), aExpected.first);
    EXPECT_EQ(aWindow.butPrior->isEnabled(), aExpected.prior);
    EXPECT_EQ(aWindow.butNext->isEnabled(), aExpected.next);
    EXPECT_EQ(aWindow.butLast->isEnabled(), aExpected.last);
    EXPECT_EQ(aWindow.edNumPage->text(), aExpected.page);
    EXPECT_EQ(aWindow.edNumPage->isReadOnly(), aExpected.readOnly);
}

TEST(TfPreview, PageButtonsFollowThePage) {
    TKZorvek label;
    MakeSheets(label, 3);
    TfPreview window;
    window.Ini(label);
    ASSERT_EQ(label.PrintInfo().PagesToPrint, 3);
    ExpectNavigation(window, {false, false, true, true, "1 / 3", false});
    window.butNext->click();
    ExpectNavigation(window, {true, true, true, true, "2 / 3", false});
    window.butLast->click();
    ExpectNavigation(window, {true, true, false, false, "3 / 3", false});
    window.butPrior->click();
    EXPECT_EQ(label.PrintInfo().CurrentPage, 2);
    window.butFirst->click();
    EXPECT_EQ(label.PrintInfo().CurrentPage, 1);
}

TEST(TfPreview, OnePageShowsOneOfOneReadOnly) {
    TKZorvek label;
    MakeSheets(label, 1);
    label.Measure().SetLabelName("Box");
    TfPreview window;
    window.Ini(label);
    ExpectNavigation(window, {false, false, false, false, "1 / 1", true});
    EXPECT_EQ(window.windowTitle(), "    Box");
    EXPECT_EQ(window.Preview()->Zorvek(), &label);
    EXPECT_EQ(window.sfScale->text(), "1.00");
    EXPECT_EQ(window.seQuality->text(), "100");
    window.pageWidth->click();
    EXPECT_EQ(window.Preview()->ViewType(), TKZVViewType::vtFitWidth);
    window.pageFull->click();
    EXPECT_EQ(window.Preview()->ViewType(), TKZVViewType::vtFitPage);
}

TEST(TfPreview, FitShowsOnlyForFixedContents) {
    TKZorvek fixed;
    MakeSheets(fixed, 1);
    TfPreview fixedWindow;
    fixedWindow.Ini(fixed);
    EXPECT_FALSE(fixedWindow.ckFit->isHidden());
    EXPECT_EQ(fixedWindow.ckFit->text(), "Fit");

    TKZorvek data;
    MakeSheets(data, 1);
    auto& text = static_cast<TKZVBaseText&>(*data.AddBaseText(5000, 5000));
    text.SetData(TKZVFillType::ftNone, QStringLiteral("{v"), QString());
    data.Data()->SetJson(QStringLiteral(R"({"r": [{"v": "a"}, {"v": "b"}]})"));
    data.Data()->SetDataSel(QStringLiteral("r"));
    data.Data()->SetLinkData(true);
    TfPreview dataWindow;
    dataWindow.Ini(data);
    EXPECT_NE(data.PrintInfo().FillType, TKZVFillType::ftNone);
    EXPECT_TRUE(dataWindow.ckFit->isHidden());
}

TEST(TfPreview, ExportsThroughTheSaveDialog) {
    TJobLabel label;
    MakeSheets(label, 1);
    TfPreview window;
    window.Ini(label);
    EXPECT_TRUE(window.saveXPS->isEnabled());
    window.ckTransparent->setChecked(true);
    window.sfScale->SetValue(2.5);
    window.seQuality->SetValue(80);
    DefaultUIServices().SetSaveFile(QString());
    window.savePNG->trigger();
    EXPECT_TRUE(label.Exports.empty());
    DefaultUIServices().SetSaveFile("/tmp/out.png");
    window.savePNG->trigger();
    DefaultUIServices().SetSaveFile(QString());
    ASSERT_EQ(label.Exports.size(), 1u);
    const TJobLabel::TExportCall& call = label.Exports[0];
    EXPECT_EQ(call.Kind, TKZVExport::exPNG);
    EXPECT_EQ(call.FileName, "/tmp/out.png");
    EXPECT_EQ(call.Page, 0);
    EXPECT_FLOAT_EQ(call.Scale, 2.5f);
    EXPECT_EQ(call.Quality, 80);
    EXPECT_FALSE(call.CheckData);
    EXPECT_TRUE(call.Transparent);
    EXPECT_FALSE(call.Fit);
    EXPECT_EQ(DefaultUIServices().SaveFilters().back(), "png|PNG images (*.png)|*.png");

    DefaultUIServices().SetSaveFile("/tmp/out.xps");
    window.saveXPS->trigger();
    DefaultUIServices().SetSaveFile(QString());
    ASSERT_EQ(label.Exports.size(), 2u);
    EXPECT_EQ(label.Exports[1].Kind, TKZVExport::exXPS);
    EXPECT_EQ(label.Exports[1].FileName, "/tmp/out.xps");
    EXPECT_EQ(DefaultUIServices().SaveFilters().back(), "xps|XPS Documents (*.xps)|*.xps");
}

TEST(TfPreview, PrintsOnThePrinterOfThePrintDialog) {
    TJobLabel label;
    MakeSheets(label, 1);
    TfPreview window;
    window.Ini(label);
    DefaultUIServices().SetPrinterIndex(-1);
    window.butPrint->click();
    EXPECT_TRUE(label.Printed.empty());
    DefaultUIServices().SetPrinterIndex(2);
    window.butPrint->click();
    DefaultUIServices().SetPrinterIndex(-1);
    ASSERT_EQ(label.Printed.size(), 1u);
    EXPECT_EQ(label.Printed[0], 2);
}

// Two one-label sheets with a text and a rectangle.
void MakeTwoSheets(TKZorvek& aLabel) {
    MakeSheets(aLabel, 2);
    auto& text = static_cast<TKZVBaseText&>(*aLabel.AddBaseText(5000, 5000));
    text.SetText(QStringLiteral("Boxes of twelve"));
    aLabel.AddBaseRectangle(5000, 20000, 40000, 20000);
}

TEST(TfPreview, PrintAndExportWriteWhatTheJobsWrite) {
    QTemporaryDir dir;
    const auto file = [&](const char* aName) { return dir.filePath(QString::fromLatin1(aName)); };
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    TKZorvek label;
    MakeTwoSheets(label);
    TQtTextMeasurer measurer;
    TQtPrinter previewPrinter(measurer, file("preview.pdf")), directPrinter(measurer, file("direct.pdf"));
    TfPreview window;
    window.Ini(label);

    ui.Script({TUIAnswer::Ok(0)});
    label.SetPrinter(&previewPrinter);
    window.butPrint->click();
    label.WaitForJobs();
    label.SetPrinter(&directPrinter);
    label.Print();
    label.WaitForJobs();
    const std::vector<QImage> printed = RenderPdf(file("direct.pdf"), dir.path(), 50);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_TRUE(HasInk(printed[1]));
    EXPECT_EQ(RenderPdf(file("preview.pdf"), dir.path(), 50), printed);
    EXPECT_EQ(PdfPages(file("preview.pdf")), 2);

    ui.Script({TUIAnswer::Ok(file("preview-export.pdf"))});
    window.savePDF->trigger();
    label.WaitForJobs();
    label.ExportDoc(TKZVExport::exPDF, file("direct-export.pdf"), 0, 1, 100, false, false, false);
    label.WaitForJobs();
    const std::vector<QImage> exported = RenderPdf(file("direct-export.pdf"), dir.path(), 50);
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(RenderPdf(file("preview-export.pdf"), dir.path(), 50), exported);

    // The export button asks for a file of any kind; the type chosen is the format.
    ui.Script({TUIAnswer::Ok(file("as.png"), 3)});
    window.butSave->click();
    label.WaitForJobs();
    label.ExportDoc(TKZVExport::exPNG, file("direct.png"), 0, 1, 100, false, false, false);
    label.WaitForJobs();
    EXPECT_EQ(ui.SaveFilters().back(),
              "pdf|PDF Files (*.pdf)|*.pdf|XPS Documents (*.xps)|*.xps|PNG images (*.png)|*.png|"
              "JPEG images (*.jpeg)|*.jpeg|GIF images (*.gif)|*.gif");
    const QImage png(file("as.png"));
    EXPECT_FALSE(png.isNull());
    EXPECT_EQ(png, QImage(file("direct.png")));
    EXPECT_EQ(ui.ScriptLeft(), 0u);
}

// The type chosen makes the file, and the file's name ends in that type's
// extension: a bare name gets it, another extension keeps it and gets it added.
TEST(TfPreview, AnExportHoldsTheTypeChosenUnderItsExtension) {
    QTemporaryDir dir;
    QTemporaryDir pages;  // the PDF documents' pages drawn by poppler
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    TKZorvek label;
    MakeTwoSheets(label);
    TfPreview window;
    window.Ini(label);
    struct Case {
        QAction* TfPreview::*action;  // null: the export button, with the type chosen in the dialog
        int32_t type;
        const char* typed;
        const char* written;
        const char* sniffed;  // a picture's also names the Qt reader that must know it
    };
    const Case cases[] = {
        {&TfPreview::savePNG, 0, "prev.pdf", "prev.pdf.png", "PNG"},
        {&TfPreview::savePNG, 0, "bare", "bare.png", "PNG"},
        {&TfPreview::savePNG, 0, "shot.PNG", "shot.PNG", "PNG"},
        {&TfPreview::saveJPEG, 0, "prev2.png", "prev2.png.jpeg", "JPEG"},
        {&TfPreview::saveJPEG, 0, "photo", "photo.jpeg", "JPEG"},
        {&TfPreview::saveJPEG, 0, "photo.jpg", "photo.jpg", "JPEG"},
        {&TfPreview::saveGIF, 0, "anim.bmp", "anim.bmp.gif", "GIF"},
        {&TfPreview::saveGIF, 0, "anim", "anim.gif", "GIF"},
        {&TfPreview::savePDF, 0, "label.png", "label.png.pdf", "PDF"},
        {&TfPreview::savePDF, 0, "doc", "doc.pdf", "PDF"},
        {&TfPreview::savePDF, 0, "doc2.pdf", "doc2.pdf", "PDF"},
        {&TfPreview::saveXPS, 0, "label.pdf", "label.pdf.xps", "ZIP"},
        {&TfPreview::saveXPS, 0, "pack", "pack.xps", "ZIP"},
        {&TfPreview::saveXPS, 0, "pack2.xps", "pack2.xps", "ZIP"},
        {nullptr, 3, "as.pdf", "as.pdf.png", "PNG"},
        {nullptr, 1, "as", "as.pdf", "PDF"},
        {nullptr, 2, "as.xps", "as.xps", "ZIP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.Script({TUIAnswer::Ok(dir.filePath(QString::fromLatin1(c.typed)), c.type)});
        if (c.action)
            (window.*c.action)->trigger();
        else
            window.butSave->click();
        label.WaitForJobs();
        const QString path = dir.filePath(QString::fromLatin1(c.written));
        const QByteArray bytes = FileBytes(path);
        const QString sniffed = QString::fromLatin1(c.sniffed);
        EXPECT_EQ(SniffedType(bytes), sniffed);
        if (sniffed == "PDF") {
            EXPECT_FALSE(RenderPdf(path, pages.path(), 20).empty());
            continue;
        }
        if (sniffed == "ZIP") continue;
        QBuffer buffer;
        buffer.setData(bytes);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), sniffed.toLower().toLatin1());
        EXPECT_FALSE(reader.read().isNull());
    }
    // No file under a name without the type's extension.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), qsizetype(std::size(cases)));
    EXPECT_EQ(ui.ScriptLeft(), 0u);
    EXPECT_TRUE(ui.Questions().isEmpty());

    // A file of the name with the extension added is replaced only when the user says so.
    const QString kept = dir.filePath(QStringLiteral("kept.pdf.png"));
    {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("mine");
    }
    ui.Script({TUIAnswer::Ok(dir.filePath(QStringLiteral("kept.pdf"))), TUIAnswer::Cancel()});
    window.savePNG->trigger();
    label.WaitForJobs();
    EXPECT_EQ(FileBytes(kept), QByteArray("mine"));
    ASSERT_FALSE(ui.Questions().isEmpty());
    EXPECT_TRUE(ui.Questions().last().contains(QStringLiteral("kept.pdf.png")));
    ui.Script({TUIAnswer::Ok(dir.filePath(QStringLiteral("kept.pdf"))), TUIAnswer::Yes()});
    window.savePNG->trigger();
    label.WaitForJobs();
    EXPECT_EQ(SniffedType(FileBytes(kept)), "PNG");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kept.pdf"))));
    EXPECT_EQ(ui.ScriptLeft(), 0u);
}

TEST(TfPreview, OnScreenShowsTheToolBarAndTheSheet) {
    SKIP_UNLESS_ON_SCREEN();
    TKZorvek label;
    MakeSheets(label, 3);
    label.Measure().SetLabelName("Sheet");
    label.BackSurf().SetColor(0xFFFFFF00);
    TfPreview window;
    window.Ini(label);
    TOnScreenShot shot(window);
    shot.ExpectControlsInside();
    shot.ExpectTextsFit();
    EXPECT_EQ(window.edNumPage->text(), "1 / 3");
    const QWidget& paper = *window.Preview()->viewport();
    const QRect sheet = window.Preview()->SheetRect();
    shot.ExpectColor(paper, QPoint(2, 2), QColor(0x80, 0x80, 0x80));
    shot.ExpectColor(paper, sheet.center(), QColor(0xFF, 0xFF, 0x00));
    shot.ExpectColor(*window.edNumPage, window.edNumPage->rect().topLeft() + QPoint(4, 4), Qt::white);
}

}  // namespace

namespace {

TEST(TKZorvek, PreviewShowsTheWindowModally) {
    TKZorvek label;
    MakeSheets(label, 1);
    label.Measure().SetLabelName("Modal");
    QString shown;
    const TModalSteps steps({[&](QDialog& aWindow) { shown = aWindow.windowTitle(); }});
    label.Preview();
    EXPECT_EQ(shown, "    Modal");
}

}  // namespace
