#pragma once

#include <functional>

class EncoderLink;

// The wait for a transponder to be laid on the encoder.
class TransponderWait {
public:
    // Polls until a transponder answers (true) or keepWaiting() says to stop (false); after a poll
    // without a good answer it pauses for the link's retry pause, the window kept alive. keepWaiting()
    // runs before every poll: the station lets window messages run there and answers whether its
    // prompt is still shown. A poll without an answer never counts as a transponder.
    static bool WaitForTransponder(EncoderLink& link, const std::function<bool()>& keepWaiting);
};
