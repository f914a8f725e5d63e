// Two station processes writing original keys for the same rooms at the same moment. The register
// table is made without its key here, so only the station's own care keeps one row per room; and
// since both windows derive the production number from the same register row, the one that saves
// second is refused and its clerk presses "Bul" again, so no two originals share a production number.
#include "ChildHandshake.h"
#include "ChildTestRun.h"
#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "GuestKeyWriteModel.h"
#include "GuestKeyWriter.h"
#include "KeyStationTestBed.h"
#include "SimulatedEncoder.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

constexpr int RoomCount = 120;

QString roomOf(int index) {
    return QString::number(9100 + index);
}

TEST(ConcurrentKeyWrite, TwoStationsNeverLeaveTwoRegisterRowsForOneRoom) {
    KeyStationTestBed bed;
    bed.db.exec("DROP TABLE ANAHTAR");
    bed.db.exec(
        "CREATE TABLE ANAHTAR (ODANO NVARCHAR(15), URETIMNO INTEGER, COUTTARIH DATETIME, SAYISI INTEGER, "
        "KNO INTEGER)");
    bed.db.close();

    // Both stations begin together, so they reach each room together.
    ChildHandshake handshake(2);
    std::vector<std::unique_ptr<ChildTestRun>> stations;
    for (int i = 0; i < 2; ++i)
        stations.push_back(
            std::make_unique<ChildTestRun>("ConcurrentKeyWriteStation.WritesAnOriginalKeyForEveryRoom",
                                           bed.database->parameters(), handshake.values(i)));
    for (const auto& station : stations)
        EXPECT_TRUE(station->passed()) << station->output();
    EXPECT_TRUE(handshake.overlapped()) << "the two stations did not write at the same time";
    for (int i = 0; i < RoomCount; ++i) {
        const QString room = "ODANO='" + roomOf(i) + "'";
        EXPECT_EQ(bed.count("ANAHTAR", room), 1) << roomOf(i).toStdString();
        // The two originals: productions 0 and 1, the register at the later one.
        EXPECT_EQ(bed.count("ANAHTARLOG", room + " AND URETIMNO=0"), 1) << roomOf(i).toStdString();
        EXPECT_EQ(bed.count("ANAHTARLOG", room + " AND URETIMNO=1"), 1) << roomOf(i).toStdString();
        EXPECT_EQ(bed.scalar("SELECT URETIMNO FROM ANAHTAR WHERE " + room).toInt(), 1)
            << roomOf(i).toStdString();
    }
    EXPECT_EQ(bed.count("ANAHTARLOG"), 2 * RoomCount);
}

// One of the two stations above.
TEST(ConcurrentKeyWriteStation, WritesAnOriginalKeyForEveryRoom) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by TwoStationsNeverLeaveTwoRegisterRowsForOneRoom";
    KeyStationTestBed bed(ChildTestRun::database());
    bed.keySettings.UsePosCard = false;
    SimulatedEncoder device;
    device.setPacing(false);
    device.layCard();
    EncoderSimServer server{device};
    server.start();
    EncoderLink link;
    server.openLink(link);
    GuestKeyWriter writer{bed.stationMessages, link, bed.statements, bed.db, bed.keySettings, bed.user};
    GuestKeyWriteModel model{bed.stationMessages, bed.statements, {}};
    bed.statements.CommandTimeoutSetting(); // connected and warmed up before the start

    ASSERT_TRUE(ChildHandshake::arrive()) << "the other station did not come";
    for (int i = 0; i < RoomCount; ++i) {
        GuestKeyForm& form = model.form();
        form = GuestKeyForm();
        form.slotText = "1";
        form.roomText = roomOf(i);
        form.keyNumberText = "1";
        form.dayText = "9";
        form.monthText = "3";
        form.yearText = "2026";
        form.hourText = "12";
        // Each station its own checkout, so neither asks about the keys the other gave.
        form.minuteText = QString::number(20 * ChildHandshake::party());
        form.roomHolderFlag = 1;
        form.guestKey = 0;
        for (int attempt = 0;; ++attempt) {
            ASSERT_LT(attempt, 2) << "refused twice for " << roomOf(i).toStdString();
            model.lookUpProductionNumber(); // what "Bul" reads from the register
            bed.messages.clearShown();
            bed.messages.answerYes(); // no stay: write all the same
            const GuestKeyWriter::Result result = writer.write(form).result;
            if (result == GuestKeyWriter::Result::Written)
                break;
            ASSERT_EQ(result, GuestKeyWriter::Result::NotWritten)
                << bed.shownTexts().join('\n').toStdString();
            ASSERT_TRUE(bed.shownTexts().last().contains("\"Bul\" düğmesine yeniden basınız"))
                << bed.shownTexts().join('\n').toStdString();
        }
    }
    ChildHandshake::leave();
}

} // namespace
