#pragma once
// The named counters of table SAYACLAR: a row holds the next number to hand out.
#include <QString>
#include <functional>

class SqlConnection;

class SqlCounters {
public:
    // Hands out the counter's next number and advances it, in one statement, so two
    // stations asking at the same moment never get the same number. A counter without
    // a row (or with an empty SIRANO) starts at firstNumber() and is left one above it.
    // Errors are thrown as SqlError.
    static qint64 Take(SqlConnection& connection, const QString& name,
                       const std::function<qint64()>& firstNumber);

private:
    static bool TakeExisting(SqlConnection& connection, const QString& name, qint64& number);
    static bool CreateRow(SqlConnection& connection, const QString& name, qint64 first);
    static bool FillEmptyRow(SqlConnection& connection, const QString& name, qint64 first);
};
