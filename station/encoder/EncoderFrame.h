#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// One 12-byte frame of the encoder protocol, the same shape in both directions: byte 0 is the
// command (request) or the status (reply), bytes 1 to 10 carry data and byte 11 is the XOR of
// bytes 0 to 10. The length tells how many bytes of a reply actually arrived.
class EncoderFrame {
public:
    static constexpr int Size = 12;
    static constexpr int CheckIndex = 11;

    // A request for the command with every data byte zero and its check byte set.
    static EncoderFrame request(std::uint8_t command);
    // The bytes as they came from the port; a reply of more than 12 bytes keeps its length so that
    // it is never taken for a whole frame.
    static EncoderFrame received(const QByteArray& bytes);

    std::uint8_t byte(int index) const { return bytes_.at(index); }
    // Sets a data byte and keeps the check byte in step.
    void setByte(int index, std::uint8_t value);
    int length() const { return length_; }
    bool isComplete() const { return length_ == Size; }

    // XOR of bytes 0 to 10.
    std::uint8_t computedCheckByte() const;
    bool checkByteMatches() const { return computedCheckByte() == bytes_[CheckIndex]; }

    // All twelve places, as written to the port.
    QByteArray toBytes() const;
    // The bytes that arrived (frames made by received() only).
    QByteArray receivedBytes() const { return received_; }

private:
    std::array<std::uint8_t, Size> bytes_{};
    int length_ = Size;
    QByteArray received_;
};
