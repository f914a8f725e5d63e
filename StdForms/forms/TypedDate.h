#pragma once
// Days and moments as a desk clerk types them: "05.03.2026", "5.3.2026", "05/03/2026",
// "2026-03-05" or "05.03.26", a moment with its time as "05.03.2026 14:20" or with seconds.
#include <QDateTime>
#include <optional>

class TypedDate {
public:
    // The day typed; invalid when the text is none. A two-digit year is read as 1950-2049.
    static QDate Day(const QString& text);
    // A day of the given year typed without it ("5.3", "05.03").
    static QDate DayOfYear(const QString& dayAndMonth, int year);
    // The moment typed: a day alone is its midnight.
    static std::optional<QDateTime> Moment(const QString& text);
};
