// Two stations on one database writing keys for one room, each with its own encoder and card: the
// second clerk chose the room ("Bul") before the first saved. Whatever the order, the cards, the
// register and the log agree: no two originals share a production number and no counted key carries
// a production number the register has left behind.
#include "GuestKeyPreparation.h"
#include "GuestKeySlot.h"
#include "KeyWriteLogColumns.h"
#include "SimulatedKeyWriting.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString RegisterChanged =
    "Bu odaya siz \"Bul\" düğmesine bastıktan sonra başka bir istasyonda anahtar yazıldı. Anahtar "
    "yazılmadı; lütfen \"Bul\" düğmesine yeniden basınız!";

// "Yeni &Asıl" or "Yeni &Kopya" on slot 1 of the station's card, room 101 chosen, its first guest.
void chooseRoom101(SimulatedKeyWriting& station, bool copy) {
    KeySlotRecord held;
    station.link.ReadSlot(1, held);
    station.model.prepare(copy ? GuestKeyPreparation::copyKey(1, {})
                               : GuestKeyPreparation::originalKey(1, held, {}));
    station.model.form().roomText = "101";
    station.model.leaveRoomBox();
    station.model.chooseGuest(1);
}

GuestKeyWriter::Result save(SimulatedKeyWriting& station) {
    if (!station.model.form().copyMode)
        station.bed.messages.answerYes(); // the register's checkout is the stay's: "Bu misafir için ..."
    return station.writer.write(station.model.form()).result;
}

struct LogRow {
    int keyNumber;
    int production;
    QString result;
    bool operator==(const LogRow&) const = default;
};

TEST(RacingKeyWrite, TwoStationsOnOneRoomEndWithCardsRegisterAndLogThatAgree) {
    struct Case {
        const char* race;
        bool firstCopy;  // what station A writes while B's window is open
        bool secondCopy; // what station B had chosen
        bool refused;    // B's first "&Kaydet" is refused: its window was derived from a register A changed
        KeySlotRecord cardA, cardB;
        int registerProduction, registerCount;
    };
    const QDate checkout(2026, 3, 8);
    const Case cases[] = {
        {"two originals", false, false, true, guestKeySlot(101, 1, 10, checkout, 33),
         guestKeySlot(101, 1, 11, checkout, 33), 11, 1},
        {"a copy after another station's original", false, true, true, guestKeySlot(101, 1, 10, checkout, 33),
         guestKeySlot(101, 2, 10, checkout, 33), 10, 2},
        {"an original after another station's copy", true, false, false,
         guestKeySlot(101, 2, 9, checkout, 33), guestKeySlot(101, 1, 10, checkout, 33), 10, 1},
        {"two copies", true, true, false, guestKeySlot(101, 2, 9, checkout, 33),
         guestKeySlot(101, 3, 9, checkout, 33), 9, 3},
    };
    for (const Case& c : cases) {
        SimulatedKeyWriting a;
        a.bed.keySettings.UsePosCard = false;
        a.bed.addRegisterRow("101", 9, QDateTime(checkout, QTime(11, 0)), 1, 1);
        SimulatedKeyWriting b(a.bed.database->parameters());
        b.bed.keySettings.UsePosCard = false;

        chooseRoom101(b, c.secondCopy);
        chooseRoom101(a, c.firstCopy);
        ASSERT_EQ(save(a), GuestKeyWriter::Result::Written) << c.race;
        if (c.refused) {
            EXPECT_EQ(save(b), GuestKeyWriter::Result::NotWritten) << c.race;
            EXPECT_EQ(b.bed.shownTexts().last(), RegisterChanged) << c.race;
            EXPECT_TRUE(b.device.slotIsEmpty(1)) << c.race << ": the card was touched";
            b.model.findWithRegister(); // "&Bul" again, and the guest chosen again
            b.model.chooseGuest(1);
        }
        ASSERT_EQ(save(b), GuestKeyWriter::Result::Written)
            << c.race << b.bed.shownTexts().join('\n').toStdString();

        EXPECT_EQ(a.device.slot(1), c.cardA) << c.race;
        EXPECT_EQ(b.device.slot(1), c.cardB) << c.race;
        EXPECT_EQ(a.bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE ODANO='101'").toInt(),
                  c.registerProduction)
            << c.race;
        EXPECT_EQ(a.bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), c.registerCount)
            << c.race;
        QList<LogRow> logged;
        QSqlQuery rows =
            a.bed.db.exec("SELECT ANAHTARNO, URETIMNO, SONUC FROM ANAHTARLOG ORDER BY ANAHTARLOGID");
        while (rows.next())
            logged.append({rows.value(0).toInt(), rows.value(1).toInt(),
                           KeyWriteLogColumns::display("SONUC", rows.value(2))});
        const QString verified = "Yazıldı ve doğrulandı";
        EXPECT_EQ(logged, (QList<LogRow>{{c.cardA.keyNumber, c.cardA.productionNumber, verified},
                                         {c.cardB.keyNumber, c.cardB.productionNumber, verified}}))
            << c.race;
    }
}

} // namespace
