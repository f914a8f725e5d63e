#include "SqlCounters.h"

#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlTexts.h"

#include <QSqlQuery>

namespace {
QString NameCondition(const QString& name) {
    return QStringLiteral(" WHERE [TABLENAME] = ") + QuotedSql(name);
}
} // namespace

qint64 SqlCounters::Take(SqlConnection& connection, const QString& name,
                         const std::function<qint64()>& firstNumber) {
    // A creation lost to another station ends in a row that the next round increments;
    // a few rounds are always enough.
    for (int round = 0; round < 5; ++round) {
        qint64 number = 0;
        if (TakeExisting(connection, name, number))
            return number;
        const qint64 first = firstNumber();
        if (CreateRow(connection, name, first) || FillEmptyRow(connection, name, first))
            return first;
    }
    throw SqlError(QStringLiteral("Sayaç okunamadı: ") + name);
}

bool SqlCounters::TakeExisting(SqlConnection& connection, const QString& name, qint64& number) {
    QSqlQuery query =
        connection.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = SIRANO + 1") + NameCondition(name) +
                        QStringLiteral(" AND SIRANO IS NOT NULL RETURNING SIRANO - 1"));
    const bool found = query.next();
    if (found)
        number = query.value(0).toLongLong();
    query.finish(); // ends the statement, which commits the update at once
    return found;
}

bool SqlCounters::CreateRow(SqlConnection& connection, const QString& name, qint64 first) {
    QSqlQuery query = connection.exec(QStringLiteral("INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES(") +
                                      QuotedSql(name) + QLatin1Char(',') + QString::number(first + 1) +
                                      QStringLiteral(") ON CONFLICT ([TABLENAME]) DO NOTHING"));
    return query.numRowsAffected() == 1;
}

bool SqlCounters::FillEmptyRow(SqlConnection& connection, const QString& name, qint64 first) {
    QSqlQuery query =
        connection.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ") + QString::number(first + 1) +
                        NameCondition(name) + QStringLiteral(" AND SIRANO IS NULL"));
    return query.numRowsAffected() == 1;
}
