/*
 * Keeps polling the link for a transponder until one answers or the caller says stop. After a
 * failed poll it pauses in a local event loop.
 */
#include "TransponderWait.h"

#include "EncoderLink.h"

#include <QEventLoop>
#include <QTimer>

namespace {
void pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

bool TransponderWait::WaitForTransponder(EncoderLink& link, const std::function<bool()>& keepWaiting) {
    while (keepWaiting()) {
        const int result = link.PollTransponder();
        if (result > 0)
            return true;
        // A zero result polls again at once; only a negative one pauses.
        if (result < 0)
            pause(link.timing().retryPause);
    }
    return false;
}
