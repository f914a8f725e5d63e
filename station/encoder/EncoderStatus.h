#pragma once

// Results of an exchange with the encoder. Values 0 to 255 are the status byte of a good reply;
// the negative values are failures of the link itself, which callers show as a connection failure.
namespace EncoderStatus {
constexpr int Success = 0;
constexpr int EmptySlot = 245;
constexpr int NoTransponder = 253;

// Nothing came back (no encoder, port not open, device gone, write failure).
constexpr int NoReply = -1;
// Something came back but it is not a whole frame with a right check byte; its data is not used.
constexpr int BadReply = -2;
// Another exchange is still running; this one was not sent.
constexpr int Busy = -3;

constexpr bool isLinkFailure(int status) {
    return status < 0;
}
} // namespace EncoderStatus
