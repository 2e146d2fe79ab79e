#include "core/kzv_base_backsurf.h"
#include "core/kzv_base_data.h"
#include "core/kzv_base_printinfo.h"
#include "core/kzv_base_settings.h"
#include "core/kzv_capabilities.h"
#include "items/kzv_base_text.h"
#include "items/kzv_item_binding.h"
#include "platform/exceptions.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"
#include "tests/editing/inspector_cells.h"
#include "tests/platform/walk_trace.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Gestures of a user and of a host on the current designer, each checked as
// it ends: at most one new step, whose undo gives back the file from before
// and whose redo the file after; a step changes bytes and a change of bytes
// is a step or marks the label; undo and redo give back the files the walk
// saw; a gesture that records nothing keeps the redo list; nothing raises but
// the project's own errors; Modified is set only by a change no step holds
// or one of the page set-up (a quarter turn), and cleared by a save or open.
// An arrow key moves the selection as one, its way or not at all, and takes
// no item across the label's edge ahead of it nor further past it.
// Nothing is lost: after an undo, a redo, a gesture with something to redo
// and at the end of a walk, undo to the bottom and redo to the top reach
// every file the history reached, but the redo list a new step replaces and
// a drag's own moves that a redo while the button is down puts back. Host
// code edits while the button is down too, joining the drag's step, which
// changes no byte when the drag takes back what the edit moved.
// A host plays too: the label's and the items' public calls, the factory
// calls, quarter turns, an open of what was saved, and host code in the
// events and notices that deletes, clears, reads, undoes, redoes and sets,
// bare, held or in its own undo group; after it, or after a change no step
// holds, the walk takes the files the history reaches, walked there and
// back. One seed in ten walks long, saving, walking its whole history and
// reopening at intervals.
// Seeds of random walks (WalkSeedRange), and a table of named gestures on a
// label with items past its edges.

namespace {

using enum TKZVMoveType;
using TWalkRandom = std::mt19937;

constexpr int kWalkSeeds = 80;  // one in ten walks long: this many keep the time a CI run allows
constexpr int kWalkGestures = 16;
constexpr int kLongWalkGestures = 200;
constexpr int kLongWalkInterval = 25;  // gestures between a long walk's save, history and open
constexpr int64_t kWalkGrid = 2500;    // micrometres, when the seed's grid is on

// The sign a gesture asks of each axis of every point (or, for a size, of the
// moved side): a point moves that way or not at all.
struct TWay {
    int X = 0;
    int Y = 0;
};

int WaySign(int64_t a) { return (a > 0) - (a < 0); }

// What a gesture promises beyond the check every gesture meets.
struct TPromise {
    std::optional<TWay> Way;  // no item's point moves against it
    bool Binding = false;     // every binding keeps its kind and name
    bool Format = false;      // every binding keeps its format
    bool Nothing = false;     // no step, no byte
    bool AsOne = false;       // the selection moves by one move, which takes no item of it across
                              // the label's edge ahead of it nor further past it

    static TPromise Along(TWay aWay) { return {aWay, false, false, false, false}; }
    static TPromise AsOneAlong(TWay aWay) { return {aWay, false, false, false, true}; }
    static TPromise KeptBindings() { return {std::nullopt, true, false, false, false}; }
    static TPromise KeptFormats() { return {std::nullopt, false, true, false, false}; }
    static TPromise NoChange() { return {std::nullopt, false, false, true, false}; }
};

// What a button held down meets in the middle of a drag.
enum class TWalkDown { wdUndo, wdRedo, wdSave, wdSaveJson };

// Host code's edit while the button is down.
struct TWalkEdit {
    std::string Name;
    std::function<void()> Apply;
};

// The binding of every item that binds, by internal ID: kind, name and format.
struct TWalkBinding {
    int Kind;
    std::string Name;
    std::string Format;
    std::string Text() const { return std::to_string(Kind) + " '" + Name + "' '" + Format + "'"; }
};

std::map<int32_t, TWalkBinding> WalkBindings(TKZVBaseLabel& aLabel) {
    std::map<int32_t, TWalkBinding> bindings;
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n) {
        TKZVBaseItem* item = aLabel.GetItem(n);
        auto* data = dynamic_cast<IKZVData*>(item);
        if (!data) continue;
        auto* stored = dynamic_cast<TKZVItemData*>(item);
        bindings[item->InID()] = {static_cast<int>(stored ? stored->StoredFillType() : data->FillType()),
                                  data->FillName().toStdString(), data->Format().toStdString()};
    }
    return bindings;
}

// The first binding of aBefore whose kind or name aLabel holds otherwise
// (aFormat: whose format), as text; empty when none.
std::string ChangedBinding(const std::map<int32_t, TWalkBinding>& aBefore, TKZVBaseLabel& aLabel, bool aFormat) {
    const std::map<int32_t, TWalkBinding> now = WalkBindings(aLabel);
    for (const auto& [id, was] : aBefore) {
        const auto is = now.find(id);
        if (is == now.end() ||
            (aFormat ? is->second.Format == was.Format : is->second.Kind == was.Kind && is->second.Name == was.Name))
            continue;
        return "item " + std::to_string(id) + " " + was.Text() + " -> " + is->second.Text();
    }
    return {};
}

std::string WithPoint(const char* aWhat, int64_t x, int64_t y) {
    return std::string(aWhat) + " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Every point of every item but links, by internal ID.
std::map<int32_t, TKZVPtoA> WalkPoints(const TKZVBaseLabel& aLabel) {
    std::map<int32_t, TKZVPtoA> points;
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n)
        if (!dynamic_cast<IKZVLinkEnds*>(aLabel.GetItem(n)))
            points[aLabel.GetItem(n)->InID()] = PointsOf(*aLabel.GetItem(n));
    return points;
}

// The first point that moved against aWay, as text; empty when none.
std::string AgainstTheWay(const std::map<int32_t, TKZVPtoA>& aBefore, const TKZVBaseLabel& aLabel, TWay aWay) {
    for (const auto& [id, now] : WalkPoints(aLabel)) {
        const auto was = aBefore.find(id);
        if (was == aBefore.end() || was->second.size() != now.size()) continue;
        for (size_t i = 0; i < now.size(); ++i) {
            const int sx = WaySign(now[i].bX - was->second[i].bX), sy = WaySign(now[i].bY - was->second[i].bY);
            if ((sx != 0 && sx != aWay.X) || (sy != 0 && sy != aWay.Y))
                return "item " + std::to_string(id) + " point " + std::to_string(i + 1) + " went from (" +
                       std::to_string(was->second[i].bX) + ", " + std::to_string(was->second[i].bY) + ") to (" +
                       std::to_string(now[i].bX) + ", " + std::to_string(now[i].bY) + ")";
        }
    }
    return {};
}

// What a move of the selection carries of each selected item, by internal
// ID: its bounds and its points, or a link's route when it keeps one.
struct TCarried {
    TKZVRect Bounds;
    TKZVPtoA Points;
};

std::map<int32_t, TCarried> SelectionCarried(TKZVBaseLabel& aLabel) {
    std::map<int32_t, TCarried> carried;
    for (int32_t n = 1; n <= aLabel.SelectionCount(); ++n) {
        TKZVBaseItem* item = aLabel.GetSelection(n);
        auto* link = dynamic_cast<IKZVLinkEnds*>(item);
        if (link && !KZVKeepsRoute(*link)) continue;
        TCarried& c = carried[item->InID()];
        c.Bounds = item->BoundsRect();
        if (!link) c.Points = PointsOf(*item);
        for (int32_t i = 1; link && i <= link->NumLinkPoints(); ++i) c.Points.push_back(link->GetLinkPoint(i));
    }
    return carried;
}

// Whether the side of an item ahead of a move along one axis (aAhead its
// sign) crossed the label's edge there from the label or went further past it.
bool Crossed(int64_t aLoWas, int64_t aHiWas, int64_t aLoNow, int64_t aHiNow, int64_t aLimit, int aAhead) {
    if (aAhead > 0) return aHiNow > std::max(aHiWas, aLimit);
    if (aAhead < 0) return aLoNow < std::min(aLoWas, int64_t{0});
    return false;
}

// The first point of the selection that moved otherwise than the others, or
// the first item of it, but a link, that crossed the label's edge ahead of it
// or went further past it, as text; empty when none.
std::string NotAsOne(const std::map<int32_t, TCarried>& aBefore, TKZVBaseLabel& aLabel, TWay aWay) {
    const int64_t width = aLabel.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true);
    const int64_t height = aLabel.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true);
    std::optional<TKZVPto> move;
    for (const auto& [id, now] : SelectionCarried(aLabel)) {
        const auto was = aBefore.find(id);
        if (was == aBefore.end() || was->second.Points.size() != now.Points.size()) continue;
        for (size_t i = 0; i < now.Points.size(); ++i) {
            const TKZVPto by{now.Points[i].bX - was->second.Points[i].bX, now.Points[i].bY - was->second.Points[i].bY};
            if (!move) move = by;
            if (by != *move)
                return "item " + std::to_string(id) + " point " + std::to_string(i + 1) +
                       WithPoint(" moved by", by.bX, by.bY) + WithPoint(", the selection by", move->bX, move->bY);
        }
        if (dynamic_cast<IKZVLinkEnds*>(aLabel.SearchItem(id, false))) continue;
        const TKZVRect& r = was->second.Bounds;
        const TKZVRect& n = now.Bounds;
        if (Crossed(r.Left, r.Right, n.Left, n.Right, width, aWay.X) ||
            Crossed(r.Top, r.Bottom, n.Top, n.Bottom, height, aWay.Y))
            return "item " + std::to_string(id) + WithPoint(" went from", r.Left, r.Top) +
                   WithPoint(" -", r.Right, r.Bottom) + WithPoint(" to", n.Left, n.Top) +
                   WithPoint(" -", n.Right, n.Bottom);
    }
    return {};
}

// Where host code runs during a gesture, and what it does there: the item
// named is the event's, else the first selected or the first of the label.
enum class TWalkHook : uint8_t { whUndoRedo, whSelect, whUnSelect, whNotice };
enum class TWalkReact : uint8_t {
    wrDeleteSelection,
    wrClear,
    wrDeleteNamed,
    wrRead,
    wrUndo,
    wrRedo,
    wrSetter,
    wrHeldSetter,
    wrGroupSetter
};

struct TWalkReaction {
    TWalkHook Hook;
    TWalkReact Act;
    std::string Name() const {
        static constexpr const char* kHooks[] = {"OnUndoRedoEvent", "OnSelectItem", "OnUnSelectItem", "a notice"};
        static constexpr const char* kActs[] = {"deletes the selection",
                                                "clears the label",
                                                "deletes the item named",
                                                "reads the label",
                                                "undoes",
                                                "redoes",
                                                "sets a colour",
                                                "sets a colour held",
                                                "sets a colour in its undo group"};
        return std::string(" [host code in ") + kHooks[static_cast<int>(Hook)] + " " + kActs[static_cast<int>(Act)] +
               "]";
    }
};

// An observer whose notices reach the walk's host code.
class TWalkNotices : public IKZObserver {
public:
    explicit TWalkNotices(std::function<void()> aHeard) : fHeard(std::move(aHeard)) {}
    uint8_t ObserverKind() override { return 2; }
    void Update(TKZVChangeCode, const TKZChangeValue&) override { fHeard(); }

private:
    std::function<void()> fHeard;
};

// Host code under a host's guard, which shows the project's own errors.
void AsHost(const std::function<void()>& aCode) {
    try {
        aCode();
    } catch (const Exception&) {
    }
}

// Whether aItem is still one of aLabel's items.
bool IsItemOf(const TKZVBaseLabel& aLabel, const TKZVBaseItem* aItem) {
    for (int32_t n = 1; n <= aLabel.ItemsCount(); ++n)
        if (aLabel.GetItem(n) == aItem) return true;
    return false;
}

// A walk over one label: it runs named gestures, checks each and keeps the
// files that undo and redo must give back. The first fault ends the walk.
class TGestureWalk {
public:
    explicit TGestureWalk(TEditorHost& aHost) : fHost(aHost) {
        Save(false);
        fHost.Forget();
        Label().OnUndoRedoEvent = [this](void*, bool, bool) { React(TWalkHook::whUndoRedo, nullptr); };
        Label().OnSelectItem = [this](void*, TKZVBaseItem* aItem) { React(TWalkHook::whSelect, aItem); };
        Label().OnUnSelectItem = [this](void*, TKZVBaseItem* aItem) { React(TWalkHook::whUnSelect, aItem); };
        Label().Attach(fNotices);
    }
    ~TGestureWalk() {
        Label().OnUndoRedoEvent = nullptr;
        Label().OnSelectItem = nullptr;
        Label().OnUnSelectItem = nullptr;
        Label().Detach(fNotices);
    }
    TGestureWalk(const TGestureWalk&) = delete;
    TGestureWalk& operator=(const TGestureWalk&) = delete;

    TWalkTrace* Trace = nullptr;

    // A gesture that changes the page set-up marks the label, its step too.
    void PageChanged() { fMarked = true; }

    // Host code that the next gesture's event aReaction names runs, once.
    void Arm(const TWalkReaction& aReaction) { fArmed = aReaction; }

    TKZorvek& Label() { return fHost.label; }
    TEditorHost& Host() { return fHost; }
    const std::string& Fault() const { return fFault; }
    // The kind of gesture and what it broke, without numbers.
    const std::string& FaultKind() const { return fKind; }
    // The gestures played so far, one a line.
    std::string Played() const {
        std::string played;
        for (const std::string& name : fPlayed) played += "  " + name + "\n";
        return played;
    }

    // A gesture that may record one step. With something to redo, the whole
    // history is checked after it: a step replaces the redo list, and nothing
    // else may change it.
    void Run(const std::string& aName, const std::function<void()>& aGesture, const TPromise& aPromise = {}) {
        const bool redoable = !fRedone.empty();
        Check(aName, aGesture, aPromise, false, [&](const TLabelFiles& aBefore, int32_t aCount, const TKZVCmd* aTop) {
            const bool recorded = Label().UndoCount() != aCount || Label().UndoTop() != aTop;
            if (!recorded) return Unrecorded(aBefore);
            if (aPromise.Nothing) return Fail("a step where nothing was to change");
            const TLabelFiles after = Files(Label());
            if (Parting(after, aBefore).empty() && !fJoinedChange) return Fail("a step that changes no byte");
            if (const std::string read = Parting(ReadBack(after.Binary), after.Binary); !read.empty())
                return Fail("the file read back writes another", read);
            Label().Undo();
            if (const std::string undo = Parting(Label(), aBefore); !undo.empty())
                return Fail("its undo gives back another file", undo);
            if (Label().UndoCount() != aCount || Label().UndoTop() != aTop) return Fail("more than one step");
            Label().Redo();
            if (const std::string redo = Parting(Label(), after); !redo.empty())
                return Fail("its redo gives back another file", redo);
            fUndone.push_back(aBefore);
            fRedone.clear();
        });
        if (redoable) CheckHistory(Label().SaveBinary());
    }

    // The first part of a drag whose button stays down: what it recorded is
    // checked by the undo or redo that follows, and the redo list waits
    // aside until then.
    void RunDown(const std::string& aName, const std::function<void()>& aGesture) {
        Check(aName, aGesture, {}, true, [&](const TLabelFiles& aBefore, int32_t aCount, const TKZVCmd* aTop) {
            if (Label().UndoCount() == aCount && Label().UndoTop() == aTop) return Unrecorded(aBefore);
            OpenDownStep(aBefore);
        });
    }

    // Host code's edit while the button is down: it joins the drag's step,
    // or opens it when the drag has recorded nothing yet.
    void RunJoined(const std::string& aName, const std::function<void()>& aGesture) {
        Check(aName, aGesture, {}, true, [&](const TLabelFiles& aBefore, int32_t aCount, const TKZVCmd* aTop) {
            if (Parting(Label(), aBefore).empty()) return;
            if (!fDownStep && Label().UndoCount() == aCount && Label().UndoTop() == aTop)
                return Fail("a change of bytes without a step");
            if (!fDownStep) OpenDownStep(aBefore);
            fDownJoined = true;
        });
    }

    // Host code's edit inside a drag, which joins the drag's step. The drag
    // may then take back what the edit moved, its step changing no byte. An
    // edit refused (an ID another item holds) is shown, and the button is
    // still down: the release comes.
    void Join(const TWalkEdit& aEdit) {
        const QByteArray before = Label().SaveBinary();
        AsHost(aEdit.Apply);
        fJoinedChange = fJoinedChange || Label().SaveBinary() != before;
    }

    // Ctrl+Z or Ctrl+Y: the files the walk saw before the step, or after it.
    // While the button is down an undo ends the drag with its step, and a redo
    // with something to redo puts back a step of the drag's own moves first;
    // one that host code's edits joined stays whole, and the redo list goes.
    // Either way the whole history is checked after it.
    void Replay(bool aUndo) {
        Check(
            aUndo ? "undo" : "redo", [&] { aUndo ? Label().Undo() : Label().Redo(); }, {}, false,
            [&](const TLabelFiles& aBefore, int32_t, const TKZVCmd*) {
                TLabelFiles before = aBefore;
                if (!aUndo && fDownStep && !fDownJoined && !fDownRedone.empty()) {
                    before = fUndone.back();
                    fUndone.pop_back();
                    fRedone = std::move(fDownRedone);
                }
                fDownRedone.clear();
                fDownStep = fDownJoined = false;
                std::vector<TLabelFiles>& from = aUndo ? fUndone : fRedone;
                std::vector<TLabelFiles>& to = aUndo ? fRedone : fUndone;
                if (from.empty()) {
                    CheckHistory(before.Binary);
                    return Unrecorded(before);
                }
                const TLabelFiles now = from.back();
                from.pop_back();
                to.push_back(before);
                CheckHistory(now.Binary);
                if (const std::string files = Parting(Label(), now); !files.empty())
                    Fail(std::string(aUndo ? "the undo" : "the redo") + " gives back another file", files);
            });
    }

    // The whole history once the gestures are over.
    void CheckWholeHistory() {
        if (!fFault.empty()) return;
        fPlayed.push_back("the history at the end");
        CheckHistory(Label().SaveBinary());
    }

    // Undo to the bottom and redo to the top reach the files the walk knows,
    // in their order, aNow among them where the label is; the label is left
    // as it was. None is lost but those a new step or a redo may drop.
    void CheckHistory(const QByteArray& aNow) {
        if (!fFault.empty()) return;
        std::vector<QByteArray> known;
        for (const TLabelFiles& files : fUndone) known.push_back(files.Binary);
        known.push_back(aNow);
        for (auto it = fRedone.rbegin(); it != fRedone.rend(); ++it) known.push_back(it->Binary);
        const std::vector<QByteArray> reached = HistoryFiles(Label());
        for (size_t i = 0; i < known.size(); ++i)
            if (i >= reached.size() || reached[i] != known[i])
                return Fail("the history no longer reaches a file it reached",
                            "file " + std::to_string(i + 1) + " of " + std::to_string(known.size()) +
                                " from the bottom" + (i < reached.size() ? ": " + Parting(reached[i], known[i]) : ""));
        if (reached.size() != known.size()) Fail("the history reaches a file the walk never saw");
    }

    // The host's save, in either form; while the button is down too.
    void Save(bool aJson) {
        Label().SaveToFile(FileName(aJson), aJson ? TKZVExt::lfJSON : TKZVExt::lfBin);
        fMarked = false;
    }

    // The host saves and opens what it saved: the label writes the file it
    // wrote, unmodified, and its history walks as it reaches now.
    void Reopen(bool aJson) {
        Check(
            std::string(aJson ? "as JSON: " : "") + "save and open what was saved",
            [&] {
                Save(aJson);
                Label().LoadFromFile(FileName(aJson));
                fHistoryCleared = true;
            },
            {}, false,
            [&](const TLabelFiles& aBefore, int32_t, const TKZVCmd*) {
                if (const std::string read = Parting(Label(), aBefore); !read.empty())
                    return Fail("the file opened writes another", read);
                fMarked = false;
                fDownStep = fDownJoined = false;
                fDownRedone.clear();
                Rebase();
            });
    }

private:
    using TVerdict = std::function<void(const TLabelFiles&, int32_t, const TKZVCmd*)>;

    QString FileName(bool aJson) const {
        return fDir.filePath(aJson ? QStringLiteral("walk.json") : QStringLiteral("walk.eti"));
    }

    void React(TWalkHook aHook, TKZVBaseItem* aItem) {
        if (!fReaction || fReaction->Hook != aHook) return;
        const TWalkReact act = fReaction->Act;
        fReaction.reset();
        fReacted = true;
        CallsOwnMark();
        AsHost([&] { HostCode(act, aItem); });
    }

    void HostCode(TWalkReact aAct, TKZVBaseItem* aItem) {
        if (!aItem && Label().SelectionCount() > 0) aItem = Label().GetSelection(1);
        if (!aItem && Label().ItemsCount() > 0) aItem = Label().GetItem(1);
        switch (aAct) {
            case TWalkReact::wrDeleteSelection: return Label().DeleteSelection();
            case TWalkReact::wrClear:
                if (WalkPlays("clear")) Label().Clear({TKZVClear::cleItems}, true);
                return;
            case TWalkReact::wrDeleteNamed:
                if (aItem) Label().DeleteItem(aItem, true);
                return;
            case TWalkReact::wrRead:
                (void)Label().SaveBinary();
                for (int32_t n = 1; n <= Label().ItemsCount(); ++n) (void)Label().GetItem(n)->JsonObject();
                return;
            case TWalkReact::wrUndo:
                fReplayed = !Label().IsUndoEmpty();
                if (fReplayed) Label().Undo();
                return;
            case TWalkReact::wrRedo:
                fReplayed = !Label().IsRedoEmpty();
                if (fReplayed) Label().Redo();
                return;
            case TWalkReact::wrSetter:
                if (aItem) aItem->SetColor(aItem->Color() ^ 0x0000FF00);
                return;
            case TWalkReact::wrHeldSetter: {
                const TKZVHostCallsWait wait(Label());
                if (aItem) aItem->SetColor(aItem->Color() ^ 0x0000FF00);
                return;
            }
            case TWalkReact::wrGroupSetter: {
                Label().BeginUndoGroup();
                const auto group = qScopeGuard([&] { Label().EndUndoGroup(); });
                if (aItem) aItem->SetColor(aItem->Color() ^ 0x0000FF00);
                return;
            }
        }
    }

    // The files the history reaches now become the walk's: after a change no
    // step holds and after host code in an event. Walked there and back, the
    // history gives back the label's file.
    void Rebase() {
        const TLabelFiles now = Files(Label());
        std::vector<TLabelFiles> undone, redone;
        try {
            int undos = 0;
            for (; !Label().IsUndoEmpty(); ++undos) {
                Label().Undo();
                undone.insert(undone.begin(), Files(Label()));
            }
            for (int n = 0; n < undos; ++n) {
                if (Label().IsRedoEmpty()) return Fail("undone to the bottom, the redo list lost steps undone");
                Label().Redo();
            }
            int redos = 0;
            for (; !Label().IsRedoEmpty(); ++redos) {
                Label().Redo();
                redone.insert(redone.begin(), Files(Label()));
            }
            for (int n = 0; n < redos; ++n) Label().Undo();
        } catch (const std::exception& e) {
            return Fail("walking the history raised", e.what());
        }
        if (const std::string back = Parting(Label(), now); !back.empty())
            return Fail("the history walked there and back gives another file", back);
        fUndone = std::move(undone);
        fRedone = std::move(redone);
    }

    // A gesture during which host code ran: a change of bytes is a step or
    // marks the label, the file reads back as written, and the history
    // walks there and back.
    void Reacted(const TLabelFiles& aBefore, int32_t aCount, const TKZVCmd* aTop) {
        // A step undone and another recorded may leave the count and the top's address as they were.
        const bool recorded =
            Label().UndoCount() != aCount || Label().UndoTop() != aTop || std::exchange(fReplayed, false);
        const TLabelFiles after = Files(Label());
        if (!recorded && !Parting(after, aBefore).empty()) {
            if (!Label().Modified()) return Fail("a change of bytes without a step or a mark", Parting(after, aBefore));
            fMarked = true;
        }
        if (const std::string read = Parting(ReadBack(after.Binary), after.Binary); !read.empty())
            return Fail("the file read back writes another", read);
        fDownStep = fDownJoined = false;
        fDownRedone.clear();
        Rebase();
    }

    // aVerdict judges what the gesture recorded; with aDown the button stays down after it.
    void Check(const std::string& aName, const std::function<void()>& aGesture, const TPromise& aPromise, bool aDown,
               const TVerdict& aVerdict) {
        if (!fFault.empty()) return;
        if (!aDown && !fDownStep) fReaction = std::exchange(fArmed, std::nullopt);
        fArmed.reset();
        fPlayed.push_back(aName + (fReaction ? fReaction->Name() : std::string()));
        if (Trace) Trace->Gesture(fPlayed.back());
        fJoinedChange = false;
        const TLabelFiles before = Files(Label());
        const int32_t count = Label().UndoCount();
        const TKZVCmd* top = Label().UndoTop();
        const std::map<int32_t, TKZVPtoA> points = WalkPoints(Label());
        const std::map<int32_t, TWalkBinding> bindings = WalkBindings(Label());
        const std::map<int32_t, TCarried> carried =
            aPromise.AsOne ? SelectionCarried(Label()) : std::map<int32_t, TCarried>();
        fGesture = TGestureStart{&before, count, top};
        try {
            aGesture();
        } catch (const Exception&) {  // the project's own error, which a host shows
        } catch (const std::exception& e) {
            fReaction.reset();
            fGesture.reset();
            return Fail("raised", e.what());
        }
        fReaction.reset();
        fGesture.reset();
        if (Label().PendingCount() != 0) return Fail("an item left to measure");
        // After an open every step on the list is new, whatever its count or address.
        if (std::exchange(fHistoryCleared, false) && fReacted) {
            Reacted(before, 0, nullptr);
            fReacted = false;
        } else if (std::exchange(fReacted, false)) {
            Reacted(before, count, top);
        } else {
            Judge(aPromise, points, bindings, carried);
            if (!fFault.empty()) return;
            aVerdict(before, count, top);
        }
        if (!fFault.empty()) return;
        if (Label().UndoGroupOpen() && !aDown) return Fail("an undo group left open");
        if (Label().IsUndoEmpty() != fUndone.empty())
            return Fail("the undo list is not the walk's",
                        std::to_string(Label().UndoCount()) + " steps, the walk's " + std::to_string(fUndone.size()));
        if (Label().IsRedoEmpty() != fRedone.empty()) return Fail("the redo list is not the walk's");
        if (Label().Modified() && !fMarked) Fail("Modified set though every change is a step");
    }

    // What the gesture promised beyond the check every gesture meets.
    void Judge(const TPromise& aPromise, const std::map<int32_t, TKZVPtoA>& points,
               const std::map<int32_t, TWalkBinding>& bindings, const std::map<int32_t, TCarried>& carried) {
        if (aPromise.Way) {
            if (const std::string against = AgainstTheWay(points, Label(), *aPromise.Way); !against.empty())
                return Fail("moved against its way", against);
        }
        if (aPromise.AsOne) {
            if (const std::string apart = NotAsOne(carried, Label(), aPromise.Way.value_or(TWay{})); !apart.empty())
                return Fail("the selection did not move as one", apart);
        }
        if (aPromise.Binding || aPromise.Format) {
            if (const std::string changed = ChangedBinding(bindings, Label(), !aPromise.Binding); !changed.empty())
                return Fail(aPromise.Binding ? "a binding changed" : "a format changed", changed);
        }
    }

    // The drag whose button is down has a step now: the file before it goes
    // on the undo list, and the redo list waits aside.
    void OpenDownStep(const TLabelFiles& aBefore) {
        fUndone.push_back(aBefore);
        fDownRedone = std::move(fRedone);
        fRedone.clear();
        fDownStep = true;
    }

    // Host code hears of a call once its change is made: a mark set by then, where the call recorded
    // no step but changed bytes, is the call's own, which the host's steps after it do not hold.
    void CallsOwnMark() {
        if (!fGesture || fMarked || !Label().Modified()) return;
        if (Label().UndoCount() != fGesture->Count || Label().UndoTop() != fGesture->Top) return;
        if (!Parting(Label(), *fGesture->Before).empty()) fMarked = true;
    }

    // A change no step holds marks the label.
    void Unrecorded(const TLabelFiles& aBefore) {
        const std::string files = Parting(Label(), aBefore);
        if (files.empty()) return;
        if (!Label().Modified()) return Fail("a change of bytes without a step or a mark", files);
        fMarked = true;
        Rebase();
    }

    void Fail(const std::string& aKind, const std::string& aDetail = {}) {
        if (!fFault.empty()) return;
        const std::string& gesture = fPlayed.back();
        const size_t kind = gesture.starts_with("host group") ? 10 : gesture.find_first_of("(=0123456789'");
        std::string name = gesture.substr(0, kind);
        while (name.ends_with(' ')) name.pop_back();
        fKind = name + " -> " + aKind;
        fFault = fPlayed.back() + ": " + aKind + (aDetail.empty() ? "" : ": " + aDetail);
    }

    TEditorHost& fHost;
    QTemporaryDir fDir;
    std::vector<std::string> fPlayed;
    std::vector<TLabelFiles> fUndone;      // the files each undo gives back, the newest last
    std::vector<TLabelFiles> fRedone;      // and each redo
    std::vector<TLabelFiles> fDownRedone;  // the redo list a drag whose button is down keeps aside
    bool fDownStep = false;                // that drag has a step
    bool fDownJoined = false;              // host code's edit joined it
    bool fJoinedChange = false;            // an edit that joined the gesture's drag changed bytes
    std::string fFault;
    std::string fKind;
    bool fMarked = false;  // a change no step holds since the last save or open
    std::optional<TWalkReaction> fArmed;
    std::optional<TWalkReaction> fReaction;  // of the gesture under way, until it runs
    bool fReacted = false;
    bool fHistoryCleared = false;  // the gesture opened a file
    bool fReplayed = false;        // host code undid or redid
    // The gesture under way: its files and its history's count and top before it.
    struct TGestureStart {
        const TLabelFiles* Before;
        int32_t Count;
        const TKZVCmd* Top;
    };
    std::optional<TGestureStart> fGesture;
    TWalkNotices fNotices{[this] { React(TWalkHook::whNotice, nullptr); }};
};

// The walk's label, 100 x 60 mm: texts bound to the JSON key "@id" and to the
// field "=Total" (with a format), a rectangle, a line, a barcode bound to a
// field with a format and two flowchart nodes with a link, routed from its
// ends or with aKeptRoute through a point of its own. With aPast the
// rectangle lies past the right edge and the line's end past the bottom.
struct TWalkLabel {
    TKZVBaseText* Json = nullptr;
    TKZVBaseText* Total = nullptr;
    TKZVBaseItem* Box = nullptr;
    TKZVBaseItem* Line = nullptr;
    TKZVBaseItem* Bars = nullptr;
    TKZVBaseItem* From = nullptr;
    TKZVBaseItem* To = nullptr;
    TKZVBaseItem* Link = nullptr;

    TWalkLabel(TKZorvek& aLabel, bool aPast, bool aLinked, int64_t aShift, bool aKeptRoute) {
        aLabel.Data()->SetLinkData(aLinked);
        aLabel.BeginUpdate(true);  // measured as the editor's items are
        Json = static_cast<TKZVBaseText*>(aLabel.AddBaseText(4000 + aShift, 4000));
        Json->SetData(TKZVFillType::ftJson, QStringLiteral("{@id"), QString());
        Total = static_cast<TKZVBaseText*>(aLabel.AddBaseText(4000, 14000 + aShift));
        Total->SetData(TKZVFillType::ftField, QStringLiteral("~=Total"), QStringLiteral("0.00"));
        Box = aLabel.AddBaseRectangle(aPast ? 60000 + aShift : 40000, 8000, 45000, 10000);
        Line = aLabel.AddBaseLine(30000, 30000 + aShift, 50000, aPast ? 64000 : 50000);
        Bars = aLabel.AddBaseBarcode(5000, 30000, "12345670", TKZVBarType::btEAN8);
        dynamic_cast<IKZVData&>(*Bars).SetData(TKZVFillType::ftField, QStringLiteral("Serial"),
                                               QStringLiteral("000000"));
        From = aLabel.AddBaseFlow(55000, 30000, 12000, 8000, TKZVFlowType::ftProcess);
        To = aLabel.AddBaseFlow(75000 + aShift, 45000, 12000, 8000, TKZVFlowType::ftProcess);
        Link = aKeptRoute
                   ? aLabel.AddBasePolyLink(From->InID(), To->InID(), 7, 15, TKZLinkType::ltPolyline, {70000, 34000})
                   : aLabel.AddBaseLink(From->InID(), To->InID(), 7, 15, TKZLinkType::ltStepLineTwoPto);
        aLabel.EndUpdate();
    }
};

// The format cell and the field cells of a bound item, and every item's ID cell.
const TKZVCellKey kFormatCell{1, static_cast<int>(TKZVInsTypeBase::iyData), static_cast<int>(TKZVInsProp::ipText), 2};
const TKZVCellKey kIDCell{1, static_cast<int>(TKZVInsTypeBase::iyID), static_cast<int>(TKZVInsProp::ipText), 1};

// A number cell of a row of general properties.
TKZVCellKey WalkNumberCell(TKZVInsTypeBase aRow, int aPos) {
    return {1, static_cast<int>(aRow), static_cast<int>(TKZVInsProp::ipFloat), aPos};
}

bool IsFieldList(int64_t aList) {
    using enum TKZListProp;
    const auto list = static_cast<TKZListProp>(aList);
    return list == lpField || list == lpFieldImg || list == lpFieldInt || list == lpFieldNum || list == lpFieldTxt;
}

TJson TextValue(const char* aText) {
    TJson value = TJson::object();
    KZVJson::Put(value, "txt", QString::fromUtf8(aText));
    return value;
}

// The gestures of a walk: each named with what replays it. Next draws one
// from the seed's numbers.
class TWalkGestures {
public:
    TWalkGestures(TGestureWalk& aWalk, TWalkRandom& aRandom, int64_t aGrid)
        : fWalk(aWalk), fRandom(aRandom), fGrid(aGrid) {}

    // aGestures from the seed; a long walk stops at intervals.
    void Play(int aGestures, bool aLong) {
        for (int n = 1; n <= aGestures && fWalk.Fault().empty(); ++n) {
            Next();
            if (aLong && n % kLongWalkInterval == 0) Stop();
        }
    }

    // A drag of the selection from aAt, four steps of aStep the same way,
    // which moves no point against it, on the grid as off it;
    // with aDown an undo, a redo or a save while the button is down, after
    // whose undo or redo the rest of the drag moves nothing; with aEdit host
    // code's edit before it, which joins the drag's step.
    void DragSelection(TKZVPto aAt, TWay aWay, int64_t aStep, std::optional<TWalkDown> aDown,
                       const TWalkEdit* aEdit = nullptr) {
        const int64_t g = fGrid ? fGrid : -1;
        const auto steps = [&](int64_t aFrom) {
            return std::vector<THostStep>{
                Drag(aAt.bX + aWay.X * aStep * (aFrom + 1), aAt.bY + aWay.Y * aStep * (aFrom + 1), g, g),
                Drag(aAt.bX + aWay.X * aStep * (aFrom + 2), aAt.bY + aWay.Y * aStep * (aFrom + 2), g, g)};
        };
        const int64_t endX = aAt.bX + aWay.X * aStep * 4, endY = aAt.bY + aWay.Y * aStep * 4;
        const std::string name =
            WithPoint(fGrid ? "drag on the grid from" : "drag from", aAt.bX, aAt.bY) + WithPoint(" to", endX, endY);
        TPromise promise;
        if (!aEdit) promise.Way = aWay;
        const std::string edit = aEdit ? aEdit->Name + " while the button is down" : std::string();
        const auto press = [&] { Host().Play({Press(aAt.bX, aAt.bY), Press(aAt.bX, aAt.bY)}); };
        const auto release = [&] {
            Host().Play(steps(2));
            Host().Play({Release(endX, endY)});
        };
        if (!aDown || *aDown == TWalkDown::wdSave || *aDown == TWalkDown::wdSaveJson) {
            const bool json = aDown == TWalkDown::wdSaveJson;
            fWalk.Run(
                name + (aDown ? ", saved while the button is down" : "") + (aEdit ? ", " + edit : ""),
                [&] {
                    press();
                    Host().Play(steps(0));
                    if (aDown) fWalk.Save(json);
                    if (aEdit) fWalk.Join(*aEdit);
                    release();
                },
                promise);
            return;
        }
        fWalk.RunDown(name + ", its first half with the button down", [&] {
            press();
            Host().Play(steps(0));
        });
        if (aEdit) fWalk.RunJoined(edit, aEdit->Apply);
        fWalk.Replay(*aDown == TWalkDown::wdUndo);
        fWalk.Run(name + ", its second half", release, TPromise::NoChange());
    }

    // A drag by (aDx, aDy) of the handle aKind of aItem, pressed at a corner of its bounds.
    void DragHandle(const TKZVBaseItem& aItem, TKZVMoveType aKind, bool aLeft, bool aTop, int64_t aDx, int64_t aDy) {
        const TKZVRect r = aItem.BoundsRect();
        const int64_t x = aLeft ? r.Left : r.Right, y = aTop ? r.Top : r.Bottom;
        const int64_t g = fGrid ? fGrid : -1;
        fWalk.Run(WithPoint(("handle " + std::to_string(static_cast<int>(aKind)) + " from").c_str(), x, y) +
                      WithPoint(" by", aDx, aDy),
                  [&] {
                      Host().Play({Handle(aKind, 1, x, y), Drag(x + aDx / 2, y + aDy / 2, g, g),
                                   Drag(x + aDx, y + aDy, g, g), Release(x + aDx, y + aDy)});
                  });
    }

    // An arrow key, on the grid with aGrid steps: the selection moves as one,
    // its way or not at all, on a grid to the next line ahead.
    void ArrowKey(TWay aWay, int64_t aGrid) {
        fWalk.Run(
            WithPoint(aGrid ? "arrow key on the grid" : "arrow key", aWay.X, aWay.Y),
            [&] { Host().Step(Key(aWay.X, aWay.Y, aGrid, aGrid)); }, TPromise::AsOneAlong(aWay));
    }

    // A host's Ctrl+arrow: the label's MoveSelection by aBy millimetres.
    void HostMove(TWay aWay, float aBy, bool aCheck) {
        fWalk.Run(
            WithPoint(aCheck ? "MoveSelection with checkBounds" : "MoveSelection", aWay.X * int64_t(aBy),
                      aWay.Y * int64_t(aBy)),
            [&] { Label().MoveSelection(aWay.X * aBy, aWay.Y * aBy, aCheck); }, TPromise::Along(aWay));
    }

    // The data format cell of a bound item: the binding stays.
    void FormatCell(TKZVBaseItem& aItem, const char* aFormat) {
        fWalk.Run(
            "format cell of item " + std::to_string(aItem.InID()) + " = '" + aFormat + "'",
            [&] {
                Label().SetSelection(&aItem, TKZVItemState::isSelected);
                if (IsItemOf(Label(), &aItem)) EditOf(Label(), aItem, kFormatCell, TextValue(aFormat));
            },
            TPromise::KeptBindings());
    }

    // A field cell of a bound item given a name: the format stays.
    void FieldCell(TKZVBaseItem& aItem, const char* aName) {
        const std::optional<TKZVCellKey> field = FieldCellOf(aItem);
        ASSERT_TRUE(field.has_value()) << "item " << aItem.InID() << " shows a field cell";
        fWalk.Run(
            "field cell of item " + std::to_string(aItem.InID()) + " = '" + aName + "'",
            [&] {
                Label().SetSelection(&aItem, TKZVItemState::isSelected);
                if (IsItemOf(Label(), &aItem)) EditOf(Label(), aItem, *field, TextValue(aName));
            },
            TPromise::KeptFormats());
    }

    // A host's field of aItem's cell opened and escaped: the value shown sent
    // back, which changes nothing. The item is selected alone, since a value
    // goes to every selected item.
    void EscapedCell(TKZVBaseItem& aItem, const TKZVCellKey& aKey) {
        fWalk.Run(
            CellName(aItem, aKey) + " selected alone and escaped",
            [&] {
                Label().SetSelection(&aItem, TKZVItemState::isSelected);
                if (IsItemOf(Label(), &aItem)) Retype(Label(), aItem, aKey);
            },
            TPromise::NoChange());
    }

    // The label's MoveSize of aSide by aBy millimetres.
    void HostSize(TKZVMoveOpt aSide, float aBy, bool aCheck) {
        using enum TKZVMoveOpt;
        const int sign = aBy > 0 ? 1 : -1;
        // moLeft and moTop move the second point against the value
        const TWay way = aSide == moRight    ? TWay{sign, 0}
                         : aSide == moLeft   ? TWay{-sign, 0}
                         : aSide == moBottom ? TWay{0, sign}
                                             : TWay{0, -sign};
        fWalk.Run(
            "MoveSize " + std::to_string(static_cast<int>(aSide)) + " by " + std::to_string(aBy) +
                (aCheck ? " with checkBounds" : ""),
            [&] { Label().MoveSize(aBy, aSide, aCheck); }, TPromise::Along(way));
    }

    // A quarter turn of the page, which turns every item.
    void QuarterTurn(bool aLeft) {
        fWalk.Run(aLeft ? "RotateLeft" : "RotateRight", [&] {
            aLeft ? Host().editor.RotateLeft() : Host().editor.RotateRight();
            fWalk.PageChanged();
        });
    }

    // The last field cell of aItem's rows.
    static std::optional<TKZVCellKey> FieldCellOf(TKZVBaseItem& aItem) {
        std::optional<TKZVCellKey> field;
        for (const auto& [key, row] : CellsOf(aItem)) {
            int index = 0;
            FindCell(TJson::array({row}), key, index);
            if (IsFieldList(KZVJson::Int(row, RowKey("List", index)))) field = key;
        }
        return field;
    }

    // The host's in-place text editor writes a text, as one step.
    void SetText(TKZVBaseText& aText, const QString& aValue) {
        fWalk.Run("SetText of item " + std::to_string(aText.InID()) + " = '" + aValue.toStdString() + "'", [&] {
            Label().BeginUndoGroup();
            const auto group = qScopeGuard([&] { Label().EndUndoGroup(); });
            InBracket([&] { aText.SetText(aValue); });
        });
    }

    // Host code's SetText, in an update bracket and no undo group of its own,
    // while the button is down.
    TWalkEdit SetTextWhileDown(TKZVBaseText& aText, const QString& aValue) {
        return {"SetText of item " + std::to_string(aText.InID()) + " = '" + aValue.toStdString() + "'",
                [this, &aText, aValue] {
                    // Host code in an event of the drag may have deleted it.
                    if (IsItemOf(Label(), &aText)) InBracket([&] { aText.SetText(aValue); });
                }};
    }

    // A cell of aItem given another value, as its rows show it then.
    TWalkEdit CellWhileDown(TKZVBaseItem& aItem, const TKZVCellKey& aKey) {
        const bool down = Pick(2) == 0;
        return {CellName(aItem, aKey) + " given another value", [this, &aItem, aKey, down] {
                    if (!IsItemOf(Label(), &aItem)) return;
                    int index = 0;
                    const TJson rows = RowsOf(aItem);
                    if (const TJson* row = FindCell(rows, aKey, index))
                        EditOf(Label(), aItem, aKey, OtherValue(*row, index, QString(), down));
                }};
    }

    // The label's MoveSelection by a millimetre aWay.
    TWalkEdit SelectionMoveWhileDown(TWay aWay) {
        return {WithPoint("MoveSelection", aWay.X, aWay.Y),
                [this, aWay] { Label().MoveSelection(static_cast<float>(aWay.X), static_cast<float>(aWay.Y), true); }};
    }

    // Host code's undo group that records nothing, which ends nothing.
    TWalkEdit EmptyGroupWhileDown() {
        return {"an empty host group", [this] {
                    Label().BeginUndoGroup();
                    Label().EndUndoGroup();
                }};
    }

    // The link's MoveSize by (aBy, -aBy), nothing too.
    TWalkEdit LinkMoveWhileDown(int64_t aBy) {
        return {WithPoint("MoveSize of the link by", aBy, -aBy), [this, aBy] {
                    InBracket([&] {
                        if (TKZVBaseItem* link = FirstOf(Label(), TKZVItemType::itLink))
                            link->MoveSize(TKZVMoveOpt::moAll, true, aBy, -aBy, 0, 0);
                    });
                }};
    }

private:
    // A host's setter of a text runs inside an update bracket, which measures the text as it closes.
    void InBracket(const std::function<void()>& aSetter) {
        Label().BeginUpdate(true);
        const auto bracket = qScopeGuard([&] { Label().EndUpdate(); });
        aSetter();
    }

    int Pick(int aCount) { return std::uniform_int_distribution<int>(0, aCount - 1)(fRandom); }
    TKZorvek& Label() { return fWalk.Label(); }
    TEditorHost& Host() { return fWalk.Host(); }

    TKZVBaseItem* AnyItem() { return Label().ItemsCount() ? Label().GetItem(1 + Pick(Label().ItemsCount())) : nullptr; }
    TKZVBaseItem* Selected() { return Label().SelectionCount() > 0 ? Label().GetSelection(1) : nullptr; }
    TWay AnyWay() {
        static constexpr TWay kWays[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}};
        return kWays[Pick(7)];
    }
    // Host code may have deleted the walk's own items: the label's, by type.
    TKZVBaseItem* AnyOf(TKZVItemType aType) {
        std::vector<TKZVBaseItem*> items;
        for (int32_t n = 1; n <= Label().ItemsCount(); ++n)
            if (Label().GetItem(n)->ItemType() == aType) items.push_back(Label().GetItem(n));
        return items.empty() ? nullptr : items[static_cast<size_t>(Pick(static_cast<int>(items.size())))];
    }
    TKZVBaseText* AnyText() { return static_cast<TKZVBaseText*>(AnyOf(TKZVItemType::itText)); }
    TKZVBaseItem* TextOrBars(bool aText) { return aText ? AnyText() : AnyOf(TKZVItemType::itBarcode); }

public:
    // The next gesture from the seed's numbers; one in four has host code in an event.
    void Next() {
        if (Pick(4) == 0 && WalkPlays("events"))
            fWalk.Arm({static_cast<TWalkHook>(Pick(4)), static_cast<TWalkReact>(Pick(9))});
        if (Label().ItemsCount() == 0) return Factory();
        switch (Pick(24)) {
            case 0: Click(); break;
            case 1: HostSelect(); break;
            case 2:
            case 3: {
                TKZVBaseItem* item = Selected();
                if (!item) return Click();
                const int down = Pick(8);
                const TKZVPto at = MiddleOf(*item);
                const TWay way = AnyWay();
                const int64_t step = 1000 + 1000 * Pick(6);
                const std::optional<TWalkDown> end =
                    down < 4 ? std::nullopt : std::optional(static_cast<TWalkDown>(down - 4));
                if (Pick(3) == 0) {
                    const TWalkEdit edit = EditWhileDown(*item);
                    DragSelection(at, way, step, end, &edit);
                } else {
                    DragSelection(at, way, step, end);
                }
                break;
            }
            case 4: DragHandle(); break;
            case 5: ArrowKey(AnyWay(), fGrid && Pick(2) ? fGrid : 0); break;
            case 6: HostMove(AnyWay(), Pick(2) ? 1.f : 5.f, Pick(4) != 0); break;
            case 7: HostSize(); break;
            case 8: Arrange(); break;
            case 9: AnyCell(); break;
            case 10: {
                static constexpr const char* kFormats[] = {"0.000", "000000", "#", ""};
                TKZVBaseItem* item = TextOrBars(Pick(3) != 0);
                const char* format = kFormats[Pick(4)];
                if (item) FormatCell(*item, format);
                break;
            }
            case 11: {
                static constexpr const char* kNames[] = {"Lot", "~Serial", "{@type", "Total"};
                TKZVBaseItem* item = TextOrBars(Pick(2) != 0);
                const char* name = kNames[Pick(4)];
                if (item && FieldCellOf(*item)) FieldCell(*item, name);
                break;
            }
            case 12: EscapedCell(); break;
            case 13: fWalk.Run("Escape", [&] { Host().Step(Escape()); }); break;
            case 14: fWalk.Replay(Pick(3) != 0); break;
            case 15: {
                const bool json = Pick(2) == 0;
                fWalk.Run(
                    json ? "save as JSON" : "save", [&] { fWalk.Save(json); }, TPromise::NoChange());
                break;
            }
            case 16: {
                TKZVBaseText* text = AnyText();
                const QString value = QStringLiteral("Lot ") + QString::number(Pick(10));
                if (text) SetText(*text, value);
                break;
            }
            case 17: HostGroup(); break;
            case 18: Factory(); break;
            case 19: ItemSetter(); break;
            case 20: LabelPart(); break;
            case 21: QuarterTurn(); break;
            case 22:
                if (WalkPlays("open")) fWalk.Reopen(Pick(2) == 0);
                break;
            default: fWalk.Run("Delete", [&] { Host().Step(Delete()); }); break;
        }
    }

    // A long walk's stop: a save, the whole history walked, an open of what was saved.
    void Stop() {
        fWalk.Run(
            "save", [&] { fWalk.Save(false); }, TPromise::NoChange());
        fWalk.CheckWholeHistory();
        fWalk.Reopen(false);
    }

private:
    // A factory call of the label's public API.
    void Factory() {
        if (!WalkPlays("factory")) return;
        const int kind = Pick(7);
        const int64_t x = 2000 + 4000 * Pick(24), y = 2000 + 4000 * Pick(14);
        std::vector<int32_t> flows;
        for (int32_t n = 1; n <= Label().ItemsCount(); ++n)
            if (Label().GetItem(n)->ItemType() == TKZVItemType::itFlow) flows.push_back(Label().GetItem(n)->InID());
        static constexpr const char* kNames[] = {"AddBaseRectangle", "AddBaseText",    "AddBaseFlow",     "AddBaseLink",
                                                 "AddBasePolyLink",  "AddBaseBarcode", "AddBaseParagraph"};
        const bool linked = kind == 3 || kind == 4;
        if (linked && flows.size() < 2) return;
        const int32_t from = linked ? flows[static_cast<size_t>(Pick(static_cast<int>(flows.size())))] : 0;
        const int32_t to = linked ? flows[static_cast<size_t>(Pick(static_cast<int>(flows.size())))] : 0;
        fWalk.Run(WithPoint(kNames[kind], x, y) + (linked ? " " + std::to_string(from) + "-" + std::to_string(to) : ""),
                  [&] {
                      Label().BeginUpdate(true);  // measured as the editor's items are
                      const auto bracket = qScopeGuard([&] { Label().EndUpdate(); });
                      switch (kind) {
                          case 0: Label().AddBaseRectangle(x, y, 8000, 5000); break;
                          case 1: Label().AddBaseText(x, y); break;
                          case 2: Label().AddBaseFlow(x, y, 10000, 6000, TKZVFlowType::ftDecision); break;
                          case 3: Label().AddBaseLink(from, to, 7, 15, TKZLinkType::ltStepLineTwoPto); break;
                          case 4: Label().AddBasePolyLink(from, to, 7, 15, TKZLinkType::ltPolyline, {x, y}); break;
                          case 5: Label().AddBaseBarcode(x, y, "12345670", TKZVBarType::btEAN8); break;
                          default: Label().AddBaseParagraph(x, y, 18000, 10000); break;
                      }
                  });
    }

    // An item's own setter, bare, in an update bracket or in the host's own series.
    void ItemSetter() {
        TKZVBaseItem* item = AnyItem();
        if (!item || !WalkPlays("setters")) return;
        const int setter = Pick(4), way = Pick(3);
        static constexpr const char* kSetters[] = {"SetColor", "SetPenWidth", "MoveSize", "SetText"};
        static constexpr const char* kWays[] = {"", " in a bracket", " held"};
        auto* text = dynamic_cast<TKZVBaseText*>(item);
        const int32_t id = item->InID();
        fWalk.Run(std::string(kSetters[setter]) + " of item " + std::to_string(id) + " of type " +
                      std::to_string(static_cast<int>(item->ItemType())) + kWays[way],
                  [&] {
                      const auto set = [&] {
                          if (!IsItemOf(Label(), item)) return;
                          switch (setter) {
                              case 0: item->SetColor(item->Color() ^ 0x00FF0000); break;
                              case 1: item->SetPenWidth(item->PenWidth() + 0.5f); break;
                              case 2: item->MoveSize(TKZVMoveOpt::moAll, true, 1000, 1000, 0, 0); break;
                              default:
                                  if (text) text->SetText(QStringLiteral("Set ") + QString::number(id));
                                  break;
                          }
                      };
                      // A text's setter is measured as its bracket closes.
                      if (way == 1 || (way == 0 && text)) return InBracket(set);
                      if (way == 0) return set();
                      const TKZVHostCallsWait wait(Label());
                      InBracket(set);
                  });
    }

    // A part of the label: its page set-up, its informations, its background, link and print settings, and
    // what host code writes inside ChangeParts; no step holds them and they mark it.
    void LabelPart() {
        if (!WalkPlays("label")) return;
        const int part = Pick(11);
        static constexpr const char* kParts[] = {"SetMarginLeft", "SetGapRows",  "SetLabelName", "SetTitle",
                                                 "SetAuthor",     "SetBackSurf", "SetMeasure",   "background colour",
                                                 "SetLinkGap",    "SetNumLabs",  "ChangeParts"};
        const QString text = QStringLiteral("Walk ") + QString::number(Pick(10));
        const int by = Pick(5);
        const bool recolour = Pick(2) == 0;
        // Cleared first, so that the check sees this call's own mark; a mark from before is put back.
        const bool marked = Label().Modified();
        Label().ClearModified();
        const auto remark = qScopeGuard([&] {
            if (marked) Label().SetModified();
        });
        fWalk.Run(std::string("label's ") + kParts[part], [&] {
            TKZVMeasure& m = Label().Measure();
            switch (part) {
                case 0: m.SetMarginLeft(float(by)); break;
                case 1: m.SetGapRows(float(by)); break;
                case 2: m.SetLabelName(text); break;
                case 3: m.SetTitle(text); break;
                case 4: m.SetAuthor(text); break;
                case 5:
                case 6: {
                    // A part handed in whole, from a label that took this one's parts.
                    TKZorvek other;
                    other.Assign(Label());
                    if (part == 5) {
                        if (recolour) other.BackSurf().SetColor(0xFF2040C0);
                        Label().SetBackSurf(&other.BackSurf());
                    } else {
                        other.Measure().SetAuthor(text);
                        Label().SetMeasure(&other.Measure());
                    }
                    break;
                }
                case 7: Label().BackSurf().SetColor(recolour ? 0xFF2040C0 : 0xFFFFFFFF); break;
                case 8: Label().Settings().SetLinkGap(float(by)); break;
                case 9: Label().PrintInfo().SetNumLabs(by); break;
                default:
                    // The plain fields and the data's own setters mark nothing by themselves.
                    Label().ChangeParts([&] {
                        Label().PrintInfo().Orientation =
                            recolour ? TPrinterOrientation::poLandscape : TPrinterOrientation::poPortrait;
                        Label().Data()->SetSaveJson(by > 2);
                    });
                    break;
            }
        });
    }

    void QuarterTurn() {
        if (!WalkPlays("turns")) return;
        QuarterTurn(Pick(2) == 0);
    }

    void Click() {
        const TKZVPto at = MiddleOf(*AnyItem());
        const int kind = Pick(6);
        const Qt::KeyboardModifiers mods = kind == 0   ? Qt::ShiftModifier
                                           : kind == 1 ? Qt::ControlModifier
                                                       : Qt::NoModifier;
        fWalk.Run(WithPoint(kind == 0   ? "Shift+click"
                            : kind == 1 ? "Ctrl+click"
                                        : "click",
                            at.bX, at.bY),
                  [&] {
                      Host().Play({Press(at.bX, at.bY, mods), Release(at.bX, at.bY)});
                  });
    }

    void HostSelect() {
        std::vector<TKZVBaseItem*> items;
        std::string name = "host selects";
        for (int n = 1 + Pick(3); n > 0; --n) {
            TKZVBaseItem* item = AnyItem();
            if (std::find(items.begin(), items.end(), item) != items.end()) continue;
            items.push_back(item);
            name += " " + std::to_string(item->InID());
        }
        fWalk.Run(name, [&] {
            Label().ClearSelection(false);
            for (TKZVBaseItem* item : items)
                if (IsItemOf(Label(), item)) Label().AddToSelection(item);
            Label().UpdateSelPoints();
        });
    }

    void DragHandle() {
        TKZVBaseItem* item = Selected();
        if (!item) return Click();
        const auto kind = static_cast<TKZVMoveType>(static_cast<int>(mtNW) + Pick(8));
        const bool left = Pick(2) != 0, top = Pick(2) != 0;
        const int64_t dx = 1000 * (Pick(9) - 4), dy = 1000 * (Pick(9) - 4);
        DragHandle(*item, kind, left, top, dx, dy);
    }

    // Host code's edit while the button is down: SetText over a bound text,
    // the ID cell, any cell, a link's MoveSize (a link that keeps its route
    // records its route), the label's moves of the selection and an empty
    // undo group.
    TWalkEdit EditWhileDown(TKZVBaseItem& aItem) {
        switch (Pick(7)) {
            case 0:
                if (TKZVBaseText* text = AnyText())
                    return SetTextWhileDown(*text, QStringLiteral("Lot ") + QString::number(Pick(10)));
                return EmptyGroupWhileDown();
            case 1: return CellWhileDown(aItem, kIDCell);
            case 2: {
                const auto cell = AnyCellOf(aItem);
                return CellWhileDown(aItem, cell ? cell->first : kIDCell);
            }
            case 3: return LinkMoveWhileDown(1000 * (Pick(5) - 2));
            case 4: return SelectionMoveWhileDown(AnyWay());
            case 5: return EmptyGroupWhileDown();
            default: {
                const TKZVMoveOpt side = Pick(2) ? TKZVMoveOpt::moRight : TKZVMoveOpt::moBottom;
                const float by = Pick(2) ? 1.f : -1.f;
                return {"MoveSize " + std::to_string(static_cast<int>(side)) + " by " + std::to_string(by),
                        [this, side, by] { Label().MoveSize(by, side, true); }};
            }
        }
    }

    // A host's Shift+arrow: the label's MoveSize of one side by 1 or 5 mm either way.
    void HostSize() {
        static constexpr TKZVMoveOpt kSides[] = {TKZVMoveOpt::moLeft, TKZVMoveOpt::moRight, TKZVMoveOpt::moTop,
                                                 TKZVMoveOpt::moBottom};
        const TKZVMoveOpt side = kSides[Pick(4)];
        const float by = (Pick(2) ? 1.f : 5.f) * (Pick(2) ? 1.f : -1.f);
        const bool check = Pick(4) != 0;
        HostSize(side, by, check);
    }

    void Arrange() {
        TKZVEditor& editor = Host().editor;
        const int command = Pick(8);
        static constexpr const char* kNames[] = {"align left",  "align top",  "align right",      "align bottom",
                                                 "same height", "same width", "space horizontal", "space vertical"};
        const float gap = Pick(2) ? -1.f : 2.f;
        fWalk.Run(std::string(kNames[command]) + (command >= 6 ? " gap " + std::to_string(gap) : ""), [&] {
            if (command < 4)
                editor.AlignObjects(static_cast<TKZVObjectAlign>(command));
            else if (command < 6)
                command == 4 ? editor.SameHeight() : editor.SameWidth();
            else
                command == 6 ? editor.SpaceHorizontal(gap) : editor.SpaceVertical(gap);
        });
    }

    // A cell of the selected item's rows, drawn from them.
    std::optional<std::pair<TKZVCellKey, TJson>> AnyCellOf(TKZVBaseItem& aItem) {
        const std::vector<std::pair<TKZVCellKey, TJson>> cells = CellsOf(aItem);
        if (cells.empty()) return std::nullopt;
        return cells[static_cast<size_t>(Pick(static_cast<int>(cells.size())))];
    }

    // A cell of the selected item given another value.
    void AnyCell() {
        TKZVBaseItem* item = Selected();
        if (!item) return Click();
        const auto cell = AnyCellOf(*item);
        if (!cell) return;
        int index = 0;
        FindCell(TJson::array({cell->second}), cell->first, index);
        const TJson value = OtherValue(cell->second, index, QString(), Pick(2) == 0);
        fWalk.Run(CellName(*item, cell->first) + " = " + KZVJson::Dump(value, -1).toStdString(),
                  [&] { EditOf(Label(), *item, cell->first, value); });
    }

    // A host's field opened and escaped.
    void EscapedCell() {
        TKZVBaseItem* item = Selected();
        if (!item) return Click();
        const auto cell = AnyCellOf(*item);
        if (!cell) return;
        const int64_t prop = std::get<2>(cell->first);
        if (prop != static_cast<int>(TKZVInsProp::ipFloat) && prop != static_cast<int>(TKZVInsProp::ipText))
            return AnyCell();
        EscapedCell(*item, cell->first);
    }

    // A host's undo group of two or three setters, saved after one of them or not.
    void HostGroup() {
        const int setters = 2 + Pick(2), saveAfter = Pick(4);
        std::vector<int> which;
        for (int n = 0; n < setters; ++n) which.push_back(Pick(3));
        std::string name = "host group of";
        for (const int w : which) name += w == 0 ? " MoveSelection" : w == 1 ? " MoveSize" : " SetText";
        if (saveAfter < setters) name += ", saved after " + std::to_string(saveAfter + 1);
        const bool json = Pick(2) == 0;
        fWalk.Run(name, [&] {
            Label().BeginUndoGroup();
            const auto group = qScopeGuard([&] { Label().EndUndoGroup(); });
            for (int n = 0; n < setters; ++n) {
                const int w = which[static_cast<size_t>(n)];
                if (w == 0)
                    Label().MoveSelection(1, 0, true);
                else if (w == 1)
                    Label().MoveSize(1, TKZVMoveOpt::moBottom, true);
                else
                    InBracket([&] {
                        if (TKZVBaseText* text = AnyText()) text->SetText(QStringLiteral("Lot"));
                    });
                if (n == saveAfter) fWalk.Save(json);
            }
        });
    }

    static std::string CellName(const TKZVBaseItem& aItem, const TKZVCellKey& aKey) {
        return "cell " + KZVJson::Dump(TJson(aKey), -1).toStdString() + " of item " + std::to_string(aItem.InID());
    }

    TGestureWalk& fWalk;
    TWalkRandom& fRandom;
    int64_t fGrid;
};

// What a seed draws before its gestures; unless told, a named walk's label
// has its rectangle past the right edge and its line's end past the bottom,
// its data linked, its link routed from its ends, no grid.
struct TWalkSetup {
    bool Past = true;
    bool Linked = true;
    int64_t Shift = 0;
    int64_t Grid = 0;
    bool KeptRoute = false;
};

TWalkSetup SetupOf(TWalkRandom& aRandom) {
    TWalkSetup setup;
    setup.Past = aRandom() % 2 == 0;
    setup.Linked = aRandom() % 2 == 0;
    setup.Shift = static_cast<int64_t>(aRandom() % 5) * 1000;
    setup.Grid = aRandom() % 3 == 0 ? kWalkGrid : 0;
    setup.KeptRoute = aRandom() % 2 == 0;
    return setup;
}

// A walk's host, label and gestures.
struct TWalkRun {
    TWalkRandom Random;
    TWalkSetup Setup;
    TEditorHost Host;
    TWalkLabel Items;
    TGestureWalk Walk{Host};
    TWalkGestures Gestures;

    // A seed's walk, or a named one's on aNamed.
    explicit TWalkRun(std::optional<int> aSeed, const TWalkSetup& aNamed = {})
        : Random(static_cast<TWalkRandom::result_type>(aSeed.value_or(0))),
          Setup(aSeed ? SetupOf(Random) : aNamed),
          Items(Host.label, Setup.Past, Setup.Linked, Setup.Shift, Setup.KeptRoute),
          Gestures(Walk, Random, Setup.Grid) {}
};

// With a step to redo, a drag of the rectangle aWay whose button host code's
// edit meets while it is down, and then a redo.
void RedoAfterAnEditWhileDown(TWalkRun& r, TWay aWay, const std::function<TWalkEdit(TWalkRun&)>& aEdit) {
    SelectItems(r.Host.label, {r.Items.Box});
    r.Gestures.HostMove({0, 1}, 1, true);
    r.Walk.Replay(true);
    ASSERT_FALSE(r.Host.label.IsRedoEmpty()) << "a step to redo";
    const TWalkEdit edit = aEdit(r);
    r.Gestures.DragSelection(MiddleOf(*r.Items.Box), aWay, 1000, TWalkDown::wdRedo, &edit);
}

// The rectangle's right side (aBottom: its bottom) taken past its left (top)
// side, and then its width (height) cell escaped.
void EscapeASideTakenPast(TWalkRun& r, bool aBottom) {
    SelectItems(r.Host.label, {r.Items.Box});
    r.Gestures.HostSize(aBottom ? TKZVMoveOpt::moBottom : TKZVMoveOpt::moRight, aBottom ? -12 : -50, false);
    const TKZVPto first = r.Items.Box->GetPoint(1), second = r.Items.Box->GetPoint(2);
    ASSERT_LT(aBottom ? second.bY : second.bX, aBottom ? first.bY : first.bX) << "the side past the other";
    r.Gestures.EscapedCell(*r.Items.Box, WalkNumberCell(TKZVInsTypeBase::iyWidthHeight, aBottom ? 2 : 1));
}

class GestureWalk : public TEditingTest {};

}  // namespace

TEST_F(GestureWalk, EveryGestureOfARandomWalkIsOneStepOrNothingAndItsUndoGivesTheFileBack) {
    const TWalkSeeds seeds = WalkSeedRange(kWalkSeeds);
    ASSERT_TRUE(seeds.Fault.empty()) << seeds.Fault;
    std::map<std::string, std::vector<int>> faults;
    TWalkTrace trace;
    for (int seed = seeds.First; seed <= seeds.Last; ++seed) {
        trace.Seed("current walk", seed);
        TWalkRun run(seed);
        run.Walk.Trace = &trace;
        run.Gestures.Play(WalksLong(seed) ? kLongWalkGestures : kWalkGestures, WalksLong(seed));
        run.Walk.CheckWholeHistory();
        const std::string& fault = run.Walk.Fault();
        if (fault.empty()) continue;
        ADD_FAILURE() << "seed " << seed << " (KZV_GESTURE_SEED=" << seed << " replays it): " << fault
                      << "\nafter the gestures\n"
                      << run.Walk.Played();
        faults[run.Walk.FaultKind()].push_back(seed);
    }
    for (const auto& [fault, list] : faults) {
        std::string which;
        for (const int seed : list) which += " " + std::to_string(seed);
        std::cout << "seeds that end in \"" << fault << "\":" << which << "\n";
    }
}

// A gesture for each fault the walk can meet, on the label with items past
// its edges.
TEST_F(GestureWalk, EachNamedGestureMeetsTheCheck) {
    struct Case {
        const char* name;
        std::function<void(TWalkRun&)> play;
        TWalkSetup setup{};
    };
    const Case cases[] = {
        {"a format edit of a text bound to the JSON key @id",
         [](TWalkRun& r) { r.Gestures.FormatCell(*r.Items.Json, "0.000"); }},
        {"a format edit of a text bound to the field =Total",
         [](TWalkRun& r) { r.Gestures.FormatCell(*r.Items.Total, "0.000"); }},
        {"a barcode's field renamed", [](TWalkRun& r) { r.Gestures.FieldCell(*r.Items.Bars, "Lot"); }},
        {"SetText on a text bound to @id",
         [](TWalkRun& r) { r.Gestures.SetText(*r.Items.Json, QStringLiteral("Lot")); }},
        {"MoveSelection right of a rectangle past the right edge",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Box});
             r.Gestures.HostMove({1, 0}, 5, true);
         }},
        {"MoveSelection down of a line past the bottom",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Line});
             r.Gestures.HostMove({0, 1}, 5, true);
         }},
        {"an arrow key right on a rectangle past the right edge",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Box});
             r.Gestures.ArrowKey({1, 0}, 0);
         }},
        {"Ctrl+Left twice on the grid on the rectangle and a text near the left edge, which stops both",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Box, r.Items.Json});
             ASSERT_LT(r.Items.Json->BoundsRect().Left, 2 * kWalkGrid) << "the text lies near the left edge";
             r.Gestures.ArrowKey({-1, 0}, kWalkGrid);
             r.Gestures.ArrowKey({-1, 0}, kWalkGrid);
         }},
        {"a drag left of a text on the left edge that host code's MoveSelection right meets, the drag taking it "
         "back",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Json});
             r.Gestures.DragSelection(MiddleOf(*r.Items.Json), {-1, 0}, 2000, std::nullopt);
             ASSERT_EQ(r.Items.Json->BoundsRect().Left, 0) << "the text lies on the left edge";
             const TWalkEdit edit = r.Gestures.SelectionMoveWhileDown({1, 0});
             r.Gestures.DragSelection(MiddleOf(*r.Items.Json), {-1, 0}, 1000, std::nullopt, &edit);
         }},
        {"a text's east handle, its size coming from its content",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Total});
             r.Gestures.DragHandle(*r.Items.Total, mtE, false, true, -3000, 0);
         }},
        {"a barcode's south-east handle, its size coming from its symbol",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Bars});
             r.Gestures.DragHandle(*r.Items.Bars, mtSE, false, false, -3000, -2000);
         }},
        {"a handle of a link routed from its ends",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Link});
             r.Gestures.DragHandle(*r.Items.Link, mtNW, true, true, -2000, 3000);
         }},
        {"a drag right of a rectangle past the right edge",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Box});
             r.Gestures.DragSelection(MiddleOf(*r.Items.Box), {1, 0}, 1000, std::nullopt);
         }},
        {"a redo while the button is down after host code's SetText over the text bound to =Total",
         [](TWalkRun& r) {
             RedoAfterAnEditWhileDown(r, {0, 1}, [](TWalkRun& aRun) {
                 return aRun.Gestures.SetTextWhileDown(*aRun.Items.Total, QStringLiteral("Lot 7"));
             });
         }},
        {"a redo while the button is down after the ID cell of the dragged rectangle",
         [](TWalkRun& r) {
             RedoAfterAnEditWhileDown(
                 r, {-1, 0}, [](TWalkRun& aRun) { return aRun.Gestures.CellWhileDown(*aRun.Items.Box, kIDCell); });
         }},
        {"a drag right of a rectangle past the right edge, host code's edit refused: its ID cell given the text's ID",
         [](TWalkRun& r) {
             SelectItems(r.Host.label, {r.Items.Box});
             TKZVBaseItem& box = *r.Items.Box;
             const std::string taken = r.Items.Json->ID().toStdString();
             ASSERT_TRUE(r.Host.label.Options().Contains(TKZorvekOption::loUniqueID)) << "an ID held is refused";
             ASSERT_NE(box.ID().toStdString(), taken);
             const TWalkEdit edit{"the ID cell given the text's ID", [&r, &box, taken] {
                                      if (IsItemOf(r.Host.label, &box))
                                          EditOf(r.Host.label, box, kIDCell, TextValue(taken.c_str()));
                                  }};
             r.Gestures.DragSelection(MiddleOf(box), {1, 0}, 1000, std::nullopt, &edit);
         }},
        {"a redo while the button is down after host code's empty undo group",
         [](TWalkRun& r) {
             RedoAfterAnEditWhileDown(r, {-1, 0}, [](TWalkRun& aRun) { return aRun.Gestures.EmptyGroupWhileDown(); });
         }},
        {"a redo while the button is down after host code's MoveSize by nothing of a link that keeps its route",
         [](TWalkRun& r) {
             RedoAfterAnEditWhileDown(r, {0, 1}, [](TWalkRun& aRun) { return aRun.Gestures.LinkMoveWhileDown(0); });
         },
         {.KeptRoute = true}},
        {"the width cell of a rectangle whose right side a MoveSize took past its left, escaped",
         [](TWalkRun& r) { EscapeASideTakenPast(r, false); }},
        {"the height cell of a rectangle whose bottom a MoveSize took past its top, escaped",
         [](TWalkRun& r) { EscapeASideTakenPast(r, true); }},
        {"the centre and radius cells of an ellipse resized to an odd width and moved, escaped",
         [](TWalkRun& r) {
             r.Walk.Run("AddBaseEllipse", [&] {
                 r.Host.label.BeginUpdate(true);
                 r.Host.label.AddBaseEllipse(20000, 45000, 6000, 3000);
                 r.Host.label.EndUpdate();
             });
             // The walk's redo of the step made it anew.
             TKZVBaseItem* ellipse = FirstOf(r.Host.label, TKZVItemType::itEllipse);
             ASSERT_NE(ellipse, nullptr);
             SelectItems(r.Host.label, {ellipse});
             r.Gestures.HostSize(TKZVMoveOpt::moRight, 0.001f, false);
             r.Gestures.HostMove({1, 1}, 0.003f, false);
             ASSERT_EQ((ellipse->GetPoint(2).bX - ellipse->GetPoint(1).bX) % 2, 1) << "an odd width";
             using enum TKZVInsTypeBase;
             for (const TKZVCellKey& cell : {WalkNumberCell(iyCenter, 1), WalkNumberCell(iyCenter, 2),
                                             WalkNumberCell(iyRadio, 2), WalkNumberCell(iyRadio, 3)})
                 r.Gestures.EscapedCell(*ellipse, cell);
         }},
    };
    for (const Case& c : cases) {
        TWalkRun run(std::nullopt, c.setup);
        const int64_t width = run.Host.label.Measure().GetSize(TKZVMeasureType::mtLabelWidth, true);
        const int64_t height = run.Host.label.Measure().GetSize(TKZVMeasureType::mtLabelHeight, true);
        ASSERT_GT(run.Items.Box->BoundsRect().Right, width) << "the rectangle lies past the right edge";
        ASSERT_LT(run.Items.Box->BoundsRect().Left, width);
        ASSERT_GT(run.Items.Line->BoundsRect().Bottom, height) << "the line's end lies past the bottom";
        ASSERT_TRUE(run.Host.label.Data()->LinkData());
        ASSERT_EQ(KZVKeepsRoute(dynamic_cast<IKZVLinkEnds&>(*run.Items.Link)), c.setup.KeptRoute);
        ASSERT_EQ(run.Items.Json->StoredFillType(), TKZVFillType::ftJson);
        ASSERT_EQ(run.Items.Json->FillName(), QStringLiteral("@id"));
        ASSERT_EQ(run.Items.Total->StoredFillType(), TKZVFillType::ftField);
        ASSERT_EQ(run.Items.Total->FillName(), QStringLiteral("=Total"));
        ASSERT_EQ(dynamic_cast<IKZVData&>(*run.Items.Bars).Format(), QStringLiteral("000000"));
        c.play(run);
        EXPECT_EQ(run.Walk.Fault(), "") << c.name;
    }
}
