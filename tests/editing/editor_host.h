#pragma once

#include "component/kzv_vcl.h"
#include "core/kzv_base_item.h"
#include "core/kzv_base_measure.h"
#include "core/kzv_edactions.h"
#include "editing/kzv_base_editor.h"
#include "tests/core/test_label.h"

#include <Qt>
#include <algorithm>
#include <cstdint>
#include <vector>

// One event of a scripted host design surface, in micrometres of label space.
enum class THostEvent {
    evTool,     // the host picks Action
    evPress,    // left press
    evDrag,     // mouse move with the button down
    evRelease,  // left release
    evRight,    // right press
    evEnter,    // Enter: the right button's step
    evEscape,   // Escape: leave the action
    evKey,      // arrow key: (X, Y) the direction of one step, (GX, GY) the grid steps (0 off)
    evRadius,   // a radius typed on the keyboard
    evHandle,   // a press on a handle: the move kind Move at point Pos
    evDelete,   // Delete: the selection deleted
    evPaste,    // Ctrl+V: the clipboard's items pasted
};

struct THostStep {
    THostEvent Event;
    int64_t X = 0;
    int64_t Y = 0;
    // Drags: the grid-snapped cursor, handle targets or grid steps as the move
    // kind reads them; -1 none.
    int64_t GX = -1;
    int64_t GY = -1;
    Qt::KeyboardModifiers Mods{};
    TKZVEdAction Action = TKZVEdAction::eaNone;
    TKZVMoveType Move = TKZVMoveType::mtNone;
    int16_t Pos = 0;
};

inline THostStep Tool(TKZVEdAction aAction) { return {THostEvent::evTool, 0, 0, -1, -1, {}, aAction}; }
inline THostStep Press(int64_t x, int64_t y, Qt::KeyboardModifiers aMods = {}) {
    return {THostEvent::evPress, x, y, -1, -1, aMods};
}
inline THostStep Drag(int64_t x, int64_t y, int64_t gx = -1, int64_t gy = -1) {
    return {THostEvent::evDrag, x, y, gx, gy};
}
inline THostStep Release(int64_t x, int64_t y) { return {THostEvent::evRelease, x, y}; }
inline THostStep Right(int64_t x, int64_t y) { return {THostEvent::evRight, x, y}; }
inline THostStep Enter() { return {THostEvent::evEnter}; }
inline THostStep Escape() { return {THostEvent::evEscape}; }
inline THostStep Key(int dx, int dy, int64_t aGridX = 0, int64_t aGridY = 0) {
    return {THostEvent::evKey, dx, dy, aGridX, aGridY};
}
inline THostStep Radius(int64_t b) { return {THostEvent::evRadius, b}; }
inline THostStep Delete() { return {THostEvent::evDelete}; }
inline THostStep Paste() { return {THostEvent::evPaste}; }
inline THostStep Handle(TKZVMoveType aMove, int16_t aPos, int64_t x, int64_t y) {
    return {THostEvent::evHandle, x, y, -1, -1, {}, TKZVEdAction::eaNone, aMove, aPos};
}

// A host design surface over one label: it forwards its events to the
// editor as a surface does (drags as the negated displacement or the raw
// cursor, by move kind) and watches the label as an editor view (kind 0)
// and an inspector (kind 1). Every host starts from TEdActions::Reset.
class TEditorHost {
public:
    static constexpr int32_t kGap = 500;

    TKZorvek label;
    TKZVEditor editor{label};
    TTestObserver view{0};
    TTestObserver inspector{1};

    TEditorHost() {
        label.Measure().SetLabelSizeMM(100, 60);
        label.Attach(view);
        label.Attach(inspector);
        TEdActions::Reset(label.EditInfo());
        Forget();
    }
    ~TEditorHost() {
        label.Detach(view);
        label.Detach(inspector);
    }
    TEditorHost(const TEditorHost&) = delete;
    TEditorHost& operator=(const TEditorHost&) = delete;

    // Drops what the observers heard and what can be undone so far.
    void Forget() {
        view.Codes.clear();
        view.Values.clear();
        inspector.Codes.clear();
        inspector.Values.clear();
        label.Clear({TKZVClear::cleUndoRedo}, false);
    }

    void Play(const std::vector<THostStep>& aScript) {
        for (const THostStep& s : aScript) Step(s);
    }

    void Step(const THostStep& s) {
        using enum THostEvent;
        switch (s.Event) {
            case evTool: label.SetAction(s.Action); break;
            case evPress:
                editor.PickEditor(s.X, s.Y, kGap, s.Mods);
                fLastX = s.X;
                fLastY = s.Y;
                break;
            case evHandle:
                TEdActions::SetMove(s.Move, s.Pos, label.EditInfo());
                fLastX = s.X;
                fLastY = s.Y;
                break;
            case evDrag:
                if (RawCursor())
                    editor.MoveEditor(s.X, s.Y, s.GX, s.GY, false);
                else
                    editor.MoveEditor(fLastX - s.X, fLastY - s.Y, s.GX, s.GY, false);
                fLastX = s.X;
                fLastY = s.Y;
                break;
            case evRelease: editor.UpEditor(s.X, s.Y); break;
            case evRight: editor.RightButton(s.X, s.Y, kGap, s.Mods); break;
            case evEnter: editor.RightButton(fLastX, fLastY, kGap, {}); break;
            case evEscape: editor.LastAction(); break;
            case evKey: {
                const int64_t step = label.BaseMoveInc();
                editor.MoveEditor(-s.X * step, -s.Y * step, s.GX, s.GY, true);
                break;
            }
            case evRadius: editor.PickEditor(s.X, {}); break;
            case evDelete: label.DeleteSelection(); break;
            case evPaste: label.PasteSelection(); break;
        }
    }

    // Whether the view heard aCode, and how often.
    int Heard(TKZVChangeCode aCode) const {
        return static_cast<int>(std::count(view.Codes.begin(), view.Codes.end(), static_cast<int>(aCode)));
    }
    int InspectorHeard(TKZVChangeCode aCode) const {
        return static_cast<int>(std::count(inspector.Codes.begin(), inspector.Codes.end(), static_cast<int>(aCode)));
    }

    TKZVBaseItem* Item(int32_t aIndex) const { return label.GetItem(aIndex); }
    TKZVBaseItem* LastItem() const { return label.GetItem(label.ItemsCount()); }

    // An item made through its creation slot, outside any script.
    TKZVBaseItem* Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) { return label.AddBaseLine(x1, y1, x2, y2); }

private:
    // Point, radius, arc and link-curve drags pass the cursor itself.
    static bool RawCursor() {
        using enum TKZVMoveType;
        const TKZVMoveType m = TEdActions::EdMoveType();
        return m == mtRadio || m == mtRadioX || m == mtRadioY || m == mtLinkCurve || m == mtBezier ||
               m == mtBezierCtrl || m == mtPoint || m == mtPolyPoint || m == mtArc;
    }

    int64_t fLastX = 0;
    int64_t fLastY = 0;
};
