/*
 * WaitForTransponder polls the link round by round and calls the given function before each poll.
 * It returns true as soon as a poll finds a transponder. It returns false when the function
 * returns false, and that round sends no poll. A poll without a reply, or a closed link, only
 * means "no transponder yet" and does not end the wait.
 */
#include "TransponderWait.h"
#include "EncoderStatus.h"
#include "SimulatorFixture.h"

namespace {

using TransponderWaitTest = SimulatorFixture;

TEST_F(TransponderWaitTest, EndsWhenATransponderIsLaidOn) {
    device.liftCard();
    int rounds = 0;
    // The card is laid inside the third call and found on that same round's poll, so the function
    // runs before each poll, not after it.
    const bool found = TransponderWait::WaitForTransponder(link, [&] {
        if (++rounds == 3)
            device.layCard();
        return true;
    });
    EXPECT_TRUE(found);
    EXPECT_EQ(rounds, 3);
}

TEST_F(TransponderWaitTest, APollWithoutReplyIsNoTransponder) {
    device.setFault(SimulatedEncoder::Fault::NoReply);
    int rounds = 0;
    EXPECT_TRUE(TransponderWait::WaitForTransponder(link, [&] { return ++rounds < 10; }));
    EXPECT_EQ(rounds, 2) << "the first poll went unanswered, the second found the card";
}

TEST_F(TransponderWaitTest, CancelEndsTheWait) {
    device.liftCard();
    int rounds = 0;
    // The fourth call returns false, and only three requests reach the encoder: the cancelling
    // round polls nothing.
    EXPECT_FALSE(TransponderWait::WaitForTransponder(link, [&] { return ++rounds <= 3; }));
    EXPECT_EQ(device.requestCount(), 3);
}

TEST_F(TransponderWaitTest, WithoutEncoderItWaitsUntilCancelled) {
    // With the link closed, the function is still called each round until it cancels on its fourth
    // call.
    link.close();
    int rounds = 0;
    EXPECT_FALSE(TransponderWait::WaitForTransponder(link, [&] { return ++rounds <= 3; }));
    EXPECT_EQ(rounds, 4);
}

} // namespace
