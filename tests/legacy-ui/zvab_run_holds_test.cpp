/*
 * Clears the label or opens a file from inside an event of a run and lets the resulting error pass
 * through the event handler. In the parameterised test the error ends a print or a preview before
 * a window shows, and the label must keep its bytes; once the run is over, the same calls must
 * work. The second test raises the error from a page built by the open preview window, where it
 * becomes a message and the window stays. Both compare ZVFileBytes taken before the run with those
 * taken after it.
 */
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvprev.h"
#include "legacy/zvtext.h"
#include "platform/ui_services.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/design_lab_fixture.h"
#include "tests/platform/qstring_printer.h"

#include <QTemporaryDir>
#include <QToolButton>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The host's event that frees what the run holds.
enum class TRunHoldsEvent : uint8_t { PrintText, AskText, GetListValues };
// Clear empties the label; Open loads the file saved from the same label, so only the refusal is
// under test and not a difference in content.
enum class TRunHoldsAction : uint8_t { Clear, Open };
enum class TRunHoldsKind : uint8_t { Preview, Print };

struct TRunHoldsCase {
    TRunHoldsEvent Event;
    TRunHoldsAction Action;
    TRunHoldsKind Kind;
};

std::vector<TRunHoldsCase> RunHoldsCases() {
    // Three events, two actions and two kinds of run give 12 cases.
    std::vector<TRunHoldsCase> cases;
    for (const TRunHoldsEvent event :
         {TRunHoldsEvent::PrintText, TRunHoldsEvent::AskText, TRunHoldsEvent::GetListValues})
        for (const TRunHoldsAction action : {TRunHoldsAction::Clear, TRunHoldsAction::Open})
            for (const TRunHoldsKind kind : {TRunHoldsKind::Preview, TRunHoldsKind::Print})
                cases.push_back({event, action, kind});
    return cases;
}

std::string RunHoldsName(const testing::TestParamInfo<TRunHoldsCase>& aInfo) {
    const TRunHoldsCase& c = aInfo.param;
    // Each part is a plain word and the parts are joined directly, for example AskTextOpenPrint.
    const char* event = c.Event == TRunHoldsEvent::PrintText ? "PrintText"
                        : c.Event == TRunHoldsEvent::AskText ? "AskText"
                                                             : "GetListValues";
    return std::string(event) + (c.Action == TRunHoldsAction::Clear ? "Clear" : "Open") +
           (c.Kind == TRunHoldsKind::Print ? "Print" : "Preview");
}

class ZVabRunHolds : public testing::TestWithParam<TRunHoldsCase> {};

}  // namespace

// Host code that clears the label or opens a file from an event of a print or
// a preview: the call raises, the run ends with that error, the label stays.
TEST_P(ZVabRunHolds, AClearOrAnOpenFromAnEventOfTheRunRaisesAndLeavesTheLabel) {
    const TRunHoldsCase& c = GetParam();
    TDesignBench bench;
    TZVDesignLab& lab = bench.Lab;
    bench.MakePages(2);
    // The question and the list raise OnAskText and OnGetListValues. With the two elements that
    // the bench brings along they make the 4 counted below.
    TZVAskText& ask = lab.Add(std::make_unique<TZVAskText>(lab));
    ask.SetQuestion(QStringLiteral("Who?"));
    ask.SetPoint1(500, 2500);
    TZVListText& list = lab.Add(std::make_unique<TZVListText>(lab));
    list.SetNameList("Colours");
    list.SetValueList(QStringLiteral("Red"));
    list.SetPoint1(500, 3000);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("label.lab"));
    // Saving also leaves the label unmodified, which the checks before and after the run rely on.
    lab.SaveToFile(file);
    const QByteArray saved = ZVFileBytes(lab);
    ASSERT_EQ(lab.ElementCount(), 4);
    ASSERT_FALSE(lab.Modified());
    ASSERT_FALSE(lab.RunOn());

    int heard = 0;
    const auto free = [&] {
        // Only the first event acts, but each one is counted. A run that carried on after the
        // error would raise the count above 1 and fail the check below.
        if (heard++ > 0) return;
        if (c.Action == TRunHoldsAction::Clear)
            lab.Clear();
        else
            lab.LoadLabel(file, false, false);
    };
    // One event is hooked per case. The error is not caught in the handler, so it travels through
    // the run to the caller of Print or Preview.
    if (c.Event == TRunHoldsEvent::PrintText)
        lab.OnPrintText = [&](TZVCustomLab&, const QByteArray&, QString&) { free(); };
    else if (c.Event == TRunHoldsEvent::AskText)
        lab.OnAskText = [&](TZVCustomLab&, int32_t, const QByteArray&, QString&) { free(); };
    else
        lab.OnGetListValues = [&](TZVDesignLab&, const QByteArray&, QStringList&) { free(); };
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    TModalSteps steps;
    try {
        if (c.Kind == TRunHoldsKind::Print)
            lab.Print();
        else
            lab.Preview();
        // Reached only when the run returns normally, which means the error was lost on the way.
        ADD_FAILURE() << "the run went on";
    } catch (const EZvError& e) {
        EXPECT_EQ(e.Message(), ZVRunOnMessage);
    }
    EXPECT_EQ(heard, 1);
    // No dialog may have opened: the preview has to fail while it prepares its pages, before its
    // window.
    EXPECT_TRUE(steps.Seen().isEmpty()) << steps.Seen().join(", ").toStdString();
    EXPECT_FALSE(bench.Printer.Printing());
    EXPECT_FALSE(lab.RunOn());
    EXPECT_EQ(lab.ElementCount(), 4);
    // Equal bytes show that nothing was changed and put back differently, which the element count
    // alone would miss.
    EXPECT_EQ(ZVFileBytes(lab), saved);
    EXPECT_FALSE(lab.Modified());

    // The run over, the same calls go through.
    lab.LoadLabel(file, false, false);
    // The load replaces the content and does not add to it, so there are 4 elements and not 8.
    EXPECT_EQ(lab.ElementCount(), 4);
    lab.Clear();
    EXPECT_EQ(lab.ElementCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(EventsAndRuns, ZVabRunHolds, testing::ValuesIn(RunHoldsCases()), RunHoldsName);

// A page that the preview window builds on demand asks OnPrintText while the
// window shows: a Clear there raises, the window's handler shows the message,
// and the window and the label stay.
TEST(ZVabRunHoldsWindow, AClearFromAPageThePreviewWindowBuildsShowsTheMessage) {
    TDesignBench bench;
    TZVDesignLab& lab = bench.Lab;
    bench.MakePages(12);
    const QByteArray saved = ZVFileBytes(lab);
    ASSERT_EQ(lab.ElementCount(), 2);
    std::vector<int32_t> pages;
    lab.OnPrintText = [&](TZVCustomLab&, const QByteArray&, QString&) {
        // The page is noted before Clear raises, so page 6 appears in the list even though its
        // event ends in an error.
        pages.push_back(lab.CurrentPage);
        // Not limited to the first time: each attempt to build page 6 raises again. The check on
        // the messages therefore asks whether the text is there, not how often.
        if (lab.CurrentPage == 6) lab.Clear();
    };
    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    bool shown = false;
    TModalSteps steps({[&](QDialog& aDialog) {
        auto& window = dynamic_cast<TZvPrw&>(aDialog);
        // A failed ASSERT leaves only this lambda, not the test; shown then stays false and the
        // check after the preview fails as well.
        ASSERT_TRUE(ui.Messages().isEmpty()) << "the pages built first hold no page 6";
        // Five clicks lead from page 1 to page 6, and the repaint then draws it at once, so the
        // error has been handled before isVisible() is read.
        for (int i = 1; i < 6; ++i) window.ButNext->click();
        window.Paper->repaint();
        shown = window.isVisible();
    }});
    lab.Preview();
    EXPECT_EQ(steps.Seen(), QStringList{"TZvPrw: Vista Preliminar"});
    EXPECT_TRUE(shown);
    // Proves that page 6 was really asked for; without it the label would stay whole simply
    // because Clear was never called.
    EXPECT_NE(std::find(pages.begin(), pages.end(), 6), pages.end());
    EXPECT_TRUE(ui.Messages().contains(ZVRunOnMessage)) << ui.Messages().join(", ").toStdString();
    EXPECT_FALSE(lab.RunOn());
    EXPECT_EQ(lab.ElementCount(), 2);
    EXPECT_EQ(ZVFileBytes(lab), saved);
}
