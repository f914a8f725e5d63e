/*
 * Builds and reads encoder frames. A request starts zeroed with the command in byte 0; a reply
 * copies at most 12 bytes but keeps its true length.
 */
#include "EncoderFrame.h"

EncoderFrame EncoderFrame::request(std::uint8_t command) {
    EncoderFrame frame;
    frame.setByte(0, command);
    return frame;
}

EncoderFrame EncoderFrame::received(const QByteArray& bytes) {
    EncoderFrame frame;
    // For a 15-byte reply, 12 bytes are copied but length_ stays 15, so isComplete is false.
    const int count = static_cast<int>(std::min<qsizetype>(bytes.size(), Size));
    for (int i = 0; i < count; ++i)
        frame.bytes_[i] = static_cast<std::uint8_t>(bytes[i]);
    frame.length_ = static_cast<int>(bytes.size());
    frame.received_ = bytes;
    return frame;
}

void EncoderFrame::setByte(int index, std::uint8_t value) {
    // at() throws std::out_of_range for an index outside 0 to 11.
    bytes_.at(index) = value;
    // Setting byte 11 directly keeps the given value; any other byte recomputes it. For example,
    // request(4) alone gives a check byte of 0x04 XOR zeros = 4.
    if (index != CheckIndex)
        bytes_[CheckIndex] = computedCheckByte();
}

std::uint8_t EncoderFrame::computedCheckByte() const {
    std::uint8_t check = 0;
    for (int i = 0; i < CheckIndex; ++i)
        check ^= bytes_[i];
    return check;
}

QByteArray EncoderFrame::toBytes() const {
    return QByteArray(reinterpret_cast<const char*>(bytes_.data()), Size);
}
