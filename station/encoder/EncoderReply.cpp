/*
 * Sorts what the port delivered into one State and maps that state to the status callers see, so
 * data bytes are used only from a frame that passed check().
 */
#include "EncoderReply.h"

#include "EncoderStatus.h"

EncoderReply EncoderReply::check(const QByteArray& received) {
    EncoderReply reply;
    reply.frame_ = EncoderFrame::received(received);
    // Emptiness is tested first, so an empty reception is NoReply rather than Incomplete.
    if (received.isEmpty())
        reply.state_ = State::NoReply;
    else if (!reply.frame_.isComplete())
        reply.state_ = State::Incomplete;
    else if (!reply.frame_.checkByteMatches())
        reply.state_ = State::WrongCheckByte;
    else
        reply.state_ = State::Good;
    return reply;
}

EncoderReply EncoderReply::notSent() {
    EncoderReply reply;
    reply.state_ = State::NotSent;
    return reply;
}

int EncoderReply::status() const {
    switch (state_) {
    case State::Good:
        return frame_.byte(0);
    case State::NoReply:
        return EncoderStatus::NoReply;
    case State::NotSent:
        return EncoderStatus::Busy;
    case State::Incomplete:
    case State::WrongCheckByte:
        break;
    }
    return EncoderStatus::BadReply;
}
