// The bytes an encoder sends back, as the station takes them: the reply is checked, and only a
// good one is read as a poll, a transponder code, a version or a slot. Every reply is shown in
// the trace and, when bad, in the message to the clerk.
#include "EncoderProtocol.h"
#include "EncoderReply.h"
#include "EncoderTexts.h"
#include "EncoderTrace.h"
#include "FuzzExpect.h"
#include "SlotCodec.h"
#include "SlotLineText.h"
#include "SlotVerification.h"

#include <cstdint>

namespace {

bool WholeFrameWithRightCheck(const QByteArray& bytes) {
    if (bytes.size() != EncoderFrame::Size)
        return false;
    std::uint8_t check = 0;
    for (int i = 0; i < EncoderFrame::CheckIndex; ++i)
        check ^= static_cast<std::uint8_t>(bytes[i]);
    return check == static_cast<std::uint8_t>(bytes[EncoderFrame::CheckIndex]);
}

// A slot read back is shown, compared with itself, and written again as it was read.
void ReadSlot(const EncoderReply& reply) {
    KeySlotRecord record;
    SlotCodec::decodePayload(reply.frame(), record);
    SlotLineText::line(reply.status(), record);
    FuzzExpect(SlotVerification::differences(1, record, record).isEmpty(), "a slot differs from itself");
    if (!SlotCodec::writeProblem(record).isEmpty())
        return;
    EncoderFrame written = EncoderProtocol::writeSlotRequest(1, record);
    KeySlotRecord again;
    SlotCodec::decodePayload(written, again);
    FuzzExpect(again == record, "a slot written as read comes back different");
    FuzzExpect(written.checkByteMatches(), "a request's check byte is wrong");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const EncoderReply reply = EncoderReply::check(bytes);
    FuzzExpect(reply.isGood() == WholeFrameWithRightCheck(bytes),
               "a reply is good exactly when whole and checked");
    FuzzExpect(reply.frame().receivedBytes() == bytes, "the reply keeps the bytes that arrived");
    EncoderTrace::replyLine(bytes);
    const QString hex = EncoderTexts::bytesAsHex(bytes);
    FuzzExpect(hex.size() == (bytes.isEmpty() ? 0 : 3 * bytes.size() - 1), "two digits and a blank a byte");
    EncoderTexts::wrongReplyMessage(bytes);
    const int status = reply.status();
    EncoderTexts::errorText(status);
    if (!reply.isGood()) {
        FuzzExpect(EncoderProtocol::pollResult(reply) < 0, "a bad reply counts as a failed link");
        return 0;
    }
    EncoderProtocol::pollResult(reply);
    EncoderProtocol::transponderCode(reply);
    EncoderTexts::versionText(EncoderProtocol::technology(reply), EncoderProtocol::majorVersion(reply),
                              EncoderProtocol::minorVersion(reply));
    EncoderTexts::projectCodeText(EncoderProtocol::projectCode(reply));
    ReadSlot(reply);
    return 0;
}
