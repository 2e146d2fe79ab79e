/*
 * Prints labels whose items are bound to records, counters, lists or questions through the
 * component's real print job and reads the values back from a recording printer. The base fixture
 * sets up the sheet, links the sources, and sorts the painted entries into label cells by
 * position. Parameter tables run the same checks over sources, item types, page runs and file
 * forms. Contents are compared as texts, as decoded codes or pixel by pixel with an unbound print.
 * Jobs and exports run apart from the caller, so their helpers wait before anything is read.
 */
#include "component/kzv_vcl_barcode.h"
#include "component/kzv_vcl_datamatrix.h"
#include "component/kzv_vcl_image.h"
#include "component/kzv_vcl_job_copy.h"
#include "component/kzv_vcl_level.h"
#include "component/kzv_vcl_nutri.h"
#include "component/kzv_vcl_para.h"
#include "component/kzv_vcl_pdf417.h"
#include "component/kzv_vcl_polytext.h"
#include "component/kzv_vcl_rank.h"
#include "component/kzv_vcl_table.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_datasets.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_vallist.h"
#include "core/kzv_msg.h"
#include "items/kzv_base_column.h"
#include "items/kzv_data_poly.h"
#include "platform/dataset.h"
#include "platform/device_painter_qt.h"
#include "platform/printer_recording.h"
#include "platform/ui_services.h"
#include "tests/component/code_image.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

namespace {

using enum TKZVMeasureType;

// Picks every list's last value and answers every question with fixed values.
class TAnsweringUI : public TRecordingUIServices {
public:
    // An empty list is answered like a cancelled dialog: false, with the text left as it was. From
    // a filled list the last value is taken, so first and second give second.
    bool SelectListValue(const QString&, const QStringList& aValues, QString& aText) override {
        if (aValues.isEmpty()) return false;
        aText = aValues.back();
        return true;
    }
    bool InputQuery(const QString&, const QString&, QString& aValue) override {
        aValue = QStringLiteral("typed");
        return true;
    }
    bool AskInteger(const QString&, int32_t& aValue) override {
        aValue = 42;
        return true;
    }
    bool AskNumber(const QString&, double& aValue) override {
        aValue = 2.5;
        return true;
    }
    bool AskDateTime(const QString&, double& aValue) override {
        aValue = 46000.75;  // 9 December 2025, 18:00
        return true;
    }
};

// A sheet of 3 x 7 labels printed through the component's print job on the
// recording printer; each label's printed texts are read back by cell.
class BoundPrintTest : public RendererTest {
public:
    using RendererTest::label;

    void SetUp() override {
        RendererTest::SetUp();
        // The services are shared by the whole process, so the answering ones must be in place
        // before a job can ask something.
        SetUIServices(&ui);
        SetUpSheet(label);
        label.PrintInfo().PrinterIndex = 0;
        // Three labels are asked for by default, one row of the sheet. Tests whose source should
        // decide the count alone set this to 1.
        label.PrintInfo().SetNumLabs(3);
        label.Data()->SetLinkData(true);
        label.SetPrinter(&printer);
        label.SetOnJobResult([this](void*, const TKZVJobResult& r) { results.push_back(r); });
    }
    void TearDown() override {
        // Takes the answering services out again while they still exist; they are a member and are
        // destroyed after this method.
        SetUIServices(nullptr);
        RendererTest::TearDown();
    }

    // Prints as users do and waits for the job.
    void PrintLabel() {
        // Results of an earlier job would spoil the count below, as tests may print more than
        // once.
        results.clear();
        label.Print();
        label.WaitForJobs();
        // A failed assertion leaves this helper but not the calling test, which runs on to its own
        // checks.
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].Done) << results[0].Error.toStdString();
    }

    // The page the print settings stand on, exported with the preview's data at aScale x 96 dpi.
    QImage ExportedPage(bool aCheckData, float aScale = 2) {
        // The file is written anew by each call; the returned image is already loaded and does not
        // depend on it. At the default scale of 2 the page has 192 dpi, the figure that callers
        // must pass when they cut out a cell.
        const QString file = dir.filePath(QStringLiteral("page.png"));
        results.clear();
        label.ExportDoc(TKZVExport::exPNG, file, 1, aScale, 75, aCheckData, false, false);
        label.WaitForJobs();
        // An assertion that returns early needs a void function, so a failure is only noted here
        // and the image is returned all the same.
        EXPECT_TRUE(results.size() == 1 && results[0].Done);
        return QImage(file);
    }
    // Saved in the form and opened again over an emptied label.
    void SaveAndOpen(TKZVExt aForm) {
        const QString file = dir.filePath(aForm == TKZVExt::lfBin ? "saved.eti" : "saved.json");
        label.SaveToFile(file, aForm);
        // An empty label is saved and loaded over the current one first. Whatever prints after the
        // second load therefore comes from the saved file and not from items still in memory.
        TKZorvek blank;
        blank.SaveToFile(dir.filePath("blank.eti"), TKZVExt::lfBin);
        label.LoadFromFile(dir.filePath("blank.eti"));
        ASSERT_EQ(label.ItemsCount(), 0);
        label.LoadFromFile(file);
    }

    // The first character of aRef picks the source: { is a JSON or CSV field, ~ a dataset field, @
    // a counter, = a value list and ? a question. The rest is the name within it. The text unbound
    // shows up in the output if the binding has no effect.
    TKZVText& BoundText(const QString& aRef, const QString& aFormat = {}) {
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 5000);
        text.SetText(QStringLiteral("unbound"));
        text.SetData(TKZVFillType::ftNone, aRef, aFormat);
        return text;
    }

    // The JSON must hold its records in an array named r, which is selected here by that name.
    void LinkJson(const QString& aJson) {
        label.Data()->SetJson(aJson);
        label.Data()->SetDataSel(QStringLiteral("r"));
        label.Data()->SetLinkData(true);
    }
    // The first line of aLines names the columns and semicolons part them: with v;w followed by
    // x;1 the field v is x.
    void LinkCsv(const QString& aLines) {
        const QString file = dir.filePath(QStringLiteral("data.csv"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(aLines.toUtf8());
        // Closing writes out buffered bytes, so the file is complete before the component is
        // pointed at it.
        out.close();
        TKZVData& data = *label.Data();
        data.SetCsvData(file, true, TKZVCsvSep::scvSemicolon, TKZVCsvQuote::scqNone);
        // The selection name for a CSV source is taken from the message table, so it follows the
        // texts in use there and not a literal in the test.
        data.SetDataSel(TKZVMsg::GetDialogsValue(QStringLiteral("CsvFile")));
        data.SetLinkData(true);
    }
    // Fills the fixture's one dataset with a single field called name and one record per entry. It
    // adds the field on each call, so it is meant for one use in a test.
    void LinkDataset(const QStringList& aNames) {
        dataset.SetName(QStringLiteral("People"));
        dataset.AddField(QStringLiteral("name"), TFieldType::ftString);
        for (const QString& name : aNames) dataset.AppendRecord({name});
        dataset.Open();
        TKZVData& data = *label.Data();
        data.Datasets().Add().SetDataset(&dataset);
        data.SetDataSel(dataset.Name());
        data.SetLinkData(true);
    }
    TKZVCounter& AddCounter(const QString& aName, int64_t aFrom, int64_t aTo) {
        TKZVCounter& counter = TKZVCounter::Create(label);
        counter.Name = aName;
        counter.SetNumTo(aTo);
        counter.SetNumFrom(aFrom);
        return counter;
    }

    // The corner of cell (col, row) in printer dots.
    QPoint CellCorner(int aCol, int aRow) {
        const TKZVSheetCell cell = SheetCellOf(label, aCol, aRow);
        // Sheet positions are in micrometres and an inch has 25400 of them, so a cell starting at
        // 25400 lands on dot kDpi. Rounding to the nearest dot keeps positions just below a whole
        // dot from slipping back by one.
        auto at = [](int64_t um) { return int(std::lround(double(um) * TRecordingPrinter::kDpi / 25400.0)); };
        return {at(cell.Left), at(cell.Top)};
    }
    // The cell holding a point of the page, in reading order from 0.
    int CellAt(QPointF aAt) {
        const TKZVMeasure& m = label.Measure();
        // Starts at the first cell and moves on while the next cell begins at or before the point.
        // A point in the space between two cells thus counts for the earlier one, and a point
        // beyond the last cell for the last.
        int col = 1, row = 1;
        while (col < m.Columns() && CellCorner(col + 1, 1).x() <= aAt.x()) ++col;
        while (row < m.Rows() && CellCorner(1, row + 1).y() <= aAt.y()) ++row;
        // Turns the column and row, counted from 1, into an index from 0: with three columns,
        // column 2 of row 3 gives 2 * 3 + 2 - 1 = 7.
        return (row - 1) * m.Columns() + col - 1;
    }
    // The texts printed in each cell of a page that holds any, in reading order; runs joined by "|".
    std::map<int, QString> CellTexts(size_t aPage) {
        // The map is ordered by cell index, which gives reading order even when the items were
        // painted in another one. Cells without text get no entry.
        std::map<int, QString> texts;
        for (const TPaintEntry& e : printer.PaintPages().at(aPage))
            if (e.Kind == TPaintEntry::TKind::pkGlyphs) {
                // The glyph position is local to its entry, so it has to pass through the entry's
                // transform before it can be matched to a cell of the page.
                QString& t = texts[CellAt(e.Transform.map(e.At))];
                t += (t.isEmpty() ? QString() : QStringLiteral("|")) + e.Text;
            }
        return texts;
    }
    // The texts of the cells of a page, from its first printed cell on.
    QStringList PageTexts(size_t aPage) {
        // The cell numbers are dropped, so blank cells leave no trace: a sheet whose first text
        // stands in the last cell gives a list of one.
        QStringList list;
        for (const auto& [cell, text] : CellTexts(aPage)) list << text;
        return list;
    }
    // One cell of a page drawn on a white image at the printer's resolution.
    QImage CellImage(size_t aPage, int aCol, int aRow) { return CellImage(label, printer, aPage, aCol, aRow); }
    QImage CellImage(TKZorvek& aLabel, const TRecordingPrinter& aPrinter, size_t aPage, int aCol, int aRow) {
        const TKZVMeasure& m = aLabel.Measure();
        // The corner comes from the fixture's own label, while the size below comes from aLabel.
        // That works because both labels get the same sheet from SetUpSheet; a label with another
        // layout would be cut out at the wrong place.
        const QPoint corner = CellCorner(aCol, aRow);
        const int w = int(m.GetSize(mtLabelWidth, false) * TRecordingPrinter::kDpi / 25400);
        const int h = int(m.GetSize(mtLabelHeight, false) * TRecordingPrinter::kDpi / 25400);
        QImage image(w, h, QImage::Format_ARGB32);
        // Parts of the label that nothing paints must have a fixed colour, or two prints could not
        // be compared pixel by pixel.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setWindow(corner.x(), corner.y(), w, h);  // the cell's corner at the image's origin
        TQtDevicePainter target(painter, measurer);
        TRecordingDevicePainter::Replay(aPrinter.PaintPages().at(aPage), target);
        return image;
    }

    TAnsweringUI ui;
    // The measurer belongs to the base class, so it exists before this member is built from it.
    TRecordingPrinter printer{measurer};
    std::vector<TKZVJobResult> results;
    QTemporaryDir dir;
    TMemDataSet dataset;
};

// A text bound one way and what its labels print, in order.
struct FillCase {
    // Becomes part of the test's name, so it may hold letters, digits and underscores and must
    // differ from the other cases.
    const char* Name;
    // Runs on the fixture before the text is bound. It may place texts of its own, which then come
    // first in the label's output.
    std::function<void(BoundPrintTest&)> Link;
    QString Ref, Format;
    QStringList Printed;
};

class BoundFill : public BoundPrintTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(BoundFill, ReachesThePaperLabelByLabel) {
    // The source has to be in place first, as the binding made next refers to it by name.
    GetParam().Link(*this);
    BoundText(GetParam().Ref, GetParam().Format);
    PrintLabel();
    ASSERT_EQ(printer.PaintPages().size(), 1u);
    EXPECT_EQ(PageTexts(0), GetParam().Printed);
}

void AddChoiceList(BoundPrintTest& t) {
    // The answering services pick the last value of a list, so labels bound to L print second.
    TKZVData& data = *t.label.Data();
    data.AddListVal("L");
    data.FindListVal("L")->AddValue("first");
    data.FindListVal("L")->AddValue("second");
}

TKZAskField& NewQuestion(BoundPrintTest& t, TKZVAskType aType) {
    // The question is found again by its name and returned by reference, so a caller can still
    // change it, for example by giving it an old answer.
    t.label.Data()->AddAskVal("Q");
    TKZAskField& ask = *t.label.Data()->FindAskField("Q");
    ask.Question = "Which?";
    ask.AskType = aType;
    return ask;
}

// The fixture asks for three labels. A source with two records repeats its last one on the third
// label, as in 1.50, 2.00, 2.00, while a longer source goes on: four dataset records give four
// labels.
const FillCase kFillCases[] = {
    {"Json",
     [](BoundPrintTest& t) { t.LinkJson(R"({"r": [{"v": "A"}, {"v": "B"}, {"v": "C"}]})"); },
     "{v",
     {},
     {"A", "B", "C"}},
    {"JsonFormatted",
     [](BoundPrintTest& t) { t.LinkJson(R"({"r": [{"v": 1.5}, {"v": 2}]})"); },
     "{v",
     "0.00",
     {"1.50", "2.00", "2.00"}},
    {"Csv", [](BoundPrintTest& t) { t.LinkCsv("v;w\nx;1\ny;2\n"); }, "{v", {}, {"x", "y", "y"}},
    {"Dataset",
     [](BoundPrintTest& t) {
         t.LinkDataset({"Ann", "Bob", "Cy", "Dee"});
     },
     "~name",
     {},
     {"Ann", "Bob", "Cy", "Dee"}},
    {"DatasetFormatted",
     [](BoundPrintTest& t) {
         // Builds its own dataset because two field types are needed. The number text is placed
         // here, ahead of the date text made by the test, so a cell reads 2.50|2026-03-14. The
         // third label repeats the second record.
         t.dataset.SetName("Dates");
         t.dataset.AddField("d", TFieldType::ftDate);
         t.dataset.AddField("x", TFieldType::ftFloat);
         t.dataset.AppendRecord({QStringLiteral("2026-03-14"), 2.5});
         t.dataset.AppendRecord({QStringLiteral("2026-12-01"), 10.0});
         t.dataset.Open();
         t.label.Data()->Datasets().Add().SetDataset(&t.dataset);
         t.label.Data()->SetDataSel("Dates");
         t.BoundText("~x", "0.00");
     },
     "~d",
     "yyyy-mm-dd",
     {"2.50|2026-03-14", "10.00|2026-12-01", "10.00|2026-12-01"}},
    {"Counter",
     [](BoundPrintTest& t) {
         TKZVCounter& c = t.AddCounter("N", 7, 9);
         c.TextBefore = "No ";
         c.TextAfter = ".";
     },
     "@N",
     {},
     {"No 7.", "No 8.", "No 9."}},
    {"CounterFormatAndStep",
     [](BoundPrintTest& t) {
         // From 5 in steps of 3 the counter gives 5, 8 and 11, and the format fills each up to
         // four digits.
         TKZVCounter& c = t.AddCounter("N", 5, 11);
         c.Format = "0000";
         c.SetStep(3);
     },
     "@N",
     {},
     {"0005", "0008", "0011"}},
    {"CounterRepetition",
     [](BoundPrintTest& t) { t.AddCounter("N", 1, 2).SetRepetition(2); },
     "@N",
     {},
     {"1", "1", "2", "2"}},
    {"ValueList", AddChoiceList, "=L", {}, {"second", "second", "second"}},
    {"AskText", [](BoundPrintTest& t) { NewQuestion(t, TKZVAskType::atText); }, "?Q", {}, {"typed", "typed", "typed"}},
    {"AskInteger",
     [](BoundPrintTest& t) { NewQuestion(t, TKZVAskType::atInteger); },
     "?Q",
     "000",
     {"042", "042", "042"}},
    {"AskNumber",
     [](BoundPrintTest& t) { NewQuestion(t, TKZVAskType::atNumber); },
     "?Q",
     "0.00",
     {"2.50", "2.50", "2.50"}},
    {"AskDateTime",
     [](BoundPrintTest& t) { NewQuestion(t, TKZVAskType::atDateTime); },
     "?Q",
     "yyyy-mm-dd hh:nn",
     {"2025-12-09 18:00", "2025-12-09 18:00", "2025-12-09 18:00"}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BoundFill, ::testing::ValuesIn(kFillCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// A picture of one colour, as PNG bytes.
QByteArray ColourPng(QRgb aColor) {
    // One flat colour lets a test recognise the picture from a single pixel. PNG loses nothing, so
    // the colour read later must match exactly.
    QImage picture(8, 6, QImage::Format_ARGB32);
    picture.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into bytes, and it has to be open for writing before the image can be
    // saved to it.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// An item type that takes a binding: how it is made, how its own value is
// set, and how the paper is read (a code's format; none: by the picture).
struct ItemCase {
    const char* Name;
    std::function<TKZVBaseItem&(TKZorvek&)> Make;
    // Sets the value directly and redoes whatever layout the type needs, so that the print can
    // serve as the model for the bound item. It casts to the concrete type and must be paired with
    // the Make of the same case.
    std::function<void(TKZVBaseItem&, const QString&)> SetValue;
    QStringList Values;
    std::optional<ZXing::BarcodeFormat> Code;
    // The default suits items that take plain text or a number. The tests for counters and
    // questions run just for this reference and skip cases that have another.
    QString Ref = QStringLiteral("{f");
};

class BoundItem : public BoundPrintTest, public ::testing::WithParamInterface<ItemCase> {
public:
    // The first cell of a sheet holding the item alone with its own value.
    QImage PrintedAlone(const QString& aValue) {
        // A second label with its own printer makes the model print, leaving the fixture's label,
        // results and recorded pages as they are.
        TKZorvek alone;
        SetUpSheet(alone);
        alone.PrintInfo().PrinterIndex = 0;
        // One label is enough, and it lands in the first cell, which is the one cut out below.
        alone.PrintInfo().SetNumLabs(1);
        GetParam().SetValue(GetParam().Make(alone), aValue);
        TRecordingPrinter own(measurer);
        alone.SetPrinter(&own);
        alone.Print();
        // The job must have ended before its pages are read.
        alone.WaitForJobs();
        return CellImage(alone, own, 0, 1, 1);
    }
};

// Each label prints what the item prints when given that record's value itself.
TEST_P(BoundItem, EachLabelPrintsItsRecordsValue) {
    const ItemCase& c = GetParam();
    QString records;
    // The values go into the JSON text as they are, so they must not hold quotes or backslashes.
    // Base64 text fits that rule too.
    for (const QString& v : c.Values)
        records += (records.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral(R"({"f": "%1"})").arg(v);
    LinkJson(QStringLiteral(R"({"r": [%1]})").arg(records));
    // The cast is to a reference, so an item type without the binding interface throws and fails
    // the test instead of going on with a null pointer.
    dynamic_cast<IKZVData&>(c.Make(label)).SetData(TKZVFillType::ftNone, c.Ref, QString());
    PrintLabel();
    ASSERT_EQ(printer.PaintPages().size(), 1u);
    for (int i = 0; i < c.Values.size(); ++i) {
        SCOPED_TRACE(i);
        // The values fill the first row from the left: value 0 stands in column 1.
        const QImage cell = CellImage(0, i + 1, 1);
        if (c.Code) {
            EXPECT_EQ(DecodeImage(cell, *c.Code), c.Values[i].toStdString());
        }
        // Compares pixels, so size, position and drawing within the cell have to match, not just
        // the value. The model is always cut from column 1, so the match also shows that the
        // column leaves no trace in the cell.
        EXPECT_TRUE(cell == PrintedAlone(c.Values[i]));
        // Neighbouring cells must differ. Without this check, blank cells that equal a blank model
        // would pass for items that cannot be decoded.
        if (i > 0) {
            EXPECT_FALSE(cell == CellImage(0, i, 1));
        }
    }
}

// Items that take a number print a counter's values as their own.
TEST_P(BoundItem, EachLabelPrintsTheCountersValue) {
    const ItemCase& c = GetParam();
    // The picture item and the NutriScore, which takes a letter, have no use for the numbers 1 to
    // 3.
    if (c.Ref != QStringLiteral("{f") || c.Name == std::string("NutriScore")) GTEST_SKIP() << "takes no number";
    AddCounter("N", 1, 3);
    dynamic_cast<IKZVData&>(c.Make(label)).SetData(TKZVFillType::ftNone, QStringLiteral("@N"), QString());
    PrintLabel();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const QImage cell = CellImage(0, i, 1);
        if (c.Code) {
            EXPECT_EQ(DecodeImage(cell, *c.Code), std::to_string(i));
        }
        EXPECT_TRUE(cell == PrintedAlone(QString::number(i)));
    }
}

// Items that take a number print the answer to a question, asked once for the run.
TEST_P(BoundItem, EveryLabelPrintsTheAnswer) {
    const ItemCase& c = GetParam();
    if (c.Ref != QStringLiteral("{f") || c.Name == std::string("NutriScore")) GTEST_SKIP() << "takes no number";
    NewQuestion(*this, TKZVAskType::atInteger);
    dynamic_cast<IKZVData&>(c.Make(label)).SetData(TKZVFillType::ftNone, QStringLiteral("?Q"), QString());
    PrintLabel();
    // One model serves for the whole row because the question is answered once with 42. For the
    // rating this lies above its maximum of 5, and the bound item must then look like one that was
    // given 42 itself.
    const QImage alone = PrintedAlone(QStringLiteral("42"));
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const QImage cell = CellImage(0, i, 1);
        if (c.Code) {
            EXPECT_EQ(DecodeImage(cell, *c.Code), "42");
        }
        EXPECT_TRUE(cell == alone);
    }
}

// The exported page of the preview shows each record's code too.
TEST_P(BoundItem, AnExportedPageShowsEachRecordsCode) {
    const ItemCase& c = GetParam();
    if (!c.Code) GTEST_SKIP() << "not a code";
    QString records;
    for (const QString& v : c.Values)
        records += (records.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral(R"({"f": "%1"})").arg(v);
    LinkJson(QStringLiteral(R"({"r": [%1]})").arg(records));
    dynamic_cast<IKZVData&>(c.Make(label)).SetData(TKZVFillType::ftNone, c.Ref, QString());
    // A scale of 3 gives 3 * 96 = 288 dpi, and CellOf below must be told the same figure to cut at
    // the right place.
    const QImage page = ExportedPage(true, 3);
    for (int i = 0; i < c.Values.size(); ++i)
        EXPECT_EQ(DecodeImage(CellOf(label, page, i + 1, 1, 288), *c.Code), c.Values[i].toStdString()) << i;
}

// Opened again from either form, the bound item prints the same labels.
TEST_P(BoundItem, SavedAndOpenedPrintsTheSame) {
    const ItemCase& c = GetParam();
    QString records;
    for (const QString& v : c.Values)
        records += (records.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral(R"({"f": "%1"})").arg(v);
    LinkJson(QStringLiteral(R"({"r": [%1]})").arg(records));
    // Keeps the records with the label, as nothing links them again after the file is opened.
    label.Data()->SetSaveJson(true);
    dynamic_cast<IKZVData&>(c.Make(label)).SetData(TKZVFillType::ftNone, c.Ref, QString());
    PrintLabel();
    std::vector<QImage> cells;
    // The images are copied before anything is reopened, since later jobs print on the same
    // printer.
    for (int col = 1; col <= 3; ++col) cells.push_back(CellImage(0, col, 1));
    // The label is not rebuilt between the rounds: the second one saves what was opened from the
    // first, so bindings and records have to survive both forms in a row.
    for (TKZVExt form : {TKZVExt::lfBin, TKZVExt::lfJSON}) {
        SCOPED_TRACE(int(form));
        SaveAndOpen(form);
        PrintLabel();
        for (int col = 1; col <= 3; ++col) EXPECT_TRUE(CellImage(0, col, 1) == cells[col - 1]) << col;
    }
}

// Adds an item with its first corner at 5000, 5000. The second corner is set when aX2 is positive;
// items that get their size from their own properties leave it out.
template <class T>
T& Placed(TKZorvek& aLabel, int64_t aX2 = 0, int64_t aY2 = 0) {
    auto& item = *aLabel.NewItem<T>(false);
    item.SetBase(1, 5000, 5000);
    if (aX2 > 0) item.SetBase(2, aX2, aY2);
    return item;
}

// A 2D code of modules aWidth x aHeight mm.
template <class T>
ItemCase Code2D(const char* aName, float aWidth, float aHeight, const QStringList& aValues,
                ZXing::BarcodeFormat aFormat) {
    // The sizes are captured by value, because the case keeps this function long after Code2D has
    // returned.
    auto make = [aWidth, aHeight](TKZorvek& l) -> TKZVBaseItem& {
        auto& code = Placed<T>(l);
        code.SetBarWidth(aWidth);
        code.SetBarHeight(aHeight);
        // A stand-by content that the binding or SetValue replaces; if an X is decoded, the record
        // did not arrive.
        code.SetCode("X");
        return code;
    };
    auto set = [](TKZVBaseItem& i, const QString& v) {
        // The QR code takes the text itself and the other two take bytes. With if constexpr the
        // branch that does not fit the type is not compiled, which a plain if would not allow.
        if constexpr (std::is_same_v<T, TKZVQRCode>)
            static_cast<T&>(i).SetCode(v);
        else
            static_cast<T&>(i).SetCode(v.toLatin1());
        // The code's size follows from its content, so it is worked out again after the change.
        i.CalcSize(1);
    };
    return {aName, make, set, aValues, aFormat};
}

// Each case has three values that differ, one for each column of the first row. For the codes they
// also grow in length, so that the size of the code can change from label to label.
const ItemCase kItemCases[] = {
    {"Text",
     [](TKZorvek& l) -> TKZVBaseItem& { return Placed<TKZVText>(l); },
     [](TKZVBaseItem& i, const QString& v) { static_cast<TKZVText&>(i).SetText(v); },
     {"one", "two", "three"},
     {}},
    {"Paragraph",
     [](TKZorvek& l) -> TKZVBaseItem& {
         // A paragraph needs a box to break its text in, so it gets a second corner, and its
         // bounds are worked out from it.
         auto& para = Placed<TKZVParagraph>(l, 50000, 25000);
         para.CalcBounds();
         return para;
     },
     [](TKZVBaseItem& i, const QString& v) {
         static_cast<TKZVParagraph&>(i).SetText(v);
         i.CalcSize(2);
     },
     {"one line", "two words", "three"},
     {}},
    {"Barcode",
     [](TKZorvek& l) -> TKZVBaseItem& {
         auto& code = Placed<TKZVBarcode>(l);
         code.SetCodeType(TKZVBarType::btCODE128B);
         code.SetBarWidth(0.3f);
         code.SetBarWidthFactor(2);
         code.SetBarCode("X");
         return code;
     },
     [](TKZVBaseItem& i, const QString& v) { static_cast<TKZVBarcode&>(i).SetBarCode(v.toLatin1()); },
     {"AB-1", "CD-22", "EF-333"},
     ZXing::BarcodeFormat::Code128},
    Code2D<TKZVQRCode>("QRCode", 0.6f, 0.6f, {"First", "Second", "Third"}, ZXing::BarcodeFormat::QRCode),
    Code2D<TKZVDataMatrix>("DataMatrix", 0.5f, 0.5f, {"Matrix 1", "Matrix 22", "Matrix 333"},
                           ZXing::BarcodeFormat::DataMatrix),
    Code2D<TKZVPDF417>("PDF417", 0.3f, 0.9f, {"PDF 1", "PDF 22", "PDF 333"}, ZXing::BarcodeFormat::PDF417),
    {"Rating",
     [](TKZorvek& l) -> TKZVBaseItem& {
         auto& rank = Placed<TKZVRank>(l);
         // The size is set here and not by a second corner. The values 1, 4 and 2 stay within the
         // maximum of 5, so the three labels look different.
         rank.SetWidth(50);
         rank.SetHeight(10);
         rank.SetMaximum(5);
         rank.SetPenWidth(0);
         rank.SetBackColor(0xFF000000);
         return rank;
     },
     [](TKZVBaseItem& i, const QString& v) { static_cast<TKZVRank&>(i).SetPosition(uint16_t(v.toInt())); },
     {"1", "4", "2"},
     {}},
    {"Level",
     [](TKZorvek& l) -> TKZVBaseItem& {
         auto& level = Placed<TKZVLevel>(l, 25000, 25000);
         level.SetMaximum(100);
         level.SetPenWidth(0.3f);
         return level;
     },
     [](TKZVBaseItem& i, const QString& v) {
         // The level is drawn from sizes worked out beforehand, so it has to be calculated again
         // for the new value.
         static_cast<TKZVLevel&>(i).SetValue(v.toFloat());
         i.CalcSize(0);
     },
     {"20", "75", "50"},
     {}},
    {"NutriScore",
     [](TKZorvek& l) -> TKZVBaseItem& {
         auto& nutri = Placed<TKZVNutriScore>(l);
         nutri.SetWidth(40);
         nutri.SetHeight(20);
         nutri.SetPenWidth(0.3f);
         return nutri;
     },
     [](TKZVBaseItem& i, const QString& v) { static_cast<TKZVNutriScore&>(i).SetValue(v.at(0)); },
     {"A", "D", "B"},
     {}},
    {"Image",
     [](TKZorvek& l) -> TKZVBaseItem& {
         auto& image = Placed<TKZVImage>(l, 15000, 15000);
         image.SetPenWidth(0);
         return image;
     },
     [](TKZVBaseItem& i, const QString& v) {
         // The value is Base64 text in both ways of printing: here it is decoded by hand, while
         // the reference 6f makes the bound item decode the record's text.
         static_cast<TKZVImage&>(i).LoadStream(QByteArray::fromBase64(v.toLatin1()));
         i.CalcSize(0);
     },
     {ColourPng(qRgb(255, 0, 0)).toBase64(), ColourPng(qRgb(0, 0, 255)).toBase64(),
      ColourPng(qRgb(0, 160, 0)).toBase64()},
     {},
     "6f"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, BoundItem, ::testing::ValuesIn(kItemCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Records and counters over a whole run: each page's texts, cell by cell.
struct RunCase {
    const char* Name;
    std::function<void(BoundPrintTest&)> Setup;
    // One list per page, with one entry per printed cell; an entry joins the cell's texts with a
    // bar in the order they were painted.
    std::vector<QStringList> Pages;
};

class BoundRun : public BoundPrintTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(BoundRun, ValuesFollowTheLabelsAcrossPages) {
    GetParam().Setup(*this);
    PrintLabel();
    // The page count is checked first, as the loop reads pages by index.
    ASSERT_EQ(printer.PaintPages().size(), GetParam().Pages.size());
    for (size_t page = 0; page < GetParam().Pages.size(); ++page) EXPECT_EQ(PageTexts(page), GetParam().Pages[page]);
}

// Records {"v": "R1"} to {"v": "Rn"}.
QString Records(int aCount) {
    QStringList records;
    for (int i = 1; i <= aCount; ++i) records << QStringLiteral(R"({"v": "R%1"})").arg(i);
    return QStringLiteral(R"({"r": [%1]})").arg(records.join(QStringLiteral(", ")));
}

// aPrefix + aFrom to aPrefix + aTo.
QStringList Numbered(const QString& aPrefix, int aFrom, int aTo, const QString& aSuffix = {}) {
    // Both ends are included: R from 22 to 25 gives four entries. With aFrom above aTo the list is
    // empty.
    QStringList list;
    for (int i = aFrom; i <= aTo; ++i) list << aPrefix + QString::number(i) + aSuffix;
    return list;
}

// A text of the source's field, then a text of counter N from aFrom to aTo.
void SourceAndCounter(BoundPrintTest& t, const QString& aRef, int aFrom, int aTo) {
    // The order of the two texts is the order in the output, so record R1 with counter 10 reads
    // R1|10.
    t.BoundText(aRef);
    t.AddCounter("N", aFrom, aTo);
    t.BoundText("@N");
}

// A sheet has 3 * 7 = 21 cells, which is where the expected lists break: 25 records give 21 texts
// on the first page and 4 on the second.
const RunCase kRunCases[] = {
    {"RecordsContinueOnTheNextPage",
     [](BoundPrintTest& t) {
         t.LinkJson(Records(25));
         t.BoundText("{v");
     },
     {Numbered("R", 1, 21), Numbered("R", 22, 25)}},
    {"CounterContinuesOnTheNextPage",
     [](BoundPrintTest& t) {
         t.AddCounter("N", 1, 24);
         t.BoundText("@N");
     },
     {Numbered("", 1, 21), Numbered("", 22, 24)}},
    {"FirstRowAndColumn",
     [](BoundPrintTest& t) {
         // Row 7 and column 3 is the last cell, so the first page takes one record and the other
         // two start the next page at its first cell.
         t.label.PrintInfo().SetFirstRow(7);
         t.label.PrintInfo().SetFirstCol(3);
         t.LinkJson(Records(3));
         t.BoundText("{v");
     },
     {{"R1"}, {"R2", "R3"}}},
    {"RepeatField",
     [](BoundPrintTest& t) {
         // The field n says how many labels a record gets: 2 for A, 1 for B and 3 for C make six
         // in all.
         t.LinkJson(R"({"r": [{"v": "A", "n": 2}, {"v": "B", "n": 1}, {"v": "C", "n": 3}]})");
         t.label.Data()->SetFieldRepeat("n");
         t.BoundText("{v");
     },
     {{"A", "A", "B", "C", "C", "C"}}},
    {"Repetition",
     [](BoundPrintTest& t) {
         // With the count at 1, two records printed twice each make four labels, and the copies of
         // a record stand side by side.
         t.label.PrintInfo().SetNumLabs(1);
         t.label.PrintInfo().SetRepetition(2);
         t.LinkJson(Records(2));
         t.BoundText("{v");
     },
     {{"R1", "R1", "R2", "R2"}}},
    {"JsonAndCounter",
     [](BoundPrintTest& t) {
         t.LinkJson(Records(3));
         SourceAndCounter(t, "{v", 10, 12);
     },
     {{"R1|10", "R2|11", "R3|12"}}},
    {"JsonAndCounterOverPages",
     [](BoundPrintTest& t) {
         t.LinkJson(Records(23));
         SourceAndCounter(t, "{v", 1, 23);
     },
     {[] {
          // Builds the list on the spot and calls the function at once. A single arg fills both
          // places marked %1, so 5 gives R5|5.
          QStringList page;
          for (int i = 1; i <= 21; ++i) page << QStringLiteral("R%1|%1").arg(i);
          return page;
      }(),
      {"R22|22", "R23|23"}}},
    {"CsvAndCounter",
     [](BoundPrintTest& t) {
         t.LinkCsv("v\nx\ny\nz\n");
         SourceAndCounter(t, "{v", 1, 3);
     },
     {{"x|1", "y|2", "z|3"}}},
    {"DatasetAndCounter",
     [](BoundPrintTest& t) {
         t.LinkDataset({"Ann", "Bob", "Cy"});
         SourceAndCounter(t, "~name", 1, 3);
     },
     {{"Ann|1", "Bob|2", "Cy|3"}}},
    {"TwoCountersAndTwoItemsOfOne",
     [](BoundPrintTest& t) {
         // Two texts share counter N and show the same number on a label, so the counter moves on
         // once per label and not once per text. M runs beside it in steps of 10.
         t.AddCounter("N", 1, 3);
         t.AddCounter("M", 10, 30).SetStep(10);
         t.BoundText("@N");
         t.BoundText("@M");
         t.BoundText("@N");
     },
     {{"1|10|1", "2|20|2", "3|30|3"}}},
    {"CounterFromAnOffsetCell",
     [](BoundPrintTest& t) {
         // From row 7 and column 2 two cells are left on the first page, so the counter breaks
         // after 2 and goes on with 3 on the next.
         t.label.PrintInfo().SetFirstRow(7);
         t.label.PrintInfo().SetFirstCol(2);
         t.AddCounter("N", 1, 4);
         t.BoundText("@N");
     },
     {{"1", "2"}, {"3", "4"}}},
    {"RepeatFieldAndCounter",
     [](BoundPrintTest& t) {
         // The counter goes on while a record repeats: A takes two labels, and they carry 1 and 2.
         t.LinkJson(R"({"r": [{"v": "A", "n": 2}, {"v": "B", "n": 1}]})");
         t.label.Data()->SetFieldRepeat("n");
         SourceAndCounter(t, "{v", 1, 3);
     },
     {{"A|1", "A|2", "B|3"}}},
    {"DatasetOverPages",
     [](BoundPrintTest& t) {
         QStringList names;
         for (int i = 1; i <= 23; ++i) names << QStringLiteral("P%1").arg(i);
         t.LinkDataset(names);
         t.BoundText("~name");
     },
     {Numbered("P", 1, 21), Numbered("P", 22, 23)}},
};

INSTANTIATE_TEST_SUITE_P(Runs, BoundRun, ::testing::ValuesIn(kRunCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

class BoundFile : public BoundPrintTest, public ::testing::WithParamInterface<TKZVExt> {};

// A saved label, opened again, keeps every binding and prints the same sheet.
TEST_P(BoundFile, ASavedAndOpenedLabelPrintsTheSame) {
    LinkJson(Records(4));
    label.Data()->SetSaveJson(true);
    TKZVCounter& counter = AddCounter("N", 10, 13);
    counter.TextBefore = "No ";
    counter.Format = "0000";
    AddChoiceList(*this);
    NewQuestion(*this, TKZVAskType::atInteger);
    const QString refs[] = {"{v", "@N", "=L", "?Q"};
    // The texts stand 6000 apart, at heights 2000, 8000, 14000 and 20000. The question is the
    // fourth, and its format turns the answer 42 into 042.
    for (int i = 0; i < 4; ++i)
        BoundText(refs[i], i == 3 ? QStringLiteral("000") : QString()).SetBase(1, 2000, 2000 + 6000 * i);
    TKZVQRCode& qr = AddBoundQR(label, 40000, 3000, QStringLiteral("v"));
    qr.SetCode(QStringLiteral("X"));
    // The record and the counter change from label to label, while the list value and the answer
    // are chosen once and stay the same.
    const QStringList expected{"R1|No 0010|second|042", "R2|No 0011|second|042", "R3|No 0012|second|042",
                               "R4|No 0013|second|042"};
    PrintLabel();
    ASSERT_EQ(PageTexts(0), expected);
    // Texts alone would not show a change in layout, so whole cells are kept for comparison as
    // well.
    std::vector<QImage> cells;
    for (int col = 1; col <= 3; ++col) cells.push_back(CellImage(0, col, 1));

    SaveAndOpen(GetParam());
    PrintLabel();
    EXPECT_EQ(PageTexts(0), expected);
    for (int col = 1; col <= 3; ++col) EXPECT_TRUE(CellImage(0, col, 1) == cells[col - 1]) << col;
    // The cells were compared with each other so far; decoding one shows that they really hold the
    // code of record 2.
    EXPECT_EQ(DecodeImage(cells[1], ZXing::BarcodeFormat::QRCode), "R2");
}

// A CSV source and a counted barcode, saved and opened again.
TEST_P(BoundFile, ACsvLabelWithACountedBarcodePrintsTheSame) {
    // With the fixture's count of 3 the two records would be followed by a repeat; at 1 the sheet
    // has just two labels.
    label.PrintInfo().SetNumLabs(1);
    LinkCsv("v\nx\ny\n");
    BoundText("{v");
    TKZVCounter& counter = AddCounter("N", 1, 2);
    counter.TextBefore = "SN-";
    auto& code = *label.NewItem<TKZVBarcode>(false);
    code.SetBase(1, 2000, 12000);
    code.SetCodeType(TKZVBarType::btCODE128B);
    code.SetBarWidth(0.3f);
    code.SetBarWidthFactor(2);
    code.SetBarCode("X");
    code.SetData(TKZVFillType::ftNone, QStringLiteral("@N"), QString());
    SaveAndOpen(GetParam());
    PrintLabel();
    const QStringList texts = PageTexts(0);
    ASSERT_EQ(texts.size(), 2);
    // The barcode adds text of its own behind the bar, so the check covers the record's part and
    // leaves the code to the decoding below.
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("x|"))) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("y|"))) << texts[1].toStdString();
    EXPECT_EQ(DecodeImage(CellImage(0, 1, 1), ZXing::BarcodeFormat::Code128), "SN-1");
    EXPECT_EQ(DecodeImage(CellImage(0, 2, 1), ZXing::BarcodeFormat::Code128), "SN-2");
}

INSTANTIATE_TEST_SUITE_P(Forms, BoundFile, ::testing::Values(TKZVExt::lfBin, TKZVExt::lfJSON), [](const auto& aInfo) {
    return std::string(aInfo.param == TKZVExt::lfBin ? "Binary" : "Json");
});

// A poly text of a fixed run and a bound run, in each of its modes.
TEST_F(BoundPrintTest, PolyTextRunsPrintEachRecordInEveryMode) {
    struct Case {
        TKZVPolyType Type;
        std::optional<ZXing::BarcodeFormat> Code;
    };
    for (const Case& c : {Case{TKZVPolyType::poText, {}}, Case{TKZVPolyType::poBarcode, ZXing::BarcodeFormat::Code39},
                          Case{TKZVPolyType::poQR, ZXing::BarcodeFormat::QRCode}}) {
        SCOPED_TRACE(int(c.Type));
        // Removes the items of the previous mode, so that one poly text stands on the label in
        // each round.
        label.Clear(TKZVClearOpts{TKZVClear::cleItems}, true);
        LinkJson(Records(3));
        auto& poly = *label.NewItem<TKZVPolyText>(false);
        poly.SetBase(1, 3000, 3000);
        poly.SetBase(2, 3000, 3000);
        poly.SetPolyType(c.Type);
        poly.SetPenWidth(0);
        poly.SetBarWidth(0.4f);
        poly.SetData(QStringLiteral("¬"));
        poly.AddElement(QStringLiteral("LOT-"), {}).SetFontHeight(3);
        poly.AddElement(QStringLiteral("X"), {}).SetFontHeight(3);
        // Runs are counted from 1, so this is the X, whose text the field replaces. LOT- stays the
        // same on every label.
        poly.GetItem(2)->SetField(QStringLiteral("{v"));
        poly.CalcSize(0);
        PrintLabel();
        // In text mode the two runs are painted one by one and come back parted by a bar. In the
        // code modes they are joined into one code, LOT-R1 for the first record.
        if (!c.Code) {
            EXPECT_EQ(PageTexts(0), (QStringList{"LOT-|R1", "LOT-|R2", "LOT-|R3"}));
            continue;
        }
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(DecodeImage(CellImage(0, col, 1), *c.Code), "LOT-R" + std::to_string(col)) << col;
    }
}

// Each label's table lists the detail rows of its own record, and their sum.
TEST_F(BoundPrintTest, TableRowsAreTheDetailOfEachLabelsRecord) {
    LinkJson(R"({"r": [{"v": "A", "rows": [{"t": "a1", "q": 1}, {"t": "a2", "q": 2}]},
                       {"v": "B", "rows": [{"t": "b1", "q": 5}]},
                       {"v": "C", "rows": [{"t": "c1", "q": 1}, {"t": "c2", "q": 1}, {"t": "c3", "q": 7}]}]})");
    auto& table = *label.NewItem<TKZVTable>(false);
    table.SetBase(1, 3000, 3000);
    table.SetBase(2, 50000, 28000);
    table.SetDetail(QStringLiteral("rows"));
    table.SetPenWidth(0);
    table.SetFixedSize(false);
    // Title and column heads are hidden so that the cell holds nothing but rows and the sum, which
    // keeps the expected texts short.
    table.Title().SetVisible(false);
    for (const char* field : {"t", "q"}) {
        TKZVColumn& column = table.AddColumn(QString::fromLatin1(field), QString::fromLatin1(field));
        column.ColumnHead().SetVisible(false);
        column.ColumnRow().SetHeight(4);
        column.ColumnRow().SetFontHeight(2);
    }
    table.GetColumn(2)->ColumnFoot().SetFooter(TKZVFooter::foSum);
    table.SetUpdateColumn(-1);
    table.CalcSize(0);
    PrintLabel();
    // The texts come column by column: first the names, then the numbers, then the sum below them.
    // For C that is c1|c2|c3, then 1|1|7, then 1 + 1 + 7 = 9.
    EXPECT_EQ(PageTexts(0), (QStringList{"a1|a2|1|2|3", "b1|5|5", "c1|c2|c3|1|1|7|9"}));
}

// Pictures of a dataset, as bytes and as Base64 text, with a repeat field.
TEST_F(BoundPrintTest, DatasetPicturesAndRepeatsReachEachLabel) {
    dataset.SetName(QStringLiteral("Stock"));
    dataset.AddField(QStringLiteral("name"), TFieldType::ftString);
    dataset.AddField(QStringLiteral("pic"), TFieldType::ftBlob);
    dataset.AddField(QStringLiteral("pic64"), TFieldType::ftString);
    dataset.AddField(QStringLiteral("n"), TFieldType::ftInteger);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255), green = qRgb(0, 160, 0);
    dataset.AppendRecord(
        {QStringLiteral("Ann"), ColourPng(red), QString::fromLatin1(ColourPng(green).toBase64()), qlonglong(2)});
    dataset.AppendRecord(
        {QStringLiteral("Bob"), ColourPng(blue), QString::fromLatin1(ColourPng(red).toBase64()), qlonglong(1)});
    dataset.Open();
    TKZVData& data = *label.Data();
    data.Datasets().Add().SetDataset(&dataset);
    data.SetDataSel(dataset.Name());
    data.SetFieldRepeat(QStringLiteral("n"));
    BoundText(QStringLiteral("~name"));
    // The reference [pic reads the picture's bytes and 6pic64 its Base64 text. Both images share
    // one place, so they are told apart by painting order.
    for (const char* ref : {"[pic", "6pic64"}) {
        auto& image = *label.NewItem<TKZVImage>(false);
        image.SetBase(1, 30000, 5000);
        image.SetBase(2, 40000, 15000);
        image.SetPenWidth(0);
        image.SetData(TKZVFillType::ftNone, QString::fromLatin1(ref), QString());
    }
    PrintLabel();
    EXPECT_EQ(PageTexts(0), (QStringList{"Ann", "Ann", "Bob"}));
    // Collects, per cell, the colour at the middle of each picture. The box centre passes through
    // the entry's transform to find the cell on the page.
    std::map<int, std::vector<QRgb>> pictures;
    for (const TPaintEntry& e : printer.PaintPages().at(0))
        if (e.Kind == TPaintEntry::TKind::pkPicture)
            pictures[CellAt(e.Transform.map(e.Box.center()))].push_back(e.Picture.pixel(e.Picture.rect().center()));
    // Ann has a repeat of 2 and fills cells 0 and 1, Bob follows in cell 2. The first colour of
    // each pair comes from the bytes, the second from the Base64 text.
    const std::map<int, std::vector<QRgb>> expected{{0, {red, green}}, {1, {red, green}}, {2, {blue, red}}};
    EXPECT_EQ(pictures, expected);
}

// The page the preview shows, exported, holds the values of that page's labels.
TEST_F(BoundPrintTest, AnExportedPageShowsThatPagesValues) {
    struct Case {
        const char* Name;
        std::function<void()> Link;
        QString Ref;
        std::string Page2First;
    };
    const Case cases[] = {
        {"json", [&] { LinkJson(Records(23)); }, "{v", "R22"},
        {"counter", [&] { AddCounter("N", 101, 123); }, "@N", "122"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        label.Clear(TKZVClearOpts{TKZVClear::cleItems}, true);
        c.Link();
        // The helper binds the code to a field first; this second binding replaces it with the
        // reference of the case.
        AddBoundQR(label, 5000, 3000, QStringLiteral("x")).SetData(TKZVFillType::ftNone, c.Ref, QString());
        // Prepares the run's data once. The exports below pass false and so use what was prepared
        // here for the page that was gone to.
        label.CheckPrintData();
        for (int page : {1, 2}) {
            label.GoToPage(page, true, false);
            const QImage image = ExportedPage(false);
            // The first page takes 21 labels, so the second starts with record 22, or with counter
            // 101 + 21 = 122.
            EXPECT_EQ(DecodeImage(CellOf(label, image, 1, 1, 192), ZXing::BarcodeFormat::QRCode),
                      page == 1 ? std::string(c.Ref == "@N" ? "101" : "R1") : c.Page2First);
        }
    }
}

// Runs bound to a counter or a question drive the run and ask, as other bound items do.
TEST_F(BoundPrintTest, PolyTextRunsOfCountersAndQuestionsArePrepared) {
    struct Case {
        const char* Ref;
        QStringList Printed;
    };
    AddCounter("N", 7, 9);
    // An old answer is put in on purpose. The labels must show typed, so the run has to ask again
    // even when the question is used by nothing but a run of a poly text.
    NewQuestion(*this, TKZVAskType::atText).AnsText = QStringLiteral("stale");
    for (const Case& c :
         {Case{"@N", {"No |7", "No |8", "No |9"}}, Case{"?Q", {"No |typed", "No |typed", "No |typed"}}}) {
        SCOPED_TRACE(c.Ref);
        // Just the items are cleared; the counter and the question were made before the loop and
        // are needed in both rounds.
        label.Clear(TKZVClearOpts{TKZVClear::cleItems}, true);
        auto& poly = *label.NewItem<TKZVPolyText>(false);
        poly.SetBase(1, 3000, 3000);
        poly.SetBase(2, 3000, 3000);
        poly.SetData(QStringLiteral("¬"));
        poly.AddElement(QStringLiteral("No "), {});
        poly.AddElement(QStringLiteral("X"), {});
        poly.GetItem(2)->SetField(QString::fromLatin1(c.Ref));
        poly.CalcSize(0);
        PrintLabel();
        EXPECT_EQ(PageTexts(0), c.Printed);
    }
}

// A sheet begun at a later cell shows its first records from that cell on.
TEST_F(BoundPrintTest, AnExportedFirstPageFromALaterCellShowsItsRecords) {
    // Row 7 and column 2 leaves two cells on the first page, for R1 and R2; R3 opens the second.
    label.PrintInfo().SetFirstRow(7);
    label.PrintInfo().SetFirstCol(2);
    LinkJson(Records(3));
    AddBoundQR(label, 5000, 3000, QStringLiteral("v"));
    for (int page : {1, 2}) {
        // Done once, before the first page is visited, as both pages belong to the same run.
        if (page == 1) label.CheckPrintData();
        label.GoToPage(page, true, false);
        const QImage image = ExportedPage(false);
        auto read = [&](int col, int row) {
            return DecodeImage(CellOf(label, image, col, row, 192), ZXing::BarcodeFormat::QRCode);
        };
        if (page == 1) {
            EXPECT_EQ(read(2, 7), "R1");
            EXPECT_EQ(read(3, 7), "R2");
            // Cells before the start must stay empty, and so must the cell after the last record,
            // below.
            EXPECT_EQ(read(1, 1), std::nullopt);
        } else {
            EXPECT_EQ(read(1, 1), "R3");
            EXPECT_EQ(read(2, 1), std::nullopt);
        }
    }
}

// A QR code bound one way over several pages: the preview shows on every
// page what the printer printed there.
struct PageCase {
    const char* Name;
    std::function<void(BoundPrintTest&)> Setup;
};

class BoundPages : public BoundPrintTest, public ::testing::WithParamInterface<PageCase> {
public:
    using TSheet = std::vector<std::optional<std::string>>;
    // Three columns by seven rows. The loops turn cell 18 into column 18 % 3 + 1 = 1 and row 18 /
    // 3 + 1 = 7.
    static constexpr int kCells = 21;
};

TEST_P(BoundPages, ThePreviewOfEachPageShowsWhatWasPrinted) {
    GetParam().Setup(*this);
    PrintLabel();
    const size_t pages = printer.PaintPages().size();
    // A case that fits on one page would say nothing about paging.
    ASSERT_GT(pages, 1u);
    std::vector<TSheet> printed(pages);
    for (size_t page = 0; page < pages; ++page)
        for (int cell = 0; cell < kCells; ++cell)
            printed[page].push_back(
                DecodeImage(CellImage(page, cell % 3 + 1, cell / 3 + 1), ZXing::BarcodeFormat::QRCode));
    // Every case begins on the last row.
    EXPECT_TRUE(printed[0][17] == std::nullopt && printed[0][18].has_value());
    label.CheckPrintData();
    for (size_t page = 0; page < pages; ++page) {
        SCOPED_TRACE(page);
        // The preview counts its pages from 1, the recorded pages from 0.
        label.GoToPage(int32_t(page + 1), true, false);
        const QImage image = ExportedPage(false);
        TSheet shown;
        for (int cell = 0; cell < kCells; ++cell)
            shown.push_back(
                DecodeImage(CellOf(label, image, cell % 3 + 1, cell / 3 + 1, 192), ZXing::BarcodeFormat::QRCode));
        // Compares all 21 cells, so a code that stands in a cell the printer left empty fails too.
        EXPECT_EQ(shown, printed[page]);
    }
}

// n records {"v": "Rk", "n": k mod 3 + 1}.
QString RepeatedRecords(int aCount) {
    // The repeats go 2, 3, 1 and start over, so records end at uneven places in a row.
    QStringList records;
    for (int i = 1; i <= aCount; ++i) records << QStringLiteral(R"({"v": "R%1", "n": %2})").arg(i).arg(i % 3 + 1);
    return QStringLiteral(R"({"r": [%1]})").arg(records.join(QStringLiteral(", ")));
}

void QrOn(BoundPrintTest& t, const QString& aRef) {
    AddBoundQR(t.label, 5000, 3000, QStringLiteral("x")).SetData(TKZVFillType::ftNone, aRef, QString());
}

const PageCase kPageCases[] = {
    {"Records",
     [](BoundPrintTest& t) {
         // Beginning on row 7 leaves three cells on the first page. The 26 records then need 3 +
         // 21 + 2 cells, which makes three pages.
         t.label.PrintInfo().SetFirstRow(7);
         t.LinkJson(Records(26));
         QrOn(t, "{v");
     }},
    {"RepeatField",
     [](BoundPrintTest& t) {
         t.label.PrintInfo().SetFirstRow(7);
         // The 16 records need 32 cells. The first page ends with R1, R1 and R2, so the other two
         // copies of R2 must come first on the second page.
         t.LinkJson(RepeatedRecords(16));
         t.label.Data()->SetFieldRepeat("n");
         QrOn(t, "{v");
     }},
    {"Repetition",
     [](BoundPrintTest& t) {
         t.label.PrintInfo().SetFirstRow(7);
         t.label.PrintInfo().SetRepetition(2);
         t.LinkJson(Records(14));
         QrOn(t, "{v");
     }},
    {"CounterRepetition",
     [](BoundPrintTest& t) {
         t.label.PrintInfo().SetFirstRow(7);
         // Each number takes two cells, so the first page holds 1, 1 and 2, and the second copy of
         // 2 opens the next page.
         t.AddCounter("N", 1, 20).SetRepetition(2);
         QrOn(t, "@N");
     }},
    {"RecordsAndCounter",
     [](BoundPrintTest& t) {
         t.label.PrintInfo().SetFirstRow(7);
         t.LinkJson(Records(26));
         t.AddCounter("N", 1, 26);
         t.BoundText("@N");
         QrOn(t, "{v");
     }},
    {"PolyTextCounterRun",
     [](BoundPrintTest& t) {
         t.label.PrintInfo().SetFirstRow(7);
         // 24 numbers are 3 + 21, so the second page is filled to its last cell and no third one
         // may follow.
         t.AddCounter("N", 1, 24);
         auto& poly = *t.label.NewItem<TKZVPolyText>(false);
         poly.SetBase(1, 5000, 3000);
         poly.SetBase(2, 5000, 3000);
         poly.SetPolyType(TKZVPolyType::poQR);
         poly.SetPenWidth(0);
         poly.SetBarWidth(0.6f);
         poly.SetData(QStringLiteral("¬"));
         poly.AddElement(QStringLiteral("R"), {});
         poly.AddElement(QStringLiteral("X"), {});
         poly.GetItem(2)->SetField(QStringLiteral("@N"));
         poly.CalcSize(0);
     }},
};

INSTANTIATE_TEST_SUITE_P(Pages, BoundPages, ::testing::ValuesIn(kPageCases),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

// Answers chosen before the run are shown by every exported cell.
TEST_F(BoundPrintTest, AnExportedPageShowsTheAnswersInEveryCell) {
    AddChoiceList(*this);
    NewQuestion(*this, TKZVAskType::atInteger);
    AddBoundQR(label, 5000, 3000, QStringLiteral("x")).SetData(TKZVFillType::ftNone, QStringLiteral("=L"), QString());
    AddBoundQR(label, 30000, 3000, QStringLiteral("x")).SetData(TKZVFillType::ftNone, QStringLiteral("?Q"), QString());
    // Passing true lets the export prepare the data itself, and with it choose the list value and
    // ask the question.
    const QImage page = ExportedPage(true);
    for (int col = 1; col <= 3; ++col) {
        const QImage cell = CellOf(label, page, col, 1, 192);
        // Two codes share the label, one in each half, so the cell is split down the middle and
        // each half is decoded by itself.
        EXPECT_EQ(DecodeImage(cell.copy(0, 0, cell.width() / 2, cell.height()), ZXing::BarcodeFormat::QRCode),
                  "second");
        EXPECT_EQ(
            DecodeImage(cell.copy(cell.width() / 2, 0, cell.width() / 2, cell.height()), ZXing::BarcodeFormat::QRCode),
            "42");
    }
    // Three labels were asked for, so the second row must be empty even though the answers are
    // known.
    EXPECT_EQ(DecodeImage(CellOf(label, page, 1, 2, 192), ZXing::BarcodeFormat::QRCode), std::nullopt);
}

// Base64 picture text broken into MIME lines, as encoders write it, still prints its picture.
TEST_F(BoundPrintTest, ABase64PictureInMimeLinesPrints) {
    QImage big(40, 30, QImage::Format_ARGB32);
    big.fill(qRgb(0, 0, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    const QByteArray text = png.toBase64();
    // The picture must give more than one line of 76 characters, or the test would contain no line
    // break at all.
    ASSERT_GT(text.size(), 76);
    QStringList lines;
    for (qsizetype i = 0; i < text.size(); i += 76) lines << QString::fromLatin1(text.mid(i, 76));
    // The doubled backslashes put the escapes \r\n into the JSON text. Bare line breaks are not
    // allowed inside a JSON string, so they have to travel escaped and become real ones when the
    // text is parsed.
    LinkJson(QStringLiteral(R"({"r": [{"p": "%1"}]})").arg(lines.join(QStringLiteral("\\r\\n"))));
    auto& image = *label.NewItem<TKZVImage>(false);
    image.SetBase(1, 5000, 5000);
    image.SetBase(2, 15000, 15000);
    image.SetPenWidth(0);
    image.SetData(TKZVFillType::ftNone, QStringLiteral("6p"), QString());
    PrintLabel();
    int pictures = 0;
    for (const TPaintEntry& e : printer.PaintPages().at(0))
        if (e.Kind == TPaintEntry::TKind::pkPicture) {
            ++pictures;
            EXPECT_EQ(e.Picture.pixel(e.Picture.rect().center()), qRgb(0, 0, 255));
        }
    // There is one record but three labels, and the record is repeated on each, so the picture
    // appears three times.
    EXPECT_EQ(pictures, 3);
}

}  // namespace
