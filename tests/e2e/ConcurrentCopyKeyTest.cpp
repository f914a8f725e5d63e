// Two station processes writing copies for the same room: each clerk chose the room ("Bul") before
// either saved, so both windows propose the same key number. The numbers on the cards come from the
// register at save time, so no two copies share one.
#include "ChildHandshake.h"
#include "ChildTestRun.h"
#include "GuestKeyPreparation.h"
#include "SimulatedKeyWriting.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int CopiesPerStation = 20;

TEST(ConcurrentCopyKeys, TwoStationsNeverGiveTwoCopiesOneKeyNumber) {
    KeyStationTestBed bed;
    bed.addRegisterRow("101", 4, QDateTime(QDate(2026, 3, 8), QTime(11, 0)), 1, 1);
    ChildHandshake handshake(2);
    std::vector<std::unique_ptr<ChildTestRun>> stations;
    for (int i = 0; i < 2; ++i)
        stations.push_back(std::make_unique<ChildTestRun>("ConcurrentCopyKeyStation.WritesCopiesForRoom101",
                                                          bed.database->parameters(), handshake.values(i)));
    for (const auto& station : stations)
        EXPECT_TRUE(station->passed()) << station->output();
    EXPECT_TRUE(handshake.overlapped()) << "the two stations did not write at the same time";

    QList<int> keyNumbers;
    QSqlQuery rows = bed.db.exec("SELECT ANAHTARNO FROM ANAHTARLOG ORDER BY ANAHTARNO");
    while (rows.next())
        keyNumbers << rows.value(0).toInt();
    QList<int> expected;
    for (int key = 2; key <= 1 + 2 * CopiesPerStation; ++key)
        expected << key;
    EXPECT_EQ(keyNumbers, expected);
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 1 + 2 * CopiesPerStation);
}

// One of the two stations above: the room is chosen once, then "&Kaydet" writes copy after copy
// while the window still shows the number proposed then.
TEST(ConcurrentCopyKeyStation, WritesCopiesForRoom101) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by TwoStationsNeverGiveTwoCopiesOneKeyNumber";
    SimulatedKeyWriting station(ChildTestRun::database());
    KeyStationTestBed& bed = station.bed;
    GuestKeyWriteModel& model = station.model;
    bed.keySettings.UsePosCard = false;
    model.prepare(GuestKeyPreparation::copyKey(1, {}));
    model.form().roomText = "101";
    model.leaveRoomBox();
    model.chooseGuest(1);
    ASSERT_EQ(model.form().keyNumberText, "2");

    ASSERT_TRUE(ChildHandshake::arrive()) << "the other station did not come";
    for (int i = 0; i < CopiesPerStation; ++i) {
        GuestKeyForm form = model.form();
        form.slotText = QString::number(1 + i % 4);
        ASSERT_EQ(station.writer.write(form).result, GuestKeyWriter::Result::Written)
            << bed.shownTexts().join('\n').toStdString();
    }
    ChildHandshake::leave();
    EXPECT_TRUE(bed.messages.shown().isEmpty());
}

} // namespace
