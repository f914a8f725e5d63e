#pragma once

#include <QSerialPort>
#include <QString>

// Messages about the serial port itself, naming the device and the cause in words a desk clerk or a
// technician can act on.
class SerialPortTexts {
public:
    enum class OpenCause { NotFound, NoPermission, InUse, Other };

    // Why an open failed, from Qt's error and a look at the device file.
    static OpenCause openCause(const QString& devicePath, QSerialPort::SerialPortError error);
    static QString openFailure(const QString& devicePath, OpenCause cause, const QString& systemText);
    // One setting that the port refused, e.g. "Hız 56000 (Invalid argument)".
    static QString settingFailure(const QString& setting, const QString& value, const QString& systemText);
    static QString settingsRefused(const QString& devicePath, const QStringList& failures);
};
