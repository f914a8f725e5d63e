/*
 * Builds SQL condition text by joining its non-empty parts with AND or with OR.
 */
#include "FilterConditions.h"

QString FilterConditions::Join(const QStringList& parts) {
    return Joined(parts, QStringLiteral(" AND "));
}

QString FilterConditions::Any(const QStringList& parts) {
    return Joined(parts, QStringLiteral(" OR "));
}

// Blank parts are dropped. None left gives an empty string, one is returned bare, and several
// become, for example, (a) AND (b OR c).
QString FilterConditions::Joined(const QStringList& parts, const QString& joiner) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty())
            present << part;
    if (present.size() == 1)
        return present.first();
    QString joined;
    for (const QString& part : present) {
        if (!joined.isEmpty())
            joined += joiner;
        joined += QLatin1Char('(') + part + QLatin1Char(')');
    }
    return joined;
}
