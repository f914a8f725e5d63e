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
    QMap<QString, QString> devicePaths() const { return m_devicePaths; }

    QComboBox* portBox() const { return m_port; }
    QComboBox* devicePathBox() const { return m_devicePath; }
    QComboBox* speedBox() const { return m_speed; }
    QComboBox* parityBox() const { return m_parity; }

private:
    void showDevicePathOfPort();

    QComboBox* m_port;
    QComboBox* m_devicePath;
    QComboBox* m_speed;
    QComboBox* m_dataBits;
    QComboBox* m_parity;
    QComboBox* m_stopBits;
    QComboBox* m_dtr;
    QComboBox* m_rts;
    QCheckBox* m_ctsOutputFlow;
    QCheckBox* m_dsrOutputFlow;
    QCheckBox* m_xonXoffInput;
    QCheckBox* m_xonXoffOutput;
    QMap<QString, QString> m_devicePaths;
};
