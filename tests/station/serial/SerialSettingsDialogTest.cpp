/*
 * Tests SerialSettingsDialog both as a widget, filled from a SerialPortSettings and read back, and
 * through editConnectionSettings, which shows it modally against an EncoderLink and a
 * MemorySerialSettingsSource. Modal runs are driven by whenDialogShows, which registers a callback
 * with whenModalOpens before the call so the callback can change boxes and accept or reject. The
 * memory source records writes as "section/key=value" lines; each test clears the log after its
 * own setup writes, so only the dialog's writes and their order are checked.
 */
#include "SerialSettingsDialog.h"
#include "EncoderLink.h"
#include "MemorySerialSettingsSource.h"
#include "ModalDriver.h"
#include "SerialSettings.h"

#include <QApplication>
#include <QComboBox>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Settings = SerialPortSettings;
// Section the settings are stored under; it must match the prefix of the recorded writes.
const QString section = QStringLiteral("Baglanti Ayarlari");

// Runs the action on the dialog as soon as it is shown modally, then closes it.
void whenDialogShows(const std::function<void(SerialSettingsDialog&)>& action) {
    // The callback has to be registered before editConnectionSettings because it fires inside that
    // call; a failing ASSERT returns only from this lambda.
    whenModalOpens([action](QWidget* dialog) {
        auto* settings = qobject_cast<SerialSettingsDialog*>(dialog);
        ASSERT_NE(settings, nullptr);
        action(*settings);
    });
}

TEST(SerialSettingsDialog, ShowsAndReturnsEverySetting) {
    Settings s;
    s.baudRate = 56000;
    s.dataBits = 7;
    s.parity = Settings::Parity::Even;
    s.port = QStringLiteral("COM3");
    s.devicePath = QStringLiteral("/dev/ttyUSB1");
    s.stopBits = Settings::StopBits::OneAndHalf;
    s.dtr = Settings::DtrMode::Handshake;
    s.rts = Settings::RtsMode::Toggle;
    s.ctsOutputFlow = true;
    s.xonXoffOutput = true;
    SerialSettingsDialog dialog;
    // Each port name is paired with its device path, so choosing a port later fills in its path,
    // as COM1 gives /dev/ttyS0.
    dialog.setSettings(s, {{"COM1", "/dev/ttyS0"}, {"COM3", "/dev/ttyUSB1"}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("İletişim Ayarları"));
    EXPECT_EQ(dialog.devicePathBox()->currentText(), QStringLiteral("/dev/ttyUSB1"));
    // Every field set above must come back unchanged from the dialog.
    EXPECT_EQ(dialog.settings(), s);
    dialog.portBox()->setCurrentText(QStringLiteral("COM1"));
    EXPECT_EQ(dialog.settings().devicePath, QStringLiteral("/dev/ttyS0"));
}

TEST(SerialSettingsDialog, ConfirmedChoicesAreAppliedAndWrittenBackInOrder) {
    MemorySerialSettingsSource source;
    source.writeConfigValue(section, "Kontrol DTR", "Acik");
    // The write log is cleared so only the dialog's own writes are compared.
    source.clearWrites();
    EncoderLink link;
    whenDialogShows([](SerialSettingsDialog& dialog) {
        dialog.speedBox()->setCurrentText(QStringLiteral("19200"));
        dialog.parityBox()->setCurrentText(QStringLiteral("Çift"));
        dialog.portBox()->setCurrentText(QStringLiteral("COM2"));
        // setEditText enters a path not in the list, which is then kept for COM2.
        dialog.devicePathBox()->setEditText(QStringLiteral("/dev/ttyUSB7"));
        dialog.accept();
    });
    SerialSettingsDialog::editConnectionSettings(link, source);

    EXPECT_EQ(link.settings().baudRate, 19200);
    EXPECT_EQ(link.settings().devicePath, QStringLiteral("/dev/ttyUSB7"));
    // The device path goes first under an @-prefixed key carrying the port name, then eleven
    // settings in fixed order; unchanged values such as Veri Biti=8 and the stored Kontrol
    // DTR=Acik are written too.
    const QStringList expected = {"@Baglanti Ayarlari/COM2 Aygit Yolu=/dev/ttyUSB7",
                                  "Baglanti Ayarlari/Hiz=19200",
                                  "Baglanti Ayarlari/Veri Biti=8",
                                  "Baglanti Ayarlari/Eslik=Cift",
                                  "Baglanti Ayarlari/Port=COM2",
                                  "Baglanti Ayarlari/Dur Biti=1",
                                  "Baglanti Ayarlari/Kontrol DTR=Acik",
                                  "Baglanti Ayarlari/Kontrol RTS=Kapali",
                                  "Baglanti Ayarlari/Disari CTS Akis=0",
                                  "Baglanti Ayarlari/Disari DSR Akis=0",
                                  "Baglanti Ayarlari/XonXoff Iceri=0",
                                  "Baglanti Ayarlari/XonXoff Disari=0"};
    EXPECT_EQ(source.writes(), expected);
}

TEST(SerialSettingsDialog, CancelLeavesThePortAndStillWritesItsSettings) {
    MemorySerialSettingsSource source;
    source.writeConfigValue(section, "Hiz", "4800");
    source.writeConfigValue(section, "Kontrol RTS", "kapali");
    source.clearWrites();
    EncoderLink link;
    whenDialogShows([](SerialSettingsDialog& dialog) {
        dialog.speedBox()->setCurrentText(QStringLiteral("115200"));
        // Rejecting leaves the link at the stored 4800, yet eleven setting lines are still written
        // without the device-path line, and the stored "kapali" is written back as "Kapali".
        dialog.reject();
    });
    SerialSettingsDialog::editConnectionSettings(link, source);
    EXPECT_EQ(link.settings().baudRate, 4800);
    EXPECT_EQ(source.writes().value(0), QStringLiteral("Baglanti Ayarlari/Hiz=4800"));
    EXPECT_EQ(source.writes().value(6), QStringLiteral("Baglanti Ayarlari/Kontrol RTS=Kapali"));
    EXPECT_EQ(source.writes().size(), 11);
}

} // namespace
