/*
 * Tests timers on a manual clock, which moves only through Advance and so gives exact firing
 * times, and one Qt timer, which needs a running event loop. Handlers write to local variables
 * that the tests then compare.
 */
#include "legacy-ui/zvtimers.h"

#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

TEST(TZVManualTimers, TimersFireAsTheClockMovesOn) {
    TZVManualTimers clock;
    std::string fired;
    std::unique_ptr<TZVTimer> refresh = clock.NewTimer();
    std::unique_ptr<TZVTimer> undo = clock.NewTimer();
    refresh->SetOnTimer([&] { fired += 'r'; });
    undo->SetOnTimer([&] { fired += 'u'; });
    refresh->SetInterval(500);
    undo->SetInterval(2500);
    refresh->SetEnabled(true);
    undo->SetEnabled(true);
    clock.Advance(499);
    EXPECT_EQ(fired, "");
    clock.Advance(1);
    EXPECT_EQ(fired, "r");
    // Enabling an enabled timer does not start its count again.
    clock.Advance(300);
    refresh->SetEnabled(true);
    clock.Advance(200);
    EXPECT_EQ(fired, "rr");
    clock.Advance(2000);
    // From 1000 to 3000 refresh fires at 1500, 2000, 2500 and 3000, undo once at 2500. At that tie
    // refresh comes first, hence "rrr", "u", "r" after the earlier "rr".
    EXPECT_EQ(fired, "rrrrrur");
    EXPECT_EQ(clock.Now(), 3000);
    // A new interval counts from now; a disabled timer and an interval of 0 never fire.
    clock.Advance(100);
    // Set at 3100, so the next firing is at 4100; the old interval would have fired at 3500.
    refresh->SetInterval(1000);
    clock.Advance(999);
    EXPECT_EQ(fired, "rrrrrur");
    clock.Advance(1);
    EXPECT_EQ(fired, "rrrrrurr");
    undo->SetEnabled(false);
    refresh->SetInterval(0);
    clock.Advance(10000);
    EXPECT_EQ(fired, "rrrrrurr");
}

TEST(TZVManualTimers, AHandlerMayStopOrFreeItsTimer) {
    TZVManualTimers clock;
    int ticks = 0;
    std::unique_ptr<TZVTimer> once = clock.NewTimer();
    once->SetInterval(3000);
    once->SetOnTimer([&] {
        ++ticks;
        once->SetEnabled(false);
    });
    once->SetEnabled(true);
    std::unique_ptr<TZVTimer> freed = clock.NewTimer();
    freed->SetInterval(10);
    freed->SetOnTimer([&] {
        ++ticks;
        freed.reset();
    });
    freed->SetEnabled(true);
    // One call spans many intervals, so Advance must notice after each handler that the timer is
    // stopped or gone. Otherwise the 10 ms timer would go on firing.
    clock.Advance(10000);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(freed, nullptr);
    EXPECT_FALSE(once->Enabled());
}

TEST(ZVQtTimers, ATimerFiresFromTheEventLoop) {
    std::unique_ptr<TZVTimer> timer = ZVQtTimers().NewTimer();
    int ticks = 0;
    timer->SetOnTimer([&] {
        ++ticks;
        timer->SetEnabled(false);
    });
    timer->SetInterval(5);
    timer->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    // 30 ms cover several intervals of 5, enough for a timer still running to raise the count.
    QTest::qWait(30);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
