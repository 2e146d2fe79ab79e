/*
 * Checks what CheckPrintData does before a run: it asks for value lists and questions used by the
 * items, stores the answers, and makes one preview copy of a bound item for each label to print.
 * PrintDataTest answers through a scripted service and inspects the label's data and copies.
 * AnsweredPrintTest goes the whole way through Print and ExportDoc and reads the text of the
 * resulting PDF. A cancelled question keeps the old answer and, in a print or export, stops the
 * job before it starts.
 */
#include "component/kzv_vcl_print_job.h"
#include "component/kzv_vcl_text.h"
#include "core/kzv_base_askfield.h"
#include "core/kzv_base_counter.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_vallist.h"
#include "platform/printer_qt.h"
#include "platform/text_measurer_qt.h"
#include "platform/ui_services.h"
#include "tests/component/job_helpers.h"
#include "tests/component/renderer_fixture.h"
#include "tests/platform/pdf_text.h"

#include <QFile>
#include <QTemporaryDir>
#include <utility>

namespace {

// Answers every list with its name and a mark, confirms every text as it
// stands and cancels the other questions.
class TScriptedUI : public TRecordingUIServices {
public:
    // The request is recorded before the answer, so a cancelled list shows up in Asked as well. On
    // a cancel aText is left untouched.
    bool SelectListValue(const QString& aName, const QStringList& aValues, QString& aText) override {
        Asked.append(QStringLiteral("list ") + aName);
        Offered.append(aValues.join(QLatin1Char(',')));
        if (!fAnswerLists) return false;
        aText = aName + QStringLiteral(" chosen");
        return true;
    }
    // Returning true without touching the text confirms the answer already stored, while
    // AskInteger below returns false and so cancels.
    bool InputQuery(const QString& aCaption, const QString&, QString&) override {
        Asked.append(QStringLiteral("text ") + aCaption);
        return true;
    }
    bool AskInteger(const QString& aQuestion, int32_t&) override {
        Asked.append(QStringLiteral("integer ") + aQuestion);
        return false;
    }
    void AnswerLists(bool aYes) { fAnswerLists = aYes; }

    QStringList Asked;
    QStringList Offered;

private:
    bool fAnswerLists = true;
};

class PrintDataTest : public RendererTest {
protected:
    // The services are set globally, so TearDown takes ui out again before it is destroyed. Five
    // labels on a sheet of 3 columns and 7 rows fill the first row and two cells of the second.
    void SetUp() override {
        RendererTest::SetUp();
        SetUIServices(&ui);
        label.Measure().SetRows(7);
        label.Measure().SetColumns(3);
        label.PrintInfo().SetNumLabs(5);
        label.Data()->SetLinkData(true);
    }
    void TearDown() override {
        SetUIServices(nullptr);
        RendererTest::TearDown();
    }
    // aRef: "=" and a list's name, "?" and a question's, or empty for none.
    TKZVText& BoundText(const QString& aRef) {
        auto& text = *label.NewItem<TKZVText>(false);
        text.SetBase(1, 5000, 5000);
        text.SetData(TKZVFillType::ftNone, aRef, QString());
        return text;
    }
    // The list gets one value of its own, its name followed by " a", which can be told from values
    // supplied by the host.
    void AddList(const QString& aName, const QString& aAnswer) {
        label.Data()->AddListVal(aName);
        TKZValList& list = *label.Data()->FindListVal(aName);
        list.AddValue(aName + QStringLiteral(" a"));
        list.AnsText = aAnswer;
    }
    TKZAskField& AddAsk(const QString& aName, TKZVAskType aType) {
        label.Data()->AddAskVal(aName);
        TKZAskField& ask = *label.Data()->FindAskField(aName);
        ask.Question = aName + QStringLiteral("?");
        ask.AskType = aType;
        // A known text is stored beforehand, so a test can see whether asking has changed it.
        ask.AnsText = QStringLiteral("kept");
        return ask;
    }
    // Previews are counted from 1. A pair holds the column first and then the row, so reading
    // order appears as (1,1), (2,1), (3,1), (1,2).
    std::vector<std::pair<int, int>> Cells() const {
        std::vector<std::pair<int, int>> cells;
        for (int32_t i = 1; i <= label.PreviewCount(); ++i)
            cells.emplace_back(label.GetPreview(i)->PreviewCol(), label.GetPreview(i)->PreviewRow());
        return cells;
    }

    TScriptedUI ui;
};

TEST_F(PrintDataTest, ListsAreAskedInOrderBeforeQuestionsAndCancelledAnswersStay) {
    AddList(QStringLiteral("L1"), QString());
    AddList(QStringLiteral("L2"), QString());
    AddList(QStringLiteral("Unused"), QStringLiteral("old"));
    AddAsk(QStringLiteral("Q1"), TKZVAskType::atText);
    TKZAskField& number = AddAsk(QStringLiteral("Q2"), TKZVAskType::atInteger);
    number.AnsInt = 42;
    // The items are bound in another order than the lists and questions were added, so the
    // expected order can come just from the data. No item uses the list Unused, so it is not asked
    // for.
    BoundText(QStringLiteral("?Q2"));
    BoundText(QStringLiteral("=L2"));
    BoundText(QStringLiteral("?Q1"));
    BoundText(QStringLiteral("=L1"));
    // The host adds its value to both lists. For L2 it also sets aFill, which leaves out the
    // list's own values; L1 offers the host's value followed by its own.
    label.SetOnGetListValues([](void*, const QString& aName, QStringList& aValues, bool& aFill) {
        aValues.append(aName + QStringLiteral(" host"));
        aFill = aName == QLatin1String("L2");
    });

    label.CheckPrintData();

    EXPECT_EQ(ui.Asked, (QStringList{"list L1", "list L2", "text Q1?", "integer Q2?"}));
    EXPECT_EQ(ui.Offered, (QStringList{"L1 host,L1 a", "L2 host"}));
    EXPECT_EQ(label.Data()->FindListVal(QStringLiteral("L1"))->AnsText, QStringLiteral("L1 chosen"));
    EXPECT_EQ(label.Data()->FindListVal(QStringLiteral("Unused"))->AnsText, QStringLiteral("old"));
    EXPECT_EQ(label.Data()->FindAskField(QStringLiteral("Q1"))->AnsText, QStringLiteral("kept"));
    // The integer question was cancelled, so the earlier number stays.
    EXPECT_EQ(number.AnsInt, 42);

    ui.Asked.clear();
    // In a second run the first list is cancelled. That ends the asking, so L2 and both questions
    // do not come up, and L1 keeps the answer from the first run.
    ui.AnswerLists(false);
    label.CheckPrintData();
    EXPECT_EQ(label.Data()->FindListVal(QStringLiteral("L1"))->AnsText, QStringLiteral("L1 chosen"));
    EXPECT_EQ(ui.Asked, QStringList{"list L1"});
}

TEST_F(PrintDataTest, EachBoundPrintableItemGetsOneCopyPerCellInReadingOrder) {
    AddList(QStringLiteral("L"), QStringLiteral("x"));
    TKZVText& bound = BoundText(QStringLiteral("=L"));
    // Of the four texts this one has no reference, the next cannot be seen and the last may not be
    // printed. That leaves the first alone to be copied.
    BoundText(QString());
    TKZVText& hidden = BoundText(QStringLiteral("=L"));
    hidden.SetOptions(TKZLayerOpts{TKZLayerOp::lopPrint});
    TKZVText& unprinted = BoundText(QStringLiteral("=L"));
    unprinted.SetOptions(TKZLayerOpts{TKZLayerOp::lopVisible});

    label.CheckPrintData();

    // Five labels over three columns give three cells in row 1 and two in row 2.
    const std::vector<std::pair<int, int>> expected{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}};
    EXPECT_EQ(Cells(), expected);
    for (int32_t i = 1; i <= label.PreviewCount(); ++i) EXPECT_EQ(label.GetPreview(i)->InID(), bound.InID());
}

TEST_F(PrintDataTest, ACounterBoundItemMakesTheCounterDriveTheRun) {
    TKZVCounter& serial = TKZVCounter::Create(label);
    serial.Name = QStringLiteral("Serial");
    serial.SetNumTo(12);
    serial.SetNumFrom(7);
    // The @ before the name binds the text to a counter.
    BoundText(QStringLiteral("@Serial"));

    label.CheckPrintData();

    EXPECT_TRUE(serial.Active());
    EXPECT_EQ(label.PrintInfo().FillType, TKZVFillType::ftCounter);
    // Counting from 7 to 12 takes 6 labels, which replaces the 5 set by the fixture.
    EXPECT_EQ(label.PrintInfo().LabelsToPrint, 6);
    EXPECT_EQ(label.PreviewCount(), 6);
    EXPECT_EQ(label.DataValue(QStringLiteral("Serial"), QString(), TKZVFillType::ftCounter), QStringLiteral("7"));
    // Moving to the next record advances the counter by one, from 7 to 8.
    label.NextData();
    EXPECT_EQ(label.DataValue(QStringLiteral("Serial"), QString(), TKZVFillType::ftCounter), QStringLiteral("8"));
}

TEST_F(PrintDataTest, NoCopiesWithoutFillListsOrQuestions) {
    AddList(QStringLiteral("L"), QStringLiteral("x"));
    BoundText(QStringLiteral("=L"));
    label.CheckPrintData();
    ASSERT_EQ(label.PreviewCount(), 5);

    // With all options cleared the one bound item is neither visible nor printable. The second
    // check must then remove the five copies of the first and ask nothing.
    label.GetItem(1)->SetOptions(TKZLayerOpts{});
    label.CheckPrintData();
    EXPECT_EQ(label.PreviewCount(), 0);
    EXPECT_TRUE(ui.Asked.size() == 1);
}

TEST_F(PrintDataTest, TheDefaultServicesRecordTheQuestionAndCancelIt) {
    SetUIServices(nullptr);
    DefaultUIServices().SetAnswer(false);
    // The default services are shared by the whole process and may hold questions from other
    // tests, so just those after this count are compared.
    const qsizetype before = DefaultUIServices().Questions().size();
    AddList(QStringLiteral("L"), QStringLiteral("old"));
    TKZAskField& ask = AddAsk(QStringLiteral("Q"), TKZVAskType::atNumber);
    ask.AnsNumber = 2.5;
    BoundText(QStringLiteral("=L"));
    BoundText(QStringLiteral("?Q"));
    label.CheckPrintData();
    // The cancelled list ends the asking.
    EXPECT_EQ(DefaultUIServices().Questions().mid(before), (QStringList{"L"}));
    EXPECT_TRUE(label.AnswersCancelled());
    EXPECT_EQ(label.Data()->FindListVal(QStringLiteral("L"))->AnsText, QStringLiteral("old"));
    EXPECT_EQ(ask.AnsNumber, 2.5);
    // Cancelling does not keep the copies from being made: two bound items on 5 labels give 10.
    EXPECT_EQ(label.PreviewCount(), 10);
}

// Three labels of a sheet printed to a PDF file, each showing a value list and two questions.
class AnsweredPrintTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        SetUpSheet(label);
        label.PrintInfo().SetNumLabs(3);
        label.PrintInfo().PrinterIndex = 0;
        label.Data()->SetLinkData(true);
        label.Data()->AddListVal(QStringLiteral("Size"));
        label.Data()
            ->FindListVal(QStringLiteral("Size"))
            ->AssignValues({QStringLiteral("Small"), QStringLiteral("Large")});
        for (const auto& [name, type] : {std::pair{"Lot", TKZVAskType::atText}, {"Boxes", TKZVAskType::atInteger}}) {
            label.Data()->AddAskVal(QString::fromLatin1(name));
            TKZAskField& ask = *label.Data()->FindAskField(QString::fromLatin1(name));
            ask.Question = QString::fromLatin1(name) + u'?';
            ask.AskType = type;
        }
        // The three texts stand at 3, 11 and 19 mm, one below the other, so their values do not
        // overlap on the label.
        int64_t y = 3000;
        for (const char* ref : {"=Size", "?Lot", "?Boxes"}) {
            auto& text = *label.NewItem<TKZVText>(false);
            text.SetBase(1, 3000, y);
            text.SetData(TKZVFillType::ftNone, QString::fromLatin1(ref), QString());
            y += 8000;
        }
        label.SetPrinter(&printer);
        label.SetOnJobResult([this](void*, const TKZVJobResult& r) { results.push_back(r); });
    }

    TRecordingUIServices ui;
    // Members are built in the order written here and destroyed in reverse. The scope needs ui,
    // the path needs the folder, and the printer needs both the measurer and the path.
    const TUIServicesScope scope{ui};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("answers.pdf"));
    TQtTextMeasurer qtMeasurer;
    TQtPrinter printer{qtMeasurer, pdf};
    std::vector<TKZVJobResult> results;
};

TEST_F(AnsweredPrintTest, EveryLabelPrintsTheAnswersGiven) {
    // Answers are handed out in the order of asking: first the value list, then the two questions.
    ui.Script({TUIAnswer::Ok(QStringLiteral("Large")), TUIAnswer::Ok(QStringLiteral("Lot A-17")), TUIAnswer::Ok(4711)});
    label.Print();
    label.WaitForJobs();
    EXPECT_EQ(ui.Questions(), (QStringList{"Size", "Lot?", "Boxes?"}));
    // An empty script shows that the questions came once for the whole run and not once for each
    // label.
    EXPECT_EQ(ui.ScriptLeft(), 0u);
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].Done) << results[0].Error.toStdString();
    const QString text = PdfText(pdf);
    // Three labels show each answer once, so each text must be found three times.
    EXPECT_EQ(text.count(QStringLiteral("Large")), 3) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Lot A-17")), 3);
    EXPECT_EQ(text.count(QStringLiteral("4711")), 3);
}

TEST_F(AnsweredPrintTest, ACancelledQuestionPrintsNothing) {
    // The second answer cancels, so the question about boxes is not reached.
    ui.Script({TUIAnswer::Ok(QStringLiteral("Large")), TUIAnswer::Cancel()});
    label.Print();
    label.WaitForJobs();
    EXPECT_EQ(ui.Questions(), (QStringList{"Size", "Lot?"}));
    // No result is reported because no job was started, which differs from a job that fails. The
    // print state must be cleared as well, or the label would seem to be still printing.
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(label.HasState(TKZorvekState::lsPrint));

    // An export that asks does not run either.
    ui.Script({TUIAnswer::Cancel()});
    const QString png = dir.filePath(QStringLiteral("answers.png"));
    label.ExportDoc(TKZVExport::exPNG, png, 1, 1, 100, true, false, false);
    label.WaitForJobs();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(QFile::exists(png));
}

}  // namespace
