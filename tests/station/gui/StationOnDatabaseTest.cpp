// The program on the database of the engine under test, named on the command line as at a front
// desk: a key written through its windows reaches the card and the hotel database.
#include "EncoderSimServer.h"
#include "GuestKeyWindowSet.h"
#include "HotelSchema.h"
#include "KeyWriteResult.h"
#include "KeyWritingSettings.h"
#include "ListGridModel.h"
#include "ModalDriver.h"
#include "ScriptedMessageService.h"
#include "SerialSettings.h"
#include "SettingsStore.h"
#include "SimulatedEncoder.h"
#include "SqlConnection.h"
#include "Station.h"
#include "StationApplication.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFGuestKeyWrite.h"
#include "TFKeyInfo.h"
#include "TFSDM.h"
#include "TFStdAdo.h"
#include "TestDatabase.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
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

    // Shows the main window and waits for its start-up with the scripted login.
    void StartUp(TFMain& main) {
        QSignalSpy finished(&main, &TFMain::startUpFinished);
        main.show();
        ASSERT_TRUE(finished.wait(10000));
        ASSERT_TRUE(finished.first().first().toBool())
            << messages.texts(MessageKind::Error).join('\n').toStdString();
        main.station().tick().run();
        ASSERT_TRUE(main.keyInfoWindow()->isVisible());
    }

    // Writes a key for room 101 through the windows into the slot of the key window's line, as the
    // clerk does: the line, "Yeni &Asıl" or "Yeni &Kopya", the room, the first guest, "&Kaydet";
    // `answers` questions are answered with yes.
    void WriteKey(TFMain& main, int line, bool original, int answers) {
        TFKeyInfo* keyInfo = main.keyInfoWindow();
        keyInfo->listBox()->setCurrentIndex(keyInfo->listBox()->model()->index(line, 0));
        (original ? keyInfo->newOriginalButton() : keyInfo->newCopyButton())->click();
        ASSERT_NE(main.guestKeyWindows(), nullptr);
        TFGuestKeyWrite* write = static_cast<GuestKeyWindowSet*>(main.guestKeyWindows())->writeWindow();
        ASSERT_TRUE(write->isVisible());
        write->roomBox()->setEditText("101");
        write->leaveRoomBox();
        ASSERT_GT(write->guestBox()->count(), 0) << "the in-house stay of room 101 and its guests";
        write->guestBox()->setCurrentIndex(0);
        emit write->guestBox()->activated(0);
        messages.clearShown();
        for (int i = 0; i < answers; ++i)
            messages.answerYes();
        write->saveButton()->click();
        EXPECT_FALSE(write->isVisible()) << messages.texts(MessageKind::Error).join('\n').toStdString();
        EXPECT_EQ(messages.unusedAnswers(), 0);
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
    StationApplication station(home, messages, commandLineFor(database),
                               StationApplication::scriptedLogin("S", ""));
    TFMain& main = station.mainWindow();
    StartUp(main);
    EXPECT_TRUE(main.station().link().isOpen());
    SqlConnection hotel(database.parameters());
    const QString loggedFor101 = "SELECT COUNT(*) FROM ANAHTARLOG WHERE ODANO='101'";
    const int loggedBefore = hotel.scalar(loggedFor101).toInt();
    WriteKey(main, 1, true, 1); // a key was given to this guest before: the old ones stop working
    EXPECT_EQ(device.slot(2).roomNumber, 101);
    EXPECT_TRUE(main.keyInfoWindow()->listBox()->model()->index(1, 0).data().toString().startsWith(
        "Misafir odası 101/"));
    EXPECT_EQ(hotel.scalar(loggedFor101).toInt(), loggedBefore + 1);
}

// The station was stopped while it wrote a key for room 204: the start after the login names the room.
TEST_F(StationOnDatabase, StartAfterAKeyWriteWasCutShortNamesItsRoom) {
    SqlConnection hotel(database.parameters());
    hotel.exec("INSERT INTO ANAHTARLOG (KNO, ODANO, VERNO, URETIMNO, ANAHTARNO, KAYDEDEN, SONUC, ISTASYON) "
               "VALUES (NULL, '204', '', 3, 2, 'S', ?, ?)",
               {KeyWriteResult::columnValue(KeyWriteResult::UnderWay), KeyWritingSettings::thisStation()});
    StationApplication station(home, messages, commandLineFor(database),
                               StationApplication::scriptedLogin("S", ""));
    StartUp(station.mainWindow());
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog)
                  .filter("anahtar yazımı yarıda kesildi: 204. Anahtarın karta yazılıp yazılmadığı")
                  .size(),
              1)
        << messages.texts(MessageKind::MessageDialog).join('\n').toStdString();
    EXPECT_EQ(hotel
                  .scalar("SELECT COUNT(*) FROM ANAHTARLOG WHERE SONUC=?",
                          {KeyWriteResult::columnValue(KeyWriteResult::CutShort)})
                  .toInt(),
              1);
}

namespace {

// The column of a field in a list window's grid; -1 when it is not shown.
// The texts a list window shows in a column for the rows of room 101.
QStringList ShownForRoom101(TFStdAdo& form, const QString& field) {
    QAbstractItemModel* model = form.DBG->model();
    const int room = form.GridModel().ColumnOf("ODANO");
    const int column = form.GridModel().ColumnOf(field);
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, room).data().toString() == "101")
            texts << model->index(row, column).data().toString();
    return texts;
}

// Opens a list window from the main window's menu and reads it before it is closed again.
void ReadListWindow(TFMain& main, const QString& action, const std::function<void(TFStdAdo&)>& read) {
    bool opened = false;
    whenModalOpens([&](QWidget* dialog) {
        opened = true;
        if (auto* form = qobject_cast<TFStdAdo*>(dialog))
            read(*form);
        dialog->close();
    });
    main.menuAction(action)->trigger();
    EXPECT_TRUE(opened) << action.toStdString();
}

} // namespace

// An original key and two copies written through the windows: the register shows the room with
// three keys, the log the three keys in order with the checkout time as written on the key.
TEST_F(StationOnDatabase, KeysWrittenThroughTheWindowsAreListedInTheRegisterAndTheLog) {
    StationApplication station(home, messages, commandLineFor(database),
                               StationApplication::scriptedLogin("S", ""));
    TFMain& main = station.mainWindow();
    StartUp(main);
    WriteKey(main, 1, true, 1);
    WriteKey(main, 2, false, 1);
    WriteKey(main, 3, false, 1);

    ReadListWindow(main, "mnOdaAnahtarlari", [](TFStdAdo& keys) {
        EXPECT_EQ(keys.windowTitle(), "Oda Anahtarları");
        EXPECT_EQ(ShownForRoom101(keys, "SAYISI"), QStringList{"3"});
    });
    ReadListWindow(main, "mnAnahtarYazmaLogu", [](TFStdAdo& log) {
        EXPECT_EQ(log.windowTitle(), "Anahtar Yazma Logu");
        EXPECT_EQ(log.GridModel().ColumnOf("VERNO"), -1) << "the transponder code is not listed";
        const QStringList keys = ShownForRoom101(log, "ANAHTARNO");
        ASSERT_GE(keys.size(), 3);
        EXPECT_EQ(keys.mid(keys.size() - 3), (QStringList{"1", "2", "3"}));
        static const QRegularExpression hourMinute("^\\d\\d:[024]0$");
        for (const QString& time : ShownForRoom101(log, "COUTSAAT").mid(keys.size() - 3))
            EXPECT_TRUE(hourMinute.match(time).hasMatch()) << time.toStdString();
    });
}
