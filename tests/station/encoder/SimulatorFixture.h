#pragma once

#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "QuickEncoderTiming.h"
#include "SimulatedEncoder.h"

#include <gtest/gtest.h>

// A link opened on the simulator over a real pseudo-terminal, paced like a 9600 baud line, with a
// transponder on the encoder and the tests' short waits.
class SimulatorFixture : public testing::Test {
protected:
    void SetUp() override {
        server.start();
        server.openLink(link);
        link.setTiming(quickEncoderTiming());
        device.layCard();
    }

    SimulatedEncoder device;
    EncoderSimServer server{device};
    EncoderLink link;
};
