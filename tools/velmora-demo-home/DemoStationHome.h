#pragma once

#include <QString>

class SqlConnection;

// A station home that runs without a database server or hardware: the demo hotel in the
// file database DB/VELMORA.db (or in a database on a server), chosen in Database.Ini, the
// server creation script beside it, and COM1 of this computer mapped to an encoder device
// (the simulator's pseudo-terminal).
class DemoStationHome {
public:
    // Creates what is missing; an existing database and settings file are kept. Throws
    // std::runtime_error when a file cannot be written.
    static void prepare(const QString& homeFolder, const QString& com1Device = {});

    // The same on a database server: Database.Ini chooses the server database (created with
    // the demo hotel when it is missing or empty; one that holds a hotel is kept). server is
    // "host" or "host:port"; the password comes from PostgreSQL's own means (PGPASSWORD,
    // ~/.pgpass), never from a file of the home.
    struct Server {
        QString server;
        QString login;
        QString database;
    };
    static void prepareOnServer(const QString& homeFolder, const Server& server,
                                const QString& com1Device = {});

    // Maps COM1 of this computer to the device in the home's database.
    static void mapCom1(const QString& homeFolder, const QString& device);
    static void mapCom1(SqlConnection& database, const QString& device);
};
