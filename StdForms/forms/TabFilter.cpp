/*
 * Builds the tab captions of a list's tab filter from the tab values and turns a chosen caption
 * back into an SQL condition. TabValue removes the "&n " prefix and any label after ":: " or ": ".
 * Condition returns an empty string for the all tab. For a TARIH field it builds a date literal in
 * the dialect; for a "::" tab it builds a number, and otherwise quoted text.
 */
#include "TabFilter.h"

#include "QuotedSql.h"
#include "SqlDialect.h"
#include "TypedDate.h"

#include <QDate>
#include <cmath>

QStringList TabFilter::Tabs(const QStringList& values) {
    QStringList tabs{AllTab()};
    for (int i = 0; i < values.size(); ++i)
        tabs << QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + values[i];
    return tabs;
}

QString TabFilter::TabValue(const QString& tabText) {
    const qsizetype blank = tabText.indexOf(QLatin1Char(' '));
    QString value = blank < 0 ? QString() : tabText.mid(blank + 1);
    // "&3 7:: label" becomes "7:: label" after the first blank and then "7". The ":: " cut runs
    // before ": ".
    for (const char* cut : {":: ", ": "}) {
        const qsizetype at = value.indexOf(QLatin1String(cut));
        if (at >= 0)
            value = value.left(at);
    }
    // A number tab written without a label ("&2 7::") keeps only the number.
    if (value.endsWith(QStringLiteral("::")))
        value.chop(2);
    return value;
}

QString TabFilter::Condition(const QString& tabText, const QString& fieldName, const SqlDialect& dialect) {
    const QString value = TabValue(tabText);
    const QString upper = value.toUpper();
    // "HEPSI" starts with "HEPS", so the all tab and any value starting that way or with "ALL"
    // give no condition.
    if (upper.startsWith(QStringLiteral("HEPS")) || upper.startsWith(QStringLiteral("ALL")))
        return QString();
    if (fieldName.compare(QStringLiteral("TARIH"), Qt::CaseInsensitive) == 0) {
        const QDate day = TypedDate::Day(value);
        return day.isValid() ? fieldName + QLatin1Char('=') + dialect.SqlDateLiteral(day) : QString();
    }
    if (tabText.contains(QStringLiteral("::"))) {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        // "inf" and "nan" read as numbers too, but are none to the database.
        return ok && std::isfinite(number) ? fieldName + QLatin1Char('=') + QString::number(number, 'g', 15)
                                           : QString();
    }
    return fieldName + QLatin1Char('=') + QuotedSql(value);
}
