/*
 * Tests the check that a written key slot reads back the same. differences() compares two records
 * field by field and returns one Turkish line per field that differs, with the written value
 * first. verify() reads the slot back through the link and returns a Result with the differences,
 * the read status and whether the card was lifted, and failureText() turns that Result into a
 * message. The simulator cases write the slot first and then verify it.
 */
#include "SlotVerification.h"
#include "SimulatorFixture.h"

#include "EncoderStatus.h"

namespace {

// Room 101, key 2, production 7, checkout 15.07.2026 at time code 36 (12:00), and options 0b101,
// which are listed as "1,3": set bits are counted from 1, so 0b100 alone reads "3".
const KeySlotRecord Written{GuestRoomKind, 101, 2, 7, 15, 7, 2026, 36, 0b101};

TEST(SlotVerification, NamesEveryFieldThatCameBackDifferent) {
    struct Case {
        const char* name;
        void (*spoil)(KeySlotRecord&);
        QString line;
    };
    // Each case spoils one field, so exactly one line must come back.
    const Case cases[] = {
        {"room", [](KeySlotRecord& r) { r.roomNumber = 357; }, "Oda No: yazılan 101, okunan 357"},
        {"key", [](KeySlotRecord& r) { r.keyNumber = 3; }, "Anahtar No: yazılan 2, okunan 3"},
        {"production", [](KeySlotRecord& r) { r.productionNumber = 6; }, "Üretim No: yazılan 7, okunan 6"},
        {"day", [](KeySlotRecord& r) { r.checkoutDay = 14; },
         "Ayrılış Tarihi: yazılan 15.07.2026, okunan 14.07.2026"},
        {"year", [](KeySlotRecord& r) { r.checkoutYear = 2282; },
         "Ayrılış Tarihi: yazılan 15.07.2026, okunan 15.07.2282"},
        {"time", [](KeySlotRecord& r) { r.checkoutTimeCode = 37; },
         "Ayrılış Saati: yazılan 12:00, okunan 12:20"},
        {"options", [](KeySlotRecord& r) { r.options = 0b100; }, "Opsiyonlar: yazılan 1,3, okunan 3"},
    };
    for (const Case& c : cases) {
        KeySlotRecord read = Written;
        c.spoil(read);
        // Slot 4 is passed so that a key number carrying slot 4's address bits can be accepted
        // below.
        EXPECT_EQ(SlotVerification::differences(4, Written, read), QStringList{c.line}) << c.name;
    }
    // Byte 3 may come back whole, with the slot's address bits (slot 4 = 0xC0) above the key number.
    KeySlotRecord whole = Written;
    whole.keyNumber = 0xC0 + 2;
    EXPECT_TRUE(SlotVerification::differences(4, Written, whole).isEmpty());
    // Slot 3's address bits are not 0xC0, so the same byte 0xC2 counts as a wrong key number
    // there.
    EXPECT_FALSE(SlotVerification::differences(3, Written, whole).isEmpty());
}

class SlotVerificationOnSimulator : public SimulatorFixture {
protected:
    // Verification runs only after the write is checked to return Success, so any failure that
    // follows belongs to the read-back.
    SlotVerification::Result writeAndVerify() {
        EXPECT_EQ(link.WriteSlot(2, Written), EncoderStatus::Success);
        return SlotVerification::verify(link, 2, Written);
    }
};

TEST_F(SlotVerificationOnSimulator, ACleanWritePasses) {
    EXPECT_TRUE(writeAndVerify().passed());
}

TEST_F(SlotVerificationOnSimulator, ASpoiledByteFailsWithTheFieldNamed) {
    device.corruptWrites(10); // production number
    const SlotVerification::Result result = writeAndVerify();
    EXPECT_FALSE(result.passed());
    // The written 7 comes back as 6, and production is the only field named.
    EXPECT_EQ(result.differences, QStringList{"Üretim No: yazılan 7, okunan 6"});
    EXPECT_TRUE(SlotVerification::failureText(result).contains("Üretim No: yazılan 7, okunan 6"));
}

TEST_F(SlotVerificationOnSimulator, ACardLiftedBeforeTheReadBackAsksToLayItAgain) {
    // The write is still expected to succeed. It is the read-back that finds the card gone, so
    // cardLifted() is set and the text asks to lay the card again rather than listing differences.
    device.liftCardAfter(1);
    const SlotVerification::Result result = writeAndVerify();
    EXPECT_FALSE(result.passed());
    EXPECT_TRUE(result.cardLifted());
    EXPECT_EQ(SlotVerification::failureText(result),
              "Yazılan anahtar geri okunamadı: kart varnixin üzerinde değil. Kartı varnixe yeniden koyup "
              "anahtarı tekrar yazın.");
}

TEST_F(SlotVerificationOnSimulator, AnEmptySlotOrNoReplyFails) {
    // An empty slot on read-back fails. With no reply, the failure's status is one that
    // isLinkFailure() recognises.
    device.setFault(SimulatedEncoder::Fault::Status, EncoderStatus::EmptySlot);
    EXPECT_FALSE(SlotVerification::verify(link, 2, Written).passed());
    device.setFault(SimulatedEncoder::Fault::NoReply);
    const SlotVerification::Result result = SlotVerification::verify(link, 2, Written);
    EXPECT_FALSE(result.passed());
    EXPECT_TRUE(EncoderStatus::isLinkFailure(result.status));
}

} // namespace
