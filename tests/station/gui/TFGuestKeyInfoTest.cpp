// The lookup window, offscreen: a slot whose stay cannot be read shows its own values and no guest of
// the key looked at before.
#include "TFGuestKeyInfo.h"
#include "GuestKeyInfoModel.h"
#include "GuestKeyWindows.h"
#include "KeyOptionSettings.h"
#include "KeyStationTestBed.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

GuestKeyLookupPreparation slotOfRoom(int slot, const QString& room) {
    GuestKeyLookupPreparation preparation;
    preparation.slot = slot;
    preparation.roomText = room;
    preparation.keyNumberText = QStringLiteral("1");
    preparation.runFind = true;
    return preparation;
}

// The first showPrepared fills the window from slot 1 and room 101. The bed's database is then
// lost, and the second showPrepared, for slot 2 and room 104, cannot read the stay. The window
// must still show slot 2 and room 104 with an empty guest memo, and exactly one message.
// clearShown before it keeps the first lookup's messages out of that count.
TEST(TFGuestKeyInfoTest, FailedFindShowsTheNewSlotAndNoGuestOfThePreviousKey) {
    KeyStationTestBed bed;
    GuestKeyInfoModel model{bed.stationMessages, bed.statements, bed.db, bed.settings};
    TFGuestKeyInfo window{model, KeyOptionSettings::read(bed.settings)};
    window.showPrepared(slotOfRoom(1, "101"));
    ASSERT_EQ(window.guestMemo()->toPlainText(), "Ayşe Yılmaz,Çağrı Öztürk");

    bed.loseDatabase();
    bed.messages.clearShown();
    window.showPrepared(slotOfRoom(2, "104"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.slotBox()->value(), 2);
    EXPECT_EQ(window.roomBox()->text(), "104");
    EXPECT_EQ(window.guestMemo()->toPlainText(), "");
    const QStringList shown = bed.shownTexts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith("Check in kaydı okunamadı! Hata: ")) << shown.first().toStdString();
}

} // namespace
