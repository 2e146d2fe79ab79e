/*
 * Checks, call by call, how a label answers when host code changes it: by an undo step, by its
 * modified mark, or not at all. A table pairs each call with the answer expected, and one test
 * runs every row on a fresh host, comparing the label's files and flags before and after the call.
 * Two further tests cover what a single call cannot show: when an observer is told of a change
 * made inside ChangeParts, and whether older history survives a Clear of the items. In all three,
 * setup changes are dropped from the history before the part under test begins.
 */
#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_layer.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "platform/exceptions.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <QString>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The label's own calls, as host code makes them on a label just saved: a
// change of the file is a step whose undo gives back the saved bytes, or it
// marks the label; a call that changes nothing in the file does neither.

namespace {

// The expected outcome of a row. A step leaves the label unmarked and must be undone by one Undo;
// a mark sets Modified, and for it the undo history is not checked.
enum class TFileChange { fcStep, fcMark, fcNothing };

struct TLabelCall {
    const char* Name;
    std::function<void(TKZorvek&)> Call;
    TFileChange Change;
    // Optional setup, run before the files are taken and the mark is cleared, so what it changes
    // is not counted against Call. An empty function tests false and is skipped.
    std::function<void(TKZorvek&)> Ready = {};
};

// Puts the label in the mode where the title block counts as part of the file: SetTitle is
// expected to mark the label after this, and to change nothing without it.
void Drawing(TKZorvek& aLabel) { aLabel.SetEditorMode(TKZVEditorMode::emDrawing); }

// Changes one option in a copy and hands the whole set back, so the others stay as they were. The
// same Clear of the items that makes a step must then mark the label instead.
void RecordingOff(TKZorvek& aLabel) {
    TKZorvekOptions options = aLabel.Options();
    options.Exclude(TKZorvekOption::loUndoRedo);
    aLabel.SetOptions(options);
}

// A part of another label that took aLabel's parts and then aChange, handed
// to aLabel whole through aSet.
template <typename Part>
void HandIn(TKZorvek& aLabel, const std::function<void(TKZorvek&)>& aChange, void (TKZVBaseLabel::*aSet)(const Part*),
            Part& (TKZVBaseLabel::*aPart)()) {
    // Lives until the return, so the part pointer given to aSet is good just for that call.
    TKZorvek other;
    other.Assign(aLabel);
    // Must come before aChange: run after it, this would put aLabel's settings over the ones a row
    // has just altered, such as a new TermColor.
    other.SetSettings(&aLabel.Settings());
    aChange(other);
    (aLabel.*aSet)(&(other.*aPart)());
}

const std::vector<TLabelCall>& LabelCalls() {
    using enum TFileChange;
    using enum TKZVClear;
    using L = TKZorvek;
    // The table is static and outlives this local, so the row lambdas capture it by value with
    // [=]; a capture by reference would dangle after the first call.
    const QString text = QStringLiteral("host");
    static const std::vector<TLabelCall> calls = {
        {"Clear of the items", [](L& l) { l.Clear({cleItems}, true); }, fcStep},
        {"Clear of the items, recording off", [](L& l) { l.Clear({cleItems}, true); }, fcMark, RecordingOff},
        {"Clear of the layers", [](L& l) { l.Clear({cleLayers}, true); }, fcMark, [](L& l) { l.AddLayer(); }},
        {"Clear of the selection", [](L& l) { l.Clear({cleSelection}, true); }, fcNothing},
        {"Clear of the history", [](L& l) { l.Clear({cleUndoRedo}, true); }, fcNothing},
        {"SetAuthor", [=](L& l) { l.Measure().SetAuthor(text); }, fcMark},
        {"SetAuthor as it is", [](L& l) { l.Measure().SetAuthor(l.Measure().Author()); }, fcNothing},
        {"SetNote", [=](L& l) { l.Measure().SetNote(text); }, fcMark},
        {"SetFormat", [=](L& l) { l.Measure().SetFormat(text); }, fcMark},
        {"SetIncludeUnit", [](L& l) { l.Measure().SetIncludeUnit(!l.Measure().IncludeUnit()); }, fcMark},
        {"SetTitle of a drawing", [=](L& l) { l.Measure().SetTitle(text); }, fcMark, Drawing},
        {"SetPromoter of a drawing", [=](L& l) { l.Measure().SetPromoter(text); }, fcMark, Drawing},
        {"SetProject of a drawing", [=](L& l) { l.Measure().SetProject(text); }, fcMark, Drawing},
        {"SetDate of a drawing", [=](L& l) { l.Measure().SetDate(text); }, fcMark, Drawing},
        {"SetPlanNumber of a drawing", [](L& l) { l.Measure().SetPlanNumber(7); }, fcMark, Drawing},
        // A label's title block is not in its file.
        {"SetTitle of a label", [=](L& l) { l.Measure().SetTitle(text); }, fcNothing},
        {"SetUnits", [](L& l) { l.SetUnits(TKZVUnits::unCM); }, fcMark},
        // A label in millimetres, which the labelling mode keeps for yards.
        {"SetUnits to one the mode restricts away", [](L& l) { l.SetUnits(TKZVUnits::unYd); }, fcNothing},
        {"SetEditorMode", [](L& l) { l.SetEditorMode(TKZVEditorMode::emFlowChart); }, fcMark},
        // The parts' own setters.
        {"background SetColor", [](L& l) { l.BackSurf().SetColor(0xFF2040C0); }, fcMark},
        {"background SetColor as it is", [](L& l) { l.BackSurf().SetColor(l.BackSurf().Color()); }, fcNothing},
        {"background SetToColor", [](L& l) { l.BackSurf().SetToColor(0xFF2040C0); }, fcMark},
        {"SetTermColor", [](L& l) { l.Settings().SetTermColor(0xFF2040C0); }, fcMark},
        {"SetTermColor as it is", [](L& l) { l.Settings().SetTermColor(l.Settings().TermColor()); }, fcNothing},
        {"SetFillTermColor", [](L& l) { l.Settings().SetFillTermColor(0xFF2040C0); }, fcMark},
        {"SetTermSize", [](L& l) { l.Settings().SetTermSize(2.5f); }, fcMark},
        {"SetTermSize below the least, which it holds", [](L& l) { l.Settings().SetTermSize(0.1f); }, fcNothing,
         [](L& l) { l.Settings().SetTermSize(0.5f); }},
        {"SetLinkGap", [](L& l) { l.Settings().SetLinkGap(2.5f); }, fcMark},
        {"SetLinkGap below 0, when 0", [](L& l) { l.Settings().SetLinkGap(-1); }, fcNothing,
         [](L& l) { l.Settings().SetLinkGap(0); }},
        // The number of labels is in the JSON form only.
        {"SetNumLabs", [](L& l) { l.PrintInfo().SetNumLabs(3); }, fcMark},
        {"SetNumLabs below 1, when 1", [](L& l) { l.PrintInfo().SetNumLabs(0); }, fcNothing},
        {"SetRepetition", [](L& l) { l.PrintInfo().SetRepetition(3); }, fcMark},
        {"SetRepetition below 1, when 1", [](L& l) { l.PrintInfo().SetRepetition(0); }, fcNothing},
        // Host code writing plain fields and the data inside ChangeParts.
        {"ChangeParts of a plain field", [](L& l) { l.ChangeParts([&] { l.PrintInfo().Copies = 3; }); }, fcMark},
        {"ChangeParts of the data", [](L& l) { l.ChangeParts([&] { l.Data()->SetLinkData(true); }); }, fcMark},
        {"ChangeParts of a layer", [](L& l) { l.ChangeParts([&] { l.GetLayer(1)->SetColor(0xFF2040C0); }); }, fcMark},
        {"ChangeParts writing what is there",
         [](L& l) { l.ChangeParts([&] { l.PrintInfo().Copies = l.PrintInfo().Copies; }); }, fcNothing},
        {"ChangeParts raising after a write",
         [](L& l) {
             // The write comes before the throw, so the file already differs when the exception
             // leaves ChangeParts, and the mark must be set on that path too. EXPECT_THROW catches
             // the exception, which lets the row go on to its checks.
             EXPECT_THROW(l.ChangeParts([&] {
                 l.PrintInfo().Copies = 3;
                 throw Exception(QStringLiteral("host"));
             }),
                          Exception);
         },
         fcMark},
        // Parts handed in whole, from a label that took this one's parts.
        {"SetMeasure",
         [=](L& l) {
             // The inner [&] refers to the copy of text held by the outer lambda, which is alive
             // for as long as HandIn runs.
             HandIn(
                 l, [&](L& o) { o.Measure().SetAuthor(text); }, &L::SetMeasure, &L::Measure);
         },
         fcMark},
        {"SetMeasure as it is",
         [](L& l) {
             // With an empty change the part handed in equals the label's own, so the setter has
             // to tell equal content from a new object.
             HandIn(
                 l, [](L&) {}, &L::SetMeasure, &L::Measure);
         },
         fcNothing},
        {"SetBackSurf",
         [](L& l) {
             HandIn(
                 l, [](L& o) { o.BackSurf().SetColor(0xFF2040C0); }, &L::SetBackSurf, &L::BackSurf);
         },
         fcMark},
        {"SetSettings",
         [](L& l) {
             HandIn(
                 l, [](L& o) { o.Settings().SetTermColor(0xFF2040C0); }, &L::SetSettings, &L::Settings);
         },
         fcMark},
        {"SetSettings as it is",
         [](L& l) {
             HandIn(
                 l, [](L&) {}, &L::SetSettings, &L::Settings);
         },
         fcNothing},
        {"SetData",
         [](L& l) {
             // Ready's SetSaveJson(true) falls before the files are taken, so the difference found
             // comes from SetData and not from that switch.
             TKZorvek other;
             other.Assign(l);
             other.Data()->SetJson(QStringLiteral(R"({"rows": [{"name": "a"}]})"));
             l.SetData(other.Data());
         },
         fcMark, [](L& l) { l.Data()->SetSaveJson(true); }},
        {"Assign",
         [](L& l) {
             TKZorvek other;
             other.Assign(l);
             other.BackSurf().SetColor(0xFF2040C0);
             l.Assign(other);
         },
         fcMark},
        {"Assign as it is",
         [](L& l) {
             // A round trip through a second label: what comes back must give the same files, and
             // so no mark.
             TKZorvek other;
             other.Assign(l);
             l.Assign(other);
         },
         fcNothing},
    };
    return calls;
}

}  // namespace

TEST(LabelCalls, AChangeOfTheFileIsAStepOrMarksTheLabel) {
    for (const TLabelCall& c : LabelCalls()) {
        SCOPED_TRACE(c.Name);
        // A new host for each row keeps marks, history and modes of one call out of the next.
        TEditorHost host;
        TKZorvek& label = host.label;
        TKindsScene scene(label);
        if (c.Ready) c.Ready(label);
        host.Forget();
        // Files covers more than the binary form: a change such as SetNumLabs, which shows in the
        // JSON form alone, would be missed by comparing SaveBinary.
        const TLabelFiles saved = Files(label);
        label.ClearModified();
        // ASSERT ends the whole test, not just this row, because without an empty history and some
        // items the checks below would mean nothing: Clear of the items needs something to remove.
        ASSERT_TRUE(label.IsUndoEmpty());
        ASSERT_GT(label.ItemsCount(), 0);

        c.Call(label);
        // Taken before Modified and the history are read, so the checks rely on Files leaving both
        // as they are.
        const TLabelFiles after = Files(label);
        switch (c.Change) {
            case TFileChange::fcStep:
                EXPECT_NE(Parting(after, saved), "");
                EXPECT_FALSE(label.Modified());
                ASSERT_FALSE(label.IsUndoEmpty());
                label.Undo();
                // An empty history after one Undo proves that the call recorded a single step; a
                // call split into two steps would fail here.
                EXPECT_TRUE(label.IsUndoEmpty());
                EXPECT_EQ(Parting(label, saved), "");
                label.Redo();
                EXPECT_EQ(Parting(label, after), "");
                break;
            case TFileChange::fcMark:
                EXPECT_NE(Parting(after, saved), "");
                EXPECT_TRUE(label.Modified());
                break;
            case TFileChange::fcNothing:
                EXPECT_EQ(Parting(after, saved), "");
                EXPECT_FALSE(label.Modified());
                EXPECT_TRUE(label.IsUndoEmpty());
                break;
        }
    }
}

namespace {

// A host view that saves the label when it hears aCode.
class TSavingView : public IKZObserver {
public:
    // Keeps a reference, so the label must outlive the view.
    TSavingView(TKZorvek& aLabel, TKZVChangeCode aCode) : fLabel(aLabel), fCode(aCode) {}
    uint8_t ObserverKind() override { return 0; }
    void Update(TKZVChangeCode aChange, const TKZChangeValue&) override {
        if (aChange != fCode) return;
        // Acts out a save in the middle of a notice: files first, then the mark cleared. If the
        // label were marked after sending the notice, that mark would stay behind although the
        // host had saved.
        Saved = Files(fLabel);
        fLabel.ClearModified();
        ++Heard;
    }
    TLabelFiles Saved;
    int Heard = 0;

private:
    TKZorvek& fLabel;
    TKZVChangeCode fCode;
};

}  // namespace

// Host code that saves the label in a notice of a setter run inside
// ChangeParts hears it once the label is marked: the label it saved is
// unmarked after the call.
TEST(LabelCalls, HostCodeHearsOfChangePartsOnceTheLabelIsMarked) {
    TEditorHost host;
    TKZorvek& label = host.label;
    TKindsScene scene(label);
    host.Forget();
    label.ClearModified();
    TSavingView view(label, TKZVChangeCode::ccBackColor);
    // Attached after the scene is built, so changes made in setup are not heard.
    label.Attach(view);
    label.ChangeParts([&] {
        // The colour is set before Copies, yet the saved files must hold both. A notice sent
        // straight from SetColor would save the label without Copies = 3, and the Parting check
        // below would fail.
        label.BackSurf().SetColor(0xFF2040C0);
        label.PrintInfo().Copies = 3;
    });
    label.Detach(view);
    // Saved has content only once the notice was heard, hence ASSERT before it is compared.
    ASSERT_EQ(view.Heard, 1);
    EXPECT_EQ(Parting(label, view.Saved), "") << "the host saved the whole change";
    EXPECT_FALSE(label.Modified());
}

// The steps recorded before a Clear of the items go on: undone to the
// bottom and redone to the top, the history gives back every file it held.
TEST(LabelCalls, TheHistoryBeforeAClearOfTheItemsGoesOn) {
    TEditorHost host;
    TKZorvek& label = host.label;
    TKindsScene scene(label);
    host.Forget();
    // Three states are kept, first, coloured and cleared, with one step expected between each
    // pair.
    const QByteArray first = label.SaveBinary();
    scene.Box->SetColor(0xFF2040C0);
    const QByteArray coloured = label.SaveBinary();
    label.Clear({TKZVClear::cleItems}, true);
    const QByteArray cleared = label.SaveBinary();
    ASSERT_EQ(label.ItemsCount(), 0);

    // Undoes the Clear, which must bring the items back with the box in its new colour; the second
    // Undo then takes back the colour. The history being empty after two shows that Clear neither
    // dropped the older step nor added extra ones.
    label.Undo();
    EXPECT_EQ(label.SaveBinary(), coloured);
    label.Undo();
    EXPECT_EQ(label.SaveBinary(), first);
    EXPECT_TRUE(label.IsUndoEmpty());
    // Redoing the colour has to work on items that were removed and restored in between, and the
    // Clear must still follow it as the last step.
    label.Redo();
    EXPECT_EQ(label.SaveBinary(), coloured);
    label.Redo();
    EXPECT_EQ(label.SaveBinary(), cleared);
    EXPECT_TRUE(label.IsRedoEmpty());
}
