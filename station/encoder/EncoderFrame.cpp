#include "EncoderFrame.h"

EncoderFrame EncoderFrame::request(std::uint8_t command) {
    EncoderFrame frame;
    frame.setByte(0, command);
    return frame;
}

EncoderFrame EncoderFrame::received(const QByteArray& bytes) {
    EncoderFrame frame;
    const int count = static_cast<int>(std::min<qsizetype>(bytes.size(), Size));
    for (int i = 0; i < count; ++i)
        frame.m_bytes[i] = static_cast<std::uint8_t>(bytes[i]);
    frame.m_length = static_cast<int>(bytes.size());
    frame.m_received = bytes;
    return frame;
}

void EncoderFrame::setByte(int index, std::uint8_t value) {
    m_bytes.at(index) = value;
    if (index != CheckIndex)
        m_bytes[CheckIndex] = computedCheckByte();
}

std::uint8_t EncoderFrame::computedCheckByte() const {
    std::uint8_t check = 0;
    for (int i = 0; i < CheckIndex; ++i)
        check ^= m_bytes[i];
    return check;
}

QByteArray EncoderFrame::toBytes() const {
    return QByteArray(reinterpret_cast<const char*>(m_bytes.data()), Size);
}
