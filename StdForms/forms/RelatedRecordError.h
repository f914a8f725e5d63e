#pragma once

#include <QString>
#include <QVariantList>
#include <functional>

class SqlConnection;
class SqlError;

// Tells a delete refused because other rows still refer to the deleted one, by the engine's
// error code (SQLite: a foreign key constraint; PostgreSQL: SQLSTATE 23503), and finds the
// table those rows are in, so that the user learns where to look.
class RelatedRecordError {
public:
    // True when the error is a foreign key refusal of the connection's engine.
    static bool Matches(const SqlConnection& connection, const SqlError& error);

    // The referring table of a refused delete from `table`; `row` holds the deleted row's
    // values by column name (used on SQLite, whose message names no table). Empty when the
    // table cannot be told.
    static QString ReferringTable(SqlConnection& connection, const SqlError& error, const QString& table,
                                  const std::function<QVariant(const QString& column)>& row);

    // The message the user sees for a refused delete, before the table's name.
    static QString Prefix() {
        return QStringLiteral(
            "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: ");
    }
};
