/*
 * Packs a key slot record into bytes 1 to 10 of an encoder frame and unpacks it, along with the
 * slot addressing that this needs. encodePayload masks each field to its bytes without checking,
 * so writeProblem is what keeps out-of-range values from being cut. Decoding always sets the kind
 * to guest room, since the kind is not on the wire. emptySlot gives the record for a slot the
 * encoder reports as empty.
 */
#include "SlotCodec.h"

namespace {
std::uint8_t lowByte(qint32 value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
std::uint8_t highByte(qint32 value) {
    return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
// Builds a little-endian 16-bit value: bytes 0x65 then 0x00 give 101.
qint32 word(const EncoderFrame& frame, int lowIndex) {
    return frame.byte(lowIndex) | (frame.byte(lowIndex + 1) << 8);
}
} // namespace

std::uint8_t SlotCodec::slotAddress(int slot) {
    const int index = slot - 1;
    // Bit 0 of the slot index goes to bit 6 and bit 1 to bit 7: slot 3 gives index 2, so 0x80.
    // Slot 5 would give 0x00, like slot 1.
    return static_cast<std::uint8_t>(((index & 1) << 6) | (((index >> 1) & 1) << 7));
}

QString SlotCodec::writeProblem(const KeySlotRecord& record) {
    if (record.keyNumber < 0 || record.keyNumber > MaxKeyNumber)
        return QStringLiteral("Anahtar numarası 0 ile %1 arasında olmalı (%2).")
            .arg(MaxKeyNumber)
            .arg(record.keyNumber);
    if (record.roomNumber < 0 || record.roomNumber > MaxRoomNumber)
        return QStringLiteral("Oda numarası 0 ile %1 arasında olmalı (%2).")
            .arg(MaxRoomNumber)
            .arg(record.roomNumber);
    return {};
}

void SlotCodec::encodePayload(int slot, const KeySlotRecord& record, EncoderFrame& frame) {
    frame.setByte(1, lowByte(record.roomNumber));
    frame.setByte(2, highByte(record.roomNumber));
    // The key number shares byte 3 with the address. With key 63 or below it stays in bits 0–5:
    // slot 2, key 5 gives 0x40 + 5 = 0x45.
    frame.setByte(3, static_cast<std::uint8_t>(slotAddress(slot) + lowByte(record.keyNumber)));
    frame.setByte(4, lowByte(record.checkoutTimeCode));
    frame.setByte(5, lowByte(record.checkoutDay));
    frame.setByte(6, lowByte(record.checkoutMonth));
    // The year takes two bytes, low byte first. The time code, day, month, options and production
    // number take one byte each, so values above 255 lose their high part.
    frame.setByte(7, lowByte(record.checkoutYear));
    frame.setByte(8, highByte(record.checkoutYear));
    frame.setByte(9, lowByte(record.options));
    frame.setByte(10, lowByte(record.productionNumber));
}

void SlotCodec::decodePayload(const EncoderFrame& frame, KeySlotRecord& record) {
    decodeHeader(frame, record);
    record.checkoutTimeCode = frame.byte(4);
    record.checkoutDay = frame.byte(5);
    record.checkoutMonth = frame.byte(6);
    record.checkoutYear = word(frame, 7);
    record.options = frame.byte(9);
    record.productionNumber = frame.byte(10);
}

void SlotCodec::decodeHeader(const EncoderFrame& frame, KeySlotRecord& record) {
    // The wire carries no kind, so every decoded slot is taken as a guest room.
    record.kind = GuestRoomKind;
    record.roomNumber = word(frame, 1);
    // The byte is taken whole: whatever the encoder returns there is shown as the key number.
    record.keyNumber = frame.byte(3);
}

KeySlotRecord SlotCodec::emptySlot() {
    KeySlotRecord record;
    record.kind = EmptySlotKind;
    return record;
}
