#pragma once

#include "EncoderFrame.h"
#include "EncoderReply.h"
#include "KeySlotRecord.h"

#include <QString>

// The requests the station sends and the fields it takes from good replies.
class EncoderProtocol {
public:
    static EncoderFrame pollRequest();
    static EncoderFrame readSlotRequest(int slot);
    static EncoderFrame writeSlotRequest(int slot, const KeySlotRecord& record);
    static EncoderFrame eraseSlotRequest(int slot);
    static EncoderFrame versionRequest();
    static EncoderFrame projectCodeRequest();
    static EncoderFrame transponderCodeRequest();

    // Poll: 0 = no transponder, > 0 = a transponder (or an error status other than "none"),
    // negative = the link failed (no reply counts as no encoder, never as a transponder).
    static int pollResult(const EncoderReply& reply);
    // Signed 32-bit little-endian number in bytes 3 to 6, in decimal.
    static QString transponderCode(const EncoderReply& reply);
    static int projectCode(const EncoderReply& reply) { return reply.byte(1); }
    static int technology(const EncoderReply& reply) { return reply.byte(6); }
    static int majorVersion(const EncoderReply& reply) { return reply.byte(9); }
    static int minorVersion(const EncoderReply& reply) { return reply.byte(10); }
};
