#pragma once

#include <QString>

// A station home that runs without a database server or hardware: the demo hotel in the
// file database DB/VELMORA.db, chosen in Database.Ini, the server creation script beside it,
// and COM1 of this computer mapped to an encoder device (the simulator's pseudo-terminal).
class DemoStationHome {
public:
    // Creates what is missing; an existing database and settings file are kept. Throws
    // std::runtime_error when a file cannot be written.
    static void prepare(const QString& homeFolder, const QString& com1Device = {});

    // Maps COM1 of this computer to the device in the home's database.
    static void mapCom1(const QString& homeFolder, const QString& device);
};
