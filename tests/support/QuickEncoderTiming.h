#pragma once

#include "EncoderTiming.h"

// Encoder waits for the tests: short, so that a reply that never comes or comes late costs little,
// yet long enough that the simulator on a busy machine still answers in time.
inline EncoderTiming quickEncoderTiming() {
    EncoderTiming timing;
    timing.readTotal = 300;
    timing.readInterval = 150;
    timing.write = 1000;
    timing.settle = 150;
    timing.settleLimit = 450;
    timing.retryPause = 20;
    return timing;
}
