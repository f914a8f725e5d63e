/*
 * Holds the engine-independent half of the dialects: the shared instance per engine, the date and
 * time literals both engines write alike, and the schema and database helpers built on the
 * engine-specific virtuals. Date and time literals end in SqlDateTimeLiteral and so in
 * dateTimeText, giving one quoted form. Statement rewriting is handed to SqlRewriter with this
 * dialect. The schema helpers issue their statements through the connection they are given.
 */
#include "SqlDialect.h"

#include "PostgresDialect.h"
#include "SqlConnection.h"
#include "SqlRewriter.h"
#include "SqliteDialect.h"

#include <QRegularExpression>

// Function-local statics are built once on first use and shared by every caller until program end,
// so the returned reference never dangles.
const SqlDialect& SqlDialect::forEngine(SqlEngine engine) {
    static const SqliteDialect sqlite;
    static const PostgresDialect postgres;
    return engine == SqlEngine::Postgres ? static_cast<const SqlDialect&>(postgres) : sqlite;
}

QString SqlDialect::dateTimeText(const QDateTime& value) {
    return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString SqlDialect::SqlDateTimeLiteral(const QDateTime& value) const {
    return QLatin1Char('\'') + dateTimeText(value) + QLatin1Char('\'');
}

QString SqlDialect::SqlDateLiteral(const QDate& value) const {
    return SqlDateTimeLiteral(value.startOfDay());
}

// Without "SS" (any case) in the pattern the seconds are dropped. So "HH:MM" with 14:30:45 gives
// '1899-12-30 14:30:00'; milliseconds are dropped in every case.
QString SqlDialect::SqlTimeLiteral(const QString& pattern, const QTime& value) const {
    QTime time = value;
    if (!pattern.contains(QStringLiteral("SS"), Qt::CaseInsensitive))
        time = QTime(value.hour(), value.minute());
    return SqlDateTimeLiteral(QDateTime(timeOnlyDay(), QTime(time.hour(), time.minute(), time.second())));
}

QString SqlDialect::rewrite(const QString& statement) const {
    return SqlRewriter(*this).rewrite(statement);
}

void SqlDialect::addColumn(SqlConnection& connection, const QString& table, const QString& column,
                           const QString& type) const {
    connection.exec(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD ") + column +
                    QLatin1Char(' ') + type);
}

void SqlDialect::createTable(SqlConnection& connection, const QString& table,
                             const QString& definitions) const {
    connection.exec(QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" (") + definitions +
                    QLatin1Char(')'));
}

void SqlDialect::createView(SqlConnection& connection, const QString& view, const QString& selectText,
                            bool dropFirst) const {
    // The existence check lets dropFirst also be used on first creation, since DROP VIEW of a
    // missing view is an error on both engines.
    if (dropFirst && viewExists(connection, view))
        connection.exec(QStringLiteral("DROP VIEW ") + view);
    connection.exec(QStringLiteral("CREATE VIEW ") + view + QStringLiteral(" AS\r\n") + selectText);
}

bool SqlDialect::isValidDatabaseName(const QString& name) {
    // One leading letter or "_" plus up to 62 more characters, so 1 to 63 in all. The anchors
    // reject the empty name and any other character.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return pattern.match(name).hasMatch();
}

bool SqlDialect::databaseExists(SqlConnection& server, const QString& name) const {
    // Compared without case, so "Hotel" counts as existing when the server lists "hotel".
    const QStringList names = listDatabases(server);
    return names.contains(name, Qt::CaseInsensitive);
}
