#pragma once
// Builds the list statement of a standard list form from a ListQuery. Every typed
// value enters the statement as a quoted literal or as a number that was read as
// one; a box whose text does not convert adds nothing. Conditions are joined by
// FilterConditions, the statement is written by SelectStatement.
#include "ListQuery.h"

#include <QDate>
#include <QDateTime>

class SqlDialect;

class ListQueryBuilder {
public:
    // today: the day short date texts ("5.3", "14:30") are completed with.
    ListQueryBuilder(const SqlDialect& dialect, QDate today) : dialect_(dialect), today_(today) {}

    ListStatement Build(const ListQuery& query) const;

    // The condition of one box; empty when the box adds none.
    QString BoxCondition(const ListFilterBox& box, const ListQuery& query) const;

    // Splits a leading operator (">=", "<=", "<>", then "<", "=", ">") off the text;
    // the operator comes back with a blank on each side, empty when there is none.
    static QString TakeOperator(QString& text);
    // True when the text is one condition that stays inside its parentheses: no ";",
    // no comment, no unclosed quote and no ")" closing more than it opened. The extra
    // filter is typed as SQL, and anything else could run a second statement or undo
    // the list's own filter. Backslashes and backticks are refused too: the server
    // reads a quote after a backslash in E'...' and SQLite a backtick as a quote, so
    // either could hide a ";" from this check.
    static bool IsOneCondition(const QString& text);

private:
    QString LookupCondition(const ListFilterBox& box, const TDDLookupField& lookup,
                            const ListQuery& query) const;
    QString NumberCondition(const QString& column, const QString& op, const QString& value) const;
    QString DateCondition(const QString& name, const QString& column, const QString& op,
                          const QString& value) const;
    QString TimeOfDayCondition(const QString& column, const QString& comparison, const QString& text) const;
    QString MomentCondition(const QString& column, const QString& comparison, const QDateTime& moment,
                            int seconds) const;
    // A date-time column that holds times of day (its name holds "SAAT", as for the date mask).
    static bool IsTimeOnly(const QString& fieldName);
    QString TextCondition(const QString& name, const QString& column, const QString& op, const QString& value,
                          const ListQuery& query) const;
    // The day of a date-time column, to compare with a date literal.
    QString DayOf(const QString& column) const;

    const SqlDialect& dialect_;
    QDate today_;
};
