/*
 * Returns the installed clock when one is set, otherwise a system clock created on first use.
 */
#include "Clock.h"

#include "SystemClock.h"

namespace {
Clock* installedClock = nullptr;
}

Clock& Clock::current() {
    static SystemClock systemClock;
    return installedClock ? *installedClock : systemClock;
}

void Clock::setCurrent(Clock* clock) {
    installedClock = clock;
}
