/*
 * Starts the whole program on a demo station home, with its file database and COM1 served by a
 * simulated encoder, and checks the running station. The checks cover the logged-in user, the
 * status panel text, the running timer and the open encoder link, the key windows reached from the
 * key-info window, and the single error shown when user rights cannot be read. Each test builds
 * its own StationApplication through startStation(), which waits for the main window to report
 * that start-up finished.
 */
#include "StationApplication.h"
#include "DemoStationHome.h"
#include "EncoderSimServer.h"
#include "GuestKeySlot.h"
#include "GuestKeyWindowSet.h"
#include "ModalDriver.h"
#include "ScriptedMessageService.h"
#include "SimulatedEncoder.h"
#include "Station.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFGuestKeyInfo.h"
#include "TFGuestKeyWrite.h"
#include "TFKeyInfo.h"
#include "TFSDM.h"
#include "UserLogin.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program on a demo station home: the demo hotel's file database and COM1 on the simulator.
class StationApplicationTest : public testing::Test {
protected:
    // The demo home is written with the server's device path, so the server must start first.
    // Pacing is off so replies arrive without line delays.
    void SetUp() override {
        device.setPacing(false);
        server.start();
        DemoStationHome::prepare(dir.path(), server.devicePath());
    }

    // Started up to its main window, logged in as the demo's first user.
    std::unique_ptr<StationApplication> startStation() {
        // Logs in as user "S" with an empty password, without showing a login dialog.
        auto station = std::make_unique<StationApplication>(home, messages, QStringList(),
                                                            StationApplication::scriptedLogin("S", ""));
        // The spy is connected before show(), so a quick startUpFinished is not missed. The
        // signal's first argument reports whether start-up succeeded.
        QSignalSpy finished(&station->mainWindow(), &TFMain::startUpFinished);
        station->mainWindow().show();
        EXPECT_TRUE(finished.wait(5000));
        EXPECT_TRUE(!finished.isEmpty() && finished.first().first().toBool());
        return station;
    }

    // Slot 2 is erased between guest slots, so the key list has an empty slot in its second row.
    void layCard() {
        device.setSlot(1, guestKeySlot(101));
        device.eraseSlot(2);
        device.setSlot(3, guestKeySlot(103));
        device.setSlot(4, guestKeySlot(104));
        device.layCard();
    }

    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    SimulatedEncoder device;
    EncoderSimServer server{device};
    ScriptedMessageService messages{home, clock};
};

} // namespace

TEST_F(StationApplicationTest, DemoHomeStartsOnItsFileDatabaseWithTheFirstUserLoggedIn) {
    auto station = startStation();
    TFMain& main = station->mainWindow();
    EXPECT_EQ(station->sdm().CurrentUser.code, "S");
    EXPECT_TRUE(messages.texts(MessageKind::MessageDialog).contains(UserLogin::FirstUserMessage()));
    EXPECT_TRUE(messages.texts(MessageKind::Error).isEmpty())
        << messages.texts(MessageKind::Error).join('\n').toStdString();
    EXPECT_TRUE(main.statusPanel(1).contains("S (7) Logged In")) << main.statusPanel(1).toStdString();
    EXPECT_TRUE(main.statusPanel(1).contains("VELMORA.db")) << main.statusPanel(1).toStdString();
    EXPECT_TRUE(main.station().timer().isRunning());
    EXPECT_TRUE(main.station().link().isOpen());
}

TEST_F(StationApplicationTest, KeyWindowButtonsOpenTheGuestKeyWindowsOnTheHotelDatabase) {
    auto station = startStation();
    TFMain& main = station->mainWindow();
    auto* keyWindows = dynamic_cast<GuestKeyWindowSet*>(main.guestKeyWindows());
    ASSERT_NE(keyWindows, nullptr);

    layCard();
    // One tick of the station polls the laid card and shows the key-info window.
    main.station().tick().run();
    TFKeyInfo* keyInfo = main.keyInfoWindow();
    ASSERT_TRUE(keyInfo->isVisible());

    // Row 1 is the empty slot 2, so the write window opens for slot 2.
    keyInfo->listBox()->setCurrentIndex(keyInfo->listBox()->model()->index(1, 0));
    keyInfo->newOriginalButton()->click();
    TFGuestKeyWrite* write = keyWindows->writeWindow();
    ASSERT_TRUE(write->isVisible());
    EXPECT_EQ(write->windowTitle(), "Misafir anahtarı kayıt (Asıl)");
    EXPECT_EQ(write->slotBox()->value(), 2);
    EXPECT_GE(write->roomBox()->count(), 5) << "the demo hotel's rooms";
    write->hide();

    // A double click on row 0, slot 1's guest key, opens the lookup window.
    keyInfo->listBox()->setCurrentIndex(keyInfo->listBox()->model()->index(0, 0));
    emit keyInfo->listBox()->doubleClicked(keyInfo->listBox()->currentIndex());
    EXPECT_TRUE(keyWindows->lookupWindow()->isVisible());

    main.close();
    EXPECT_FALSE(keyWindows->lookupWindow()->isVisible()) << "closing the station closes its key windows";
}

// "Çalışma Parametreleri" while the rights cannot be read: the list says so once, and the checks
// that follow it (whether the settings may have changed) do not say it again.
TEST_F(StationApplicationTest, WorkingParametersTellUnreadableRightsOnce) {
    auto station = startStation();
    // With security on and the USERD table dropped, the rights check has nothing to read.
    station->sdm().SecurityActive = true;
    station->sdm().DB().exec("DROP TABLE USERD");
    messages.clearShown();
    // Queued answer for the system password prompt that opens the parameters.
    messages.answerText(""); // the system password
    bool listShown = false;
    // The list is rejected, so no setting changes and the checks that follow have nothing to save.
    whenModalOpens([&](QWidget* list) {
        listShown = true;
        static_cast<QDialog*>(list)->reject();
    });
    auto* parameters = station->mainWindow().findChild<QAction*>("mnCalismaParametreleri");
    ASSERT_NE(parameters, nullptr);
    parameters->trigger();
    EXPECT_TRUE(listShown);
    const QStringList errors = messages.texts(MessageKind::Error);
    // Exactly one error: the rights failure is not reported again by the checks after the list.
    ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
    EXPECT_TRUE(errors[0].startsWith("Kullanıcı yetkileri okunamadı; işleme izin verilmedi.\n"))
        << errors[0].toStdString();
}
