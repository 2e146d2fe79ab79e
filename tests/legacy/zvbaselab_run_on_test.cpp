/*
 * Checks that a label refuses, while it is being printed, previewed or drawn as a thumbnail, the
 * calls that would free what the run is using, and accepts them again afterwards. A bench holds a
 * saved label with one undo step and starts the run; a handler on the label then makes the call
 * from inside it. The refusal is an exception that passes through the handler and the run back to
 * the test, which compares the label with its saved bytes and checks that run and printer have
 * ended.
 */
#include "legacy/zvbaselab.h"
#include "legacy/zvrect.h"
#include "platform/binary_stream.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer.h"
#include "tests/legacy/legacy_fixture_print.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

enum class TRunOnEvent : uint8_t { PrintText, PrintTitle, AskDataCounter };
enum class TRunOnKind : uint8_t { Preview, Print, Thumbnail };

// The return after the switch is still needed: an enum variable can hold a value that matches no
// enumerator, and the function must return something for it.
const char* RunOnEventName(TRunOnEvent aEvent) {
    switch (aEvent) {
        case TRunOnEvent::PrintText: return "OnPrintText";
        case TRunOnEvent::PrintTitle: return "OnPrintTitle";
        case TRunOnEvent::AskDataCounter: return "OnAskDataCounter";
    }
    return "";
}

const char* RunOnKindName(TRunOnKind aKind) {
    switch (aKind) {
        case TRunOnKind::Preview: return "BuildOnDemandPreview";
        case TRunOnKind::Print: return "PrintLabels";
        case TRunOnKind::Thumbnail: return "GetMetafile";
    }
    return "";
}

// The counter sheet with a box whose colour one step changed, saved to a
// file, printing on a recording printer.
class TRunOnBench {
public:
    // The order matters: the box is added and coloured before the save, so the label starts
    // unmodified, with one step to undo and a file that matches it.
    TRunOnBench() {
        Lab.SetTextMeasurer(&fMeasurer);
        Lab.SetPrinter(&fPrinter);
        Lab.LoadFromStream(fixture::CounterSheet(), false, false);
        // The OnPrintTitle cases depend on this, since the event belongs to a title that prints.
        Lab.Title().Print = true;
        TZVRect& box = Lab.Add(std::make_unique<TZVRect>(Lab));
        box.SetPoint1(1000, 1000);
        box.SetPoint2(2000, 1500);
        box.SetColor(0x102030);
        File = fDir.filePath(QStringLiteral("run.lab"));
        Lab.SaveToFile(File);
        // Taken after the save, as the reference for the state a refused call must leave behind.
        Saved = ZVFileBytes(Lab);
    }
    // Members are destroyed in reverse order, so fPrinter goes before Lab; the label must let go
    // of it first.
    ~TRunOnBench() { Lab.SetPrinter(nullptr); }
    // Lab holds the addresses of fMeasurer and fPrinter, so a copied label would go on using those
    // of the other bench.
    TRunOnBench(const TRunOnBench&) = delete;
    TRunOnBench& operator=(const TRunOnBench&) = delete;

    void Run(TRunOnKind aKind) {
        if (aKind == TRunOnKind::Preview)
            Lab.BuildOnDemandPreview();
        else if (aKind == TRunOnKind::Print)
            Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
        else
            Lab.GetMetafile();
    }
    bool Printing() const { return fPrinter.Printing(); }

    TTestLab Lab;
    QString File;
    QByteArray Saved;

private:
    QTemporaryDir fDir;
    TFixedTextMeasurer fMeasurer;
    // Declared after fMeasurer, which it is built with.
    TRecordingPrinter fPrinter{fMeasurer};
};

}  // namespace

// Host code in an event of a print, a preview or a thumbnail calls what would
// free the elements or counters the run holds, or read the label anew: the
// call raises before it changes anything, and the error ends the run.
TEST(ZVRunOn, EveryCallThatWouldFreeWhatARunHoldsRaisesFromItsEvents) {
    // Make takes the bench as an argument, so one table serves a new bench in each case.
    struct Call {
        const char* Name;
        std::function<void(TRunOnBench&)> Make;
    };
    // The element calls aim at number 2, the added box, and the counter calls at the sheet's
    // single counter, so each has something real to free.
    const Call calls[] = {
        {"Clear", [](TRunOnBench& b) { b.Lab.Clear(); }},
        {"NewLabel", [](TRunOnBench& b) { b.Lab.NewLabel(); }},
        {"LoadLabel", [](TRunOnBench& b) { b.Lab.LoadLabel(b.File, false, false); }},
        {"LoadLabStream",
         [](TRunOnBench& b) {
             // The stream holds a complete saved label and is open for reading, so a load could
             // fail here only because of the run.
             QBuffer stream;
             stream.setData(b.Saved);
             stream.open(QIODevice::ReadOnly);
             b.Lab.LoadLabStream(stream, false, false);
         }},
        {"LoadFromFile", [](TRunOnBench& b) { b.Lab.LoadFromFile(b.File, false, false); }},
        {"LoadFromStream", [](TRunOnBench& b) { b.Lab.LoadFromStream(b.Saved, false, false); }},
        {"RemoveElement", [](TRunOnBench& b) { b.Lab.RemoveElement(b.Lab.GetElement(2), false, true); }},
        {"DeleteMarkedElements",
         [](TRunOnBench& b) {
             // The mark is set before the call raises, so the comparison with Saved also relies on
             // the mark not being written to the file.
             b.Lab.GetElement(2)->MarkDelete = true;
             b.Lab.DeleteMarkedElements();
         }},
        {"UndoRedo", [](TRunOnBench& b) { b.Lab.UndoRedo(TZVURAction::urUndo); }},
        {"ClearCounters", [](TRunOnBench& b) { b.Lab.ClearCounters(); }},
        {"RemoveCounter", [](TRunOnBench& b) { b.Lab.RemoveCounter(b.Lab.GetCounter(1)); }},
    };
    for (const TRunOnKind kind : {TRunOnKind::Preview, TRunOnKind::Print, TRunOnKind::Thumbnail})
        for (const TRunOnEvent event : {TRunOnEvent::PrintText, TRunOnEvent::PrintTitle, TRunOnEvent::AskDataCounter})
            for (const Call& call : calls) {
                // A thumbnail draws the elements alone.
                if (kind == TRunOnKind::Thumbnail && event != TRunOnEvent::PrintText) continue;
                SCOPED_TRACE(testing::Message()
                             << RunOnKindName(kind) << ", " << RunOnEventName(event) << ", " << call.Name);
                // A new bench for each of the 77 cases: 11 calls in three events for preview and
                // for print, and in one event for the thumbnail.
                TRunOnBench bench;
                TTestLab& lab = bench.Lab;
                // These checks fix the starting state, which the expectations after the run repeat
                // number for number.
                ASSERT_EQ(lab.ElementCount(), 2);
                ASSERT_EQ(lab.CounterCount(), 1);
                ASSERT_EQ(lab.UndoCount(), 1);
                ASSERT_FALSE(lab.Modified());
                ASSERT_FALSE(lab.RunOn());
                int heard = 0;
                // The count goes up before the call raises, and later events only count. A total
                // of 1 therefore shows both that the event came and that the run stopped there.
                const auto free = [&] {
                    if (heard++ == 0) call.Make(bench);
                };
                if (event == TRunOnEvent::PrintText)
                    lab.OnPrintText = [&](TZVCustomLab&, const QByteArray&, QString&) { free(); };
                else if (event == TRunOnEvent::PrintTitle)
                    lab.OnPrintTitle = [&](TZVCustomLab&, int32_t, QString&) { free(); };
                else
                    lab.OnAskDataCounter = [&](TZVCounter&, const QByteArray&, int64_t&, int64_t&) { free(); };

                try {
                    bench.Run(kind);
                    ADD_FAILURE() << "the run went on";
                } catch (const EZvError& e) {
                    // The message tells the refusal from another EZvError, such as one from a
                    // failed load.
                    EXPECT_EQ(e.Message(), ZVRunOnMessage);
                }
                EXPECT_EQ(heard, 1);
                // The run's flag and the print job must be released on the way out of an exception
                // too, not just at a normal end.
                EXPECT_FALSE(lab.RunOn());
                EXPECT_FALSE(bench.Printing());
                EXPECT_EQ(lab.ElementCount(), 2);
                EXPECT_EQ(lab.CounterCount(), 1);
                EXPECT_EQ(lab.UndoCount(), 1);
                EXPECT_EQ(ZVFileBytes(lab), bench.Saved);
                EXPECT_FALSE(lab.Modified());
            }
}

// Once a run has ended, whole or by an error, the same calls go through.
TEST(ZVRunOn, ARunThatEndsLetsTheCallsThatFreeGoThrough) {
    for (const bool failed : {false, true}) {
        SCOPED_TRACE(failed ? "ended by an error" : "ended whole");
        TRunOnBench bench;
        // The host throws its own error here, so the run is ended by something other than a
        // refusal.
        if (failed) bench.Lab.OnPrintText = [](TZVCustomLab&, const QByteArray&, QString&) { throw EZvError("host"); };
        try {
            bench.Run(TRunOnKind::Print);
            // Reached only when nothing was thrown, so it fails the pass that should have ended by
            // an error.
            EXPECT_FALSE(failed);
        } catch (const EZvError& e) {
            EXPECT_EQ(e.Message(), "host");
        }
        ASSERT_FALSE(bench.Lab.RunOn());
        // The undo comes before Clear, while the box and its recorded colour step are still there:
        // the count goes from 1 to 0.
        bench.Lab.UndoRedo(TZVURAction::urUndo);
        EXPECT_EQ(bench.Lab.UndoCount(), 0);
        bench.Lab.Clear();
        EXPECT_EQ(bench.Lab.ElementCount(), 0);
    }
}
