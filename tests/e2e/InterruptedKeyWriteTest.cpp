// A station killed while it waits for the reply to a slot write: the card took the key, the database
// never heard of the outcome. Its log row says the result is unknown, and the next start tells the
// clerk once which room's card to check.
#include "ChildTestRun.h"
#include "InterruptedKeyWrites.h"
#include "KeyStatusList.h"
#include "KeyWriteLogColumns.h"
#include "SimulatedKeyWriting.h"

#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace {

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

TEST(InterruptedKeyWrite, AStationKilledDuringTheSlotWriteIsToldOfItOnceAtTheNextStart) {
    KeyStationTestBed bed;
    const auto logResult = [&bed] {
        return KeyWriteLogColumns::display("SONUC", bed.scalar("SELECT SONUC FROM ANAHTARLOG"));
    };
    const auto keyState = [&bed] {
        const QList<KeyStatusList::Row> rows = KeyStatusList::forRoom(bed.db, "101", bed.clock.now());
        return rows.size() == 1 ? KeyStatus::text(rows.first().state) : QString("%1 keys").arg(rows.size());
    };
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

    // The station starts again; then once more.
    for (int start = 1; start <= 2; ++start)
        InterruptedKeyWrites::tellAtStartUp(bed.statements, bed.stationMessages);
    EXPECT_EQ(bed.messages.texts(MessageKind::MessageDialog),
              QStringList{"Önceki çalışmada şu odaların anahtar yazımı yarıda kesildi: 101. Anahtarın karta "
                          "yazılıp yazılmadığı bilinmiyor; kartı varnixe koyup kontrol edin."});
    EXPECT_EQ(logResult(), "Yarıda kesildi");
    EXPECT_EQ(keyState(), "Yarıda kesildi");
}

// The station of the test above, in a process of its own.
TEST(InterruptedKeyWriteStation, IsKilledWhileItsSlotWriteWaitsForTheReply) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by AStationKilledDuringTheSlotWriteIsToldOfItOnceAtTheNextStart";
    SimulatedKeyWriting station(ChildTestRun::database());
    station.bed.keySettings.UsePosCard = false;
    SimulatedEncoder& device = station.device;
    EncoderLink& link = station.link;

    // Once the erase is answered, the encoder carries out the next request (the slot write) and holds
    // back its reply; as soon as the card holds the key, the station is killed.
    // The station waits for that reply far longer than the kill takes, however busy the machine.
    EncoderTiming patient = quickEncoderTiming();
    patient.readTotal = patient.readInterval = 120000;
    link.setTiming(patient);
    link.setTraceEnabled(true);
    int replies = 0;
    QObject::connect(&link, &EncoderLink::traceLine, [&](const QString& line) {
        if (line.startsWith('I') && ++replies == 2)
            device.setFault(SimulatedEncoder::Fault::NoReply);
    });
    std::thread killer([&device] {
        while (device.slotIsEmpty(1))
            QThread::msleep(1);
        ::kill(::getpid(), SIGKILL);
    });
    station.writer.write(originalKeyForRoom101());
    ADD_FAILURE() << "the station outlived its slot write: "
                  << station.bed.shownTexts().join('\n').toStdString();
    ::kill(::getpid(), SIGKILL);
    killer.join();
}

} // namespace
