#include "legacy-ui/zvbaselab_scroll.h"

#include "legacy-ui/zvbaselab_screen.h"

#include <QScrollBar>

TZVBaseScroll::TZVBaseScroll(QWidget* aParent)
    : QScrollArea(aParent), fHPos(horizontalScrollBar()->value()), fVPos(verticalScrollBar()->value()) {
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int aValue) {
        if (aValue == fHPos) return;
        fHPos = aValue;
        ZVHandle([this] {
            if (OnScrollHEvent) OnScrollHEvent();
        });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int aValue) {
        if (aValue == fVPos) return;
        fVPos = aValue;
        ZVHandle([this] {
            if (OnScrollVEvent) OnScrollVEvent();
        });
    });
}
