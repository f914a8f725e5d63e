#pragma once

#include <QString>

// DB/VELMORA.db of a new station home: on a first start (no Database.Ini yet) whose DB folder
// holds no database file, a hotel database with the tables and no data, so that the database
// dialog has a choice that works at once. A home that was set up already is left as it is.
class FirstStartDatabaseFile {
public:
    // False when the home needed the file and it could not be made.
    static bool supply(const QString& homeFolder);
};
