#include "EncoderProtocol.h"
#include "EncoderStatus.h"

#include <gtest/gtest.h>
#include <random>

namespace {

bool xorMatches(const QByteArray& bytes) {
    std::uint8_t check = 0;
    for (int i = 0; i < 11; ++i)
        check ^= static_cast<std::uint8_t>(bytes[i]);
    return check == static_cast<std::uint8_t>(bytes[11]);
}

// Every way a reply can be damaged on the line: random garbage of any length, good frames cut
// short or run on, and good frames with one byte changed.
QByteArray damagedReply(std::mt19937& random) {
    std::uniform_int_distribution<int> byte(0, 255);
    EncoderFrame frame = EncoderFrame::request(static_cast<std::uint8_t>(byte(random)));
    for (int i = 1; i < 11; ++i)
        frame.setByte(i, static_cast<std::uint8_t>(byte(random)));
    QByteArray good = frame.toBytes();

    switch (std::uniform_int_distribution<int>(0, 3)(random)) {
    case 0: {
        QByteArray garbage(std::uniform_int_distribution<int>(0, 24)(random), '\0');
        for (char& c : garbage)
            c = static_cast<char>(byte(random));
        return garbage;
    }
    case 1:
        return good.left(std::uniform_int_distribution<int>(0, 11)(random));
    case 2:
        return good +
               QByteArray(std::uniform_int_distribution<int>(1, 6)(random), static_cast<char>(byte(random)));
    default: {
        const int index = std::uniform_int_distribution<int>(0, 11)(random);
        good[index] = static_cast<char>(good[index] ^ std::uniform_int_distribution<int>(1, 255)(random));
        return good;
    }
    }
}

TEST(EncoderReplyFuzz, DamagedRepliesNeverPassAsGood) {
    std::mt19937 random(20240613);
    int good = 0;
    for (int round = 0; round < 20000; ++round) {
        const QByteArray bytes = damagedReply(random);
        const EncoderReply reply = EncoderReply::check(bytes);
        const bool whole = bytes.size() == 12 && xorMatches(bytes);
        ASSERT_EQ(reply.isGood(), whole) << bytes.toHex().constData();
        if (!whole) {
            ASSERT_LT(reply.status(), 0) << bytes.toHex().constData();
            ASSERT_LT(EncoderProtocol::pollResult(reply), 0);
        } else {
            ASSERT_EQ(reply.status(), static_cast<std::uint8_t>(bytes[0]));
            ++good;
        }
    }
    // Random garbage of exactly 12 bytes matches its XOR now and then; the rest must not.
    EXPECT_LT(good, 2000);
}

} // namespace
