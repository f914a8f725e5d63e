#include "SerialSettingsDialog.h"

#include "EncoderError.h"
#include "EncoderLink.h"
#include "SerialSettings.h"
#include "SerialSettingsSource.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPortInfo>

namespace {

using Settings = SerialPortSettings;

// Each combo box lists its choices with the value kept as item data.
template <typename Value> void addChoices(QComboBox* box, const QList<std::pair<QString, Value>>& choices) {
    for (const auto& [text, value] : choices)
        box->addItem(text, QVariant::fromValue(static_cast<int>(value)));
}

void select(QComboBox* box, int value) {
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

template <typename Value> Value selected(const QComboBox* box) {
    return static_cast<Value>(box->currentData().toInt());
}

} // namespace

SerialSettingsDialog::SerialSettingsDialog(QWidget* parent)
    : QDialog(parent), m_port(new QComboBox(this)), m_devicePath(new QComboBox(this)),
      m_speed(new QComboBox(this)), m_dataBits(new QComboBox(this)), m_parity(new QComboBox(this)),
      m_stopBits(new QComboBox(this)), m_dtr(new QComboBox(this)), m_rts(new QComboBox(this)),
      m_ctsOutputFlow(new QCheckBox(QStringLiteral("Dışarı CTS akış kontrolü"), this)),
      m_dsrOutputFlow(new QCheckBox(QStringLiteral("Dışarı DSR akış kontrolü"), this)),
      m_xonXoffInput(new QCheckBox(QStringLiteral("XON/XOFF içeri"), this)),
      m_xonXoffOutput(new QCheckBox(QStringLiteral("XON/XOFF dışarı"), this)) {
    setWindowTitle(QStringLiteral("İletişim Ayarları"));
    m_port->addItems(SerialSettings::portNames());
    // The path stands for the chosen COM name; the ports the system lists are offered.
    m_devicePath->setEditable(true);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        m_devicePath->addItem(info.systemLocation());
    for (const int speed : SerialSettings::speeds())
        m_speed->addItem(QString::number(speed), speed);
    for (int bits = 5; bits <= 8; ++bits)
        m_dataBits->addItem(QString::number(bits), bits);
    addChoices<Settings::Parity>(m_parity, {{QStringLiteral("Yok"), Settings::Parity::None},
                                            {QStringLiteral("Tek"), Settings::Parity::Odd},
                                            {QStringLiteral("Çift"), Settings::Parity::Even}});
    addChoices<Settings::StopBits>(m_stopBits, {{QStringLiteral("1"), Settings::StopBits::One},
                                                {QStringLiteral("1.5"), Settings::StopBits::OneAndHalf},
                                                {QStringLiteral("2"), Settings::StopBits::Two}});
    addChoices<Settings::DtrMode>(m_dtr, {{QStringLiteral("Açık"), Settings::DtrMode::On},
                                          {QStringLiteral("El sıkışma"), Settings::DtrMode::Handshake},
                                          {QStringLiteral("Kapalı"), Settings::DtrMode::Off}});
    addChoices<Settings::RtsMode>(m_rts, {{QStringLiteral("Açık"), Settings::RtsMode::On},
                                          {QStringLiteral("El sıkışma"), Settings::RtsMode::Handshake},
                                          {QStringLiteral("Çevirme"), Settings::RtsMode::Toggle},
                                          {QStringLiteral("Kapalı"), Settings::RtsMode::Off}});

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Port:"), m_port);
    form->addRow(QStringLiteral("Aygıt yolu:"), m_devicePath);
    form->addRow(QStringLiteral("Hız:"), m_speed);
    form->addRow(QStringLiteral("Veri biti:"), m_dataBits);
    form->addRow(QStringLiteral("Eşlik:"), m_parity);
    form->addRow(QStringLiteral("Dur biti:"), m_stopBits);
    form->addRow(QStringLiteral("DTR:"), m_dtr);
    form->addRow(QStringLiteral("RTS:"), m_rts);
    form->addRow(m_ctsOutputFlow);
    form->addRow(m_dsrOutputFlow);
    form->addRow(m_xonXoffInput);
    form->addRow(m_xonXoffOutput);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Vazgeç"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    connect(m_devicePath, &QComboBox::currentTextChanged, this,
            [this](const QString& path) { m_devicePaths[m_port->currentText()] = path; });
    connect(m_port, &QComboBox::currentTextChanged, this, &SerialSettingsDialog::showDevicePathOfPort);
}

void SerialSettingsDialog::setSettings(const SerialPortSettings& settings,
                                       const QMap<QString, QString>& devicePaths) {
    m_devicePaths = devicePaths;
    m_port->setCurrentIndex(std::max(0, m_port->findText(settings.port)));
    showDevicePathOfPort();
    select(m_speed, settings.baudRate);
    select(m_dataBits, settings.dataBits);
    select(m_parity, static_cast<int>(settings.parity));
    select(m_stopBits, static_cast<int>(settings.stopBits));
    select(m_dtr, static_cast<int>(settings.dtr));
    select(m_rts, static_cast<int>(settings.rts));
    m_ctsOutputFlow->setChecked(settings.ctsOutputFlow);
    m_dsrOutputFlow->setChecked(settings.dsrOutputFlow);
    m_xonXoffInput->setChecked(settings.xonXoffInput);
    m_xonXoffOutput->setChecked(settings.xonXoffOutput);
}

SerialPortSettings SerialSettingsDialog::settings() const {
    SerialPortSettings s;
    s.port = m_port->currentText();
    s.devicePath = m_devicePaths.value(s.port);
    s.baudRate = m_speed->currentData().toInt();
    s.dataBits = m_dataBits->currentData().toInt();
    s.parity = selected<Settings::Parity>(m_parity);
    s.stopBits = selected<Settings::StopBits>(m_stopBits);
    s.dtr = selected<Settings::DtrMode>(m_dtr);
    s.rts = selected<Settings::RtsMode>(m_rts);
    s.ctsOutputFlow = m_ctsOutputFlow->isChecked();
    s.dsrOutputFlow = m_dsrOutputFlow->isChecked();
    s.xonXoffInput = m_xonXoffInput->isChecked();
    s.xonXoffOutput = m_xonXoffOutput->isChecked();
    return s;
}

void SerialSettingsDialog::showDevicePathOfPort() {
    const QString path = m_devicePaths.value(m_port->currentText());
    const QSignalBlocker quiet(m_devicePath);
    m_devicePath->setEditText(path);
}

void SerialSettingsDialog::editConnectionSettings(EncoderLink& link, SerialSettingsSource& source,
                                                  QWidget* parent) {
    try {
        SerialSettings::ApplySerialSettings(source, link);
    } catch (const EncoderError&) {
        // Stored values that are not numbers: the dialog opens on the port's current settings, so
        // that confirming or cancelling it writes valid values back in their place.
    }
    QMap<QString, QString> paths;
    for (const QString& port : SerialSettings::portNames())
        paths[port] = SerialSettings::readDevicePath(source, port);

    SerialSettingsDialog dialog(parent);
    dialog.setSettings(link.settings(), paths);
    try {
        if (dialog.exec() == QDialog::Accepted) {
            const QMap<QString, QString> chosenPaths = dialog.devicePaths();
            for (auto it = chosenPaths.cbegin(); it != chosenPaths.cend(); ++it)
                if (paths.value(it.key()) != it.value())
                    SerialSettings::writeDevicePath(source, it.key(), it.value());
            link.applySettings(dialog.settings());
        }
    } catch (const EncoderError&) {
        SerialSettings::write(source, link.settings());
        throw;
    }
    SerialSettings::write(source, link.settings());
}
