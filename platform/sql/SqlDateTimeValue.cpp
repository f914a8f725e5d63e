/*
 * Turns the values either engine hands back into QDateTime, and counts DATEDIFF-style boundaries
 * between two of them. fromVariant takes typed values as they are and otherwise parses trimmed
 * text: a bare ISO date, or a date-time whose space separator is turned into the ISO "T".
 * difference picks a branch by the part name. Days, months and years use whole-date arithmetic;
 * hours, minutes and seconds go to the boundaries helper.
 */
#include "SqlDateTimeValue.h"

QDateTime SqlDateTimeValue::fromVariant(const QVariant& value) {
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        // A time of day alone is kept on the zero date, as the time columns of the schema hold it.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        break;
    }
    QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    // Exactly ten characters is read as a bare "yyyy-MM-dd". An unreadable one gives an invalid
    // value rather than falling through to the date-time parse.
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        return date.isValid() ? date.startOfDay() : QDateTime();
    }
    // SQLite's stored "yyyy-MM-dd HH:mm:ss" becomes "yyyy-MM-ddTHH:mm:ss", which ISODateWithMs
    // reads with or without milliseconds.
    if (text.size() > 10 && text[10] == u' ')
        text[10] = u'T';
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

namespace {

qint64 boundaries(const QDateTime& from, const QDateTime& to, qint64 unitSeconds) {
    const auto units = [unitSeconds](const QDateTime& value) {
        // Wall-clock arithmetic: a change of daylight saving time moves no boundary.
        const QDateTime wall(value.date(), value.time(), Qt::UTC);
        const qint64 seconds = QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC).secsTo(wall);
        // Floor division, so values before the reference day also count whole units: with
        // unitSeconds 60, seconds -1 gives (-1-60+1)/60 = -1, not 0. Thus 10:59:59 to 11:00:00
        // counts one hour boundary though they are one second apart.
        return seconds >= 0 ? seconds / unitSeconds : (seconds - unitSeconds + 1) / unitSeconds;
    };
    return units(to) - units(from);
}

} // namespace

qint64 SqlDateTimeValue::difference(const QString& part, const QDateTime& from, const QDateTime& to,
                                    bool* ok) {
    *ok = from.isValid() && to.isValid();
    if (!*ok)
        return 0;
    const QString p = part.trimmed().toLower();
    // Day counts ignore the time of day: 23:59 on one day to 00:01 on the next gives 1.
    if (p == u"d" || p == u"dd" || p == u"day")
        return from.date().daysTo(to.date());
    if (p == u"m" || p == u"mm" || p == u"month")
        return (to.date().year() - from.date().year()) * 12 + to.date().month() - from.date().month();
    if (p == u"yy" || p == u"yyyy" || p == u"year")
        return to.date().year() - from.date().year();
    if (p == u"hh" || p == u"hour")
        return boundaries(from, to, 3600);
    if (p == u"mi" || p == u"n" || p == u"minute")
        return boundaries(from, to, 60);
    if (p == u"s" || p == u"ss" || p == u"second")
        return boundaries(from, to, 1);
    *ok = false;
    return 0;
}
