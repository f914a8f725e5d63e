// The program on the database of the engine under test, named on the command line as at a front
// desk: a key written through its windows reaches the card and the hotel database.
#include "StationApplication.h"
#include "EncoderSimServer.h"
#include "GuestKeyWindowSet.h"
#include "HotelSchema.h"
#include "ScriptedMessageService.h"
#include "SerialSettings.h"
#include "SettingsStore.h"
#include "SimulatedEncoder.h"
#include "SqlConnection.h"
#include "Station.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFGuestKeyWrite.h"
#include "TFKeyInfo.h"
#include "TFSDM.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The command line naming the test's database: a file, or database, server and login.
QStringList commandLineFor(const TestDatabase& database) {
    const SqlConnectionParameters p = database.parameters();
    if (TestDatabase::engine() == SqlEngine::Sqlite)
        return {p.filePath};
    return {p.database, p.host + ':' + QString::number(p.port), p.user, p.password};
}

class StationOnDatabase : public testing::Test {
protected:
    void SetUp() override {
        server.start();
        SqlConnection hotel(database.parameters());
        HotelSchema::loadDemoData(hotel);
        hotel.exec("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)",
                   {"RIROR", SettingsStore::systemComputerName() + '-' + SerialSettings::section(),
                    SerialSettings::devicePathKey("COM1"), server.devicePath()});
        device.setPacing(false);
        device.eraseSlot(2);
        device.layCard();
    }

    TestDatabase database{TestDatabase::Content::HotelSchema};
    SimulatedEncoder device;
    EncoderSimServer server{device};
    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    ScriptedMessageService messages{home, clock};
};

} // namespace

TEST_F(StationOnDatabase, KeyWrittenThroughTheWindowsReachesTheCardAndTheDatabase) {
    StationApplication station(home, messages, commandLineFor(database), StationApplication::scriptedLogin("S", ""));
    TFMain& main = station.mainWindow();
    QSignalSpy finished(&main, &TFMain::startUpFinished);
    main.show();
    ASSERT_TRUE(finished.wait(10000));
    ASSERT_TRUE(finished.first().first().toBool()) << messages.texts(MessageKind::Error).join('\n').toStdString();
    EXPECT_TRUE(main.station().link().isOpen());

    main.station().tick().run();
    TFKeyInfo* keyInfo = main.keyInfoWindow();
    ASSERT_TRUE(keyInfo->isVisible());
    keyInfo->listBox()->setCurrentIndex(keyInfo->listBox()->model()->index(1, 0));
    keyInfo->newOriginalButton()->click();
    ASSERT_NE(main.guestKeyWindows(), nullptr);
    TFGuestKeyWrite* write = static_cast<GuestKeyWindowSet*>(main.guestKeyWindows())->writeWindow();
    ASSERT_TRUE(write->isVisible());

    write->roomBox()->setEditText("101");
    write->leaveRoomBox();
    ASSERT_GT(write->guestBox()->count(), 0) << "the in-house stay of room 101 and its guests";
    write->guestBox()->setCurrentIndex(0);
    emit write->guestBox()->activated(0);
    SqlConnection hotel(database.parameters());
    const QString loggedFor101 = "SELECT COUNT(*) FROM ANAHTARLOG WHERE ODANO='101'";
    const int loggedBefore = hotel.scalar(loggedFor101).toInt();
    messages.clearShown();
    messages.answerYes(); // a key was given to this guest before: the old ones stop working
    write->saveButton()->click();

    EXPECT_FALSE(write->isVisible()) << messages.texts(MessageKind::Error).join('\n').toStdString();
    EXPECT_EQ(messages.unusedAnswers(), 0);
    EXPECT_EQ(device.slot(2).roomNumber, 101);
    EXPECT_TRUE(keyInfo->listBox()->model()->index(1, 0).data().toString().startsWith("Misafir odası 101/"));
    EXPECT_EQ(hotel.scalar(loggedFor101).toInt(), loggedBefore + 1);
}
