// Guest keys written end to end: the writing logic drives the encoder simulator over a real
// pseudo-terminal and the hotel database of the engine under test; every test looks at the card's
// slots and the database rows together.
#include "GuestKeyPreparation.h"
#include "GuestKeySlot.h"
#include "KeyStatusModel.h"
#include "KeyWriteLogColumns.h"
#include "KeyWriteResult.h"
#include "SimulatedKeyWriting.h"
#include "SqlDateTimeValue.h"
#include "SqlError.h"

#include <QFile>
#include <QSqlQuery>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// SimulatedKeyWriting supplies the bed (database, messages, settings), the simulated encoder, the
// link to it, the window model and the writer. Each test drives them in the order the window does:
// prepare, choose room and guest, then write.
class GuestKeyWriteEndToEnd : public testing::Test, protected SimulatedKeyWriting {
protected:
    // 424242 is the transponder code several tests also store as a guest's POS card, so those
    // tests can make it match.
    void SetUp() override { device.setTransponderCode(424242); }

    // "Yeni &Asıl" / "Yeni &Kopya" on a slot of the card on the encoder, then the room chosen.
    void prepare(int slot, bool copy, const QString& room) {
        // An original key's preparation takes the record the slot holds now, so the slot is read
        // first; a copy's preparation does not need it.
        KeySlotRecord held;
        link.ReadSlot(slot, held);
        model.prepare(copy ? GuestKeyPreparation::copyKey(slot, {})
                           : GuestKeyPreparation::originalKey(slot, held, {}));
        // The room text is set before leaveRoomBox, so the model acts on the new room.
        model.form().roomText = room;
        model.leaveRoomBox();
    }
    // A guest of 0 chooses no guest, which makes a copy write ask the POS-card question that tests
    // answer beforehand.
    GuestKeyWriter::Outcome write(int slot, bool copy, const QString& room, int guest = 0) {
        prepare(slot, copy, room);
        if (guest > 0)
            model.chooseGuest(guest);
        return writer.write(model.form());
    }

    // Finds the log row by key number, so it assumes one row per key number in the tests that use
    // it.
    QVariant logValue(const QString& column, int keyNumber) {
        return bed.scalar("SELECT " + column +
                          " FROM ANAHTARLOG WHERE ANAHTARNO=" + QString::number(keyNumber));
    }
    // The results of the key's log rows, oldest first, as the log list shows them.
    QStringList logResults(int keyNumber) {
        QStringList results;
        // ORDER BY ANAHTARLOGID lists the rows in write order, so a retry's row follows the failed
        // attempt's row.
        QSqlQuery rows =
            bed.db.exec("SELECT SONUC FROM ANAHTARLOG WHERE ANAHTARNO=" + QString::number(keyNumber) +
                        " ORDER BY ANAHTARLOGID");
        while (rows.next())
            results << KeyWriteLogColumns::display("SONUC", rows.value(0));
        return results;
    }
    // The register's count, the stay's key count and the key-count column of room 101's stay.
    std::array<int, 3> countsOfRoom101() {
        // The three counts must move together: the register's SAYISI, the stay's ANAHTAR and the
        // configured key-count column EK3.
        return {bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(),
                bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(),
                bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt()};
    }
    // Only plain message dialogs, not confirmation questions.
    QStringList messageTexts() { return bed.messages.texts(MessageKind::MessageDialog); }
};

// Key 1 is the original, for guest 2, with code 1001. Key 2 is a copy for guest 1 with code 1002.
// Key 3 is a copy for no guest, refused once and then written with code 1003.
TEST_F(GuestKeyWriteEndToEnd, OriginalAndTwoCopiesAreCountedLoggedAndOnTheCard) {
    device.setTransponderCode(1001);
    ASSERT_EQ(write(1, false, "101", 2).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(), 1);
    EXPECT_EQ(bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt(), 1);
    device.setTransponderCode(1002);
    ASSERT_EQ(write(2, true, "101", 1).result, GuestKeyWriter::Result::Written);
    device.setTransponderCode(1003);
    // A "no" to the POS question ends the write before anything is recorded; the log stays at two
    // rows.
    bed.messages.answerNo(); // "POS kart için misafir seçilmedi devam edilsin mi?"
    ASSERT_EQ(write(3, true, "101").result, GuestKeyWriter::Result::NotWritten);
    EXPECT_EQ(bed.count("ANAHTARLOG"), 2);
    bed.messages.answerYes();
    ASSERT_EQ(write(3, true, "101").result, GuestKeyWriter::Result::Written);

    // All three slots carry production 0, the room's first original, and the stay's checkout. Only
    // the key number differs.
    const QDate checkout(2026, 3, 8);
    EXPECT_EQ(device.slot(1), guestKeySlot(101, 1, 0, checkout, 33));
    EXPECT_EQ(device.slot(2), guestKeySlot(101, 2, 0, checkout, 33));
    EXPECT_EQ(device.slot(3), guestKeySlot(101, 3, 0, checkout, 33));
    EXPECT_TRUE(device.slotIsEmpty(4));

    EXPECT_EQ(bed.count("ANAHTAR"), 1);
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 3);
    EXPECT_EQ(bed.scalar("SELECT KNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 1);
    EXPECT_EQ(bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(), 3);
    EXPECT_EQ(bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt(), 3);
    EXPECT_EQ(bed.count("ANAHTARLOG"), 3);
    for (int key = 1; key <= 3; ++key) {
        EXPECT_EQ(bed.count("ANAHTARLOG", QString("ANAHTARNO=%1 AND ODANO='101' AND KNO=1").arg(key)), 1)
            << key;
        // Each log row's VERNO is the code the encoder reported for that key: 1000 plus the key
        // number.
        EXPECT_EQ(logValue("VERNO", key).toString(), QString::number(1000 + key));
        EXPECT_EQ(logValue("KAYDEDEN", key).toString(), "AHMET");
        EXPECT_EQ(logResults(key), QStringList{"Yazıldı ve doğrulandı"});
    }
    // The POS cards: the original for guest 2, the first copy for guest 1, the last copy for nobody.
    EXPECT_EQ(bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=2").toString(), "1001");
    EXPECT_EQ(bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").toString(), "1002");
}

// The room, the share code and the stay go to the database as bound values, never as statement text.
TEST_F(GuestKeyWriteEndToEnd, RoomShareCodeAndStayAreBoundValues) {
    // The room, stay number and share code are values that appear nowhere else, so finding them in
    // a statement's text shows they were inlined rather than bound.
    bed.addStay(7373, "7373", "I", QDate(2026, 3, 4), QDate(2026, 3, 8), bed.timeOfDay(11, 0), "QZ", 1);
    QStringList texts;
    // The hook sees every statement's text before it runs, for both writes.
    bed.db.setWillExecuteHook([&texts](const QString& statement) { texts << statement; });
    ASSERT_EQ(write(1, false, "7373").result, GuestKeyWriter::Result::Written)
        << bed.shownTexts().join('\n').toStdString();
    bed.messages.answerYes(); // no guest picked: "POS kart için misafir seçilmedi devam edilsin mi?"
    ASSERT_EQ(write(2, true, "7373").result, GuestKeyWriter::Result::Written)
        << bed.shownTexts().join('\n').toStdString();
    bed.db.setWillExecuteHook({});
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='7373'").toInt(), 2);
    EXPECT_EQ(bed.count("ANAHTARLOG", "KNO=7373 AND ODANO='7373'"), 2);
    EXPECT_EQ(bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=7373").toInt(), 2);
    // Without captured statements the loop below would pass vacuously.
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains("7373") || text.contains("QZ")) << text.toStdString();
}

// The register's production 63 is followed by 0, and an original key restarts the register's count
// at 1.
TEST_F(GuestKeyWriteEndToEnd, ProductionNumber63WrapsToZero) {
    bed.addRegisterRow("101", 63, QDateTime(QDate(2026, 3, 1), QTime(12, 0)), 2, 1);
    ASSERT_EQ(write(1, false, "101", 1).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1).productionNumber, 0);
    EXPECT_EQ(bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 0);
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1);
    EXPECT_EQ(logValue("URETIMNO", 1).toInt(), 0);
}

// With no register row a copy is refused with two messages. The slot's earlier key and both tables
// stay as they were.
TEST_F(GuestKeyWriteEndToEnd, CopyForARoomWithoutRegisterRowIsRefused) {
    device.setSlot(2, guestKeySlot(101, 1, 5, QDate(2026, 3, 8), 36));
    EXPECT_EQ(write(2, true, "101", 1).result, GuestKeyWriter::Result::NotWritten);
    EXPECT_EQ(messageTexts(),
              QStringList({"Asıl anahtar yazılmamış. Kopya anahtar yazamazsınız!", "Anahtar no hatalı!"}));
    EXPECT_EQ(device.slot(2), guestKeySlot(101, 1, 5, QDate(2026, 3, 8), 36));
    EXPECT_EQ(bed.count("ANAHTAR") + bed.count("ANAHTARLOG"), 0);
}

// Room 101's share is refused an original key and its slot stays empty. Room 912's share stay 6 is
// accepted, and the register row takes stay 6.
TEST_F(GuestKeyWriteEndToEnd, OriginalKeyForAShareStayOnlyForTheSpecialRooms) {
    bed.addStay(6, "912", "I", QDate(2026, 3, 4), QDate(2026, 3, 6), bed.timeOfDay(12, 0), "S", 0);
    prepare(1, false, "101");
    model.chooseShare(1);
    ASSERT_EQ(model.form().roomHolderFlag, 0);
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::NotWritten);
    EXPECT_TRUE(messageTexts().contains("Share Odaya Ana Anahtar kayıt edilemez."));
    EXPECT_TRUE(device.slotIsEmpty(1));
    EXPECT_EQ(bed.count("ANAHTARLOG"), 0);

    prepare(1, false, "912");
    model.chooseShare(0);
    ASSERT_EQ(model.form().stayNumber, 6);
    ASSERT_EQ(model.form().roomHolderFlag, 0);
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1).roomNumber, 912);
    EXPECT_EQ(bed.scalar("SELECT KNO FROM ANAHTAR WHERE ODANO='912'").toInt(), 6);
}

// Minute 55 is cut to its twenty-minute step: the card and the log's display show 11:40. The
// register's COUTTARIH and the log's stored value keep 11:55 exactly.
TEST_F(GuestKeyWriteEndToEnd, CheckoutMinutesGoOntoTheCardAndIntoTheLogInStepsOfTwenty) {
    prepare(1, false, "101");
    model.form().hourText = "11";
    model.form().minuteText = "55";
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1).checkoutTimeCode, 35);
    EXPECT_EQ(KeyWriteLogColumns::display("COUTSAAT", logValue("COUTSAAT", 1)), "11:40");
    EXPECT_EQ(KeyWriteLogColumns::display("COUTTARIH", logValue("COUTTARIH", 1)), "08.03.2026");
    EXPECT_EQ(SqlDateTimeValue::fromVariant(logValue("COUTTARIH", 1)).time(), QTime(11, 55));
    EXPECT_EQ(SqlDateTimeValue::fromVariant(bed.scalar("SELECT COUTTARIH FROM ANAHTAR")),
              QDateTime(QDate(2026, 3, 8), QTime(11, 55)));
}

// 31 February cannot be formed, so the write stops before any encoder request or row; the old key
// of room 101 stays on slot 1.
TEST_F(GuestKeyWriteEndToEnd, Day31OfFebruaryIsRefusedBeforeAnythingIsTouched) {
    device.setSlot(1, guestKeySlot(101, 1, 5, QDate(2026, 3, 8), 36));
    prepare(1, false, "101");
    model.form().dayText = "31";
    model.form().monthText = "2";
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::NotWritten);
    EXPECT_EQ(messageTexts().last(), "Ayrılış tarihi veya saati hatalı!");
    EXPECT_EQ(device.slot(1), guestKeySlot(101, 1, 5, QDate(2026, 3, 8), 36));
    EXPECT_EQ(bed.count("ANAHTAR") + bed.count("ANAHTARLOG"), 0);
}

// The "no" is taken while the room is chosen and the "yes" at the save. The key is written with a
// null stay in both the log and the register.
TEST_F(GuestKeyWriteEndToEnd, KeyWithoutStayLogsNoStay) {
    bed.messages.answerNo(); // no in-house stay: no look at the reservations
    prepare(1, false, "912");
    model.form().dayText = "9";
    model.form().monthText = "3";
    model.form().yearText = "2026";
    bed.messages.answerYes(); // "Rezervasyon veya konaklayan bilgisi yok! Yine de anahtar yazılsın mı?"
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_TRUE(logValue("KNO", 1).isNull());
    EXPECT_TRUE(bed.scalar("SELECT KNO FROM ANAHTAR WHERE ODANO='912'").isNull());
    EXPECT_EQ(device.slot(1).roomNumber, 912);
}

// Stay 3's guest holds this card's code as POS card, so the write throws a message that names that
// room and stay. It stops before the slot is erased.
TEST_F(GuestKeyWriteEndToEnd, PosCardOfAnotherRoomStopsBeforeTheSlotIsErased) {
    bed.db.exec("UPDATE REZKISI SET MKARTNO='424242' WHERE KNO=3");
    device.setSlot(1, guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    prepare(1, false, "101");
    try {
        writer.write(model.form());
        FAIL() << "the write went on";
    } catch (const std::exception& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  "Bu anahtar başka bir odaya tanımlanmış kullanılamaz. Tanımlı OdaNo:102 KNO : 3");
    }
    EXPECT_EQ(device.slot(1), guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    EXPECT_EQ(bed.count("ANAHTAR") + bed.count("ANAHTARLOG"), 0);
}

// Renaming the column makes the POS query fail. The SqlError must propagate rather than read as
// "no holder", with no dialog and the card untouched.
TEST_F(GuestKeyWriteEndToEnd, PosQueryThatFailsStopsTheWriteWithItsMessageAndLeavesTheCard) {
    device.setSlot(1, guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    prepare(1, false, "101");
    model.chooseGuest(1);
    // The POS card column is gone: the query fails; it must not be taken for "no holder".
    bed.db.exec("ALTER TABLE REZKISI RENAME COLUMN MKARTNO TO ESKIKARTNO");
    bed.messages.clearShown();
    try {
        writer.write(model.form());
        FAIL() << "the write went on";
    } catch (const SqlError& error) {
        EXPECT_TRUE(error.text().contains("mkartno", Qt::CaseInsensitive)) << error.text().toStdString();
    }
    EXPECT_EQ(device.slot(1), guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    EXPECT_EQ(bed.count("ANAHTAR") + bed.count("ANAHTARLOG"), 0);
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

// Without a code, no check or assignment may use the empty text. Matching the empty MKARTNO of
// stay 3 would otherwise stop the write.
TEST_F(GuestKeyWriteEndToEnd, UnreadTransponderCodeMakesNoPosCheckAndNoPosAssignment) {
    // A guest of another room with an empty POS card: a check with the empty code would stop the write.
    bed.db.exec("UPDATE REZKISI SET MKARTNO='' WHERE KNO=3");
    prepare(1, false, "101");
    model.chooseGuest(1);
    // Status fault 17 makes the transponder-code read fail; the clerk's "yes" lets the write go on
    // without it.
    device.setFault(SimulatedEncoder::Fault::Status, 17, 1);
    bed.messages.clearShown();
    bed.messages.answerYes(); // go on without the code
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(messageTexts().first(), "Transponder kodu okunamadı! Hata No17");
    EXPECT_EQ(logValue("VERNO", 1).toString(), "");
    EXPECT_TRUE(bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").isNull());
    EXPECT_EQ(device.slot(1).roomNumber, 101);
}

// The register's count of 9 makes this copy key number 10. Only key numbers up to nine become POS
// cards, so the guest's MKARTNO stays null.
TEST_F(GuestKeyWriteEndToEnd, KeyNumberAboveNineIsNoPosCard) {
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 8), QTime(12, 0)), 9, 1);
    bed.db.exec("UPDATE REZKISI SET MKARTNO='424242' WHERE KNO=3");
    ASSERT_EQ(write(1, true, "101", 1).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1).keyNumber, 10);
    EXPECT_TRUE(bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").isNull());
}

// The card leaves after the second request is answered, so the slot is erased but never written.
// Each count goes back to 1 and the log row says "Yazılamadı"; the retry counts once, giving 2, 2,
// 2.
TEST_F(GuestKeyWriteEndToEnd, CopyLiftedBetweenEraseAndWriteGivesItsCountsBackAndARetryCountsOnce) {
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 8), QTime(12, 0)), 1, 1);
    bed.db.exec("UPDATE RES SET ANAHTAR=1, EK3=1 WHERE KNO=1");
    prepare(2, true, "101");
    model.chooseGuest(1);
    device.liftCardAfter(2); // transponder code, erase
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::SlotWriteFailed);
    EXPECT_EQ(messageTexts().last(), "Programlamada hata var! Hata No253");
    EXPECT_TRUE(device.slotIsEmpty(2));
    EXPECT_EQ(countsOfRoom101(), (std::array{1, 1, 1}));
    EXPECT_EQ(logResults(2), QStringList{"Yazılamadı"});

    // The card is laid again and "&Kaydet" pressed once more in the window still open.
    device.layCard();
    bed.messages.answerYes(); // the guest's POS card is this card now: "Aynı odaya aynı anahtar ..."
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(2), guestKeySlot(101, 2, 4, QDate(2026, 3, 8), 36));
    EXPECT_EQ(countsOfRoom101(), (std::array{2, 2, 2}));
    EXPECT_EQ(logResults(2), (QStringList{"Yazılamadı", "Yazıldı ve doğrulandı"}));
}

// The register moves from 4 to 5 before the card is touched and keeps 5 after the failure, because
// a card with 5 may exist. The original resets the counts to 0, and the retry writes 5 again and
// counts 1.
TEST_F(GuestKeyWriteEndToEnd, OriginalLiftedBetweenEraseAndWriteKeepsItsProductionNumberTaken) {
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 3, 1);
    bed.db.exec("UPDATE RES SET ANAHTAR=3, EK3=3 WHERE KNO=1");
    prepare(1, false, "101");
    model.chooseGuest(1);
    device.liftCardAfter(2);
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::SlotWriteFailed);
    EXPECT_TRUE(device.slotIsEmpty(1));
    EXPECT_EQ(bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 5)
        << "a card with the new production number may exist";
    EXPECT_EQ(countsOfRoom101(), (std::array{0, 0, 0}));
    EXPECT_EQ(logResults(1), QStringList{"Yazılamadı"});

    device.layCard();
    bed.messages.answerYes(); // the same POS card
    bed.messages.answerYes(); // the register holds this checkout already: "Bu misafir için daha önceden ..."
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1).productionNumber, 5);
    EXPECT_EQ(bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 5);
    EXPECT_EQ(countsOfRoom101(), (std::array{1, 1, 1}));
    EXPECT_EQ(logResults(1), (QStringList{"Yazılamadı", "Yazıldı ve doğrulandı"}));
}

// The transponder takes the key with a spoiled checkout day: the clerk is told what differs, the
// log row says the check failed and the register keeps the key (it may open the door); laid again
// and rewritten, the key reads back as written.
TEST_F(GuestKeyWriteEndToEnd, AKeyThatDoesNotReadBackAsWrittenFailsAndARewriteIsVerified) {
    // The encoder alters the checkout-day byte it is given, so the card reads back day 9 for the
    // written 8.
    device.corruptWrites(5); // checkout day
    EXPECT_EQ(write(1, false, "101", 1).result, GuestKeyWriter::Result::VerifyFailed);
    EXPECT_EQ(messageTexts().last(),
              "Programlamada hata var! Karttan geri okunan anahtar yazılandan farklı:\n"
              "Ayrılış Tarihi: yazılan 08.03.2026, okunan 09.03.2026\n"
              "Kartı varnixe yeniden koyup anahtarı tekrar yazın.");
    EXPECT_EQ(device.slot(1).checkoutDay, 9);
    EXPECT_EQ(logResults(1), QStringList{"Doğrulanamadı"});
    // A failed read-back gives its counts back just as a failed write does, while the register
    // keeps production 0.
    EXPECT_EQ(countsOfRoom101(), (std::array{0, 0, 0})) << "a failed read-back is a failed write";
    EXPECT_EQ(bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 0);

    bed.messages.answerYes(); // the same POS card
    bed.messages.answerYes(); // the register holds this checkout already
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1).checkoutDay, 8);
    EXPECT_EQ(logResults(1), (QStringList{"Doğrulanamadı", "Yazıldı ve doğrulandı"}));
    EXPECT_EQ(countsOfRoom101(), (std::array{1, 1, 1}));
}

// An original, a copy, a copy whose read-back fails and that copy written again: the register, the
// stay and its key-count column count the three keys the card holds.
TEST_F(GuestKeyWriteEndToEnd, ACopyThatFailedItsReadBackIsCountedOnceAfterItsRetry) {
    // Three keys, with codes 3001 to 3003; the third is corrupted on its first write only.
    device.setTransponderCode(3001);
    ASSERT_EQ(write(1, false, "101", 1).result, GuestKeyWriter::Result::Written);
    device.setTransponderCode(3002);
    ASSERT_EQ(write(2, true, "101", 2).result, GuestKeyWriter::Result::Written);
    device.setTransponderCode(3003);
    device.corruptWrites(5);  // checkout day
    bed.messages.answerYes(); // "POS kart için misafir seçilmedi devam edilsin mi?"
    EXPECT_EQ(write(3, true, "101").result, GuestKeyWriter::Result::VerifyFailed);
    // The failed copy's counts are already given back, so only the first two keys count.
    EXPECT_EQ(countsOfRoom101(), (std::array{2, 2, 2}));

    // "Kartı varnixe yeniden koyup anahtarı tekrar yazın": "&Kaydet" once more in the open window.
    bed.messages.answerYes(); // no guest for the POS card, as before
    // The retry reuses the form still open in the window, whose key number 3 was already taken.
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    const QDate checkout(2026, 3, 8);
    for (int slot = 1; slot <= 3; ++slot)
        EXPECT_EQ(device.slot(slot), guestKeySlot(101, slot, 0, checkout, 33)) << slot;
    EXPECT_EQ(countsOfRoom101(), (std::array{3, 3, 3})) << "as many keys as the card holds";
    EXPECT_EQ(logResults(3), (QStringList{"Doğrulanamadı", "Yazıldı ve doğrulandı"}));
}

// The card leaves after the write is answered, so the read-back finds no card.
TEST_F(GuestKeyWriteEndToEnd, ACardLiftedBeforeTheReadBackAsksToLayItAgain) {
    prepare(2, false, "101");
    model.chooseGuest(1);
    device.liftCardAfter(3); // transponder code, erase, write
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::VerifyFailed);
    EXPECT_EQ(messageTexts().last(), "Programlamada hata var! Yazılan anahtar geri okunamadı: kart varnixin "
                                     "üzerinde değil. Kartı varnixe yeniden koyup anahtarı tekrar yazın.");
    EXPECT_EQ(logResults(1), QStringList{"Doğrulanamadı"});
}

// The workstation setting for encoders that cannot read back: no read-back, the plain result.
TEST_F(GuestKeyWriteEndToEnd, WithTheReadBackSwitchedOffTheKeyIsWrittenWithoutIt) {
    // With VerifyWrittenKey off the corrupted write is not noticed. Exactly three requests are
    // sent, and the log shows the plain "Yazıldı".
    bed.keySettings.VerifyWrittenKey = false;
    device.corruptWrites(5);
    prepare(1, false, "101");
    model.chooseGuest(1);
    const int requestsBefore = device.requestCount();
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.requestCount() - requestsBefore, 3) << "transponder code, erase, write";
    EXPECT_EQ(logResults(1), QStringList{"Yazıldı"});
}

// Only trace lines starting with 'I' are counted as replies. The second one, the erase's, stops
// the simulator's server, so the write request finds no encoder.
TEST_F(GuestKeyWriteEndToEnd, EncoderUnpluggedBetweenEraseAndWriteGivesTheCountBack) {
    device.setSlot(1, guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    prepare(1, false, "101");
    int replies = 0;
    link.setTraceEnabled(true);
    QObject::connect(&link, &EncoderLink::traceLine, [&](const QString& line) {
        if (line.startsWith('I') && ++replies == 2)
            server.stop(); // right after the erase was answered
    });
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::SlotWriteFailed);
    EXPECT_TRUE(messageTexts().last().startsWith("Programlamada hata var! Bağlantı"));
    EXPECT_TRUE(device.slotIsEmpty(1));
    // The original reset the count to 0 and failed, so its one count was given back.
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 0);
    EXPECT_EQ(logResults(1), QStringList{"Yazılamadı"});
}

// A failing statement of the recording, made by the database itself.
void failOnChange(SqlConnection& db, const QString& table, const QString& timing) {
    // The database raises 'kapalı' itself, so the writer sees a real engine error. SQLite uses one
    // trigger per table, while the server needs a trigger function and a row trigger, with the
    // table name lowercased as unquoted server names are.
    if (db.engine() == SqlEngine::Sqlite) {
        db.execNative(
            QString("CREATE TRIGGER FAIL_%1 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, 'kapalı'); END")
                .arg(table, timing));
        return;
    }
    db.execNative("CREATE OR REPLACE FUNCTION fail_change() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
                  "'kapalı'; END $$ LANGUAGE plpgsql");
    db.execNative(
        QString("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 FOR EACH ROW EXECUTE FUNCTION fail_change()")
            .arg(table.toLower(), timing));
}

// The log insert fails inside the copy's recording. The register stays at 1, the stay's counts and
// POS card stay unset, and the card keeps its old key.
TEST_F(GuestKeyWriteEndToEnd, CopyKeyWhoseRecordingFailsLeavesNoHalfCountedRegisterRow) {
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 8), QTime(12, 0)), 1, 1);
    device.setSlot(2, guestKeySlot(101, 1, 4, QDate(2026, 3, 8), 36));
    failOnChange(bed.db, "ANAHTARLOG", "INSERT");
    prepare(2, true, "101");
    model.chooseGuest(1);
    EXPECT_THROW(writer.write(model.form()), std::exception);
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1);
    EXPECT_EQ(bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(), 0);
    EXPECT_EQ(bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt(), 0);
    EXPECT_TRUE(bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").isNull());
    EXPECT_EQ(device.slot(2), guestKeySlot(101, 1, 4, QDate(2026, 3, 8), 36))
        << "a recording that failed leaves the card as it was";
}

// Each statement of an original key's recording stands alone: the failing one is undone, those before
// it stay, so the register always holds the production number that goes onto the card.
TEST_F(GuestKeyWriteEndToEnd, FailingStayStatementOfAnOriginalKeyLeavesTheRegisterAtTheCardsNumber) {
    // Failing REZKISI still leaves the stay's counts set, while failing RES undoes both stay
    // counts; in both cases the register keeps its count of 1.
    struct {
        const char* failingTable;
        std::array<int, 3> counts; // register, stay, key-count column
    } cases[] = {
        {"REZKISI", {1, 1, 1}},
        {"RES", {1, 0, 0}},
    };
    for (const auto& c : cases) {
        // A fresh environment per case, so one case's trigger does not reach the next.
        SimulatedKeyWriting fresh;
        fresh.bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 2, 1);
        fresh.device.setTransponderCode(424242);
        failOnChange(fresh.bed.db, c.failingTable, "UPDATE");
        KeySlotRecord held;
        fresh.link.ReadSlot(1, held);
        fresh.model.prepare(GuestKeyPreparation::originalKey(1, held, {}));
        fresh.model.form().roomText = "101";
        fresh.model.leaveRoomBox();
        fresh.model.chooseGuest(1);
        // An original is written despite the failure; the message carries the reason.
        ASSERT_EQ(fresh.writer.write(fresh.model.form()).result, GuestKeyWriter::Result::Written)
            << c.failingTable;
        const QString message = fresh.bed.messages.texts(MessageKind::MessageDialog).last();
        EXPECT_TRUE(message.startsWith("Anahtar üretim numarası veritabına kaydedilemedi! Nedeni: ") &&
                    message.contains("kapalı"))
            << message.toStdString();
        // The register's production 4 becomes 5 both on the card and in the register.
        EXPECT_EQ(fresh.device.slot(1).productionNumber, 5) << c.failingTable;
        EXPECT_EQ(fresh.bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 5)
            << c.failingTable;
        EXPECT_EQ((std::array{fresh.bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(),
                              fresh.bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(),
                              fresh.bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt()}),
                  c.counts)
            << c.failingTable;
        EXPECT_TRUE(fresh.bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").isNull());
        // The log row is written even though a stay statement failed.
        EXPECT_EQ(fresh.bed.count("ANAHTARLOG"), 1) << c.failingTable;
    }
}

// The register cannot take the new production number: a card with it would never be voided by the
// room's next original key, so the card stays empty and nothing is recorded.
TEST_F(GuestKeyWriteEndToEnd, OriginalKeyWhoseRegisterRowFailsIsNotWritten) {
    // The register insert fails, so no production number can be stored; the write stops with the
    // slot still empty.
    failOnChange(bed.db, "ANAHTAR", "INSERT");
    EXPECT_EQ(write(1, false, "101", 1).result, GuestKeyWriter::Result::NotWritten);
    const QString message = messageTexts().last();
    EXPECT_TRUE(message.startsWith("Anahtar üretim numarası veritabına kaydedilemedi! Nedeni: ") &&
                message.contains("kapalı"))
        << message.toStdString();
    EXPECT_TRUE(device.slotIsEmpty(1));
    EXPECT_EQ(bed.count("ANAHTAR") + bed.count("ANAHTARLOG"), 0);
    EXPECT_EQ(bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(), 0);
}

// Runs `act` once the encoder's reply number `reply` (counted from 1) has come in.
void onReply(EncoderLink& link, int reply, std::function<void()> act) {
    link.setTraceEnabled(true);
    auto replies = std::make_shared<int>(0);
    QObject::connect(&link, &EncoderLink::traceLine, [=](const QString& line) {
        if (line.startsWith('I') && ++*replies == reply)
            act();
    });
}

// The connection is lost between the erase and the commit: the slot is empty and nothing is recorded,
// so the clerk is told that the card lost its key and the error log keeps it.
TEST_F(GuestKeyWriteEndToEnd, ACommitThatFailsAfterTheEraseSaysTheSlotWasErased) {
    // Only the server has a session to cut off.
    if (TestDatabase::engine() != SqlEngine::Postgres)
        GTEST_SKIP() << "a database file has no connection to lose";
    device.setSlot(1, guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36));
    prepare(1, false, "101");
    model.chooseGuest(1);
    // The bed's own session is terminated from a second connection right after the erase reply, so
    // the following commit fails.
    const QVariant session = bed.scalar("SELECT pg_backend_pid()");
    SqlConnection server(bed.database->parameters());
    onReply(link, 2, [&] { server.exec("SELECT pg_terminate_backend(?)", {session}); }); // the erase's reply
    // SlotErased tells the caller the slot was wiped although nothing was recorded.
    EXPECT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::SlotErased);
    const QString shown = messageTexts().last();
    EXPECT_TRUE(shown.startsWith("Anahtar veritabanına kaydedilemedi; kartın 1. sayfası silindi! Nedeni: "))
        << shown.toStdString();
    EXPECT_TRUE(device.slotIsEmpty(1));
    EXPECT_EQ(bed.count("ANAHTARLOG") + bed.count("ANAHTAR"), 0);
    // The same text must also be in the error log under the bed's home folder.
    QFile errorLog(bed.home.filePath("Errors/ErrorLog.Txt"));
    ASSERT_TRUE(errorLog.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(errorLog.readAll()).contains("kartın 1. sayfası silindi"));
}

// Where an original key's write can fail, and what the clerk sees, what the card holds and what the
// database keeps then. The slot held a key of room 102 before.
TEST_F(GuestKeyWriteEndToEnd, EveryFailurePointOfAWriteEndsWithItsMessageCardAndRows) {
    // Untouched is the room 102 key the slot held, NewKey the record the writer reports, and Other
    // any further content.
    enum class Card { Untouched, Empty, NewKey, Other };
    const QString notRecorded = "Anahtar üretim numarası veritabına kaydedilemedi! Nedeni: ";
    const QString resultNotSaved = "Anahtarın yazılma sonucu veritabanına kaydedilemedi! Nedeni: ";
    struct Case {
        const char* failurePoint;
        std::function<void(SimulatedKeyWriting&)> arrange; // after the room was chosen
        GuestKeyWriter::Result result;
        QStringList messageStarts; // every message shown, in order
        Card card;
        QStringList logResults;
        std::array<int, 3> counts; // register, stay, key-count column
        QString posCard;           // the guest's MKARTNO; empty: none
        std::function<void(SimulatedKeyWriting&)> restore = {};
    };
    // Each case names where it fails, what the writer returns, the message starts in order, the
    // card, the log results, the three counts and the guest's POS card.
    const Case cases[] = {
        {"the encoder refuses the erase",
         [](SimulatedKeyWriting& w) {
             // The first reply is the transponder code; faulting status 9 after it makes the erase
             // refused.
             onReply(w.link, 1, [&w] { w.device.setFault(SimulatedEncoder::Fault::Status, 9); });
         },
         GuestKeyWriter::Result::NotWritten,
         {"Programlamada hata var! Hata No9"},
         Card::Empty,
         {},
         {0, 0, 0},
         {}},
        {"the transponder code cannot be read and the clerk says no",
         [](SimulatedKeyWriting& w) {
             w.device.setFault(SimulatedEncoder::Fault::Status, 17);
             w.bed.messages.answerNo();
         },
         GuestKeyWriter::Result::NotWritten,
         {"Transponder kodu okunamadı! Hata No17"},
         Card::Untouched,
         {},
         {0, 0, 0},
         {}},
        {"the register cannot be read before the question",
         [](SimulatedKeyWriting& w) {
             // Renaming SAYISI makes the register read fail before any question or encoder
             // request. The restore step undoes it.
             w.bed.db.exec("ALTER TABLE ANAHTAR RENAME COLUMN SAYISI TO ESKISAYISI");
         },
         GuestKeyWriter::Result::NotWritten,
         {notRecorded},
         Card::Untouched,
         {},
         {0, 0, 0},
         {},
         [](SimulatedKeyWriting& w) {
             w.bed.db.exec("ALTER TABLE ANAHTAR RENAME COLUMN ESKISAYISI TO SAYISI");
         }},
        {"the result cannot be saved",
         [](SimulatedKeyWriting& w) {
             // The log update of the result fails after the write reply. The key stays on the card
             // and counts, and the log row keeps "Sonucu bilinmiyor".
             onReply(w.link, 3, [&w] { failOnChange(w.bed.db, "ANAHTARLOG", "UPDATE"); });
         },
         GuestKeyWriter::Result::Written,
         {resultNotSaved},
         Card::NewKey,
         {"Sonucu bilinmiyor"},
         {1, 1, 1},
         "424242"},
        {"the counts of a failed slot write cannot be given back",
         [](SimulatedKeyWriting& w) {
             // The card leaves after the erase and the log update fails, so the register count
             // cannot be given back and stays 1.
             w.device.liftCardAfter(2);
             onReply(w.link, 3, [&w] { failOnChange(w.bed.db, "ANAHTAR", "UPDATE"); });
         },
         GuestKeyWriter::Result::SlotWriteFailed,
         {resultNotSaved, "Programlamada hata var! Hata No253"},
         Card::Empty,
         {"Sonucu bilinmiyor"},
         {1, 1, 1},
         "424242"},
        {"no key-count column is set: neither it nor the POS card is written",
         [](SimulatedKeyWriting& w) { w.bed.keySettings.KeyCountFieldName.clear(); },
         GuestKeyWriter::Result::Written,
         {},
         Card::NewKey,
         {"Yazıldı ve doğrulandı"},
         {1, 1, 0},
         {}},
    };
    const KeySlotRecord before = guestKeySlot(102, 1, 5, QDate(2026, 3, 8), 36);
    for (const Case& c : cases) {
        // A fresh environment per case, so schema changes and triggers do not carry over.
        SimulatedKeyWriting w;
        w.device.setTransponderCode(424242);
        w.device.setSlot(1, before);
        w.model.prepare(GuestKeyPreparation::originalKey(1, before, {}));
        w.model.form().roomText = "101";
        w.model.leaveRoomBox();
        w.model.chooseGuest(1);
        c.arrange(w);
        w.bed.messages.clearShown();
        const GuestKeyWriter::Outcome outcome = w.writer.write(w.model.form());
        EXPECT_EQ(outcome.result, c.result) << c.failurePoint;
        if (c.restore)
            c.restore(w);

        const QStringList shown = w.bed.messages.texts(MessageKind::MessageDialog);
        // Counting the messages catches an extra or missing dialog even when every prefix matches.
        EXPECT_EQ(shown.size(), c.messageStarts.size()) << c.failurePoint << shown.join('\n').toStdString();
        for (int i = 0; i < qMin(shown.size(), c.messageStarts.size()); ++i)
            EXPECT_TRUE(shown[i].startsWith(c.messageStarts[i]))
                << c.failurePoint << ": " << shown[i].toStdString();
        // An empty slot is tested first, then the old key, then the writer's new record.
        const Card card = w.device.slotIsEmpty(1)              ? Card::Empty
                          : w.device.slot(1) == before         ? Card::Untouched
                          : w.device.slot(1) == outcome.record ? Card::NewKey
                                                               : Card::Other;
        EXPECT_EQ(card, c.card) << c.failurePoint;

        QStringList logged;
        QSqlQuery rows = w.bed.db.exec("SELECT SONUC FROM ANAHTARLOG ORDER BY ANAHTARLOGID");
        while (rows.next())
            logged << KeyWriteLogColumns::display("SONUC", rows.value(0));
        EXPECT_EQ(logged, c.logResults) << c.failurePoint;
        EXPECT_EQ((std::array{w.bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(),
                              w.bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(),
                              w.bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt()}),
                  c.counts)
            << c.failurePoint;
        EXPECT_EQ(w.bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").toString(), c.posCard)
            << c.failurePoint;
        // Every answer queued by a case must be used, so a question that was asked too often or
        // too rarely also fails.
        EXPECT_EQ(w.bed.messages.unusedAnswers(), 0) << c.failurePoint;
    }
}

// The register counts 3 keys and the slot held room 101's original. Rewriting it leaves 3 - 1 = 2
// other keys to rewrite; production goes from 4 to 5 and the count restarts at 1.
TEST_F(GuestKeyWriteEndToEnd, RewritingTheOriginalOfTheRoomTheSlotHeldAsksForTheOtherKeys) {
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 7), QTime(12, 0)), 3, 1);
    device.setSlot(1, guestKeySlot(101, 1, 4, QDate(2026, 3, 7), 36));
    ASSERT_EQ(write(1, false, "101", 1).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(messageTexts().last(),
              "Bu odanın asıl anahtarı yeniden yazıldı. Bu odaya ait diğer 2 anahtarın da "
              "yeniden yazılması gerekiyor!");
    EXPECT_EQ(device.slot(1).productionNumber, 5);
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1);
}

// Every question of "&Kaydet" is answered before the card is touched: a "Hayır" leaves the slot, the
// register and the log as they were. Slot 2 holds room 101's original key (production 7).
TEST_F(GuestKeyWriteEndToEnd, AHayirToAnyQuestionOfTheSaveLeavesTheCardAsItWas) {
    // Each case triggers exactly one confirmation. The "no" must leave slot 2's original,
    // production 7 and count 2 in the register, and no log row.
    struct Case {
        const char* question;
        bool copy;
        int guest;
        std::function<void(SimulatedKeyWriting&)> arrange = {};
    };
    const Case cases[] = {
        {"Bu misafir için daha önceden anahtar verilmiş. Yazılan anahtar ile daha önceden verilen "
         "anahtarlar iptal edilmiş olacak. Emin misiniz?",
         false, 1},
        {"POS kart için misafir seçilmedi devam edilsin mi?", true, 0},
        {"Aynı odaya aynı anahtar tanımlı devam etmek istiyormusunuz?", false, 1,
         [](SimulatedKeyWriting& w) { w.bed.db.exec("UPDATE REZKISI SET MKARTNO='424242' WHERE KNO=1"); }},
        {"Transponder kodu okunmadan bu transponder POS sisteminde kullanılamayacatır. Devam etmek ister "
         "misiniz?",
         false, 1, [](SimulatedKeyWriting& w) { w.device.setFault(SimulatedEncoder::Fault::Status, 17); }},
    };
    // The register is given the stay's own checkout, which is what makes an original key ask the
    // first question.
    const QDateTime checkout(QDate(2026, 3, 8), QTime(11, 0)); // the stay's own: the first question
    const KeySlotRecord held = guestKeySlot(101, 1, 7, checkout.date(), 33);
    for (const Case& c : cases) {
        SimulatedKeyWriting w;
        w.device.setTransponderCode(424242);
        w.bed.addRegisterRow("101", 7, checkout, 2, 1);
        w.device.setSlot(2, held);
        w.model.prepare(c.copy ? GuestKeyPreparation::copyKey(2, {})
                               : GuestKeyPreparation::originalKey(2, held, {}));
        w.model.form().roomText = "101";
        w.model.leaveRoomBox();
        if (c.guest > 0)
            w.model.chooseGuest(c.guest);
        if (c.arrange)
            c.arrange(w);
        w.bed.messages.answerNo();
        EXPECT_EQ(w.writer.write(w.model.form()).result, GuestKeyWriter::Result::NotWritten) << c.question;
        // Exactly this one question must have been asked, and nothing else.
        EXPECT_EQ(w.bed.messages.texts(MessageKind::Confirmation), QStringList{c.question});
        EXPECT_EQ(w.device.slot(2), held) << c.question;
        EXPECT_EQ(w.bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(), 7) << c.question;
        EXPECT_EQ(w.bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 2) << c.question;
        EXPECT_EQ(w.bed.count("ANAHTARLOG"), 0) << c.question;
    }
}

// A key-count setting that names no column of RES is the statement that fails: the original key tells
// so and is written, the copy key stops. The name never reaches a statement.
TEST_F(GuestKeyWriteEndToEnd, UnusableKeyCountColumnIsTheFailingStatement) {
    // Neither setting names a column. The second one would also change EK3 and ANAHTAR if spliced
    // into a statement, and EK3 staying 0 shows it never was.
    for (const char* setting : {"NOSUCH", "EK3 = 7, ANAHTAR"}) {
        SimulatedKeyWriting fresh;
        fresh.bed.keySettings.KeyCountFieldName = setting;
        fresh.device.setTransponderCode(424242);
        const auto writeKey = [&](int slot, bool copy) {
            fresh.model.prepare(copy ? GuestKeyPreparation::copyKey(slot, {})
                                     : GuestKeyPreparation::originalKey(slot, KeySlotRecord{}, {}));
            fresh.model.form().roomText = "101";
            fresh.model.leaveRoomBox();
            fresh.model.chooseGuest(1);
            return fresh.writer.write(fresh.model.form()).result;
        };
        // The original key is still written; its message quotes the setting.
        ASSERT_EQ(writeKey(1, false), GuestKeyWriter::Result::Written) << setting;
        const QString message = fresh.bed.messages.texts(MessageKind::MessageDialog).last();
        EXPECT_TRUE(message.startsWith("Anahtar üretim numarası veritabına kaydedilemedi! Nedeni: ") &&
                    message.contains(setting))
            << message.toStdString();
        EXPECT_EQ(fresh.bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1) << setting;
        // The stay's ANAHTAR is set before the failing statement and stays at 1.
        EXPECT_EQ(fresh.bed.scalar("SELECT ANAHTAR FROM RES WHERE KNO=1").toInt(), 1) << setting;
        EXPECT_EQ(fresh.bed.scalar("SELECT EK3 FROM RES WHERE KNO=1").toInt(), 0) << setting;
        EXPECT_TRUE(fresh.bed.scalar("SELECT MKARTNO FROM REZKISI WHERE KNO=1 AND SIRA=1").isNull())
            << "the statements after the failing one do not run";
        EXPECT_EQ(fresh.device.slot(1).roomNumber, 101);

        // The copy uses another code and must throw the SqlError before the slot is touched.
        fresh.device.setTransponderCode(525252);
        try {
            writeKey(2, true);
            ADD_FAILURE() << "the copy key was written: " << setting;
        } catch (const SqlError& error) {
            EXPECT_TRUE(error.text().contains(setting)) << error.text().toStdString();
        }
        EXPECT_TRUE(fresh.device.slotIsEmpty(2)) << setting;
        EXPECT_EQ(fresh.bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1) << setting;
        // The register and the log still show only the original.
        EXPECT_EQ(fresh.bed.count("ANAHTARLOG"), 1) << setting;
    }
}

// The guest already holds code 424242, so the write asks one question. During it a tick reads the
// card and the window's boxes change to room 104; the key written must still be room 101's.
TEST_F(GuestKeyWriteEndToEnd, TickWhileAQuestionIsOpenDoesNotChangeWhatIsWritten) {
    bed.db.exec("UPDATE REZKISI SET MKARTNO='424242' WHERE KNO=1 AND SIRA=1");
    device.setSlot(3, guestKeySlot(104, 2, 9, QDate(2026, 4, 1), 40, 31));
    prepare(1, false, "101");
    model.chooseGuest(1);
    bed.messages.answerYes(); // "Aynı odaya aynı anahtar tanımlı devam etmek istiyormusunuz?"
    // duringQuestion runs while the question is open, between the writer's checks and its encoder
    // requests.
    bed.messages.duringQuestion = [&] {
        // The card is lifted and laid again: a tick polls and reads the four slots, and the window's
        // boxes are filled anew.
        device.liftCard();
        link.PollTransponder();
        device.layCard();
        KeySlotRecord current;
        for (int slot = 1; slot <= 4; ++slot)
            link.ReadSlot(slot, current);
        model.form().roomText = "104";
        model.form().dayText = "1";
        model.form().options.fill(true);
    };
    ASSERT_EQ(writer.write(model.form()).result, GuestKeyWriter::Result::Written);
    EXPECT_EQ(device.slot(1), guestKeySlot(101, 1, 0, QDate(2026, 3, 8), 33));
    EXPECT_EQ(bed.count("ANAHTARLOG", "ODANO='101'"), 1);
}

// "Anahtar Durumu" for room 101 while keys are written and the clock moves on: each step's list,
// newest key first, as type, production number, valid until and state.
TEST_F(GuestKeyWriteEndToEnd, KeyStatesFollowTheRegisterTheLogAndTheClock) {
    // Lists each register and log key of room 101 as "type | production | valid until | state",
    // newest first, judged against the bed's clock.
    auto listed = [this] {
        QStringList lines;
        for (const KeyStatusList::Row& row : KeyStatusList::forRoom(bed.db, "101", bed.clock.now())) {
            QStringList cells;
            for (int column : {KeyStatusModel::Type, KeyStatusModel::ProductionNumber,
                               KeyStatusModel::ValidUntil, KeyStatusModel::State})
                cells << KeyStatusModel::text(row, column);
            lines << cells.join(" | ");
        }
        return lines;
    };
    auto writeKey = [this](int code, int slot, bool copy, int guest, GuestKeyWriter::Result expected) {
        device.setTransponderCode(code);
        ASSERT_EQ(write(slot, copy, "101", guest).result, expected) << code;
    };
    const QString until = "08.03.2026 11:00";
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList expected;
    };
    // Each step acts, then the whole list is compared. A new original marks the older original and
    // its copy "Yenisi yazıldı"; once the clock reaches checkout the valid keys turn "Süresi
    // doldu".
    const Step steps[] = {
        {"an original and its copy",
         [&] {
             writeKey(2001, 1, false, 1, GuestKeyWriter::Result::Written);
             writeKey(2002, 2, true, 2, GuestKeyWriter::Result::Written);
         },
         {"Kopya | 0 | " + until + " | Geçerli", "Asıl | 0 | " + until + " | Geçerli"}},
        {"a new original supersedes both, the copy of the old original too",
         [&] {
             bed.messages.answerYes(); // the register holds this checkout already
             writeKey(2003, 3, false, 1, GuestKeyWriter::Result::Written);
         },
         {"Asıl | 1 | " + until + " | Geçerli", "Kopya | 0 | " + until + " | Yenisi yazıldı",
          "Asıl | 0 | " + until + " | Yenisi yazıldı"}},
        {"a copy that did not read back as written",
         [&] {
             // A corrupted first byte fails the copy's read-back; that key shows "Doğrulanamadı"
             // even after the checkout has passed.
             device.corruptWrites(1);
             writeKey(2004, 4, true, 2, GuestKeyWriter::Result::VerifyFailed);
         },
         {"Kopya | 1 | " + until + " | Doğrulanamadı", "Asıl | 1 | " + until + " | Geçerli",
          "Kopya | 0 | " + until + " | Yenisi yazıldı", "Asıl | 0 | " + until + " | Yenisi yazıldı"}},
        {"the checkout has come",
         [&] { bed.clock.set(QDateTime(QDate(2026, 3, 8), QTime(11, 0))); },
         {"Kopya | 1 | " + until + " | Doğrulanamadı", "Asıl | 1 | " + until + " | Süresi doldu",
          "Kopya | 0 | " + until + " | Süresi doldu", "Asıl | 0 | " + until + " | Süresi doldu"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(listed(), step.expected) << step.what;
    }
    // The quoted text must match no room. If it were spliced into the statement it would match
    // every row.
    EXPECT_TRUE(KeyStatusList::forRoom(bed.db, "101' OR '1'='1", bed.clock.now()).isEmpty())
        << "the room is a value, never part of the statement";
}

} // namespace
