/*
 * Picks the count label. When a non-zero count equals the row limit, the list was cut there and a
 * translated hint is shown. Otherwise a Turkish or English total is shown with the locale's digit
 * grouping.
 */
#include "ListCountText.h"

#include <QLocale>

QString ListCountText::Text(qint64 count, const QString& top, bool turkish, const Translate& translate) {
    if (count != 0 && QString::number(count) == top.trimmed())
        return translate(QStringLiteral("İlk ")) + top.trimmed() +
               translate(QStringLiteral(" Kayıt ... Hepsi İçin % İle Filitreleyiniz... "));
    if (turkish)
        return QStringLiteral("Toplam : ") + QLocale(QLocale::Turkish, QLocale::Turkey).toString(count) +
               QStringLiteral(" Kayıt");
    return QStringLiteral("Total : ") + QLocale(QLocale::English, QLocale::UnitedStates).toString(count) +
           QStringLiteral(" Records");
}
