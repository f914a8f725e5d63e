/*
 * For each option from 1 to OptionCount, reads whether it is used and its caption; a missing
 * visibility setting means shown, and a missing caption becomes "Ops. n".
 */
#include "KeyOptionSettings.h"

#include "SettingsReader.h"

KeyOptionSettings KeyOptionSettings::read(SettingsReader& settings) {
    const QString section = QStringLiteral("Anahtar Opsiyonlari");
    KeyOptionSettings options;
    for (int n = 1; n <= KeySlotRecord::OptionCount; ++n) {
        options.visible[n - 1] =
            settings.readSetting(section, QStringLiteral("Opsiyon %1 Kullaniliyor").arg(n),
                                 QStringLiteral("1")) == QStringLiteral("1");
        options.captions[n - 1] = settings.readSetting(section, QStringLiteral("Opsiyon %1 Etiketi").arg(n),
                                                       QStringLiteral("Ops. %1").arg(n));
    }
    return options;
}
