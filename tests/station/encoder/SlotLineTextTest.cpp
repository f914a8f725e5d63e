/*
 * Checks the one-line text shown for a key slot. A read status other than Success decides the line
 * on its own. On success the line depends on the record's kind, and guest and VIP lines include
 * the checkout date and a time formatted from a time code.
 */
#include "SlotLineText.h"
#include "EncoderStatus.h"
#include "GuestKeySlot.h"

#include <gtest/gtest.h>

namespace {

TEST(SlotLineText, GuestSlotShowsItsStay) {
    EXPECT_EQ(SlotLineText::line(EncoderStatus::Success, guestKeySlot(101, 2)),
              QStringLiteral("Misafir odası 101/2  Ayrılış Tarihi: 15/7 13:40 Ür. No: 3"));
}

TEST(SlotLineText, EveryKindHasItsLine) {
    const std::pair<int, QString> cases[] = {
        {EmptySlotKind, QStringLiteral("   ---")},
        {StaffKind, QStringLiteral("Personel no. 2")},
        {GuestRoomKind, QStringLiteral("Misafir odası 101/2  Ayrılış Tarihi: 15/7 13:40 Ür. No: 3")},
        {MaintenanceRoomKind, QStringLiteral("Bakım odası 101")},
        {VipRoomKind, QStringLiteral("VIP odası 101/2  Ayrılış Tarihi: 15/7 13:40 Ür. No: 3")},
        {VisitorKind, QStringLiteral("Ziyaretçi anahtarı")},
        {0, QStringLiteral("   ???")},
        {7, QStringLiteral("   ???")},
    };
    for (const auto& [kind, text] : cases) {
        // Only the kind changes, so the room, key and checkout parts are the same in every line.
        KeySlotRecord record = guestKeySlot(101, 2);
        record.kind = kind;
        EXPECT_EQ(SlotLineText::kindLine(record), text) << kind;
    }
}

// The expected texts count twenty-minute steps: 37 × 20 = 740 minutes gives 12:20, and 71 gives
// 23:40. Minutes are padded to two digits, but hours are not.
TEST(SlotLineText, CheckoutTimeHasTwoDigitMinutes) {
    EXPECT_EQ(SlotLineText::checkoutTime(0), QStringLiteral("0:00"));
    EXPECT_EQ(SlotLineText::checkoutTime(71), QStringLiteral("23:40"));
    EXPECT_EQ(SlotLineText::checkoutTime(37), QStringLiteral("12:20"));
}

// A failing status hides the record completely. An unnamed status such as 17 shows its own number
// instead.
TEST(SlotLineText, ReadStatusDecidesTheLine) {
    const std::pair<int, QString> cases[] = {
        {EncoderStatus::EmptySlot, QStringLiteral("   ---")},
        {EncoderStatus::NoTransponder, QStringLiteral("  Okunamayan Anahtar")},
        {17, QStringLiteral("   ??? Hata No: 17")},
        {EncoderStatus::NoReply, QStringLiteral("   ??? Bağlantı Yok")},
        {EncoderStatus::BadReply, QStringLiteral("   ??? Hatalı Cevap")},
    };
    for (const auto& [status, text] : cases)
        EXPECT_EQ(SlotLineText::line(status, guestKeySlot(101, 2)), text) << status;
}

} // namespace
