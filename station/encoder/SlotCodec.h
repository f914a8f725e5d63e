#pragma once

#include "EncoderFrame.h"
#include "KeySlotRecord.h"

#include <QString>

// Slot addressing and the on-wire layout of a key slot (bytes 1 to 10 of a write request and of a
// good read reply): room low/high, slot address + key number, time code, day, month, year low/high,
// options, production number.
class SlotCodec {
public:
    static constexpr int SlotCount = 4;
    static constexpr int MaxKeyNumber = 63;
    static constexpr int MaxRoomNumber = 65535;

    static bool isValidSlot(int slot) { return slot >= 1 && slot <= SlotCount; }
    // Slot 1 = 0x00, 2 = 0x40, 3 = 0x80, 4 = 0xC0.
    static std::uint8_t slotAddress(int slot);

    // Checkout times are kept in steps of 20 minutes: hour × 3 + minute div 20.
    static int timeCode(int hour, int minute) { return hour * 3 + minute / 20; }
    static int hourOf(int timeCode) { return timeCode / 3; }
    static int minuteOf(int timeCode) { return (timeCode % 3) * 20; }

    // Empty when the record fits its bytes; otherwise why it cannot be written. A key number above
    // 63 would spill into the slot address bits and a room above 65535 would lose its high part,
    // so the key would open another slot or another door.
    static QString writeProblem(const KeySlotRecord& record);

    static void encodePayload(int slot, const KeySlotRecord& record, EncoderFrame& frame);
    // All eight fields from the payload; the kind becomes a guest room.
    static void decodePayload(const EncoderFrame& frame, KeySlotRecord& record);
    // Room and key number only; the kind becomes a guest room.
    static void decodeHeader(const EncoderFrame& frame, KeySlotRecord& record);
    // An empty slot: the kind says so and every other field is zero.
    static KeySlotRecord emptySlot();
};
