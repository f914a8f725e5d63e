/*
 * Maps the stored texts of section "Baglanti Ayarlari" to and from SerialPortSettings. read
 * fetches each key through the source in a fixed order, each with a default. It turns speed and
 * data bits into integers, throwing on text that is not a number, and maps the choices through the
 * text tables, keeping the current value where a number or text is not allowed.
 * ApplySerialSettings hands the result to the link. write stores each field back under the same
 * keys and texts. The device path is not part of it: it lives in the workstation's own settings,
 * keyed by the COM name.
 */
#include "SerialSettings.h"

#include "EncoderError.h"
#include "EncoderLink.h"
#include "SerialSettingsSource.h"

namespace {

using Settings = SerialPortSettings;

// The stored text of each choice; a text not listed leaves the setting as it is (or turns a line
// off, for the DTR and RTS modes).
const QList<std::pair<QString, Settings::Parity>> parities = {
    {"Yok", Settings::Parity::None}, {"Tek", Settings::Parity::Odd}, {"Cift", Settings::Parity::Even}};
const QList<std::pair<QString, Settings::StopBits>> stopBitChoices = {
    {"1", Settings::StopBits::One}, {"1.5", Settings::StopBits::OneAndHalf}, {"2", Settings::StopBits::Two}};
const QList<std::pair<QString, Settings::DtrMode>> dtrModes = {{"Acik", Settings::DtrMode::On},
                                                               {"El Sikisma", Settings::DtrMode::Handshake},
                                                               {"Kapali", Settings::DtrMode::Off}};
// Only RTS has Toggle ("Cevirme"), so a stored "Cevirme" under "Kontrol DTR" is unknown there and
// turns DTR off.
const QList<std::pair<QString, Settings::RtsMode>> rtsModes = {{"Acik", Settings::RtsMode::On},
                                                               {"El Sikisma", Settings::RtsMode::Handshake},
                                                               {"Cevirme", Settings::RtsMode::Toggle},
                                                               {"Kapali", Settings::RtsMode::Off}};

// Returns the value of the first pair whose text matches exactly; the comparison is
// case-sensitive, so "yok" does not match "Yok". With no match it returns the caller's fallback.
template <typename Value>
Value lookUp(const QList<std::pair<QString, Value>>& choices, const QString& text, Value otherwise) {
    for (const auto& [choiceText, value] : choices)
        if (choiceText == text)
            return value;
    return otherwise;
}

// The reverse of lookUp; a value missing from the table gives an empty string.
template <typename Value> QString textOf(const QList<std::pair<QString, Value>>& choices, Value value) {
    for (const auto& [choiceText, choiceValue] : choices)
        if (choiceValue == value)
            return choiceText;
    return {};
}

// Fetches one key of section() from the source, with the caller's default.
class Reader {
public:
    explicit Reader(SerialSettingsSource& source) : source_(source) {}
    QString operator()(const QString& key, const QString& defaultValue) {
        return source_.readConfigValue(SerialSettings::section(), key, defaultValue);
    }

private:
    SerialSettingsSource& source_;
};

// Text such as "96a0" or an empty string fails the conversion and throws the caller's message; the
// value is not range-checked here.
int toInteger(const QString& text, const QString& message) {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw EncoderError(message);
    return value;
}

} // namespace

const QList<int>& SerialSettings::speeds() {
    // read keeps the current rate for any number outside this list, e.g. 9601.
    static const QList<int> all = {110,   300,   600,   1200,  2400,  4800,  9600,
                                   14400, 19200, 38400, 56000, 57600, 115200};
    return all;
}

SerialPortSettings SerialSettings::read(SerialSettingsSource& source, const SerialPortSettings& current) {
    Reader value(source);
    // Keys are fetched in this fixed order. A bad "Hiz" throws before "Veri Biti" or any later key
    // is even read, and nothing is built or applied.
    const QString speedText = value("Hiz", "9600");
    const int speed =
        toInteger(speedText, QStringLiteral("Hız değeri yanlış: '%1' bir tamsayı değil!").arg(speedText));
    const int dataBits = toInteger(value("Veri Biti", "8"), QStringLiteral("Veri biti değeri yanlış!"));
    const QString parity = value("Eslik", "Yok");
    const QString port = value("Port", "COM1");
    const QString stopBits = value("Dur Biti", "1");
    const QString dtr = value("Kontrol DTR", "Kapali");
    const QString rts = value("Kontrol RTS", "Kapali");

    // Starting from current means every rejected value keeps what the port has now.
    SerialPortSettings result = current;
    if (speeds().contains(speed))
        result.baudRate = speed;
    // The range is 5 to 8 inclusive; 9 or 0 leaves current.dataBits.
    if (dataBits >= 5 && dataBits <= 8)
        result.dataBits = dataBits;
    result.parity = lookUp(parities, parity, current.parity);
    if (portNames().contains(port))
        result.port = port;
    result.stopBits = lookUp(stopBitChoices, stopBits, current.stopBits);
    // Unlike parity and stop bits, an unknown DTR or RTS text falls back to Off, not to the
    // current mode.
    result.dtr = lookUp(dtrModes, dtr, Settings::DtrMode::Off);
    result.rts = lookUp(rtsModes, rts, Settings::RtsMode::Off);
    // A flag is on only for exactly "1"; "true", " 1" or "2" all count as off.
    result.ctsOutputFlow = value("Disari CTS Akis", "0") == QLatin1String("1");
    result.dsrOutputFlow = value("Disari DSR Akis", "0") == QLatin1String("1");
    result.xonXoffInput = value("XonXoff Iceri", "0") == QLatin1String("1");
    result.xonXoffOutput = value("XonXoff Disari", "0") == QLatin1String("1");
    // result.port is either the stored port or current's. The check skips the device-path lookup
    // only if current's port is itself not COM1–COM4, and then current.devicePath stays.
    if (portNames().contains(result.port))
        result.devicePath = readDevicePath(source, result.port);
    return result;
}

void SerialSettings::ApplySerialSettings(SerialSettingsSource& source, EncoderLink& link) {
    // The link's own settings are the base, so unknown stored values keep what the link already
    // has.
    link.applySettings(read(source, link.settings()));
}

void SerialSettings::write(SerialSettingsSource& source, const SerialPortSettings& settings) {
    auto put = [&](const QString& key, const QString& text) {
        source.writeConfigValue(section(), key, text);
    };
    // Writes "1" or "0", exactly the texts read tests for.
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    put("Hiz", QString::number(settings.baudRate));
    put("Veri Biti", QString::number(settings.dataBits));
    put("Eslik", parityText(settings.parity));
    put("Port", settings.port);
    put("Dur Biti", stopBitsText(settings.stopBits));
    put("Kontrol DTR", dtrText(settings.dtr));
    put("Kontrol RTS", rtsText(settings.rts));
    put("Disari CTS Akis", flag(settings.ctsOutputFlow));
    put("Disari DSR Akis", flag(settings.dsrOutputFlow));
    put("XonXoff Iceri", flag(settings.xonXoffInput));
    put("XonXoff Disari", flag(settings.xonXoffOutput));
}

QString SerialSettings::defaultDevicePath(const QString& port) {
    // Takes the number after "COM": "COM3" gives 3, so the path is /dev/ttyS2.
    const int number = QStringView(port).mid(3).toInt();
    return QStringLiteral("/dev/ttyS%1").arg(number - 1);
}

QString SerialSettings::readDevicePath(SerialSettingsSource& source, const QString& port) {
    // The path comes from the workstation's settings, not the shared table. For "COM2" the key is
    // "COM2 Aygit Yolu" and the default is /dev/ttyS1.
    return source.readWorkstationConfigValue(section(), devicePathKey(port), defaultDevicePath(port));
}

void SerialSettings::writeDevicePath(SerialSettingsSource& source, const QString& port,
                                     const QString& devicePath) {
    source.writeWorkstationConfigValue(section(), devicePathKey(port), devicePath);
}

QString SerialSettings::parityText(SerialPortSettings::Parity parity) {
    return textOf(parities, parity);
}

QString SerialSettings::stopBitsText(SerialPortSettings::StopBits stopBits) {
    return textOf(stopBitChoices, stopBits);
}

QString SerialSettings::dtrText(SerialPortSettings::DtrMode mode) {
    return textOf(dtrModes, mode);
}

QString SerialSettings::rtsText(SerialPortSettings::RtsMode mode) {
    return textOf(rtsModes, mode);
}
