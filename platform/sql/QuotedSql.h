#pragma once

#include <QString>

// A text as an SQL string literal: inner single quotes doubled, a single
// quote at each end. Texts from users and tables enter statements this way.
inline QString QuotedSql(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}
