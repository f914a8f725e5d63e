#pragma once

#include <functional>

class EncoderLink;

// The wait for a transponder to be laid on the encoder.
class TransponderWait {
public:
    // After a poll that got no good answer the next one waits this long (milliseconds, window kept
    // alive), so a missing encoder does not keep the processor busy.
    static constexpr int RetryPause = 200;

    // Polls until a transponder answers (true) or keepWaiting() says to stop (false). keepWaiting()
    // runs before every poll: the station lets window messages run there and answers whether its
    // prompt is still shown. A poll without an answer never counts as a transponder.
    static bool WaitForTransponder(EncoderLink& link, const std::function<bool()>& keepWaiting);
};
