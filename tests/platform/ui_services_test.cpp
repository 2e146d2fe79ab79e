/*
 * Checks how the program's dialogs, messages and busy cursor are reached through UIServices(),
 * which returns whichever services are installed, or the default recorder when none are. The
 * installed object is shared by the whole process, so each test must put the default back before
 * its own recorder is destroyed. A recorder answers questions from its script first, then from its
 * standing answers, and logs what it was asked.
 */
#include "platform/ui_services.h"

#include <gtest/gtest.h>
#include <stdexcept>

TEST(UIServices, DefaultRecordsMessagesAndCursor) {
    TRecordingUIServices& recorded = DefaultUIServices();
    // The default recorder outlives a single test, so messages left by earlier ones are dropped
    // first.
    recorded.ClearMessages();
    try {
        TBusyCursor busy;
        EXPECT_TRUE(recorded.Busy());
        UIServices().ShowMessage(QStringLiteral("hello"));
        // Unwinding destroys the busy cursor before the handler is entered, so the busy state must
        // end on an exception too.
        throw std::runtime_error("leaves the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(recorded.Busy());
    EXPECT_EQ(recorded.Messages(), QStringList{QStringLiteral("hello")});
}

TEST(UIServices, InstalledServicesReplaceTheDefault) {
    TRecordingUIServices mine;
    SetUIServices(&mine);
    UIServices().ShowMessage(QStringLiteral("to mine"));
    // A null pointer brings the default back. It has to happen before the local recorder goes out
    // of scope, or the installed pointer would dangle.
    SetUIServices(nullptr);
    EXPECT_EQ(mine.Messages(), QStringList{QStringLiteral("to mine")});
    EXPECT_EQ(&UIServices(), &DefaultUIServices());
}

TEST(UIServices, ScriptedAnswersComeFirstThenTheStandingOnes) {
    TRecordingUIServices ui;
    // Declared after the recorder, so it is destroyed first and uninstalls the recorder while that
    // still exists.
    const TUIServicesScope scope(ui);
    ui.SetSaveFile(QStringLiteral("standing.png"));
    // Answers are used up strictly in the order of the calls below, so a call added or moved there
    // needs its answer at the same place here.
    ui.Script({TUIAnswer::Yes(), TUIAnswer::Ok(QStringLiteral("L")), TUIAnswer::Cancel(), TUIAnswer::Ok(7),
               TUIAnswer::Ok(2.5), TUIAnswer::Ok(0xFF563412u), TUIAnswer::Ok(QStringLiteral("Serial")),
               TUIAnswer::Ok(QStringLiteral("page.bmp"), 2), TUIAnswer::Ok(QStringLiteral("data.json")),
               TUIAnswer::Ok(3)});
    EXPECT_TRUE(UIServices().Confirm(QStringLiteral("Replace?")));
    QString size = QStringLiteral("M");
    EXPECT_TRUE(UIServices().SelectListValue(QStringLiteral("Size"), {}, size));
    EXPECT_EQ(size, QStringLiteral("L"));
    // This takes the Cancel answer, which yields the default text passed in.
    EXPECT_EQ(UIServices().InputText(QStringLiteral("Lot"), QString(), QStringLiteral("L-1")), QStringLiteral("L-1"));
    int32_t boxes = 0;
    EXPECT_TRUE(UIServices().AskInteger(QStringLiteral("Boxes?"), boxes));
    EXPECT_EQ(boxes, 7);
    double weight = 0;
    EXPECT_TRUE(UIServices().AskNumber(QStringLiteral("Weight?"), weight));
    EXPECT_EQ(weight, 2.5);
    uint32_t colour = 0x0000FF;
    EXPECT_TRUE(UIServices().SelectColor(colour));
    // The top byte of the scripted 0xFF563412 is dropped, leaving 0x563412.
    EXPECT_EQ(colour, 0x563412u);
    QString name;
    EXPECT_TRUE(UIServices().InputQuery(QStringLiteral("Add Counter"), QStringLiteral("Name"), name));
    EXPECT_EQ(name, QStringLiteral("Serial"));
    int32_t filter = 1;
    EXPECT_EQ(UIServices().SaveFile(QStringLiteral("bmp"), QStringLiteral("B|*.bmp|P|*.png"), filter),
              QStringLiteral("page.bmp"));
    EXPECT_EQ(filter, 2);
    EXPECT_EQ(UIServices().OpenFile(QStringLiteral("json"), QStringLiteral("J|*.json")), QStringLiteral("data.json"));
    int32_t printer = -1;
    EXPECT_TRUE(UIServices().SelectPrinter(printer));
    EXPECT_EQ(printer, 3);
    EXPECT_EQ(ui.ScriptLeft(), 0u);

    // The script used up: No, cancel, or the answers set.
    EXPECT_FALSE(UIServices().Confirm(QStringLiteral("Again?")));
    // A refusal leaves the caller's variable as it was; the same holds for the name and the
    // printer below.
    EXPECT_FALSE(UIServices().SelectColor(colour));
    EXPECT_EQ(colour, 0x563412u);
    EXPECT_FALSE(UIServices().InputQuery(QStringLiteral("Add"), QString(), name));
    EXPECT_EQ(name, QStringLiteral("Serial"));
    EXPECT_TRUE(UIServices().OpenFile(QString(), QString()).isEmpty());
    EXPECT_EQ(UIServices().SaveFile(QStringLiteral("png"), QStringLiteral("P|*.png"), filter),
              QStringLiteral("standing.png"));
    // The standing answer carries no filter index, so the 2 from the scripted save stays.
    EXPECT_EQ(filter, 2);
    EXPECT_FALSE(UIServices().SelectPrinter(printer));
    EXPECT_EQ(printer, 3);

    // Refused and cancelled questions are logged as well. Colour, file and printer requests are
    // not in this list but have their own records below.
    EXPECT_EQ(ui.Questions(),
              (QStringList{"Replace?", "Size", "Lot", "Boxes?", "Weight?", "Add Counter", "Again?", "Add"}));
    EXPECT_EQ(ui.ColorsAsked(), (std::vector<uint32_t>{0x0000FF, 0x563412}));
    EXPECT_EQ(ui.SaveFilters(), (QStringList{"bmp|B|*.bmp|P|*.png", "png|P|*.png"}));
    // Each entry is the extension, a bar and the filter, so two empty arguments leave just the
    // bar.
    EXPECT_EQ(ui.OpenFilters(), (QStringList{"json|J|*.json", "|"}));
    EXPECT_EQ(ui.PrintDialogs(), 2);
}

TEST(UIServices, AScopeRestoresTheServicesBefore) {
    TRecordingUIServices outer, inner;
    {
        const TUIServicesScope first(outer);
        {
            const TUIServicesScope second(inner);
            EXPECT_EQ(&UIServices(), &inner);
        }
        // The inner scope must bring back the recorder installed before it, not go straight to the
        // default.
        EXPECT_EQ(&UIServices(), &outer);
    }
    EXPECT_EQ(&UIServices(), &DefaultUIServices());
}
