#pragma once

#include "SqlDialect.h"

// SQLite: the hotel database as a file. Names in brackets are kept (SQLite
// reads them as names); ISNULL becomes IFNULL, because SQLite takes ISNULL
// for its own operator. "Databases" of a server connection are the .db files
// of the folder its file lies in.
class SqliteDialect : public SqlDialect {
public:
    SqlEngine engine() const override { return SqlEngine::Sqlite; }

    QString timeOfDayText(const QString& expression) const override;
    QString quoteIdentifier(const QString& name) const override;
    bool keepsBracketNames() const override { return true; }
    QString nullReplacementFunction() const override { return QStringLiteral("IFNULL"); }
    QString currentDateTimeExpression() const override {
        return QStringLiteral("DATETIME('now','localtime')");
    }
    QString mappedTypeName(const QString& upperTypeName, bool hasMaxLength) const override;
    // LIKE itself: the registered LIKE ignores case, Turkish letters included.
    QString likeOperator() const override { return QStringLiteral("LIKE"); }
    bool dropsTypeArguments(const QString& upperTypeName) const override;
    QString identityClause() const override { return {}; }

    QString autoNumberKeyColumn(const QString& column) const override;
    bool tableExists(SqlConnection& connection, const QString& table) const override;
    bool viewExists(SqlConnection& connection, const QString& view) const override;
    bool columnExists(SqlConnection& connection, const QString& table, const QString& column) const override;
    bool isAutoNumberColumn(SqlConnection& connection, const QString& table,
                            const QString& column) const override;

    QStringList listDatabases(SqlConnection& server) const override;
    void createDatabase(SqlConnection& server, const QString& name) const override;
    void dropDatabase(SqlConnection& server, const QString& name) const override;
    void installCompatibilityFunctions(SqlConnection& connection) const override;

    // The file of a database name beside the server connection's file.
    static QString databaseFile(SqlConnection& server, const QString& name);
};
