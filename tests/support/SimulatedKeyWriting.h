#pragma once

// The guest key writing logic on a station test bed, driving the encoder simulator over a
// pseudo-terminal with a card laid on it (no wire pacing).

#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "GuestKeyWriteModel.h"
#include "GuestKeyWriter.h"
#include "KeyStationTestBed.h"
#include "QuickEncoderTiming.h"
#include "SimulatedEncoder.h"

struct SimulatedKeyWriting {
    KeyStationTestBed bed;
    SimulatedEncoder device;
    EncoderSimServer server{device};
    EncoderLink link;
    GuestKeyWriteModel model{bed.stationMessages, bed.statements, {}};
    GuestKeyWriter writer{bed.stationMessages, link, bed.statements, bed.db, bed.keySettings, bed.user};

    SimulatedKeyWriting() { startEncoder(); }
    // On a database another bed made (a station in a process of its own, see ChildTestRun).
    explicit SimulatedKeyWriting(const SqlConnectionParameters& existing) : bed(existing) { startEncoder(); }

private:
    void startEncoder() {
        server.start();
        server.openLink(link);
        link.setTiming(quickEncoderTiming());
        device.setPacing(false);
        device.layCard();
    }
};
