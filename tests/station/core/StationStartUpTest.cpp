/*
 * Checks the station's start-up and shut-down against a simulated encoder, from the login through
 * the key writing settings to opening the serial port and starting polling. Start-up runs the
 * login first; the port and the key window come only after it succeeds. A bad serial setting is
 * shown and leaves the port closed and polling stopped until serialSettingsChanged reads the
 * corrected value. A port that merely fails to open is shown too, but polling still runs and
 * reports the lost connection.
 */
#include "SimulatedStation.h"

using StationStartUpTest = SimulatedStation;

TEST_F(StationStartUpTest, StartsPollingWithThePortOpenAndTheKeyWritingSettingsRead) {
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(station->link().isOpen());
    EXPECT_EQ(station->link().settings().devicePath, server.devicePath());
    EXPECT_EQ(keyWindowsCreated, 1);
    EXPECT_TRUE(station->timer().isRunning());
    EXPECT_FALSE(station->tick().KeyWindowShown());
    const KeyWritingSettings& k = station->keyWritingSettings();
    // With no stored values the defaults apply: no key count, field "EK3", and both POS card use
    // and read-back verification switched on.
    EXPECT_FALSE(k.WriteKeyCountSetting);
    EXPECT_EQ(k.KeyCountFieldName, "EK3");
    EXPECT_TRUE(k.UsePosCard);
    EXPECT_TRUE(k.VerifyWrittenKey);
    // After start-up both stores hold "1" for these two switches.
    EXPECT_EQ(settings.values.value("Anahtar Yazma/POS Kart Olarak Kullan"), "1");
    EXPECT_EQ(serial.workstationConfigValue("Anahtar", "Yazilan Anahtar Geri Okunsun"), "1");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(StationStartUpTest, KeyWritingSettingsAreComparedAsExactText) {
    // Only the text "1" counts as on: "evet" reads as off, and an empty field name stays empty
    // instead of falling back to "EK3".
    settings.values.insert("Anahtar Yazma/Zidave Programinda Anahtar Sayisi Yazilsin", "1");
    settings.values.insert("Anahtar Yazma/Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi", "");
    settings.values.insert("Anahtar Yazma/POS Kart Olarak Kullan", "evet");
    serial.writeWorkstationConfigValue("Anahtar", "Yazilan Anahtar Geri Okunsun", "0");
    ASSERT_TRUE(startUp());
    const KeyWritingSettings& k = station->keyWritingSettings();
    EXPECT_TRUE(k.WriteKeyCountSetting);
    EXPECT_EQ(k.KeyCountFieldName, "");
    EXPECT_FALSE(k.UsePosCard);
    EXPECT_FALSE(k.VerifyWrittenKey);
}

TEST_F(StationStartUpTest, CancelledLoginEndsBeforeThePortIsOpened) {
    // The login callback returns false; the second callback would count a key window had one been
    // made.
    EXPECT_FALSE(station->startUp([] { return false; }, [this] { ++keyWindowsCreated; }));
    EXPECT_FALSE(station->link().isOpen());
    EXPECT_EQ(keyWindowsCreated, 0);
    EXPECT_FALSE(station->timer().isRunning());
}

TEST_F(StationStartUpTest, WrongSerialSettingsAreShownKeyWindowsStillComeAndPollingWaitsForTheFix) {
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"Veri Biti", "sekiz", "Veri biti değeri yanlış!"},
        {"Hiz", "hızlı", "Hız değeri yanlış: 'hızlı' bir tamsayı değil!"},
    };
    for (const Case& c : cases) {
        // A new station per case keeps one case's failed start from leaking into the next;
        // messages.timer points the fake messages at the new station's timer.
        station = std::make_unique<Station>(messages, settings, serial, view);
        messages.timer = &station->timer();
        messages.clearShown();
        keyWindowsCreated = 0;
        serial.writeConfigValue(SerialSettings::section(), c.key, c.value);

        ASSERT_TRUE(startUp()) << c.key;
        EXPECT_EQ(messages.texts(MessageKind::Error), QStringList{c.message});
        EXPECT_EQ(keyWindowsCreated, 1);
        EXPECT_FALSE(station->link().isOpen());
        // Polling stays stopped for as long as the settings are wrong.
        EXPECT_FALSE(station->timer().isRunning());

        // Corrected in "Bağlantı Ayarları".
        serial.writeConfigValue(SerialSettings::section(), c.key, c.key == QString("Hiz") ? "9600" : "8");
        // The corrected value is read again, the port opens and polling starts.
        station->serialSettingsChanged();
        EXPECT_TRUE(station->link().isOpen());
        EXPECT_TRUE(station->timer().isRunning());
    }
}

TEST_F(StationStartUpTest, APortThatCannotBeOpenedIsShownAndPollingReportsNoConnection) {
    serial.writeWorkstationConfigValue(SerialSettings::section(), SerialSettings::devicePathKey("COM1"),
                                       dir.filePath("no-such-device"));
    ASSERT_TRUE(startUp());
    const QStringList shown = messages.texts(MessageKind::MessageDialog);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(dir.filePath("no-such-device"))) << shown[0].toStdString();
    // Unlike a wrong setting, a port that fails to open leaves polling running, so each tick
    // reports the lost connection.
    EXPECT_TRUE(station->timer().isRunning());
    station->tick().run();
    EXPECT_EQ(view.connectionText, "Bağlantı Yok");
}

TEST_F(StationStartUpTest, ShutDownStopsPollingAndClosesThePort) {
    ASSERT_TRUE(startUp());
    station->shutDown();
    EXPECT_FALSE(station->timer().isRunning());
    EXPECT_FALSE(station->link().isOpen());
}
