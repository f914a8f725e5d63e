#pragma once

#include "EncoderFrame.h"

// How long the link waits on the encoder, in milliseconds. The defaults are the device's line
// times: a 12-byte read gives up 1000 ms after it started or 500 ms after the last byte, a write
// after 2200 ms. Tests set shorter times, so that a reply that never comes costs them little.
struct EncoderTiming {
    static constexpr int DeviceReadTotal = 80 * EncoderFrame::Size + 40;

    int readTotal = DeviceReadTotal;
    int readInterval = 500;
    int write = 100 * EncoderFrame::Size + 1000;
    // After an exchange without a good reply the line must stay quiet this long (waiting at most
    // settleLimit in all) before the next request goes out, so that a reply coming late is not
    // taken for the next one's.
    int settle = DeviceReadTotal;
    int settleLimit = 3 * DeviceReadTotal;
    // The wait for a transponder pauses this long after a poll that got no answer, so that a
    // missing encoder does not keep the processor busy.
    int retryPause = 200;

    bool operator==(const EncoderTiming&) const = default;
};
