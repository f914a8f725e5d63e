#pragma once

#include "SerialPortSettings.h"

#include <QList>
#include <QString>

class EncoderLink;
class SerialSettingsSource;

// The encoder port's settings in section "Baglanti Ayarlari": how each stored text maps to a port
// setting, in which order they are read and written, and which device path each COM name stands for.
class SerialSettings {
public:
    static QString section() { return QStringLiteral("Baglanti Ayarlari"); }
    // The speeds a stored "Hiz" may take.
    static const QList<int>& speeds();
    static QStringList portNames() { return {"COM1", "COM2", "COM3", "COM4"}; }

    // Reads the settings in their order and gives the port's settings after them: a value the table
    // does not know keeps the current one. Throws EncoderError when "Hiz" or "Veri Biti" is not a
    // number, before anything is applied.
    static SerialPortSettings read(SerialSettingsSource& source, const SerialPortSettings& current);
    // Reads the settings and applies them to the link's port.
    static void ApplySerialSettings(SerialSettingsSource& source, EncoderLink& link);
    // Writes the settings back, in their order.
    static void write(SerialSettingsSource& source, const SerialPortSettings& settings);

    // "COM1" maps to the workstation setting "COM1 Aygit Yolu", default /dev/ttyS0, and so on.
    static QString devicePathKey(const QString& port) { return port + QStringLiteral(" Aygit Yolu"); }
    static QString defaultDevicePath(const QString& port);
    static QString readDevicePath(SerialSettingsSource& source, const QString& port);
    static void writeDevicePath(SerialSettingsSource& source, const QString& port, const QString& devicePath);

    // The stored texts of the choices.
    static QString parityText(SerialPortSettings::Parity parity);
    static QString stopBitsText(SerialPortSettings::StopBits stopBits);
    static QString dtrText(SerialPortSettings::DtrMode mode);
    static QString rtsText(SerialPortSettings::RtsMode mode);
};
