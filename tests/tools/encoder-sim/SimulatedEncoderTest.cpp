/*
 * Checks the simulated encoder by building protocol requests, passing their bytes to respond() and
 * decoding the reply. The tests cover which commands need a card, the answer for an erased slot,
 * damaged and unknown requests, faults that last for a given number of requests, slot writes
 * addressed by the request, and write corruption that waits for a write and is cleared by the
 * no-fault setting.
 */
#include "SimulatedEncoder.h"
#include "EncoderProtocol.h"
#include "EncoderStatus.h"
#include "SlotCodec.h"

#include <gtest/gtest.h>

namespace {

// Every request goes through the byte-level path, so framing and checking are exercised as they
// are on the line.
EncoderReply ask(SimulatedEncoder& device, const EncoderFrame& request) {
    return EncoderReply::check(device.respond(request.toBytes()).bytes);
}

TEST(SimulatedEncoder, CardCommandsNeedATransponderButDeviceCommandsDoNot) {
    SimulatedEncoder device;
    device.setVersion(SimulatedEncoder::LegicTechnology, 3, 1);
    // Poll, slot reads and erases, and the transponder code need a card; version and project code
    // are answered without one.
    const std::pair<EncoderFrame, int> cases[] = {
        {EncoderProtocol::pollRequest(), EncoderStatus::NoTransponder},
        {EncoderProtocol::readSlotRequest(1), EncoderStatus::NoTransponder},
        {EncoderProtocol::eraseSlotRequest(1), EncoderStatus::NoTransponder},
        {EncoderProtocol::transponderCodeRequest(), EncoderStatus::NoTransponder},
        {EncoderProtocol::versionRequest(), EncoderStatus::Success},
        {EncoderProtocol::projectCodeRequest(), EncoderStatus::Success},
    };
    for (const auto& [request, status] : cases)
        EXPECT_EQ(ask(device, request).status(), status) << int(request.byte(0));
    // The version reply carries the technology that setVersion() set.
    EXPECT_EQ(EncoderProtocol::technology(ask(device, EncoderProtocol::versionRequest())),
              SimulatedEncoder::LegicTechnology);
}

TEST(SimulatedEncoder, EmptySlotsAnswer245WithTheirOldBytes) {
    SimulatedEncoder device;
    device.layCard();
    KeySlotRecord record;
    record.roomNumber = 305;
    record.keyNumber = 2;
    device.setSlot(3, record);
    device.eraseSlot(3);
    const EncoderReply reply = ask(device, EncoderProtocol::readSlotRequest(3));
    EXPECT_EQ(reply.status(), EncoderStatus::EmptySlot);
    // The room number comes back little-endian in reply bytes 1 and 2: 305 arrives as 49 and 1,
    // and 49 | 1 << 8 = 305.
    EXPECT_EQ(reply.byte(1) | (reply.byte(2) << 8), 305);
}

TEST(SimulatedEncoder, DamagedRequestsAndUnknownCommands) {
    SimulatedEncoder device;
    QByteArray damaged = EncoderProtocol::versionRequest().toBytes();
    // Overwriting the last of the 12 frame bytes makes the device stay silent with no reply bytes
    // at all.
    damaged[11] = 0x77;
    EXPECT_TRUE(device.respond(damaged).bytes.isEmpty());
    EXPECT_EQ(ask(device, EncoderFrame::request(99)).status(), 255);
    // The silent answer still counts, so requestCount() includes requests that got no reply.
    EXPECT_EQ(device.requestCount(), 2);
}

TEST(SimulatedEncoder, FaultsHitTheNextRequestsOnly) {
    SimulatedEncoder device;
    // A partial reply of 5 bytes for 2 requests; the third request gets the full 12-byte reply.
    device.setFault(SimulatedEncoder::Fault::PartialReply, 5, 2);
    EXPECT_EQ(device.respond(EncoderProtocol::versionRequest().toBytes()).bytes.size(), 5);
    EXPECT_EQ(device.respond(EncoderProtocol::versionRequest().toBytes()).bytes.size(), 5);
    EXPECT_EQ(device.respond(EncoderProtocol::versionRequest().toBytes()).bytes.size(), 12);
    // With no count given, the delay hits one request only, as the next reply shows.
    device.setFault(SimulatedEncoder::Fault::DelayedReply, 1500);
    EXPECT_EQ(device.respond(EncoderProtocol::versionRequest().toBytes()).extraDelayMs, 1500);
    EXPECT_EQ(device.respond(EncoderProtocol::versionRequest().toBytes()).extraDelayMs, 0);
}

TEST(SimulatedEncoder, WriteTakesTheSlotFromTheAddressBits) {
    SimulatedEncoder device;
    device.layCard();
    KeySlotRecord record;
    record.roomNumber = 12;
    record.keyNumber = 63;
    ASSERT_TRUE(ask(device, EncoderProtocol::writeSlotRequest(2, record)).isGood());
    EXPECT_TRUE(device.slotIsEmpty(1));
    EXPECT_EQ(device.slot(2).keyNumber, 63);
    EXPECT_EQ(device.slot(2).roomNumber, 12);
}

// The corruption waits for slot writes (polls and reads pass it by), spoils one payload byte of
// each while answering status 0, and is cleared by "no fault".
TEST(SimulatedEncoder, CorruptWritesSpoilOnePayloadByteOfTheNextWrites) {
    SimulatedEncoder device;
    device.layCard();
    const KeySlotRecord key{GuestRoomKind, 101, 1, 6, 15, 7, 2026, 36, 0};
    // Armed for 2 writes; the poll below does not use one up, so slots 1 and 2 are spoiled and
    // slot 3 is not.
    device.corruptWrites(1, 2); // room number, low byte
    ask(device, EncoderProtocol::pollRequest());
    ASSERT_TRUE(ask(device, EncoderProtocol::writeSlotRequest(1, key)).isGood());
    ASSERT_TRUE(ask(device, EncoderProtocol::writeSlotRequest(2, key)).isGood());
    ASSERT_TRUE(ask(device, EncoderProtocol::writeSlotRequest(3, key)).isGood());
    KeySlotRecord spoiled = key;
    // Room 101 spoiled in its low byte reads back as 100.
    spoiled.roomNumber = 100;
    EXPECT_EQ(device.slot(1), spoiled);
    EXPECT_EQ(device.slot(2), spoiled);
    EXPECT_EQ(device.slot(3), key);

    device.corruptWrites(10); // production number
    // Setting no fault also disarms the pending corruption, so slot 4 is written intact.
    device.setFault(SimulatedEncoder::Fault::None);
    ask(device, EncoderProtocol::writeSlotRequest(4, key));
    EXPECT_EQ(device.slot(4), key);
}

} // namespace
