#pragma once
// Runs the event loop until a condition holds: a list counts its rows in a posted event
// after its first screen, so a round is over only once the rows are all there. No pause
// between the passes, so the wait adds nothing to the time measured.
#include <functional>

class EventWait {
public:
    // false when the condition still fails after timeoutMs.
    static bool Until(const std::function<bool()>& done, int timeoutMs = 120000);
};
