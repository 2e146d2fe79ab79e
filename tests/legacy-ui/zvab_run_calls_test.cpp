/*
 * Crosses four places a run can be in with the events raised there and a table of 54 calls, making
 * one call from inside one event per test. RunCallCases builds the combinations, and a fresh
 * TRunCallBench supplies a label whose content gives each event a reason to come. The hook takes a
 * TRunCallState, makes the call, catches its error and takes a second state, so the run can
 * continue past a refusal. Afterwards the test compares the two states for refused calls, then
 * checks the output of the run and a reloaded copy of the label.
 */
#include "legacy-ui/zvab.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvprev.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvrect.h"
#include "legacy/zvtext.h"
#include "platform/canvas_recording.h"
#include "platform/dataset.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer.h"
#include "platform/ui_services.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy/test_lab.h"
#include "tests/platform/qstring_printer.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where the run is: a preview (its pages built before the window), a print,
// the open preview window building a page, a thumbnail.
enum class TRunCallWhere : uint8_t { Preview, Print, Window, Thumbnail };
// The events a run raises.
enum class TRunCallEvent : uint8_t {
    AskText,
    GetListValues,
    AskDataCounter,
    AssignedDataSet,
    UndoRedo,
    PrintText,
    PrintDataPoly,
    PrintTitle
};
// What a call from an event does: raises the run's message before it changes
// anything, or runs and the run goes on.
enum class TRunCallResult : uint8_t { Refused, Runs };

// Records given to the bench outside the window cases. At one record a page this is also the least
// number of pages a print may produce.
constexpr int32_t kRunCallPages = 3;
constexpr int32_t kWindowPages = 12;  // more than a preview builds at once
constexpr int32_t kWindowPage = 6;    // one the window builds on demand

// A design label bound to the dataset "Items", one record a page, whose
// elements raise every event of a run; an editor shows it, the box selected
// and copied.
struct TRunCallBench {
    // The order of the elements matters: the box must be element 1, the sample text element 2 and
    // the poly text the last, because Sample(), Poly() and several calls in the table find them by
    // position. Selecting, copying and saving come at the end, when the label is complete.
    explicit TRunCallBench(int32_t aPages) {
        Items->SetName(QStringLiteral("Items"));
        Items->AddField(QStringLiteral("NAME"), TFieldType::ftString);
        // With aPages at 3 the records hold R1, R2 and R3.
        for (int32_t i = 1; i <= aPages; ++i) Items->AppendRecord({QStringLiteral("R%1").arg(i)});
        Items->Open();
        Lab.SetTextMeasurer(&Measurer);
        Lab.SetPrinter(&Printer);
        Lab.Measure().SetPaperSizeMM(100, 60);
        Lab.Measure().SetLabelSizeMM(80, 40);
        Lab.Measure().SetNuHor(1);
        Lab.Measure().SetNuVer(1);
        Lab.SetLinkData(true);
        Lab.DatasetName = QStringLiteral("Items");
        // Without a printed title a preview or a print would have no cause to raise OnPrintTitle.
        Lab.Title().Print = true;
        // The name must match the field name bound below to the text at 200, 1400; that pair ties
        // an element to the counter.
        auto counter = std::make_unique<TZVCounter>();
        counter->Name = QStringLiteral("NUM");
        Lab.AddCounter(std::move(counter));
        TZVRect& box = Lab.Add(std::make_unique<TZVRect>(Lab));
        box.SetPoint1(2000, 1000);
        box.SetPoint2(6000, 3000);
        Add<TZVText>(200, 200).SetText(QStringLiteral("Sample"));
        Bind(Add<TZVText>(200, 800), QStringLiteral("NAME"));
        Bind(Add<TZVText>(200, 1400), QStringLiteral("NUM"));
        // Bound to no field: the run's check of the data switches it off, one step.
        Add<TZVText>(200, 2000).SetData(true);
        // This question and the list below are there for OnAskText and OnGetListValues, so
        // removing either leaves its cases failing with "the event never came".
        Add<TZVAskText>(200, 2600).SetQuestion(QStringLiteral("Who?"));
        TZVListText& list = Add<TZVListText>(200, 3200);
        list.SetNameList("Colours");
        list.SetValueList(QStringLiteral("Red"));
        // The poly text already has one part of its own, so this makes two, which
        // ExchangeDataElement(1, 2) needs.
        Add<TZVPolyText>(4000, 3500).AddPart(QStringLiteral("two"), {}, {}, false);
        Editor.SetZorvek(&Lab);
        // The selection gives the cut, delete, move and send-to-back calls something to act on,
        // and the copy gives the paste its content.
        Editor.Select(&box);
        Editor.CopySelection();
        // The file and the bytes hold the same finished label: LoadLabel and LoadFromFile read the
        // first, the two stream loads read the second.
        File = fDir.filePath(QStringLiteral("label.lab"));
        Lab.SaveToFile(File);
        Saved = ZVFileBytes(Lab);
    }
    // The body of a destructor runs before any member is destroyed, so the editor lets go of the
    // label while both still exist.
    ~TRunCallBench() { Editor.SetZorvek(nullptr); }
    // A copy would be wrong here: Lab is a reference to a component of this bench's own Form, and
    // Printer is built on this bench's Measurer.
    TRunCallBench(const TRunCallBench&) = delete;
    TRunCallBench& operator=(const TRunCallBench&) = delete;

    template <typename T>
    T& Add(int32_t aX, int32_t aY) {
        // The label takes ownership through the unique_ptr and hands back a reference of the
        // concrete type, so the caller can go on setting it up without a cast.
        T& element = Lab.Add(std::make_unique<T>(Lab));
        element.SetPoint1(aX, aY);
        return element;
    }
    static void Bind(TZVText& aText, const QString& aField) {
        aText.SetData(true);
        aText.SetFieldName(aField);
    }
    // Elements are numbered from 1, so the count is also the index of the last one. The cast is to
    // a reference and throws std::bad_cast if the last element is no poly text, as after
    // AddElement; a call in the table therefore takes Poly() before it changes the order.
    TZVPolyText& Poly() const { return dynamic_cast<TZVPolyText&>(*Lab.GetElement(Lab.ElementCount())); }
    TZVText& Sample() const { return dynamic_cast<TZVText&>(*Lab.GetElement(2)); }

    TFixedTextMeasurer Measurer;
    // Measurer, Printer and Form stand in this order because members are destroyed in reverse: the
    // label in Form goes first, while the printer and the measurer it was given still exist.
    TRecordingPrinter Printer{Measurer};
    TComponent Form;
    TMemDataSet* Items = Form.Own<TMemDataSet>();  // null once a call frees it
    TZVDesignLab& Lab = *Form.Own<TZVDesignLab>();
    TZVEditor Editor;
    QString File;
    QByteArray Saved;

private:
    QTemporaryDir fDir;
};

// What a refused call must leave as it found it.
struct TRunCallState {
    // Taken inside the event, with the run on, so it records the state in the middle of a run and
    // not that of a label at rest. The bytes catch a change to the saved content, the counts and
    // flags catch one that the bytes may not show.
    explicit TRunCallState(const TRunCallBench& aBench)
        : File(ZVFileBytes(aBench.Lab)),
          Elements(aBench.Lab.ElementCount()),
          Counters(aBench.Lab.CounterCount()),
          Undo(aBench.Lab.UndoCount()),
          Pages(aBench.Lab.CachedPageCount()),
          Selected(aBench.Editor.SelectedCount()),
          Modified(aBench.Lab.Modified()),
          Printing(aBench.Printer.Printing()),
          Canvas(aBench.Lab.MetaCanvas()),
          Printer(aBench.Lab.Printer()),
          Measurer(&aBench.Lab.TextMeasurer()),
          DataSet(aBench.Lab.DataSet()) {}
    QByteArray File;
    int32_t Elements, Counters, Undo, Pages, Selected;
    bool Modified, Printing;
    // Canvas, printer, measurer and dataset are compared by address only: a refused call must
    // leave the same object in place, not merely an equal one.
    const void* Canvas;
    const void* Printer;
    const void* Measurer;
    const void* DataSet;
    // The defaulted comparison covers every field, so a field added to the struct and filled in
    // the constructor is checked without further work.
    friend bool operator==(const TRunCallState&, const TRunCallState&) = default;
};

struct TRunCall {
    // Becomes the last part of the test name, so it must be unique in the table and use only
    // letters, digits and underscores, which googletest requires.
    const char* Name;
    TRunCallResult Result;
    // Gets the bench as an argument and captures nothing, so one shared table can serve the new
    // bench of each test.
    std::function<void(TRunCallBench&)> Make;
};

using TRunCallResult::Refused;
using TRunCallResult::Runs;

// Every call of the label, its editor and its elements that changes the
// elements, the counters, the data or what a run draws on, or that starts a run.
const std::vector<TRunCall>& RunCalls() {
    // Built once, on first use, and in a fixed order. The cases store an index into it, which has
    // to mean the same row when they are generated, named and run. A new row adds 20 tests, one
    // for each pair of place and event.
    static const std::vector<TRunCall> calls = {
        // What frees the elements and counters a run draws, or reads the label anew.
        {"Clear", Refused, [](TRunCallBench& b) { b.Lab.Clear(); }},
        {"NewLabel", Refused, [](TRunCallBench& b) { b.Lab.NewLabel(); }},
        {"LoadLabel", Refused, [](TRunCallBench& b) { b.Lab.LoadLabel(b.File, false, false); }},
        {"LoadLabStream", Refused,
         [](TRunCallBench& b) {
             // QBuffer ignores setData while it is open, so the data goes in first. The buffer is
             // local and lives until the load returns or raises.
             QBuffer stream;
             stream.setData(b.Saved);
             stream.open(QIODevice::ReadOnly);
             b.Lab.LoadLabStream(stream, false, false);
         }},
        {"LoadFromFile", Refused, [](TRunCallBench& b) { b.Lab.LoadFromFile(b.File, false, false); }},
        {"LoadFromStream", Refused, [](TRunCallBench& b) { b.Lab.LoadFromStream(b.Saved, false, false); }},
        {"RemoveElement", Refused, [](TRunCallBench& b) { b.Lab.RemoveElement(&b.Sample(), false, true); }},
        {"DeleteMarkedElements", Refused,
         [](TRunCallBench& b) {
             // The mark is set after the first snapshot and stays set when the deletion is
             // refused, so the comparison relies on the mark being no part of the state that is
             // compared.
             b.Sample().MarkDelete = true;
             b.Lab.DeleteMarkedElements();
         }},
        {"UndoRedo", Refused, [](TRunCallBench& b) { b.Lab.UndoRedo(TZVURAction::urUndo); }},
        {"ClearCounters", Refused, [](TRunCallBench& b) { b.Lab.ClearCounters(); }},
        {"RemoveCounter", Refused, [](TRunCallBench& b) { b.Lab.RemoveCounter(b.Lab.GetCounter(1)); }},
        {"EditorDeleteSelection", Refused, [](TRunCallBench& b) { b.Editor.DeleteSelection(); }},
        {"EditorCutSelection", Refused, [](TRunCallBench& b) { b.Editor.CutSelection(); }},
        // What starts a run.
        {"Print", Refused, [](TRunCallBench& b) { b.Lab.Print(); }},
        {"Preview", Refused, [](TRunCallBench& b) { b.Lab.Preview(); }},
        {"PreviewOnPrinter", Refused, [](TRunCallBench& b) { b.Lab.Preview(0); }},
        {"PrintLabels", Refused, [](TRunCallBench& b) { b.Lab.PrintLabels(-1, TZVPrintKind::pkDriver); }},
        {"PrepareRun", Refused, [](TRunCallBench& b) { b.Lab.PrepareRun(); }},
        {"PrepareCounters", Refused, [](TRunCallBench& b) { b.Lab.PrepareCounters(); }},
        {"BuildOnDemandPreview", Refused, [](TRunCallBench& b) { b.Lab.BuildOnDemandPreview(); }},
        {"BuildAllPreviewPages", Refused, [](TRunCallBench& b) { b.Lab.BuildAllPreviewPages(); }},
        {"BuildPreviewPage", Refused, [](TRunCallBench& b) { b.Lab.BuildPreviewPage(1); }},
        {"GetPage", Refused, [](TRunCallBench& b) { b.Lab.GetPage(1); }},
        {"FetchPagesAround", Refused, [](TRunCallBench& b) { b.Lab.FetchPagesAround(); }},
        {"GetMetafile", Refused, [](TRunCallBench& b) { b.Lab.GetMetafile(); }},
        // What a run draws on.
        {"ClearPages", Refused, [](TRunCallBench& b) { b.Lab.ClearPages(); }},
        {"OpenMetaCanvas", Refused,
         [](TRunCallBench& b) {
             b.Lab.OpenMetaCanvas(b.Measurer, {100, 100});
         }},
        {"CloseMetaCanvas", Refused, [](TRunCallBench& b) { b.Lab.CloseMetaCanvas(); }},
        {"SetPrinter", Refused, [](TRunCallBench& b) { b.Lab.SetPrinter(nullptr); }},
        {"SetTextMeasurer", Refused, [](TRunCallBench& b) { b.Lab.SetTextMeasurer(nullptr); }},
        // The elements: added, moved, turned, changed, put back, drawn.
        {"AddElement", Runs,
         [](TRunCallBench& b) {
             // Takes the label from 8 elements to 48 in the middle of the run, with x going from 0
             // to 3900, so the run has to cope with a list that grows well past its size at the
             // start.
             for (int i = 0; i < 40; ++i) b.Add<TZVRect>(100 * i, 100);
         }},
        {"MoveElement", Runs, [](TRunCallBench& b) { b.Lab.MoveElement(b.Poly(), true); }},
        {"RotateLeft", Runs, [](TRunCallBench& b) { b.Lab.RotateLeft(); }},
        {"ClearUndoRedo", Runs, [](TRunCallBench& b) { b.Lab.ClearUndoRedo(); }},
        {"SetText", Runs, [](TRunCallBench& b) { b.Sample().SetText(QStringLiteral("Changed")); }},
        {"SetPoint1", Runs, [](TRunCallBench& b) { b.Lab.GetElement(1)->SetPoint1(100, 100); }},
        {"RestoreElement", Runs, [](TRunCallBench& b) { b.Lab.RestoreElement(b.Poly(), ZVElementRecord(b.Poly())); }},
        {"DrawElements", Runs,
         [](TRunCallBench& b) { b.Lab.DrawElements({}, TZVDrawType::tdPreview, TZVFillType::ftField); }},
        {"EditorPasteSelection", Runs, [](TRunCallBench& b) { b.Editor.PasteSelection(0, 0); }},
        {"EditorSendToBack", Runs, [](TRunCallBench& b) { b.Editor.SelecSendToBack(); }},
        {"EditorMoveKey", Runs, [](TRunCallBench& b) { b.Editor.KeyDown(Qt::Key_Right, Qt::ControlModifier); }},
        // The parts of a poly text.
        {"AddPart", Runs, [](TRunCallBench& b) { b.Poly().AddPart(QStringLiteral("three"), {}, {}, true); }},
        {"RemoveDataElement", Runs, [](TRunCallBench& b) { b.Poly().RemoveDataElement(1); }},
        {"ExchangeDataElement", Runs, [](TRunCallBench& b) { b.Poly().ExchangeDataElement(1, 2); }},
        {"ClearElements", Runs, [](TRunCallBench& b) { b.Poly().ClearElements(); }},
        {"PartSetText", Runs, [](TRunCallBench& b) { b.Poly().GetElement(1)->SetText(QStringLiteral("one")); }},
        // The counters.
        {"AddCounter", Runs,
         [](TRunCallBench& b) {
             // A second counter beside NUM, added while the run is on; the label must still have
             // both when it is read back.
             auto counter = std::make_unique<TZVCounter>();
             counter->Name = QStringLiteral("MORE");
             b.Lab.AddCounter(std::move(counter));
         }},
        {"StepCounters", Runs, [](TRunCallBench& b) { b.Lab.StepCounters(); }},
        {"PositionCounters", Runs, [](TRunCallBench& b) { b.Lab.PositionCounters(3); }},
        // The data.
        {"SetDataSet", Runs, [](TRunCallBench& b) { b.Lab.SetDataSet(nullptr); }},
        {"SetLinkData", Runs, [](TRunCallBench& b) { b.Lab.SetLinkData(false); }},
        {"ValidateData", Runs, [](TRunCallBench& b) { b.Lab.ValidateData(true, true); }},
        {"FindDataset", Runs, [](TRunCallBench& b) { b.Lab.FindDataset(QStringLiteral("Items"), true, false); }},
        {"FreeDataSet", Runs, [](TRunCallBench& b) { b.Form.DestroyComponent(std::exchange(b.Items, nullptr)); }},
    };
    return calls;
}

struct TRunCallCase {
    TRunCallWhere Where;
    TRunCallEvent Event;
    // Index into RunCalls(), counted from 0.
    size_t Call;
};

// Lists only events that do come in the given place, since the test fails when its event is never
// raised.
std::vector<TRunCallEvent> EventsOf(TRunCallWhere aWhere) {
    using enum TRunCallEvent;
    switch (aWhere) {
        case TRunCallWhere::Preview:
        case TRunCallWhere::Print:
            return {AskText,  GetListValues, AskDataCounter, AssignedDataSet,
                    UndoRedo, PrintText,     PrintDataPoly,  PrintTitle};
        // Neither draws a title.
        case TRunCallWhere::Window:
        case TRunCallWhere::Thumbnail: return {PrintText, PrintDataPoly};
    }
    // Reached only by a value outside the enum, as the switch returns for each enumerator; an
    // empty list then yields no cases.
    return {};
}

std::vector<TRunCallCase> RunCallCases() {
    // Preview and Print have eight events each, Window and Thumbnail two each: 20 pairs, times 54
    // calls, gives 1080 cases.
    std::vector<TRunCallCase> cases;
    for (const TRunCallWhere where :
         {TRunCallWhere::Preview, TRunCallWhere::Print, TRunCallWhere::Window, TRunCallWhere::Thumbnail})
        for (const TRunCallEvent event : EventsOf(where))
            for (size_t call = 0; call < RunCalls().size(); ++call) cases.push_back({where, event, call});
    return cases;
}

const char* RunCallWhereName(TRunCallWhere aWhere) {
    switch (aWhere) {
        case TRunCallWhere::Preview: return "Preview";
        case TRunCallWhere::Print: return "Print";
        case TRunCallWhere::Window: return "Window";
        case TRunCallWhere::Thumbnail: return "Thumbnail";
    }
    return "";
}

const char* RunCallEventName(TRunCallEvent aEvent) {
    switch (aEvent) {
        case TRunCallEvent::AskText: return "OnAskText";
        case TRunCallEvent::GetListValues: return "OnGetListValues";
        case TRunCallEvent::AskDataCounter: return "OnAskDataCounter";
        case TRunCallEvent::AssignedDataSet: return "OnAssignedDataSet";
        case TRunCallEvent::UndoRedo: return "OnUndoRedoEvent";
        case TRunCallEvent::PrintText: return "OnPrintText";
        case TRunCallEvent::PrintDataPoly: return "OnPrintDataPoly";
        case TRunCallEvent::PrintTitle: return "OnPrintTitle";
    }
    return "";
}

std::string RunCallName(const testing::TestParamInfo<TRunCallCase>& aInfo) {
    const TRunCallCase& c = aInfo.param;
    // Joins the three parts with underscores, for example Window_OnPrintText_Clear. The place and
    // event come first, so a test filter can pick out one place or one event by its prefix.
    return std::string(RunCallWhereName(c.Where)) + "_" + RunCallEventName(c.Event) + "_" + RunCalls()[c.Call].Name;
}

// Hooks aHear to the event; the others stay unset.
void HookRunCallEvent(TZVDesignLab& aLab, TRunCallEvent aEvent, const std::function<void()>& aHear) {
    // Each handler keeps its own copy of aHear and ignores the arguments of the event, so the
    // text, list or counter values offered to the host stay as the run passed them. Only the call
    // made in aHear can affect the run.
    switch (aEvent) {
        case TRunCallEvent::AskText:
            aLab.OnAskText = [aHear](TZVCustomLab&, int32_t, const QByteArray&, QString&) { aHear(); };
            break;
        case TRunCallEvent::GetListValues:
            aLab.OnGetListValues = [aHear](TZVDesignLab&, const QByteArray&, QStringList&) { aHear(); };
            break;
        case TRunCallEvent::AskDataCounter:
            aLab.OnAskDataCounter = [aHear](TZVCounter&, const QByteArray&, int64_t&, int64_t&) { aHear(); };
            break;
        case TRunCallEvent::AssignedDataSet:
            aLab.OnAssignedDataSet = [aHear](TZVCustomLab&, const QByteArray&) { aHear(); };
            break;
        case TRunCallEvent::UndoRedo: aLab.OnUndoRedoEvent = [aHear](TZVCustomLab&, bool, bool) { aHear(); }; break;
        case TRunCallEvent::PrintText:
            aLab.OnPrintText = [aHear](TZVCustomLab&, const QByteArray&, QString&) { aHear(); };
            break;
        case TRunCallEvent::PrintDataPoly:
            aLab.OnPrintDataPoly = [aHear](TZVCustomLab&, const QByteArray&, QString&) { aHear(); };
            break;
        case TRunCallEvent::PrintTitle:
            aLab.OnPrintTitle = [aHear](TZVCustomLab&, int32_t, QString&) { aHear(); };
            break;
    }
}

class ZVabRunCalls : public testing::TestWithParam<TRunCallCase> {};

}  // namespace

// Host code in each event of a run makes each call that changes what the run
// holds or draws on, or that starts a run: the call raises the run's message
// before it changes anything, or it runs; either way the run goes on to its
// end and the label reads back whole.
TEST_P(ZVabRunCalls, ACallFromAnEventOfARunIsRefusedOrRunsAndTheRunGoesOn) {
    const TRunCallCase& c = GetParam();
    const TRunCall& call = RunCalls()[c.Call];
    const bool window = c.Where == TRunCallWhere::Window;
    // The window cases need more pages than a preview builds beforehand, or no page would be left
    // for the open window to build.
    TRunCallBench bench(window ? kWindowPages : kRunCallPages);
    TZVDesignLab& lab = bench.Lab;
    // These checks confirm what the table takes for granted: the positions of the elements, a
    // counter to remove, two parts to exchange, a step to undo, and a box selected and copied.
    // Without them a call could pass by having nothing to do.
    ASSERT_EQ(lab.ElementCount(), 8);
    ASSERT_EQ(lab.CounterCount(), 1);
    ASSERT_EQ(bench.Poly().ElementCount(), 2);
    ASSERT_GT(lab.UndoCount(), 0);
    ASSERT_EQ(bench.Editor.SelectedCount(), 1);
    ASSERT_TRUE(bench.Editor.ElementsCopied());
    ASSERT_FALSE(lab.RunOn());

    // In a window case the pages built before the window also raise the event, so the hook stays
    // idle until the window is open. Elsewhere the first event counts.
    bool armed = !window;
    int made = 0;
    QString error;
    std::optional<TRunCallState> before, after;
    HookRunCallEvent(lab, c.Event, [&] {
        if (!armed || made > 0) return;
        // Counted before the call is made, because a call that draws, such as DrawElements, may
        // raise the same event again; the nested hook then returns at once instead of repeating
        // the call without end.
        ++made;
        before.emplace(bench);
        try {
            call.Make(bench);
        } catch (const Exception& e) {
            // The error is kept and goes no further, as in host code that handles it. Let through,
            // it would end the run, and the test could not show that the run goes on.
            error = e.Message();
        }
        // Taken whether or not the call raised, and still inside the event, before the run itself
        // can change anything more.
        after.emplace(bench);
    });

    TRecordingUIServices ui;
    const TUIServicesScope scope(ui);
    bool windowShown = false;
    const auto answer = [&](QDialog& aDialog) {
        // The cast gives null for any other dialog, which is then left alone. Outside the window
        // cases the preview gets no clicks either.
        auto* preview = dynamic_cast<TZvPrw*>(&aDialog);
        if (!preview || !window) return;
        armed = true;
        // The window opens on page 1, so five clicks lead to page 6.
        for (int32_t page = 1; page < kWindowPage; ++page) preview->ButNext->click();
        // repaint() paints before it returns, unlike update(), so page 6 is built, and its event
        // raised, before the window is looked at on the next line.
        preview->Paper->repaint();
        windowShown = preview->isVisible() && preview->PageIdx() == kWindowPage;
    };
    // The same handler fills all three steps, so it does its work whichever of them meets the
    // preview window.
    TModalSteps steps({answer, answer, answer});
    TRecordedPage thumbnail;
    // An error that escapes the run is recorded as a failure without leaving the test, so the
    // checks below still show what state the run left behind.
    try {
        switch (c.Where) {
            case TRunCallWhere::Print: lab.Print(); break;
            case TRunCallWhere::Preview:
            case TRunCallWhere::Window: lab.Preview(); break;
            case TRunCallWhere::Thumbnail: thumbnail = lab.GetMetafile(); break;
        }
    } catch (const Exception& e) {
        ADD_FAILURE() << "the run ended: " << e.Message().toStdString();
    }

    // Keeps a case from passing without its call. It also protects the code below, as both
    // snapshots are empty until the hook has run.
    ASSERT_EQ(made, 1) << "the event never came";
    if (call.Result == Refused) {
        EXPECT_EQ(error, ZVRunOnMessage);
        EXPECT_TRUE(*before == *after) << "a refused call changed the label";
    } else {
        EXPECT_EQ(error, QString());
    }
    // Catches an error that was shown to the user instead of reaching the catch above, as happens
    // when a page fails inside the preview window.
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(", ").toStdString();
    // The run must have undone its own state, even after a refused call: no run on, no question to
    // the host pending, no print job open and the dataset's controls enabled again.
    EXPECT_FALSE(lab.RunOn());
    EXPECT_FALSE(lab.RunAsksHost());
    EXPECT_FALSE(bench.Printer.Printing());
    // Items is null after the FreeDataSet call, so it is tested before it is used.
    EXPECT_FALSE(bench.Items && bench.Items->ControlsDisabled());
    switch (c.Where) {
        case TRunCallWhere::Print:
            // Compared with the run's own page count and not with 3, since a call that takes the
            // data away may change how many pages there are.
            EXPECT_EQ(bench.Printer.Pages().size(), size_t(lab.PrintInfo().PagesToPrint));
            EXPECT_GE(lab.PrintInfo().PagesToPrint, kRunCallPages);  // the counter's, without the data
            break;
        case TRunCallWhere::Preview:
            EXPECT_TRUE(steps.Seen().contains(QStringLiteral("TZvPrw: Vista Preliminar")))
                << steps.Seen().join(", ").toStdString();
            break;
        case TRunCallWhere::Window: EXPECT_TRUE(windowShown); break;
        case TRunCallWhere::Thumbnail: EXPECT_FALSE(thumbnail.List.Entries.empty()); break;
    }
    // The label reads back whole.
    TTestLab copy;
    // The copy is compared with the label as it is now, not with the 8 elements of the start,
    // because the calls that run may add some: after AddElement both must have 48.
    copy.SetTextMeasurer(&bench.Measurer);
    copy.LoadFromStream(ZVFileBytes(lab), false, false);
    EXPECT_EQ(copy.ElementCount(), lab.ElementCount());
    EXPECT_EQ(copy.CounterCount(), lab.CounterCount());
}

INSTANTIATE_TEST_SUITE_P(EventsAndRuns, ZVabRunCalls, testing::ValuesIn(RunCallCases()), RunCallName);
