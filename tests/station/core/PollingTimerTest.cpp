/*
 * Checks that PollingTimer runs only while it is enabled and no pause is open. Pauses can nest
 * through the Pause guard, and only the end of the outermost one lets the timer run again.
 */
#include "PollingTimer.h"

#include <gtest/gtest.h>

TEST(PollingTimer, RunsOnlyWhenEnabledAndNotPaused) {
    PollingTimer timer;
    EXPECT_FALSE(timer.isRunning());
    timer.pause();
    timer.resume();
    EXPECT_FALSE(timer.isRunning()) << "a pause must not start a timer that was never enabled";
    timer.enable();
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.interval(), 400);
}

TEST(PollingTimer, NestedPausesRestartOnlyAfterTheOutermost) {
    PollingTimer timer;
    timer.enable();
    {
        PollingTimer::Pause tick(timer);
        EXPECT_FALSE(timer.isRunning());
        { PollingTimer::Pause messageDuringTick(timer); }
        EXPECT_FALSE(timer.isRunning()) << "a message inside a tick must not restart polling";
    }
    EXPECT_TRUE(timer.isRunning());
}

TEST(PollingTimer, DisabledWhilePausedStaysStopped) {
    PollingTimer timer;
    timer.enable();
    timer.pause();
    timer.disable();
    // A resume after a disable must not bring the timer back.
    timer.resume();
    EXPECT_FALSE(timer.isRunning());
}
