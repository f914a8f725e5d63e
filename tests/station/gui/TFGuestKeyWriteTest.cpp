// The writing window's wiring, offscreen: its boxes show the model, leaving the room box finds the
// stay, Enter moves on, "&Kaydet" writes through the encoder simulator and reports the written slot.
#include "TFGuestKeyWrite.h"
#include "GuestKeyPreparation.h"
#include "GuestKeySlot.h"
#include "KeyOptionSettings.h"
#include "SimulatedKeyWriting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

class TFGuestKeyWriteTest : public testing::Test, protected SimulatedKeyWriting {
protected:
    std::unique_ptr<TFGuestKeyWrite> window;

    void SetUp() override {
        bed.settings.WriteConfigValue("Anahtar Opsiyonlari", "Opsiyon 2 Kullaniliyor", "0");
        bed.settings.WriteConfigValue("Anahtar Opsiyonlari", "Opsiyon 1 Etiketi", "Kahvaltı");
        window = std::make_unique<TFGuestKeyWrite>(model, writer, KeyOptionSettings::read(bed.settings));
    }

    void prepareOriginal(int slot) {
        window->showPrepared(
            GuestKeyPreparation::originalKey(slot, KeySlotRecord{}, {true, false, false, false, false}));
        QApplication::processEvents();
    }
};

TEST_F(TFGuestKeyWriteTest, OptionBoxesFollowTheirSettings) {
    EXPECT_EQ(window->optionBox(1)->text(), "Kahvaltı");
    EXPECT_EQ(window->optionBox(3)->text(), "Ops. 3");
    window->show();
    EXPECT_TRUE(window->optionBox(1)->isVisible());
    EXPECT_FALSE(window->optionBox(2)->isVisible());
}

TEST_F(TFGuestKeyWriteTest, PreparedOriginalKeyShowsItsStartValues) {
    prepareOriginal(3);
    EXPECT_EQ(window->windowTitle(), "Misafir anahtarı kayıt (Asıl)");
    EXPECT_EQ(window->objectName(), "FGuestKeyWrite");
    EXPECT_EQ(window->slotBox()->value(), 3);
    EXPECT_FALSE(window->slotBox()->isEnabled());
    EXPECT_EQ(window->keyNumberBox()->text(), "1");
    EXPECT_EQ(window->productionNumberBox()->text(), "0");
    EXPECT_TRUE(window->productionNumberBox()->isReadOnly());
    EXPECT_EQ(window->hourBox()->text(), "12");
    EXPECT_EQ(window->minuteBox()->text(), "00");
    EXPECT_TRUE(window->optionBox(1)->isChecked());
    EXPECT_EQ(window->roomBox()->currentText(), "");
    EXPECT_GE(window->roomBox()->count(), 5);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TFGuestKeyWriteTest, LeavingTheRoomBoxFindsTheStayAndEnterMovesOn) {
    prepareOriginal(1);
    window->activateWindow();
    window->roomBox()->setFocus();
    window->roomBox()->setEditText("101");
    QTest::keyClick(window->roomBox(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(window->roomBox()->hasFocus()) << "Enter moved to the next box";
    window->leaveRoomBox(); // what the focus change does on a screen
    EXPECT_EQ(window->dayBox()->text(), "8");
    EXPECT_EQ(window->monthBox()->text(), "3");
    EXPECT_EQ(window->yearBox()->text(), "2026");
    EXPECT_EQ(window->hourBox()->text(), "11");
    EXPECT_FALSE(window->optionBox(1)->isChecked()) << "a new room resets the stay fields";
    ASSERT_EQ(window->shareBox()->count(), 2);
    ASSERT_EQ(window->guestBox()->count(), 2);
    EXPECT_EQ(window->guestBox()->itemText(1), "Çağrı Öztürk");
    // scripts: VELMORA_KEYS_SCREENSHOT=file.png under Xvfb keeps a picture of the filled window.
    if (qEnvironmentVariableIsSet("VELMORA_KEYS_SCREENSHOT")) {
        window->guestBox()->setCurrentIndex(1);
        window->grab().save(qEnvironmentVariable("VELMORA_KEYS_SCREENSHOT"));
    }
}

TEST_F(TFGuestKeyWriteTest, SaveWritesTheSlotAndReportsIt) {
    prepareOriginal(2);
    window->roomBox()->setEditText("101");
    window->leaveRoomBox();
    window->guestBox()->setCurrentIndex(1);
    emit window->guestBox()->activated(1);
    window->optionBox(3)->setChecked(true);
    int writtenSlot = 0;
    KeySlotRecord written;
    window->setWrittenHandler([&](int slot, const KeySlotRecord& record) {
        writtenSlot = slot;
        written = record;
    });
    window->saveButton()->click();
    EXPECT_EQ(writtenSlot, 2);
    EXPECT_EQ(written.roomNumber, 101);
    EXPECT_EQ(written.options, 4);
    EXPECT_EQ(device.slot(2), written);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=2").toString(), "0");
}

// The card is lifted between the erase and the slot write: the key information window shows the
// slot as the erase left it, empty, not the key it held before.
TEST_F(TFGuestKeyWriteTest, SlotErasedButNotWrittenIsShownEmpty) {
    device.setSlot(2, guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    prepareOriginal(2);
    window->roomBox()->setEditText("101");
    window->leaveRoomBox();
    emit window->guestBox()->activated(1);
    std::optional<KeySlotRecord> shown;
    window->setWrittenHandler([&](int slot, const KeySlotRecord& record) {
        if (slot == 2)
            shown = record;
    });
    device.liftCardAfter(2); // transponder code, erase
    window->saveButton()->click();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, EmptySlotKind);
    EXPECT_TRUE(window->isVisible()) << "the window stays for a second try";
}

// Another station writes a copy for the room between choosing the room and "&Kaydet": the copy
// takes the next number the register gives and the window shows that number.
TEST_F(TFGuestKeyWriteTest, CopyTakesItsKeyNumberFromTheRegisterWhenSaved) {
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 8), QTime(12, 0)), 2, 1);
    window->showPrepared(GuestKeyPreparation::copyKey(2, {}));
    window->roomBox()->setEditText("101");
    window->leaveRoomBox();
    ASSERT_EQ(window->keyNumberBox()->text(), "3");
    window->guestBox()->setCurrentIndex(0);
    emit window->guestBox()->activated(0);
    bed.db.exec("UPDATE ANAHTAR SET SAYISI = SAYISI + 1 WHERE ODANO='101'"); // the other station's copy
    KeySlotRecord written;
    window->setWrittenHandler([&](int, const KeySlotRecord& record) { written = record; });
    window->saveButton()->click();
    EXPECT_EQ(written.keyNumber, 4);
    EXPECT_EQ(device.slot(2).keyNumber, 4);
    EXPECT_EQ(window->keyNumberBox()->text(), "4");
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 4);
    EXPECT_EQ(bed.scalar("SELECT ANAHTARNO FROM ANAHTARLOG").toInt(), 4);
}

TEST_F(TFGuestKeyWriteTest, FailureThatEndsTheWriteGoesToTheErrorBox) {
    bed.db.exec("UPDATE REZKISI SET MKARTNO='0' WHERE KNO=3");
    QStringList errors;
    window->setErrorHandler([&](const QString& text) { errors << text; });
    prepareOriginal(1);
    window->roomBox()->setEditText("101");
    window->leaveRoomBox();
    window->saveButton()->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("Bu anahtar başka bir odaya tanımlanmış kullanılamaz."));
    EXPECT_TRUE(window->isVisible());
}

// The database is gone when the next key is prepared: its error is shown and the window, which held
// the previous key, is not shown again with it.
TEST_F(TFGuestKeyWriteTest, FailedPreparationNeverShowsThePreviousKey) {
    QStringList errors;
    window->setErrorHandler([&](const QString& text) { errors << text; });
    prepareOriginal(2);
    window->roomBox()->setEditText("101");
    window->leaveRoomBox();
    ASSERT_EQ(window->dayBox()->text(), "8");
    ASSERT_TRUE(window->isVisible());

    bed.loseDatabase();
    prepareOriginal(3);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(window->slotBox()->value(), 3);
    EXPECT_EQ(window->roomBox()->currentText(), "");
    EXPECT_EQ(window->dayBox()->text(), "");
    EXPECT_EQ(window->guestBox()->count(), 0);
}

} // namespace
