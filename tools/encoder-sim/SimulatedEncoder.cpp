/*
 * Simulates the card encoder behind one mutex: each public setter and getter locks it for its
 * single field, and respond() is the single entry point for line requests. respond counts the
 * request and answers it only if the frame passes EncoderReply::check. It then lets applyFault
 * reshape the reply and counts down a scheduled card lift. answer, storeWrite, slotReply and
 * applyFault run with the lock already held by respond, and they read the fields directly. Public
 * slot numbers run from 1 to 4, while internal indices run from 0 to 3 and come from the request's
 * address byte.
 */
#include "SimulatedEncoder.h"

#include "EncoderCommand.h"
#include "EncoderFrame.h"
#include "EncoderReply.h"
#include "EncoderStatus.h"
#include "SlotCodec.h"

namespace {

// Status for a command the device does not know.
constexpr int UnknownCommandStatus = 255;

// A frame carrying only a status, serialized; the int is narrowed to a byte, so 256 would go out
// as 0.
QByteArray statusReply(int status) {
    return EncoderFrame::request(static_cast<std::uint8_t>(status)).toBytes();
}

// The slot index is the top two bits of the address byte, so it is always 0 to 3 and fits slots_;
// for example 0x80 gives 2, the third slot.
int slotIndexOf(std::uint8_t addressByte) {
    return addressByte >> 6;
}

} // namespace

SimulatedEncoder::SimulatedEncoder() = default;

void SimulatedEncoder::layCard() {
    QMutexLocker lock(&mutex_);
    cardPresent_ = true;
}

void SimulatedEncoder::liftCard() {
    QMutexLocker lock(&mutex_);
    cardPresent_ = false;
}

bool SimulatedEncoder::cardPresent() const {
    QMutexLocker lock(&mutex_);
    return cardPresent_;
}

void SimulatedEncoder::setTransponderCode(qint32 code) {
    QMutexLocker lock(&mutex_);
    transponderCode_ = code;
}

qint32 SimulatedEncoder::transponderCode() const {
    QMutexLocker lock(&mutex_);
    return transponderCode_;
}

// Slots are numbered 1 to 4 here; at() throws std::out_of_range for any other number, and a write
// always marks the slot full.
void SimulatedEncoder::setSlot(int slot, const KeySlotRecord& record) {
    QMutexLocker lock(&mutex_);
    slots_.at(slot - 1) = Slot{false, record};
}

void SimulatedEncoder::eraseSlot(int slot) {
    QMutexLocker lock(&mutex_);
    // Only the flag changes, so slot() reports it empty while slotReply still encodes the old
    // record under the EmptySlot status.
    slots_.at(slot - 1).empty = true;
}

bool SimulatedEncoder::slotIsEmpty(int slot) const {
    QMutexLocker lock(&mutex_);
    return slots_.at(slot - 1).empty;
}

KeySlotRecord SimulatedEncoder::slot(int slot) const {
    QMutexLocker lock(&mutex_);
    const Slot& held = slots_.at(slot - 1);
    return held.empty ? SlotCodec::emptySlot() : held.record;
}

void SimulatedEncoder::setVersion(int technology, int major, int minor) {
    QMutexLocker lock(&mutex_);
    technology_ = technology;
    major_ = major;
    minor_ = minor;
}

void SimulatedEncoder::setProjectCode(int code) {
    QMutexLocker lock(&mutex_);
    projectCode_ = code;
}

int SimulatedEncoder::technology() const {
    QMutexLocker lock(&mutex_);
    return technology_;
}

void SimulatedEncoder::setFault(Fault fault, int value, int count) {
    QMutexLocker lock(&mutex_);
    fault_ = fault;
    faultValue_ = value;
    // A zero count makes applyFault a no-op. Fault::None also drops pending corrupt writes, but
    // other faults leave them as they are.
    faultCount_ = fault == Fault::None ? 0 : count;
    if (fault == Fault::None)
        corruptWrites_ = 0;
}

void SimulatedEncoder::corruptWrites(int payloadByte, int count) {
    QMutexLocker lock(&mutex_);
    corruptByte_ = payloadByte;
    corruptWrites_ = count;
}

void SimulatedEncoder::liftCardAfter(int commands) {
    QMutexLocker lock(&mutex_);
    liftAfter_ = commands;
}

void SimulatedEncoder::setBaudRate(int baud) {
    QMutexLocker lock(&mutex_);
    baudRate_ = baud;
}

int SimulatedEncoder::baudRate() const {
    QMutexLocker lock(&mutex_);
    return baudRate_;
}

void SimulatedEncoder::setPacing(bool on) {
    QMutexLocker lock(&mutex_);
    pacing_ = on;
}

bool SimulatedEncoder::pacing() const {
    QMutexLocker lock(&mutex_);
    return pacing_;
}

void SimulatedEncoder::setDeviceTime(int milliseconds) {
    QMutexLocker lock(&mutex_);
    deviceTime_ = milliseconds;
}

int SimulatedEncoder::deviceTime() const {
    QMutexLocker lock(&mutex_);
    return deviceTime_;
}

int SimulatedEncoder::requestCount() const {
    QMutexLocker lock(&mutex_);
    return requestCount_;
}

SimulatedEncoder::Response SimulatedEncoder::respond(const QByteArray& request) {
    QMutexLocker lock(&mutex_);
    // Damaged requests and swallowed replies are counted too.
    ++requestCount_;
    Response response;
    // A request damaged on the line is ignored, as the device cannot tell what was meant.
    if (EncoderReply::check(request).isGood())
        response.bytes = answer(request);
    // Faults apply even when a damaged request left no bytes; a Status fault then produces a reply
    // where the device would have stayed silent.
    applyFault(response);
    // The lift comes after the answer, so with liftCardAfter(2) the first two requests still see
    // the card and the third gets NoTransponder.
    if (liftAfter_ > 0 && --liftAfter_ == 0)
        cardPresent_ = false;
    return response;
}

QByteArray SimulatedEncoder::answer(const QByteArray& request) {
    const auto command = static_cast<std::uint8_t>(request[0]);
    const auto addressByte = static_cast<std::uint8_t>(request[3]);
    // Version and ProjectCode are answered with no card on the device; the card commands get only
    // a NoTransponder status.
    const bool needsCard = command == EncoderCommand::Poll || command == EncoderCommand::ReadSlot ||
                           command == EncoderCommand::WriteSlot || command == EncoderCommand::EraseSlot ||
                           command == EncoderCommand::TransponderCode;
    if (needsCard && !cardPresent_)
        return statusReply(EncoderStatus::NoTransponder);

    EncoderFrame reply = EncoderFrame::request(EncoderStatus::Success);
    switch (command) {
    case EncoderCommand::Poll:
        // Poll signals a card by setting byte 3 to 1 in a Success frame.
        reply.setByte(3, 1);
        break;
    case EncoderCommand::ReadSlot:
        return slotReply(slotIndexOf(addressByte));
    case EncoderCommand::WriteSlot:
        storeWrite(request);
        break;
    case EncoderCommand::EraseSlot:
        // A protocol erase, like eraseSlot, clears only the flag and keeps the stored record.
        slots_[slotIndexOf(addressByte)].empty = true;
        break;
    case EncoderCommand::Version:
        reply.setByte(6, static_cast<std::uint8_t>(technology_));
        reply.setByte(9, static_cast<std::uint8_t>(major_));
        reply.setByte(10, static_cast<std::uint8_t>(minor_));
        break;
    case EncoderCommand::ProjectCode:
        reply.setByte(1, static_cast<std::uint8_t>(projectCode_));
        break;
    case EncoderCommand::TransponderCode:
        // The code goes out low byte first in bytes 3 to 6; for example 0x01020304 gives 04 03 02
        // 01. The cast to quint32 keeps the shifts of negative codes well defined.
        for (int i = 0; i < 4; ++i)
            reply.setByte(3 + i, static_cast<std::uint8_t>(quint32(transponderCode_) >> (8 * i)));
        break;
    default:
        return statusReply(UnknownCommandStatus);
    }
    return reply.toBytes();
}

void SimulatedEncoder::storeWrite(const QByteArray& request) {
    // The reply is Success regardless, so a corrupted write looks good on the line while the
    // stored bytes differ by the flipped bit.
    EncoderFrame payload = EncoderReply::check(request).frame();
    if (corruptWrites_ > 0) {
        --corruptWrites_;
        payload.setByte(corruptByte_, payload.byte(corruptByte_) ^ 0x01);
    }
    KeySlotRecord record;
    SlotCodec::decodePayload(payload, record);
    // Only the bits allowed by SlotCodec::MaxKeyNumber are stored as the key number.
    record.keyNumber &= SlotCodec::MaxKeyNumber;
    slots_[slotIndexOf(static_cast<std::uint8_t>(request[3]))] = Slot{false, record};
}

// The record is encoded even for an empty slot, so a read of an erased slot returns its old bytes
// with the EmptySlot status.
QByteArray SimulatedEncoder::slotReply(int slotIndex) const {
    const Slot& held = slots_[slotIndex];
    EncoderFrame reply =
        EncoderFrame::request(held.empty ? EncoderStatus::EmptySlot : EncoderStatus::Success);
    SlotCodec::encodePayload(1, held.record, reply);
    // The device returns the key number alone, without the slot address bits.
    reply.setByte(3, static_cast<std::uint8_t>(held.record.keyNumber));
    return reply.toBytes();
}

// Each answered request uses up one count; for example setFault(NoReply, 0, 2) swallows the next
// two replies. PartialReply leaves the reply whole when value is at least its length, and
// WrongCheckByte skips replies that are already empty.
void SimulatedEncoder::applyFault(Response& response) {
    if (faultCount_ <= 0)
        return;
    --faultCount_;
    switch (fault_) {
    case Fault::None:
        break;
    case Fault::NoReply:
        response.bytes.clear();
        break;
    case Fault::PartialReply:
        response.bytes.truncate(faultValue_);
        break;
    case Fault::WrongCheckByte:
        if (!response.bytes.isEmpty())
            response.bytes[EncoderFrame::CheckIndex] =
                static_cast<char>(response.bytes[EncoderFrame::CheckIndex] ^ 0x5A);
        break;
    case Fault::DelayedReply:
        response.extraDelayMs = faultValue_;
        break;
    case Fault::Status:
        response.bytes = statusReply(faultValue_);
        break;
    }
}
