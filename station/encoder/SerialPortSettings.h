#pragma once

#include <QString>

// The settings of the encoder's serial port, as the settings dialog edits them and as they are
// stored. A freshly made value is what a new port has: 9600 baud, 8 data bits, no parity, COM1,
// one stop bit, no flow control.
struct SerialPortSettings {
    enum class Parity { None, Odd, Even };
    enum class StopBits { One, OneAndHalf, Two };
    enum class DtrMode { On, Handshake, Off };
    enum class RtsMode { On, Handshake, Toggle, Off };

    int baudRate = 9600;
    int dataBits = 8;
    Parity parity = Parity::None;
    // "COM1" … "COM4"; each is mapped to a device path by a workstation setting.
    QString port = QStringLiteral("COM1");
    QString devicePath = QStringLiteral("/dev/ttyS0");
    StopBits stopBits = StopBits::One;
    DtrMode dtr = DtrMode::Off;
    RtsMode rts = RtsMode::Off;
    bool ctsOutputFlow = false;
    bool dsrOutputFlow = false;
    bool xonXoffInput = false;
    bool xonXoffOutput = false;

    bool operator==(const SerialPortSettings&) const = default;
};
