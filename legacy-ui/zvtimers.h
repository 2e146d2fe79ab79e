#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// A timer of the UI thread: while enabled it calls its handler every Interval
// milliseconds; an interval of 0 never fires.
class TZVTimer {
public:
    virtual ~TZVTimer() = default;

    int Interval() const { return fInterval; }
    // Counting starts again when the timer is enabled.
    void SetInterval(int aMilliseconds);
    bool Enabled() const { return fEnabled; }
    // Enabling an enabled timer does not start its count again.
    void SetEnabled(bool aValue);
    void SetOnTimer(std::function<void()> aValue) { fOnTimer = std::move(aValue); }

protected:
    // Counts the interval from now while enabled, else stops.
    virtual void Restart() = 0;
    // The handler may free the timer.
    void Fire() const;

private:
    int fInterval = 1000;
    bool fEnabled = false;
    std::function<void()> fOnTimer;
};

// Where timers come from: Qt's event loop, or a clock that a test moves on.
class TZVTimers {
public:
    virtual ~TZVTimers() = default;
    virtual std::unique_ptr<TZVTimer> NewTimer() = 0;
};

// Timers over QTimer.
TZVTimers& ZVQtTimers();

// A clock that only Advance moves; its timers must not outlive it.
class TZVManualTimers : public TZVTimers {
public:
    TZVManualTimers() = default;
    TZVManualTimers(const TZVManualTimers&) = delete;
    TZVManualTimers& operator=(const TZVManualTimers&) = delete;

    std::unique_ptr<TZVTimer> NewTimer() override;
    // Moves the clock on by aMilliseconds, firing each timer as it falls due, in time order.
    void Advance(int64_t aMilliseconds);
    int64_t Now() const { return fNow; }

private:
    class TManualTimer;
    int64_t fNow = 0;
    std::vector<TManualTimer*> fTimers;
};
