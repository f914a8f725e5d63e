#include "EncoderReply.h"

#include "EncoderStatus.h"

EncoderReply EncoderReply::check(const QByteArray& received) {
    EncoderReply reply;
    reply.m_frame = EncoderFrame::received(received);
    if (received.isEmpty())
        reply.m_state = State::NoReply;
    else if (!reply.m_frame.isComplete())
        reply.m_state = State::Incomplete;
    else if (!reply.m_frame.checkByteMatches())
        reply.m_state = State::WrongCheckByte;
    else
        reply.m_state = State::Good;
    return reply;
}

EncoderReply EncoderReply::notSent() {
    EncoderReply reply;
    reply.m_state = State::NotSent;
    return reply;
}

int EncoderReply::status() const {
    switch (m_state) {
    case State::Good:
        return m_frame.byte(0);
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
