/*
 * Fills KeyWritingSettings from two sources: three values from the shared section "Anahtar Yazma"
 * and the read-back switch from this workstation's own section. Each switch is a string compared
 * with exactly "1".
 */
#include "KeyWritingSettings.h"

#include "SerialSettingsSource.h"
#include "SettingsReader.h"
#include "SettingsStore.h"

QString KeyWritingSettings::thisStation() {
    return SettingsStore::systemComputerName();
}

KeyWritingSettings KeyWritingSettings::read(SettingsReader& settings, SerialSettingsSource& workstation) {
    const QString section = QStringLiteral("Anahtar Yazma");
    // StationName is not read here. The default member initializer fills it from the computer
    // name.
    KeyWritingSettings result;
    // Any stored value other than exactly "1" counts as off. A missing entry gives "0", so the key
    // count is not written by default.
    result.WriteKeyCountSetting =
        settings.readSetting(section, QStringLiteral("Zidave Programinda Anahtar Sayisi Yazilsin"),
                             QStringLiteral("0")) == QStringLiteral("1");
    result.KeyCountFieldName = settings.readSetting(
        section, QStringLiteral("Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi"),
        QStringLiteral("EK3"));
    result.UsePosCard = settings.readSetting(section, QStringLiteral("POS Kart Olarak Kullan"),
                                             QStringLiteral("1")) == QStringLiteral("1");
    // This comes from the workstation's section, not the shared one, so each station can switch
    // read-back off for its own encoder.
    result.VerifyWrittenKey = workstation.readWorkstationConfigValue(
                                  QStringLiteral("Anahtar"), QStringLiteral("Yazilan Anahtar Geri Okunsun"),
                                  QStringLiteral("1")) == QStringLiteral("1");
    return result;
}
