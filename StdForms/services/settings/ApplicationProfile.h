#pragma once

#include <QString>

// The identity values of the program, fixed at start and read by the framework throughout.
struct ApplicationProfile {
    QString title;            // window and message box title
    QString databaseSection;  // section of the database settings file holding the database file name
    QString templateDatabase; // template database file of the DB folder
    QString programName;      // PROGNAME of every CONFIG row of this program
    int productCode = 0;      // product switch of the framework

    // The key card station.
    static ApplicationProfile station() {
        return {QStringLiteral("Velmora Kapı Kilit"), QStringLiteral("Hotel"), QStringLiteral("DirUzova.MDB"),
                QStringLiteral("RIROR"), 256};
    }

    // Name (without ".Ini") of the settings file that says where the database is.
    QString databaseIniName() const {
        return productCode == 64 ? QStringLiteral("DataMuh") : QStringLiteral("Database");
    }
};
