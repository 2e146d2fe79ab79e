/*
 * Provides timers in two forms: on QTimer, and on a manual clock that moves when Advance is
 * called. The base class keeps interval and enabled state and calls the virtual Restart on
 * changes; both forms deliver through Fire.
 */
#include "legacy-ui/zvtimers.h"

#include <QTimer>
#include <algorithm>

void TZVTimer::SetInterval(int aMilliseconds) {
    fInterval = std::max(0, aMilliseconds);
    // Restarts even for an equal interval, so the count begins anew.
    Restart();
}

void TZVTimer::SetEnabled(bool aValue) {
    if (aValue == fEnabled) return;
    fEnabled = aValue;
    Restart();
}

void TZVTimer::Fire() const {
    // A copy, so that a handler that frees the timer still runs to its end.
    if (const std::function<void()> handler = fOnTimer) handler();
}

namespace {

class TQtTimer : public TZVTimer {
public:
    TQtTimer() {
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Fire(); });
    }

protected:
    void Restart() override {
        // An interval of 0 stops the timer, as a QTimer started with 0 would fire on every pass of
        // the event loop.
        if (Enabled() && Interval() > 0)
            fTimer.start(Interval());
        else
            fTimer.stop();
    }

private:
    QTimer fTimer;
};

class TQtTimers : public TZVTimers {
public:
    std::unique_ptr<TZVTimer> NewTimer() override { return std::make_unique<TQtTimer>(); }
};

}  // namespace

TZVTimers& ZVQtTimers() {
    static TQtTimers timers;
    return timers;
}

class TZVManualTimers::TManualTimer : public TZVTimer {
public:
    // The timer lists itself with the clock and leaves the list when destroyed, so the clock must
    // outlive it.
    explicit TManualTimer(TZVManualTimers& aClock) : fClock(aClock) { fClock.fTimers.push_back(this); }
    ~TManualTimer() override { std::erase(fClock.fTimers, this); }

    bool Running() const { return Enabled() && Interval() > 0; }
    int64_t Due() const { return fDue; }
    // Fires and counts the next interval.
    void Tick() {
        // Moved on before the handler runs, since that may restart or free this timer; nothing
        // here is touched afterwards.
        fDue += Interval();
        Fire();
    }

protected:
    void Restart() override { fDue = fClock.fNow + Interval(); }

private:
    TZVManualTimers& fClock;
    int64_t fDue = 0;
};

std::unique_ptr<TZVTimer> TZVManualTimers::NewTimer() { return std::make_unique<TManualTimer>(*this); }

void TZVManualTimers::Advance(int64_t aMilliseconds) {
    const int64_t until = fNow + std::max<int64_t>(0, aMilliseconds);
    for (;;) {
        // Looked up afresh each time: a handler may start, stop or free timers.
        TManualTimer* next = nullptr;
        for (TManualTimer* timer : fTimers)
            if (timer->Running() && timer->Due() <= until && (!next || timer->Due() < next->Due())) next = timer;
        if (!next) break;
        // Handlers run at their due time: with interval 10, Advance(25) from 0 fires at 10 and 20
        // and ends at 25.
        fNow = next->Due();
        next->Tick();
    }
    fNow = until;
}
