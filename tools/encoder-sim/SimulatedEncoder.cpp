#include "SimulatedEncoder.h"

#include "EncoderCommand.h"
#include "EncoderFrame.h"
#include "EncoderReply.h"
#include "EncoderStatus.h"
#include "SlotCodec.h"

namespace {

// Status for a command the device does not know.
constexpr int UnknownCommandStatus = 255;

QByteArray statusReply(int status) {
    return EncoderFrame::request(static_cast<std::uint8_t>(status)).toBytes();
}

int slotIndexOf(std::uint8_t addressByte) {
    return addressByte >> 6;
}

} // namespace

SimulatedEncoder::SimulatedEncoder() = default;

void SimulatedEncoder::layCard() {
    QMutexLocker lock(&m_mutex);
    m_cardPresent = true;
}

void SimulatedEncoder::liftCard() {
    QMutexLocker lock(&m_mutex);
    m_cardPresent = false;
}

bool SimulatedEncoder::cardPresent() const {
    QMutexLocker lock(&m_mutex);
    return m_cardPresent;
}

void SimulatedEncoder::setTransponderCode(qint32 code) {
    QMutexLocker lock(&m_mutex);
    m_transponderCode = code;
}

qint32 SimulatedEncoder::transponderCode() const {
    QMutexLocker lock(&m_mutex);
    return m_transponderCode;
}

void SimulatedEncoder::setSlot(int slot, const KeySlotRecord& record) {
    QMutexLocker lock(&m_mutex);
    m_slots.at(slot - 1) = Slot{false, record};
}

void SimulatedEncoder::eraseSlot(int slot) {
    QMutexLocker lock(&m_mutex);
    m_slots.at(slot - 1).empty = true;
}

bool SimulatedEncoder::slotIsEmpty(int slot) const {
    QMutexLocker lock(&m_mutex);
    return m_slots.at(slot - 1).empty;
}

KeySlotRecord SimulatedEncoder::slot(int slot) const {
    QMutexLocker lock(&m_mutex);
    const Slot& held = m_slots.at(slot - 1);
    return held.empty ? SlotCodec::emptySlot() : held.record;
}

void SimulatedEncoder::setVersion(int technology, int major, int minor) {
    QMutexLocker lock(&m_mutex);
    m_technology = technology;
    m_major = major;
    m_minor = minor;
}

void SimulatedEncoder::setProjectCode(int code) {
    QMutexLocker lock(&m_mutex);
    m_projectCode = code;
}

int SimulatedEncoder::technology() const {
    QMutexLocker lock(&m_mutex);
    return m_technology;
}

void SimulatedEncoder::setFault(Fault fault, int value, int count) {
    QMutexLocker lock(&m_mutex);
    m_fault = fault;
    m_faultValue = value;
    m_faultCount = fault == Fault::None ? 0 : count;
    if (fault == Fault::None)
        m_corruptWrites = 0;
}

void SimulatedEncoder::corruptWrites(int payloadByte, int count) {
    QMutexLocker lock(&m_mutex);
    m_corruptByte = payloadByte;
    m_corruptWrites = count;
}

void SimulatedEncoder::liftCardAfter(int commands) {
    QMutexLocker lock(&m_mutex);
    m_liftAfter = commands;
}

void SimulatedEncoder::setBaudRate(int baud) {
    QMutexLocker lock(&m_mutex);
    m_baudRate = baud;
}

int SimulatedEncoder::baudRate() const {
    QMutexLocker lock(&m_mutex);
    return m_baudRate;
}

void SimulatedEncoder::setPacing(bool on) {
    QMutexLocker lock(&m_mutex);
    m_pacing = on;
}

bool SimulatedEncoder::pacing() const {
    QMutexLocker lock(&m_mutex);
    return m_pacing;
}

void SimulatedEncoder::setDeviceTime(int milliseconds) {
    QMutexLocker lock(&m_mutex);
    m_deviceTime = milliseconds;
}

int SimulatedEncoder::deviceTime() const {
    QMutexLocker lock(&m_mutex);
    return m_deviceTime;
}

int SimulatedEncoder::requestCount() const {
    QMutexLocker lock(&m_mutex);
    return m_requestCount;
}

SimulatedEncoder::Response SimulatedEncoder::respond(const QByteArray& request) {
    QMutexLocker lock(&m_mutex);
    ++m_requestCount;
    Response response;
    // A request damaged on the line is ignored, as the device cannot tell what was meant.
    if (EncoderReply::check(request).isGood())
        response.bytes = answer(request);
    applyFault(response);
    if (m_liftAfter > 0 && --m_liftAfter == 0)
        m_cardPresent = false;
    return response;
}

QByteArray SimulatedEncoder::answer(const QByteArray& request) {
    const auto command = static_cast<std::uint8_t>(request[0]);
    const auto addressByte = static_cast<std::uint8_t>(request[3]);
    const bool needsCard = command == EncoderCommand::Poll || command == EncoderCommand::ReadSlot ||
                           command == EncoderCommand::WriteSlot || command == EncoderCommand::EraseSlot ||
                           command == EncoderCommand::TransponderCode;
    if (needsCard && !m_cardPresent)
        return statusReply(EncoderStatus::NoTransponder);

    EncoderFrame reply = EncoderFrame::request(EncoderStatus::Success);
    switch (command) {
    case EncoderCommand::Poll:
        reply.setByte(3, 1);
        break;
    case EncoderCommand::ReadSlot:
        return slotReply(slotIndexOf(addressByte));
    case EncoderCommand::WriteSlot:
        storeWrite(request);
        break;
    case EncoderCommand::EraseSlot:
        m_slots[slotIndexOf(addressByte)].empty = true;
        break;
    case EncoderCommand::Version:
        reply.setByte(6, static_cast<std::uint8_t>(m_technology));
        reply.setByte(9, static_cast<std::uint8_t>(m_major));
        reply.setByte(10, static_cast<std::uint8_t>(m_minor));
        break;
    case EncoderCommand::ProjectCode:
        reply.setByte(1, static_cast<std::uint8_t>(m_projectCode));
        break;
    case EncoderCommand::TransponderCode:
        for (int i = 0; i < 4; ++i)
            reply.setByte(3 + i, static_cast<std::uint8_t>(quint32(m_transponderCode) >> (8 * i)));
        break;
    default:
        return statusReply(UnknownCommandStatus);
    }
    return reply.toBytes();
}

void SimulatedEncoder::storeWrite(const QByteArray& request) {
    EncoderFrame payload = EncoderReply::check(request).frame();
    if (m_corruptWrites > 0) {
        --m_corruptWrites;
        payload.setByte(m_corruptByte, payload.byte(m_corruptByte) ^ 0x01);
    }
    KeySlotRecord record;
    SlotCodec::decodePayload(payload, record);
    record.keyNumber &= SlotCodec::MaxKeyNumber;
    m_slots[slotIndexOf(static_cast<std::uint8_t>(request[3]))] = Slot{false, record};
}

QByteArray SimulatedEncoder::slotReply(int slotIndex) const {
    const Slot& held = m_slots[slotIndex];
    EncoderFrame reply =
        EncoderFrame::request(held.empty ? EncoderStatus::EmptySlot : EncoderStatus::Success);
    SlotCodec::encodePayload(1, held.record, reply);
    // The device returns the key number alone, without the slot address bits.
    reply.setByte(3, static_cast<std::uint8_t>(held.record.keyNumber));
    return reply.toBytes();
}

void SimulatedEncoder::applyFault(Response& response) {
    if (m_faultCount <= 0)
        return;
    --m_faultCount;
    switch (m_fault) {
    case Fault::None:
        break;
    case Fault::NoReply:
        response.bytes.clear();
        break;
    case Fault::PartialReply:
        response.bytes.truncate(m_faultValue);
        break;
    case Fault::WrongCheckByte:
        if (!response.bytes.isEmpty())
            response.bytes[EncoderFrame::CheckIndex] =
                static_cast<char>(response.bytes[EncoderFrame::CheckIndex] ^ 0x5A);
        break;
    case Fault::DelayedReply:
        response.extraDelayMs = m_faultValue;
        break;
    case Fault::Status:
        response.bytes = statusReply(m_faultValue);
        break;
    }
}
