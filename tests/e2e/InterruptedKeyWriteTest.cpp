// Key writes under way belong to the station that writes them. A station killed while it waits for
// the reply to a slot write: the card took the key, the database never heard of the outcome; another
// station starting meanwhile marks the write as cut short without telling its own clerk, and the
// killed station's next start tells its clerk once which room's card to check. A station starting
// while another one writes leaves that write to it.
#include "ChildTestRun.h"
#include "InterruptedKeyWrites.h"
#include "KeyStatusList.h"
#include "KeyWriteLogColumns.h"
#include "SimulatedKeyWriting.h"
#include "StationPresence.h"

#include <QTest>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

const QString StationA = "ON-BURO-1";
const QString StationB = "ON-BURO-2";

GuestKeyForm originalKeyForRoom101() {
    GuestKeyForm form;
    form.slotText = "1";
    form.roomText = "101";
    form.keyNumberText = "1";
    form.productionNumberText = "0";
    form.dayText = "8";
    form.monthText = "3";
    form.yearText = "2026";
    form.hourText = "11";
    form.minuteText = "0";
    form.stayNumber = 1;
    form.roomHolderFlag = 1;
    form.inHouseFlag = true;
    form.guestKey = 1;
    form.registerSeen = KeyRegisterState{}; // the room has no register row yet
    return form;
}

// Station A writing room 101's original key: the encoder holds back its reply to the slot write
// (reply 3, after the transponder code and the erase) until `replyDelay` ms have passed, or forever
// when the station is to be killed meanwhile.
struct StationAWriting {
    SimulatedKeyWriting station{ChildTestRun::database()};
    StationPresence presence{station.bed.db, StationA};

    explicit StationAWriting(int replyDelay) {
        station.bed.keySettings.UsePosCard = false;
        station.bed.keySettings.StationName = StationA;
        EXPECT_TRUE(presence.claim());
        EncoderTiming patient = quickEncoderTiming();
        patient.readTotal = patient.readInterval = 120000;
        station.link.setTiming(patient);
        station.link.setTraceEnabled(true);
        QObject::connect(&station.link, &EncoderLink::traceLine,
                         [this, replies = 0, replyDelay](const QString& line) mutable {
                             if (line.startsWith('I') && ++replies == 2)
                                 station.device.setFault(replyDelay > 0
                                                             ? SimulatedEncoder::Fault::DelayedReply
                                                             : SimulatedEncoder::Fault::NoReply,
                                                         replyDelay);
                         });
    }
};

class InterruptedKeyWrite : public testing::Test {
protected:
    QString logResult() {
        return KeyWriteLogColumns::display("SONUC", bed.scalar("SELECT SONUC FROM ANAHTARLOG"));
    }
    QString keyState() {
        const QList<KeyStatusList::Row> rows = KeyStatusList::forRoom(bed.db, "101", bed.clock.now());
        return rows.size() == 1 ? KeyStatus::text(rows.first().state) : QString("%1 keys").arg(rows.size());
    }
    // A station starting on the database: what its clerk is told.
    QStringList start(const QString& station) {
        StationPresence presence(bed.db, station);
        bed.messages.clearShown();
        InterruptedKeyWrites::tellAtStartUp(bed.statements, bed.stationMessages, presence);
        return bed.messages.texts(MessageKind::MessageDialog);
    }

    KeyStationTestBed bed;
};

TEST_F(InterruptedKeyWrite, TheKilledStationIsToldOnceAtItsNextStartAndNoOtherClerkIs) {
    {
        ChildTestRun station("InterruptedKeyWriteStation.IsKilledWhileItsSlotWriteWaitsForTheReply",
                             bed.database->parameters());
        EXPECT_FALSE(station.passed()) << station.output();
    }
    ASSERT_EQ(bed.count("ANAHTARLOG"), 1);
    EXPECT_EQ(logResult(), "Sonucu bilinmiyor");
    EXPECT_EQ(keyState(), "Sonucu bilinmiyor") << "not a valid key: nobody saw the write end";
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1)
        << "the card may hold it";

    EXPECT_EQ(start(StationB), QStringList()) << "station B's clerk never had the card";
    EXPECT_EQ(logResult(), "Yarıda kesildi") << "station A is gone: nobody else will end its write";
    EXPECT_EQ(keyState(), "Yarıda kesildi");

    EXPECT_EQ(start(StationA),
              QStringList{"Önceki çalışmada şu odaların anahtar yazımı yarıda kesildi: 101. Anahtarın karta "
                          "yazılıp yazılmadığı bilinmiyor; kartı varnixe koyup kontrol edin."});
    EXPECT_EQ(start(StationA), QStringList()) << "told once";
    EXPECT_EQ(logResult(), "Yarıda kesildi");
}

TEST_F(InterruptedKeyWrite, AStationStartingWhileAnotherWritesLeavesTheWriteToIt) {
    ChildTestRun station("InterruptedKeyWriteStation.WritesWhileAnotherStationStarts",
                         bed.database->parameters());
    // The write is recorded and waits for the encoder's reply to the slot write.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bed.count("ANAHTARLOG", "SONUC=5") == 1; }, 60000))
        << station.output();
    EXPECT_EQ(start(StationB), QStringList());
    EXPECT_EQ(start(StationA), QStringList()) << "a second start of the writing station itself";
    EXPECT_EQ(bed.count("ANAHTARLOG", "SONUC=5"), 1) << "the write was taken from its station";
    EXPECT_TRUE(station.passed()) << station.output();
    EXPECT_EQ(logResult(), "Yazıldı ve doğrulandı");
    EXPECT_EQ(keyState(), "Geçerli");
    EXPECT_EQ(start(StationA), QStringList()) << "nothing left to tell";
}

// The stations of the tests above, each in a process of its own.
TEST(InterruptedKeyWriteStation, IsKilledWhileItsSlotWriteWaitsForTheReply) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by TheKilledStationIsToldOnceAtItsNextStartAndNoOtherClerkIs";
    StationAWriting a(0);
    // As soon as the card holds the key, the station is killed; it waits for the write's reply far
    // longer than the kill takes, however busy the machine.
    std::thread killer([&a] {
        while (a.station.device.slotIsEmpty(1))
            QThread::msleep(1);
        ::kill(::getpid(), SIGKILL);
    });
    a.station.writer.write(originalKeyForRoom101());
    ADD_FAILURE() << "the station outlived its slot write: "
                  << a.station.bed.shownTexts().join('\n').toStdString();
    ::kill(::getpid(), SIGKILL);
    killer.join();
}

TEST(InterruptedKeyWriteStation, WritesWhileAnotherStationStarts) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by AStationStartingWhileAnotherWritesLeavesTheWriteToIt";
    StationAWriting a(8000);
    EXPECT_EQ(a.station.writer.write(originalKeyForRoom101()).result, GuestKeyWriter::Result::Written)
        << a.station.bed.shownTexts().join('\n').toStdString();
}

} // namespace
