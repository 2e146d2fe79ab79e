/*
 * Runs printing and previewing on labels that hold questions, and checks which are asked, in which
 * order and window, and what the answers change in the label and its dataset. The user is played
 * by two scripts: TInputBoxes answers the input boxes that go through the UI services, and
 * TModalSteps drives the dialogs. A test builds a bench, adds elements, puts its scripts in place,
 * prints or previews, and then compares the recorded prompts, callbacks, pages and field values.
 * The scripts have to exist before the call, because the dialogs run inside it.
 */
#include "legacy-ui/prdate.h"
#include "legacy-ui/prfloat.h"
#include "legacy-ui/prlist.h"
#include "legacy-ui/prtext.h"
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvabprop.h"
#include "legacy-ui/zveditors.h"
#include "legacy-ui/zvprev.h"
#include "legacy/zvtext.h"
#include "platform/sql_dataset.h"
#include "platform/ui_services.h"
#include "tests/component/control_by_name.h"
#include "tests/component/dialog_helpers.h"
#include "tests/component/scoped_locale.h"
#include "tests/legacy-ui/design_lab_fixture.h"
#include "tests/platform/qstring_printer.h"
#include "tests/platform/sqlite_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Answers the input boxes from a script and keeps their prompts and buttons.
class TInputBoxes : public TRecordingUIServices {
public:
    // Returns false, with aValue left at the proposed text, both when the script has run out and
    // when the next answer is null. A test that scripts no answers therefore still goes through,
    // as if the user cancelled each box.
    bool InputQueryWith(const TUIButtons& aButtons, const QString& aCaption, const QString& aPrompt,
                        QString& aValue) override {
        // Recorded before any return, so a cancelled box counts too, and while aValue still holds
        // the text the box proposes.
        Boxes << aCaption + " / " + aPrompt + " / " + aValue;
        Buttons << aButtons.OK + " / " + aButtons.Cancel;
        if (Answers.empty()) return false;
        const QString answer = Answers.front();
        Answers.pop_front();
        // An empty string that is not null passes this check and becomes the answer, so a script
        // can tell clearing the text from cancelling.
        if (answer.isNull()) return false;  // a null answer is Cancel
        aValue = answer;
        return true;
    }
    QStringList Boxes;
    QStringList Buttons;
    std::deque<QString> Answers;
};

// Where a walk's datasets come from: memory, or a SQLite table.
enum class TWalkData { Memory, Sqlite };

// Three records with an integer Qty (3, 4, 5) and a Name.
class TWalkDataSets {
public:
    // Both kinds get the same field names and the same three records, so one set of expectations
    // serves either. The dataset is open when the constructor returns.
    explicit TWalkDataSets(TWalkData aKind) {
        if (aKind == TWalkData::Memory) {
            auto memory = std::make_unique<TMemDataSet>();
            memory->AddField("Qty", TFieldType::ftInteger);
            memory->AddField("Name", TFieldType::ftString);
            for (int i = 3; i <= 5; ++i) memory->AppendRecord({i, QStringLiteral("N%1").arg(i)});
            fData = std::move(memory);
        } else {
            // The file has to come first: the dataset below takes its connection name from it.
            fFile.emplace(
                QStringLiteral("zvab_print_test"),
                std::initializer_list<const char*>{"CREATE TABLE stock (Qty INTEGER, Name TEXT)",
                                                   "INSERT INTO stock VALUES (3, 'N3'), (4, 'N4'), (5, 'N5')"});
            auto sql = std::make_unique<TSqlDataSet>();
            sql->SetConnectionName(fFile->Connection());
            sql->SetTableName("stock");
            fData = std::move(sql);
        }
        fData->SetName("Stock");
        fData->Open();
    }
    TDataSet& Data() { return *fData; }

    // Every record's Qty, read from the table itself for SQLite.
    std::vector<QVariant> Quantities() {
        // Going round the dataset for SQLite shows that the answers reached the table and not just
        // the dataset's own buffers. The memory branch walks the dataset itself and leaves it at
        // Eof, so a caller that needs a certain record must move there again.
        std::vector<QVariant> values;
        if (fFile) {
            QSqlQuery q = fFile->Query();
            EXPECT_TRUE(q.exec("SELECT Qty FROM stock ORDER BY rowid"));
            while (q.next()) values.push_back(q.value(0));
            return values;
        }
        for (fData->First(); !fData->Eof(); fData->Next()) values.push_back(fData->FieldByName("Qty").Value());
        return values;
    }

private:
    // Empty for memory, which is how Quantities picks its source. It stands before fData because
    // members are destroyed in reverse order, and the dataset must go while its connection still
    // exists.
    std::optional<TSqliteFile> fFile;
    std::unique_ptr<TDataSet> fData;  // freed before its file
};

// Builds a question whose texts derive from its ID: "A" asks "Question A" and proposes "answer A".
// Without aField the question is unbound and goes through an input box; with one it is bound to
// that field and goes through the form of the field's type. The label owns the element, and the
// reference is good as long as the label keeps it.
TZVAskText& AddAsk(TZVDesignLab& aLab, const char* aID, const QString& aField = {}) {
    TZVAskText& ask = aLab.Add(std::make_unique<TZVAskText>(aLab));
    ask.SetID(aID);
    ask.SetQuestion(QStringLiteral("Question ") + aID);
    ask.SetAnswer(QStringLiteral("answer ") + aID);
    ask.SetPoint1(500, 500);
    if (!aField.isEmpty()) {
        ask.SetData(true);
        ask.SetFieldName(aField);
    }
    return ask;
}

// Types aText into the number form and presses OK.
TModalSteps::TStep TypeNumber(const char* aText, QString* aShown = nullptr) {
    // Both pointers are copied into the step, so what they point to must live until the dialog has
    // run. The reference cast throws if a different dialog opens, which keeps the step from acting
    // on the wrong one.
    return [aText, aShown](QDialog& aDialog) {
        auto& form = dynamic_cast<TFIntroFloat&>(aDialog);
        // Read before the next line overwrites it: this is the value the form proposed.
        if (aShown) *aShown = ControlByName<TZvSpinEditFloat>(form, "EdFloat")->text();
        ControlByName<TZvSpinEditFloat>(form, "EdFloat")->setText(aText);
        ControlByName<QPushButton>(form, "ButOK")->click();
    };
}

// A printer of a system that has no device, as on a host without printers.
class TDevicelessPrinter : public TRecordingPrinter {
public:
    using TRecordingPrinter::TRecordingPrinter;
    // The printer object exists but lists no device, a different case from a label whose printer
    // is null.
    QStringList Printers() const override { return {}; }
};

// Uses reject() and not a button, so it fits any dialog, the preview window included.
TModalSteps::TStep Cancel() {
    return [](QDialog& aDialog) { aDialog.reject(); };
}

class ZVabWalk : public ::testing::TestWithParam<TWalkData> {};

}  // namespace

// A and B unbound questions, C bound to Qty: the walk visits C, B, A.
TEST_P(ZVabWalk, PrintAsksEveryQuestionAndPreviewTheUnboundOnes) {
    // The C locale has the dot as its decimal separator, which the typed 7.9 relies on.
    const TScopedLocale locale(QLocale::c());
    TWalkDataSets sets(GetParam());
    TDesignBench bench;
    bench.Lab.SetDataSet(&sets.Data());
    bench.Lab.SetLinkData(true);
    AddAsk(bench.Lab, "A");
    AddAsk(bench.Lab, "B");
    AddAsk(bench.Lab, "C", "Qty");
    QStringList calls;
    // The handler notes the text it is given and then appends "!" through the reference. The mark
    // shows later that the handler's change, and not just the typed answer, ends up in the
    // element.
    bench.Lab.OnAskText = [&](TZVCustomLab&, int32_t aPos, const QByteArray& aID, QString& aText) {
        calls << QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(aID)).arg(aPos).arg(aText);
        aText += "!";
    };
    TInputBoxes boxes;
    const TUIServicesScope scope(boxes);
    // Used in the order of the walk: B is answered, then A is cancelled by the null string. C
    // takes nothing from here, since its field sends it to the number form.
    boxes.Answers = {"typed B", QString()};
    QString shown;
    {
        TModalSteps steps({TypeNumber("7.9", &shown)});
        bench.Lab.Print();
        EXPECT_EQ(steps.Seen(), QStringList{"TFIntroFloat: Qty"});
    }
    // The form opens with the Qty of the current record, the first one.
    EXPECT_EQ(shown, "3");
    // An integer field drops the decimals, 7.9 to 7, and the one answer goes into all three
    // records, not just the current one.
    EXPECT_EQ(sets.Quantities(), (std::vector<QVariant>{qlonglong(7), qlonglong(7), qlonglong(7)}));
    EXPECT_EQ(boxes.Boxes, (QStringList{"RESPUESTA A PREGUNTA / Question B / answer B",
                                        "RESPUESTA A PREGUNTA / Question A / answer A"}));
    // Cancel keeps the answer, and OnAskText still runs.
    EXPECT_EQ(calls, (QStringList{"B 2 typed B", "A 3 answer A"}));
    // GetElement counts from 1 in the order of adding, the reverse of the walk: 1 is A and 2 is B.
    EXPECT_EQ(dynamic_cast<TZVAskText*>(bench.Lab.GetElement(1))->Answer(), "answer A!");
    EXPECT_EQ(dynamic_cast<TZVAskText*>(bench.Lab.GetElement(2))->Answer(), "typed B!");
    ASSERT_EQ(bench.Printer.Pages().size(), 1u);
    EXPECT_EQ(bench.Printer.JobTitle(), "ZORVEK VCL PRINT: Mi etiqueta");

    // The preview leaves out the bound C, so B moves up to position 1 and A to 2. The script has
    // no answers left, so both boxes are cancelled and the texts arrive with the "!" of the first
    // pass.
    calls.clear();
    boxes.Boxes.clear();
    {
        TModalSteps steps({Cancel()});
        bench.Lab.Preview();
        EXPECT_EQ(steps.Seen(), QStringList{"TZvPrw: Vista Preliminar"});
    }
    EXPECT_EQ(calls, (QStringList{"B 1 typed B!", "A 2 answer A!"}));
    EXPECT_EQ(boxes.Boxes.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(Datasets, ZVabWalk, ::testing::Values(TWalkData::Memory, TWalkData::Sqlite));

// What each field type asks through and what it writes into every record.
TEST(ZVabPrint, BoundAnswersTakeTheFormAndTheValueOfTheirFieldType) {
    const TScopedLocale locale(QLocale::c());
    struct Case {
        TFieldType type;
        QVariant stored;
        const char* typed;  // into the number or text form; a date picks the date below
        QVariant written;
    };
    // The numbers are chosen to tell conversions apart. -3.5 becomes -3, so integers are cut
    // towards zero and not rounded down to -4; 1.23456 becomes 1.2346, so currency keeps four
    // decimals; and the stored date's 18:00 is gone once a new date is picked.
    const Case cases[] = {
        {TFieldType::ftInteger, 3, "7.9", qlonglong(7)},
        {TFieldType::ftSmallint, -2, "-3.5", qlonglong(-3)},
        {TFieldType::ftLargeint, qlonglong(5), "12", qlonglong(12)},
        {TFieldType::ftFloat, 2.5, "1.25", 1.25},
        {TFieldType::ftCurrency, 2.5, "1.23456", 1.2346},
        {TFieldType::ftDate, EncodeDateTime(2024, 3, 14, 18, 0), "", EncodeDateTime(2025, 1, 2)},
        {TFieldType::ftString, "old", "new text", "new text"},
    };
    for (const Case& c : cases) {
        TMemDataSet data;
        data.AddField("F", c.type);
        // Two equal records, so that an answer written to the current record alone would fail the
        // check at the end.
        data.AppendRecord({c.stored});
        data.AppendRecord({c.stored});
        data.Open();
        TDesignBench bench;
        TZVDesignLab& lab = bench.Lab;
        lab.SetDataSet(&data);
        lab.SetLinkData(true);
        AddAsk(lab, "Q", "F");
        // One step serves all three forms: the pointer casts give null for the forms that did not
        // open, and just the matching one is filled in.
        TModalSteps steps({[&](QDialog& aDialog) {
            if (auto* number = dynamic_cast<TFIntroFloat*>(&aDialog))
                ControlByName<TZvSpinEditFloat>(*number, "EdFloat")->setText(c.typed);
            if (auto* text = dynamic_cast<TFIntroText*>(&aDialog))
                ControlByName<QLineEdit>(*text, "EdText")->setText(c.typed);
            if (auto* date = dynamic_cast<TFIntroDate*>(&aDialog))
                ControlByName<QDateEdit>(*date, "DTDate")->setDate(QDate(2025, 1, 2));
            aDialog.accept();
        }});
        lab.Print();
        // Without a dialog the stored values would be compared for nothing, so a missing or extra
        // one ends the test here.
        ASSERT_EQ(steps.Seen().size(), 1) << int(c.type);
        for (data.First(); !data.Eof(); data.Next()) {
            const QVariant value = data.Fields(0).Value();
            // Doubles get a tolerance because a rounded value such as 1.2346 has no exact binary
            // form; the other types must match exactly.
            if (c.written.typeId() == QMetaType::Double)
                EXPECT_NEAR(value.toDouble(), c.written.toDouble(), 1e-9) << int(c.type);
            else
                EXPECT_EQ(value, c.written) << int(c.type);
        }
    }
}

// The current record decides whether the question is asked. The first record is null and the
// second holds 9, so the same label prints silently from the first and asks from the second.
TEST(ZVabPrint, ANullFieldIsNotAskedAndACancelledFormWritesNothing) {
    TMemDataSet data;
    data.AddField("F", TFieldType::ftInteger);
    data.AppendRecord({QVariant()});
    data.AppendRecord({9});
    data.Open();
    TDesignBench bench;
    bench.Lab.SetDataSet(&data);
    bench.Lab.SetLinkData(true);
    AddAsk(bench.Lab, "Q", "F");
    {
        TModalSteps steps;
        bench.Lab.Print();
        EXPECT_TRUE(steps.Seen().isEmpty());
    }
    // The skipped question does not stop the job: its page still comes out.
    EXPECT_EQ(bench.Printer.Pages().size(), 1u);
    // On the record that holds 9 the form asks; cancelled, it writes nothing.
    data.SetRecNo(2);
    {
        TModalSteps steps({Cancel()});
        bench.Lab.Print();
        EXPECT_EQ(steps.Seen(), QStringList{"TFIntroFloat: F"});
    }
    // Both records are read again, since an accepted answer would have gone into the null one as
    // well.
    data.First();
    EXPECT_TRUE(data.Fields(0).IsNull());
    data.Next();
    EXPECT_EQ(data.Fields(0).AsInteger(), 9);
}

// A list text without a handler asks nothing and still counts; with one, its form asks.
TEST(ZVabPrint, ListTextsAdvanceThePositionWithOrWithoutAHandler) {
    TDesignBench bench;
    AddAsk(bench.Lab, "A");
    TZVListText& list = bench.Lab.Add(std::make_unique<TZVListText>(bench.Lab));
    // The name is what OnGetListValues is called with, and the value is the choice the form opens
    // on.
    list.SetNameList("Colours");
    list.SetValueList("Red");
    list.SetPoint1(500, 500);
    AddAsk(bench.Lab, "B");
    QStringList calls;
    bench.Lab.OnAskText = [&](TZVCustomLab&, int32_t aPos, const QByteArray& aID, QString&) {
        calls << QStringLiteral("%1 %2").arg(QString::fromLatin1(aID)).arg(aPos);
    };
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    {
        TModalSteps steps;
        bench.Lab.Print();
        EXPECT_TRUE(steps.Seen().isEmpty());
    }
    // The list lies between the two questions and uses up position 2 although nothing was asked
    // for it, so A still gets 3.
    EXPECT_EQ(calls, (QStringList{"B 1", "A 3"}));

    calls.clear();
    QStringList listNames;
    bench.Lab.OnGetListValues = [&](TZVDesignLab&, const QByteArray& aName, QStringList& aValues) {
        listNames << QString::fromLatin1(aName);
        aValues = {"Red", "Green", "Blue"};
    };
    TModalSteps steps({[](QDialog& aDialog) {
        auto& form = dynamic_cast<TPropList&>(aDialog);
        EXPECT_EQ(ControlByName<QComboBox>(form, "CBList")->currentText(), "Red");
        // The index counts from 0, so 2 picks "Blue" from the three values the handler gave.
        ControlByName<QComboBox>(form, "CBList")->setCurrentIndex(2);
        ControlByName<QPushButton>(form, "ButOK")->click();
    }});
    bench.Lab.Preview();
    // The script has a single step, for the list form; the preview window that follows is recorded
    // all the same.
    EXPECT_EQ(steps.Seen(), (QStringList{"TPropList: Colours", "TZvPrw: Vista Preliminar"}));
    EXPECT_EQ(listNames, QStringList{"Colours"});
    EXPECT_EQ(list.ValueList(), "Blue");
    EXPECT_EQ(calls, (QStringList{"B 1", "A 3"}));
}

TEST(ZVabPrint, ALabelWithoutQuestionsOpensNoWindowBeforeThePreview) {
    TDesignBench bench;
    bench.MakePages(2);
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    // Printing opens no dialog, so the one step is still unused when the preview needs it.
    TModalSteps steps({Cancel()});
    bench.Lab.Print();
    EXPECT_TRUE(steps.Seen().isEmpty());
    EXPECT_EQ(bench.Printer.Pages().size(), 2u);
    bench.Lab.Preview();
    EXPECT_EQ(steps.Seen(), QStringList{"TZvPrw: Vista Preliminar"});
    EXPECT_TRUE(ui.Questions().isEmpty());
}

// A bound question needs the label's dataset: nothing is asked without one.
TEST(ZVabPrint, ABoundQuestionWithoutADataSetRaisesBeforeAnythingIsAsked) {
    TDesignBench bench;
    // A is unbound and could be asked without a dataset. It stays unasked because C, added last,
    // is the first the walk reaches.
    AddAsk(bench.Lab, "A");
    AddAsk(bench.Lab, "C", "Qty");
    TInputBoxes boxes;
    const TUIServicesScope scope(boxes);
    TModalSteps steps;
    try {
        bench.Lab.Print();
        // Reached when Print returns normally, so a missing exception fails the test instead of
        // passing unnoticed.
        ADD_FAILURE() << "printed";
    } catch (const EZvError& e) {
        EXPECT_EQ(e.Message(), "NO DATASET FOR QUESTION : Qty");
    }
    EXPECT_TRUE(boxes.Boxes.isEmpty());
    EXPECT_TRUE(steps.Seen().isEmpty());
    EXPECT_TRUE(bench.Printer.Pages().empty());
}

TEST(ZVabPrint, TheInputBoxIsCaptionedAndItsButtonsNamedFromTheTranslationFile) {
    QTemporaryDir folder;
    const QString path = folder.filePath("lang.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[dialogs]\nZvOther=x\n");
    // Closed before any label reads it, so that the text is on disk and not in the write buffer.
    file.close();
    struct Case {
        QString file;
        const char* caption;
        const char* buttons;
    };
    // An empty file name gives the Spanish texts. Naming a file whose one entry is ZvOther gives
    // the English ones, so the choice hangs on a file being set and not on its having these texts.
    for (const Case& c : {Case{QString(), "RESPUESTA A PREGUNTA", "&Aceptar / &Cancelar"},
                          Case{path, "WRITE ANSWER TO QUESTION", "OK / Cancel"}}) {
        TDesignBench bench;
        bench.Lab.IniTranslate = c.file;
        AddAsk(bench.Lab, "A");
        TInputBoxes boxes;
        const TUIServicesScope scope(boxes);
        bench.Lab.Print();
        EXPECT_EQ(boxes.Boxes, QStringList{QString(c.caption) + " / Question A / answer A"});
        EXPECT_EQ(boxes.Buttons, QStringList{c.buttons});
    }
}

// A host without a printer designs, sets up and previews; printing is one message, before any question.
TEST(ZVabPrint, WithoutAPrinterOnlyPrintingStopsWithOneMessage) {
    TDesignBench bench;
    bench.MakePages(2);
    AddAsk(bench.Lab, "A");
    TDevicelessPrinter deviceless(bench.Measurer);
    // The casts give both entries the type TPrinter*, which the braced list needs to deduce a
    // single element type.
    for (TPrinter* printer : {static_cast<TPrinter*>(nullptr), static_cast<TPrinter*>(&deviceless)}) {
        SCOPED_TRACE(printer ? "a printer without a device" : "no printer");
        bench.Lab.SetPrinter(printer);
        // Made anew for each printer, so the messages and prompts counted below belong to this
        // pass alone.
        TInputBoxes boxes;
        const TUIServicesScope scope(boxes);
        try {
            bench.Lab.Print();
            ADD_FAILURE() << "printed";
        } catch (const EZvError& e) {
            EXPECT_EQ(e.Message(), ZVNoPrinterMessage);
        }
        EXPECT_TRUE(boxes.Boxes.isEmpty());

        // The label properties on each page, the printer margins shown, OK.
        for (int page = 0; page < 4; ++page) {
            TFPropLab dialog;
            dialog.Ini(bench.Lab, page);
            dialog.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            auto* tabs = dialog.findChild<QTabWidget*>("PageMain");
            tabs->setCurrentWidget(dialog.findChild<QWidget*>("TabPrint"));
            auto* margins = dialog.findChild<QCheckBox*>("CheckShow");
            // Clicked just when unticked: OK stores the setting in the label, so the dialogs for
            // later pages can open with it on, and a second click would turn it off.
            if (!margins->isChecked()) QTest::mouseClick(margins, Qt::LeftButton);
            dialog.findChild<QPushButton*>("ButOK")->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << page;
        }
        EXPECT_TRUE(bench.Lab.ShowMargins);
        // Put back so that the pass with the second printer also starts with the margins hidden.
        bench.Lab.ShowMargins = false;

        bench.Lab.BuildOnDemandPreview();
        TZvPrw window;
        window.Ini(bench.Lab);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_EQ(window.AlignEdPages->text(), "1 - 2");
        // From the window the missing printer is reported as a message through the UI services,
        // where Lab.Print above raised an exception. Neither the print dialog nor a question may
        // come before it.
        window.ButPrint->click();
        EXPECT_EQ(boxes.Messages(), QStringList{ZVNoPrinterMessage});
        EXPECT_EQ(boxes.PrintDialogs(), 0);
        EXPECT_TRUE(boxes.Boxes.isEmpty());
    }
}
