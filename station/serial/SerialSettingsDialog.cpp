/*
 * Edits the encoder's serial port settings in combo boxes and check boxes, and keeps a separate
 * device path for each COM name. setSettings fills the widgets from a SerialPortSettings and a map
 * of paths, and settings() reads them back. Paths the user types go into devicePaths_ under
 * whichever port is shown, so switching ports swaps the shown path. editConnectionSettings runs
 * the whole exchange: it loads stored values into the link, runs the dialog, writes back only the
 * paths that changed, and writes the link's settings back to the source.
 */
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

// findData gives -1 when no item holds the value, so the first item is chosen instead; for
// example, a stored speed missing from the list shows the first speed.
void select(QComboBox* box, int value) {
    box->setCurrentIndex(std::max(0, box->findData(value)));
}

// Casts back the int stored by addChoices; with no current item, currentData is invalid and toInt
// gives 0.
template <typename Value> Value selected(const QComboBox* box) {
    return static_cast<Value>(box->currentData().toInt());
}

} // namespace

SerialSettingsDialog::SerialSettingsDialog(QWidget* parent)
    : QDialog(parent), port_(new QComboBox(this)), devicePath_(new QComboBox(this)),
      speed_(new QComboBox(this)), dataBits_(new QComboBox(this)), parity_(new QComboBox(this)),
      stopBits_(new QComboBox(this)), dtr_(new QComboBox(this)), rts_(new QComboBox(this)),
      ctsOutputFlow_(new QCheckBox(QStringLiteral("Dışarı CTS akış kontrolü"), this)),
      dsrOutputFlow_(new QCheckBox(QStringLiteral("Dışarı DSR akış kontrolü"), this)),
      xonXoffInput_(new QCheckBox(QStringLiteral("XON/XOFF içeri"), this)),
      xonXoffOutput_(new QCheckBox(QStringLiteral("XON/XOFF dışarı"), this)) {
    setWindowTitle(QStringLiteral("İletişim Ayarları"));
    port_->addItems(SerialSettings::portNames());
    // The path stands for the chosen COM name; the ports the system lists are offered.
    devicePath_->setEditable(true);
    // The box is editable, so a path other than these system locations may also be typed.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        devicePath_->addItem(info.systemLocation());
    for (const int speed : SerialSettings::speeds())
        speed_->addItem(QString::number(speed), speed);
    for (int bits = 5; bits <= 8; ++bits)
        dataBits_->addItem(QString::number(bits), bits);
    addChoices<Settings::Parity>(parity_, {{QStringLiteral("Yok"), Settings::Parity::None},
                                            {QStringLiteral("Tek"), Settings::Parity::Odd},
                                            {QStringLiteral("Çift"), Settings::Parity::Even}});
    addChoices<Settings::StopBits>(stopBits_, {{QStringLiteral("1"), Settings::StopBits::One},
                                                {QStringLiteral("1.5"), Settings::StopBits::OneAndHalf},
                                                {QStringLiteral("2"), Settings::StopBits::Two}});
    addChoices<Settings::DtrMode>(dtr_, {{QStringLiteral("Açık"), Settings::DtrMode::On},
                                          {QStringLiteral("El sıkışma"), Settings::DtrMode::Handshake},
                                          {QStringLiteral("Kapalı"), Settings::DtrMode::Off}});
    addChoices<Settings::RtsMode>(rts_, {{QStringLiteral("Açık"), Settings::RtsMode::On},
                                          {QStringLiteral("El sıkışma"), Settings::RtsMode::Handshake},
                                          {QStringLiteral("Çevirme"), Settings::RtsMode::Toggle},
                                          {QStringLiteral("Kapalı"), Settings::RtsMode::Off}});

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Port:"), port_);
    form->addRow(QStringLiteral("Aygıt yolu:"), devicePath_);
    form->addRow(QStringLiteral("Hız:"), speed_);
    form->addRow(QStringLiteral("Veri biti:"), dataBits_);
    form->addRow(QStringLiteral("Eşlik:"), parity_);
    form->addRow(QStringLiteral("Dur biti:"), stopBits_);
    form->addRow(QStringLiteral("DTR:"), dtr_);
    form->addRow(QStringLiteral("RTS:"), rts_);
    form->addRow(ctsOutputFlow_);
    form->addRow(dsrOutputFlow_);
    form->addRow(xonXoffInput_);
    form->addRow(xonXoffOutput_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Tamam"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Vazgeç"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Whatever path is typed or picked is stored under the port shown at that moment, so each COM
    // name keeps its own path.
    connect(devicePath_, &QComboBox::currentTextChanged, this,
            [this](const QString& path) { devicePaths_[port_->currentText()] = path; });
    // currentTextChanged fires after the port text has changed, so the new port's path is the one
    // looked up.
    connect(port_, &QComboBox::currentTextChanged, this, &SerialSettingsDialog::showDevicePathOfPort);
}

void SerialSettingsDialog::setSettings(const SerialPortSettings& settings,
                                       const QMap<QString, QString>& devicePaths) {
    // The map is replaced before the port is chosen, because choosing it emits currentTextChanged
    // and showDevicePathOfPort reads the map. An unknown port name falls back to the first port.
    devicePaths_ = devicePaths;
    port_->setCurrentIndex(std::max(0, port_->findText(settings.port)));
    // Called directly too, since no signal fires when the chosen port is already current.
    showDevicePathOfPort();
    select(speed_, settings.baudRate);
    select(dataBits_, settings.dataBits);
    select(parity_, static_cast<int>(settings.parity));
    select(stopBits_, static_cast<int>(settings.stopBits));
    select(dtr_, static_cast<int>(settings.dtr));
    select(rts_, static_cast<int>(settings.rts));
    ctsOutputFlow_->setChecked(settings.ctsOutputFlow);
    dsrOutputFlow_->setChecked(settings.dsrOutputFlow);
    xonXoffInput_->setChecked(settings.xonXoffInput);
    xonXoffOutput_->setChecked(settings.xonXoffOutput);
}

SerialPortSettings SerialSettingsDialog::settings() const {
    SerialPortSettings s;
    s.port = port_->currentText();
    s.devicePath = devicePaths_.value(s.port);
    s.baudRate = speed_->currentData().toInt();
    s.dataBits = dataBits_->currentData().toInt();
    s.parity = selected<Settings::Parity>(parity_);
    s.stopBits = selected<Settings::StopBits>(stopBits_);
    s.dtr = selected<Settings::DtrMode>(dtr_);
    s.rts = selected<Settings::RtsMode>(rts_);
    s.ctsOutputFlow = ctsOutputFlow_->isChecked();
    s.dsrOutputFlow = dsrOutputFlow_->isChecked();
    s.xonXoffInput = xonXoffInput_->isChecked();
    s.xonXoffOutput = xonXoffOutput_->isChecked();
    return s;
}

void SerialSettingsDialog::showDevicePathOfPort() {
    const QString path = devicePaths_.value(port_->currentText());
    // Blocks the path box's signals while its text is set, so the lambda does not store the shown
    // text back into the map, which would add an empty entry for a port the map lacked.
    const QSignalBlocker quiet(devicePath_);
    devicePath_->setEditText(path);
}

void SerialSettingsDialog::editConnectionSettings(EncoderLink& link, SerialSettingsSource& source,
                                                  QWidget* parent) {
    try {
        // Loads the stored settings into the link first, so that link.settings() below reflects
        // them.
        SerialSettings::ApplySerialSettings(source, link);
    } catch (const EncoderError&) {
        // Stored values that are not numbers: the dialog opens on the port's current settings, so
        // that confirming or cancelling it writes valid values back in their place.
    }
    // The stored path of every port is read, so that after the dialog only the paths that differ
    // from these are written.
    QMap<QString, QString> paths;
    for (const QString& port : SerialSettings::portNames())
        paths[port] = SerialSettings::readDevicePath(source, port);

    SerialSettingsDialog dialog(parent);
    dialog.setSettings(link.settings(), paths);
    try {
        // Paths and settings change only on acceptance; a cancelled dialog still reaches the write
        // below.
        if (dialog.exec() == QDialog::Accepted) {
            const QMap<QString, QString> chosenPaths = dialog.devicePaths();
            for (auto it = chosenPaths.cbegin(); it != chosenPaths.cend(); ++it)
                if (paths.value(it.key()) != it.value())
                    SerialSettings::writeDevicePath(source, it.key(), it.value());
            link.applySettings(dialog.settings());
        }
    } catch (const EncoderError&) {
        // On an EncoderError, the link's current settings are still written before the error is
        // rethrown.
        SerialSettings::write(source, link.settings());
        throw;
    }
    // Runs after acceptance and cancellation alike, so the link's settings replace the stored
    // ones, including values that could not be read at the start.
    SerialSettings::write(source, link.settings());
}
