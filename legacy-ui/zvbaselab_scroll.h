#pragma once

#include <QScrollArea>
#include <cstdint>
#include <functional>

// The scroll box of the legacy label editor: it tells the rulers when either
// scroll bar moves.
class TZVBaseScroll : public QScrollArea {
public:
    explicit TZVBaseScroll(QWidget* aParent = nullptr);

    // The positions last reported.
    int32_t HPos() const { return fHPos; }
    void SetHPos(int32_t aValue) { fHPos = aValue; }
    int32_t VPos() const { return fVPos; }
    void SetVPos(int32_t aValue) { fVPos = aValue; }
    std::function<void()> OnScrollHEvent;
    std::function<void()> OnScrollVEvent;

private:
    int32_t fHPos;
    int32_t fVPos;
};
