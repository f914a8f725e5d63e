#include "FilterConditions.h"

QString FilterConditions::Join(const QStringList& parts) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            present << part;
    if (present.size() == 1)
        return present.first();
    QString joined;
    for (const QString& part : present) {
        if (!joined.isEmpty())
            joined += QStringLiteral(" AND ");
        joined += QLatin1Char('(') + part + QLatin1Char(')');
    }
    return joined;
}
