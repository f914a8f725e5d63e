#include "SqlCounters.h"

#include "SqlConnection.h"
#include "SqlError.h"

#include <QSqlQuery>

namespace {
// The counter's row; its name is the statement's last bound value.
const QString kNameCondition = QStringLiteral(" WHERE [TABLENAME] = ?");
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
        connection.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = SIRANO + 1") + kNameCondition +
                            QStringLiteral(" AND SIRANO IS NOT NULL RETURNING SIRANO - 1"),
                        {name});
    const bool found = query.next();
    if (found)
        number = query.value(0).toLongLong();
    query.finish(); // ends the statement, which commits the update at once
    return found;
}

bool SqlCounters::CreateRow(SqlConnection& connection, const QString& name, qint64 first) {
    QSqlQuery query = connection.exec(
        QStringLiteral(
            "INSERT INTO SAYACLAR ([TABLENAME],SIRANO) VALUES(?,?) ON CONFLICT ([TABLENAME]) DO NOTHING"),
        {name, first + 1});
    return query.numRowsAffected() == 1;
}

bool SqlCounters::FillEmptyRow(SqlConnection& connection, const QString& name, qint64 first) {
    QSqlQuery query = connection.exec(QStringLiteral("UPDATE SAYACLAR SET SIRANO = ?") + kNameCondition +
                                          QStringLiteral(" AND SIRANO IS NULL"),
                                      {first + 1, name});
    return query.numRowsAffected() == 1;
}
