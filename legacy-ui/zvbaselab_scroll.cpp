/*
 * Stores each scroll bar's new value and then reports it through the matching callback, unless it
 * equals the stored position; a position set beforehand with SetHPos or SetVPos therefore lets the
 * bar move there silently.
 */
#include "legacy-ui/zvbaselab_scroll.h"

#include "component/kzv_dialog_kit.h"

#include <QScrollBar>

TZVBaseScroll::TZVBaseScroll(QWidget* aParent)
    : QScrollArea(aParent), fHPos(horizontalScrollBar()->value()), fVPos(verticalScrollBar()->value()) {
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int aValue) {
        if (aValue == fHPos) return;
        fHPos = aValue;
        KZVGuard([this] {
            if (OnScrollHEvent) OnScrollHEvent();
        });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int aValue) {
        if (aValue == fVPos) return;
        fVPos = aValue;
        KZVGuard([this] {
            if (OnScrollVEvent) OnScrollVEvent();
        });
    });
}
