#pragma once

#include "SqlConnectionParameters.h"

#include <QString>

// The connection of a database written as one text of "Name=value;" items, as shown to and
// compared by the framework:
//   file:   "Provider=SQLite;Data Source=<path>;Persist Security Info=False"
//   server: "Provider=PostgreSQL;User ID=<login>;Password=<password>;Persist Security Info=True;
//            Initial Catalog=<database>;Data Source=<host[:port]>"
// Without a password the server text has no Password item and "Persist Security Info=False".
// A value holding ';' or a quote is written between double quotes.
class ConnectionString {
public:
    static QString forFile(const QString& path);
    static QString forServer(const QString& login, const QString& password, const QString& database,
                             const QString& server);
    // For work on the server itself (listing and creating databases).
    static QString forServerLevel(const QString& login, const QString& password, const QString& server);

    // The value of an item (names compared without regard to case); empty when absent.
    static QString item(const QString& connectionString, const QString& name);

    // The connection parameters the text describes. A server named like this computer is
    // reached on this computer: by its socket when no password is given (so that peer
    // authentication works), else over the loopback address.
    static SqlConnectionParameters parameters(const QString& connectionString, const QString& computerName);

    // The server's maintenance database, used for server-level work.
    static QString serverLevelDatabase() { return QStringLiteral("postgres"); }
};
