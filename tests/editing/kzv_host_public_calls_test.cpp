#include "component/kzv_shared_factory.h"
#include "component/kzv_vcl_rectangle.h"
#include "core/kzv_base_cmd.h"
#include "editing/kzv_boxlayer.h"
#include "tests/editing/editing_label.h"
#include "tests/editing/editor_host.h"
#include "tests/editing/gesture_check.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A host's own calls of the label and of its items are gates as a gesture
// is: host code hears of a call once its change is made and nothing of the
// label is held, so that it may free anything there, the item the call
// makes or changes too.

namespace {

constexpr TAlphaColor kHostColour = 0xFF2040C0;
constexpr TAlphaColor kStepColour = 0xFF00FF00;

IKZVText& HostText(TKZVBaseItem* aItem) { return *dynamic_cast<IKZVText*>(aItem); }

// A public call host code makes, after what readies it: it makes an item
// (and answers it) or changes Target (none: the label's last item); Made
// tells from inside an event whether the change is there, given the label's
// item count before the call.
struct TPublicCall {
    const char* Name;
    std::function<TKZVBaseItem*(TKZorvek&, TKindsScene&)> Call;
    TKZVBaseItem* TKindsScene::*Target;
    std::function<bool(TKZorvek&, TKindsScene&, int32_t)> Made;
    std::function<void(TKZorvek&, TKindsScene&)> Ready = {};
};

bool OneMore(TKZorvek& aLabel, TKindsScene&, int32_t aBefore) { return aLabel.ItemsCount() == aBefore + 1; }

const std::vector<TPublicCall>& PublicCalls() {
    using L = TKZorvek;
    using S = TKindsScene;
    static const std::vector<TPublicCall> calls = {
        {"AddBaseRectangle", [](L& l, S&) { return l.AddBaseRectangle(20000, 40000, 8000, 5000); }, nullptr, OneMore},
        {"AddBaseText", [](L& l, S&) { return l.AddBaseText(30000, 45000); }, nullptr, OneMore},
        {"AddBaseFlow", [](L& l, S&) { return l.AddBaseFlow(50000, 8000, 8000, 5000, TKZVFlowType::ftProcess); },
         nullptr, OneMore},
        {"AddBaseLink",
         [](L& l, S& s) { return l.AddBaseLink(s.From->InID(), s.To->InID(), 7, 15, TKZLinkType::ltStepLineTwoPto); },
         nullptr, OneMore},
        {"AddBasePolyLink",
         [](L& l, S& s) {
             return l.AddBasePolyLink(s.From->InID(), s.To->InID(), 7, 15, TKZLinkType::ltPolyline, {80000, 36000});
         },
         nullptr, OneMore},
        {"AddBaseBarcode", [](L& l, S&) { return l.AddBaseBarcode(10000, 40000, "12345670", TKZVBarType::btEAN8); },
         nullptr, OneMore},
        {"AddBaseParagraph", [](L& l, S&) { return l.AddBaseParagraph(60000, 30000, 15000, 8000); }, nullptr, OneMore},
        {"AddBaseCircle", [](L& l, S&) { return l.AddBaseCircle(25000, 50000, 4000); }, nullptr, OneMore},
        {"AddBaseQRCode", [](L& l, S&) { return l.AddBaseQRCode(70000, 40000, QStringLiteral("host")); }, nullptr,
         OneMore},
        {"a rectangle's SetColor",
         [](L&, S& s) {
             s.Box->SetColor(kHostColour);
             return nullptr;
         },
         &S::Box, [](L&, S& s, int32_t) { return s.Box->Color() == kHostColour; }},
        {"a paragraph's SetText",
         [](L&, S& s) {
             HostText(s.Memo).SetText(QStringLiteral("host"));
             return nullptr;
         },
         &S::Memo, [](L&, S& s, int32_t) { return HostText(s.Memo).GetText() == QStringLiteral("host"); }},
        {"a text's SetText",
         [](L&, S& s) {
             HostText(s.Total).SetText(QStringLiteral("host"));
             return nullptr;
         },
         &S::Total, [](L&, S& s, int32_t) { return HostText(s.Total).GetText() == QStringLiteral("host"); }},
        {"a node's SetText",
         [](L&, S& s) {
             HostText(s.From).SetText(QStringLiteral("host"));
             return nullptr;
         },
         &S::From, [](L&, S& s, int32_t) { return HostText(s.From).GetText() == QStringLiteral("host"); }},
        {"a link's SetPenWidth",
         [](L&, S& s) {
             s.Route->SetPenWidth(0.5f);
             return nullptr;
         },
         &S::Route, [](L&, S& s, int32_t) { return s.Route->BasePenWidth() == 500; }},
        {"the label's DeletePoint",
         [](L& l, S&) {
             l.DeletePoint(2);
             return nullptr;
         },
         nullptr, [](L& l, S&, int32_t) { return l.GetItem(l.ItemsCount())->NumPoints() == 2; },
         [](L& l, S&) {
             SelectItems(l, {l.AddBasePolyLine({5000, 50000, 15000, 55000, 25000, 50000})});
         }},
        {"FillBoxLayer",
         [](L& l, S&) {
             FillBoxLayer(l, true);
             return nullptr;
         },
         nullptr, [](L& l, S&, int32_t aBefore) { return l.ItemsCount() > aBefore; },
         [](L& l, S&) {
             l.SetEditorMode(TKZVEditorMode::emDrawing);
             l.Measure().SetLabelSizeMM(420, 297);
         }},
    };
    return calls;
}

// How host code makes the call: bare, in an undo group of its own, in an update bracket.
struct TCallFrame {
    const char* Name;
    std::function<void(TKZorvek&, const std::function<void()>&)> Run;
};

const TCallFrame kCallFrames[] = {
    {"bare", [](TKZorvek&, const std::function<void()>& aCall) { aCall(); }},
    {"in a host group",
     [](TKZorvek& l, const std::function<void()>& aCall) {
         l.BeginUndoGroup();
         aCall();
         l.EndUndoGroup();
     }},
    {"in an update bracket",
     [](TKZorvek& l, const std::function<void()>& aCall) {
         l.BeginUpdate(true);
         aCall();
         l.EndUpdate();
     }},
};

// What host code does in the call's OnUndoRedoEvent, to the item the call made or changed.
struct TEventAct {
    const char* Name;
    std::function<void(TKZorvek&, TKZVBaseItem*)> Act;
};

const TEventAct kEventActs[] = {
    {"undoes", [](TKZorvek& l, TKZVBaseItem*) { l.Undo(); }},
    {"clears the label", [](TKZorvek& l, TKZVBaseItem*) { l.Clear({TKZVClear::cleAll}, true); }},
    {"deletes the item", [](TKZorvek& l, TKZVBaseItem* aItem) { l.DeleteItem(aItem, true); }},
};

// A view whose every notice runs Edit.
struct TEditOnNotice : IKZObserver {
    std::function<void()> Edit;
    bool Edited = false;
    uint8_t ObserverKind() override { return 0; }
    void Update(TKZVChangeCode, const TKZChangeValue&) override { Edit(); }
};

class HostPublicCalls : public TEditingTest {};

}  // namespace

// Host code that undoes, clears the label or deletes the item in the
// OnUndoRedoEvent of a factory call or of an item's setter, bare, in its own
// group or in a bracket: the event comes once the change is made, the call
// ends cleanly and answers an item of the label or none, and the label's
// file and history read back.
TEST_F(HostPublicCalls, HostCodeHearsOfACallOnceItsChangeIsMade) {
    for (const TPublicCall& call : PublicCalls()) {
        for (const TCallFrame& frame : kCallFrames) {
            for (const TEventAct& act : kEventActs) {
                SCOPED_TRACE(std::string(call.Name) + " " + frame.Name + ", host code that " + act.Name);
                TEditorHost h;
                TKindsScene scene(h.label);
                if (call.Ready) call.Ready(h.label, scene);
                h.Forget();
                const int32_t before = h.label.ItemsCount();
                ASSERT_FALSE(call.Made(h.label, scene, before)) << "the change is not there yet";
                int events = 0;
                bool made = false;
                h.label.OnUndoRedoEvent = [&](void*, bool, bool) {
                    if (events++ > 0) return;
                    made = call.Made(h.label, scene, before);
                    act.Act(h.label, call.Target ? scene.*call.Target : h.label.GetItem(h.label.ItemsCount()));
                };
                TKZVBaseItem* answered = nullptr;
                EXPECT_NO_THROW(frame.Run(h.label, [&] { answered = call.Call(h.label, scene); }));
                h.label.OnUndoRedoEvent = nullptr;
                ASSERT_GT(events, 0) << "host code ran";
                EXPECT_TRUE(made) << "host code reads the new value";
                EXPECT_TRUE(call.Target || !answered || LabelHasItem(h.label, answered))
                    << "the call answers an item of the label";
                const QByteArray now = h.label.SaveBinary();
                EXPECT_EQ(Parting(ReadBack(now), now), "") << "read back";
                EXPECT_TRUE(HistoryReaches(h.label, now)) << "the history reaches the label";
                EXPECT_EQ(Parting(h.label.SaveBinary(), now), "") << "back where the history was walked from";
            }
        }
    }
}

// An edit host code makes on the property a redone step set, in the
// redo's OnUndoRedoEvent or right after the redo, or in a notice of a right
// press after a step on that property: one undo takes back the host's edit alone.
TEST_F(HostPublicCalls, AnEditHostCodeMakesAfterAStepIsAStepOfItsOwn) {
    enum class TWhere { InEvent, InNotice, After };
    struct TCase {
        const char* Name;
        TWhere Where;
        std::function<void(TEditorHost&, TKindsScene&)> Ready;
        std::function<void(TEditorHost&, TKindsScene&)> Play;
    };
    const auto undone = [](TEditorHost& h, TKindsScene& s) {
        s.Box->SetColor(kStepColour);
        h.label.Undo();
    };
    const auto redo = [](TEditorHost& h, TKindsScene&) { h.label.Redo(); };
    const TCase cases[] = {
        {"the OnUndoRedoEvent of a redo", TWhere::InEvent, undone, redo},
        {"a redo, then the edit", TWhere::After, undone, redo},
        {"a notice of a right press", TWhere::InNotice,
         [](TEditorHost&, TKindsScene& s) { s.Box->SetColor(kStepColour); },
         [](TEditorHost& h, TKindsScene& s) {
             const TKZVPto at = MiddleOf(*s.Box);
             h.Play({Tool(TKZVEdAction::eaSelection), Right(at.bX, at.bY)});
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TEditorHost h;
        TKindsScene scene(h.label);
        h.Forget();
        c.Ready(h, scene);
        ASSERT_FALSE(h.label.IsUndoEmpty() && h.label.IsRedoEmpty()) << "a step to redo or one made";
        TEditOnNotice observer;
        bool armed = false;
        observer.Edit = [&] {
            if (!armed || std::exchange(observer.Edited, true)) return;
            scene.Box->SetColor(kHostColour);
        };
        if (c.Where == TWhere::InNotice) h.label.Attach(observer);
        if (c.Where == TWhere::InEvent) h.label.OnUndoRedoEvent = [&](void*, bool, bool) { observer.Edit(); };
        armed = true;
        c.Play(h, scene);
        h.label.OnUndoRedoEvent = nullptr;
        if (c.Where == TWhere::InNotice) h.label.Detach(observer);
        if (c.Where == TWhere::After) observer.Edit();
        ASSERT_TRUE(observer.Edited) << "host code edited";
        ASSERT_EQ(scene.Box->Color(), kHostColour);
        h.label.Undo();
        EXPECT_EQ(scene.Box->Color(), kStepColour) << "one undo takes back the host's edit alone";
    }
}

namespace {

// A call of the label that makes one item outside the factory: it answers
// the item (null: host code took it out) or, answering nothing, none.
struct TMakingCall {
    const char* Name;
    std::function<TKZVBaseItem*(TKZorvek&)> Call;
    bool Answers;
};

std::vector<int32_t> InIDs(const TKZorvek& aLabel) {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= aLabel.ItemsCount(); ++i) ids.push_back(aLabel.GetItem(i)->InID());
    return ids;
}

const TMakingCall kMakingCalls[] = {
    {"NewItem", [](TKZorvek& l) { return l.NewItem<TKZVRectangle>(false); }, true},
    {"AdoptItem",
     [](TKZorvek& l) { return l.AdoptItem(l.CreateItemOfType(static_cast<int32_t>(TKZVItemType::itLine))); }, true},
    {"CreateElementFromStream",
     [](TKZorvek& l) {
         l.CreateElementFromStream(KZVItemSnapshot(*l.GetItem(1)), 1);
         return nullptr;
     },
     false},
};

}  // namespace

// Host code that undoes, clears the label or deletes the new item in the
// OnUndoRedoEvent of NewItem, AdoptItem or CreateElementFromStream (to the
// first place), bare, in its own group or in a bracket: the call ends cleanly,
// answers no item and leaves the other items in their order; the file and
// history read back.
TEST_F(HostPublicCalls, ACallMakingAnItemAnswersWhatHostCodeLeft) {
    for (const TMakingCall& call : kMakingCalls) {
        for (const TCallFrame& frame : kCallFrames) {
            for (const TEventAct& act : kEventActs) {
                SCOPED_TRACE(std::string(call.Name) + " " + frame.Name + ", host code that " + act.Name);
                TEditorHost h;
                h.label.AddBaseRectangle(20000, 20000, 8000, 5000);
                h.label.AddBaseText(40000, 20000);
                h.Forget();
                const int32_t before = h.label.ItemsCount();
                const std::vector<int32_t> order = InIDs(h.label);
                int events = 0;
                int32_t made = 0;
                h.label.OnUndoRedoEvent = [&](void*, bool, bool) {
                    if (events++ > 0) return;
                    ASSERT_EQ(h.label.ItemsCount(), before + 1) << "the item is made";
                    for (int32_t i = 1; i <= h.label.ItemsCount(); ++i)
                        if (!std::ranges::count(order, h.label.GetItem(i)->InID())) made = h.label.GetItem(i)->InID();
                    TKZVBaseItem* item = h.label.SearchItem(made, false);
                    ASSERT_NE(item, nullptr);
                    act.Act(h.label, item);
                };
                TKZVBaseItem* answered = nullptr;
                EXPECT_NO_THROW(frame.Run(h.label, [&] { answered = call.Call(h.label); }));
                h.label.OnUndoRedoEvent = nullptr;
                ASSERT_GT(events, 0) << "host code ran";
                ASSERT_NE(made, 0);
                EXPECT_EQ(h.label.SearchItem(made, false), nullptr) << "host code took the item out";
                if (call.Answers) {
                    EXPECT_EQ(answered, nullptr) << "the call answers no item";
                }
                std::vector<int32_t> kept = order;
                std::erase_if(kept, [&](int32_t aID) { return !h.label.SearchItem(aID, false); });
                EXPECT_EQ(InIDs(h.label), kept) << "the other items keep their order";
                const QByteArray now = h.label.SaveBinary();
                EXPECT_EQ(Parting(ReadBack(now), now), "") << "read back";
                EXPECT_TRUE(HistoryReaches(h.label, now)) << "the history reaches the label";
                EXPECT_EQ(Parting(h.label.SaveBinary(), now), "") << "back where the history was walked from";
            }
        }
    }
}

namespace {

// Where host code acts during an import.
struct TImportEvent {
    const char* Name;
    std::function<void(TKZorvek&, const std::function<void()>&)> Arm;
};

const TImportEvent kImportEvents[] = {
    {"OnUndoRedoEvent",
     [](TKZorvek& l, const std::function<void()>& aAct) { l.OnUndoRedoEvent = [aAct](void*, bool, bool) { aAct(); }; }},
    {"OnUnSelectItem",
     [](TKZorvek& l, const std::function<void()>& aAct) {
         l.OnUnSelectItem = [aAct](void*, TKZVBaseItem*) { aAct(); };
     }},
};

constexpr int32_t kImported = 3;  // two nodes and their link

}  // namespace

// Host code that undoes, clears the label or deletes an item in the first
// OnUndoRedoEvent or OnUnSelectItem of a Mermaid import (a selected item is
// cleared away by it) that finds a node made: host code hears of the import
// once the flowchart is whole, the import ends cleanly, and the file and
// history read back.
TEST_F(HostPublicCalls, HostCodeHearsOfAMermaidImportOnceItIsWhole) {
    for (const TImportEvent& event : kImportEvents) {
        for (const TEventAct& act : kEventActs) {
            SCOPED_TRACE(std::string(event.Name) + ", host code that " + act.Name);
            TEditorHost h;
            SelectItems(h.label, {h.label.AddBaseRectangle(20000, 20000, 8000, 5000)});
            h.Forget();
            ASSERT_EQ(h.label.SelectionCount(), 1) << "the import clears a selected item away";
            bool acted = false;
            int32_t whole = 0;
            event.Arm(h.label, [&] {
                if (acted || !FirstOf(h.label, TKZVItemType::itFlow)) return;
                acted = true;
                whole = h.label.ItemsCount();
                act.Act(h.label, h.label.GetItem(h.label.ItemsCount()));
            });
            bool read = false;
            EXPECT_NO_THROW(
                read = TKZVFactory::ReadMermaid(h.label, QStringLiteral("A[Start]\r\nB[End]\r\nA ----> B || go")));
            h.label.OnUndoRedoEvent = nullptr;
            h.label.OnUnSelectItem = nullptr;
            ASSERT_TRUE(acted) << "host code ran with a node made";
            EXPECT_TRUE(read);
            EXPECT_EQ(whole, kImported) << "host code hears of the import once it is whole";
            const QByteArray now = h.label.SaveBinary();
            EXPECT_EQ(Parting(ReadBack(now), now), "") << "read back";
            EXPECT_TRUE(HistoryReaches(h.label, now)) << "the history reaches the label";
            EXPECT_EQ(Parting(h.label.SaveBinary(), now), "") << "back where the history was walked from";
        }
    }
}
