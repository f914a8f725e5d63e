/*
 * Checks how the serial settings in the "Baglanti Ayarlari" section are read, written back and
 * applied to a link. Reading takes a fallback set of settings, writes the default text for every
 * key it finds missing, and keeps the fallback's value wherever a stored text is not one it knows.
 * The DTR and RTS keys are the exception: an unknown text there turns the line off. A speed or
 * data-bit count that is not a number throws an EncoderError before any setting reaches the link.
 * Applying settings to a link that is already open keeps its port when the stored port is unknown.
 */
#include "SerialSettings.h"
#include "EncoderError.h"
#include "MemorySerialSettingsSource.h"
#include "SimulatorFixture.h"

#include <functional>

namespace {

using Settings = SerialPortSettings;

// Every key in these tests lives in this section, including the workstation's "COMn Aygit Yolu"
// device-path keys.
const QString section = QStringLiteral("Baglanti Ayarlari");

// Settings that differ from every default, to see which values a stored text leaves alone.
Settings unusual() {
    // Each field differs from its default. COM2 is paired with /dev/ttyS1, which follows the same
    // COMn to /dev/ttyS(n-1) rule that gives COM3 /dev/ttyS2 and COM4 /dev/ttyS3 below.
    Settings s;
    s.baudRate = 4800;
    s.dataBits = 6;
    s.parity = Settings::Parity::Odd;
    s.port = QStringLiteral("COM2");
    s.devicePath = QStringLiteral("/dev/ttyS1");
    s.stopBits = Settings::StopBits::Two;
    s.dtr = Settings::DtrMode::On;
    s.rts = Settings::RtsMode::On;
    return s;
}

TEST(SerialSettings, MissingSettingsAreCreatedWithTheirDefaults) {
    MemorySerialSettingsSource source;
    // The source is empty, yet the result is Settings() and not the unusual fallback: a key that
    // is missing takes its default, while only a key that is present but unknown keeps the
    // fallback.
    const Settings read = SerialSettings::read(source, unusual());
    EXPECT_EQ(read, Settings());
    // These are checked after the read, so they prove the read itself stored the default text for
    // every key it found missing.
    const std::pair<const char*, const char*> defaults[] = {
        {"Hiz", "9600"},           {"Veri Biti", "8"},       {"Eslik", "Yok"},
        {"Port", "COM1"},          {"Dur Biti", "1"},        {"Kontrol DTR", "Kapali"},
        {"Kontrol RTS", "Kapali"}, {"Disari CTS Akis", "0"}, {"Disari DSR Akis", "0"},
        {"XonXoff Iceri", "0"},    {"XonXoff Disari", "0"}};
    for (const auto& [key, value] : defaults)
        EXPECT_EQ(source.configValue(section, key), QString::fromLatin1(value)) << key;
    // The device path is stored in the workstation's own configuration, apart from the shared keys
    // above.
    EXPECT_EQ(source.workstationConfigValue(section, QStringLiteral("COM1 Aygit Yolu")),
              QStringLiteral("/dev/ttyS0"));
}

// An exact text changes its field. Other numbers, another case or a comma for the decimal point
// leave the unusual value alone. The DTR and RTS cases with "acik" and "ACIK" instead set Off, not
// the unusual On.
TEST(SerialSettings, EachStoredTextMapsExactlyOrLeavesTheSettingAlone) {
    struct Case {
        const char* key;
        const char* value;
        // Both the expected settings and the read's fallback start from unusual(), so an empty
        // lambda means the stored text was ignored.
        std::function<void(Settings&)> change; // what the text does to unusual()
    } cases[] = {
        {"Hiz", "19200", [](Settings& s) { s.baudRate = 19200; }},
        {"Hiz", "56000", [](Settings& s) { s.baudRate = 56000; }},
        {"Hiz", "12345", [](Settings&) {}},
        {"Veri Biti", "7", [](Settings& s) { s.dataBits = 7; }},
        {"Veri Biti", "9", [](Settings&) {}},
        {"Eslik", "Cift", [](Settings& s) { s.parity = Settings::Parity::Even; }},
        {"Eslik", "cift", [](Settings&) {}},
        {"Port", "COM3", [](Settings& s) { s.port = "COM3", s.devicePath = "/dev/ttyS2"; }},
        {"Port", "COM5", [](Settings&) {}},
        {"Dur Biti", "1.5", [](Settings& s) { s.stopBits = Settings::StopBits::OneAndHalf; }},
        {"Dur Biti", "1,5", [](Settings&) {}},
        {"Kontrol DTR", "El Sikisma", [](Settings& s) { s.dtr = Settings::DtrMode::Handshake; }},
        {"Kontrol DTR", "acik", [](Settings& s) { s.dtr = Settings::DtrMode::Off; }},
        {"Kontrol RTS", "Cevirme", [](Settings& s) { s.rts = Settings::RtsMode::Toggle; }},
        {"Kontrol RTS", "ACIK", [](Settings& s) { s.rts = Settings::RtsMode::Off; }},
        {"Disari CTS Akis", "1", [](Settings& s) { s.ctsOutputFlow = true; }},
        {"Disari DSR Akis", "1", [](Settings& s) { s.dsrOutputFlow = true; }},
        {"XonXoff Iceri", "1", [](Settings& s) { s.xonXoffInput = true; }},
        {"XonXoff Disari", "true", [](Settings&) {}},
    };
    // A fresh source for each case, so no key written by an earlier case can leak into the next.
    for (const Case& c : cases) {
        MemorySerialSettingsSource source;
        // Everything else as the unusual settings store it, so that only the case's key differs.
        SerialSettings::write(source, unusual());
        // Overwrites the one key after write(), so every other key holds the unusual value's own
        // text.
        source.writeConfigValue(section, c.key, c.value);
        Settings expected = unusual();
        c.change(expected);
        // The fallback is unusual() again, so an ignored text shows up as the unusual value and
        // not as a default.
        EXPECT_EQ(SerialSettings::read(source, unusual()), expected) << c.key << " = " << c.value;
    }
}

// Parity is stored as "Cift" next to the bad number. If anything were applied before the throw,
// the link's parity would no longer equal the default.
TEST(SerialSettings, NonNumericSpeedOrDataBitsStopBeforeAnythingIsApplied) {
    struct Case {
        const char* key;
        const char* value;
        QString message;
    } cases[] = {{"Hiz", "hizli", QStringLiteral("Hız değeri yanlış: 'hizli' bir tamsayı değil!")},
                 {"Veri Biti", "sekiz", QStringLiteral("Veri biti değeri yanlış!")}};
    for (const Case& c : cases) {
        MemorySerialSettingsSource source;
        source.writeConfigValue(section, c.key, c.value);
        source.writeConfigValue(section, "Eslik", "Cift");
        // The link is never opened; only its settings are compared.
        EncoderLink link;
        try {
            SerialSettings::ApplySerialSettings(source, link);
            // Reached only when ApplySerialSettings returned without throwing.
            ADD_FAILURE() << c.key << " was taken";
        } catch (const EncoderError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
        // Runs after both the throwing path and the failing path, so a partly applied setting is
        // caught either way.
        EXPECT_EQ(link.settings(), Settings());
    }
}

// A workstation device path for the chosen port wins. COM4 has none, so it falls back to the
// numbered default: COM4 gives /dev/ttyS3.
TEST(SerialSettings, ComPortsMapToTheWorkstationsDevicePaths) {
    MemorySerialSettingsSource source;
    source.writeConfigValue(section, "Port", "COM2");
    source.writeWorkstationConfigValue(section, "COM2 Aygit Yolu", "/dev/ttyUSB0");
    EXPECT_EQ(SerialSettings::read(source, Settings()).devicePath, QStringLiteral("/dev/ttyUSB0"));
    source.writeConfigValue(section, "Port", "COM4");
    EXPECT_EQ(SerialSettings::read(source, Settings()).devicePath, QStringLiteral("/dev/ttyS3"));
}

// write() records each key in a fixed order. Parity Odd is written as "Tek", DTR and RTS On as
// "Acik", stop bits Two as "2", and the flow flags as 1 or 0.
TEST(SerialSettings, WrittenBackInTheirOrder) {
    MemorySerialSettingsSource source;
    Settings s = unusual();
    s.ctsOutputFlow = true;
    s.xonXoffOutput = true;
    SerialSettings::write(source, s);
    const QStringList expected = {
        "Baglanti Ayarlari/Hiz=4800",          "Baglanti Ayarlari/Veri Biti=6",
        "Baglanti Ayarlari/Eslik=Tek",         "Baglanti Ayarlari/Port=COM2",
        "Baglanti Ayarlari/Dur Biti=2",        "Baglanti Ayarlari/Kontrol DTR=Acik",
        "Baglanti Ayarlari/Kontrol RTS=Acik",  "Baglanti Ayarlari/Disari CTS Akis=1",
        "Baglanti Ayarlari/Disari DSR Akis=0", "Baglanti Ayarlari/XonXoff Iceri=0",
        "Baglanti Ayarlari/XonXoff Disari=1"};
    EXPECT_EQ(source.writes(), expected);
}

using SerialSettingsOnPort = SimulatorFixture;

// The fixture's link is already open on the simulator. The first apply points COM1 at the
// simulator's own pseudo-terminal, so the link stays usable after it.
TEST_F(SerialSettingsOnPort, LowerCaseDtrTurnsItOffAndAnUnknownPortKeepsTheLink) {
    MemorySerialSettingsSource source;
    source.writeConfigValue(section, "Kontrol DTR", "Acik");
    source.writeConfigValue(section, "Port", "COM1");
    source.writeWorkstationConfigValue(section, "COM1 Aygit Yolu", server.devicePath());
    SerialSettings::ApplySerialSettings(source, link);
    // Only the exact text "Acik" turns DTR on.
    ASSERT_EQ(link.settings().dtr, Settings::DtrMode::On);

    // The lower-case text sets DTR off. COM5 is not a port the settings know, so the port, the
    // device path and the open link all stay as the first apply left them.
    source.writeConfigValue(section, "Kontrol DTR", "acik");
    source.writeConfigValue(section, "Port", "COM5");
    SerialSettings::ApplySerialSettings(source, link);
    EXPECT_EQ(link.settings().dtr, Settings::DtrMode::Off);
    EXPECT_EQ(link.settings().port, QStringLiteral("COM1"));
    EXPECT_EQ(link.settings().devicePath, server.devicePath());
    EXPECT_TRUE(link.isOpen());
    // The poll still comes back positive over the same link with the fixture's card laid, showing
    // the link was not dropped or reopened wrongly.
    EXPECT_GT(link.PollTransponder(), 0);
}

} // namespace
