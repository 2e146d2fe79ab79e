#include "legacy/zvelement_registry.h"
#include "legacy/zvimage.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvtext.h"
#include "platform/binary_stream.h"
#include "platform/dataset.h"
#include "platform/printer_qt.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer_qt.h"
#include "tests/legacy/legacy_fixture_print.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/gui_application.h"
#include "tests/platform/pdf_text.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace {

enum class TRunKind : uint8_t { Preview, Print, PdfPrint };

const char* RunName(TRunKind aKind) {
    switch (aKind) {
        case TRunKind::Preview: return "preview";
        case TRunKind::Print: return "print";
        case TRunKind::PdfPrint: return "print to a PDF file";
    }
    return "";
}

// The counter sheet (40 labels on two pages), read and then saved as the
// test made it, on the printer of its kind of run.
class TRunBench {
public:
    explicit TRunBench(TRunKind aKind) : fKind(aKind) {
        EnsureGuiApplication();
        fQtMeasurer.emplace();
        if (aKind == TRunKind::PdfPrint)
            fPrinter = std::make_unique<TQtPrinter>(*fQtMeasurer, fDir.filePath(QStringLiteral("run.pdf")));
        else
            fPrinter = std::make_unique<TRecordingPrinter>(fMeasurer);
        if (aKind == TRunKind::PdfPrint)
            Lab.SetTextMeasurer(&*fQtMeasurer);
        else
            Lab.SetTextMeasurer(&fMeasurer);
        Lab.SetPrinter(fPrinter.get());
        // As a designer reads it: an undo puts an element back as recorded.
        QBuffer file;
        file.setData(fixture::CounterSheet());
        file.open(QIODevice::ReadOnly);
        Lab.LoadLabStream(file, false, false);
    }
    ~TRunBench() { Lab.SetPrinter(nullptr); }
    TRunBench(const TRunBench&) = delete;
    TRunBench& operator=(const TRunBench&) = delete;

    void Save() {
        TBinaryWriter writer;
        Lab.SaveToStream(writer);
        Saved = writer.Data();
    }
    void Run() {
        if (fKind == TRunKind::Preview)
            Lab.BuildOnDemandPreview();
        else
            Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    }
    int PdfPagesPrinted() const { return PdfPages(fDir.filePath(QStringLiteral("run.pdf"))); }

    TTestLab Lab;
    QByteArray Saved;

private:
    TRunKind fKind;
    QTemporaryDir fDir;
    TFixedTextMeasurer fMeasurer;
    std::optional<TQtTextMeasurer> fQtMeasurer;
    std::unique_ptr<TPrinter> fPrinter;
};

const TRunKind kRuns[] = {TRunKind::Preview, TRunKind::Print, TRunKind::PdfPrint};

// A picture of aWidth x aHeight pixels of one colour.
TPicture RunPicture(int aWidth, int aHeight, QRgb aColor) {
    QImage image(aWidth, aHeight, QImage::Format_RGB32);
    image.fill(aColor);
    TPicture picture;
    picture.LoadFromImage(image);
    return picture;
}

// The data label over the dataset "Items" (NAME, COPIES and what a test
// adds), read as a designer reads it, printing on a recording printer.
class TRecordsBench {
public:
    TRecordsBench() {
        Items.SetName(QStringLiteral("Items"));
        Items.AddField(QStringLiteral("NAME"), TFieldType::ftString);
        Items.AddField(QStringLiteral("COPIES"), TFieldType::ftInteger);
        Lab.SetTextMeasurer(&fMeasurer);
        Lab.SetPrinter(&Printer);
        Lab.OpenCloseData = true;
    }
    ~TRecordsBench() { Lab.SetPrinter(nullptr); }
    TRecordsBench(const TRecordsBench&) = delete;
    TRecordsBench& operator=(const TRecordsBench&) = delete;

    void Read() {
        QBuffer file;
        file.setData(fixture::DataLabel(QStringLiteral("Items")));
        file.open(QIODevice::ReadOnly);
        Lab.LoadLabStream(file, false, false);
    }
    QByteArray Save() {
        TBinaryWriter writer;
        Lab.SaveToStream(writer);
        return writer.Data();
    }
    void Run(TRunKind aKind) {
        if (aKind == TRunKind::Preview)
            Lab.BuildOnDemandPreview();
        else
            Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
    }

private:
    TComponent fForm;
    TFixedTextMeasurer fMeasurer;

public:
    TMemDataSet& Items = *fForm.Own<TMemDataSet>();
    TRecordingPrinter Printer{fMeasurer};
    TTestLab& Lab = *fForm.Own<TTestLab>();
};

}  // namespace

// The host's title of each page is drawn on that page only: the label's own
// title, its file and Modified stay as the run found them.
TEST(ZVRunKeepsLabel, APageTitleFromTheHostLeavesTheLabelsTitleAndFileAsSaved) {
    for (const TRunKind kind : kRuns) {
        SCOPED_TRACE(RunName(kind));
        TRunBench bench(kind);
        bench.Lab.Title().Print = true;
        bench.Lab.SetModified(true);  // a field written, as a host marks it
        bench.Save();
        QStringList heard;
        bench.Lab.OnPrintTitle = [&](TZVCustomLab&, int32_t aPage, QString& aTitle) {
            heard << aTitle;
            aTitle = QStringLiteral("Page %1").arg(aPage);
        };
        const std::optional<int32_t> savedAt = bench.Lab.UndoLists().Saved.At;
        ASSERT_FALSE(bench.Lab.Modified());
        ASSERT_EQ(ZVFileBytes(bench.Lab), bench.Saved);
        ASSERT_EQ(bench.Lab.Title().Text, QStringLiteral("Title"));

        bench.Run();
        EXPECT_EQ(heard, (QStringList{"Title", "Title"})) << "each page asks with the label's own title";
        if (kind == TRunKind::PdfPrint) {
            EXPECT_EQ(bench.PdfPagesPrinted(), 2);
        }
        EXPECT_EQ(bench.Lab.Title().Text, QStringLiteral("Title"));
        EXPECT_EQ(ZVFileBytes(bench.Lab), bench.Saved);
        EXPECT_FALSE(bench.Lab.Modified());
        EXPECT_EQ(bench.Lab.UndoLists().Saved.At, savedAt);
    }
}

// A data element of no field name on a label with counters: the run's check
// switches its data flag off, through a step that gives the saved file back,
// or, with recording off, by marking the label.
TEST(ZVRunKeepsLabel, ARunThatSwitchesOffAnUnnamedDataFlagRecordsItOrMarksTheLabel) {
    for (const TRunKind kind : {TRunKind::Preview, TRunKind::Print})
        for (const bool recording : {true, false}) {
            SCOPED_TRACE(testing::Message() << RunName(kind) << (recording ? ", recording" : ", recording off"));
            TRunBench bench(kind);
            TZVText& text = bench.Lab.Add(std::make_unique<TZVText>(bench.Lab));
            text.P1 = {3000, 1000};
            text.P2 = {3000, 1000};
            text.SetData(true);
            bench.Save();
            const int32_t steps = bench.Lab.UndoCount();
            ASSERT_TRUE(text.Data());
            ASSERT_TRUE(text.StoredFieldName().isEmpty());
            ASSERT_GT(bench.Lab.CounterCount(), 0);
            ASSERT_FALSE(bench.Lab.Modified());

            if (!recording) bench.Lab.SetUnReIni(0);
            bench.Run();
            bench.Lab.SetUnReIni(1);
            ASSERT_FALSE(text.Data()) << "the check no longer switches the flag off";
            EXPECT_TRUE(bench.Lab.Modified());
            if (!recording) {
                EXPECT_FALSE(bench.Lab.UndoLists().Saved.At) << "no step holds the change";
                continue;
            }
            ASSERT_EQ(bench.Lab.UndoCount(), steps + 1);
            bench.Lab.UndoRedo(TZVURAction::urUndo);
            EXPECT_TRUE(text.Data());
            EXPECT_EQ(ZVFileBytes(bench.Lab), bench.Saved);
            EXPECT_FALSE(bench.Lab.Modified());
        }
}

// Every element class drawn by a run: what a page shows is the run's, the
// label's file stays as saved.
TEST(ZVRunKeepsLabel, ARunLeavesAnElementOfEachClassAsSaved) {
    for (const TRunKind kind : kRuns)
        for (const TZVElementClass& elementClass : ZVElementClasses().Rows()) {
            SCOPED_TRACE(testing::Message() << RunName(kind) << ", " << elementClass.Name.toStdString());
            TRunBench bench(kind);
            TZVElement& element = bench.Lab.AddElement(elementClass.Create(bench.Lab), false);
            element.P1 = {2000, 1000};
            element.P2 = {4500, 3000};
            bench.Save();
            ASSERT_FALSE(bench.Lab.Modified());
            bench.Run();
            EXPECT_EQ(ZVFileBytes(bench.Lab), bench.Saved);
            EXPECT_FALSE(bench.Lab.Modified());
        }
}

// An image bound to a picture field, with a picture of its own that travels
// in the file: a run draws each record's picture and leaves the label's own.
TEST(ZVRunKeepsLabel, ARunOfRecordsLeavesABoundImagesOwnPictureAsSaved) {
    for (const TRunKind kind : {TRunKind::Preview, TRunKind::Print}) {
        SCOPED_TRACE(RunName(kind));
        TRecordsBench bench;
        TTestLab& lab = bench.Lab;
        bench.Items.AddField(QStringLiteral("PIC"), TFieldType::ftBlob);
        bench.Items.AppendRecord({QStringLiteral("R1"), 1, RunPicture(3, 2, qRgb(9, 9, 9)).Data()});
        bench.Items.AppendRecord({QStringLiteral("R2"), 1, RunPicture(5, 4, qRgb(7, 7, 7)).Data()});
        bench.Read();
        TZVImage& image = lab.Add(std::make_unique<TZVImage>(lab));
        image.P1 = {2000, 500};
        image.P2 = {3000, 1500};
        const TPicture own = RunPicture(4, 4, qRgb(200, 0, 0));
        image.SetPicture(own);
        image.Embeded = true;
        image.SetData(true);
        image.SetFieldName(QStringLiteral("PIC"));
        const QByteArray saved = bench.Save();
        ASSERT_TRUE(saved.contains(own.Data()));

        bench.Run(kind);
        std::vector<QSize> drawn;
        const auto collect = [&drawn](const TDisplayList& aList) {
            for (const TDisplayEntry& e : aList.Entries)
                if (!e.Primitive.Picture.isNull()) drawn.push_back(e.Primitive.Picture.size());
        };
        if (kind == TRunKind::Preview)
            collect(lab.GetPage(1)->List);
        else
            for (const TRecordedPage& page : bench.Printer.Pages()) collect(page.List);
        EXPECT_EQ(drawn, (std::vector<QSize>{{3, 2}, {5, 4}})) << "the run draws each record's picture";
        EXPECT_EQ(image.Picture().Data(), own.Data());
        EXPECT_EQ(ZVFileBytes(lab), saved);
        EXPECT_FALSE(lab.Modified());
    }
}

// A QR code made of parts draws each record's value; its code, which the file
// holds, stays the design's assembly, and a code written over it changes nothing.
TEST(ZVRunKeepsLabel, ARunOfRecordsLeavesAQrCodeOfPartsAsSaved) {
    for (const TRunKind kind : {TRunKind::Preview, TRunKind::Print}) {
        SCOPED_TRACE(RunName(kind));
        TRecordsBench bench;
        TTestLab& lab = bench.Lab;
        bench.Items.AppendRecord({QStringLiteral("R1"), 1});
        bench.Items.AppendRecord({QStringLiteral("R2"), 1});
        bench.Read();
        TZVQRCodePoly& code = lab.Add(std::make_unique<TZVQRCodePoly>(lab, TZVMadeBy::User, false));
        code.P1 = {2000, 500};
        code.AddPart(QStringLiteral("fixed"), "01", QStringLiteral("NAME"), true).SetDatabase(true);
        const QByteArray saved = bench.Save();
        const QString designed = code.Code();
        const int32_t steps = lab.UndoCount();
        ASSERT_FALSE(lab.Modified());

        bench.Run(kind);
        EXPECT_EQ(code.Code(), designed);
        EXPECT_EQ(ZVFileBytes(lab), saved);
        EXPECT_FALSE(lab.Modified());

        code.SetCode(QStringLiteral("written"));
        EXPECT_EQ(code.Code(), designed);
        EXPECT_EQ(lab.UndoCount(), steps) << "a step that changes no byte";
        EXPECT_EQ(ZVFileBytes(lab), saved);
        EXPECT_FALSE(lab.Modified());
    }
}

// The print range is the run's: an open counts the data into it and marks
// nothing for it. The number of labels counted with it is the file's: the
// first open of a file that holds another number marks the label. Saved, the
// label opens again unmarked and saves the same bytes.
TEST(ZVSavedPosition, ADataLabelSavedAndOpenedAgainIsUnmarkedAndSavesTheSameBytes) {
    for (const bool withData : {true, false}) {
        SCOPED_TRACE(withData ? "with its records" : "without a dataset");
        TComponent form;
        if (withData) {
            TMemDataSet& items = *form.Own<TMemDataSet>();
            items.SetName(QStringLiteral("Items"));
            items.AddField(QStringLiteral("NAME"), TFieldType::ftString);
            items.AddField(QStringLiteral("COPIES"), TFieldType::ftInteger);
            items.AppendRecord({QStringLiteral("R1"), 1});
            items.AppendRecord({QStringLiteral("R2"), 1});
        }
        TTestLab& lab = *form.Own<TTestLab>();
        lab.OpenCloseData = true;
        const auto open = [&lab](const QByteArray& aFile) {
            QBuffer file;
            file.setData(aFile);
            file.open(QIODevice::ReadOnly);
            lab.LoadLabStream(file, false, false);
        };
        const auto save = [&lab] {
            TBinaryWriter writer;
            lab.SaveToStream(writer);
            return writer.Data();
        };
        open(fixture::DataLabel(QStringLiteral("Items")));
        ASSERT_TRUE(lab.LinkData());
        ASSERT_EQ(lab.PrintInfo().NumLabs(), withData ? 2 : 1);
        EXPECT_EQ(lab.Modified(), withData) << "the file holds one label";
        const QByteArray saved = save();

        open(saved);
        ASSERT_EQ(lab.PrintInfo().LastLab(), withData ? 2 : 0) << "the open counts the records";
        EXPECT_FALSE(lab.Modified());
        EXPECT_TRUE(lab.UndoLists().Saved.At.has_value());
        EXPECT_EQ(save(), saved);
    }
}
