#include "legacy-ui/zvbaselab_types.h"
#include "legacy-ui/zvinspector_inplace.h"
#include "legacy-ui/zvinspector_kinds.h"
#include "legacy/zvbarcode.h"
#include "legacy/zvbaselab_counter.h"
#include "legacy/zvbaselab_frame.h"
#include "legacy/zvbaselab_printinfo.h"
#include "legacy/zvbaselab_title.h"
#include "legacy/zvlayout.h"
#include "legacy/zvlayout_colrow.h"
#include "legacy/zvline.h"
#include "legacy/zvpolytext.h"
#include "legacy/zvqrcode.h"
#include "legacy/zvqrcodepoly.h"
#include "legacy/zvrect.h"
#include "legacy/zvtable.h"
#include "legacy/zvtext.h"
#include "platform/printer_recording.h"
#include "platform/text_measurer_qt.h"
#include "tests/component/dialog_helpers.h"
#include "tests/legacy-ui/inspector_fixture.h"
#include "tests/legacy-ui/surface_fixture.h"
#include "tests/legacy/prop_values.h"
#include "tests/platform/walk_trace.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

// Gestures of a user and of a host on the legacy designer, from a fixed seed
// or a table, each followed by the check of every gesture: its new undo steps
// undo to the file from before and redo to the one after, a change of bytes
// is a step and a step changes bytes, a gesture that records nothing keeps the
// redo list, every file the history reached before a gesture is reached
// still, Modified is set whenever the file differs from the one saved, and
// nothing raises. Each walk reads its scene into the label as a file is
// opened, so that it plays alone as it plays after another. A host plays
// too: the elements' list calls, the label's parts, quarter turns, a print
// and a preview with a title handler, an open of what was saved, and host
// code in the events; a change no step holds marks the label, after which
// the walk takes the files the history reaches as they are. One seed in ten
// walks long, saving, walking its whole history and reopening at intervals.

namespace {

constexpr int32_t kWidth = 10000;  // hundredths, the label's
constexpr int32_t kHeight = 5000;

enum class TKind : uint8_t { Rect, Line, Text, BarCode, QRCode, Layout, Table, PolyText, QRPoly };

// An element as a scene places it, hundredths; a layout gets two or three columns.
struct TPlaced {
    TKind Kind;
    int32_t X1, Y1, X2, Y2;
};

struct TScene {
    std::vector<TPlaced> Elements;
    int32_t Grid = 0;  // the grid snap's step in millimetres; 0: off
    bool CheckBounds = true;
};

enum class TAct : uint8_t {
    Click,         // the element's middle
    ShiftClick,    // toggles it in the selection
    Divider,       // the first layout's first divider selected by a click
    Drag,          // the element's middle by DX, DY pixels, Mid at half way
    Handle,        // handle Arg of a single selection by DX, DY pixels
    Key,           // arrow Arg % 4, plain, with Ctrl or with Shift (Arg / 4)
    Command,       // arrangement command Arg
    CommandTwice,  // the same, pressed twice
    Field,         // row Arg (X1, Y1) typed DX mm, Mid, then Escape (Back) or Enter
    Undo,
    Redo,
    Save,
    Setter,     // host code: a property of the element, by Arg, that records a step
    Group,      // host code: a group of two colours, the element's and Arg's, Mid after the first
    ListCall,   // host code: a list call of the element, by Arg
    LabelPart,  // host code: a setter of the label's page set-up, frame, title, print information or counters
    Turn,       // host code: a quarter turn, left with Arg even
    Print,      // host code: a print (Arg even) or a preview, with a title handler
    Reopen,     // host code: a save, then an open of what was saved
    History,    // the whole history undone and redone, its files checked
};

// Host code in an event of the gesture, once: the hook (React / 8) and what it does (React % 8).
enum class TWalkHook : uint8_t { UndoRedo, Select, SelectChange };
enum class TWalkReact : uint8_t { DeleteSelection, Clear, DeleteNamed, Read, Undo, Redo, Setter, HeldSetter };

// What comes in the middle of a drag, a field's edit or a host's group.
// Setter is host code as the Setter gesture, Cell an inspector row given
// another value and entered.
enum class TMid : uint8_t { None, Save, Undo, Redo, CtrlKey, ShiftKey, Command, Escape, FieldEscape, Setter, Cell };

struct TGesture {
    TAct Act;
    int Element = 0;  // by place in the list, modulo the count
    int Arg = 0;
    int DX = 0;
    int DY = 0;
    TMid Mid = TMid::None;
    int MidArg = 0;     // the key, command, property or row in the middle
    bool Back = false;  // a drag released on its press pixel; a field escaped
    int React = -1;     // host code in an event; none below 0
};

constexpr const char* kActNames[] = {"click",         "shift-click", "divider", "drag",  "handle", "key",    "command",
                                     "command twice", "field",       "undo",    "redo",  "save",   "setter", "group",
                                     "list call",     "label part",  "turn",    "print", "reopen", "history"};
constexpr const char* kWalkHookNames[] = {"OnUndoRedoEvent", "OnSelect", "OnSelectChange"};
constexpr const char* kWalkReactNames[] = {
    "deletes the selection", "clears the label",  "deletes the element named", "reads the label", "undoes", "redoes",
    "sets a colour",         "sets a colour held"};
constexpr const char* kMidNames[] = {"",          " +save",   " +undo",         " +redo",   " +ctrl-key", " +shift-key",
                                     " +command", " +escape", " +field-escape", " +setter", " +cell"};
constexpr const char* kKindNames[] = {"rect", "line", "text", "barcode", "qr", "layout", "table", "polytext", "qrpoly"};

std::string Describe(const TGesture& aG) {
    return std::string(kActNames[int(aG.Act)]) + "(" + std::to_string(aG.Element) + "," + std::to_string(aG.Arg) + "," +
           std::to_string(aG.DX) + "," + std::to_string(aG.DY) + ")" + kMidNames[int(aG.Mid)] +
           (aG.Mid == TMid::None ? "" : std::to_string(aG.MidArg)) + (aG.Back ? " back" : "") +
           (aG.React < 0 ? ""
                         : std::string(" [host code in ") + kWalkHookNames[aG.React / 8] + " " +
                               kWalkReactNames[aG.React % 8] + "]");
}

std::string Describe(const TScene& aScene) {
    std::string text = "grid " + std::to_string(aScene.Grid) + (aScene.CheckBounds ? " bounds" : " free") + ":";
    for (const TPlaced& p : aScene.Elements)
        text += std::string(" ") + kKindNames[int(p.Kind)] + "(" + std::to_string(p.X1) + "," + std::to_string(p.Y1) +
                "," + std::to_string(p.X2) + "," + std::to_string(p.Y2) + ")";
    return text;
}

constexpr Qt::Key kArrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
constexpr Qt::KeyboardModifiers kArrowShifts[] = {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier};
constexpr int kCommands = 14;
constexpr const char* kRows[] = {"X1", "Y1"};

// Locked, which no file holds: the walk compares files. A host leaves it
// alone, and the properties whose setters record no step (the ID, a margin,
// a border's radius) or record one also where the code keeps its ratio.
const QString kNotFiled = QStringLiteral("Locked");
const QStringList kHostSkips{kNotFiled, "ID", "Margin", "BorderRadio", "Factor"};

// A field's text other than aText: a whole number one more, a number 1.5
// more, a text with a 7 after it.
QString OtherText(const QString& aText) {
    bool whole = false, number = false;
    const int asWhole = aText.toInt(&whole);
    if (whole) return QString::number(asWhole + 1);
    const double asNumber = aText.toDouble(&number);
    return number ? QString::number(asNumber + 1.5) : aText + "7";
}

void RunCommand(TZVEditor& aEditor, int aCommand) {
    const int c = aCommand % kCommands;
    if (c < 8) return aEditor.AlignPos(TZVAlignPos(c));
    switch (c) {
        case 8: return aEditor.CenterPosHorz();
        case 9: return aEditor.CenterPosVert();
        case 10: return aEditor.SpaceHorizontal();
        case 11: return aEditor.SpaceVertical();
        case 12: return aEditor.SameWidth();
        default: return aEditor.SameHeight();
    }
}

// What a user sees of the elements: their points, and the spans of the layouts' dividers.
struct TSeen {
    std::vector<TZVIntPoint> Points;
    std::vector<int32_t> Spans;
    friend bool operator==(const TSeen&, const TSeen&) = default;
};

TSeen SeenOf(const TZVCustomLab& aLab) {
    TSeen seen;
    for (int32_t i = 1; i <= aLab.ElementCount(); ++i) {
        const TZVElement& e = *aLab.GetElement(i);
        seen.Points.push_back(e.P1);
        seen.Points.push_back(e.P2);
        if (const auto* layout = dynamic_cast<const TZVLayout*>(&e)) {
            for (int32_t c = 1; c < layout->ColCount(); ++c) seen.Spans.push_back(layout->GetColumn(c)->Span());
            for (int32_t r = 1; r < layout->RowCount(); ++r) seen.Spans.push_back(layout->GetRow(r)->Span());
        }
    }
    return seen;
}

size_t CommonPrefix(const std::vector<QByteArray>& aA, const std::vector<QByteArray>& aB) {
    size_t n = 0;
    while (n < aA.size() && n < aB.size() && aA[n] == aB[n]) ++n;
    return n;
}

int Sign(int64_t aValue) { return aValue > 0 ? 1 : aValue < 0 ? -1 : 0; }

void Place(TZVCustomLab& aLab, const TPlaced& aP) {
    TZVElement* e = nullptr;
    switch (aP.Kind) {
        case TKind::Rect: {
            auto& rect = aLab.Add(std::make_unique<TZVRect>(aLab));
            rect.SetTransparent(false);
            e = &rect;
            break;
        }
        case TKind::Line: e = &aLab.Add(std::make_unique<TZVLine>(aLab)); break;
        case TKind::Text: {
            auto& text = aLab.Add(std::make_unique<TZVText>(aLab));
            text.SetText(QStringLiteral("Abc"));
            e = &text;
            break;
        }
        case TKind::BarCode: e = &aLab.Add(std::make_unique<TZVBarCode>(aLab)); break;
        case TKind::QRCode: e = &aLab.Add(std::make_unique<TZVQRCode>(aLab)); break;
        case TKind::Layout: e = &aLab.Add(std::make_unique<TZVLayout>(aLab)); break;
        case TKind::Table: e = &aLab.Add(std::make_unique<TZVTable>(aLab)); break;
        case TKind::PolyText: e = &aLab.Add(std::make_unique<TZVPolyText>(aLab)); break;
        case TKind::QRPoly: e = &aLab.Add(std::make_unique<TZVQRCodePoly>(aLab)); break;
    }
    e->SetPoint1(aP.X1, aP.Y1);
    if (aP.Kind == TKind::Rect || aP.Kind == TKind::Line || aP.Kind == TKind::Layout || aP.Kind == TKind::Table)
        e->SetPoint2(aP.X2, aP.Y2);
    // Its columns share its width.
    if (auto* layout = dynamic_cast<TZVLayout*>(e)) layout->SetColCount(2 + (aP.X1 + aP.Y1) % 2);
}

// A failure that says what does not hold, and nothing else.
void Expect(bool aHolds, const std::string& aWhat) {
    if (!aHolds) ADD_FAILURE() << aWhat;
}

// The label, its editor and inspector, walked through gestures. Every
// gesture is checked against a model of the history: the file at each undo
// count the label can reach, as the label showed it when it got there.
class TGestureWalk : public TInspectorFixture {
public:
    TGestureWalk() {
        // Small windows: under the sanitizers a paint costs by its pixels.
        Editor.resize(420, 240);
        Inspector.resize(240, 320);
        // Text rows in line edits: the Unicode text editor is a window of its own.
        Inspector.ShowUnicodeEditor = false;
        Show();
        Lab.SetPrinter(&fPrinter);
        Lab.OnUndoRedoEvent = [this](TZVCustomLab&, bool, bool) {
            SeeLists();
            React(TWalkHook::UndoRedo);
        };
        Editor.OnSelect = [this](TZVEditor&) { React(TWalkHook::Select); };
        Editor.OnSelectChange = [this](TZVEditor&) { React(TWalkHook::SelectChange); };
        Lab.OnPrintTitle = [](TZVCustomLab&, int32_t aPage, QString& aTitle) {
            aTitle = QStringLiteral("Page ") + QString::number(aPage);
        };
    }
    ~TGestureWalk() {
        Lab.OnUndoRedoEvent = nullptr;
        Editor.OnSelect = Editor.OnSelectChange = nullptr;
        Lab.OnPrintTitle = nullptr;
        Lab.SetPrinter(nullptr);
    }

    TWalkTrace* Trace = nullptr;
    TGestureWalk(const TGestureWalk&) = delete;
    TGestureWalk& operator=(const TGestureWalk&) = delete;

    // A label of aScene as just read, its elements where the scene says, off
    // the grid too: unmodified, without history, and nothing of the walk
    // before in it. Then the editor's settings as the scene says.
    void Begin(const TScene& aScene) {
        fScene = aScene;
        EndHostCode();
        Editor.Draw = true;
        TInspectedLab scene;
        scene.Measure().SetLabelSizeMM(100, 50);
        scene.CheckBounds = false;
        scene.Title().Print = true;  // a print asks the host's title handler
        for (const TPlaced& p : aScene.Elements) Place(scene, p);
        QBuffer file;
        file.setData(ZVFileBytes(scene));
        file.open(QIODevice::ReadOnly);
        Lab.LoadLabStream(file, false, false);
        Lab.CheckBounds = aScene.CheckBounds;
        Editor.SetSnapMode(aScene.Grid > 0 ? TZVSnap::snGrid : TZVSnap::snNone);
        Editor.GridSettings().SetIncX(float(std::max(aScene.Grid, 1)));
        Editor.GridSettings().SetIncY(float(std::max(aScene.Grid, 1)));
        Redraw();
        Lab.ClearUndoRedo();
        TBinaryWriter saved;
        Lab.SaveToStream(saved);
        fSaved = saved.Data();
        fSavedLists = Lab.UndoLists();
        fChangedSinceSave = false;
        fFiles = {fSaved};
        fReaction.reset();
        fReacted = false;
    }

    // Runs aGesture and checks it; false when the walk cannot go on.
    bool Step(const TGesture& aGesture) {
        if (Trace) Trace->Gesture(Describe(aGesture));
        Clock.Advance(3000);  // a gesture never joins the inspector's burst before it
        if (aGesture.Act == TAct::Reopen) return Reopen();
        if (aGesture.Act == TAct::History) return WalkHistory();
        if (Lab.ElementCount() == 0) Begin(fScene);  // host code emptied the label: the scene again
        const TState before = State();
        const size_t count = before.Lists.Undo.size();
        Expect(count < fFiles.size() && before.File == fFiles[count], "the file changed between two gestures");
        fSavedIn = false;
        fUndos = fRedos = 0;
        fRedoWanted.reset();
        fSeen = before.Lists;
        fReplacedFrom = SIZE_MAX;
        if (aGesture.React >= 0) fReaction = aGesture.React;
        try {
            Run(aGesture);
            fReaction.reset();
        } catch (const Exception&) {
            fReaction.reset();
            fRedoing = false;
            // The project's own errors may reach a host, whose guard goes on; what they leave is checked.
            EndHostCode();
        } catch (const std::exception& e) {
            fReaction.reset();
            ADD_FAILURE() << "the gesture raised " << e.what();
            return false;
        }
        SeeLists();
        if (std::exchange(fReacted, false)) return Rebase(before);
        if (!Answers.Services.Messages().isEmpty()) {
            ADD_FAILURE() << "a handler raised: " << Answers.Services.Messages().join('\n').toStdString();
            Answers.Services.ClearMessages();
        }
        return Check(aGesture, before);
    }

private:
    struct TState {
        QByteArray File;
        TZVUndoLists Lists;
        bool Modified;
        TSeen Seen;
        // The points of the selected elements but dividers, and the selection.
        std::vector<std::pair<TZVIntPoint, TZVIntPoint>> Selected;
        std::vector<uint32_t> Serials;
    };

    void React(TWalkHook aHook) {
        if (!fReaction || TWalkHook(*fReaction / 8) != aHook) return;
        const auto act = TWalkReact(*fReaction % 8);
        fReaction.reset();
        fReacted = true;
        try {
            HostCode(act);
        } catch (const Exception&) {  // a host's guard shows the project's own errors
        }
    }

    void HostCode(TWalkReact aAct) {
        TZVElement* named = Editor.SelectedCount() > 0 ? Editor.GetSelected(1)
                            : Lab.ElementCount() > 0   ? Lab.GetElement(1)
                                                       : nullptr;
        switch (aAct) {
            case TWalkReact::DeleteSelection: return Editor.DeleteSelection();
            case TWalkReact::Clear:
                if (WalkPlays("clear")) Lab.Clear();
                return;
            case TWalkReact::DeleteNamed:
                if (named) Lab.RemoveElement(named, true, true);
                return;
            case TWalkReact::Read: (void)ZVFileBytes(Lab); return;
            case TWalkReact::Undo:
                if (Lab.UndoCount() > 0) Lab.UndoRedo(TZVURAction::urUndo);
                return;
            case TWalkReact::Redo:
                if (Lab.RedoCount() > 0) Lab.UndoRedo(TZVURAction::urRedo);
                return;
            case TWalkReact::Setter:
                if (named) named->SetColor(named->Color() ^ 0x00FF00);
                return;
            case TWalkReact::HeldSetter: {
                TZVHostCallsWait held(Lab);
                if (named) named->SetColor(named->Color() ^ 0x00FF00);
                return;
            }
        }
    }

    // After host code in an event or a change no step holds: a change of
    // bytes is a step or marks the label, and the files the history reaches,
    // walked there and back, become the walk's.
    bool Rebase(const TState& aBefore) {
        const TState after = State();
        const bool stepped = after.Lists.Undo != aBefore.Lists.Undo || after.Lists.Redo != aBefore.Lists.Redo;
        Expect(stepped || fSavedIn || after.File == aBefore.File || after.Modified,
               "the file changed without a step or a mark");
        if (after.File != fSaved) Expect(after.Modified, "the file differs from the one saved and Modified is not set");
        fChangedSinceSave = true;
        const size_t n = after.Lists.Undo.size(), m = after.Lists.Redo.size();
        std::vector<QByteArray> files(n + m + 1);
        files[n] = after.File;
        Editor.Draw = false;
        for (size_t i = n; i-- > 0;) {
            if (!Undone(TZVURAction::urUndo, "an undo")) return false;
            files[i] = ZVFileBytes(Lab);
        }
        for (size_t i = 0; i < n + m; ++i) {
            if (!Undone(TZVURAction::urRedo, "a redo")) return false;
            files[i + 1] = ZVFileBytes(Lab);
        }
        for (size_t i = 0; i < m; ++i)
            if (!Undone(TZVURAction::urUndo, "an undo")) return false;
        Editor.Draw = true;
        Expect(ZVFileBytes(Lab) == after.File, "the history walked there and back gives another file");
        Expect(files[n] == after.File, "undone and redone, the file is not the one after the gesture");
        if (SelectedSerials(Editor) != after.Serials) SelectSerials(Editor, after.Serials);
        Redraw();
        fFiles = std::move(files);
        return true;
    }

    // A save, then an open of what was saved: the label writes the file it
    // read, unmodified, without history; an open that must change it (a data
    // flag bound to no field switched off) leaves it marked.
    bool Reopen() {
        SaveLabel();
        try {
            Lab.LoadLabel(fDir.filePath(QStringLiteral("walk.eti")), false, false);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the open raised " << e.what();
            return false;
        }
        Redraw();
        const QByteArray read = ZVFileBytes(Lab);
        qsizetype at = 0;
        while (at < read.size() && at < fSaved.size() && read[at] == fSaved[at]) ++at;
        Expect(read == fSaved || Lab.Modified(), "the file opened writes another than the one saved, from byte " +
                                                     std::to_string(at) + " of " + std::to_string(read.size()) +
                                                     " (saved " + std::to_string(fSaved.size()) + "), unmarked");
        Expect(read != fSaved || !Lab.Modified(), "an open of the file saved leaves Modified set");
        Expect(Lab.UndoCount() == 0 && Lab.RedoCount() == 0, "an open leaves a history");
        fSavedLists = Lab.UndoLists();
        fChangedSinceSave = Lab.Modified();
        fFiles = {read};
        return true;
    }

    // The whole history undone to the bottom and redone to the top: each
    // file known at its place, and back where it was, the file it was.
    bool WalkHistory() {
        SeeLists();
        const size_t n = size_t(Lab.UndoCount()), m = size_t(Lab.RedoCount());
        const QByteArray now = ZVFileBytes(Lab);
        const auto known = [&](size_t aAt) {
            if (aAt < fFiles.size() && !fFiles[aAt].isEmpty())
                Expect(ZVFileBytes(Lab) == fFiles[aAt],
                       "at undo count " + std::to_string(aAt) + " the history gives another file than it did");
        };
        Editor.Draw = false;
        for (size_t i = n; i-- > 0;) {
            if (!Undone(TZVURAction::urUndo, "an undo")) return false;
            known(i);
        }
        for (size_t i = 1; i <= n + m; ++i) {
            if (!Undone(TZVURAction::urRedo, "a redo")) return false;
            known(i);
        }
        for (size_t i = 0; i < m; ++i)
            if (!Undone(TZVURAction::urUndo, "an undo")) return false;
        Editor.Draw = true;
        Redraw();
        Expect(ZVFileBytes(Lab) == now, "the history walked down and up does not give back the file");
        if (!Lab.Modified()) Expect(now == fSaved, "walked down and up, Modified is cleared off the saved file");
        return true;
    }

    // Host code's list call on aElement, by aArg.
    void ListCall(TZVElement& aElement, int aArg) {
        if (!WalkPlays("lists")) return;
        const QString text = QStringLiteral("part ") + QString::number(aArg);
        const QByteArray id = "p" + QByteArray::number(aArg);
        if (auto* layout = dynamic_cast<TZVLayout*>(&aElement)) {
            switch (aArg % 5) {
                case 0: layout->AddColumn(std::make_unique<TZVColLayout>(Lab, layout)); break;
                case 1: layout->AddRow(std::make_unique<TZVRowLayout>(Lab, layout)); break;
                case 2: layout->ClearColumns(); break;
                case 3: layout->ClearRows(); break;
                default: layout->Clear(); break;
            }
        } else if (auto* table = dynamic_cast<TZVTable*>(&aElement)) {
            table->ClearColumns();
        } else if (auto* poly = dynamic_cast<TZVPolyText*>(&aElement)) {
            if (aArg % 2)
                poly->ClearElements();
            else
                poly->AddPart(text, id, {}, aArg % 4 == 0);
        } else if (auto* qr = dynamic_cast<TZVQRCodePoly*>(&aElement)) {
            if (aArg % 2)
                qr->ClearElements();
            else
                qr->AddPart(text, id, {}, aArg % 4 == 0);
        }
        Redraw();
    }

    // Host code's setter of a part of the label, by aArg.
    void LabelPart(int aArg, int aValue) {
        if (!WalkPlays("label")) return;
        const float by = float(1 + std::abs(aValue) % 5);
        switch (aArg % 8) {
            case 0: Lab.Measure().SetMarLeft(by); break;
            case 1: Lab.Measure().SetDiHor(by); break;
            case 2: Lab.Frame().SetDist1(by); break;
            case 3: Lab.Frame().SetPenWidth(by / 2); break;
            case 4: Lab.Title().SetFontHeight(2 + by); break;
            case 5: Lab.PrintInfo().SetNumLabs(int32_t(by)); break;
            case 6: {
                auto counter = std::make_unique<TZVCounter>();
                counter->Name = QStringLiteral("C") + QString::number(aValue);
                Lab.AddCounter(std::move(counter));
                break;
            }
            default: Lab.ClearCounters(); break;
        }
        Redraw();
    }

    TState State() {
        TState s{ZVFileBytes(Lab), Lab.UndoLists(), Lab.Modified(), SeenOf(Lab), {}, SelectedSerials(Editor)};
        for (int32_t i = 1; i <= Editor.SelectedCount(); ++i)
            if (const TZVElement* e = Editor.GetSelected(i); e->ElementType() != TZVEle::deColRowLay)
                s.Selected.emplace_back(e->P1, e->P2);
        return s;
    }

    // What a host's guard leaves after its code raised: the button up, no group open.
    void EndHostCode() {
        if (Editor.BackLab()->Drag) TSurfaceMouse{*Editor.BackLab()}.Release({0, 0});
        Lab.SetUnReIni(1);
    }

    void Redraw() {
        Editor.PaintEle = Editor.PaintSel = true;
        Editor.BackLab()->repaint();
    }

    TZVElement& ElementAt(int aIndex) const { return *Lab.GetElement(1 + aIndex % Lab.ElementCount()); }
    // Where a click picks the element: a layout on its left edge, the others in the middle.
    static QPoint PickPoint(const TZVElement& aElement) {
        const QPoint middle = BorderMiddle(aElement);
        return aElement.ElementType() == TZVEle::deLayout ? QPoint(aElement.Border().Left + 1, middle.y()) : middle;
    }
    TZVLayout* FirstLayout() const {
        for (int32_t i = 1; i <= Lab.ElementCount(); ++i)
            if (auto* layout = dynamic_cast<TZVLayout*>(Lab.GetElement(i))) return layout;
        return nullptr;
    }

    void SaveLabel() {
        Lab.SaveToFile(fDir.filePath(QStringLiteral("walk.eti")));
        Expect(!Lab.Modified(), "a save leaves Modified set");
        fSaved = ZVFileBytes(Lab);
        fSavedLists = Lab.UndoLists();
        fChangedSinceSave = false;
        fSavedIn = true;
    }
    void UndoRedo(TZVURAction aAction) {
        // A group half recorded has a step of its own already.
        SeeLists();
        if (aAction == TZVURAction::urRedo && Lab.RedoCount() > 0) fRedoWanted = Lab.UndoLists().Redo;
        ++(aAction == TZVURAction::urUndo ? fUndos : fRedos);
        fRedoing = aAction == TZVURAction::urRedo;
        Lab.UndoRedo(aAction);
        fRedoing = false;
    }
    // The lists as the label has them now, against those seen last: a new
    // step on top of the undo steps kept, with no redo step left, replaced
    // the redo steps, unless a redo took the last of them.
    void SeeLists() {
        TZVUndoLists now = Lab.UndoLists();
        const size_t kept = CommonPrefix(fSeen.Undo, now.Undo);
        const bool redone = fRedoing && fSeen.Redo.size() == 1 && now.Undo.size() == kept + 1;
        if (!fSeen.Redo.empty() && now.Redo.empty() && now.Undo.size() > kept && !redone)
            fReplacedFrom = std::min(fReplacedFrom, kept);
        fSeen = std::move(now);
    }
    void Key(int aArg) { QTest::keyClick(&Editor, kArrows[aArg % 4], kArrowShifts[aArg / 4 % 3]); }

    // The field of row aRow of the selection with aValue typed; null when the selection has no such row.
    QPointer<QWidget> TypeIntoField(int aRow, int aValue) {
        Inspector.Inspect();
        const int row = Row(kRows[aRow % 2]);
        if (row < 0) return nullptr;
        Inspector.SelectRow(row);
        QPointer<QWidget> field = Inspector.InplaceEditor();
        if (field) TypeOverField(field, std::to_string(aValue).c_str());
        return field;
    }

    // Host code writes property aRow of aElement, of those it does not
    // skip, with another value.
    void HostSet(TZVElement& aElement, int aRow) {
        std::vector<const TZVPropInfo*> rows;
        for (const TZVPropInfo& info : Lab.ElementClasses().Find(uint8_t(aElement.ElementType()))->Properties)
            if (!kHostSkips.contains(info.Name)) rows.push_back(&info);
        const TZVPropInfo& info = *rows[size_t(aRow) % rows.size()];
        // As the README asks of a host: nothing more after an element's setter.
        info.Set(aElement, OtherValue(info, info.Get(aElement)));
        // The surface paints as host code returns: a text or a code takes
        // its size from its content again.
        Redraw();
    }

    // The user gives inspector row aRow (of those shown) another value and
    // enters it: a list its next item, a field a value typed over, a check
    // box a Space. Colours, pickers and dialogs ask the user: nothing.
    void EditCell(int aRow) {
        const std::vector<TZvProp>& rows = Inspector.Props();
        if (rows.empty()) return;
        const int row = aRow % int(rows.size());
        if (rows[size_t(row)].Name == kNotFiled.toLatin1()) return;
        const bool toggle = ZVRowKind(rows[size_t(row)].Kind).Action == TZVRowAction::raToggle;
        Inspector.SelectRow(row);
        if (toggle) return QTest::keyClick(&Inspector, Qt::Key_Space);
        const QPointer<QWidget> field = Inspector.InplaceEditor();
        if (auto* list = qobject_cast<QComboBox*>(field.data()); list && list->count() > 1)
            list->setCurrentIndex((list->currentIndex() + 1) % list->count());
        else if (auto* edit = qobject_cast<QLineEdit*>(field.data()))
            TypeOverField(edit, OtherText(edit->text()).toUtf8().constData());
        if (field) QTest::keyClick(field.data(), Qt::Key_Return);
    }

    void InTheMiddle(const TGesture& aG, QPointer<QWidget>& aField) {
        const int arg = aG.MidArg;
        switch (aG.Mid) {
            case TMid::None: break;
            case TMid::Save: SaveLabel(); break;
            case TMid::Undo: UndoRedo(TZVURAction::urUndo); break;
            case TMid::Redo: UndoRedo(TZVURAction::urRedo); break;
            case TMid::CtrlKey: Key(4 + arg % 4); break;
            case TMid::ShiftKey: Key(8 + arg % 4); break;
            case TMid::Command: RunCommand(Editor, arg); break;
            case TMid::Escape: QTest::keyClick(&Editor, Qt::Key_Escape); break;
            case TMid::FieldEscape:
                if (aField) QTest::keyClick(aField.data(), Qt::Key_Escape);
                break;
            case TMid::Setter:
                if (Lab.ElementCount() > 0) HostSet(ElementAt(aG.Element), arg);
                break;
            case TMid::Cell: EditCell(arg); break;
        }
    }

    void Run(const TGesture& aG) {
        TSurfaceMouse mouse{*Editor.BackLab()};
        switch (aG.Act) {
            case TAct::Click: mouse.Click(PickPoint(ElementAt(aG.Element))); break;
            case TAct::ShiftClick: mouse.Click(PickPoint(ElementAt(aG.Element)), Qt::ShiftModifier); break;
            case TAct::Divider:
                if (TZVLayout* layout = FirstLayout()) {
                    Editor.Select(layout);
                    Redraw();
                    // Host code in OnSelect may have deleted it.
                    if ((layout = FirstLayout()) && layout->ColCount() > 1)
                        mouse.Click({layout->GetColumn(1)->PosX, BorderMiddle(*layout).y()});
                }
                break;
            case TAct::Drag: {
                QPointer<QWidget> field;
                if (aG.Mid == TMid::FieldEscape) field = TypeIntoField(aG.MidArg, 7 + aG.MidArg % 20);
                if (Lab.ElementCount() == 0) break;  // host code in an event of the field emptied the label
                const QPoint at = PickPoint(ElementAt(aG.Element));
                const QPoint to = at + QPoint(aG.DX, aG.DY);
                mouse.Press(at);
                // The point may be a handle's, a line end's or a divider's: only a move is held to the grid.
                const bool moves = Editor.BackLab()->Drag && ZVMoveDrag(Editor.BackLab()->DragType);
                mouse.Move(at + QPoint(aG.DX, aG.DY) / 2);
                mouse.Move(to);
                InTheMiddle(aG, field);
                mouse.Move(aG.Back ? at : to + QPoint(aG.DX, aG.DY) / 4);
                mouse.Release(aG.Back ? at : to + QPoint(aG.DX, aG.DY) / 4);
                fDragged = moves && aG.Mid == TMid::None && !aG.Back && (aG.DX != 0 || aG.DY != 0);
                break;
            }
            case TAct::Handle:
                if (Editor.SelectedCount() == 1) {
                    const QPoint h = HandleCentre(Editor.BackLab()->R[size_t(aG.Arg % 8)]);
                    mouse.Drag(h, h + QPoint(aG.DX, aG.DY));
                }
                break;
            case TAct::Key: Key(aG.Arg); break;
            case TAct::Command: RunCommand(Editor, aG.Arg); break;
            case TAct::CommandTwice:
                RunCommand(Editor, aG.Arg);
                Redraw();
                RunCommand(Editor, aG.Arg);
                break;
            case TAct::Field: {
                QPointer<QWidget> field = TypeIntoField(aG.Arg, aG.DX);
                InTheMiddle(aG, field);
                if (field) QTest::keyClick(field.data(), aG.Back ? Qt::Key_Escape : Qt::Key_Return);
                break;
            }
            case TAct::Undo: UndoRedo(TZVURAction::urUndo); break;
            case TAct::Redo: UndoRedo(TZVURAction::urRedo); break;
            case TAct::Save: SaveLabel(); break;
            case TAct::Setter: HostSet(ElementAt(aG.Element), aG.Arg); break;
            case TAct::Group: {
                TZVElement& a = ElementAt(aG.Element);
                const uint32_t b = ElementAt(aG.Element + 1 + aG.Arg % std::max(1, Lab.ElementCount() - 1)).Serial;
                QPointer<QWidget> none;
                Lab.SetUnReIni(2);
                a.SetColor(a.Color() ^ 0x0000FF);
                InTheMiddle(aG, none);
                // Host code in an event may have deleted it.
                if (TZVElement* second = Lab.ElementBySerial(b)) second->SetColor(second->Color() ^ 0x00FF00);
                Lab.SetUnReIni(1);
                break;
            }
            case TAct::ListCall: ListCall(ElementAt(aG.Element), aG.Arg); break;
            case TAct::LabelPart: LabelPart(aG.Arg, aG.DX); break;
            case TAct::Turn:
                if (!WalkPlays("turns")) break;
                aG.Arg % 2 ? Lab.RotateRight() : Lab.RotateLeft();
                Redraw();
                break;
            case TAct::Print:
                if (!WalkPlays("print")) break;
                if (aG.Arg % 2 == 0)
                    Lab.PrintLabels(-1, TZVPrintKind::pkDriver);
                else
                    Lab.BuildOnDemandPreview();
                break;
            case TAct::Reopen:
            case TAct::History: break;
        }
    }

    // The steps a gesture may add: one each for the user's gestures in it.
    // A drag ended by an edit while the button is down is a step before the
    // edit's; a field escaped meanwhile adds its own and its putting back.
    static size_t MaxSteps(const TGesture& aG) {
        if (aG.Act == TAct::Drag && aG.Mid == TMid::FieldEscape) return 3;
        if (aG.Act == TAct::Drag && aG.Mid != TMid::None) return 2;
        return 1;
    }

    bool Undone(TZVURAction aAction, const char* aWhat) {
        try {
            Lab.UndoRedo(aAction);
            return true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << aWhat << " raised " << e.what();
            return false;
        }
    }

    // Walks aCount steps with aThere and as many back: each changes bytes,
    // and back gives the file aNow again. Gives the files on the way, nearest first.
    std::optional<std::vector<QByteArray>> WalkAndBack(TZVURAction aThere, size_t aCount, const QByteArray& aNow) {
        const TZVURAction back = aThere == TZVURAction::urUndo ? TZVURAction::urRedo : TZVURAction::urUndo;
        const char* there = aThere == TZVURAction::urUndo ? "an undo" : "a redo";
        std::vector<QByteArray> files;
        QByteArray was = aNow;
        for (size_t i = 0; i < aCount; ++i) {
            if (!Undone(aThere, there)) return std::nullopt;
            files.push_back(ZVFileBytes(Lab));
            Expect(files.back() != was, std::string(there) + " of a step of this gesture changes no byte");
            was = files.back();
        }
        for (size_t i = aCount; i-- > 0;) {
            Expect(ZVFileBytes(Lab) == files[i], "undo and redo do not give back the same file");
            if (!Undone(back, "going back")) return std::nullopt;
        }
        Expect(ZVFileBytes(Lab) == aNow, "undone and redone, the file is not the one after the gesture");
        return files;
    }

    bool Check(const TGesture& aG, const TState& aBefore) {
        const TState after = State();
        // A change no step holds marks the label; a change of the page drops the history, whose steps hold elements.
        const bool kept = after.Lists.Undo == aBefore.Lists.Undo && after.Lists.Redo == aBefore.Lists.Redo;
        const bool dropped =
            (aG.Act == TAct::Turn || aG.Act == TAct::LabelPart) && after.Lists.Undo.empty() && after.Lists.Redo.empty();
        if ((kept || dropped) && after.File != aBefore.File && after.Modified) return Rebase(aBefore);
        const size_t replacedFrom = fReplacedFrom;
        const std::vector<QByteArray>& undo0 = aBefore.Lists.Undo;
        const std::vector<QByteArray>& redo0 = aBefore.Lists.Redo;
        const std::vector<QByteArray>& undo1 = after.Lists.Undo;
        const std::vector<QByteArray>& redo1 = after.Lists.Redo;
        const size_t n0 = undo0.size(), n1 = undo1.size();
        const size_t p = CommonPrefix(undo0, undo1);
        const size_t q = CommonPrefix(redo0, redo1);
        Expect(p + size_t(fUndos) >= n0, "the gesture changed a step recorded before it");
        const size_t added = n1 - p;
        Expect(added <= MaxSteps(aG), std::to_string(added) + " new undo steps");
        if (after.Lists == aBefore.Lists) {
            Expect(after.File == aBefore.File, "the file changed without an undo step");
            if (!fSavedIn) {
                Expect(after.Modified == aBefore.Modified, "Modified changed by a gesture that changed nothing");
            }
        }
        if (added == 0 && fUndos == 0 && fRedos == 0) {
            Expect(redo1 == redo0, "a gesture that recorded nothing changed the redo list");
        }
        if (fRedoWanted) {
            // While the button is down the drag's own step may come after the redo.
            std::vector<QByteArray> kept = *fRedoWanted;
            kept.pop_back();
            Expect(aG.Act == TAct::Redo ? redo1 == kept : CommonPrefix(redo1, kept) == redo1.size(),
                   "the redo did not keep the other undone steps");
        }
        if (p == n1 && p < fFiles.size() && !fFiles[p].isEmpty()) {
            Expect(after.File == fFiles[p], "the file is not the one of its place in the history");
        }
        if (aG.Act == TAct::Key) CheckKey(aG.Arg, aBefore, after);
        if ((aG.Act == TAct::Command || aG.Act == TAct::CommandTwice) && added > 0) {
            Expect(after.Seen != aBefore.Seen, "a command recorded a step that changes nothing a user sees");
        }
        if (aG.Act == TAct::Drag && fDragged && added > 0) CheckOnGrid(aBefore, after);
        fDragged = false;

        // The new undo steps, walked back and forth, then the new redo steps;
        // the surface paints what the gesture left, not the walk.
        Editor.Draw = false;
        const std::optional<std::vector<QByteArray>> down = WalkAndBack(TZVURAction::urUndo, added, after.File);
        if (!down) return false;
        if (p < fFiles.size() && !fFiles[p].isEmpty() && added > 0) {
            Expect(down->back() == fFiles[p], "undoing the gesture's steps does not give back the file from before");
        }
        if (fRedoWanted && n0 + 1 < fFiles.size() && !fFiles[n0 + 1].isEmpty() && n1 > n0 &&
            n1 - n0 - 1 <= down->size()) {
            const QByteArray& redone = n1 == n0 + 1 ? after.File : (*down)[n1 - n0 - 2];
            Expect(redone == fFiles[n0 + 1], "the redo does not give back the file after the step");
        }
        const size_t fresh = redo1.size() - std::min(q, redo1.size());
        const std::optional<std::vector<QByteArray>> up = WalkAndBack(TZVURAction::urRedo, fresh, after.File);
        if (!up) return false;
        Editor.Draw = true;
        // Back on the gesture's position: cleared, Modified says the label is its saved file.
        if (!Lab.Modified())
            Expect(ZVFileBytes(Lab) == fSaved, "walked back and forth, Modified is cleared off the saved file");
        if (SelectedSerials(Editor) != after.Serials) SelectSerials(Editor, after.Serials);
        if (added + fresh > 0) Redraw();

        // The model: files below p stay, the new ones are as walked; the redo
        // steps kept keep theirs when they keep their counts.
        std::vector<QByteArray> files(n1 + redo1.size() + 1);
        for (size_t i = 0; i <= p && i < fFiles.size(); ++i) files[i] = fFiles[i];
        for (size_t i = 0; i < added; ++i) files[n1 - 1 - i] = (*down)[i];
        files[n1] = after.File;
        for (size_t i = 0; i < fresh; ++i) files[n1 + 1 + i] = (*up)[i];
        if (n1 + redo1.size() == n0 + redo0.size())
            for (size_t i = n1 + fresh + 1; i < files.size() && i < fFiles.size(); ++i) files[i] = fFiles[i];
        // Nothing lost: each file the history reached before the gesture is
        // reached still, but those a new step replaced. Up to p the steps and
        // the file at p are as they were; past the files walked, the redo
        // steps kept lead on from the last of them.
        for (size_t i = p + 1; i < fFiles.size() && i <= replacedFrom; ++i) {
            if (fFiles[i].isEmpty()) continue;
            Expect(i < files.size() && files[i] == fFiles[i],
                   "the file at undo count " + std::to_string(i) + ", which the history reached before, is lost");
        }
        fFiles = std::move(files);

        fChangedSinceSave = fChangedSinceSave || after.File != fSaved || after.Lists != fSavedLists;
        if (after.File != fSaved) {
            Expect(after.Modified, "the file differs from the one saved and Modified is not set");
        }
        if (!fChangedSinceSave) {
            Expect(!after.Modified, "Modified is set though nothing changed since the save");
        }
        if ((aG.Act == TAct::Undo || aG.Act == TAct::Redo) && after.Lists != aBefore.Lists) {
            // Clear exactly on the position of the save, which holds its file.
            const bool atSave = after.Lists.Saved.At == int32_t(n1);
            Expect(after.Modified == !atSave, "an undo or redo leaves Modified off the saved position");
            if (atSave) Expect(after.File == fSaved, "the saved position holds another file");
        }
        return true;
    }

    // A key changes only what it names, in its own direction or not at all:
    // Ctrl moves every point by one offset, Shift moves the second point.
    void CheckKey(int aArg, const TState& aBefore, const TState& aAfter) const {
        const int shift = aArg / 4 % 3;
        if (shift == 0 || aBefore.Selected.size() != aAfter.Selected.size()) return;
        const bool across = aArg % 4 < 2;
        const int way = aArg % 2 == 0 ? -1 : 1;
        for (size_t i = 0; i < aAfter.Selected.size(); ++i) {
            const auto& [p1, p2] = aBefore.Selected[i];
            const auto& [q1, q2] = aAfter.Selected[i];
            const TZVIntPoint was = shift == 1 ? p1 : p2, now = shift == 1 ? q1 : q2;
            const int64_t along = across ? int64_t{now.X} - was.X : int64_t{now.Y} - was.Y;
            const int64_t other = across ? int64_t{now.Y} - was.Y : int64_t{now.X} - was.X;
            Expect(Sign(along) != -way, "a key moved element " + std::to_string(i) + " against its arrow");
            Expect(other == 0, "a key moved element " + std::to_string(i) + " along the other axis");
            if (shift == 2)
                Expect(q1 == p1, "Shift and an arrow moved the first point of element " + std::to_string(i));
        }
    }

    // A drag released off its press pixel that moved the selection brings
    // the first element's first point onto the grid on both axes, unless an
    // edge stopped it. A press on a handle, a line's end or a divider drags that.
    void CheckOnGrid(const TState& aBefore, const TState& aAfter) const {
        if (Editor.SnapMode() != TZVSnap::snGrid || aAfter.Serials.empty() || aAfter.Serials != aBefore.Serials ||
            aAfter.Selected.empty())
            return;
        const TZVIntPoint q1 = aAfter.Selected.front().first;
        // The label's sides as it lies now: a turn swaps them.
        const int32_t width = Lab.Measure().WidthHundredths(), height = Lab.Measure().HeightHundredths();
        for (int32_t i = 1; i <= Editor.SelectedCount(); ++i) {
            // A line typed past its other end keeps its frame from end to end, unordered.
            TZVIntRect f = Editor.GetSelected(i)->Frame;
            ZVOrderRect(f);
            if (f.Left <= 0 || f.Top <= 0 || f.Right >= width || f.Bottom >= height) return;
        }
        Expect(q1.X % ZVGridStep(Editor.Grid.IncX, width) == 0, "a drag left x off the grid");
        Expect(q1.Y % ZVGridStep(Editor.Grid.IncY, height) == 0, "a drag left y off the grid");
    }

    TKZVDialogScript Answers;
    TQtTextMeasurer fMeasurer;
    TRecordingPrinter fPrinter{fMeasurer};
    TScene fScene;
    std::optional<int> fReaction;  // of the gesture under way, until it runs
    bool fReacted = false;
    // A save syncs its file to the disk: in memory that costs nothing.
    QTemporaryDir fDir{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/zvwalk-XXXXXX")
                                                                          : QDir::tempPath() + "/zvwalk-XXXXXX"};
    // The file at each undo count the label can reach; empty where not known.
    std::vector<QByteArray> fFiles;
    QByteArray fSaved;
    TZVUndoLists fSavedLists;
    bool fChangedSinceSave = false;
    // Of the gesture under way.
    bool fSavedIn = false;
    bool fDragged = false;
    int fUndos = 0;
    int fRedos = 0;
    std::optional<std::vector<QByteArray>> fRedoWanted;
    // The lists as last seen, and the undo count from which a new step
    // replaced the redo states.
    TZVUndoLists fSeen;
    size_t fReplacedFrom = SIZE_MAX;
    bool fRedoing = false;
};

// A failure of a walk: the gesture it came after and its first message.
struct TWalkFailure {
    size_t Gesture;
    std::string Message;
};

// A walk of gestures on a scene: the first gesture whose check failed, and
// the file after each gesture played.
struct TWalked {
    std::optional<TWalkFailure> Failure;
    std::vector<QByteArray> Files;
};

// Runs aGestures on aScene, stopping at the first gesture whose check fails.
TWalked Walk(TGestureWalk& aWalk, const TScene& aScene, const std::vector<TGesture>& aGestures) {
    ::testing::TestPartResultArray failures;
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    aWalk.Begin(aScene);
    TWalked walked;
    for (size_t i = 0; i < aGestures.size(); ++i) {
        const bool goesOn = aWalk.Step(aGestures[i]);
        walked.Files.push_back(ZVFileBytes(aWalk.Lab));
        if (failures.size() > 0) walked.Failure = TWalkFailure{i, failures.GetTestPartResult(0).message()};
        if (!goesOn && !walked.Failure) walked.Failure = TWalkFailure{i, "the walk stopped"};
        if (walked.Failure) break;
    }
    return walked;
}

std::string Replay(const TScene& aScene, const std::vector<TGesture>& aGestures, size_t aUpTo) {
    std::string text = Describe(aScene) + "\n";
    for (size_t i = 0; i <= aUpTo && i < aGestures.size(); ++i)
        text += "  " + std::to_string(i) + ": " + Describe(aGestures[i]) + "\n";
    return text;
}

// A seed's scene: three to five elements of varied kinds, sometimes one past
// the right or bottom edge, sometimes the grid snap on.
TScene RandomScene(std::mt19937& aRandom) {
    const auto pick = [&](int aLow, int aHigh) { return std::uniform_int_distribution<int>(aLow, aHigh)(aRandom); };
    TScene scene;
    scene.Grid = pick(0, 3) == 0 ? pick(1, 5) : 0;
    scene.CheckBounds = pick(0, 2) != 0;
    const int count = pick(3, 5);
    for (int i = 0; i < count; ++i) {
        // QR codes encode at every paint: fewer of them.
        constexpr int kKindWeights[] = {3, 2, 3, 2, 1, 2, 1, 1, 1};
        const auto kind =
            TKind(std::discrete_distribution<int>(std::begin(kKindWeights), std::end(kKindWeights))(aRandom));
        const int32_t x = pick(100, 8000), y = pick(100, 4000);
        scene.Elements.push_back({kind, x, y, x + pick(300, 3000), y + pick(200, 1500)});
    }
    if (pick(0, 2) == 0) {
        TPlaced& past = scene.Elements[size_t(pick(0, count - 1))];
        if (pick(0, 1) == 0)
            past.X2 = kWidth + pick(100, 800), past.X1 = std::min(past.X1, kWidth - 1000);
        else
            past.Y2 = kHeight + pick(100, 800), past.Y1 = std::min(past.Y1, kHeight - 800);
        if (past.Kind == TKind::Text || past.Kind == TKind::QRCode || past.Kind == TKind::BarCode)
            past.X1 = kWidth - pick(100, 600);
    }
    return scene;
}

TGesture RandomGesture(std::mt19937& aRandom, const TGesture* aLast) {
    const auto pick = [&](int aLow, int aHigh) { return std::uniform_int_distribution<int>(aLow, aHigh)(aRandom); };
    // The same command again, as a user who presses it twice.
    if (aLast && aLast->Act == TAct::Command && pick(0, 2) == 0) return *aLast;
    constexpr int kWeights[] = {12, 4, 3, 20, 6, 14, 7, 4, 6, 6, 4, 4, 3, 4, 3, 3, 2, 2, 1, 0};
    std::discrete_distribution<int> acts(std::begin(kWeights), std::end(kWeights));
    // Args reach every property a host or the inspector writes.
    TGesture g{TAct(acts(aRandom)), pick(0, 9), pick(0, 47), pick(-40, 40), pick(-40, 40)};
    if (pick(0, 4) == 0) g.DY = 0;
    if (g.Act == TAct::Field) g.DX = pick(-5, 110);
    if (g.Act == TAct::Drag && pick(0, 9) < 4) g.Mid = TMid(pick(1, 10));
    if ((g.Act == TAct::Field || g.Act == TAct::Group) && pick(0, 1) == 0) g.Mid = TMid(pick(1, 2));
    g.MidArg = pick(0, 47);
    g.Back = pick(0, 4) == 0;
    if (pick(0, 3) == 0 && WalkPlays("events")) g.React = pick(0, 23);
    return g;
}

constexpr int kGesturesPerSeed = 12;
constexpr int kLongGestures = 200;
constexpr int kLongInterval = 25;  // gestures between a long walk's save, history and open
constexpr int kSeeds = 110;        // one in ten walks long: this many keep the time a CI run allows

// A seed's scene and gestures, and how they played.
struct TSeedWalk {
    TScene Scene;
    std::vector<TGesture> Gestures;
    TWalked Walked;
};

// Plays seeds aFirst to aLast in turn on one walk, and hands each to aPlayed.
void PlaySeeds(int aFirst, int aLast, const std::function<void(int, const TSeedWalk&)>& aPlayed) {
    TGestureWalk walker;
    TWalkTrace trace;
    walker.Trace = &trace;
    for (int seed = aFirst; seed <= aLast; ++seed) {
        std::mt19937 random{uint32_t(seed)};
        TSeedWalk walk{RandomScene(random), {}, {}};
        const bool isLong = WalksLong(seed);
        for (int i = 1; i <= (isLong ? kLongGestures : kGesturesPerSeed); ++i) {
            walk.Gestures.push_back(RandomGesture(random, walk.Gestures.empty() ? nullptr : &walk.Gestures.back()));
            if (isLong && i % kLongInterval == 0)
                for (const TAct act : {TAct::Save, TAct::History, TAct::Reopen}) walk.Gestures.push_back({act});
        }
        trace.Seed("legacy walk", seed);
        walk.Walked = Walk(walker, walk.Scene, walk.Gestures);
        aPlayed(seed, walk);
    }
}

}  // namespace

// Random walks of twelve gestures each from fixed seeds, one in ten of 200
// with a save, the whole history and an open every 25. A failing seed is
// shown as it fails with its scene and its gestures up to the one whose
// check failed, the first three in full.
TEST(ZVGestureWalk, EveryGestureOfARandomWalkPassesTheGestureCheck) {
    std::vector<std::string> failing;
    const TWalkSeeds seeds = WalkSeedRange(kSeeds);
    ASSERT_TRUE(seeds.Fault.empty()) << seeds.Fault;
    PlaySeeds(seeds.First, seeds.Last, [&](int aSeed, const TSeedWalk& aWalk) {
        const std::optional<TWalkFailure>& failure = aWalk.Walked.Failure;
        if (!failure) return;
        std::string line = failure->Message;
        std::replace(line.begin(), line.end(), '\n', ' ');
        failing.push_back(std::to_string(aSeed) + " at " + std::to_string(failure->Gesture) + " " +
                          Describe(aWalk.Gestures[failure->Gesture]) + ": " + line);
        // As it fails: a later seed may stop the program.
        if (failing.size() <= 3)
            ADD_FAILURE() << "seed " << failing.back() << "\n" << Replay(aWalk.Scene, aWalk.Gestures, failure->Gesture);
        else
            ADD_FAILURE() << "seed " << failing.back();
    });
    std::string all;
    for (const std::string& line : failing) all += "\n  seed " + line;
    EXPECT_TRUE(failing.empty()) << failing.size() << " seeds fail:" << all;
}

// Walks written by hand, one for each way a gesture has been seen to break the check.
TEST(ZVGestureWalk, EveryNamedWalkPassesTheGestureCheck) {
    constexpr int kShiftRight = 9, kCtrlRight = 5, kSpaceHorizontal = 10, kCentreAcross = 8, kRectColour = 2;
    constexpr int kBarCodeEleAlign = 6, kBarCodeFieldName = 8, kRectEleAlign = 6;
    constexpr int kElevenInX1 = 4;      // a field escaped during a drag: row 4 % 2, 7 + 4 % 20 typed
    constexpr int kBarCodeFactor = 19;  // Factor among a barcode's inspector rows
    constexpr int kAlignFirstLeft = int(TZVAlignPos::epFirstLeft), kAlignTop = int(TZVAlignPos::epTop);
    constexpr int kAlignBottom = int(TZVAlignPos::epBottom);
    constexpr int kUndoEventDeletesTheSelection = int(TWalkHook::UndoRedo) * 8 + int(TWalkReact::DeleteSelection);
    constexpr int kTableY1 = 21;        // Y1 among the table's rows a host writes
    constexpr int kTextTextAlign = 17;  // TextAlign among a text's rows a host writes
    constexpr int kClearsInTheStepsEvent = int(TWalkHook::UndoRedo) * 8 + int(TWalkReact::Clear);
    constexpr int kUndoesInTheStepsEvent = int(TWalkHook::UndoRedo) * 8 + int(TWalkReact::Undo);
    constexpr int kBarCodeDistance = 15, kBarCodeShowNumber = 19;  // among a barcode's rows a host writes
    constexpr int kPolyTextIsBarcode = 9;                          // among a poly text's rows a host writes
    const TScene two{{{TKind::Rect, 1013, 1021, 3007, 2011}, {TKind::Rect, 5017, 1031, 7019, 2023}}};
    const TScene codes{
        {{TKind::Text, 1000, 1000, 0, 0}, {TKind::QRCode, 4000, 1000, 0, 0}, {TKind::BarCode, 6000, 2500, 0, 0}}};
    const TScene pastTheEdges{
        {{TKind::Layout, 5001, 1000, kWidth + 392, 2500}, {TKind::Line, 1000, 2000, 3000, kHeight + 300}}};
    const TScene overlapping{{{TKind::Rect, 634, 1000, 4000, 2000},
                              {TKind::Rect, 1000, 2500, 2500, 3500},
                              {TKind::Rect, 1500, 4000, 6000, 4500}}};
    const TScene layout{{{TKind::Layout, 1234, 1017, 8765, 3987}}};
    const TScene grid{{{TKind::Rect, 513, 507, 2513, 1507}}, 5};
    const TScene nearTheEdge{{{TKind::Rect, 7307, 236, 9976, 916}}, 3};
    const TScene lineUpToTheTop{{{TKind::Line, 1013, 807, 2011, 1007}}, 5};
    const TScene pastTheTurnedEdge{{{TKind::Rect, 6800, 1805, 8479, kHeight + 690}}, 4};
    const TScene freeLayout{{{TKind::Layout, 3381, 1945, 5360, 3219}}, 3, false};
    const TScene codeOnALayout{{{TKind::Layout, 4192, 2899, 7133, 5119},
                                {TKind::Rect, 6401, 2229, 7159, 3715},
                                {TKind::QRCode, 7171, 740, 0, 0},
                                {TKind::BarCode, 4064, 3217, 0, 0}},
                               5};
    const TScene boxInALayout{{{TKind::Layout, 1000, 1000, 9000, 4000}, {TKind::Rect, 5200, 2600, 5800, 3200}}};
    const TScene table{{{TKind::Table, 2000, 1000, 7000, 4000}}};
    const TScene textAndBox{{{TKind::Text, 1000, 1000, 0, 0}, {TKind::Rect, 2000, 2000, 3000, 2500}}};
    const TScene flatLine{{{TKind::Line, 2000, 3000, 6000, 3000}}};
    const TScene polyText{{{TKind::PolyText, 4000, 2000, 0, 0}}};
    struct Case {
        const char* Name;
        const TScene& Scene;
        std::vector<TGesture> Gestures;
    };
    const Case cases[] = {
        {"a host's group of two saved half way", two, {{TAct::Group, 0, 0, 0, 0, TMid::Save}}},
        {"a host's group of two undone half way", two, {{TAct::Group, 0, 0, 0, 0, TMid::Undo}}},
        {"a redo of its own move while the button is down",
         two,
         {{TAct::Click, 0}, {TAct::Key, 0, kCtrlRight}, {TAct::Undo}, {TAct::Drag, 0, 0, 20, 10, TMid::Redo}}},
        {"a field escaped while the button is down",
         two,
         {{TAct::Click, 0}, {TAct::Drag, 0, 0, 20, 10, TMid::FieldEscape, 30}}},
        {"a field escaped after a save", two, {{TAct::Click, 0}, {TAct::Field, 0, 0, 30, 0, TMid::Save, 0, true}}},
        {"Shift+Right on a text", codes, {{TAct::Click, 0}, {TAct::Key, 0, kShiftRight}}},
        {"Shift+Right on a QR code", codes, {{TAct::Click, 1}, {TAct::Key, 0, kShiftRight}}},
        {"Shift+Right on a barcode", codes, {{TAct::Click, 2}, {TAct::Key, 0, kShiftRight}}},
        {"Shift+Right on a layout past the right edge", pastTheEdges, {{TAct::Click, 0}, {TAct::Key, 0, kShiftRight}}},
        {"Shift+Right on a line past the bottom", pastTheEdges, {{TAct::Click, 1}, {TAct::Key, 0, kShiftRight}}},
        {"Space evenly pressed twice on overlapping boxes",
         overlapping,
         {{TAct::Click, 0}, {TAct::ShiftClick, 1}, {TAct::ShiftClick, 2}, {TAct::CommandTwice, 0, kSpaceHorizontal}}},
        {"align left to the first on a divider", layout, {{TAct::Divider}, {TAct::Command, 0, kAlignFirstLeft}}},
        {"centre on a divider", layout, {{TAct::Divider}, {TAct::Command, 0, kCentreAcross}}},
        {"a drag along one axis on the grid", grid, {{TAct::Click, 0}, {TAct::Drag, 0, 0, 40, 0}}},
        {"Shift+Right on a box near the right edge on the grid",
         nearTheEdge,
         {{TAct::Click, 0}, {TAct::Key, 0, kShiftRight}}},
        {"a line typed over its other end, then dragged up on the grid, that end stopped at the top",
         lineUpToTheTop,
         {{TAct::Click, 0}, {TAct::Field, 0, 1, 17}, {TAct::Drag, 0, 0, 10, -40}}},
        {"a layout's X1 escaped after Shift+Right on the grid",
         freeLayout,
         {{TAct::Click, 0}, {TAct::Key, 0, kShiftRight}, {TAct::Field, 0, 0, -1, 0, TMid::None, 0, true}}},
        {"host code puts a barcode into a layout's cell",
         codeOnALayout,
         {{TAct::Group, 3, 40},
          {TAct::Handle, 4, 29, -36, 0},
          {TAct::Click, 4},
          {TAct::Drag, 3, 25, 32, 0, TMid::Save},
          {TAct::Divider},
          {TAct::Setter, 3, kBarCodeEleAlign},
          {TAct::Click, 7}}},
        {"a field typed back to its value, then escaped while the button is down",
         two,
         {{TAct::Click, 0}, {TAct::Field, 0, 0, 11}, {TAct::Drag, 0, 0, 20, 10, TMid::FieldEscape, kElevenInX1, true}}},
        {"a field typed back to its value, then an undo before Enter",
         two,
         {{TAct::Click, 0}, {TAct::Field, 0, 0, 11}, {TAct::Field, 0, 0, 11, 0, TMid::Undo}}},
        {"a field typed back to its value, then an undo before Escape",
         two,
         {{TAct::Click, 0}, {TAct::Field, 0, 1, 26}, {TAct::Field, 0, 1, 26, 0, TMid::Undo, 0, true}}},
        {"a barcode's Factor entered past its symbology's range while the button is down",
         codes,
         {{TAct::Click, 2}, {TAct::Drag, 2, 0, 0, 0, TMid::Cell, kBarCodeFactor}}},
        {"host code names a barcode's field twice, which reads empty with its data off",
         codes,
         {{TAct::Setter, 2, kBarCodeFieldName}, {TAct::Setter, 2, kBarCodeFieldName}}},
        {"a turned label's box past its new right edge dragged back onto it on the grid",
         pastTheTurnedEdge,
         {{TAct::Turn}, {TAct::Click, 0}, {TAct::Drag, 0, 0, 7, 0}}},
        {"a box anchored in a layout's cell, aligned to the top guide, then deleted by host code",
         boxInALayout,
         {{TAct::Setter, 1, kRectEleAlign},
          {TAct::Click, 1},
          {TAct::Command, 0, kAlignTop, 0, 0, TMid::None, 0, false, kUndoEventDeletesTheSelection}}},
        {"a redo with nothing to redo on a label marked but as saved",
         two,
         {{TAct::Save}, {TAct::Setter, 0, kRectColour}, {TAct::Setter, 0, kRectColour}, {TAct::Redo}}},
        {"a barcode's Distance without its number undone in the step's event, then redone while the button is down",
         codes,
         {{TAct::Setter, 2, kBarCodeShowNumber},
          {TAct::Click, 2},
          {TAct::Setter, 2, kBarCodeDistance, 0, 0, TMid::None, 0, false, kUndoesInTheStepsEvent},
          {TAct::Drag, 2, 0, 20, 10, TMid::Redo, 0, true}}},
        {"host code clears the label in the step's event of a table's Y1",
         table,
         {{TAct::Setter, 0, kTableY1, 0, 0, TMid::None, 0, false, kClearsInTheStepsEvent}}},
        {"align left to a first text centred before the label's edge, pressed twice",
         textAndBox,
         {{TAct::Setter, 0, kTextTextAlign},
          {TAct::Click, 0},
          {TAct::Field, 0, 0, -1},
          {TAct::ShiftClick, 1},
          {TAct::CommandTwice, 0, kAlignFirstLeft}}},
        {"a selected line turned with the page, aligned to the bottom guide, pressed twice",
         flatLine,
         {{TAct::Click, 0}, {TAct::Turn, 1}, {TAct::CommandTwice, 0, kAlignBottom}}},
        {"a poly text made a code it cannot show, turned with the page twice, aligned to the top guide, pressed twice",
         polyText,
         {{TAct::Setter, 0, kPolyTextIsBarcode},
          {TAct::Turn, 1},
          {TAct::Turn, 1},
          {TAct::Click, 0},
          {TAct::CommandTwice, 0, kAlignTop}}},
    };
    TGestureWalk walk;
    for (const Case& c : cases) {
        if (const std::optional<TWalkFailure> failure = Walk(walk, c.Scene, c.Gestures).Failure)
            ADD_FAILURE() << c.Name << ", gesture " << failure->Gesture << ": " << failure->Message << "\n"
                          << Replay(c.Scene, c.Gestures, failure->Gesture);
    }
}

// A seed plays in a run of seeds as it plays alone: after a seed of another
// grid, the file after each of its gestures is the one a replay of it alone
// gives.
TEST(ZVGestureWalk, ASeedPlaysInARunAsItPlaysAlone) {
    for (const int seed : {13, 34, 2217}) {
        SCOPED_TRACE(seed);
        std::vector<TSeedWalk> run, alone;
        const auto keep = [](std::vector<TSeedWalk>& aWalks) {
            return [&aWalks](int, const TSeedWalk& aWalk) { aWalks.push_back(aWalk); };
        };
        PlaySeeds(seed - 1, seed, keep(run));
        PlaySeeds(seed, seed, keep(alone));
        ASSERT_NE(run.front().Scene.Grid, run.back().Scene.Grid) << "the seed before has the same grid";
        const std::vector<QByteArray>& inRun = run.back().Walked.Files;
        const std::vector<QByteArray>& byItself = alone.back().Walked.Files;
        EXPECT_EQ(inRun.size(), byItself.size()) << "the walks stopped at other gestures";
        for (size_t i = 0; i < inRun.size() && i < byItself.size(); ++i)
            EXPECT_TRUE(inRun[i] == byItself[i]) << "the file after gesture " << i << " differs";
    }
}
