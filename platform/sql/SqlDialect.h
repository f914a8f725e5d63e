#pragma once

#include "SqlEngine.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

class SqlConnection;
struct SqlConnectionParameters;

// What differs between the engines: how values are written into statement
// texts, how the framework's statement texts (bracketed names, TOP n, ISNULL,
// + between texts, T-SQL type names) are made to run, and the schema
// questions. One instance per engine: SqlDialect::forEngine().
//
// Dates and times are stored as the engine's timestamp (PostgreSQL) or as
// text "yyyy-MM-dd HH:mm:ss" (SQLite); the literals below write that form on
// both engines, so comparisons, ORDER BY, MIN and MAX behave alike.
class SqlDialect {
public:
    virtual ~SqlDialect() = default;
    static const SqlDialect& forEngine(SqlEngine engine);

    virtual SqlEngine engine() const = 0;

    // --- literals --------------------------------------------------------
    // 'yyyy-MM-dd HH:mm:ss' (seconds kept, milliseconds dropped).
    QString SqlDateTimeLiteral(const QDateTime& value) const;
    // The day at midnight: 'yyyy-MM-dd 00:00:00'.
    QString SqlDateLiteral(const QDate& value) const;
    // The day of the program date (the working day, which may differ from today).
    QString SqlProgramDateLiteral(const QDate& programDate) const { return SqlDateLiteral(programDate); }
    // A time of day as a date-time on 30.12.1899, the day "zero" of
    // time-only date-time columns. The pattern tells the precision: without
    // seconds in it ("HH:MM") the seconds are written as 00.
    QString SqlTimeLiteral(const QString& pattern, const QTime& value) const;
    // An expression giving the time of day of a date-time expression as text
    // "HH:MM", to compare with QuotedSql("14:30").
    virtual QString timeOfDayText(const QString& expression) const = 0;
    // The text form of a date-time value as the literals write it.
    static QString dateTimeText(const QDateTime& value);
    // The day that time-only values are stored on.
    static QDate timeOnlyDay() { return QDate(1899, 12, 30); }

    // --- statement texts -------------------------------------------------
    // The statement with the framework's T-SQL forms turned into this engine's.
    QString rewrite(const QString& statement) const;
    // A name as the engine quotes it. PostgreSQL: "name" in lower case (the
    // schema creates every name unquoted, so the server stores it so).
    virtual QString quoteIdentifier(const QString& name) const = 0;
    // Whether quoteIdentifier gives "[NAME]" back as it stands.
    virtual bool keepsBracketNames() const = 0;
    // The function that replaces T-SQL's ISNULL(a, b).
    virtual QString nullReplacementFunction() const = 0;
    // The expression for T-SQL's GETDATE(): the local date and time.
    virtual QString currentDateTimeExpression() const = 0;
    // The engine's type name for a T-SQL type name (upper case), or an empty
    // text when the name stays. hasMaxLength is true for NVARCHAR(MAX).
    virtual QString mappedTypeName(const QString& upperTypeName, bool hasMaxLength) const = 0;
    // The operator for T-SQL's LIKE, which ignores case under the server's collation.
    virtual QString likeOperator() const = 0;
    // Whether this engine drops the length arguments of the type name.
    virtual bool dropsTypeArguments(const QString& upperTypeName) const = 0;
    // What replaces "IDENTITY(1,1)" in a column definition; empty: unchanged.
    virtual QString identityClause() const = 0;

    // --- schema ----------------------------------------------------------
    // The column definition of an automatic number that is the table's key.
    virtual QString autoNumberKeyColumn(const QString& column) const = 0;
    // The definition of a true/false column (0 or 1).
    QString booleanColumn(const QString& column) const { return column + QStringLiteral(" SMALLINT"); }
    virtual bool tableExists(SqlConnection& connection, const QString& table) const = 0;
    virtual bool viewExists(SqlConnection& connection, const QString& view) const = 0;
    virtual bool columnExists(SqlConnection& connection, const QString& table,
                              const QString& column) const = 0;
    // Whether the column gets its value from the database (an automatic number).
    virtual bool isAutoNumberColumn(SqlConnection& connection, const QString& table,
                                    const QString& column) const = 0;
    // Adds a column; the type may be a T-SQL type name (NVARCHAR(50), BIT, ...).
    void addColumn(SqlConnection& connection, const QString& table, const QString& column,
                   const QString& type) const;
    // CREATE TABLE table (definitions); definitions may use T-SQL type names.
    void createTable(SqlConnection& connection, const QString& table, const QString& definitions) const;
    // CREATE VIEW; with dropFirst an existing view of that name is replaced.
    void createView(SqlConnection& connection, const QString& view, const QString& selectText,
                    bool dropFirst) const;

    // --- databases (connection at server level) ---------------------------
    // Database names are letters, digits and "_" (the first not a digit).
    static bool isValidDatabaseName(const QString& name);
    virtual QStringList listDatabases(SqlConnection& server) const = 0;
    virtual bool databaseExists(SqlConnection& server, const QString& name) const;
    // Creates an empty database (PostgreSQL: Turkish ICU collation).
    virtual void createDatabase(SqlConnection& server, const QString& name) const = 0;
    virtual void dropDatabase(SqlConnection& server, const QString& name) const = 0;

    // The compatibility functions the statements rely on (CHARINDEX, REVERSE,
    // HOST_ID, ISNULL, ...). SQLite registers them on every open by itself;
    // PostgreSQL creates them in the database, idempotently.
    virtual void installCompatibilityFunctions(SqlConnection& connection) const = 0;
};
