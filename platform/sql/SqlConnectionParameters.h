#pragma once

#include "SqlEngine.h"

#include <QString>

// Where a connection goes. SQLite uses filePath only; PostgreSQL uses the
// server fields. host may carry its own port as "host:port"; port 0 means
// the server's default (or the one given in host).
struct SqlConnectionParameters {
    SqlEngine engine = SqlEngine::Sqlite;
    QString filePath;
    QString host;
    int port = 0;
    QString database;
    QString user;
    QString password;

    static SqlConnectionParameters sqliteFile(const QString& path) {
        SqlConnectionParameters p;
        p.engine = SqlEngine::Sqlite;
        p.filePath = path;
        return p;
    }
    static SqlConnectionParameters postgres(const QString& host, int port, const QString& database,
                                            const QString& user, const QString& password = {}) {
        SqlConnectionParameters p;
        p.engine = SqlEngine::Postgres;
        p.host = host;
        p.port = port;
        p.database = database;
        p.user = user;
        p.password = password;
        return p;
    }
};
