#pragma once

// A legacy designer shown offscreen, as a host shows it, for the legacy benchmarks.

#include "bench_widgets.h"
#include "legacy-ui/zvbaselab_editor.h"
#include "legacy-ui/zvinspector_painted.h"
#include "legacy/zvbaselab.h"

#include <QCoreApplication>
#include <QWindow>
#include <memory>

// The application object, before any widget.
struct TWidgetsReady {
    TWidgetsReady() { EnsureWidgets(); }
};

// aLab, which outlives it, in an editor shown, its first element selected;
// with an inspector, the inspector shows that selection, as in a host.
class TShownDesigner : private TWidgetsReady {
public:
    TShownDesigner(TZVCustomLab& aLab, bool aInspected) {
        Editor.resize(800, 600);
        Editor.SetZorvek(&aLab);
        if (aInspected) {
            Inspector = std::make_unique<TZVInspector>();
            Inspector->resize(300, 700);
            Editor.SetInspector(Inspector.get());
            Inspector->show();
        }
        Editor.show();
        for (int i = 0; i < 1000 && !Exposed(); ++i) QCoreApplication::processEvents();
        Editor.Select(aLab.GetElement(1));
    }
    bool Exposed() const {
        return Editor.windowHandle()->isExposed() && (!Inspector || Inspector->windowHandle()->isExposed());
    }
    bool Inspected() const { return !Inspector || !Inspector->Props().empty(); }

    TZVEditor Editor;
    std::unique_ptr<TZVInspector> Inspector;
};
