// The station as it runs: its main window and key information window (offscreen) over the
// encoder link, its settings in the hotel database, against the encoder-sim program on a
// pseudo-terminal.
#include "ApplicationProfile.h"
#include "ScriptedMessageService.h"
#include "SerialSettings.h"
#include "SettingsStore.h"
#include "SimulatorProcess.h"
#include "SqlConnection.h"
#include "Station.h"
#include "StationHome.h"
#include "StoredSerialSettings.h"
#include "SystemClock.h"
#include "TFKeyInfo.h"
#include "TFMain.h"
#include "TestDatabase.h"

#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh simulator, temporary station folder and hotel-schema database, with a
// main window started over them.
class StationEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        // This workstation's COM1 is the simulator's pseudo-terminal.
        settings.WriteWorkstationConfigValue(SerialSettings::section(), SerialSettings::devicePathKey("COM1"),
                                             simulator.devicePath());
        // The device path is stored before startUp, so the setting is already in the database when
        // startUp runs; the test then requires the link to be open.
        ASSERT_TRUE(main.startUp());
        ASSERT_TRUE(main.station().link().isOpen());
    }

    void layKnownCard() {
        // Each command returns only after the simulator answers "tamam", so the slots are set
        // before "lay" and the card is down before the next tick.
        simulator.command("code 305419896");
        simulator.command("slot 1 101 1 6 24.12.2031 12:00 1");
        simulator.command("slot 2 empty");
        simulator.command("slot 3 204 3 17 25.12.2031 11:55 1,3");
        simulator.command("slot 4 102 2 63 01.01.2030 00:10 -");
        simulator.command("lay");
    }

    // Reads column 0 of every row of the key window's list; an empty list means the window was
    // cleared.
    QStringList keyWindowLines() {
        QStringList lines;
        QAbstractItemModel* model = main.keyInfoWindow()->listBox()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }

    // The window's lines for layKnownCard's four slots. The empty slot shows as "   ---", and
    // departure times are not copied as set: 11:55 is listed as 11:40 and 00:10 as 0:00.
    const QStringList knownLines = {"Misafir odası 101/1  Ayrılış Tarihi: 24/12 12:00 Ür. No: 6", "   ---",
                                    "Misafir odası 204/3  Ayrılış Tarihi: 25/12 11:40 Ür. No: 17",
                                    "Misafir odası 102/2  Ayrılış Tarihi: 1/1 0:00 Ür. No: 63"};

    // Members are built in declaration order, so the simulator's device path exists before SetUp,
    // dir before home, and db, settings and serial before main.
    SimulatorProcess simulator;
    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    ScriptedMessageService messages{home, clock};
    TestDatabase database{TestDatabase::Content::HotelSchema};
    SqlConnection db{database.parameters()};
    ApplicationProfile profile = ApplicationProfile::station();
    SettingsStore settings{db, messages, home, profile};
    StoredSerialSettings serial{settings};
    TFMain main{
        messages, settings, serial, TFMain::FrameworkCommands{[] { return true; }, {}, {}, {}, {}, {}}, {}};
};

} // namespace

TEST_F(StationEndToEnd, ACardLaidOnIsListedLiftedOffIsCleared) {
    // With no card down, one tick shows the connected status and keeps the key window hidden.
    main.station().tick().run();
    EXPECT_EQ(main.statusPanel(0), "Bağlanıldı");
    EXPECT_FALSE(main.keyInfoWindow()->isVisible());

    layKnownCard();
    main.station().tick().run();
    EXPECT_TRUE(main.keyInfoWindow()->isVisible());
    EXPECT_EQ(keyWindowLines(), knownLines);

    simulator.command("lift");
    main.station().tick().run();
    EXPECT_FALSE(main.keyInfoWindow()->isVisible());
    EXPECT_TRUE(keyWindowLines().isEmpty());
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(StationEndToEnd, TumunuSilWithOneSlotFailingLeavesThatLineAndBlanksTheOthers) {
    layKnownCard();
    main.station().tick().run();
    ASSERT_EQ(keyWindowLines(), knownLines);

    simulator.command("fault status 17 1"); // the erase of slot 1 fails
    main.keyInfoWindow()->eraseAllButton()->click();
    // Slot 1's line stays as read while slots 2 to 4 are blanked, slot 2 having been empty
    // already.
    EXPECT_EQ(keyWindowLines(), QStringList({knownLines[0], "   ---", "   ---", "   ---"}));
    // The simulator's own "card" listing confirms that slots 2 to 4 were erased on the card, not
    // only blanked on screen.
    const QStringList card = simulator.command("card");
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_TRUE(card.contains(QString("slot %1 empty").arg(slot))) << card.join('\n').toStdString();
}

TEST_F(StationEndToEnd, AnUnpluggedEncoderShowsBaglantiYok) {
    layKnownCard();
    main.station().tick().run();
    // One tick after this fault, the status panel and the key window are checked even though the
    // card is still laid.
    simulator.command("fault no-reply 1");
    main.station().tick().run();
    EXPECT_EQ(main.statusPanel(0), "Bağlantı Yok");
    EXPECT_FALSE(main.keyInfoWindow()->isVisible());
}
