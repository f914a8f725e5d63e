/*
 * Tests the guest key write form model against the hotel test bed. A fixture prepares an original
 * or copy key for slot 2, types a room and leaves the room box, which is the call that makes the
 * model look up the stay, guests, checkout, production number and key number. Each test then
 * checks the form fields, the guest list and the texts the scripted messages showed or asked. The
 * password callback records each operation it is asked about and answers with passwordPasses, so a
 * test can flip that flag between calls. Every test prepares a key before it enters a room.
 */
#include "GuestKeyWriteModel.h"
#include "GuestKeyPreparation.h"
#include "KeyStationTestBed.h"
#include "SqlError.h"

#include <gtest/gtest.h>

namespace {

class GuestKeyWriteModelTest : public testing::Test {
protected:
    // Declared before model because members are built in declaration order, and model is built
    // from the bed's station messages and statements.
    KeyStationTestBed bed;
    // Every operation name the model hands to the password check, in call order.
    QStringList passwordChecks;
    // The lambda reads this on each call, so a test can change the answer between two unlock
    // attempts.
    bool passwordPasses = true;
    GuestKeyWriteModel model{bed.stationMessages, bed.statements, [this](const QString& operation) {
                                 passwordChecks << operation;
                                 return passwordPasses;
                             }};

    // "Yeni &Asıl" / "Yeni &Kopya" on slot 2 with every default option on.
    void prepareOriginal() {
        // A default slot record with only the room set: 101 is the room the bed fills with the
        // holder's in-house stay.
        KeySlotRecord slot;
        slot.roomNumber = 101;
        model.prepare(GuestKeyPreparation::originalKey(2, slot, allOptions()));
    }
    void prepareCopy() { model.prepare(GuestKeyPreparation::copyKey(2, allOptions())); }
    // All five option flags on, so a test can see the model clear them when it finds an in-house
    // room holder.
    static GuestKeyPreparation::Options allOptions() { return {true, true, true, true, true}; }

    // Writes the room text straight into the form and then leaves the room box, which is the call
    // the tests rely on to run the room lookup.
    void enterRoom(const QString& room) {
        model.form().roomText = room;
        model.leaveRoomBox();
    }
    const GuestKeyForm& form() const { return model.form(); }
};

// The room list holds five entries per room of the bed, 25 in all. Only 101 once, 912 six times
// and 999 five times are pinned; the other entries are left unchecked.
TEST_F(GuestKeyWriteModelTest, ShowingListsTheRoomsAndTheSpecialNumbersOncePerRoom) {
    prepareOriginal();
    QStringList rooms = model.rooms();
    EXPECT_EQ(rooms.size(), 5 * 5);
    EXPECT_EQ(rooms.count("101"), 1);
    EXPECT_EQ(rooms.count("912"), 6); // the room 912 itself and once per room row
    EXPECT_EQ(rooms.count("999"), 5);
    EXPECT_EQ(model.caption(), "Misafir anahtarı kayıt (Asıl)");
}

// Room 101 has the holder's in-house stay KNO 1, with an 11:00 departure time and two guests, and
// a share stay "S". The share list offers an empty code and "S" and starts on the empty one.
TEST_F(GuestKeyWriteModelTest, InHouseRoomHolderFillsStayGuestsCheckoutAndUnchecksTheOptions) {
    prepareOriginal();
    EXPECT_TRUE(form().options[0]);
    enterRoom("101");
    EXPECT_EQ(model.shareItems(), QStringList({"", "S"}));
    EXPECT_EQ(model.shareIndex(), 0);
    EXPECT_EQ(form().stayNumber, 1);
    EXPECT_EQ(form().roomHolderFlag, 1);
    EXPECT_TRUE(form().inHouseFlag);
    EXPECT_EQ(form().dayText, "8");
    EXPECT_EQ(form().monthText, "3");
    EXPECT_EQ(form().yearText, "2026");
    EXPECT_EQ(form().hourText, "11");
    EXPECT_EQ(form().minuteText, "00");
    for (bool option : form().options)
        EXPECT_FALSE(option);
    ASSERT_TRUE(model.guestListOpen());
    ASSERT_EQ(model.guests().size(), 2);
    EXPECT_EQ(model.guests()[0].name, "Ayşe Yılmaz");
    EXPECT_EQ(model.guests()[1].sira, 2);
    // The guest list is open, but no guest has been chosen, so the guest key stays 0.
    EXPECT_EQ(form().guestKey, 0);
    // No register row yet: production number 0 and the note.
    EXPECT_EQ(form().productionNumberText, "0");
    EXPECT_EQ(bed.shownTexts(), QStringList({"Bu anahtarın üretim numarası sistemde bulunamadı!"}));
}

// Index 1 is "S". It switches the form to the share stay KNO 2: holder flag 0, its own checkout
// day, a 10:30 time and its single guest.
TEST_F(GuestKeyWriteModelTest, ChoosingTheShareCodeFindsTheShareStay) {
    prepareOriginal();
    enterRoom("101");
    model.chooseShare(1);
    EXPECT_EQ(form().shareText, "S");
    EXPECT_EQ(form().stayNumber, 2);
    EXPECT_EQ(form().roomHolderFlag, 0);
    EXPECT_EQ(form().dayText, "7");
    EXPECT_EQ(form().hourText, "10");
    EXPECT_EQ(form().minuteText, "30");
    ASSERT_EQ(model.guests().size(), 1);
    EXPECT_EQ(model.guests()[0].name, "Gülşen Işık");
}

// Each case stores one register row for room 101 and prepares again. The next original takes the
// stored number + 1, and 63 wraps to 0: 5 gives 6, 62 gives 63, 63 gives 0. The key number starts
// again at 1 for every original.
TEST_F(GuestKeyWriteModelTest, NextOriginalKeyGetsTheNextProductionNumberWrappingAfter63) {
    struct {
        int stored, expected;
    } cases[] = {{5, 6}, {62, 63}, {63, 0}};
    for (const auto& c : cases) {
        // Emptied so that each case sees only its own register row.
        bed.db.exec("DELETE FROM ANAHTAR");
        bed.addRegisterRow("101", c.stored, QDateTime(QDate(2026, 3, 8), QTime(12, 0)), 2, 1);
        prepareOriginal();
        enterRoom("101");
        EXPECT_EQ(form().productionNumberText, QString::number(c.expected)) << c.stored;
        EXPECT_EQ(form().keyNumberText, "1");
    }
}

// The register row holds production number 17, count 2 and a checkout of 12:40. A copy reuses 17,
// takes count + 1 = 3 as its key number and copies the row's checkout into the date and time
// fields. The key number stays blank until a room is entered.
TEST_F(GuestKeyWriteModelTest, CopyKeyTakesTheNextKeyNumberAndTheCheckoutOfTheOriginal) {
    bed.addRegisterRow("101", 17, QDateTime(QDate(2026, 3, 9), QTime(12, 40)), 2, 1);
    prepareCopy();
    EXPECT_EQ(form().keyNumberText, "");
    enterRoom("101");
    EXPECT_EQ(form().keyNumberText, "3");
    EXPECT_EQ(form().productionNumberText, "17");
    EXPECT_EQ(form().dayText, "9");
    EXPECT_EQ(form().monthText, "3");
    EXPECT_EQ(form().yearText, "2026");
    EXPECT_EQ(form().hourText, "12");
    EXPECT_EQ(form().minuteText, "40");
    EXPECT_TRUE(bed.shownTexts().isEmpty());
}

// Room 101 has stays but no register row, so the copy is refused with a message and neither a stay
// nor a key number is filled.
TEST_F(GuestKeyWriteModelTest, CopyKeyForARoomWithoutRegisterRowIsRefused) {
    prepareCopy();
    enterRoom("101");
    EXPECT_EQ(bed.shownTexts(), QStringList({"Asıl anahtar yazılmamış. Kopya anahtar yazamazsınız!"}));
    EXPECT_EQ(form().keyNumberText, "");
    EXPECT_EQ(form().stayNumber, 0);
}

// Leaving the box again with room 101 unchanged keeps the chosen share stay instead of going back
// to the holder's stay, and it shows nothing.
TEST_F(GuestKeyWriteModelTest, LeavingTheRoomBoxWithTheSameRoomFindsNothingAgain) {
    prepareOriginal();
    enterRoom("101");
    model.chooseShare(1);
    bed.messages.clearShown();
    model.leaveRoomBox();
    EXPECT_EQ(form().stayNumber, 2) << "the stay of the chosen share code stays";
    EXPECT_TRUE(bed.shownTexts().isEmpty());
}

// Room 102 has only reservations. Answering yes switches to reservations and takes the earlier
// one, KNO 3.
TEST_F(GuestKeyWriteModelTest, NoInHouseStayAndYesSearchesTheEarliestReservation) {
    prepareOriginal();
    bed.messages.answerYes();
    enterRoom("102");
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation),
              QStringList({"Bu odada konaklayan misafir yok! Rezervasyonlara bakılsın mı?"}));
    EXPECT_TRUE(form().reservationsChosen);
    EXPECT_EQ(form().stayNumber, 3);
    EXPECT_TRUE(form().inHouseFlag) << "set by a find that began with the in-house stays";
    EXPECT_EQ(form().dayText, "12");
    EXPECT_EQ(form().hourText, "13") << "a departure time of 0:00 proposes 13:00";
    EXPECT_EQ(form().minuteText, "00");
    ASSERT_EQ(model.guests().size(), 1);
    EXPECT_EQ(model.guests()[0].name, "Şükrü Ünal");
}

// After a no, there is no stay: the date fields stay blank, while the hour still shows 13 and the
// in-house flag stays set.
TEST_F(GuestKeyWriteModelTest, NoInHouseStayAndNoGoesOnWithoutStay) {
    prepareOriginal();
    bed.messages.answerNo();
    enterRoom("102");
    EXPECT_FALSE(form().reservationsChosen);
    EXPECT_EQ(form().stayNumber, 0);
    EXPECT_EQ(form().roomHolderFlag, 0);
    EXPECT_TRUE(form().inHouseFlag);
    EXPECT_EQ(form().dayText, "");
    EXPECT_EQ(form().hourText, "13");
    EXPECT_EQ(form().guestKey, 0);
}

// Room 103 has no stay at all. Two answers are queued, and the last one answers the closing
// question whether to go on. Going on keeps the in-house flag set and refusing clears it.
TEST_F(GuestKeyWriteModelTest, NoStayAtAllAsksWhetherToGoOn) {
    struct {
        bool goOn;
        bool inHouseAfter;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        prepareOriginal();
        // Set for each case so that every case starts from the in-house search.
        model.form().reservationsChosen = false;
        bed.messages.clearShown();
        bed.messages.answerYes();
        c.goOn ? bed.messages.answerYes() : bed.messages.answerNo();
        enterRoom("103");
        EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation).last(),
                  "Bu odada misafir yok! Buna rağmen devam edilsin mi?");
        EXPECT_EQ(form().inHouseFlag, c.inHouseAfter);
        EXPECT_EQ(form().stayNumber, 0);
    }
}

// With the reservation guest type chosen, room 101's in-house stays give no stay. A message is
// shown instead of a question.
TEST_F(GuestKeyWriteModelTest, ReservationChosenWithoutReservationShowsTheMessage) {
    prepareOriginal();
    model.chooseGuestType(true);
    enterRoom("101");
    EXPECT_TRUE(bed.shownTexts().contains(
        "Bu odada misafir yok! Lütfen oda için rezervasyon girdikten sonra işlem yapınız."));
    EXPECT_EQ(form().stayNumber, 0);
}

// A room text holding quotes is matched as plain text. It finds no stay, raises the single
// question any unknown room raises, and RES still has its five rows.
TEST_F(GuestKeyWriteModelTest, RoomAndShareTextsNeverChangeTheStatements) {
    prepareOriginal();
    bed.messages.answerNo();
    enterRoom("101' OR '1'='1");
    EXPECT_EQ(form().stayNumber, 0);
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation),
              QStringList({"Bu odada konaklayan misafir yok! Rezervasyonlara bakılsın mı?"}));
    EXPECT_EQ(bed.count("RES"), 5);
}

// Some sites keep their database reading backslashes in literals (standard_conforming_strings off):
// a typed room is still one text there, found as it stands and never run as SQL.
TEST_F(GuestKeyWriteModelTest, TypedRoomStaysOneTextOnAServerReadingBackslashes) {
    // Stay 6 is for a room whose name ends in a backslash, and it is written before the server
    // setting changes.
    bed.addStay(6, "1\\", "I", QDate(2026, 3, 4), QDate(2026, 3, 9), bed.timeOfDay(12, 0), "", 1);
    // With standard_conforming_strings off, the server reads backslashes in string literals as
    // escapes. Closing the connection makes the next use open a fresh one under that default.
    bed.database->setServerDefault("standard_conforming_strings", "off");
    bed.db.close();
    prepareOriginal();
    enterRoom("1\\");
    EXPECT_EQ(form().stayNumber, 6);
    // Texts that would close a literal early if the backslash escaped the quote after it. Each
    // must find no stay.
    for (const char* room : {"\\'); CREATE TABLE X (A INT); --", "\\')); CREATE TABLE X (A INT); --"}) {
        bed.messages.answerNo();
        enterRoom(room);
        EXPECT_EQ(form().stayNumber, 0) << room;
    }
    // One confirmation per crafted room, which shows that neither text led to anything beyond the
    // usual no-stay question.
    EXPECT_EQ(bed.messages.texts(MessageKind::Confirmation).size(), 2) << "only the two questions of no stay";
    // No read-failure text may appear for any of the typed rooms.
    EXPECT_EQ(bed.shownTexts().filter("okunamadı"), QStringList());
    EXPECT_FALSE(bed.db.dialect().tableExists(bed.db, "X"));
}

// The database is gone when the next key is prepared: the failure is raised and the form holds the
// new slot, never the previous key's room, guests or dates.
TEST_F(GuestKeyWriteModelTest, FailedPreparationKeepsNothingOfThePreviousKey) {
    prepareOriginal();
    enterRoom("101");
    // Room 101 and guest 2 fill the form, so any leftover from this key would be visible after the
    // failed prepare.
    model.chooseGuest(2);
    ASSERT_EQ(form().stayNumber, 1);
    ASSERT_FALSE(model.guests().isEmpty());

    // Points the connection at a place that cannot be reached, so the next query throws.
    bed.loseDatabase();
    GuestKeyWritePreparation next = GuestKeyPreparation::copyKey(3, {});
    // prepare throws SqlError, yet the form must already hold the new copy key's slot, texts,
    // options and caption.
    EXPECT_THROW(model.prepare(next), SqlError);
    EXPECT_EQ(form().slotText, "3");
    EXPECT_TRUE(form().copyMode);
    EXPECT_EQ(form().roomText, "");
    EXPECT_EQ(form().keyNumberText, next.keyNumberText);
    EXPECT_EQ(form().dayText, next.dayText);
    EXPECT_EQ(form().options, next.options);
    EXPECT_EQ(model.caption(), next.caption);
    EXPECT_TRUE(model.guests().isEmpty());
    EXPECT_FALSE(model.guestListOpen());
    // The share index is -1 here, not 0 as it is after a room lookup.
    EXPECT_EQ(model.shareIndex(), -1);
}

TEST_F(GuestKeyWriteModelTest, BlankRoomIsRefused) {
    prepareOriginal();
    enterRoom("  ");
    EXPECT_EQ(bed.shownTexts(), QStringList({"Oda no için geçerli bir değer giriniz!"}));
}

// Each unlock attempt asks the check with the same operation name. A failing check leaves the
// field locked, and preparing again locks it once more.
TEST_F(GuestKeyWriteModelTest, ProductionNumberUnlocksOnlyWithTheOperationPassword) {
    prepareOriginal();
    passwordPasses = false;
    model.unlockProductionNumber();
    EXPECT_FALSE(model.productionNumberEditable());
    passwordPasses = true;
    model.unlockProductionNumber();
    EXPECT_TRUE(model.productionNumberEditable());
    EXPECT_EQ(passwordChecks,
              QStringList({"Varnix Anahtar Uretim No Degistirme", "Varnix Anahtar Uretim No Degistirme"}));
    prepareOriginal();
    EXPECT_FALSE(model.productionNumberEditable()) << "locked again each time the window is shown";
}

} // namespace
