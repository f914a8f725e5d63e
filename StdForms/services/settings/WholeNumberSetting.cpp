/*
 * Checks a row-limit text and gives back the number, blank for no limit, or the fallback with a
 * message.
 */
#include "WholeNumberSetting.h"

#include <limits>

QString WholeNumberSetting::RowLimit(const QString& text, const QString& fallback, const QString& name,
                                     QString& problem) {
    if (text.trimmed().isEmpty())
        return QString();
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    // For example " 0042" gives "42", while "0" or "5000000000" gives the fallback.
    if (ok && number >= 1 && number <= std::numeric_limits<int>::max())
        return QString::number(number);
    problem = QStringLiteral("'%1' geçerli bir tam sayı değil (%2); yerine %3 kullanılıyor.")
                  .arg(text, name, fallback.isEmpty() ? QStringLiteral("sınırsız") : fallback);
    return fallback;
}
