#pragma once

#include "SerialPortSettings.h"

#include <QDialog>
#include <QMap>

class EncoderLink;
class QCheckBox;
class QComboBox;
class SerialSettingsSource;

// "İletişim Ayarları": port and its device path, speed, data bits, parity, stop bits, the four flow
// switches and the DTR and RTS modes of the encoder's serial port.
class SerialSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SerialSettingsDialog(QWidget* parent = nullptr);

    // "Bağlantı Ayarları": applies the stored settings to the link, lets the user change them, applies
    // the choices when confirmed, and in either case writes the port's settings back. Errors of the
    // port (EncoderError) reach the caller after the settings are written.
    static void editConnectionSettings(EncoderLink& link, SerialSettingsSource& source,
                                       QWidget* parent = nullptr);

    // devicePaths: the device path of each COM name.
    void setSettings(const SerialPortSettings& settings, const QMap<QString, QString>& devicePaths);
    SerialPortSettings settings() const;
    QMap<QString, QString> devicePaths() const { return devicePaths_; }

    QComboBox* portBox() const { return port_; }
    QComboBox* devicePathBox() const { return devicePath_; }
    QComboBox* speedBox() const { return speed_; }
    QComboBox* parityBox() const { return parity_; }

private:
    void showDevicePathOfPort();

    QComboBox* port_;
    QComboBox* devicePath_;
    QComboBox* speed_;
    QComboBox* dataBits_;
    QComboBox* parity_;
    QComboBox* stopBits_;
    QComboBox* dtr_;
    QComboBox* rts_;
    QCheckBox* ctsOutputFlow_;
    QCheckBox* dsrOutputFlow_;
    QCheckBox* xonXoffInput_;
    QCheckBox* xonXoffOutput_;
    QMap<QString, QString> devicePaths_;
};
