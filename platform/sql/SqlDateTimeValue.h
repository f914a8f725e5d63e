#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// Reads date-time values back from either engine: PostgreSQL hands out
// QDateTime, SQLite the stored text "yyyy-MM-dd HH:mm:ss" (or an ISO form
// with "T" and milliseconds, or a bare date).
class SqlDateTimeValue {
public:
    // An invalid QDateTime for null, empty or unreadable values.
    static QDateTime fromVariant(const QVariant& value);
    static QDate dateFromVariant(const QVariant& value) { return fromVariant(value).date(); }
    static QTime timeFromVariant(const QVariant& value) { return fromVariant(value).time(); }

    // The server's DATEDIFF(part, from, to): the number of part boundaries
    // between the two values (day: d, dd, day; month: m, mm, month; year: yy,
    // yyyy, year; hour: hh, hour; minute: mi, n, minute; second: s, ss, second).
    static qint64 difference(const QString& part, const QDateTime& from, const QDateTime& to, bool* ok);
};
