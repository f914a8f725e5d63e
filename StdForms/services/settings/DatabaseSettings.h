#pragma once

#include <QString>

// Where the hotel database is: a database on a PostgreSQL server, or an SQLite file in the
// station home.
struct DatabaseSettings {
    // The Database.Ini section that holds the server's settings.
    static inline const QString IniServerSection = QStringLiteral("SQL Server Params");

    bool UseSqlServer = false; // true: server database; false: database file
    QString ServerName;        // host, optionally host:port
    QString LoginName;         // role on the server
    QString SqlPassword;       // empty: the server's own means (~/.pgpass, peer authentication)
    QString DefaultDatabase;   // database name on the server, or file path relative to the home
    QString TemporaryDatabase; // chosen for this run only; never written to a file
};
