#include "RelatedRecordError.h"

#include "SqlConnection.h"
#include "SqlError.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// SQLite reports every constraint as 19 (787 with extended codes); its message tells a
// foreign key from the others.
bool IsSqliteForeignKey(const SqlError& error) {
    return (error.code() == QStringLiteral("19") || error.code() == QStringLiteral("787")) &&
           error.text().contains(QStringLiteral("FOREIGN KEY"), Qt::CaseInsensitive);
}

QString QuotedName(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

// The tables whose foreign keys point at the table; the first one still holding a row that
// refers to the deleted row is the answer.
QString SqliteReferringTable(SqlConnection& connection, const QString& table,
                             const std::function<QVariant(const QString&)>& row) {
    QSqlQuery keys = connection.execNative(
        QStringLiteral("SELECT m.name, p.\"from\", p.\"to\" FROM sqlite_master m "
                       "JOIN pragma_foreign_key_list(m.name) p WHERE m.type = 'table' AND p.\"table\" = ") +
        QLatin1Char('\'') + QString(table).replace(QLatin1Char('\''), QStringLiteral("''")) +
        QStringLiteral("' COLLATE NOCASE"));
    QString first;
    while (keys.next()) {
        const QString child = keys.value(0).toString();
        if (first.isEmpty())
            first = child;
        const QVariant value = row(keys.value(2).toString());
        if (value.isNull())
            continue;
        const QVariant found = connection.scalar(
            QStringLiteral("SELECT 1 FROM ") + QuotedName(child) + QStringLiteral(" WHERE ") +
                QuotedName(keys.value(1).toString()) + QStringLiteral(" = ?"),
            {value});
        if (!found.isNull())
            return child;
    }
    return first;
}

// The server names the referring table in its message; a server speaking another language
// is asked its catalogue instead.
QString PostgresReferringTable(SqlConnection& connection, const SqlError& error, const QString& table) {
    static const QRegularExpression onTable(
        QStringLiteral("violates foreign key constraint \"[^\"]*\" on table \"([^\"]+)\""));
    const QRegularExpressionMatch match = onTable.match(error.text());
    if (match.hasMatch())
        return match.captured(1);
    return connection
        .scalar(QStringLiteral("SELECT conrelid::regclass::text FROM pg_constraint "
                               "WHERE contype = 'f' AND confrelid = to_regclass(?) ORDER BY 1"),
                {table.toLower()})
        .toString();
}

} // namespace

bool RelatedRecordError::Matches(const SqlConnection& connection, const SqlError& error) {
    if (connection.engine() == SqlEngine::Postgres)
        return error.code() == QStringLiteral("23503");
    return IsSqliteForeignKey(error);
}

QString RelatedRecordError::ReferringTable(SqlConnection& connection, const SqlError& error,
                                           const QString& table,
                                           const std::function<QVariant(const QString&)>& row) {
    QString bare = table;
    bare.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    try {
        const QString name = connection.engine() == SqlEngine::Postgres
                                 ? PostgresReferringTable(connection, error, bare)
                                 : SqliteReferringTable(connection, bare, row);
        return name.toUpper();
    } catch (const SqlError&) {
        return QString(); // the refusal is reported all the same, without the table
    }
}
