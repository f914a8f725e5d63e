#pragma once
// The framework's own tables that schema maintenance creates on the server
// database when they are missing: name, key column and column definitions
// (T-SQL types, which the statement rewriter maps to the engine's).
#include <QList>
#include <QString>

struct FrameworkTable {
    QString name;
    QString key;
    QString definitions;
};

class FrameworkTables {
public:
    // FORMLAR, FORMDETAY, TDMENU and TDCONNSTR, in this order.
    static QList<FrameworkTable> FormTables();
    // The hotel identity table.
    static FrameworkTable Otel();
    // The creation of the access-log table ERISIM with its primary key.
    static QString CreateErisim();
    // The statements that create the tables of the setup database, in order.
    static QStringList SetupDatabaseStatements();
};
