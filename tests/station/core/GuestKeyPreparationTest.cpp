/*
 * Tests GuestKeyPreparation, which builds the starting texts of the guest key form. originalKey
 * and copyKey prepare writing a key to a slot, and lookup shows what a slot holds. As the
 * assertions show, guestKeySlot takes the room, key number, production number, date, time code and
 * option bits in that order. Lookup also says whether a stay search should run and whether the
 * option boxes should change.
 */
#include "GuestKeyPreparation.h"
#include "EncoderStatus.h"
#include "GuestKeySlot.h"

#include <gtest/gtest.h>

namespace {

const GuestKeyPreparation::Options SomeOptions{true, false, true, false, false};

} // namespace

TEST(GuestKeyPreparation, OriginalKeyStartsAtKeyOneWithNoonCheckout) {
    const auto p = GuestKeyPreparation::originalKey(3, guestKeySlot(101, 2), SomeOptions);
    EXPECT_FALSE(p.copyMode);
    EXPECT_EQ(p.caption, "Misafir anahtarı kayıt (Asıl)");
    EXPECT_EQ(p.slot, 3);
    EXPECT_EQ(p.roomReadFromSlot, QString("101"));
    EXPECT_EQ(p.keyNumberText, "1");
    EXPECT_EQ(p.productionNumberText, "0");
    EXPECT_TRUE(p.dayText.isEmpty() && p.monthText.isEmpty() && p.yearText.isEmpty());
    // An original key defaults to a 12:00 checkout and a copy key to 13:00, with the date left
    // empty.
    EXPECT_EQ(p.hourText, "12");
    EXPECT_EQ(p.minuteText, "00");
    EXPECT_EQ(p.options, SomeOptions);
}

TEST(GuestKeyPreparation, OriginalKeyOverAnEmptySlotRemembersRoomZero) {
    KeySlotRecord empty;
    empty.kind = EmptySlotKind;
    // An empty slot still gives a remembered room, "0", whereas a copy key remembers no room at
    // all.
    EXPECT_EQ(GuestKeyPreparation::originalKey(1, empty, {}).roomReadFromSlot, QString("0"));
}

TEST(GuestKeyPreparation, CopyKeyLeavesKeyNumberOpenAndForgetsTheSlotsRoom) {
    const auto p = GuestKeyPreparation::copyKey(2, SomeOptions);
    EXPECT_TRUE(p.copyMode);
    EXPECT_EQ(p.caption, "Misafir anahtarı kayıt (Kopya)");
    EXPECT_EQ(p.slot, 2);
    EXPECT_FALSE(p.roomReadFromSlot.has_value());
    EXPECT_TRUE(p.keyNumberText.isEmpty());
    EXPECT_EQ(p.productionNumberText, "0");
    EXPECT_EQ(p.hourText, "13");
    EXPECT_EQ(p.minuteText, "00");
    EXPECT_EQ(p.options, SomeOptions);
}

TEST(GuestKeyPreparation, LookupOfAGuestSlotShowsItsFieldsAndFindsTheStay) {
    // 0b10101 sets options 0, 2 and 4, read with bit 0 as the first box.
    const auto p = GuestKeyPreparation::lookup(4, EncoderStatus::Success,
                                               guestKeySlot(101, 2, 3, QDate(2031, 7, 15), 41, 0b10101));
    EXPECT_EQ(p.slot, 4);
    EXPECT_EQ(p.roomText, "101");
    EXPECT_EQ(p.keyNumberText, "2");
    EXPECT_EQ(p.productionNumberText, "3");
    EXPECT_EQ(p.dayText, "15");
    EXPECT_EQ(p.monthText, "7");
    EXPECT_TRUE(p.runFind);
    ASSERT_TRUE(p.options.has_value());
    EXPECT_EQ(*p.options, (GuestKeyPreparation::Options{true, false, true, false, true}));
}

TEST(GuestKeyPreparation, LookupTimeComesFromTheTimeCodeAsPlainNumbers) {
    struct Case {
        int timeCode;
        const char* hour;
        const char* minute;
    };
    // The hour is code / 3 and the minute is (code mod 3) × 20, written without zero padding. So
    // 41 gives 13 and 40, and 0 gives "0" and "0" rather than the "00" of the defaults.
    for (const Case c :
         {Case{0, "0", "0"}, Case{41, "13", "40"}, Case{71, "23", "40"}, Case{37, "12", "20"}}) {
        const auto p = GuestKeyPreparation::lookup(1, EncoderStatus::Success,
                                                   guestKeySlot(5, 2, 3, QDate(2031, 7, 15), c.timeCode));
        EXPECT_EQ(p.hourText, c.hour) << c.timeCode;
        EXPECT_EQ(p.minuteText, c.minute) << c.timeCode;
    }
}

TEST(GuestKeyPreparation, LookupOfAnEmptySlotRunsNoSearchAndKeepsTheOptionBoxes) {
    KeySlotRecord leftover = guestKeySlot(101, 2, 3, QDate(2031, 7, 15), 41, 0b11);
    // With EmptySlot the leftover record's fields are ignored and the defaults apply. options
    // stays unset, so the boxes keep their state.
    const auto p = GuestKeyPreparation::lookup(2, EncoderStatus::EmptySlot, leftover);
    EXPECT_TRUE(p.roomText.isEmpty());
    EXPECT_TRUE(p.keyNumberText.isEmpty());
    EXPECT_EQ(p.productionNumberText, "0");
    EXPECT_TRUE(p.dayText.isEmpty() && p.monthText.isEmpty());
    EXPECT_EQ(p.hourText, "12");
    EXPECT_EQ(p.minuteText, "00");
    EXPECT_FALSE(p.options.has_value());
    EXPECT_FALSE(p.runFind);
}

TEST(GuestKeyPreparation, LookupOfASlotWithoutARoomRunsNoSearch) {
    // Room 0 counts as no room, so no stay search runs.
    EXPECT_FALSE(
        GuestKeyPreparation::lookup(1, EncoderStatus::Success, guestKeySlot(0, 2, 3, QDate(2031, 7, 15), 36))
            .runFind);
}
