#pragma once

#include "EncoderFrame.h"

// A reply as it came from the port, checked before any of its bytes is used: only a whole frame
// whose check byte is right counts as an answer of the encoder.
class EncoderReply {
public:
    enum class State {
        Good,
        NoReply,        // not one byte arrived, or the port failed during the exchange
        Incomplete,     // fewer (or more) than 12 bytes
        WrongCheckByte, // 12 bytes whose XOR does not match byte 11
        NotSent,        // another exchange was still running
    };

    static EncoderReply check(const QByteArray& received);
    static EncoderReply noReply() { return check(QByteArray()); }
    static EncoderReply notSent();

    State state() const { return state_; }
    bool isGood() const { return state_ == State::Good; }
    // Byte 0 of a good reply; EncoderStatus::NoReply, BadReply or Busy otherwise.
    int status() const;
    // Data byte of a good reply (callers read it only after status() is known).
    std::uint8_t byte(int index) const { return frame_.byte(index); }
    const EncoderFrame& frame() const { return frame_; }

private:
    EncoderFrame frame_;
    State state_ = State::NoReply;
};
