/*
 * Reads the list output type from the workstation's printer setting; blanks around the number are
 * ignored.
 */
#include "ListOutputType.h"

#include "SettingsStore.h"

namespace ListOutputType {

int FromSetting(SettingsStore& settings) {
    const QString text = settings.ReadWorkstationConfigValue(
        QStringLiteral("Printer"),
        QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)"),
        QStringLiteral("0"));
    bool isNumber = false;
    const int type = text.trimmed().toInt(&isNumber);
    return isNumber ? type : TextWindow;
}

} // namespace ListOutputType
