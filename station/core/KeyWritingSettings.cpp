#include "KeyWritingSettings.h"

#include "SettingsReader.h"

KeyWritingSettings KeyWritingSettings::read(SettingsReader& settings) {
    const QString section = QStringLiteral("Anahtar Yazma");
    KeyWritingSettings result;
    result.WriteKeyCountSetting =
        settings.readSetting(section, QStringLiteral("Zidave Programinda Anahtar Sayisi Yazilsin"),
                             QStringLiteral("0")) == QStringLiteral("1");
    result.KeyCountFieldName = settings.readSetting(
        section, QStringLiteral("Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi"),
        QStringLiteral("EK3"));
    result.UsePosCard = settings.readSetting(section, QStringLiteral("POS Kart Olarak Kullan"),
                                             QStringLiteral("1")) == QStringLiteral("1");
    return result;
}
