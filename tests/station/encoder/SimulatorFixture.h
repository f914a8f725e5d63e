#pragma once

#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "SimulatedEncoder.h"

#include <gtest/gtest.h>

// A link opened on the simulator over a real pseudo-terminal, paced like a 9600 baud line, with a
// transponder on the encoder.
class SimulatorFixture : public testing::Test {
protected:
    void SetUp() override {
        server.start();
        server.openLink(link);
        device.layCard();
    }

    SimulatedEncoder device;
    EncoderSimServer server{device};
    EncoderLink link;
};
