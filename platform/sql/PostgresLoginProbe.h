#pragma once

#include <QString>

// Whether a PostgreSQL server that refused a connection refused the login itself: a wrong
// password, a role it does not know or does not let in (SQLSTATE 28P01, 28000), or a password it
// asks for and was not given. Qt's driver keeps only the message of a failed connection, in the
// server's language; libpq gives the SQLSTATE when asked before the server answers, so the
// connection is tried once more on libpq alone.
class PostgresLoginProbe {
public:
    struct Target {
        QString host; // empty: the local socket
        int port = 0; // 0: the default
        QString database;
        QString user;
        QString password; // empty: libpq's own means (.pgpass, peer)
    };

    // False also when the server cannot be reached within the time, or lets the login in now.
    static bool LoginRefused(const Target& target, int timeoutSeconds);

    // The SQLSTATE a libpq message of SQLSTATE verbosity ("FATAL:  28P01") gives as the server's
    // refusal of the login; false for any other message.
    static bool IsLoginRefusalMessage(const QString& message);
};
