/*
 * Builds the request frame for each encoder command and takes the station's fields from good
 * replies; slot commands carry the slot's address in byte 3, while writeSlotRequest() leaves
 * placing slot and record to SlotCodec::encodePayload().
 */
#include "EncoderProtocol.h"

#include "EncoderCommand.h"
#include "EncoderStatus.h"
#include "SlotCodec.h"

namespace {
EncoderFrame slotRequest(std::uint8_t command, int slot) {
    EncoderFrame frame = EncoderFrame::request(command);
    frame.setByte(3, SlotCodec::slotAddress(slot));
    return frame;
}
} // namespace

EncoderFrame EncoderProtocol::pollRequest() {
    return EncoderFrame::request(EncoderCommand::Poll);
}

EncoderFrame EncoderProtocol::readSlotRequest(int slot) {
    return slotRequest(EncoderCommand::ReadSlot, slot);
}

EncoderFrame EncoderProtocol::writeSlotRequest(int slot, const KeySlotRecord& record) {
    EncoderFrame frame = EncoderFrame::request(EncoderCommand::WriteSlot);
    SlotCodec::encodePayload(slot, record, frame);
    return frame;
}

EncoderFrame EncoderProtocol::eraseSlotRequest(int slot) {
    return slotRequest(EncoderCommand::EraseSlot, slot);
}

EncoderFrame EncoderProtocol::versionRequest() {
    return EncoderFrame::request(EncoderCommand::Version);
}

EncoderFrame EncoderProtocol::projectCodeRequest() {
    return EncoderFrame::request(EncoderCommand::ProjectCode);
}

EncoderFrame EncoderProtocol::transponderCodeRequest() {
    return EncoderFrame::request(EncoderCommand::TransponderCode);
}

int EncoderProtocol::pollResult(const EncoderReply& reply) {
    const int status = reply.status();
    // A Success poll returns byte 3 as it stands, so a byte of 0 also reads as no transponder;
    // other statuses pass through unchanged, negative link failures included.
    if (status == EncoderStatus::Success)
        return reply.byte(3);
    if (status == EncoderStatus::NoTransponder)
        return 0;
    return status;
}

QString EncoderProtocol::transponderCode(const EncoderReply& reply) {
    // Bytes 3 to 6 are joined least significant first and read as signed: FF FF FF FF gives "-1",
    // 01 00 00 00 gives "1".
    const quint32 bits = quint32(reply.byte(3)) | (quint32(reply.byte(4)) << 8) |
                         (quint32(reply.byte(5)) << 16) | (quint32(reply.byte(6)) << 24);
    return QString::number(static_cast<qint32>(bits));
}
