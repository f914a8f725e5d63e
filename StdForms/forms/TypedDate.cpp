/*
 * Reads dates typed by hand, trying a fixed list of formats in turn and taking the first that
 * parses. DayOfYear and Moment both end in Day, so its century rule holds for them too.
 */
#include "TypedDate.h"

QDate TypedDate::Day(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format :
         {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd.MM.yy"}) {
        QDate day = QDate::fromString(trimmed, QLatin1String(format));
        // Qt reads "yy" as 1900-1999, so "05.03.26" gives 1926 and becomes 2026. Any year read
        // below 1950 moves forward a century.
        if (day.isValid())
            return day.year() < 1950 ? day.addYears(100) : day;
    }
    return QDate();
}

QDate TypedDate::DayOfYear(const QString& dayAndMonth, int year) {
    // "5.3" and 2026 give "5.3.2026", which "d.M.yyyy" reads after "dd.MM.yyyy" fails.
    return Day(dayAndMonth.trimmed() + QLatin1Char('.') + QString::number(year));
}

std::optional<QDateTime> TypedDate::Moment(const QString& text) {
    const QString trimmed = text.trimmed();
    for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy HH:mm"}) {
        const QDateTime moment = QDateTime::fromString(trimmed, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    const QDate day = Day(trimmed);
    if (!day.isValid())
        return std::nullopt;
    // A plain day such as "05.03.2026" fails all three time formats and becomes that day's local
    // midnight.
    return day.startOfDay();
}
