/*
 * Checks the condition before each pass of the event loop, each pass lasting at most 50 ms, until
 * it holds or the deadline passes.
 */
#include "EventWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

bool EventWait::Until(const std::function<bool()>& done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}
