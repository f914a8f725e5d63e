/*
 * Checks the encoder's 12-byte frame format without any device. EncoderFrame builds requests,
 * EncoderReply::check classes the bytes received, and SlotCodec and EncoderProtocol read fields
 * out of a good reply. The cases cover request layouts and check bytes, how slot addresses and
 * time codes are packed, decoding of slot replies, range checks before a write, and how poll and
 * transponder code replies are read. The texts and trace lines built from frames close the file.
 */
#include "EncoderProtocol.h"
#include "EncoderCommand.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "EncoderTrace.h"
#include "SlotCodec.h"

#include <gtest/gtest.h>

namespace {

// A good reply: the given bytes (the rest zero) with a right check byte.
EncoderReply replyWith(std::initializer_list<std::pair<int, int>> bytes) {
    // A request frame serves as the reply builder: toBytes writes the check byte for whatever
    // bytes were set, so check() takes the result as a right frame.
    EncoderFrame frame = EncoderFrame::request(0);
    for (const auto& [index, value] : bytes)
        frame.setByte(index, static_cast<std::uint8_t>(value));
    return EncoderReply::check(frame.toBytes());
}

TEST(EncoderProtocol, PollRequestWithAllDataZeroHasCheckByte4) {
    const QByteArray bytes = EncoderProtocol::pollRequest().toBytes();
    // Byte 0 is the poll command 4; the check byte is the XOR of bytes 0 to 10, so with all data
    // zero it is 4 too.
    EXPECT_EQ(bytes, QByteArray::fromHex("040000000000000000000004"));
}

TEST(EncoderProtocol, EveryRequestCarriesItsCommandAndAMatchingCheckByte) {
    const std::pair<EncoderFrame, int> requests[] = {
        {EncoderProtocol::pollRequest(), EncoderCommand::Poll},
        {EncoderProtocol::readSlotRequest(2), EncoderCommand::ReadSlot},
        {EncoderProtocol::writeSlotRequest(1, KeySlotRecord{0, 101, 1, 0, 1, 1, 2025, 36, 0}),
         EncoderCommand::WriteSlot},
        {EncoderProtocol::eraseSlotRequest(4), EncoderCommand::EraseSlot},
        {EncoderProtocol::versionRequest(), EncoderCommand::Version},
        {EncoderProtocol::projectCodeRequest(), EncoderCommand::ProjectCode},
        {EncoderProtocol::transponderCodeRequest(), EncoderCommand::TransponderCode},
    };
    for (const auto& [frame, command] : requests) {
        const QByteArray bytes = frame.toBytes();
        ASSERT_EQ(bytes.size(), 12);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), command);
        // The check byte is the XOR of the first eleven bytes.
        std::uint8_t check = 0;
        for (int i = 0; i < 11; ++i)
            check ^= static_cast<std::uint8_t>(bytes[i]);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[11]), check) << "command " << command;
    }
}

TEST(EncoderProtocol, SlotAddressesSitInBitsSixAndSeven) {
    // Slot n sits in the top two bits as n − 1: slot 4 gives 3 << 6 = 0xC0.
    const int expected[] = {0x00, 0x40, 0x80, 0xC0};
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(SlotCodec::slotAddress(slot), expected[slot - 1]);
        EXPECT_EQ(EncoderProtocol::readSlotRequest(slot).byte(3), expected[slot - 1]);
        EXPECT_EQ(EncoderProtocol::eraseSlotRequest(slot).byte(3), expected[slot - 1]);
    }
}

TEST(EncoderProtocol, WriteRequestLaysOutTheSlotPayload) {
    KeySlotRecord record;
    record.roomNumber = 0x1234;
    record.keyNumber = 5;
    record.productionNumber = 7;
    record.checkoutDay = 15;
    record.checkoutMonth = 7;
    record.checkoutYear = 2025;
    record.checkoutTimeCode = SlotCodec::timeCode(13, 45);
    record.options = 0b10101;
    const QByteArray bytes = EncoderProtocol::writeSlotRequest(4, record).toBytes();
    // Worked layout for this record: command 01, room 0x1234 low byte first, 0xC0 for slot 4 with
    // key 5, time code 0x29 = 41, day 0x0F = 15, year 2025 = 0x07E9 low byte first, options 0x15 =
    // 0b10101, and two 07 bytes for the month and the production number.
    EXPECT_EQ(bytes.left(11).toHex(), QByteArray("01"
                                                 "3412"
                                                 "c5"
                                                 "29"
                                                 "0f"
                                                 "07"
                                                 "e907"
                                                 "15"
                                                 "07"));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[3]), 0xC5) << "key 5 in slot 4";
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[4]), 41) << "13:45 is sent as 13 × 3 + 2";
}

TEST(EncoderProtocol, TimeCodeKeepsTwentyMinuteSteps) {
    // 13:45 gives 13 × 3 + 2 = 41; reading it back, 41 / 3 = 13 hours and the remainder 2 gives 40
    // minutes. 23:59 gives the top code, 71.
    EXPECT_EQ(SlotCodec::timeCode(13, 45), 41);
    EXPECT_EQ(SlotCodec::hourOf(41), 13);
    EXPECT_EQ(SlotCodec::minuteOf(41), 40);
    EXPECT_EQ(SlotCodec::timeCode(0, 0), 0);
    EXPECT_EQ(SlotCodec::timeCode(23, 59), 71);
}

TEST(EncoderProtocol, ReadReplyDecodesEveryFieldAndMarksAGuestRoom) {
    // Every field is at its highest value, read back from a write frame turned into a success
    // reply; the decoded kind comes out as guest room though the written record had 0.
    KeySlotRecord written{0, 40001, 9, 63, 31, 12, 9999, 71, 0b11111};
    EncoderFrame reply = EncoderProtocol::writeSlotRequest(1, written);
    reply.setByte(0, EncoderStatus::Success);
    KeySlotRecord read;
    SlotCodec::decodePayload(EncoderReply::check(reply.toBytes()).frame(), read);
    written.kind = GuestRoomKind;
    EXPECT_EQ(read, written);
}

TEST(EncoderProtocol, HeaderDecodingTouchesOnlyKindRoomAndKey) {
    KeySlotRecord record{0, 0, 0, 11, 12, 13, 2014, 15, 16};
    // Room bytes 0x65, 0x00 give 101, byte 3's 0x42 becomes the key, and bytes 4 and 5 set to 9
    // must not reach the record.
    const EncoderReply reply = replyWith({{1, 0x65}, {2, 0x00}, {3, 0x42}, {4, 9}, {5, 9}});
    SlotCodec::decodeHeader(reply.frame(), record);
    EXPECT_EQ(record, (KeySlotRecord{GuestRoomKind, 101, 0x42, 11, 12, 13, 2014, 15, 16}));
}

TEST(EncoderProtocol, WriteProblemRefusesValuesThatDoNotFitTheirBytes) {
    struct Case {
        int room, key;
        bool refused;
    } cases[] = {{65535, 63, false}, {0, 0, false},   {65536, 1, true},
                 {-1, 1, true},      {101, 64, true}, {101, -1, true}};
    for (const Case& c : cases) {
        KeySlotRecord record;
        record.roomNumber = c.room;
        record.keyNumber = c.key;
        EXPECT_EQ(!SlotCodec::writeProblem(record).isEmpty(), c.refused) << c.room << "/" << c.key;
    }
}

TEST(EncoderProtocol, PollResultSeparatesTransponderNoneAndLinkFailure) {
    struct Case {
        EncoderReply reply;
        int expected;
    } cases[] = {
        {replyWith({{0, 0}, {3, 1}}), 1},
        {replyWith({{0, 0}, {3, 0}}), 0},
        {replyWith({{0, 253}, {3, 1}}), 0},
        {replyWith({{0, 17}}), 17},
        {EncoderReply::noReply(), EncoderStatus::NoReply},
        {EncoderReply::check(QByteArray::fromHex("0000000100")), EncoderStatus::BadReply},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncoderProtocol::pollResult(c.reply), c.expected);
}

TEST(EncoderProtocol, TransponderCodeIsSignedLittleEndian) {
    // Bytes 3 to 6 are read low byte first: 0x01020304 = 16909060, and all 0xFF is -1 as a signed
    // 32-bit number.
    EXPECT_EQ(EncoderProtocol::transponderCode(replyWith({{3, 0x04}, {4, 0x03}, {5, 0x02}, {6, 0x01}})),
              QStringLiteral("16909060"));
    EXPECT_EQ(EncoderProtocol::transponderCode(replyWith({{3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}})),
              QStringLiteral("-1"));
}

TEST(EncoderProtocol, ReplyCheckNamesWhatIsWrong) {
    const QByteArray good = EncoderProtocol::pollRequest().toBytes();
    QByteArray wrongCheck = good;
    wrongCheck[11] = 0x05;
    // An empty read means no reply, 11 or 13 bytes are incomplete, and a right length with a wrong
    // check byte is classed apart.
    const std::pair<QByteArray, EncoderReply::State> cases[] = {
        {good, EncoderReply::State::Good},
        {QByteArray(), EncoderReply::State::NoReply},
        {good.left(11), EncoderReply::State::Incomplete},
        {good + QByteArray(1, '\0'), EncoderReply::State::Incomplete},
        {wrongCheck, EncoderReply::State::WrongCheckByte},
    };
    for (const auto& [bytes, state] : cases)
        EXPECT_EQ(EncoderReply::check(bytes).state(), state) << bytes.toHex().constData();
}

TEST(EncoderTexts, VersionAndProjectCodeTexts) {
    EXPECT_EQ(EncoderTexts::versionText(0, 3, 12), QStringLiteral("TIRIS 3.12"));
    EXPECT_EQ(EncoderTexts::versionText(1, 2, 0), QStringLiteral("LEGIC 2.0"));
    EXPECT_EQ(EncoderTexts::versionText(2, 1, 5), QStringLiteral("LEGIC 1.5"));
    // A technology number with no name gives just the space and the version.
    EXPECT_EQ(EncoderTexts::versionText(3, 1, 5), QStringLiteral(" 1.5"));
    EXPECT_EQ(EncoderTexts::projectCodeText(77), QStringLiteral("Proje kodu: 77"));
}

TEST(EncoderTexts, ErrorTextShowsStatusOrConnectionFailure) {
    EXPECT_EQ(EncoderTexts::errorText(2), QStringLiteral("Hata: 2"));
    EXPECT_EQ(EncoderTexts::errorText(245), QStringLiteral("Hata: 245"));
    EXPECT_TRUE(EncoderTexts::errorText(EncoderStatus::NoReply).startsWith(QStringLiteral("Bağlantı Yok")));
    // A damaged reply is not shown as a status number.
    EXPECT_FALSE(EncoderTexts::errorText(EncoderStatus::BadReply).contains(QStringLiteral("Hata: ")));
}

TEST(EncoderTexts, WrongReplyMessageShowsTheBytesInHexadecimal) {
    // The explicit size 6 keeps the embedded zero byte; every byte, printable or not, is written
    // as an upper-case hex pair.
    EXPECT_EQ(EncoderTexts::wrongReplyMessage(QByteArray("\x04\x00\x0D"
                                                         "AB\xE7",
                                                         6)),
              QStringLiteral("Alınan mesaj hatalı! Alınan Mesaj : 04 00 0D 41 42 E7"));
}

TEST(EncoderTrace, ControlBytesAreWrittenByName) {
    const QByteArray bytes = QByteArray::fromHex("150605020300") + "A" + QByteArray::fromHex("0d0a17040109");
    // Control bytes get their names in angle brackets, NUL stays a raw character and the printable
    // "A" is kept as it is; an empty reply is only the "I>" mark.
    EXPECT_EQ(EncoderTrace::requestLine(bytes), QStringLiteral("H><NAK><ACK><ENQ><STX><ETX>") + QChar(0) +
                                                    QStringLiteral("A<CR><LF><ETB><EOT><SOH><HT>"));
    EXPECT_EQ(EncoderTrace::replyLine(QByteArray()), QStringLiteral("I>"));
}

} // namespace
